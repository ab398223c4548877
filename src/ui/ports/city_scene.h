// The city, for other features. Find<CityScene>() is null in every other scene.
//
//   if (const auto city = Find<CityScene>()) city->GotoStaticBuild(Config::BuildingIds().ArenaId);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "base/object.h"
#include "base/registry.h"
#include "proto/city_records.h"

namespace torvane {

namespace engine {
class Node;
}
class IView;

// Inst<CityParams>(): how the city is to start when it is next loaded.
struct CityParams {
  // It is the first start after a login.
  bool isFirstEnter = true;
};

class CityScene {
 public:
  // The names of the scene's objects, for engine::Scenes::Find.
  static std::string LandName(const std::string& landId) { return "land_" + landId; }
  static std::string BuildingName(int64_t id) { return "building_" + std::to_string(id); }
  static std::string StaticBuildingName(const std::string& bid) { return "staticbuilding_" + bid; }

  // Closes all views, moves the camera and points a finger: at that building; without an id, at the
  // highest of the kind; or, if `ownlevel` is 0 too, at the first free land for one. Unless
  // `onlyShowFinger`, the menu or list that the next tap opens goes on pointing.
  virtual void GotoBuild(int ownlevel, const std::string& bid, int64_t buildingId = 0,
                         bool onlyShowFinger = false) = 0;
  virtual void GotoStaticBuild(const std::string& bid) = 0;

  // As the player's tap would. A second tap on the building whose menu was open only closes it.
  virtual void TapOnLand(engine::Node& plot) = 0;
  virtual void TapOnBuilding(engine::Node& building, bool menuWasVisible = false) = 0;
  virtual void TapOnStaticBuilding(engine::Node& building, bool menuWasVisible = false) = 0;

  virtual bool IsMenuVisible() const = 0;
  virtual void HideMenu() = 0;
  virtual void EndMoveBuilding() = 0;

  // These follow a change that is already in the store.
  virtual void BuildingChange(int64_t buildingId) = 0;
  virtual void CastleChangeAppearance() = 0;
  // Refreshes the status panel of a fixed building.
  virtual void RefreshBuildingState(const std::string& bid) = 0;

  // The status panel over one of the player's buildings, or null.
  virtual Ref<IView> BuildingInfoView(int64_t buildingId) const = 0;
  // The status panel over a fixed building of that kind, or null.
  virtual Ref<IView> StaticBuildingInfoView(const std::string& bid) const = 0;
  virtual void SetPowerChestEffect(bool visible) = 0;
  // A dragon flies in over the gate to its perch.
  virtual void stroyLineFlyDragon() = 0;
  // The castle's officer post has its first seat free, and some hero holds no post.
  virtual bool OfficerAppointAvailable(proto::CityOfficer::OfficerPosition position) const = 0;

 protected:
  ~CityScene() = default;
};

}  // namespace torvane
