/*
 * Fills the quest screen's tabs, the lord's quest groups and the rewards of the selected quest.
 * BeforeData sets up the list and opens the tab named in the view arguments, Handle wires data
 * watches and taps, and TimeProgress keeps countdowns and tab marks current. New quest data runs
 * RefreshLordTaskData, which rebuilds the groups, settles the selection and hands its quest to
 * InitRewardList. The selection is held in the static selectCate and lordSelectIndex, which rows
 * read while being drawn, so a change shows only once the list is refreshed.
 */
#include "hud/quest/main_quest_view.h"

#include <algorithm>

#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/quests.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "hud/quest/jump_assist.h"
#include "rules/lists.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::hud {
namespace {

constexpr float kSelectedTitleSize = 24;
constexpr float kTitleSize = 22;
// Slack at both edges for OnAdvRewardTap: with the pane at 100 and 200 wide, a cell from 98 to 302
// still counts as in view.
constexpr float kInViewSlack = 2;

std::string CategoryIcon(const std::string& key) {
  const auto& category = Config::TaskCategoryHash().Find(key);
  return category && !category->Icon.empty() ? UIUitls::IconPath("TaskTypes", category->Icon) : "";
}

}  // namespace

// A group.

void UILordQuestItem::InitData(MainQuestView& view, const LordTaskGroup& group) {
  // taskList, key_ and typeState must be set before InitListData, because RenderTask reads all
  // three.
  taskList = group.entries;
  key_ = group.key;
  if (key_ == QuestCommon::RECOMMEND) {
    questCategoryTxt.SetText(LocaleText(LocaleKey::Quest_recommend));
    typeState.Select("recommend");
  } else if (key_ == QuestCommon::COMPLETE) {
    questCategoryTxt.SetText(LocaleText(LocaleKey::Quest_complete));
    typeState.Select("finish");
  } else {
    questCategoryTxt.SetText(Config::TaskCategoryHash()[key_]->Title);
    typeState.Select("other");
  }
  InitListData(view);
  if (const std::string icon = CategoryIcon(key_); !icon.empty()) typeIcon.SetIcon(icon);
}

void UILordQuestItem::InitListData(MainQuestView& view) {
  questList.SetRenderer<UILordQuestDetailItem>(
      this,
      [this, &view](int index, UILordQuestDetailItem& item) { RenderTask(view, index, item); });
  const int count = std::min(static_cast<int>(taskList.size()), QuestCommon::TASK_SHOW_COUNT);
  questList.SetNumItems(count);
  questList.ResizeToFit(count);
}

void UILordQuestItem::RenderTask(MainQuestView& view, int index, UILordQuestDetailItem& item) {
  const LordTaskEntry entry = taskList.at(static_cast<size_t>(index));
  const auto row = entry.row;
  const std::string key = key_;
  // Rows are reused, so an earlier quest's claim handler has to go even when this entry has no
  // record to claim.
  item.claimButton.onClick.Clear();
  if (entry.record) {
    item.claimButton.onClick.Set(
        &item, [&view, &item, key, index, record = entry.record](toolkit::EventContext& event) {
          // Without this the tap would go on to the row's own onClick, which selects the quest as
          // well.
          event.StopPropagation();
          if (item.ButtonState.Is("Selected")) view.InitRewardList(item.tid);
          view.ClearSelectFlag(key, index, true);
          SendCommand(CommandType::GET_TASK_AWARD, {{kTask, record}});
        });
  }
  if (typeState.Is("recommend")) {
    if (const std::string icon = CategoryIcon(row->Type); !icon.empty()) {
      item.recommendIcon.SetIcon(icon);
    }
  }
  const bool selected = key == MainQuestView::selectCate && index == MainQuestView::lordSelectIndex;
  item.ButtonState.Select(selected ? "Selected" : "None");
  item.tid = row->Id;
  item.gotoButton.onClick.Set(&item, [row](toolkit::EventContext& event) {
    event.StopPropagation();
    // Closing comes first, since the jump may open a view that CloseAll would close again.
    CloseAll();
    JumpAssist::TaskJump(*row);
  });
  item.onClick.Set(&item, [&view, key, index, tid = row->Id] {
    view.ClearSelectFlag(key, index, true);
    view.InitRewardList(tid);
  });
  item.typeState.Select(key == QuestCommon::RECOMMEND ? "recommend" : "other");
  item.State.Select(key == QuestCommon::COMPLETE    ? "reward"
                    : key == QuestCommon::RECOMMEND ? "goto"
                                                    : "none");
  item.descTxt.SetText(Inst<QuestCommon>().GetTaskTitle(*row));
}

// The screen.

void MainQuestView::BeforeData() {
  for (quest::UITabTitle* tab :
       {&UI->lordQuestButton, &UI->adminQuestButton, &UI->guildQuestButton}) {
    MusicUtils::SetButtonSound(*tab, "click_tab");
  }
  // The list's rows are whole groups, so a tap on one quest must not scroll its group into place.
  UI->LordQuestList.SetScrollItemToViewOnClick(false);
  // The selection is static and outlives the screen, so each opening starts again at the first
  // finished quest; RefreshLordTaskData moves it on if there is none.
  lordSelectIndex = 0;
  selectCate = std::string(QuestCommon::COMPLETE);
  InitLordQuestList();
  cdTaskType = "interior";
  initTab = ReadArgs<Args>().tab;
  if (initTab == 1) {
    UI->SelectState.Select("admin");
    OpenCdTab("interior");
  } else if (initTab == 0) {
    UI->SelectState.Select("LordQuest");
    SetPage("LordQuest");
    RefreshLordTaskData();
  } else {
    UI->SelectState.Select("union");
    OpenCdTab("union");
  }
  _tabTitleFontSize();
  SetTabPlusFlag("interior");
  SetTabPlusFlag("union");
}

void MainQuestView::Handle() {
  Watch({DataType::TASKS}, &MainQuestView::RefreshLordTaskData);
  Watch({DataType::TIME_TASKS}, &MainQuestView::RefreshCdListData);
  UI->lordQuestButton.onClick.Set(this, [this] {
    UI->SelectState.Select("LordQuest");
    _tabTitleFontSize();
    SetPage("LordQuest");
    RefreshLordTaskData();
  });
  UI->adminQuestButton.onClick.Set(this, [this] {
    UI->SelectState.Select("admin");
    _tabTitleFontSize();
    OpenCdTab("interior");
  });
  UI->guildQuestButton.onClick.Set(this, [this] {
    UI->SelectState.Select("union");
    _tabTitleFontSize();
    OpenCdTab("union");
  });
  UI->specaiPosItem.infoButton.onClick.Set(
      this, [this] { PopupV(PopupKey::MainQuest_quality, UI->specaiPosItem.infoButton); });
  UI->refresnButton.onClick.Set(this, &MainQuestView::UseRefreshGoods);
  UI->advRewardList.onClickItem.Set(this, &MainQuestView::OnAdvRewardTap);
  UI->advRewardList.GetScrollPane().onScrollEnd.Set(this, [this] {
    // Only a scroll begun by OnAdvRewardTap has aniDelay set. The exchange clears it, so later
    // scrolls by the player open nothing.
    if (!std::exchange(aniDelay, false) || !popDelegate) return;
    popDelegate();
  });
}

void MainQuestView::TimeProgress() {
  CheckLeftTime();
  for (auto* item : UI->cdQuestList.Rows<UICDQuestItem>()) {
    if (item->timeDown) item->TimeLeft();
  }
  UITip();
  const int now = GameUtils::NowUTC();
  // An end time of 0 is skipped. With an end of 1000 the test fails at 999 and passes from 1000
  // on.
  if (interiorConfigEventEndTime > 0 && interiorConfigEventEndTime - now < 1) {
    SetTabPlusFlag("interior");
  }
  if (unionConfigEventEndTime > 0 && unionConfigEventEndTime - now < 1) SetTabPlusFlag("union");
}

void MainQuestView::SetPage(const std::string& page) {
  UI->PageState.Select(page);
  UI->specaiPosItem.PageState.Select(page);
}

// Reads SelectState, so call it after each tab change: the chosen tab's title gets 24, the others
// 22.
void MainQuestView::_tabTitleFontSize() {
  const auto size = [this](quest::UITabTitle& tab, std::string_view page) {
    if (const auto title = tab.TitleField()) {
      title->SetFontSize(UI->SelectState.Is(page) ? kSelectedTitleSize : kTitleSize);
    }
  };
  size(UI->lordQuestButton, "LordQuest");
  size(UI->adminQuestButton, "admin");
  size(UI->guildQuestButton, "union");
}

// The renderer indexes lordTaskList with at(), which throws past the end, so code that replaces
// that list must set the row count again.
void MainQuestView::InitLordQuestList() {
  UI->LordQuestList.SetRenderer<UILordQuestItem>(this, [this](int index, UILordQuestItem& item) {
    item.InitData(*this, lordTaskList.at(static_cast<size_t>(index)));
  });
  UI->LordQuestList.SetVirtual();
  UI->LordQuestList.SetNumItems(static_cast<int>(lordTaskList.size()));
}

// Finished quests take precedence: the selection moves to their group if there is one, and keeps
// its index if it was there already. With none left it returns to the first recommended quest,
// whatever category was picked.
void MainQuestView::RefreshLordTaskData() {
  lordTaskList = Inst<QuestCommon>().GetDicLordTask();
  lordTaskcateList.clear();
  for (const auto& group : lordTaskList) lordTaskcateList.push_back(group.key);

  if (HasItem(lordTaskcateList, QuestCommon::COMPLETE)) {
    if (selectCate != QuestCommon::COMPLETE) {
      lordSelectIndex = 0;
      selectCate = std::string(QuestCommon::COMPLETE);
    }
  } else if (lordTaskcateList.empty()) {
    UI->rewardList.SetNumItems(0);
    RefreshAdvReawardList({});
  } else {
    lordSelectIndex = 0;
    selectCate = std::string(QuestCommon::RECOMMEND);
  }
  if (const int at = IndexOf(lordTaskcateList, selectCate); at >= 0) {
    const auto& entries = lordTaskList[static_cast<size_t>(at)].entries;
    // Claiming the last of three leaves index 2 with two entries, and the clamp makes it 1. The
    // group must have at least one entry.
    lordSelectIndex = std::clamp(lordSelectIndex, 0, static_cast<int>(entries.size()) - 1);
    InitRewardList(entries[static_cast<size_t>(lordSelectIndex)].row->Id);
  }
  UI->LordQuestList.SetNumItems(static_cast<int>(lordTaskList.size()));
  // Only the first fill scrolls to the top; later refreshes leave the list where the player has
  // it.
  if (std::exchange(first, false)) UI->LordQuestList.GetScrollPane().ScrollToStart();
  UITip();
}

// Sets the selection, despite the name. Pass refresh as true to have the rows drawn again, which
// is what moves the highlight.
void MainQuestView::ClearSelectFlag(const std::string& key, int index, bool refresh) {
  lordSelectIndex = index;
  selectCate = key;
  if (refresh) UI->LordQuestList.Refresh();
}

// Splits the awards in two: resources go to rewardList, behind a power cell if the task gives
// power, and other things to advRewardList. Soldiers appear in neither. An empty id or a task
// without awards returns early and leaves the panel as it was.
void MainQuestView::InitRewardList(const std::string& tid) {
  if (tid.empty()) return;
  const auto& awards = Config::TaskAwardHashList()[tid];
  if (awards.empty()) return;
  const auto& task = Config::TaskHash()[tid];
  const int powerCells = task->Power > 0 ? 1 : 0;

  std::vector<Ptr<const config::TaskAward>> resources;
  std::vector<torvane::quest::AdvRewardData> extra;
  for (const auto& award : awards) {
    if (Config::ResourceHash().Contains(award->ThingId)) {
      resources.push_back(award);
    } else if (!Config::SoldierHash().Contains(award->ThingId)) {
      extra.push_back({award->ThingId, award->Number});
    }
  }

  // The captures are copies, because cells may be drawn after this method has returned.
  UI->rewardList.SetRenderer<quest::UIRewardItem>(
      this,
      [this, powerCells, power = task->Power, resources](int index, quest::UIRewardItem& cell) {
        cell.plusFlag.Select("false");
        if (powerCells == 1 && index == 0) {
          cell.iconState.Select("power");
          cell.valueTxt.SetText(GameUtils::FormatNumber(power));
          cell.thingId = Config::Constants().PowerId;
          cell.onClick.Set(&cell, [&cell] { PopupV(PopupKey::Task_power, cell); });
          return;
        }
        // The power cell takes index 0 and shifts the rest: with power and two resources the count
        // is 3, and index 2 reads resources[1].
        const auto& award = resources.at(static_cast<size_t>(index - powerCells));
        cell.iconState.Select("thing");
        cell.rewardIcon.InitWithRid(award->ThingId);
        const int value = award->ThingId == Config::ResourceIds().ExpId
                              ? OtherBuff::LordExp(award->Number)
                              : award->Number;
        cell.valueTxt.SetText(GameUtils::FormatNumber(value));
        cell.thingId = award->ThingId;
        ThingPop(award->ThingId, cell);
      });
  const int count = static_cast<int>(resources.size()) + powerCells;
  UI->rewardList.SetNumItems(count);
  UI->rewardList.ResizeToFit(count);
  RefreshAdvReawardList(extra);
}

void MainQuestView::ThingPop(const std::string& thingId, toolkit::Widget& cell) {
  ShowThingInfoOnTap(cell, thingId);
}

void MainQuestView::RefreshAdvReawardList(
    const std::vector<torvane::quest::AdvRewardData>& rewards) {
  auto& list = UI->advRewardList;
  if (rewards.empty()) return list.SetNumItems(0);
  list.GetScrollPane().SetTouchEffect(rewards.size() > 2);
  list.Show<UIAdvRewardItem>(this, rewards, [](UIAdvRewardItem& cell, const auto& reward) {
    cell.reward.InitWithData(reward.typeId, reward.count, false,
                             {STYLE::BORDER_BOTTOM, STYLE::NO_BORDER_BOTTOM});
    cell.reward.SetTitleStyle(TITLE_STYLE::STYLE_WHITE, 22);
    cell.reward.SetTitleOffsetY(-14);
    cell.reward.SetTitleScale(10.0f / 9.0f);
    cell.reward.CommonId = reward.typeId;
  });
}

// A cell fully in view opens its popup at once. One that is cut off is first scrolled in, and the
// popup waits in popDelegate for onScrollEnd.
void MainQuestView::OnAdvRewardTap(int index, toolkit::Widget& cell) {
  auto& pane = UI->advRewardList.GetScrollPane();
  const float x = pane.Position().x;
  const float width = pane.ViewSize().x;
  const std::string id = cell.As<UIAdvRewardItem>().reward.CommonId;
  if (cell.X() >= x - kInViewSlack && cell.X() + cell.Width() <= x + kInViewSlack + width) {
    return ShowThingInfo(cell, id);
  }
  // Flag and action are set before the scroll starts, so its end finds both. The cell may be gone
  // by then, hence the check.
  aniDelay = true;
  popDelegate = Action{this, [cell = Ref<toolkit::Widget>(&cell), id] {
                         if (cell) ShowThingInfo(cell->As<UIAdvRewardItem>().reward.icon, id);
                       }};
  UI->advRewardList.ScrollToView(index, true);
}

bool MainQuestView::LordTaskTip() const { return HasItem(lordTaskcateList, QuestCommon::COMPLETE); }

void MainQuestView::UITip() {
  UI->lordQuestButton.dotTipControl.Select(LordTaskTip() ? "mark" : "hide");
  const int now = GameUtils::NowUTC();
  bool interiorDone = false;
  bool unionDone = false;
  int interiorFree = 0;
  int unionFree = 0;
  const bool inUnion = Data::User()->unionId > 0;
  for (const auto& task : Data::TimeTasks()) {
    const bool interior = task->type == "interior";
    // Any type but interior counts as the alliance's, and is passed over for a player in none.
    if (!interior && !inUnion) continue;
    // A start time of 0 marks a task not yet started, which adds to the number. With an end of
    // 1000 a started one is finished at 1001; until then it changes nothing.
    if (task->startTime > 0) {
      if (task->endTime < now) (interior ? interiorDone : unionDone) = true;
    } else {
      ++(interior ? interiorFree : unionFree);
    }
  }
  SetTabTip(UI->adminQuestButton, interiorDone, interiorFree);
  SetTabTip(UI->guildQuestButton, unionDone, unionFree);
}

// Finished wins over the count: with one task finished and three free, the tab shows the mark and
// not 3.
void MainQuestView::SetTabTip(quest::UITabTitle& tab, bool finished, int freeCount) {
  if (finished) return tab.dotTipControl.Select("mark");
  if (freeCount < 1) return tab.dotTipControl.Select("hide");
  tab.dotTipControl.Select("number");
  tab.numberTip.SetText(std::to_string(freeCount));
}

}  // namespace torvane::hud
