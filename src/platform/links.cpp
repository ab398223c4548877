#include "platform/links.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "base/encoding.h"
#include "base/log.h"
#include "base/text.h"

namespace torvane::platform {
namespace {

bool IsWebAddress(std::string_view url) {
  const std::string lower = ToLower(url);
  return (lower.starts_with("http://") || lower.starts_with("https://")) &&
         std::ranges::none_of(url, [](unsigned char byte) { return byte <= ' ' || byte == 0x7F; });
}

bool StartSystemHandler(std::string url) {
  std::string program = "xdg-open";
  char* const arguments[] = {program.data(), url.data(), nullptr};

  // A browser outlives the game, and must not keep its sockets open.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    LogWarning("Cannot start {0}: {1}", program, std::strerror(error));
    return false;
  }
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace

bool Links::Open(std::string_view url) {
  if (IsWebAddress(url)) return Launch(std::string(url));
  LogWarning("Refused to open a link that is not a web address");
  return false;
}

// Every part is percent-encoded: raw spaces and line feeds make no valid link, and a "?" or "&" in
// a subject, a body or an address would start a part of its own.
bool Links::Mail(std::string_view address, std::string_view subject, std::string_view body) {
  return Launch(Format("mailto:{0}?subject={1}&body={2}",
                       ReplaceAll(PercentEncode(address), "%40", "@"), PercentEncode(subject),
                       PercentEncode(body)));
}

bool Links::Launch(std::string url) {
  opened_.push_back(url);
  return !useSystemHandler_ || StartSystemHandler(std::move(url));
}

}  // namespace torvane::platform
