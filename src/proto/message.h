// What the generated message structs are made of. Include a topic's header ("proto/mail.h"), which
// is generated from the file of that name in schema/, in place of this one.
//
//   proto::ChangeUserNameReq request{.userName = name};
//   Ptr<proto::Building> before = proto::DeepCopy(*building);
//
// Threads: messages are plain values; sub-messages are shared until DeepCopy parts them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/enum.h"
#include "base/ptr.h"

namespace torvane::proto {

// A required string or a bytes field: a std::string that also knows whether it was ever given a
// value. An empty text is written, a field without a value is left out; both read as "".
class NullableString : public std::string {
 public:
  NullableString() = default;
  NullableString(std::string text) : std::string(std::move(text)), assigned_(true) {}
  NullableString(std::string_view text) : std::string(text), assigned_(true) {}
  NullableString(const char* text) : std::string(text), assigned_(true) {}

  bool HasValue() const { return assigned_ || !empty(); }
  void Reset() { *this = NullableString(); }

 private:
  bool assigned_ = false;
};

// The fields that a message does not declare, header and payload, in the order they arrived.
struct UndeclaredFields {
  std::string bytes{};
};

// A type's place in the table of all protocol types, or -1. It never appears on the wire.
template <class T>
inline constexpr int kTypeKey = -1;

template <class T>
concept ProtocolType = kTypeKey<T> >= 0;

template <class T>
concept Message = ProtocolType<T> && std::is_class_v<T>;

namespace detail {
std::string_view TypeName(int key);
void Unshare(int key, void* message);
}  // namespace detail

// The type's name in the schema: "LoginReq", "Hero.HeroQuality".
template <ProtocolType T>
std::string_view TypeName() {
  return detail::TypeName(kTypeKey<T>);
}

// A copy that shares no sub-message with the original, however deep.
template <Message T>
Ptr<T> DeepCopy(const T& message) {
  Ptr<T> copy = MakePtr<T>(message);
  detail::Unshare(kTypeKey<T>, copy.get());
  return copy;
}

}  // namespace torvane::proto
