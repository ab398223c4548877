/*
 * Checks the requests whose answers are about the kingdom as a whole: lords' cards, rankings,
 * alliance members, the fest's ranks, the trial's targets and past event rankings. Each test sends
 * the client's request and compares the reply with the server's kingdom or with the client's own
 * Data. Ids that belong to nobody are mixed in to show which requests answer with an error and
 * which just leave the entry out.
 */
#include <gmock/gmock.h>

#include "data/data.h"
#include "proto/account.h"
#include "proto/event.h"
#include "proto/rally.h"
#include "proto/rank.h"
#include "proto/union.h"
#include "sandbox/kingdom.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

using enum MsgId;
using RankType = proto::GetRankListReq::RankType;

class SharedRequests : public test::OnlineTest {
 protected:
  // Logged in before each test, since the requests need a session and Data::User() is read for the
  // player's uid.
  void SetUp() override { LogIn(); }
  proto::GetRankListResp Rank(RankType type) {
    return Ask<proto::GetRankListResp>(ID_GET_RANK_LIST, proto::GetRankListReq{type});
  }
  // The name must be a lord's of the home kingdom, because the result is used unchecked.
  int64_t UidOf(const std::string& name) {
    return server->Read([&](Player& player) { return Kingdom(player).Lord(name)->uid; });
  }
};

TEST_F(SharedRequests, CardsOfTheKingdomsLordsAndOfThePlayer) {
  const auto brenna =
      Ask<proto::LoadUserInfoResp>(ID_LOAD_USER_INFO, proto::LoadUserInfoReq{UidOf("Brenna")});
  EXPECT_EQ(brenna.userInfo->userName, "Brenna");
  EXPECT_EQ(brenna.userInfo->unionTag, "IRN");
  const auto own =
      Ask<proto::LoadUserInfoResp>(ID_LOAD_USER_INFO, proto::LoadUserInfoReq{Data::User()->uid});
  EXPECT_EQ(own.userInfo->userName, Data::User()->name);
  // The king's card names his titles, as a resident's names those he holds.
  std::vector<std::string> held;
  for (const auto& title : Data::UserVassalTitles()) held.push_back(title->tid);
  // An empty list would match an empty card, and the comparison would show nothing.
  ASSERT_FALSE(held.empty());
  EXPECT_THAT(own.userInfo->vassalTitleIds, testing::UnorderedElementsAreArray(held));
  EXPECT_EQ(Ask(ID_LOAD_USER_INFO, proto::LoadUserInfoReq{12345}).code, RetCode::USER_NOT_EXIST);

  const auto some = Ask<proto::LoadUsersInfoResp>(
      ID_LOAD_USERS_INFO, proto::LoadUsersInfoReq{{UidOf("Maelis"), 12345, UidOf("Osric")}});
  // The uid 12345 is nobody's and is dropped without an error; the others keep the order asked
  // for, so Osric moves from index 2 to 1.
  ASSERT_EQ(some.userInfos.size(), 2u);
  EXPECT_EQ(some.userInfos[1]->userName, "Osric");
}

TEST_F(SharedRequests, RankingsListTheStrongestFirstAndFindThePlayer) {
  const auto lords = Rank(RankType::POWER_SERVER);
  ASSERT_GE(lords.userInfos.size(), 50u);
  // Equal powers may stand next to each other; only a rise from one lord to the next fails.
  EXPECT_TRUE(std::ranges::is_sorted(lords.userInfos, std::greater{},
                                     [](const auto& lord) { return lord->power; }));
  ASSERT_GT(lords.myRank, 0);
  // Ranks count from 1 and the list from 0, so rank 1 is found at index 0; 0 would mean the player
  // is not ranked.
  EXPECT_EQ(lords.userInfos[lords.myRank - 1]->uid, Data::User()->uid);
  EXPECT_GT(Rank(RankType::POWER_ALL).userInfos.size(), lords.userInfos.size());

  const auto killers = Rank(RankType::KILL_SERVER);
  EXPECT_TRUE(std::ranges::is_sorted(killers.userInfos, std::greater{},
                                     [](const auto& lord) { return lord->troopsKilled; }));
  const auto alliances = Rank(RankType::POWER_UNION_SERVER);
  EXPECT_EQ(alliances.unionInfos.size(), 3u);
  // A ranking of alliances fills only the alliances' list.
  EXPECT_TRUE(alliances.userInfos.empty());
}

TEST_F(SharedRequests, AnAlliancesMembersTheFestsRanksAndTheTrialsTargets) {
  const int64_t rivals =
      server->Read([](Player& player) { return Kingdom(player).RivalUnion()->unionId; });
  const auto members =
      Ask<proto::LoadUnionMembersResp>(ID_LOAD_UNION_MEMBERS, proto::LoadUnionMembersReq{rivals});
  EXPECT_GE(members.userInfos.size(), 10u);
  EXPECT_TRUE(std::ranges::all_of(members.userInfos,
                                  [](const auto& lord) { return lord->unionTag == "SUN"; }));
  EXPECT_EQ(Ask(ID_LOAD_UNION_MEMBERS, proto::LoadUnionMembersReq{}).code,
            RetCode::UNION_NOT_EXIST);  // The player is in none.

  const auto fest = Ask<proto::GetUnionFestGroupRankResp>(ID_GET_UNION_FEST_GROUP_RANK,
                                                          proto::GetUnionFestGroupRankReq{});
  EXPECT_EQ(fest.rankUnions.size(), 3u);
  EXPECT_FALSE(Ask<proto::GetEndlessTrialInfoResp>(ID_GET_ENDLESS_TRIAL_INFO,
                                                   proto::GetEndlessTrialInfoReq{kKingdom})
                   .xys.empty());
  // No troop has this id.
  EXPECT_EQ(Ask(ID_SEND_BACK_REINFORCE_TROOPS, proto::SendBackReinforceTroopsReq{77}).code,
            RetCode::TROOPS_NOT_EXIST);
}

TEST_F(SharedRequests, PastRankingsComeAPageAtATimeWhereverTheClientStarts) {
  const auto past = [&](int32_t start) {
    return Ask<proto::GetPreviousEventRankInfoResp>(
        ID_GET_PREVIOUS_EVENT_RANK_INFO,
        proto::GetPreviousEventRankInfoReq{.eid = "80000005", .startIndex = start});
  };
  const auto first = past(0);
  EXPECT_EQ(first.code, RetCode::SUCCESS);
  EXPECT_EQ(first.totalNumber, 3);
  // A page holds two of the three rankings: from 0 come two, from 2 the last one, from 3 none.
  EXPECT_EQ(first.previousRanks.size(), 2u);
  EXPECT_EQ(past(2).previousRanks.size(), 1u);
  // INT32_MAX is past the end too, and adding a page's size to it would overflow.
  for (const int32_t start : {3, INT32_MAX}) EXPECT_TRUE(past(start).previousRanks.empty());
  // A start before the list counts as its beginning, so the first full page comes back.
  EXPECT_EQ(past(INT32_MIN).previousRanks.size(), 2u);
}

}  // namespace
}  // namespace torvane::sandbox
