/*
 * Prints a line to standard error if its level reaches the threshold, then hands it to the
 * listeners whatever its level.
 */
#include "base/log.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace torvane {
namespace {

// Indexed by the number of a LogLevel, so the order must match the enumeration.
constexpr std::array kLevelNames{"debug", "info", "warning", "error"};

std::atomic<LogLevel> printedLevel = LogLevel::Info;
// Recursive, because a handler may itself log while WriteLog holds the lock.
std::recursive_mutex logMutex;
std::vector<const LogListener::Handler*> handlers;

}  // namespace

void SetLogLevel(LogLevel level) { printedLevel = level; }

void WriteLog(LogLevel level, std::string_view line) {
  const std::lock_guard lock(logMutex);
  if (level >= printedLevel) {
    std::fprintf(stderr, "%s: %.*s\n", kLevelNames[static_cast<size_t>(level)],
                 static_cast<int>(line.size()), line.data());
  }
  // By index, since a handler that adds a listener can reallocate the vector.
  for (size_t i = 0; i < handlers.size(); ++i) (*handlers[i])(level, line);
}

LogListener::LogListener(Handler handler) : handler_(std::move(handler)) {
  const std::lock_guard lock(logMutex);
  handlers.push_back(&handler_);
}

LogListener::~LogListener() {
  const std::lock_guard lock(logMutex);
  std::erase(handlers, &handler_);
}

}  // namespace torvane
