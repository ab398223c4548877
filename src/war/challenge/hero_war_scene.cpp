/*
 * Plays back a battle that was computed beforehand, one recorded frame per fixed step. The scene's
 * logic first builds the map and the heroes in a start-up routine and plays frame 0 there;
 * FixedUpdate goes on from frame 1 once the callback handed to the loading overlay has set the
 * running flag. In each step the logic passes one frame index to its heroes, and each hero picks
 * its own entry out of the shared record by side and lane, then moves its model, bar, effects and
 * damage numbers from it. The record sits in a function's static and has to be set before the
 * scene starts, since without it only the overlay is closed.
 */
#include "war/challenge/hero_war_scene.h"

#include <cmath>

#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "config/prefab_conf.h"
#include "core/game_utils.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "services/prefab_manager.h"
#include "ui/scene_overlays.h"
#include "ui/scene_switch.h"

namespace torvane::war {
namespace {

using Record = HeroWarDataRecord::FrameOneHeroDataRecord;

constexpr float kHeroScale = 10;
constexpr float kCameraFov = 19.9f;
constexpr float kBloodHeight = 6.5f;
constexpr float kNumberHeight = 7;
constexpr float kBarSeconds = 0.5f;
// In the model's own units, like the offsets PlayEffect adds to it: at a scale of ten, 0.25 up
// becomes 2.5 units up in the world.
constexpr Vector3 kEffectAnchor{-0.22f, 0.25f, 0};
constexpr std::string_view kEffectBundle = "Prefab/HeroWar";

bool Blank(std::string_view text) { return Trim(text).empty(); }

bool IsLane(int runway) { return runway >= 0 && runway <= 3; }

// The second, third and fourth numbers of an effect's parameters.
Vector3 EffectOffset(std::string_view params) {
  // A number that is missing counts as zero, so a short or empty list is valid input: 5, 1, 2
  // gives {1, 2, 0}.
  const auto numbers = FloatList(params);
  const auto at = [&](size_t i) { return i < numbers.size() ? numbers[i] : 0.f; };
  return {at(1), at(2), at(3)};
}

Ref<HeroWarMainView> MainView() { return SceneMainView<HeroWarMainView>(); }

}  // namespace

// The screen.

void HeroWarMainView::SetData() { heroWarSceneLogic = Find<HeroWarSceneLogic>(); }

void HeroWarMainView::Handle() {
  UI->exitButton.onClick.Set(this, [] { UICommon::GotoLastScene(); });
  UI->testReplayButton.onClick.Set(this, [] { UICommon::GotoHeroWar(false); });
  for (size_t i = 0; i < kDebugIndexes.size(); ++i) {
    // The number is copied into the handler, so each button keeps its own after the loop has moved
    // on. The logic is tested at the tap, because the screen may outlive it or may not have found
    // it.
    UI->debugButtons[i]->onClick.Set(this, [this, index = kDebugIndexes[i]] {
      if (heroWarSceneLogic) heroWarSceneLogic->OnDebugBtn(index);
    });
  }
}

// The scene's logic.

std::shared_ptr<HeroWarDataRecord>& HeroWarSceneLogic::heroWarDataRecord() {
  // Made on the first call and empty until somebody assigns through the returned reference, which
  // is why CreateMap tests it before anything else reads it.
  static std::shared_ptr<HeroWarDataRecord> record;
  return record;
}

void HeroWarSceneLogic::Awake() {
  Provide<HeroWarSceneLogic>(this);
  // Nodes that the scene already has are used as they are; one is made only where the name isn't
  // found, so CreateOneHero has a parent for both sides.
  selfObj = engine::Scenes::Find("self");
  if (!selfObj) selfObj = &engine::CreateNode("self");
  enemyObj = engine::Scenes::Find("enemy");
  if (!enemyObj) enemyObj = &engine::CreateNode("enemy");
}

void HeroWarSceneLogic::Start() { StartRoutine(InitSceneContent()); }

Routine HeroWarSceneLogic::InitSceneContent() {
  const bool ready = CreateMap();
  if (ready) {
    CreateAllHero();
    // Frame 0 is played before the running flag is set, so the heroes have taken their first state
    // by the time the overlay is told to close. This call raises the index to 1, where FixedUpdate
    // carries on.
    RunFrameUpdate();
  }
  co_await engine::EndOfFrame();
  // Without a battle the overlay still goes, so that the player can leave.
  UILightScreenLoad::Inst().Close({this, [this, ready] {
                                     if (ready) OnLoadSuccess();
                                   }});
}

// False means that there is nothing to play: no record, or a blank map name. A map prefab or a
// main camera that can't be had is passed over, and the battle still runs.
bool HeroWarSceneLogic::CreateMap() {
  const auto& record = heroWarDataRecord();
  if (!record) {
    LogError("hero war: no record to play");
    return false;
  }
  const auto& global = record->globalDataRecord;
  if (Blank(global.mapName)) {
    LogError("no map name !");
    return false;
  }
  if (const auto map = engine::Instantiate("Prefabs/Map/" + global.mapName)) {
    map->SetPosition(Vector3{0});
  }
  if (const auto camera = engine::Camera::Main()) {
    camera->GetNode().SetPosition(global.cameraPos);
    camera->GetNode().SetRotation(global.cameraRot);
    camera->fieldOfView = kCameraFov;
  }
  return true;
}

// Must follow a successful CreateMap, as the record is used here without a test. Line-up and frame
// share the lane index: place 1 of the line-up goes with slot 1 of the first frame. An empty place
// makes no hero.
void HeroWarSceneLogic::CreateAllHero() {
  const auto& record = *heroWarDataRecord();
  const auto& first = record.frameDataRecordList.front();
  const HeroWarAttribute& lineUp = *record.heroWarAttribute;
  for (int lane = 0; lane < 3; ++lane) {
    if (lineUp.myHeros[lane]) CreateOneHero(*lineUp.myHeros[lane], first.myHeroList[lane]);
  }
  for (int lane = 0; lane < 3; ++lane) {
    if (lineUp.enemyHeros[lane]) CreateOneHero(*lineUp.enemyHeros[lane], first.enemyHeroList[lane]);
  }
}

void HeroWarSceneLogic::CreateOneHero(const HeroWarAttribute::HeroAttribute& heroAttribute,
                                      std::shared_ptr<Record> record) {
  const std::string& name = config::PrefabConf::Inst()[heroAttribute.HeroId];
  Ref<engine::Node> model;
  if (!name.empty()) model = PrefabManager::GetPrefab(PrefabManager::HeroPath(name), name);
  // The default model stands in both for a hero without a configured name and for a prefab that
  // didn't load. If that fails too, the hero stays out of the lists and the others play on.
  if (!model) model = PrefabManager::HeroDefaultModel();
  if (!model) return;
  const bool enemy = heroAttribute.IsEnemy;
  model->SetParent((enemy ? enemyObj : selfObj).get(), false);
  model->SetLocalPosition(record && record->pos ? *record->pos : Vector3{0});
  model->SetLocalScale(Vector3{kHeroScale});
  // The two sides look in opposite directions: the enemy keeps its heading, the own side is turned
  // half round. DoDie ends its rotation on the same headings.
  model->SetEulerAngles({0, enemy ? 0.f : 180.f, 0});
  auto& action = model->AddComponent<HeroWarHeroAction>();
  action.Init(heroAttribute, std::move(record), *this);
  (enemy ? enemyHeroList_ : selfHeroList_).emplace_back(&action);
}

void HeroWarSceneLogic::FixedUpdate() {
  if (isRunning_ && frameIndex_ >= 0) RunFrameUpdate();
}

void HeroWarSceneLogic::RunFrameUpdate() {
  const auto& record = heroWarDataRecord();
  // The index is one past the last frame here: with 200 frames, 199 is the last one played and the
  // call with 200 clears the flag. FixedUpdate then stops calling, so the message comes once.
  if (!record || frameIndex_ >= std::ssize(record->frameDataRecordList)) {
    isRunning_ = false;
    LogDebug("hero war: the last frame was {0}", frameIndex_);
    return;
  }
  for (const auto& hero : selfHeroList_) {
    if (hero) hero->RunFrame(frameIndex_);
  }
  for (const auto& hero : enemyHeroList_) {
    if (hero) hero->RunFrame(frameIndex_);
  }
  // Raised only after both sides have played, so that all heroes see the same frame.
  frameIndex_ += 1;
}

// Takes the numbers of HeroWarMainView::kDebugIndexes; those without a case do nothing. The hero
// addressed is the first one created on its side, which is in lane 1 if lane 0 is empty.
void HeroWarSceneLogic::OnDebugBtn(int debugIndex) {
  LogDebug("OnDebugBtn debugIndex = {0}", debugIndex);
  const auto first = [](const std::vector<Ref<HeroWarHeroAction>>& heroes) {
    return heroes.empty() ? Ref<HeroWarHeroAction>() : heroes.front();
  };
  const Ref<HeroWarHeroAction> mine = first(selfHeroList_), enemy = first(enemyHeroList_);
  switch (debugIndex) {
    case 1:
      return UICommon::GotoLastScene();
    case 2:
      return UICommon::GotoHeroWar(false);
    case 3:
      if (enemy) enemy->DoLock();
      return;
    case 4:
      if (enemy) enemy->DoUnLock();
      return;
    case 11:
      if (mine) mine->DoAniAtk();
      return;
    case 22:
      if (mine) mine->DoAniSkill();
      return;
    case 33:
      if (mine) mine->DoAniRun();
      return;
    case 44:
      if (mine) mine->DoAniIdle();
      return;
    default:
      return;
  }
}

// A hero.

void HeroWarHeroAction::Init(const HeroWarAttribute::HeroAttribute& attribute,
                             std::shared_ptr<Record> record, HeroWarSceneLogic& logic) {
  heroAttribute = attribute;
  heroWarSceneLogic = &logic;
  frameOneHeroDataRecord = record;
  // A hero without an opponent carries no lane in its records; its place in the line-up is its
  // lane, so that it still stands there with its bar.
  runway_ = record && IsLane(record->runway) ? record->runway : attribute.RunWay;
  const auto& frames = HeroWarSceneLogic::heroWarDataRecord()->frameDataRecordList;
  if (!frames.empty() && runway_ >= 0 && runway_ < 3) {
    // Kept for the whole battle, because its health is what CheckHp counts as a full bar.
    frameOneHeroDataRecordFirst = Side(frames.front())[runway_];
  }
  animatorCache = GetNode().GetComponentInChildren<engine::Animator>();
  InitBloodSlider();
}

void HeroWarHeroAction::OnDestroy() {
  // The bar is a child of the screen and not of the model, so it has to be removed by hand when
  // the hero goes.
  if (uIHeroWarBlood) uIHeroWarBlood->Dispose();
}

const HeroWarDataRecord::Slots& HeroWarHeroAction::Side(
    const HeroWarDataRecord::FrameDataRecord& frame) const {
  return heroAttribute.IsEnemy ? frame.enemyHeroList : frame.myHeroList;
}

void HeroWarHeroAction::InitBloodSlider() {
  const auto view = MainView();
  if (!view) return;
  toolkit::Component& root = view->GetUI();
  UIHeroWarBlood& bar = toolkit::Create<UIHeroWarBlood>(&root);
  bar.hideBar.Select("false");
  bar.side.Select(heroAttribute.IsEnemy ? "attack" : "defence");
  root.AddChildAt(bar, 0);
  uIHeroWarBlood = &bar;
  MakeSureBloodPosition();
  bar.SetValue(100);
}

std::optional<Vector2> HeroWarHeroAction::ScreenPointAbove(float height) const {
  const auto camera = engine::Camera::Main();
  const auto view = MainView();
  if (!camera || !view) return std::nullopt;
  const Vector3 screen = camera->WorldToScreenPoint(GetNode().Position() + Vector3{0, height, 0});
  const float screenHeight = Inst<engine::Loop>().ScreenSize().y;
  // The camera's point counts y from the bottom and the screen's from the top, hence the flip: at
  // a height of 1080, 300 becomes 780.
  return view->GetUI().GlobalToLocal({screen.x, screenHeight - screen.y});
}

// The bar doesn't hang on the model, so this has to be called again after every move of the hero.
void HeroWarHeroAction::MakeSureBloodPosition() {
  if (!uIHeroWarBlood) return;
  if (const auto point = ScreenPointAbove(kBloodHeight)) uIHeroWarBlood->SetPosition(*point);
}

void HeroWarHeroAction::RunFrame(int frame) {
  frameIndex = frame;
  // The old record is put aside before the new one is fetched, as DoAniRun compares the two to
  // tell whether a run has just begun.
  frameOneHeroDataRecordLast = frameOneHeroDataRecord;
  const auto& frames = HeroWarSceneLogic::heroWarDataRecord()->frameDataRecordList;
  frameOneHeroDataRecord =
      runway_ >= 0 && runway_ < 3 ? Side(frames[static_cast<size_t>(frame)])[runway_] : nullptr;
  // No entry for this frame, or a lane outside 0 to 2: the hero stays as it is. The empty record
  // also becomes the next frame's previous one, so a move after the gap counts as new.
  if (!frameOneHeroDataRecord) return;
  CheckTarget();
  CheckMove();
  CheckTrigSkill();
  CheckDoSkill();
  CheckBeAttack();
  CheckHp();
}

// The entry of this frame was already fetched with the old lane. A lane taken over here decides
// which slot DoAniRun looks ahead in and which one the next RunFrame reads.
void HeroWarHeroAction::CheckTarget() {
  if (IsLane(frameOneHeroDataRecord->runway)) runway_ = frameOneHeroDataRecord->runway;
}

void HeroWarHeroAction::CheckMove() {
  if (!frameOneHeroDataRecord->pos) return;
  GetNode().SetPosition(*frameOneHeroDataRecord->pos);
  DoAniRun();
  MakeSureBloodPosition();
}

void HeroWarHeroAction::DoAniRun() {
  // Already running, unless this is the first frame.
  if (frameIndex != 0 && frameOneHeroDataRecordLast && frameOneHeroDataRecordLast->pos) return;
  const auto& frames = HeroWarSceneLogic::heroWarDataRecord()->frameDataRecordList;
  if (runway_ < 0 || runway_ >= 3) return;
  // Only a move that goes on for the next three frames starts the run, so that a short shift
  // doesn't set it off. With positions in frames 10 to 13, frame 10 triggers and frame 11 returns
  // above; with 10 to 12 nothing triggers. Near the record's end the look ahead runs out and
  // nothing is triggered either.
  for (int ahead = 1; ahead <= 3; ++ahead) {
    const size_t index = static_cast<size_t>(frameIndex + ahead);
    if (index >= frames.size()) return;
    const auto& record = Side(frames[index])[runway_];
    if (!record || !record->pos) return;
  }
  SetTrigger("run");
}

// A skill reaches the heroes through three separate ids: this one starts the caster's animation,
// CheckDoSkill shows the caster's effect and CheckBeAttack the effect on the hero struck. Each may
// stand in a frame of its own.
void HeroWarHeroAction::CheckTrigSkill() {
  const std::string& id = frameOneHeroDataRecord->trigSkillId;
  if (Blank(id)) return;
  const auto row = Config::WarSkillHash().Find(id);
  if (!row || Blank(row->CastAction)) return;
  if (row->CastAction == "atk") DoAniAtk();
  if (row->CastAction == "skill") DoAniSkill();
}

void HeroWarHeroAction::CheckDoSkill() {
  const std::string& id = frameOneHeroDataRecord->DoSkillId;
  if (Blank(id)) return;
  const auto row = Config::WarSkillHash().Find(id);
  if (!row || Blank(row->CastEffect)) return;
  PlayEffect(row->CastEffect, EffectOffset(row->CastEffectParams));
}

void HeroWarHeroAction::CheckBeAttack() {
  const std::string& id = frameOneHeroDataRecord->beAttackSkillId;
  if (Blank(id)) return;
  const auto row = Config::WarSkillHash().Find(id);
  if (!row || Blank(row->CastTargetEffect)) return;
  PlayEffect(row->CastTargetEffect, EffectOffset(row->CastTargetEffectParams));
}

void HeroWarHeroAction::PlayEffect(const std::string& effectName, Vector3 offset) {
  if (Blank(effectName)) return;
  // A reference into the map, so the node loaded below is stored under its name and used again
  // next time. A failed load leaves the entry empty and is tried again.
  Ref<engine::Node>& effect = effectObjDic[effectName];
  if (!effect) effect = PrefabManager::GetPrefab(kEffectBundle, effectName);
  if (!effect) return;
  // Off while it is placed and on afterwards, so that an effect still active from its last use is
  // switched on anew.
  effect->SetActive(false);
  effect->SetParent(&GetNode(), false);
  // The offset is in the world's units; the model stands at ten times its own.
  effect->SetLocalPosition(kEffectAnchor + offset / kHeroScale);
  effect->SetLocalRotation({});
  effect->SetActive(true);
}

void HeroWarHeroAction::CheckHp() {
  Record& record = *frameOneHeroDataRecord;
  if (record.hp <= HeroWarDataRecord::kNothing) return;
  const float full = frameOneHeroDataRecordFirst ? frameOneHeroDataRecordFirst->hp : record.hp;
  // The first health seen is measured against the full one, so a hit in the very first record
  // still shows. From 200 to 150 the bar goes to 75 and the number reads 50.
  if (oldHp <= HeroWarDataRecord::kNothing) oldHp = full;
  if (record.hp <= 0) {
    // Cut off before the loss is worked out: a hero with 30 left whose record says -20 loses 30,
    // not 50.
    record.hp = 0;
    if (uIHeroWarBlood) {
      Ref<UIHeroWarBlood> bar = uIHeroWarBlood;
      uIHeroWarBlood->TweenValue(0, kBarSeconds).OnComplete({bar.get(), [bar] {
                                                               if (bar) bar->hideBar.Select("true");
                                                             }});
    }
    DoDie();
  } else if (uIHeroWarBlood && full > 0) {
    uIHeroWarBlood->TweenValue(record.hp / full * 100, kBarSeconds);
  }
  const int diamage = static_cast<int>(std::lround(oldHp - record.hp));
  oldHp = record.hp;
  DoFlyDiamage(diamage, true);
}

void HeroWarHeroAction::DoDie() {
  Random& random = Inst<Random>();
  const float a = static_cast<float>(random.Range(3, 8));
  const float b = static_cast<float>(random.Range(3, 8));
  engine::Node& node = GetNode();
  const Vector3 away = heroAttribute.IsEnemy ? Vector3{-a, 0, -b} : Vector3{a, 0, b};
  engine::TweenJump(node, node.Position() + away, 5, 1, 1.2f).SetTarget(this);
  engine::TweenRotate(node, {75, heroAttribute.IsEnemy ? 0.f : 180.f, 0}, 1.5f).SetTarget(this);
  Ref<engine::Node> held = &node;
  // Sinks the body after a second, while the jump is still in its last moments. Only y is written,
  // with x and z read afresh at each step, so the jump's sideways way isn't undone.
  engine::TweenProperty({this, [held] { return held ? held->Position().y : 0.f; }},
                        {this,
                         [held](float y) {
                           if (!held) return;
                           const Vector3 at = held->Position();
                           held->SetPosition({at.x, y, at.z});
                         }},
                        -9, 2)
      .SetDelay(1)
      .SetTarget(this);
}

void HeroWarHeroAction::DoFlyDiamage(int diamage, bool isNormal) {
  const auto view = MainView();
  // Healing gives a negative loss and an unchanged health gives zero; neither pops a number.
  if (diamage <= 0 || !view) return;
  toolkit::Component& root = view->GetUI();
  UIHeroWarDiamage& number = toolkit::Create<UIHeroWarDiamage>(&root);
  root.AddChildAt(number, 0);
  if (const auto point = ScreenPointAbove(kNumberHeight)) number.SetPosition(*point);
  toolkit::Text& text = isNormal ? number.hurtNumNormal : number.hurtNumSpecial;
  text.SetText(GameUtils::FormatLoss(std::to_string(diamage)));
  text.SetVisible(true);
  text.SetY(-8);
  Ref<UIHeroWarDiamage> held = &number;
  // The number removes itself when its rise ends, at 1.7 seconds, which is also when the fade
  // below is through: 1.2 of delay and 0.5 of fading.
  text.TweenMoveY(-120, 1.7f).OnComplete({&number, [held] {
                                            if (held) held->Dispose();
                                          }});
  text.SetAlpha(1);
  text.TweenFade(0, 0.5f).SetDelay(1.2f);
}

void HeroWarHeroAction::SetTrigger(std::string_view tag) {
  if (animatorCache) animatorCache->SetTrigger(tag);
}

// Stops the animator only; RunFrame goes on moving the model and its bar.
void HeroWarHeroAction::DoLock() {
  if (isLock_) return;
  if (animatorCache) animatorCache->speed = 0;
  isLock_ = true;
}

void HeroWarHeroAction::DoUnLock() {
  if (!isLock_) return;
  if (animatorCache) animatorCache->speed = 1;
  isLock_ = false;
}

void HeroWarHeroAction::LookAt(const HeroWarHeroAction& target) {
  GetNode().LookAt(target.GetNode().Position());
}

}  // namespace torvane::war
