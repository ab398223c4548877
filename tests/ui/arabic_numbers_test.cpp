#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "tests/ui/ui_fixture.h"
#include "toolkit/range.h"
#include "toolkit/text/text_layout.h"
#include "ui/extend_fun.h"
#include "ui/ui_uitls.h"
#include "ui/widgets/item_icons.h"

namespace torvane::test {
namespace {

using ArabicNumbers = UiTest;

TEST_F(ArabicNumbers, ACountStandsBeforeItsLimitAndAfterItInArabic) {
  EXPECT_EQ(UIUitls::OfLimit(1200, 5000), "1,200/5,000");
  EXPECT_EQ(UIUitls::OfLimit("3", "10"), "3/10");
  Inst<LocaleManager>().SetLanguage("ar");
  EXPECT_EQ(UIUitls::OfLimit(1200, 5000), "5,000/1,200");
  EXPECT_EQ(UIUitls::OfLimit("3", "10"), "10/3");
}

TEST_F(ArabicNumbers, ASignOrAPercentStandsWhereArabicReadsIt) {
  using namespace GameUtils;
  constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(FormatPlus("12"), "+12");
  EXPECT_EQ(FormatMinus("12"), "-12");
  EXPECT_EQ(FormatPlus(FormatPercent("1.5")), "+1.5%");
  EXPECT_EQ(FormatChange(1200), "+1,200");
  EXPECT_EQ(FormatChange(0), "+0");
  EXPECT_EQ(FormatChange(-1200), "-1,200");
  EXPECT_EQ(FormatChange(kLeast), "-9,223,372,036,854,775,808");
  EXPECT_EQ(FormatDiscount(80), "20%");
  Inst<LocaleManager>().SetLanguage("ar");
  EXPECT_EQ(FormatPlus("12"), "12+");
  EXPECT_EQ(FormatMinus("12"), "12-");
  EXPECT_EQ(FormatPlus(FormatPercent("1.5")), "%1.5+");
  EXPECT_EQ(FormatChange(1200), "1,200+");
  EXPECT_EQ(FormatChange(-1200), "1,200-");
  EXPECT_EQ(FormatDiscount(80), "%20");
}

// The red gem's bar counts the energy gathered towards the next gem, in the reader's order.
TEST_F(ArabicNumbers, TheRedGemsBarCountsTowardsTheNextGemInTheReadersOrder) {
  const auto bar = [] {
    toolkit::Loader icon;
    toolkit::Text title;
    toolkit::ProgressBar progress;
    RedGemCommon::RedGemicon("37100005", icon, title, progress);
    EXPECT_EQ(icon.GetIcon(), UIUitls::IconPath("Gems", "37100006"));
    EXPECT_EQ(title.GetText(), Config::GemHash()["37100006"]->Name);
    return progress.GetText();
  };
  EXPECT_EQ(bar(), "0/200");
  Inst<LocaleManager>().SetLanguage("ar");
  EXPECT_EQ(bar(), "200/0");
}

TEST_F(ArabicNumbers, ALevelIsWrittenInThePlayersLanguage) {
  EXPECT_EQ(GameUtils::FormatLevel(5), "Lv.5");
  Inst<LocaleManager>().SetLanguage("ar");
  EXPECT_EQ(GameUtils::FormatLevel(5), "مستوى \u20685\u2069");
}

// Arabic has a form for 1, for 2, for 3 to 10 and for 11 to 99, by the last two digits, and one
// for the rest (0, 100 to 102, 200 ...).
TEST_F(ArabicNumbers, ACountTakesItsLanguagesPluralForm) {
  using enum LocaleKey;
  const auto hours = [](int64_t count) {
    return CountText(Common_timeHour, Common_timeHours, count);
  };
  EXPECT_EQ(hours(1), "1 hour ago");
  EXPECT_EQ(hours(2), "2 hours ago");
  EXPECT_EQ(hours(0), "0 hours ago");
  EXPECT_EQ(CountText(DiamonBank_investmentDay, 3), "3-Day Deposit");
  // A count written with its separators is still counted by its value.
  EXPECT_EQ(CountText(MonsterBattle_deadSoldier, 1200, "1,200"), "1,200 soldiers died.");
  // One soldier, one help: the English singular.
  EXPECT_EQ(CountText(MonsterBattle_deadSoldier, 1, "1"), "1 soldier died.");
  EXPECT_EQ(CountText(Barbarain_returnSoldier, 1, "1"), "1 soldier came back.");
  EXPECT_EQ(CountText(Heal_healing, 1, "1"), "Healing 1 soldier");
  EXPECT_EQ(CountText(Wounded_treatSuccTip, 1, "1"), "1 soldier is healed and back in the ranks.");
  EXPECT_EQ(CountText(Supply_helpedTimes, 1), "Helped 1 time");
  EXPECT_EQ(CountedText(MessageKey::SoldierDetail_dismiss, 1, "1", "40"),
            "Send 1 soldier home? Your power falls by 40.");
  Inst<LocaleManager>().SetLanguage("ar");
  const auto shown = [](std::string_view form, int64_t count) {
    return Format(IsolatePlaceholders(std::string(form)), count);
  };
  const struct {
    int64_t count;
    std::string_view form;
  } cases[] = {{1, "قبل {0} ساعة"},   {2, "قبل ساعتين"},     {3, "قبل {0} ساعات"},
               {10, "قبل {0} ساعات"}, {11, "قبل {0} ساعة"},  {23, "قبل {0} ساعة"},
               {100, "قبل {0} ساعة"}, {102, "قبل {0} ساعة"}, {103, "قبل {0} ساعات"},
               {0, "قبل {0} ساعة"}};
  for (const auto& [count, form] : cases) EXPECT_EQ(hours(count), shown(form, count)) << count;
  EXPECT_EQ(CountText(Common_time, Common_times, 2), "مرتان");
  EXPECT_EQ(CountText(Common_time, Common_times, 5), shown("{0} مرات", 5));
  // One text with all four forms.
  EXPECT_EQ(CountText(DiamonBank_investmentDay, 1), shown("وديعة {0} يوم", 1));
  EXPECT_EQ(CountText(DiamonBank_investmentDay, 2), "وديعة يومين");
  EXPECT_EQ(CountText(DiamonBank_investmentDay, 7), shown("وديعة {0} أيام", 7));
  EXPECT_EQ(CountText(DiamonBank_investmentDay, 30), shown("وديعة {0} يومًا", 30));
  EXPECT_EQ(CountText(MonsterBattle_deadSoldier, 2, "2"), "مات جنديان.");
  EXPECT_EQ(CountText(MonsterBattle_deadSoldier, 1203, "1,203"),
            Format(IsolatePlaceholders("مات {0} جنود."), "1,203"));
  // The soldiers' text writes each of the five forms; 0 and the round hundreds take the singular.
  const struct {
    int64_t count;
    std::string_view form;
  } soldiers[] = {{0, "مات {0} جندي."},    {1, "مات {0} جندي."},   {2, "مات جنديان."},
                  {3, "مات {0} جنود."},    {10, "مات {0} جنود."},  {11, "مات {0} جنديًا."},
                  {99, "مات {0} جنديًا."},  {100, "مات {0} جندي."}, {101, "مات {0} جندي."},
                  {102, "مات {0} جندي."},  {103, "مات {0} جنود."}, {111, "مات {0} جنديًا."},
                  {200, "مات {0} جندي."},  {300, "مات {0} جندي."}, {1200, "مات {0} جندي."},
                  {1211, "مات {0} جنديًا."}};
  for (const auto& [count, form] : soldiers) {
    EXPECT_EQ(CountText(MonsterBattle_deadSoldier, count, std::to_string(count)),
              shown(form, count))
        << count;
  }
  EXPECT_EQ(CountText(MonsterBattle_deadSoldier, 1200, "1,200"),
            Format(IsolatePlaceholders("مات {0} جندي."), "1,200"));
  // A pair of texts keeps the fifth form in its second one.
  EXPECT_EQ(CountText(Common_timeDay, Common_timeDays, 30), shown("قبل {0} يومًا", 30));
  EXPECT_EQ(CountText(Common_timeDay, Common_timeDays, 100), shown("قبل {0} يوم", 100));
  // And a message counted among its other numbers.
  EXPECT_EQ(CountedText(MessageKey::SoldierDetail_dismiss, 300, "300", "40"),
            Format(IsolatePlaceholders("أتعيد {0} جندي إلى ديارهم؟ تنخفض قوتك بمقدار {1}."), "300",
                   "40"));
  EXPECT_EQ(GameUtils::FormatPastTime(GameUtils::NowUTC() - 3 * 3600), shown("قبل {0} ساعات", 3));
}

// A message that counts takes the form of its count, wherever the count stands among the others.
TEST_F(ArabicNumbers, AMessageTakesTheFormOfWhatItCounts) {
  const auto dismiss = [](int64_t count) {
    return CountedText(MessageKey::SoldierDetail_dismiss, count, std::to_string(count), "40");
  };
  EXPECT_EQ(dismiss(12), "Send 12 soldiers home? Your power falls by 40.");
  EXPECT_EQ(CountedText(LocaleKey::Arena_buyTimesTip, 3, 50, 3),
            "Spend 50 diamonds for 3 more challenges?");
  Inst<LocaleManager>().SetLanguage("ar");
  const auto shown = [](std::string_view text, auto... parts) {
    return Format(IsolatePlaceholders(std::string(text)), parts...);
  };
  const std::string_view power = "تنخفض قوتك بمقدار {0}.";
  EXPECT_EQ(dismiss(1), shown("أتعيد جنديًا واحدًا إلى دياره؟ " + std::string(power), "40"));
  EXPECT_EQ(dismiss(2), shown("أتعيد جنديين إلى ديارهما؟ " + std::string(power), "40"));
  EXPECT_EQ(dismiss(5), shown("أتعيد {0} جنود إلى ديارهم؟ تنخفض قوتك بمقدار {1}.", "5", "40"));
  EXPECT_EQ(dismiss(12), shown("أتعيد {0} جنديًا إلى ديارهم؟ تنخفض قوتك بمقدار {1}.", "12", "40"));
  // The second number chooses the form: the diamonds are a mass.
  EXPECT_EQ(CountedText(LocaleKey::Arena_buyTimesTip, 2, 50, 2),
            shown("أتنفق {0} من الألماس مقابل تحديين إضافيين؟", 50));
  EXPECT_EQ(CountedText(LocaleKey::Arena_buyTimesTip, 3, 50, 3),
            shown("أتنفق {0} من الألماس مقابل {1} تحديات إضافية؟", 50, 3));
  EXPECT_EQ(CountForm("one", 7), "one");
  EXPECT_EQ(CountForm("", 7), "");
}

TEST_F(ArabicNumbers, AnIconsLabelIsWrittenInThePlayersLanguage) {
  using GameUtils::FormatIconLabel;
  const std::string speedUp = "30020004";  // saves an hour, "1h"
  const std::string shield = "30030002";   // lasts a day, "24h"
  EXPECT_EQ(GoodsIconLabel(*Config::GoodsHash()[speedUp]), "1h");
  EXPECT_EQ(GoodsIconLabel(*Config::GoodsHash()[shield]), "24h");
  EXPECT_EQ(FormatIconLabel("+10%"), "+10%");
  Inst<LocaleManager>().SetLanguage("ar");
  const auto time = [](std::string_view marks, auto... parts) {
    return Format(IsolatePlaceholders(std::string(marks)), parts...);
  };
  EXPECT_EQ(GoodsIconLabel(*Config::GoodsHash()[speedUp]), time("{0}س", 1));
  // A day's shield says 24 hours, as the English and the 8-hour shield beside it do.
  EXPECT_EQ(GoodsIconLabel(*Config::GoodsHash()[shield]), time("{0}س", 24));
  const struct {
    std::string_view label;
    std::string shown;
  } cases[] = {
      {"30m", time("{0}د", 30)},
      {"8h", time("{0}س", 8)},
      {"48h", time("{0}س", 48)},
      {"2d", time("{0}ي", 2)},
      {"0h", "0h"},
      {"25%", "%25"},
      {"+10%", "%10+"},
      {"+2.5%", "%2.5+"},
      {"1K", "1K"},
      {"h", "h"},
      {"%", "%"},
      {"+%", "+%"},
      {"99999999999999d", "99999999999999d"},
      {"الأسوار", "الأسوار"},
  };
  for (const auto& [label, shown] : cases) EXPECT_EQ(FormatIconLabel(label), shown) << label;
}

TEST_F(ArabicNumbers, AGainIsSignedWithAPlusAndALossWithItsOwnMinus) {
  struct Case {
    std::string_view number, english, arabic;
  };
  for (const auto& [number, english, arabic] : {
           Case{"4", "+4", "4+"},
           Case{"0", "+0", "0+"},
           Case{"-4", "-4", "4-"},
           Case{"-1,200", "-1,200", "1,200-"},
       }) {
    Inst<LocaleManager>().SetLanguage("en");
    EXPECT_EQ(GameUtils::FormatPlus(number), english) << number;
    Inst<LocaleManager>().SetLanguage("ar");
    EXPECT_EQ(GameUtils::FormatPlus(number), arabic) << number;
  }
}

// A damage number floats alone over a battle or beside a bar: its minus stands before its digits,
// in Arabic too, where a value among words carries its sign after it.
TEST_F(ArabicNumbers, ALossAloneKeepsItsMinusBeforeItsDigits) {
  const auto shown = [](const std::string& text) {
    return toolkit::TextLayout(text, {.rightToLeft = IsZhongdong()}).ShownOrder();
  };
  using GameUtils::FormatLoss, GameUtils::FormatPercent;
  for (const char* language : {"en", "ar"}) {
    Inst<LocaleManager>().SetLanguage(language);
    EXPECT_EQ(shown(FormatLoss("436")), "-436") << language;
    EXPECT_EQ(shown(FormatLoss("1.25")), "-1.25") << language;
  }
  EXPECT_EQ(shown(FormatLoss(FormatPercent("2.5"))), "-%2.5");
  Inst<LocaleManager>().SetLanguage("en");
  EXPECT_EQ(shown(FormatLoss(FormatPercent("2.5"))), "-2.5%");
}

// As shown from left to right: Arabic reads the days (3 and the letter of a day) first, from the
// right, and then the clock; within a sentence the time keeps that order.
TEST_F(ArabicNumbers, ATimersDaysStandBeforeItsClockFromTheRight) {
  const auto shown = [](const std::string& text) {
    return toolkit::TextLayout(text, {.rightToLeft = IsZhongdong()}).ShownOrder();
  };
  const int left = 3 * 86400 + 23 * 3600 + 59 * 60 + 48;
  EXPECT_EQ(shown(GameUtils::FormatLeftTime(left)), "3d 23:59:48");
  Inst<LocaleManager>().SetLanguage("ar");
  EXPECT_EQ(shown(GameUtils::FormatLeftTime(left)), "23:59:48 ي3");
  EXPECT_EQ(shown(GameUtils::FormatLeftTime(left - 3 * 86400)), "23:59:48");
  EXPECT_EQ(shown(LocaleText(LocaleKey::Common_leftTime, GameUtils::FormatLeftTime(left))),
            "23:59:48 ي3 :يقبتملا تقولا");
}

// A multiple reads as its tile on the board shows it, "x2", where a sentence holds it too: the
// mark stays before the number among right-to-left words.
TEST_F(ArabicNumbers, AMultipleKeepsItsMarkBeforeItsNumberInASentence) {
  const auto shown = [](const std::string& text) {
    return toolkit::TextLayout(text, {.markup = true, .rightToLeft = IsZhongdong()}).ShownOrder();
  };
  const auto holds = [](const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
  };
  EXPECT_TRUE(holds(shown(LocaleText(LocaleKey::RollDice_multiple, 1)), "x1"));
  Inst<LocaleManager>().SetLanguage("ar");
  const struct {
    std::string text;
    std::string_view mark;
  } cases[] = {
      {LocaleText(LocaleKey::RollDice_multiple, 1), "x1"},
      {LocaleText(LocaleKey::RollDice_getThing, "1,000", 2), "x2"},
      {LocaleText(LocaleKey::Common_claimSth, "1,000", 5), "x5"},
      {LocaleText(LocaleKey::CityBoost_multiple, 3), "x3"},
  };
  for (const auto& [text, mark] : cases) {
    const std::string order = shown(text);
    EXPECT_TRUE(holds(order, mark)) << order;
  }
  EXPECT_TRUE(shown(LocaleText(LocaleKey::RollDice_getThing, "الخشب", 2)).starts_with("x2 "));
  // An "x" that ends a word is no mark.
  EXPECT_EQ(IsolatePlaceholders("Max{0}"), "Max\u2068{0}\u2069");
}

}  // namespace
}  // namespace torvane::test
