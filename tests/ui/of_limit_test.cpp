#include <gtest/gtest.h>

#include <string>

#include "core/locale.h"
#include "tests/ui/ui_fixture.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"
#include "ui/ui_uitls.h"

namespace torvane::test {
namespace {

using OfLimit = UiTest;
using toolkit::Markup;

// What a label shows, left to right, with the text's own direction.
std::string Shown(const std::string& markup) {
  return toolkit::TextLayout(markup, {.markup = true, .rightToLeft = IsZhongdong()}).ShownOrder();
}

// The words that carry the warning colour.
std::string Warned(const std::string& markup) {
  const std::string warning = toolkit::ParseMarkup(Markup::Warning("x")).spans.at(0).color;
  const toolkit::MarkedText marked = toolkit::ParseMarkup(markup);
  std::string warned;
  for (const auto& span : marked.spans) {
    if (span.color == warning) warned += marked.text.substr(span.begin, span.end - span.begin);
  }
  return warned;
}

TEST_F(OfLimit, ACountStandsBeforeItsLimitAndAfterItInArabic) {
  EXPECT_EQ(UIUitls::OfLimit(1200, 5000), "1,200/5,000");
  EXPECT_EQ(UIUitls::OfLimit("3", "10"), "3/10");
  Inst<LocaleManager>().SetLanguage("ar");
  EXPECT_EQ(UIUitls::OfLimit(1200, 5000), "5,000/1,200");
  EXPECT_EQ(UIUitls::OfLimit("3", "10"), "10/3");
}

// A short amount in the warning colour: the colour stays on the amount, and the pair reads as a
// plain one does, in figures and in shortened numbers alike.
TEST_F(OfLimit, AColouredAmountKeepsItsColourWhereverItStands) {
  struct Case {
    const char* amount;
    const char* limit;
    const char* english;
    const char* arabic;
  };
  for (const Case& c :
       {Case{"800", "1,000", "800/1,000", "1,000/800"}, Case{"10K", "1M", "10K/1M", "1M/10K"}}) {
    SCOPED_TRACE(c.amount);
    Inst<LocaleManager>().SetLanguage("en");
    const std::string english = UIUitls::OfLimit(Markup::Warning(c.amount), c.limit);
    EXPECT_EQ(Shown(english), c.english);
    EXPECT_EQ(Warned(english), c.amount);
    Inst<LocaleManager>().SetLanguage("ar");
    const std::string arabic = UIUitls::OfLimit(Markup::Warning(c.amount), c.limit);
    EXPECT_EQ(Shown(arabic), c.arabic);
    EXPECT_EQ(Warned(arabic), c.amount);
  }
}

}  // namespace
}  // namespace torvane::test
