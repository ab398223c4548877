/*
 * Builds the challenge map, brings in the stage to fight next and opens a stage when it is tapped.
 * Start finds the current stage, then its chapter, and loads that chapter's map; _init follows
 * once the frame is over and a light loading screen, if there is one, has closed. It puts up to
 * ten stages on numbered anchors, with flags on passed ones and a defender model on the others,
 * and hands the current stage to Entrance, which moves the camera and reveals it. startIndex_ ties
 * anchors to stages both there and in TapOnStage, so the two must count alike.
 */
#include "war/challenge/challenge_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/log.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/prefab_conf.h"
#include "config/tables/constants.h"
#include "config/tables/soldiers.h"
#include "core/game_notification.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "proto/growth_records.h"
#include "services/prefab_manager.h"
#include "ui/param_keys.h"
#include "ui/ports/guide.h"
#include "ui/scene_names.h"
#include "ui/scene_overlays.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/views.h"
#include "war/challenge/param_keys.h"

namespace torvane::war {
namespace {

// The number of anchors on a map. The camera table below has one entry per anchor, so the two
// change together.
constexpr int kPageSize = 10;
// Scale and pointer offset for heroes that have no entry in HeroPlacements.
constexpr float defaultScale = 30;
constexpr Vector3 defaultPointerOffset{-0.5f, 23, 0};
// These boxes go on the anchor node and not on the model, so that a ray hits the node whose name
// carries the stage's number.
constexpr Vector3 colliderCenter{0, 4, 0}, colliderSize{4, 7, 4};
constexpr Vector3 flagColliderCenter{0, 3, 0}, flagColliderSize{4, 4.8f, 4};
constexpr Vector3 cityColliderCenter{0, 3, 0}, cityColliderSize{4, 5, 4};
// The camera's x for anchors 1 to 10.
constexpr std::array<float, kPageSize> positions{-197.5f, -197.5f, -197.5f, -197.5f, -197.5f,
                                                 -230,    -230,    -260,    -290,    -290};
// Its x equals that of anchors 1 to 5, so for those the first slide has no distance to cover.
constexpr Vector3 cameraInitPosition{-197.5f, 310.5f, 305.5f};
constexpr float kCameraYaw = 143;
// How far a new stage's model rises from under the map, and how long it takes.
constexpr float kRiseDepth = 12;
constexpr float kRiseSeconds = 0.5f;
constexpr float kSlideSpeed = 60;  // units a second
constexpr float kTurnSpeed = 10;   // degrees a second

constexpr const char* kFlagModel = "Prefabs/Challenges/zhanqi_Challenges";
constexpr const char* kCityModel = "Prefabs/Challenges/ChallengeCity";
constexpr const char* kPointerModel = "Prefabs/Challenges/zhandouzhong";
constexpr const char* kRiseEffect = "Effects/tuitu_texiao";

// A scene without a guide counts as one whose guide is closed.
bool GuideIsOpen() {
  const auto guide = Find<GuidePort>();
  return guide && guide->IsOpen();
}

// Sent when the camera has come to rest, or at once when an open guide waits and no slide was
// needed.
void AnnounceCameraMoved() {
  SendNotifiaction(NotificationType::CHECK_FORCE_GUIDE,
                   {{kSceneName, engine::Scenes::ActiveName()}});
}

// Keyed by the prefab name from PrefabConf, not by hero id. Each row holds the model's scale, its
// offset from the anchor and the pointer's offset from the placed model. With the anchor at the
// origin, Nobleman stands at (-1.58, 3.41, 2.16) and his pointer at (1.2, 27.58, -3.68).
std::map<std::string, ChallengeSceneLogic::LocalStageConfig, std::less<>> HeroPlacements() {
  return {
      {"Nobleman", {46, {-1.58f, 3.41f, 2.16f}, {2.78f, 24.17f, -5.84f}}},
      {"Agronomist", {40, {-0.65f, 2.27f, 1.13f}, {1.33f, 25.37f, -1.54f}}},
      {"ElfProfessor", {48, {-0.37f, 2.33f, 0.68f}, {1.2f, 28.2f, -5.97f}}},
      {"Engineer", {46, {-0.47f, 2.55f, 0.82f}, {2.67f, 26.09f, -5.97f}}},
      {"Shaman", {45, {-0.85f, 0.62f, 2.17f}, {2.67f, 26.82f, -5.97f}}},
      {"Scholar", {52, {-1.1f, 0.19f, 1.97f}, {1.48f, 24, -4.07f}}},
      {"Druid", {36, {-1.21f, 3.63f, 1.37f}, {1.44f, 26, -3.95f}}},
      {"SealMan", {29, {-0.69f, 3.04f, 1.17f}, {-1.3f, 26, -1.2f}}},
      {"MiningExpert", {41, {-0.82f, 2.41f, 0.02f}, {-1.17f, 29.1f, -1.41f}}},
      {"ShrewdButler", {46, {-6.1f, 8.12f, 9.53f}, {-1.21f, 29.1f, -0.23f}}},
      {"Architect", {38, {-1.06f, 3.23f, 1.54f}, {1.02f, 23.94f, -2.91f}}},
      {"Rifleman", {44, {-1.32f, 2.91f, 2.27f}, {1, 27.33f, -3.7f}}},
      {"Pharmacist", {37, {-1.5f, 3.42f, 1.59f}, {-0.62f, 24.1f, -1.64f}}},
      {"ElfInstructor", {46, {-1.47f, 3.17f, 1.15f}, {2.28f, 27.09f, -5.06f}}},
      {"Healer", {50, {-2.02f, 4.08f, 3.51f}, {-1.57f, 30.54f, -1.9f}}},
      {"AmberMage", {43, {-0.94f, 3.93f, 1.63f}, {1.1f, 29.09f, -3.42f}}},
      {"TreasureHunter", {50, {-1.12f, 4.13f, 3.1f}, {2.5f, 29.09f, -3.8f}}},
      {"Ranger", {48, {0.16f, 2.72f, 1.49f}, {1.62f, 28.29f, -5.51f}}},
      {"PrairieKnight", {46, {-2.04f, 4.05f, 3.52f}, {1.23f, 28, -5.51f}}},
      {"Archmage", {48, {-0.69f, 2.19f, 1.21f}, {0.5f, 29.09f, -4.24f}}},
      {"FirefoxWarrior", {46, {-0.84f, 3.02f, 1.47f}, {0.5f, 27.6f, -4.24f}}},
      {"Bomberman", {36, {-0.45f, 3.45f, 2.52f}, {1.79f, 23.3f, -2.46f}}},
      {"Berserker", {44, {-1.03f, 3.48f, 1.8f}, {1.79f, 26.4f, -2.46f}}},
      {"LichKing", {46, {0.02f, 2.51f, 2.78f}, {-0.22f, 30.8f, -1.08f}}},
      {"KingArthur", {48, {-0.5f, 3.1f, 1.75f}, {2.86f, 28.39f, -5.64f}}},
      {"DawnKnight", {46, {-1.1f, 3.1f, 1.4f}, {1.1f, 27.5f, -3}}},
      {"MysterySeeke", {48, {-2.1f, 2.8f, 1}, {0, 29.5f, 0}}},
      {"WingedMage", {46, {-1, 0, 3.2f}, {1, 29.3f, -5.97f}}},
      {"Angel", {30, {-0.7f, -1.51f, 2.3f}, {1.9f, 21.2f, -7.7f}}},
      {"Meidusha", {30, {-0.6f, 1.89f, 1.1f}, {3.4f, 19.5f, -4.6f}}},
      {"ScorpionKing", {36, {-1.6f, 2.79f, 3.4f}, {2.6f, 18.2f, -3.6f}}},
      {"PegasusKnight", {30, {-1.9f, 0.79f, 5.8f}, {2.8f, 22.1f, -7.7f}}},
      {"SnowQueen", {40, {-1.23f, -1.36f, 2.12f}, {2.21f, 21.38f, -2.95f}}},
      {"WeiJingZhanShi", {40, {-1.23f, -1.36f, 2.12f}, {2.21f, 21.38f, -2.95f}}},
  };
}

// A soldier id without a config row counts as not being cavalry.
bool IsCavalry(const std::string& sid) {
  const auto row = Config::SoldierHash().Find(sid);
  return row && row->Type == "cavalry";
}

// Unknown soldiers rank lowest with 0, so a known one with stars replaces them in ChooseDefenders.
int StarOf(const std::string& sid) {
  const auto row = Config::SoldierHash().Find(sid);
  return row ? row->Star : 0;
}

void Place(engine::Node& model, Vector3 at, Vector3 angles, float scale) {
  model.SetPosition(at);
  model.SetEulerAngles(angles);
  model.SetLocalScale(Vector3(scale));
}

}  // namespace

// A function-local static outlives the scenes, which lets the result view leave word for the next
// challenge scene. It is returned by reference so that both sides can write it.
bool& ChallengeSceneLogic::fromWarVictory() {
  static bool flag = false;
  return flag;
}

// Picks what represents a stage on the map, looking through its troop rows from last to first. The
// first row with a wall or heroes settles it, while soldiers are only collected on the way. The
// result may therefore hold both a hero and a soldier, and readers must test wall, then hero, then
// soldier.
ChallengeSceneLogic::Defenders ChallengeSceneLogic::ChooseDefenders(const std::string& stageId) {
  Defenders chosen;
  const auto& rows = Config::ChallengeStageTroopsHashList()[stageId];
  for (auto index = static_cast<int>(rows.size()) - 1; index >= 0; --index) {
    const auto& row = rows[index];
    if (row->WallLevel >= 1) {
      chosen.wallLevel = row->WallLevel;
      return chosen;
    }
    if (!row->Heroes.empty()) {
      // Only the first hero of the row is shown.
      chosen.hero = Split(row->Heroes, ',').front();
      return chosen;
    }
    for (const auto& sid : Split(row->SoldierIds, ',')) {
      if (sid.empty()) continue;
      // Keeps the highest star seen so far across rows, and the first one found on a tie: of stars
      // 2, 4 and 4 it keeps the first 4.
      if (chosen.soldier.empty() || StarOf(sid) > StarOf(chosen.soldier)) chosen.soldier = sid;
      // Five stars end the search at once, so a wall or hero in a row not yet visited no longer
      // counts.
      if (StarOf(chosen.soldier) == 5) return chosen;
    }
  }
  return chosen;
}

// Relies on stage ids growing along the campaign. They are compared as numbers because as text
// "999" would come after "1000". An id that is not a number counts as not passed.
bool ChallengeSceneLogic::IsPassed(const std::string& passedStage, const std::string& stageId) {
  if (passedStage.empty()) return false;
  const auto passed = ParseLong(passedStage), stage = ParseLong(stageId);
  return passed && stage && *passed >= *stage;
}

// Pages start at 0, 10, 20 and so on, but a short last page is moved back to show ten stages.
// Index 23 of 30 starts at 20; index 23 of 25 would leave only five, so it starts at 15. A chapter
// of 7 starts at 0.
int ChallengeSceneLogic::StartIndex(int currentIndex, int count) {
  int start = currentIndex / kPageSize * kPageSize;
  if (count - start <= kPageSize - 1) start = std::max(0, count - kPageSize);
  return start;
}

// Registers the scene under its port as well as its own class, so it can be looked up by either.
void ChallengeSceneLogic::Awake() {
  Provide<ChallengeScene>(this);
  Provide<ChallengeSceneLogic>(this);
  localStageConfigDict_ = HeroPlacements();
}

Ref<engine::Node> ChallengeSceneLogic::Camera() const {
  const auto camera = engine::Camera::Main();
  return camera ? &camera->GetNode() : nullptr;
}

void ChallengeSceneLogic::Start() {
  if (const auto camera = Camera()) {
    const Vector3 angles = camera->EulerAngles();
    // Kept beyond the tween because _placePointer turns the pointer by these angles, possibly
    // while the camera is still turning.
    cameraFinalAngles_ = {angles.x, kCameraYaw, angles.z};
    engine::TweenRotate(*camera, cameraFinalAngles_, 0.1f).SetTarget(camera.get());
    camera->SetPosition(cameraInitPosition);
  }
  Inst<GestureManager>().TapCallback({this, &ChallengeSceneLogic::TapGestureCallback});
  // Sets currentStage_, on which the chapter lookup and the choice of map below depend.
  _initStage();
  currentChapter_ = Config::ChallengeStageHash()[currentStage_]->Chapter;
  const auto chapter = Config::ChallengeChapterHash().Find(currentChapter_);
  if (chapter) {
    if (const auto map = engine::Instantiate("Prefabs/Challenges/" + chapter->Map)) {
      map->SetPosition(Vector3(0));
    }
  }
  // Placing the stages waits, since the map was only just created and a loading screen may still
  // cover it.
  StartRoutine(InitLater());
  GameTips::EnableTip();
}

void ChallengeSceneLogic::OnDestroy() {
  // InstIfMade avoids creating the gesture manager during teardown merely to remove callbacks from
  // it.
  if (auto* const gestures = InstIfMade<GestureManager>()) gestures->RemoveCallbacks();
  // An exception from the interface teardown is logged here and does not leave OnDestroy.
  try {
    DestroyAllUI();
  } catch (const std::exception& error) {
    LogError("DestroyAllUI error:{0}", error.what());
  }
}

Routine ChallengeSceneLogic::InitLater() {
  co_await engine::EndOfFrame();
  if (UILightScreenLoad::Exist()) {
    // _init is handed over as the closing callback, so the entrance is not played out behind the
    // loading screen.
    UILightScreenLoad::Inst().Close({this, &ChallengeSceneLogic::_init});
  } else {
    _init();
  }
}

// The log holds the last passed stage, so the one to fight is its successor. Without a log or a
// passed stage it is the configured first stage.
void ChallengeSceneLogic::_initStage() {
  const auto log = Data::UserChallengeLog();
  const std::string passed = log ? log->stage : std::string();
  complete_ = false;
  if (passed.empty()) {
    currentStage_ = Config::Constants().ChallengeInitialStageId;
    return;
  }
  const std::string next = Config::ChallengeStageHash()[passed]->NextStage;
  // A passed stage without a successor ends the campaign. The scene then stays on that stage, and
  // complete_ keeps it from being offered as the next fight.
  complete_ = next.empty();
  currentStage_ = complete_ ? passed : next;
}

void ChallengeSceneLogic::_init() {
  const auto& chapters = Config::Indexes().challengeChapterDict;
  if (chapters.Contains(currentChapter_)) {
    stageList_ = chapters[currentChapter_];
    const int count = static_cast<int>(stageList_.size());
    const auto found = std::ranges::find_if(
        stageList_, [this](const auto& stage) { return stage->Id == currentStage_; });
    // If the current stage is not in the chapter's list, the first page is shown.
    currentIndex_ = found == stageList_.end() ? 0 : static_cast<int>(found - stageList_.begin());
    startIndex_ = StartIndex(currentIndex_, count);
    const auto log = Data::UserChallengeLog();
    const std::string passed = log ? log->stage : std::string();
    for (int k = startIndex_; k < count && k < startIndex_ + kPageSize; ++k) {
      // Anchors count from 1: with a page starting at 15, stage index 23 stands on anchor 9.
      const int anchor = k - startIndex_ + 1;
      const std::string& stageId = stageList_[k]->Id;
      const auto node = engine::Scenes::Find(StageName(anchor));
      if (!node) continue;
      const Vector3 at = node->Position();
      const Defenders defenders = ChooseDefenders(stageId);
      Ref<engine::Node> model;
      // Tested before the defenders, so a passed stage shows a flag whatever troops it had. After
      // the end of the campaign that includes the last one.
      if (IsPassed(passed, stageId)) {
        if ((model = engine::Instantiate(kFlagModel))) {
          Place(*model, at + Vector3(-0.2f, 0.4099f, 0.46f), {0, -30, 0}, 3);
        }
        // Set even when the flag model could not be created, so the stage can still be tapped; the
        // branches below do the same.
        node->SetCollider(engine::Box{flagColliderCenter, flagColliderSize});
      } else if (defenders.wallLevel >= 1) {
        if ((model = engine::Instantiate(kCityModel))) {
          Place(*model, at + Vector3(-0.22f, 2.41f, 0.57f), {0, -30, 0}, 4);
        }
        node->SetCollider(engine::Box{cityColliderCenter, cityColliderSize});
      } else if (!defenders.hero.empty()) {
        const std::string& name = config::PrefabConf::Inst()[defenders.hero];
        model =
            name.empty() ? nullptr : PrefabManager::GetPrefab(PrefabManager::HeroPath(name), name);
        // A hero without a prefab name, or whose prefab does not load, gets the default hero
        // model.
        if (!model) model = PrefabManager::HeroDefaultModel();
        if (model) {
          const auto placement = localStageConfigDict_.find(name);
          if (placement != localStageConfigDict_.end()) {
            Place(*model, at + placement->second.modelPosOffest, {-20, -30, 0},
                  placement->second.modelScale);
          } else {
            Place(*model, at, {-20, -30, 0}, defaultScale);
          }
        }
        node->SetCollider(engine::Box{colliderCenter, colliderSize});
      } else if (!defenders.soldier.empty()) {
        const std::string& name = config::PrefabConf::Inst()[defenders.soldier];
        if ((model = PrefabManager::GetSoldier_H(name))) {
          // Mounted soldiers use their own offset and scale, and _placePointer makes the same
          // distinction for the pointer.
          if (IsCavalry(defenders.soldier)) {
            Place(*model, at + Vector3(-0.11f, 3.6f, 3.7f), {-20, -30, 0}, 32);
          } else {
            Place(*model, at + Vector3(-0.85f, 3.09f, 1.46f), {-20, -30, 0}, 30);
          }
        }
        node->SetCollider(engine::Box{colliderCenter, colliderSize});
      }
      // Once the current stage is revealed the loop stops, so the stages after it get neither
      // model nor collider here. A finished campaign skips this and has no entrance.
      if (!complete_ && stageId == currentStage_ && model) {
        Entrance(anchor, *model, defenders);
        break;
      }
    }
  }
  // Cleared only after the loop, because Entrance reads it there. Left set, it would replay the
  // victory entrance on the next visit.
  fromWarVictory() = false;
  // The chapter's second stage raises the camera by 5 and its third by 8. A slide already under
  // way keeps this height, since it changes x alone.
  if (const auto camera = Camera(); camera && (currentIndex_ == 1 || currentIndex_ == 2)) {
    camera->SetPosition(camera->Position() + Vector3(0, currentIndex_ == 1 ? 5.f : 8.f, 0));
  }
}

// Sinks the model before showing it, so that it does not flash up at its final place. The effect
// plays at ground level, and moving the model back up is left to the caller.
void ChallengeSceneLogic::Rise(engine::Node& model, Vector3 at) {
  model.SetPosition(at - Vector3(0, kRiseDepth, 0));
  model.SetActive(true);
  if (const auto effect = engine::Instantiate(kRiseEffect)) {
    effect->SetPosition(at);
    effect->SetLocalScale(Vector3(2));
  }
}

// There are three ways in. A chapter's first stage waits a second, rises, then gets its pointer.
// Without a fresh victory the camera slides over and the pointer appears at once. After a victory,
// from anchor 2 on, the camera starts at the previous stage and slides across as the model rises.
void ChallengeSceneLogic::Entrance(int anchor, engine::Node& model, const Defenders& defenders) {
  // Read before anything is sunk or hidden: this is the model's final place, offset included, and
  // the pointer is set relative to it.
  const Vector3 at = model.Position();
  const float x = positions[anchor - 1];
  // The steps below run later, when the model may be gone, so each tests this reference before
  // using it.
  Ref<engine::Node> held = &model;
  if (currentIndex_ == 0) {
    model.SetActive(false);
    _pointToPosition(x);
    engine::After(
        1, {this, [this, held, at, defenders] {
              if (!held) return;
              Rise(*held, at);
              engine::TweenMove(*held, at, kRiseSeconds)
                  .SetTarget(held.get())
                  .OnComplete({this, [this, at, defenders] { _placePointer(defenders, at); }});
            }});
    return;
  }
  if (!fromWarVictory()) {
    _pointToPosition(x);
    _placePointer(defenders, at);
    return;
  }
  model.SetActive(false);
  if (anchor >= 2) {
    if (const auto camera = Camera()) {
      const Vector3 position = camera->Position();
      // Starting one anchor back makes the slide visible. For anchor 6 the camera begins at -197.5
      // and goes to -230, which is 32.5 units or about 0.54 seconds. Between anchors that share an
      // x it stays still.
      camera->SetPosition({positions[anchor - 2], position.y, position.z});
    }
  } else {
    _pointToPosition(x);
  }
  auto& sequence = engine::Sequence(this);
  // The two intervals add up to 1.1 seconds before the first callback.
  sequence.AppendInterval(0.1f).PrependInterval(1);
  if (anchor >= 2) {
    sequence.AppendCallback({this, [this, x, defenders, at] {
                               _pointToPosition(x);
                               _placePointer(defenders, at);
                             }});
  }
  sequence.AppendCallback({this, [this, held, at] {
                             if (held) Rise(*held, at);
                           }});
  // Comes after Rise in the sequence, so the model climbs from 12 units below to its place in half
  // a second.
  sequence.Append(
      engine::TweenProperty({this, [held] { return held ? held->Position() : Vector3(0); }},
                            {this,
                             [held](Vector3 to) {
                               if (held) held->SetPosition(to);
                             }},
                            at, kRiseSeconds));
}

// Tests wall, hero and soldier in the same order as _init, so the offset fits the model that was
// put up.
void ChallengeSceneLogic::_placePointer(const Defenders& defenders, Vector3 at) {
  pointer_ = engine::Instantiate(kPointerModel);
  if (!pointer_) return;
  pointer_->SetLocalScale(Vector3(1));
  Vector3 offset{0};
  bool placed = true;
  if (defenders.wallLevel >= 1) {
    offset = {-0.5f, 20.04f, 0};
  } else if (!defenders.hero.empty()) {
    const std::string& name = config::PrefabConf::Inst()[defenders.hero];
    const auto placement = localStageConfigDict_.find(name);
    offset = placement != localStageConfigDict_.end() ? placement->second.pointerPosOffest
                                                      : defaultPointerOffset;
  } else if (!defenders.soldier.empty()) {
    offset = IsCavalry(defenders.soldier) ? Vector3(0.9f, 26.56f, -3.9f)
                                          : Vector3(0.98f, 21.36f, -2.09f);
  } else {
    placed = false;
  }
  if (placed) pointer_->SetPosition(at + offset);
  // Takes the camera's final yaw and roll but no pitch, so the pointer stands upright while turned
  // with the view.
  pointer_->SetEulerAngles({0, cameraFinalAngles_.y, cameraFinalAngles_.z});
}

// Slides the camera along x alone, at a steady speed for any distance.
void ChallengeSceneLogic::_pointToPosition(float x) {
  const auto camera = Camera();
  if (!camera) return;
  const float distance = std::abs(camera->Position().x - x);
  // Compares with the smallest positive float, so in effect any difference starts a slide.
  if (distance > std::numeric_limits<float>::denorm_min()) {
    engine::TweenProperty({this, [camera] { return camera ? camera->Position().x : 0.f; }},
                          {this,
                           [camera](float to) {
                             if (!camera) return;
                             const Vector3 at = camera->Position();
                             // Height and depth are read afresh at every step, which preserves a
                             // change made to them during the slide.
                             camera->SetPosition({to, at.y, at.z});
                           }},
                          x, distance / kSlideSpeed)
        .SetTarget(camera.get())
        .OnComplete({this, &AnnounceCameraMoved});
    return;
  }
  // With no slide there is no completion to report from, so an open guide is told directly.
  if (GuideIsOpen()) AnnounceCameraMoved();
}

// Turns the camera to the given yaw at 10 degrees a second, so 143 to 123 takes 2 seconds.
void ChallengeSceneLogic::CameraRotate(float y) {
  const auto camera = Camera();
  if (!camera) return;
  const Vector3 angles = camera->EulerAngles();
  const float distance = std::abs(angles.y - y);
  // Written as a negation so that a distance that is not a number returns here as well.
  if (!(distance > std::numeric_limits<float>::denorm_min())) return;
  // Stored so that a pointer placed afterwards follows the new direction.
  cameraFinalAngles_ = {angles.x, y, angles.z};
  engine::TweenRotate(*camera, cameraFinalAngles_, distance / kTurnSpeed)
      .SetTarget(camera.get())
      .OnComplete({this, &AnnounceCameraMoved});
}

void ChallengeSceneLogic::TapGestureCallback(const TapGesture& gesture) {
  // Reacts only to a finished tap, and not to one on the interface lying over the map.
  if (gesture.State != GestureState::ENDED || engine::Input::IsOverUi()) return;
  const auto camera = engine::Camera::Main();
  if (!camera) return;
  const auto hit = engine::Raycast(camera->ScreenPointToRay(gesture.Position));
  if (hit && hit->node) TapOnStage(*hit->node);
}

void ChallengeSceneLogic::TapOnStage(engine::Node& stage) {
  if (!stage.name.starts_with("stage")) return;
  // The number follows the five letters of "stage", so "stage9" gives 9; a name with no valid
  // number there is ignored.
  const auto n = ParseInt(std::string_view(stage.name).substr(5));
  if (!n) return;
  // The reverse of the anchor count in _init: with a page starting at 15, anchor 9 gives index 23.
  // The check after it rejects anchors beyond the end of a short chapter.
  const int k = startIndex_ + *n - 1;
  if (k < 0 || k >= static_cast<int>(stageList_.size())) return;
  MusicUtils::PlayDefaultSound();
  // Only the current stage can be attacked. Earlier ones count as passed, later ones do not, and
  // the current one does only when the campaign is complete.
  OpenFull(ViewId::ChallengeStageView,
           {{kStageId, stageList_[k]->Id},
            {kCanAttack, k == currentIndex_},
            {kIsPassed, k == currentIndex_ ? complete_ : k < currentIndex_},
            {kSelectIndex, k},
            {kStageCount, static_cast<int>(stageList_.size())}});
}

}  // namespace torvane::war
