/*
 * Drives the confirmation dialogs as a player would: a test opens one, gives it time to appear,
 * taps buttons by their names and reads the text of the dialog on top. What was answered comes
 * back through captured flags and counters, so an action that ran too early, twice or not at all
 * shows up in the numbers. Settings kept in LocalData decide whether a cost is asked about, which
 * is why some tests set them before they open anything.
 */
#include "ui/confirm.h"
#include "base/format.h"
#include "config/tables/items.h"
#include "core/game_system.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_data.h"
#include "tests/ui/ui_fixture.h"
#include "ui/cost_confirm.h"

namespace torvane::test {
namespace {

using Dialogs = UiTest;

// The first yes runs an action that itself opens a dialog, so closing the answered one must not
// take the new one down with it.
TEST_F(Dialogs, AConfirmationOpenedByAYesStays) {
  bool bought = false;
  const Action buy{RunOwner(), [&] { bought = true; }};
  PlainConfirmWithRemind("Waste?", {RunOwner(), [&] { PlainConfirmWithRemind("Pay?", buy); }}, {},
                         RemindConfirmType::UseSpeedGoods);
  Wait(0.3f);
  Tap(*TopDialog(), "remindCheckBtn");
  Tap(*TopDialog(), "yesBtn");
  EXPECT_TRUE(LocalData::UseSpeedGoodsDay.IsToday());
  ASSERT_EQ(DialogText(), "Pay?");

  Tap(*TopDialog(), "yesBtn");
  EXPECT_TRUE(bought);
  // The tick belongs to its own kind of reminder: the day for speed goods is stored, while the
  // setting for cost questions still reads 1.
  EXPECT_EQ(LocalData::ShowCostConfirm.Get(), 1);
  EXPECT_FALSE(toolkit::GetRoot().ModalLayer().IsOnStage());
}

TEST_F(Dialogs, ButtonsThatEndTheProgramAreMarkedByTheirActions) {
  const auto ends = [](std::string_view button) {
    return EndsProgram(TopDialog()->GetChild(button));
  };
  // Quit is handed over as a plain function here, and the no action's mark must reach the close
  // button as well.
  ShowPrompt(Prompt::Reconnect, "Lost", {RunOwner(), [] {}}, {RunOwner(), &GameSystem::Quit});
  EXPECT_TRUE(ends("noBtn") && ends("closeButton"));
  EXPECT_FALSE(ends("yesBtn"));

  // Asked again while it is up, the same dialog takes the new actions, and their marks.
  ShowPrompt(Prompt::Reconnect, "Lost", {RunOwner(), &GameSystem::Quit}, {RunOwner(), [] {}});
  EXPECT_TRUE(ends("yesBtn"));
  EXPECT_FALSE(ends("noBtn") || ends("closeButton"));

  PlainAlert("Gone", {RunOwner(), [] { GameSystem::Quit(); }});
  // Marks the dialog itself by hand, so that the next alert has something to clear: a reused
  // dialog must not keep the mark of its last use.
  MarkEndsProgram(*TopDialog());
  PlainAlert("Back");
  EXPECT_FALSE(EndsProgram(*TopDialog()) || ends("okBtn"));
}

TEST_F(Dialogs, APaymentNeedsTheDiamondsAndThenTheAnswer) {
  int paid = 0;
  const Action pay{RunOwner(), [&] { ++paid; }};
  // The balance is read, not assumed, so the two amounts below sit exactly on the limit: one more
  // than is held is refused with a tip, the full balance is accepted.
  const int64_t diamonds = Data::User()->diamond;
  LocalData::ShowCostConfirm.Set(1);

  UICommon::ConfirmPayment(CostConfirmType::BUY, diamonds + 1, pay);
  Wait(0.3f);
  ASSERT_EQ(OnRoot("Tips").size(), 1u);
  EXPECT_EQ(OnRoot("Tips")[0]->GetText(), "Not enough diamonds.");
  EXPECT_FALSE(TopDialog());

  UICommon::ConfirmPayment(CostConfirmType::BUY, diamonds, pay);
  Wait(0.3f);
  EXPECT_EQ(paid, 0);
  Tap(*TopDialog(), "yesBtn");
  EXPECT_EQ(paid, 1);

  // Only diamonds are counted here; the server judges other currencies.
  UICommon::ConfirmPayment(CostConfirmType::BUY, diamonds + 1, pay,
                           Config::ResourceIds().StoneCoinsId);
  // The count went from 1 to 2 with no tap in between: this payment ran at once, without a
  // question.
  EXPECT_EQ(paid, 2);
}

// Arabic counts what is spent: a form for 1, for 2, for 3 to 10 and for 11 and up.
TEST_F(Dialogs, ACostsQuestionTakesTheFormOfItsAmount) {
  LocalData::ShowCostConfirm.Set(1);
  // Reads the text before tapping no, because the tap closes the dialog and leaves the screen
  // clear for the next case.
  const auto asked = [&](CostConfirmType type, double amount) {
    UICommon::CheckDiamondCostConfirm(type, amount, {RunOwner(), [] {}});
    Wait(0.3f);
    const std::string text = DialogText();
    Tap(*TopDialog(), "noBtn");
    return text;
  };
  EXPECT_EQ(asked(CostConfirmType::DEFAULT, 1), "Spend 1 Diamonds?");
  EXPECT_EQ(asked(CostConfirmType::HEAL, 1200), "Spend 1,200 Diamonds to heal your soldiers now?");

  Inst<LocaleManager>().SetLanguage("ar");
  // Must come after the change of language, since the name is compared with a text shown in
  // Arabic.
  const std::string diamonds = CurrencyName(Config::ResourceIds().DiamondId);
  const auto shown = [&](std::string_view form, std::string_view amount) {
    return Format(IsolatePlaceholders(std::string(form)), diamonds, amount);
  };
  // The last two digits choose the form: 103 ends in 03 and so reads like 7, while 1,200 does not
  // fall in 3 to 10 and reads like 50. The forms for 1 and 2 say the amount in words and have no
  // {1}.
  const struct {
    CostConfirmType type;
    double amount;
    std::string_view form, shownAmount;
  } cases[] = {
      {CostConfirmType::DEFAULT, 1, "هل تنفق وحدة واحدة من {0}؟", "1"},
      {CostConfirmType::DEFAULT, 2, "هل تنفق وحدتين من {0}؟", "2"},
      {CostConfirmType::DEFAULT, 7, "هل تنفق {1} وحدات من {0}؟", "7"},
      {CostConfirmType::DEFAULT, 103, "هل تنفق {1} وحدات من {0}؟", "103"},
      {CostConfirmType::HEAL, 1200, "هل تنفق {1} وحدة من {0} لعلاج جنودك الآن؟", "1,200"},
      {CostConfirmType::DONATE, 2, "هل تتبرع بوحدتين من {0}؟", "2"},
      {CostConfirmType::DONATE, 50, "هل تتبرع بـ{1} وحدة من {0}؟", "50"},
  };
  for (const auto& [type, amount, form, shownAmount] : cases) {
    EXPECT_EQ(asked(type, amount), shown(form, shownAmount)) << amount;
  }
}

TEST_F(Dialogs, AMonstersCountDownClosesTheDialogAndEveryView) {
  bool declined = false;
  OpenFull<ProbeScreen>();
  Step();
  PlainConfirmWithRemind("Gone in {0}", {}, {RunOwner(), [&] { declined = true; }},
                         RemindConfirmType::KillMonster, 3);
  Wait(2.1f);
  // After 2.1 of the 3 seconds, 0.9 is left, and it still shows as a whole second.
  EXPECT_EQ(DialogText(), "Gone in 00:01");
  Wait(2.1f);
  EXPECT_TRUE(declined);
  EXPECT_FALSE(TopDialog() || HasOpenedView());
}

TEST_F(Dialogs, AForcedUpgradeStaysUpAfterYes) {
  int upgrades = 0;
  UpgradeConfirm("Update", {RunOwner(), [&] { ++upgrades; }});
  Wait(0.3f);
  Tap(*TopDialog(), "yesBtn");
  // Clearing the dialogs must leave this one standing, so the second tap finds the same button and
  // the count reaches 2.
  ClearConfirmUI();
  Tap(*TopDialog(), "yesBtn");
  EXPECT_EQ(upgrades, 2);
  EXPECT_FALSE(TopDialog()->GetChild("noBtn").IsShown());
}

}  // namespace
}  // namespace torvane::test
