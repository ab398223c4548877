#include "base/guard.h"

#include <exception>

#include "base/log.h"
#include "base/ptr.h"

namespace torvane {

void LogCurrentException() {
  try {
    throw;
  } catch (const std::exception& error) {
    WriteLog(LogLevel::Error, TypeName(typeid(error)) + ": " + error.what());
  } catch (...) {
    WriteLog(LogLevel::Error, "Unknown exception");
  }
}

}  // namespace torvane
