/*
 * Registers the campaign's controller and views, and tells the engine how to build its two scenes.
 * RegisterChallenge hands over one set-up function for each scene, and each function creates a
 * logic node and then a UI node.
 */
#include "war/challenge/register.h"

#include "engine/scene.h"
#include "ui/base_scene_ui.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "war/challenge/challenge_atk_view.h"
#include "war/challenge/challenge_main_view.h"
#include "war/challenge/challenge_result_view.h"
#include "war/challenge/challenge_scene.h"
#include "war/challenge/challenge_stage_view.h"
#include "war/challenge/common_controller.h"
#include "war/challenge/hero_war_scene.h"
#include "war/challenge/mop_up_views.h"

namespace torvane::war {
namespace {

void SetUpChallengeScene() {
  // The logic component is added before the UI one; the hero war scene keeps the same order.
  engine::CreateNode("SceneLogic").AddComponent<ChallengeSceneLogic>();
  engine::CreateNode("UIPanel").AddComponent<ChallengeSceneUI>();
}

void SetUpHeroWarScene() {
  engine::CreateNode("SceneLogic").AddComponent<HeroWarSceneLogic>();
  engine::CreateNode("UIPanel").AddComponent<HeroWarSceneUI>();
}

}  // namespace

void RegisterChallenge() {
  CommonController::Register();
  RegisterViews<ChallengeMainView, ChallengeStageView, ChallengeStatisticsView, ChallengeAtkView,
                ChallengeResultView, MopUpEnterView, MopUpResultView, HeroWarMainView>();
  // The function is only handed over here; its nodes are created when the engine runs it.
  engine::Scenes::SetUp(std::string(kChallengeScene), {RunOwner(), SetUpChallengeScene});
  engine::Scenes::SetUp(std::string(kHeroWarScene), {RunOwner(), SetUpHeroWarScene});
}

}  // namespace torvane::war
