#include "base/format.h"
#include "mail/battle_detail_view.h"
#include "rules/hero_common.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"

namespace torvane::mail {
namespace {

using SkillPop = test::GameTest;

// A skill without a description of its own is told by its buffs, at the hero's strength.
TEST_F(SkillPop, ASkillIsToldByItsBuffsAtTheHerosStrength) {
  const proto::BHero hero{.hid = "40000011",
                          .quality = proto::BHero::HeroQuality::QUALITY_BLUE,
                          .star = 2,
                          .level = 10};
  auto& pop = toolkit::Create<UIHeroSkillPop>(RunOwner());
  pop.InitData(hero, "41000001");
  EXPECT_EQ(pop.GetText(), "Shield Drill:");
  const float effect = HeroCommon::HeroSkillEffect(hero.hid, "41000001",
                                                   HeroCommon::Quality::QUALITY_BLUE, 10, 2, 0);
  EXPECT_GT(effect, 0);
  EXPECT_EQ(pop.desc.GetText(), Format("Infantry Defence + {0:N2}%", effect));
}

}  // namespace
}  // namespace torvane::mail
