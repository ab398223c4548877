/*
 * Renders the notes of a recipe into one float buffer and converts that to 16-bit samples.
 * ReadNotes parses and checks the layers, both for RecipeDuration, which gives the buffer its
 * size, and for Synthesize, which has AddNote add each note on top of the others. Notes may
 * overlap freely, as the sum is squeezed into range only at the end.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace torvane::engine {
namespace {

constexpr float kLongestSound = 60;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

enum class Wave { Sine, Bell, Horn, Noise };

struct Note {
  Wave wave;
  float start, length, attack, volume;
  float pitch, slide;  // in hertz; the pitch is multiplied by `slide` over the note
};

Wave ReadWave(const XmlElement& layer) {
  if (layer.name == "sine") return Wave::Sine;
  if (layer.name == "bell") return Wave::Bell;
  if (layer.name == "horn") return Wave::Horn;
  if (layer.name == "noise") return Wave::Noise;
  layer.Fail("a sound is made of <sine>, <bell>, <horn> and <noise>");
}

std::vector<Note> ReadNotes(const XmlElement& recipe) {
  std::vector<Note> notes;
  for (const XmlElement& layer : recipe.children) {
    layer.AllowOnly("notes at every length attack volume slide");
    Note note{ReadWave(layer),
              layer.Number("at"),
              layer.Number("length", 0.2f),
              layer.Number("attack", 0.004f),
              layer.Number("volume", 0.3f),
              0,
              layer.Number("slide", 1)};
    for (const float pitch : layer.Numbers("notes")) {
      // Checked for each pitch because the start moves on. With "every" at 0.1, the notes 440, 0
      // and 660 start at 0 and 0.2 seconds: the rest makes no note but takes its step.
      if (note.start < 0 || note.length <= 0 || note.attack <= 0 || note.slide <= 0 || pitch < 0 ||
          note.start + note.length > kLongestSound) {
        layer.Fail("a time or a pitch is out of range");
      }
      note.pitch = pitch;
      if (pitch > 0) notes.push_back(note);  // 0 is a rest
      note.start += layer.Number("every", 0.1f);
    }
  }
  if (notes.empty()) recipe.Fail("the sound has no notes");
  return notes;
}

void AddNote(const Note& note, std::vector<float>& mix) {
  // Seeded from the note itself, so the same recipe gives the same noise each time.
  std::minstd_rand random(static_cast<unsigned>(note.pitch + note.start * 1000) + 1);
  const auto first = static_cast<size_t>(note.start * kSampleRate);
  const auto count = static_cast<size_t>(note.length * kSampleRate);
  float phase = 0, filtered = 0;
  for (size_t i = 0; i < count; ++i) {
    const float progress = static_cast<float>(i) / count;
    const float fade = 1 - progress;
    // A slide of 2 has raised the pitch by about 1.41 halfway and nearly doubles it by the end.
    const float step = kTurn * note.pitch * std::pow(note.slide, progress) / kSampleRate;
    // Wrapping keeps the phase small and precise. The overtones use whole multiples of it, so they
    // run on smoothly across the wrap.
    phase = std::fmod(phase + step, kTurn);
    float sample = std::sin(phase);
    if (note.wave == Wave::Bell) {
      sample =
          0.7f * sample + fade * fade * (0.3f * std::sin(2 * phase) + 0.15f * std::sin(4 * phase));
    } else if (note.wave == Wave::Horn) {
      sample = 0.55f * sample + 0.35f * std::sin(2 * phase) + 0.2f * std::sin(3 * phase);
    } else if (note.wave == Wave::Noise) {  // the pitch is the cut-off of a low-pass filter
      const float white = std::uniform_real_distribution<float>(-1, 1)(random);
      // The cap at 1 keeps the filter from overshooting its input at high pitches.
      filtered += std::min(step, 1.f) * (white - filtered);
      sample = 2 * filtered;
    }
    const float rise = std::min(1.f, i / (note.attack * kSampleRate));
    // A horn stays at full volume for the first half and then falls evenly; the others fall from
    // the start and are at a quarter halfway.
    const float fall = note.wave == Wave::Horn ? std::min(1.f, 2 * fade) : fade * fade;
    // What rings past the end comes round to the start, so that a loop has no seam.
    mix[(first + i) % mix.size()] += sample * rise * fall * note.volume;
  }
}

}  // namespace

float RecipeDuration(const XmlElement& recipe) {
  recipe.AllowOnly("match length");
  float end = 0;
  for (const Note& note : ReadNotes(recipe)) end = std::max(end, note.start + note.length);
  // A length shorter than the notes is allowed, and their tails then wrap round to the start.
  const float length = recipe.Number("length", end);
  if (length <= 0 || length > kLongestSound) recipe.Fail("the length is out of range");
  return length;
}

std::vector<int16_t> Synthesize(const XmlElement& recipe) {
  // The extra sample keeps the buffer from being empty, since AddNote takes a remainder by its
  // size.
  std::vector<float> mix(static_cast<size_t>(RecipeDuration(recipe) * kSampleRate) + 1);
  for (const Note& note : ReadNotes(recipe)) AddNote(note, mix);
  std::vector<int16_t> samples;
  samples.reserve(mix.size() * kSoundChannels);
  for (const float sample : mix) {
    samples.insert(samples.end(), kSoundChannels,
                   static_cast<int16_t>(std::tanh(sample) * INT16_MAX));
  }
  return samples;
}

}  // namespace torvane::engine
