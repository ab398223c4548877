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
  GameObjectPool(int poolSize, std::string url);
  // Of a bundle's model, or else of the template at `defaultUrl`, which may be empty.
  GameObjectPool(int poolSize, std::string defaultUrl, std::string bundleDir,
                 std::string bundleName);

  // Looks for the templates now, which otherwise happens on first need.
  void InitPrefab();
  // An empty node when IsNoPrefab().
  engine::Node& New();
  // A node that finds the pool full is destroyed, at once or after a few seconds.
  void Return(engine::Node& node, bool immediately = true);
  // Destroys the idle nodes after a few seconds.
  void Clear();

  bool IsNoPrefab();
  // Whether the node last made came from the bundle.
  bool UseBundlePrefab() const { return useBundlePrefab_; }

 private:
  int poolSize_;
  std::string url_, bundleDir_, bundleName_;
  engine::ModelTemplate template_;
  std::vector<Ref<engine::Node>> idle_;
  bool isInited_ = false, isFromBundle_ = false, useBundlePrefab_ = false;
};

}  // namespace torvane
