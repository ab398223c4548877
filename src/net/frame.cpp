/*
 * Builds outgoing frames and cuts the incoming byte stream back into messages. A frame is a type
 * byte, a two-byte id, a four-byte body length and the body, all big-endian. FrameReader takes
 * bytes through Append, and Next is then called until it returns nothing. Its status and the
 * header fields read so far outlast each call, so a frame may arrive in pieces of any size. Bodies
 * are held uncompressed in SocketData, and gzip applies only on the wire.
 */
#include "net/frame.h"

#include <algorithm>
#include <utility>

#include "base/gzip.h"
#include "base/log.h"

namespace torvane {

SocketData SocketData::BuildWithPbData(int16_t msgId, std::string pbByteDatas) {
  // Braced initialisers are evaluated left to right, so the size is read before the string is
  // moved from.
  return {pbByteDatas.size() >= ZIP_LENGTH ? kGzip : kPlain, msgId, std::move(pbByteDatas)};
}

SocketData SocketData::BuildWithSocketData(uint8_t msgType, int16_t msgId,
                                           std::string_view byteDatas) {
  if (msgType != kGzip) return {msgType, msgId, std::string(byteDatas)};
  // The limit bounds the unpacked size, which the length in the frame says nothing about.
  auto plain = Gunzip(byteDatas, kMaxBody);
  if (!plain) throw FramingError("Handle Data Error.Gzip:" + std::to_string(msgId));
  return {msgType, msgId, std::move(*plain)};
}

std::string SocketData::byteArray() const {
  const std::string byteDatas = msgType == kGzip ? Gzip(pbByteDatas) : pbByteDatas;
  ByteBuffer frame;
  frame.WriteByte(msgType);
  frame.WriteShort(msgId);
  // The length counts the bytes sent, after any compression. A plain body of 10 bytes makes a
  // frame of 17.
  frame.WriteInt(static_cast<int32_t>(byteDatas.size()));
  frame.WriteBytes(byteDatas);
  return frame.ToArray();
}

void FrameReader::Append(std::string_view bytes) {
  handleBuffer_.DiscardReadByte();
  handleBuffer_.WriteBytes(bytes);
}

// Whatever part of an unwanted body has come goes at once.
void FrameReader::Skip() {
  // With 1000 bytes to skip and 300 waiting, 300 go now and 700 remain for later calls.
  const size_t count = std::min(length_, handleBuffer_.ReadableBytes());
  handleBuffer_.ReadBytes(count);
  length_ -= count;
  if (length_ == 0) {
    skipping_ = false;
    readerStatus_ = ReaderStatus::TYPE;
  }
}

size_t FrameReader::BytesNeeded() const {
  switch (readerStatus_) {
    case ReaderStatus::TYPE:
      return sizeof(uint8_t);
    case ReaderStatus::ID:
      return sizeof(int16_t);
    case ReaderStatus::LENGTH:
      return sizeof(int32_t);
    case ReaderStatus::CONTENT:
      break;
  }
  // One byte is enough to go on skipping, so an unwanted body never has to gather whole. An empty
  // one needs none, which lets Next finish it at once.
  return skipping_ ? std::min<size_t>(length_, 1) : length_;
}

std::optional<SocketData> FrameReader::Next() {
  while (handleBuffer_.ReadableBytes() >= BytesNeeded()) {
    switch (readerStatus_) {
      case ReaderStatus::TYPE:
        msgType_ = handleBuffer_.ReadByte();
        if (msgType_ != SocketData::kPlain && msgType_ != SocketData::kGzip) {
          throw FramingError("Handle Data Error.Msg Type:" + std::to_string(msgType_));
        }
        readerStatus_ = ReaderStatus::ID;
        break;
      case ReaderStatus::ID:
        msgId_ = handleBuffer_.ReadShort();
        readerStatus_ = ReaderStatus::LENGTH;
        break;
      case ReaderStatus::LENGTH: {
        const int32_t declared = handleBuffer_.ReadInt();
        // Checked before the cast and before any waiting: a negative length would turn into a huge
        // unsigned one. std::cmp_greater compares by value across signedness.
        if (declared < 0 || std::cmp_greater(declared, SocketData::kMaxBody)) {
          throw FramingError("Handle Data Error.Length:" + std::to_string(declared));
        }
        length_ = static_cast<size_t>(declared);
        readerStatus_ = ReaderStatus::CONTENT;
        // Without a `keeps_` function every message is kept.
        skipping_ = keeps_ && !keeps_(msgId_);
        // The insertion succeeds only the first time for an id, so each dropped id is logged once.
        if (skipping_ && droppedIds_.insert(msgId_).second) {
          LogDebug("no function for net msg:{0}; its messages are dropped", msgId_);
        }
        break;
      }
      case ReaderStatus::CONTENT:
        if (skipping_) {
          Skip();
          break;
        }
        // Set before the body is unpacked, so the reader already expects a new frame if unpacking
        // throws.
        readerStatus_ = ReaderStatus::TYPE;
        // No bytes are no gzip stream, but they are an empty body of either type.
        if (length_ == 0) return SocketData{msgType_, msgId_, {}};
        // The view into the buffer is copied or unpacked here, before a later Append can
        // invalidate it.
        return SocketData::BuildWithSocketData(msgType_, msgId_, handleBuffer_.ReadBytes(length_));
    }
  }
  return std::nullopt;
}

}  // namespace torvane
