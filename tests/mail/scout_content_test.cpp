#include "mail/scout_report.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::mail {
namespace {

using ScoutContent = test::GameTest;

// Between the levels that show who leads and who the heroes are, the places are empty and only
// the leading hero's is marked.
TEST_F(ScoutContent, HeroesWithoutTheirDetailMarkOnlyTheLeader) {
  auto& content = toolkit::Create<UIScoutContent>(RunOwner());
  toolkit::GetRoot().AddChild(content);
  content.SetWidth(590);
  auto report = MakePtr(proto::ScoutReport{.success = true, .watchtowerLevel = 14});
  report->heros = {MakePtr(proto::BHero{.isLeader = false, .hid = "40000011"}),
                   MakePtr(proto::BHero{.isLeader = true, .hid = "40000012"})};
  content.InitShareData(report, 0);
  ASSERT_TRUE(content.heroState.Is("hideDetail"));
  ASSERT_EQ(content.heroList.NumItems(), 2);
  EXPECT_TRUE(content.heroList.GetChildAt(0).As<UIHeroIcon>().state.Is("none"));
  EXPECT_TRUE(content.heroList.GetChildAt(1).As<UIHeroIcon>().state.Is("leader"));
}

}  // namespace
}  // namespace torvane::mail
