/*
 * Checks who may promote, demote or expel whom in an alliance, and which commands are kept for the
 * leader, by sending real requests to the sandbox server and comparing the return codes. The
 * fixture picks one member of the player's alliance once, and each case then writes the positions
 * of both straight into the server's records before it asks. A request that succeeds changes those
 * records, so the positions have to be written again before the next question.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/tables/unions.h"
#include "proto/common.h"
#include "proto/union.h"
#include "proto/union_records.h"
#include "proto/user_info.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

using enum MsgId;
using Pos = proto::User::UnionPos;
using LordPos = proto::UserInfo::UnionPos;
using Post = proto::User::UnionOfficer;
using LordPost = proto::UserInfo::UnionOfficer;

constexpr int kOfficer = 4;  // a post counts as this position, whatever the rank
constexpr int kLeader = 5;

// The player inside the home alliance, beside one of its members, at whatever ranks a case asks.
class AllianceRanks : public test::OnlineTest {
 protected:
  // The alliance id is written first because the search for a member reads it back. A member who
  // is the leader is passed over, and 0 means that none was found, which stops the test before its
  // body runs.
  void SetUp() override {
    LogIn();
    server->Edit([](Player& player) {
      player.One<proto::User>()->unionId = Kingdom(player).PlayersUnion()->unionId;
    });
    member_ = server->Read([](Player& player) {
      Kingdom home(player);
      for (const auto& lord : home.Members(player.One<proto::User>()->unionId)) {
        if (lord->unionPos != LordPos::UNION_POS_LEADER) return lord->uid;
      }
      return int64_t{0};
    });
    ASSERT_NE(member_, 0);
    kick_ = server->Read(
        [](Player& player) { return player.Table<config::UnionPrivilegeIds>().KickMembersId; });
  }

  // The request goes out in the name of whatever position the last Place gave the player, so the
  // same call serves both for the leader's success and for an officer's refusal.
  RetCode TakeAway(const std::string& pid, int pos) {
    return Ask(ID_EDIT_UNION_PRIVILEGE,
               proto::EditUnionPrivilegeReq{
                   .pid = pid,
                   .unionPos = static_cast<proto::EditUnionPrivilegeReq::UnionPos>(pos),
                   .selected = false})
        .code;
  }

  // Positions 0 to 3 are the ranks, 4 an officer of rank R2, 5 the leader.
  void Place(int player, int member) {
    // An officer is stored as rank 1 plus a post, since 4 is no rank of its own. Place(4, 2)
    // writes rank 1 and a diplomat's post for the player, and rank 2 without a post for the
    // member.
    server->Edit([&, this](Player& p) {
      const auto user = p.One<proto::User>();
      user->unionPos = static_cast<Pos>(player == kOfficer ? 1 : player);
      user->unionOfficer =
          player == kOfficer ? Post::UNION_OFFICER_DIPLOMAT : Post::UNION_OFFICER_NONE;
      Kingdom home(p);
      const auto lord = home.Lord(member_);
      // Brings the member back into the player's alliance, so that an expulsion in an earlier step
      // does not spoil the next one.
      lord->unionId = user->unionId;
      lord->unionPos = static_cast<LordPos>(member == kOfficer ? 1 : member);
      lord->unionOfficer =
          member == kOfficer ? LordPost::UNION_OFFICER_COMMANDER : LordPost::UNION_OFFICER_NONE;
    });
  }

  // Any id without a case of its own is sent with the body of an expulsion, so a further command
  // needs its own case here.
  RetCode Act(MsgId id) {
    switch (id) {
      case ID_PROMOTE_MEMBERS:
        return Ask(id, proto::PromoteMembersReq{.memberUid = member_}).code;
      case ID_DEMOTE_MEMBERS:
        return Ask(id, proto::DemoteMembersReq{.memberUid = member_}).code;
      default:
        return Ask(id, proto::KickMembersReq{.memberUid = member_}).code;
    }
  }

  int64_t member_ = 0;
  std::string kick_;
};

// With the table's own privileges, ranks R3 and up may promote, demote and expel; what a player
// may do to another follows from their two positions alone.
TEST_F(AllianceRanks, OnlyAHigherPositionActsOnAMemberAndNobodyOnTheLeader) {
  struct Case {
    int player, member;
    bool promote, demote, kick;
  };
  // A promotion must leave the member below the one who grants it and cannot lead into the
  // officer's position. So 2 may raise 0 to 1 but not 1 to 2, and even the leader cannot raise 3.
  // A demotion needs a rank below, which is why 2 may promote and expel a member at 0 but not
  // demote him.
  const Case cases[] = {
      {kLeader, 2, true, true, true},
      {kLeader, 3, false, true, true},
      {kLeader, kOfficer, false, true, true},
      {kOfficer, 3, false, true, true},
      {kOfficer, kOfficer, false, false, false},
      {3, 2, false, true, true},
      {3, 3, false, false, false},
      {2, 0, true, false, true},
      {2, 1, false, true, true},
      {1, 0, false, false, false},  // R2 holds none of the three
      {0, 0, false, false, false},
      {kOfficer, kLeader, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.player) + " on " + std::to_string(c.member));
    // A missing privilege, too low a position and a rank with nowhere to go are all expected to
    // give the same refusal code.
    const auto expect = [](bool allowed) {
      return allowed ? RetCode::SUCCESS : RetCode::UNION_INSUFFICIENT_PRIVILEGE;
    };
    // Placed anew before each of the three requests: after a successful promotion of a member at
    // 2, the demotion would otherwise be asked about a member at 3.
    Place(c.player, c.member);
    EXPECT_EQ(Act(ID_PROMOTE_MEMBERS), expect(c.promote));
    Place(c.player, c.member);
    EXPECT_EQ(Act(ID_DEMOTE_MEMBERS), expect(c.demote));
    Place(c.player, c.member);
    EXPECT_EQ(Act(ID_KICK_MEMBERS), expect(c.kick));
  }
}

TEST_F(AllianceRanks, ARefusedChangeLeavesTheMemberAsHeWas) {
  Place(3, 3);
  ASSERT_EQ(Act(ID_KICK_MEMBERS), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  ASSERT_EQ(Act(ID_PROMOTE_MEMBERS), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  // The record is copied out, so the checks below compare what the server held after both
  // refusals. Rank 3 as Place writes it is UNION_POS_R4.
  const auto lord = server->Read([this](Player& p) { return *Kingdom(p).Lord(member_); });
  EXPECT_GT(lord.unionId, 0);
  EXPECT_EQ(lord.unionPos, LordPos::UNION_POS_R4);
}

TEST_F(AllianceRanks, APrivilegeTheLeaderTakesAwayIsRefusedToThatRank) {
  Place(kLeader, 2);
  // The leader has to do this before the player is placed at rank 3, because the edit is the
  // leader's alone. Only the privilege to expel is taken, so the demotion below must still
  // succeed.
  ASSERT_EQ(TakeAway(kick_, 3), RetCode::SUCCESS);
  Place(3, 2);
  EXPECT_EQ(Act(ID_KICK_MEMBERS), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  EXPECT_EQ(Act(ID_DEMOTE_MEMBERS), RetCode::SUCCESS);
}

// The leader's own commands are refused to an officer, who is offered none of them.
TEST_F(AllianceRanks, OnlyTheLeaderAppointsHandsOverEditsPrivilegesAndDisbands) {
  // The officer stands above a member at 2, so the refusals below cannot come from the positions
  // of the two.
  Place(kOfficer, 2);
  EXPECT_EQ(
      Ask(ID_APPOINT_OFFICER,
          proto::AppointOfficerReq{
              .memberUid = member_,
              .unionOfficer = proto::AppointOfficerReq::UnionOfficer::UNION_OFFICER_RECRUITER})
          .code,
      RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  EXPECT_EQ(Ask(ID_TRANSFER_LEADER, proto::TransferLeaderReq{.memberUid = member_}).code,
            RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  EXPECT_EQ(TakeAway(kick_, 3), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  // Only the lack of success is required here, not a particular code; the alliance id read
  // afterwards shows that the player is still in his alliance.
  EXPECT_NE(Ask(ID_DISBAND_UNION, proto::DisbandUnionReq{}).code, RetCode::SUCCESS);
  EXPECT_GT(server->Read([](Player& p) { return p.One<proto::User>()->unionId; }), 0);
}

}  // namespace
}  // namespace torvane::sandbox
