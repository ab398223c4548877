/*
 * Builds the resource paths of models and creates nodes from them. The Get functions for
 * buildings, troop effects, dragons and soldiers go through GetPrefab, which gives null when
 * GetPrefabOnly finds no usable template. The path functions further down only put text together
 * and check nothing, so their results can also name a bundle directory to download.
 */
#include "ui/prefab_manager.h"

#include <map>

#include "base/format.h"
#include "base/registry.h"
#include "base/text.h"
#include "engine/resources.h"

namespace torvane::PrefabManager {
namespace {

using engine::Node;

}  // namespace

std::optional<std::string> GetPrefabOnly(std::string_view directory, std::string_view name) {
  // Only the directory is lower-cased; the model's name keeps its case and has to match the
  // template exactly.
  const std::string path = Format("{0}/{1}", ToLower(directory), name);
  // The path is checked before the template is looked up, as names can come from data.
  if (name.empty() || !engine::Resources::IsSafePath(path) || !engine::HasTemplate(path))
    return std::nullopt;
  return path;
}

Ref<Node> GetPrefab(std::string_view directory, std::string_view name) {
  const auto path = GetPrefabOnly(directory, name);
  return path ? engine::Instantiate(*path) : nullptr;
}

Ref<Node> HeroDefaultModel() { return engine::Instantiate("Prefabs/Heros/DefaultHero"); }

Ref<Node> GetBuilding(std::string_view name) { return GetPrefab("Prefab/Buildings", name); }
Ref<Node> GetMapBuilding(std::string_view name) { return GetPrefab("Prefab/MapBuildings", name); }
Ref<Node> GetTroopEffect(std::string_view name) { return GetPrefab("Prefab/TroopEffect", name); }

// Without a name the model is called like its directory: "70000003" gives
// "prefab/dragons/70000003/70000003".
Ref<Node> GetDragon(std::string_view dir, std::string_view name) {
  return GetPrefab(Format("Prefab/Dragons/{0}", dir), name.empty() ? dir : name);
}

// The name is both the last directory and the start of the model's name: "Abc" gives
// "prefab/soldiers/soldiers_h/abc/Abc_H".
Ref<Node> GetSoldier_H(std::string_view name) {
  return GetPrefab(Format("Prefab/Soldiers/Soldiers_H/{0}", name), Format("{0}_H", name));
}

Ref<Node> GetSoldier_L(std::string_view name) {
  return GetPrefab(Format("Prefab/Soldiers/Soldiers_L/{0}", name), Format("{0}_L", name));
}

std::string HeroPath(std::string_view name) { return "prefab/heros/" + ToLower(name); }
std::string MonsterHAbPath(std::string_view monsterId) {
  return Format("prefab/mapmonster/{0}", monsterId);
}
std::string MonsterHModelName(std::string_view monsterId) { return Format("{0}_H", monsterId); }
std::string MonsterLAbPath(std::string_view name) { return "prefab/warmonster/" + ToLower(name); }
std::string MonsterLModelName(std::string_view name) { return Format("{0}_L", name); }

std::string CastleAbPath(std::string_view appearanceId) {
  return Format("prefab/castleappearance/{0}", appearanceId);
}

// Appearance 12 is "zhucheng_map_12" on the world map and "zhucheng_12" otherwise.
std::string CastleModelName(std::string_view appearanceId, bool onWorldMap) {
  return Format(onWorldMap ? "zhucheng_map_{0}" : "zhucheng_{0}", appearanceId);
}

std::string ShopAbPath(std::string_view name) { return Format("vorle/shop/{0}", name); }
std::string ActivityAbPath(std::string_view name) { return Format("vorle/activity/{0}", name); }
std::string OtherAbPath(std::string_view name) { return "vorle/other/" + ToLower(name); }
std::string JungleAbPath(std::string_view name) { return "vorle/jungle/" + ToLower(name); }
std::string MapBuildingsPath() { return "prefab/mapbuildings"; }

}  // namespace torvane::PrefabManager
