#include "arena/arena_controller.h"
#include "arena/arena_main_view.h"
#include "arena/challenge_view.h"
#include "arena/defence_detail_view.h"
#include "arena/rank_view.h"
#include "arena/star_up_view.h"
#include "base/registry.h"
#include "net/network_manager.h"
#include "ui/views.h"

namespace torvane::arena {
namespace {

// The transport's handler, which runs first, has counted the new battle logs; an open arena screen
// shows them. The arena listens under an owner of its own, since an owner has one handler an id.
struct BattleLogWatcher : Object {};

void BattleLogArrived() {
  if (const auto main = GetOpenedView<ArenaMainView>()) main->UpdateBattleLog();
}

}  // namespace

void Register() {
  ArenaController::Register();
  RegisterViews<ArenaMainView, ChallengeView, ArenaDefenceDetailView, ArenaGetNewCoinView,
                ArenaRankView, ArenaRecordView, ArenaStarUpView, ArenaTipView>();
  Inst<NetworkManager>().RegisterNotificationHandler(
      &Inst<BattleLogWatcher>(), MsgId::ID_LAZY_DATA_UPDATE_NOTIFY, &BattleLogArrived);
}

}  // namespace torvane::arena
