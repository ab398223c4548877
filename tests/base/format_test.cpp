/*
 * Checks how values become text and how number helpers behave at the ends of their types. Format
 * finds the placeholders and applies an optional width and pattern to each argument, and ToText
 * writes a single value by the same patterns. The tables pair an input with its exact text, so a
 * change in rounding, grouping or digits shows up as a differing row. The number tests use inputs
 * for which plain C++ arithmetic or casts would be undefined, and expect a fixed answer for each.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "base/numbers.h"

namespace torvane {
namespace {

TEST(Format, FillsPlaceholdersInAnyOrder) {
  EXPECT_EQ(Format("{1} Lv.{0} {1}", 3, std::string("Farm")), "Farm Lv.3 Farm");
  // Doubled braces stand for one brace, so "{{{0}}}" is a brace, the argument and a brace. An
  // empty optional writes nothing, which leaves "True4" from the last three.
  EXPECT_EQ(Format("{{{0}}} {1}{2}{3}", 'x', true, std::optional<int>(), size_t{4}), "{x} True4");
  // A positive width pads on the left and a negative one on the right. The pattern comes first: 7
  // becomes "07" and is then filled up to four characters.
  EXPECT_EQ(Format("[{0,4}|{0,-4:00}]", 7), "[   7|07  ]");
  // Text that was filled in is not searched for placeholders again.
  EXPECT_EQ(Format("{0}", "{1}"), "{1}");
}

TEST(Format, ReturnsAMalformedTextUnchanged) {
  // One fault keeps the whole text as it was, even where another placeholder is good, as in "a }
  // {0}". There is one argument, so "{1}" is out of range, and a huge width is refused instead of
  // padded.
  for (const char* text : {"{1}", "a {0", "a } {0}", "{}", "{x}", "{-1}", "{0,99999999}", "{"}) {
    EXPECT_EQ(Format(text, 1), text);
  }
}

TEST(Format, WritesNumberPatterns) {
  // In a pattern, 0 forces a digit and # shows one only if it is needed, so 10 under "###,##0.#K"
  // is "10K". A percent sign multiplies by 100: 0.125 becomes "12.5%". A value that rounds to zero
  // loses its minus, as -0.04 does. INT64_MIN has no positive twin in its type, so its digits
  // cannot be had by negating it first.
  const struct {
    FormatArg value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {5, "00", "05"},
      {-5, "00", "-05"},
      {123, "00", "123"},
      {0, "###,##0", "0"},
      {-1234567, "###,##0", "-1,234,567"},
      {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
      {2147.4f, "###,##0.#M", "2,147.4M"},
      {10.0f, "###,##0.#K", "10K"},
      {999.96f, "###,##0.#", "1,000"},
      // Halves go to the even neighbour, on the decimal that a float reads as.
      {1.005f, "##0.##", "1"},
      {1.015f, "##0.##", "1.02"},
      {0.125f, "F2", "0.12"},
      {0.375, "F2", "0.38"},
      {2.5f, "###,##0", "2"},
      {-3.5, "N0", "-4"},
      {0.0015f, "###,##0.###", "0.002"},
      {2.25f, "F1", "2.2"},
      {0.00004f, "0.00", "0.00"},
      {-0.04f, "###,##0.#", "0"},
      {0.5f, "0.00", "0.50"},
      {0.125f, "0.#%", "12.5%"},
      {1234.5f, "N", "1,234.50"},
      {8, "N1", "8.0"},
      {1234.567, "F2", "1234.57"},
      {7, "D3", "007"},
      {0.1f, "", "0.1"},
      {-12.0f, "", "-12"},
      {0.0f, "", "0"},
      {1.5e20f, "", "1.5E+20"},
      {1e-7, "", "1E-07"},
      {NAN, "N0", "NaN"},
      // The general form: 7 significant digits for a float, 15 for a double.
      {1 / 3.f, "G", "0.3333333"},
      {4.99f, "G", "4.99"},
      {1234567.f, "G", "1234567"},
      {123456789.f, "G", "1.234568E+08"},
      {0.00001f, "G", "1E-05"},
      {0.0001f, "G", "0.0001"},
      {0.1 + 0.2, "G", "0.3"},
      {0.1 + 0.2, "G17", "0.30000000000000004"},
      {0.0f, "G", "0"},
      {2.5f, "G1", "2"},
      {-9.9999999, "G7", "-10"},
  };
  for (const auto& [value, pattern, text] : cases) {
    EXPECT_EQ(ToText(value, pattern), text) << pattern << " of " << ToText(value);
  }
  // 7.005f reads as the decimal 7.005, an exact half, and goes to the even 7.00. F2 keeps both
  // zeros, where "##" would drop them.
  EXPECT_EQ(Format(" x{0:N2} {1:F2}% x{2}", 1234.5f, 7.005f, 4.99f), " x1,234.50 7.00% x4.99");
  // Without a pattern a float gets as many digits as it takes to read back the same value, one
  // more here than G gives.
  EXPECT_EQ(ToText(1 / 3.f), "0.33333334");
}

TEST(Format, WritesDates) {
  const DateTime date = DateTime::FromUnix(1577243045);
  EXPECT_EQ(Format("{0:yyyyMMdd} {0:MM/dd/yy HH:mm:ss}", date), "20191225 12/25/19 03:04:05");
  // 25 December 2019 was a Wednesday, so the days count from Monday as 0.
  EXPECT_EQ(date.Weekday(), 2);
  // Times before 1970 must round down to the earlier day; rounding toward zero would give a
  // negative time of day.
  EXPECT_EQ(ToText(DateTime::FromUnix(-1)), "12/31/1969 23:59:59");
  EXPECT_EQ(DateTime::FromUnix(INT64_MAX).year, 9999);
}

TEST(Numbers, AreDefinedForEveryInput) {
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
  EXPECT_EQ(TruncToInt(-1.9f), -1);
  // Casting a float that is out of range to an integer is undefined in C++, so these helpers stop
  // at the nearest end of the type and turn NaN into 0.
  EXPECT_EQ(CeilToInt(INFINITY), INT_MAX);
  EXPECT_EQ(FloorToLong(-1e30), INT64_MIN);
  EXPECT_EQ(TruncToInt(NAN), 0);
  EXPECT_EQ(Saturate<int>(int64_t{1} << 40), INT_MAX);
  EXPECT_EQ(SafeDiv(7, 2), 3);
  // The third argument is the answer for a zero divisor.
  EXPECT_EQ(SafeDiv(7.0f, 0, 1), 1.0f);
  // The true quotient is 2147483648, one more than an int holds. The remainder of the same pair is
  // undefined in C++ as well, although it is plainly 0.
  EXPECT_EQ(SafeDiv(INT_MIN, -1), INT_MAX);
  EXPECT_EQ(SafeMod(INT_MIN, -1), 0);
  EXPECT_EQ(SafeMod(7, 0), 0);
  EXPECT_EQ(Ratio(1, 4), 0.25f);
  // With the bounds crossed, 0 still yields the low bound, 3.
  EXPECT_EQ(Clamp(0, 3, 1), 3);
}

// Sums and differences keep their exact value where it fits and stop at the type's ends where it
// does not, in either direction and with a wider second operand.
TEST(Numbers, HeldSumsStopAtTheEndsOfTheirType) {
  struct Case {
    int a;
    int64_t b;
    int sum, difference;
  };
  // INT_MAX and INT_MIN add up to exactly -1, but their difference of 4294967295 stops at INT_MAX.
  // INT64_MIN cannot be negated, so a difference must not be worked out as a sum with -b.
  for (const auto& [a, b, sum, difference] : {Case{2, 3, 5, -1},
                                              {INT_MAX, 1, INT_MAX, INT_MAX - 1},
                                              {INT_MIN, 1, INT_MIN + 1, INT_MIN},
                                              {INT_MIN, -1, INT_MIN, INT_MIN + 1},
                                              {INT_MAX, INT_MIN, -1, INT_MAX},
                                              {-5, int64_t{1} << 40, INT_MAX, INT_MIN},
                                              {5, -(int64_t{1} << 40), INT_MIN, INT_MAX},
                                              {0, INT64_MIN, INT_MIN, INT_MAX}}) {
    EXPECT_EQ(AddHeld(a, b), sum) << a << " + " << b;
    EXPECT_EQ(SubHeld(a, b), difference) << a << " - " << b;
    // Where b fits an int, the call is repeated with that type, and both widths must agree.
    if (b == static_cast<int>(b)) {
      EXPECT_EQ(AddHeld(a, static_cast<int>(b)), sum) << a << " + " << b;
      EXPECT_EQ(SubHeld(a, static_cast<int>(b)), difference) << a << " - " << b;
    }
  }
  EXPECT_EQ(AddHeld(INT64_MAX, INT64_MAX), INT64_MAX);
  EXPECT_EQ(AddHeld(INT64_MIN, int64_t{-1}), INT64_MIN);
  EXPECT_EQ(SubHeld(INT64_MIN, INT64_MAX), INT64_MIN);
  // The exact result, not a held one: -1 plus 2^63 is INT64_MAX.
  EXPECT_EQ(SubHeld(int64_t{-1}, INT64_MIN), INT64_MAX);
  EXPECT_EQ(AddHeld(int64_t{40}, 2), 42);
}

}  // namespace
}  // namespace torvane
