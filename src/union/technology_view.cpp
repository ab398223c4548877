/*
 * Shows the alliance's technologies in groups that fold, and the window in which members donate to
 * one of them. The row and the window both derive their state from the technology's record and the
 * configuration: finished, being researched, open for donations, or full and waiting for research.
 * Clicks send commands and leave the local records alone, so the display changes when new data
 * arrives. Time passes down from the screen through its groups to the rows under research, while
 * the window keeps its own countdowns.
 */
#include "union/technology_view.h"

#include <algorithm>

#include "base/format.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/things.h"
#include "rules/union_common.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/quick_buy.h"
#include "ui/ui_effect.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

// SetExtend multiplies this by the number of rows, so it has to match the height of a technology's
// row with its gap.
constexpr float kRowHeight = 108;

bool CanResearch() {
  return UnionCommon::CheckPrivilege(Config::UnionPrivilegeIds().ResearchUnionTechnologyId, true);
}

// A technology without a record can't be under research, so null gives false and callers need no
// test of their own.
bool Upgrading(const Ptr<proto::UnionTechnology>& record) {
  return record && record->state == proto::UnionTechnology::StateType::STATE_UPGRADING;
}

void ShowPoints(toolkit::ProgressBar& bar, toolkit::Text& value,
                const UnionCommon::TechnologyPoints& points) {
  bar.SetMax(static_cast<double>(points.need));
  bar.SetValue(static_cast<double>(points.Shown()));
  value.SetText(UIUitls::OfLimit(points.Shown(), points.need));
}

// The last level has no further goal to measure against, so the bar is filled as 1 of 1 and the
// numbers are left out.
void ShowFull(toolkit::ProgressBar& bar, toolkit::Text& value) {
  bar.SetMax(1);
  bar.SetValue(1);
  value.SetText("");
}

// Needs a record, so callers test for null. With a start of 1000, an end of 1600 and a present
// time of 1300, 300 seconds are left of 600 and the bar stands at 50. Past the end, the time left
// is held at 0 and the bar at 100.
void ShowResearch(const Ptr<proto::UnionTechnology>& record, toolkit::ProgressBar& bar,
                  toolkit::Text& value) {
  const int left = std::max(0, record->stateEndTime - GameUtils::NowUTC());
  // Converted before subtracting, so the share below is not cut by integer division. A span of
  // zero or less gives an empty bar instead of a division by zero.
  const double length = static_cast<double>(record->stateEndTime) - record->stateStartTime;
  bar.SetMax(100);
  bar.SetValue(length > 0 ? (length - left) * 100 / length : 0);
  value.SetText(GameUtils::FormatLeftTime(left));
}

void SendResearch(int64_t technologyId) {
  SendCommand(CommandType::RESEARCH_UNION_TECHNOLOGY, {{kTechnologyId, technologyId}});
}

// How the effect of a level reads, or nothing for an effect that shows no number.
std::string EffectText(const config::UnionTechnology& row, float value) {
  using namespace GameUtils;
  const std::string number = FormatThousandNumber(value);
  // A technology with a description of its own reads as a gain, whatever buff it may also name.
  if (!row.Description.empty()) return FormatPlus(number);
  if (row.Buff.empty()) return "";
  const auto buff = Config::UserBuffHash().Find(row.Buff);
  if (!buff) return "";
  if (buff->Type == "valueBuff") return FormatPlus(number);
  if (buff->Type == "valueDeBuff") return FormatMinus(number);
  // The table's value is used as it stands, with no multiplication by 100 here; the percent format
  // goes on first and the sign around it.
  if (buff->Type == "percentBuff") return FormatPlus(FormatPercent(number));
  if (buff->Type == "percentDeBuff") return FormatMinus(FormatPercent(number));
  return "";
}

}  // namespace

// A technology's row.

void UITechnologyItem::InitWithTech(const std::string& tid) {
  Tid = tid;
  techIcon.InitWithTid(tid);
  const int top = UnionCommon::TechnologyUpgradeMaxLevel(tid);
  // The handler reads TechnologyId at the time of the click, so it can be set here before the id
  // is filled in below.
  researchButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();  // not the donation window too
    SendResearch(TechnologyId);
  });
  const auto row = Config::UnionTechnologyHash().Find(tid);
  if (!row) return;
  nameLabel.SetText(row->Name);
  dataUnionTech = Data::UnionTechnologyByTid(tid);
  // Without a record the technology counts as level 0 with no points, and its id is 0.
  TechnologyId = dataUnionTech ? dataUnionTech->id : 0;
  const int level = dataUnionTech ? dataUnionTech->level : 0;
  levelLabel.SetText(GameUtils::FormatLevel(level));
  if (level < top) nextLevelLabel.SetText(GameUtils::FormatLevel(level + 1));
  recommendIcon.SetVisible(dataUnionTech && dataUnionTech->recommend);
  // Has to come before the other states: a finished technology has no next step, and the lookup by
  // level at the end relies on level being below top.
  if (level >= top) {
    stateControl.Select("top");
    return ShowFull(pointProgress, pointValue);
  }
  if (Upgrading(dataUnionTech)) {
    stateControl.Select("queue");
    // The row is filled again whenever its data is refreshed; a running animation is left alone so
    // that it doesn't jump back to its start.
    if (!t0.IsPlaying()) t0.Play({.times = -1});
    return TimeCountDown();
  }
  const auto points =
      UnionCommon::TechnologyProgress(tid, level, dataUnionTech ? dataUnionTech->point : 0);
  ShowPoints(pointProgress, pointValue, points);
  // Points still short of the need keep the row open for donations. Once they are complete, the
  // row waits for someone with the privilege, and others see the state without the button.
  if (!points.Complete()) return stateControl.Select("donate");
  stateControl.Select("research");
  researchButton.SetVisible(CanResearch());
  // The entry at index level describes the step up from that level: at level 3, entry 3 holds the
  // time to reach level 4.
  researchButton.SetText(
      GameUtils::FormatLeftTime(Config::UnionTechnologyUpgradeHashList()[tid][level]->Time));
}

void UITechnologyItem::TimeCountDown() {
  if (dataUnionTech) ShowResearch(dataUnionTech, queueProgress, queueValue);
}

// A group.

void UITechnologyGroup::InitWithRecommend() {
  typeIcon.rankState.Select("recommend");
  groupNameLabel.SetText(LocaleText(LocaleKey::UnionTechnology_recommend));
  technologyIds.clear();
  for (const auto& record : UnionCommon::GetRecommendUnionTechnologys()) {
    technologyIds.push_back(record->tid);
  }
  // Set outright because this group has no unlock condition; a lock left from showing a stage
  // before would otherwise stay and block the clicks.
  lockControl.Select("none");
  clickArea.SetTouchable(true);
  InitCommon();
}

void UITechnologyGroup::InitWithGroup(int stage) {
  groupNameLabel.SetText(LocaleText(LocaleKey::UnionTechnology_stage, stage));
  typeIcon.rankState.Select(ToText(stage));
  technologyIds.clear();
  for (const auto& row : UnionCommon::GetUnionTechnologysByStage(stage)) {
    technologyIds.push_back(row->Id);
  }
  // Must run before the lock is examined: it unfolds any group that has technologies, and the lock
  // below then overrules that.
  InitCommon();
  // Conditions are stored from index 0, so stage 1 looks up entry 0. A stage without an entry is
  // open from the start.
  const auto unlock = Config::UnionTechnologyStageUnlockList().Find(stage - 1);
  if (!unlock) {
    lockControl.Select("none");
    clickArea.SetTouchable(true);
    return;
  }
  const int total = UnionCommon::TechnologyTotalLevel();
  // Reaching the required total is enough: with 20 needed, 19 keeps the stage locked and 20 opens
  // it.
  const bool locked = total < unlock->UnlockTechnologyLevel;
  lockControl.Select(locked ? "locked" : "none");
  if (locked) {
    lockLabel.SetText(GameUtils::FormatThousandNumber(unlock->UnlockTechnologyLevel));
    totalLevelNNow.SetText(GameUtils::FormatThousandNumber(total));
  }
  // A locked stage stays folded, and the click area is switched off as well so that it can't be
  // unfolded by hand.
  _isExtend = !locked;
  SetExtend();
  clickArea.SetTouchable(!locked);
}

void UITechnologyGroup::InitCommon() {
  technologyList.SetRenderer<UITechnologyItem>(this, [this](int index, UITechnologyItem& row) {
    // Guards against being asked for a row beyond the ids; ssize keeps the comparison with the int
    // index signed.
    if (index < std::ssize(technologyIds)) row.InitWithTech(technologyIds[index]);
  });
  technologyList.OnClickItem<UITechnologyItem>(this, [](int, UITechnologyItem& row) {
    OpenWindow(ViewId::UnionDonateView, {{kTid, row.Tid}});
  });
  // A group without technologies starts folded, as there is nothing to unfold.
  _isExtend = !technologyIds.empty();
  SetExtend();
  clickArea.onClick.Set(this, [this] {
    _isExtend = !_isExtend;
    SetExtend();
  });
}

// Folding removes the rows instead of hiding them, and the height is set by hand to suit: three
// rows take 324, a folded group 0.
void UITechnologyGroup::SetExtend() {
  const int count = _isExtend ? static_cast<int>(technologyIds.size()) : 0;
  technologyList.SetNumItems(count);
  technologyList.SetHeight(count * kRowHeight);
  extendControl.Select(_isExtend ? "extend" : "none");
}

// Rows that are not under research are passed over. A folded group has no rows, so it costs
// nothing here.
void UITechnologyGroup::TimeProgress() {
  for (UITechnologyItem* row : technologyList.Rows<UITechnologyItem>()) {
    if (row->stateControl.Is("queue")) row->TimeCountDown();
  }
}

// Refills the rows that exist without setting their number, so the group stays folded or unfolded
// as the player left it.
void UITechnologyGroup::RefreshTech() {
  for (UITechnologyItem* row : technologyList.Rows<UITechnologyItem>()) row->RefreshTech();
}

// The screen.

namespace {

// Returns ids and not records, so that two lists can be compared by value. Their order counts: the
// same technologies in another order are a difference.
std::vector<std::string> RecommendedTids() {
  std::vector<std::string> tids;
  for (const auto& record : UnionCommon::GetRecommendUnionTechnologys())
    tids.push_back(record->tid);
  return tids;
}

}  // namespace

void UnionTechnologyView::BeforeData() {
  auto& groups = UI->techGroupList;
  groups.SetScrollItemToViewOnClick(false);
  groups.SetRenderer<UITechnologyGroup>(this, [](int index, UITechnologyGroup& group) {
    // The index doubles as the stage number: 0 is the recommended group, 1 to 3 are the stages.
    if (index == 0) {
      group.InitWithRecommend();
    } else {
      group.InitWithGroup(index);
    }
  });
  UI->unionCoinIcon.InitWithRid(Config::ResourceIds().UnionCoinsId);
  // Remembered as the groups are first drawn, so that SetData can tell whether the recommendations
  // have changed since.
  _recommended = RecommendedTids();
  groups.SetNumItems(4);
}

void UnionTechnologyView::SetData() {
  UIUitls::Set(UI->unionCoinsLabel, Data::UserResource()->unionCoins);
  // Another set of recommendations, even of the same size, is another group.
  if (auto now = RecommendedTids(); now != _recommended) {
    _recommended = std::move(now);
    // Setting the number again has all the groups filled anew, which also resets their folding.
    // With unchanged recommendations the loop below refreshes the rows alone and leaves the
    // folding as it is.
    return UI->techGroupList.SetNumItems(4);
  }
  for (UITechnologyGroup* group : UI->techGroupList.Rows<UITechnologyGroup>()) group->RefreshTech();
}

void UnionTechnologyView::Handle() {
  UI->detailButton.onClick.Set(this,
                               [this] { Popup(PopupKey::UnionTechnology_tips, UI->detailButton); });
}

void UnionTechnologyView::TimeProgress() {
  for (UITechnologyGroup* group : UI->techGroupList.Rows<UITechnologyGroup>()) {
    group->TimeProgress();
  }
}

// The donation window.

void UnionDonateView::HandleDataChange(DataType type) {
  // A change to the player may bring or take away the research privilege, which decides the two
  // recommendation buttons. The rest of the window is not redrawn for it.
  if (type == DataType::USER) {
    return RegisterDataHandler({this, &UnionDonateView::SetRecommendButtons});
  }
  BaseView::HandleDataChange(type);
}

void UnionDonateView::BeforeData() {
  _tid = ReadArgs<Args>().tid;
  UI->techIcon.InitWithTid(_tid);
  const auto row = Config::UnionTechnologyHash()[_tid];
  UI->techName.SetText(row->Name);
  std::string description = row->Description;
  // A technology without a text of its own borrows the description of its buff; if it names no
  // buff either, the field stays empty.
  if (description.empty() && !row->Buff.empty()) {
    if (const auto buff = Config::UserBuffHash().Find(row->Buff)) description = buff->Description;
  }
  UI->techDesc.SetText(description);
  UI->rewardIcon.InitWithRid(Config::ResourceIds().UnionCoinsId);
  UI->rewardCoinLabel.SetText(
      GameUtils::FormatThousandNumber(Config::Constants().DonationUnionCoins));
}

void UnionDonateView::SetData() {
  // Fetched anew on each pass and possibly null, in which case the level, the points and the id
  // all count as 0.
  dataUnionTech = Data::UnionTechnologyByTid(_tid);
  _technologyId = dataUnionTech ? dataUnionTech->id : 0;
  const int level = dataUnionTech ? dataUnionTech->level : 0;
  const int64_t point = dataUnionTech ? dataUnionTech->point : 0;
  const int top = UnionCommon::TechnologyUpgradeMaxLevel(_tid);
  const auto& rows = Config::UnionTechnologyUpgradeHashList()[_tid];
  UI->techLevel.SetText(GameUtils::FormatLevel(level));
  UI->recommendIcon.SetVisible(dataUnionTech && dataUnionTech->recommend);

  float cur = 0;
  float next = 0;
  if (dataUnionTech && level >= 0 && level <= top) {
    // Row n holds the step from level n to n + 1, so the present effect sits one row back: at
    // level 3 it comes from row 2 and the next from row 3. Level 0 has no present effect and shows
    // that of row 0 as next.
    if (level >= 1) cur = rows[level - 1]->EffectValue.value_or(0);
    if (level < top) {
      techNextUpgrade = rows[level];
      next = techNextUpgrade->EffectValue.value_or(0);
    }
  } else if (!dataUnionTech && top > 0) {
    techNextUpgrade = rows[0];
    next = techNextUpgrade->EffectValue.value_or(0);
  }
  UI->nextLvGp.SetVisible(level < top);
  const auto& row = *Config::UnionTechnologyHash()[_tid];
  const auto effect = [&row](float value) { return EffectText(row, value); };
  UI->curLvValue.SetText(effect(cur));
  UI->nextLvValue.SetText(effect(next));

  std::optional<LocaleKey> stateKey;
  // A top of 0 means that the technology has no steps at all, which must not pass for finished.
  if (level == top && top != 0) {
    UI->stateControl.Select("top");
    ShowFull(UI->pointProgress, UI->pointValue);
  } else if (Upgrading(dataUnionTech)) {
    UI->stateControl.Select("queue");
    UI->levelLabel.SetText(GameUtils::FormatLevel(level));
    UI->nextLevelLabel.SetText(GameUtils::FormatLevel(level + 1));
    stateKey = LocaleKey::UnionDonate_researching;
    TimeCountDown();
  } else if (techNextUpgrade) {
    const auto points = UnionCommon::TechnologyProgress(_tid, level, point);
    ShowPoints(UI->pointProgress, UI->pointValue, points);
    // An unfinished total offers both ways to donate, with the price of the next step. A complete
    // one turns the window over to research.
    if (!points.Complete()) {
      UI->stateControl.Select("donate");
      UI->pointLabel.SetText(GameUtils::FormatThousandNumber(techNextUpgrade->DonationPoint));
      UI->diamondDonateButton.SetText(
          GameUtils::FormatThousandNumber(UnionCommon::DonateNeedDiamond()));
      UIButton::InitWithResource(UI->resDonateButton, techNextUpgrade->ResourceId);
      UI->resDonateButton.SetText(GameUtils::FormatThousandNumber(techNextUpgrade->ResourceNumber));
      SetDonationLog();
    } else {
      UI->stateControl.Select("research");
      UI->researchButton.SetVisible(CanResearch());
      UI->researchButton.SetText(GameUtils::FormatLeftTime(techNextUpgrade->Time));
      stateKey = LocaleKey::UnionDonate_full;
    }
  }
  if (stateKey) {
    // The key is set just for running research and for full points. Members without the privilege
    // read the text about the limit in both cases.
    UI->stateTxt.SetText(LocaleText(CanResearch() ? *stateKey : LocaleKey::UnionDonate_limit));
  }
  SetRecommendButtons();
}

// Hides both buttons and then shows one of the two to a privileged member. It looks the record up
// itself because a change of the player calls it without SetData having run.
void UnionDonateView::SetRecommendButtons() {
  UI->recommendButton.SetVisible(false);
  UI->cancelButton.SetVisible(false);
  if (!CanResearch()) return;
  const auto record = Data::UnionTechnologyByTid(_tid);
  UI->recommendButton.SetVisible(!record || !record->recommend);
  UI->cancelButton.SetVisible(record && record->recommend);
}

void UnionDonateView::SetDonationLog() {
  const int left = UnionCommon::DonateLeftResourceTimes();
  UI->colorState.Select(left != 0 ? "green" : "red");
  UI->donateLimitLabel.SetText(UIUitls::OfLimit(left, Config::Constants().DonationResourceTimes));
  // With all donations available nothing is recovering, so there is no countdown to show.
  if (!UnionCommon::DonationResourceTimesIsMax()) RecoverCoutnDown();
}

void UnionDonateView::RecoverCoutnDown() {
  const int interval = Config::Constants().DonationRecoverTime;
  // With an interval of 600 and 150 seconds gone, 450 remain. Below 1 the label is left as it is
  // until the next tick.
  const int remaining = interval - UnionCommon::DonateRecoverGoneTime();
  if (remaining < 1) return;
  UI->donateCdLabel.SetText(
      LocaleText(LocaleKey::UnionDonate_recover, GameUtils::FormatLeftTime(remaining)));
  // A donation has just come back.
  if (remaining == interval && !UnionCommon::DonationResourceTimesIsMax() &&
      GameUtils::NowUTC() != Data::UserDonationLog()->donationStartTime) {
    // A full interval remaining fits a recovery that has just ended and one that has just begun.
    // The comparison with donationStartTime rules out the second, so the number left is redrawn
    // when a donation has returned.
    const int left = UnionCommon::DonateLeftResourceTimes();
    UI->colorState.Select(left != 0 ? "green" : "red");
    UI->donateLimitLabel.SetText(UIUitls::OfLimit(left, Config::Constants().DonationResourceTimes));
  }
}

// TimeProgress calls this whatever the state, so it also meets records that are not under
// research; ShowResearch copes with a span of 0.
void UnionDonateView::TimeCountDown() {
  if (dataUnionTech) ShowResearch(dataUnionTech, UI->queueProgress, UI->queueValue);
}

void UnionDonateView::TimeProgress() {
  if (UI->stateControl.Is("donate")) {
    if (!UnionCommon::DonationResourceTimesIsMax()) {
      RecoverCoutnDown();
    } else if (GameUtils::NowUTC() != Data::UserDonationLog()->donationStartTime) {
      // With all donations back, RecoverCoutnDown is no longer called, so the number left and the
      // countdown label are brought up to date here. The second in which recovery started is left
      // out.
      SetDonationLog();
      UI->donateCdLabel.SetText("");
    }
  }
  TimeCountDown();
}

void UnionDonateView::Handle() {
  UI->resDonateButton.onClick.Set(this, &UnionDonateView::DonateResource);
  UI->diamondDonateButton.onClick.Set(this, [this] {
    // Paid in diamonds, so it passes by the tests for remaining donations and city resources in
    // DonateResource.
    SendCommand(CommandType::DONATE_UNION_TECHNOLOGY, {{kTid, _tid}, {kUseDiamond, true}});
  });
  UI->recommendButton.onClick.Set(
      this, [this] { SendCommand(CommandType::RECOMMEND_UNION_TECHNOLOGY, {{kTid, _tid}}); });
  UI->cancelButton.onClick.Set(this, [this] {
    // Cancelling sends the record's id where recommending sends the tid: a technology may be
    // recommended before it has a record, and so an id, while the cancel button shows only when
    // there is one.
    SendCommand(CommandType::CANCEL_RECOMMEND_UNION_TECHNOLOGY, {{kTechnologyId, _technologyId}});
  });
  UI->researchButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    SendResearch(_technologyId);
  });
}

// With no donations left, the click offers a reset for diamonds and ends there; after the reset
// the player has to donate again. With too few resources it opens the quick purchase instead.
// Holding exactly the amount needed is enough.
void UnionDonateView::DonateResource() {
  if (UnionCommon::DonateLeftResourceTimes() < 1) {
    const int price = Config::Constants().DonationResetDiamond;
    PlainConfirm(
        CountedText(MessageKey::UnionDonate_reset, price, GameUtils::FormatThousandNumber(price)),
        Action{this, [] { SendCommand(CommandType::RESET_DONATION_TIMES); }});
    return;
  }
  if (!techNextUpgrade) return;
  if (UICommon::GetCityResById(techNextUpgrade->ResourceId) < techNextUpgrade->ResourceNumber) {
    return UICommon::OpenQuickBuyView(techNextUpgrade->ResourceId, techNextUpgrade->ResourceNumber);
  }
  SendCommand(CommandType::DONATE_UNION_TECHNOLOGY, {{kTid, _tid}, {kUseDiamond, false}});
}

// Plays the effect over this window and changes no data.
void UnionDonateView::CritEffect(int critRatio) {
  UIEffect::Inst().DoCritEffect(critRatio, *UI, {320, 300});
}

}  // namespace torvane::union_
