/*
 * Runs every change to a player as a transaction. A step works on the shelves in `open_` while
 * `stored_` keeps the last committed records; `Run` then alternates watchers and timers until both
 * are at rest, and `Commit` stores what differs and queues the pushes. `CatchUp` uses `Run` for
 * overdue timers and `Seed` for the first records.
 */
#include "sandbox/server/account.h"

#include <stdexcept>

#include "base/log.h"
#include "sandbox/server/handlers.h"

namespace torvane::sandbox {
namespace {

// More rounds of watchers and timers than this means that they keep setting each other off.
constexpr int kMaxRounds = 1000;

// The cause given for runs that no request started: seeding and timers.
constexpr MsgId kNoRequest = MsgId::ID_TEST;

}  // namespace

Account::Account(const Realm& realm, int64_t uid, bool beginner, std::string passportHash)
    : Player(realm, uid, beginner), passportHash_(std::move(passportHash)) {
  stored_ = EmptyRecords();
}

bool Account::HasBinding(const std::string& hash) const {
  const auto found = notes_.texts.find(kBindingNote);
  return found != notes_.texts.end() && found->second == hash;
}

void Account::Seed(int32_t time) {
  const auto& handlers = realm_.handlers;
  const auto& ownSeeds = beginner_ ? handlers.beginnerSeeds : handlers.lordSeeds;
  for (const auto* phase : {&handlers.seeds, &ownSeeds, &handlers.lastSeeds}) {
    // Each phase is a run of its own, so the next one finds its records committed and its watchers
    // done.
    Run(kNoRequest, time, [&](Player& player) {
      for (const auto& step : *phase) step(player);
    });
  }
}

void Account::Run(MsgId cause, int32_t time, const Feature::Step& step) {
  const Notes notesBefore = notes_;
  now_ = time;
  // `now_` may go back to the moment of an old timer, but `present_` does not: a timer of 40
  // caught up at 100 runs with 40 and 100.
  present_ = std::max(present_, time);
  try {
    step(*this);
    Shelves seen;
    // A timer is finished only in a round where no watcher had news, so watchers see the outcome
    // of one timer before the next runs.
    for (int round = 0; TellWatchers(seen) || FinishNextTimer(); ++round) {
      if (round == kMaxRounds) throw std::logic_error("watchers or timers never come to rest");
    }
    Commit(cause);
  } catch (...) {
    // Until `Commit` the records were changed only in `open_`, so the old notes and an emptied
    // `open_` undo the step.
    notes_ = notesBefore;
    ForgetHandler();
    throw;
  }
  unsaved_ |= notes_ != notesBefore;
  ForgetHandler();
}

void Account::CatchUp(int32_t time) {
  present_ = std::max(present_, time);
  while (const auto due = FirstTimerDue(time)) {
    // Set before the run, so that the handler below has a timer to drop even if none was reached.
    lastTimer_ = due;
    try {
      // The step is empty because `FinishNextTimer` does the work. Timers of 10 and 20 caught up
      // at 30 take two runs, at 10 and at 20.
      Run(kNoRequest, notes_.timers.at(*due), [](Player&) {});
    } catch (const std::exception& error) {
      LogError("sandbox: the timer {0} failed: {1}", lastTimer_->first, error.what());
      // A timer that only the undone ones had started is not there to drop; drop its cause.
      if (notes_.timers.erase(*lastTimer_) == 0) notes_.timers.erase(*due);
      // Dropping the failed timer is what lets the loop go on; otherwise it would be found due
      // again.
      unsaved_ = true;
    }
  }
}

// `seen` holds the shelves as their watchers last saw them. Returns whether any was told.
bool Account::TellWatchers(Shelves& seen) {
  bool told = false;
  for (const auto& [key, shelf] : open_) {
    const auto [first, last] = realm_.handlers.watchers.equal_range(key);
    if (first == last) continue;
    // Encoded before the watchers run, so what they change in this shelf is news in the next
    // round.
    const StoredRecords after = shelf->Encode();
    // The first look compares with the stored records, later ones with the look before, so a
    // change is told once.
    const StoredRecords before =
        std::exchange(seen.try_emplace(key, Stored(key)).first->second, after);
    for (const auto& change : Compare(before, after)) {
      for (auto watcher = first; watcher != last; ++watcher) watcher->second(*this, change);
      told = true;
    }
  }
  return told;
}

std::optional<Account::TimerKey> Account::FirstTimerDue(int32_t time) const {
  const auto first =
      std::ranges::min_element(notes_.timers, {}, [](const auto& timer) { return timer.second; });
  if (first == notes_.timers.end() || first->second > time) return std::nullopt;
  return first->first;
}

bool Account::FinishNextTimer() {
  const auto due = FirstTimerDue(now_);
  if (!due) return false;
  lastTimer_ = due;
  // Erased first, so that its own handler may start the same timer again.
  notes_.timers.erase(*due);
  const auto finish = realm_.handlers.timers.find(due->first);
  if (finish == realm_.handlers.timers.end()) {
    throw std::logic_error("no feature finishes the timer " + due->first);
  }
  finish->second(*this, due->second);
  return true;
}

void Account::Commit(MsgId cause) {
  Shelves changed;
  for (const auto& [key, shelf] : open_) {
    if (auto records = shelf->Encode(); records != Stored(key)) changed[key] = std::move(records);
  }
  if (!changed.empty()) {
    // Needs the old records in `stored_`, so it comes before they are replaced. These pushes go
    // out ahead of those the handlers queued themselves.
    std::ranges::move(ChangePushes(cause, stored_, changed), std::back_inserter(outbox_));
    for (auto& [key, records] : changed) stored_[key] = std::move(records);
    unsaved_ = true;
  }
  std::ranges::move(pushes_, std::back_inserter(outbox_));
}

void Account::ForgetHandler() {
  open_.clear();
  given_.clear();
  pushes_.clear();
}

}  // namespace torvane::sandbox
