/*
 * Keeps returned nodes in a list used as a stack, so the one returned last is handed out first.
 * New takes from it and copies a template when nothing usable is left, while Return refills it up
 * to poolSize_. The list does not own its nodes, so one can vanish while idle, and each method
 * allows for such entries.
 */
#include "services/game_object_pool.h"

#include "services/prefab_manager.h"

namespace torvane {
namespace {

// Long enough for whatever a node still plays to end.
constexpr float kDestroyDelay = 5;

}  // namespace

GameObjectPool::GameObjectPool(int poolSize, std::string url, bool initImmediately)
    : poolSize_(poolSize), url_(std::move(url)) {
  if (initImmediately) InitPrefab();
}

GameObjectPool::GameObjectPool(int poolSize, std::string defaultUrl, std::string bundleDir,
                               std::string bundleName, bool initImmediately)
    : poolSize_(poolSize),
      defaultUrl_(std::move(defaultUrl)),
      bundleDir_(std::move(bundleDir)),
      bundleName_(std::move(bundleName)) {
  if (initImmediately) InitPrefab();
}

void GameObjectPool::InitPrefab() {
  // The flag is set before the lookups, so a template that is not found now is not looked for
  // again by this pool.
  if (std::exchange(isInited_, true)) return;
  if (!url_.empty()) prefab_ = engine::FindModelTemplate(url_);
  if (!defaultUrl_.empty()) defaultPrefab_ = engine::FindModelTemplate(defaultUrl_);
  if (!bundleDir_.empty() && !bundleName_.empty()) {
    cachePrefab_ = PrefabManager::GetPrefabOnly(bundleDir_, bundleName_);
  }
}

bool GameObjectPool::IsNoPrefab() {
  InitPrefab();
  return !prefab_ && !cachePrefab_ && !defaultPrefab_;
}

engine::Node& GameObjectPool::New() {
  InitPrefab();
  while (!idle_.empty()) {
    const Ref<engine::Node> node = idle_.back();
    idle_.pop_back();
    if (!node) continue;  // it went with its scene or its parent
    node->SetActive(true);
    return *node;
  }
  useBundlePrefab_ = !prefab_ && cachePrefab_;
  const engine::ModelTemplate& model = prefab_        ? prefab_
                                       : cachePrefab_ ? cachePrefab_
                                                      : defaultPrefab_;
  const Ref<engine::Node> node = engine::Instantiate(model);
  return node ? *node : engine::CreateNode("");
}

void GameObjectPool::Return(engine::Node& node, bool immediately) {
  const Ref<engine::Node> returned(&node);
  // Vanished nodes go first, so that they take no place. The node itself goes too, since one
  // returned twice would otherwise be handed to two callers.
  std::erase_if(idle_, [&](const Ref<engine::Node>& idle) { return !idle || idle == returned; });
  // With a poolSize_ of 5 and five nodes idle, a sixth is destroyed.
  if (std::ssize(idle_) >= poolSize_)
    return immediately ? node.Dispose() : node.Destroy(kDestroyDelay);
  node.SetActive(false);
  idle_.push_back(returned);
}

void GameObjectPool::Clear() {
  // The list is emptied first, so New cannot hand out a node that waits to be destroyed.
  for (const Ref<engine::Node>& node : std::exchange(idle_, {})) {
    if (node) node->Destroy(kDestroyDelay);
  }
}

}  // namespace torvane
