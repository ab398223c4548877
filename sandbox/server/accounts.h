// The sandbox's players, found by passport and kept in one file each.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include "sandbox/server/account.h"

namespace torvane::sandbox {

class Accounts {
 public:
  // Lords and beginners are saved apart, so that trying one never costs the other. With an empty
  // `saveFolder` nothing is saved.
  Accounts(const Realm& realm, const std::filesystem::path& saveFolder, bool beginners);

  Account* FindByPassport(std::string_view passport) const;
  Account* FindByBinding(std::string_view bindingPassport) const;
  // An empty passport makes an account that only a binding can reach.
  Account& Create(std::string_view passport, int32_t now);

  void SaveIfChanged(Account& account) const;

 private:
  void Load(const std::filesystem::path& file);

  const Realm& realm_;
  const bool beginners_;
  std::filesystem::path folder_;
  std::map<int64_t, std::unique_ptr<Account>> byUid_;
  int64_t lastUid_;
};

}  // namespace torvane::sandbox
