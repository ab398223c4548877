/*
 * Checks the resident that a sandbox has when its hostile texts are switched on: first his records
 * as lord and alliance leader, then the lines he says. The records are copied out of the server in
 * one read, while his acts are triggered by name and read back from the chat log.
 */
#include "sandbox/residents_hostile.h"

#include <gmock/gmock.h>

#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/residents.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

using proto::ChatChannel;
using testing::HasSubstr;

class HostileResident : public test::OnlineTest {
 protected:
  // The option is set before the login, and every test of this fixture starts logged in.
  HostileResident() : OnlineTest({.game = {.hostileTexts = true}}) { LogIn(); }

  bool ActNow(const std::string& act) {
    return server->Read([&](Player& player) { return player.ActNow(hostile::kKind, act); });
  }
  std::vector<std::string> Said(ChatChannel channel) {
    return server->Read([&](Player& player) {
      std::vector<std::string> lines;
      for (const auto& line : ChatLog(player, channel)) {
        // Others speak in the same channels, so his lines are told apart by uid.
        if (line->userInfo->uid == hostile::kUid) lines.push_back(line->msg);
      }
      return lines;
    });
  }
};

TEST_F(HostileResident, LeadsThePlayersAllianceInEveryTextAndSaysHisLinesInTurn) {
  const auto [lord, alliance, announcement] = server->Read([](Player& player) {
    Kingdom home(player);
    return std::tuple{*home.Lord(hostile::kUid), *home.PlayersUnion(),
                      player.One<proto::Union>()->announcement};
  });
  EXPECT_EQ(lord.userName, hostile::kName);
  EXPECT_EQ(lord.leader, hostile::kPicture);
  EXPECT_EQ(lord.unionId, alliance.unionId);
  EXPECT_EQ(alliance.tag, hostile::kTag);
  EXPECT_EQ(alliance.flag, hostile::kFlag);
  EXPECT_THAT(alliance.intro, HasSubstr(std::string(300, 'N')));
  EXPECT_EQ(announcement, hostile::Announcement());
  // The established lord is one of them, so the alliance's acts come round.
  EXPECT_EQ(server->Read([](Player& player) { return player.One<proto::User>()->unionId; }),
            alliance.unionId);

  ASSERT_TRUE(ActNow("chat"));
  ASSERT_TRUE(ActNow("alliance-chat"));
  // The alliance's line between the two goes to its own channel, so this is the second line of the
  // world's.
  ASSERT_TRUE(ActNow("chat"));
  const auto world = Said(ChatChannel::WORLD);
  ASSERT_EQ(world.size(), 2u);
  EXPECT_THAT(world[0], HasSubstr("[color=#ff0000]RED[/color]"));
  // U+202E turns the text after it right to left, so "olleh" is displayed as "hello".
  EXPECT_THAT(world[1], HasSubstr("\u202Eolleh"));
  EXPECT_THAT(Said(ChatChannel::UNION), testing::ElementsAre(std::string(300, 'W')));
}

}  // namespace
}  // namespace torvane::sandbox
