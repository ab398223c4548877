/*
 * Unpacks a zip archive in one forward pass over its local headers. DecompressByHeaders reads a
 * header, resolves the name inside the folder, and sends the entry's data through CopyStored or
 * Inflate into a Sink, which writes the file and keeps a running CRC. Each step must leave the
 * stream exactly at the next one's first byte, because nothing else tells where the next header
 * starts. Trouble of any kind goes through Fail as an exception, and files written before it stay
 * where they are.
 */
#include "platform/zip_headers.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace torvane::platform {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kDescriptor = 0x08074b50;
// The fixed part of a header; the name and an extra field, both of variable length, come after it.
constexpr size_t kHeaderSize = 30;
constexpr size_t kBlockSize = 16384;
constexpr uint16_t kEncrypted = 1;
// With this flag the CRC and sizes stand in a descriptor behind the data.
constexpr uint16_t kSizesFollow = 8;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

uint16_t Le16(const unsigned char* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }
uint32_t Le32(const unsigned char* bytes) { return uint32_t(Le16(bytes) | Le16(bytes + 2) << 16); }

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(why); }

// Where an entry's bytes go: its file, or nowhere for a folder or a nameless entry.
class Sink {
 public:
  explicit Sink(const std::optional<Path>& file) {
    if (!file) return;
    std::error_code error;
    fs::create_directories(file->parent_path(), error);
    file_.open(*file, std::ios::binary | std::ios::trunc);
    if (!file_) Fail("cannot write " + file->string());
  }

  void Write(const char* bytes, size_t count) {
    // Counted even when there is no file, so the data of a folder or nameless entry is checked
    // too.
    crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(count));
    if (file_.is_open() && !file_.write(bytes, static_cast<std::streamsize>(count))) {
      Fail("cannot write an entry");
    }
  }

  uint32_t Crc() const { return static_cast<uint32_t>(crc_); }

  void Close() {
    if (!file_.is_open()) return;
    // Closing flushes the buffer, so a full disk may show only now.
    file_.close();
    if (!file_) Fail("cannot write an entry");
  }

 private:
  std::ofstream file_;
  uLong crc_ = crc32(0, nullptr, 0);
};

void CopyStored(std::istream& in, Sink& sink, uint32_t size) {
  std::array<char, kBlockSize> block;
  for (uint32_t left = size; left > 0;) {
    // An entry of 40000 bytes is copied as 16384, 16384 and 7232.
    const auto want = std::min<uint32_t>(left, block.size());
    if (!in.read(block.data(), want)) Fail("an entry is cut off");
    sink.Write(block.data(), want);
    left -= want;
  }
}

// Without `packed`, the entry ends where its deflated stream says it does.
void Inflate(std::istream& in, Sink& sink, std::optional<uint32_t> packed) {
  z_stream stream{};
  // Negative window bits select a raw deflate stream, without the zlib header and checksum, which
  // is how zip stores it.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) Fail("cannot inflate");
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> done(&stream, inflateEnd);
  const std::streamoff start = in.tellg();
  uint64_t left = packed.value_or(UINT64_MAX);
  std::array<char, kBlockSize> input, output;
  for (int result = Z_OK; result != Z_STREAM_END;) {
    if (stream.avail_in == 0) {
      in.read(input.data(), static_cast<std::streamsize>(std::min<uint64_t>(input.size(), left)));
      const auto count = static_cast<uInt>(in.gcount());
      // Either the file has ended or `packed` bytes are used up, and the deflated stream is still
      // not complete.
      if (count == 0) Fail("an entry is cut off");
      left -= count;
      stream.next_in = reinterpret_cast<Bytef*>(input.data());
      stream.avail_in = count;
    }
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = output.size();
    result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) Fail("an entry is damaged");
    sink.Write(output.data(), output.size() - stream.avail_out);
  }
  // The last read may have run into the end of the file; without clearing that state, tellg()
  // would give -1 and the seek would not work.
  in.clear();
  // What was read past the stream's end belongs to what follows it.
  const std::streamoff next = packed ? start + std::streamoff{*packed}
                                     : std::streamoff(in.tellg()) - std::streamoff{stream.avail_in};
  in.seekg(next);
}

// The descriptor after an entry whose sizes were not known in front of it; gives its CRC.
uint32_t ReadDescriptor(std::istream& in) {
  std::array<unsigned char, 16> bytes;
  if (!in.read(reinterpret_cast<char*>(bytes.data()), 12)) Fail("an entry is cut off");
  // The signature is optional. Without it the 12 bytes are the CRC and two sizes; with it the CRC
  // is the second word and 4 more bytes belong to the descriptor.
  if (Le32(bytes.data()) != kDescriptor) return Le32(bytes.data());
  if (!in.read(reinterpret_cast<char*>(bytes.data()) + 12, 4)) Fail("an entry is cut off");
  return Le32(bytes.data() + 4);
}

}  // namespace

int DecompressByHeaders(const Path& zipFile, const Path& folder, int& progress) {
  progress = 0;
  std::ifstream in(zipFile, std::ios::binary);
  if (!in) Fail("cannot open " + zipFile.string());
  std::error_code error;
  const auto total = static_cast<int64_t>(fs::file_size(zipFile, error));
  fs::create_directories(folder, error);

  int entries = 0;
  // The loop ends at the first block that is not a local header, normally the archive's directory.
  for (std::array<unsigned char, kHeaderSize> header;
       in.read(reinterpret_cast<char*>(header.data()), header.size()) &&
       Le32(header.data()) == kLocalHeader;) {
    const uint16_t flags = Le16(&header[6]), method = Le16(&header[8]);
    const uint32_t crc = Le32(&header[14]), packed = Le32(&header[18]);
    std::string name(Le16(&header[26]), '\0');
    if (!in.read(name.data(), std::ssize(name))) Fail("an entry is cut off");
    in.ignore(Le16(&header[28]));
    if (flags & kEncrypted) Fail("an entry is encrypted");
    const bool sizesFollow = flags & kSizesFollow;
    // Stored data has no end mark of its own, so without a size the next header could not be
    // found.
    if (sizesFollow && method != kDeflated) Fail("a stored entry does not give its size");

    std::optional<Path> target;
    if (!name.empty()) {
      target = JoinInside(folder, name);
      if (!target) Fail("an entry lies outside the folder: " + name);
    }
    const bool isFolder = name.ends_with('/');
    if (target && isFolder) {
      fs::create_directories(*target, error);
      if (!fs::is_directory(*target)) Fail("cannot create " + target->string());
    }
    // Data is read even when it goes nowhere, to bring the stream to the next header.
    Sink sink(isFolder ? std::nullopt : target);
    if (method == kStored) {
      CopyStored(in, sink, packed);
    } else if (method == kDeflated) {
      Inflate(in, sink, sizesFollow ? std::nullopt : std::optional(packed));
    } else {
      Fail("an entry is packed in an unknown way");
    }
    sink.Close();
    // The descriptor can be read only now, with the stream just behind the data.
    if (sink.Crc() != (sizesFollow ? ReadDescriptor(in) : crc)) Fail("an entry is damaged");
    ++entries;
    // 64-bit arithmetic keeps the product from overflowing: 50 MB of 200 MB gives 25. If the
    // file's size is unknown, total is -1 and progress stays 0 until the end.
    if (total > 0) progress = static_cast<int>(static_cast<int64_t>(in.tellg()) * 100 / total);
  }
  if (entries == 0) Fail("not a zip archive");
  progress = 100;
  return 1;
}

}  // namespace torvane::platform
