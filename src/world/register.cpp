/*
 * Joins the world map module to the rest of the program through one call, Register. It sets up the
 * scene first, then the two controllers, the watchtower's bindings and the server pushes, offers
 * the mail alerts, and registers the module's views last. Nothing is kept here; the state lives in
 * what gets registered.
 */
#include "world/scene/register.h"
#include "ui/views.h"
#include "world/views/bookmark_view.h"
#include "world/views/combat_report.h"
#include "world/views/march_queue_lack_view.h"
#include "world/views/mine_info_view.h"
#include "world/views/monster_info_view.h"
#include "world/views/scout_view.h"
#include "world/views/search_view.h"
#include "world/views/teleport_info_view.h"
#include "world/views/teleport_other_host_view.h"
#include "world/views/thumbnail_view.h"
#include "world/views/troops_detail_view.h"
#include "world/views/troops_info_view.h"
#include "world/views/union_castle_view.h"
#include "world/views/world_controller.h"
#include "world/views/world_pushes.h"
#include "world/watchtower/alert_detail_view.h"
#include "world/watchtower/enemy_alert_view.h"
#include "world/watchtower/watchtower_binder.h"
#include "world/watchtower/watchtower_controller.h"

namespace torvane::world {

void Register() {
  RegisterScene();
  WorldController::Register();
  WatchtowerController::Register();
  watchtowerBinder::BindAll();
  RegisterWorldPushes();
  // Hands out the shared WorldMailAlerts instance by address, so whoever asks for MailAlerts works
  // with that one object rather than a copy.
  Provide<MailAlerts>(&Inst<WorldMailAlerts>());
  RegisterViews<SearchView, BookmarkView, BookmarkDetailView, MineInfoView, ScoutView,
                MonsterInfoView, BarbarianInfoView, EnemyAlertView, AlertFilterView,
                AlertDetailView, ThumbnailView, TroopsInfoView, TroopsDetailView,
                UnionCastleInfoView, UnionCastleBuffView, TeleportInfoView,
                TeleportOtherHostProcessView, MarchQueueLackView>();
}

}  // namespace torvane::world
