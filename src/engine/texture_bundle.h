// Texture bundles: named pictures packed into one file, that come with the downloaded resources.
//
//   const auto bundle = engine::TextureBundle::LoadFromFile(folder / "icons/goods.torvane");
//   const engine::Texture icon = bundle ? bundle->LoadTexture("speed_1h") : engine::Texture();
//
// The file is "TVTB", a format byte (1), the count of pictures as 4 bytes, and for each picture
// its name's length in 2 bytes, the name, its size in 4 bytes and its PNG bytes; numbers are little
// endian. Pack() writes one.
//
// Threads: any, one bundle on one thread at a time.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/draw/bitmap.h"

namespace torvane::engine {

class TextureBundle {
 public:
  // None when there is no such file. Throws AssetError when it is no bundle.
  static std::optional<TextureBundle> LoadFromFile(const std::filesystem::path& file);
  // Throws AssetError when the bytes are no bundle; `name` is for the message.
  static TextureBundle FromBytes(std::string bytes, std::string_view name);
  // The bytes of a bundle of these PNG files, by name. Throws std::invalid_argument for an empty,
  // repeated or overlong name.
  static std::string Pack(const std::vector<std::pair<std::string, std::string>>& pngs);

  // The picture of that name, decoded anew; null if the bundle has none or it is no PNG.
  Texture LoadTexture(std::string_view name) const;
  bool Contains(std::string_view name) const { return entries_.contains(name); }
  std::vector<std::string> Names() const;

 private:
  std::string bytes_, name_;
  // Where each picture's bytes begin, and how many there are.
  std::map<std::string, std::pair<size_t, size_t>, std::less<>> entries_;
};

}  // namespace torvane::engine
