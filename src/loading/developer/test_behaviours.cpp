/*
 * Turns coordinates into bit lists and back, and holds two small behaviours that freeze time and
 * log visibility. The conversions are static and share no state: GetBits makes a list per axis,
 * EncodeXyBit interleaves two of them, and BitArray2Int packs the result into a number. Start logs
 * a round trip of the number 7.
 */
#include "loading/developer/test_behaviours.h"

#include "base/log.h"
#include "base/registry.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/node.h"

namespace torvane::loading {
namespace {

// The remainder keeps the shift below the width of the type; place 32 falls on bit 0 again.
uint32_t Bit(size_t place) { return 1u << (place % 32); }

}  // namespace

Test::Bits Test::Int2BitArray(int32_t number, int count) {
  Bits bits;
  for (int place = count - 1; place >= 0; --place) bits.push_back((number & Bit(place)) != 0);
  return bits;
}

int32_t Test::BitArray2Int(const Bits& bits) {
  uint32_t number = 0;
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i]) number |= Bit(bits.size() - 1 - i);
  }
  return static_cast<int32_t>(number);
}

Test::Bits Test::GetBits(int number, int count, int floor, int ceiling) {
  Bits bits;
  for (int i = 0; i < count; ++i) {
    // Summing in 64 bits avoids overflow. For 3900 between -5000 and 5000 with four steps, the
    // middles 0, 2500, 3750 and 4375 give 1, 1, 1, 0.
    const int mid = static_cast<int>((int64_t{floor} + ceiling) / 2);
    bits.push_back(number >= mid);
    (number >= mid ? floor : ceiling) = mid;
  }
  return bits;
}

Test::Bits Test::EncodeXyBit(const Bits& x, const Bits& y) {
  Bits bits;
  // x gives the higher bit of each pair: x = 10 and y = 01 become 1001. A y shorter than x makes
  // at() throw; surplus bits of y are dropped.
  for (size_t i = 0; i < x.size(); ++i) bits.insert(bits.end(), {x[i], y.at(i)});
  return bits;
}

void Test::test(int count) {
  constexpr int kRange = 5000;
  const Bits code =
      EncodeXyBit(GetBits(3900, count, -kRange, kRange), GetBits(-3000, count, -kRange, kRange));
  LogDebug("{0}", static_cast<int16_t>(BitArray2Int(code)));
}

void Test::Start() {
  const Bits bits = Int2BitArray(7, 7);
  std::string digits;
  for (const bool bit : bits) digits += bit ? '1' : '0';
  LogDebug(digits);
  LogDebug("{0}", BitArray2Int(bits));
}

void TestAnimator::Attack() { engine::Time::SetTimeScale(0); }

void TestVisible::Update() {
  bool visible = false;
  if (const auto camera = engine::Camera::Main()) {
    const Vector3 point = camera->WorldToScreenPoint(GetNode().Position());
    const Vector2 screen = Inst<engine::Loop>().ScreenSize();
    // A point behind the camera can still project inside the screen's bounds, hence the test of z.
    visible =
        point.z > 0 && point.x >= 0 && point.x < screen.x && point.y >= 0 && point.y < screen.y;
  }
  // The exchange stores the new state and yields the old one, so a line is logged on a change and
  // not on every frame. Without a main camera the node counts as invisible.
  if (std::exchange(visible_, visible) != visible) LogDebug(visible ? "visible" : "invisible");
}

}  // namespace torvane::loading
