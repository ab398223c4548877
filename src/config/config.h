// The server's tables as typed rows. Include the topic that you need from config/tables/:
//
//   #include "config/tables/items.h"
//
//   int worth = Config::GoodsHash()[id]->Worth;
//   const std::string& food = Config::ResourceIds().FoodId;
//
// A table is parsed when it is first read. A row stays valid for as long as a `Ptr` holds it. A
// reference to a table, to a single object or into a row held by no `Ptr` stays valid until the
// end of the frame in which `Config::Clear` replaced its tables: keep a `Ptr` to the row, or look
// the table up again.
//
// Threads: a `Registry` can be read from any number of threads. Namespace `Config` is for the main
// thread: hand a worker the registry that `Config::Share()` gave there.
#pragma once

#include <memory>

#include "config/base_config.h"
#include "config/containers.h"

namespace torvane::config {

class TableTexts;
struct Indexes;
struct TableType;

// Defined in catalog.cpp, so that no other file compiles the code that builds a table.
template <class Row>
const TableType& TypeOf();

// One set of typed tables over a set of texts. The client's is `Config::Inst()`.
class Registry {
 public:
  explicit Registry(std::shared_ptr<const TableTexts> texts);
  ~Registry();

  template <class Row>
  const typename Row::Table& Get() const {
    return *static_cast<const typename Row::Table*>(Table(TypeOf<Row>()));
  }

  // See config/indexes.h. They are built by `InitCustom`, or else on first use.
  const Indexes& GetIndexes() const;

  // The loading sequence calls these two off the main thread, so that no screen waits for them.
  void InitCustom() const;
  void InitPreLoad() const;

 private:
  struct State;

  const void* Table(const TableType& type) const;

  std::unique_ptr<State> state_;
};

}  // namespace torvane::config

namespace torvane::Config {

// The client's registry, over the texts of `ConfigReader`.
const config::Registry& Inst();
// The same, kept for as long as the holder needs it: for a worker thread.
std::shared_ptr<const config::Registry> Share();

// Starts a new registry, so that every table is parsed again from the texts stored by then. The
// one it replaces is freed at the end of the frame, unless a `Share` still holds it.
void Clear();

// Gives a table its name, as in `Config::GoodsHash()`.
template <class Row>
struct Getter {
  const typename Row::Table& operator()() const { return Inst().Get<Row>(); }
};

}  // namespace torvane::Config
