// Keeps idle nodes of one kind, for scenes that show and hide many alike.
//
//   GameObjectPool arrows{5, "Prefabs/Longta_jian_l"};
//   engine::Node& arrow = arrows.New();
//   arrows.Return(arrow);
//
// A reused node is as it was returned, only active again. The scene owns the nodes, idle or not.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/bundle.h"
#include "engine/node.h"

namespace torvane {

class GameObjectPool {
 public:
  // Of the template at a resource path.
  GameObjectPool(int poolSize, std::string url, bool initImmediately = false);
  // Of a bundle's model, or else of the template at `defaultUrl`, which may be empty.
  GameObjectPool(int poolSize, std::string defaultUrl, std::string bundleDir,
                 std::string bundleName, bool initImmediately = false);

  // Looks for the templates now, which otherwise happens on first need.
  void InitPrefab();
  // A reused node, or a copy of the first template there is: the one at `url`, the bundle's, the
  // one at `defaultUrl`; an empty node when IsNoPrefab().
  engine::Node& New();
  // A node that finds the pool full is destroyed, at once or after a few seconds.
  void Return(engine::Node& node, bool immediately = true);
  // Destroys the idle nodes after a few seconds.
  void Clear();

  bool IsNoPrefab();
  // Whether the node last made, not reused, came from the bundle.
  bool UseBundlePrefab() const { return useBundlePrefab_; }

 private:
  int poolSize_;
  std::string url_, defaultUrl_, bundleDir_, bundleName_;
  engine::ModelTemplate prefab_, cachePrefab_, defaultPrefab_;
  std::vector<Ref<engine::Node>> idle_;
  bool isInited_ = false, useBundlePrefab_ = false;
};

}  // namespace torvane
