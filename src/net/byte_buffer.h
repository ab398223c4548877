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

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvane {

class ByteBuffer {
 public:
  ByteBuffer() = default;

  // Room for `capacity` bytes, none of them written.
  static ByteBuffer Allocate(int32_t capacity);
  // The bytes, all of them written and none read.
  static ByteBuffer Allocate(std::string bytes);

  void WriteByte(uint8_t value) { WriteBigEndian(value, sizeof value); }
  void WriteShort(int16_t value) { WriteUshort(static_cast<uint16_t>(value)); }
  void WriteUshort(uint16_t value) { WriteBigEndian(value, sizeof value); }
  void WriteInt(int32_t value) { WriteUint(static_cast<uint32_t>(value)); }
  void WriteUint(uint32_t value) { WriteBigEndian(value, sizeof value); }
  void WriteLong(int64_t value) { WriteUlong(static_cast<uint64_t>(value)); }
  void WriteUlong(uint64_t value) { WriteBigEndian(value, sizeof value); }
  void WriteFloat(float value) { WriteUint(std::bit_cast<uint32_t>(value)); }
  void WriteDouble(double value) { WriteUlong(std::bit_cast<uint64_t>(value)); }
  void WriteBytes(std::string_view bytes);

  uint8_t ReadByte() { return static_cast<uint8_t>(ReadBigEndian(sizeof(uint8_t))); }
  int16_t ReadShort() { return static_cast<int16_t>(ReadUshort()); }
  uint16_t ReadUshort() { return static_cast<uint16_t>(ReadBigEndian(sizeof(uint16_t))); }
  int32_t ReadInt() { return static_cast<int32_t>(ReadUint()); }
  uint32_t ReadUint() { return static_cast<uint32_t>(ReadBigEndian(sizeof(uint32_t))); }
  int64_t ReadLong() { return static_cast<int64_t>(ReadBigEndian(sizeof(uint64_t))); }
  float ReadFloat() { return std::bit_cast<float>(ReadUint()); }
  double ReadDouble() { return std::bit_cast<double>(ReadBigEndian(sizeof(uint64_t))); }
  // The view lasts until the buffer is next written or discarded from.
  std::string_view ReadBytes(size_t count);

  size_t ReadableBytes() const { return buf_.size() - readIndex_; }
  // Drops the bytes that have been read; the marks move with the rest.
  void DiscardReadByte();
  // Forgets every byte and mark. The capacity stays.
  void Clear();

  // A negative index is ignored. An index past the written bytes leaves nothing to read.
  void SetReaderIndex(int32_t index);
  void MarkReaderIndex() { markReadIndex_ = readIndex_; }
  void ResetReaderIndex() { readIndex_ = std::min(markReadIndex_, buf_.size()); }
  void MarkWriterIndex() { markWriteIndex_ = buf_.size(); }
  // Takes back what was written since the mark.
  void ResetWriteIndex();

  // Everything written and not discarded, read or not.
  const std::string& ToArray() const { return buf_; }

  // What the buffer has room for. It doubles, to twice the power of two (from 8) that holds what is
  // needed: 2048 bytes that must take one more grow to 4096.
  int32_t GetCapacity() const { return capacity_; }
  static int64_t FixLength(int64_t length);

 private:
  void WriteBigEndian(uint64_t value, size_t size);
  uint64_t ReadBigEndian(size_t size);
  void MakeRoom(size_t count);

  std::string buf_;  // The written bytes.
  size_t readIndex_ = 0;
  size_t markReadIndex_ = 0;
  size_t markWriteIndex_ = 0;
  // The room that the buffer keeps, which a discard shrinks, and the capacity, which it does not.
  size_t storage_ = 0;
  int32_t capacity_ = 0;
};

}  // namespace torvane
