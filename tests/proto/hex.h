/*
 * Converts between bytes and spaced hex text, so that tests can spell and compare wire data
 * readably.
 */
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

namespace torvane::proto {

// "08 AC 02" and the three bytes that it spells.
inline std::string Unhex(const std::string& hex) {
  std::string bytes;
  std::istringstream in(hex);
  // Stops at the first token that is not hex, dropping the rest.
  for (unsigned byte = 0; in >> std::hex >> byte;) bytes += static_cast<char>(byte);
  return bytes;
}

inline std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const unsigned char byte : bytes) {
    // A space, two digits and the terminator.
    char digits[4];
    std::snprintf(digits, sizeof digits, hex.empty() ? "%02X" : " %02X", byte);
    hex += digits;
  }
  return hex;
}

}  // namespace torvane::proto
