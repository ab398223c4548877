// The log. Lines go to standard error, and never carry a secret.
//
//   LogError("Table {0} is not valid JSON", name);
//
// An error means that something is wrong with the program or its data; under test it fails the
// test (tests/support/test_main.h). What a player can cause, such as a lost connection, is a
// warning.
//
// Threads: any.
#pragma once

#include <functional>
#include <string_view>

#include "base/format.h"

namespace torvane {

enum class LogLevel { Debug, Info, Warning, Error };

void WriteLog(LogLevel level, std::string_view line);

// Lines under this level are not printed; listeners still get them. Info at first.
void SetLogLevel(LogLevel level);

// Receives every line for as long as it exists, on the thread that logs and one line at a time.
class LogListener {
 public:
  using Handler = std::function<void(LogLevel, std::string_view)>;

  explicit LogListener(Handler handler);
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;
  ~LogListener();

 private:
  Handler handler_;
};

// A text without arguments is written as it stands, braces and all.
template <class... Args>
void Log(LogLevel level, std::string_view format, const Args&... args) {
  if constexpr (sizeof...(args) == 0) {
    WriteLog(level, format);
  } else {
    WriteLog(level, Format(format, args...));
  }
}

template <class... Args>
void LogDebug(std::string_view format, const Args&... args) {
  Log(LogLevel::Debug, format, args...);
}
template <class... Args>
void LogInfo(std::string_view format, const Args&... args) {
  Log(LogLevel::Info, format, args...);
}
template <class... Args>
void LogWarning(std::string_view format, const Args&... args) {
  Log(LogLevel::Warning, format, args...);
}
template <class... Args>
void LogError(std::string_view format, const Args&... args) {
  Log(LogLevel::Error, format, args...);
}

}  // namespace torvane
