// Whatever another player writes is laid out and drawn without harm, and escaped it is no markup.
#include <cstdlib>

#include "engine/draw/canvas.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace torvane::toolkit;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ParseMarkup(EscapeMarkup(text)).spans.size() > 1) std::abort();

  const TextLayout layout(text, {.markup = true},
                          {.width = 200, .lines = static_cast<int>(size % 3)});
  Canvas canvas({200, 40});
  layout.Draw(canvas, {0, 0}, {});
  layout.CaretAt(layout.Step(layout.PositionAt({50, 30}), 1));
  return 0;
}
