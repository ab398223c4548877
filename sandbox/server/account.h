// A player as the server sees it: runs handlers all or nothing, runs timers, and saves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/feature.h"
#include "sandbox/player.h"
#include "sandbox/server/sync.h"

namespace torvane::sandbox {

class Account final : public Player {
 public:
  // Has no records until `Seed`.
  Account(const Realm& realm, int64_t uid, bool beginner, std::string passportHash);

  // Null when the text is not a saved account.
  static std::unique_ptr<Account> FromJson(const Realm& realm, std::string_view json);
  std::string ToJson() const;

  void Seed(int32_t time);

  // Runs `step`, then the watchers and due timers that it sets off, and queues the pushes. If any
  // of them throws, nothing has changed.
  void Run(MsgId cause, int32_t time, const Feature::Step& step);

  // Runs the timers due by `time`, each at its own moment.
  void CatchUp(int32_t time);

  std::vector<SocketData> TakeOutbox() { return std::exchange(outbox_, {}); }
  // Whether anything has changed since the last call.
  bool TakeUnsaved() { return std::exchange(unsaved_, false); }

  const Shelves& AllShelves() const { return stored_; }
  bool HasPassport(const std::string& hash) const { return hash == passportHash_; }
  bool HasBinding(const std::string& hash) const;

 private:
  using TimerKey = std::pair<std::string, int64_t>;

  bool TellWatchers(Shelves& seen);
  std::optional<TimerKey> FirstTimerDue(int32_t time) const;
  bool FinishNextTimer();
  void Commit(MsgId cause);
  void ForgetHandler();

  std::string passportHash_;
  std::vector<SocketData> outbox_;
  std::optional<TimerKey> lastTimer_;
  bool unsaved_ = false;
};

}  // namespace torvane::sandbox
