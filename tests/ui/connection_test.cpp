/*
 * Makes the test server delay a reply, drop a heartbeat or close its connections, and checks which
 * mask or dialog the player then gets.
 */
#include <gmock/gmock.h>

#include "tests/ui/ui_fixture.h"

namespace torvane::test {
namespace {

using SilentServer = UiTest;
using testing::StartsWith;

// The connection keeps real time whatever the battle's speed.
TEST_F(SilentServer, ASlowRequestIsMaskedUntilItsReplyComes) {
  engine::Time::SetTimeScale(4);
  server->Delay(MsgId::ID_CHECK_EXIST, std::chrono::seconds(6));
  net.HandleProcessAnyCode<proto::CheckExistResp>(RunOwner(), MsgId::ID_CHECK_EXIST,
                                                  proto::CheckExistReq{}, [] {});
  Wait(0.2f);
  EXPECT_TRUE(OnRoot("LoadingSmallTip").empty());
  Wait(0.3f);
  const toolkit::Widget& tip = OnRoot("LoadingSmallTip").at(0)->GetChild("ErrorTip");
  EXPECT_FALSE(tip.IsVisible());
  // The waits add up: nothing at 0.2 seconds, a mask with its text hidden at 0.5, the text at 5.5,
  // and at 6.5 the reply held back for 6 has removed it.
  Wait(5);
  EXPECT_EQ(tip.GetText(), "Request:532");
  Wait(1);
  EXPECT_TRUE(OnRoot("LoadingSmallTip").empty());
}

TEST_F(SilentServer, AMissedHeartbeatBringsAPromptThatNoConfirmationReplaces) {
  engine::Time::SetTimeScale(0);
  Inst<Connection>().EnableHeart();
  Wait(36);
  server->Drop(MsgId::ID_HEART_BEAT);
  Wait(68);
  // With the time scale at 0 the prompt still comes, between 68 and 71 seconds after the drop.
  EXPECT_FALSE(TopDialog());
  Wait(3);
  EXPECT_THAT(DialogText(), StartsWith("Error:7  "));

  PlainConfirm("Something else", {});
  Wait(0.3f);
  Tap(*TopDialog(), "noBtn");
  EXPECT_THAT(DialogText(), StartsWith("Error:7  "));
}

TEST_F(SilentServer, ALostConnectionIsExpectedWhileTeleporting) {
  // Set before the connections close, so that the loss is already expected when it is noticed.
  Inst<Connection>().IsLoadingingOrTeleporting = true;
  server->CloseConnections();
  Wait(1);
  EXPECT_FALSE(TopDialog());
}

}  // namespace
}  // namespace torvane::test
