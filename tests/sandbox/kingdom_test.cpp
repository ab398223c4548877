/*
 * Checks the generated kingdoms from two sides. The KingdomPlan tests call PlanKingdom with a
 * fixed clock and chosen seeds and inspect the returned plan as plain data, so they need no
 * server. The Kingdoms tests log a player in and look at the kingdoms as that player's records,
 * through Kingdom views and through replies to client messages. Counts asserted on a plan belong
 * to its seed, while checks against the config tables follow whatever rows those tables hold.
 */
#include "sandbox/kingdom.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <set>

#include "config/tables/kingdom.h"
#include "config/tables/unions.h"
#include "config/tables/world.h"
#include "proto/chat.h"
#include "proto/city_records.h"
#include "proto/kingdom.h"
#include "proto/kingdom_records.h"
#include "proto/map_details.h"
#include "proto/union.h"
#include "proto/union_records.h"
#include "sandbox/sample/sample.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

// One fixed time goes into every plan here, which leaves the seed, the kingdom and the home tile
// as the only inputs that can make two plans differ.
constexpr int32_t kNow = 1'800'000'000;
// The tile given to the planner as the player's city. Distances are measured from it, and it is
// the lowest of the four tiles that the tile test reserves for the player.
constexpr int32_t kHome = Xy(480, 520);

// The registry is built on the first call and then shared by the plan tests. They get it as const,
// so one test cannot change the tables under another.
const config::Registry& Tables() {
  static const config::Registry tables(sample::Texts());
  return tables;
}

KingdomPlan Home(uint64_t seed) { return PlanKingdom(Tables(), kKingdom, seed, kHome, kNow); }

// Whole plans are compared, so a difference in one record is enough to tell them apart. The last
// check keeps seed 7 but changes the kingdom and gives no home, which shows that the seed alone
// does not decide the plan.
TEST(KingdomPlan, TheSameSeedMakesTheSameKingdomAndAnotherSeedAnother) {
  EXPECT_EQ(Home(7), Home(7));
  EXPECT_FALSE(Home(7) == Home(8));
  EXPECT_FALSE(PlanKingdom(Tables(), kNeighbourKingdom, 7, std::nullopt, kNow) == Home(7));
}

TEST(KingdomPlan, HasTheLordsAndAlliancesOfALivingKingdom) {
  const auto plan = Home(1);
  ASSERT_GE(plan.unions.size(), 2u);
  // Lords counted by alliance id. Looking up an id that no lord carries yields 0, so an alliance
  // without lords fails the comparisons below with a plain number.
  std::map<int64_t, int> members;
  int lone = 0;
  for (const auto& lord : plan.lords) lord.unionId > 0 ? ++members[lord.unionId] : ++lone;
  EXPECT_EQ(members[plan.unions[0].unionId], 12);  // The player's neighbours.
  EXPECT_GE(members[plan.unions[1].unionId], 10);  // Their rivals.
  EXPECT_GE(lone, 10);
  // Anything from 55 to 65 lords passes.
  EXPECT_NEAR(static_cast<int>(plan.lords.size()), 60, 5);
  EXPECT_EQ(plan.castles.size(), plan.lords.size());
  // The member count written on an alliance is a stored number, so it has to agree with the lords
  // who actually carry that alliance's id.
  for (const auto& alliance : plan.unions) {
    EXPECT_EQ(alliance.member, members[alliance.unionId]) << alliance.name;
  }
  // Each is led by one lord; the others hold ranks, for the officer's place comes with a post.
  for (const auto& lord : plan.lords) {
    if (lord.unionId == 0) continue;
    // Leadership is recorded twice, as the alliance's leader uid and as the lord's own position.
    // Comparing the two as booleans catches both a leader without the position and a position
    // without the leadership.
    const bool leads = std::ranges::any_of(
        plan.unions, [&lord](const auto& alliance) { return alliance.leader == lord.uid; });
    EXPECT_EQ(lord.unionPos == proto::UserInfo::UnionPos::UNION_POS_LEADER, leads) << lord.userName;
    EXPECT_NE(lord.unionPos, proto::UserInfo::UnionPos::UNION_POS_OFFICER) << lord.userName;
  }
  // The player's alliance lives within a short march of the player.
  for (const auto& lord : plan.lords) {
    // The order of plan.unions carries meaning in these tests: index 0 is the player's own
    // alliance and index 1 the rivals.
    if (lord.unionId == plan.unions[0].unionId) EXPECT_LE(Distance(lord.xy, kHome), 22.f);
  }
}

TEST(KingdomPlan, SeedsBadgesFromTheFlagTableAndOneFullAlliance) {
  const auto& flags = Tables().Get<config::UnionFlag>();
  const auto& ids = Tables().Get<config::UnionFlagIds>();
  // A flag group id selects the rows, and a part counts as known when one of those rows has its
  // PartId.
  const auto has = [&flags](const std::string& group, const std::string& part) {
    return std::ranges::any_of(flags[group],
                               [&part](const auto& row) { return row->PartId == part; });
  };
  for (const auto& plan :
       {Home(1), PlanKingdom(Tables(), kNeighbourKingdom, 1, std::nullopt, kNow)}) {
    for (const auto& alliance : plan.unions) {
      std::vector<std::string> parts;
      // Splitting yields ranges of characters, not strings, so each piece is copied out. A flag
      // "a,b,c" becomes three strings, in the order background shape, badge, background colour.
      for (const auto part : std::views::split(alliance.flag, ','))
        parts.emplace_back(part.begin(), part.end());
      // This must stop the test on failure, because the next lines index parts 0 to 2.
      ASSERT_EQ(parts.size(), 3u) << alliance.name;
      EXPECT_TRUE(has(ids.BackgroundShapeId, parts[0])) << alliance.name;
      EXPECT_TRUE(has(ids.BadgeId, parts[1])) << alliance.name;
      EXPECT_TRUE(has(ids.BackgroundColourId, parts[2])) << alliance.name;
    }
  }
  // The search shows every kind of card: one alliance is full, the others have room.
  const auto home = Home(1);
  const auto full = std::ranges::count_if(
      home.unions, [](const auto& alliance) { return alliance.member >= alliance.maxMember; });
  EXPECT_EQ(full, 1);
}

TEST(KingdomPlan, HoldsMinesAndMonstersOfEachKindAndLevelAndTheTempleAtTheCentre) {
  const auto plan = Home(1);
  // Sets of kind and level drop the duplicates, since many mines of one kind and level may stand
  // on the map and one is enough here.
  std::set<std::pair<std::string, int>> mines, monsters;
  for (const auto& mine : plan.mines) mines.emplace(mine.resourceId, mine.level);
  for (const auto& monster : plan.monsters) monsters.emplace(monster.mid, monster.level);
  // The tables set what is demanded, not the plan. A resource with five rows needs mines of levels
  // 1 to 5, and a row added to the table is asked of the plan without a change here.
  for (const auto& resourceId : Tables().Get<config::WorldResource>().Keys()) {
    for (int level = 1; level <= Tables().Get<config::WorldResource>()[resourceId].size();
         ++level) {
      EXPECT_TRUE(mines.contains({resourceId, level})) << resourceId << " " << level;
    }
  }
  for (const auto& monster : Tables().Get<config::Monster>()) {
    for (int level = 1; level <= Tables().Get<config::WorldMonster>()[monster->Id].size();
         ++level) {
      EXPECT_TRUE(monsters.contains({monster->Id, level})) << monster->Id << " " << level;
    }
  }
  EXPECT_FALSE(plan.barbarians.empty());
  // Every alliance but the young Night Owls has built its castle, and holds the land around it.
  for (const auto& alliance : plan.unions) {
    const bool built = alliance.tag != "OWL";
    // Counting, where a search would do for presence, also rejects a second castle for the same
    // alliance.
    EXPECT_EQ(
        std::ranges::count(plan.unionCastles, alliance.unionId, &proto::WorldUnionCastle::unionId),
        built ? 1 : 0)
        << alliance.name;
    EXPECT_EQ(
        std::ranges::any_of(plan.territories,
                            [&](const auto& land) { return land.unionId == alliance.unionId; }),
        built)
        << alliance.name;
  }
  EXPECT_FALSE(plan.vortexes.empty());
  EXPECT_FALSE(plan.trials.empty());
  EXPECT_FALSE(plan.occupyTroops.empty());

  const auto& capital = Tables().Get<config::TempleIds>().CapitalTempleId;
  const auto temple = std::ranges::find(plan.temples, capital, &proto::WorldTemple::tid);
  // The iterator is dereferenced below, so a plan without the capital temple has to end the test
  // here.
  ASSERT_NE(temple, plan.temples.end());
  EXPECT_EQ(Tables().Get<config::Temple>()[capital]->X, 500);
  EXPECT_EQ(temple->unionId, plan.unions[1].unionId);  // The rivals hold it.
}

TEST(KingdomPlan, NoTwoThingsShareATileAndThePlayersOwnIsLeftFree) {
  const auto plan = Home(3);
  // Tiles already used, each with its owner's name for the failure message. The player's city
  // takes two tiles each way: a step in one direction adds kMapSide, in the other 1.
  std::map<int32_t, std::string> taken = {{kHome, "the player"},
                                          {kHome + 1, "the player"},
                                          {kHome + kMapSide, "the player"},
                                          {kHome + kMapSide + 1, "the player"}};
  const auto take = [&](int32_t xy, int size, const std::string& what) {
    for (int dx = 0; dx < size; ++dx) {
      for (int dy = 0; dy < size; ++dy) {
        // emplace leaves an occupied entry as it was and reports that nothing was added. The
        // message can therefore name both the newcomer and whatever stood there first.
        const auto [at, fresh] = taken.emplace(xy + dx * kMapSide + dy, what);
        EXPECT_TRUE(fresh) << what << " on " << at->second;
      }
    }
  };
  // The size passed is the side of a square: castles, monsters, alliance castles and trials take
  // 2, which is four tiles, while mines and camps take one tile.
  for (const auto& castle : plan.castles) take(castle.xy, 2, castle.name);
  for (const auto& mine : plan.mines) take(mine.xy, 1, "a mine");
  for (const auto& monster : plan.monsters) take(monster.xy, 2, "a monster");
  for (const auto& camp : plan.barbarians) take(camp.xy, 1, "a barbarian camp");
  for (const auto& castle : plan.unionCastles) take(castle.xy, 2, "an alliance castle");
  for (const auto& trial : plan.trials) take(trial.xy, 2, "a trial");
}

class Kingdoms : public test::OnlineTest {};

TEST_F(Kingdoms, APlayerIsSeededIntoTheKingdomsAndFindsNeighboursAroundTheCity) {
  LogIn();
  server->Edit([](Player& player) {
    Kingdom home(player);
    const auto city = player.One<proto::City>();
    const auto around = home.Around(city->xy, 15);
    // The city record and the castle on the map are separate records, and they must name the same
    // tile for the same player.
    EXPECT_TRUE(std::ranges::any_of(around.castles, [&](const auto& castle) {
      return castle->uid == player.Uid() && castle->xy == city->xy;
    }));
    // PlayersUnion already gives the neighbours' alliance here, although the player has not joined
    // it. The count therefore finds the castles of the lords living around him.
    const auto allies = std::ranges::count_if(around.castles, [&](const auto& castle) {
      return castle->unionId == home.PlayersUnion()->unionId;
    });
    EXPECT_GE(allies, 6);
    EXPECT_FALSE(around.mines.empty());
    EXPECT_FALSE(home.IsFree(city->xy, 1));
    EXPECT_NE(home.Lord("Brenna"), nullptr);
    EXPECT_EQ(home.SideOf(*home.Lord("Maelis")), Side::Rival);
    EXPECT_EQ(home.SideOf(*home.Lord("Osric")), Side::Lone);

    Kingdom neighbour(player, kNeighbourKingdom);
    EXPECT_FALSE(neighbour.IsHome());
    EXPECT_EQ(neighbour.PlayersCastle(), nullptr);
    EXPECT_GE(neighbour.Lords().size(), 15u);
    EXPECT_FALSE(neighbour.All<proto::WorldMine>().empty());

    // The far kingdom is small, with one alliance, and its lords are nobody else's.
    Kingdom far(player, kFarKingdom);
    EXPECT_FALSE(far.IsHome());
    ASSERT_EQ(far.Unions().size(), 1u);
    EXPECT_EQ(far.Lords().size(), 8u);
    EXPECT_FALSE(far.All<proto::WorldTemple>().empty());
    for (const auto& lord : far.Lords()) {
      EXPECT_EQ(lord->kingdom, kFarKingdom);
      // Lords are looked up by uid here and by name above. A uid found in two kingdoms would make
      // one lord answer for another.
      EXPECT_EQ(home.Lord(lord->uid), nullptr);
      EXPECT_EQ(neighbour.Lord(lord->uid), nullptr);
    }
  });
}

// Records kept before the far kingdom was added have none; a look at its map makes it.
TEST_F(Kingdoms, AFarKingdomMissingFromTheRecordsIsMadeWhenItIsNeeded) {
  LogIn();
  server->Edit([](Player& player) {
    Kingdom far(player, kFarKingdom);
    // Only the lords and alliances are emptied. The exact counts at the end show that they are
    // made again, and once only, and the view made before the clearing sees the new records.
    far.Kept<proto::UserInfo>().Clear();
    far.Kept<proto::UnionInfo>().Clear();
    Kingdom::MakeIfMissing(player, kFarKingdom);
    EXPECT_EQ(far.Lords().size(), 8u);
    EXPECT_EQ(far.Unions().size(), 1u);
  });
}

// The tag shown beside a lord is his alliance's as the sandbox holds it now: the king's on his
// temple, and any lord's on his city and on what he said in chat.
TEST_F(Kingdoms, EveryLordsTagFollowsHisAlliance) {
  LogIn();
  // The temple's record id is needed for the info request, and it differs from the table id that
  // finds it. 0 means that no capital temple was found.
  const auto capital = server->Read([](Player& player) {
    const auto& id = player.Table<config::TempleIds>().CapitalTempleId;
    for (const auto& temple : Kingdom(player).All<proto::WorldTemple>()) {
      if (temple->tid == id) return temple->id;
    }
    return int64_t{0};
  });
  ASSERT_NE(capital, 0);
  // Each call sends a new request, so the same helper serves before and after the player joins an
  // alliance. It also checks that the player is the one holding the temple.
  const auto kingsTag = [&] {
    const auto reply =
        Ask<proto::TempleInfoResp>(MsgId::ID_TEMPLE_INFO, proto::TempleInfoReq{.tempId = capital});
    EXPECT_EQ(reply.templeInfo->occupierUid, server->Read([](Player& p) { return p.Uid(); }));
    return std::string(reply.templeInfo->unionTag);
  };
  // And on his row in the list of the kingdom's titles.
  const auto kingsTitleTag = [&] {
    const auto king =
        server->Read([](Player& player) { return player.Table<config::VassalTitleIds>().KingId; });
    const auto reply = Ask<proto::GetKingdomTitlesResp>(
        MsgId::ID_GET_KINGDOM_TITLES, proto::GetKingdomTitlesReq{.kingdom = kKingdom});
    for (const auto& holder : reply.kingdomTitlesDatas) {
      if (holder->tid == king) return std::string(holder->unionTag);
    }
    // A text that no expected value uses, so a missing king cannot pass for a king with an empty
    // tag.
    return std::string("no king");
  };
  EXPECT_EQ(kingsTag(), "");  // crowned before he joined any alliance
  EXPECT_EQ(kingsTitleTag(), "");
  // Looks for an alliance other than the neighbours' that takes members freely and has room, so
  // that one application is enough to join. The tag is copied out as the value expected later.
  const auto [open, tag] = server->Read([](Player& player) {
    Kingdom home(player);
    for (const auto& info : home.Unions()) {
      if (info != home.PlayersUnion() && info->freeAdd && info->member < info->maxMember) {
        return std::pair{info->unionId, std::string(info->tag)};
      }
    }
    return std::pair{int64_t{0}, std::string()};
  });
  ASSERT_NE(open, 0);
  ASSERT_EQ(
      Ask<proto::ApplyJoinResp>(MsgId::ID_APPLY_JOIN, proto::ApplyJoinReq{.unionId = open}).code,
      RetCode::SUCCESS);
  EXPECT_EQ(kingsTag(), tag);
  EXPECT_EQ(kingsTitleTag(), tag);

  // Brenna speaks, then leaves her alliance.
  ASSERT_TRUE(server->Read([](Player& player) { return player.ActNow("Brenna", "chat"); }));
  // Writes straight to the lord's record and clears id, tag and name together, so that no part of
  // it still points to the old alliance. Her chat line was spoken before this, while she still had
  // a tag.
  const int32_t city = server->Read([](Player& player) {
    const auto lord = Kingdom(player).Lord("Brenna");
    lord->unionId = 0;
    lord->unionTag.clear();
    lord->unionName.clear();
    return lord->xy;
  });
  EXPECT_EQ(server->Read([city](Player& player) {
    // A radius of 0 asks for the city's own tile, and the comparison with xy still makes sure that
    // the right castle is read.
    for (const auto& castle : Kingdom(player).Around(city, 0).castles) {
      if (castle->xy == city) return std::string(castle->tag);
    }
    return std::string("no city");
  }),
            "");
  const auto chat = Ask<proto::GetChatMsgResp>(
      MsgId::ID_GET_CHAT, proto::GetChatMsgReq{.chatChannel = proto::ChatChannel::WORLD});
  int said = 0;
  for (const auto& line : chat.chatChannelData->chatMessage) {
    // Some lines may have no speaker, so userInfo is tested before the name is read.
    if (!line->userInfo || line->userInfo->userName != "Brenna") continue;
    ++said;
    EXPECT_EQ(line->userInfo->unionTag, "") << line->msg;
  }
  // Without this count the loop could match no line at all and the tag check would pass unseen.
  EXPECT_GE(said, 2);  // the scripted line and what she said since
}

}  // namespace
}  // namespace torvane::sandbox
