// Every table's name, shape and fields, for code that treats all tables alike.
//
//   for (const config::TableType* type : config::Catalog()) Check(type->name, type->Fields());
//
// Threads: safe from any thread.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace torvane::config {

struct RowSource;

enum class TableKind { kHash, kHashList, kList, kSingle };
enum class FieldKind { kText, kInt, kFloat };

struct Field {
  std::string_view key;
  FieldKind kind = FieldKind::kText;
  bool optional = false;
  bool localized = false;
};

struct TableType {
  std::string_view name;
  TableKind kind;
  std::size_t index;  // In `Catalog()`.
  std::shared_ptr<const void> (*newRow)(const RowSource& row);
  // Makes the row's `Table` from the JSON of the whole table and of its twin.
  std::shared_ptr<const void> (*build)(const RowSource& whole);

  std::vector<Field> Fields() const;
  bool HasTwin() const;
};

std::span<const TableType* const> Catalog();

// Null when no table has the name.
const TableType* FindTableType(std::string_view name);

}  // namespace torvane::config
