/*
 * Checks how PrefabDownloader brings a bundle to the device: it reads the server's bundle list,
 * chooses an archive by the installed version, downloads and unpacks it, and stores the new
 * version in the Prefs. The fixture plays both sides, serving archives and a list from the sandbox
 * web server and feigning installed bundles on the disk. Archives are served first, because the
 * list carries their sizes and MD5 sums. Results are read from the callback, the number of
 * requests, the stored version and the overlay, which is up while a requested download runs.
 */
#include "ui/prefab_downloader.h"

#include <functional>

#include "base/encoding.h"
#include "base/json.h"
#include "core/download_mgr.h"
#include "engine/device.h"
#include "engine/prefs.h"
#include "engine/texture_bundle.h"
#include "services/icon_manager.h"
#include "services/prefab_manager.h"
#include "tests/support/test_main.h"
#include "tests/support/zip/make_zip.h"
#include "tests/ui/ui_fixture.h"

namespace torvane::test {
namespace {

using sandbox::WebServer;

// An archive entry of the list; "size" may be a number or its text.
Json Item(std::string_view version, std::string_view name, Json size, std::string_view md5) {
  return Json::Object{{"version", std::string(version)},
                      {"name", std::string(name)},
                      {"size", std::move(size)},
                      {"md5", std::string(md5)}};
}

// In the update list an entry's version is the one it starts from: from3.zip under 3 turns an
// installed 3 into the version of the full archive.
Json Bundle(std::string_view name, Json full, Json::Array updates = {}) {
  return Json::Object{{"bundlename", std::string(name)},
                      {"versionList", Json::Object{{"fullzip", std::move(full)},
                                                   {"updateList", std::move(updates)}}}};
}

class Downloads : public UiTest {
 protected:
  Downloads() { server.PointClientAtIt(); }

  // Serves an archive that holds the bundle `name` with a model named `model`, under `file`.
  std::pair<int64_t, std::string> ServeArchive(const std::string& file, const std::string& name,
                                               const std::string& model) {
    const std::string zip = MakeZip(
        {{name + ".torvane", "<models><model name='" + model + "'><box/></model></models>"}});
    server.Web().Serve("/torvane/" + file, zip);
    return {static_cast<int64_t>(zip.size()), Md5Hex(zip)};
  }

  void ServeList(Json::Array bundles) {
    server.Web().Serve(WebServer::kBundleListPath,
                       Json(Json::Object{{"bundlelist", std::move(bundles)}}).Dump());
  }

  static void Installed(const std::string& name, const std::string& version) {
    // Leaves both traces of an installation, the stored version and the file. The model is called
    // old, so that it cannot be taken for the new one that the archives bring.
    engine::Prefs::SetString("abVersion-" + name, version);
    ASSERT_TRUE(WriteFileAtomic(PrefabDownloader::UnpackFolder() / (name + ".torvane"),
                                "<models><model name='old'><box/></model></models>"));
  }

  size_t Requests(const std::string& file) {
    return server.Web().Received("/torvane/" + file).size();
  }

  // Requests the bundle and lets the downloads end; whether the callback ran.
  bool Fetch(const std::string& name) {
    // False stands for a failure and also for a bundle that is there already, so the tests look at
    // requests or versions too.
    bool done = false;
    PrefabDownloader::Inst().TryDownloadInBackground(name, {RunOwner(), [&] { done = true; }});
    WaitForTheEnd();
    return done;
  }
  // The same, asking the player first, which also updates an installed bundle.
  bool Confirmed(const std::string& name) {
    bool done = false;
    PrefabDownloader::Inst().ShowPrefabDownloadConfirm(name, {RunOwner(), [&] { done = true; }});
    Wait(0.3f);
    EXPECT_EQ(DialogText(), "Download the resources that this needs?");
    Tap(*TopDialog(), "yesBtn");
    WaitForTheEnd();
    return done;
  }
  // Waits a little at a time until `holds`; whether it came to hold.
  static bool Until(const std::function<bool()>& holds) {
    // One hundred waits of 0.05 seconds bound this to five seconds; the condition is asked once
    // more at the end, so a late success still counts.
    for (int i = 0; i < 100 && !holds(); ++i) Wait(0.05f);
    return holds();
  }
  static void WaitForTheEnd() {
    // Waits at most two seconds for the overlay to go; the last wait also runs when no overlay was
    // ever shown.
    for (int i = 0; i < 40 && PrefabDownloader::Inst().Overlay(); ++i) Wait(0.05f);
    Wait(0.1f);
  }
};

TEST_F(Downloads, TheArchiveFollowsTheInstalledVersion) {
  const auto full = ServeArchive("full.zip", "b/full", "new");
  const auto from3 = ServeArchive("from3.zip", "b/diff", "new");
  const auto from4 = ServeArchive("from4.zip", "b/diff", "new");
  const auto other = ServeArchive("other.zip", "b/nodiff", "new");
  // All lead to version 5 from different starts: b/full has nothing installed, b/diff has 3 and an
  // update from 3, b/nodiff has 3 but only an update from 4, b/newest has 5. unused.zip is listed
  // but not served, so b/diff cannot succeed through a full archive.
  ServeList({
      Bundle("b/full", Item("5", "full.zip", full.first, full.second),
             {Item("3", "from3.zip", from3.first, from3.second)}),
      Bundle("b/diff", Item("5", "unused.zip", 1, ""),
             {Item("3", "from3.zip", from3.first, from3.second),
              Item("4", "from4.zip", from4.first, from4.second)}),
      Bundle("b/nodiff", Item("5", "other.zip", other.first, other.second),
             {Item("4", "from4.zip", from4.first, from4.second)}),
      Bundle("b/newest", Item("5", "other.zip", other.first, other.second)),
      Bundle("b/empty", Item("5", "other.zip", 0, other.second)),
  });
  Installed("b/diff", "3");
  Installed("b/nodiff", "3");
  Installed("b/newest", "5");

  // Nothing installed: the full archive, even with a difference from 3 listed.
  EXPECT_TRUE(Fetch("b/full"));
  EXPECT_EQ(Requests("full.zip"), 1u);
  EXPECT_TRUE(PrefabManager::GetPrefab("b/full", "new"));
  EXPECT_EQ(engine::Prefs::GetString("abVersion-b/full"), "5");

  EXPECT_FALSE(Fetch("b/diff")) << "it is there already";
  // from3.zip is listed for b/full as well, so this zero also shows that its fetch took the full
  // archive alone.
  EXPECT_EQ(Requests("from3.zip"), 0u);
  EXPECT_TRUE(Confirmed("b/diff"));
  EXPECT_EQ(Requests("from3.zip"), 1u);
  EXPECT_EQ(Requests("from4.zip"), 0u);
  EXPECT_EQ(engine::Prefs::GetString("abVersion-b/diff"), "5");

  const size_t before = server.Web().Received("/torvane/other.zip").size();
  // With 3 installed and no update from 3, the full archive is not taken in its place: nothing is
  // requested and the version stays.
  EXPECT_FALSE(Confirmed("b/nodiff")) << "no difference from 3";
  EXPECT_EQ(engine::Prefs::GetString("abVersion-b/nodiff"), "3");
  EXPECT_FALSE(Fetch("b/empty")) << "an archive of no size";
  EXPECT_EQ(Requests("other.zip"), before);
  EXPECT_TRUE(PrefabDownloader::Inst().IsBundleNewest("b/newest"));
  EXPECT_FALSE(PrefabDownloader::Inst().IsBundleNewest("b/nodiff"));
  EXPECT_FALSE(PrefabDownloader::Inst().IsBundleNewest("b/none"));

  // Up to date: it completes without running the callback.
  EXPECT_FALSE(Confirmed("b/newest"));
  EXPECT_EQ(Requests("other.zip"), before);
  EXPECT_FALSE(PrefabDownloader::Inst().Overlay());
}

TEST_F(Downloads, TheListKeepsWhatItReadBeforeAFault) {
  // Entries without a versionList or with an empty name are passed over. The second b/one replaces
  // the first, and its size, "many", is no number and becomes 0. An empty versionList stops the
  // reading, so b/late is lost while the entries before it stay.
  Json::Array bundles{Bundle("b/one", Item("1", "a.zip", "12", "x")),
                      Json::Object{{"bundlename", "b/skipped"}},
                      Bundle("", Item("1", "b.zip", 1, "x")),
                      Bundle("b/one", Item("2", "c.zip", "many", "y")),
                      Bundle("b/two", Item("1", "d.zip", 4, "z")),
                      Json::Object{{"bundlename", "b/broken"}, {"versionList", Json::Object{}}},
                      Bundle("b/late", Item("1", "e.zip", 4, "z"))};
  ServeList(std::move(bundles));
  PrefabDownloader::Inst().QuietDownloadFlist();
  Wait(0.2f);
  const auto& list = PrefabDownloader::Inst().Bundles();
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.at("b/one").FullVersion().pathName, "c.zip");
  EXPECT_EQ(list.at("b/one").FullVersion().size, 0);
  EXPECT_EQ(list.at("b/two").FullVersion().size, 4);
  EXPECT_FALSE(list.contains("b/late"));
  EXPECT_FALSE(PrefabDownloader::Inst().Overlay());
}

TEST_F(Downloads, AListThatCannotBeHadFailsTheRequestsAndIsNotAskedForAfterTwoFailures) {
  server.Web().Fail(WebServer::kBundleListPath, 500);
  EXPECT_FALSE(Fetch("b/one"));
  // One request asks for the list twice before it gives up.
  EXPECT_EQ(server.Web().Received(WebServer::kBundleListPath).size(), 2u);
  server.Web().Restore(WebServer::kBundleListPath);
  // The server's fault is lifted, yet the count stays at two, so the client does not even ask.
  EXPECT_FALSE(Fetch("b/one"));
  EXPECT_EQ(server.Web().Received(WebServer::kBundleListPath).size(), 2u);
}

TEST_F(Downloads, AnArchiveThatDoesNotBringItsBundleIsNoSuccess) {
  // Size and MD5 match the list, so the download itself succeeds; only the bundle inside has
  // another name. The version must stay unset, or b/wanted would pass for installed.
  const auto zip = ServeArchive("wrong.zip", "b/other", "new");
  ServeList({Bundle("b/wanted", Item("2", "wrong.zip", zip.first, zip.second))});
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(Fetch("b/wanted")) << attempt;
    EXPECT_EQ(engine::Prefs::GetString("abVersion-b/wanted"), "");
  }
  EXPECT_EQ(Requests("wrong.zip"), 1u) << "the archive on the device is used again";
}

TEST_F(Downloads, BundlesAskedForTogetherShareTheListAndAreAllUnpacked) {
  constexpr int kBundles = 4;
  Json::Array list;
  for (int i = 0; i < kBundles; ++i) {
    const std::string name = "b/n" + std::to_string(i);
    // substr(2) drops the "b/" before the name, so b/n0 lies in n0.zip.
    const auto zip = ServeArchive(name.substr(2) + ".zip", name, "model");
    list.push_back(Bundle(name, Item("1", name.substr(2) + ".zip", zip.first, zip.second)));
  }
  ServeList(std::move(list));
  // A request that comes while the list is on its way waits for it, and shows that it does.
  PrefabDownloader::Inst().QuietDownloadFlist();
  // What the overlay showed as each bundle became ready: its progress, or -1 once it was gone.
  std::vector<int> shown;
  for (int i = 0; i < kBundles; ++i) {
    PrefabDownloader::Inst().TryDownloadInBackground(
        "b/n" + std::to_string(i),
        {RunOwner(), [&] {
           const Ref<UIResLoading> overlay = PrefabDownloader::Inst().Overlay();
           shown.push_back(overlay ? static_cast<int>(overlay->loadingBar.Value()) : -1);
         }});
    ASSERT_TRUE(PrefabDownloader::Inst().Overlay());
  }
  EXPECT_TRUE(Until([&] { return shown.size() == kBundles; }));
  // The first three callbacks still see the overlay at 99, and it is taken down before the last
  // callback runs, which records -1.
  EXPECT_EQ(shown, (std::vector<int>{99, 99, 99, -1})) << "it stays until the last is there";
  for (int i = 0; i < kBundles; ++i) {
    EXPECT_TRUE(PrefabManager::GetPrefab("b/n" + std::to_string(i), "model")) << i;
  }
  EXPECT_EQ(server.Web().Received(WebServer::kBundleListPath).size(), 1u);
}

TEST_F(Downloads, ADamagedTextureBundleIsFetchedAgainAsAModelBundleIs) {
  const Path png = TempDir() / "red.png";
  ASSERT_TRUE(engine::Bitmap(3, 1, engine::Color::Red()).SavePng(png));
  const std::string zip =
      MakeZip({{"icons/goods.torvane", engine::TextureBundle::Pack({{"w3", *ReadFile(png)}})}});
  server.Web().Serve("/torvane/goods.zip", zip);
  ServeList({Bundle("icons/goods",
                    Item("2", "goods.zip", static_cast<int64_t>(zip.size()), Md5Hex(zip)))});
  ASSERT_TRUE(WriteFileAtomic(DownloadMgr::UnzipDstPath() / "icons/goods.torvane", "TVTB\1"));
  const auto load = [] {
    std::shared_ptr<SharedTexture> shown;
    IconManager::inst().LoadIcon("icons/goods", "w3",
                                 {RunOwner(), [&](const auto& texture) { shown = texture; }}, {});
    return shown;
  };

  // Nothing here calls the downloader: the failed load finds the damaged file and starts the fetch
  // itself.
  EXPECT_FALSE(load());
  WaitForTheEnd();
  EXPECT_EQ(Requests("goods.zip"), 1u);
  // A bundle that could not be opened is tried again, so the new file is found without a Clear.
  const auto shown = load();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Texture().Size(), Vector2(3, 1));
  EXPECT_EQ(engine::Prefs::GetString("abVersion-icons/goods"), "2");
}

TEST_F(Downloads, NamesFromTheListNeverLeaveTheirFolders) {
  EXPECT_FALSE(PrefabDownloader::ZipSavePath("../../secret"));
  EXPECT_FALSE(PrefabDownloader::ZipSavePath((test::TempDir() / "secret").string()));
  const auto zip = ServeArchive("evil.zip", "../evil", "new");
  // Size and MD5 are right, so only the name can be the reason for the refusal, which comes before
  // any request for the archive.
  ServeList({Bundle("../evil", Item("1", "evil.zip", zip.first, zip.second))});
  EXPECT_FALSE(Fetch("../evil"));
  EXPECT_EQ(Requests("evil.zip"), 0u);
  EXPECT_FALSE(std::filesystem::exists(engine::Device::DataFolder() / "evil.torvane"));
}

}  // namespace
}  // namespace torvane::test
