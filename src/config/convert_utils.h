// Reads one field of a JSON row. A number may come as a number or as its digits in a string.
//
//   int level = ConvertUtils::GetDictIntNotNull("level", row);
//
// Nothing here fails. A missing key, a null and a number that does not parse give no value, or ""
// or 0 from the "NotNull" readers, which then write a debug line (but not for a null).
//
// Threads: any.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace torvane::config::ConvertUtils {

std::optional<std::string> GetDictString(std::string_view key, JsonView row);
std::optional<int> GetDictInt(std::string_view key, JsonView row);
std::optional<float> GetDictFloat(std::string_view key, JsonView row);

std::string GetDictStringNotNull(std::string_view key, JsonView row);
int GetDictIntNotNull(std::string_view key, JsonView row);
float GetDictFloatNotNull(std::string_view key, JsonView row);

}  // namespace torvane::config::ConvertUtils
