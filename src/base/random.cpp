/*
 * Turns one 64-bit state into repeatable numbers: Next advances it by one step, and the other
 * draws scale what Next returns. A default-made Random takes its first state from OpenSSL's
 * generator. NewGuid draws straight from that generator, so seeding a Random does not affect it.
 */
#include "base/random.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "base/encoding.h"

namespace torvane {
namespace {

void FillUnguessable(void* bytes, int size) {
  if (RAND_bytes(static_cast<unsigned char*>(bytes), size) != 1) {
    throw std::runtime_error("the system has no source of random bytes");
  }
}

}  // namespace

Random::Random() { FillUnguessable(&state_, sizeof(state_)); }

// SplitMix64.
uint64_t Random::Next() {
  uint64_t bits = state_ += 0x9E3779B97F4A7C15;
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
  return bits ^ bits >> 31;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, as max - min can exceed an int: from -2000000000 to 2000000000 it is
  // 4000000000.
  const auto span = static_cast<uint64_t>(int64_t{max} - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

float Random::Value() {
  // A float holds 24 significant bits, so the largest result, 16777215 / 16777216, is exact and
  // stays below 1.
  constexpr int kFloatBits = 24;
  return static_cast<float>(Next() >> (64 - kFloatBits)) / (1 << kFloatBits);
}

std::string NewGuid() {
  std::string bytes(16, '\0');
  FillUnguessable(bytes.data(), static_cast<int>(bytes.size()));
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // Version 4.
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // The RFC 4122 variant.
  std::string text = HexEncode(bytes);
  for (const size_t dash : {8, 13, 18, 23}) text.insert(dash, 1, '-');
  return text;
}

}  // namespace torvane
