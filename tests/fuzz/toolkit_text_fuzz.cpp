// Whatever another player writes is laid out and drawn without harm, and escaped it is no markup.
#include <cstdlib>

#include "base/registry.h"
#include "engine/draw/canvas.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"

// The fuzzer looks for leaks after an input while the run still holds its fonts, and what
// fontconfig caches for the letters that the input brings hides behind offsets that the leak
// checker cannot follow: it is the library's, kept until the fonts are given back at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace torvane::toolkit;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ParseMarkup(EscapeMarkup(text)).spans.size() > 1) std::abort();

  const TextLayout layout(text, {.markup = true},
                          {.width = 200, .lines = static_cast<int>(size % 3)});
  Canvas canvas({200, 40});
  layout.Draw(canvas, {0, 0}, {});
  layout.CaretAt(layout.Step(layout.PositionAt({50, 30}), 1));

  // The fuzzer ends the process with exit(), never through a test's end, so the run is ended at
  // exit as a test's is, and the text layer then gives its fonts back before the leak check.
  // Handlers run newest first: this one comes after the text layer's, made with the first layout.
  static const bool endsTheRun = std::atexit(&torvane::EndRun) == 0;
  (void)endsTheRun;
  return 0;
}
