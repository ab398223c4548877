/*
 * Makes the quest commands and both quest views known, which has to happen before they are used.
 */
#include "hud/quest/register.h"

#include "hud/quest/main_quest_view.h"
#include "hud/quest/quest_controller.h"
#include "hud/quest/time_task_speed_view.h"
#include "ui/views.h"

namespace torvane::hud {

void RegisterQuests() {
  QuestController::Register();
  RegisterViews<MainQuestView, TimeTaskSpeedView>();
}

}  // namespace torvane::hud
