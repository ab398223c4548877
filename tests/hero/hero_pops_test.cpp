/*
 * Shows a skill popup for made-up skill data and checks the description it puts together when the
 * skill has none.
 */
#include "hero/hero_pops.h"

#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"

namespace torvane {
namespace {

using HeroPops = test::GameTest;

TEST_F(HeroPops, ASkillWithoutADescriptionJoinsTheTextsOfItsBuffsWithOneComma) {
  // The second buff has no row and adds nothing.
  sample::Override("Skill", R"({"41000099": {"name": "Drill", "type": "military",
    "buffs": "60020002,69999999,60020011", "effectValue": 4, "icon": "shieldDrill"}})");
  auto& pop = toolkit::Create<hero::UISkillPopup>(RunOwner());
  pop.InitWithSkill("40000011", "41000099", 0, true);
  const std::string text = pop.skillDesc.GetText();
  EXPECT_TRUE(text.starts_with("Infantry Defence +")) << text;
  // A percent sign right before the comma shows that the first buff's text meets the third's, with
  // no empty place for the missing one.
  EXPECT_NE(text.find("%,Cavalry Attack +"), std::string::npos) << text;
  EXPECT_FALSE(text.ends_with(",")) << text;
}

}  // namespace
}  // namespace torvane
