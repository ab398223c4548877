// The battle pass: the season's levels with a free and a paid award each, the quests that earn
// its points (three of the day and those of the whole season), and the diamond store.
//
//   OpenWindow(ViewId::BattlePassView);  // while MainCommon::CurrentBattlePass() names a season
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "activity/page_callbacks.h"
#include "config/indexes.h"
#include "config/tables/battle_pass.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "proto/event_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// One level: its threshold and its free and paid awards, by award index (-1 for none).
struct BattlePassLevelAward {
  int Point = 0;
  int NormalIndex = -1;
  int SpecialIndex = -1;
  Ptr<const config::BattlePassAward> NormalAward;
  Ptr<const config::BattlePassAward> SpecialAward;
};

// The levels of a season's awards, by threshold.
std::vector<BattlePassLevelAward> BuildLevelAwards(
    const config::Rows<config::BattlePassAward>& rows);
// Whether award `index` is among the claimed ones of `awards`.
bool _containsAwards(std::string_view awards, int index);

// The points of the level being filled and those already in it; needed is 0 without levels.
struct LevelPoints {
  int needPoint = 0;
  int currentPoint = 0;
};
LevelPoints PointsInLevel(const std::vector<BattlePassLevelAward>& levels, int level, int point);

struct UIBattleAwardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "BattleAwardItem"};
  using Component::Component;

  void Init(int position, const BattlePassLevelAward& award, const proto::BattlePass& record,
            int minDiamondLimit);
  void RefreshData(const proto::BattlePass& record);
  int NormalIndex() const { return awardConfig.NormalIndex; }
  int SpecialIndex() const { return awardConfig.SpecialIndex; }
  void SetSelected(std::string_view page) { selected.Select(page); }

  BattlePassLevelAward awardConfig;
  int level = 0;
  proto::BattlePass battlePassData;
  std::string normalThingId;
  std::string specialThingId;

  toolkit::Controller& levelReach = Child("levelReach");        // no yes
  toolkit::Controller& normalStatus = Child("normalStatus");    // none notreach claim got
  toolkit::Controller& specialStatus = Child("specialStatus");  // none notreach claim got
  toolkit::Controller& selected = Child("selected");            // none normal special
  toolkit::Text& levelText = Child("levelText");
  UIThingIcon& normalIcon = Child("normalIcon");
  UIThingIcon& specialIcon = Child("specialIcon");
  toolkit::Holder& normalHolder = Child("normalHolder");
  toolkit::Holder& specialHolder = Child("specialHolder");
  toolkit::Widget& norUpFlag = Child("norUpFlag");
  toolkit::Widget& specialUpFlag = Child("specialUpFlag");
  toolkit::Widget& norLockMask = Child("norLockMask");
  toolkit::Widget& specialLockMask = Child("specialLockMask");
  toolkit::Text& normalNum = Child("normalNum");
  toolkit::Text& specialNum = Child("specialNum");
  toolkit::Button& norClaimBtn = Child("norClaimBtn");
  toolkit::Button& specialClaimBtn = Child("specialClaimBtn");
  toolkit::Widget& normalGroup = Child("normalGroup");
  toolkit::Widget& specialGroup = Child("specialGroup");

 private:
  // Fills one half; gives the id that its claim flies.
  std::string FillHalf(const Ptr<const config::BattlePassAward>& award, UIThingIcon& icon,
                       toolkit::Text& num, toolkit::Widget& upFlag, toolkit::Holder& holder,
                       Ref<engine::Node>& shine, int minDiamondLimit);
  void RefreshHalf(const Ptr<const config::BattlePassAward>& award, int index,
                   const std::string& thingId, UIThingIcon& icon, toolkit::Controller& status,
                   toolkit::Widget& lockMask, toolkit::Button* claim);
  void Claim(bool special);

  // The shine of a diamond store award, made on first need and then only shown or hidden.
  Ref<engine::Node> normalShine_;
  Ref<engine::Node> specialShine_;
};

// A quest of the whole season.
struct UIBattlePassItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "BattlePassItem"};
  using Button::Button;

  void Init(const std::string& passId, const config::BattlePassQuest& quest,
            const Ptr<proto::BattlePassStatistic>& statistic);
  int unLockLeftTime() const;

  int unlockEndTime = 0;

  toolkit::Controller& status = Child("status");  // notopen notreach claim complete
  toolkit::Text& questName = Child("questName");
  toolkit::Text& score = Child("score");
  toolkit::Text& progressValue = Child("progressValue");
  UIBattlePassRuleIcon& ruleIcon = Child("ruleIcon");
  toolkit::Button& claimBtn = Child("claimBtn");
  toolkit::ProgressBar& progress = Child("progress");
};

// A quest of the day.
struct UIBattlePassDailyItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "BattlePassDailyItem"};
  using Component::Component;

  void Init(const std::string& passId, const config::BattlePassQuest& quest,
            const Ptr<proto::BattlePassStatistic>& statistic);

  toolkit::Controller& status = Child("status");  // notreach claim complete
  toolkit::Text& questName = Child("questName");
  UIBattlePassRuleIcon& ruleIcon = Child("ruleIcon");
  toolkit::Text& score = Child("score");
  toolkit::Button& claimBtn = Child("claimBtn");
  toolkit::ProgressBar& progress = Child("progress");
  toolkit::Text& progressValue = Child("progressValue");
};

struct UIBpAwardList : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "BpAwardList"};
  using Component::Component;

  toolkit::List& list = Child("list");
};

struct UIBattlePass : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "BattlePass"};
  using Window::Window;

  toolkit::Controller& purchased = Child("purchased");        // no yes max
  toolkit::Controller& hasNext = Child("hasNext");            // no yes
  toolkit::Controller& selected = Child("selected");          // got notreach notbuy claim
  toolkit::Controller& diamondStore = Child("diamondStore");  // no yes
  toolkit::Button& rewardsTab = Child("rewardsTab");
  toolkit::RichText& levelText = Child("levelText");
  toolkit::ProgressBar& levelProgress = Child("levelProgress");
  toolkit::Text& pointText = Child("pointText");
  toolkit::Text& battleRestTime = Child("battleRestTime");
  toolkit::Button& buyBtn = Child("buyBtn");
  toolkit::Button& pointIcon = Child("pointIcon");
  toolkit::Button& buyPointBtn = Child("buyPointBtn");
  toolkit::List& questList = Child("questList");
  toolkit::Text& refreshTime = Child("refreshTime");
  toolkit::Button& dailyClock = Child("dailyClock");
  toolkit::Text& unlockTime = Child("unlockTime");
  UIBattlePassDailyItem& dailyItem1 = Child("dailyItem1");
  UIBattlePassDailyItem& dailyItem2 = Child("dailyItem2");
  UIBattlePassDailyItem& dailyItem3 = Child("dailyItem3");
  UIBpAwardList& awardList = Child("awardList");
  toolkit::Text& selectedName = Child("selectedName");
  UIThingIcon& selectedIcon = Child("selectedIcon");
  toolkit::Widget& upFlag = Child("upFlag");
  toolkit::Component& selectDesc = Child("selectDesc");
  toolkit::Text& selectDesc2 = Child("selectDesc2");
  toolkit::Button& diamondStoreBtn = Child("diamondStoreBtn");
  toolkit::ProgressBar& diamondProgress = Child("diamondProgress");
  toolkit::Text& diamondProgressValue = Child("diamondProgressValue");
};

class BattlePassView : public BaseView<UIBattlePass>, public BattlePassPage {
 public:
  static constexpr ViewId kId = ViewId::BattlePassView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // What the cells call.
  void CollectAward(const std::string& thingId, int awardIndex, toolkit::Widget& start);
  void FlyPointIcon(toolkit::Widget& start);
  void ProgressAnim(int points);
  void SetSelectedIndex(int index);
  void RedrawFromStore() override;

  const config::Rows<config::BattlePassQuest>& OtherQuests() const { return otherQuests; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override { _refreshTime(); }
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void InitCuttentBattlePass();
  void InitQuest();
  void RefreshQuestData();
  void _setSelected();
  void _refreshTime();
  void SelectByTap(UIBattleAwardItem& row, Vector2 globalTap);
  void BuyPoints();
  void ShowOpeningTime(UIBattlePassItem& row);

  config::Rows<config::BattlePassQuest> dailyQuests;
  config::Rows<config::BattlePassQuest> otherQuests;
  std::map<std::string, Ptr<proto::BattlePassStatistic>> statisticDict;
  Ptr<const config::BattlePassQuest> unlockQuest;
  std::string battleId;
  proto::BattlePass battlePassData;
  bool hasRecord_ = false;
  std::vector<BattlePassLevelAward> levelAwards;
  int selectedIndex = 0;
  int needPoint = 0;
  int currentPoint = 0;
  int diamondReturnRatio = 0;
  int minDiamondLimit = 0;
  bool keepAwardScrollX = false;
  int battlePassLeftTime = -1;
  int unlockQuestTime = -1;
  int dayLeft_ = -1;
  bool titleCentred_ = false;
  Ref<engine::Tween> progressTween_;
};

}  // namespace torvane::activity
