// The small functions that the whole client shares: the server's clock, numbers and durations as
// the player reads them, map locations, names, and who this installation is.
//
//   timeLabel.SetText(GameUtils::FormatLeftTime(queue.endTime - GameUtils::NowUTC()));
//
// Moments are seconds since 1970 UTC on the server's clock; durations are seconds.
//
// Threads: main thread only, except what reads neither the clock, a text nor the device.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "engine/math.h"

namespace torvane::toolkit {
struct Font;
}  // namespace torvane::toolkit

namespace torvane::GameUtils {

// The clock (server_time.cpp).

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;

// The server's clock less the device's, and the server's zone less UTC, in milliseconds.
int64_t TimeOffset();
void SetTimeOffset(int64_t milliseconds);
int UserUtcOffset();
void SetUserUtcOffset(int milliseconds);

int NowUTC();
// The seconds left until a server time; 0 once it has come.
int SecondsUntil(int64_t time);
int64_t NowMillUTC();
// The device's own clock, in milliseconds.
int64_t NowLocalWithoutTimeOffset();

// In the server's zone, whose midnight begins the game's day: "20191225" and "03:04:05".
std::string TodayUTC();
std::string ServerTimeUTC();
// 0 for Monday to 6 for Sunday.
int WeekofDay();
// From 1 to 86400.
int LeftTimeToTomorrow();

// Buffs act on speeds. A duration is at least 1, also for a speed of zero.
float time2Speed(int time);
int speed2Time(float speed);

// Numbers, durations and dates (formatting.cpp).

// "9,999", "12.3K", "1M", and from 64 bits "1.5B". Never rounds up.
std::string FormatNumber(int number);
std::string FormatNumber(int64_t number);
std::string FormatNumber(float number);
// "1,234,567", and for a float "1,234.5".
std::string FormatThousandNumber(int number);
std::string FormatThousandNumber(int64_t number);
std::string FormatThousandNumber(float number);
// "1,234.50"
std::string FormatPriceNumber(float number);
// An amount and its limit, "3/10"; in Arabic the limit comes first, "10/3", as its readers say it.
std::string FormatPair(std::string_view amount, std::string_view limit);
// For a price that is 80 percent of the full one: "20%", in Arabic "%20", in Chinese "8.0".
std::string FormatDiscount(float number);
// A gain, a loss and a share, each mark where the player's language reads it: "+5", "-5" and
// "5%"; in Arabic the sign follows the number and the percent leads it, "5+", "5-" and "%5", and a
// gain of a share reads "%5+". Every signed number and percentage that the player reads is
// written by these, so that it reads the same on every screen.
std::string FormatPlus(std::string_view number);
std::string FormatMinus(std::string_view number);
std::string FormatPercent(std::string_view number);
// What a blow or a shot takes off, floating over a scene or beside a bar: "-436", "-5%", in Arabic
// "-436" and "-%5". A lone number, unlike a value among words, keeps its minus before its digits
// in every language.
std::string FormatLoss(std::string_view number);
// "+5" for 5, "-5" for -5 and "+0" for 0, grouped by thousands.
std::string FormatChange(int64_t change);
// A level in the player's language: "Lv.5". The text form takes a number that has markup.
std::string FormatLevel(int64_t level);
std::string FormatLevel(std::string_view level);

// A short label that the tables write on an icon, in the player's language: a duration ("1h",
// "24h") as a count of the label's own unit, as the English reads; a share ("25%", "+10%") as
// FormatPercent and FormatPlus write it. Any other label, and every label in English, is shown as
// the table writes it.
std::string FormatIconLabel(std::string_view label);

// "00:59", "1:00:00", "1d 01:01:01"
std::string FormatLeftTime(int seconds);
// "00:00:59", "1d 01:01:01"
std::string FormatLeftTimePlace(int seconds);
// "00:59", "1d "
std::string ShortFormatLeftTime(int seconds);
// "0s", "1h", "1d 1h1m1s"
std::string FormatTimeStr(int seconds);
// The same in the player's language; nothing for 0.
std::string FormatTimeInCityBuff(int seconds);
// "Just now", "3 minutes ago"
std::string FormatPastTime(int pastTime);
std::string FormatTimeInChat(int time);

// In the device's zone: "12/25 03:04:05", with the year unless it is this one.
std::string FormatDateTimeLocal(int pastTime);
// "2019/25/12", or "2019年12月25日"
std::string FormatDateTimeCh(int pastTime);
// "12/25/2019"
std::string FormatTimeLocalDate(int pastTime);

// Locations (locations.cpp). A kingdom's tiles are numbered from 1 to MAX_POS on each axis; a
// location is one number for both.

inline constexpr int MAX_POS = 1000;

int EncodeLocation(int x, int y);
Vector2 DecodeLocation(int location);
// The centre of a tile in the world scene.
Vector3 Location2Point(int location);
Vector3 Location2Point(float x, float y);
// The tile at a world coordinate, or the nearest on the map.
int GetLocation(float coordinate, bool isX);
int Point2Location(float x, float z);
// In tiles.
float CalcLineLength(int from, int to);
// "X:2 Y:1" and "K:7 X:2 Y:1"
std::string xy2String(int location);
std::string xy2StringKingdom(std::string_view kingdom, int location);

// With `is4Grid`, the centre of the 2 by 2 object anchored at the tile. Takes only a real bool, so
// that two tile numbers cannot be mistaken for a location and a flag.
Vector3 Location2Point(int location, std::same_as<bool> auto is4Grid) {
  const Vector2 tile = DecodeLocation(location) - (is4Grid ? 0.5f : 0.f);
  return Location2Point(tile.x, tile.y);
}

// Names and texts (names.cpp, cutouts.cpp).

// "[TAG]name", escaped for a text with markup (toolkit::EscapeMarkup).
std::string FormatTagAndName(std::string_view tag, std::string_view name);
// "#12[TAG]name" or "#12 name"; the player's own kingdom is left out unless it is forced.
std::string UserNameInfo(std::string_view kingdom, std::string_view unionTag,
                         std::string_view userName, bool forceKingdom = false);
inline bool IsValidName(std::string_view name) { return !name.empty(); }
// Whether a lord may take this name.
bool IsLegal(std::string_view name);
// Replaces the first "#RRGGBB" of a text wherever it occurs.
std::string ReplaceDescColor(std::string_view description, std::string_view newColorFormat);
// The first line, as far as it fits in `pixelLen` with the "..." that `ellipsis` adds to a cut
// title. A title of which nothing fits comes back whole.
std::string CutoutTitleLength(std::string_view title, int fontSize, int pixelLen, bool ellipsis);
// The same for pieces that share a line. `ellipsis` only keeps room for the caller's "...".
std::vector<std::string> CutoutStringList(const std::vector<std::string>& strList, int fontSize,
                                          int pixelLen, bool ellipsis);
// The same, measured in the font that will show them: a bold one takes more room.
std::vector<std::string> CutoutStringList(const std::vector<std::string>& strList,
                                          const toolkit::Font& font, int pixelLen, bool ellipsis);

// This installation and its device (installation.cpp).

struct Version {
  bool operator==(const Version&) const = default;
  int first = 0;
  int second = 0;
  int third = 0;
};
// From the first part that is not a number on, all are 0.
Version GameVersionParse(std::string_view version);

// The account's credential, made and stored on first use. Never log it.
std::string GetPassport();
// "android" or "ios": the servers know no others.
std::string Platform();
// "English", "ChineseSimplified" ...
std::string SysteLanguage();
// "zh", "zhongdong" or "en"
std::string GetLoadingLogoType();
bool IsNotch();
void Share(std::string_view content);
// 32 upper-case hexadecimal digits. Throws std::runtime_error when the file cannot be read.
std::string md5file(const std::filesystem::path& path);

}  // namespace torvane::GameUtils
