/*
 * Plays the main screen over the city: opening a building's menu hides the arena's hint and
 * closing it brings the hint back, and the screen's bars tell which points they cover.
 */
#include "config/tables/buildings.h"
#include "hud/main_view.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/main_screen.h"
#include "ui/widgets/hud_items.h"

namespace torvane {
namespace {

using MainScreenOverScene = test::GameTest;

TEST_F(MainScreenOverScene, TheHintsOverTheCityMakeWayForABuildingsMenu) {
  // The arena's hint shows half a minute after the city opens, while entries are left.
  game.Wait(35);
  auto& tip = game.Find<UIStatusIconqSquare>("arenaTip");
  ASSERT_TRUE(tip.IsShown());
  game.TapBuilding(Config::BuildingIds().DragonCaveId);
  ASSERT_TRUE(Find<CityScene>()->IsMenuVisible());
  game.Wait(0.1f);
  // The reference found before the tap is read again here and after the menu closes, so the test
  // needs the widget to be hidden, not destroyed.
  EXPECT_FALSE(tip.IsShown());
  Find<CityScene>()->HideMenu();
  game.Wait(0.1f);
  EXPECT_TRUE(tip.IsShown());
}

TEST_F(MainScreenOverScene, ItsSeeThroughBarsSayWhatTheyCover) {
  const auto screen = Find<MainScreen>();
  ASSERT_TRUE(screen);
  auto& menu = game.Find<toolkit::Widget>("menuGp");
  const Vector2 middle = menu.LocalToRoot(menu.ActualSize() / 2.f);
  EXPECT_TRUE(screen->BarCovers(middle, 0));
  // Ten units above the menu's top edge: outside with no margin, inside with one of 20.
  const Vector2 above = menu.LocalToRoot({menu.ActualSize().x / 2, -10});
  EXPECT_FALSE(screen->BarCovers(above, 0));
  EXPECT_TRUE(screen->BarCovers(above, 20)) << "within the margin";
  EXPECT_FALSE(screen->BarCovers(toolkit::GetRoot().ActualSize() / 2.f, 20));
}

}  // namespace
}  // namespace torvane
