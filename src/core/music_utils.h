// The game's sound effects, by name. All are silent while the player has muted effects.
//
//   MusicUtils::PlaySound("open_chest");
//
// Threads: main thread only.
#pragma once

#include <string_view>

namespace torvane::MusicUtils {

inline constexpr char SOUND_BUTTON_PREFIX[] = "Sound/button/";
inline constexpr char SOUND_EFFECT_PREFIX[] = "Sound/effects/";
inline constexpr char SOUND_JUNGLE_PREFIX[] = "Sound/jungle/";

void PlaySound(std::string_view name, float volume = 1);
void PlayJungleSound(std::string_view name, float volume = 1);
// The usual click.
void PlayDefaultSound();

}  // namespace torvane::MusicUtils
