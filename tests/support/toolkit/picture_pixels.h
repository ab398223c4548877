// What a picture looks like, for telling two icons apart by what they show rather than by the
// names that lead to them.
//
//   EXPECT_EQ(PicturePixels(label.GetIcon()), PicturePixels("star:gold"));
#pragma once

#include <string_view>
#include <vector>

#include "engine/color.h"

namespace torvane::test {

// The picture at `path` drawn 24 by 24, or nothing where the path finds no picture. Main thread.
std::vector<engine::Pixel> PicturePixels(std::string_view path);

}  // namespace torvane::test
