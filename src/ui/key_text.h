#pragma once

#include <string>

#include "base/enum.h"
#include "base/log.h"
#include "core/locale.h"

namespace torvane {

// A key's text, or the key's name where the text is empty, so that no dialog or tip is ever blank.
template <NamedEnum Key>
std::string TextOrName(Key key, std::string text) {
  if (!text.empty()) return text;
  LogDebug("{0}:not exist", key);
  return EnumName(key);
}

}  // namespace torvane
