#include "world/scene/register.h"
#include "ui/views.h"
#include "world/views/bookmark_view.h"
#include "world/views/mine_info_view.h"
#include "world/views/monster_info_view.h"
#include "world/views/scout_view.h"
#include "world/views/search_view.h"
#include "world/views/world_controller.h"

namespace torvane::world {

void Register() {
  RegisterScene();
  WorldController::Register();
  RegisterViews<SearchView, BookmarkView, BookmarkDetailView, MineInfoView, ScoutView,
                MonsterInfoView, BarbarianInfoView>();
}

}  // namespace torvane::world
