/*
 * Starts a sandbox bound to one folder, which holds its saves, its lock and the ports of its last
 * run. StartKept claims the folder before it reads or writes anything else there, then
 * StartOnKeptPorts calls back with one pair of ports after another until a Sandbox comes up.
 */
#include "sandbox/kept_sandbox.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cstring>

#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "base/numbers.h"

namespace torvane::sandbox {
namespace {

// Two sandboxes would overwrite each other's saves. The lock goes with the process.
void Claim(const Path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // The descriptor is left open because closing it would release the flock. O_CLOEXEC keeps a
  // program started later from inheriting it and holding the lock on.
  const int lock = open((folder / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (lock < 0) {
    throw std::runtime_error(Format("cannot use {0}: {1}", folder.string(), std::strerror(errno)));
  }
  if (flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    throw std::runtime_error(
        Format("another running game uses {0}; choose a --data-dir", folder.string()));
  }
}

}  // namespace

void StartOnKeptPorts(const Path& folder, const std::function<Ports(Ports)>& start) {
  const Path portsFile = folder / "ports.json";
  const Json last = Json::Parse(ReadFile(portsFile).value_or("")).value_or(Json());
  const auto game = Saturate<uint16_t>(last["game"].AsInt());
  const auto web = Saturate<uint16_t>(last["web"].AsInt());
  const auto keep = [&](Ports ports) {
    const Ports used = start(ports);
    // Written after `start` has returned, so an attempt that throws there leaves the last run's
    // ports in the file.
    WriteFileAtomic(portsFile,
                    Json(Json::Object{{"game", int{used.game}}, {"web", int{used.web}}}).Dump());
  };
  for (const Ports ports : {Ports{game, web}, Ports{game, 0}}) {
    try {
      return keep(ports);
    } catch (const std::runtime_error& taken) {
      LogDebug("sandbox: {0}", taken.what());
    }
  }
  // Outside the try, so that a failure of this last attempt reaches the caller.
  keep({});
}

std::unique_ptr<Sandbox> StartKept(const Path& folder, bool newPlayer, bool hostileTexts) {
  Claim(folder);
  std::unique_ptr<Sandbox> sandbox;
  StartOnKeptPorts(folder, [&](Ports ports) {
    sandbox = std::make_unique<Sandbox>(Options{.game = {.port = ports.game,
                                                         .saveFolder = folder,
                                                         .newPlayer = newPlayer,
                                                         .hostileTexts = hostileTexts},
                                                .webPort = ports.web});
    // The ports really in use, as a requested 0 has been replaced by a free one.
    return Ports{sandbox->game.Port(), sandbox->web.Port()};
  });
  return sandbox;
}

}  // namespace torvane::sandbox
