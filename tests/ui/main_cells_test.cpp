/*
 * Checks three cells of the game's screens: a dropped thing, a stage reward and a dragon aura. The
 * first two are filled by one call and judged by the text they show. The aura cell draws on the
 * sandbox server's skill records and on the clock, so its test edits the record, fetches it, and
 * then moves time on, calling TimeProgress by hand to bring the cell from acting through cooling
 * to ready.
 */
#include "ui/widgets/main_cells.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/hero_records.h"
#include "tests/ui/ui_fixture.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::test {
namespace {

using MainCells = UiTest;

TEST_F(MainCells, ADropCountsResourcesShortAndOtherThingsPlainly) {
  auto& cell = toolkit::Create<UIDropThingItem>(RunOwner());
  cell.Init(Config::ResourceIds().FoodId, 15000);
  EXPECT_TRUE(cell.isEmpty.Is("false"));
  EXPECT_EQ(cell.rewardItem.GetText(), "+15K");
  EXPECT_EQ(cell.rewardItem.GetChild("icon").As<UIThingIcon>().ThingId,
            Config::ResourceIds().FoodId);

  const std::string goods = Config::GoodsHash().Keys().front();
  cell.Init(goods, 3);
  EXPECT_EQ(cell.rewardItem.GetText(), "x3");

  cell.Init("", 0);  // only the empty page, over what it showed
  EXPECT_TRUE(cell.isEmpty.Is("true"));
  EXPECT_EQ(cell.rewardItem.GetText(), "x3");
}

TEST_F(MainCells, AStageRewardCountsWithGroupedDigits) {
  auto& cell = toolkit::Create<main::UIRewardItem>(RunOwner());
  cell.InitData(Config::ResourceIds().FoodId, 12500);
  EXPECT_EQ(cell.numberLabel.GetText(), "×12,500");
  EXPECT_EQ(cell.reward.CommonId, Config::ResourceIds().FoodId);
}

// Each aura's phases: its cooling is counted from its activation.
TEST_F(MainCells, AnAuraActsThenCoolsThenCanActAgain) {
  const auto guard = Config::DragonAuraHash()["72000006"];   // acts 2 h, cools 24 h
  const auto recall = Config::DragonAuraHash()["72000005"];  // acts 0 s, cools 24 h
  server->Edit([](sandbox::Player& player) {
    // The seeded dragon may already carry these auras: act the one, and lose the other.
    auto skill = player.Find(&proto::DragonSkill::sid, std::string("72000006"));
    if (!skill) skill = player.Add(proto::DragonSkill{.sid = "72000006", .level = 1});
    skill->activeTime = player.Now() - 10;
    if (const auto recall = player.Find(&proto::DragonSkill::sid, std::string("72000005"))) {
      player.Remove(recall);
    }
  });
  Data::DragonSkills();  // asks for them
  Step(5);
  ASSERT_TRUE(Data::DragonSkillBySid("72000006"));

  auto& owned = toolkit::Create<UISkillsItem>(RunOwner());
  owned.InitWithAura(guard);
  EXPECT_FALSE(owned.IsGrayed());
  EXPECT_TRUE(owned.stateControl.Is("lasting"));
  // Two hours are 7200 seconds, and 10 had passed before the cell was made.
  EXPECT_EQ(owned.endTime - GameUtils::NowUTC(), 7190);
  EXPECT_FALSE(owned.leftTimeLabel.GetText().empty());

  Skip(7200);
  // 7210 seconds after the activation the acting is over. The call that changes the phase clears
  // the label, and the next one writes the time left to cool.
  owned.TimeProgress();
  EXPECT_TRUE(owned.stateControl.Is("cooldown"));
  EXPECT_EQ(owned.leftTimeLabel.GetText(), "");
  owned.TimeProgress();
  EXPECT_FALSE(owned.leftTimeLabel.GetText().empty());
  // That makes 93610 seconds since the activation, past the 86400 of cooling.
  Skip(86400);
  owned.TimeProgress();
  EXPECT_TRUE(owned.stateControl.Is("normal"));
  EXPECT_EQ(owned.endTime, 0);

  auto& missing = toolkit::Create<UISkillsItem>(RunOwner());
  // The player does not own this aura, so the cell shows its name but is grayed and keeps 0 as its
  // id.
  missing.InitWithAura(recall);
  EXPECT_TRUE(missing.IsGrayed());
  EXPECT_TRUE(missing.stateControl.Is("normal"));
  EXPECT_EQ(missing.AuraId, 0);
  EXPECT_EQ(missing.GetText(), recall->Name);
}

}  // namespace
}  // namespace torvane::test
