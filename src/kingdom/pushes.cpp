#include "kingdom/pushes.h"

#include "core/game_notification.h"
#include "kingdom/param_keys.h"
#include "kingdom/temple_troops_view.h"
#include "kingdom/temple_view.h"
#include "military/mass/assist_detail_view.h"
#include "net/network_manager.h"
#include "proto/map.h"
#include "proto/map_details.h"
#include "proto/rally.h"
#include "ui/dialogs/troops_speed_view.h"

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

// A temple's garrison changed. One request answers every screen that shows it: the garrison, a
// troop's speed-up and the assist-defence detail; two requests under this id would lose one reply.
void TemplePushes::TempleTroopsRefresh(int64_t templeId, bool opening) {
  HandleProcessAnyCode<proto::TempleTroopsResp>(
      MsgId::ID_TEMPLE_TROOPS, proto::TempleTroopsReq{.tempId = templeId},
      [templeId, opening](const proto::TempleTroopsResp& reply) {
        const auto open = GetOpenedView<TempleTroopsView>();
        const bool shown = open && open->TempleId() == templeId;
        if (reply.code != RetCode::SUCCESS && opening) return ReportNetError(reply.code);
        if (reply.code != RetCode::SUCCESS) {
          // The temple has lost its holder: its garrison is gone with him, and its screen closes.
          const bool lost = reply.code == RetCode::TEMPLE_NO_COMMANDER ||
                            reply.code == RetCode::TEMPLE_IS_NOT_OCCUPIED;
          if (!lost || !shown) return ReportNetError(reply.code);
        } else {
          if (const auto view = GetOpenedView<TroopsSpeedView>())
            view->UpdateRallyTroops(reply.troopsDatas);
          if (const auto view = GetOpenedView<military::AssistDefDetailView>())
            view->SetReinforceTargetInfo(reply.xy, reply.commanderUid);
        }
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
