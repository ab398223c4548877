// The quest screen: the lord's quests by group, and the royal and alliance timed tasks, with the
// rewards of the selected one.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "base/callback.h"
#include "hud/quest/ui_quest.h"
#include "rules/quest_common.h"
#include "ui/param_keys.h"
#include "ui/view.h"

namespace torvane::hud {

class MainQuestView;

// Offers a goods item that refreshes the timed tasks; using it sends DIRECT_USE_GOODS.
void UseGoodsByGid(const std::string& gid);

// A group of the lord's quests.
struct UILordQuestItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"quest", "LordQuestItem"};
  using Component::Component;

  void InitData(MainQuestView& view, const LordTaskGroup& group);

  std::vector<LordTaskEntry> taskList;

  toolkit::Controller& typeState = Child("typeState");
  toolkit::Text& questCategoryTxt = Child("questCategoryTxt");
  toolkit::Loader& typeIcon = Child("typeIcon");
  toolkit::List& questList = Child("questList");

 private:
  void InitListData(MainQuestView& view);
  void RenderTask(MainQuestView& view, int index, UILordQuestDetailItem& item);

  std::string key_;
};

// A timed task.
struct UICDQuestItem : UICDQuestItemParts {
  static constexpr toolkit::Item kItem{"quest", "CDQuestItem"};
  using UICDQuestItemParts::UICDQuestItemParts;

  void InitData(Ptr<proto::TimeTask> task, bool doingTask, MainQuestView& view);
  void TimeLeft();

  Ptr<proto::TimeTask> _task;
  bool doingTask = false;
  bool timeDown = false;

 private:
  void InitUI(int duration);
  void Handle();
  void setCDState(const std::string& page);
  void setButtonState(const std::string& page);
  void SelectNowAndNextFrame(toolkit::Controller& controller, const std::string& page);
  toolkit::Text& ProgressValue() const;

  Ref<MainQuestView> parentView_;
};

class MainQuestView : public BaseView<UIMainQuest> {
 public:
  static constexpr ViewId kId = ViewId::MainQuestView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  void ClearSelectFlag(const std::string& key, int index, bool refresh);
  void InitRewardList(const std::string& tid);
  void InitRewardList(const proto::TimeTask& task);
  void RefreshCdList(const std::string& type);
  void RefreshLordAwardData(const std::string& tid) { InitRewardList(tid); }

  // The selection of the lord's tab, shared by every quest screen.
  static inline int lordSelectIndex = 0;
  static inline std::string selectCate;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // 0 for the lord's quests, 1 for the royal tasks, 2 for the alliance's.
    int32_t tab = Read(kTab, 0);
  };

  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void TimeProgress() override;

  // The lord's tab.
  void InitLordQuestList();
  void RefreshLordTaskData();
  void SetPage(const std::string& page);
  void _tabTitleFontSize();
  void ThingPop(const std::string& thingId, toolkit::Widget& cell);
  void RefreshAdvReawardList(const std::vector<torvane::quest::AdvRewardData>& rewards);
  void OnAdvRewardTap(int index, toolkit::Widget& cell);
  bool LordTaskTip() const;
  void UITip();
  void SetTabTip(quest::UITabTitle& tab, bool finished, int freeCount);

  // The timed tabs.
  void OpenCdTab(const std::string& type);
  void InitCdHandle(const std::string& type);
  void RefreshCdListData();
  void InitCdQuestList(const std::string& type);
  int _maxCdTask(const std::string& type) const;
  void SelectCdItem(int index);
  void SetTabPlusFlag(const std::string& type);
  void CheckLeftTime();
  void UseRefreshGoods();

  bool first = true;
  std::string cdTaskType = "interior";
  int initTab = 0;
  std::vector<std::string> lordTaskcateList;
  std::vector<LordTaskGroup> lordTaskList;
  Action popDelegate;
  bool aniDelay = false;

  Records<proto::TimeTask> cdQuestIdList;
  AnimateRecord adminCdAnimation;
  AnimateRecord unionCdAnimation;
  int interiorConfigEventEndTime = 0;
  int interiorPlusParams = 0;
  int unionConfigEventEndTime = 0;
  int unionPlusParams = 0;
};

}  // namespace torvane::hud
