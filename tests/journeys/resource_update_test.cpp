/*
 * Checks how the game's resource archives reach the device: as a full download, as a difference
 * from the installed version, or from the store's expansion file. Tests publish or spoil archives
 * on the fixture's web server, start the game, and then look at the files read, the recorded
 * version and the number of requests for each path. What one start installs is still there for the
 * next, so many tests install version 7 first and change the server while the game is down.
 */
#include "core/download_mgr.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "platform/expansion_file.h"
#include "tests/loading/loading_fixture.h"
#include "tests/support/zip/make_zip.h"

namespace torvane {
namespace {

using engine::Resources::Read;

class ResourceUpdate : public test::LoadingTest {
 protected:
  // The paths carry the version, so a request count tells which archive was fetched: the whole of
  // version 7, or the step that leads on from it.
  static constexpr char kFull[] = "/torvane/full-7.zip";
  static constexpr char kDifference[] = "/torvane/from-7.zip";
  static constexpr char kListFile[] = "/torvane-Android.flist";
  static constexpr char kSecondListFile[] = "/torvane/torvane-Android-1.0.1.24.flist";

  // Version 7 is published before any game starts; the tests start the game themselves, once the
  // server is as they need it.
  ResourceUpdate() { Web().PublishResources(7, test::MakeZip({{"a.txt", "a7"}, {"b.txt", "b7"}})); }

  // The difference holds a.txt alone. A later "b7" in b.txt therefore comes from the installed
  // version 7, which the difference must leave in place.
  void InstallSevenAndPublishEight() {
    game.Start();
    game.Quit();
    Web().PublishResources(8, test::MakeZip({{"a.txt", "a8"}, {"b.txt", "b7"}}));
    Web().PublishDifference(7, test::MakeZip({{"a.txt", "a8"}}));
  }

  // The store's expansion file of version `version`, which holds `archive`.
  static void DeliverExpansionFile(int version, const std::string& archive) {
    const Path storage = test::TempDir() / "storage";
    const std::string name = Format("main.{0}.com.torvane.game.obb", version);
    ASSERT_TRUE(WriteFileAtomic(storage / "Android/obb/com.torvane.game" / name, archive));
    Inst<platform::ObbService>().Populate("com.torvane.game", 7, storage);
  }

  void Spoil(const std::string& path, bool interrupt) {
    // An earlier fault on the path is cleared first, so that just one kind is in force. The forged
    // archive is a well-formed zip with other contents, so being able to unpack it is no proof
    // that it is the published one.
    Web().Restore(path);
    interrupt ? Web().Interrupt(path) : Web().Serve(path, test::MakeZip({{"a.txt", "forged"}}));
  }
};

TEST_F(ResourceUpdate, FetchesTheFullArchiveOnceAndThenOnlyDifferences) {
  InstallSevenAndPublishEight();
  game.Start();
  EXPECT_EQ(Read("a.txt"), "a8");
  EXPECT_EQ(Read("b.txt"), "b7");
  EXPECT_EQ(DownloadMgr::ResVersionInApk(), "8");

  game.Restart();
  // The counts run over all three starts: version 7 came whole, version 8 as a difference, and the
  // restart fetched neither again.
  EXPECT_EQ(Requests(kFull), 1u);
  EXPECT_EQ(Requests(kDifference), 1u);
  EXPECT_EQ(Requests("/torvane/full-8.zip"), 0u);
}

TEST_F(ResourceUpdate, ABrokenFirstDownloadIsOfferedAgain) {
  Spoil(kFull, /*interrupt=*/true);
  game.Launch();
  WaitForPrompt();
  game.See("could not be downloaded");

  Spoil(kFull, /*interrupt=*/false);
  game.Tap("yesBtn");
  WaitForPrompt();
  EXPECT_FALSE(Read("a.txt"));

  Web().Restore(kFull);
  AnswerAndEnter("yesBtn");
  EXPECT_EQ(Read("a.txt"), "a7");
  // One request each for the interrupted, the forged and the good archive: a "yes" at the prompt
  // leads to one new download.
  EXPECT_EQ(Requests(kFull), 3u);
}

TEST_F(ResourceUpdate, ABrokenDifferenceLeavesTheInstalledVersionInUse) {
  InstallSevenAndPublishEight();
  for (const bool interrupt : {true, false}) {
    Spoil(kDifference, interrupt);
    game.Start();
    EXPECT_EQ(Read("a.txt"), "a7");
    EXPECT_EQ(DownloadMgr::ResVersionInApk(), "7");
    game.Quit();
  }
  // The failed attempts do not use up the update: the next start with a good difference still
  // takes version 7 to 8.
  Web().Restore(kDifference);
  game.Start();
  EXPECT_EQ(Read("a.txt"), "a8");
}

TEST_F(ResourceUpdate, TheExpansionFileIsUnpackedOnceInPlaceOfTheFirstDownload) {
  DeliverExpansionFile(7, test::MakeZip({{"a.txt", "from the store"}}));
  game.Start();
  EXPECT_EQ(Read("a.txt"), "from the store");
  EXPECT_EQ(DownloadMgr::ResVersionInApk(), "7");
  EXPECT_EQ(Requests(kFull), 0u);
  EXPECT_EQ(Inst<platform::ObbService>().PermissionRequests(), 0);
}

TEST_F(ResourceUpdate, ABrokenExpansionFileAsksOnceForTheStorageAndThenDownloads) {
  const test::ExpectError error("[ZipUtility.UnzipFile]");
  // The file is no archive, so the permission cannot help: granted or not, it is asked for once
  // and the download follows.
  for (const bool granted : {false, true}) {
    DeliverExpansionFile(7, "not an archive");
    Inst<platform::ObbService>().permissionGranted = granted;
    game.Start();
    EXPECT_EQ(Inst<platform::ObbService>().PermissionRequests(), 1);
    EXPECT_EQ(Read("a.txt"), "a7");
    const Path installed = DownloadMgr::UnzipDstPath();
    game.Quit();
    // Removing the unpacked files makes the second pass install again, while the downloaded
    // archive stays and spares a second request.
    std::filesystem::remove_all(installed);
  }
  EXPECT_EQ(Requests(kFull), 1u) << "the kept download matches its MD5 the second time";
}

TEST_F(ResourceUpdate, AnArchiveThatCannotBeUnpackedIsNotRecorded) {
  const test::ExpectError error("[ZipUtility.UnzipFile]: an entry lies outside the folder");
  // The entry's path climbs out of the target folder, so unpacking has to refuse it. The game
  // still reaches the city, but version 7 must not count as installed.
  Web().PublishResources(7, test::MakeZip({{"../preferences", "overwritten"}}));
  game.Launch();
  game.WaitUntil([&] { return game.Sees("could not be unpacked"); }, "the tip");
  game.WaitForScene(kCityScene);
  EXPECT_EQ(DownloadMgr::ResVersionInApk(), "");
}

TEST_F(ResourceUpdate, ADownloadedBundleReplacesTheShippedModelInTheCity) {
  const auto plotParts = [] {
    int parts = 0;
    // Each root adds at most one, however many such parts lie below it. The shipped model has
    // none, so a count above 0 comes from the downloaded bundle.
    for (engine::Node* root : engine::Scenes::Roots()) parts += bool(root->FindDeep("newPlot"));
    return parts;
  };
  game.Start();
  EXPECT_EQ(plotParts(), 0);
  game.Quit();

  Web().PublishResources(8, test::MakeZip({{"prefab/buildings.torvane", R"(<models>
      <model name="land"><collider/><box name="newPlot" size="2 0.2 2"/></model></models>)"}}));
  game.Start();
  EXPECT_GT(plotParts(), 0);
}

TEST_F(ResourceUpdate, WithoutTheServiceTheListFilesAreTriedInTurn) {
  // The service answers without a list and the first list file gives 404, which leaves the second
  // file to lead to version 7.
  Web().Serve(WebServer::kResourceListPath, R"({"retCode": "1"})");
  Web().Fail(kListFile, 404);
  game.Start();
  EXPECT_EQ(Requests(kListFile), 1u);
  EXPECT_EQ(Requests(kSecondListFile), 1u);
  EXPECT_EQ(Read("a.txt"), "a7");
}

TEST_F(ResourceUpdate, AnInstalledVersionNeedsNoList) {
  game.Start();
  Web().Fail(WebServer::kResourceListPath, 500);
  Web().Fail(kListFile, 500);
  game.Restart();
  // With nothing installed, a failing first list file would lead on to the second, as in the test
  // above. No request for it shows that the installed version ends the search.
  EXPECT_EQ(Requests(kSecondListFile), 0u);
}

}  // namespace
}  // namespace torvane
