/*
 * Ties two scene names to the functions that build them. When a scene is set up, a logic node is
 * created first and then a UI panel bound to that scene's main view.
 */
#include "war/challenge/register.h"
#include "engine/scene.h"
#include "ui/base_scene_ui.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "war/formation_scene.h"
#include "war/war_main_view.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

void SetUpWarScene() {
  engine::CreateNode("SceneLogic").AddComponent<WarSceneLogic>();
  // Multi-touch is on here because the battle logic listens for a scale gesture as well as a pan.
  engine::CreateNode("UIPanel").AddComponent<BaseSceneUI>(ViewId::WarMainView, MultiTouch::On);
}

void SetUpFormationScene() {
  engine::CreateNode("SceneLogic").AddComponent<FormationSceneLogic>();
  engine::CreateNode("UIPanel").AddComponent<BaseSceneUI>(ViewId::FormationMainView,
                                                          MultiTouch::Off);
}

}  // namespace

void Register() {
  RegisterViews<WarMainView, FormationMainView>();
  RegisterChallenge();
  engine::Scenes::SetUp(std::string(kWarScene), {RunOwner(), SetUpWarScene});
  engine::Scenes::SetUp(std::string(kFormationScene), {RunOwner(), SetUpFormationScene});
}

}  // namespace torvane::war
