#include "base/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace torvane {
namespace {

constexpr int kGzipWindowBits = MAX_WBITS + 16;  // zlib's way to ask for the gzip wrapper.
constexpr int kMemoryLevel = 8;
constexpr size_t kMaxInput = std::numeric_limits<int>::max();
constexpr size_t kBlockSize = 16 * 1024;

using StreamCloser = std::unique_ptr<z_stream, int (*)(z_stream*)>;

z_stream StreamOver(std::string_view bytes) {
  z_stream stream{};
  stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  return stream;
}

}  // namespace

std::string Gzip(std::string_view bytes) {
  if (bytes.size() > kMaxInput) throw std::length_error("too much to compress at once");
  z_stream stream = StreamOver(bytes);
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  const StreamCloser closer(&stream, deflateEnd);
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("compression failed");
  out.resize(stream.total_out);
  return out;
}

std::optional<std::string> Gunzip(std::string_view bytes, size_t maxSize) {
  if (bytes.size() > kMaxInput) return std::nullopt;
  z_stream stream = StreamOver(bytes);
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
  const StreamCloser closer(&stream, inflateEnd);
  std::string out;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    char block[kBlockSize];
    stream.next_out = reinterpret_cast<Bytef*>(block);
    stream.avail_out = kBlockSize;
    status = inflate(&stream, Z_NO_FLUSH);
    if ((status != Z_OK && status != Z_STREAM_END) || stream.total_out > maxSize) {
      return std::nullopt;
    }
    out.append(block, kBlockSize - stream.avail_out);
  }
  return out;
}

}  // namespace torvane
