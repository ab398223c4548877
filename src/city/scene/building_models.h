// Which model shows a building, and where its marks stand.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"

namespace torvane::city {

inline constexpr std::string_view LAND_TAG = "Land";
inline constexpr std::string_view BUILDING_TAG = "Building";
inline constexpr std::string_view STATIC_BUILDING_TAG = "StaticBuilding";

inline constexpr Vector3 CASTLE_APPEARANCE_POSSITION{57.77f, 40.83531f, -230.3693f};
inline constexpr Vector3 CASLTE_APPEARANCE_LEVEL_POSITION{0, 1.67f, 14.63f};

struct LocalBuildingConfig {
  std::string ModalName;  // empty for a kind without a model
  // One for each stage of the model, or one for all.
  std::vector<Vector3> LevelTextOffsetArray;
  Vector3 UpgradingOffset{0};
};

LocalBuildingConfig LocalConfigOf(const std::string& bid);
// Of the status panel over a building or a fixed building.
float BuildingHeightOf(const std::string& bid);
// The kind of the fixed building that has this name in the scene's file.
std::optional<std::string> StaticBuildingKind(const std::string& objectName);
bool IsResourceBuilding(const std::string& bid);

// The levels at which a kind's model changes; none if it has a single model.
std::vector<int> ModelChangeLevels(const std::string& bid);
// From 0; -1 for a single model.
int ModelStage(const std::string& bid, int level);
std::string BuildingPrefabName(const std::string& bid, int level);

// Each gives null if there is no such model.
Ref<engine::Node> LoadBuildingModel(const std::string& bid, int level);
Ref<engine::Node> LoadCastleAppearance(const std::string& appearanceId);

Vector3 LandPosition(const std::string& landId);
// The decoration that a building brings to its land; it replaces the one that was there.
void CreateBuildingAssets(const std::string& landId, const std::string& bid, int level);
void DestroyBuildingAssets(const std::string& landId);
// The burst over a building that has been finished or moved.
void PlayBuildingEffect(const std::string& bid, const engine::Node& model);

// These read the names that CityScene gives; an id that is not a number gives 0.
std::string LandId(const std::string& objectName);
int64_t BuildingId(const std::string& objectName);
std::string Bid(const std::string& objectName);

}  // namespace torvane::city
