// Building typed rows should cost at most ten times the parse of their JSON.
#include <benchmark/benchmark.h>

#include "base/json.h"
#include "config/catalog.h"
#include "config/row_source.h"

namespace torvane::config {
namespace {

constexpr size_t kTotalBytes = 5'000'000;
constexpr int kRowsPerGroup = 10;

// `json` holds the fields that are not localized and `twin` the localized ones; `twin` stays empty
// for a type that has no twin.
struct TableText {
  const TableType* type;
  std::string json;
  std::string twin;
};

// Takes only the fields whose `localized` flag matches, so two calls split a type's fields between
// its table and its twin. Row 4 gets the text "30000004", the integer 28 or, for the remaining
// kinds, 4.25.
Json MakeRow(const std::vector<Field>& fields, bool localized, int number) {
  Json row = Json::Object{};
  for (const Field& field : fields) {
    if (field.localized != localized) continue;
    if (localized) {
      row.Set(field.key, "A line of text about thing number " + std::to_string(number));
    } else if (field.kind == FieldKind::kText) {
      row.Set(field.key, std::to_string(30000000 + number));
    } else {
      row.Set(field.key, field.kind == FieldKind::kInt ? Json(number * 7) : Json(number + 0.25));
    }
  }
  return row;
}

std::string MakeTable(const TableType& type, bool localized, int rows) {
  const auto fields = type.Fields();
  if (localized && !type.HasTwin()) return "";
  // One row whatever `rows` says, so these tables do not grow as Tables() raises the count.
  if (type.kind == TableKind::kSingle) return MakeRow(fields, localized, 1).Dump();
  Json table;
  for (int number = 0; number < rows; ++number) {
    Json row = MakeRow(fields, localized, number);
    if (type.kind == TableKind::kList) {
      table.Add(std::move(row));
    } else if (type.kind == TableKind::kHash) {
      table.MutableMembers().emplace_back(std::to_string(30000000 + number), std::move(row));
    } else {
      auto& groups = table.MutableMembers();
      // The group must be opened before the row is added, since back() needs one at row 0. Rows 0
      // to 9 go under "0", rows 10 to 19 under "10".
      if (number % kRowsPerGroup == 0) groups.emplace_back(std::to_string(number), Json());
      groups.back().second.Add(std::move(row));
    }
  }
  return table.Dump();
}

// Every table with every field, and as many rows each as make five megabytes.
const std::vector<TableText>& Tables() {
  // Built on the first call and shared by both cases, which fetch it before their loops, so that
  // making the text is not timed.
  static const auto kTables = [] {
    // The only way out is reaching kTotalBytes, so at least one table must grow with `rows`.
    for (int rows = 100;; rows += 5) {
      std::vector<TableText> tables;
      size_t bytes = 0;
      for (const TableType* type : Catalog()) {
        tables.push_back({type, MakeTable(*type, false, rows), MakeTable(*type, true, rows)});
        bytes += tables.back().json.size() + tables.back().twin.size();
      }
      if (bytes >= kTotalBytes) return tables;
    }
  }();
  return kTables;
}

void BareJsonParse(benchmark::State& state) {
  const auto& tables = Tables();
  for (auto _ : state) {
    for (const TableText& table : tables) {
      const JsonDocument json(table.json), twin(table.twin);
      benchmark::DoNotOptimize(json.IsValid() && twin.IsValid());
    }
  }
}

// Parses as BareJsonParse does and then builds, so its time includes the parse; freeing the rows
// at the end of each round is timed too.
void TypedRows(benchmark::State& state) {
  const auto& tables = Tables();
  for (auto _ : state) {
    // Kept to the end of the round, as the registry keeps them.
    std::vector<std::shared_ptr<const void>> built;
    for (const TableText& table : tables) {
      const JsonDocument json(table.json), twin(table.twin);
      built.push_back(table.type->build({json.Root(), twin.Root()}));
    }
    benchmark::DoNotOptimize(built);
  }
}

BENCHMARK(BareJsonParse)->Name("Config/BareJsonParse")->Unit(benchmark::kMillisecond);
BENCHMARK(TypedRows)->Name("Config/TypedRows")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane::config
