/*
 * Maps a quality's word to its grade, colour and name through one table, and turns colour texts
 * into engine colours. The word lookups share QualityOrWhite, which falls back to white, so
 * callers need no check for unknown words. GetColorByQuality chains the two halves: word to colour
 * code, then code to colour.
 */
#include "rules/qualities.h"

#include <charconv>

#include "core/locale.h"

namespace torvane::UICommon {
namespace {

struct Quality {
  std::string_view word;
  int grade;
  const char* color;
  LocaleKey name;
};

// Ordered by grade without gaps, because QualityString takes row `quality - 1`: 4 finds "purple".
constexpr Quality kQualities[] = {
    {"white", 1, COLOR_WHITE, LocaleKey::Common_white},
    {"green", 2, COLOR_GREEN, LocaleKey::Common_green},
    {"blue", 3, COLOR_BLUE, LocaleKey::Common_blue},
    {"purple", 4, COLOR_PURPLE, LocaleKey::Common_purple},
    {"gold", 5, COLOR_GOLD, LocaleKey::Common_gold},
    {"red", 6, COLOR_RED, LocaleKey::Common_red},
};
constexpr int kHighestNumbered = 5;  // Red has a grade but no number.

const Quality& QualityOrWhite(std::string_view word) {
  for (const Quality& quality : kQualities) {
    if (quality.word == word) return quality;
  }
  return kQualities[0];
}

}  // namespace

std::string QualityString(int quality) {
  if (quality < 1 || quality > kHighestNumbered) return "";
  return std::string(kQualities[quality - 1].word);
}

std::string FormatQuality(int quality) {
  return std::string(QualityOrWhite(QualityString(quality)).word);
}

int GetQualityGrade(std::string_view quality) { return QualityOrWhite(quality).grade; }

std::string GetColorCodeByQuality(std::string_view quality) {
  return QualityOrWhite(quality).color;
}

engine::Color GetColorByQuality(std::string_view quality) {
  return GetColorByVaule(GetColorCodeByQuality(quality));
}

std::string GetQualityDesc(std::string_view quality) {
  const Quality& known = QualityOrWhite(quality);
  // The lookup turns an unknown word into white, so the words are compared again to tell it from a
  // real "white".
  return known.word == quality ? LocaleText(known.name) : std::string(quality);
}

engine::Color GetColorByVaule(std::string_view text) {
  if (text.empty()) return engine::Color::White().WithAlpha(0);
  if (text.starts_with('#')) text.remove_prefix(1);
  uint32_t rgb = 0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, rgb, 16);
  // Parsing must use up the whole text: "12xy" stops after 12 and gives white.
  return error == std::errc() && end == last ? engine::Color::Rgb(rgb) : engine::Color::White();
}

}  // namespace torvane::UICommon
