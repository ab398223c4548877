// Pictures in memory, and the shared handle by which they are drawn.
//
//   const Texture icon(Bitmap::LoadPng(file).value());
//   canvas.DrawImage(icon, {10, 10, 64, 64});
//
// Neither needs a graphics context: a texture is uploaded when it is first really drawn, and freed
// after its last handle has gone. They can be made on any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/rect.h"

namespace torvane::engine {

// Premultiplied RGBA, rows from the top.
class Bitmap {
 public:
  static constexpr int kMaxSide = 8192;

  Bitmap() = default;
  // Throws when a side is negative or above kMaxSide.
  Bitmap(int width, int height, Color fill = Color::Clear());

  // Copies premultiplied 0xAARRGGBB words, as a Cairo image surface holds them.
  static Bitmap FromArgb32(const unsigned char* data, int width, int height, int stride);
  // None when the file is missing, damaged or too large.
  static std::optional<Bitmap> LoadPng(const std::filesystem::path& file);
  static std::optional<Bitmap> DecodePng(std::string_view bytes);
  [[nodiscard]] bool SavePng(const std::filesystem::path& file) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return pixels_.empty(); }
  std::span<Pixel> Pixels() { return pixels_; }
  std::span<const Pixel> Pixels() const { return pixels_; }
  // Throw outside the bitmap.
  Pixel& At(int x, int y) { return pixels_[IndexOf(x, y)]; }
  Pixel At(int x, int y) const { return pixels_[IndexOf(x, y)]; }

  // Replaces the pixels under `source`, whose top left corner goes to (x, y).
  void Paste(const Bitmap& source, int x, int y);
  // A smaller copy; each of its pixels averages the ones it covers.
  Bitmap Shrunk(int newWidth, int newHeight) const;

 private:
  size_t IndexOf(int x, int y) const;

  int width_ = 0, height_ = 0;
  std::vector<Pixel> pixels_;
};

// Cheap to copy and never changed. A default one is null; drawing it as an image draws nothing.
class Texture {
 public:
  Texture() = default;
  explicit Texture(Bitmap bitmap);

  explicit operator bool() const { return bitmap_ != nullptr; }
  int Width() const { return bitmap_ ? bitmap_->Width() : 0; }
  int Height() const { return bitmap_ ? bitmap_->Height() : 0; }
  Vector2 Size() const { return Vector2(Width(), Height()); }
  Rect Area() const { return {0, 0, Size().x, Size().y}; }
  const std::shared_ptr<const Bitmap>& Source() const { return bitmap_; }

  friend bool operator==(const Texture&, const Texture&) = default;

 private:
  std::shared_ptr<const Bitmap> bitmap_;
};

}  // namespace torvane::engine
