// The frame in which every message travels: a type byte (0 plain, 8 gzip), a signed 16-bit message
// id and a signed 32-bit body length, all big-endian, then the body.
//
//   socket.Send(SocketData::BuildWithPbData(id, body).byteArray());
//
//   reader.Append(received);
//   while (auto message = reader.Next()) Deliver(std::move(*message));
//
// Nothing here is shared: a reader belongs to one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "net/byte_buffer.h"

namespace torvane {

// Bytes that cannot be a frame.
class FramingError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// One message.
struct SocketData {
  static constexpr uint8_t kPlain = 0;
  static constexpr uint8_t kGzip = 8;
  // A body of this many bytes or more is sent compressed.
  static constexpr size_t ZIP_LENGTH = 1024;
  // No body is larger than this, as sent or once decompressed.
  static constexpr size_t kMaxBody = size_t{64} << 20;

  static SocketData BuildWithPbData(int16_t msgId, std::string pbByteDatas);
  // From a frame's fields; throws FramingError when the body does not decompress.
  static SocketData BuildWithSocketData(uint8_t msgType, int16_t msgId, std::string_view byteDatas);

  // The whole frame.
  std::string byteArray() const;

  uint8_t msgType = kPlain;
  int16_t msgId = 0;
  std::string pbByteDatas;  // The plain encoding, whatever `msgType` says.
};

// Cuts a stream into messages, however its bytes were split or glued on the way.
class FrameReader {
 public:
  // Says whether the messages of an id are wanted; null wants all.
  using Keeps = bool (*)(int16_t msgId);

  FrameReader() = default;
  // The bodies of unwanted messages are dropped as they arrive, so that they cost their header.
  explicit FrameReader(Keeps keeps) : keeps_(keeps) {}

  void Append(std::string_view bytes);

  // The next whole message, or none until more bytes arrive. Throws FramingError having consumed
  // the bad field or body, so a caller that wants to can read on behind it.
  std::optional<SocketData> Next();

  // The bytes taken in but not yet made into messages.
  size_t Held() const { return handleBuffer_.ReadableBytes(); }

 private:
  enum class ReaderStatus { TYPE, ID, LENGTH, CONTENT };

  size_t BytesNeeded() const;
  void Skip();

  Keeps keeps_ = nullptr;
  ByteBuffer handleBuffer_;
  ReaderStatus readerStatus_ = ReaderStatus::TYPE;
  uint8_t msgType_ = 0;
  int16_t msgId_ = 0;
  size_t length_ = 0;
  // The body being read is unwanted; `length_` counts down what is left of it.
  bool skipping_ = false;
  std::set<int16_t> droppedIds_;  // Each is logged once.
};

}  // namespace torvane
