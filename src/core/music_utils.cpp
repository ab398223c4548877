/*
 * Plays one-shot sounds found by folder and name, reading the stored mute preference on each call.
 */
#include "core/music_utils.h"

#include <string>

#include "engine/prefs.h"
#include "engine/sound.h"

namespace torvane::MusicUtils {
namespace {

void Play(std::string_view folder, std::string_view name, float volume) {
  // Checked before loading, so a muted effect loads nothing.
  if (AreEffectsMuted()) return;
  // Joined without a separator, so the folder must end in "/".
  engine::Sound::PlayOneShot(engine::Sound::Load(std::string(folder).append(name)), volume);
}

}  // namespace

bool AreEffectsMuted() { return engine::Prefs::GetInt("MusicEffectMute") != 0; }

void PlaySound(std::string_view name, float volume) { Play(SOUND_EFFECT_PREFIX, name, volume); }
void PlayJungleSound(std::string_view name, float volume) {
  Play(SOUND_JUNGLE_PREFIX, name, volume);
}
void PlayDefaultSound() { Play(SOUND_BUTTON_PREFIX, "default", 1); }

}  // namespace torvane::MusicUtils
