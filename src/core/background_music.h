// A scene's music, which loops and fades in over three seconds.
//
//   engine::CreateNode("Music").AddComponent<BackgroudMusicControl>("Sound/music/city");
//   if (const auto music = Find<BackgroudMusicControl>()) music->StopMusic();
//
// Threads: main thread only.
#pragma once

#include <string_view>

#include "base/registry.h"
#include "engine/behaviour.h"
#include "engine/sound.h"

namespace torvane {

class BackgroudMusicControl : public engine::Behaviour {
 public:
  explicit BackgroudMusicControl(std::string_view bgMusicClip);

  void PlayMusic();
  void StopMusic() { audioSource_.Stop(); }
  bool Mute() const { return mute_; }
  // Muting stops the music; only PlayMusic starts it again.
  void SetMute(bool mute);
  const engine::SoundSource& Source() const { return audioSource_; }

 private:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override { StopMusic(); }

  engine::SoundSource audioSource_;
  bool mute_ = false;
  int fixedSteps_ = 0;
};

}  // namespace torvane
