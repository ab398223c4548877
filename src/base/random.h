// A small random source that gives the same numbers for the same seed on every machine.
//
//   Random& random = Inst<Random>();     // The game's own; tests seed it.
//   const int lane = random.Range(0, 3);  // 0, 1 or 2
//
// Not for secrets, NewGuid excepted. A Random is not synchronised; NewGuid is safe on any thread.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace torvane {

class Random {
 public:
  // Seeded by the operating system.
  Random();
  explicit Random(uint64_t seed) : state_(seed) {}

  void Seed(uint64_t seed) { state_ = seed; }
  uint64_t Next();
  // From min up to, but not including, max; min when the range is empty.
  int Range(int min, int max);
  // Between min and max.
  float Range(float min, float max);
  // From 0 up to, but not including, 1.
  float Value();
  bool Chance(float probability) { return Value() < probability; }

  // Throws std::out_of_range when there is nothing to pick.
  template <class List>
  decltype(auto) Pick(const List& list) {
    return list.at(Range(0, static_cast<int>(list.size())));
  }

 private:
  uint64_t state_;
};

// An unguessable identifier in the usual 8-4-4-4-12 form, in lower case.
std::string NewGuid();

}  // namespace torvane
