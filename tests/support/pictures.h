// The pixels that a picture draws, so that a test can tell which picture a widget shows:
//
//   EXPECT_NE(test::PicturePixels(tip.GetIcon()), test::PicturePixels("check"));
#pragma once

#include <string_view>
#include <vector>

#include "engine/draw/canvas.h"
#include "toolkit/paint/pictures.h"

namespace torvane::test {

// What the picture at `path` draws at 24 by 24; none where it draws nothing.
inline std::vector<engine::Pixel> PicturePixels(std::string_view path) {
  const engine::Texture texture =
      toolkit::FindPicture(path).TextureFor(toolkit::Canvas(), {24, 24});
  std::vector<engine::Pixel> all;
  if (texture) all.assign(texture.Source()->Pixels().begin(), texture.Source()->Pixels().end());
  return all;
}

}  // namespace torvane::test
