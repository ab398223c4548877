#include "sandbox/sample/sample.h"

#include "base/files.h"
#include "config/config.h"
#include "config/config_reader.h"
#include "sandbox/sample/table_set.h"

namespace torvane::sample {
namespace {

// The first sandbox/tables/ beside or above the program.
Path TablesFolder() {
  Path folder = std::filesystem::read_symlink("/proc/self/exe");
  while (folder.has_relative_path()) {
    folder = folder.parent_path();
    if (std::filesystem::is_directory(folder / "sandbox/tables")) return folder / "sandbox/tables";
  }
  throw TableError("There is no folder sandbox/tables beside or above the program");
}

std::shared_ptr<const config::TableTexts> Load() {
  TableSet tables;
  for (const Path& file : ListFiles(TablesFolder(), ".json")) {
    tables.AddFile(file.filename().string(), ReadFile(file).value_or(""));
  }
  auto texts = std::make_shared<config::TableTexts>();
  tables.WriteTo(*texts);
  return texts;
}

void Use(const config::TableTexts& texts) {
  for (auto& [name, json] : texts.All()) {
    config::ConfigReader::Inst().SetJsonString(name, std::move(json));
  }
  Config::Clear();
}

}  // namespace

std::shared_ptr<const config::TableTexts> Texts() {
  static const auto kTexts = Load();
  return kTexts;
}

void UseTables() { Use(*Texts()); }

void Override(std::string_view table, std::string_view json) {
  config::TableTexts texts;
  if (auto old = config::ConfigReader::Inst().GetJsonString(table)) texts.Set(table, *old);
  Override(texts, table, json);
  Use(texts);
}

void Override(config::TableTexts& texts, std::string_view table, std::string_view json) {
  Json value = ParseOrThrow(table, json);
  const auto* type = config::FindTableType(table);
  if (type && type->kind == config::TableKind::kSingle) {
    const Json old = Json::Parse(texts.Get(table).value_or("")).value_or(Json());
    value = WithDefaults(std::move(value), old);
  }
  TableSet tables;
  tables.Add(table, value);
  tables.WriteTo(texts);
}

}  // namespace torvane::sample
