/*
 * Keeps the written bytes in one string, with a read index that moves through it while writes
 * append at the end. Room is only counted, in `storage_` and `capacity_`; the string manages its
 * own memory. All typed reads and writes pass through the two big-endian helpers, and so through
 * the bounds check in ReadBytes and the growth check in MakeRoom.
 */
#include "net/byte_buffer.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace torvane {
namespace {

constexpr int64_t kMaxCapacity = int64_t{1} << 30;

}  // namespace

ByteBuffer ByteBuffer::Allocate(int32_t capacity) {
  ByteBuffer buffer;
  buffer.capacity_ = std::max(capacity, 0);
  buffer.storage_ = static_cast<size_t>(buffer.capacity_);
  return buffer;
}

ByteBuffer ByteBuffer::Allocate(std::string bytes) {
  // The check comes before the size is narrowed to 32 bits below.
  if (std::ssize(bytes) > kMaxCapacity) throw std::length_error("a byte buffer of over 1 GiB");
  ByteBuffer buffer;
  buffer.buf_ = std::move(bytes);
  buffer.storage_ = buffer.buf_.size();
  buffer.capacity_ = static_cast<int32_t>(buffer.storage_);
  return buffer;
}

// Rounds up to a power of two: 3 gives 8, 100 gives 128, and 128 stays 128.
int64_t ByteBuffer::FixLength(int64_t length) {
  if (length <= 2) return 2;
  return std::max<int64_t>(8, static_cast<int64_t>(std::bit_ceil(static_cast<uint64_t>(length))));
}

void ByteBuffer::MakeRoom(size_t count) {
  const auto current = static_cast<int64_t>(storage_);
  const auto future = static_cast<int64_t>(buf_.size() + count);
  if (future <= current) return;
  // Doubling the present room is tried first. From 8, a need of 12 gives 16, while a need of 100
  // gives 2 * 128 = 256.
  int64_t size = 2 * FixLength(current);
  if (size < future) size = 2 * FixLength(future);
  // Throws before either counter changes and before WriteBytes appends, so the buffer stays as it
  // was.
  if (size > kMaxCapacity) throw std::length_error("a byte buffer would grow past 1 GiB");
  storage_ = static_cast<size_t>(size);
  capacity_ = static_cast<int32_t>(size);
}

void ByteBuffer::WriteBytes(std::string_view bytes) {
  if (bytes.empty()) return;
  MakeRoom(bytes.size());
  buf_.append(bytes);
}

std::string_view ByteBuffer::ReadBytes(size_t count) {
  if (count > ReadableBytes()) throw std::out_of_range("read past the end of a byte buffer");
  const auto bytes = std::string_view(buf_).substr(readIndex_, count);
  readIndex_ += count;
  return bytes;
}

void ByteBuffer::DiscardReadByte() {
  const size_t read = readIndex_;
  if (read == 0) return;
  // A fresh string, so that one large frame does not keep its memory for good.
  buf_.substr(read).swap(buf_);
  // Room of 16 with 6 bytes read becomes 10, and the next growth is reckoned from 10.
  storage_ -= std::min(read, storage_);
  readIndex_ = 0;
  markReadIndex_ = markReadIndex_ >= read ? markReadIndex_ - read : read;
  markWriteIndex_ = markWriteIndex_ >= 2 * read ? markWriteIndex_ - read : buf_.size();
}

void ByteBuffer::Clear() {
  buf_.clear();
  readIndex_ = markReadIndex_ = markWriteIndex_ = 0;
}

void ByteBuffer::SetReaderIndex(int32_t index) {
  if (index >= 0) readIndex_ = std::min(static_cast<size_t>(index), buf_.size());
}

void ByteBuffer::ResetWriteIndex() {
  // The minimum keeps resize from adding zero bytes when the mark lies past the end.
  buf_.resize(std::min(markWriteIndex_, buf_.size()));
  readIndex_ = std::min(readIndex_, buf_.size());
}

// The highest byte goes first: 0x0102 in two bytes is written as 0x01, then 0x02.
void ByteBuffer::WriteBigEndian(uint64_t value, size_t size) {
  char bytes[sizeof value];
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>(value >> ((size - 1 - i) * CHAR_BIT));
  }
  WriteBytes({bytes, size});
}

uint64_t ByteBuffer::ReadBigEndian(size_t size) {
  uint64_t value = 0;
  // The cast to unsigned matters where char is signed: a byte of 0xFF would otherwise extend its
  // sign over the bytes already read.
  for (const char byte : ReadBytes(size)) value = value << CHAR_BIT | static_cast<uint8_t>(byte);
  return value;
}

}  // namespace torvane
