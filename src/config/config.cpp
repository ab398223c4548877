#include "config/config.h"

#include <memory>
#include <mutex>
#include <vector>

#include "base/log.h"
#include "base/object.h"
#include "base/registry.h"
#include "config/config_reader.h"
#include "config/indexes.h"
#include "config/row_source.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/quests.h"
#include "engine/loop.h"

namespace torvane::config {
namespace {

// A table that was never sent reads as empty, and so does a damaged one.
JsonDocument ReadJson(const TableTexts& texts, std::string_view name) {
  const std::string text = texts.Get(name).value_or("");
  JsonDocument document(text);
  if (!text.empty() && !document.IsValid()) {
    LogError("Table {0} is not valid JSON: {1}", name, document.Error());
  }
  return document;
}

}  // namespace

struct Registry::State {
  struct Slot {
    std::once_flag built;
    std::shared_ptr<const void> table;
  };

  std::shared_ptr<const TableTexts> texts;
  std::vector<Slot> slots{Catalog().size()};
  std::once_flag indexed;
  std::optional<Indexes> indexes;
};

Registry::Registry(std::shared_ptr<const TableTexts> texts) : state_(std::make_unique<State>()) {
  state_->texts = std::move(texts);
}

Registry::~Registry() = default;

const void* Registry::Table(const TableType& type) const {
  State::Slot& slot = state_->slots[type.index];
  std::call_once(slot.built, [&] {
    const JsonDocument json = ReadJson(*state_->texts, type.name);
    const JsonDocument twin =
        type.HasTwin() ? ReadJson(*state_->texts, TwinName(type.name)) : JsonDocument("");
    slot.table = type.build({json.Root(), twin.Root()});
  });
  return slot.table.get();
}

const Indexes& Registry::GetIndexes() const {
  std::call_once(state_->indexed, [this] { state_->indexes.emplace(*this); });
  return *state_->indexes;
}

void Registry::InitCustom() const { GetIndexes(); }

void Registry::InitPreLoad() const {
  Get<Task>();
  Get<TaskAward>();
  Get<TreasurePack>();
  Get<Purchase>();
}

}  // namespace torvane::config

namespace torvane::Config {
namespace {

// The last one is current. One that the server's new tables replace is freed at the end of the
// frame, once the code that was reading it has returned, unless a worker still holds it (`Share`).
// Rows live on after it in whoever holds them.
struct Generations : Object {
  Generations() { Add(); }
  void Add() {
    if (current) {
      retired.push_back(std::move(current));
      if (retired.size() == 1) engine::AtEndOfFrame({this, [this] { retired.clear(); }});
    }
    current = std::make_shared<const config::Registry>(config::ConfigReader::Inst().Texts());
  }

  std::shared_ptr<const config::Registry> current;
  std::vector<std::shared_ptr<const config::Registry>> retired;
};

}  // namespace

const config::Registry& Inst() { return *torvane::Inst<Generations>().current; }

std::shared_ptr<const config::Registry> Share() { return torvane::Inst<Generations>().current; }

void Clear() {
  if (auto* generations = InstIfMade<Generations>()) generations->Add();
}

}  // namespace torvane::Config
