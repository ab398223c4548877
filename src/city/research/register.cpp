/*
 * Registers the academy's commands first and then its views, which RegisterViews takes as a list
 * of types; a new view joins that list.
 */
#include "city/research/register.h"

#include "city/research/academy_controller.h"
#include "city/research/research_speed_view.h"
#include "city/research/research_view.h"
#include "city/research/technology_view.h"
#include "city/research/tree_view.h"
#include "ui/views.h"

namespace torvane::city {

void RegisterResearch() {
  RegisterAcademyController();
  RegisterViews<TechnologyView, TechnologyTreeView, TechnologyResearchView, TechnologyEffectView,
                ResearchSpeedView>();
}

}  // namespace torvane::city
