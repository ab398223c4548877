#include "sandbox/server/account.h"

#include <stdexcept>

#include "base/log.h"
#include "sandbox/server/handlers.h"

namespace torvane::sandbox {
namespace {

// More rounds of watchers and timers than this means that they keep setting each other off.
constexpr int kMaxRounds = 1000;

constexpr MsgId kNoRequest = MsgId::ID_TEST;

}  // namespace

Account::Account(const Realm& realm, int64_t uid, bool beginner, std::string passportHash)
    : Player(realm, uid, beginner), passportHash(std::move(passportHash)) {
  stored = EmptyRecords();
}

bool Account::HasBinding(const std::string& hash) const {
  const auto found = notes.texts.find(kBindingNote);
  return found != notes.texts.end() && found->second == hash;
}

void Account::Seed(int32_t time) {
  const auto& handlers = realm.handlers;
  const auto& ownSeeds = beginner ? handlers.beginnerSeeds : handlers.lordSeeds;
  for (const auto* phase : {&handlers.seeds, &ownSeeds, &handlers.lastSeeds}) {
    Run(kNoRequest, time, [&](Player& player) {
      for (const auto& step : *phase) step(player);
    });
  }
}

void Account::Run(MsgId cause, int32_t time, const Feature::Step& step) {
  const Notes notesBefore = notes;
  now = time;
  try {
    step(*this);
    Shelves seen;
    for (int round = 0; TellWatchers(seen) || FinishNextTimer(); ++round) {
      if (round == kMaxRounds) throw std::logic_error("watchers or timers never come to rest");
    }
    Commit(cause);
  } catch (...) {
    notes = notesBefore;
    ForgetHandler();
    throw;
  }
  unsaved |= notes != notesBefore;
  ForgetHandler();
}

void Account::CatchUp(int32_t time) {
  while (const auto due = FirstTimerDue(time)) {
    lastTimer = due;
    try {
      Run(kNoRequest, notes.timers.at(*due), [](Player&) {});
    } catch (const std::exception& error) {
      LogError("sandbox: the timer {0} failed: {1}", lastTimer->first, error.what());
      // A timer that only the undone ones had started is not there to drop; drop its cause.
      if (notes.timers.erase(*lastTimer) == 0) notes.timers.erase(*due);
      unsaved = true;
    }
  }
}

// `seen` holds the shelves as their watchers last saw them. Returns whether any was told.
bool Account::TellWatchers(Shelves& seen) {
  bool told = false;
  for (const auto& [key, shelf] : open) {
    const auto [first, last] = realm.handlers.watchers.equal_range(key);
    if (first == last) continue;
    const StoredRecords after = shelf->Encode();
    const StoredRecords before = std::exchange(seen.try_emplace(key, Stored(key)).first->second, after);
    for (const auto& change : Compare(before, after)) {
      for (auto watcher = first; watcher != last; ++watcher) watcher->second(*this, change);
      told = true;
    }
  }
  return told;
}

std::optional<Account::TimerKey> Account::FirstTimerDue(int32_t time) const {
  const auto first =
      std::ranges::min_element(notes.timers, {}, [](const auto& timer) { return timer.second; });
  if (first == notes.timers.end() || first->second > time) return std::nullopt;
  return first->first;
}

bool Account::FinishNextTimer() {
  const auto due = FirstTimerDue(now);
  if (!due) return false;
  lastTimer = due;
  notes.timers.erase(*due);
  const auto finish = realm.handlers.timers.find(due->first);
  if (finish == realm.handlers.timers.end()) {
    throw std::logic_error("no feature finishes the timer " + due->first);
  }
  finish->second(*this, due->second);
  return true;
}

void Account::Commit(MsgId cause) {
  Shelves changed;
  for (const auto& [key, shelf] : open) {
    if (auto records = shelf->Encode(); records != Stored(key)) changed[key] = std::move(records);
  }
  if (!changed.empty()) {
    std::ranges::move(ChangePushes(cause, stored, changed), std::back_inserter(outbox));
    for (auto& [key, records] : changed) stored[key] = std::move(records);
    unsaved = true;
  }
  std::ranges::move(pushes, std::back_inserter(outbox));
}

void Account::ForgetHandler() {
  open.clear();
  given.clear();
  pushes.clear();
}

}  // namespace torvane::sandbox
