// Gzip streams in memory.
//
//   const std::optional<std::string> body = Gunzip(frame.body, kMaxBodySize);
//
// Safe on any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

std::string Gzip(std::string_view bytes);

// Nothing when the stream is damaged or cut short, or would unpack to more than `maxSize` bytes:
// a few kilobytes from outside could otherwise fill the memory. What follows the stream is ignored.
std::optional<std::string> Gunzip(std::string_view bytes, size_t maxSize);

}  // namespace torvane
