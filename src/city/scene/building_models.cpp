/*
 * Turns a building's kind and level into the names, models, offsets and effects that show it. The
 * kinds' ids come from the configuration at run time, so the tables hold pointers to members of
 * BuildingIds, and ValueFor compares the ids when asked. ModelStage is the common step: the
 * prefab's name, the wall's decoration and the badge's offset in BuildingControl all follow from
 * the stage it gives. Nothing is kept between calls but constant tables; a land's decoration is
 * found again by its name in the scene.
 */
#include "city/scene/building_models.h"

#include "base/log.h"
#include "base/text.h"
#include "city/scene/city_scene_logic.h"
#include "config/tables/buildings.h"
#include "config/tables/city.h"
#include "core/game_notification.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/scene.h"
#include "rules/building_common.h"
#include "services/prefab_manager.h"
#include "ui/prefab_downloader.h"

namespace torvane::city {
namespace {

using Ids = config::BuildingIds;
using Kind = std::string Ids::*;

constexpr float DEFAULT_BUILDING_HEIGHT = 70;
constexpr float kEffectSeconds = 5;

bool Is(const std::string& bid, Kind kind) { return bid == Config::BuildingIds().*kind; }

// Goes through the table in order, and the first matching kind wins. A kind that is not listed
// gets the value passed as the last argument.
template <class Table, class Value>
Value ValueFor(const Table& table, const std::string& bid, Value otherwise) {
  for (const auto& [kind, value] : table) {
    if (Is(bid, kind)) return value;
  }
  return otherwise;
}

std::string ModelLevelSuffix(const std::string& bid, int level) {
  const int stage = ModelStage(bid, level);
  // Stages count from 0 and prefab names from 1, so stage 0 gives "_lv1". A kind with a single
  // model has stage -1 and no suffix.
  return stage < 0 ? "" : Format("_lv{0}", stage + 1);
}

std::string AssetsName(const std::string& landId) { return "assets_" + landId; }

std::string AfterPrefix(const std::string& objectName) {
  // Cuts at the first underscore only, so an id may itself contain one: "x_a_1" gives "a_1". A
  // name without any gives an empty text.
  const size_t end = objectName.find('_');
  return end == std::string::npos ? "" : objectName.substr(end + 1);
}

}  // namespace

// Each row gives the prefab's stem, then the badge offsets, then the offset of the upgrading
// marker. A kind with several badge offsets needs them in the order of its stages, because
// BuildingControl picks them by stage number. An unlisted kind gets an empty stem, which
// BuildingPrefabName takes to mean that there is no model.
LocalBuildingConfig LocalConfigOf(const std::string& bid) {
  // clang-format off
  static const std::pair<Kind, LocalBuildingConfig> kConfigs[] = {
    {&Ids::CastleId, {"zhucheng", {{-0.255f, 3.64f, 10.051f}}, {-7.7f, 12.7f, 5.4f}}},
    {&Ids::AcademyId, {"xueyuan", {{0.77375f, 0.24f, 6.53f}}, {-6, 8.3f, 2.9f}}},
    {&Ids::BarracksId, {"bingying",
        {{0.06f, 0.25f, 5.95f}, {0.33f, 0.25f, 5.95f}, {0.33f, 0.25f, 5.95f}}, {-6.7f, 8.1f, 3.5f}}},
    {&Ids::ResourceFoodId, {"nongchang", {{-2.5f, 0.2f, 2}}, {-9, 12, 6.6f}}},
    {&Ids::ResourceWoodId, {"famuchang",
        {{-3.16f, 0.2f, 0.3f}, {-3.25f, 0.2f, 0.08f}, {-3.57f, 0.2f, 0.67f}}, {-8, 8.1f, 1.1f}}},
    {&Ids::ResourceRockId, {"caishichang",
        {{-3.05f, 1.94f, 2.69f}, {-2.95f, 1.97f, 2.55f}, {-3, 1.96f, 2.58f}}, {-9.1f, 13.5f, 8.1f}}},
    {&Ids::ResourceIronId, {"tiekuangchang", {{-5.4f, 0.3f, 3}}, {-7.2f, 8.1f, 2.4f}}},
    {&Ids::ResourceCrystalId, {"shuijingkuang",
        {{-3.1f, 0.2f, 3.3f}, {-3.5f, 0.2f, 3.7f}, {-3.5f, 0.2f, 3.7f}}, {-6, 8.1f, 2.4f}}},
    {&Ids::HospitalId, {"yiyuan",
        {{0.94f, 0.25f, 5.95f}, {0.8f, 0.25f, 5.95f}, {0.42f, 0.25f, 5.95f}}, {-10, 15, 9.3f}}},
    {&Ids::BlacksmithId, {"tiejiangpu", {{-0.13f, 0.24f, 6.2f}}, {-12, 15, 8.3f}}},
    {&Ids::WallId, {"chengmen", {{0.31f, -8.34f, 3.5f}}, {-9.1f, 9.8f, 6}}},
    {&Ids::BatteryId, {"paotai", {{4.81f, 0.1f, -9}}, {-6.8f, 7.5f, 2}}},
    {&Ids::WatchTowerId, {"liaowangta", {{-5.8f, -5.15f, 6}}, {-10.7f, 11.1f, 5.4f}}},
    {&Ids::WarehouseId, {"cangku", {{0.61f, 0.24f, 6}}, {-10.5f, 15, 9.7f}}},
    {&Ids::MassId, {"jijie", {{0.09f, -0.98f, 11.68f}}, {-12.4f, 20, 13.6f}}},
    {&Ids::EmbassyId, {"dashiguan", {{-0.07625f, 0.24f, 6.5334f}}, {-6.8f, 8.6f, 5.7f}}},
    {&Ids::PrisonId, {"jianyu", {{0.65f, 0.24f, 5.87f}}, {-8.9f, 12.8f, 8.1f}}},
    {&Ids::AltarId, {"jitan", {{0, 0.24f, 6.35f}}, {-6.7f, 8.1f, 3.4f}}},
    {&Ids::TreasureTroveId, {"baoshiku", {{-6.4f, -0.2f, 8.74f}}, {-8, 11.4f, 4.2f}}},
    {&Ids::WaterMillId, {"shuimofang", {{-6.4f, -0.2f, 8.74f}}, {-8, 11.4f, 4.2f}}},
  };
  // clang-format on
  return ValueFor(kConfigs, bid, LocalBuildingConfig{});
}

// Kinds that are not in the list get the default of 70.
float BuildingHeightOf(const std::string& bid) {
  static constexpr std::pair<Kind, float> kHeights[] = {
      {&Ids::CastleId, 200},      {&Ids::DragonCaveId, 250},   {&Ids::EvilCaveId, 250},
      {&Ids::MarketId, 90},       {&Ids::SummonId, 150},       {&Ids::WarehouseId, 90},
      {&Ids::BlacksmithId, 90},   {&Ids::AcademyId, 95},       {&Ids::GovernCenterId, 90},
      {&Ids::EmbassyId, 85},      {&Ids::WatchTowerId, 190},   {&Ids::WallId, 90},
      {&Ids::RelicId, 95},        {&Ids::ResourceIronId, 85},  {&Ids::ResourceRockId, 80},
      {&Ids::ResourceFoodId, 90}, {&Ids::ResourceWoodId, 80},  {&Ids::MassId, 125},
      {&Ids::HiddenCaveId, 150},  {&Ids::TreasureTroveId, 100}};
  return ValueFor(kHeights, bid, DEFAULT_BUILDING_HEIGHT);
}

std::optional<std::string> StaticBuildingKind(const std::string& objectName) {
  static constexpr std::pair<std::string_view, Kind> kObjects[] = {
      {"huodongzhongxin", &Ids::ActivityCenterId},
      {"jianglizhongxin", &Ids::GovernCenterId},
      {"mota", &Ids::EvilCaveId},
      {"shixiang", &Ids::SummonId},
      {"shichang", &Ids::MarketId},
      {"longtai", &Ids::DragonCaveId},
      {"manzushangdian", &Ids::RelicId},
      {"gonggaolan", &Ids::OnlineRewardId},
      {"diaoxiang", &Ids::RankId},
      {"cangbingtalou", &Ids::HiddenCaveId},
      {"jingjichang", &Ids::ArenaId},
      {"staticbuilding_PowerChest", &Ids::PowerChestId}};
  // The name has to match in full. Roots of the scene with other names give nothing, and
  // InitStaticBuildings passes over them.
  for (const auto& [name, kind] : kObjects) {
    if (name == objectName) return Config::BuildingIds().*kind;
  }
  return std::nullopt;
}

bool IsResourceBuilding(const std::string& bid) {
  return Is(bid, &Ids::ResourceFoodId) || Is(bid, &Ids::ResourceWoodId) ||
         Is(bid, &Ids::ResourceRockId) || Is(bid, &Ids::ResourceIronId) ||
         Is(bid, &Ids::ResourceCrystalId);
}

std::vector<int> ModelChangeLevels(const std::string& bid) {
  // The two sources of levels need not have the same type; copying both into a vector lets the
  // choice below return either.
  const auto listOf = [](const auto& levels) { return std::vector(levels.begin(), levels.end()); };
  if (Is(bid, &Ids::TreasureTroveId) || Is(bid, &Ids::WaterMillId)) return {};
  return Is(bid, &Ids::CastleId) ? listOf(BuildingCommon::castleChangeLevels())
                                 : listOf(BuildingCommon::buildingChangeLevels);
}

// Looks from the last change level downwards for the first one that the building has reached, so
// the levels must be in ascending order. If they were 1, 10 and 20, level 12 would pass over 20
// and stop at 10, which is stage 1. An empty list, or a level below the first, gives -1.
int ModelStage(const std::string& bid, int level) {
  const std::vector<int> levels = ModelChangeLevels(bid);
  int stage = static_cast<int>(levels.size()) - 1;
  while (stage >= 0 && levels[stage] > level) --stage;
  return stage;
}

std::string BuildingPrefabName(const std::string& bid, int level) {
  const std::string stem = LocalConfigOf(bid).ModalName;
  // A stem of "bingying" at stage 1 becomes "bingying_lv2". Without a stem the failure is logged
  // here, and LoadBuildingModel then gives null without asking for a prefab.
  if (!stem.empty()) return stem + ModelLevelSuffix(bid, level);
  LogError("no model for {0}", bid);
  return "";
}

Ref<engine::Node> LoadBuildingModel(const std::string& bid, int level) {
  const std::string name = BuildingPrefabName(bid, level);
  return name.empty() ? nullptr : PrefabManager::GetBuilding(name);
}

Ref<engine::Node> LoadCastleAppearance(const std::string& appearanceId) {
  // An empty id means the shipped castle, and an id that the configuration does not know is
  // treated the same way: null sends the callers to LoadBuildingModel.
  if (appearanceId.empty() || !Config::AppearanceHash().Contains(appearanceId)) return nullptr;
  const std::string directory = PrefabManager::CastleAbPath(appearanceId);
  // A look of its own is fetched when first shown; until then the castle wears the shipped one.
  const Action show{engine::Scenes::ActiveOwner(), [appearanceId] {
                      // The download may end when another scene is active, so the city is looked
                      // up only then. The notification goes out whether or not there is a city.
                      if (const auto city = Find<CitySceneLogic>()) {
                        city->CastleAppearanceFetched(appearanceId);
                      }
                      // The cards that show the look wear it too.
                      SendNotifiaction(NotificationType::CASTLE_LOOK_FETCHED,
                                       {{kFetchedLook, appearanceId}});
                    }};
  // The model first: a bundle found damaged in reading is then fetched again at once.
  Ref<engine::Node> model =
      PrefabManager::GetPrefab(directory, PrefabManager::CastleModelName(appearanceId, false));
  // This call is made even if the model was found. If it was not, the caller gets null now, and
  // the look reaches the castle later through CastleAppearanceFetched.
  PrefabDownloader::Inst().TryDownloadInBackground(directory, show);
  return model;
}

// The id must be one of the configured lands, as the entry is used without a test.
Vector3 LandPosition(const std::string& landId) {
  const auto land = Config::LandHash()[landId];
  return {land->X, land->Y, land->Z};
}

void CreateBuildingAssets(const std::string& landId, const std::string& bid, int level) {
  // The old decoration goes first, even if the land turns out to have none to put in its place.
  DestroyBuildingAssets(landId);
  const std::string assets = Config::LandHash()[landId]->Assets;
  if (assets.empty()) return;
  // The decoration belongs to the land, not to the kind of building. Only the wall's has a version
  // for each stage, which is why a change of model has to come through here again.
  const std::string suffix = Is(bid, &Ids::WallId) ? ModelLevelSuffix(bid, level) : "";
  if (const auto model = engine::Instantiate("Prefabs/BuildingAssets/" + assets + suffix)) {
    // This name is the only link to the decoration: DestroyBuildingAssets builds the same name
    // from the land's id to find it.
    model->name = AssetsName(landId);
  }
}

void DestroyBuildingAssets(const std::string& landId) {
  engine::Scenes::Find(AssetsName(landId)).Dispose();
}

// The burst stands where the model is at the time of the call and does not follow it, so it should
// be started before the model is moved for its rise. It removes itself after 5 seconds, and the
// caller has nothing to clean up.
void PlayBuildingEffect(const std::string& bid, const engine::Node& model) {
  const auto effect = engine::Instantiate("Effects/jianzhushengji");
  if (!effect) return;
  static const std::pair<Kind, Vector3> kScales[] = {{&Ids::CastleId, {3, 3, 3}},
                                                     {&Ids::WallId, {2, 2, 2}},
                                                     {&Ids::WatchTowerId, {2, 2, 2}},
                                                     {&Ids::BatteryId, {3, 1, 1}}};
  effect->SetPosition(model.Position());
  // Kinds outside the table keep the scale that the prefab came with.
  effect->SetLocalScale(ValueFor(kScales, bid, effect->LocalScale()));
  effect->Destroy(kEffectSeconds);
}

std::string LandId(const std::string& objectName) { return AfterPrefix(objectName); }
int64_t BuildingId(const std::string& objectName) {
  // An empty or unreadable number gives 0 instead of a failure, so callers can take 0 for no
  // building.
  return ParseLong(AfterPrefix(objectName)).value_or(0);
}
std::string Bid(const std::string& objectName) { return AfterPrefix(objectName); }

}  // namespace torvane::city
