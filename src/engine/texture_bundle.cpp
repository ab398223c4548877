/*
 * Packs named PNG pictures into one string of bytes and reads them back. After the magic come a
 * format byte and a four-byte count; each picture is a two-byte name length, the name, a four-byte
 * size and the data. `FromBytes` checks this frame and notes where each picture lies, and
 * `LoadTexture` decodes one when asked. `Pack` and `FromBytes` must change together.
 */
#include "engine/texture_bundle.h"

#include <limits>
#include <stdexcept>

#include "base/files.h"
#include "base/log.h"
#include "engine/resources.h"

namespace torvane::engine {
namespace {

constexpr std::string_view kMagic = "TVTB";
constexpr unsigned char kFormat = 1;
constexpr size_t kLongestName = std::numeric_limits<uint16_t>::max();

void PutNumber(std::string& out, uint64_t value, int bytes) {
  // Lowest byte first: 258 in two bytes is 2, 1. Higher bits are cut off, so `Pack` checks lengths
  // beforehand.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A cursor over bytes that it does not own and that must outlive it. Every read goes through
// `Take`, which checks the length.
class Reader {
 public:
  Reader(std::string_view bytes, std::string_view name) : bytes_(bytes), name_(name) {}

  uint64_t Number(int bytes) {
    const std::string_view raw = Take(static_cast<size_t>(bytes));
    uint64_t value = 0;
    // Without the cast, a byte from 0x80 up could be negative and fill the higher bits with ones.
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(raw[i]);
    return value;
  }

  std::string_view Take(size_t count) {
    // Compared with what is left, since `at_ + count` could wrap around; `at_` never passes the
    // end.
    if (count > bytes_.size() - at_) Fail("it ends too early");
    const std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    return taken;
  }

  size_t At() const { return at_; }
  [[noreturn]] void Fail(std::string_view problem) const { throw AssetError(name_, 0, problem); }

 private:
  std::string_view bytes_, name_;
  size_t at_ = 0;
};

}  // namespace

std::optional<TextureBundle> TextureBundle::LoadFromFile(const std::filesystem::path& file) {
  auto bytes = ReadFile(file);
  // Only a file that cannot be read gives nothing; malformed contents throw an AssetError.
  if (!bytes) return std::nullopt;
  return FromBytes(std::move(*bytes), file.filename().string());
}

TextureBundle TextureBundle::FromBytes(std::string bytes, std::string_view name) {
  TextureBundle bundle;
  bundle.bytes_ = std::move(bytes);
  bundle.name_ = name;
  // Made after the move, because it views the bundle's own copy of the bytes.
  Reader reader(bundle.bytes_, name);
  if (reader.Take(kMagic.size()) != kMagic) reader.Fail("it is no texture bundle");
  if (reader.Number(1) != kFormat) reader.Fail("its format is not known");
  const uint64_t count = reader.Number(4);
  for (uint64_t i = 0; i < count; ++i) {
    std::string entry(reader.Take(reader.Number(2)));
    const size_t size = reader.Number(4);
    // Offsets stay right when the bundle is moved, where views into a short string would not.
    const size_t start = reader.At();
    // Steps over the picture, and fails if it is cut short; whether it is a PNG shows only in
    // `LoadTexture`.
    reader.Take(size);
    if (entry.empty()) reader.Fail("a picture has no name");
    if (!bundle.entries_.emplace(entry, std::pair(start, size)).second) {
      reader.Fail("the picture '" + entry + "' is there twice");
    }
  }
  return bundle;
}

std::string TextureBundle::Pack(const std::vector<std::pair<std::string, std::string>>& pngs) {
  std::string out(kMagic);
  PutNumber(out, kFormat, 1);
  PutNumber(out, pngs.size(), 4);
  std::map<std::string_view, bool> seen;
  for (const auto& [name, png] : pngs) {
    // Refuses what would not fit the length fields, and the empty or repeated names that
    // `FromBytes` rejects.
    if (name.empty() || name.size() > kLongestName || png.size() > UINT32_MAX ||
        !seen.emplace(name, true).second) {
      throw std::invalid_argument("cannot pack the picture '" + name + "'");
    }
    PutNumber(out, name.size(), 2);
    out += name;
    PutNumber(out, png.size(), 4);
    out += png;
  }
  return out;
}

Texture TextureBundle::LoadTexture(std::string_view name) const {
  const auto entry = entries_.find(name);
  // An unknown name gives an empty texture without a log line, unlike a picture that fails to
  // decode.
  if (entry == entries_.end()) return {};
  const auto [start, size] = entry->second;
  auto bitmap = Bitmap::DecodePng(std::string_view(bytes_).substr(start, size));
  if (!bitmap) {
    LogError("The picture {0} of {1} is no PNG", name, name_);
    return {};
  }
  return Texture(std::move(*bitmap));
}

std::vector<std::string> TextureBundle::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, where] : entries_) names.push_back(name);
  return names;
}

}  // namespace torvane::engine
