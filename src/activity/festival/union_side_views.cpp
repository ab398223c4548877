/*
 * Fills in four pages in a common order: BeforeData, where a page has one, reads the arguments and
 * binds widgets and row renderers, SetData puts in the values, and Handle wires the buttons. The
 * order matters, since later steps use what BeforeData has set. The bonus, help and solidarity
 * pages draw on records and tables at hand, while the devotion page takes its ranking from the
 * local cache or asks the server for it.
 */
#include "activity/festival/union_side_views.h"

#include <algorithm>

#include "activity/param_keys.h"
#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/union_fest.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/rank.h"
#include "rules/activity_common.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/views.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
constexpr int kBonusQuests = 3;

}  // namespace

// The bonus quests.

void UnionMobilizeBonusView::BeforeData() {
  questIcons = {&UI->taskIcon1, &UI->taskIcon2, &UI->taskIcon3};
  numberTfs = {&UI->number1, &UI->number2, &UI->number3};
  qidArr = CommaList(Data::UserUnionFest()->bonusQids);
  // Fixes the length at three, because the loops below index qidArr alongside the three icons and
  // labels.
  qidArr.resize(kBonusQuests);
  UI->pointLabel.SetText(GameUtils::FormatPlus(
      GameUtils::FormatThousandNumber(Config::Constants().UnionFestBonusQuestPoint)));
  for (int i = 0; i < kBonusQuests; ++i) questIcons[i]->InitWithBonusQid(qidArr[i]);
}

void UnionMobilizeBonusView::SetData() {
  const auto mine = Data::UserUnionFest();
  // The counts pair with the ids by position; a missing or unreadable one counts as 0.
  qNumberArr = CommaList(mine->bonusNumbers);
  qNumberArr.resize(kBonusQuests);
  UI->finishFlag.SetVisible(false);
  for (int i = 0; i < kBonusQuests; ++i) {
    const int64_t count = ParseInt(qNumberArr[i]).value_or(0);
    const int target = Config::UnionFestBonusQuestHash()[qidArr[i]]->Number;
    auto& icon = *questIcons[i];
    // The flag marks the first finished quest only: with the second and third both finished, it
    // sits on the second icon. Its visibility also records, for the lines after the loop, that
    // some quest is finished.
    if (count >= target && !UI->finishFlag.IsVisible()) {
      UI->finishFlag.SetVisible(true);
      UI->finishFlag.SetPosition({icon.X() + icon.Width() - 30, icon.Y() + icon.Height() - 20});
    }
    numberTfs[i]->SetVisible(false);
    numberTfs[i]->SetText(
        ProgressText(GameUtils::FormatNumber(count), GameUtils::FormatNumber(int64_t{target})));
  }
  const bool finished = UI->finishFlag.IsVisible();
  // The counts are shown or hidden together, and only after the loop, because a later quest can
  // still turn the flag on.
  for (auto* number : numberTfs) number->SetVisible(!finished);
  // A claimed bonus wins over a finished quest, so "claim" appears only between finishing and
  // collecting.
  UI->state.Select(mine->finishBonus ? "claimed" : finished ? "claim" : "none");
}

void UnionMobilizeBonusView::Handle() {
  for (int i = 0; i < kBonusQuests; ++i) {
    auto& icon = *questIcons[i];
    icon.onClick.Set(this, [this, i, &icon] {
      const auto& quest = *Config::UnionFestBonusQuestHash()[qidArr[i]];
      PopupV(PopupKey::UnionFest_bonusQuestTip, icon,
             Format(quest.Name, GameUtils::FormatThousandNumber(quest.Number)));
    });
  }
  UI->okButton.onClick.Set(this, [this] { CloseMySelf(); });
  UI->claimButton.onClick.Set(this, [] { SendCommand(CommandType::COLLECT_BONUS_QUEST_POINT); });
}

// The help.

void UnionMobilizeTipView::SetData() {
  UI->titleLabel.SetText(Format(kTitleFormat, UI->titleLabel.GetText()));
  UI->tipTxt.SetText(LocaleText(LocaleKey::UnionFest_helpTxt));
  const auto& gauntlet = *Config::UnionFestGauntletHash()[ActivityCommon::GetEventGauntlet()];
  // Row i shows stage i + 1 with the point at index i; a stage without a point row shows 0.
  UI->tipList.SetRenderer<UIFestTipItem>(this, [](int i, UIFestTipItem& row) {
    row.even.SelectIndex(i % 2);
    row.rankValueTxt.SetText(std::to_string(i + 1));
    const auto point = Config::UnionFestPointList().Find(i);
    row.awardValueTxt.SetText(GameUtils::FormatThousandNumber(point ? point->Point : 0));
  });
  // The current gauntlet's AwardTier, not the length of the point list, sets how many stages are
  // shown.
  UI->tipList.SetNumItems(gauntlet.AwardTier);
}

// The members' devotion.

void UnionDevotionView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  commonEvent = Data::GetCommonEventById(eventId, eid);
  // A virtual list reuses its rows while scrolling, so the renderer sets each part of a row every
  // time. It reads rankInfo when a row is drawn, which is why ShowList checks rankInfo before it
  // gives the list a length.
  UI->rankList.SetVirtual();
  UI->rankList.SetRenderer<UIDevotionItem>(this, [this](int index, UIDevotionItem& row) {
    const auto& person = *rankInfo->rankUnionFestPersonList->at(index);
    row.haveBonus.Select(person.finishBonus);
    // The user's own row is highlighted whatever its place. Otherwise index 1, shown as rank 2, is
    // "even".
    row.lineNumber.Select(person.uid == Data::User()->uid ? "highlight"
                          : index % 2 == 1                ? "even"
                                                          : "odd");
    row.rankLabel.SetText(std::to_string(index + 1));
    row.nameLabel.SetText(person.userName);
    row.pointLabel.SetText(GameUtils::FormatThousandNumber(person.point));
    row.devotionLabel.SetText(
        ProgressText(std::to_string(person.finishAttempt), std::to_string(person.attempt)));
  });
}

// An ended festival's ranking no longer changes, so it is asked once a login.
void UnionDevotionView::SetData() {
  const std::string key = std::to_string(eventId) + "_UNION_FEST_PERSON";
  bool keep = false;
  if (commonEvent && commonEvent->state == proto::CommonEvent::EventState::STATE_END) {
    if (auto cached = Inst<LocalCache>().GetEventRankInfo(key)) {
      rankInfo = std::move(cached);
      return ShowList();
    }
    // Only an ended event without a cached ranking gets here. For a running or unknown event keep
    // stays false, so a ranking that can still change is not stored.
    keep = true;
  }
  HandleProcess<proto::GetUnionFestRankInUnionResp>(
      MsgId::ID_GET_UNION_FEST_RANK_IN_UNION, proto::GetUnionFestRankInUnionReq{},
      [this, key, keep](const proto::GetUnionFestRankInUnionResp& resp) {
        rankInfo = MakePtr<EventRankInfo>(resp.persons);
        if (keep) Inst<LocalCache>().SetEventRankInfo(key, rankInfo);
        ShowList();
      });
}

void UnionDevotionView::ShowList() {
  if (!rankInfo || !rankInfo->rankUnionFestPersonList) return;
  const auto& persons = *rankInfo->rankUnionFestPersonList;
  for (size_t i = 0; i < persons.size(); ++i) {
    // The order of the list is the ranking, so the user's index plus one is the rank. A user who
    // is not in the list leaves both labels as they were.
    if (persons[i]->uid != Data::User()->uid) continue;
    UI->myRankLabel.SetText(LocaleText(LocaleKey::EventRank_myRank, i + 1));
    UI->myPointLabel.SetText(
        LocaleText(LocaleKey::EventRank_point, GameUtils::FormatThousandNumber(persons[i]->point)));
    break;
  }
  UI->rankList.SetNumItems(persons.size());
  UI->isEmpty.Select(persons.empty());
}

// Solidarity.

void UnionSolidarityView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  commonEvent = Data::GetCommonEventById(eventId, eid);
  cfgEvent = Config::EventHash()[eid];
  UI->detailButton.SetVisible(!cfgEvent->Detail.empty());
  // Without an event record, or with one that carries no rank awards, the button stays hidden.
  UI->rankButton.SetVisible(commonEvent && !commonEvent->rankAward.empty());
  rows.clear();
  for (const auto& row : Config::UnionSolidarityHash()) {
    if (row->InUse > 0) rows.push_back(row);
  }
  // As texts: "10" before "2".
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->Id; });
  UI->itemList.SetRenderer<UIGuildActItem>(
      this, [this](int index, UIGuildActItem& item) { item.Init(*rows.at(index)); });
  // Comes last, because it gives the list its length and so needs the sorted rows and the
  // renderer.
  SetState();
}

void UnionSolidarityView::SetState() {
  // Having no alliance is checked before having no rows, so such a user is asked to join even when
  // there is nothing to list.
  if (Data::Union()->unionId == 0) {
    UI->state.Select("joinUnion");
  } else if (rows.empty()) {
    UI->state.Select("empty");
  } else {
    UI->state.Select("none");
    UI->itemList.SetNumItems(rows.size());
  }
}

void UnionSolidarityView::SetData() { UI->topContent.Init(eid, eventId, "description"); }

void UnionSolidarityView::TimeProgress() { UI->topContent.TimeProgress(); }

void UnionSolidarityView::Handle() {
  UI->rankButton.onClick.Set(this, [this] {
    ViewParam.Set(kAllServer, false);
    ViewParam.Set(kRankType, std::string("unionSolidarity"));
    ViewParam.Set(kRankListType, RankListType::UNION_LIST);
    OpenFull(ViewId::EventRankView, ViewParam);
  });
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(cfgEvent->Detail, UI->detailButton); });
  UI->joinUnionButton.onClick.Set(this, [] { OpenFull(ViewId::UnionJoinView); });
}

std::vector<DataType> UnionSolidarityView::DataInterests() const {
  return {DataType::COMMON_EVENTS, DataType::UNION};
}

void UnionSolidarityView::HandleDataChange(DataType type) {
  // A change of the alliance can only alter which state is shown, so it runs SetState; a change of
  // the events refreshes the top content through SetData.
  if (type == DataType::UNION) {
    RegisterDataHandler({this, &UnionSolidarityView::SetState});
  } else if (type == DataType::COMMON_EVENTS) {
    RegisterDataHandler({this, [this] { SetData(); }});
  }
}

}  // namespace torvane::activity
