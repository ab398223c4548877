/*
 * Expands hand-written tables row by row and splits off their localized fields. `AddFile` parses
 * one file and hands each table in it to `Add`, which chooses by the table's kind whether rows are
 * appended or keyed rows and single values are set once. The results gather in `tables_` from call
 * to call, so one table may be spread over several files. `WriteTo` then writes them out. An error
 * thrown deep inside gains the table's name in `Add` and the file's name in `AddFile` on its way
 * out.
 */
#include "sandbox/sample/table_set.h"

#include <algorithm>
#include <unordered_set>

#include "base/numbers.h"
#include "base/text.h"

namespace torvane::sample {
namespace {

using config::Field;
using config::FieldKind;
using config::TableKind;
using Fields = std::vector<Field>;

// In a keyed table this member is no key: it holds the values that the rows under the other keys
// may leave out.
constexpr std::string_view kDefaults = "$defaults";
// Makes one written row stand for so many rows. It is taken out before the fields are checked,
// since `FieldOf` would refuse it.
constexpr std::string_view kRows = "$rows";
constexpr int kFloatDecimals = 2;

template <class... Args>
[[noreturn]] void Fail(std::string_view format, const Args&... args) {
  throw TableError(Format(format, args...));
}

// Throws for an unknown key, so looking a field up also checks its spelling. The reference points
// into `fields`.
const Field& FieldOf(const Fields& fields, std::string_view key) {
  const auto found = std::ranges::find(fields, key, &Field::key);
  if (found == fields.end()) Fail("unknown key \"{0}\"", key);
  return *found;
}

// Takes index / every steps from "from", each multiplying by "times" and then adding "add". From
// 100, times 1.5 and add 10 give 100, 160 and 250 in rows 0, 1 and 2; with every 2, rows 0 and 1
// stay at 100 and rows 2 and 3 get 160.
Json CurveAt(const Json& curve, int index, FieldKind kind) {
  for (const auto& [key, number] : curve.Members()) {
    const bool known =
        key == "from" || key == "times" || key == "add" || key == "every" || key == "max";
    if (!known || !number.IsNumber()) Fail("a curve cannot have \"{0}\": {1}", key, number.Dump());
  }
  double value = curve["from"].AsDouble();
  // Each row is worked out anew from the start with its fractions kept, so rounding one row does
  // not carry into the next.
  for (int step = SafeDiv(index, curve["every"].AsInt(1)); step > 0; --step) {
    value = value * curve["times"].AsDouble(1) + curve["add"].AsDouble();
  }
  // The cap comes after the last step. Without "max" the value is compared with itself and stays.
  value = std::min(value, curve["max"].AsDouble(value));
  if (kind == FieldKind::kFloat) return Round(value, kFloatDecimals);
  if (kind == FieldKind::kInt) return RoundToInt(value);
  // Every kind but float and int gets its whole number as a string.
  return std::to_string(RoundToLong(value));
}

// The value of a field in row `index` of a run of rows.
Json ValueAt(const Json& rule, int index, FieldKind kind) {
  if (rule.IsObject()) return CurveAt(rule, index, kind);
  // The last entry serves all further rows: [5, 7] over four rows gives 5, 7, 7, 7. An entry may
  // itself be a curve, which then gets the row's index in the whole run.
  if (rule.IsArray() && rule.Size() > 0) {
    return ValueAt(rule[std::min<size_t>(index, rule.Size() - 1)], index, kind);
  }
  if (!rule.IsString()) return rule;
  // "{n}" counts from 1 and "{n-1}" from 0: in the first row "step_{n}" becomes "step_1".
  const std::string text = ReplaceAll(rule.AsString(), "{n}", std::to_string(index + 1));
  return ReplaceAll(text, "{n-1}", std::to_string(index));
}

Json CheckedRow(Json row, const Fields& fields) {
  if (!row.IsObject()) Fail("a row must be an object, not {0}", row.Dump());
  for (const auto& [key, value] : row.Members()) {
    FieldOf(fields, key);
    // A curve or an array needs a row index to pick its value, and a lone row has none.
    if (value.IsObject() || value.IsArray()) Fail("\"{0}\" varies, but there is no $rows", key);
  }
  return row;
}

void AppendRows(Json& list, const Json& rows, const Json& defaults, const Fields& fields) {
  if (!rows.IsArray()) Fail("expected an array of rows");
  for (const Json& written : rows.Items()) {
    Json rules = WithDefaults(written, defaults);
    if (!rules.Remove(kRows)) {
      list.Add(CheckedRow(rules, fields));
      continue;
    }
    for (int index = 0; index < written[kRows].AsInt(); ++index) {
      Json& row = list.Add(Json::Object{});
      // Only fields are left in `rules` by now. Three rows with a "level" from 1, add 1, get the
      // levels 1, 2 and 3.
      for (const auto& [key, rule] : rules.Members()) {
        row.Set(key, ValueAt(rule, index, FieldOf(fields, key).kind));
      }
    }
  }
}

// Refuses a second value instead of overwriting the first, also when the two come from different
// files.
void SetOnce(Json& object, std::string_view key, Json value) {
  if (object.Contains(key)) Fail("\"{0}\" is given twice", key);
  object.Set(key, std::move(value));
}

void AddKeyed(Json& table, const Json& written, TableKind kind, const Fields& fields) {
  const Json& defaults = written[kDefaults];
  for (const auto& [keys, value] : written.Members()) {
    if (keys == kDefaults) continue;
    // "1,2" gives the same row, or the same group of rows, to both keys.
    for (const std::string& key : CommaList(keys)) {
      if (kind == TableKind::kHash) {
        // What is filled in first wins: the row's own members, then the defaults, then the key as
        // "id". The check comes after that, so "id" must be a field of the table.
        const Json row = WithDefaults(WithDefaults(value, defaults), Json::Object{{"id", key}});
        SetOnce(table, key, CheckedRow(row, fields));
      } else {
        Json* group = table.Find(key);
        AppendRows(group ? *group : table.Set(key, Json::Array{}), value, defaults, fields);
      }
    }
  }
}

// The table with only its localized fields, or only the others. Rows lie `depth` levels down.
Json Half(const Json& value, int depth, const Fields& fields, bool localized) {
  Json half = value;
  // This is a row. Rows left without members stay in place, so both halves keep the same positions
  // and keys.
  if (depth == 0) {
    std::erase_if(half.MutableMembers(), [&](const auto& member) {
      return FieldOf(fields, member.first).localized != localized;
    });
  } else if (half.IsArray()) {
    for (Json& item : half.MutableItems()) item = Half(item, depth - 1, fields, localized);
  } else {
    for (auto& [key, item] : half.MutableMembers()) item = Half(item, depth - 1, fields, localized);
  }
  return half;
}

// Parsing keeps only the last of a repeated key, which would lose a row without a word.
void RejectRepeatedKeys(JsonView value, std::string_view what) {
  // One set for each object, so different rows may use the same keys.
  std::unordered_set<std::string_view> seen;
  for (const auto [key, member] : value.Members()) {
    if (!seen.insert(key).second) Fail("{0}: \"{1}\" is given twice", what, key);
    RejectRepeatedKeys(member, what);
  }
}

}  // namespace

Json ParseOrThrow(std::string_view what, std::string_view text) {
  const JsonDocument document(text);
  if (!document.IsValid()) Fail("{0} is not valid JSON: {1}", what, document.Error());
  // This has to look at the document, as the `Json` built from it below no longer shows a
  // repetition.
  RejectRepeatedKeys(document.Root(), what);
  return Json(document.Root());
}

// Fills one level only: an object that the row already has is not merged with the default one.
// What is not an object comes back as it is, for the caller to refuse.
Json WithDefaults(Json row, const Json& defaults) {
  if (!row.IsObject()) return row;
  for (const auto& [key, value] : defaults.Members()) {
    if (!row.Contains(key)) row.Set(key, value);
  }
  return row;
}

void TableSet::AddFile(std::string_view fileName, std::string_view text) {
  const Json file = ParseOrThrow(fileName, text);
  if (!file.IsObject()) Fail("{0}: expected an object of tables", fileName);
  try {
    for (const auto& [name, table] : file.Members()) Add(name, table);
  } catch (const TableError& error) {
    Fail("{0}: {1}", fileName, error.what());
  }
}

void TableSet::Add(std::string_view name, const Json& written) {
  const auto* type = config::FindTableType(name);
  if (!type) Fail("there is no table \"{0}\"", name);
  const Fields fields = type->Fields();
  const bool isList = type->kind == TableKind::kList;
  // The first call for a table makes it empty; later ones find it and add to it.
  Json& table =
      tables_.try_emplace(type, isList ? Json(Json::Array{}) : Json(Json::Object{})).first->second;
  try {
    if (isList) {
      AppendRows(table, written, Json(), fields);
    } else if (!written.IsObject()) {
      Fail("expected an object");
    } else if (type->kind == TableKind::kSingle) {
      const Json values = CheckedRow(written, fields);
      for (const auto& [key, value] : values.Members()) SetOnce(table, key, value);
    } else {
      AddKeyed(table, written, type->kind, fields);
    }
  } catch (const TableError& error) {
    Fail("{0}: {1}", name, error.what());
  }
}

void TableSet::WriteTo(config::TableTexts& texts) const {
  for (const auto& [type, table] : tables_) {
    if (!type->HasTwin()) {
      texts.Set(type->name, table.Dump());
      continue;
    }
    const Fields fields = type->Fields();
    // The rows of a hash list lie below a key and a position in its group, the others' below a
    // single key or position.
    const int depth = type->kind == TableKind::kHashList ? 2 : 1;
    texts.Set(type->name, Half(table, depth, fields, false).Dump());
    texts.Set(config::TwinName(type->name), Half(table, depth, fields, true).Dump());
  }
}

}  // namespace torvane::sample
