// The tap menus of buildings and map tiles.
#pragma once

#include "config/config.h"

namespace torvane::config {

// An entry of a tap menu.
struct Menu : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Menu>;

  std::string Id = ReadText("id");
  // An int and not a bool. With 1 the entry drops out of the menu while an upgrade runs, and with
  // 0 it stays.
  int IsTiming = ReadInt("isTiming");  // 1 hides it during an upgrade.
  std::string Name = ReadI18n("name");
};

// The `Menu` rows that the client names.
struct MenuIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = MenuIds;

  // These are ids to compare an entry with or to look up in `MenuHash`. They carry no name or flag
  // themselves.
  std::string DetailId = ReadText("detailId");
  std::string UpgradeId = ReadText("upgradeId");
  std::string InstantId = ReadText("instantId");
  std::string AccelerateId = ReadText("accelerateId");
  std::string AppearanceId = ReadText("appearanceId");
  std::string AppointId = ReadText("appointId");
  std::string HelpId = ReadText("helpId");
  std::string FormationId = ReadText("formationId");
  std::string GarrisonId = ReadText("garrisonId");
  std::string LargessId = ReadText("largessId");
  std::string ViewId = ReadText("viewId");
  std::string PrisonerId = ReadText("prisonerId");
  std::string OccupyId = ReadText("occupyId");
  std::string EradicateId = ReadText("eradicateId");
};

// The entries of one tile's action menu.
struct WorldMenu : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<WorldMenu>;

  std::string Id = ReadText("id");
  // One string for the whole menu, which the row does not split. Inside this struct the name hides
  // the type `MenuIds`, so write `config::MenuIds` here if the type is meant.
  std::string MenuIds = ReadText("menuIds");
};

// The `WorldMenu` of each kind of tile.
struct WorldMenuIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = WorldMenuIds;

  // Opening a menu takes several lookups. For a blank tile, this id finds a row in
  // `WorldMenuHash`, the `MenuIds` text of that row lists the entries, and each entry is then
  // found in `MenuHash`.
  std::string BlankId = ReadText("blankId");
  std::string SelfBlankId = ReadText("selfBlankId");
  std::string UnionBlankId = ReadText("unionBlankId");
  std::string OtherBlankId = ReadText("otherBlankId");
  std::string ResourceId = ReadText("resourceId");
  std::string SelfResourceId = ReadText("selfResourceId");
  std::string UnionResourceId = ReadText("unionResourceId");
  std::string OtherResourceId = ReadText("otherResourceId");
  std::string TerritoryResourceId = ReadText("territoryResourceId");
  // Castles have no plain key, unlike blank, resource and treasure tiles, so the caller must
  // settle on self, union or other first.
  std::string SelfCastleId = ReadText("selfCastleId");
  std::string UnionCastleId = ReadText("unionCastleId");
  std::string OtherCastleId = ReadText("otherCastleId");
  std::string BarbarianId = ReadText("barbarianId");
  std::string TreasureId = ReadText("treasureId");
  std::string SelfTreasureId = ReadText("selfTreasureId");
  std::string UnionTreasureId = ReadText("unionTreasureId");
  std::string OtherTreasureId = ReadText("otherTreasureId");
  std::string PlacementId = ReadText("placementId");
  std::string SelfBastionId = ReadText("selfBastionId");
  // Bastions and temples split the self case in two and have no union key, so code that picks a
  // menu by owner cannot treat them like castles.
  std::string SelfBastionWithTroopsId = ReadText("selfBastionWithTroopsId");
  std::string OtherBastionId = ReadText("otherBastionId");
  std::string SelfTempleId = ReadText("selfTempleId");
  std::string SelfTempleNoCommanderId = ReadText("selfTempleNoCommanderId");
  std::string OtherTempleId = ReadText("otherTempleId");
  std::string SelfMarchTroopId = ReadText("selfMarchTroopId");
  std::string SelfReturnTroopId = ReadText("selfReturnTroopId");
  std::string TrialId = ReadText("trialId");
};

}  // namespace torvane::config

namespace torvane::Config {

// Two steps of one path: ids found in a `WorldMenuHash` row are looked up here.
inline constexpr Getter<config::Menu> MenuHash;
inline constexpr Getter<config::MenuIds> MenuIds;
inline constexpr Getter<config::WorldMenu> WorldMenuHash;
// A single record of ids, not a table of menus. The menus themselves are in `WorldMenuHash`.
inline constexpr Getter<config::WorldMenuIds> WorldMenuIds;

}  // namespace torvane::Config
