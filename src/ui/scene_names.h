/*
 * Names the engine's scenes: the switching code loads them by these strings and compares them with
 * the active scene's name, so each must match the engine's own name exactly.
 */
#pragma once

#include <string_view>

namespace torvane {

inline constexpr std::string_view kLoadScene = "LoadScene";
inline constexpr std::string_view kCityScene = "CityScene";
inline constexpr std::string_view kWorldScene = "WorldScene";
inline constexpr std::string_view kWarScene = "WarScene";
inline constexpr std::string_view kHeroWarScene = "HeroWarScene";
inline constexpr std::string_view kChallengeScene = "ChallengeScene";
inline constexpr std::string_view kFormationScene = "FormationScene";
inline constexpr std::string_view kDragonCaveScene = "DragonCaveScene";

}  // namespace torvane
