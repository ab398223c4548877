/*
 * Keeps the players in memory by uid, reads their saves once at the start and hands out new uids
 * above the highest one seen. Players are found by comparing hashes, since an account holds no
 * passport in plain text. `Create` writes no file: that is left to `SaveIfChanged`, which the
 * caller runs after a change.
 */
#include "sandbox/server/accounts.h"

#include <algorithm>
#include <vector>

#include "base/encoding.h"
#include "base/files.h"
#include "base/log.h"
#include "base/text.h"

namespace torvane::sandbox {
namespace {

// A uid is a 1, the home kingdom's three digits and a serial number.
constexpr int64_t kUidBase = 1'001'000'000;

}  // namespace

Accounts::Accounts(const Realm& realm, const std::filesystem::path& saveFolder, bool beginners)
    : realm_(realm), beginners_(beginners), lastUid_(kUidBase) {
  if (saveFolder.empty()) return;
  folder_ = saveFolder / (beginners ? "beginners" : "lords");
  // Every name counts, a file or not, so that no new player is saved over what stands there.
  std::vector<std::filesystem::path> saves;
  std::error_code error;
  // With the error code a folder that does not exist yet ends the loop at once instead of
  // throwing.
  for (std::filesystem::directory_iterator entry(folder_, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().extension() == ".json") saves.push_back(entry->path());
  }
  // A folder is listed in no fixed order; sorting makes the loading, and its log, the same each
  // time.
  std::ranges::sort(saves);
  for (const auto& file : saves) Load(file);
}

// A file 1001000007.json makes 1001000008 the next new uid. A name that is no number counts as 0
// and changes nothing.
void Accounts::Load(const std::filesystem::path& file) {
  // Even a damaged file keeps its uid, so that no new player is saved over it.
  lastUid_ = std::max(lastUid_, ParseLong(file.stem().string()).value_or(0));
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return LogWarning("sandbox: skipping the save {0}, which is not a file: {1}", file.string(),
                      error ? error.message() : "something else stands there");
  }
  auto account = Account::FromJson(realm_, ReadFile(file).value_or(""));
  if (!account) return LogWarning("sandbox: skipping the damaged save {0}", file.string());
  const int64_t uid = account->Uid();
  byUid_[uid] = std::move(account);
}

Account* Accounts::FindByPassport(std::string_view passport) const {
  const std::string hash = Md5Hex(passport);
  for (const auto& [uid, account] : byUid_) {
    if (account->HasPassport(hash)) return account.get();
  }
  return nullptr;
}

Account* Accounts::FindByBinding(std::string_view bindingPassport) const {
  const std::string hash = Md5Hex(bindingPassport);
  for (const auto& [uid, account] : byUid_) {
    if (account->HasBinding(hash)) return account.get();
  }
  return nullptr;
}

Account& Accounts::Create(std::string_view passport, int32_t now) {
  // No passport leaves the hash empty, which no lookup matches, because an MD5 in hex always has
  // 32 digits.
  auto account = std::make_unique<Account>(realm_, lastUid_ + 1, beginners_,
                                           passport.empty() ? "" : Md5Hex(passport));
  account->Seed(now);
  // The uid is used up only after seeding: if `Seed` throws, neither the map nor `lastUid_` has
  // changed.
  return *(byUid_[++lastUid_] = std::move(account));
}

void Accounts::SaveIfChanged(Account& account) const {
  // Asking clears the mark, so a second call without a change in between writes nothing.
  if (!account.TakeUnsaved() || folder_.empty()) return;
  const auto file = folder_ / Format("{0}.json", account.Uid());
  if (!WriteFileAtomic(file, account.ToJson())) {
    LogError("sandbox: cannot save {0}", file.string());
  }
}

}  // namespace torvane::sandbox
