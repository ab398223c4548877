/*
 * Runs the tests with one object that listens both to the test framework and to the log. An error
 * line must contain the text of a living ExpectError, or it adds a failure; each ExpectError adds
 * its own if no line matched before it is destroyed. After each test the run is ended and its
 * temporary folder, if one was asked for, is removed.
 */
#include "tests/support/test_main.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "base/log.h"
#include "base/registry.h"

namespace torvane::test {
namespace {

std::mutex expectationsMutex;
std::vector<ExpectError*> expectations;
std::filesystem::path tempDir;

}  // namespace

ExpectError::ExpectError(std::string text) : text_(std::move(text)) {
  const std::lock_guard lock(expectationsMutex);
  expectations.push_back(this);
}

ExpectError::~ExpectError() {
  const std::lock_guard lock(expectationsMutex);
  std::erase(expectations, this);
  if (!seen_) ADD_FAILURE() << "No error was logged that contains: " << text_;
}

const std::filesystem::path& TempDir() {
  // Made at the first call; later calls in the same test get the same folder.
  if (tempDir.empty()) {
    std::string name = std::filesystem::temp_directory_path() / "torvane-test-XXXXXX";
    if (!mkdtemp(name.data())) {
      throw std::runtime_error("Cannot make " + name + ": " + std::strerror(errno));
    }
    tempDir = name;
  }
  return tempDir;
}

class RunPerTest : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    EndRun();
    // Emptying the path makes the next test's first call create a new folder.
    if (!tempDir.empty()) std::filesystem::remove_all(std::exchange(tempDir, {}));
  }

  static void OnLog(LogLevel level, std::string_view line) {
    if (level != LogLevel::Error) return;
    const std::lock_guard lock(expectationsMutex);
    bool expected = false;
    for (ExpectError* expectation : expectations) {
      // Goes on after a match, since one line can satisfy several expectations.
      if (line.find(expectation->text_) != line.npos) expected = expectation->seen_ = true;
    }
    if (!expected) ADD_FAILURE() << "Logged an error: " << line;
  }

  LogListener listener_{&OnLog};
};

}  // namespace torvane::test

#if __has_feature(address_sanitizer)
// Graphics and sound drivers stay loaded, or else what their globals point to would count as
// leaked.
extern "C" int dlclose(void*) { return 0; }
#endif

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  torvane::SetLogLevel(torvane::LogLevel::Warning);
  torvane::test::RunPerTest runPerTest;
  auto& listeners = testing::UnitTest::GetInstance()->listeners();
  listeners.Append(&runPerTest);
  const int result = RUN_ALL_TESTS();
  // Append handed the listener to the framework, which would otherwise delete this local object.
  listeners.Release(&runPerTest);
  return result;
}
