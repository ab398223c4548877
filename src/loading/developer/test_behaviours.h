// Behaviours to attach to a node while trying something out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"

namespace torvane::loading {

// Encodes two coordinates as one number by interleaving their bits. Bits are held most significant
// first. It logs a self-test when it starts.
class Test : public engine::Behaviour {
 public:
  using Bits = std::vector<bool>;

  static Bits Int2BitArray(int32_t number, int count);
  static int32_t BitArray2Int(const Bits& bits);
  // Locates the number in the range by halving it `count` times.
  static Bits GetBits(int number, int count, int floor, int ceiling);
  static Bits EncodeXyBit(const Bits& x, const Bits& y);
  // Logs the code of a sample point.
  static void test(int count);

  // How many bits each coordinate takes; a scene sets them, for whoever reads them.
  int32_t xBitsNum = 0;
  int32_t yBitsNum = 0;

 private:
  void Start() override;
};

class TestAnimator : public engine::Behaviour {
 public:
  // For an animation's event: freezes the scene at that moment.
  void Attack();
};

// Logs when its node comes into the main camera's view, and when it leaves it.
class TestVisible : public engine::Behaviour {
 private:
  void Update() override;

  bool visible_ = false;
};

}  // namespace torvane::loading
