/*
 * Builds rows and tables of every type behind plain function pointers, so that a registry needs no
 * knowledge of the row types. The list in catalog.inc is expanded into indexes, into one
 * `TableType` per row and into the array of `Catalog`. `Build` picks the way to fill a table from
 * the row's `Table` at compile time, and what it makes leaves as an untyped pointer that still
 * knows how to destroy its object.
 */
#include "config/catalog.h"

#include <algorithm>

#include "config/all_tables.h"
#include "config/row_source.h"

namespace torvane::config {
namespace {

// Counts from 0 in the order of catalog.inc, the order `Catalog` uses too. `Registry` relies on
// this: it has one slot per catalog entry and picks it by this index.
enum TableIndex : std::size_t {
#define TORVANE_TABLE(Row) k##Row,
#include "config/catalog.inc"
#undef TORVANE_TABLE
};

template <class Row>
constexpr TableKind KindOf() {
  using Table = typename Row::Table;
  if (std::is_same_v<Table, ConfigHash<Row>>) return TableKind::kHash;
  if (std::is_same_v<Table, ConfigHashList<Row>>) return TableKind::kHashList;
  if (std::is_same_v<Table, ConfigList<Row>>) return TableKind::kList;
  // Anything that is not one of the three containers counts as a single object, for which `Build`
  // returns the row itself as the table.
  return TableKind::kSingle;
}

// What follows is compiled three hundred times, so all that can be is kept out of the templates:
// one kind of owner serves every type, and each row's constructor is emitted once.

[[gnu::noinline]] std::shared_ptr<const void> Own(void* object, void (*destroy)(void*)) noexcept {
  // `destroy` must match the object's real type, which the void pointer no longer tells.
  return {object, destroy};
}

template <class T>
void Destroy(void* object) {
  delete static_cast<T*>(object);
}

template <class Row>
[[gnu::noinline]] std::shared_ptr<const void> NewRow(const RowSource& source) noexcept {
  return Own(new Row(source), Destroy<Row>);
}

template <class Row>
[[gnu::noinline]] void Assign(Ptr<const Row>& row, const RowSource& source) noexcept {
  row = std::static_pointer_cast<const Row>(NewRow<Row>(source));
}

template <class Row>
void Fill(ConfigList<Row>& list, const RowSource& source) noexcept {
  const auto elements = source.Elements();
  list.Array = std::vector<Ptr<const Row>>(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) Assign(list.Array[i], elements[i]);
}

template <class Row>
std::shared_ptr<const void> Build(const RowSource& whole) noexcept {
  using Table = typename Row::Table;
  if constexpr (KindOf<Row>() == TableKind::kSingle) {
    return NewRow<Row>(whole);
  } else {
    auto* table = new Table;
    if constexpr (KindOf<Row>() == TableKind::kList) {
      Fill(*table, whole);
    } else if constexpr (KindOf<Row>() == TableKind::kHash) {
      // `Add` gives the place to fill: a row pointer here, a whole list in the branch below.
      for (const auto& [id, row] : whole.Members()) Assign(table->Add(id), row);
    } else {
      for (const auto& [key, rows] : whole.Members()) Fill(table->Add(key), rows);
    }
    return Own(table, Destroy<Table>);
  }
}

}  // namespace

template <class Row>
const Ptr<const Row>& DefaultRow() {
  // Made on the first call and then shared by all callers; a local static is initialised once even
  // when threads race.
  static const Ptr<const Row> kRow = [] {
    Ptr<const Row> row;
    Assign(row, {.blank = true});
    return row;
  }();
  return kRow;
}

// The instantiation and the specialisation are emitted here for each listed row, so other files
// can link to them without seeing the templates' bodies.
#define TORVANE_TABLE(Row)                                                                  \
  template const Ptr<const Row>& DefaultRow<Row>();                                         \
  template <>                                                                               \
  const TableType& TypeOf<Row>() {                                                          \
    static constexpr TableType kType{#Row, KindOf<Row>(), k##Row, NewRow<Row>, Build<Row>}; \
    return kType;                                                                           \
  }
#include "config/catalog.inc"
#undef TORVANE_TABLE

std::span<const TableType* const> Catalog() {
  static const TableType* const kTypes[] = {
#define TORVANE_TABLE(Row) &TypeOf<Row>(),
#include "config/catalog.inc"
#undef TORVANE_TABLE
  };
  return kTypes;
}

const TableType* FindTableType(std::string_view name) {
  const auto types = Catalog();
  const auto found = std::ranges::find(types, name, &TableType::name);
  return found == types.end() ? nullptr : *found;
}

std::vector<Field> TableType::Fields() const {
  // A row's fields are the reads that its constructor makes.
  std::vector<Field> fields;
  // The row itself is thrown away. The `Land` of the example in base_config.h would leave "id" as
  // text and "priority" as int, in the order of its members.
  newRow({.blank = true, .fieldsRead = &fields});
  return fields;
}

// One localized field is enough; without any, `Registry::Table` does not look for a twin's text.
bool TableType::HasTwin() const { return std::ranges::any_of(Fields(), &Field::localized); }

}  // namespace torvane::config
