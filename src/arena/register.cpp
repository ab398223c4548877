#include "arena/arena_controller.h"
#include "arena/arena_main_view.h"
#include "arena/challenge_view.h"
#include "arena/defence_detail_view.h"
#include "arena/rank_view.h"
#include "arena/star_up_view.h"
#include "net/network_manager.h"
#include "ui/views.h"

namespace torvane::arena {
namespace {

// The store's handler has counted the new battle logs already; an open arena screen shows them.
void BattleLogArrived() {
  if (const auto main = GetOpenedView<ArenaMainView>()) main->UpdateBattleLog();
}

}  // namespace

void Register() {
  ArenaController::Register();
  RegisterViews<ArenaMainView, ChallengeView, ArenaDefenceDetailView, ArenaGetNewCoinView,
                ArenaRankView, ArenaRecordView, ArenaStarUpView, ArenaTipView>();
  Inst<NetworkManager>().RegisterNotificationHandler(RunOwner(), MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
                                                     &BattleLogArrived);
}

}  // namespace torvane::arena
