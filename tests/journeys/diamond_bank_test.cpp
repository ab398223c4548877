#include "config/tables/menus.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "ui/screen.h"

namespace torvane {
namespace {

struct DiamondBank : test::GameTest, testing::WithParamInterface<const char*> {
  DiamondBank() : GameTest({.language = GetParam()}) {}
};

// The shortest offer: three days at 5 per cent and the treasure trove's bonus.
TEST_P(DiamondBank, ADepositTakesDiamondsAndCountsDownUntilItIsCancelled) {
  game.TapBuilding("Treasure Trove");
  game.TapText(Config::MenuHash()["investment"]->Name);
  ASSERT_TRUE(game.IsOpen(ViewId::DiamondBankView));
  game.Tap("cateList/0/investmentButton");
  ASSERT_TRUE(game.IsOpen(ViewId::InvestmentDetailView));
  const int64_t diamonds = Data::User()->diamond;
  game.Tap("invesmentButton");
  game.WaitUntil([] { return !Data::UserPersonalData()->basicInterestId.empty(); }, "the deposit");
  EXPECT_LT(Data::User()->diamond, diamonds);
  game.Wait(1);
  game.Tap("cancelButton");
  game.Tap("yesBtn");
  game.WaitUntil([] { return Data::UserPersonalData()->basicInterestId.empty(); }, "the cancel");
  EXPECT_EQ(Data::User()->diamond, diamonds);
}

INSTANTIATE_TEST_SUITE_P(, DiamondBank, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
