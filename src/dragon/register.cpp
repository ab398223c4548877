/*
 * Hooks the dragon feature into the program: Register hands over the controller, the views and the
 * function that builds the cave scene.
 */
#include "dragon/auras_view.h"
#include "dragon/cave/dragon_cave_main_view.h"
#include "dragon/cave/dragon_cave_scene.h"
#include "dragon/dragon_appoint_view.h"
#include "dragon/dragon_controller.h"
#include "dragon/dragon_detail_view.h"
#include "dragon/dragon_recruit_view.h"
#include "dragon/dragon_view.h"
#include "dragon/skills_active_view.h"
#include "dragon/tribute_view.h"
#include "engine/scene.h"
#include "ui/scene_names.h"
#include "ui/views.h"

namespace torvane::dragon {
namespace {

// Builds the cave scene from two nodes, the logic first and then the UI. Register passes it on as
// a callback rather than calling it directly.
void SetUpDragonCaveScene() {
  engine::CreateNode("sceneLogic").AddComponent<DragonCaveSceneLogic>();
  engine::CreateNode("UIPanel").AddComponent<DragonCaveSceneUI>();
}

}  // namespace

void Register() {
  DragonController::Register();
  RegisterViews<DragonView, DragonDetailView, DragonRecruitView, DragonAppointView, AurasView,
                AuraUpgradeView, PayTributeView, TributeNumView, SkillsActiveView,
                DragonCaveMainView>();
  engine::Scenes::SetUp(std::string(kDragonCaveScene), {RunOwner(), SetUpDragonCaveScene});
}

}  // namespace torvane::dragon
