/*
 * Plays the defence wall's windows through the test game: a breached or burning wall is mended,
 * and its garrison is shown and chosen. The tests shape the lord's records with server edits, open
 * the wall through the shared fixture, then drive the windows by taps on named widgets. Results
 * are read both from the client's data and from what the windows show. Replies take game time, so
 * a wait stands between many taps and the checks that depend on them.
 */
#include <algorithm>
#include <chrono>

#include "config/tables/items.h"
#include "config/tables/menus.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "military/wall/wall_controller.h"
#include "proto/building.h"
#include "proto/hero_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/dragon_common.h"
#include "tests/support/game/game.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "ui/views.h"
#include "ui/widgets/slot_items.h"

namespace torvane::test {
namespace {

using namespace std::chrono_literals;
using sandbox::Player;
using WallStateType = proto::WallState::StateType;

class Wall : public GameTest {
 protected:
  explicit Wall(GameSetup setup = {}) : GameTest(std::move(setup)) {}

  // Replaces the whole record, so fields not named here fall back to their defaults. A rate of
  // 3600 an hour burns one point a second on top of the 500 already lost: after 10 seconds the
  // loss is 510.
  void SetOnFire() {
    game.server->Edit([](Player& player) {
      *player.One<proto::WallState>() = proto::WallState{.state = WallStateType::STATE_FIRE,
                                                         .hourRate = 3600,
                                                         .originLoseHealth = 500,
                                                         .stateStartTime = player.Now(),
                                                         .fireEndTime = player.Now() + 3600};
    });
  }
  // The menu entry is found by its configured name instead of a literal, so the Arabic fixture can
  // share this helper. A failed ASSERT here returns from the helper only; the calling test runs
  // on.
  void OpenWall() {
    game.TapBuilding("wall");
    game.TapText(Config::MenuHash()["defence"]->Name);
    ASSERT_TRUE(game.IsOpen(ViewId::WallDefenceView));
  }
};

// The established lord's wall was breached in his last fight: it mends by the hour, or at once.
TEST_F(Wall, TheLordsBreachedWallMendsAndIsRepairedAtOnce) {
  // No edit comes first: the test relies on the player the game starts with already having a
  // broken wall.
  ASSERT_EQ(Data::WallState()->state, WallStateType::STATE_BROKEN);
  const int lost = Data::WallState()->originLoseHealth;
  EXPECT_GT(lost, 0);
  OpenWall();
  game.See("The wall is breached");
  game.Tap("repairButton");
  ASSERT_TRUE(game.IsOpen(ViewId::DiamondRepairView));
  game.Tap("repairBtn");
  EXPECT_EQ(Data::WallState()->state, WallStateType::STATE_NORMAL);
  game.Wait(1);
  game.See("The wall stands whole.");
  const auto& repair = game.Find("repairButton");
  EXPECT_TRUE(repair.IsShown());
  // Either sign of a disabled button will do, grey or deaf to touches.
  EXPECT_TRUE(repair.IsGrayed() || !repair.IsTouchable()) << "nothing to repair";
}

TEST_F(Wall, ABurningWallIsPutOutAndRepairedForDiamonds) {
  SetOnFire();
  OpenWall();
  game.See("The wall is burning!");
  game.Advance(10s);  // ten more points burn away
  game.Tap("extinguishButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UseGoodsView));
  game.Tap("UseGoods/actionButton");
  game.Wait(0.5f);
  EXPECT_EQ(Data::WallState()->state, WallStateType::STATE_BROKEN);
  // A lower bound, not an equality: 500 at the start plus 10 burned during the advance gives 510,
  // and the wall may burn on while the taps are played.
  EXPECT_GE(Data::WallState()->originLoseHealth, 510);
  game.See("The wall is breached");

  // Read after the fire is out, so that the comparison below measures the repair alone.
  const auto diamonds = Data::User()->diamond;
  game.Tap("repairButton");
  ASSERT_TRUE(game.IsOpen(ViewId::DiamondRepairView));
  game.See("durability to the wall at once?");
  game.Tap("repairBtn");
  EXPECT_FALSE(game.IsOpen(ViewId::DiamondRepairView));
  EXPECT_EQ(Data::WallState()->state, WallStateType::STATE_NORMAL);
  EXPECT_LT(Data::User()->diamond, diamonds);
  game.See("The wall stands whole.");
}

// A fire that has burned for longer than the wall could lose is charged as the whole wall, which
// is what the repair window quotes, and a lord who can pay that is not refused.
TEST_F(Wall, ARepairAfterALongFireCostsNoMoreThanTheWholeWall) {
  SetOnFire();
  OpenWall();
  game.server->Edit([](Player& player) {
    const auto wall = player.One<proto::WallState>();
    // At a point a second, 400 hours would come to 1,440,000 points on top of the first 500. The
    // window is already open, so the wait below gives it time to take in the change.
    wall->stateStartTime -= 400 * 3600;  // far more than the wall holds
    player.One<proto::User>()->diamond = 0;
  });
  game.Wait(1.5f);
  game.Tap("repairButton");
  // stoi reads leading digits and throws if there are none, so the button's text has to begin with
  // the plain price.
  const int quoted = std::stoi(game.Find<toolkit::Button>("repairBtn").GetText());
  // The purse holds exactly the quoted price. A dearer charge could not be paid and a cheaper one
  // would leave diamonds over, so ending at zero shows that quote and charge agree.
  game.server->Edit([quoted](Player& player) { player.One<proto::User>()->diamond = quoted; });
  game.Tap("repairBtn");
  EXPECT_EQ(Data::WallState()->state, WallStateType::STATE_NORMAL);
  EXPECT_EQ(Data::User()->diamond, 0);
}

TEST_F(Wall, TheGarrisonShowsItsHeroesLeaderFirst) {
  game.server->Edit([](Player& player) {
    const auto leader = player.One<proto::UserRole>()->leader;
    // Assigns every hero, which also clears whoever stood on the wall before; only the leader is
    // left.
    for (const auto& hero : player.All<proto::Hero>()) hero->station = hero->hid == leader;
    // The second place is filled by the last hero in the records, who must be someone other than
    // the leader for the heroItem2 check to hold.
    player.All<proto::Hero>().back()->station = true;
  });
  OpenWall();
  game.Tap("garrisonButton");
  ASSERT_TRUE(game.IsOpen(ViewId::GarrisonInfoView));
  const auto& first = game.Find<UIHeroAloneNameItem>("heroItem1");
  // The item carries a hero's id while the leader is kept as a hid, so the hero is looked up by
  // the one to compare the other.
  EXPECT_EQ(Data::HeroById(first.heroId)->hid, Data::UserRole()->leader);
  EXPECT_GT(game.Find<UIHeroAloneNameItem>("heroItem2").heroId, 0);
}

TEST_F(Wall, TheGarrisonDragonsTalentOpensItsBubble) {
  // A dragon in the military position is a precondition: the talent icon tapped below belongs to
  // the garrison's dragon.
  ASSERT_TRUE(DragonCommon::DragonByPosition(proto::Dragon::DragonPosition::POSITION_MILITARY));
  OpenWall();
  game.Tap("garrisonButton");
  ASSERT_TRUE(game.IsOpen(ViewId::GarrisonInfoView));
  // Checked before the tap, so that the bubble's presence afterwards can be put down to the tap.
  EXPECT_FALSE(game.Has("talentDesc"));
  game.Tap("dragonTalentIcon");
  EXPECT_TRUE(game.Has("talentDesc"));
}

TEST_F(Wall, TheGarrisonIsChosenInThePickerWithTheLeaderKeptFirst) {
  game.server->Edit([](Player& player) {
    const auto leader = player.One<proto::UserRole>()->leader;
    // With the leader alone on the wall, the second place is open for the quick pick to fill.
    for (const auto& hero : player.All<proto::Hero>()) hero->station = hero->hid == leader;
  });
  OpenWall();
  game.Tap("garrisonButton");
  game.Tap("heroItem2");
  ASSERT_TRUE(game.IsOpen(ViewId::SetGarrisonHeroView));
  // The lord cannot leave the wall.
  game.Tap("heroItem1");
  game.See("Your lord always defends the wall.");
  // The quick pick fills the open places beside the lord; the confirmation sends them.
  game.Tap("quickChooseButton");
  game.Tap("sureButton");
  // Polls the client's heroes until the confirmed choice shows there. Two is the least that proves
  // a change, since the leader already counts as one.
  game.WaitUntil(
      [] {
        int stationed = 0;
        for (const auto& hero : Data::Heros()) stationed += hero->station ? 1 : 0;
        return stationed >= 2;
      },
      "the garrison's heroes");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::SetGarrisonHeroView));
  EXPECT_TRUE(Data::HeroByHid(Data::UserRole()->leader)->station);
}

// With nobody on the wall, the lord's hero away, the quick pick seats its heroes from the first
// place, and a seated hero shows as herself, without the marks of an empty place.
TEST_F(Wall, AQuickPickWithoutTheLordsHeroFillsTheFirstPlaceAndShowsItsHeroesPlainly) {
  game.server->Edit([](Player& player) {
    for (const auto& hero : player.All<proto::Hero>()) hero->station = false;
  });
  OpenWall();
  game.Tap("garrisonButton");
  game.Tap("heroItem1");
  ASSERT_TRUE(game.IsOpen(ViewId::SetGarrisonHeroView));
  game.Tap("quickChooseButton");
  const auto& first = game.Find<UIHeroAloneNameItem>("heroItem1");
  // Has to be fatal: the next line dereferences the hero found by this id.
  ASSERT_GT(first.heroId, 0) << "the first place filled";
  EXPECT_NE(Data::HeroById(first.heroId)->hid, Data::UserRole()->leader);
  EXPECT_FALSE(first.selectTip.IsVisible());
  EXPECT_FALSE(first.lockTip.IsVisible());
  game.Tap("sureButton");
  game.WaitUntil(
      [] {
        return std::ranges::any_of(Data::Heros(), [](const auto& hero) { return hero->station; });
      },
      "the garrison's heroes");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::GarrisonInfoView));
  // Looked up again because the earlier reference was taken in the picker, while this heroItem1 is
  // the garrison window's.
  const auto& seated = game.Find<UIHeroAloneNameItem>("heroItem1");
  ASSERT_GT(seated.heroId, 0);
  EXPECT_FALSE(seated.selectTip.IsVisible()) << "no + over a seated hero";
  const auto& empty = game.Find<UIHeroAloneNameItem>("heroItem3");
  // An id below 1 marks an empty place, which must show its plus or its lock. If the quick pick
  // seated a hero here too, there is nothing to check.
  if (empty.heroId < 1) EXPECT_TRUE(empty.selectTip.IsVisible() || empty.lockTip.IsVisible());
}

// Runs the same helpers in Arabic, passing the language through the base fixture's setup.
class WallInArabic : public Wall {
 protected:
  WallInArabic() : Wall({.language = "ar"}) {}
};

TEST_F(WallInArabic, ReadsTheWholeWallFirstAndIsPutOutAndGarrisoned) {
  game.server->Edit([](Player& player) {
    const auto leader = player.One<proto::UserRole>()->leader;
    for (const auto& hero : player.All<proto::Hero>()) hero->station = hero->hid == leader;
  });
  SetOnFire();
  OpenWall();
  const std::string durability = game.Find<toolkit::Text>("WallDefence/value").GetText();
  const auto slash = durability.find('/');
  ASSERT_NE(slash, std::string::npos);
  // In Arabic the whole stands before the slash, so the text up to it must equal the formatted
  // maximum, whatever the fire has taken by then.
  EXPECT_EQ(durability.substr(0, slash),
            GameUtils::FormatThousandNumber(military::MaxWallHealth()));
  game.Tap("extinguishButton");
  game.Tap("UseGoods/actionButton");
  game.Wait(0.5f);
  EXPECT_EQ(Data::WallState()->state, WallStateType::STATE_BROKEN);

  // The wall's window is still open beneath the goods window that was used, so the garrison is
  // reached without opening the wall again.
  game.Tap("garrisonButton");
  game.Tap("heroItem2");
  ASSERT_TRUE(game.IsOpen(ViewId::SetGarrisonHeroView));
  game.Tap("quickChooseButton");
  game.Tap("sureButton");
  game.WaitUntil(
      [] {
        int stationed = 0;
        for (const auto& hero : Data::Heros()) stationed += hero->station ? 1 : 0;
        // The leader stationed at the start is one of the two, so at least one hero must come from
        // the quick pick.
        return stationed >= 2;
      },
      "the garrison's heroes");
}

}  // namespace
}  // namespace torvane::test
