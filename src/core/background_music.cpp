/*
 * Plays a looping clip that starts silent and is raised to full volume in ten equal levels by
 * FixedUpdate. Awake reads the stored mute preference before Start decides whether to play, so a
 * muted scene stays silent until PlayMusic is called.
 */
#include "core/background_music.h"

#include "engine/prefs.h"

namespace torvane {
namespace {

constexpr float kRestartDelay = 0.05f;
constexpr int kFadeLevels = 10;
// 0.3 seconds. Counting steps, where adding up their lengths would drift, ends the fade at
// exactly 1.
constexpr int kFixedStepsPerLevel = 15;

}  // namespace

BackgroudMusicControl::BackgroudMusicControl(std::string_view bgMusicClip) {
  audioSource_.clip = engine::Sound::Load(bgMusicClip);
  audioSource_.loop = true;
  audioSource_.SetVolume(0);
}

void BackgroudMusicControl::PlayMusic() { audioSource_.Play(kRestartDelay); }

void BackgroudMusicControl::SetMute(bool mute) {
  mute_ = mute;
  if (mute) StopMusic();
}

void BackgroudMusicControl::Awake() {
  Provide<BackgroudMusicControl>(this);
  mute_ = engine::Prefs::GetInt("MusicBgMute") != 0;
}

void BackgroudMusicControl::Start() {
  if (!mute_) audioSource_.Play();
}

void BackgroudMusicControl::FixedUpdate() {
  // The count runs on while the music is muted or stopped, so music started late may begin at full
  // volume.
  if (fixedSteps_ == kFadeLevels * kFixedStepsPerLevel) return;
  // Integer division holds each level for 15 steps: step 14 gives 0, step 15 gives volume 0.1 and
  // step 150 gives 1.
  const int level = ++fixedSteps_ / kFixedStepsPerLevel;
  audioSource_.SetVolume(static_cast<float>(level) / kFadeLevels);
}

}  // namespace torvane
