/*
 * Checks the in-memory cache of screen choices, chat lines, unread mail, related troops and
 * scheduled events. The fixture itself is provided as MailAlerts, so a mail update ends in a tip
 * counter and a list of toasts that the tests can read. Chat tests set the player's uid to the
 * sender's, so that those messages count as the player's own. Send flags are keyed by channel name
 * and line index, such as "union2", so trimming a channel has to move the keys along with the
 * lines.
 */
#include "data/local_cache.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "base/format.h"
#include "proto/login.h"
#include "proto/map_elements.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using enum proto::ChatChannel;
using enum proto::UnreadMail::MailType;
using testing::ElementsAre;
using testing::IsEmpty;

struct Toast : Object, CombatReportToast {
  // Sums the distances, so `y` tells how far later toasts have pushed this one down.
  void MoveDown(float distance) override { y += distance; }
  float y = 0;
};

class Cache : public test::StoreTest, public Object, public MailAlerts {
 protected:
  // The member initialisers run before this body, so `cache` is fetched before the alerts are
  // provided; a lookup of MailAlerts made while the cache is being built would come too early.
  Cache() { Provide<MailAlerts>(this); }

  void ShowNewMailTip() override { ++tips; }
  Ref<CombatReportToast> ShowCombatReport(const Ptr<proto::UnreadMail>&) override {
    // The fixture keeps a plain pointer to the same toast it hands to the cache, so a test can
    // read its position or dispose it later.
    return toasts.emplace_back(&Make<Toast>());
  }

  static Ptr<proto::ChatMessage> From(int64_t uid) {
    return MakePtr(proto::ChatMessage{.userInfo = MakePtr(proto::UserInfo{.uid = uid})});
  }

  LocalCache& cache = Inst<LocalCache>();
  int tips = 0;
  std::vector<Toast*> toasts;
};

TEST_F(Cache, ALoginResetsTheScreensButNotTheRun) {
  cache.searchXy = 5;
  cache.SetDragonRecord(LocalCache::HEROS_MARCH, 3);
  cache.BagSelectMemory.Save("unionShop", "speed", 1, 2, 3);
  cache.hasShowShop = true;
  cache.UpdateUnreadMail(MakePtr(proto::UnreadMail{.number = 2}));

  cache.Clear();

  // Screen state falls back to its defaults (-1, 0 and the "bag" tab), while the shop flag and the
  // unread counts outlive the login.
  EXPECT_EQ(cache.searchXy, -1);
  EXPECT_EQ(cache.GetDragonRecord(LocalCache::HEROS_MARCH), 0);
  EXPECT_EQ(cache.BagSelectMemory.tabType, "bag");
  EXPECT_TRUE(cache.hasShowShop);
  EXPECT_EQ(cache.TotalUnreadMails(), 2);
}

TEST_F(Cache, RememberedChoices) {
  cache.SetHerosRecord("march", {4, 2});
  // An empty selection is ignored rather than stored, so the earlier choice stays.
  cache.SetHerosRecord("march", {});
  EXPECT_THAT(cache.GetHerosRecord("march"), ElementsAre(4, 2));

  EXPECT_EQ(cache.BarracksSoldierType(1), "");
  EXPECT_EQ(cache.BarracksSoldierFirstIdx(1), -1);
  // One string holds both parts, split at the comma. With no record the type reads as empty and
  // the index as -1.
  cache.SetBarracksRecord(1, "cavalry,3");
  EXPECT_EQ(cache.BarracksSoldierType(1), "cavalry");
  EXPECT_EQ(cache.BarracksSoldierFirstIdx(1), 3);
}

TEST_F(Cache, TheServersCopyReplacesTheFirstPendingEcho) {
  Data::User()->uid = 42;
  const auto notice = MakePtr<proto::ChatMessage>();
  const auto older = From(42);
  cache.InitChannelChats(UNION, {notice, older, From(42), From(42)});
  cache.AddMsgSendFlag("union2", false);
  cache.AddMsgSendFlag("union3", false);

  const auto first = From(42), second = From(42), third = From(42);
  for (const auto& message : {first, second, third}) cache.ChangeLastChat(UNION, message);
  EXPECT_THAT(cache.UnionChatDatas, ElementsAre(notice, older, first, second, third));

  cache.AddMsgSendFlag("union9", false);
  // Clearing the world channel makes the union flag read as sent again, the answer for a key
  // without a flag, yet the union lines stay.
  cache.ClearChats(WORLD);
  EXPECT_TRUE(cache.MsgSendFlag("union9"));
  EXPECT_EQ(cache.UnionChatDatas.size(), 5u);
}

// However long a flood of lines goes on, a channel holds only its newest, and a pending echo keeps
// its flag under its new key.
TEST_F(Cache, AChannelKeepsItsNewestLinesAndTheirSendFlags) {
  Data::User()->uid = 42;
  Records<proto::ChatMessage> sent;
  const auto add = [&](const Ptr<proto::ChatMessage>& line) {
    sent.push_back(line);
    cache.AddChat(WORLD, line);
  };
  while (sent.size() < LocalCache::kMostChatLines - 1) add(From(7));
  add(From(42));  // The echo, as the chat rules add it.
  // The echo is the line added last, so its index is one less than the number of lines sent.
  cache.AddMsgSendFlag(Format("world{0}", sent.size() - 1), false);
  cache.AddMsgSendFlag("world3", false);
  cache.AddChat(UNION, From(42));
  cache.AddMsgSendFlag("union0", false);
  add(From(7));

  // The limit is reached but not passed until the last `add`, which cuts the channel down to this
  // size in one go instead of dropping a single line.
  const size_t kept = LocalCache::kMostChatLines - LocalCache::kChatLinesDropped;
  ASSERT_EQ(cache.WorldChatDatas.size(), kept);
  EXPECT_TRUE(std::equal(cache.WorldChatDatas.begin(), cache.WorldChatDatas.end(),
                         sent.end() - static_cast<std::ptrdiff_t>(kept)));
  EXPECT_FALSE(cache.MsgSendFlag(Format("world{0}", kept - 2)));
  EXPECT_TRUE(cache.MsgSendFlag("world3"));  // Its line is gone.
  EXPECT_FALSE(cache.MsgSendFlag("union0"));

  const auto copy = From(42);
  cache.ChangeLastChat(WORLD, copy);
  EXPECT_EQ(cache.WorldChatDatas[kept - 2], copy);
  EXPECT_EQ(cache.WorldChatDatas.size(), kept);

  // The server's copies of lines that are no longer held are added, and bounded as well.
  for (size_t line = 0; line < LocalCache::kMostChatLines; ++line) {
    cache.ChangeLastChat(WORLD, From(42));
  }
  EXPECT_LE(cache.WorldChatDatas.size(), LocalCache::kMostChatLines);
  EXPECT_EQ(cache.UnionChatDatas.size(), 1u);
}

TEST_F(Cache, UnreadMailIsCountedByTypeAndAnnounced) {
  cache.UpdateUnreadMail(nullptr);
  // Neither a null update nor one with a count of zero raises a tip, even for a report that names
  // a troop.
  cache.UpdateUnreadMail(MakePtr(proto::UnreadMail{.type = TYPE_REPORT, .troopId = 1}));
  EXPECT_EQ(tips, 0);
  cache.UpdateUnreadMail(MakePtr(proto::UnreadMail{.type = TYPE_REPORT, .number = 2}));
  // Both updates bring a tip but no toast: the report names no troop, and the mail that names one
  // is not a report.
  cache.UpdateUnreadMail(
      MakePtr(proto::UnreadMail{.type = TYPE_PERSON, .number = 3, .troopId = 1}));
  EXPECT_EQ(tips, 2);
  EXPECT_THAT(toasts, IsEmpty());
  EXPECT_EQ(cache.UnreadMails.size(), 2u);
  EXPECT_EQ(cache.TotalUnreadMails(), 5);

  // The reports still add 2 to this count, so the total has to stop at INT32_MAX instead of
  // overflowing.
  cache.UpdateUnreadMail(MakePtr(proto::UnreadMail{.type = TYPE_PERSON, .number = INT32_MAX}));
  EXPECT_EQ(cache.TotalUnreadMails(), INT32_MAX);
}

TEST_F(Cache, CombatReportsStackAndLeaveTheListWhenDisposed) {
  const proto::UnreadMail report{.type = TYPE_REPORT, .number = 1, .troopId = 9};
  cache.UpdateUnreadMail(MakePtr(report));
  cache.UpdateUnreadMail(MakePtr(report));
  ASSERT_EQ(toasts.size(), 2u);
  // The second report pushes the first toast down by 75 and takes the place at 0 itself.
  EXPECT_EQ(toasts[0]->y, 75);
  EXPECT_EQ(toasts[1]->y, 0);

  toasts[0]->Dispose();
  EXPECT_EQ(cache.combatReportsList().size(), 1u);
}

TEST_F(Cache, RelatedTroopsStayInOrder) {
  const auto march = [](int64_t id) { return MakePtr(proto::MarchingTroops{.id = id}); };
  const auto one = march(1), five = march(5), nine = march(9);
  cache.RelatedTroopsDelete({1});
  cache.SetRelatedTroops({nine, march(3), march(5)});
  // `five` replaces the stored record with the same id and `one` is inserted. Comparing pointers
  // below proves the replacement, and ids the list lacks, such as 4, are passed over.
  cache.RelatedTroopsChange({five, one});
  cache.RelatedTroopsDelete({3, 4});
  EXPECT_THAT(cache.RelatedTroops(), ElementsAre(one, five, nine));
}

TEST_F(Cache, AScheduledEventRunsThroughBothOfItsBounds) {
  // The offsets are relative to now: an event starting or ending at this very second is running,
  // one second outside either bound it is not.
  const std::tuple<int, int, bool> cases[] = {
      {0, 9, true}, {-9, 0, true}, {1, 9, false}, {-9, -1, false}};
  for (const auto& [start, end, running] : cases) {
    cache.UserConfigEvents = {MakePtr(
        proto::ConfigEvent{.eid = "e", .startTime = Now() + start, .endTime = Now() + end})};
    EXPECT_EQ(static_cast<bool>(cache.GetUserConfigEvent("e")), running) << start << " " << end;
  }
}

TEST_F(Cache, TheClashKeepsTheMatchListOfTheLogin) {
  cache.KingdomClash.SetKingdomClash({});
  // Even an empty first list counts as set, so the second list is ignored while its winner is
  // taken.
  cache.KingdomClash.SetKingdomClash({"1", "2"}, "2");
  EXPECT_THAT(cache.KingdomClash.MatchKingdoms().value(), IsEmpty());
  EXPECT_EQ(cache.KingdomClash.WinnerKingdom(), "2");
}

}  // namespace
}  // namespace torvane
