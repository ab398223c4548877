#include "config/tables/items.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "ui/screen.h"

namespace torvane {
namespace {

struct Bag : test::GameTest, testing::WithParamInterface<const char*> {
  Bag() : GameTest({.language = GetParam()}) {}

  int64_t Owned(const std::string& gid) {
    const auto stack = Data::GoodsByGid(gid);
    return stack ? stack->number : 0;
  }
};

// The shop's resource page: the first offer is the smallest pack of food.
TEST_P(Bag, GoodsBoughtInTheShopCostDiamondsAndLandInTheBag) {
  game.Tap("menu/bagBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::BagStoreView));
  game.Tap("shopTab");
  game.Tap("type1");
  game.Tap("goodsList/0/subList/0");
  const auto& offer = *Config::ShopHash()["32010001"];
  const int64_t diamonds = Data::User()->diamond;
  const int64_t owned = Owned(offer.GoodsId);
  game.Tap("addButton");
  game.Tap("addButton");
  game.Tap("buyButton");
  if (TopDialog()) game.Tap("yesBtn");
  game.WaitUntil([&] { return Owned(offer.GoodsId) == owned + 3; }, "the three goods");
  EXPECT_EQ(Data::User()->diamond, diamonds - 3 * offer.Price);

  game.Tap("bagTab");
  game.Tap("type1");
  game.See(Config::GoodsHash()[offer.GoodsId]->Name);
}

TEST_P(Bag, AChestOpenedManyAtOnceShowsWhatItGave) {
  game.Tap("menu/bagBtn");
  game.Tap("bagTab");
  game.Tap("type4");
  game.Tap("goodsOwnList/0/subList/0");
  game.Tap("useButton");
  game.WaitUntil([&] { return game.IsOpen(ViewId::CommonRewardView); }, "the reward window");
}

// The bag remembers the alliance shop of a lord who has since left the alliance: the guide to
// alliances shows over the bag, which has gone back to the goods.
TEST_P(Bag, TheAllianceShopLeftForTheBagShowsTheGuideOverTheGoods) {
  ASSERT_LT(Data::User()->unionId, 1);
  Inst<LocalCache>().BagSelectMemory.Save("unionShop", "special", -1, -1, 0);
  game.Tap("menu/bagBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::UnionGuideView));
  EXPECT_EQ(GetCurrentViewBase()->Id(), ViewId::UnionGuideView);
  game.Back();
  ASSERT_TRUE(game.IsOpen(ViewId::BagStoreView));
  EXPECT_TRUE(game.Has("goodsOwnList/0/subList/0"));
  EXPECT_TRUE(game.Has("nameLabel"));
}

INSTANTIATE_TEST_SUITE_P(, Bag, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
