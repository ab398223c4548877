// What every test gets from the shared main(): a fresh run (base/registry.h), and a failure for
// each error that it logs without expecting it.
#pragma once

#include <filesystem>
#include <string>

namespace torvane::test {

// While it exists, errors that contain the text are expected; at least one must come.
//
//   ExpectError error("not valid JSON");
class ExpectError {
 public:
  explicit ExpectError(std::string text);
  ExpectError(const ExpectError&) = delete;
  ExpectError& operator=(const ExpectError&) = delete;
  ~ExpectError();

 private:
  friend class RunPerTest;

  std::string text_;
  bool seen_ = false;
};

// An empty folder of the current test's own, removed after it.
const std::filesystem::path& TempDir();

}  // namespace torvane::test
