/*
 * Checks the helpers for server time, number and duration texts, map locations, player names, text
 * cutouts and the installation's stored identity. Many of the tests are tables of inputs and exact
 * texts, often run through ExpectTexts. The device clock, the time offsets, the language and the
 * prefs are state outside the helpers, so a test sets them first and the order of its lines
 * matters.
 */
#include "core/game_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/files.h"
#include "base/text.h"
#include "core/local_player.h"
#include "core/locale.h"
#include "core/pref_keys.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "tests/support/test_main.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"

namespace torvane::GameUtils {
namespace {

// type_identity_t keeps the table out of template deduction, so Input comes from the formatter, or
// is named at the call where the formatter is overloaded, as FormatNumber is.
template <class Input>
void ExpectTexts(std::string (*format)(Input),
                 std::vector<std::pair<std::type_identity_t<Input>, std::string>> cases) {
  for (const auto& [input, text] : cases) EXPECT_EQ(format(input), text) << input;
}

void SetDeviceClock(DateTime time) { Inst<engine::Loop>().SetWallClockMs(time.ToUnix() * 1000); }

TEST(ServerTime, FollowsTheOffsetAndTheServersZone) {
  // 15:59:58 plus the offset of 2 seconds is 16:00:00 UTC, and 8 hours of zone make that midnight
  // on 1 March, as 2019 has no 29 February.
  SetDeviceClock({2019, 2, 28, 15, 59, 58});
  const int device = NowUTC();
  SetTimeOffset(2500);  // Rounds to the even 2 seconds.
  SetUserUtcOffset(8 * 3600 * 1000);
  EXPECT_EQ(NowUTC(), device + 2);
  EXPECT_EQ(NowMillUTC(), NowLocalWithoutTimeOffset() + 2500);
  EXPECT_EQ(TodayUTC() + " " + ServerTimeUTC(), "20190301 00:00:00");
  // That day is a Friday, so 4 means that the days count from Monday as 0.
  EXPECT_EQ(WeekofDay(), 4);
  // On the stroke of midnight a whole day is left, not 0.
  EXPECT_EQ(LeftTimeToTomorrow(), 86400);
  SetTimeOffset(3000);
  EXPECT_EQ(LeftTimeToTomorrow(), 86399);
}

TEST(ServerTime, IsDefinedForAnyOffsetOrSpeed) {
  // An offset that no int of seconds can hold is cut to the int range instead of wrapping round.
  SetTimeOffset(INT64_MAX);
  EXPECT_EQ(NowUTC(), INT_MAX);
  SetTimeOffset(INT64_MIN);
  EXPECT_LE(LeftTimeToTomorrow(), 86400);
  // The time is the whole part of 1 / speed, but at least 1: a speed of 0.3 gives 3.33 and so 3,
  // and 2 gives 0.5 and so 1. Zero, negative and NaN speeds give 1 too, and 1e-30 is held at
  // INT_MAX.
  for (const auto [speed, time] :
       {std::pair{2.f, 1}, {0.3f, 3}, {0.f, 1}, {-1.f, 1}, {NAN, 1}, {1e-30f, INT_MAX}}) {
    EXPECT_EQ(speed2Time(speed), time) << speed;
  }
  EXPECT_EQ(speed2Time(time2Speed(0)), 1);
  EXPECT_EQ(speed2Time(time2Speed(86400)), 86400);
}

TEST(Formatting, Numbers) {
  // Below 10000 the figure is only grouped. From there on one decimal is kept and the rest is cut,
  // not rounded: 19999 is 19.9K, and 1050000 is 1.05M, which is cut to 1.0 and shown as 1M.
  ExpectTexts<int>(FormatNumber, {{-12345, "-12.3K"},
                                  {-9999, "-9,999"},
                                  {INT_MIN, "-2,147.4M"},
                                  {9999, "9,999"},
                                  {10000, "10K"},
                                  {12345, "12.3K"},
                                  {19999, "19.9K"},
                                  {999999, "999.9K"},
                                  {1000000, "1M"},
                                  {1050000, "1M"},
                                  {INT_MAX, "2,147.4M"}});
  // The int64_t overload goes on to B at 1000000000, where the int one stays at M. INT64_MIN is
  // here because its size does not fit a positive int64_t.
  ExpectTexts<int64_t>(FormatNumber, {{999999999, "999.9M"},
                                      {1000000000, "1B"},
                                      {12345678901, "12.3B"},
                                      {-999999999, "-999.9M"},
                                      {-4294967296, "-4.2B"},
                                      {INT64_MAX, "9,223,372,036.8B"},
                                      {INT64_MIN, "-9,223,372,036.8B"}});
  ExpectTexts<float>(FormatNumber, {{9999.9f, "9,999"}, {1e9f, "1B"}, {NAN, "0"}});
  EXPECT_EQ(FormatThousandNumber(1234.56f), "1,234.6");
  EXPECT_EQ(FormatPriceNumber(1234.5f), "1,234.50");
  // 80 is the share of the price still to pay. Chinese shows it in tenths, 8.0, while English and
  // Arabic show what is taken off, 100 - 80 = 20.
  for (const auto [language, text] : {std::pair{"zhs", "8.0"}, {"en", "20%"}, {"ar", "%20"}}) {
    Inst<LocaleManager>().SetLanguage(language);
    EXPECT_EQ(FormatDiscount(80), text);
  }
  for (const auto [language, text] : {std::pair{"en", "3/10"}, {"zhs", "3/10"}, {"ar", "10/3"}}) {
    Inst<LocaleManager>().SetLanguage(language);
    EXPECT_EQ(FormatPair("3", "10"), text) << language;
  }
  // Anything but figures would be moved apart among right-to-left words, and an unknown count
  // would then read as the limit.
  EXPECT_EQ(FormatPair("??", "250,000"), "\u2066250,000/??\u2069");
  // U+2066 opens a left-to-right isolate and U+2069 closes it, so the limit stays to the left of
  // the count.
  EXPECT_EQ(FormatPair("5", "10K"), "\u206610K/5\u2069");
  // Colour markup around a figure does not make it a word, so this pair gets no isolate.
  EXPECT_EQ(FormatPair("[color=#df2500]1[/color]", "3"), "3/[color=#df2500]1[/color]");
  // A side in Arabic letters, as a duration, is kept whole in an isolate of its own.
  EXPECT_EQ(FormatPair("30د", "1س"), "\u2066\u20681س\u2069/\u206830د\u2069\u2069");
  Inst<LocaleManager>().SetLanguage("en");
  EXPECT_EQ(FormatPair("??", "250,000"), "?\?/250,000");
}

TEST(Formatting, Durations) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Hours appear from 3600 and days from 86400,
  // while a negative time keeps its sign on the seconds.
  ExpectTexts(FormatLeftTime, {{-5, "00:-05"},
                               {0, "00:00"},
                               {59, "00:59"},
                               {60, "01:00"},
                               {3599, "59:59"},
                               {3600, "1:00:00"},
                               {86399, "23:59:59"},
                               {86400, "1d 00:00:00"},
                               {90061, "1d 01:01:01"}});
  ExpectTexts(FormatLeftTimePlace, {{59, "00:00:59"}});
  ExpectTexts(ShortFormatLeftTime, {{59, "00:59"}, {90061, "1d "}});
  // Parts that are zero are left out, except that a length of 0 still reads 0s. The day brings a
  // space of its own, which FormatTimeInCityBuff does without.
  ExpectTexts(FormatTimeStr, {{0, "0s"}, {3600, "1h"}, {86400, "1d "}, {90061, "1d 1h1m1s"}});
  ExpectTexts(FormatTimeInCityBuff, {{0, ""}, {86460, "1d1m"}});
}

TEST(Formatting, PastMoments) {
  const int now = NowUTC();
  // A moment in the future counts as just now, as do the first 179 seconds. After that the largest
  // unit is cut to a whole number, so 3599 seconds are 59 minutes. 24855 days is INT_MAX / 86400.
  ExpectTexts(FormatPastTime, {{now + 500, "Just now"},
                               {now - 179, "Just now"},
                               {now - 180, "3 minutes ago"},
                               {now - 3599, "59 minutes ago"},
                               {now - 3600, "1 hour ago"},
                               {now - 7200, "2 hours ago"},
                               {now - 86400, "1 day ago"},
                               {now - 172800, "2 days ago"},
                               {INT_MIN, "24855 days ago"}});
}

class EastOfGreenwich : public testing::Test {
  // In a POSIX zone text the number is what must be added to local time to reach UTC, so -2 lies
  // two hours east of it.
  void SetUp() override { SetZone("EET-2"); }
  void TearDown() override { SetZone(before_); }
  static void SetZone(const std::string& zone) {
    zone.empty() ? unsetenv("TZ") : setenv("TZ", zone.c_str(), 1);
    // localtime_r need not look at TZ again by itself, so the change has to be announced.
    tzset();
  }
  // Read while the fixture is built, before SetUp changes TZ. Empty stands for an unset TZ, and
  // TearDown then unsets it again.
  const std::string before_ = ToText(std::getenv("TZ"));
};

TEST_F(EastOfGreenwich, DatesAreInTheDevicesZone) {
  const auto moment = static_cast<int>(DateTime{2019, 12, 24, 23, 4, 5}.ToUnix());
  // The year is left out while the device's clock stands in the moment's own year, and shown once
  // it stands in 2020. 23:04 UTC on the 24th is already 01:04 on the 25th in this zone.
  SetDeviceClock({2019, 6, 1});
  EXPECT_EQ(FormatDateTimeLocal(moment), "12/25 01:04:05");
  SetDeviceClock({2020, 6, 1});
  EXPECT_EQ(FormatDateTimeLocal(moment), "12/25/19 01:04:05");
  EXPECT_EQ(FormatTimeLocalDate(moment), "12/25/2019");
  EXPECT_EQ(FormatDateTimeCh(moment), "2019/25/12");
  Inst<LocaleManager>().SetLanguage("zht");
  EXPECT_EQ(FormatDateTimeCh(moment), "2019年12月25日");
}

TEST(Locations, MapToTheWorldAndBack) {
  // X and Y count from 1, and a location is (X - 1) * 1000 + (Y - 1), so 2, 1 gives 1000.
  EXPECT_EQ(EncodeLocation(2, 1), 1000);
  EXPECT_EQ(EncodeLocation(1000, 1000), 999999);
  // From 4995 to -4995 there are 999 steps, so a cell is 10 units wide. The point is the cell's
  // centre, or with true, for location 0, the map's corner 5 units further out.
  EXPECT_EQ(Location2Point(0), Vector3(4995, 0, -4995));
  EXPECT_EQ(Location2Point(999999), Vector3(-4995, 0, 4995));
  EXPECT_EQ(Location2Point(0, true), Vector3(5000, 0, -5000));
  EXPECT_EQ(Location2Point(2, 1), Location2Point(1000));
  // 37 shares no factor with a row of 1000 cells, so the samples drift through the columns instead
  // of testing the same few.
  for (int location = 0; location < MAX_POS * MAX_POS; location += 37) {
    const Vector3 point = Location2Point(location);
    ASSERT_EQ(Point2Location(point.x, point.z), location);
  }
  // A coordinate beyond the map is held at its edge, 1 or 1000, even where it is far too large for
  // an int.
  EXPECT_EQ(GetLocation(-6000, false), 1);
  EXPECT_EQ(GetLocation(-1e30f, true), 1000);
  // Location 0 is the cell 1, 1, so 4, 5 lies 3 and 4 cells away, at a length of 5.
  EXPECT_EQ(CalcLineLength(0, EncodeLocation(4, 5)), 5);
  EXPECT_EQ(xy2StringKingdom("007", 1000), "K:007 X:2 Y:1");
}

TEST(Names, ShowOnlyAForeignKingdomUnlessForced) {
  struct Player : Object, LocalPlayer {
    int64_t Uid() const override { return 1; }
    std::string Kingdom() const override { return "7"; }
  } player;
  Provide<LocalPlayer>(&player);
  // The player's own kingdom, 7, is shown only when forced, 12 is shown either way, and an empty
  // one not even when forced. A space follows the kingdom only where no tag stands between it and
  // the name.
  const std::tuple<const char*, const char*, bool, const char*> cases[] = {
      {"7", "", false, "Lord"},       {"7", "", true, "#7 Lord"},
      {"7", "AB", false, "[AB]Lord"}, {"7", "AB", true, "#7[AB]Lord"},
      {"", "", true, "Lord"},         {"", "AB", true, "[AB]Lord"},
      {"12", "", false, "#12 Lord"},  {"12", "AB", false, "#12[AB]Lord"}};
  for (const auto& [kingdom, tag, force, label] : cases) {
    EXPECT_EQ(UserNameInfo(kingdom, tag, "Lord", force), label);
  }
  // A tag and a name are the players' own, and never become markup.
  const std::string forged = UserNameInfo("7", "b", "[size=90]Mallory<a>");
  // StripMarkup would remove whatever had become markup, so a result with all its brackets proves
  // that tag and name stayed plain text.
  EXPECT_EQ(toolkit::StripMarkup(forged), "[b][size=90]Mallory<a>");
}

TEST(Names, AreCheckedAndRecoloured) {
  for (const char* name : {"Lord Ash", "a-b", "王"}) EXPECT_TRUE(IsLegal(name)) << name;
  // A blank may stand inside a name but not at its ends, and a hyphen may stand singly but not
  // doubled.
  for (const char* name : {"", "\t", " a", "a ", "a;b", "a--b", "a\nb", "<a", "a\\"}) {
    EXPECT_FALSE(IsLegal(name)) << name;
  }
  // The first bracketed colour is replaced wherever it occurs in brackets. Another colour stays,
  // and so does one without brackets.
  EXPECT_EQ(ReplaceDescColor("[#aabbcc]x[#aabbcc][#000000]", "#fff"), "[#fff]x[#fff][#000000]");
  EXPECT_EQ(ReplaceDescColor("ends #aabbcc", "#fff"), "ends #aabbcc");
}

TEST(Cutouts, KeepWhatFitsOnTheFirstLine) {
  constexpr int kSize = 20;
  // Rounds up, so that a limit taken from it is just wide enough for that text.
  const auto widthOf = [](std::string_view text) {
    float width = 0;
    for (const char32_t letter : ToUtf32(text))
      width += toolkit::GlyphAdvance(letter, {.size = kSize});
    return static_cast<int>(std::ceil(width));
  };
  EXPECT_EQ(CutoutTitleLength("王国之战", kSize, widthOf("王国..."), true), "王国...");
  EXPECT_EQ(CutoutTitleLength("Castle", kSize, widthOf("Cas"), false), "Cas");
  EXPECT_EQ(CutoutTitleLength("Castle", kSize, 999, true), "Castle");
  // At a width of 1 nothing could be shown, so the text comes back whole instead of empty.
  EXPECT_EQ(CutoutTitleLength("Castle", kSize, 1, true), "Castle");
  // The tab is dropped and the text ends at the line break, which brings the dots even though the
  // width would do.
  EXPECT_EQ(CutoutTitleLength("a\tb\nc", kSize, 999, true), "ab...");
  using Pieces = std::vector<std::string>;
  // After "at X:2" the limit leaves room for the dots and one narrow i. The W is too wide for
  // that, and once a piece has been cut the later i is not taken either. The empty piece is
  // dropped.
  EXPECT_EQ(CutoutStringList({"at ", "", "X:2W", "i"}, kSize, widthOf("at X:2i..."), true),
            (Pieces{"at ", "X:2"}));
  EXPECT_EQ(CutoutStringList({"a\nb", "c"}, kSize, 999, false), Pieces{"a"});
}

TEST(Installation, ReadsVersionsAndTheStoredUid) {
  // Leading zeros do not count, a fourth part is ignored, and from the first part that is no
  // number onwards the version is 0.
  EXPECT_EQ(GameVersionParse("2.1.021.9"), (Version{2, 1, 21}));
  EXPECT_EQ(GameVersionParse("2.x.3"), (Version{2, 0, 0}));
  EXPECT_EQ(GameVersionParse("7"), (Version{7, 0, 0}));
  // The uid needs more than 32 bits. A stored text that is not wholly a number reads as 0, not as
  // the 12 it begins with.
  PlayerPrefKey::SaveUid(5'000'000'000);
  EXPECT_EQ(PlayerPrefKey::GetUid(), 5'000'000'000);
  engine::Prefs::SetString("uid", "12a");
  EXPECT_EQ(PlayerPrefKey::GetUid(), 0);
}

TEST(Installation, ThePassportIsOnDiskAtOnceForItsOwnerOnly) {
  using std::filesystem::perms;
  const Path file = test::TempDir() / "prefs";
  engine::Prefs::Open(file);
  const std::string passport = GetPassport();
  EXPECT_EQ(passport.size(), 36u);
  EXPECT_EQ(status(file).permissions(), perms::owner_read | perms::owner_write);
  // Opening the file again reads what is on disk, so the passport can match only if GetPassport
  // had already written it.
  engine::Prefs::Open(file);
  EXPECT_EQ(GetPassport(), passport);
}

}  // namespace
}  // namespace torvane::GameUtils
