// The developers' board: who is logged in and where, the game-master requests, screens and scenes
// opened directly, test effects, a raw test connection, and the switch that silences the login
// socket. The main screen's hidden test button opens it, with the --developer option only.
//
//   OpenWindow(ViewId::TestWinView);
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane {
class MessageSocket;
}

namespace torvane::loading {

struct UITestWin : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "TestWin"};
  using Window::Window;

  toolkit::Controller& page = Child("page");
  toolkit::Text& uid = Child("uid");
  toolkit::Text& username = Child("username");
  toolkit::Text& unionName = Child("unionName");
  toolkit::Text& buildingNum = Child("buildingNum");
  toolkit::Text& currentServer = Child("currentServer");
  toolkit::Input& thingId = Child("thingId");
  toolkit::Input& number = Child("number");
  toolkit::Input& resetChallengeTxt = Child("resetChallengeTxt");
  toolkit::Input& guideId = Child("guideId");
  toolkit::Input& recommendTid = Child("recommendTid");
  toolkit::Button& debugNet = Child("debugNet");
  toolkit::Button& rcNet = Child("rcNet");
  toolkit::Button& confirmBtn = Child("confirmBtn");
  toolkit::Button& catchUserBtn = Child("catchUserBtn");
  toolkit::Button& eventsBtn = Child("eventsBtn");
  toolkit::Button& initTempleBtn = Child("initTempleBtn");
  toolkit::Button& resetChallenge = Child("resetChallenge");
  toolkit::Button& sysMailTest = Child("sysMailTest");
  toolkit::Button& testBtn = Child("testBtn");
  toolkit::Button& testTip = Child("testTip");
  toolkit::Button& testReward = Child("testReward");
  toolkit::Button& testNobility = Child("testNobility");
  toolkit::Button& testGuide = Child("testGuide");
  toolkit::Button& testBezier = Child("testBezier");
  toolkit::Button& stroyBtn = Child("stroyBtn");
  toolkit::Button& recommendTask = Child("recommendTask");
  toolkit::Button& cityMusic1 = Child("cityMusic1");
  toolkit::Button& cityMusic3 = Child("cityMusic3");
  toolkit::Button& testWarButton = Child("testWarButton");
  toolkit::Button& heroWarButton = Child("heroWarButton");
  toolkit::Button& searchUserBtn = Child("searchUserBtn");
  toolkit::Button& skillActiveBtn = Child("skillActiveBtn");
  toolkit::Button& diamondBankButton = Child("diamondBankButton");
  toolkit::Button& arenaBtn = Child("arenaBtn");
  toolkit::Button& formationBtn = Child("formationBtn");
  toolkit::Button& pubButton = Child("pubButton");
  toolkit::Button& dragonFly = Child("dragonFly");
  toolkit::Button& showInvalidGrid = Child("showInvalidGrid");
  toolkit::Button& FBLogin = Child("FBLogin");
  toolkit::Button& SignInWithAppleBtn = Child("SignInWithAppleBtn");
  toolkit::Button& StopNetBtn = Child("StopNetBtn");
};

class TestWinView : public BaseView<UITestWin> {
 public:
  static constexpr ViewId kId = ViewId::TestWinView;

  // 0 the test network, 1 the release one; it only moves this panel's two toggles.
  static int& _whichNet();

  // A number typed into a field, or nothing and a tip that says why.
  static std::optional<int64_t> ReadNumber(const std::string& text);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  // The downloaded pictures of the bundle "jpgs", for a look at what it holds.
  void LoadPictures();
  void SignInToSocialNetwork();
  void GiveThing();
  void CatchUser();
  void CreateEvent();
  void InitTemple();
  void ResetChallenge();
  void SendSystemMails();
  void OpenTestConnection(const std::string& name);

  std::vector<Ref<MessageSocket>> sockets_;
};

}  // namespace torvane::loading
