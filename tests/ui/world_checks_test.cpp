/*
 * Checks the conditions asked before a march, a city move or a royal award, and what the player
 * sees when one fails. The fixture fixes the city's place, the distance limit and the number of
 * marches, and the tests then put records straight into the data slots. A check answers with a
 * bool and may also show a tip, a dialog or a view, so the tests read both. Shown() empties the
 * tips each time, which keeps one check's message out of the next.
 */
#include "ui/world_checks.h"

#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "data/data_slots.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "proto/union_records.h"
#include "tests/ui/ui_fixture.h"

namespace torvane::test {
namespace {

using Task = TroopsCommon::Task;

// Stands in under the id that the queue check opens. An id without a registered view would open
// nothing, and the test could not see the result.
class QueueLackProbe : public ProbeWindow {
 public:
  static constexpr ViewId kId = ViewId::MarchQueueLackView;
};

class WorldChecks : public UiTest {
 protected:
  WorldChecks() {
    RegisterViews<QueueLackProbe>();
    // A step of 1000 in this number counts as one unit of distance, so with the limit of 5 below,
    // 15'010 is just within reach and 16'010 is not.
    Data::City()->xy = 10'010;
    Data::City()->kingdom = Data::User()->kingdom;
    sample::Override("Constants", R"({"maxMarchDistance": 5})");
    sample::Override("Nobility",
                     R"({"52000001": {"power": 0, "marchNumber": 2, "name": "Knight"}})");
    Data::User()->nobility = "52000001";
  }

  // Stores a record of a list without a notice.
  template <class T>
  static void Add(T value) {
    auto& slot = Inst<Data::ListSlot<T>>();
    // Ids go on from the last record, starting at 1 in an empty list, so records added one after
    // another stay distinct.
    value.id = slot.records.empty() ? 1 : slot.records.back()->id + 1;
    slot.loaded = true;
    slot.records.push_back(MakePtr(std::move(value)));
  }
  static void ClearTroops() { Inst<Data::ListSlot<proto::Troops>>().records.clear(); }

  // The tips that have appeared since the last call.
  std::vector<std::string> Shown() {
    // The first step lets new tips reach the root, and the one after clearing lets them leave it.
    // Without the clearing, a tip with the same text as the last could not be told from the old
    // one.
    Step();
    std::vector<std::string> texts;
    for (const toolkit::Component* tip : OnRoot("Tips")) texts.push_back(tip->GetText());
    GameTips::ClearAllTips();
    Step();
    return texts;
  }
};

TEST_F(WorldChecks, EachCheckShowsWhatIsAgainstTheMarch) {
  ClearTroops();
  const int near = Data::City()->xy + 5 * 1000;  // Exactly at the limit.
  EXPECT_TRUE(TroopsCommon::CheckDistance(near));
  EXPECT_FALSE(TroopsCommon::CheckDistance(near + 1000));
  EXPECT_EQ(Shown(), std::vector<std::string>{"The target is too far away."});
  // Target 0 is more than 5 away from the city, so it fails by distance like any other far place.
  EXPECT_FALSE(TroopsCommon::CheckDistance(0));
  EXPECT_EQ(Shown(), std::vector<std::string>{"The target is too far away."});

  EXPECT_TRUE(TroopsCommon::CheckUserKindom(Data::User()->kingdom));
  EXPECT_FALSE(TroopsCommon::CheckUserKindom(Data::User()->kingdom + "1"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"You can march only within your own kingdom."});

  Add(proto::Troops{.targetXy = near, .task = Task::TASK_REINFORCE});
  // Here true is the answer that speaks against the march and brings the tip, the reverse of the
  // Check functions above.
  EXPECT_TRUE(TroopsCommon::TargetIsReinforced(near));
  EXPECT_FALSE(TroopsCommon::TargetIsReinforced(near - 1));
  EXPECT_EQ(Shown(), std::vector<std::string>{"You are already reinforcing this lord."});

  // The rally belongs to another uid, so it is the alliance's rally and not the player's own that
  // blocks the target.
  Add(proto::RallyTask{.initiateUid = Data::User()->uid + 1, .targetXy = near});
  EXPECT_FALSE(TroopsCommon::CheckTroopsTask(Task::TASK_RALLY, near));
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"Your alliance is already rallying against this target."});
}

TEST_F(WorldChecks, TheCombinedChecksStopAtTheFirstFailure) {
  ClearTroops();
  while (TroopsCommon::HasFreeQueue()) Add(proto::Troops{.task = Task::TASK_COLLECT});
  // Target 0 is also too far away, yet no tip appears: the queue is asked first, and its failure
  // opens the view and ends the checks.
  EXPECT_FALSE(TroopsCommon::CheckTroopsValidSimple(0, ""));
  Step();
  EXPECT_TRUE(GetCurrentView<QueueLackProbe>());
  EXPECT_TRUE(Shown().empty());
  CloseAll();
  Step();

  ClearTroops();
  EXPECT_FALSE(TroopsCommon::CheckTroopsQueueAndFaraway(0));
  EXPECT_EQ(Shown().size(), 1u);
  // A negative target skips the distance but not the task.
  EXPECT_TRUE(TroopsCommon::CheckTroopsValid(Task::TASK_SCOUT, -1));
  EXPECT_TRUE(Shown().empty());
  // The record carries the same negative target, so the task check finds a match even though the
  // distance is skipped.
  Add(proto::Troops{.targetXy = -1, .task = Task::TASK_REINFORCE});
  EXPECT_FALSE(TroopsCommon::CheckTroopsValid(Task::TASK_REINFORCE, -1));
  EXPECT_EQ(Shown(), std::vector<std::string>{"You are already reinforcing this lord."});
  EXPECT_FALSE(GetCurrentView<QueueLackProbe>());
}

TEST_F(WorldChecks, BreakingProtectionNamesTheFuryInWholeMinutes) {
  bool sent = false;
  // 119 s is shown as 1 min because the rest is cut off, not rounded up. The level range is wide
  // so that the row applies to the sandbox's city.
  sample::Override("FuryLastTime",
                   R"([{"minCastleLevel": 1, "maxCastleLevel": 99, "lastTime": 119}])");
  WorldCommon::ConfirmBreakProtect({RunOwner(), [&] { sent = true; }});
  Wait(0.3f);
  EXPECT_EQ(DialogText(),
            "Your city is protected. Marching out ends the protection and puts your city in fury "
            "for 1 min. March anyway?");
  Tap(*TopDialog(), "noBtn");
  EXPECT_FALSE(sent);

  // With no row in the table there is no fury time to name, so the dialog leaves that part of the
  // sentence out.
  sample::Override("FuryLastTime", "[]");
  WorldCommon::ConfirmBreakProtect({RunOwner(), [&] { sent = true; }});
  Wait(0.3f);
  EXPECT_EQ(DialogText(),
            "Your city is protected. Marching out ends the protection. March anyway?");
  Tap(*TopDialog(), "yesBtn");
  EXPECT_TRUE(sent);
}

TEST_F(WorldChecks, ACityMovesWithNoTroopOutAndNoFury) {
  ClearTroops();
  // Both obstacles are present at once, and only the one about troops is reported. The fury shows
  // up after the troops are cleared, so the order of the two checks matters to the player.
  Add(proto::Troops{.task = Task::TASK_COLLECT});
  Add(proto::UserBuffTemporary{.buffType = proto::UserBuffTemporary::BuffType::BUFF_TYPE_FURY,
                               .buffId = Config::BuffIds().ArmyATKRateId,
                               .endTime = GameUtils::NowUTC() + 60});
  EXPECT_FALSE(WorldCommon::KingdomTeleportBasicCond());
  EXPECT_EQ(Shown(), std::vector<std::string>{"Call your troops home before you move."});

  ClearTroops();
  EXPECT_FALSE(WorldCommon::KingdomTeleportBasicCond());
  EXPECT_EQ(Shown(), std::vector<std::string>{"Your city cannot move while it is in fury."});

  Inst<Data::ListSlot<proto::UserBuffTemporary>>().records.clear();
  EXPECT_TRUE(WorldCommon::KingdomTeleportBasicCond());
  // The sandbox's lord is the king: without his title he may not award.
  Inst<Data::ListSlot<proto::UserVassalTitle>>().records.clear();
  // The last argument decides whether a refusal is shown: false only returns the answer, true adds
  // the tip.
  EXPECT_FALSE(WorldCommon::CheckKingPrivilege(Data::User()->kingdom, false));
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(WorldCommon::CheckKingPrivilege(Data::User()->kingdom, true));
  EXPECT_EQ(Shown(), std::vector<std::string>{"You have no right to award this."});
}

}  // namespace
}  // namespace torvane::test
