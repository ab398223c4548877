/*
 * Makes the loading screens known to the rest of the program. Register() registers the views,
 * provides the maintenance notice, starts the connection pushes and hands over SetUpLoadScene,
 * which builds the loading scene on a cleared state.
 */
#include "engine/node.h"
#include "engine/scene.h"
#include "loading/developer/test_win_view.h"
#include "loading/life_cycle/connection_pushes.h"
#include "loading/life_cycle/maintenance_notice.h"
#include "loading/loading_view.h"
#include "loading/screens/scroll_text_view.h"
#include "loading/screens/server_list_view.h"
#include "loading/screens/speaker_view.h"
#include "ui/base_scene_ui.h"
#include "ui/connection.h"
#include "ui/scene_names.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::loading {
namespace {

void SetUpLoadScene() {
  // A lost connection can lead here from any state: a paused battle, a half-made scene switch.
  DestroyAllUI();
  Inst<Connection>().EndRequest();
  Inst<Connection>().ResetTryConnectServer();
  GameTips::EnableTip();
  // A paused battle can leave the time scale changed, and it would carry over into the new scene.
  engine::Time::SetTimeScale(1);

  // Comes last: DestroyAllUI() would take an earlier panel down with the rest.
  engine::CreateNode("UIPanel").AddComponent<BaseSceneUI>(ViewId::LoadingView, MultiTouch::Off);
}

}  // namespace

void Register() {
  RegisterViews<LoadingView, ConnectFailView, ServerListView, SpeakerView, ScrollTextView,
                TestWinView>();
  engine::Scenes::SetUp(std::string(kLoadScene), {RunOwner(), &SetUpLoadScene});
  Provide<Maintenance>(&Inst<MaintenanceNotice>());
  Inst<ConnectionPushes>().RegisterNotifiaction();
}

}  // namespace torvane::loading
