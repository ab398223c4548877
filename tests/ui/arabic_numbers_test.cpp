#include <gtest/gtest.h>
#include <string_view>

#include "core/locale.h"
#include "tests/ui/ui_fixture.h"
#include "ui/ui_uitls.h"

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

TEST_F(ArabicNumbers, APlusOrAPercentStandsWhereArabicReadsIt) {
  EXPECT_EQ(UIUitls::Plus("12"), "+12");
  EXPECT_EQ(UIUitls::Plus(UIUitls::Percent("1.5")), "+1.5%");
  Inst<LocaleManager>().SetLanguage("ar");
  EXPECT_EQ(UIUitls::Plus("12"), "12+");
  EXPECT_EQ(UIUitls::Plus(UIUitls::Percent("1.5")), "%1.5+");
}

TEST_F(ArabicNumbers, AGainIsSignedWithAPlusAndALossWithItsOwnMinus) {
  struct Case {
    std::string_view number, english, arabic;
  };
  for (const auto& [number, english, arabic] : {
           Case{"4", "+4", "4+"},
           Case{"0", "+0", "0+"},
           Case{"-4", "-4", "-4"},
           Case{"-1,200", "-1,200", "-1,200"},
       }) {
    Inst<LocaleManager>().SetLanguage("en");
    EXPECT_EQ(UIUitls::Plus(number), english) << number;
    Inst<LocaleManager>().SetLanguage("ar");
    EXPECT_EQ(UIUitls::Plus(number), arabic) << number;
  }
}

}  // namespace
}  // namespace torvane::test
