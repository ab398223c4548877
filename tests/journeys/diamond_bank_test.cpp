/*
 * Follows a diamond deposit from the treasure trove's menu to its cancelling or its payout. Both
 * tests open the first offer, note the balance, make the deposit and wait for the player's record
 * to name it; an empty basicInterestId means that no deposit is running. One then cancels and
 * expects the old balance back, while the other moves the clock past the end and compares the
 * payout with the amounts read from the screen.
 */
#include <cctype>
#include <cstdlib>
#include <string>

#include "config/tables/menus.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "toolkit/text.h"
#include "ui/screen.h"

namespace torvane {
namespace {

struct DiamondBank : test::GameTest, testing::WithParamInterface<const char*> {
  DiamondBank() : GameTest({.language = GetParam()}) {}

  std::string Shown(std::string_view path) { return game.Find<toolkit::Text>(path).GetText(); }
  // The digits of an amount, without its thousands separators.
  int64_t Amount(std::string_view path) {
    // "1,250" builds up as 1, 12, 125, 1250, with the comma skipped. A text without digits gives
    // 0. The cast matters because isdigit is undefined for negative values, which the bytes of
    // Arabic text can be where char is signed.
    int64_t number = 0;
    for (const char c : Shown(path)) {
      if (std::isdigit(static_cast<unsigned char>(c))) number = number * 10 + (c - '0');
    }
    return number;
  }

  void OpenTheShortestOffer() {
    game.TapBuilding("Treasure Trove");
    game.TapText(Config::MenuHash()["investment"]->Name);
    ASSERT_TRUE(game.IsOpen(ViewId::DiamondBankView));
    game.Tap("cateList/0/investmentButton");
    ASSERT_TRUE(game.IsOpen(ViewId::InvestmentDetailView));
  }
};

// The shortest offer: three days at 5 per cent and the treasure trove's bonus.
TEST_P(DiamondBank, ADepositTakesDiamondsAndCountsDownUntilItIsCancelled) {
  OpenTheShortestOffer();
  const int64_t diamonds = Data::User()->diamond;
  game.Tap("invesmentButton");
  game.WaitUntil([] { return !Data::UserPersonalData()->basicInterestId.empty(); }, "the deposit");
  // Only the direction is checked here; the exact sum is checked in the test of the matured
  // deposit.
  EXPECT_LT(Data::User()->diamond, diamonds);
  game.Wait(1);
  game.Tap("cancelButton");
  game.Tap("yesBtn");
  game.WaitUntil([] { return Data::UserPersonalData()->basicInterestId.empty(); }, "the cancel");
  EXPECT_EQ(Data::User()->diamond, diamonds);
}

// The deposit keeps the treasure trove's bonus that the offer quoted, its screen still quotes what
// comes back, and at its end the trove pays exactly that.
TEST_P(DiamondBank, AMaturedDepositPaysWhatItsScreenQuoted) {
  OpenTheShortestOffer();
  // The quotes are read before the deposit is made, to be compared with what the screen says
  // afterwards.
  const std::string bonus = Shown("addRate");
  const int64_t deposit = Amount("investmentNum");
  const int64_t quoted = Amount("investmentBackNum");
  ASSERT_GT(quoted, deposit);
  const int64_t diamonds = Data::User()->diamond;
  game.Tap("invesmentButton");
  game.WaitUntil([] { return !Data::UserPersonalData()->basicInterestId.empty(); }, "the deposit");
  EXPECT_EQ(Data::User()->diamond, diamonds - deposit);
  game.Wait(0.5f);
  EXPECT_EQ(Shown("addRate"), bonus);
  EXPECT_EQ(Amount("investmentBackNum"), quoted);
  EXPECT_EQ(Amount("expireGainNum"), quoted);
  // A picture is taken only when the environment names a folder for it; the checks do not depend
  // on it.
  if (const char* folder = std::getenv("TORVANE_SHOTS")) {
    game.Shot(std::string(folder) + "/bank-deposit-" + GetParam() + ".png");
  }

  // One second beyond the three days, so the term is surely over.
  game.Advance(std::chrono::hours(3 * 24) + 1s);
  game.WaitUntil([this] { return !game.IsOpen(ViewId::InvestmentDetailView); }, "the end");
  // The payout is not made by time alone: tapping the trove claims it, and that clears the
  // deposit's id.
  game.TapBuilding("Treasure Trove");
  game.WaitUntil([] { return Data::UserPersonalData()->basicInterestId.empty(); }, "the claim");
  // The quote includes the deposit itself. With 1,000 put in and 1,060 quoted, the player ends 60
  // diamonds up.
  EXPECT_EQ(Data::User()->diamond, diamonds - deposit + quoted);
}

INSTANTIATE_TEST_SUITE_P(, DiamondBank, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
