// Pictures by path. A path gives the first of:
//
//  1. a shape or an emoji named outright: "close", "star:red", "🏰", or "🏰:blue" on a tile;
//  2. the PNG file of the assets at that path;
//  3. the most specific rule of assets/icons/*.xml that matches it;
//  4. a guess from the words in it.
//
//   FindPicture("AB://icons/Goods/speed_1h").Draw(canvas, {0, 0, 80, 80});
//
// A scheme such as "AB://" is dropped, and rules ignore case. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/draw/bitmap.h"
#include "toolkit/paint/ink.h"

namespace torvane::toolkit {

struct PictureSource;

// Cheap to copy. A default one is null and draws nothing.
class Picture {
 public:
  Picture() = default;
  // For a texture that came from elsewhere. The holder is kept until the last copy of the
  // picture goes, so that whoever gave it knows when it is no longer shown.
  explicit Picture(engine::Texture texture, std::shared_ptr<const void> holder = nullptr);

  explicit operator bool() const { return source_ != nullptr; }
  Vector2 NaturalSize() const;
  // True when it is painted anew for any proportions, so that it should be given its whole box.
  bool IsElastic() const;
  // True when it points along the reading direction, and so is flipped in a mirrored layout.
  bool Mirrors() const;

  // A texture that is sharp when stretched over `size` units of `canvas`.
  engine::Texture TextureFor(const Canvas& canvas, Vector2 size) const;
  void Draw(Canvas& canvas, const Rect& box, Color multiply = Color::White()) const;

 private:
  friend Picture FindPicture(std::string_view path);

  std::shared_ptr<const PictureSource> source_;
};

// Null when nothing is known about the path.
Picture FindPicture(std::string_view path);

// Where the rule that a path follows is written, as "icons/smith.xml:17"; "" when no rule of
// assets/icons/ matches it. For the gallery's and the tests' messages about a picture's source.
std::string PictureRuleOf(std::string_view path);

}  // namespace torvane::toolkit
