#include "net/byte_buffer.h"

#include <climits>
#include <stdexcept>

namespace torvane {

std::string_view ByteBuffer::ReadBytes(size_t count) {
  if (count > ReadableBytes()) throw std::out_of_range("read past the end of a byte buffer");
  const auto bytes = std::string_view(buf_).substr(readIndex_, count);
  readIndex_ += count;
  return bytes;
}

void ByteBuffer::DiscardReadByte() {
  if (readIndex_ == 0) return;
  // A fresh string, so that one large frame does not keep its storage for good.
  buf_.substr(readIndex_).swap(buf_);
  readIndex_ = 0;
}

void ByteBuffer::WriteBigEndian(uint32_t value, size_t size) {
  while (size-- > 0) buf_.push_back(static_cast<char>(value >> (size * CHAR_BIT)));
}

uint32_t ByteBuffer::ReadBigEndian(size_t size) {
  uint32_t value = 0;
  for (const char byte : ReadBytes(size)) value = value << CHAR_BIT | static_cast<uint8_t>(byte);
  return value;
}

}  // namespace torvane
