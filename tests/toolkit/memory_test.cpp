// Texts that pass faster than anyone reads them, as the chat strip's lines do in a flood, leave
// nothing behind once the cache has let them go.
#include <algorithm>
#include <fstream>
#include <string>

#include "base/format.h"
#include "engine/draw/canvas.h"
#include "tests/toolkit/stage_test.h"

namespace torvane::toolkit {
namespace {

// What the process has in memory, in megabytes, as the system counts it.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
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
