// Turns a <sound> recipe into samples. The format is in docs/engine.md.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/xml.h"

namespace torvane::engine {

constexpr int kSampleRate = 44100;
constexpr int kSoundChannels = 2;

// In seconds. Throws AssetError for a malformed recipe, so that `Synthesize` never has to.
float RecipeDuration(const XmlElement& recipe);
// Interleaved stereo.
std::vector<int16_t> Synthesize(const XmlElement& recipe);

}  // namespace torvane::engine
