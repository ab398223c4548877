// The six qualities of things, "white", "green", "blue", "purple", "gold" and "red", and the
// colours that texts are written in.
#pragma once

#include <string>
#include <string_view>

#include "engine/color.h"

namespace torvane::UICommon {

inline constexpr const char* COLOR_WHITE = "#898989";
inline constexpr const char* COLOR_GREEN = "#388301";
inline constexpr const char* COLOR_BLUE = "#005FFF";
inline constexpr const char* COLOR_PURPLE = "#A500CE";
inline constexpr const char* COLOR_GOLD = "#D36D00";
inline constexpr const char* COLOR_RED = "#ff381d";
inline constexpr const char* COLOR_DEEP_BROWN = "#64503A";
inline constexpr const char* COLOR_SIMPLE_BROWN = "#A28E79";
inline constexpr const char* COLOR_MAP_GREEN = "#32fd2f";
inline constexpr const char* COLOR_MAP_RED = "#ff381d";
inline constexpr const char* COLOR_MAP_BLUE = "#46a9f5";
inline constexpr const char* COLOR_MAP_YELLOW = "#f1b119";

// The word for a number from 1 (white) to 5 (gold). Other numbers give "" and "white" respectively.
std::string QualityString(int quality);
std::string FormatQuality(int quality);

// An unknown word counts as white.
int GetQualityGrade(std::string_view quality);  // 1 to 6.
std::string GetColorCodeByQuality(std::string_view quality);
engine::Color GetColorByQuality(std::string_view quality);

// The quality's name in the player's language; an unknown word comes back unchanged.
std::string GetQualityDesc(std::string_view quality);

// Reads "#rrggbb" or "rrggbb". "" is transparent, and anything unreadable is white.
engine::Color GetColorByVaule(std::string_view text);

}  // namespace torvane::UICommon
