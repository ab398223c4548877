/*
 * Turns pushes about rallies, reinforcements and returning troops into tips and into requests for
 * fresh troop lists. Register ties each message to its handler. The reinforcement push leads to
 * the three refresh methods, which ask the server and hand the reply to whichever fitting screens
 * are current when it arrives. No state is kept between pushes: the ids travel inside the reply
 * callbacks.
 */
#include "military/troop_pushes.h"

#include "core/game_notification.h"
#include "military/mass/assist_detail_view.h"
#include "military/mass/rally_detail_view.h"
#include "net/network_manager.h"
#include "proto/map_details.h"
#include "proto/rally.h"
#include "toolkit/text/markup.h"
#include "ui/dialogs/troops_speed_view.h"
#include "ui/param_keys.h"
#include "world/views/union_castle_view.h"

namespace torvane::military {
namespace {

void CreateRally(const proto::CreateRallyNotify& push) {
  // The name is escaped so that characters in it that look like markup are shown as written.
  Tips(push.attack ? MessageKey::Mass_createRally : MessageKey::Mass_createAssist, TIPSICON::NORMAL,
       toolkit::EscapeMarkup(push.attackName));
}

void RallyReinforceTroopsRefresh(const proto::RallyReinforceTroopsNotify& push) {
  auto& pushes = Inst<TroopPushes>();
  // The ids are tested one by one, not as alternatives, so a single push can start up to three
  // requests. An id of 0 starts none.
  if (push.rallyId > 0) pushes.RallyTroopsRefresh(push.rallyId);
  if (push.reinforceId > 0) pushes.ReinforceTroopsRefresh(push.reinforceId);
  // A temple's garrison is asked for by the kingdom's pushes, for every screen that shows it.
  if (push.unionCastleUnionId > 0) pushes.UnionCastleRefresh(push.unionCastleUnionId);
}

}  // namespace

void TroopPushes::RallyTroopsRefresh(int64_t rallyId) {
  const auto detail = GetCurrentView<RallyDetailView>();
  const bool showsRally = detail && detail->RallyId() == rallyId;
  // Nothing is asked when no screen would use the answer: it takes the detail of this very rally,
  // or the speed-up dialog.
  if (!showsRally && !GetCurrentView<TroopsSpeedView>()) return;
  HandleProcess<proto::GetRallyTroopsResp>(
      MsgId::ID_GET_RALLY_TROOPS, proto::GetRallyTroopsReq{.rallyId = rallyId},
      [rallyId](const proto::GetRallyTroopsResp& reply) {
        // The views are looked up again here, because by the time of the reply the player may have
        // closed them or moved on to another rally. For that reason the detail's id is compared a
        // second time.
        if (const auto view = GetCurrentView<TroopsSpeedView>())
          view->UpdateRallyTroops(reply.troopsDatas);
        if (const auto view = GetCurrentView<RallyDetailView>(); view && view->RallyId() == rallyId)
          view->SetRallyTroops(reply.troopsDatas);
      });
}

void TroopPushes::ReinforceTroopsRefresh(int64_t reinforceId) {
  // Asked without looking at the screens first; the reply alone decides who gets the list.
  HandleProcess<proto::GetReinforceTroopsResp>(
      MsgId::ID_GET_REINFORCE_TROOPS, proto::GetReinforceTroopsReq{.reinforceId = reinforceId},
      [reinforceId](const proto::GetReinforceTroopsResp& reply) {
        if (const auto view = GetCurrentView<TroopsSpeedView>())
          view->UpdateRallyTroops(reply.troopsDatas);
        if (const auto view = GetCurrentView<AssistDefDetailView>();
            view && view->ReinforceId() == reinforceId) {
          view->SetReinforceTroops(reply.troopsDatas);
        }
      });
}

void TroopPushes::UnionCastleRefresh(int64_t unionId) {
  const auto castle = GetOpenedView<world::UnionCastleInfoView>();
  // The castle screen counts only if it shows this alliance. The other two are not matched to an
  // alliance here, so being current is enough for them.
  const bool showsCastle = castle && castle->UnionId() == unionId;
  if (!showsCastle && !GetCurrentView<AssistDefDetailView>() && !GetCurrentView<TroopsSpeedView>())
    return;
  // One answer for every screen, as the castle's own request under this id would lose it otherwise.
  HandleProcess<proto::UnionCastleInfoResp>(
      MsgId::ID_UNION_CASTLE_INFO, proto::UnionCastleInfoReq{.unionId = unionId},
      [unionId](const proto::UnionCastleInfoResp& reply) {
        // A reply can come without castle details, and then no screen is touched and no
        // notification goes out.
        if (!reply.unionCastleInfo) return;
        if (const auto speedUp = GetCurrentView<TroopsSpeedView>())
          speedUp->UpdateRallyTroops(reply.unionCastleInfo->troopsDatas);
        const auto view = GetCurrentView<AssistDefDetailView>();
        if (view) view->SetReinforceTargetInfo(std::nullopt, reply.unionCastleInfo->commanderUid);
        // Sent whichever of the screens above are current, with the details attached, so a
        // listener can update from it without a request of its own.
        SendNotifiaction(NotificationType::UNION_CASTLE_CHANGED,
                         {{kUnionId, unionId}, {kUnionCastle, reply.unionCastleInfo}});
      });
}

void TroopPushes::Register() {
  auto& network = Inst<NetworkManager>();
  Object* owner = RunOwner();
  network.RegisterNotificationHandler<proto::CreateRallyNotify>(
      owner, MsgId::ID_CREATE_RALLY_NOTIFY, &CreateRally);
  network.RegisterNotificationHandler<proto::RallyReinforceTroopsNotify>(
      owner, MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY, &RallyReinforceTroopsRefresh);
  // The handlers from here on take no message body: the arrival of the push is all they need for
  // the tip.
  network.RegisterNotificationHandler(owner, MsgId::ID_CANCEL_RALLY_NOTIFY,
                                      [] { Tips(MessageKey::Mass_cancelRally, TIPSICON::NORMAL); });
  network.RegisterNotificationHandler(owner, MsgId::ID_RALLY_MARCHING_NOTIFY,
                                      [] { Tips(MessageKey::Mass_rallyMarch, TIPSICON::NORMAL); });
  network.RegisterNotificationHandler(owner, MsgId::ID_TROOPS_RETURN_NOTIFY, [] {
    Tips(MessageKey::Troops_returnCityTip, TIPSICON::NORMAL);
  });
}

}  // namespace torvane::military
