// The main view of the loading scene. It runs the whole start of the game, stage by stage, and
// watches that it does not stall; docs/loading.md has the road. Every way back in (a reconnect, a
// new language, new tables) loads the scene again, and so starts with a new view.
#pragma once

#include "engine/scene.h"
#include "loading/ui_loading.h"
#include "toolkit/window.h"

namespace torvane::loading {

class HomeKingdom;
class ResourceStage;
class ServerChoice;

class LoadingView : public BaseView<UILoading> {
 public:
  static constexpr ViewId kId = ViewId::LoadingView;

  ResourceStage& Resources() const { return *resources_; }
  ServerChoice& Servers() const { return *servers_; }

  void TimeProgress() override;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void ShowDeveloperPanel();
  Routine ProcessLogic();
  Routine AskToGoOnAsANewLord();
  Routine Network();
  void LoadCitySceneAsync();

  void ChangeGameHelpTip();
  void OpenTerms(toolkit::EventContext& event);
  void AskToRepair();
  void Enter();

  Ref<ResourceStage> resources_;
  Ref<HomeKingdom> home_;
  Ref<ServerChoice> servers_;
  bool loginSocketConnected_ = false;

  // The watchdog's count of seconds; none while it is not armed.
  std::optional<int> timePass_;
  Ref<engine::SceneLoad> async_;

  std::vector<std::string> gameTipsArray_;  // those not shown yet
  bool startGameHelpTip_ = false;
  int changeTimePass_ = 0;
};

struct UIConnectFail : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "ConnectFail"};
  using Window::Window;

  toolkit::Button& closeButton = Child("closeButton");
  toolkit::Button& quitBtn = Child("quitBtn");
  toolkit::Button& againBtn = Child("againBtn");
};

// Nothing opens it: a lost connection gets the prompt of ui/connection.h.
class ConnectFailView : public BaseView<UIConnectFail> {
 public:
  static constexpr ViewId kId = ViewId::ConnectFailView;

 private:
  void SetData() override {}
};

}  // namespace torvane::loading
