/*
 * Shows the candidate awards of each festival tier and, once the event has ended, lets the player
 * choose one a tier and claim them together. BeforeData loads the event, the awards and the
 * gauntlet, then counts the tiers before it builds the rows, because InitList and SetClaimMark
 * read those counts. A choice is kept both in its row and in LocalCache, so a reopened view can
 * restore it. Changes to a choice lead to SetClaimMark, and GetBtn_OnClick sends the chosen things
 * with their columns.
 */
#include "activity/festival/union_award_view.h"

#include <algorithm>

#include "activity/param_keys.h"
#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/config_data.h"
#include "rules/activity_common.h"
#include "rules/qualities.h"
#include "toolkit/scroll_pane.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

// Rows get this many cells even when a tier offers fewer candidates; the spare cells are shown
// locked.
constexpr int kCandidates = 3;
constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";

// Both ends of the period count as running, and an absent event means no boost.
bool AwardBoostRunning() {
  const auto event =
      Inst<LocalCache>().GetUserConfigEvent(Config::ConfigEventIds().UnionFestAwardPlusId);
  const int now = GameUtils::NowUTC();
  return event && event->startTime <= now && event->endTime >= now;
}

}  // namespace

void UnionGMoAwardView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _eid = args.eid;
  _eventId = args.eventId;
  _commonEvnet = Data::GetCommonEventById(_eventId, _eid);
  _cfgEvent = Config::EventHash()[_eid];
  // An event that can't be found counts as in progress, so nothing can be chosen or claimed for
  // it.
  state = _commonEvnet && _commonEvnet->state == proto::CommonEvent::EventState::STATE_END
              ? State::End
              : State::InProgress;
  const auto mine = Data::UserUnionFest();
  // Semicolons part the tiers and InitList splits each tier again: "4,7,9;2,5,8" gives the first
  // tier candidates 4, 7 and 9.
  awards = CommaList(mine->awards, ';');
  const std::string eventGauntlet = ActivityCommon::GetEventGauntlet();
  unionFestGauntlet = Config::UnionFestGauntletHash()[eventGauntlet];
  levelName = unionFestGauntlet->Name;
  awardPlusFlag = AwardBoostRunning();
  SetCurrentStage(Data::UnionFest()->point);

  UI->LeagueLevelbtn.type.Select("unionFest");
  UI->LeagueLevelbtn.festGauntlet.Select(unionFestGauntlet->Quality);
  UI->topPlusFlag.SetVisible(awardPlusFlag);
  UI->titleLabel.SetText(Format(kTitleFormat, UI->titleLabel.GetText()));
  UI->GiftBtn.SetTouchable(false);

  UI->list.RemoveChildrenToPool();
  // Without awards or a gauntlet the list stays empty, and the in-progress layout is used even
  // after the end, which keeps the claim button hidden.
  if (Trim(mine->awards).empty() || eventGauntlet.empty()) {
    ShowInProgressView();
    SetClaimMark();
    return;
  }
  state == State::End ? ShowEndView() : ShowInProgressView();
  // The box colours follow the leagues: the event's tiers, then those of the league above.
  const auto& leagues = Config::UnionFestGauntletHash();
  // The walk starts at the first league in the table and climbs at most one league a row. If that
  // league has 3 tiers and the next has 5, rows 0 to 2 take the first colour and rows 3 and 4 the
  // second.
  tempunionFestGauntlet = leagues.begin() != leagues.end() ? *leagues.begin() : unionFestGauntlet;
  boxColor = tempunionFestGauntlet->Quality;
  for (int i = 0; i < limitStage; ++i) {
    if (i >= tempunionFestGauntlet->AwardTier && !tempunionFestGauntlet->NextGauntlet.empty()) {
      tempunionFestGauntlet = leagues[tempunionFestGauntlet->NextGauntlet];
      boxColor = tempunionFestGauntlet->Quality;
    }
    auto& row = UI->list.AddRow<UIUnionGMo_ListItem>();
    row.boxColor = boxColor;
    InitList(row, i);
  }
  SetClaimMark();
}

// How many tiers show, how many the event has, and how many were reached.
void UnionGMoAwardView::SetCurrentStage(int point) {
  const auto& leagues = Config::UnionFestGauntletHash();
  // The league with no successor is the top one, and its tier count is the upper limit.
  limitStage = 0;
  for (const auto& league : leagues) {
    if (league->NextGauntlet.empty()) {
      limitStage = league->AwardTier;
      break;
    }
  }
  // Below the top, only the next league's tiers are shown as a preview. With 5 tiers here, 7 in
  // the next league and 10 at the top, 7 rows appear.
  if (unionFestGauntlet->AwardTier < limitStage && !unionFestGauntlet->NextGauntlet.empty()) {
    limitStage = leagues[unionFestGauntlet->NextGauntlet]->AwardTier;
  }
  completeStage = 0;
  const auto& points = Config::UnionFestPointList();
  for (int k = 0; k < points.size(); ++k) {
    // Keeps the last threshold met, so the list must ascend: with 100, 250 and 400, a score of 300
    // gives 2.
    if (points[k]->Point <= point) completeStage = k + 1;
  }
  // Points may pass more thresholds than the league awards, and those extra tiers can't be
  // claimed.
  completeStage = std::min(completeStage, unionFestGauntlet->AwardTier);
  currentMaxStage = unionFestGauntlet->AwardTier;
}

// A tier is locked when the league or the player's awards don't reach it, and grey when it is
// offered but its points aren't reached yet. With 5 league tiers and 3 completed, rows 3 and 4 are
// grey and row 5 is locked, provided awards exist for the first five.
void UnionGMoAwardView::InitList(UIUnionGMo_ListItem& row, int index) {
  row.rowIndex = index;
  // Rows are reused from the pool, so an earlier choice must be wiped before the cells are set up.
  row.lastSelectIndex = -1;
  row.hasSelect = false;
  row.thingid.clear();
  row.num.SetText(std::to_string(index + 1));
  row.plusFlag.SetVisible(awardPlusFlag);
  row.list.RemoveChildrenToPool();
  std::vector<std::string> candidates;
  bool locked = true;
  bool grey = false;
  const auto& tier = Config::UnionFestTierAwardHashList()[std::to_string(index + 1)];
  if (index < static_cast<int>(awards.size()) && index < currentMaxStage) {
    candidates = CommaList(awards[index]);
    locked = false;
    grey = index >= completeStage;
  }
  row.bMask.SetVisible(locked || grey);
  for (int c = 0; c < kCandidates; ++c) {
    auto& cell = row.list.AddRow<UIUnionGMo_ListItem_GCom>();
    Ptr<const config::UnionFestTierAward> award;
    if (!locked && c < static_cast<int>(candidates.size())) {
      // An id that doesn't parse leaves award null, which locks that one cell and not the whole
      // tier.
      const auto at = ParseInt(candidates[c]);
      if (at) award = tier.Find(*at);
    }
    InitChildButton(row, cell, c, award, locked || !award, grey);
  }
}

void UnionGMoAwardView::InitChildButton(UIUnionGMo_ListItem& row, UIUnionGMo_ListItem_GCom& cell,
                                        int column, Ptr<const config::UnionFestTierAward> award,
                                        bool locked, bool grey) {
  auto& button = cell.gBtn;
  button.rowitem = &row;
  button.boxClolor.Select(row.boxColor);
  button.SetSelected(false);
  button.onChanged.Clear();
  if (locked) {
    cell.c1.SelectIndex(0);
    cell.lockGLodaer.onClick.Set(
        this, [] { PlainTips(LocaleText(LocaleKey::UnionGMoAward_leveltips), TIPSICON::NORMAL); });
    button.lockimg.SetVisible(true);
    button.thingGroup.SetVisible(false);
    button.highlight.SetVisible(false);
    button.thingid.clear();
    // Below this point award is not null, because InitList passes locked whenever it found none.
    return;
  }
  button.thingGroup.SetVisible(true);
  button.onChanged.Set(this, [this, &button] { ItemChildBtn_OnChanged(button); });
  if (!award->ThingId.empty()) {
    button.thingIcon.InitWithTid(award->ThingId);
    button.thingid = award->ThingId;
    button.num.SetText("x" + GameUtils::FormatThousandNumber(award->ThingNumber));
  }
  const bool choosable = !grey && state == State::End;
  button.isGray = grey;
  if (choosable) {
    cell.c1.SelectIndex(1);
    const auto& chosen = Inst<LocalCache>().unionFestAwardDict;
    const auto found = chosen.find(row.rowIndex);
    if (found != chosen.end() && found->second == column) {
      button.SetSelected(true);
      // Called directly so that the row records the restored choice. The cell is already in the
      // row's list, which the column search relies on; a repeated call would only write the same
      // values.
      ItemChildBtn_OnChanged(button);
    }
  } else {
    cell.c1.SelectIndex(0);
    cell.lockGLodaer.onClick.Set(this, [this, &row, &button] { GoodsIcon_OnClick(row, button); });
  }
  button.thingIcon.onClick.Set(this, [this, &row, &button](toolkit::EventContext& context) {
    // The icon lies inside the button, so without this a tap for details could also toggle the
    // choice.
    context.StopPropagation();
    GoodsIcon_OnClick(row, button);
  });
  button.highlight.SetVisible(state == State::End && !grey);
  button.lockimg.SetVisible(false);
}

// One choice a tier: choosing a cell gives up the tier's other choice.
void UnionGMoAwardView::ItemChildBtn_OnChanged(UIUnionGMo_ListItem_Btn& button) {
  if (button.isGray || !button.rowitem) return;
  auto& row = *button.rowitem;
  const auto buttons = row.list.Rows<UIUnionGMo_ListItem_GCom>();
  int column = 0;
  for (int c = 0; c < static_cast<int>(buttons.size()); ++c) {
    if (&buttons[c]->gBtn == &button) column = c;
  }
  auto& chosen = Inst<LocalCache>().unionFestAwardDict;
  if (button.IsSelected()) {
    // Moving from column 0 to column 2 switches cell 0 off, then stores 2 in the row and the
    // cache.
    if (row.lastSelectIndex >= 0 && row.lastSelectIndex != column &&
        row.lastSelectIndex < static_cast<int>(buttons.size())) {
      buttons[row.lastSelectIndex]->gBtn.SetSelected(false);
    }
    row.lastSelectIndex = column;
    row.hasSelect = true;
    row.thingPosition = column;
    row.thingid = button.thingid;
    chosen[row.rowIndex] = column;
  } else if (row.lastSelectIndex == column) {
    // Only the row's current choice may clear it; a late change from another cell is ignored and
    // can't erase a newer choice.
    row.lastSelectIndex = -1;
    row.hasSelect = false;
    chosen.erase(row.rowIndex);
  }
  SetClaimMark();
}

// Uses the claim button's visibility as the sign that the event has ended, so the layout must be
// set first. Rows from completeStage on don't count: with 3 completed, only rows 0 to 2 need a
// choice.
void UnionGMoAwardView::SetClaimMark() {
  bool ready = UI->GetBtn.IsVisible();
  for (auto* row : UI->list.Rows<UIUnionGMo_ListItem>()) {
    if (row->rowIndex < completeStage && !row->hasSelect) ready = false;
  }
  UI->claimFlag.SetVisible(ready);
}

void UnionGMoAwardView::ShowInProgressView() {
  UI->GetBtn.SetVisible(false);
  UI->claimFlag.SetVisible(false);
  UI->tip_time.SetVisible(false);
  UI->Tip_Bottom.SetVisible(true);
}

void UnionGMoAwardView::ShowEndView() {
  UI->GetBtn.SetVisible(true);
  UI->tip_time.SetVisible(true);
  UI->claimFlag.SetVisible(false);
  UI->Tip_Bottom.SetVisible(false);
}

// Sends nothing until every completed tier listed has a choice. The two lists run in parallel in
// row order, and positions are zero-based columns: the first and third cells of two tiers give 0
// and 2.
void UnionGMoAwardView::GetBtn_OnClick() {
  std::vector<std::string> things;
  std::vector<int32_t> positions;
  for (auto* row : UI->list.Rows<UIUnionGMo_ListItem>()) {
    if (row->rowIndex >= completeStage) continue;
    if (!row->hasSelect) {
      return PlainTips(LocaleText(LocaleKey::UnionGMoAward_choicetips), TIPSICON::NORMAL);
    }
    things.push_back(row->thingid);
    positions.push_back(row->thingPosition);
  }
  SendCommand(CommandType::COLLECT_UNION_FEST_AWARD,
              {{kThingIdList, things}, {kTierPosition, positions}});
}

// A tier cut at the list's edge scrolls into view before its award tells what it is.
void UnionGMoAwardView::GoodsIcon_OnClick(UIUnionGMo_ListItem& row,
                                          UIUnionGMo_ListItem_Btn& button) {
  if (button.thingid.empty()) return;
  auto& pane = UI->list.GetScrollPane();
  if (pane.IsChildWhollyInView(row)) {
    PopupV(CreateThingInfo(this, button.thingid), button.thingIcon);
    return;
  }
  // The request is stored before the scroll starts, since OnScrollEnd reads it. The list ignores
  // touches meanwhile, so a second tap can't replace it.
  _needScrollOnClick = true;
  _needOnClickgid = button.thingid;
  _needOnClickItem = &button.thingIcon;
  UI->list.SetTouchable(false);
  pane.ScrollToView(row, true);
}

void UnionGMoAwardView::OnScrollEnd() {
  // The player's own scrolling ends here too; the flag lets only a scroll started by a tap open
  // the popup.
  if (!_needScrollOnClick) return;
  _needScrollOnClick = false;
  UI->list.SetTouchable(true);
  if (_needOnClickItem) PopupV(CreateThingInfo(this, _needOnClickgid), *_needOnClickItem);
}

void UnionGMoAwardView::Handle() {
  UI->GetBtn.onClick.Set(this, &UnionGMoAwardView::GetBtn_OnClick);
  UI->list.GetScrollPane().onScrollEnd.Set(this, &UnionGMoAwardView::OnScrollEnd);
  UI->LeagueLevelbtn.onClick.Set(this, [this] {
    Popup(PopupKey::UnionFest_stageTip, UI->LeagueLevelbtn,
          UICommon::GetColorCodeByQuality(unionFestGauntlet->Quality), unionFestGauntlet->Name,
          unionFestGauntlet->QuestAttempt, unionFestGauntlet->AwardTier);
  });
}

void UnionGMoAwardView::TimeProgress() {
  if (!_commonEvnet) return;
  // Counts to the moment the event disappears, not to its end. An end of 1000 with Disappear 600
  // leaves 100 at 1500, and from 1600 on it shows zero.
  const int left = _commonEvnet->endTime + _cfgEvent->Disappear - GameUtils::NowUTC();
  UI->time.SetText(GameUtils::FormatLeftTime(std::max(0, left)));
}

}  // namespace torvane::activity
