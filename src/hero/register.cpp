#include "hero/hero_controller.h"
#include "hero/hero_detail_view.h"
#include "hero/hero_view.h"
#include "ui/views.h"

namespace torvane::hero {

void Register() {
  HeroController::Register();
  RegisterViews<HeroView, HeroDetailView>();
}

}  // namespace torvane::hero
