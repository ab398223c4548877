#include "mail/battle_detail_view.h"
#include "mail/battle_report.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"
#include "toolkit/text/markup.h"

namespace torvane::mail {
namespace {

using BattleSide = test::GameTest;

Ptr<proto::BSide> Side(std::string name, std::string tag, bool wall) {
  auto side =
      MakePtr(proto::BSide{.user = MakePtr(proto::BUser{
                               .uid = 7, .name = std::move(name), .unionTag = std::move(tag)})});
  if (wall) side->wall = MakePtr(proto::BWall{.originalHp = 900, .loseHp = 300});
  return side;
}

// One half is reused from report to report: what it shows is always the side it is given.
TEST_F(BattleSide, AHalfShowsItsOwnSidesNameAndWall) {
  auto& half = toolkit::Create<UIBattleSideInfo>(RunOwner());
  toolkit::GetRoot().AddChild(half);
  half.SetWidth(300);  // a half of the report's pane
  int64_t back = 0;

  half.InitPlayerData("left", Side("[b]Ada", "IRN", true), true, false, back);
  EXPECT_EQ(toolkit::StripMarkup(half.userNameTxt.GetText()), "[IRN][b]Ada");
  EXPECT_TRUE(half.wallGp.IsVisible());
  EXPECT_EQ(half.wallLeftHp.GetText(), "600");
  half.EnsureBoundsCorrect();

  const float oneLine = half.userNameTxt.Height();

  // A name longer than the half stays on its one line, and the wall of the last report is gone.
  half.InitPlayerData("right", Side(std::string(80, 'W'), "", false), false, false, back);
  half.EnsureBoundsCorrect();
  EXPECT_EQ(half.userNameTxt.Height(), oneLine);
  EXPECT_LE(half.userNameTxt.Width(), half.Width());
  EXPECT_FALSE(half.wallGp.IsVisible());
}

// The attack's dragon stands 76 before its lord's picture, the defence's 28 after it; a side
// without a dragon leaves no room for one.
TEST_F(BattleSide, ADragonStandsBeforeTheAttackersPictureAndAfterTheDefenders) {
  auto& half = toolkit::Create<UIBattleSideInfo>(RunOwner());
  toolkit::GetRoot().AddChild(half);
  half.SetWidth(300);
  int64_t back = 0;
  auto side = Side("Ada", "IRN", false);
  side->user->leader = "1";
  side->dragon = MakePtr(proto::BDragon{.gid = "70000001", .level = 3});

  half.InitPlayerData("left", side, true, false, back);
  half.EnsureBoundsCorrect();
  ASSERT_TRUE(half.dragonGp.IsShown());
  EXPECT_FLOAT_EQ(half.dragonGp.X(), half.playerIcon.X() - 76);
  EXPECT_GE(half.dragonGp.X(), 0);
  EXPECT_EQ(half.dragonLevel.GetText(), "Lv.3");

  half.InitPlayerData("right", side, false, false, back);
  half.EnsureBoundsCorrect();
  EXPECT_FLOAT_EQ(half.dragonGp.X(), half.playerIcon.X() + half.playerIcon.Width() + 28);
  // The name has a line of its own above the picture and the dragon, so it stands clear of both.
  EXPECT_LE(half.userNameTxt.LocalToGlobal({0, half.userNameTxt.Height()}).y,
            half.LocalToGlobal({0, half.dragonGp.Y()}).y);

  const float withDragon = half.playerIcon.X();
  side->dragon = nullptr;
  half.InitPlayerData("left", side, true, false, back);
  half.EnsureBoundsCorrect();
  EXPECT_FALSE(half.dragonGp.IsShown());
  EXPECT_LT(half.playerIcon.X(), withDragon + 76);
}

// A skill without a description tells its buffs, their texts joined with a bare comma.
TEST_F(BattleSide, AHeroSkillTipJoinsItsBuffsWithOneComma) {
  sample::Override("Skill", R"({"41000099": {"name": "Drill", "type": "military",
    "buffs": "60020002,69999999,60020011", "effectValue": 4, "icon": "shieldDrill"}})");
  auto& pop = toolkit::Create<UIHeroSkillPop>(RunOwner());
  pop.InitData(proto::BHero{.hid = "40000011", .star = 1, .level = 1}, "41000099");
  const std::string text = pop.desc.GetText();
  EXPECT_EQ(pop.GetText(), "Drill:");
  EXPECT_NE(text.find("%,Cavalry Attack"), std::string::npos) << text;
  EXPECT_FALSE(text.ends_with(",")) << text;
}

// The well of a camp's goods grows to hold the box it names, as tall as the box's icon is.
TEST_F(BattleSide, ACampsGoodsWellHoldsItsBox) {
  auto& content = toolkit::Create<UIBattleReportContent>(RunOwner());
  toolkit::GetRoot().AddChild(content);
  content.SetWidth(590);
  auto soldier = MakePtr(proto::BPlayerSoldier{.sid = "13000001", .original = 10, .survive = 9});
  auto report = MakePtr(proto::BattleReport{
      .mapType = proto::BattleReport::MapType::MAP_TYPE_BARBARIAN,
      .things = {MakePtr(proto::ThingInfo{.tid = "27000001", .number = 1})},
      .attack = MakePtr(proto::BSide{
          .user = MakePtr(proto::BUser{.uid = 7}),
          .players = {MakePtr(proto::BPlayer{.uid = 7, .playerSoldiers = {soldier}})}}),
      .defence = MakePtr(proto::BSide{})});
  content.InitShareData(report, 7, 0, 0);
  content.EnsureBoundsCorrect();

  auto& body = content.barbarian;
  ASSERT_TRUE(body.barbarainGood.IsVisible());
  const float wellTop = body.rewardGp.LocalToGlobal({0, 0}).y;
  const float boxBottom = body.barbarainGood.LocalToGlobal({0, body.barbarainGood.Height()}).y;
  EXPECT_LE(boxBottom, wellTop + body.rewardGp.Height());
  EXPECT_LE(wellTop + body.rewardGp.Height(), body.sideItem.LocalToGlobal({0, 0}).y);
}

}  // namespace
}  // namespace torvane::mail
