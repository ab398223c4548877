/*
 * Turns the JSON of one row into typed values while the row's constructor runs. Each reader
 * describes its field and hands it to `Read` with a fitting converter; `Read` can note the field,
 * and returns an empty value or the converted one. A level row also keeps its plain numbers, which
 * `Column` finds by name.
 */
#include "config/base_config.h"

#include <cctype>

#include "config/convert_utils.h"
#include "config/row_source.h"

namespace torvane::config {
namespace {

using namespace ConvertUtils;

template <class T>
T Read(const RowSource* source, const Field& field, T (*reader)(std::string_view, JsonView)) {
  // Noted before the blank check, because `TableType::Fields` builds a row from a source that is
  // blank and collects its fields.
  if (source && source->fieldsRead) source->fieldsRead->push_back(field);
  if (!source || source->blank) return T();
  return reader(field.key, field.localized ? source->twin : source->json);
}

}  // namespace

std::string BaseConfig::ReadText(std::string_view key) const noexcept {
  return Read(source_, {.key = key}, GetDictStringNotNull);
}

OptionalText BaseConfig::ReadOptionalText(std::string_view key) const noexcept {
  return Read(source_, {.key = key, .optional = true}, GetDictString);
}

int BaseConfig::ReadInt(std::string_view key) const noexcept {
  return Read(source_, {.key = key, .kind = FieldKind::kInt}, GetDictIntNotNull);
}

std::optional<int> BaseConfig::ReadOptionalInt(std::string_view key) const noexcept {
  return Read(source_, {.key = key, .kind = FieldKind::kInt, .optional = true}, GetDictInt);
}

float BaseConfig::ReadFloat(std::string_view key) const noexcept {
  return Read(source_, {.key = key, .kind = FieldKind::kFloat}, GetDictFloatNotNull);
}

std::optional<float> BaseConfig::ReadOptionalFloat(std::string_view key) const noexcept {
  return Read(source_, {.key = key, .kind = FieldKind::kFloat, .optional = true}, GetDictFloat);
}

std::string BaseConfig::ReadI18n(std::string_view key) const noexcept {
  return Read(source_, {.key = key, .localized = true}, GetDictStringNotNull);
}

OptionalText BaseConfig::ReadOptionalI18n(std::string_view key) const noexcept {
  return Read(source_, {.key = key, .optional = true, .localized = true}, GetDictString);
}

double LevelRow::Column(std::string_view name) const {
  if (name.empty()) return 0;
  std::string wanted(name);
  // Only the first letter changes, so "WallHealth" finds the key "wallHealth". The cast is needed
  // because `tolower` is undefined for negative values.
  wanted[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(wanted[0])));
  for (const auto& [key, value] : columns_) {
    if (key == wanted) return value;
  }
  return 0;
}

// Hides the base reader, so reading a level row's field also records it. `columns_` keeps only a
// view of the key, which must outlive the row, as a literal does.
int LevelRow::ReadInt(std::string_view key) noexcept {
  const int value = BaseConfig::ReadInt(key);
  columns_.emplace_back(key, value);
  return value;
}

float LevelRow::ReadFloat(std::string_view key) noexcept {
  const float value = BaseConfig::ReadFloat(key);
  columns_.emplace_back(key, value);
  return value;
}

}  // namespace torvane::config
