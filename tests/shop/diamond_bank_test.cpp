#include <chrono>

#include "core/controller_manager.h"
#include "data/data.h"
#include "platform/analytics.h"
#include "proto/user_records.h"
#include "shop/diamond_bank_view.h"
#include "shop/param_keys.h"
#include "tests/support/game/game.h"

namespace torvane {
namespace {

using namespace std::chrono_literals;

// 5 % interest, and the lord's treasure trove adds 10 % to each deposit.
constexpr const char* kThreeDays = "70000001";

class DiamondBank : public test::GameTest {
 protected:
  static bool Reported(std::string_view name) {
    for (const auto& event : Inst<platform::SocialKit>().Events()) {
      if (event.name == name) return true;
    }
    return false;
  }
};

TEST_F(DiamondBank, ADepositIsCollectedWithItsInterestOnlyOnceDue) {
  const int diamonds = Data::User()->diamond;
  SendCommand(CommandType::DEPOSIT, {{kDiamondNum, 200}, {kBasicInterestId, kThreeDays}});
  game.WaitUntil([&] { return Data::User()->diamond == diamonds - 200; }, "the deposit");
  EXPECT_EQ(Data::UserPersonalData()->basicInterestId, kThreeDays);
  EXPECT_EQ(Data::UserPersonalData()->depositDiamond, 200);
  EXPECT_EQ(Data::UserPersonalData()->depositBonusRate, 10);

  SendCommand(CommandType::GET_DEPOSIT);
  game.Wait(0.5f);
  EXPECT_EQ(Data::User()->diamond, diamonds - 200) << "not yet due";
  EXPECT_EQ(Data::UserPersonalData()->basicInterestId, kThreeDays);
  EXPECT_FALSE(Reported("invested_3days"));

  game.Advance(3 * 24h);
  SendCommand(CommandType::GET_DEPOSIT);
  game.WaitUntil([&] { return Data::User()->diamond == diamonds + 30; }, "the interest");
  game.See("Claimed!");
  EXPECT_TRUE(Data::UserPersonalData()->basicInterestId.empty());
  // The sync has emptied the plan by the time the reply comes: the one sent with is reported.
  EXPECT_TRUE(Reported("invested_3days"));
}

TEST_F(DiamondBank, ACancelledDepositComesBackWithoutInterest) {
  const int diamonds = Data::User()->diamond;
  SendCommand(CommandType::DEPOSIT, {{kDiamondNum, 100}, {kBasicInterestId, kThreeDays}});
  game.WaitUntil([&] { return Data::User()->diamond == diamonds - 100; }, "the deposit");
  SendCommand(CommandType::CANCEL_DEPOSIT);
  game.WaitUntil([&] { return Data::User()->diamond == diamonds; }, "the refund");
  EXPECT_TRUE(Data::UserPersonalData()->basicInterestId.empty());

  SendCommand(CommandType::DEPOSIT, {{kDiamondNum, diamonds + 1}, {kBasicInterestId, kThreeDays}});
  game.Wait(0.5f);
  EXPECT_EQ(Data::User()->diamond, diamonds) << "more than owned";
  EXPECT_TRUE(Data::UserPersonalData()->basicInterestId.empty());
}

// Only the bank's list opens the offer's screen; opened without one it closes, and throws nothing.
TEST_F(DiamondBank, AnOfferScreenOpenedWithoutItsOfferCloses) {
  game.Open(ViewId::InvestmentDetailView);
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::InvestmentDetailView));
}

// The return is reckoned in single floats, so 1 + 5 % lies just below 1.05.
TEST(DiamondBankReturn, IsReckonedInFloatsAsTheServerDoes) {
  EXPECT_EQ(shop::InvestmentDetailView::ReturnOf(15, 1'000), 1'150);
  EXPECT_EQ(shop::InvestmentDetailView::ReturnOf(5, 50'000), 52'499);
  EXPECT_EQ(shop::InvestmentDetailView::ReturnOf(0, 300), 300);
}

}  // namespace
}  // namespace torvane
