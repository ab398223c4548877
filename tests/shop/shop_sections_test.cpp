#include <algorithm>

#include "config/tables/dragons.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/purchases.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "rules/qualities.h"
#include "sandbox/sample/sample.h"
#include "shop/check_chest_view.h"
#include "shop/param_keys.h"
#include "shop/shop_new_view.h"
#include "shop/treasure_view.h"
#include "tests/support/game/game.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"

namespace torvane {
namespace {

using ShopSections = test::GameTest;

// The daily offers: the morning crate gives 60 diamonds and no extra ones, the evening crate 120
// and 30 more; each gives two other things besides.
TEST_F(ShopSections, AnOffersDiamondsComeFromItsRowAndItsThingsAreAllListed) {
  game.Open(ViewId::ShopNewView, {{kCategory, std::string("dailyOffer")}});
  auto& page = game.Find<shop::UIDailyOfferCom>("dailyOfferPage");
  ASSERT_TRUE(page.IsVisible());
  const auto cell = [&](const std::string& group) -> shop::UIDailyItem& {
    for (auto* row : page.cateList.Rows<shop::UIDailyItem>()) {
      if (row->cateName.GetText() == Config::PurchaseGroupHash()[group]->Title) return *row;
    }
    throw std::runtime_error("no cell of " + group);
  };
  struct Case {
    std::string group;
    std::string diamonds;
  };
  for (const Case& c : {Case{"52300001", "60"}, Case{"52300002", "120 +30"}}) {
    auto& row = cell(c.group);
    EXPECT_EQ(row.goldDiamondNum.GetText(), c.diamonds) << c.group;
    EXPECT_EQ(row.rewardList.NumItems(), 2) << c.group << ": no thing is taken for the diamonds";
  }
}

// The four daily crates are listed by their order, morning, noon, evening and night, and the list
// shows three at a time: opening the store at the night crate scrolls the list on to its row.
TEST_F(ShopSections, OpeningTheStoreAtADailyOfferShowsItsRow) {
  game.Open(ViewId::ShopNewView, {{kPurchaseKey, std::string("com.torvane.night")}, {kJump, true}});
  auto& page = game.Find<shop::UIDailyOfferCom>("dailyOfferPage");
  ASSERT_TRUE(page.IsVisible());
  ASSERT_EQ(page.cateList.NumItems(), 4);
  EXPECT_EQ(page.RowOf("52300004"), 3);
  EXPECT_GT(page.cateList.GetScrollPane().Position().x, 0);
}

// In Arabic the extra diamonds carry their sign after the number, as every signed value there.
struct ShopSectionsInArabic : test::GameTest {
  ShopSectionsInArabic() : GameTest({.language = "ar"}) {}
};

TEST_F(ShopSectionsInArabic, AnOffersExtraDiamondsReadAsEverySignedValue) {
  game.Open(ViewId::ShopNewView, {{kCategory, std::string("dailyOffer")}});
  auto& page = game.Find<shop::UIDailyOfferCom>("dailyOfferPage");
  const std::string title = Config::PurchaseGroupHash()["52300002"]->Title;
  const auto rows = page.cateList.Rows<shop::UIDailyItem>();
  const auto evening = std::ranges::find_if(
      rows, [&](shop::UIDailyItem* row) { return row->cateName.GetText() == title; });
  ASSERT_NE(evening, rows.end());
  EXPECT_EQ((*evening)->goldDiamondNum.GetText(), "120 30+");
}

// The warlord's chest gives 1,000 diamonds and no extra ones, a quartermaster's choice and
// speed-ups.
TEST_F(ShopSections, ASuperValuePackListsItsDiamondsAlsoWithoutExtraOnes) {
  game.Open(ViewId::ShopNewView, {{kCategory, std::string("superValue")}});
  const std::string title = Config::PurchaseGroupHash()["52200001"]->Title;
  auto& page = game.Find<shop::UISuperValueCom>("superValuePage");
  const auto rows = page.cateList.Rows<shop::UISuperValueItem>();
  const auto found = std::ranges::find_if(rows, [&](shop::UISuperValueItem* row) {
    return row->groupName.GetText().find(title) != std::string::npos;
  });
  ASSERT_NE(found, rows.end());
  auto& list = (*found)->rewardList;
  ASSERT_EQ(list.NumItems(), 3);
  game.See("1,000");
}

// A pack's armour shows the blacksmith's tooltip, any other thing what it is.
TEST_F(ShopSections, APacksArmourShowsTheArmoursTooltip) {
  game.Open(ViewId::ShopNewView, {{kCategory, std::string("superValue")}});
  auto& page = game.Find<shop::UISuperValueCom>("superValuePage");
  ASSERT_FALSE(page.cateList.Rows<shop::UISuperValueItem>().empty());
  auto& lines = page.cateList.Rows<shop::UISuperValueItem>().front()->rewardList;
  auto& line = lines.RowAt<shop::UIRewardItemH>(lines.NumChildren() - 1);
  const std::string armor = Config::ArmorHash().Values().front()->Id;
  line.InitData({.id = armor, .count = 1});
  game.Tap(line.thingItem);
  EXPECT_TRUE(game.Has("SuitPopSelf"));
  game.See(Config::ArmorHash()[armor]->Name);
}

struct ThingName {
  std::string id;
  std::string name;
};

// A thing of each kind that has no name of its own to the shop's rules, and how its card names it.
std::vector<ThingName> KindsOfThings() {
  sample::Override("PurchaseUnlock",
                   R"({"38000002": {"name": "Mystic Badge", "description": "Unlocks a badge."}})");
  const auto first = [](const auto& table) { return table.Values().front(); };
  const auto armor = first(Config::ArmorHash());
  return {
      {first(Config::SoldierHash())->Id, first(Config::SoldierHash())->Name},
      {first(Config::DragonHash())->Id, first(Config::DragonHash())->Name},
      {first(Config::MonsterHash())->Id, first(Config::MonsterHash())->Name},
      {first(Config::TempleDecreeHash())->Id, first(Config::TempleDecreeHash())->Name},
      {first(Config::MagicHash())->Id, first(Config::MagicHash())->Name},
      {first(Config::PurchaseUnlockHash())->Id, first(Config::PurchaseUnlockHash())->Name},
      {armor->Id, toolkit::Markup::Quality(UICommon::GetQualityGrade(armor->Quality), armor->Name)},
  };
}

// A pack's line names its thing as the thing's card does: soldiers, dragons, monsters, decrees,
// magic and unlocks too, never by their ids; armour in the colour of its quality.
TEST_F(ShopSections, APacksLineNamesEveryKindOfThing) {
  game.Open(ViewId::ShopNewView, {{kCategory, std::string("superValue")}});
  auto& page = game.Find<shop::UISuperValueCom>("superValuePage");
  ASSERT_FALSE(page.cateList.Rows<shop::UISuperValueItem>().empty());
  auto& line =
      page.cateList.Rows<shop::UISuperValueItem>().front()->rewardList.RowAt<shop::UIRewardItemH>(
          0);
  for (const ThingName& c : KindsOfThings()) {
    line.InitData({.id = c.id, .count = 2});
    EXPECT_EQ(line.thingName.GetText(), c.name) << c.id;
    EXPECT_EQ(line.thingNum.GetText(), "2") << c.id;
  }
}

// The same for a line of what a chest may hold.
TEST_F(ShopSections, AChestsLineNamesEveryKindOfThing) {
  game.OpenAsWindow(ViewId::CheckChestView, {{kGid, std::string("30500003")}});
  auto& list = game.Find<toolkit::List>("rewardList");
  ASSERT_GT(list.NumChildren(), 0);
  auto& line = list.RowAt<shop::UIRewardItem>(0);
  for (const ThingName& c : KindsOfThings()) {
    line.SetData(c.id, 2, /*window=*/true, /*isTreasurePack=*/true);
    EXPECT_EQ(line.goodName_brown.GetText(), c.name) << c.id;
  }
}

// Each fuse button tells how many fragments a fusion takes, whether or not they are owned.
TEST_F(ShopSections, AFuseButtonTellsWhatAFusionTakes) {
  game.Open(ViewId::TreasureView);
  const auto rows = game.Find<toolkit::List>("fragmentList").Rows<shop::UIFragmentItem>();
  ASSERT_EQ(rows.size(), 3u);
  for (const auto* row : rows) {
    const auto need = Config::TreasureHash()[row->tid]->FragmentNumber;
    EXPECT_EQ(row->fuseButton.GetChild("label").As<toolkit::Text>().GetText(), std::to_string(need))
        << row->tid;
  }
}

// The chalice's next level costs 100 gold diamonds.
TEST_F(ShopSections, OwningExactlyTheGoldDiamondsOfALevelUpIsEnough) {
  const std::string gold = Config::ResourceIds().GoldDiamondId;
  for (const int owned : {99, 100}) {
    game.server->Edit([&](sandbox::Player& player) {
      player.Pay(gold, player.Owned(gold));
      player.Give(gold, owned);
    });
    game.Wait(0.3f);
    ASSERT_EQ(Data::User()->goldDiamond, owned);
    game.Open(ViewId::TreasureView);
    game.TapText("Level Up");
    auto& list = game.Find<toolkit::List>("levelUpList");
    const auto rows = list.Rows<shop::UILevelUpItem>();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()->levelUpButton.IsGrayed(), owned < 100) << owned;
    EXPECT_EQ(rows.front()->levelUpButton.IsTouchable(), owned >= 100) << owned;
    game.Back();
    game.Wait(0.3f);
  }
}

}  // namespace
}  // namespace torvane
