// Draws frames with OpenGL ES 3. Internal to the engine; its context must be current for as long as
// it exists.
#pragma once

#include <memory>

#include "engine/draw/canvas.h"

namespace torvane::engine {

class Renderer {
 public:
  Renderer();
  ~Renderer();

  // Each draws the active scene with `overlay` over it. A bitmap always has smooth edges.
  void DrawToWindow(const Canvas& overlay, glm::ivec2 size, bool smooth);
  Bitmap DrawToBitmap(const Canvas& overlay, glm::ivec2 size);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace torvane::engine
