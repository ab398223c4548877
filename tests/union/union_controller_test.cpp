/*
 * Sends alliance commands as the game's screens would and checks their outcome in the client's
 * Data store and in the messages shown. A test prepares the player's records on the sandbox
 * server, waits until Data has them, sends a command, then waits again for the result. The waits
 * matter because an edit or a reply reaches the client later than the call that caused it.
 * Refusals change no record, so they are checked by their message or by values that stay put.
 */
#include "core/controller_manager.h"
#include "data/data.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/game.h"
#include "ui/param_keys.h"
#include "ui/screen.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

using Pos = proto::User::UnionPos;

constexpr int64_t kOpenAlliance = 70003;      // Night Owls, which admits anyone
constexpr int64_t kApprovedAlliance = 70002;  // which reads applications first
constexpr int64_t kFullAlliance = 70001;      // Iron Legion, which has no room left

// The tests count on a player who starts outside an alliance: a wait for unionId > 0 would
// otherwise end before the founding had happened.
class Membership : public test::GameTest {
 protected:
  // Returns without waiting for the alliance, so the caller waits for success or looks for the
  // refusal. When founding is refused early no dialog need be open, hence the null check on
  // TopDialog.
  void Create(const std::string& name, const std::string& tag) {
    SendCommand(CommandType::CREATE_UNION,
                {{kUnionName, name}, {kUnionTag, tag}, {kUnionFlag, "1,1,1"}, {kLanguage, "en"}});
    game.Wait(0.3f);
    // Cost confirmations follow the player's settings; a player would agree.
    if (TopDialog() && TopDialog()->FindChild("yesBtn")) game.Tap("yesBtn");
  }
  // Waits for the client's copy as well, since the later checks read the balance from Data.
  void SetDiamonds(int64_t diamonds) {
    game.server->Edit(
        [diamonds](sandbox::Player& player) { player.One<proto::User>()->diamond = diamonds; });
    game.WaitUntil([diamonds] { return Data::User()->diamond == diamonds; }, "the diamonds");
  }
};

TEST_F(Membership, FoundingPaysAndMakesTheLeaderAndDisbandingEndsIt) {
  SetDiamonds(1'000);
  Create("Iron Wolves", "IRW");
  game.WaitUntil([] { return Data::User()->unionId > 0; }, "the new alliance");
  // Founding costs 200: 1,000 - 200 = 800.
  EXPECT_EQ(Data::User()->diamond, 800);
  EXPECT_EQ(Data::User()->unionPos, Pos::UNION_POS_LEADER);
  EXPECT_EQ(Data::Union()->name, "Iron Wolves");
  EXPECT_EQ(Data::Union()->flag, "1,1,1");

  SendCommand(CommandType::DISBAND_UNION);
  game.WaitUntil([] { return Data::User()->unionId == 0 && Data::Union()->unionId == 0; },
                 "the alliance's end");
}

TEST_F(Membership, TheLeaderMovesTheAllianceToTheKingdomWhereHeStands) {
  SetDiamonds(1'000);
  Create("Iron Wolves", "IRW");
  game.WaitUntil([] { return Data::User()->unionId > 0; }, "the new alliance");
  ASSERT_EQ(Data::Union()->kingdom, sandbox::kKingdom);

  // Still at home: the server has nowhere to move it.
  game.Advance(5s);
  SendCommand(CommandType::TRANSFER_UNION);
  game.Wait(0.5f);
  // Nothing announces this refusal to the test, so it gives the reply half a second and checks
  // that the kingdom is unchanged.
  EXPECT_EQ(Data::Union()->kingdom, sandbox::kKingdom);

  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::User>()->kingdom = sandbox::kNeighbourKingdom;
  });
  game.WaitUntil([] { return Data::User()->kingdom == sandbox::kNeighbourKingdom; }, "the move");
  SendCommand(CommandType::TRANSFER_UNION);
  game.WaitUntil([] { return Data::Union()->kingdom == sandbox::kNeighbourKingdom; },
                 "the alliance in the new kingdom");
}

// Each case breaks one condition only: no tag, a tag of four letters where three pass, and 199
// diamonds, one short of the price of 200.
TEST_F(Membership, FoundingIsCheckedBeforeAnythingIsSent) {
  struct Case {
    std::string name, tag;
    int64_t diamonds;
    std::string told;
  };
  const Case cases[] = {
      {"Iron Wolves", "", 1'000, "Enter both a name and a tag."},
      {"Iron Wolves", "IRWX", 1'000, "The name or the tag is too short or too long."},
      {"Iron Wolves", "IRW", 199, "Not enough diamonds."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    SetDiamonds(c.diamonds);
    Create(c.name, c.tag);
    game.See(c.told);
    // Leaves time for a founding sent by mistake to show up in Data before the two checks below.
    game.Wait(1.f);
    EXPECT_EQ(Data::User()->unionId, 0);
    EXPECT_EQ(Data::User()->diamond, c.diamonds);
  }
}

TEST_F(Membership, AnOpenAllianceAdmitsAtOnceAndAnotherWaits) {
  // A card can be older than the alliance's last admission: the server's refusal says why.
  SendCommand(CommandType::APPLY_JOIN, {{kUnionId, kFullAlliance}});
  game.Wait(0.5f);
  game.See("The alliance is full.");
  EXPECT_EQ(Data::User()->unionId, 0);
  game.Advance(5s);

  SendCommand(CommandType::APPLY_JOIN, {{kUnionId, kApprovedAlliance}});
  game.Wait(0.5f);
  game.See("Your application has been sent.");
  game.Wait(1.f);
  EXPECT_EQ(Data::User()->unionId, 0);

  SendCommand(CommandType::APPLY_JOIN, {{kUnionId, kOpenAlliance}});
  game.WaitUntil([] { return Data::User()->unionId == kOpenAlliance; }, "joining");
  EXPECT_EQ(Data::Union()->unionId, kOpenAlliance);
  EXPECT_EQ(Data::User()->unionPos, Pos::UNION_POS_R1);

  // Only the leader appoints, whatever the table grants.
  game.Advance(5s);  // past the tip of joining
  SendCommand(CommandType::APPOINT_OFFICER, {{kMemberUid, 7}, {kUnionOfficer, 1}});
  game.See("Your alliance rank does not allow this.");

  SendCommand(CommandType::LEAVE_UNION);
  game.WaitUntil([] { return Data::User()->unionId == 0 && Data::Union()->unionId == 0; },
                 "leaving");
}

}  // namespace
}  // namespace torvane::union_
