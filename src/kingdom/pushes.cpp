#include "kingdom/pushes.h"

#include "core/game_notification.h"
#include "kingdom/param_keys.h"
#include "kingdom/temple_troops_view.h"
#include "kingdom/temple_view.h"
#include "net/network_manager.h"
#include "proto/map.h"
#include "proto/map_details.h"
#include "proto/rally.h"

namespace torvane::kingdom {
namespace {

// The temple on top follows its tile: still held, it asks again; without a commander it closes.
void MapElementsChange(const proto::MapElementNotify& push) {
  const auto view = GetCurrentView<TempleView>();
  if (!view || push.worldTemples.empty()) return;
  for (const auto& temple : push.worldTemples) {
    if (temple && temple->tid == view->Tid()) return view->RefreshUIData(temple->commanderUid > 0);
  }
}

void RallyReinforceTroops(const proto::RallyReinforceTroopsNotify& push) {
  if (push.tempId > 0) Inst<TemplePushes>().TempleTroopsRefresh(push.tempId);
}

}  // namespace

void TemplePushes::TempleTroopsRefresh(int64_t templeId) {
  const auto open = GetOpenedView<TempleTroopsView>();
  if (!open || open->TempleId() != templeId) return;
  HandleProcessAnyCode<proto::TempleTroopsResp>(
      MsgId::ID_TEMPLE_TROOPS, proto::TempleTroopsReq{.tempId = templeId},
      [templeId](const proto::TempleTroopsResp& reply) {
        // The temple has lost its holder: its garrison is gone with him, and its screen closes.
        const bool lost = reply.code == RetCode::TEMPLE_NO_COMMANDER ||
                          reply.code == RetCode::TEMPLE_IS_NOT_OCCUPIED;
        if (reply.code != RetCode::SUCCESS && !lost) return ReportNetError(reply.code);
        SendNotifiaction(NotificationType::TEMPLE_TROOPS_CHANGED,
                         {{kTempId, templeId}, {kTempleTroops, MakePtr(reply)}});
      });
}

void TemplePushes::Register() {
  auto& network = Inst<NetworkManager>();
  // Owned by the temple's pushes, beside what other features hear of the same pushes.
  auto* owner = &Inst<TemplePushes>();
  network.RegisterNotificationHandler<proto::MapElementNotify>(owner, MsgId::ID_MAP_ELEMENTS_NOTIFY,
                                                               &MapElementsChange);
  network.RegisterNotificationHandler<proto::RallyReinforceTroopsNotify>(
      owner, MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY, &RallyReinforceTroops);
}

}  // namespace torvane::kingdom
