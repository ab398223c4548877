/*
 * Wires a developer's panel whose buttons send game master commands, open views, start test
 * battles and try out connections. SetData paints the current user and network, and Handle binds
 * the buttons. The same two inputs, thingId and number, serve several commands with different
 * meanings, so what they hold depends on the button pressed. Commands that need a number pass it
 * through ReadNumber, which tells the user and lets the caller stop. Test sockets are kept in
 * sockets_, where a later click can close the first one.
 */
#include "loading/developer/test_win_view.h"

#include "base/log.h"
#include "base/text.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/param_keys.h"
#include "core/settings.h"
#include "data/data.h"
#include "engine/device.h"
#include "engine/resources.h"
#include "engine/texture_bundle.h"
#include "net/frame.h"
#include "net/message_socket.h"
#include "net/network_manager.h"
#include "net/socket_link.h"
#include "platform/analytics.h"
#include "proto/account.h"
#include "proto/common.h"
#include "proto/config_data.h"
#include "proto/developer.h"
#include "proto/mail.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/quest_common.h"
#include "toolkit/root.h"
#include "ui/connection.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"
#include "ui/pointers.h"
#include "ui/ports/guide.h"
#include "ui/ports/main_screen.h"
#include "ui/ports/war_scene.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/views.h"
#include "war/challenge/hero_war_data.h"
#include "war/challenge/hero_war_scene.h"
#include "war/war_scene_logic.h"

namespace torvane::loading {
namespace {

constexpr int kTestPort = 1025;
constexpr int kSystemMails = 100;
constexpr std::string_view kPicturesPackage = "jpgs";

std::string Trimmed(const toolkit::Input& input) { return std::string(Trim(input.GetText())); }

}  // namespace

// A static local, so the choice outlives the panel and is shared by its instances: 0 selects
// debugNet, 1 selects rcNet.
int& TestWinView::_whichNet() {
  static int which = 0;
  return which;
}

// An empty result means the user has already been told, so callers just return. Surrounding blanks
// are accepted, but the tip quotes the text as typed.
std::optional<int64_t> TestWinView::ReadNumber(const std::string& text) {
  const auto number = ParseLong(Trim(text));
  if (!number) PlainTips(Format("\"{0}\" is not a number: nothing was sent.", text));
  return number;
}

void TestWinView::BeforeData() { UI->page.SelectIndex(3); }

void TestWinView::SetData() {
  const auto user = Data::User();
  UI->uid.SetText(user ? std::to_string(user->uid) : "");
  UI->username.SetText(user ? user->name : "");
  const auto alliance = Data::Union();
  // The name needs a user with an alliance id of at least 1 and loaded alliance data; otherwise
  // the label shows the word for "none".
  UI->unionName.SetText(user && user->unionId >= 1 && alliance ? alliance->name : "无");
  UI->buildingNum.SetText(std::to_string(Data::Buildings().size()));
  UI->currentServer.SetText(Inst<NetworkManager>().CurrentServer());
  UI->debugNet.SetSelected(_whichNet() == 0);
  UI->rcNet.SetSelected(_whichNet() == 1);
}

void TestWinView::Handle() {
  UI->debugNet.onClick.Set(this, [this] {
    _whichNet() = 0;
    // Repaints both buttons from the new value, so exactly one of them ends up selected.
    SetData();
  });
  UI->rcNet.onClick.Set(this, [this] {
    _whichNet() = 1;
    SetData();
  });
  UI->confirmBtn.onClick.Set(this, &TestWinView::GiveThing);
  UI->catchUserBtn.onClick.Set(this, &TestWinView::CatchUser);
  UI->eventsBtn.onClick.Set(this, &TestWinView::CreateEvent);
  UI->initTempleBtn.onClick.Set(this, &TestWinView::InitTemple);
  UI->resetChallenge.onClick.Set(this, &TestWinView::ResetChallenge);
  UI->sysMailTest.onClick.Set(this, &TestWinView::SendSystemMails);
  UI->testBtn.onClick.Set(
      this, [] { Inst<NetworkManager>().HandleProcess(MsgId::ID_TEST, proto::UnBindReq{}); });
  UI->testTip.onClick.Set(this, [] {
    // The leading digit makes the ten texts differ, so the tips can be told apart.
    for (int i = 0; i < 10; ++i) {
      PlainTips(GameUtils::CutoutTitleLength(std::to_string(i) + "方便显示，截取长度155像素左右",
                                             18, 30, true));
    }
  });
  UI->testReward.onClick.Set(
      this, [] { GetThing::Inst().GetRewards(std::vector<std::string>(6, "31000005")); });
  UI->testNobility.onClick.Set(this, [] {
    OpenWindow(ViewId::CommonRewardView,
               {{kThings, std::vector<proto::ThingInfo>(
                              13, proto::ThingInfo{.tid = "30010007", .number = 10})}});
  });
  UI->testBezier.onClick.Set(this, [] {
    toolkit::Component& root = toolkit::GetRoot();
    UIFinger& finger = toolkit::Create<UIFinger>(&root);
    root.AddChild(finger);
    finger.SetPosition({0, 0});
  });
  UI->testGuide.onClick.Set(this, [this] {
    // The step is copied before CloseAll, which may take this panel and its input with it. An
    // empty step still closes the windows but triggers nothing.
    const std::string step = Trimmed(UI->guideId);
    CloseAll();
    if (const auto guide = Find<GuidePort>(); guide && !step.empty()) guide->TestTrig(step);
  });
  UI->stroyBtn.onClick.Set(this, [] {
    OpenFull(ViewId::DefaultNpcDialogView,
             {{kDialog, LocaleText(LocaleKey::DefaultNpcDialog_reliefRemind)}});
  });
  UI->recommendTask.onClick.Set(this, [this] {
    Inst<QuestCommon>().ForTestRecommend(Trimmed(UI->recommendTid));
    // The main screen is told after the test task has been passed on, and only if that screen can
    // be found.
    if (const auto screen = Find<MainScreen>()) screen->SetRecommendTask();
  });
  UI->cityMusic1.onClick.Set(this, &TestWinView::LoadPictures);
  UI->cityMusic3.onClick.Set(this, [] { MusicUtils::PlaySound("battle_win", 1); });
  UI->testWarButton.onClick.Set(this, [] {
    war::WarSceneLogic::Test();
    UICommon::GotoWar(true);
  });
  UI->heroWarButton.onClick.Set(this, [] {
    const war::HeroWarDataGenerate battle(
        std::make_shared<war::HeroWarAttribute>(war::HeroWarAttribute::CreateTestData()));
    // The record travels to the battle scene through this shared slot, so it has to be filled
    // before the scene switch.
    war::HeroWarSceneLogic::heroWarDataRecord() = battle.heroWarDataRecord;
    UICommon::GotoHeroWar(true);
  });
  const auto opens = [this](toolkit::Button& button, ViewId view, bool window, bool closeSelf) {
    // The inner lambda copies the view and both flags, because the parameters of opens are gone by
    // the time of a click.
    button.onClick.Set(this, [this, view, window, closeSelf] {
      // The panel closes first, so the new view is opened after it and not beneath it.
      if (closeSelf) CloseMySelf();
      window ? OpenWindow(view) : OpenFull(view);
    });
  };
  opens(UI->searchUserBtn, ViewId::SearchUserView, false, true);
  opens(UI->skillActiveBtn, ViewId::SkillsActiveView, true, true);
  opens(UI->diamondBankButton, ViewId::JungleView, false, false);
  opens(UI->arenaBtn, ViewId::MillMainView, false, false);
  opens(UI->formationBtn, ViewId::BattleFormationView, false, false);
  opens(UI->pubButton, ViewId::TavernView, false, false);
  UI->dragonFly.onClick.Set(this, [this] { OpenTestConnection("xxxxxxxxx"); });
  UI->showInvalidGrid.onClick.Set(this, [this] {
    // Closes the first test socket, if it still exists, before opening another under a different
    // name. The names keep the two apart in the log.
    if (!sockets_.empty() && sockets_.front()) sockets_.front()->Close();
    OpenTestConnection("xxxxxxxxx2");
  });
  UI->FBLogin.onClick.Set(this, &TestWinView::SignInToSocialNetwork);
  UI->SignInWithAppleBtn.onClick.Set(
      this, [] { PlainTips("Only IOS platform can use SignInWithApple", TIPSICON::ALERT); });
  UI->StopNetBtn.onClick.Set(this, [] { Inst<SocketSettings>().stopNet = true; });
}

void TestWinView::SignInToSocialNetwork() {
  auto& kit = Inst<platform::SocialKit>();
  // Signing in needs an initialized kit; an existing login ends the method without a tip.
  if (!kit.IsInitialized()) return PlainTips("facebook IsInitialized = false");
  if (kit.IsLoggedIn()) return;
  // The answer is only logged, so it is awaited beyond the panel. The token is never written.
  kit.LogIn({"public_profile"}, {RunOwner(), [](const platform::SocialKit::LogInResult& result) {
                                   // A cancelled login carries no error text of its own
                                   // necessarily, so both conditions are tested and logged as one
                                   // failure.
                                   if (!result.error.empty() || result.cancelled) {
                                     return LogDebug("FB has logged fail");
                                   }
                                   LogDebug("FB has logged in su");
                                   LogDebug("FB =====>{0}", Inst<platform::SocialKit>().UserId());
                                 }});
}

void TestWinView::LoadPictures() {
  const auto file = engine::Device::DataFolder() / "AssetBundles" / "jpgs.torvane";
  std::optional<engine::TextureBundle> bundle;
  try {
    // There are two ways to fail: an AssetError is caught and logged, while an empty result is
    // reported below as a missing file. The package is added only after both have been ruled out.
    bundle = engine::TextureBundle::LoadFromFile(file);
  } catch (const engine::AssetError& error) {
    LogDebug("=====>tt={0}", error.what());
    return;
  }
  if (!bundle) return LogDebug("=====>tt=none: there is no {0}", file.string());
  AddPackage(kPicturesPackage);
  LogDebug("=====>tt={0} ({1} pictures)", kPicturesPackage, bundle->Names().size());
}

// Both texts go as typed: the game master's command itself refuses a number that is none.
void TestWinView::GiveThing() {
  SendCommand(CommandType::GIVE_THING,
              {{kGmThingId, std::optional<std::string>(UI->thingId.GetText())},
               {kGmNumber, UI->number.GetText()}});
}

// Here the thingId input holds the uid of the user to catch.
void TestWinView::CatchUser() {
  const auto uid = ReadNumber(UI->thingId.GetText());
  if (uid) SendCommand(CommandType::CATCH_USER_ROLE, {{kPrisonerUid, *uid}});
}

// Here thingId holds the event's id and number its start time. An empty input ends the method
// silently, whereas text that is no number brings up the tip from ReadNumber.
void TestWinView::CreateEvent() {
  const std::string eid = Trimmed(UI->thingId), start = Trimmed(UI->number);
  if (eid.empty() || start.empty()) return;
  const auto startTime = ReadNumber(start);
  if (!startTime) return;
  // Without city data the command still goes out, with an empty kingdom.
  const auto city = Data::City();
  SendCommand(CommandType::CREATE_EVENT, {{kEid, eid},
                                          {kKingdom, city ? city->kingdom : std::string()},
                                          {kStartTime, static_cast<int32_t>(*startTime)}});
}

// Here thingId holds the kingdom and number the opening time. Unlike in CreateEvent, the kingdom
// is typed and not taken from the player's city.
void TestWinView::InitTemple() {
  const std::string kingdom = Trimmed(UI->thingId), open = Trimmed(UI->number);
  if (kingdom.empty() || open.empty()) return;
  const auto openTime = ReadNumber(open);
  if (!openTime) return;
  SendCommand(CommandType::INIT_TEMPLE,
              {{kKingdom, kingdom}, {kOpenTime, static_cast<int32_t>(*openTime)}});
}

void TestWinView::ResetChallenge() {
  // A copy of the text, used for both the tip and the request, so the tip shows exactly what is
  // sent.
  const std::string stage = UI->resetChallengeTxt.GetText();
  PlainTips(stage);
  HandleProcessAnyCode<proto::CommonResp>(MsgId::ID_SET_CHALLENGE_STAGE,
                                          proto::SetChallengeStageReq{.stageId = stage},
                                          [](const proto::CommonResp& reply) {
                                            // This handler also receives replies with a failure
                                            // code, so it must sort them out itself before
                                            // announcing success.
                                            if (reply.code != RetCode::SUCCESS)
                                              return ReportNetError(reply.code);
                                            PlainTips("reset sucessfully!");
                                          });
}

void TestWinView::SendSystemMails() {
  // The requests go out in one loop without waiting for replies. Titles and contents are numbered
  // from 0 to 99, and the empty handler ignores the replies, failed ones included.
  for (int i = 0; i < kSystemMails; ++i) {
    HandleProcessAnyCode<proto::CommonResp>(
        MsgId::ID_SEND_SYSTEM_MAIL,
        proto::SendSystemMailReq{.title = "系统邮件测试标题" + std::to_string(i),
                                 .content = "系统邮件测试内容" + std::to_string(i)},
        [](const proto::CommonResp&) {});
  }
}

// Opens a socket to the developer test server and sends a configuration request once it is
// connected. The name serves only to mark the log lines.
void TestWinView::OpenTestConnection(const std::string& name) {
  auto& socket = Make<MessageSocket>();
  sockets_.push_back(&socket);
  // The callback can run after the socket is gone, so it captures this reference, which can be
  // tested, and not the plain one.
  Ref<MessageSocket> held = &socket;
  socket.Connect(Inst<Settings>().DEVELOPER_TEST_SERVER, kTestPort,
                 {RunOwner(), [held, name](ConnectStatus status, const std::string& statusName) {
                    LogDebug("{0}{1}", name, statusName);
                    // Status changes are logged whatever they are, but writing needs both a
                    // finished connection and a socket that still exists.
                    if (status != ConnectStatus::CONNECTED || !held) return;
                    const proto::ConfigReq request{.configHash = std::string(),
                                                   .configI18nHash = std::string(),
                                                   .locale = std::string("en"),
                                                   .configType = proto::ConfigType::TYPE_SHARD};
                    // The request is serialized to bytes first, then framed together with its
                    // message id.
                    held->Write(SocketData::BuildWithPbData(static_cast<int16_t>(MsgId::ID_CONFIG),
                                                            ProtoUtils::ToArray(request)));
                  }});
}

}  // namespace torvane::loading
