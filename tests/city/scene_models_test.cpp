/*
 * Checks that the city's models, fixed buildings and effects have the colliders and named parts
 * that code looks up by text. Models are loaded one at a time and removed again, whereas the fixed
 * buildings are found in the scene that is already running. Names and paths are put into the
 * failure messages, because a lookup by name gives no compile error when an asset is renamed.
 */
#include "city/scene/building_models.h"
#include "config/tables/buildings.h"
#include "services/prefab_manager.h"
#include "tests/city/scene_support.h"

namespace torvane::test {
namespace {

// What code looks for in the city's models and scenery (docs/city.md).
class CityModels : public GameTest {
 protected:
  // Makes the model, checks it, and removes it again.
  static void ExpectTappable(Ref<engine::Node> model, const std::string& what) {
    // A failed ASSERT leaves just this helper, so the caller goes on to the next model.
    ASSERT_TRUE(model) << what;
    EXPECT_TRUE(model->Collider()) << what;
    model.Dispose();
  }
};

TEST_F(CityModels, EveryKindCanBeTappedAtEveryStageAsCanBothPlotsAndACastleInAnyAppearance) {
  for (const std::string& bid : Config::BuildingHash().Keys()) {
    std::vector<int> levels = city::ModelChangeLevels(bid);
    // A kind whose model never changes has no stages, but its single model still has to be checked
    // once.
    if (levels.empty()) levels = {1};
    for (const int level : levels) {
      // A stage can begin below level 1, while the model is loaded for level 1 at the lowest.
      ExpectTappable(city::LoadBuildingModel(bid, std::max(level, 1)),
                     city::BuildingPrefabName(bid, level));
    }
  }
  ExpectTappable(PrefabManager::GetBuilding("land"), "land");
  ExpectTappable(PrefabManager::GetBuilding("resLand"), "resLand");
  for (const char* appearance : {"13000001", "snow"}) {
    ExpectTappable(PrefabManager::GetPrefab(PrefabManager::CastleAbPath(appearance),
                                            PrefabManager::CastleModelName(appearance, false)),
                   appearance);
  }
}

TEST_F(CityModels, TheFixedBuildingsCanBeTappedAndHoldThePartsThatCodeSwitches) {
  // Each object's name with the parts that must be found under it; an empty list means that the
  // collider alone is checked.
  const std::pair<std::string, std::vector<std::string>> kParts[] = {
      {"huodongzhongxin", {"idle"}},
      {"diaoxiang", {"diaoxiang_left", "diaoxiang_right", "diaoxiang_effect"}},
      {"cangbingtalou", {"idle", "soldier"}},
      {"staticbuilding_PowerChest", {"baoxiang_effect"}},
      {"jingjichang", {}},
      {"mota", {}},
      {"longtai", {}},
      {"shixiang", {}},
      {"jianglizhongxin", {}},
      {"gonggaolan", {}},
      {"shichang", {}},
      {"manzushangdian", {}}};
  for (const auto& [object, parts] : kParts) {
    // The scene names its nodes by kind id, so the object's name is translated first. An unknown
    // name leaves the bare prefix, which finds nothing and fails below with the name shown.
    const auto building =
        engine::Scenes::Find("staticbuilding_" + city::StaticBuildingKind(object).value_or(""));
    ASSERT_TRUE(building) << object;
    EXPECT_TRUE(building->Collider()) << object;
    for (const std::string& part : parts)
      EXPECT_TRUE(building->FindDeep(part)) << object << " " << part;
  }
  const auto statues =
      engine::Scenes::Find("staticbuilding_" + *city::StaticBuildingKind("diaoxiang"));
  // The loop above is content with one effect anywhere under the building; here each statue must
  // have its own.
  for (const char* side : {"diaoxiang_left", "diaoxiang_right"}) {
    EXPECT_TRUE(statues->FindDeep(side)->FindDeep("diaoxiang_effect")) << side;
  }
  const auto shelter =
      engine::Scenes::Find("staticbuilding_" + *city::StaticBuildingKind("cangbingtalou"));
  EXPECT_TRUE(shelter->Find("soldier"));  // the figure that rises and sinks is a child of its own
}

TEST_F(CityModels, TheMarksEffectsAndWallPiecesAllExist) {
  const auto trove = city::LoadBuildingModel(Config::BuildingIds().TreasureTroveId, 1);
  // Stops here if the model is missing, since the next line looks inside it.
  ASSERT_TRUE(trove);
  EXPECT_TRUE(trove->FindDeep("zuanshi_effect"));
  trove.Dispose();
  for (const char* path :
       {"prefab/buildings/lock", "prefab/buildings/upgrading", "prefab/buildings/Longdan",
        "Effects/jianzhushengji", "Effects/jiantou", "Effects/jiantou_hong", "Effects/mota_effect",
        "Effects/wallfire", "Prefabs/leveltext_effect", "Prefabs/BuildingAssets/chengqiang_hao",
        "Prefabs/BuildingAssets/chengqiang_huai", "Prefabs/BuildingAssets/towers_lv1",
        "Prefabs/BuildingAssets/towers_lv3"}) {
    auto model = engine::Instantiate(path);
    // Does not stop at a missing asset, so one run reports all of them.
    EXPECT_TRUE(model) << path;
    model.Dispose();
  }
}

}  // namespace
}  // namespace torvane::test
