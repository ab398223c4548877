#include "engine/scene.h"
#include "ui/base_scene_ui.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "war/war_main_view.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

void SetUpWarScene() {
  engine::CreateNode("SceneLogic").AddComponent<WarSceneLogic>();
  engine::CreateNode("UIPanel").AddComponent<BaseSceneUI>(ViewId::WarMainView, MultiTouch::On);
}

}  // namespace

void Register() {
  RegisterViews<WarMainView>();
  engine::Scenes::SetUp(std::string(kWarScene), {RunOwner(), SetUpWarScene});
}

}  // namespace torvane::war
