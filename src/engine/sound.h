// Sound effects and music.
//
//   Sound::PlayOneShot(Sound::Load("Sound/effects/open_chest"), 0.5f);
//
//   SoundSource march;
//   march.clip = Sound::Load("Sound/war/RunAudio");
//   march.loop = true;
//   march.Play();
//
// A clip is the .ogg or .wav file at its path under assets/, or else is synthesised by the rules in
// assets/sounds/. A missing clip is silent. So is everything until `OpenDevice` succeeds, though
// sources still start and end as if they were heard. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::engine {

struct SoundData;
struct Voice;

// Null when there is no such sound.
using SoundClip = std::shared_ptr<const SoundData>;

// Plays one clip at a time, and falls silent when destroyed.
class SoundSource {
 public:
  SoundSource() = default;
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;
  ~SoundSource() { Stop(); }

  // Both are read by `Play`.
  SoundClip clip;
  bool loop = false;

  // Starts from the beginning after `delay` seconds of real time.
  void Play(float delay = 0);
  void Stop();
  void Pause();
  void Resume();
  // True from `Play`, its delay included, except while paused.
  bool IsPlaying() const;

  float Volume() const { return volume_; }
  void SetVolume(float value);
  // Plays over whatever else is playing, at `scale` times this source's volume.
  void PlayOneShot(const SoundClip& shot, float scale = 1) const;

 private:
  std::shared_ptr<Voice> voice_;
  float volume_ = 1;
};

namespace Sound {

// False, with a line in the log, when the machine has no sound device.
bool OpenDevice();
SoundClip Load(std::string_view path);
float Duration(const SoundClip& clip);
void PlayOneShot(const SoundClip& clip, float volume = 1);
// The paths of the latest sounds started, oldest first, for tests.
const std::vector<std::string>& History();

// Called by the frame loop.
void Advance(float seconds);

}  // namespace Sound
}  // namespace torvane::engine
