// Any bytes, split anywhere, give the same messages and errors as in one piece, and every message
// survives being framed again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "net/frame.h"

namespace torvane {
namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckRoundTrip(const SocketData& message) {
  FrameReader reader;
  // Framed anew and read by a fresh reader, so that nothing left over in the first one can help.
  reader.Append(SocketData::BuildWithPbData(message.msgId, message.pbByteDatas).byteArray());
  const auto again = reader.Next();
  Check(again && again->msgId == message.msgId && again->pbByteDatas == message.pbByteDatas);
}

std::vector<std::string> ReadInPieces(std::string_view stream, size_t pieceSize) {
  std::vector<std::string> seen;
  FrameReader reader;
  for (size_t at = 0; at < stream.size(); at += pieceSize) {
    reader.Append(stream.substr(at, pieceSize));
    // One piece may complete several messages or none, so the reader is drained before the next
    // piece. After a FramingError it is asked again, and the loop ends when Next gives nothing.
    for (;;) {
      try {
        const auto message = reader.Next();
        if (!message) break;
        Check(message->pbByteDatas.size() <= SocketData::kMaxBody);
        CheckRoundTrip(*message);
        seen.push_back(std::to_string(message->msgId) + ":" + message->pbByteDatas);
      } catch (const FramingError& error) {
        // Errors take their place among the messages, so the comparison covers their order and
        // wording too.
        seen.emplace_back(error.what());
      }
    }
  }
  return seen;
}

}  // namespace
}  // namespace torvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // From 1 to 256, since pieces of 0 bytes would never move ReadInPieces forward.
  const size_t pieceSize = data[0] + size_t{1};
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  torvane::Check(torvane::ReadInPieces(stream, pieceSize) ==
                 torvane::ReadInPieces(stream, stream.size()));
  return 0;
}
