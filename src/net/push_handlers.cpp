/*
 * Turns server pushes into changes of the stored data and the local cache. RegisterStorePushes
 * ties message ids to the free functions above it, which keep no state of their own and write
 * through Data and LocalCache. Handlers that send a notification do so last, so that a listener
 * reading the cache finds the new values. The server's closing notice and the joining of a union
 * also reach out through the ports ConnectionUi and PushAnalytics.
 */
#include "net/push_handlers.h"

#include "base/registry.h"
#include "config/tables/buildings.h"
#include "core/game_notification.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/data_sync.h"
#include "data/local_cache.h"
#include "net/network_manager.h"
#include "proto/alert.h"
#include "proto/building.h"
#include "proto/chat.h"
#include "proto/login.h"
#include "proto/map.h"
#include "proto/union.h"

namespace torvane {
namespace {

void CloseByServerNotify() {
  const auto ui = Find<ConnectionUi>();
  if (!ui) return;
  // The asking flag is raised before the failure is reported, so it is already set when
  // TrySetCannotConnect runs.
  ui->SetAskingReconnect(true);
  ui->TrySetCannotConnect(DisConnnectReason::CloseByServerNotify, "");
}

void LazyDataUpdate(const proto::LazyDataUpdateNotify& push) {
  auto& cache = Inst<LocalCache>();
  cache.UpdateUnreadMail(push.unreadMail);
  SendNotifiaction(NotificationType::MY_BATTLE_RESULT, {{kUnreadMail, push.unreadMail}});
  cache.UpdateAllianceLazyRedDot(push.unionDiplomacy);
  cache.UpdateUnReadArenaBattleLog(push.battleLog, false);
}

void RefreshWheelLotteryNotify() {
  SendNotifiaction(NotificationType::REFRESH_WHEEL_LOTTERY_NOTIFY);
}

void JoinUnion(const proto::JoinUnionNotify& push) {
  if (push.unionData) Data::Init(*push.unionData, true);
  if (push.unionListData) Data::Init(*push.unionListData, true);
  const auto analytics = Find<PushAnalytics>();
  // The union id lies two pointers deep and either may be null; the event is then left out, while
  // the data that did come has already been stored.
  if (analytics && push.unionData && push.unionData->union_) {
    analytics->Tq_alliance("join", push.unionData->union_->unionId);
  }
}

void KickedFromUnion() { Data::DeleteUnion(); }

void UnionCastleDestroyRefresh() { Data::UnionCastle()->xy = 0; }

void MapElementsChange(const proto::MapElementNotify& push) {
  auto& cache = Inst<LocalCache>();
  const auto occupy = [&](int32_t xy, int64_t byUid) {
    // A uid below 1 means that nobody works the tile: uid 0 erases its xy, uid 42 inserts it.
    if (byUid < 1) {
      cache.OccupiedXy.erase(xy);
    } else {
      cache.OccupiedXy.insert(xy);
    }
  };
  // Removals go first, so a tile that is both removed and listed as an occupied mine in one push
  // ends up occupied.
  for (const int32_t xy : push.removeXys) cache.OccupiedXy.erase(xy);
  if (!push.removeTroopsIds.empty()) cache.RelatedTroopsDelete(push.removeTroopsIds);
  if (!push.marchingTroopss.empty()) cache.RelatedTroopsChange(push.marchingTroopss);
  for (const auto& mine : push.worldMines) occupy(mine->xy, mine->collectingUid);
  for (const auto& treasure : push.worldTreasures) occupy(treasure->xy, treasure->diggingUid);

  // Tests whether the push carried anything, not whether the cache now differs; an empty push
  // sends no notification.
  const bool changed = !push.removeXys.empty() || !push.removeTroopsIds.empty() ||
                       !push.marchingTroopss.empty() || !push.worldMines.empty() ||
                       !push.worldTreasures.empty();
  if (changed) SendNotifiaction(NotificationType::ALERT_CHANGE);
}

void RelatedTroopsChange(const proto::RelatedTroopsNotify& push) {
  Inst<LocalCache>().RelatedTroopsChange(push.marchingTroopss);
  SendNotifiaction(NotificationType::ALERT_CHANGE);
}

void BuildingChange(const proto::BuildingNotify& push) {
  const auto building = Data::BuildingById(push.buildingId);
  // The push gives just the id; kind and state are read from the stored building. The flag is
  // raised here and not lowered.
  if (building && building->bid == Config::BuildingIds().CastleId &&
      building->state == proto::Building::BuildingState::STATE_NORMAL) {
    Inst<LocalCache>().IsCastleUpgrade = true;
  }
}

void ChatRefresh(const proto::ChatNotify& push) {
  if (push.chatMessage && push.chatMessage->chatType == proto::ChatType::RED_PACKET) {
    Inst<LocalCache>().HasNewRedPack = true;
  }
}

}  // namespace

void RegisterStorePushes(NetworkManager& network) {
  using enum MsgId;
  // Notify is deduced from the handler's parameter, so the handler's signature decides the message
  // type registered for the id. Nothing here checks that the two belong together.
  const auto on = [&network]<class Notify>(MsgId id, void (*handler)(const Notify&)) {
    network.RegisterNotificationHandler<Notify>(&network, id, handler);
  };
  const auto onArrival = [&network](MsgId id, void (*handler)()) {
    network.RegisterNotificationHandler(&network, id, handler);
  };

  on(ID_JOIN_UNION_NOTIFY, JoinUnion);
  on(ID_MAP_ELEMENTS_NOTIFY, MapElementsChange);
  on(ID_BUILDING_NOTIFY, BuildingChange);
  on(ID_RELATED_TROOPS_NOTIFY, RelatedTroopsChange);
  on(ID_CHAT_NOTIFY, ChatRefresh);
  on(ID_LAZY_DATA_UPDATE_NOTIFY, LazyDataUpdate);
  onArrival(ID_KICKED_FROM_UNION_NOTIFY, KickedFromUnion);
  onArrival(ID_DESTROY_UNION_CASTLE_NOTIFY, UnionCastleDestroyRefresh);
  onArrival(ID_SERVER_CLOSE_NOTIFY, CloseByServerNotify);
  onArrival(ID_REFRESH_WHEEL_LOTTERY_NOTIFY, RefreshWheelLotteryNotify);
  onArrival(ID_DONATE_UNION_TECHNOLOGY_NOTIFY, [] {});  // The data push has said it all.
}

}  // namespace torvane
