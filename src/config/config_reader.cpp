/*
 * Holds the JSON texts that registries parse, and keeps the server's last set in a cache file.
 * Loading decodes that file into `configData_`, from which `CachedVersion` decides what to tell
 * the server; `Accept` then stores a newer set. Tables and their localized twins share one store,
 * the twins under the name that `TwinName` makes.
 */
#include "config/config_reader.h"

#include <algorithm>

#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "base/registry.h"
#include "config/config.h"
#include "engine/device.h"
#include "proto/config_data.h"
#include "proto/proto_utils.h"

namespace torvane::config {
namespace {

Path CacheFile() { return ConfigReader::ConfigPath() / "config"; }

// The file has no checksum, so damage inside a text shows only as JSON that does not parse.
bool AreAllJson(const std::vector<Ptr<proto::ConfigInfo>>& tables) {
  return std::ranges::all_of(tables, [](const auto& table) {
    // An empty text passes, since the registry reads it as an empty table and not as damage.
    return table->jsonString.empty() || JsonDocument(table->jsonString).IsValid();
  });
}

}  // namespace

ConfigReader& ConfigReader::Inst() { return torvane::Inst<ConfigReader>(); }

Path ConfigReader::ConfigPath() { return engine::Device::DataFolder() / "torvane_res"; }

void ConfigReader::LoadConfigBytes(bool initDict) {
  const auto bytes = ReadFile(CacheFile());
  if (!bytes) return;
  try {
    configData_ = ProtoUtils::ParseFrom<proto::ConfigData>(*bytes);
  } catch (const proto::CodecError& error) {
    // The tables are downloaded again.
    LogWarning("++++++ LoadConfigBytes Exception ++++++ {0}", error.what());
    // Drops a record from an earlier load too, so that `CachedVersion` answers "".
    configData_ = nullptr;
    return;
  }
  if (initDict) SetJsonStrings(*configData_);
}

void ConfigReader::StoreConfigBytes(const proto::ConfigData& data) const {
  if (!WriteFileAtomic(CacheFile(), ProtoUtils::ToArray(data))) {
    LogWarning("Cannot write the configuration cache {0}", CacheFile().string());
  }
}

std::string ConfigReader::CachedVersion(std::string_view language) const {
  // The cheap tests come first, as the last two parse every text of the set.
  const bool usable = configData_ && configData_->locale == language &&
                      AreAllJson(configData_->configs) && AreAllJson(configData_->i18nConfigs);
  return usable ? configData_->version : "";
}

void ConfigReader::Accept(const proto::ConfigData& data) {
  if (data.version.empty()) return;
  // The texts go in before `Clear`, because a registry builds each table once: one read too early
  // would keep the old text.
  SetJsonStrings(data);
  if (!data.i18nConfigs.empty()) Config::Clear();
  // Only the file changes here; `configData_` stays as the last load left it.
  StoreConfigBytes(data);
}

void ConfigReader::SetJsonString(std::string_view key, std::string json) {
  configJsonDict_->Set(key, std::move(json));
}

void ConfigReader::SetJsonI18NString(std::string_view key, std::string json) {
  configJsonDict_->Set(TwinName(key), std::move(json));
}

std::optional<std::string> ConfigReader::GetJsonString(std::string_view key) const {
  return configJsonDict_->Get(key);
}

// Tables that the set does not mention are left as they are.
void ConfigReader::SetJsonStrings(const proto::ConfigData& data) {
  for (const auto& table : data.configs) SetJsonString(table->keyName, table->jsonString);
  for (const auto& twin : data.i18nConfigs) SetJsonI18NString(twin->keyName, twin->jsonString);
}

}  // namespace torvane::config
