/*
 * Pins down a buffer that appends at a write index and reads from a read index of its own, over
 * storage that grows when needed. Reading moves only the read index, so ToArray still returns
 * bytes already read until a discard drops them. Marks store either index for a later reset.
 */
#include "net/byte_buffer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

using namespace std::string_literals;

TEST(ByteBuffer, WritesEveryTypeMostSignificantByteFirst) {
  ByteBuffer buffer;
  buffer.WriteShort(-2);
  buffer.WriteUshort(0x1234);
  // In two's complement this is ffff9014, so the sign fills the upper bytes.
  buffer.WriteInt(-28652);
  buffer.WriteUint(0x89abcdef);
  buffer.WriteLong(-1);
  buffer.WriteUlong(0x0102030405060708);
  buffer.WriteFloat(1.5f);
  buffer.WriteDouble(-2.0);
  // The s suffix keeps the zero bytes; a plain literal would end at the first of them.
  EXPECT_EQ(
      buffer.ToArray(),
      "\xff\xfe\x12\x34\xff\xff\x90\x14\x89\xab\xcd\xef"s + std::string(8, '\xff') +
          "\x01\x02\x03\x04\x05\x06\x07\x08\x3f\xc0\x00\x00\xc0\x00\x00\x00\x00\x00\x00\x00"s);

  EXPECT_EQ(buffer.ReadShort(), -2);
  EXPECT_EQ(buffer.ReadUshort(), 0x1234);
  EXPECT_EQ(buffer.ReadInt(), -28652);
  EXPECT_EQ(buffer.ReadUint(), 0x89abcdefU);
  EXPECT_EQ(buffer.ReadLong(), -1);
  EXPECT_EQ(buffer.ReadLong(), 0x0102030405060708);
  EXPECT_EQ(buffer.ReadFloat(), 1.5f);
  EXPECT_EQ(buffer.ReadDouble(), -2.0);
  EXPECT_EQ(buffer.ReadableBytes(), 0U);
  EXPECT_EQ(buffer.ToArray().size(), 40U);  // Still from the start.
}

TEST(ByteBuffer, AShortReadThrowsAndConsumesNothing) {
  ByteBuffer buffer = ByteBuffer::Allocate("\x01\x02\x03"s);
  EXPECT_THROW(buffer.ReadInt(), std::out_of_range);
  EXPECT_THROW(buffer.ReadBytes(4), std::out_of_range);
  EXPECT_EQ(buffer.ReadableBytes(), 3U);
  EXPECT_EQ(buffer.ReadByte(), 1);
}

TEST(ByteBuffer, GrowsToTwiceAPowerOfTwo) {
  // The sizes are powers of two, but 3 takes 8, not 4.
  for (const auto [length, fixed] :
       {std::pair{0, 2}, {2, 2}, {3, 8}, {8, 8}, {9, 16}, {1048, 2048}}) {
    EXPECT_EQ(ByteBuffer::FixLength(length), fixed) << length;
  }
  // One byte over 2048 doubles it. From 10, the doubled 16 is only 32, too little for 100, so the
  // need itself is rounded to 128 and doubled to 256. 1048 rounds to 2048 and doubles to 4096,
  // enough for 3096. An exact fit does not grow.
  const struct {
    int capacity, filled, added, grown;
  } cases[] = {{2048, 2048, 1, 4096}, {10, 0, 100, 256}, {1048, 1048, 2048, 4096}, {16, 0, 16, 16}};
  for (const auto& [capacity, filled, added, grown] : cases) {
    ByteBuffer buffer = ByteBuffer::Allocate(capacity);
    buffer.WriteBytes(std::string(filled, 'a'));
    buffer.WriteBytes(std::string(added, 'b'));
    EXPECT_EQ(buffer.GetCapacity(), grown) << capacity << "+" << filled << "+" << added;
    EXPECT_EQ(buffer.ReadableBytes(), static_cast<size_t>(filled + added));
  }
}

TEST(ByteBuffer, DiscardingKeepsTheCapacityAndMovesTheMarks) {
  ByteBuffer buffer = ByteBuffer::Allocate(2048);
  buffer.WriteBytes(std::string(2048, 'a'));
  // Nothing has been read yet, so nothing is dropped.
  buffer.DiscardReadByte();
  EXPECT_EQ(buffer.ReadableBytes(), 2048U);

  buffer.ReadBytes(7);
  // This mark stands at 7 and moves to 0 when the 7 read bytes are dropped, so the reset below
  // brings back all 2041.
  buffer.MarkReaderIndex();
  buffer.MarkWriterIndex();
  buffer.DiscardReadByte();
  EXPECT_EQ(buffer.ToArray().size(), 2041U);
  EXPECT_EQ(buffer.GetCapacity(), 2048);
  buffer.ReadBytes(10);
  buffer.ResetReaderIndex();
  EXPECT_EQ(buffer.ReadableBytes(), 2041U);
  // Growth counts from the storage that the discard left.
  buffer.WriteLong(0);
  // 2041 + 8 is 2049, one byte too many for 2048.
  EXPECT_EQ(buffer.GetCapacity(), 4096);
}

TEST(ByteBuffer, MarksTakeBackReadsAndWrites) {
  ByteBuffer buffer;
  buffer.WriteBytes("abc");
  buffer.MarkWriterIndex();
  buffer.WriteBytes("de");
  buffer.ResetWriteIndex();
  EXPECT_EQ(buffer.ToArray(), "abc");

  EXPECT_EQ(buffer.ReadByte(), 'a');
  buffer.MarkReaderIndex();
  EXPECT_EQ(buffer.ReadByte(), 'b');
  buffer.ResetReaderIndex();
  EXPECT_EQ(buffer.ReadByte(), 'b');

  // A negative index is ignored, so one byte is still left; an index past the end, as 99 below,
  // stops at the end.
  buffer.SetReaderIndex(-1);
  EXPECT_EQ(buffer.ReadableBytes(), 1U);
  buffer.SetReaderIndex(0);
  EXPECT_EQ(buffer.ReadableBytes(), 3U);
  buffer.SetReaderIndex(99);
  EXPECT_EQ(buffer.ReadableBytes(), 0U);

  const int capacity = buffer.GetCapacity();
  buffer.Clear();
  EXPECT_EQ(buffer.ReadableBytes(), 0U);
  EXPECT_EQ(buffer.ToArray(), "");
  EXPECT_EQ(buffer.GetCapacity(), capacity);
}

}  // namespace
}  // namespace torvane
