#include "config/config.h"

#include <deque>
#include <mutex>

#include "base/log.h"
#include "base/registry.h"
#include "config/config_reader.h"
#include "config/indexes.h"
#include "config/row_source.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/quests.h"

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

// The last one is current. The earlier ones stay, because screens, routines and the loading worker
// may still refer into them; there is only one more each time that the server changes its tables.
struct Generations {
  Generations() { Add(); }
  void Add() { registries.emplace_back(config::ConfigReader::Inst().Texts()); }

  std::deque<config::Registry> registries;
};

}  // namespace

const config::Registry& Inst() { return torvane::Inst<Generations>().registries.back(); }

void Clear() {
  if (auto* generations = InstIfMade<Generations>()) generations->Add();
}

}  // namespace torvane::Config
