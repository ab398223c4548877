// A castle look whose model is not installed: it is fetched when the castle first wears it.
#include "base/log.h"
#include "city/castle/appearance_views.h"
#include "city/scene/city_scene_logic.h"
#include "config/tables/buildings.h"
#include "data/data.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/prefab_manager.h"
#include "tests/support/game/game.h"
#include "tests/support/zip/make_zip.h"
#include "ui/prefab_downloader.h"

namespace torvane::test {
namespace {

constexpr char kLook[] = "46000002";
constexpr char kBundle[] = "prefab/castleappearance/46000002";
// The bundle's path with dashes for slashes, followed by its version. The same 1 is expected in
// the stored preferences after the installation.
constexpr char kArchive[] = "/torvane/bundle-prefab-castleappearance-46000002-1.zip";

class BundleDownload : public GameTest {
 protected:
  // Counts what the sandbox's web server was asked for, which is how the tests prove that nothing
  // was downloaded twice.
  size_t Requests(const std::string& path) { return game.server.Web().Received(path).size(); }

  // As the castle's appearance screen does.
  void WearTheLook() {
    game.TapBuilding("castle");
    game.TapText("Appearance");
    game.Tap("bagTab");
    game.Tap("appearanceList/0");
    game.Tap("useButton");
    // The look counts as worn in the city's record whether or not its model has arrived; the model
    // is checked separately.
    ASSERT_EQ(Data::City()->castleAppearance, kLook);
  }

  // Looked up anew at each call, because a restart or a new look may replace the object. The
  // result can be empty.
  static Ref<engine::Node> Castle() {
    const auto castle = Data::GetBuildingsByBid(Config::BuildingIds().CastleId).front();
    return Find<city::CitySceneLogic>()->ObjectOnLand(castle->land);
  }
  // The harvestCrown node is in the fetched model and not in the shipped one, so it tells the two
  // apart.
  static bool WearsTheFetchedModel() { return Castle() && Castle()->FindDeep("harvestCrown"); }
};

TEST_F(BundleDownload, TheLooksModelIsFetchedWithItsProgressShownAndThenWorn) {
  // The list came with the loading.
  EXPECT_TRUE(PrefabDownloader::Inst().Bundles().contains(kBundle));
  bool ready = false;
  // Starts the download without wearing the look, so that the overlay can be examined before the
  // callback reports the end.
  PrefabDownloader::Inst().TryDownloadInBackground(kBundle, {RunOwner(), [&] { ready = true; }});
  // Held as a reference that turns empty once the overlay is gone, which is checked after the
  // wait.
  const Ref<UIResLoading> overlay = PrefabDownloader::Inst().Overlay();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->loadingBar.Value(), 1);
  EXPECT_EQ(overlay->bgLoader.GetIcon(), "AB://jpgs/others/back_res_loading");
  game.WaitUntil([&] { return ready; }, "the bundle");
  EXPECT_FALSE(overlay);
  EXPECT_EQ(Requests(sandbox::WebServer::kBundleListPath), 1u);
  EXPECT_EQ(Requests(kArchive), 1u);
  EXPECT_TRUE(PrefabManager::CheckAbRes(kBundle));
  EXPECT_EQ(engine::Prefs::GetString(std::string("abVersion-") + kBundle), "1");

  // Once there, it is simply used, and asked for no more.
  WearTheLook();
  EXPECT_TRUE(WearsTheFetchedModel());
  game.Restart();
  EXPECT_TRUE(WearsTheFetchedModel());
  EXPECT_EQ(Requests(kArchive), 1u);
}

TEST_F(BundleDownload, TheCastleFetchesTheLookThatItPreviewsOrWearsAndThenShowsIt) {
  game.TapBuilding("castle");
  game.TapText("Appearance");
  game.Tap("bagTab");
  game.Tap("appearanceList/0");
  // The previewed model stands among the scene's roots, so the active ones are searched for the
  // crown.
  const auto previewed = [] {
    return std::ranges::any_of(engine::Scenes::Roots(), [](const engine::Node* root) {
      return root->IsActiveSelf() && root->FindDeep("harvestCrown");
    });
  };
  game.WaitUntil(previewed, "the fetched model in the preview");
  // A preview must not change the city: the look is put on later, with useButton.
  EXPECT_NE(Data::City()->castleAppearance, kLook);
  // Its card, which showed the shipped model meanwhile, now shows the fetched one too.
  const auto& card = game.Find<city::UIAppearanceItemC>("appearanceList/0");
  game.WaitUntil(
      [&] { return card.castle.Model() && card.castle.Model()->FindDeep("harvestCrown"); },
      "the fetched model on the look's card");

  game.Tap("useButton");
  game.Back();
  game.WaitUntil(WearsTheFetchedModel, "the fetched model on the castle");
  EXPECT_FALSE(PrefabDownloader::Inst().Overlay());
}

TEST_F(BundleDownload, AFailedDownloadLeavesTheShippedLookAndIsTriedAgainLater) {
  game.server.Web().Fail(kArchive, 500);
  WearTheLook();
  // The overlay leaves after a failure as well as after a success, so the checks that follow have
  // to tell which it was.
  game.WaitUntil([] { return !PrefabDownloader::Inst().Overlay(); }, "the download's end");
  game.See("The resources could not be downloaded.");
  EXPECT_TRUE(Castle());
  EXPECT_FALSE(WearsTheFetchedModel());
  EXPECT_FALSE(PrefabManager::CheckAbRes(kBundle));
  // With no version stored and no bundle present, the next start has reason to fetch the look
  // again.
  EXPECT_EQ(engine::Prefs::GetString(std::string("abVersion-") + kBundle), "");

  game.server.Web().Restore(kArchive);
  game.Restart();
  game.WaitUntil(WearsTheFetchedModel, "the fetched model on the castle");
}

// As a game killed while writing it, or a disk that damaged it, would leave it.
TEST_F(BundleDownload, ABundleCutShortIsFetchedAgainAndWornOnceThere) {
  WearTheLook();
  game.WaitUntil(WearsTheFetchedModel, "the fetched model on the castle");
  const Path bundle = PrefabDownloader::UnpackFolder() / (std::string(kBundle) + ".torvane");
  const auto whole = std::filesystem::file_size(bundle);
  // Keeps the file in place with half its bytes, so a check that it merely exists would not notice
  // the damage.
  std::filesystem::resize_file(bundle, whole / 2);

  game.Restart();
  game.WaitUntil(WearsTheFetchedModel, "the model unpacked again on the castle");
  EXPECT_EQ(std::filesystem::file_size(bundle), whole);
  // The archive was kept whole, and its digest spares a second download.
  EXPECT_EQ(Requests(kArchive), 1u);
}

TEST_F(BundleDownload, AnArchiveWithTheWrongDigestIsNotInstalled) {
  // A well-formed archive with the expected entry name, so that its digest is what gives it away.
  game.server.Web().Serve(kArchive, MakeZip({{std::string(kBundle) + ".torvane", "<models/>"}}));
  WearTheLook();
  game.WaitUntil([] { return !PrefabDownloader::Inst().Overlay(); }, "the download's end");
  game.See("The resources could not be downloaded.");
  // Allows another second, in which a late installation would still show.
  game.Wait(1);
  EXPECT_FALSE(WearsTheFetchedModel());
  EXPECT_FALSE(PrefabManager::CheckAbRes(kBundle));
  EXPECT_EQ(engine::Prefs::GetString(std::string("abVersion-") + kBundle), "");
}

}  // namespace
}  // namespace torvane::test
