// The campaign's map, for the guide. Find<ChallengeScene>() is null in every other scene.
//
//   if (const auto map = Find<ChallengeScene>()) {
//     if (const auto stage = engine::Scenes::Find(ChallengeScene::StageName(1))) {
//       map->TapOnStage(*stage);
//     }
//   }
//
// Threads: main thread only.
#pragma once

#include <string>

namespace torvane {

namespace engine {
class Node;
}

class ChallengeScene {
 public:
  // The anchor of the page's stage n, 1 to 10.
  static std::string StageName(int n) { return "stage" + std::to_string(n); }

  // As the player's tap on that anchor would.
  virtual void TapOnStage(engine::Node& stage) = 0;

 protected:
  ~ChallengeScene() = default;
};

}  // namespace torvane
