// Texts that pass faster than anyone reads them, as the chat strip's lines do in a flood, leave
// nothing behind once the cache has let them go.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>

#include "base/format.h"
#include "engine/draw/canvas.h"
#include "tests/toolkit/stage_test.h"

namespace torvane::toolkit {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVANE_ASAN 1
#endif
#endif
#ifdef TORVANE_ASAN
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
// Where the sanitizer keeps its shadow on x86-64.
constexpr uint64_t kShadowStart = 0x7fff8000, kShadowEnd = 0x10007fff8000;

// What the process has in memory, in megabytes, as the system counts it. The address sanitizer's
// shadow, an eighth of all that was ever touched, is the sanitizer's and not counted.
double ResidentMegabytes() {
  std::ifstream maps("/proc/self/smaps");
  bool shadow = false;
  double kilobytes = 0;
  for (std::string line; std::getline(maps, line);) {
    if (const auto dash = line.find('-');
        dash != std::string::npos && dash < line.find(' ') && std::isxdigit(line[0])) {
      const uint64_t start = std::stoull(line.substr(0, dash), nullptr, 16);
      shadow = kSanitized && start >= kShadowStart && start < kShadowEnd;
    } else if (line.starts_with("Rss:") && !shadow) {
      kilobytes += std::stod(line.substr(4));
    }
  }
  return kilobytes / 1024;
}

using Memory = StageTest;

TEST_F(Memory, TextsThatPassOnEveryFrameAreGivenBackToTheSystem) {
  Show("size='1200 200'", "<text name='line' size='1200 200' font-size='40'/>");
  const auto draw = [&] {
    loop.Step();
    engine::Canvas canvas(loop.ScreenSize());
    GetRoot().Render(canvas);
  };
  for (int frame = 0; frame < 1000; ++frame) draw();
  const double before = ResidentMegabytes();
  double most = before;
  for (int line = 0; line < 3000; ++line) {
    Get("line").SetText(
        Format("Osric {0}: Flood {1}, a line of chat as long as most are", line % 50, line));
    draw();
    most = std::max(most, ResidentMegabytes());
  }
  // Two trims: the first ages the lines, the second lets them go.
  for (int frame = 0; frame < 1000; ++frame) draw();
  EXPECT_LT(ResidentMegabytes() - before, 20) << "MB kept; " << most - before << " at most";
}

}  // namespace
}  // namespace torvane::toolkit
