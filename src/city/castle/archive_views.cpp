/*
 * Shows the collection of castle looks and its honour, a closer view of one look, the boosts
 * summed over the collection and the rewards for permanent looks. A tap in the archive hands its
 * filtered, sorted list to the detail view, so the arrows there walk the looks in the order the
 * player saw. Each view sets its lists' renderers in BeforeData; SetNumItems then draws the cells
 * from member lists by index, so those must be filled first. The look, honour and reward cells ask
 * afresh what is owned or reached when they are drawn, while the summed boosts are worked out once
 * at opening.
 */
#include "city/castle/archive_views.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "city/castle/castle_common.h"
#include "city/param_keys.h"
#include "config/tables/buffs.h"
#include "config/tables/city.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/sort_orders.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/reward_cell.h"

namespace torvane::city {
namespace {

// The page that filters nothing; the names of the others must equal the Type of the rows they
// show.
constexpr char kAll[] = "all";

// The keys are text, whose own order would put "10" before "9". By value "10", "9", "100" become
// "9", "10", "100"; a key that is no number counts as 0.
std::vector<std::string> KeysByNumber(const std::vector<std::string>& keys) {
  std::vector<std::string> sorted = keys;
  std::ranges::stable_sort(sorted, std::less(),
                           [](const std::string& key) { return ParseInt(key).value_or(0); });
  return sorted;
}

void ShowAttrLines(Object* owner, toolkit::List& list, std::vector<AppearanceAttr> lines) {
  list.Show<UICommonAttrLabel>(owner, std::move(lines),
                               [](UICommonAttrLabel& label, const AppearanceAttr& attr) {
                                 label.InitWithAttr(attr.buff, attr.value);
                               });
}

}  // namespace

// A cell of the archive.

void UIAppearanceArchiveItem::InitData(const config::Appearance& row, bool noState) {
  aCfgId = row.Id;
  const auto owned = Data::CityAppearanceByAId(row.Id);
  lock.Select(!owned);
  // A look that is not owned gets 0 for both record id and end, which the detail view and
  // TimeProgress read as none.
  aDataId = owned ? owned->id : 0;
  endTime_ = owned ? owned->endTime : 0;
  icon.InitWithId(row.Id);
  rarity.Select(row.Type);
  title.SetText(row.Name);
  honourLabel.SetText(GameUtils::FormatNumber(row.Honor));
  // The detail view's strip asks for no badge. Otherwise the mark of the look in use goes before
  // the time left, so a look in use for a limited term shows no countdown.
  if (noState) return state.Select("none");
  if (CastleCommon::AppearanceIsUsing(row.Id)) return state.Select("mark");
  if (owned && !owned->permanent && owned->endTime >= GameUtils::NowUTC()) {
    // The state comes first, since TimeProgress does nothing in any other. Calling it here fills
    // the label without waiting for the next tick.
    state.Select("time");
    return TimeProgress();
  }
  state.Select("none");
}

void UIAppearanceArchiveItem::TimeProgress() {
  if (endTime_ <= 0 || !state.Is("time")) return;
  const int left = endTime_ - GameUtils::NowUTC();
  validLabel.SetVisible(left >= 1);
  if (left >= 1) {
    validLabel.SetText(
        LocaleText(LocaleKey::Common_leftTime, "[b]" + GameUtils::FormatLeftTime(left) + "[/b]"));
  }
}

// The archive.

std::vector<DataType> AppearanceArchiveView::DataInterests() const {
  return {DataType::CITY_APPEARANCES};
}

void AppearanceArchiveView::BeforeData() {
  UI->imageList.SetRenderer<UIAppearanceArchiveItem>(
      this, [this](int index, UIAppearanceArchiveItem& item) {
        item.InitData(*cfgAppearanceList_.at(static_cast<size_t>(index)), false);
      });
  UI->imageList.OnClickItem<UIAppearanceArchiveItem>(
      this, [this](int, UIAppearanceArchiveItem& item) {
        OpenWindow(ViewId::AppearanceDetailView, {{kAppearance, item.aCfgId},
                                                  {kAppearanceId, item.aDataId},
                                                  {kDataListInView, cfgAppearanceList_}});
      });
}

void AppearanceArchiveView::SetData() {
  UI->permanentLabel.SetText(GameUtils::FormatNumber(CastleCommon::GetPermanentAppearanceCount()));
  UI->timeLimitLabel.SetText(GameUtils::FormatNumber(CastleCommon::GetDealineAppearanceCount()));
  UI->honourLabel.SetText(GameUtils::FormatNumber(CastleCommon::GetCurrentHonor()));
  SetListData();
}

void AppearanceArchiveView::Handle() {
  // A change in the city can move the mark to another look, so the cells are redrawn; the totals
  // are left alone.
  Watch({DataType::CITY}, &AppearanceArchiveView::SetListData);
  UI->tabControl.onChanged.Set(this, &AppearanceArchiveView::SetListData);
  RegisterOpenWindow(UI->rewardButton, ViewId::AppearanceRewardView);
  RegisterOpenWindow(UI->attrButton, ViewId::AppearanceAttrView);
  UI->detailButton.onClick.Set(
      this, [this] { PopupV(PopupKey::Appearance_archiveTip, UI->detailButton); });
}

void AppearanceArchiveView::SetListData() {
  const std::string page = UI->tabControl.SelectedPage();
  // Starts from the full list each time, since the filter below erases rows that another tab may
  // need.
  cfgAppearanceList_ = CastleCommon::GetAppearanceList();
  if (page != kAll) {
    std::erase_if(cfgAppearanceList_, [&](const auto& row) { return row->Type != page; });
  }
  std::ranges::stable_sort(cfgAppearanceList_, CustomAidCompare);
  UI->imageList.SetNumItems(cfgAppearanceList_.size());
  // Goes back to the top after a data update as well as after a change of tab.
  UI->imageList.GetScrollPane().ScrollToStart();
  UI->isEmpty.Select(cfgAppearanceList_.empty());
}

void AppearanceArchiveView::TimeProgress() {
  for (auto* item : UI->imageList.Rows<UIAppearanceArchiveItem>()) item->TimeProgress();
}

// One look.

std::vector<DataType> AppearanceDetailView::DataInterests() const { return {}; }

void AppearanceDetailView::BeforeData() {
  const std::string appearance = ViewParam.Get(kAppearance);
  const int64_t recordId = ViewParam.Get(kAppearanceId);
  // Stays -1 when the look is not in the list; no cell is then selected and the panel is not
  // filled.
  selectIndex_ = -1;
  cfgAppearanceList_ = ViewParam.Get(kDataListInView);
  // The whole catalogue serves only when no list was passed. A passed list that is empty stays
  // empty.
  if (!ViewParam.Contains(kDataListInView)) cfgAppearanceList_ = CastleCommon::GetAppearanceList();
  const auto found =
      std::ranges::find(cfgAppearanceList_, appearance, [](const auto& row) { return row->Id; });
  if (found != cfgAppearanceList_.end()) {
    selectIndex_ = static_cast<int>(found - cfgAppearanceList_.begin());
  }
  UI->appearanceList.SetRenderer<UIAppearanceArchiveItem>(
      this, [this](int index, UIAppearanceArchiveItem& item) {
        item.InitData(*cfgAppearanceList_.at(static_cast<size_t>(index)), true);
        // The strip only shows the player's place; the arrows do the moving.
        item.SetTouchable(false);
      });
  const int count = static_cast<int>(cfgAppearanceList_.size());
  UI->appearanceList.SetNumItems(count);
  if (count > 0 && selectIndex_ >= 0) {
    UI->appearanceList.ScrollToView(selectIndex_, false, true);
    // Setting the index has no click handler behind it here, so the ids and the panel are filled
    // by hand, as in Step.
    UI->appearanceList.SetSelectedIndex(selectIndex_);
    selectCfgId_ = appearance;
    selectDataId_ = recordId;
    UpdateContentWhenSelect();
  }
  UI->leftArrow.SetVisible(count > 1);
  UI->rightArrow.SetVisible(count > 1);
}

void AppearanceDetailView::Handle() {
  Watch({DataType::CITY, DataType::CITY_APPEARANCES, DataType::GOODSS},
        &AppearanceDetailView::Redraw);
  UI->leftArrow.onClick.Set(this, [this] { Step(-1); });
  UI->rightArrow.onClick.Set(this, [this] { Step(1); });
  UI->useButton.onClick.Set(this, [this] {
    SendCommand(CommandType::CASTLE_APPEARANCE, {{kAppearanceId, selectDataId_}});
  });
  UI->contentCom.deadlineCombox.onChanged.Set(this, [this] {
    // Another duration means another item, so both the item's line and the buy button have to
    // follow.
    const std::string goods = SelectedGoods();
    UI->contentCom.ChangeDeadlineHandle(goods);
    UI->buyUseButton.SetVisible(!goods.empty() && UICommon::GetGoodsOwnCount(goods) >= 1);
  });
  UI->buyUseButton.onClick.Set(this, [this] {
    const auto goods = Data::GoodsByGid(SelectedGoods());
    if (goods) SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, goods->id}, {kNumber, 1}});
  });
}

// The selection stays as remembered, even if the look has become owned meanwhile.
void AppearanceDetailView::Redraw() {
  auto& pane = UI->appearanceList.GetScrollPane();
  // Refilling the list can move the strip, so its position is kept and put back last.
  const Vector2 scrolled = pane.Position();
  UI->appearanceList.SetNumItems(cfgAppearanceList_.size());
  UI->appearanceList.SetSelectedIndex(selectIndex_);
  pane.SetPosition(scrolled);
  // UpdateContentWhenSelect reads the look's row untested, so it must not run before a look is
  // chosen.
  if (!selectCfgId_.empty()) UpdateContentWhenSelect();
}

void AppearanceDetailView::Step(int by) {
  const int count = static_cast<int>(cfgAppearanceList_.size());
  if (count == 0) return;
  // Wraps at both ends, and adding count keeps the sum from falling below 0. Of 5 looks, a step
  // back from 0 gives (0 - 1 + 5) % 5 = 4, and a step on from 4 gives 0.
  selectIndex_ = (selectIndex_ + by + count) % count;
  UI->appearanceList.ScrollToView(selectIndex_, true, true);
  UI->appearanceList.SetSelectedIndex(selectIndex_);
  const auto& row = *cfgAppearanceList_.at(static_cast<size_t>(selectIndex_));
  selectCfgId_ = row.Id;
  // The list holds config rows only, so the record id is looked up at each step.
  const auto owned = Data::CityAppearanceByAId(row.Id);
  selectDataId_ = owned ? owned->id : 0;
  UpdateContentWhenSelect();
}

void AppearanceDetailView::UpdateContentWhenSelect() {
  const auto row = Config::AppearanceHash()[selectCfgId_];
  UI->nameLabel.SetText(row->Name);
  // The empty tab is not "shop", so for an owned look the panel shows the time left and offers no
  // durations.
  UI->contentCom.SetData("", selectCfgId_, AppearanceAttrs(row->UseBuffIds, row->UseBuffValues),
                         AppearanceAttrs(row->BuffIds, row->BuffValues),
                         CastleCommon::AppearanceDurations(selectCfgId_), "small");
  if (selectDataId_ >= 1) {
    UI->stateControl.Select(CastleCommon::AppearanceIsUsing(selectCfgId_) ? "isUsing" : "toUse");
    return;
  }
  UI->stateControl.Select("toGain");
  const std::string goods = SelectedGoods();
  UI->buyUseButton.SetVisible(!goods.empty() && UICommon::GetGoodsOwnCount(goods) >= 1);
}

std::string AppearanceDetailView::SelectedGoods() const {
  return CastleCommon::GetAppearanceOfGid(selectCfgId_,
                                          UI->contentCom.deadlineCombox.SelectedIndex());
}

void AppearanceDetailView::TimeProgress() { UI->contentCom.TimeProgress(); }

// The collection's boosts.

void UIAttrGroup::InitData(const std::string& category, const std::vector<AppearanceAttr>& lines) {
  title.SetText(Config::UserBuffCategoryHash()[category]->Title);
  ShowAttrLines(this, attrList, lines);
}

// Rows without a buff give no line. The tier lights up at its exact threshold: 300 honour makes
// the tier of 300 active.
void UIHonourAttrItem::InitData(int needHonour, const config::ConfigList<config::HonorBuff>& rows) {
  needLabel.SetText(GameUtils::FormatNumber(needHonour));
  std::vector<AppearanceAttr> lines;
  for (const auto& row : rows) {
    if (!row->BuffId.empty()) lines.push_back({row->BuffId, row->BuffValue});
  }
  ShowAttrLines(this, attrList, std::move(lines));
  active.Select(CastleCommon::GetCurrentHonor() >= needHonour);
}

// The order of steps matters: the looks' boosts are summed and grouped for the "own" tab, then the
// honour tiers are added to the same sums and all is grouped again. SetData does not add them up
// anew.
void AppearanceAttrView::BeforeData() {
  // Sums by buff, in the order in which the buffs first come.
  std::vector<std::pair<std::string, float>> sums;
  // Two looks that give 5 and 3 of one buff make a single line of 8. The void() after the comma
  // keeps the return type the same on both paths.
  const auto add = [&sums](const std::string& buff, float value) {
    const auto found = std::ranges::find(sums, buff, &std::pair<std::string, float>::first);
    if (found == sums.end()) return sums.emplace_back(buff, value), void();
    found->second += value;
  };
  const auto group = [&sums] {
    Groups groups;
    for (const auto& [buff, value] : sums) {
      const std::string category = Config::UserBuffHash()[buff]->Category;
      auto found = std::ranges::find(groups, category, &Groups::value_type::first);
      // insert returns the place of the new group, so a new and a known category go on with the
      // same line below.
      if (found == groups.end()) found = groups.insert(groups.end(), {category, {}});
      found->second.push_back({buff, value});
    }
    return groups;
  };

  for (const auto& owned : Data::CityAppearances()) {
    const auto row = CastleCommon::FindConfigAppearance(owned->appearance);
    // Counts castle looks only, by what they give while owned; the boosts for use, in UseBuffIds,
    // stay out.
    if (!row || row->UseType != CastleCommon::USETYPE_CASTLE) continue;
    for (const auto& attr : AppearanceAttrs(row->BuffIds, row->BuffValues)) {
      add(attr.buff, attr.value);
    }
  }
  // Must come before the honour is added, or the "own" tab would include it.
  ownGroups_ = group();

  const int honour = CastleCommon::GetCurrentHonor();
  const auto& tiers = Config::HonorBuffHashList();
  for (const std::string& key : tiers.Keys()) {
    // Each tier reached adds its boosts, not just the highest: with 250 honour and tiers at 100,
    // 200 and 300, the first two count.
    if (honour < ParseInt(key).value_or(0)) continue;
    for (const auto& row : tiers[key]) {
      if (!row->BuffId.empty()) add(row->BuffId, row->BuffValue);
    }
  }
  honorKeyList_ = KeysByNumber(tiers.Keys());
  allGroups_ = group();

  UI->honourAttrList.SetRenderer<UIHonourAttrItem>(this, [this](int index, UIHonourAttrItem& item) {
    const std::string& key = honorKeyList_.at(static_cast<size_t>(index));
    item.InitData(ParseInt(key).value_or(0), Config::HonorBuffHashList()[key]);
  });
  UI->attrList.SetRenderer<UIAttrGroup>(this, [this](int index, UIAttrGroup& item) {
    // Has to agree with the choice in TabChange, which sets the number of cells from the same
    // groups.
    const Groups& groups = UI->tabControl.Is("own") ? ownGroups_ : allGroups_;
    const auto& [category, lines] = groups.at(static_cast<size_t>(index));
    item.InitData(category, lines);
  });
}

void AppearanceAttrView::SetData() {
  UI->honourLabel.SetText(GameUtils::FormatNumber(CastleCommon::GetCurrentHonor()));
  TabChange();
}

void AppearanceAttrView::Handle() {
  UI->tabControl.onChanged.Set(this, &AppearanceAttrView::TabChange);
}

void AppearanceAttrView::TabChange() {
  // Tiers are listed whether reached or not, so this tab does without the empty notice.
  if (UI->tabControl.Is("honour")) {
    UI->emptyCom.SetVisible(false);
    UI->honourAttrList.SetNumItems(honorKeyList_.size());
    UI->honourAttrList.GetScrollPane().ScrollToStart();
    return;
  }
  const Groups& groups = UI->tabControl.Is("own") ? ownGroups_ : allGroups_;
  UI->emptyCom.SetVisible(groups.empty());
  UI->attrList.SetVisible(!groups.empty());
  if (groups.empty()) return;
  UI->attrList.SetNumItems(groups.size());
  UI->attrList.GetScrollPane().ScrollToStart();
}

// The rewards for collecting.

void UIAppearanceRewardItem::Init(
    int count, const config::ConfigList<config::PermanentAppearanceAwards>& rows) {
  title.SetText(LocaleText(LocaleKey::Appearance_havePermanent,
                           toolkit::Markup::Size(24, toolkit::Markup::Highlight(ToText(count)))));
  rewards.Show<UICommonReward>(this, rows.Array, [](UICommonReward& cell, const auto& row) {
    cell.InitWithData(row->ThingId, row->ThingNumber);
  });
  const auto claimed = CommaList(Data::UserPersonalData()->permanentAppearanceAwards);
  // Whole entries are compared, so with "5,10" claimed the reward for 10 is found but one for 1 is
  // not. This test comes first, as a claimed reward has usually reached its count too.
  if (std::ranges::count(claimed, std::to_string(count)) > 0) {
    state.Select("claimed");
  } else {
    // With 9 permanent looks the reward for 10 is "none"; with 10 it becomes "claim".
    state.Select(CastleCommon::GetPermanentAppearanceCount() < count ? "none" : "claim");
  }
  // Set replaces the handler from an earlier Init of this cell, and count is captured by value
  // because it ends with this call.
  claimButton.onClick.Set(this, [count] {
    SendCommand(CommandType::GET_PERMANENT_APPEARANCE_AWARDS, {{kNumber, count}});
  });
}

void AppearanceRewardView::BeforeData() {
  countKeyList_ = KeysByNumber(Config::PermanentAppearanceAwardsHashList().Keys());
  // Keeps the list still when a cell at its edge is tapped, as when claiming.
  UI->rewardList.SetScrollItemToViewOnClick(false);
  UI->rewardList.SetRenderer<UIAppearanceRewardItem>(
      this, [this](int index, UIAppearanceRewardItem& item) {
        const std::string& key = countKeyList_.at(static_cast<size_t>(index));
        item.Init(ParseInt(key).value_or(0), Config::PermanentAppearanceAwardsHashList()[key]);
      });
}

// Setting the number again redraws the cells, which brings their claim states up to date.
void AppearanceRewardView::SetData() { UI->rewardList.SetNumItems(countKeyList_.size()); }

}  // namespace torvane::city
