#include "base/format.h"
#include "config/tables/buffs.h"
#include "config/tables/gear.h"
#include "data/data.h"
#include "hero/soul/intensify_soul_view.h"
#include "hero/soul/soul_items.h"
#include "proto/hero.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Souls : test::GameTest, testing::WithParamInterface<const char*> {
  Souls() : GameTest({.language = GetParam()}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }

  // The soul window of the first seat of the sample's fourth hero.
  void OpenTheFirstSeat() {
    game.Tap("heroBtn");
    game.Tap("heroList/3");
    game.Tap("soulTab");
    game.Tap("cruelIcon");
  }

  void OpenIntensify() {
    OpenTheFirstSeat();
    game.Tap("intensifyButton");
    ASSERT_TRUE(game.IsOpen(ViewId::IntensifySoulView));
  }
};
using namespace std::chrono_literals;

TEST_P(Souls, TwoSoulsOfASuitShowTheSuitsBonus) {
  OpenTheFirstSeat();
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeSoulView));
  // The lock follows the soul's record.
  game.Tap("lockButton");
  game.WaitUntil([this] { return !game.Has("lockButton"); }, "the lock");
  game.Tap("unlockButton");
  game.WaitUntil([this] { return game.Has("lockButton"); }, "the unlock");
  game.Tap("equipButton");
  EXPECT_FALSE(game.IsOpen(ViewId::ChangeSoulView));
  // The first listed soul of seat 2 is of the same suit as the one worn in seat 1 in the sample.
  game.Tap("angerIcon");
  game.Tap("equipButton");
  const auto first = Data::SoulById(game.Find<hero::UISoulItem>("cruelIcon").soulId);
  const auto second = Data::SoulById(game.Find<hero::UISoulItem>("angerIcon").soulId);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->using_);
  EXPECT_TRUE(second->using_);
  ASSERT_EQ(Config::SoulHash()[first->sid]->SuitId, Config::SoulHash()[second->sid]->SuitId);
  if (English()) game.See("Research Speed +4%");
  // The totals of all the hero's souls: the suit's bonus stands below the last line, not over it.
  game.Tap("soulAttrbuteDetailButton");
  const auto& list = game.Find<toolkit::List>("SoulAttrbutePop/AttributeList");
  const auto& suit = game.Find("SoulAttrbutePop/suitBuff");
  ASSERT_GT(list.NumItems(), 1);
  const auto& last = list.GetChildAt(list.NumItems() - 1);
  EXPECT_GE(suit.LocalToGlobal({0, 0}).y, last.LocalToGlobal({0, last.Height()}).y);
}

// The box of what the souls give lists nothing while the hero wears no soul; the totals pop-up
// lists nothing either.
TEST_P(Souls, WhatTheSoulsGiveListsNothingWhileTheHeroWearsNone) {
  game.Tap("heroBtn");
  game.Tap("heroList/3");
  game.Tap("soulTab");
  EXPECT_EQ(game.Find<toolkit::List>("AttributeList").NumItems(), 0);
  EXPECT_FALSE(game.Has("noSoulText"));
  // The totals of all the hero's souls list nothing and add no text of their own.
  game.Tap("soulAttrbuteDetailButton");
  ASSERT_TRUE(game.Has("SoulAttrbutePop/AttributeList"));
  EXPECT_EQ(game.Find<toolkit::List>("SoulAttrbutePop/AttributeList").NumItems(), 0);
  EXPECT_FALSE(game.Has("SoulAttrbutePop/noSoulText"));
  game.Tap("soulAttrbuteDetailButton");
  EXPECT_FALSE(game.Has("SoulAttrbutePop"));
  game.Tap("cruelIcon");
  game.Tap("equipButton");
  ASSERT_FALSE(game.IsOpen(ViewId::ChangeSoulView));
  EXPECT_FALSE(game.Has("noSoulText"));
  EXPECT_GT(game.Find<toolkit::List>("AttributeList").NumItems(), 0);
}

// Only a worn soul can be taken off: for any other, the wear button lies over the take-off one.
TEST_P(Souls, OnlyAWornSoulOffersToBeTakenOff) {
  OpenTheFirstSeat();
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeSoulView));
  EXPECT_THROW(game.Tap("unequipButton"), drive::Failure);
  game.Tap("equipButton");
  ASSERT_FALSE(game.IsOpen(ViewId::ChangeSoulView));

  game.Tap("cruelIcon");
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeSoulView));
  EXPECT_FALSE(game.Has("equipButton"));
  const int64_t worn = game.Find<hero::UISoulItem>("cruelIcon").soulId;
  game.Tap("unequipButton");
  game.WaitUntil([this] { return game.Has("equipButton"); }, "the soul taken off");
  const auto soul = Data::SoulById(worn);
  ASSERT_NE(soul, nullptr);
  EXPECT_FALSE(soul->using_);
  EXPECT_THROW(game.Tap("unequipButton"), drive::Failure);
  EXPECT_TRUE(game.IsOpen(ViewId::ChangeSoulView));
}

TEST_P(Souls, FeedingASoulSpendsTheFoodAndGivesExperience) {
  OpenIntensify();
  const int64_t before = Data::Souls().size();
  game.Tap("soulList/0");
  game.Tap("soulList/1");
  game.Tap("intensifyButton");
  // While the souls fuse, a tap on another soul changes nothing that is spent.
  auto& mask = game.Find<toolkit::Widget>("gameMask");
  EXPECT_TRUE(mask.IsVisible()) << "the experience fills the bar behind a mask";
  game.WaitUntil([&] { return !mask.IsVisible(); }, "the bar filled", 5);
  ASSERT_TRUE(game.IsOpen(ViewId::IntensifySoulView));
  game.Tap("soulList/2");
  game.Advance(4s);
  const auto sent = game.server->Received<proto::IntensifyReq>(MsgId::ID_INTENSIFY);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().foodIds.size(), 2u);
  EXPECT_EQ(static_cast<int64_t>(Data::Souls().size()), before - 2);
  const auto soul = Data::SoulById(sent.front().soulId);
  ASSERT_NE(soul, nullptr);
  EXPECT_GT(soul->exp, 0);
  EXPECT_FALSE(game.IsOpen(ViewId::IntensifySoulView));
}

// The button answers to the cost's colour as it was last shown: a re-sort empties the choice and
// leaves the colour red, and hero soul that comes in while the screen shows red is not taken up
// until the choice changes.
TEST_P(Souls, TheIntensifyButtonFollowsTheCostAsShown) {
  game.server->Edit(
      [](sandbox::Player& player) { player.One<proto::UserResource>()->heroSoul = 0; });
  OpenIntensify();
  auto& color = game.Find<toolkit::Component>("IntensifySoul").GetController("heroSoulColor");
  game.Tap("soulList/0");
  ASSERT_TRUE(color.Is("red"));
  game.Tap("seatButton");  // drops the choice
  game.Tap("intensifyButton");
  if (English()) game.See("Not enough Hero Soul.");
  EXPECT_TRUE(color.Is("red"));

  game.Wait(3);
  game.Tap("soulList/0");
  game.server->Edit(
      [](sandbox::Player& player) { player.One<proto::UserResource>()->heroSoul = 1'000'000; });
  game.Wait(0.5f);
  game.Tap("intensifyButton");
  EXPECT_FALSE(game.Has("gameMask"));
  game.Advance(4s);
  EXPECT_TRUE(game.server->Received<proto::IntensifyReq>(MsgId::ID_INTENSIFY).empty());
  game.Tap("soulList/1");  // a change of the choice shows the cost afresh
  EXPECT_TRUE(color.Is("white"));
}

TEST_P(Souls, OnlyTheTabOfTheOrderShownLooksChosen) {
  OpenIntensify();
  const auto& level = game.Find<hero::UISoulSortTab>("levelButton");
  const auto& seat = game.Find<hero::UISoulSortTab>("seatButton");
  EXPECT_TRUE(level.IsSelected());
  EXPECT_TRUE(level.state.Is("down"));
  game.Tap("seatButton");
  EXPECT_FALSE(level.IsSelected());
  EXPECT_TRUE(level.state.Is("none"));
  EXPECT_TRUE(seat.IsSelected());
  game.Tap("seatButton");
  EXPECT_TRUE(seat.IsSelected()) << "a second tap turns the order round and keeps the tab";
  EXPECT_TRUE(seat.state.Is("up"));
}

// A suit's four-piece bonuses are all listed, joined by "," in every language, with no comma left
// over at the end.
TEST_P(Souls, ASuitsFourPieceBonusesAreAllListed) {
  toolkit::Text name, value;
  const std::string four = hero::SuitTexts("34001013", name, value);
  const auto& addons = Config::SoulSuitAddonHashList()["35000001"];
  std::vector<std::string> bonuses;
  for (const auto& row : addons) {
    if (row->SuitNum != 4) continue;
    bonuses.push_back(Format(Config::UserBuffHash()[row->WarAttribute]->DescriptionWithPlaceholder,
                             row->EffectValue));
  }
  ASSERT_EQ(bonuses.size(), 2u);
  EXPECT_EQ(four, bonuses[0] + "," + bonuses[1]);
}

INSTANTIATE_TEST_SUITE_P(Languages, Souls, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
