// Icons and pictures from texture bundles (engine/texture_bundle.h) of the downloaded resources.
// A loader's address "AB://icons/Goods/speed_1h" is the picture "speed_1h" of the bundle
// "icons/goods.torvane", fetched on its own as model bundles are (services/prefab_manager.h) or of
// the resource folder; one that no bundle holds is looked for as usual (toolkit/paint/pictures.h):
// a PNG file of the downloaded resources, then the assets. A bundle that cannot be read is
// removed and fetched again.
//
//   IconManager::inst().LoadIcon("icons/goods", "speed_1h",
//                                {this, [this](const auto& texture) { Show(texture); }},
//                                {this, [](const std::string& why) { LogDebug("{0}", why); }});
//
// A bundle is read once, until Clear(), and each picture is shared by all who show it: each
// successful load counts one user, and a picture that no loader holds any longer counts one
// fewer. Folders from the server's tables never lead out of the resource folder.
//
// Threads: main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/callback.h"
#include "base/files.h"
#include "base/registry.h"
#include "engine/texture_bundle.h"
#include "toolkit/picture.h"

namespace torvane {

// A texture shared among loaders, with the count of those that show it.
class SharedTexture {
 public:
  explicit SharedTexture(engine::Texture texture) : texture_(std::move(texture)) {}

  const engine::Texture& Texture() const { return texture_; }
  int refCount = 1;
  // Lets the texture go; it is null from then on.
  void Release() { texture_ = {}; }

  // A picture for one user, who takes over one count: it is given back once the last copy of the
  // picture has gone.
  static toolkit::Picture PictureFor(const std::shared_ptr<SharedTexture>& texture);

 private:
  engine::Texture texture_;
};

class IconManager : public Object {
 public:
  using LoadCompleteCallback = Callback<void(const std::shared_ptr<SharedTexture>&)>;
  using LoadErrorCallback = Callback<void(const std::string&)>;

  struct LoadItem {
    std::string url, iconName;
    LoadCompleteCallback onSuccess;
    LoadErrorCallback onFail;
    std::string UUKEY() const { return url + "/" + iconName; }
  };

  static constexpr size_t MAX_POOL_SIZE = 10;

  static IconManager& inst();
  static bool Inited() { return InstIfMade<IconManager>() != nullptr; }
  // Only makes sure that the manager exists.
  void DoInit() {}

  // `url` is the folder path in lower case. The answer comes through one of the callbacks.
  void LoadIcon(std::string url, std::string iconName, LoadCompleteCallback onSuccess,
                LoadErrorCallback onFail);
  // Once more than MAX_POOL_SIZE are pooled, lets go of those that nobody shows, down to 8.
  void _checkFreeIcons();
  // Closes every bundle and forgets every texture.
  void Clear();

  // The hook of every loader: takes on an "AB://folder/name" address and answers the loader.
  static bool LoadForLoader(toolkit::Loader& loader, const std::string& path);

  size_t PoolSize() const { return pool_.size(); }

  // Fetches a bundle again, by its folder path, once one found damaged has been removed. The UI
  // sets it to the bundle downloader (ui/prefab_downloader.h).
  Callback<void(const std::string&)> fetchAgain;

 private:
  void Load(const LoadItem& item);
  // The bundle's file: one fetched on its own, else the resource folder's; none outside them.
  std::optional<Path> BundleFile(const std::string& url) const;

  Path basePath_;
  std::map<std::string, std::shared_ptr<const engine::TextureBundle>> alreadyLoadedDict_;
  std::map<std::string, std::shared_ptr<SharedTexture>> pool_;
};

}  // namespace torvane
