/*
 * Checks what the kingdom's residents do around the player: chat, alliance requests, gathering,
 * raids and the taking of prisoners. Tests trigger an act by resident and name, move the sandbox
 * clock with Skip, then read the outcome from the server's records or through the client's own
 * requests. ActNow's result tells whether the act fitted, so refusals are checked as well as
 * successes. Most outcomes hang on the clock, which is why skips are computed from a troop's own
 * end time.
 */
#include "sandbox/residents.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "config/tables/items.h"
#include "proto/challenge.h"
#include "proto/chat.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/lord.h"
#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "proto/military_records.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

using proto::ChatChannel;
using Troop = proto::MarchingTroops;

// Reads and triggers go straight to the server's player and bypass the client. The helpers read
// afresh on each call, so a test that wants to see a change calls them again.
class Residents : public test::OnlineTest {
 protected:
  // Who said what in the world's channel, in order.
  std::vector<std::string> WorldChat() {
    return server->Read([](Player& player) {
      std::vector<std::string> lines;
      for (const auto& line : ChatLog(player, ChatChannel::WORLD)) {
        lines.push_back(line->userInfo->userName + ": " + line->msg);
      }
      return lines;
    });
  }
  bool ActNow(const std::string& name, const std::string& act) {
    return server->Read([&](Player& player) { return player.ActNow(name, act); });
  }
  // The map's record of a resident's castle.
  Ptr<proto::WorldCastle> CastleOf(const std::string& name) {
    return server->Read([&](Player& player) {
      Kingdom home(player);
      // The name must be that of a lord of the home kingdom, since the result is used at once; a
      // lord without a castle on the map gives an empty pointer.
      const int64_t uid = home.Lord(name)->uid;
      for (const auto& castle : home.All<proto::WorldCastle>()) {
        if (castle->uid == uid) return castle;
      }
      return Ptr<proto::WorldCastle>{};
    });
  }
  std::vector<Ptr<Troop>> Troops() {
    return server->Read([](Player& player) { return Kingdom(player).All<Troop>(); });
  }
};

TEST_F(Residents, TheSameSeedGivesTheSameActsAndTheyStopWhenThePlayerIsLongGone) {
  LogIn();
  Skip(2 * kHour);
  const auto first = WorldChat();
  // Bounds for two hours of talk: 15 lines are one every eight minutes on average, 30 one every
  // four.
  EXPECT_GE(first.size(), 15u);
  EXPECT_LE(first.size(), 30u);

  // A fresh sandbox with the same seed: a new player, the same kingdom, the same words.
  server.Stop();
  server.Start();
  LogIn();
  Skip(2 * kHour);
  EXPECT_EQ(WorldChat(), first);

  // Twelve hours after the login the kingdom falls quiet until the next one.
  Skip(12 * kHour);
  const auto quiet = WorldChat();
  Skip(3 * kHour);
  EXPECT_EQ(WorldChat(), quiet);
}

TEST_F(Residents, AResidentActsAtOnceWhenAskedIfTheActFitsThem) {
  LogIn();
  ASSERT_TRUE(ActNow("Brenna", "chat"));
  EXPECT_THAT(WorldChat().back(), testing::StartsWith("Brenna: "));
  // The player is in no alliance, so the alliance's channel is not heard.
  EXPECT_FALSE(ActNow("Brenna", "alliance-chat"));
  EXPECT_FALSE(ActNow("Nobody at all", "chat"));
  EXPECT_FALSE(ActNow("hostile", "chat"));  // Only a sandbox with hostile texts has him.
  EXPECT_FALSE(ActNow("Brenna", "dance"));
  // Only rivals march on the player.
  EXPECT_FALSE(ActNow("Brenna", "attack"));
  EXPECT_TRUE(ActNow("Maelis", "attack"));
  // The newest troop is the last of the list, here the attack just sent.
  EXPECT_TRUE(Troops().back()->isEnemy);
}

// The scripted lines are counted back from the first time the channel is asked for, here after a
// resident has spoken, as for a player saved before that time was kept: the channel still comes
// oldest first.
TEST_F(Residents, TheWorldsChannelComesOldestFirst) {
  LogIn();
  ASSERT_TRUE(ActNow("Brenna", "chat"));
  Skip(5 * kMinute);
  const auto chat = Ask<proto::GetChatMsgResp>(
      MsgId::ID_GET_CHAT, proto::GetChatMsgReq{.chatChannel = ChatChannel::WORLD});
  const auto& lines = chat.chatChannelData->chatMessage;
  // With too few lines the order below would hold trivially.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_TRUE(std::ranges::is_sorted(lines, {}, [](const auto& line) { return line->time; }));
}

TEST_F(Residents, ThePlayersAllianceHearsItsMembersAndItsApplicants) {
  LogIn();
  EXPECT_FALSE(ActNow("Brenna", "help"));  // Not yet a member.
  // Membership is written straight into the player's record; no request to join is needed.
  server->Edit([](Player& player) {
    player.One<proto::User>()->unionId = Kingdom(player).PlayersUnion()->unionId;
  });
  EXPECT_TRUE(ActNow("Brenna", "help"));
  EXPECT_TRUE(ActNow("Brenna", "alliance-chat"));
  EXPECT_FALSE(ActNow("Maelis", "help"));  // Only members ask.
  EXPECT_TRUE(ActNow("Osric", "apply"));
  EXPECT_FALSE(ActNow("Osric", "apply"));  // Once.
  server->Edit([](Player& player) {
    // Exactly one of each: the refused acts above must have left no record either.
    EXPECT_EQ(player.All<proto::UnionHelp>().size(), 1u);
    EXPECT_EQ(player.All<proto::UnionApply>().size(), 1u);
  });
}

TEST_F(Residents, AnAllysQuarteredTroopNamesEachKindOfSoldierOnce) {
  LogIn();
  server->Edit([](Player& player) {
    player.One<proto::User>()->unionId = Kingdom(player).PlayersUnion()->unionId;
  });
  // One troop could have two different kinds by luck; twelve give a repeated kind more chances to
  // show.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(ActNow("Brenna", "quarter"));
  server->Edit([](Player& player) {
    const auto troops = player.All<proto::TargetTroops>();
    // A failed ASSERT leaves only this lambda, not the test, and compiles only because the lambda
    // returns nothing.
    ASSERT_EQ(troops.size(), 12u);
    for (const auto& troop : troops) {
      const auto parts = Split(troop->soldiers, ',');
      // Two kinds make four parts, with the kinds at 0 and 2, which must differ.
      ASSERT_EQ(parts.size(), 4u) << troop->soldiers;
      EXPECT_NE(parts[0], parts[2]) << troop->soldiers;
    }
  });
}

TEST_F(Residents, AGatheringTroopMarchesGathersAndComesHome) {
  LogIn();
  ASSERT_TRUE(ActNow("Brenna", "gather"));
  const auto troop = Troops().back();
  EXPECT_EQ(troop->state, Troop::TroopState::STATE_MARCH);
  // Looks the mine up again by the troop's target on each call, so that the later checks see its
  // current numbers.
  const auto mine = [&] {
    return server->Read(
        [&](Player& player) { return Kingdom(player).At<proto::WorldMine>(troop->targetXy); });
  };
  // The march's remaining time and one second more, so the troop has arrived and begun to gather.
  Skip(static_cast<float>(troop->endTime - server->Read([](Player& p) { return p.Now(); })) + 1);
  EXPECT_GT(mine()->startTime, 0);
  EXPECT_EQ(mine()->name, "Brenna");
  const auto before = mine()->collectedNumber;
  // The list of troops is read anew after each skip, so the troop is recognised by its id.
  const auto same = [&](const auto& other) { return other->id == troop->id; };
  Skip(20 * kMinute + 10);  // Gathered, and on the way home.
  const auto troops = Troops();
  const auto back = std::ranges::find_if(troops, same);
  ASSERT_NE(back, troops.end());
  EXPECT_EQ((*back)->state, Troop::TroopState::STATE_RETURN);
  EXPECT_GT(mine()->collectedNumber, before);
  // Long enough for the way back; a troop that is home is taken off the list.
  Skip(kHour);
  EXPECT_FALSE(std::ranges::any_of(Troops(), same));
}

TEST_F(Residents, ARivalsTroopFightsTheCitysDefenceAndGoesHomeWithItsSurvivors) {
  // The garrison is replaced at login by a known one of 4000 + 2500 = 6500 soldiers, against which
  // the losses are counted below.
  server->EditAtLogin([](Player& player) {
    player.Clear<proto::Soldier>();
    player.Add(proto::Soldier{.sid = "13000001", .count = 4000});
    player.Add(proto::Soldier{.sid = "13000003", .count = 2500});
  });
  LogIn();
  ASSERT_TRUE(ActNow("Maelis", "attack"));
  const auto troop = Troops().back();
  // Kept as a plain number before the fight, to compare with the survivors.
  const int32_t sent = troop->soldierNumber;
  Skip(static_cast<float>(troop->endTime - server->Read([](Player& p) { return p.Now(); })) + 1);
  const auto troops = Troops();
  const auto home = std::ranges::find_if(troops, [&](const auto& t) { return t->id == troop->id; });
  ASSERT_NE(home, troops.end());
  EXPECT_EQ((*home)->state, Troop::TroopState::STATE_RETURN);
  EXPECT_LT((*home)->soldierNumber, sent) << "the attack lost soldiers";
  const auto [count, wounded] = server->Read([](Player& player) {
    int32_t fit = 0, hurt = 0;
    for (const auto& soldier : player.All<proto::Soldier>()) {
      fit += soldier->count;
      hurt += soldier->woundedCount;
    }
    return std::pair{fit, hurt};
  });
  EXPECT_GT(wounded, 0) << "the defenders that fell lie wounded";
  // No defender dies outright: whoever is no longer fit is wounded, and the two add up to the
  // garrison set at login.
  EXPECT_EQ(count + wounded, 6500);

  const auto relief =
      server->Read([](Player& player) { return MakePtr(*player.One<proto::ReliefResource>()); });
  EXPECT_EQ(relief->food, 0) << "a city that beat the attack off is sent no relief";
  EXPECT_EQ(relief->healSpeedupNumber, 0);
}

TEST_F(Residents, ACityWhoseDefenceWasBrokenIsSentReliefThatTheLordCollects) {
  server->EditAtLogin([](Player& player) {
    player.Clear<proto::Soldier>();
    // Thirty soldiers are too few to hold the city, unlike the 6500 of the test before.
    player.Add(proto::Soldier{.sid = "13000001", .count = 30});
  });
  LogIn();
  ASSERT_TRUE(ActNow("Maelis", "attack"));
  const auto troop = Troops().back();
  Skip(static_cast<float>(troop->endTime - server->Read([](Player& p) { return p.Now(); })) + 1);
  // The resources go to the city and the hours of healing to the bag.
  const auto relief =
      server->Read([](Player& player) { return MakePtr(*player.One<proto::ReliefResource>()); });
  EXPECT_GT(relief->food, 0);
  EXPECT_GE(relief->healSpeedupNumber, 1);
  EXPECT_GT(relief->reliefTime, 0);
  const auto [food, hours] = server->Read([](Player& player) {
    return std::pair{player.One<proto::City>()->food,
                     player.Owned(player.Table<config::GoodsIds>().OneHourHealSpeedUpGoodsId)};
  });
  ASSERT_EQ(Ask(MsgId::ID_COLLECT_RELIEF_RESOURCE, proto::CollectReliefResourceReq{}).code,
            RetCode::SUCCESS);
  const auto [foodAfter, hoursAfter, left] = server->Read([](Player& player) {
    return std::tuple{player.One<proto::City>()->food,
                      player.Owned(player.Table<config::GoodsIds>().OneHourHealSpeedUpGoodsId),
                      player.One<proto::ReliefResource>()->food};
  });
  // The sums are exact, so nothing else may change the city's food or the bag between the two
  // reads.
  EXPECT_EQ(foodAfter, food + relief->food);
  EXPECT_EQ(hoursAfter, hours + relief->healSpeedupNumber);
  EXPECT_EQ(left, 0);
}

TEST_F(Residents, TheCaptorsCastleShowsItsPrisonerUntilTheRansomFreesHim) {
  LogIn();
  const auto captorsCastle = [&] { return CastleOf("Maelis"); };
  // Checked once for a castle at all, since the expectations below look straight into it.
  ASSERT_NE(captorsCastle(), nullptr);
  EXPECT_FALSE(captorsCastle()->hasPrisoner);

  ASSERT_TRUE(ActNow("Maelis", "capture"));
  EXPECT_TRUE(captorsCastle()->hasPrisoner);
  const auto held = Ask<proto::GetImprisonedLordResp>(
      MsgId::ID_GET_IMPRISONED_LORD,
      proto::GetImprisonedLordReq{.targetUid = captorsCastle()->uid});
  ASSERT_EQ(held.lords.size(), 1u);
  EXPECT_EQ(held.lords[0]->reward, 0);

  EXPECT_EQ(Ask(MsgId::ID_PAY_RANSOM, proto::PayRansomReq{}).code, RetCode::SUCCESS);
  EXPECT_FALSE(captorsCastle()->hasPrisoner);
  const auto freed = Ask<proto::GetImprisonedLordResp>(
      MsgId::ID_GET_IMPRISONED_LORD,
      proto::GetImprisonedLordReq{.targetUid = captorsCastle()->uid});
  EXPECT_TRUE(freed.lords.empty());

  // Put to death, he is no longer the captor's.
  ASSERT_TRUE(ActNow("Maelis", "capture"));
  ASSERT_TRUE(ActNow("Maelis", "execute"));
  EXPECT_FALSE(captorsCastle()->hasPrisoner);
}

TEST_F(Residents, AnAllyTakenInARaidStaysInTheCaptorsCastleAfterTheLordIsFree) {
  LogIn();
  const auto captorsCastle = [&] { return CastleOf("Maelis"); };
  ASSERT_TRUE(ActNow("Maelis", "capture"));
  ASSERT_TRUE(ActNow("Maelis", "capture-ally"));
  const auto prisoners = [&] {
    return Ask<proto::GetImprisonedLordResp>(
               MsgId::ID_GET_IMPRISONED_LORD,
               proto::GetImprisonedLordReq{.targetUid = captorsCastle()->uid})
        .lords;
  };
  const auto both = prisoners();
  // The lord and his ally; the lord is listed first, so both[1] further down is the ally.
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(Ask(MsgId::ID_PAY_RANSOM, proto::PayRansomReq{}).code, RetCode::SUCCESS);
  // The mark on the castle stands for any prisoner, so freeing the lord alone must not clear it.
  EXPECT_TRUE(captorsCastle()->hasPrisoner);
  const auto left = prisoners();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->name, both[1]->name);

  // Each ally is taken once, and the alliance's leader not at all.
  const int allies = server->Read([](Player& player) {
    Kingdom home(player);
    return static_cast<int>(home.Members(home.PlayersUnion()->unionId).size());
  });
  // One call per member is more than enough, so the results are ignored. With ten members, one is
  // already held, eight more are taken, and the last two calls find nobody: nine prisoners, which
  // is allies - 1.
  for (int i = 0; i < allies; ++i) ActNow("Maelis", "capture-ally");
  EXPECT_EQ(std::ssize(prisoners()), allies - 1);
  EXPECT_FALSE(ActNow("Maelis", "capture-ally"));
}

}  // namespace
}  // namespace torvane::sandbox
