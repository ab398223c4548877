/*
 * Registers the arena's controller and then its eight views in one call; a view added to the arena
 * belongs in this list too.
 */
#include "arena/arena_controller.h"
#include "arena/arena_main_view.h"
#include "arena/challenge_view.h"
#include "arena/defence_detail_view.h"
#include "arena/rank_view.h"
#include "arena/star_up_view.h"
#include "ui/views.h"

namespace torvane::arena {

void Register() {
  ArenaController::Register();
  RegisterViews<ArenaMainView, ChallengeView, ArenaDefenceDetailView, ArenaGetNewCoinView,
                ArenaRankView, ArenaRecordView, ArenaStarUpView, ArenaTipView>();
}

}  // namespace torvane::arena
