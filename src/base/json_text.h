// For JSON whose writers do not keep to kinds, and send 7 or "7" as they please.
//
//   const int port = IntOf(host["port"]).value_or(0);
//   const std::string name = RequiredText(entry, "name");  // throws when there is none
//
// Safe on any thread.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/text.h"

namespace torvane {

// A text as it is, "" for null, and anything else as JSON.
inline std::string TextOf(const Json& value) {
  return value.IsString() || value.IsNull() ? value.AsString() : value.Dump();
}

inline std::optional<int> IntOf(const Json& value) { return ParseInt(TextOf(value)); }

// These throw std::runtime_error, with a line for the log.

inline Json RequiredJson(std::string_view text) {
  if (std::optional<Json> json = Json::Parse(text)) return std::move(*json);
  throw std::runtime_error("not JSON");
}

inline const Json& RequiredMember(const Json& object, std::string_view key) {
  if (!object[key].IsNull()) return object[key];
  throw std::runtime_error(Format("\"{0}\" is missing", key));
}

inline std::string RequiredText(const Json& object, std::string_view key) {
  return TextOf(RequiredMember(object, key));
}

inline int RequiredInt(const Json& object, std::string_view key) {
  if (const std::optional<int> number = IntOf(RequiredMember(object, key))) return *number;
  throw std::runtime_error(Format("\"{0}\" is not an integer", key));
}

}  // namespace torvane
