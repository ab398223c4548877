// The result of a replayed campaign stage or arena battle: victory or defeat; for a won stage its
// first clear's rewards and the lord's experience bar filling through any level-ups; for the arena
// the rank change, the diamonds and a lottery ticket. Its buttons go back, replay the battle, show
// the round statistics or, after a defeat, lead to the city to grow stronger.
//
//   OpenFull(ViewId::ChallengeResultView, {{kResultDatas, rounds}, {kNextStage, stage}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/ptr.h"
#include "proto/battle.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/ports/war_scene.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/reward_cell.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::war {

struct UIChallengeResult : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "ChallengeResult"};
  using Window::Window;

  toolkit::Controller& resultControl = Child("resultControl");
  toolkit::Controller& levelMax = Child("levelMax");
  toolkit::Controller& isArena = Child("isArena");
  toolkit::Controller& isChange = Child("isChange");
  toolkit::Controller& isHasLottery = Child("isHasLottery");
  toolkit::Controller& rankFrom = Child("rankFrom");
  toolkit::Loader& victoryImg = Child("victoryImg");
  toolkit::Text& rewardText = Child("rewardText");
  toolkit::List& rewardsList = Child("rewardsList");
  toolkit::Text& userLevelLabel = Child("userLevelLabel");
  toolkit::ProgressBar& expPb = Child("expPb");
  toolkit::Text& expProcessLabel = Child("expProcessLabel");
  UIResourceIcon& expIcon = Child("expIcon");
  toolkit::Text& expAddLabel = Child("expAddLabel");
  UIResourceIcon& heroSoulIcon = Child("heroSoulIcon");
  toolkit::Text& heroSoulLabel = Child("heroSoulLabel");
  toolkit::Widget& victoryTopGp = Child("victoryTopGp");
  UIThingIcon& goodsIcon2 = Child("goodsIcon2");
  UIThingIcon& goodsIcon1 = Child("goodsIcon1");
  toolkit::Text& rankUpValue = Child("rankUpValue");
  toolkit::Text& rankUpValue1 = Child("rankUpValue1");
  toolkit::Text& rankNotUpTip1 = Child("rankNotUpTip1");
  toolkit::Text& rankNotUpTip2 = Child("rankNotUpTip2");
  toolkit::Text& rankDownValue = Child("rankDownValue");
  toolkit::Text& rankupdiamond = Child("rankupdiamond");
  toolkit::Text& rankupdiamond1 = Child("rankupdiamond1");
  toolkit::Loader& backFailImgL = Child("backFailImgL");
  toolkit::Loader& backFailImgR = Child("backFailImgR");
  toolkit::Loader& failImg = Child("failImg");
  toolkit::Button& upgradeHeroButton = Child("upgradeHeroButton");
  toolkit::Button& trainButton = Child("trainButton");
  toolkit::Button& summonHeroButton = Child("summonHeroButton");
  toolkit::Button& statisticsButton = Child("statisticsButton");
  toolkit::Button& replayButton = Child("replayButton");
  toolkit::Button& closeButton = Child("closeButton");
  toolkit::Widget& center = Child("center");
};

class ChallengeResultView : public BaseView<UIChallengeResult> {
 public:
  static constexpr ViewId kId = ViewId::ChallengeResultView;

  // Where the lord's experience stood before the battle, as the bar shows it: the level it was in,
  // counted from 1.
  static int LevelOf(int exp);
  // The barracks to train in: the first idle one, else the highest.
  static Ptr<proto::Building> SelectIdleBarracks();

  bool result() const { return _result; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void BeforeOpen() override;
  void OnDispose() override;

  void SetRewards();
  void SetExp();
  void DoExpAction(int start);
  void DoUpgradeExpAction(int level, bool beforeBattle, int span, int start);
  void ShowExp(int value, int span);
  void Close();
  void Replay();
  void Train();

  bool _result = false;
  Ptr<WarSceneLogic::RoundList> _challengeResults;
  // A reward tapped while partly hidden, waiting for the list to bring it into view.
  Ref<UICommonReward> _rewardObjOnClick;
  int userLevel = 0;
  int intervalExp = 0;
  int nowIntervalExp = 0;
  int expAdd = 0;
  float actionTimeEach = 1;
  static constexpr float actionTime = 2.0f;
  static constexpr float minTime = 1.0f;
  bool isArena_ = false;
  bool isWin_ = false;
  bool isAttack_ = false;
  int numChange_ = 0;
};

}  // namespace torvane::war
