/*
 * Gives a button the sound named by prefix and name, and leaves the button unchanged while effects
 * are muted or when loading fails.
 */
#include "core/music_utils.h"
#include "engine/sound.h"
#include "toolkit/button.h"

namespace torvane::MusicUtils {

void SetButtonSound(toolkit::Button& button, std::string_view name, bool isEffect) {
  std::string path = (isEffect ? SOUND_EFFECT_PREFIX : SOUND_BUTTON_PREFIX) + std::string(name);
  if (!AreEffectsMuted() && engine::Sound::Load(path)) button.SetSound(std::move(path));
}

}  // namespace torvane::MusicUtils
