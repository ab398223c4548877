/*
 * Plays the battle's one-shot sounds and keeps one looping source per sound name in audioDict.
 * Start copies the mute setting, so it has to run before the first sound for mute to count. The
 * siege, ICAudio and MAudio calls each compare _stopRunMode with their own number, and the one
 * that matches ends the RunAudio loop.
 */
#include "war/war_sound_control.h"

#include "data/local_data.h"

namespace torvane::war {
namespace {

std::string SoundPath(std::string_view name) { return "Sound/war/" + std::string(name); }

}  // namespace

void WarSoundControl::Start() { _effectMute = LocalData::MusicEffectMute.Get(); }

void WarSoundControl::SetStopRunMode(int value) { _stopRunMode = std::min(_stopRunMode, value); }

void WarSoundControl::OneShot(std::string_view name, float volume) {
  if (_effectMute != 0) return;
  if (const auto clip = engine::Sound::Load(SoundPath(name)))
    engine::Sound::PlayOneShot(clip, volume);
}

void WarSoundControl::SiegeShot(std::string_view name) {
  OneShot(name, 0.3f);
  // Runs even when mute has made OneShot return early.
  if (_stopRunMode == 2) StopRunAudio();
}

void WarSoundControl::PlayICAudio() {
  Loop("ICAudio");
  if (_stopRunMode == 0) StopRunAudio();
}

void WarSoundControl::PlayMAudio() {
  Loop("MAudio");
  if (_stopRunMode == 1) StopRunAudio();
}

void WarSoundControl::Loop(const std::string& name) {
  if (_effectMute != 0) return;
  auto& source = audioDict[name];
  // On first use operator[] leaves a null pointer here. A clip that fails to load stays null in
  // the kept source, so later calls don't load it again.
  if (!source) {
    source = std::make_unique<engine::SoundSource>();
    source->clip = engine::Sound::Load(SoundPath(name));
    source->loop = true;
  }
  if (source->clip && !source->IsPlaying()) source->Play();
}

void WarSoundControl::StopLoop(const std::string& name) {
  const auto found = audioDict.find(name);
  if (found != audioDict.end() && found->second->IsPlaying()) found->second->Stop();
}

void WarSoundControl::StopAllLoopSounds() {
  StopICAudio();
  StopMAudio();
  StopRunAudio();
}

void WarSoundControl::PauseAllLoopSounds(bool pause) {
  for (auto& [name, source] : audioDict) pause ? source->Pause() : source->Resume();
}

}  // namespace torvane::war
