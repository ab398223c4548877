// A growable big-endian byte buffer: frames are built in one, and received bytes wait in one until
// they make a whole frame.
//
//   ByteBuffer buffer;
//   buffer.WriteShort(256);
//   if (buffer.ReadableBytes() >= 2) id = buffer.ReadShort();
//
// A read past the written bytes throws std::out_of_range and consumes nothing. A buffer belongs to
// one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvane {

class ByteBuffer {
 public:
  void WriteByte(uint8_t value) { WriteBigEndian(value, sizeof value); }
  void WriteShort(int16_t value) { WriteBigEndian(static_cast<uint16_t>(value), sizeof value); }
  void WriteInt(int32_t value) { WriteBigEndian(static_cast<uint32_t>(value), sizeof value); }
  void WriteBytes(std::string_view bytes) { buf_.append(bytes); }

  uint8_t ReadByte() { return static_cast<uint8_t>(ReadBigEndian(sizeof(uint8_t))); }
  int16_t ReadShort() { return static_cast<int16_t>(ReadBigEndian(sizeof(int16_t))); }
  int32_t ReadInt() { return static_cast<int32_t>(ReadBigEndian(sizeof(int32_t))); }
  // The view lasts until the buffer is next written or discarded from.
  std::string_view ReadBytes(size_t count);

  size_t ReadableBytes() const { return buf_.size() - readIndex_; }
  // Drops the bytes that have been read.
  void DiscardReadByte();
  // Everything written and not discarded, read or not.
  const std::string& ToArray() const { return buf_; }

 private:
  void WriteBigEndian(uint32_t value, size_t size);
  uint32_t ReadBigEndian(size_t size);

  std::string buf_;
  size_t readIndex_ = 0;
};

}  // namespace torvane
