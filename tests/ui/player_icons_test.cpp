#include "ui/widgets/player_icons.h"

#include "config/tables/heroes.h"
#include "tests/ui/ui_fixture.h"

namespace torvane::test {
namespace {

using PlayerIcons = UiTest;

// A leader and a flag come from the server: what the game has no picture for shows its default,
// and never a path that an outside name makes.
TEST_F(PlayerIcons, ALeaderOrAFlagThatTheGameLacksShowsTheDefault) {
  const auto& heroes = Config::HeroHash().Keys();
  ASSERT_GE(heroes.size(), 2u);
  auto& portrait = toolkit::Create<UIPlayerIcon>(RunOwner());
  portrait.InitWithLeader(heroes.front());
  const std::string first = portrait.GetIcon();
  portrait.InitWithLeader(heroes[1]);
  EXPECT_NE(portrait.GetIcon(), first);
  for (const char* outside : {"../../etc/passwd", "", "..\\..\\x", "no such hero"}) {
    EXPECT_EQ(KnownLeader(outside), heroes.front()) << outside;
    portrait.InitWithLeader(outside);
    EXPECT_EQ(portrait.GetIcon(), first) << outside;
  }
  EXPECT_EQ(KnownLeader(heroes[1]), heroes[1]);

  auto& badge = toolkit::Create<UIUnionBadgeIcon>(RunOwner());
  badge.InitWithFlag("1,1,c0392b");  // the first choice of each part
  const std::string shape = badge.GetIcon(), totem = badge.totem.GetIcon();
  for (const char* outside : {"../../etc/passwd", "", "9,9,zz", "1,../../x,c0392b,4"}) {
    badge.InitWithFlag("2,3,2e86de");  // a reused row
    badge.InitWithFlag(outside);
    EXPECT_EQ(badge.GetIcon(), shape) << outside;
    EXPECT_EQ(badge.totem.GetIcon(), totem) << outside;
  }
}

}  // namespace
}  // namespace torvane::test
