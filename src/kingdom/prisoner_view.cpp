/*
 * Draws the prison by joining two sources: the prisoner records, which Data holds already, and the
 * players' cards, which a request brings later into cards_. SetData sizes the list first, so slots
 * can show states and countdowns before the reply fills in names and levels. The limits found by
 * SetPrisonerLimit steer the renderer: occupied slots come first, then empty ones, then locked
 * ones up to the next limit. The cards also yield the highest prisoner level, on which the boost
 * line depends, so that line is redrawn when they arrive.
 */
#include "kingdom/prisoner_view.h"

#include <cmath>

#include "base/format.h"
#include "config/tables/buffs.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/lord.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "kingdom/param_keys.h"
#include "proto/account.h"
#include "rules/building_common.h"
#include "toolkit/text/markup.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::kingdom {
namespace {

using State = proto::Prisoner::PrisonerState;

// UIPrisonerItem::TimeProgress tests for these same page names. A state given a new page here has
// to be added there too, or its countdown stands still.
std::string PageOf(State state) {
  switch (state) {
    case State::PRISONER_STATE_KILL_WAIT:
      return "killwait";
    case State::PRISONER_STATE_ESCAPE_WAIT:
      return "escapewait";
    case State::PRISONER_STATE_POISONING:
      return "poisoning";
    case State::PRISONER_STATE_COULD_KILL:
      return "couldkill";
    default:
      return "none";
  }
}

// "2.5" or "3": a value as a plain decimal.
std::string Plain(float value) {
  std::string text = Format("{0:0.##}", value);
  return text;
}

}  // namespace

// A slot.

void UIPrisonerItem::InitWithData(Ptr<proto::Prisoner> prisoner) {
  record = std::move(prisoner);
  // An empty slot resets the uid to 0, so that a reused row neither opens the former prisoner's
  // detail nor picks up his card.
  if (!record) {
    prisonerUid = 0;
    stateShow.Select("none");
    return;
  }
  prisonerUid = record->prisonerUid;
  stateShow.Select(PageOf(record->prisonerState));
  // Fills the bar now instead of at the next tick. The page has to be selected first, since
  // TimeProgress returns early on any page without a countdown.
  TimeProgress();
  alternate.Play({.times = -1});
}

void UIPrisonerItem::SetUserInfo(const proto::UserInfo& card) {
  userIcon.InitWithUserRole(card);
  level.SetText(std::to_string(card.level));
  nameLabel.SetText(toolkit::EscapeMarkup(
      GameUtils::UserNameInfo(card.userKingdom, card.unionTag, card.userName)));
}

void UIPrisonerItem::TimeProgress() {
  if (!record) return;
  if (!stateShow.Is("killwait") && !stateShow.Is("escapewait") && !stateShow.Is("poisoning") &&
      !stateShow.Is("couldkill")) {
    return;
  }
  const int left = record->stateEndTime - GameUtils::NowUTC();
  // Once the end time has passed, the bar and the text keep their last values.
  if (left <= 0) return;
  const int total = record->stateEndTime - record->stateStartTime;
  // The bar shows elapsed time: for a state running from 1000 to 1600, at 1150 there are 450 left
  // of 600, so it stands at 150 of 600.
  timePb.SetProgress(total - left, total);
  leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
}

// The list.

void PrisonerView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("prison", "img_prison"));
  UI->prisonerList.SetRenderer<UIPrisonerItem>(this, &PrisonerView::RenderPrisonListItem);
  UI->prisonerList.OnClickItem<UIPrisonerItem>(this, [](int, UIPrisonerItem& item) {
    if (item.prisonerUid >= 1) {
      OpenFull(ViewId::CaptiveDetailView, {{kPrisonerUid, item.prisonerUid}});
    }
  });
  cards_.clear();
}

void PrisonerView::SetData() {
  SetPrisonerLimit();
  LoadUsersInfo();
}

void PrisonerView::Handle() { Watch({DataType::BUILDINGS}, &PrisonerView::SetPrisonerLimit); }

void PrisonerView::SetPrisonerLimit() {
  const std::string& prison = Config::BuildingIds().PrisonId;
  const int level = BuildingCommon::GetBuildingMaxLevel(prison);
  topLevel_ = BuildingCommon::GetBuildingUpgradeMaxLevel(prison);
  boostActive_ = level >= topLevel_;
  UI->buffActive.Select(boostActive_);
  // Reads topLevel_ and boostActive_, so it has to follow them. The cards may still be missing
  // here; SetListUsersInfos calls it again once they are known.
  SetBoostInfo();
  const auto& rows = Config::PrisonUpgradeList();
  // Levels count from 1 and rows from 0, so level 3 reads rows[2]. A level outside the table, 0
  // included, leaves limit_ as it was.
  if (level >= 1 && level <= topLevel_ && level <= rows.size()) {
    limit_ = rows[level - 1]->PrisonerLimit;
  }
  nextLimit_ = limit_;
  nextLevel_ = level;
  // Looks for the first level that gives more cells, passing over those that add none. With limits
  // 1, 1, 2 at level 1, nextLimit_ becomes 2 and nextLevel_ 3. If no row gives more, nextLimit_
  // stays equal to limit_ and no locked slot appears.
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i]->PrisonerLimit > limit_) {
      nextLimit_ = rows[i]->PrisonerLimit;
      nextLevel_ = i + 1;
      break;
    }
  }
  const auto prisoners = Data::Prisoners();
  UI->prisonerLabel.SetText(
      LocaleText(LocaleKey::Prisoner_number, std::to_string(prisoners.size()), limit_));
  UI->noPrisonTip.SetText(prisoners.empty() ? LocaleText(LocaleKey::Prisoner_minCastleLevel,
                                                         Config::Constants().CaptureMinCastleLevel)
                                            : "");
  UI->noPrisonGroup.SetVisible(prisoners.empty());
  UI->prisonerList.SetNumItems(nextLimit_);
}

void PrisonerView::RenderPrisonListItem(int index, UIPrisonerItem& item) {
  const auto prisoners = Data::Prisoners();
  if (index < static_cast<int>(prisoners.size())) {
    item.InitWithData(prisoners[index]);
    const auto card = cards_.find(item.prisonerUid);
    if (card != cards_.end()) item.SetUserInfo(*card->second);
  } else if (index < limit_) {
    item.InitWithData(nullptr);
  } else {
    item.InitWithData(nullptr);
    // Has to come after InitWithData, which selects "none" for a null record. With limit_ 2 and
    // nextLimit_ 4, an empty prison shows slots 0 and 1 free and slots 2 and 3 locked.
    item.stateShow.Select("default");
    item.unlockLabel.SetText(LocaleText(LocaleKey::Prisoner_unlock, nextLevel_));
  }
}

void PrisonerView::LoadUsersInfo() {
  proto::LoadUsersInfoReq request;
  for (const auto& prisoner : Data::Prisoners())
    request.searchUids.push_back(prisoner->prisonerUid);
  // Nothing to ask for, but the old cards still have to go and the boost line has to be redrawn.
  if (request.searchUids.empty()) return SetListUsersInfos({});
  HandleProcess<proto::LoadUsersInfoResp>(
      MsgId::ID_LOAD_USERS_INFO, request,
      [this](const proto::LoadUsersInfoResp& reply) { SetListUsersInfos(reply.userInfos); });
}

void PrisonerView::SetListUsersInfos(const std::vector<Ptr<proto::UserInfo>>& cards) {
  cards_.clear();
  for (const auto& card : cards) cards_[card->uid] = card;
  SetBoostInfo();
  // Updates the existing rows in place; a row rendered later finds its card in
  // RenderPrisonListItem.
  for (UIPrisonerItem* item : UI->prisonerList.Rows<UIPrisonerItem>()) {
    const auto card = cards_.find(item->prisonerUid);
    if (item->prisonerUid > 0 && card != cards_.end()) item->SetUserInfo(*card->second);
  }
}

int PrisonerView::FindPrisonMaxLevel() const {
  int best = 0;
  // Walks the present prisoners and not cards_, so the card of a lord who has left no longer
  // counts.
  for (const auto& prisoner : Data::Prisoners()) {
    const auto card = cards_.find(prisoner->prisonerUid);
    if (card != cards_.end()) best = std::max(best, card->second->level);
  }
  return best;
}

void PrisonerView::SetBoostInfo() {
  const int best = FindPrisonMaxLevel();
  if (boostActive_) {
    const auto& levels = Config::UserUpgradeList();
    // Level 30 reads levels[29]; with no card known, or a level beyond the table, the boost is
    // shown as 0.
    const float value = best > 0 && best <= levels.size() ? levels[best - 1]->AttackValue : 0;
    const auto buff = Config::UserBuffHash().Find(Config::BuffIds().ArmyATKRateId);
    UI->boostLabel.SetText(Format("{0} {1}", buff ? buff->Title : "",
                                  GameUtils::FormatPlus(GameUtils::FormatPercent(Plain(value)))));
    UI->maxLvLabel.SetVisible(true);
    UI->maxLvLabel.SetText(LocaleText(LocaleKey::Prisoner_maxLevel, best));
    return;
  }
  UI->boostLabel.SetText(LocaleText(LocaleKey::Prisoner_activedBuff, topLevel_));
  UI->maxLvLabel.SetVisible(best >= 1);
  if (best >= 1) UI->maxLvLabel.SetText(LocaleText(LocaleKey::Prisoner_maxLevel, best));
}

void PrisonerView::TimeProgress() {
  for (UIPrisonerItem* item : UI->prisonerList.Rows<UIPrisonerItem>()) item->TimeProgress();
}

}  // namespace torvane::kingdom
