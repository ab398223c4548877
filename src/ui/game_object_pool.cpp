/*
 * Hands out scene nodes made from one template and takes them back for reuse. New() takes the
 * latest idle node that still exists and otherwise makes one, looking up the template the first
 * time it is needed. Return() keeps a node until the pool holds poolSize_ of them and destroys the
 * surplus, while Clear() lets go of the idle ones.
 */
#include "ui/game_object_pool.h"

#include "ui/prefab_manager.h"

namespace torvane {
namespace {

// Long enough for whatever a node still plays to end.
constexpr float kDestroyDelay = 5;

}  // namespace

GameObjectPool::GameObjectPool(int poolSize, std::string url)
    : GameObjectPool(poolSize, std::move(url), "", "") {}

GameObjectPool::GameObjectPool(int poolSize, std::string defaultUrl, std::string bundleDir,
                               std::string bundleName)
    : poolSize_(poolSize),
      url_(std::move(defaultUrl)),
      bundleDir_(std::move(bundleDir)),
      bundleName_(std::move(bundleName)) {}

void GameObjectPool::InitPrefab() {
  // The flag is set before the lookup, so a lookup that finds nothing is not repeated.
  if (std::exchange(isInited_, true)) return;
  template_ = PrefabManager::GetPrefabOnly(bundleDir_, bundleName_);
  isFromBundle_ = static_cast<bool>(template_);
  if (!isFromBundle_ && !url_.empty()) template_ = engine::FindModelTemplate(url_);
}

bool GameObjectPool::IsNoPrefab() {
  InitPrefab();
  return !template_;
}

engine::Node& GameObjectPool::New() {
  while (!idle_.empty()) {
    const Ref<engine::Node> node = idle_.back();
    idle_.pop_back();
    if (!node) continue;  // it went with its scene or its parent
    node->SetActive(true);
    return *node;
  }
  const Ref<engine::Node> node = IsNoPrefab() ? nullptr : engine::Instantiate(template_);
  useBundlePrefab_ = node && isFromBundle_;
  return node ? *node : engine::CreateNode("");
}

void GameObjectPool::Return(engine::Node& node, bool immediately) {
  const Ref<engine::Node> returned(&node);
  // Dead entries must not count towards the limit, and a node returned twice must be held once, or
  // New() could hand it to two users.
  std::erase_if(idle_, [&](const Ref<engine::Node>& idle) { return !idle || idle == returned; });
  if (std::ssize(idle_) >= poolSize_)
    return immediately ? node.Dispose() : node.Destroy(kDestroyDelay);
  node.SetActive(false);
  idle_.push_back(returned);
}

void GameObjectPool::Clear() {
  for (const Ref<engine::Node>& node : std::exchange(idle_, {})) {
    if (node) node->Destroy(kDestroyDelay);
  }
}

}  // namespace torvane
