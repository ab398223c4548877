// The JSON texts of the server's tables, and the file that keeps them between logins so that an
// unchanged set is not sent again. The loading sequence drives it:
//
//   reader.LoadConfigBytes(true);
//   request.version = reader.CachedVersion(language);
//   ...
//   if (reply.configDatas) reader.Accept(*reply.configDatas);
//
// Threads: main thread only, but the registry's worker may read the texts meanwhile.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/ptr.h"
#include "config/table_texts.h"

namespace torvane::proto {
struct ConfigData;
}

namespace torvane::config {

class ConfigReader {
 public:
  static ConfigReader& Inst();

  // The folder of the cache file.
  static std::filesystem::path ConfigPath();

  // Decodes the cache file, if there is one; with `initDict` its texts are also put to use.
  void LoadConfigBytes(bool initDict);
  // Replaces the cache file. A failure is logged and only costs a download at the next login.
  void StoreConfigBytes(const proto::ConfigData& data) const;
  // The record last decoded from the file; null before that and after a damaged file.
  const Ptr<const proto::ConfigData>& ConfigData() const { return configData_; }

  // The version to tell the server: "" unless the loaded file is sound and in this language.
  std::string CachedVersion(std::string_view language) const;
  // Puts a set from the server to use and caches it. A set without a version is ignored.
  void Accept(const proto::ConfigData& data);

  void SetJsonString(std::string_view key, std::string json);
  void SetJsonI18NString(std::string_view key, std::string json);
  std::optional<std::string> GetJsonString(std::string_view key) const;
  std::shared_ptr<const TableTexts> Texts() const { return configJsonDict_; }

 private:
  void SetJsonStrings(const proto::ConfigData& data);

  std::shared_ptr<TableTexts> configJsonDict_ = std::make_shared<TableTexts>();
  Ptr<const proto::ConfigData> configData_;
};

}  // namespace torvane::config
