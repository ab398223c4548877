/*
 * Checks the kingdom's map as the client sees it and the moves of a city between kingdoms. Map
 * requests are compared with what the server's Kingdom keeps for the same tiles; moves are sent as
 * transfer requests and then checked in the player's records, on the map and in later requests
 * that start from the city. Looking at a map also makes it the watched one, which decides whose
 * marches are pushed, so the order of looks and acts matters. Event states, goods and castle
 * levels are edited first wherever a move depends on them.
 */
#include <gmock/gmock.h>

#include <set>
#include <tuple>

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "proto/city_records.h"
#include "proto/event_records.h"
#include "proto/kingdom.h"
#include "proto/login.h"
#include "proto/map.h"
#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/user_records.h"
#include "sandbox/features/events.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

// Logs in, then collects each map push in heard. A test that counts pushes clears heard first, as
// earlier ones would otherwise be counted too.
class MapAnswers : public test::OnlineTest {
 protected:
  void SetUp() override {
    LogIn();
    net.RegisterNotificationHandler<proto::MapElementNotify>(
        &server, MsgId::ID_MAP_ELEMENTS_NOTIFY,
        [this](const proto::MapElementNotify& notify) { heard.push_back(notify); });
  }

  int32_t City() {
    return server->Read([](Player& player) { return player.One<proto::City>()->xy; });
  }
  // A square with the centre in its middle: radius 12 gives 25 by 25, or 625 tiles. Nothing is cut
  // at the map's edge, so the centre should lie at least the radius away from it.
  std::vector<int32_t> TilesAround(int32_t centre, int radius) {
    std::vector<int32_t> tiles;
    for (int x = TileX(centre) - radius; x <= TileX(centre) + radius; ++x) {
      for (int y = TileY(centre) - radius; y <= TileY(centre) + radius; ++y) {
        tiles.push_back(Xy(x, y));
      }
    }
    return tiles;
  }
  // More than a question: it also makes this kingdom's map the one the player watches, until
  // another look or Leave.
  proto::GetMapElementsResp Look(const std::string& kingdom, int32_t centre) {
    return Ask<proto::GetMapElementsResp>(
        MsgId::ID_GET_MAP_ELEMENTS,
        proto::GetMapElementsReq{
            .kingdom = kingdom, .centerXy = centre, .xys = TilesAround(centre, 12)});
  }
  void Leave(const std::string& kingdom) {
    Ask(MsgId::ID_LEAVE_MAP, proto::LeaveMapReq{.kingdom = kingdom});
  }
  // Brenna sends a troop to gather; how many map pushes that brought.
  size_t PushesOfAGathering() {
    heard.clear();
    EXPECT_TRUE(server->Read([](Player& player) { return player.ActNow("Brenna", "gather"); }));
    // Pushes come through the connection, so the loop must run a little before they are counted.
    Step(3);
    return heard.size();
  }

  std::vector<proto::MapElementNotify> heard;
};

// Gathers ids into a set, so that two lists compare equal whatever their order.
template <class T>
std::set<int64_t> Ids(const std::vector<Ptr<T>>& elements) {
  std::set<int64_t> ids;
  for (const auto& element : elements) ids.insert(element->id);
  return ids;
}

TEST_F(MapAnswers, TheMapShowsTheSeededKingdomAroundTheCity) {
  const int32_t city = City();
  const auto reply = Look(kKingdom, city);
  // Uses the same centre and radius as Look, so both sides speak of the same tiles.
  const MapElements kept =
      server->Read([&](Player& player) { return Kingdom(player).On(TilesAround(city, 12)); });
  EXPECT_EQ(Ids(reply.worldMines), Ids(kept.mines));
  EXPECT_EQ(Ids(reply.worldMonsters), Ids(kept.monsters));
  EXPECT_EQ(Ids(reply.worldBarbarians), Ids(kept.barbarians));
  EXPECT_FALSE(reply.worldBarbarians.empty());
  // Castles are compared by their lords' uids, which also lets the player's own be looked for
  // below.
  std::set<int64_t> lords;
  for (const auto& castle : reply.worldCastles) lords.insert(castle->uid);
  std::set<int64_t> keptLords;
  for (const auto& castle : kept.castles) keptLords.insert(castle->uid);
  EXPECT_EQ(lords, keptLords);
  EXPECT_TRUE(lords.contains(server->Read([](Player& player) { return player.Uid(); })));
  EXPECT_GT(lords.size(), 1u);  // Neighbours of the player's alliance.

  // The kingdom next door answers with its own; an unknown one with nothing.
  const auto next = Look(kNeighbourKingdom, Xy(500, 500));
  const auto nextKept = server->Read(
      [](Player& player) { return Kingdom(player, kNeighbourKingdom).Around(Xy(500, 500), 12); });
  EXPECT_EQ(Ids(next.worldMines), Ids(nextKept.mines));
  // Without this, a server that answered with the home kingdom's mines for both would have to be
  // caught by the line above alone.
  EXPECT_FALSE(Ids(next.worldMines) == Ids(reply.worldMines));
  EXPECT_TRUE(Look("999", city).worldCastles.empty());
}

// The world's battlefield holds the world's temple, whose screen the temple's request answers.
TEST_F(MapAnswers, TheWorldsBattlefieldShowsItsTemple) {
  const auto [world, tid] = server->Read([](Player& player) {
    for (const auto& row : player.Table<config::Temple>()) {
      if (row->Type == "world") {
        return std::pair{player.Table<config::Constants>().WorldBattleKingdom, row->Id};
      }
    }
    // With no world temple in the table both strings stay empty, and the assertion below stops the
    // test.
    return std::pair{std::string(), std::string()};
  });
  ASSERT_FALSE(tid.empty());
  const auto reply = Look(world, Xy(500, 500));
  ASSERT_EQ(reply.worldTemples.size(), 1u);
  EXPECT_EQ(reply.worldTemples[0]->tid, tid);
  const auto info = Ask<proto::TempleInfoResp>(
      MsgId::ID_TEMPLE_INFO, proto::TempleInfoReq{.tempId = reply.worldTemples[0]->id});
  ASSERT_EQ(info.code, RetCode::SUCCESS);
  EXPECT_EQ(info.templeInfo->tid, tid);
  EXPECT_EQ(info.templeInfo->kingdom, world);
  // The home kingdom's temples are not on it.
  EXPECT_TRUE(Look(world, Xy(300, 300)).worldTemples.empty());
}

// A random teleport names no tile: the city lands on a free place of the kingdom it names.
TEST_F(MapAnswers, ARandomTeleportLandsOnAFreePlaceOfTheKingdom) {
  // The kingdoms' duel is on, and its teleport goes into the neighbours.
  server->Edit(OpenTheClash);
  const int32_t before = City();
  // Neither goods nor a target are given: the server has to choose the tile itself.
  ASSERT_EQ(
      Ask(MsgId::ID_TRANSFER, proto::TransferReq{.kingdom = std::string(kNeighbourKingdom)}).code,
      RetCode::SUCCESS);
  const auto [xy, kingdom, others] = server->Read([](Player& player) {
    const auto city = player.One<proto::City>();
    Kingdom there(player, kNeighbourKingdom);
    bool covered = false;
    for (const auto& castle : there.All<proto::WorldCastle>()) {
      // The moved city is on this map as well and would otherwise be found covering itself.
      if (castle->uid == player.Uid()) continue;
      // A city takes two by two tiles, and 1000 is the step from one row of the packed position to
      // the next. A city at 40040 covers 40040, 40041, 41040 and 41041, and none of them may fall
      // on another castle.
      for (const int32_t tile : {city->xy, city->xy + 1, city->xy + 1000, city->xy + 1001}) {
        covered = covered || Kingdom::Covers(castle->xy, 2, tile);
      }
    }
    return std::tuple{city->xy, city->kingdom, covered};
  });
  EXPECT_EQ(kingdom, kNeighbourKingdom);
  EXPECT_NE(xy, before);
  // Even a randomly chosen place keeps off the first two tiles of both axes.
  EXPECT_GE(TileX(xy), 2);
  EXPECT_GE(TileY(xy), 2);
  EXPECT_FALSE(others) << "landed on another lord's city";
}

// The far kingdom is outside the kingdom clash: while the clash is open no city moves there; once
// it has ended, a move there, or into the neighbours, is an immigration, which takes the kingdom
// teleports that it asks for, held; the clash's teleport does not go there. Once there, the city
// is served by the far kingdom's server and stands on its map.
TEST_F(MapAnswers, AnImmigrationToTheFarKingdomTakesTheKingdomTeleportsItAsksFor) {
  const std::string far = kFarKingdom;
  const auto [kingdomTeleport, advancedTeleport] = server->Read([](Player& player) {
    OpenTheClash(player);
    const auto& ids = player.Table<config::GoodsIds>();
    // Takes away all the kingdom teleports held at the start, so that the shortage and the counts
    // further down begin from none.
    player.Pay(ids.KingdomTeleportId, player.Owned(ids.KingdomTeleportId));
    return std::pair{ids.KingdomTeleportId, ids.AdvanceTeleportId};
  });
  const auto goods = [this](const std::string& kingdom) {
    return Ask<proto::GetImmigrantGoodsResp>(MsgId::ID_GET_IMMIGRANT_GOODS,
                                             proto::GetImmigrantGoodsReq{.kingdom = kingdom});
  };
  ASSERT_EQ(goods(far).code, RetCode::SUCCESS);
  // The quote is for one teleport at this castle's level, and the far kingdom's portal is not open
  // while the clash runs.
  EXPECT_EQ(goods(far).number, 1);
  EXPECT_FALSE(goods(far).openPortal);
  // Nothing to ask of the kingdom the city stands in, nor of one that no server here runs.
  EXPECT_NE(goods(kKingdom).code, RetCode::SUCCESS);
  EXPECT_NE(goods("009").code, RetCode::SUCCESS);

  const int32_t before = City();
  // One teleport is held here, so the refusal comes from the clash and not from a shortage.
  server->Edit([&](Player& player) { player.Give(kingdomTeleport, 1); });
  EXPECT_EQ(Ask(MsgId::ID_TRANSFER,
                proto::TransferReq{.gid = kingdomTeleport, .kingdom = far, .targetXy = Xy(40, 40)})
                .code,
            RetCode::KINGDOM_TRANSFER_NOT_OPEN)
      << "during the clash";
  server->Edit([&](Player& player) {
    // The teleport is taken back, which the case of a teleport not held needs.
    player.Pay(kingdomTeleport, 1);
    for (const auto& event : player.All<proto::CommonEvent>()) {
      // Only the clash is ended; other events keep their state.
      if (event->eid == player.Table<config::EventIds>().OneOnOneClashId) {
        event->state = proto::CommonEvent::EventState::STATE_END;
      }
    }
  });
  // Refusals after the clash, each with the code it must give. Asking to buy the goods on the spot
  // does not help: the clash's teleport is refused for the kingdom, and a kingdom teleport still
  // counts as a shortage. The last case holds no teleport either, so the unknown kingdom is
  // noticed before the goods are.
  const struct {
    const char* name;
    proto::TransferReq request;
    RetCode code;
  } refused[] = {
      {"the clash's teleport to the neighbours, after the clash",
       {.gid = advancedTeleport,
        .kingdom = std::string(kNeighbourKingdom),
        .targetXy = Xy(40, 40),
        .buyAndUse = true},
       RetCode::KINGDOM_TRANSFER_NOT_OPEN},
      {"the clash's teleport",
       {.gid = advancedTeleport, .kingdom = far, .targetXy = Xy(40, 40), .buyAndUse = true},
       RetCode::KINGDOM_TRANSFER_NOT_OPEN},
      {"no goods", {.kingdom = far, .targetXy = Xy(40, 40)}, RetCode::KINGDOM_TRANSFER_NOT_OPEN},
      {"a kingdom teleport not held",
       {.gid = kingdomTeleport, .kingdom = far, .targetXy = Xy(40, 40), .buyAndUse = true},
       RetCode::GOODS_SHORTAGE},
      {"a kingdom that no server here runs",
       {.gid = kingdomTeleport, .kingdom = "009", .targetXy = Xy(40, 40)},
       RetCode::TROOPS_TARGET_KINGDOM_DIFF},
  };
  for (const auto& c : refused)
    EXPECT_EQ(Ask(MsgId::ID_TRANSFER, c.request).code, c.code) << c.name;
  // None of the refusals, the one during the clash included, may have moved the city.
  EXPECT_EQ(City(), before);

  // Two are given so that the one left over shows that exactly one was spent.
  server->Edit([&](Player& player) { player.Give(kingdomTeleport, 2); });
  ASSERT_EQ(Ask(MsgId::ID_TRANSFER,
                proto::TransferReq{.gid = kingdomTeleport, .kingdom = far, .targetXy = Xy(40, 40)})
                .code,
            RetCode::SUCCESS);
  const auto [kingdom, held] = server->Read([&](Player& player) {
    return std::pair{player.One<proto::City>()->kingdom, player.Owned(kingdomTeleport)};
  });
  EXPECT_EQ(kingdom, far);
  EXPECT_EQ(City(), Xy(40, 40));
  EXPECT_EQ(held, 1);
  const auto seen = Look(far, Xy(40, 40)).worldCastles;
  // Counted rather than merely found, so a castle drawn twice would fail too.
  EXPECT_EQ(std::ranges::count(seen, Xy(40, 40), [](const auto& castle) { return castle->xy; }), 1);
  // The city now stands in the far kingdom, so there is nothing left to ask for it.
  EXPECT_NE(goods(far).code, RetCode::SUCCESS);
  // A new login must send the client to the server of the kingdom where the city stands, not to
  // the home one.
  const auto where = Ask<proto::LoginForConnectResp>(
      MsgId::ID_LOGIN_FOR_CONNECT, proto::LoginForConnectReq{.passport = "a test's passport"});
  ASSERT_NE(where.cityKingdomHost, nullptr);
  EXPECT_EQ(where.cityKingdomHost->kingdom, far);
  EXPECT_EQ(where.cityKingdomHost->port,
            server->Read([](Player& player) { return int{player.FarPort()}; }));
}

// The kingdoms' portals: the neighbour's is open on even days and the far kingdom's on odd ones. A
// lord whose castle is past level 15 needs more than one kingdom teleport, and an open portal
// lets him through for one, until he has gone through a portal and its cool-down runs; for a lord
// who needs one anyway the portal changes nothing.
TEST_F(MapAnswers, TheKingdomsPortalsOpenInTurnAndLetALordThroughForOneTeleport) {
  const auto [kingdomTeleport, coolDown] = server->Read([](Player& player) {
    // All events are ended, the clash among them, since while it is open no city may move to the
    // far kingdom.
    for (const auto& event : player.All<proto::CommonEvent>()) {
      event->state = proto::CommonEvent::EventState::STATE_END;
    }
    return std::pair{player.Table<config::GoodsIds>().KingdomTeleportId,
                     player.Table<config::Constants>().KingdomPortalCoolDown};
  });
  // The castle's level decides how many teleports a move costs, so the test sets it directly.
  const auto castleAt = [this](int level) {
    server->Edit([level](Player& player) {
      player.Find(&proto::Building::bid, player.Table<config::BuildingIds>().CastleId)->level =
          level;
    });
  };
  const auto quote = [this](std::string_view kingdom) {
    const auto reply = Ask<proto::GetImmigrantGoodsResp>(
        MsgId::ID_GET_IMMIGRANT_GOODS,
        proto::GetImmigrantGoodsReq{.kingdom = std::string(kingdom)});
    EXPECT_EQ(reply.code, RetCode::SUCCESS);
    // In order: the teleports asked for, whether the portal is what lowers that number for this
    // lord, and whether the portal is open at all today.
    return std::tuple{reply.number, reply.portal, reply.openPortal};
  };
  // The same portals as the list of all kingdoms shows them; a kingdom missing from the list
  // counts as shut.
  const auto listed = [this](std::string_view kingdom) {
    for (const auto& each :
         Ask<proto::AllKingdomsResp>(MsgId::ID_GET_ALL_KINGDOMS, proto::AllKingdomsReq{})
             .kingdoms) {
      if (each->kingdom == kingdom) return each->portal;
    }
    return false;
  };
  // Whole days are counted on the server's clock: day 20000 is even and opens the neighbour's
  // portal, day 20001 the far kingdom's. The names open and shut keep their kingdoms for the whole
  // test, even after the day has changed.
  const bool evenDay = server->Read([](Player& player) { return player.Now() / kDay % 2 == 0; });
  const std::string open(evenDay ? kNeighbourKingdom : kFarKingdom);
  const std::string shut(evenDay ? kFarKingdom : kNeighbourKingdom);
  EXPECT_TRUE(listed(open));
  EXPECT_FALSE(listed(shut));

  castleAt(15);
  EXPECT_EQ(quote(open), std::tuple(1, false, true)) << "one is needed anyway";
  EXPECT_EQ(quote(shut), std::tuple(1, false, false));
  // At level 21 the plain price is three teleports, so the portal now makes a difference.
  castleAt(21);
  EXPECT_EQ(quote(open), std::tuple(1, true, true)) << "through the portal";
  EXPECT_EQ(quote(shut), std::tuple(3, false, false));

  // Through the portal for one teleport; it serves him again once its cool-down is over.
  const auto teleports = [&] {
    return server->Read([&](Player& player) { return player.Owned(kingdomTeleport); });
  };
  const int64_t before = teleports();
  // The two moves below cost 1 through the portal and 3 without it, four in all.
  ASSERT_GE(before, 4);
  ASSERT_EQ(Ask(MsgId::ID_TRANSFER,
                proto::TransferReq{.gid = kingdomTeleport, .kingdom = open, .targetXy = Xy(40, 40)})
                .code,
            RetCode::SUCCESS);
  const auto [endsAt, now] = server->Read([&](Player& player) {
    return std::pair{player.One<proto::UserPersonalData>()->portalCoolDownEndTime, player.Now()};
  });
  EXPECT_EQ(teleports(), before - 1);
  // Exact, so the clock must not move on between the transfer and this read.
  EXPECT_EQ(endsAt, now + coolDown);
  // A day on, the other kingdom's portal is open, but not for him.
  Skip(static_cast<float>(kDay));
  EXPECT_TRUE(listed(shut));
  // The portal is open, but the cool-down is longer than a day and still runs, so he pays the full
  // three.
  EXPECT_EQ(quote(shut), std::tuple(3, false, true));
  EXPECT_EQ(Ask(MsgId::ID_TRANSFER,
                proto::TransferReq{.gid = kingdomTeleport, .kingdom = shut, .targetXy = Xy(40, 40)})
                .code,
            RetCode::SUCCESS);
  // One for the first move and three for the second.
  EXPECT_EQ(teleports(), before - 4);
}

// After a move to the other kingdom, the requests that start from the lord's city find it there.
TEST_F(MapAnswers, RequestsFromTheCityFindItInTheKingdomItMovedTo) {
  // The kingdoms' duel is on, and its teleport goes into the neighbours.
  server->Edit(OpenTheClash);
  ASSERT_EQ(Ask(MsgId::ID_TRANSFER, proto::TransferReq{.kingdom = std::string(kNeighbourKingdom),
                                                       .targetXy = Xy(40, 40)})
                .code,
            RetCode::SUCCESS);
  // The mine's request below carries an id but no kingdom, so the neighbour's map has to be the
  // one shown.
  Look(std::string(kNeighbourKingdom), Xy(40, 40));
  const int64_t mine = server->Read([](Player& player) {
    return Kingdom(player, kNeighbourKingdom).All<proto::WorldMine>().front()->id;
  });
  // The requests are sent while this table is being filled, from top to bottom; the loop below
  // only compares their codes, so one refusal does not keep the others from being tried.
  const struct {
    const char* name;
    RetCode code;
  } cases[] = {
      {"search nearby",
       Ask<proto::SearchNearbyElementResp>(MsgId::ID_SEARCH_NEARBY_ELEMENT,
                                           proto::SearchNearbyElementReq{.mapType = 2, .level = 1})
           .code},
      {"scout's crystal", Ask<proto::ScoutNeedCrystalResp>(
                              MsgId::ID_SCOUT_NEED_CRYSTAL,
                              proto::ScoutNeedCrystalReq{.targetXy = Xy(45, 40),
                                                         .kingdom = std::string(kNeighbourKingdom)})
                              .code},
      {"scout", Ask(MsgId::ID_SCOUT, proto::ScoutReq{.targetXy = Xy(45, 40),
                                                     .kingdom = std::string(kNeighbourKingdom)})
                    .code},
      {"mine on the map shown",
       Ask<proto::MineInfoResp>(MsgId::ID_MINE_INFO, proto::MineInfoReq{.mineId = mine}).code},
  };
  for (const auto& c : cases) EXPECT_EQ(c.code, RetCode::SUCCESS) << c.name;
}

TEST_F(MapAnswers, ResidentsMarchesArePushedOnlyWhileTheMapIsWatched) {
  // No map has been looked at yet, so the march is made but not pushed.
  EXPECT_EQ(PushesOfAGathering(), 0u);  // Still in the city.

  Look(kKingdom, City());
  ASSERT_EQ(PushesOfAGathering(), 1u);
  // One push with one troop in it: the new march alone, not the whole map again.
  ASSERT_EQ(heard[0].marchingTroopss.size(), 1u);
  EXPECT_EQ(heard[0].kingdom, kKingdom);
  EXPECT_EQ(heard[0].marchingTroopss[0]->name, "Brenna");

  // Looking at the kingdom next door, the home kingdom's news no longer comes.
  Look(kNeighbourKingdom, Xy(500, 500));
  EXPECT_EQ(PushesOfAGathering(), 0u);
  // The home map is watched again before it is left, so the silence after it comes from leaving
  // and not from the look next door.
  Look(kKingdom, City());
  Leave(kKingdom);
  EXPECT_EQ(PushesOfAGathering(), 0u);
}

TEST_F(MapAnswers, AMarchThatTurnsHomeReplacesTheRecordThatTheMapShows) {
  Look(kKingdom, City());
  heard.clear();
  ASSERT_TRUE(server->Read([](Player& player) { return player.ActNow("Brenna", "rally"); }));
  Step(3);
  ASSERT_FALSE(heard.empty());
  // The id of the march as it was first pushed; its return must come under the same one.
  const int64_t id = heard.back().marchingTroopss.at(0)->id;
  // Searches all pushes so far for the march on its way back. The pointer leads into heard, which
  // grows with each push, so it is asked for anew and never kept over a skip.
  const auto homeward = [&]() -> const proto::MapElementNotify* {
    for (const auto& notify : heard) {
      for (const auto& troop : notify.marchingTroopss) {
        if (troop->id == id && troop->state == proto::MarchingTroops::TroopState::STATE_RETURN) {
          return &notify;
        }
      }
    }
    return nullptr;
  };
  // In short steps, so that every leg is news when it ends.
  for (int step = 0; step < 200 && !homeward(); ++step) Skip(5);
  ASSERT_TRUE(homeward());
  // The same push has to remove the old record and bring the new one, or the map would show the
  // outward march as well.
  EXPECT_THAT(homeward()->removeTroopsIds, testing::Contains(id));
}

TEST_F(MapAnswers, AScoutsPriceAndTheSearchGoFromTheCityAfterItHasMovedKingdom) {
  const auto scoutPrice = [&](int32_t target) {
    return Ask<proto::ScoutNeedCrystalResp>(
        MsgId::ID_SCOUT_NEED_CRYSTAL,
        proto::ScoutNeedCrystalReq{.targetXy = target, .kingdom = kNeighbourKingdom});
  };
  const auto search = [&] {
    return Ask<proto::SearchNearbyElementResp>(
        MsgId::ID_SEARCH_NEARBY_ELEMENT, proto::SearchNearbyElementReq{.mapType = 3, .level = 1});
  };
  // The price for a target ten tiles away is the measure for the one after the move; fifty tiles
  // must cost more.
  const int32_t near = scoutPrice(City() + 10).crystal;
  EXPECT_GT(scoutPrice(City() + 50).crystal, near);
  EXPECT_EQ(search().code, RetCode::SUCCESS);

  // The city is put there by editing its record, without a transfer and its goods or events. The
  // map watched does not change either, so the answers must go by the city's own kingdom.
  server->Edit([](Player& player) {
    const auto city = player.One<proto::City>();
    city->kingdom = kNeighbourKingdom;
    city->xy = Xy(300, 300);
  });
  // Ten tiles away again, so the price must be the same as the near one. Measured from the city's
  // old place, it would as a rule differ.
  const auto price = scoutPrice(Xy(300, 310));
  EXPECT_EQ(price.code, RetCode::SUCCESS);
  EXPECT_EQ(price.crystal, near);
  const auto found = search();
  EXPECT_EQ(found.code, RetCode::SUCCESS);
  const bool inTheNewKingdom = server->Read([&](Player& player) {
    Kingdom there(player, kNeighbourKingdom);
    // Each tile found must hold a camp of the neighbouring kingdom, so a search that still ran at
    // home would be noticed.
    for (const int32_t xy : found.xys) {
      if (std::ranges::none_of(there.All<proto::WorldBarbarian>(),
                               [&](const auto& camp) { return camp->xy == xy; })) {
        return false;
      }
    }
    // An empty answer passes the loop without a check, so it is refused here.
    return !found.xys.empty();
  });
  EXPECT_TRUE(inTheNewKingdom);
}

}  // namespace
}  // namespace torvane::sandbox
