/*
 * Exercises the record store from login through pushes, deletes, on-demand lists and lookups,
 * together with the hub that announces the changes. The fixture observes the data kinds and writes
 * each notice down as a string, so a test compares a whole sequence and catches a missing, extra
 * or misplaced notice. Most messages take a trip through the wire format first, so the store gets
 * them as parsed. A push leaves an on-demand list alone until it is loaded, so tests of such lists
 * set them or play the reply first.
 */
#include <gmock/gmock.h>

#include "core/game_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/data_notification.h"
#include "data/data_slots.h"
#include "data/data_sync.h"
#include "proto/login.h"
#include "proto/proto_utils.h"
#include "tests/support/test_main.h"

namespace torvane {
namespace {

using enum DataType;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Passed as the cause of user pushes; before-change notices carry it along.
constexpr MsgId kCause = MsgId::ID_UPGRADE_BUILDING;

// The message as it arrives after a trip over the wire.
template <class T>
T Received(const T& message) {
  // The parsed message is returned by value, so it no longer depends on the one passed in.
  return *ProtoUtils::ParseFrom<T>(ProtoUtils::ToArray(message));
}

template <class T>
Records<T> WithIds(std::initializer_list<int64_t> ids) {
  Records<T> records;
  // Keeps the given order and leaves the other fields at their defaults, so a test can hand the
  // store unsorted ids.
  for (const int64_t id : ids) records.push_back(MakePtr(T{.id = id}));
  return records;
}

template <class T>
std::vector<int64_t> IdsOf(const Records<T>& records) {
  std::vector<int64_t> ids;
  for (const auto& record : records) ids.push_back(record->id);
  return ids;
}

std::string Before(DataType kind) { return Format("before {0}", kind); }
std::string Changed(DataType kind) { return Format("change {0}", kind); }
std::string Deleted(DataType kind, int64_t id) { return Format("delete {0} #{1}", kind, id); }

std::vector<std::string> ChangedFromTo(DataType first, DataType last) {
  std::vector<std::string> notices;
  // Both ends are included. The walk goes by number, so the expected notices follow the order in
  // which the kinds are declared.
  for (int kind = static_cast<int>(first); kind <= static_cast<int>(last); ++kind) {
    notices.push_back(Changed(static_cast<DataType>(kind)));
  }
  return notices;
}

class Store : public testing::Test, public Object {
 protected:
  Store() {
    DataNotification::Kinds all;
    // Stops at GLOBAL_MARQUEES, so a kind declared after it would go unobserved and its notices
    // would be missing from the tests.
    for (int kind = 0; kind <= static_cast<int>(GLOBAL_MARQUEES); ++kind) {
      all.push_back(static_cast<DataType>(kind));
    }
    hub.AddObservers(all, {this, [this](DataType kind) { notices.push_back(Changed(kind)); }});
    hub.AddBeforeChangeObservers(all, {this, [this](DataType kind, const Params& params) {
                                         notices.push_back(Before(kind));
                                         // Only before-change notices add a bag, so `bags[i]`
                                         // belongs to the i-th of those and not to `notices[i]`.
                                         bags.push_back(params);
                                       }});
    hub.AddDeleteNotObservers(
        all, {this, [this](DataType kind, int64_t id) { notices.push_back(Deleted(kind, id)); }});
  }

  // Gives the store the player 42, the alliance 7 and one rally task, with the user lists left to
  // the caller. Later tests rely on that rally task being there to delete.
  static void LogIn(proto::UserListData lists = {}) {
    Data::Init(Received(proto::LoginResp{
        .userData = MakePtr(proto::UserData{.user = MakePtr(proto::User{.uid = 42})}),
        .userListData = MakePtr(std::move(lists)),
        .unionData = MakePtr(proto::UnionData{.union_ = MakePtr(proto::Union{.unionId = 7})}),
        .unionListData =
            MakePtr(proto::UnionListData{.rallyTasks = WithIds<proto::RallyTask>({1})}),
        .customListData = MakePtr<proto::CustomListData>()}));
  }

  DataNotification& hub = Inst<DataNotification>();
  std::vector<std::string> notices;
  std::vector<Params> bags;
};

TEST_F(Store, EmptySlotsReadAsDefaultsThatAreNotKept) {
  // The write lands on a default record made for this one read, so the next read shows 0 again.
  Data::User()->uid = 5;
  EXPECT_EQ(Data::User()->uid, 0);
  EXPECT_THAT(Data::Buildings(), IsEmpty());
  EXPECT_FALSE(Data::BuildingById(1));
  // Reading an empty list of this sort asks the server for nothing, unlike reading an on-demand
  // one.
  EXPECT_FALSE(Data::OnDemandState().OnDemandRequest);
}

TEST_F(Store, LoginSortsListsSkipsOnDemandOnesAndIsSilent) {
  LogIn({.buildings = WithIds<proto::Building>({7, -5, 3}), .gems = WithIds<proto::Gem>({1})});

  EXPECT_EQ(Data::User()->uid, 42);
  EXPECT_THAT(IdsOf(Data::Buildings()), ElementsAre(-5, 3, 7));
  EXPECT_TRUE(Data::BuildingById(-5));
  EXPECT_FALSE(Data::BuildingById(4));
  // A list that the login leaves out counts as loaded and empty. Gems are on demand, so the one
  // sent here is not taken.
  EXPECT_TRUE(Data::IsLoaded<proto::Hero>());
  EXPECT_FALSE(Data::IsLoaded<proto::Gem>());
  EXPECT_THAT(notices, IsEmpty());
}

TEST_F(Store, ClearForgetsEverythingButTheObservers) {
  LogIn({.buildings = WithIds<proto::Building>({1})});
  Data::SetTimeOffset(500);
  // Reading souls raises an on-demand request, which Clear has to withdraw.
  Data::Souls();
  const auto user = Data::User();

  Data::Clear();

  // Clear lets go of the record without wiping it, so a caller still holding it sees the old
  // values.
  EXPECT_EQ(user->uid, 42);
  EXPECT_EQ(Data::User()->uid, 0);
  EXPECT_FALSE(Data::IsLoaded<proto::Building>());
  EXPECT_FALSE(Data::OnDemandState().OnDemandRequest);
  EXPECT_EQ(Data::TimeOffset(), 0);
  // Even an empty push ends with DATA_CHANGE_END, which shows that the observers are still
  // registered.
  Data::DataChange(proto::UserData{}, kCause);
  EXPECT_THAT(notices, ElementsAre(Changed(DATA_CHANGE_END)));
}

TEST_F(Store, OnlyAFreshTimeOffsetIsTaken) {
  const int64_t now = GameUtils::NowLocalWithoutTimeOffset();
  // A timestamp of 0 is taken without an age check, and one from the future counts as fresh. The
  // limit lies between 999 and 1000 behind now. INT64_MIN must be refused, though subtracting it
  // from now would overflow.
  const std::pair<int64_t, bool> cases[] = {
      {0, true}, {now - 999, true}, {now - 1000, false}, {now + 5000, true}, {INT64_MIN, false}};
  for (const auto& [timestamp, taken] : cases) {
    // Resets the offset before each case, so that 2 can only come from the call under test.
    Data::SetTimeOffset(1);
    Data::SetTimeOffsetIfFresh(2, timestamp);
    EXPECT_EQ(Data::TimeOffset(), taken ? 2 : 1) << timestamp;
  }
}

TEST_F(Store, APushIsAnnouncedInOrder) {
  LogIn({.buildings = WithIds<proto::Building>({3, 5})});
  const auto push = Received(proto::DataChange{
      .msgId = kCause,
      .userData =
          MakePtr(proto::UserData{.user = MakePtr<proto::User>(), .city = MakePtr<proto::City>()}),
      .userListData = MakePtr(proto::UserListData{.buildings = WithIds<proto::Building>({9, 1, 3}),
                                                  .heros = WithIds<proto::Hero>({2}),
                                                  .gems = WithIds<proto::Gem>({1})}),
      .deleteListData = MakePtr(
          proto::DeleteListData{.buildingIds = {5, 5, 77}, .heroIds = {77}, .gemIds = {1}})});

  Data::DataChange(*push.userData, push.msgId);
  Data::DataChange(*push.userListData, push.msgId);
  Data::DataDelete(*push.deleteListData);

  // Single records give a before and a change notice each. A list gives one before notice per
  // record, here three for the buildings, but a single change notice, and each push closes with
  // DATA_CHANGE_END. Deletes have no such close: the repeated 5 and the unknown 77 give no delete
  // notice, yet the heroes are still announced as changed. The gems appear nowhere because their
  // list is not loaded.
  EXPECT_THAT(notices, ElementsAre(Before(USER), Changed(USER), Before(CITY), Changed(CITY),
                                   Changed(DATA_CHANGE_END), Before(BUILDINGS), Before(BUILDINGS),
                                   Before(BUILDINGS), Changed(BUILDINGS), Before(HEROS),
                                   Changed(HEROS), Changed(DATA_CHANGE_END), Deleted(BUILDINGS, 5),
                                   Changed(BUILDINGS), Changed(HEROS)));
  // From 3 and 5, the push adds 9 and 1 and replaces 3; the delete then removes 5, and the list
  // stays sorted.
  EXPECT_THAT(IdsOf(Data::Buildings()), ElementsAre(1, 3, 9));
  EXPECT_FALSE(Data::IsLoaded<proto::Gem>());
  EXPECT_FALSE(Data::OnDemandState().OnDemandRequest);
}

TEST_F(Store, BeforeChangeCarriesTheOldAndTheNewRecord) {
  LogIn();
  const auto push =
      Received(proto::UserListData{.buildings = {MakePtr(proto::Building{.id = 1, .level = 1}),
                                                 MakePtr(proto::Building{.id = 1, .level = 2})}});
  Data::DataChange(push, kCause);
  Data::DataChange(proto::UserData{.city = MakePtr<proto::City>()}, kCause);

  ASSERT_EQ(bags.size(), 3u);
  EXPECT_EQ(bags[0].Get(kMsgId), static_cast<int16_t>(kCause));
  // For a new record in a list the key is missing altogether, while for a single record, as with
  // the city below, the key is there with a null value.
  EXPECT_FALSE(bags[0].Contains(kOriginal));
  EXPECT_EQ(bags[1].GetAs<proto::Building>(kOriginal)->level, 1);
  EXPECT_EQ(bags[1].GetAs<proto::Building>(kCurrent), Data::BuildingById(1));
  // The store keeps the pushed record itself rather than a copy, and the last one wins.
  EXPECT_EQ(Data::BuildingById(1), push.buildings[1]);
  EXPECT_TRUE(bags[2].At("original").IsNull());
}

TEST_F(Store, AllianceAndCustomPushesSendOnlyChangeAndDeleteNotices) {
  LogIn();
  Data::DataChange(Received(proto::UnionData{.union_ = MakePtr(proto::Union{.unionId = 8})}));
  Data::DataChange(Received(proto::UnionListData{.rallyTasks = WithIds<proto::RallyTask>({2})}));
  Data::DataDelete(Received(proto::UnionDeleteListData{.rallyTaskIds = {1}}));
  Data::DataChange(Received(proto::CustomData{.commonSwitch = MakePtr<proto::CommonSwitch>()}));
  Data::DataChange(Received(proto::CustomListData{.marquees = WithIds<proto::Marquee>({4})}));
  Data::DataDelete(Received(proto::CustomDeleteListData{.marqueeIds = {4}}));

  // There are no before notices and no DATA_CHANGE_END here, unlike for user data. A delete is
  // announced first by id and then as a change of its list.
  EXPECT_THAT(notices, ElementsAre(Changed(UNION), Changed(RALLY_TASKS), Deleted(RALLY_TASKS, 1),
                                   Changed(RALLY_TASKS), Changed(COMMON_SWITCH), Changed(MARQUEES),
                                   Deleted(MARQUEES, 4), Changed(MARQUEES)));
  EXPECT_THAT(IdsOf(Data::RallyTasks()), ElementsAre(2));
}

TEST_F(Store, EveryUserListIsAnnouncedUnderItsOwnKind) {
  proto::UserListData push;
// Loads each list as empty, since an on-demand list would otherwise ignore the push, and then puts
// one record of that type in the message. Setting a list directly sends no notice, so only the
// push shows up below.
#define LOAD_AND_PUSH(kind, Name, Record, stem) \
  Data::Set(Records<proto::Record>());          \
  push.stem##s = WithIds<proto::Record>({1});
  // The same macro is given for both parameters, so both groups of lists are filled.
  TORVANE_USER_LISTS(LOAD_AND_PUSH, LOAD_AND_PUSH)
  Data::DataChange(Received(push), kCause);

  std::erase_if(notices, [](const std::string& notice) { return notice.starts_with("before"); });
  // Removes the closing DATA_CHANGE_END, leaving one change notice per list to compare with the
  // declared order of the kinds.
  notices.pop_back();
  EXPECT_THAT(notices, ElementsAreArray(ChangedFromTo(BUILDINGS, SOULS)));
}

TEST_F(Store, EnteringAndLeavingAnAlliance) {
  const auto castle = MakePtr<proto::UnionCastle>();
  Data::Set(castle);
  // Stands for data that arrived before the alliance messages; entering must leave it and the
  // castle in place.
  Data::Set(WithIds<proto::UnionFestQuest>({1}));

  Data::Init(Received(proto::UnionData{.union_ = MakePtr(proto::Union{.unionId = 8})}), true);
  Data::Init(Received(proto::UnionListData{.rallyTasks = WithIds<proto::RallyTask>({2})}), true);
  // Only rally tasks were sent, but the lists of this range are announced too, so that views drop
  // what they showed before.
  auto entered = ChangedFromTo(UNION_PRIVILEGES, UNION_POINT_EVENTS);
  entered.insert(entered.begin(), Changed(UNION));
  // The exchange also empties the notices, so the comparison after DeleteUnion starts afresh.
  EXPECT_THAT(std::exchange(notices, {}), ElementsAreArray(entered));
  EXPECT_EQ(Data::UnionCastle(), castle);
  EXPECT_EQ(Data::UnionFestQuests().size(), 1u);

  Data::DeleteUnion();
  EXPECT_THAT(notices, ElementsAreArray(ChangedFromTo(UNION, UNION_FEST_QUESTS)));
  EXPECT_EQ(Data::Union()->unionId, 0);
  // Two reads give the same record, so leaving stores a real default instead of making one up for
  // each read as an empty slot does.
  EXPECT_EQ(Data::Union(), Data::Union());
  EXPECT_TRUE(Data::IsLoaded<proto::RallyTask>());
  EXPECT_THAT(Data::RallyTasks(), IsEmpty());
  // Rally tasks stay loaded and empty, but the fest quests are unloaded again, so this read is
  // what raises the alliance request checked next.
  EXPECT_THAT(Data::UnionFestQuests(), IsEmpty());
  EXPECT_TRUE(Data::OnDemandState().OnDemandUnionRequest);
  EXPECT_TRUE(Data::OnDemandState().OnDemandUnionListData->unionFestQuest);
}

TEST_F(Store, AnOnDemandListIsWantedUntilItArrives) {
  // Held by reference, so it goes on showing the current state after the reset and the reply.
  const auto& state = Data::OnDemandState();
  // A lookup that misses because its list is not loaded asks for that list; both wishes gather in
  // one request.
  EXPECT_FALSE(Data::SoulById(2));
  EXPECT_FALSE(Data::GemByGid("1"));
  ASSERT_TRUE(state.OnDemandRequest);
  EXPECT_FALSE(state.OnDemandUnionRequest);
  // Keeps the request alive across the reset, which has to start a new one and leave the one
  // already sent unchanged.
  const auto sent = state.OnDemandUserListData;
  Data::ResetOnDemand();
  EXPECT_EQ(ProtoUtils::ToArray(*sent),
            ProtoUtils::ToArray(proto::OnDemandUserListData{.gem = true, .soul = true}));

  const auto reply = Received(proto::OnDemandDataResp{
      .OnDemandUserListData = MakePtr(proto::OnDemandUserListData{.bookmark = true, .soul = true}),
      .userListData = MakePtr(proto::UserListData{.gems = WithIds<proto::Gem>({1}),
                                                  .souls = WithIds<proto::Soul>({4, 2})})});
  // Without the record that names the lists, nothing is taken from the reply.
  Data::OnDemand(Ptr<proto::OnDemandUserListData>(), *reply.userListData);
  EXPECT_THAT(notices, IsEmpty());
  Data::OnDemand(reply.OnDemandUserListData, *reply.userListData);

  // The reply's flags decide, not its contents. Bookmarks are flagged but absent, so they load as
  // empty; gems are present but not flagged, so they are ignored and the read below asks for them
  // again.
  EXPECT_THAT(notices, ElementsAre(Changed(BOOKMARKS), Changed(SOULS)));
  EXPECT_THAT(IdsOf(Data::Souls()), ElementsAre(2, 4));
  EXPECT_THAT(Data::Bookmarks(), IsEmpty());
  EXPECT_FALSE(state.OnDemandRequest);
  EXPECT_THAT(Data::Gems(), IsEmpty());
  EXPECT_TRUE(state.OnDemandRequest);
}

TEST_F(Store, LookupsByKey) {
  Data::Set(Records<proto::Building>{MakePtr(proto::Building{.id = 1, .bid = "a", .land = "L"}),
                                     MakePtr(proto::Building{.id = 2, .bid = "b", .land = "L"}),
                                     MakePtr(proto::Building{.id = 3, .bid = "a"})});
  EXPECT_THAT(IdsOf(Data::GetBuildingsByBid("a")), ElementsAre(1, 3));
  // Two buildings share the land and the first in the list is returned. The comparison minds case,
  // and an empty land matches the building that has none.
  EXPECT_EQ(Data::BuildingByLand("L")->id, 1);
  EXPECT_FALSE(Data::BuildingByLand("l"));
  EXPECT_EQ(Data::BuildingByLand("")->id, 3);

  Data::Set(WithIds<proto::ResourceProduction>({1}));
  // Unlike the land lookup, an empty resource id finds nothing, even with a record loaded.
  EXPECT_FALSE(Data::ResourceProductionByResId(""));

  Data::Set(Records<proto::CommonEvent>{MakePtr(proto::CommonEvent{.id = 5, .eid = "e"})});
  // Both the id and the event id must match.
  EXPECT_TRUE(Data::GetCommonEventById(5, "e"));
  EXPECT_FALSE(Data::GetCommonEventById(5, "f"));

  Data::Set(WithIds<proto::Soldier>({1, 2}));
  // The lookup returns the stored record, so this change shows up in the filtered list.
  Data::SoldierById(2)->woundedCount = 1;
  EXPECT_THAT(IdsOf(Data::WoundedSoldiers()), ElementsAre(2));
}

TEST_F(Store, AFaultyObserverCannotLoseTheRestOfAPush) {
  LogIn();
  test::ExpectError error("broken view");
  hub.AddBeforeChangeObservers({BUILDINGS},
                               {this, [] { throw std::runtime_error("broken view"); }});
  // The observer throws for both buildings, yet both must be stored and the closing notice must
  // still go out.
  Data::DataChange(proto::UserListData{.buildings = WithIds<proto::Building>({1, 2})}, kCause);
  EXPECT_THAT(IdsOf(Data::Buildings()), ElementsAre(1, 2));
  EXPECT_EQ(notices.back(), Changed(DATA_CHANGE_END));
}

// Being an Object, it can own registrations and end them when it is disposed.
struct Counter : Object {
  void Count() { ++calls; }
  int calls = 0;
};

TEST_F(Store, ObserversAreCountedByRegistrationAndEndWithTheirOwner) {
  Counter& counter = Make<Counter>();
  const auto callsFor = [&](DataType kind) {
    // Starts from 0, so the result is the number of calls made for this one notice.
    counter.calls = 0;
    hub.SendDataChange(kind);
    return counter.calls;
  };
  hub.AddObservers({BUILDINGS, SOLDIERS}, {&counter, &Counter::Count});
  // Registering the same callback again is not merged: buildings now call it twice, soldiers once.
  hub.AddObservers({BUILDINGS}, {&counter, &Counter::Count});
  EXPECT_EQ(callsFor(BUILDINGS), 2);

  // Takes away one registration per kind, so buildings go from 2 to 1 and soldiers from 1 to 0.
  hub.RemoveObserver({&counter, &Counter::Count});
  EXPECT_EQ(callsFor(BUILDINGS), 1);
  EXPECT_EQ(callsFor(SOLDIERS), 0);

  counter.Dispose();
  EXPECT_EQ(callsFor(BUILDINGS), 0);
}

TEST_F(Store, ChangesToTheObserversWaitForTheNextNotice) {
  Counter removed;
  Counter added;
  // Registered first, so it changes the observers while the notice is still on its way to
  // `removed`.
  hub.AddObservers({CITY}, {this, [&] {
                              hub.RemoveObserver({&removed, &Counter::Count});
                              hub.AddObservers({CITY}, {&added, &Counter::Count});
                            }});
  hub.AddObservers({CITY}, {&removed, &Counter::Count});

  hub.SendDataChange(CITY);
  // The notice under way still reaches the observer just removed and skips the one just added.
  EXPECT_EQ(std::pair(removed.calls, added.calls), std::pair(1, 0));
  // The first observer runs again and adds `added` a second time, but that registration waits too,
  // so the count is 1 and not 2.
  hub.SendDataChange(CITY);
  EXPECT_EQ(std::pair(removed.calls, added.calls), std::pair(1, 1));
}

}  // namespace
}  // namespace torvane
