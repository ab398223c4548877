/*
 * Plays single pushes to a logged-in client and checks what their handlers leave behind: the data
 * store, the local cache, the notifications raised and the calls made to analytics. Tests send
 * through `Receive`, which pushes a message from the sandbox server and runs a step, so the
 * effects are there when it returns. The next push then meets the state the last one left, and
 * several tests build on that.
 */
#include <gmock/gmock.h>

#include "config/tables/buildings.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/all.h"
#include "tests/net/fakes.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane {
namespace {

using enum MsgId;
using sandbox::Player;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Analytics : public Object, public PushAnalytics {
 public:
  // Registers itself as the `PushAnalytics` in use, so the handlers' calls land in `events` as
  // text, in the order they were made.
  Analytics() { Provide<PushAnalytics>(this); }

  void Tq_spendCredit(int32_t used, bool first) override {
    events.push_back(Format("{0} {1}", first ? "first spent" : "spent", used));
  }
  void Tq_payDollar(float dollars) override { events.push_back(Format("paid {0}", dollars)); }
  void Tq_vip_upto_level(int32_t level) override { events.push_back(Format("vip {0}", level)); }
  void Tq_alliance(const std::string& event, int64_t id) override {
    events.push_back(Format("{0} {1}", event, id));
  }

  std::vector<std::string> events;
};

class Pushes : public test::OnlineTest {
 protected:
  // Members are constructed before this body runs, so both recorders are already listening during
  // the login. The exact lists expected below also require that the login adds nothing to them.
  Pushes() { LogIn(); }

  template <class... Message>
  void Receive(MsgId id, const Message&... message) {
    server->Push(id, message...);
    Step();
  }

  Analytics analytics;
  test::Heard alerts{NotificationType::ALERT_CHANGE};
  LocalCache& cache = Inst<LocalCache>();
};

TEST_F(Pushes, AccountChangesAreComparedWithTheStoredAccount) {
  // Each user is compared with the one before. Spending goes 0, 5, 8, and the events give the new
  // total, not the difference of 3; "first" marks the step away from 0. The opening user causes no
  // event.
  const proto::User steps[] = {{.vipLevel = 1},
                               {.vipLevel = 1, .useDiamond = 5},
                               {.vipLevel = 2, .useDiamond = 8},
                               {.payDollar = 3, .vipLevel = 2, .useDiamond = 8}};
  for (const auto& user : steps) {
    Receive(ID_DATA_CHANGE, proto::DataChange{.userData = MakePtr(proto::UserData{MakePtr(user)})});
  }
  EXPECT_THAT(analytics.events, ElementsAre("first spent 5", "spent 8", "vip 2", "paid 3"));
}

TEST_F(Pushes, JoiningLosingTheCastleAndBeingKickedReachTheStore) {
  Receive(ID_JOIN_UNION_NOTIFY);  // Without its containers it does nothing.

  proto::JoinUnionNotify join;
  join.unionData = MakePtr(proto::UnionData{.union_ = MakePtr(proto::Union{.unionId = 77}),
                                            .unionCastle = MakePtr(proto::UnionCastle{.xy = 5})});
  join.unionListData = MakePtr(proto::UnionListData{.rallyTasks = {MakePtr<proto::RallyTask>()}});
  Receive(ID_JOIN_UNION_NOTIFY, join);
  EXPECT_EQ(Data::UnionCastle()->xy, 5);
  EXPECT_EQ(Data::RallyTasks().size(), 1);
  EXPECT_THAT(analytics.events, ElementsAre("join 77"));

  // This resets the castle alone, to one whose `xy` is 0, and leaves the union in place. Being
  // kicked resets the union and empties its rally tasks as well.
  Receive(ID_DESTROY_UNION_CASTLE_NOTIFY);
  EXPECT_EQ(Data::UnionCastle()->xy, 0);
  EXPECT_EQ(Data::Union()->unionId, 77);

  Receive(ID_KICKED_FROM_UNION_NOTIFY);
  EXPECT_EQ(Data::Union()->unionId, 0);
  EXPECT_THAT(Data::RallyTasks(), IsEmpty());
}

TEST_F(Pushes, MapChangesKeepTheOccupiedTilesAndRelatedTroops) {
  proto::MapElementNotify temples;
  temples.worldTemples = {MakePtr<proto::WorldTemple>()};
  Receive(ID_MAP_ELEMENTS_NOTIFY, temples);
  EXPECT_THAT(alerts.bags, IsEmpty());

  proto::RelatedTroopsNotify related;
  related.marchingTroopss = {MakePtr(proto::MarchingTroops{.id = 4}),
                             MakePtr(proto::MarchingTroops{.id = 6})};
  Receive(ID_RELATED_TROOPS_NOTIFY, related);

  // Of these, 1 is in `removeXys`, 2 now holds a mine without a collector, and 3 is not mentioned
  // and stays. 8 and 7 join because their mine and treasure carry a uid.
  cache.OccupiedXy = {1, 2, 3};
  proto::MapElementNotify change;
  change.removeXys = {1};
  change.removeTroopsIds = {4};
  change.worldMines = {MakePtr(proto::WorldMine{.xy = 2}),
                       MakePtr(proto::WorldMine{.xy = 8, .collectingUid = 9})};
  change.worldTreasures = {MakePtr(proto::WorldTreasure{.xy = 7, .diggingUid = 9})};
  Receive(ID_MAP_ELEMENTS_NOTIFY, change);

  EXPECT_THAT(cache.OccupiedXy, UnorderedElementsAre(3, 7, 8));
  ASSERT_EQ(cache.RelatedTroops().size(), 1);
  EXPECT_EQ(cache.RelatedTroops().front()->id, 6);
  // The related troops and the second map change account for these two; the temples alone raised
  // none.
  EXPECT_EQ(alerts.bags.size(), 2);
}

TEST_F(Pushes, OnlyAFinishedCastleSetsTheUpgradeFlag) {
  using State = proto::Building::BuildingState;
  const std::string castle = Config::BuildingIds().CastleId;
  // The flagged case has to come last, since the test does not clear the flag between rounds.
  const std::tuple<std::string, State, bool> cases[] = {{"another", State::STATE_NORMAL, false},
                                                        {castle, State::STATE_UPGRADING, false},
                                                        {castle, State::STATE_NORMAL, true}};
  for (const auto& [bid, state, flagged] : cases) {
    const proto::Building building{.id = 900, .bid = bid, .state = state};
    // The building notice carries just an id, so the building must be in the store first for its
    // `bid` and `state` to be known.
    Receive(ID_DATA_CHANGE,
            proto::DataChange{.userListData = MakePtr(proto::UserListData{{MakePtr(building)}})});
    Receive(ID_BUILDING_NOTIFY, proto::BuildingNotify{.buildingId = building.id});
    EXPECT_EQ(cache.IsCastleUpgrade, flagged);
  }
}

TEST_F(Pushes, UnreadCountsAddUpWithOrWithoutMail) {
  const test::Heard results(NotificationType::MY_BATTLE_RESULT);
  Receive(ID_LAZY_DATA_UPDATE_NOTIFY, proto::LazyDataUpdateNotify{.battleLog = 2});
  Receive(ID_LAZY_DATA_UPDATE_NOTIFY,
          proto::LazyDataUpdateNotify{.unreadMail = MakePtr(proto::UnreadMail{.number = 4}),
                                      .battleLog = 3});
  EXPECT_EQ(cache.UnReadArenaBattleLog, 5);
  // A notice without mail still raises the result, with a null mail in its bag, and its count is
  // added like the other: 2 + 3 = 5.
  EXPECT_FALSE(results.bags.at(0).Get(kUnreadMail));
  EXPECT_EQ(results.bags.at(1).Get(kUnreadMail)->number, 4);
}

}  // namespace
}  // namespace torvane
