/*
 * Answers a loader's address with a shared texture, looking first in the pool of textures, then
 * among the open bundles, then on the disk. LoadForLoader splits the address, and Load calls one
 * of the two callbacks before it returns. Each success hands over one count, which PictureFor ties
 * to the life of the picture. _checkFreeIcons may drop a texture once its count is down to zero.
 */
#include "services/icon_manager.h"

#include "base/log.h"
#include "base/text.h"
#include "core/download_mgr.h"
#include "engine/resources.h"
#include "services/prefab_manager.h"

namespace torvane {
namespace {

constexpr std::string_view kScheme = "AB://";
constexpr std::string_view kBundleSuffix = ".torvane";
constexpr size_t kPoolAfterSweep = 8;

}  // namespace

// The holder points at nothing and exists for its deleter, which runs even for a null pointer when
// the last copy goes. It refers to the texture weakly, so a picture that outlives Clear() finds
// nothing to count down.
toolkit::Picture SharedTexture::PictureFor(const std::shared_ptr<SharedTexture>& texture) {
  if (!texture) return {};
  const std::weak_ptr<SharedTexture> counted = texture;
  // The holder gives the count back when the loader lets the picture go.
  const std::shared_ptr<const void> holder(nullptr, [counted](const void*) {
    if (const auto shared = counted.lock()) --shared->refCount;
  });
  return toolkit::Picture(texture->Texture(), holder);
}

IconManager& IconManager::inst() {
  // Asked before Inst, which makes the manager and would turn the answer to true.
  const bool isNew = !Inited();
  IconManager& manager = Inst<IconManager>();
  if (isNew) {
    manager.Clear();
    manager.basePath_ = DownloadMgr::UnzipDstPath();
    LogDebug("===========>initial iconmanager==================>");
  }
  return manager;
}

// One fetched on its own comes first, then the one of the resource update.
std::optional<Path> IconManager::BundleFile(const std::string& url) const {
  const std::string file = url + std::string(kBundleSuffix);
  std::optional<Path> found;
  for (const Path& folder : {PrefabManager::BundleFolder(), basePath_}) {
    std::error_code error;
    found = JoinInside(folder, file);
    // A path that JoinInside refuses ends the search at once. When neither folder has the file,
    // the path in the last one is returned, so a result does not prove that the file exists.
    if (!found || std::filesystem::is_regular_file(*found, error)) return found;
  }
  return found;
}

void IconManager::LoadIcon(std::string url, std::string iconName, LoadCompleteCallback onSuccess,
                           LoadErrorCallback onFail) {
  Load({std::move(url), std::move(iconName), std::move(onSuccess), std::move(onFail)});
}

void IconManager::Load(const LoadItem& item) {
  const std::string key = item.UUKEY();
  if (const auto pooled = pool_.find(key); pooled != pool_.end()) {
    // A pooled texture gains a count here, whereas a new one starts with refCount 1 for its first
    // user.
    ++pooled->second->refCount;
    return item.onSuccess(pooled->second);
  }
  // A bundle that was not found leaves no entry, so the next request looks on the disk again.
  if (!alreadyLoadedDict_.contains(item.url)) {
    const auto file = BundleFile(item.url);
    try {
      if (auto bundle = file ? engine::TextureBundle::LoadFromFile(*file) : std::nullopt) {
        alreadyLoadedDict_.emplace(
            item.url, std::make_shared<const engine::TextureBundle>(std::move(*bundle)));
      }
    } catch (const engine::AssetError& error) {
      // Cut short or damaged on the disk: it goes, so that it is fetched again, and the pictures
      // beneath it stand in meanwhile.
      std::error_code ignored;
      // Removed before fetchAgain is called, because BundleFile would go on finding the damaged
      // file. The present request still fails below.
      std::filesystem::remove(*file, ignored);
      LogWarning("The texture bundle {0} is damaged and is fetched again: {1}", item.url,
                 error.what());
      fetchAgain(item.url);
    }
  }
  const auto bundle = alreadyLoadedDict_.find(item.url);
  if (bundle == alreadyLoadedDict_.end()) return item.onFail("no ab find: " + item.url);

  engine::Texture texture = bundle->second->LoadTexture(item.iconName);
  if (!texture) {
    LogDebug("=========>load from ab fetch icon fail={0}", item.iconName);
    return item.onFail("texture is null:" + item.iconName);
  }
  const auto shared = std::make_shared<SharedTexture>(std::move(texture));
  // Pooled before the callback runs, so a request made from within it for the same picture shares
  // this texture.
  pool_[key] = shared;
  item.onSuccess(shared);
}

void IconManager::_checkFreeIcons() {
  // With 12 pooled and five of them unused, the first four unused in key order go and 8 remain.
  // With three unused, 9 remain, as textures in use are passed over.
  if (pool_.size() <= MAX_POOL_SIZE) return;
  size_t count = pool_.size();
  for (auto texture = pool_.begin(); texture != pool_.end() && count > kPoolAfterSweep;) {
    if (texture->second->refCount > 0) {
      ++texture;
      continue;
    }
    texture->second->Release();
    texture = pool_.erase(texture);
    --count;
  }
}

void IconManager::Clear() {
  alreadyLoadedDict_.clear();
  pool_.clear();
}

bool IconManager::LoadForLoader(toolkit::Loader& loader, const std::string& path) {
  if (ToLower(std::string_view(path).substr(0, kScheme.size())) != ToLower(kScheme)) return false;
  const std::string_view address = std::string_view(path).substr(kScheme.size());
  const size_t slash = address.rfind('/');
  if (slash == address.npos || slash == 0 || slash + 1 == address.size()) return false;
  const Ref<toolkit::Loader> target(&loader);
  inst().LoadIcon(ToLower(address.substr(0, slash)), std::string(address.substr(slash + 1)),
                  {&loader,
                   [target, path](const std::shared_ptr<SharedTexture>& texture) {
                     target->Loaded(path, SharedTexture::PictureFor(texture));
                   }},
                  {&loader, [target, path](const std::string&) {
                     target->Loaded(path, toolkit::FindPicture(path));
                   }});
  return true;
}

}  // namespace torvane
