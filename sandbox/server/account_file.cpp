// An account as JSON. Records are kept in their wire encoding, in Base64.
#include "base/encoding.h"
#include "base/json.h"
#include "sandbox/server/account.h"

namespace torvane::sandbox {

// Writes the committed state: the notes, the stored records and who the player is. Open shelves
// and queued pushes are left out, so an account is to be saved between runs.
std::string Account::ToJson() const {
  Json::Object counters, texts, shelves;
  Json::Array timers;
  for (const auto& [name, value] : notes_.counters) counters.emplace_back(name, value);
  for (const auto& [name, text] : notes_.texts) texts.emplace_back(name, text);
  // The key of a timer is a pair, which cannot name a JSON member, so each timer becomes an object
  // in an array.
  for (const auto& [key, when] : notes_.timers) {
    timers.push_back(Json::Object{{"name", key.first}, {"subject", key.second}, {"when", when}});
  }
  for (const auto& [key, records] : stored_) {
    Json::Array shelf;
    for (const auto& record : records) {
      shelf.push_back(Json::Object{{"id", record.id}, {"bytes", Base64Encode(record.bytes)}});
    }
    shelves.emplace_back(key, std::move(shelf));
  }
  return Json(Json::Object{{"uid", uid_},
                           {"beginner", beginner_},
                           {"passportHash", passportHash_},
                           {"lastId", notes_.lastId},
                           {"counters", std::move(counters)},
                           {"texts", std::move(texts)},
                           {"timers", std::move(timers)},
                           {"shelves", std::move(shelves)}})
      .Dump();
}

std::unique_ptr<Account> Account::FromJson(const Realm& realm, std::string_view json) {
  const JsonDocument document(json);
  const JsonView root = document.Root();
  // A save needs a positive uid and an object of shelves; without them the text is refused before
  // an account is made.
  if (root["uid"].AsLong() <= 0 || !root["shelves"].IsObject()) return nullptr;

  auto account = std::make_unique<Account>(realm, root["uid"].AsLong(), root["beginner"].AsBool(),
                                           std::string(root["passportHash"].AsString()));
  Notes& notes = account->notes_;
  notes.lastId = root["lastId"].AsLong();
  for (const auto [name, value] : root["counters"].Members()) {
    notes.counters.emplace(name, value.AsLong());
  }
  for (const auto [name, text] : root["texts"].Members())
    notes.texts.emplace(name, text.AsString());
  for (const JsonView timer : root["timers"].Items()) {
    // "when" is a moment and not the time left, so a timer that ran out in the meantime is due at
    // the next `CatchUp`.
    account->StartTimer(std::string(timer["name"].AsString()), timer["subject"].AsLong(),
                        timer["when"].AsInt());
  }
  for (const auto [key, shelf] : root["shelves"].Members()) {
    StoredRecords records;
    for (const JsonView record : shelf.Items()) {
      auto bytes = Base64Decode(record["bytes"].AsString());
      // One unreadable record refuses the whole account, rather than loading a player who lacks
      // something.
      if (!bytes) return nullptr;
      records.push_back({record["id"].AsLong(), std::move(*bytes)});
    }
    // Goes straight into `stored_` and not through `Run`, so loading tells no watchers, queues no
    // pushes and leaves the account unmarked for saving.
    account->stored_[std::string(key)] = std::move(records);
  }
  return account;
}

}  // namespace torvane::sandbox
