// Any bytes as any protocol type: the first two bytes pick the type. What decodes must encode, and
// what we encode must decode to the same message.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "proto/codec_error.h"
#include "proto/reader.h"
#include "proto/serializer.h"

using namespace torvane::proto;

namespace {

Boxed Decode(int key, std::string_view bytes) {
  Reader reader(bytes);
  if (!PBMessageSerializer::KnownTypes()[key]->isMessage) reader.NextField();
  return PBMessageSerializer::Deserialize(key, reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto types = PBMessageSerializer::KnownTypes();
  const auto key = static_cast<int>((data[0] << 8 | data[1]) % types.size());

  Boxed message;
  try {
    message = Decode(key, {reinterpret_cast<const char*>(data + 2), size - 2});
  } catch (const CodecError&) {
    return 0;
  }
  types[key]->unshare(message.value.get());

  std::string written;
  try {
    written = PBMessageSerializer::Encode(message);
  } catch (const CodecError& error) {
    // A required enumeration that did not arrive stays 0, which some do not declare.
    if (std::string_view(error.what()).ends_with("has no member 0")) return 0;
    throw;
  }
  if (PBMessageSerializer::Encode(Decode(key, written)) != written) std::abort();
  return 0;
}
