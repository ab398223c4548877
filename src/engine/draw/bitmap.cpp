/*
 * Holds pictures as premultiplied pixels and converts at the borders: PNG data has straight alpha,
 * so it is multiplied on reading and divided on saving. Both readers start libpng in their own way
 * and share FinishReading() for the rest. Pasting, shrinking and the accessors rely on IndexOf()
 * for bounds checks. A Texture then takes over a finished bitmap and shares it read-only.
 */
#include "engine/draw/bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace torvane::engine {
namespace {

Pixel Premultiplied(Pixel p) {
  // Adding 127 rounds to the nearest: a channel of 200 at alpha 128 becomes 25727 / 255, which is
  // 100.
  const auto scale = [&](int channel) { return static_cast<uint8_t>((channel * p.a + 127) / 255); };
  return {scale(p.r), scale(p.g), scale(p.b), p.a};
}

Pixel Straight(Pixel p) {
  // Alpha 0 would divide by zero, and at 255 both forms are the same.
  if (p.a == 0 || p.a == 255) return p;
  const auto scale = [&](int channel) {
    // A channel above its alpha would overflow the byte: 101 at alpha 100 gives 258, which is
    // capped at 255.
    return static_cast<uint8_t>(std::min(255, (channel * 255 + p.a / 2) / p.a));
  };
  return {scale(p.r), scale(p.g), scale(p.b), p.a};
}

struct PngImage : png_image {
  // libpng's simplified interface wants a zeroed structure with the version set before the first
  // call. The destructor frees what libpng holds on every way out, including early returns.
  PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(this); }

  std::optional<Bitmap> FinishReading() {
    // Checked before the bitmap is made, so an oversized picture yields none and not the
    // constructor's exception.
    if (width > Bitmap::kMaxSide || height > Bitmap::kMaxSide) return std::nullopt;
    // Set between the two stages of reading, this makes libpng convert the file's own format to
    // four bytes per pixel, which is the layout of Pixel.
    format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    if (!png_image_finish_read(this, nullptr, bitmap.Pixels().data(), 0, nullptr)) {
      return std::nullopt;
    }
    for (Pixel& pixel : bitmap.Pixels()) pixel = Premultiplied(pixel);
    return bitmap;
  }
};

}  // namespace

Bitmap::Bitmap(int width, int height, Color fill) : width_(width), height_(height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    throw std::length_error("a bitmap cannot have this size");
  }
  pixels_.assign(static_cast<size_t>(width) * height, Pixel::From(fill));
}

Bitmap Bitmap::FromArgb32(const unsigned char* data, int width, int height, int stride) {
  Bitmap bitmap(width, height);
  Pixel* out = bitmap.pixels_.data();
  // The stride is in bytes and may exceed four times the width, so padding at the end of a row is
  // skipped.
  for (int y = 0; y < height; ++y, data += stride) {
    for (int x = 0; x < width; ++x) {
      uint32_t word;
      // Copied because the bytes need not be aligned for a 32-bit read.
      std::memcpy(&word, data + x * sizeof word, sizeof word);
      *out++ = {static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
                static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 24)};
    }
  }
  return bitmap;
}

std::optional<Bitmap> Bitmap::LoadPng(const std::filesystem::path& file) {
  PngImage image;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  return image.FinishReading();
}

std::optional<Bitmap> Bitmap::DecodePng(std::string_view bytes) {
  PngImage image;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  return image.FinishReading();
}

bool Bitmap::SavePng(const std::filesystem::path& file) const {
  if (IsEmpty()) return false;
  std::vector<Pixel> straight(pixels_.size());
  std::ranges::transform(pixels_, straight.begin(), Straight);
  PngImage image;
  image.width = width_;
  image.height = height_;
  image.format = PNG_FORMAT_RGBA;
  image.flags = PNG_IMAGE_FLAG_FAST;
  return png_image_write_to_file(&image, file.c_str(), 0, straight.data(), 0, nullptr) != 0;
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
  const int left = std::max(x, 0);
  // Pasting a source 10 wide at x = -3 into a bitmap 8 wide gives left 0 and count 7, starting at
  // source column 3.
  const int count = std::min(x + source.width_, width_) - left;
  if (count <= 0) return;
  for (int row = std::max(y, 0); row < std::min(y + source.height_, height_); ++row) {
    std::copy_n(&source.pixels_[source.IndexOf(left - x, row - y)], count, &At(left, row));
  }
}

Bitmap Bitmap::Shrunk(int newWidth, int newHeight) const {
  Bitmap result(newWidth, newHeight);
  if (IsEmpty()) return result;
  for (int y = 0; y < newHeight; ++y) {
    const int top = y * height_ / newHeight;
    // Neighbouring blocks meet without gaps: 5 rows shrunk to 2 give rows 0 to 1 and 2 to 4. The
    // maximum keeps a block at least one row high when the new size is the larger one, so the
    // count below is never zero.
    const int bottom = std::max(top + 1, (y + 1) * height_ / newHeight);
    for (int x = 0; x < newWidth; ++x) {
      const int left = x * width_ / newWidth;
      const int right = std::max(left + 1, (x + 1) * width_ / newWidth);
      int64_t r = 0, g = 0, b = 0, a = 0;
      for (int row = top; row < bottom; ++row) {
        for (const Pixel p : Pixels().subspan(IndexOf(left, row), right - left)) {
          // Summing premultiplied values weights each colour by its alpha, so clear pixels do not
          // tint the mean.
          r += p.r, g += p.g, b += p.b, a += p.a;
        }
      }
      const int count = (bottom - top) * (right - left);
      const auto mean = [count](int64_t sum) { return static_cast<uint8_t>(sum / count); };
      result.At(x, y) = {mean(r), mean(g), mean(b), mean(a)};
    }
  }
  return result;
}

size_t Bitmap::IndexOf(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("outside the bitmap");
  return static_cast<size_t>(y) * width_ + x;
}

Texture::Texture(Bitmap source) {
  // An empty bitmap makes a null texture, so a texture that is not null has no zero side and its
  // size can be divided by.
  if (!source.IsEmpty()) bitmap_ = std::make_shared<const Bitmap>(std::move(source));
}

}  // namespace torvane::engine
