#include "core/music_utils.h"

#include <string>

#include "engine/prefs.h"
#include "engine/sound.h"

namespace torvane::MusicUtils {
namespace {

// Null while effects are muted.
engine::SoundClip Audible(std::string_view folder, std::string_view name) {
  if (engine::Prefs::GetInt("MusicEffectMute") != 0) return nullptr;
  return engine::Sound::Load(std::string(folder).append(name));
}

void Play(std::string_view folder, std::string_view name, float volume) {
  if (const engine::SoundClip clip = Audible(folder, name))
    engine::Sound::PlayOneShot(clip, volume);
}

}  // namespace

void PlaySound(std::string_view name, float volume) { Play(SOUND_EFFECT_PREFIX, name, volume); }
void PlayJungleSound(std::string_view name, float volume) {
  Play(SOUND_JUNGLE_PREFIX, name, volume);
}
void PlayDefaultSound() { Play(SOUND_BUTTON_PREFIX, "default", 1); }

}  // namespace torvane::MusicUtils
