// The game's sound effects, by name. All are silent while the player has muted effects.
//
//   MusicUtils::PlaySound("open_chest");
//
// Threads: main thread only.
#pragma once

#include <string_view>

namespace torvane::toolkit {
class Button;
}

namespace torvane::MusicUtils {

inline constexpr char SOUND_BUTTON_PREFIX[] = "Sound/button/";
inline constexpr char SOUND_EFFECT_PREFIX[] = "Sound/effects/";
inline constexpr char SOUND_JUNGLE_PREFIX[] = "Sound/jungle/";

bool AreEffectsMuted();

void PlaySound(std::string_view name, float volume = 1);
void PlayJungleSound(std::string_view name, float volume = 1);
// The usual click.
void PlayDefaultSound();
// Gives a button another click, from the button sounds or from the effects.
void SetButtonSound(toolkit::Button& button, std::string_view name, bool isEffect = false);

}  // namespace torvane::MusicUtils
