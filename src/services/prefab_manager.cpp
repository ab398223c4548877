/*
 * Finds a model template by folder and name, and makes nodes from it. GetPrefabOnly does the
 * search: the cache, then a bundle file, then the shipped assets. GetPrefab and the getters built
 * on it copy what it finds, while the path and name functions only compose text for callers. The
 * cache is shared by all callers and lasts until it is cleared.
 */
#include "services/prefab_manager.h"

#include <exception>
#include <map>

#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/registry.h"
#include "base/text.h"
#include "core/download_mgr.h"
#include "engine/device.h"
#include "engine/resources.h"

namespace torvane::PrefabManager {
namespace {

using engine::ModelTemplate;
using engine::Node;

constexpr std::string_view kBundleSuffix = ".torvane";

// Holds templates that were found, never failures, by the key that GetPrefabOnly builds.
struct PrefabCache {
  std::map<std::string, ModelTemplate, std::less<>> cacaheObject;
};

// "Prefab/Soldiers/Projectors" is the file prefab/soldiers/projectors.torvane when lower-cased:
// one fetched on its own comes first, then one of the resource update.
std::optional<Path> BundleFile(std::string_view directory) {
  const std::string file = std::string(directory).append(kBundleSuffix);
  std::optional<Path> found;
  for (const Path& folder : {BundleFolder(), DownloadMgr::UnzipDstPath()}) {
    std::error_code error;
    found = JoinInside(folder, file);
    // The first folder that has the file wins. If neither has it, the path in the last folder
    // comes back all the same, so callers must be ready for a file that is not there.
    if (!found || std::filesystem::is_regular_file(*found, error)) return found;
  }
  return found;
}

// A bundle that cannot be read at all was cut short or damaged on the disk: it goes, so that it is
// fetched again, and the shipped model stands in meanwhile.
std::optional<engine::AssetBundle> ReadBundle(const Path& file) {
  try {
    return engine::AssetBundle::LoadFromFile(file);
  } catch (const std::exception& error) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    LogWarning("The bundle {0} is damaged and is fetched again: {1}", file.string(), error.what());
    return std::nullopt;
  }
}

ModelTemplate FromBundle(const Path& file, std::string_view name) {
  // The bundle is open for this call alone. Another model of the same folder, not yet cached,
  // reads the file again.
  const auto bundle = ReadBundle(file);
  if (!bundle) return {};
  try {
    return bundle->LoadAsset(name);
  } catch (const std::exception& error) {
    // A model that fails to load does not condemn its bundle: the file stays, and the empty result
    // lets GetPrefabOnly try the shipped model.
    LogError("The model {0} of {1}: {2}", name, file.filename().string(), error.what());
    return {};
  }
}

}  // namespace

Path BundleFolder() { return engine::Device::DataFolder() / "torvane_res_prefab"; }

ModelTemplate GetPrefabOnly(std::string_view directory, std::string_view name) {
  // Only the folder is lower-cased. "Prefab/Buildings" and "prefab/buildings" share their cache
  // entries, but a name in another case is another model.
  const std::string folder = ToLower(directory);
  if (name.empty()) return {};
  auto& cache = Inst<PrefabCache>().cacaheObject;
  const std::string key = Format("CacheDictKey{0}_{1}", folder, name);
  if (const auto cached = cache.find(key); cached != cache.end()) return cached->second;

  ModelTemplate model;
  if (const auto file = BundleFile(folder)) model = FromBundle(*file, name);
  const std::string shipped = Format("{0}/{1}", folder, name);
  // The name is joined in as the caller gave it, so the whole path is checked before the assets
  // are searched.
  if (!model && engine::Resources::IsSafePath(shipped)) model = engine::FindModelTemplate(shipped);
  // A miss is not kept, so a bundle that arrives later is found by the next call. A shipped model
  // that stood in is kept, and hides such a bundle until the cache is cleared.
  if (model) cache.emplace(key, model);
  return model;
}

Ref<Node> GetPrefab(std::string_view directory, std::string_view name) {
  return engine::Instantiate(GetPrefabOnly(directory, name));
}

// Tells whether a bundle file is on the disk, without opening it; shipped models do not count. An
// empty directory needs no bundle and passes.
bool CheckAbRes(std::string_view directory) {
  if (directory.empty()) return true;
  // Bundle files are lower case, and the file system may tell cases apart.
  const auto file = BundleFile(ToLower(directory));
  LogDebug("==========>{0}", file ? file->string() : std::string(directory));
  std::error_code error;
  // The path alone is not enough, since BundleFile also returns one where no file exists.
  return file && std::filesystem::is_regular_file(*file, error);
}

// The next request for each model goes back to the disk, which lets newly fetched bundles take
// effect.
void ClearAllCachedPrefabFormAssetBundle() { Inst<PrefabCache>().cacaheObject.clear(); }

// Goes straight to the shipped assets, past both the bundles and the cache.
Ref<Node> HeroDefaultModel() { return engine::Instantiate("Prefabs/Heros/DefaultHero"); }

Ref<Node> GetBuilding(std::string_view name) { return GetPrefab("Prefab/Buildings", name); }
Ref<Node> GetMapBuilding(std::string_view name) { return GetPrefab("Prefab/MapBuildings", name); }
Ref<Node> GetTroopEffect(std::string_view name) { return GetPrefab("Prefab/TroopEffect", name); }

// Without a name the model is called after its folder: a dir of "Red" gives the model "Red" of
// "Prefab/Dragons/Red".
Ref<Node> GetDragon(std::string_view dir, std::string_view name) {
  return GetPrefab(Format("Prefab/Dragons/{0}", dir), name.empty() ? dir : name);
}

// "Archer" gives the model "Archer_H" of the folder "Prefab/Soldiers/Soldiers_H/Archer", which
// GetPrefabOnly lower-cases.
Ref<Node> GetSoldier_H(std::string_view name) {
  return GetPrefab(Format("Prefab/Soldiers/Soldiers_H/{0}", name), Format("{0}_H", name));
}

Ref<Node> GetSoldier_L(std::string_view name) {
  return GetPrefab(Format("Prefab/Soldiers/Soldiers_L/{0}", name), Format("{0}_L", name));
}

std::string HeroPath(std::string_view name) { return "prefab/heros/" + ToLower(name); }
// The id goes in with its case unchanged, unlike the name in HeroPath. GetPrefabOnly and
// CheckAbRes lower-case the folder themselves, but any other use of the path must see to it.
std::string MonsterHAbPath(std::string_view monsterId) {
  return Format("prefab/mapmonster/{0}", monsterId);
}
std::string MonsterHModelName(std::string_view monsterId) { return Format("{0}_H", monsterId); }
std::string MonsterLAbPath(std::string_view name) { return "prefab/warmonster/" + ToLower(name); }
std::string MonsterLModelName(std::string_view name) { return Format("{0}_L", name); }

std::string CastleAbPath(std::string_view appearanceId) {
  return Format("prefab/castleappearance/{0}", appearanceId);
}

// For "1001" this is "zhucheng_map_1001" on the world map and "zhucheng_1001" elsewhere.
// CastleAbPath makes no such difference, so both are looked for in one folder.
std::string CastleModelName(std::string_view appearanceId, bool onWorldMap) {
  return Format(onWorldMap ? "zhucheng_map_{0}" : "zhucheng_{0}", appearanceId);
}

std::string ShopAbPath(std::string_view name) { return Format("vorle/shop/{0}", name); }
std::string ActivityAbPath(std::string_view name) { return Format("vorle/activity/{0}", name); }
std::string OtherAbPath(std::string_view name) { return "vorle/other/" + ToLower(name); }
std::string JungleAbPath(std::string_view name) { return "vorle/jungle/" + ToLower(name); }
// This name and the three below keep their case, as GetPrefabOnly does not change a model's name.
std::string ShopModelName(std::string_view name) { return std::string(name); }
std::string ActivityModelName(std::string_view name) { return std::string(name); }
std::string OtherModelName(std::string_view name) { return std::string(name); }
std::string JungleModelName(std::string_view name) { return std::string(name); }
std::string MapBuildingsPath() { return "prefab/mapbuildings"; }

}  // namespace torvane::PrefabManager
