#include "config/tables/purchases.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "shop/vip_view.h"
#include "tests/support/game/game.h"
#include "toolkit/text.h"

namespace torvane {
namespace {

struct Vip : test::GameTest, testing::WithParamInterface<const char*> {
  Vip() : GameTest({.language = GetParam()}) {}
};

TEST_P(Vip, TheCardsCompareTheLevelsAndTheBarCountsThePoints) {
  game.Tap("vipButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::MainVipView));
  const int level = Data::User()->vipLevel;
  const auto& levels = Config::UserVipLevelList();
  ASSERT_LT(level + 1, levels.size());
  const int64_t got = Data::UserResource()->vipPoint - levels[level]->VipPoint;
  const int span = levels[level + 1]->VipPoint - levels[level]->VipPoint;
  const std::string value = GameUtils::FormatThousandNumber(got < span ? got : int64_t{span});
  const std::string most = GameUtils::FormatThousandNumber(int64_t{span});
  game.See(GetParam() == std::string("ar") ? most + "/" + value : value + "/" + most);
  // The arrow below points to more lines until the page reaches them.
  EXPECT_TRUE(game.Has("arrowEffect"));
  game.Drag("vipContent", {0, -1000});
  EXPECT_FALSE(game.Has("arrowEffect"));
  // Each line is numbered "1." in both languages: in Arabic the layout, not the text, mirrors it.
  EXPECT_THAT(game.Find<toolkit::RichText>("rewardList/0/rewardTxt").PlainText(),
              testing::StartsWith("1."));
  game.Tap("rightButton");
  game.Tap("addPointButton");
  EXPECT_TRUE(game.IsOpen(ViewId::QuickBuyView));
}

// As when the server sends the table of levels empty, or shorter than the player's level.
TEST_P(Vip, ALevelThatTheTableLacksGivesNoCards) {
  EXPECT_TRUE(shop::MainVipView::DescList({}, 0).empty());
  EXPECT_TRUE(shop::MainVipView::DescList({shop::VipData(0), shop::VipData(1)}, 5).empty());
  EXPECT_EQ(shop::MainVipView::DescList({shop::VipData(0), shop::VipData(1)}, 1).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, Vip, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
