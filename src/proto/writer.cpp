/*
 * Appends fields to one growing buffer, of which the first size_ bytes are written and the rest is
 * spare room. A put reserves the most it could need, writes through a raw pointer and commits the
 * end it reached, so the steps must keep that order. Nested messages are written in place between
 * StartMessage and EndMessage, which fills in the length once it is known.
 */
#include "proto/writer.h"

#include <algorithm>
#include <cstring>
#include <protozero/varint.hpp>
#include <utility>

#include "proto/codec_error.h"

namespace torvane::proto {
namespace {

// Room for a header and a varint behind it.
constexpr std::size_t kFieldRoom = 2 * protozero::max_varint_length;

char* PutVarint(char* out, std::uint64_t value) {
  return out + protozero::add_varint_to_buffer(out, value);
}

char* PutHeader(char* out, std::uint32_t field, WireType type) {
  // Field 1 as Delimited gives 1 << 3 | 2 = 10, one byte; from field 16 on the header takes two.
  return PutVarint(out, field << kWireTypeBits | static_cast<std::uint32_t>(type));
}

}  // namespace

inline char* Writer::Reserve(std::size_t count) {
  // Growing may move the buffer, so a pointer from an earlier call must not be used after this
  // one. With 100 bytes written and 20 asked for, a full buffer grows to 240.
  if (buffer_.size() - size_ < count) [[unlikely]] {
    buffer_.resize(2 * (size_ + count));
  }
  return buffer_.data() + size_;
}

inline void Writer::Commit(const char* end) {
  size_ = static_cast<std::size_t>(end - buffer_.data());
}

void Writer::Int64(std::uint32_t field, std::int64_t value) {
  char* out = PutHeader(Reserve(kFieldRoom), field, WireType::Varint);
  // A negative value is sign-extended to 64 bits and takes ten bytes, even when it came in through
  // Int32.
  Commit(PutVarint(out, static_cast<std::uint64_t>(value)));
}

void Writer::Float(std::uint32_t field, float value) {
  char* out = PutHeader(Reserve(kFieldRoom), field, WireType::Fixed32);
  std::memcpy(out, &value, sizeof value);
  Commit(out + sizeof value);
}

void Writer::Bytes(std::uint32_t field, std::string_view bytes) {
  char* out = PutHeader(Reserve(kFieldRoom + bytes.size()), field, WireType::Delimited);
  Commit(std::copy(bytes.begin(), bytes.end(), PutVarint(out, bytes.size())));
}

void Writer::Append(std::string_view bytes) {
  Commit(std::copy(bytes.begin(), bytes.end(), Reserve(bytes.size())));
}

// Nearly every record is shorter than 128 bytes, so one byte is left for the length and the few
// longer ones are moved afterwards. That saves measuring each message before writing it.
std::size_t Writer::StartMessage(std::uint32_t field) {
  Commit(PutHeader(Reserve(kFieldRoom), field, WireType::Delimited) + 1);
  return size_;
}

void Writer::EndMessage(std::size_t start) {
  const std::size_t length = size_ - start;
  // A body of 127 bytes fits the one length byte, so nothing moves; one of 300 needs two, so extra
  // is 1.
  const auto extra = static_cast<std::size_t>(protozero::length_of_varint(length) - 1);
  if (extra > 0) {
    // Room is made before the addresses for the move are taken, since Reserve may reallocate. The
    // two ranges overlap, hence memmove.
    Commit(Reserve(extra) + extra);
    std::memmove(buffer_.data() + start + extra, buffer_.data() + start, length);
  }
  PutVarint(buffer_.data() + start - 1, length);
}

std::string Writer::Take() {
  // Cuts off the spare room and zeroes size_ in one step, so that it matches the empty buffer left
  // behind.
  buffer_.resize(std::exchange(size_, 0));
  return std::exchange(buffer_, {});
}

void Writer::ThrowNull(std::uint32_t field) {
  throw CodecError("the list in field " + std::to_string(field) + " holds a null");
}

}  // namespace torvane::proto
