/*
 * Fills the arena's ranking and its battle log, which work alike: BeforeData sets up a virtual
 * list and sends a request, the reply is kept in a member, and a refresh gives the list its
 * length, after which rows are drawn from the kept reply by index. A ranking row opens the other
 * windows for its player. A log row starts a replay and remembers locally that it was read.
 * Closing the log settles the unread count against the number noted at opening, so that number has
 * to be taken before anything else changes the count.
 */
#include "arena/rank_view.h"

#include "arena/arena_main_view.h"
#include "config/tables/buildings.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/arena_records.h"
#include "proto/user_records.h"
#include "ui/ports/city_scene.h"
#include "ui/views.h"

namespace torvane::arena {

// The ranking.

void ArenaRankView::BeforeData() {
  constellationId_ = ReadArgs<Args>().constellationId;
  UI->rankList.SetVirtual();
  UI->rankList.SetRenderer<UIRankItem>(this, &ArenaRankView::RenderRow);
  GetRankListFunc();
}

void ArenaRankView::GetRankListFunc() {
  HandleProcess<proto::GetRankListResp>(
      MsgId::ID_GET_RANK_LIST,
      proto::GetRankListReq{.rankType = proto::GetRankListReq::RankType::COLOSSEUM_SERVER},
      [this](const proto::GetRankListResp& reply) {
        // Kept in a member because RenderRow reads it long after this callback has ended. It has
        // to be set before refresh, which dereferences it.
        rankData_ = MakePtr(reply);
        refresh();
      });
}

void ArenaRankView::refresh() {
  UI->playerIcon.InitSelf();
  const auto arena = Data::Colosseum();
  // Missing arena data counts as rank 0, and a rank of 0 hides the line instead of showing a zero.
  const int rank = arena ? arena->rank : 0;
  UI->nowRankTxt.SetVisible(rank > 0);
  if (rank > 0) {
    UI->nowRankTxt.SetText(
        LocaleText(LocaleKey::Arena_rankNow, GameUtils::FormatThousandNumber(rank)));
  }
  const auto statistics = Data::UserDataStatistics();
  const int best = statistics ? statistics->colosseumBestRank : 0;
  UI->highestRankTxt.SetVisible(best > 0);
  if (best > 0) {
    UI->highestRankTxt.SetText(
        LocaleText(LocaleKey::Arena_rankHigh, GameUtils::FormatThousandNumber(best)));
  }
  const auto& rows = rankData_->colosseumUserInfos;
  UI->isEmpty.Select(rows.empty());
  UI->rankList.SetNumItems(rows.size());
}

void ArenaRankView::RenderRow(int index, UIRankItem& row) {
  const auto& entry = rankData_->colosseumUserInfos.at(index);
  // The place is the row's, whatever rank the entry names.
  if (index < 3) {
    // Pages 0 to 2 stand for the first three places and need no number; page 3 serves all later
    // ones with the number as text, so index 3 shows 4.
    row.rankState.SelectIndex(index);
  } else {
    row.rankState.SelectIndex(3);
    row.personRankTxt.SetText(GameUtils::FormatThousandNumber(index + 1));
  }
  row.playerIcon.InitWithLeader(entry->leader, entry->lockedFigure, entry->profileFrame);
  row.playerNameTxt.SetText(GameUtils::UserNameInfo("", entry->unionTag, entry->userName));
  // An entry with uid 0 has no profile to open, so only its defence button remains.
  row.detailBtn.SetVisible(entry->uid != 0);
  // The entry is captured by value, so a click does not depend on the row's index or on the local
  // reference.
  row.defenceBtn.onClick.Set(this, [this, entry] {
    // The type and the key have to match: the detail window reads kOtherLineUp only under
    // "ColosseumUserInfo" and closes without it. The same three keys are set at each click, so
    // nothing of an earlier row is left over.
    defenceDetailParam_.Set(kType, "ColosseumUserInfo");
    defenceDetailParam_.Set(kOtherLineUp, entry);
    defenceDetailParam_.Set(kConstellationId, constellationId_);
    OpenWindow(ViewId::ArenaDefenceDetailView, defenceDetailParam_);
  });
  row.detailBtn.onClick.Set(
      this, [uid = entry->uid] { OpenWindow(ViewId::RoleInfoView, {{kRoleUid, uid}}); });
}

// The battle log.

void ArenaRecordView::BeforeData() {
  // Noted before the request. With 3 unread at opening and 2 more arriving meanwhile, OnClose
  // takes off 3 and not 5.
  initBattleLog_ = Inst<LocalCache>().UnReadArenaBattleLog;
  UI->recordList.SetVirtual();
  UI->recordList.SetRenderer<UIRecordItem>(this, &ArenaRecordView::RenderRow);
  RequestRecordInfo();
}

void ArenaRecordView::RequestRecordInfo() {
  HandleProcess<proto::GetBattleLogResp>(MsgId::ID_GET_BATTLE_LOG, proto::GetBattleLogReq{},
                                         [this](const proto::GetBattleLogResp& reply) {
                                           recordData_ = MakePtr(reply);
                                           refreshRecord();
                                         });
}

void ArenaRecordView::refreshRecord() {
  UI->isEmpty.Select(recordData_->battleLogInfos.empty());
  UI->recordList.SetNumItems(recordData_->battleLogInfos.size());
}

void ArenaRecordView::RenderRow(int index, UIRecordItem& row) {
  const auto& entry = recordData_->battleLogInfos.at(index);
  // The kept reply is not changed when a log is opened, so the local set has to be asked too;
  // otherwise the mark would come back when the row is drawn again.
  row.unreadTip.SetVisible(!entry->read && !readReports_.contains(entry->reportId));
  // The direction comes from the result and not from the sign of the change: a change of 5 shows
  // "up" after a win and "down" after a loss. A change of 0 shows "none" either way.
  row.rankChange.Select(entry->rankChange == 0 ? "none" : entry->win ? "up" : "down");
  row.rankUpTxt.SetText(GameUtils::FormatThousandNumber(entry->rankChange));
  row.isWin.Select(entry->win);
  row.isAttack.Select(entry->attack);
  row.playerIcon.InitWithLeader(entry->leader, entry->lockedFigure, entry->profileFrame);
  row.nameTxt.SetText(GameUtils::UserNameInfo("", entry->unionTag, entry->userName));
  row.timeTxt.SetText(GameUtils::FormatDateTimeLocal(entry->time));
  auto& unread = row.unreadTip;
  // The mark is captured by reference, as the handler both tests and hides it; the entry is
  // captured by value.
  row.detailBtn.onClick.Set(this, [this, entry, &unread] {
    if (unread.IsVisible()) {
      unread.SetVisible(false);
      readReports_.insert(entry->reportId);
    }
    SendCommand(CommandType::ARENA_GET_BATTLE_INFO, {{kRepotId, entry->reportId},
                                                     {kIsAttack, entry->attack},
                                                     {kIsWin, entry->win},
                                                     {kNumChange, entry->rankChange}});
  });
}

void ArenaRecordView::OnClose() {
  BaseView::OnClose();
  // Logs that came while the log was open stay unread.
  Inst<LocalCache>().UpdateUnReadArenaBattleLog(-initBattleLog_, false);
  // The arena screen and the city's arena building are refreshed only if they exist, and after the
  // cache has its new count.
  if (const auto main = GetOpenedView<ArenaMainView>()) main->UpdateBattleLog();
  if (const auto city = Find<CityScene>())
    city->RefreshBuildingState(Config::BuildingIds().ArenaId);
}

}  // namespace torvane::arena
