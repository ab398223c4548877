// The driver's commands as text, one a line; docs/driver.md lists them.
//
//   const bool passed = drive::RunScript(driver, std::cin, std::cout);
//
// Threads: main thread only.
#pragma once

#include <iosfwd>
#include <string_view>

#include "tools/drive/driver.h"

namespace torvane::drive {

// Throws a Failure for a command that is malformed or cannot be done.
void RunCommand(Driver& driver, std::string_view line, std::ostream& out);

// Stops at the first command that fails or during which an error is logged, says so with the line's
// number, and returns false.
bool RunScript(Driver& driver, std::istream& script, std::ostream& out);

}  // namespace torvane::drive
