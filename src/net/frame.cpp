#include "net/frame.h"

#include <utility>

#include "base/gzip.h"

namespace torvane {

SocketData SocketData::BuildWithPbData(int16_t msgId, std::string pbByteDatas) {
  return {pbByteDatas.size() >= ZIP_LENGTH ? kGzip : kPlain, msgId, std::move(pbByteDatas)};
}

SocketData SocketData::BuildWithSocketData(uint8_t msgType, int16_t msgId,
                                           std::string_view byteDatas) {
  if (msgType != kGzip) return {msgType, msgId, std::string(byteDatas)};
  auto plain = Gunzip(byteDatas, kMaxBody);
  if (!plain) throw FramingError("Handle Data Error.Gzip:" + std::to_string(msgId));
  return {msgType, msgId, std::move(*plain)};
}

std::string SocketData::byteArray() const {
  const std::string byteDatas = msgType == kGzip ? Gzip(pbByteDatas) : pbByteDatas;
  ByteBuffer frame;
  frame.WriteByte(msgType);
  frame.WriteShort(msgId);
  frame.WriteInt(static_cast<int32_t>(byteDatas.size()));
  frame.WriteBytes(byteDatas);
  return frame.ToArray();
}

void FrameReader::Append(std::string_view bytes) {
  handleBuffer.DiscardReadByte();
  handleBuffer.WriteBytes(bytes);
}

size_t FrameReader::BytesNeeded() const {
  switch (readerStatus) {
    case ReaderStatus::TYPE:
      return sizeof(uint8_t);
    case ReaderStatus::ID:
      return sizeof(int16_t);
    case ReaderStatus::LENGTH:
      return sizeof(int32_t);
    case ReaderStatus::CONTENT:
      break;
  }
  return length;
}

std::optional<SocketData> FrameReader::Next() {
  while (handleBuffer.ReadableBytes() >= BytesNeeded()) {
    switch (readerStatus) {
      case ReaderStatus::TYPE:
        msgType = handleBuffer.ReadByte();
        if (msgType != SocketData::kPlain && msgType != SocketData::kGzip) {
          throw FramingError("Handle Data Error.Msg Type:" + std::to_string(msgType));
        }
        readerStatus = ReaderStatus::ID;
        break;
      case ReaderStatus::ID:
        msgId = handleBuffer.ReadShort();
        readerStatus = ReaderStatus::LENGTH;
        break;
      case ReaderStatus::LENGTH: {
        const int32_t declared = handleBuffer.ReadInt();
        if (declared < 0 || std::cmp_greater(declared, SocketData::kMaxBody)) {
          throw FramingError("Handle Data Error.Length:" + std::to_string(declared));
        }
        length = static_cast<size_t>(declared);
        readerStatus = ReaderStatus::CONTENT;
        break;
      }
      case ReaderStatus::CONTENT:
        readerStatus = ReaderStatus::TYPE;
        // No bytes are no gzip stream, but they are an empty body of either type.
        if (length == 0) return SocketData{msgType, msgId, {}};
        return SocketData::BuildWithSocketData(msgType, msgId, handleBuffer.ReadBytes(length));
    }
  }
  return std::nullopt;
}

}  // namespace torvane
