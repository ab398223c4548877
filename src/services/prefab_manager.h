// Models by bundle directory and name. The model "lock" of "Prefab/Buildings" is read from the
// bundle "prefab/buildings.torvane" (engine/bundle.h) that was fetched on its own
// (ui/prefab_downloader.h), or else from the one of the downloaded resources, or else it is the
// shipped template "prefab/buildings/lock" of assets/models/.
//
//   Ref<engine::Node> farm = PrefabManager::GetBuilding("farm_1");  // null if there is none
//   if (farm) farm->SetParent(&plot, false);
//
// Directories and names often come from the server's tables; one that would lead out of the
// resource folder finds nothing. A model read once is kept until the next scene load. A new model
// is a root of the active scene.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "base/files.h"
#include "engine/bundle.h"
#include "engine/node.h"

namespace torvane::PrefabManager {

// Where the bundles fetched on their own are unpacked; looked in first.
Path BundleFolder();

Ref<engine::Node> GetPrefab(std::string_view directory, std::string_view name);
// The template itself, for callers that make the copies; null if there is none.
engine::ModelTemplate GetPrefabOnly(std::string_view directory, std::string_view name);
// Whether the directory's bundle has been downloaded; an empty directory needs none.
bool CheckAbRes(std::string_view directory);
// Forgets the models read so far. Every scene load does it.
void ClearAllCachedPrefabFormAssetBundle();
// Stands in for a hero whose own model is missing.
Ref<engine::Node> HeroDefaultModel();

Ref<engine::Node> GetBuilding(std::string_view name);
Ref<engine::Node> GetMapBuilding(std::string_view name);
Ref<engine::Node> GetTroopEffect(std::string_view name);
// Without a name, the dragon itself.
Ref<engine::Node> GetDragon(std::string_view dir, std::string_view name = "");
// In high and in low detail.
Ref<engine::Node> GetSoldier_H(std::string_view name);
Ref<engine::Node> GetSoldier_L(std::string_view name);

// Directories, and the names of the models in them where those are not the argument itself.
std::string HeroPath(std::string_view name);
std::string MonsterHAbPath(std::string_view monsterId);
std::string MonsterHModelName(std::string_view monsterId);
std::string MonsterLAbPath(std::string_view name);
std::string MonsterLModelName(std::string_view name);
std::string CastleAbPath(std::string_view appearanceId);
std::string CastleModelName(std::string_view appearanceId, bool onWorldMap);
// An animation's bundle holds a model of its own name.
std::string ShopAbPath(std::string_view name);
std::string ShopModelName(std::string_view name);
std::string ActivityAbPath(std::string_view name);
std::string ActivityModelName(std::string_view name);
std::string OtherAbPath(std::string_view name);
std::string OtherModelName(std::string_view name);
std::string JungleAbPath(std::string_view name);
std::string JungleModelName(std::string_view name);
std::string MapBuildingsPath();

}  // namespace torvane::PrefabManager
