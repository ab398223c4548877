// The battle screen: both sides with their counts and morale, the round, the turn and the clock,
// the speeds 1, 2 and 4, pause, exit and replay, and the end panel. While the battle scene is open
// it owns the engine's time scale: 0 while paused, else the chosen speed.
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>

#include "proto/battle.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "ui/ports/life_cycle.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/model_holders.h"
#include "war/war_types.h"

namespace torvane::war {

struct UIWarSideBlood : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "WarSideBlood"};
  using Component::Component;

  toolkit::Controller& side = Child("side");
  toolkit::Controller& hideBar = Child("hideBar");
  toolkit::ProgressBar& hp = Child("hp");
  toolkit::Loader& dieImg = Child("dieImg");
  toolkit::Text& dieTitle = Child("dieTitle");
  toolkit::Text& hurtNumNormal = Child("hurtNumNormal");
  toolkit::Text& hurtNumSpecial = Child("hurtNumSpecial");
  toolkit::Loader& winImg = Child("winImg");
  toolkit::Transition& bigwin = Child("bigwin");
};

class WarMainView;
// A damage number ("-" and the damage) that floats up from a point of the field behind the
// battle screen's other widgets and fades; the critical style unless isNormal.
void FlyDamage(WarMainView& view, Vector3 world, int damage, bool isNormal);

struct UIWarWallBlood : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "WarWallBlood"};
  using Component::Component;

  toolkit::Controller& side = Child("side");
  toolkit::ProgressBar& bar = Child("bar");
  toolkit::Text& title = Child("title");
};

struct UIWarSpeedButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "WarSpeedButton"};
  using Button::Button;

  toolkit::Controller& speed = Child("speed");
  toolkit::Transition& t0 = Child("t0");
};

struct UIWarPasueMask : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "WarPasueMask"};
  using Component::Component;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& result = Child("result");
  toolkit::Button& exitButton = Child("exitButton");
  toolkit::Button& restartButton = Child("restartButton");
  toolkit::Button& continueButton = Child("continueButton");
};

struct UIWarMainMask : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "WarMainMask"};
  using Component::Component;

  toolkit::Widget& maskArea = Child("maskArea");
};

struct UIWarMain : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "WarMain"};
  using Component::Component;

  toolkit::Controller& background = Child("background");
  toolkit::Controller& maskState = Child("maskState");
  toolkit::Controller& WarType = Child("WarType");
  toolkit::Controller& myStand = Child("myStand");
  toolkit::ProgressBar& myMorale = Child("myMorale");
  toolkit::Text& myUsername = Child("myUsername");
  toolkit::Text& myHeroName = Child("myHeroName");
  toolkit::Text& mySideBack = Child("mySideBack");
  toolkit::Text& mySoldier = Child("mySoldier");
  UIWarHeroIcon& myHero = Child("myHero");
  toolkit::ProgressBar& enemyMorale = Child("enemyMorale");
  toolkit::Text& enemyUsername = Child("enemyUsername");
  toolkit::Text& enemyHeroName = Child("enemyHeroName");
  toolkit::Text& enemyLevel = Child("enemyLevel");
  toolkit::Text& enemySoldier = Child("enemySoldier");
  UIWarHeroIcon& enemyHero = Child("enemyHero");
  toolkit::Button& pauseButton = Child("pauseButton");
  UIWarSpeedButton& speedButton = Child("speedButton");
  toolkit::Button& exitButton = Child("exitButton");
  toolkit::Button& testReplayButton = Child("testReplayButton");
  toolkit::Text& warLastTime = Child("warLastTime");
  toolkit::Text& turn = Child("turn");
  toolkit::Text& roundLabel = Child("roundLabel");
  toolkit::Text& roundTxt = Child("roundTxt");
  toolkit::Widget& round = Child("round");
  toolkit::Widget& lefttop = Child("lefttop");
  toolkit::Widget& righttop = Child("righttop");
  toolkit::Widget& clock = Child("clock");
  toolkit::Text& bigWinTitle = Child("bigWinTitle");
  toolkit::Transition& bigwin = Child("bigwin");
  UIWarPasueMask& pauseMask = Child("pauseMask");
  toolkit::Widget& speedGuideGroup = Child("speedGuideGroup");
  toolkit::Holder& speedUpHolder = Child("speedUpHolder");
  toolkit::Text& speedUpTexxt = Child("speedUpTexxt");
  toolkit::Component& dialogGroup = Child("dialogGroup");
  toolkit::Text& dialogText = dialogGroup.GetChild("dialogText").As<toolkit::Text>();
  toolkit::Text& continueTip = dialogGroup.GetChild("continueTip").As<toolkit::Text>();
  UIHeroModel& heroModel = dialogGroup.GetChild("heroModel").As<UIHeroModel>();
  UIWarMainMask& fullMask = Child("fullMask");
  toolkit::Text& maskDialogText = Child("maskDialogText");
};

class WarMainView : public BaseView<UIWarMain>, public BattleSpeed {
 public:
  static constexpr ViewId kId = ViewId::WarMainView;

  bool IsPause() const override { return isPause_; }
  void RecoverTimeScale() override;

  void InitData(bool isMyAttack, MilitaryDict* selfData, MilitaryDict* enemyData, int currentRound,
                int monsterLevel, bool isChallenge);
  void StartTurn(const proto::BattleTurn& turn, int turnIndex, int totalTurns);
  void EndTurn(bool enemyWin);
  void Over(bool enemyWin);
  // "Crushing win!" over the field, once for all the squads that won it.
  void ShowBigWin();
  void ShowResult(bool enemyWin);
  // A round that cannot be played would never end: its way out shows at once.
  void OfferExit();
  void CloseSpeedArrow() {}
  void Die(bool isEnemy, std::string_view type);
  // The viewer's and the opponent's morale bars, 0 to 100.
  double MyMorale() const { return UI->myMorale.Value(); }
  double EnemyMorale() const { return UI->enemyMorale.Value(); }
  int SpeedIndex() const { return speedScaleIndex; }
  // Lets a damage number's text rise from `fromY` towards `toY` in `number`, a child of the
  // screen, and fade, in the battle's time, so that it rises as fast as the battle goes. It
  // stops short of the panels along the top, which it would cover, and it starts beside the
  // numbers still rising where it would cover one of them.
  void FlyNumber(toolkit::Widget& number, toolkit::Text& text, float fromY, float toY);
  // Lifts the notice of a squad's fall, just placed over the squad, above those still showing
  // where it would cover one of them, as when squads side by side fall in one turn.
  void StackFallNotice(UIWarSideBlood& notice);

  void Pause(bool fromButton);
  void Resume(bool fromButton);

 protected:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void TimeProgress() override;
  void OnClose() override;
  BackgroundOption Background() const override { return BackgroundOption::NONE; }

 private:
  void FillSide(const proto::BattleResultSide& side, bool isEnemy, int monsterLevel);
  // A side without heroes shows its strongest kind of troops, a soldier or a monster.
  void ShowTroopIcon(UIWarHeroIcon& icon, const MilitaryDict& data, int monsterLevel);
  void SetBackground(const Params& params);
  void ApplyExitRule();
  void ApplySavedSpeed();
  // Played on this device or recorded on the server.
  static bool SpeedGuideDone();
  void ShowSpeedGuide();
  void SetSpeed(int index);
  void NextSpeed();
  void Exit();
  void Restart();
  void TestReplay();
  void LeaveBattle();
  int Morale(int original, int count) const;
  // The campaign's battle dialogs and pointing masks, by stage and turn.
  void CheckDialog(int turnIndex);
  void ShowDialogText();
  void NextDialog();
  void CheckMask(int turnIndex);
  void HideMask();
  void HideButtons();
  void RestoreButtons();
  void ShowCount(bool isEnemy);

  // Keeps a new damage number clear of the ones still rising, where it starts and where it stops
  // after rising by `rise` (negative: up).
  void PlaceClearOfNumbers(toolkit::Widget& number, const toolkit::Text& text, float rise);

  std::array<float, 3> SPEED_SCALE{1, 2, 4};
  // The texts of the damage numbers that are still rising, and where each stops, on the screen.
  struct FlyingNumber {
    Ref<toolkit::Text> text;
    Rect stop;
  };
  std::vector<FlyingNumber> flyingNumbers_;
  int speedScaleIndex = 0;
  // The hint's arrow, made on its first showing.
  Ref<engine::Node> speedArrow;
  bool couldSpeed = true;
  bool isPause_ = false;
  int myOriginal = 0, enemyOriginal = 0;
  int myTurnSurvive = 0, enemyTurnSurvive = 0;
  int myCurrentSurvive = 0, enemyCurrentSurvive = 0;
  int maxDieNum = 0;
  int checkMoraleType = 0;
  MilitaryDict* selfDataDict = nullptr;
  MilitaryDict* enemyDataDict = nullptr;
  bool isOver = false;
  bool isMyAttack = true;
  std::array<bool, 3> menuNormalVisible{true, true, true};
  bool initExitButton = false;
  int pastTime = 0;
  int currentTurn = 0;
  std::string dialogKey_;
  std::string dialogHid_;
  Ptr<proto::BattleResultSide> attackSide;
};

}  // namespace torvane::war
