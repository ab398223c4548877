/*
 * Loads clips and plays each as a voice that is shared between the mixer and the source that
 * started it. `Play` queues a voice, and `Advance` moves its clock, starts it once the delay is
 * over, and drops it when it has ended. A voice with a mixer channel ends when the channel falls
 * quiet; one without ends by its clock, which keeps timing alike when there is no device.
 * `Advance` must be called regularly, or delayed sounds never start and finished ones keep their
 * channels.
 */
#include "engine/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "base/guard.h"
#include "base/log.h"
#include "base/registry.h"
#include "engine/audio/synth.h"
#include "engine/path_pattern.h"

namespace torvane::engine {

struct SoundData {
  std::string path;
  float duration = 0;
  std::vector<int16_t> samples;  // empty without a device
};

// One playing of a clip. It keeps its own time, so that it behaves the same without a device.
struct Voice {
  SoundClip clip;
  bool loop = false;
  float volume = 1;
  float time = 0;  // negative during the delay
  bool started = false, paused = false, ended = false;
  int channel = -1;  // of the mixer, while it is heard
  // The mixer library holds this by address while it plays, and it points into the clip's samples.
  // The voice must therefore stay in place until its channel is halted; `clip` keeps the samples
  // alive.
  Mix_Chunk chunk{};

  void ApplyVolume() const {
    if (channel < 0) return;
    // Zero is passed outright because `Mix_Volume` takes a negative volume as a query and changes
    // nothing. A volume of 0.5 becomes 64 of 128.
    Mix_Volume(channel, volume > 0 ? static_cast<int>(std::min(volume, 1.f) * MIX_MAX_VOLUME) : 0);
  }
  void End() {
    // Forgetting the channel makes a second `End` harmless: by then the channel may belong to
    // another voice.
    if (channel >= 0) Mix_HaltChannel(std::exchange(channel, -1));
    ended = true;
  }
};

namespace {

constexpr int kMixerChannels = 32;
constexpr int kMixerBufferFrames = 1024;
constexpr size_t kHistoryLength = 64;
constexpr float kUnknownDuration = 1;  // of a file, which is decoded only when there is a device

// Holds the device, the clips loaded so far and the voices still running. A one-shot sound is held
// here alone.
class Mixer {
 public:
  ~Mixer() {
    // Channels are halted before the device closes. A source that outlives the mixer then holds a
    // voice without a channel, so its `Stop` does not call the library.
    for (const auto& voice : voices_) voice->End();
    if (!isOpen_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    if (isOpen_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      isOpen_ = Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kSoundChannels, kMixerBufferFrames,
                                    nullptr, /*allowed_changes=*/0) == 0;
      // Undoes the start of the subsystem, which the destructor does only for an open device.
      if (!isOpen_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!isOpen_) {
      LogInfo("Playing without sound: {0}", SDL_GetError());
      return false;
    }
    Mix_AllocateChannels(kMixerChannels);
    // Clips loaded before this have no samples. Forgetting them makes the next `Load` decode them;
    // one already held by a source stays silent.
    clips_.clear();
    return true;
  }

  SoundClip Load(const std::string& path) {
    // A null clip is remembered too, so a missing sound is searched for once. A file goes before a
    // recipe.
    const auto [entry, isNew] = clips_.try_emplace(path);
    if (isNew && Resources::IsSafePath(path)) {
      entry->second = LoadFile(path);
      if (!entry->second) entry->second = LoadRecipe(path);
    }
    return entry->second;
  }

  std::shared_ptr<Voice> Play(SoundClip clip, bool loop, float volume, float delay) {
    if (!clip) return nullptr;
    // A delay of 2 starts the clock at -2, and the sound begins when it reaches 0.
    const auto voice = std::make_shared<Voice>(Voice{std::move(clip), loop, volume, -delay});
    voices_.push_back(voice);
    if (delay <= 0) Start(*voice);
    return voice;
  }

  void Advance(float seconds) {
    for (const auto& voice : voices_) {
      // A paused voice stands still, even during its delay.
      if (voice->paused || voice->ended) continue;
      voice->time += seconds;
      // By the clock, a clip of 1.5 seconds advanced in steps of 1 ends at the second step after
      // its start. A loop without a channel runs until it is stopped.
      if (!voice->started) {
        if (voice->time >= 0) Start(*voice);
      } else if (voice->channel >= 0 ? !Mix_Playing(voice->channel)
                                     : !voice->loop && voice->time >= voice->clip->duration) {
        voice->End();
      }
    }
    std::erase_if(voices_, [](const auto& voice) { return voice->ended; });
  }

  std::vector<std::string> history;

 private:
  void Start(Voice& voice) {
    voice.started = true;
    // Drops the overshoot: after a delay of 0.1 and a step of 0.25 the clock reads 0, not 0.15.
    voice.time = 0;
    if (history.size() == kHistoryLength) history.erase(history.begin());
    // Noted before a channel is sought, so the history is the same without a device.
    history.push_back(voice.clip->path);

    const std::vector<int16_t>& samples = voice.clip->samples;
    if (samples.empty()) return;
    for (int channel = 0; channel < kMixerChannels; ++channel) {
      // A channel is free when no voice claims it, not when it is quiet. Otherwise a finished
      // voice that `Advance` has yet to end would take the new sound for its own, and later halt
      // it.
      if (std::ranges::any_of(voices_, [&](auto& other) { return other->channel == channel; })) {
        continue;
      }
      voice.channel = channel;
      voice.chunk = {.abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                     .alen = static_cast<Uint32>(samples.size() * sizeof(int16_t)),
                     .volume = MIX_MAX_VOLUME};
      // The channel still has the volume of its last user, so this comes before playing.
      voice.ApplyVolume();
      Mix_PlayChannel(channel, &voice.chunk, voice.loop ? -1 : 0);
      return;
    }
  }

  SoundClip LoadFile(const std::string& path) const {
    auto file = Resources::Find(path + ".ogg");
    if (!file) file = Resources::Find(path + ".wav");
    if (!file) return nullptr;
    SoundData data{path, kUnknownDuration};
    // Decoding needs the open device, whose format `Mix_LoadWAV` converts to: 16-bit samples, as
    // `Open` asked for without allowing changes.
    if (isOpen_) {
      Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
      if (!chunk) {
        LogError("Cannot read the sound {0}: {1}", file->string(), SDL_GetError());
        // `Load` then falls back on a recipe.
        return nullptr;
      }
      const auto* first = reinterpret_cast<const int16_t*>(chunk->abuf);
      data.samples.assign(first, first + chunk->alen / sizeof(int16_t));
      // Samples of the channels alternate, so dividing by the channel count gives frames, and by
      // the rate, seconds.
      data.duration = static_cast<float>(data.samples.size()) / kSoundChannels / kSampleRate;
      Mix_FreeChunk(chunk);
    }
    return std::make_shared<const SoundData>(std::move(data));
  }

  SoundClip LoadRecipe(const std::string& path) {
    // Set before the files are read, so that they are read once even if one fails.
    if (!std::exchange(hasRecipes_, true)) {
      for (const std::string& file : Resources::List("sounds", ".xml")) {
        Guarded([&] {
          for (XmlElement& recipe : LoadXml(file).children) {
            // The result is dropped. If the call throws, this recipe and the rest of its file are
            // not kept.
            RecipeDuration(recipe);
            recipes_.push_back(std::move(recipe));
          }
        });
      }
    }
    const XmlElement* best = nullptr;
    int bestSpecificity = -1;
    for (const XmlElement& recipe : recipes_) {
      for (const std::string& rule : recipe.Words("match")) {
        const PathPattern pattern(rule);
        // Of equally specific rules the first wins: with matches of 3, 5 and 5, the second is
        // taken.
        if (pattern.Specificity() <= bestSpecificity || !pattern.Match(path)) continue;
        best = &recipe;
        bestSpecificity = pattern.Specificity();
      }
    }
    if (!best) return nullptr;
    SoundData data{path, RecipeDuration(*best)};
    if (isOpen_) data.samples = Synthesize(*best);
    return std::make_shared<const SoundData>(std::move(data));
  }

  bool isOpen_ = false;
  bool hasRecipes_ = false;
  std::vector<XmlElement> recipes_;
  std::map<std::string, SoundClip> clips_;
  std::vector<std::shared_ptr<Voice>> voices_;
};

}  // namespace

void SoundSource::Play(float delay) {
  // Ends the former voice, which would otherwise play on with no source to stop it.
  Stop();
  voice_ = Inst<Mixer>().Play(clip, loop, volume_, delay);
}

void SoundSource::Stop() {
  if (voice_) std::exchange(voice_, nullptr)->End();
}

void SoundSource::Pause() {
  if (!voice_) return;
  // The flag alone holds a voice that has no channel, as during its delay.
  voice_->paused = true;
  if (voice_->channel >= 0) Mix_Pause(voice_->channel);
}

void SoundSource::Resume() {
  if (!voice_) return;
  voice_->paused = false;
  if (voice_->channel >= 0) Mix_Resume(voice_->channel);
}

bool SoundSource::IsPlaying() const { return voice_ && !voice_->ended && !voice_->paused; }

void SoundSource::SetVolume(float value) {
  volume_ = value;
  if (!voice_) return;
  voice_->volume = value;
  voice_->ApplyVolume();
}

void SoundSource::PlayOneShot(const SoundClip& shot, float scale) const {
  // The voice is not kept in `voice_`, so this source's `Stop`, `Pause` and `SetVolume` do not
  // reach it.
  Sound::PlayOneShot(shot, volume_ * scale);
}

namespace Sound {

bool OpenDevice() { return Inst<Mixer>().Open(); }
SoundClip Load(std::string_view path) { return Inst<Mixer>().Load(std::string(path)); }
float Duration(const SoundClip& clip) { return clip ? clip->duration : 0; }
void PlayOneShot(const SoundClip& clip, float volume) {
  // A shot at no volume does not enter the history either.
  if (volume > 0) Inst<Mixer>().Play(clip, false, volume, 0);
}
const std::vector<std::string>& History() { return Inst<Mixer>().history; }
void Advance(float seconds) { Inst<Mixer>().Advance(seconds); }

}  // namespace Sound
}  // namespace torvane::engine
