// The campaign's map: the chapter of the stage the player fights next, a page of ten of its stages
// on the map's anchors "stage1" to "stage10". Passed stages fly a flag, the next one shows its
// defenders under a pointer and the later ones show nothing. The camera slides along the map to the
// next stage; a tap on a stage opens its view.
//
//   UICommon::GotoChallenge(true);   // the scene's UIPanel shows the ChallengeMainView
//
// Threads: main thread only.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/routine.h"
#include "config/tables/challenge.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "ui/base_scene_ui.h"
#include "ui/gestures.h"
#include "ui/ports/challenge_scene.h"

namespace torvane::war {

class ChallengeSceneLogic : public engine::Behaviour, public ChallengeScene {
 public:
  struct LocalStageConfig {
    float modelScale;
    Vector3 modelPosOffest;
    Vector3 pointerPosOffest;
  };

  // What a stage that is not passed shows: a walled city, else a hero, else a soldier.
  struct Defenders {
    int wallLevel = 0;
    std::string hero;
    std::string soldier;
  };
  static Defenders ChooseDefenders(const std::string& stageId);
  // Stage ids read as integers: a stage is passed when it is not beyond the last passed one.
  static bool IsPassed(const std::string& passedStage, const std::string& stageId);
  // The position of the page's first stage: the page of ten that holds `currentIndex`, or the
  // chapter's last ten.
  static int StartIndex(int currentIndex, int count);

  // Set by the result view before it comes back here after a battle; every page build clears it.
  static bool& fromWarVictory();

  void TapOnStage(engine::Node& stage) override;
  void TapGestureCallback(const TapGesture& gesture);
  void CameraRotate(float y);

  const std::string& currentStage() const { return currentStage_; }
  const std::string& currentChapter() const { return currentChapter_; }
  bool complete() const { return complete_; }
  int currentIndex() const { return currentIndex_; }
  int startIndex() const { return startIndex_; }

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  Routine InitLater();
  void _initStage();
  void _init();
  void Entrance(int anchor, engine::Node& model, const Defenders& defenders);
  void Rise(engine::Node& model, Vector3 at);
  void _placePointer(const Defenders& defenders, Vector3 at);
  void _pointToPosition(float x);
  void CheckGuide();
  Ref<engine::Node> Camera() const;

  std::string currentChapter_;
  std::string currentStage_;
  bool complete_ = false;
  int currentIndex_ = 0;
  int startIndex_ = 0;
  std::vector<Ptr<const config::ChallengeStage>> stageList_;
  Vector3 cameraFinalAngles_{0};
  std::map<std::string, LocalStageConfig, std::less<>> localStageConfigDict_;
  Ref<engine::Node> pointer_;
};

// The scene's UI panel: it makes the campaign's overlay, and takes one finger at a time.
class ChallengeSceneUI : public BaseSceneUI {
 public:
  ChallengeSceneUI() : BaseSceneUI(ViewId::ChallengeMainView, MultiTouch::Off) {}
};

}  // namespace torvane::war
