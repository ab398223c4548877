/*
 * Plays the alliance festival's quests as a single member: starts one from the pool, does things
 * that its rule may count, and reads the member's festival record to see the number move. Requests
 * do the starting, collecting and dropping, while edits put the needed records in place. Mine
 * returns a copy of the record, so each check asks the server anew. Progress belongs to the
 * running quest and stops at its number and at its end time.
 */
#include <gmock/gmock.h>

#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "proto/common.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/military_records.h"
#include "proto/soldier.h"
#include "proto/union_cooperation.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

using enum MsgId;

constexpr int64_t kAlliance = 70001;

// A member of an alliance that takes part, with the festival's pool of quests.
class FestivalQuests : public test::OnlineTest {
 protected:
  void SetUp() override {
    LogIn();
    server->Edit([](Player& player) {
      player.One<proto::User>()->unionId = kAlliance;
      player.One<proto::UserUnionFest>()->unionId = kAlliance;
    });
  }

  RetCode Start(const std::string& qid) {
    // The start request names a quest by its place in the pool, not by its qid, so the qid is
    // looked up first. A place whose showTime is still ahead is passed over.
    const int64_t slot = server->Read([&](Player& player) {
      for (const auto& quest : player.All<proto::UnionFestQuest>()) {
        if (quest->qid == qid && quest->showTime <= player.Now()) return quest->id;
      }
      return int64_t{0};
    });
    EXPECT_NE(slot, 0) << qid;
    return Ask(ID_START_QUEST, proto::StartQuestReq{.questId = slot}).code;
  }

  // A batch of soldiers in the barracks, which ends in `seconds`.
  int64_t Batch(int count, int seconds) {
    // Hands back the new record's id, by which the collect, cancel and complete requests name the
    // batch.
    return server->Read([&](Player& player) {
      return player
          .Add(proto::SoldierRecruit{
              .sid = "13000001", .count = count, .stateEndTime = player.Now() + seconds})
          ->id;
    });
  }
  // One that has reached its end, collected.
  RetCode Train(int count) {
    // An end one second in the past makes the batch ready to collect without moving the clock.
    return Ask(ID_GET_SOLDIER, proto::GetSoldierReq{.recruitId = Batch(count, -1)}).code;
  }

  proto::UserUnionFest Mine() {
    return server->Read([](Player& player) { return *player.One<proto::UserUnionFest>(); });
  }
};

TEST_F(FestivalQuests, WhatThePlayerDoesCountsForTheRunningQuestOfItsRuleUpToItsNumber) {
  // Soldiers trained before the quest starts count for nothing.
  ASSERT_EQ(Train(700), RetCode::SUCCESS);
  ASSERT_EQ(Start("88000003"), RetCode::SUCCESS);  // train 2000 soldiers
  EXPECT_EQ(Mine().number, 0);
  ASSERT_EQ(Train(1500), RetCode::SUCCESS);
  EXPECT_EQ(Mine().number, 1500);
  // Diamonds spent are another rule's, and a cancelled batch trained nobody.
  server->Edit([](Player& player) { player.PayDiamonds(10); });
  ASSERT_EQ(Ask(ID_CANCEL_RECRUIT, proto::CancelRecruitReq{.recruitId = Batch(200, 600)}).code,
            RetCode::SUCCESS);
  EXPECT_EQ(Mine().number, 1500);
  // One finished at once for diamonds counts as well.
  ASSERT_EQ(Ask(ID_COMPLETE_RECRUIT, proto::CompleteRecruitReq{.recruitId = Batch(300, 600)}).code,
            RetCode::SUCCESS);
  // 1500 and the 300 of the batch paid for make 1800; the cancelled 200 are absent.
  EXPECT_EQ(Mine().number, 1800);
  ASSERT_EQ(Train(1500), RetCode::SUCCESS);
  // 1800 and 1500 would be 3300, but the count stops at the quest's 2000.
  EXPECT_EQ(Mine().number, 2000);
  EXPECT_EQ(Ask(ID_COLLECT_QUEST_POINT, proto::CollectQuestPointReq{}).code, RetCode::SUCCESS);
  EXPECT_EQ(Mine().point, 100);

  // A quest whose time is up counts no more.
  ASSERT_EQ(Start("88000006"), RetCode::SUCCESS);  // spend 1000 diamonds
  server->Edit([](Player& player) { player.PayDiamonds(300); });
  EXPECT_EQ(Mine().number, 300);
  server->Edit([](Player& player) {
    // Setting the end one second back closes the quest without waiting; the next 300 diamonds are
    // spent, but the number stays at 300.
    player.One<proto::UserUnionFest>()->endTime = player.Now() - 1;
    player.PayDiamonds(300);
  });
  EXPECT_EQ(Mine().number, 300);
}

TEST_F(FestivalQuests, EachMemberHelpedCountsOnce) {
  server->Edit([](Player& player) {
    // Put into the pool by hand with a showTime already past, since Start skips places not yet
    // shown.
    player.Add(proto::UnionFestQuest{.qid = "88000005", .showTime = player.Now() - 1});
  });
  ASSERT_EQ(Start("88000005"), RetCode::SUCCESS);  // help 30 times
  const int64_t help = server->Read([](Player& player) {
    return player.Add(proto::UnionHelp{.uid = 4242, .maxHelpNumber = 10})->id;
  });
  ASSERT_EQ(Ask(ID_DO_UNION_HELP, proto::DoUnionHelpReq{.helpIds = {help}}).code, RetCode::SUCCESS);
  EXPECT_EQ(Mine().number, 1);
  // Helping the same request again helps nobody.
  Ask(ID_DO_UNION_HELP, proto::DoUnionHelpReq{.helpIds = {help}});
  EXPECT_EQ(Mine().number, 1);
}

TEST_F(FestivalQuests, AGathererCountsWhatItCarriesHomeOfItsResource) {
  ASSERT_EQ(Start("88000001"), RetCode::SUCCESS);  // gather 500,000 food
  const auto gather = [this](const std::string& resource) {
    server->Edit([&](Player& player) {
      const auto troop = player.Add(proto::Troops{.task = proto::Troops::TroopTask::TASK_COLLECT});
      // A load is the resource's id, a comma and the amount, as in the calls below.
      troop->resource = resource;
    });
  };
  const auto& ids =
      server->Read([](Player& player) { return player.Table<config::ResourceIds>(); });
  gather(ids.WoodId + ",90000");
  EXPECT_EQ(Mine().number, 0);
  gather(ids.FoodId + ",300000");
  EXPECT_EQ(Mine().number, 300000);
  gather(ids.FoodId + ",300000");
  // Twice 300,000 is 600,000; the count stops at the quest's 500,000.
  EXPECT_EQ(Mine().number, 500000);
}

TEST_F(FestivalQuests, TheLastAttemptIsBoughtAsItsQuestStarts) {
  const int attempts = server->Read([](Player& player) {
    const int gauntlet = 4;  // the sample alliance's league lets each member start four
    // All four regular attempts are marked as used, so the next start has to buy one.
    player.One<proto::UserUnionFest>()->attempt = gauntlet;
    return gauntlet;
  });
  const auto diamonds = [this] {
    return server->Read([](Player& player) { return player.One<proto::User>()->diamond; });
  };
  const int before = diamonds();
  const int price = server->Read([](Player& player) {
    return player.Table<config::Constants>().UnionFestBonusAttemptDiamond;
  });
  // A single start request both pays the price and begins the quest; no separate purchase is sent.
  ASSERT_EQ(Start("88000001"), RetCode::SUCCESS);
  EXPECT_TRUE(Mine().bonusAttempt);
  EXPECT_EQ(Mine().attempt, attempts + 1);
  EXPECT_EQ(diamonds(), before - price);
  // With the bought one used, no quest can start.
  ASSERT_EQ(Ask(ID_ABORT_QUEST, proto::AbortQuestReq{}).code, RetCode::SUCCESS);
  // The abort leaves no quest running, so what refuses this start is the spent bonus attempt. The
  // balance below shows that no second one was charged.
  EXPECT_EQ(Start("88000002"), RetCode::FAIL);
  EXPECT_EQ(diamonds(), before - price);
}

TEST_F(FestivalQuests, OnlyTheRanksThatThePrivilegeNamesDropAQuestOfThePool) {
  const auto slots = [this] {
    return server->Read([](Player& player) {
      return static_cast<int>(player.All<proto::UnionFestQuest>().size());
    });
  };
  // Both drops name the same place, so the two answers differ by rank alone.
  const int64_t slot =
      server->Read([](Player& player) { return player.All<proto::UnionFestQuest>().front()->id; });
  const auto drop = [&](proto::User::UnionPos pos) {
    server->Edit([pos](Player& player) { player.One<proto::User>()->unionPos = pos; });
    return Ask(ID_DELETE_QUEST, proto::DeleteQuestReq{.questId = slot}).code;
  };
  const int before = slots();
  EXPECT_EQ(drop(proto::User::UnionPos::UNION_POS_R3), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  EXPECT_EQ(slots(), before);
  // The dropped quest's place fills again later.
  EXPECT_EQ(drop(proto::User::UnionPos::UNION_POS_R4), RetCode::SUCCESS);
  EXPECT_EQ(slots(), before);
  // The size is the same again because another quest took the place under a new id; the dropped id
  // must no longer be found.
  EXPECT_FALSE(server->Read(
      [&](Player& player) { return static_cast<bool>(player.Find<proto::UnionFestQuest>(slot)); }));
}

}  // namespace
}  // namespace torvane::sandbox
