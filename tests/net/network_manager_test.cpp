/*
 * Drives the network manager through whole exchanges with a sandbox server: requests and replies,
 * pushes, the born socket, lost connections, changes of network and game master commands. A test
 * usually scripts the server (refuse, delay, garble, drop, push), sends, and then calls `Step` to
 * run the frames in which replies and pushes are handled. Masks, errors and losses are read from
 * `ui`, and what arrived at the other end from `server`. The fixture logs in first, so a test body
 * starts with a working login socket.
 */
#include "net/network_manager.h"

#include <gmock/gmock.h>

#include "base/log.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "net/wire_id.h"
#include "proto/all.h"
#include "tests/net/fakes.h"
#include "tests/support/sandbox/online_fixture.h"
#include "tests/support/test_main.h"

namespace torvane {
namespace {

using namespace std::chrono_literals;
using enum MsgId;
using engine::NetworkReachability;
using sandbox::Player;
using testing::ElementsAre;
using testing::IsEmpty;

class Network : public test::OnlineTest {
 protected:
  Network() {
    LogIn();
    ui.unmasked.clear();
  }

  // A request that the sandbox leaves unanswered; returns whether it went out.
  bool SendUnanswered(MsgId id) {
    // A dropped repeat does not reach the server, so its count for the id stays put. `Settle` has
    // to come before the second count, or a message still on its way would be missed.
    const size_t before = server->ReceivedBytes(id).size();
    server->Delay(id, 24h);
    net.HandleProcess(id, "", {&owner, [] {}});
    server.Settle();
    return server->ReceivedBytes(id).size() > before;
  }

  void Record(MsgId id) {
    net.RegisterNotificationHandler(&owner, id, [this, id] { handled.push_back(id); });
  }

  static proto::GiveThingReq Wood(int number) { return {Config::ResourceIds().WoodId, number}; }

  test::FakeConnectionUi ui;
  Object owner;
  std::vector<MsgId> handled;
};

TEST_F(Network, TheStoreHasChangedByTheTimeTheReplyIsHandled) {
  const test::Heard forced(NotificationType::CHECK_FORCE_GUIDE);
  const test::Heard triggered(NotificationType::CHECK_TRIGGER_GUIDE);
  const int64_t before = Data::City()->wood;
  int64_t seen = 0;
  net.HandleProcess<proto::CommonResp>(&owner, ID_TEST_GIVETHING, Wood(7),
                                       [&] { seen = Data::City()->wood; });
  EXPECT_THAT(ui.masked, ElementsAre(ID_TEST_GIVETHING));
  Step();
  EXPECT_EQ(seen, before + 7);
  EXPECT_THAT(ui.unmasked, ElementsAre(ID_TEST_GIVETHING));
  EXPECT_EQ(forced.bags.at(0).Get(kMsgId), 3);
  EXPECT_EQ(triggered.bags.at(0).Get(kResponseMsgId), 3);
}

TEST_F(Network, ARefusalIsShownUnlessTheHandlerTakesEveryCode) {
  std::vector<RetCode> seen;
  const auto handler = [&](const proto::CommonResp& reply) { seen.push_back(reply.code); };
  // Refusals are used up in order: the wood shortage answers `HandleProcess`, the food shortage
  // `HandleProcessAnyCode`. So the handler sees just the second code and the ui just the first.
  server->Refuse(ID_TEST_GIVETHING, RetCode::WOOD_SHORTAGE);
  server->Refuse(ID_TEST_GIVETHING, RetCode::FOOD_SHORTAGE);
  net.HandleProcess<proto::CommonResp>(&owner, ID_TEST_GIVETHING, Wood(1), handler);
  Step();
  net.HandleProcessAnyCode<proto::CommonResp>(&owner, ID_TEST_GIVETHING, Wood(1), handler);
  Step();
  EXPECT_THAT(ui.errors, ElementsAre(RetCode::WOOD_SHORTAGE));
  EXPECT_THAT(seen, ElementsAre(RetCode::FOOD_SHORTAGE));
}

TEST_F(Network, AReplyReachesNeitherADeadOwnerNorAnyHandlerWhenGarbled) {
  const test::Heard guide(NotificationType::CHECK_FORCE_GUIDE);
  const auto never = [] { ADD_FAILURE(); };
  {
    const test::ExpectError error("torvane-exception type=");
    server->Garble(ID_TEST_GIVETHING);
    net.HandleProcess<proto::CommonResp>(&owner, ID_TEST_GIVETHING, Wood(1), never);
    Step();
  }
  EXPECT_THAT(guide.bags, IsEmpty());

  net.HandleProcess<proto::CommonResp>(&owner, ID_TEST_GIVETHING, Wood(1), never);
  owner.Dispose();
  Step();
  // Unmasking does not depend on a handler having run: the garbled reply and the one whose owner
  // was disposed both lift their mask.
  EXPECT_THAT(ui.unmasked, ElementsAre(ID_TEST_GIVETHING, ID_TEST_GIVETHING));
}

TEST_F(Network, ARepeatIsDroppedForOnePointThreeSecondsOfScaledTime) {
  EXPECT_TRUE(SendUnanswered(ID_PLAY_WHEEL));
  EXPECT_FALSE(SendUnanswered(ID_PLAY_WHEEL));
  // At scale 0 the three seconds add nothing to the guard's clock. The next advance brings it to
  // 1.2, still short of 1.3, and the last to 1.4. The repeat dropped at 1.2 did not restart the
  // wait, or the send at 1.4 would be dropped too.
  engine::Time::SetTimeScale(0);
  Inst<engine::Loop>().Advance(3);
  engine::Time::SetTimeScale(1);
  Inst<engine::Loop>().Advance(1.2f);
  EXPECT_FALSE(SendUnanswered(ID_PLAY_WHEEL));
  Inst<engine::Loop>().Advance(0.2f);
  EXPECT_TRUE(SendUnanswered(ID_PLAY_WHEEL));
  EXPECT_EQ(ui.masked.size(), 2);
}

TEST_F(Network, TheGuardEndsWithTheReplyAFailureOrAnyOtherSend) {
  const std::function<void()> releases[] = {
      [&] { server->Push(ID_PLAY_WHEEL); },
      [&] { server->Push(ID_FAIL); },
      [&] { net.HandleProcess(ID_SAVE_ADID, proto::SaveAdidReq{}); },
  };
  EXPECT_TRUE(SendUnanswered(ID_PLAY_WHEEL));
  // Each round ends with a send that goes out, which arms the guard again for the next release.
  for (const auto& release : releases) {
    release();
    Step();
    EXPECT_TRUE(SendUnanswered(ID_PLAY_WHEEL));
  }
}

TEST_F(Network, PurchasesAndChatAreNeverDroppedAndChatIsNotMasked) {
  for (const MsgId id :
       {ID_ORVEL_PURCHASE_VERIFY, ID_ORVEL_PURCHASE_VERIFY, ID_SEND_CHAT, ID_SEND_CHAT}) {
    EXPECT_TRUE(SendUnanswered(id));
  }
  EXPECT_THAT(ui.masked, ElementsAre(ID_ORVEL_PURCHASE_VERIFY, ID_ORVEL_PURCHASE_VERIFY));
}

TEST_F(Network, AReplyHandlerStaysAndHidesPushHandlersUntilASendWithoutOne) {
  int replies = 0;
  Record(ID_SAVE_ADID);
  // This handler gets the reply to its own request and then the unrequested push, which makes two;
  // the recorder registered before it gets neither.
  net.HandleProcess(ID_SAVE_ADID, "", {&owner, [&] { ++replies; }});
  server->Push(ID_SAVE_ADID);
  Step(2);
  EXPECT_EQ(replies, 2);
  EXPECT_THAT(handled, IsEmpty());

  // Sending the id without a handler removes the old one, so this reply falls through to the push
  // handler.
  net.HandleProcess(ID_SAVE_ADID, proto::SaveAdidReq{});
  Step();
  EXPECT_EQ(replies, 2);
  EXPECT_THAT(handled, ElementsAre(ID_SAVE_ADID));
}

TEST_F(Network, EachOwnerHasOneHandlerForAPush) {
  Object other;
  std::string calls;
  net.RegisterNotificationHandler(&owner, ID_CREATE_RALLY_NOTIFY, [&] { calls += "replaced "; });
  net.RegisterNotificationHandler<proto::CreateRallyNotify>(
      &other, ID_CREATE_RALLY_NOTIFY, [&](const auto& push) { calls += push.attackName; });
  // Takes the place of `owner`'s first handler, so "replaced " does not show up. The expected text
  // also has `other` ahead of it although `owner` registered first: the replacement does not
  // inherit the old place in the order.
  net.RegisterNotificationHandler(&owner, ID_CREATE_RALLY_NOTIFY, [&] { calls += " rallies"; });
  proto::CreateRallyNotify push;
  push.attackName = "Mira";
  server->Push(ID_CREATE_RALLY_NOTIFY, push);
  Step();
  EXPECT_EQ(calls, "Mira rallies");
}

// An id that is no `MsgId` never reaches the queue: nothing could handle it.
TEST_F(Network, OnlyHandledMessagesUseTheFramesBudgetAndUnknownIdsAreDropped) {
  Record(ID_CANCEL_RALLY_NOTIFY);
  const auto setDiamonds = [&](int count) {
    server->Edit([&](Player& player) { player.One<proto::User>()->diamond = count; });
  };
  for (const int count : {1, 2, 3}) setDiamonds(count);
  server->Push(ID_PLAY_WHEEL);
  server->Push(ID_CANCEL_RALLY_NOTIFY);
  setDiamonds(4);
  server->Push(static_cast<MsgId>(70));
  server->Push(ID_CANCEL_RALLY_NOTIFY);

  // The first frame applies the changes up to 3 diamonds, passes over the unhandled ID_PLAY_WHEEL
  // and stops after one rally notice, which uses up a budget of one. The change to 4 and the
  // second notice wait for the next frame.
  for (const auto& [diamonds, calls] : {std::pair{3, 1}, {4, 2}}) {
    Step();
    EXPECT_EQ(Data::User()->diamond, diamonds);
    EXPECT_EQ(handled.size(), calls);
  }
}

TEST_F(Network, TheBudgetIsClampedAndSomeIdsAreExempt) {
  Record(ID_CANCEL_RALLY_NOTIFY);
  const auto handledInAFrame = [&] {
    // Empties what the last round left over: with a budget of 7, the other 143 of the 150 pushes
    // would still be waiting.
    net.ClearSocketDataQueue();
    handled.clear();
    for (int i = 0; i < 150; ++i) server->Push(ID_CANCEL_RALLY_NOTIFY);
    Step();
    return handled.size();
  };
  // 150 pushes are more than the upper bound, so the count shows the budget itself: 250 is cut to
  // 100, and 0 is raised to 1.
  for (const auto& [asked, budget] : {std::pair{250, 100}, {7, 7}, {0, 1}}) {
    net.SetPrecessMsgPerFrame(asked);
    EXPECT_EQ(handledInAFrame(), budget);
  }
  // Entries that are no known id are skipped one by one. 66709 is 65536 + 1173, so cutting it to
  // 16 bits before the check would turn it into 1173, the very id that is exempted next.
  net.AddMsgListStringToIgnoreFrameWaitMsgList(" , 4,abc, -1 ,,70,66709");
  EXPECT_EQ(handledInAFrame(), 1);
  net.AddMsgListStringToIgnoreFrameWaitMsgList("x, 1173");
  EXPECT_EQ(handledInAFrame(), 150);
}

TEST_F(Network, AGarbledDataPushCostsOnlyItsFrame) {
  Record(ID_CANCEL_RALLY_NOTIFY);
  const test::ExpectError error("");
  server->PushBytes(ID_DATA_CHANGE, "\x12\x7f");
  server->Push(ID_CANCEL_RALLY_NOTIFY);
  Step();
  // The failed decode ends the handling for this frame, so the notice behind it comes a step late
  // but is not lost.
  EXPECT_THAT(handled, IsEmpty());
  Step();
  EXPECT_THAT(handled, ElementsAre(ID_CANCEL_RALLY_NOTIFY));
}

// The transport's own handler and a feature's both read the chat's push: one that does not decode
// is one error, however many read it, and a handler that reads nothing of it still runs.
TEST_F(Network, AMalformedPushIsLoggedOnceAndItsOtherHandlersRun) {
  int errors = 0;
  const LogListener count(
      [&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  bool decoded = false;
  Object other;
  for (Object* reader : {&owner, &other}) {
    net.RegisterNotificationHandler<proto::ChatNotify>(reader, ID_CHAT_NOTIFY,
                                                       [&] { decoded = true; });
  }
  Record(ID_CHAT_NOTIFY);
  {
    const test::ExpectError error("torvane-exception type=");
    server->PushBytes(ID_CHAT_NOTIFY, "\x12\x7f");
    Step();
  }
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(decoded);
  EXPECT_THAT(handled, ElementsAre(ID_CHAT_NOTIFY));
}

TEST_F(Network, ListsReadInOneFrameAreFetchedWithOneRequestAGroup) {
  server->Edit([](Player& player) {
    player.Clear<proto::Gem>();
    player.Add(proto::Gem{.gid = "a gem", .number = 2});
    player.Add(proto::UnionFestQuest{});
  });
  // Reading a list that has not been fetched returns it empty and is also what asks for it. The
  // request goes out in a later frame, which is how the three reads made here can share one.
  EXPECT_THAT(Data::Gems(), IsEmpty());
  EXPECT_THAT(Data::Souls(), IsEmpty());
  EXPECT_THAT(Data::UnionFestQuests(), IsEmpty());
  Step(3);
  EXPECT_THAT(server->ReceivedBytes(ID_ON_DEMAND_DATA),
              ElementsAre(std::string("\x0a\x00\x12\x05\x08\x01\xc0\x01\x01", 9)));
  EXPECT_EQ(Data::Gems().at(0)->gid, "a gem");
  EXPECT_FALSE(Data::UnionFestQuests().empty());
}

TEST_F(Network, OnTheWayBackToLoadingOnlyTheBornSocketSends) {
  net.ConnectBornSocket(server.GameAddress());
  Step();
  // With this flag up, a request over the login socket does not leave at all, while
  // `BornSocketCheck` still gets its reply.
  net.IsHomeBackNow = true;
  EXPECT_FALSE(SendUnanswered(ID_PLAY_WHEEL));

  bool atHome = false;
  net.BornSocketCheck<proto::LoginForConnectResp>(
      &owner, ID_LOGIN_FOR_CONNECT, proto::LoginForConnectReq{},
      [&](const auto& reply) { atHome = !reply.cityKingdomHost; });
  Step();
  EXPECT_TRUE(atHome);
}

TEST_F(Network, TheHeartbeatCarriesTheClockAndIsCopiedToTheBornSocketWhileInUse) {
  net.ConnectBornSocket(server.GameAddress());
  server.SetClockAhead(90'000);
  Step();
  server.Settle();
  const proto::HeartbeatReq beat{.timestamp = engine::Time::WallClockMs()};
  // The copy travels over the born socket and `Ask` over the login socket, which makes the two
  // heartbeats counted below. After `NoUseBornSocketAnyMore` a further copy is not sent, though
  // the socket stays connected until `BornSocketReset`.
  net.BornHearCheck(ProtoUtils::ToArray(beat));
  const auto reply = Ask<proto::HeartbeatResp>(ID_HEART_BEAT, beat);
  EXPECT_EQ(reply.timeOffset, 90'000);
  EXPECT_EQ(reply.timestamp, beat.timestamp);

  net.NoUseBornSocketAnyMore();
  net.BornHearCheck(ProtoUtils::ToArray(beat));
  Step();
  EXPECT_EQ(server->ReceivedBytes(ID_HEART_BEAT).size(), 2);
  EXPECT_TRUE(net.IsBornSocketConnected());
  net.BornSocketReset();
  EXPECT_FALSE(net.IsBornSocketConnected());
}

TEST_F(Network, LossesReachTheReconnectFlow) {
  server->Push(ID_SERVER_CLOSE_NOTIFY);
  server->CloseConnections();
  Step();
  net.ClearLoginSocket();
  net.HandleProcess(ID_SAVE_ADID, proto::SaveAdidReq{});
  // The close is reported ahead of the notice that was pushed before it: the queued message is
  // still handled after the loss has been told. The third entry comes from writing once the login
  // socket is cleared, and names the request.
  EXPECT_THAT(ui.losses,
              ElementsAre("CloseByServer", "CloseByServerNotify", "OnWriteException ID_SAVE_ADID"));
  EXPECT_TRUE(ui.askingReconnect);

  SendNotifiaction(NotificationType::RECONNECT);
  EXPECT_EQ(ui.reloads, 1);
}

TEST_F(Network, AChangeOfNetworkIsProbedAndSilenceIsALoss) {
  const auto changeTo = [&](NetworkReachability reachability, float seconds) {
    engine::Device::SetReachability(reachability);
    Inst<engine::Loop>().Advance(seconds);
    return server->ReceivedBytes(ID_TEST).size();
  };
  EXPECT_EQ(changeTo(NetworkReachability::MobileData, 11), 1);
  EXPECT_EQ(net.GetSavedNetState(), NetworkReachability::MobileData);
  EXPECT_THAT(ui.losses, IsEmpty());

  server->Drop(ID_TEST);
  // The probe counts as received although its answer is dropped. Silence is tolerated at 5.5
  // seconds and has become a loss after 11.
  EXPECT_EQ(changeTo(NetworkReachability::NotReachable, 5.5f), 2);
  EXPECT_THAT(ui.losses, IsEmpty());
  Inst<engine::Loop>().Advance(5.5f);
  EXPECT_THAT(ui.losses, ElementsAre("NetStateChange"));

  EXPECT_EQ(changeTo(NetworkReachability::LocalNetwork, 11), 2) << "coming online is not probed";

  server->Drop(ID_TEST);
  EXPECT_EQ(changeTo(NetworkReachability::MobileData, 5.5f), 3);
  // Withdraws the open probe; at 5.5 + 6 seconds it would otherwise have become a second loss.
  net.StopTestConnect();
  Inst<engine::Loop>().Advance(6);
  EXPECT_EQ(ui.losses.size(), 1);
}

TEST_F(Network, GameMasterCommandsCheckTheirArguments) {
  const int64_t before = Data::City()->wood;
  // Of these just " 25 " is sent: spaces around a number are accepted, while zero, text and
  // negatives are turned away before a mask is raised. Hence wood grows by 25 and
  // ID_TEST_GIVETHING is masked once.
  for (const char* number : {"0", "many", "-4", " 25 "}) {
    SendCommand(CommandType::GIVE_THING,
                {{kGmThingId, Config::ResourceIds().WoodId}, {kGmNumber, number}});
    Step();
  }
  SendCommand(CommandType::CATCH_USER_ROLE, {{kPrisonerUid, int64_t{0}}});
  server->Refuse(ID_CREATE_EVENT, RetCode::FAIL);
  SendCommand(CommandType::CREATE_EVENT, {{kEid, "7"}, {kKingdom, "001"}, {kStartTime, 60}});
  Step();

  EXPECT_EQ(Data::City()->wood, before + 25);
  EXPECT_THAT(ui.masked, ElementsAre(ID_TEST_GIVETHING, ID_CREATE_EVENT));
  EXPECT_EQ(server->Received<proto::CreateEventReq>(ID_CREATE_EVENT).at(0).startTime, 60);
  EXPECT_THAT(ui.errors, ElementsAre(RetCode::FAIL));
}

}  // namespace
}  // namespace torvane
