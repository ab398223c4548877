// The hero war's scene: it plays a battle that HeroWarDataGenerate has already computed. The
// scene's logic makes the map and the six heroes, then hands each fixed step's frame of the record
// to the heroes, which move, strike, show their effects, tween their bars on the hero war screen
// and pop damage numbers. After the last frame nothing changes any more; the screen's leave button
// goes back.
//
//   HeroWarSceneLogic::heroWarDataRecord() = HeroWarDataGenerate(lineUp).heroWarDataRecord;
//   UICommon::GotoHeroWar(true);
//
// Threads: main thread only.
#pragma once

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/routine.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "ui/base_scene_ui.h"
#include "ui/view.h"
#include "war/challenge/hero_war_data.h"

namespace torvane::engine {
class Animator;
}

namespace torvane::war {

namespace herowar {

struct UIProgressWarBlood : toolkit::ProgressBar {
  static constexpr toolkit::Item kItem{"herowar", "ProgressWarBlood"};
  using ProgressBar::ProgressBar;

  toolkit::Controller& whoAmI = Child("whoAmI");
};

struct UIWarMainMask : toolkit::Component {
  static constexpr toolkit::Item kItem{"herowar", "WarMainMask"};
  using Component::Component;

  toolkit::Graph& maskArea = Child("maskArea");
};

struct UIWarPasueMask : toolkit::Component {
  static constexpr toolkit::Item kItem{"herowar", "WarPasueMask"};
  using Component::Component;

  toolkit::Controller& type = Child("type");
  toolkit::Button& exitButton = Child("exitButton");
  toolkit::Button& restartButton = Child("restartButton");
  toolkit::Button& continueButton = Child("continueButton");
};

struct UIWarSpeedButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"herowar", "WarSpeedButton"};
  using Button::Button;

  toolkit::Controller& speed = Child("speed");
  toolkit::Transition& t0 = Child("t0");
};

}  // namespace herowar

struct UIstateIcon : toolkit::Component {
  static constexpr toolkit::Item kItem{"herowar", "stateIcon"};
  using Component::Component;

  toolkit::Graph& bg = Child("bg");
  toolkit::Loader& icon = Child("icon");
  toolkit::Text& time = Child("time");
  toolkit::Text& name = Child("name");
};

// A hero's bar over the scene: red over the enemy ("attack"), blue over the own side.
struct UIHeroWarBlood : toolkit::ProgressBar {
  static constexpr toolkit::Item kItem{"herowar", "HeroWarBlood"};
  using ProgressBar::ProgressBar;

  toolkit::Controller& side = Child("side");
  toolkit::Controller& hideBar = Child("hideBar");
  toolkit::Image& barbg = Child("barbg");
  toolkit::List& stateIconList = Child("stateIconList");
};

struct UIHeroWarDiamage : toolkit::Component {
  static constexpr toolkit::Item kItem{"herowar", "HeroWarDiamage"};
  using Component::Component;

  toolkit::Text& hurtNumNormal = Child("hurtNumNormal");
  toolkit::Text& hurtNumSpecial = Child("hurtNumSpecial");
};

struct UIHeroWarMain : toolkit::Component {
  static constexpr toolkit::Item kItem{"herowar", "HeroWarMain"};
  using Component::Component;

  toolkit::Controller& background = Child("background");
  toolkit::Controller& maskState = Child("maskState");
  toolkit::Controller& WarType = Child("WarType");
  toolkit::Controller& myStand = Child("myStand");
  toolkit::Controller& notch = Child("notch");
  toolkit::Transition& roundFly = Child("roundFly");
  herowar::UIProgressWarBlood& myMorale = Child("myMorale");
  toolkit::Text& myUsername = Child("myUsername");
  toolkit::Text& myHeroName = Child("myHeroName");
  toolkit::Widget& mySideBack = Child("mySideBack");
  toolkit::Text& mySoldier = Child("mySoldier");
  toolkit::Label& myHero = Child("myHero");
  toolkit::Widget& lefttop = Child("lefttop");
  herowar::UIProgressWarBlood& enemyMorale = Child("enemyMorale");
  toolkit::Text& enemyUsername = Child("enemyUsername");
  toolkit::Text& enemyHeroName = Child("enemyHeroName");
  toolkit::Widget& enemySideBack = Child("enemySideBack");
  toolkit::Text& enemySoldier = Child("enemySoldier");
  toolkit::Label& enemyHero = Child("enemyHero");
  toolkit::Widget& righttop = Child("righttop");
  toolkit::Button& pauseButton = Child("pauseButton");
  herowar::UIWarSpeedButton& speedButton = Child("speedButton");
  toolkit::Button& exitButton = Child("exitButton");
  herowar::UIWarMainMask& fullMask = Child("fullMask");
  toolkit::Graph& dialogTextArea = Child("dialogTextArea");
  toolkit::Text& dialogText = Child("dialogText");
  toolkit::Component& continueTip = Child("continueTip");
  toolkit::Component& heroModel = Child("heroModel");
  toolkit::Widget& dialogGroup = Child("dialogGroup");
  toolkit::Text& maskDialogText = Child("maskDialogText");
  toolkit::Widget& maskDialog = Child("maskDialog");
  toolkit::Button& testReplayButton = Child("testReplayButton");
  toolkit::Text& warLastTime = Child("warLastTime");
  toolkit::Text& turn = Child("turn");
  toolkit::Text& roundLabel = Child("roundLabel");
  toolkit::Widget& testInfo = Child("testInfo");
  toolkit::Text& roundTxt = Child("roundTxt");
  toolkit::Widget& round = Child("round");
  herowar::UIWarPasueMask& pauseMask = Child("pauseMask");
  toolkit::Graph& speedUpHolder = Child("speedUpHolder");
  toolkit::Text& speedUpTexxt = Child("speedUpTexxt");
  toolkit::Widget& speedGuideGroup = Child("speedGuideGroup");
  // The developer buttons: b1 to b9, then b11, b22 ... b99.
  std::array<toolkit::Button*, 18> debugButtons{
      &GetChild("b1").As<toolkit::Button>(),  &GetChild("b2").As<toolkit::Button>(),
      &GetChild("b3").As<toolkit::Button>(),  &GetChild("b4").As<toolkit::Button>(),
      &GetChild("b5").As<toolkit::Button>(),  &GetChild("b6").As<toolkit::Button>(),
      &GetChild("b7").As<toolkit::Button>(),  &GetChild("b8").As<toolkit::Button>(),
      &GetChild("b9").As<toolkit::Button>(),  &GetChild("b11").As<toolkit::Button>(),
      &GetChild("b22").As<toolkit::Button>(), &GetChild("b33").As<toolkit::Button>(),
      &GetChild("b44").As<toolkit::Button>(), &GetChild("b55").As<toolkit::Button>(),
      &GetChild("b66").As<toolkit::Button>(), &GetChild("b77").As<toolkit::Button>(),
      &GetChild("b88").As<toolkit::Button>(), &GetChild("b99").As<toolkit::Button>()};
};

class HeroWarSceneLogic;

class HeroWarMainView : public BaseView<UIHeroWarMain> {
 public:
  static constexpr ViewId kId = ViewId::HeroWarMainView;
  // The numbers that the developer buttons hand on, in the order of UIHeroWarMain::debugButtons.
  static constexpr std::array<int, 18> kDebugIndexes{1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                     11, 22, 33, 44, 55, 66, 77, 88, 99};

 protected:
  void SetData() override;
  void Handle() override;
  BackgroundOption Background() const override { return BackgroundOption::NONE; }

 private:
  Ref<HeroWarSceneLogic> heroWarSceneLogic;
};

// One hero's model in the scene, driven by its records.
class HeroWarHeroAction : public engine::Behaviour {
 public:
  using Record = HeroWarDataRecord::FrameOneHeroDataRecord;

  void Init(const HeroWarAttribute::HeroAttribute& heroAttribute,
            std::shared_ptr<Record> frameOneHeroDataRecord, HeroWarSceneLogic& logic);
  // Plays one frame of the record.
  void RunFrame(int frameIndex);

  void DoAniRun();
  void DoAniAtk() { SetTrigger("atk"); }
  void DoAniSkill() { SetTrigger("fight"); }
  void DoAniIdle() { SetTrigger("idle"); }
  void SetTrigger(std::string_view tag);
  // Freezes the model's animation, and lets it go again.
  void DoLock();
  void DoUnLock();
  void LookAt(const HeroWarHeroAction& target);

  engine::Node& Transform() const { return GetNode(); }
  bool IsLock() const { return isLock_; }
  int runway() const { return runway_; }
  bool isEnemy() const { return heroAttribute.IsEnemy; }
  Ref<UIHeroWarBlood> blood() const { return uIHeroWarBlood; }

 private:
  void OnDestroy() override;
  const HeroWarDataRecord::Slots& Side(const HeroWarDataRecord::FrameDataRecord& frame) const;
  void PlayEffect(const std::string& effectName, Vector3 offset);
  void DoDie();
  void DoFlyDiamage(int diamage, bool isNormal);
  void InitBloodSlider();
  void MakeSureBloodPosition();
  void CheckTarget();
  void CheckMove();
  void CheckTrigSkill();
  void CheckDoSkill();
  void CheckBeAttack();
  void CheckHp();
  // Where the main camera shows the point so high above the model, in the screen's coordinates.
  std::optional<Vector2> ScreenPointAbove(float height) const;

  std::shared_ptr<Record> frameOneHeroDataRecordLast;
  std::shared_ptr<Record> frameOneHeroDataRecord;
  std::shared_ptr<Record> frameOneHeroDataRecordFirst;
  int frameIndex = 0;
  Ref<engine::Animator> animatorCache;
  HeroWarAttribute::HeroAttribute heroAttribute;
  Ref<HeroWarSceneLogic> heroWarSceneLogic;
  int runway_ = -100;
  Ref<UIHeroWarBlood> uIHeroWarBlood;
  float oldHp = std::numeric_limits<float>::lowest();
  std::map<std::string, Ref<engine::Node>, std::less<>> effectObjDic;
  bool isLock_ = false;
};

class HeroWarSceneLogic : public engine::Behaviour {
 public:
  // The record to play. It outlives the scene, so that a replay plays it again.
  static std::shared_ptr<HeroWarDataRecord>& heroWarDataRecord();

  void OnDebugBtn(int debugIndex);

  const std::vector<Ref<HeroWarHeroAction>>& selfHeroList() const { return selfHeroList_; }
  const std::vector<Ref<HeroWarHeroAction>>& enemyHeroList() const { return enemyHeroList_; }
  int frameIndex() const { return frameIndex_; }
  bool isRunning() const { return isRunning_; }

 private:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  Routine InitSceneContent();
  bool CreateMap();
  void CreateAllHero();
  void CreateOneHero(const HeroWarAttribute::HeroAttribute& heroAttribute,
                     std::shared_ptr<HeroWarDataRecord::FrameOneHeroDataRecord> record);
  void RunFrameUpdate();
  void OnLoadSuccess() { isRunning_ = true; }

  Ref<engine::Node> selfObj, enemyObj;
  std::vector<Ref<HeroWarHeroAction>> selfHeroList_, enemyHeroList_;
  int frameIndex_ = 0;
  bool isRunning_ = false;
};

// The scene's UI panel: it makes the hero war screen, and takes several fingers.
class HeroWarSceneUI : public BaseSceneUI {
 public:
  HeroWarSceneUI() : BaseSceneUI(ViewId::HeroWarMainView, MultiTouch::On) {}
};

}  // namespace torvane::war
