/*
 * Sorts a mixed list of things into kinds and shows each kind as a heading with its own inner
 * list. BeforeData finds out which type of list it was given and passes every entry to Add, which
 * files it in categories_. keys_ then fixes the order of the headings. RenderCategory points
 * rendered_ at one kind's things just before it fills the inner list, and RenderThing reads them
 * from there.
 */
#include "ui/dialogs/reward_preview.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "config/indexes.h"
#include "config/tables/dragons.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/widgets/thing_icon.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane {
namespace {

struct Category {
  const char* key;
  LocaleKey heading;
};

// The order here is the order of the headings on screen.
constexpr Category kCategories[] = {
    {"resource", LocaleKey::Common_thingOfResource}, {"hero", LocaleKey::Common_thingOfHero},
    {"material", LocaleKey::Common_thingOfMaterial}, {"gem", LocaleKey::Common_thingOfGem},
    {"treasure", LocaleKey::Common_thingOfTreasure}, {"goods", LocaleKey::Common_thingOfGoods}};

int PositionOf(const std::string& key) {
  for (int i = 0; i < static_cast<int>(std::size(kCategories)); ++i) {
    if (key == kCategories[i].key) return i;
  }
  // RenderCategory uses the result as an index without checking it, so a key returned by
  // CategoryOf must also stand in kCategories.
  return -1;
}

// "" for the kinds that the preview leaves out.
std::string CategoryOf(const std::string& tid) {
  if (Config::GoodsHash().Contains(tid)) return "goods";
  if (Config::MaterialHash().Contains(tid)) return "material";
  if (Config::GemHash().Contains(tid)) return "gem";
  if (Config::ResourceHash().Contains(tid)) return "resource";
  if (Config::HeroHash().Contains(tid)) return "hero";
  if (Config::TreasureHash().Contains(tid)) return "treasure";
  return "";
}

// The list under the key, if it holds that type.
template <class T>
std::optional<T> ListOf(const Params& params, const ParamKey<Params::Value>& key) {
  // A value of another type raises ParamsTypeError, which is taken as "not this type", so callers
  // can try one type after another. A null list gives nullopt too.
  try {
    if (const auto list = params.GetAs<T>(key)) return *list;
  } catch (const ParamsTypeError&) {
  }
  return std::nullopt;
}

}  // namespace

namespace {

// The rows of a table, as the table's own list or as a plain one.
template <class Row>
bool AddRows(const Params& params, const std::function<void(const std::string&, int)>& add) {
  if (const auto list = ListOf<config::ConfigList<Row>>(params, kConfigObject)) {
    for (const auto& row : *list) add(row->ThingId, row->Number);
    // True means that the type matched, even if the list had no rows, and it ends the search in
    // BeforeData.
    return true;
  }
  if (const auto rows = ListOf<config::Rows<Row>>(params, kConfigObject)) {
    for (const auto& row : *rows) add(row->ThingId, row->Number);
    return true;
  }
  return false;
}

}  // namespace

void RewardPreview::BeforeData() {
  const auto add = [this](const std::string& tid, int number) { Add(tid, number); };
  if (!AddRows<config::EvilDragonProbability>(ViewParam, add) &&
      !AddRows<config::TreasurePack>(ViewParam, add)) {
    if (const auto things = ListOf<std::vector<proto::ThingInfo>>(ViewParam, kConfigObject)) {
      for (const auto& thing : *things) Add(thing.tid, thing.number);
    }
  }
  for (const auto& [key, things] : categories_) keys_.push_back(key);
  // The map yields its keys alphabetically, so they are put in heading order here. Gem, goods and
  // hero, at positions 3, 5 and 1, become hero, gem, goods.
  std::ranges::sort(keys_, {}, PositionOf);

  UI->thingList.SetScrollItemToViewOnClick(false);
  UI->thingList.SetRenderer<UIRewardCategoryItem>(this, &RewardPreview::RenderCategory);
  UI->thingList.SetNumItems(keys_.size());
}

void RewardPreview::Add(const std::string& tid, int number) {
  // Things without an id or of a kind left out are dropped here, so a heading never stands over an
  // empty list.
  if (tid.empty()) return;
  const std::string key = CategoryOf(tid);
  if (!key.empty()) categories_[key].push_back({.tid = tid, .number = number});
}

void RewardPreview::RenderCategory(int index, UIRewardCategoryItem& item) {
  const std::string& key = keys_.at(static_cast<size_t>(index));
  item.typeLabel.SetText(LocaleText(kCategories[PositionOf(key)].heading));
  // Has to be set before SetNumItems, as RenderThing looks up its index in it. It points into
  // categories_, which must not change from here on.
  rendered_ = &categories_.at(key);
  item.rewardList.SetScrollItemToViewOnClick(false);
  item.rewardList.SetRenderer<toolkit::Button>(this, &RewardPreview::RenderThing);
  item.rewardList.OnClickItem<toolkit::Button>(this, &RewardPreview::ShowCard);
  item.rewardList.SetNumItems(rendered_->size());
  item.rewardList.ResizeToFit();
}

void RewardPreview::RenderThing(int index, toolkit::Button& cell) {
  const auto& thing = rendered_->at(static_cast<size_t>(index));
  cell.Data().Set(kTid, thing.tid);
  cell.GetChild("icon").As<UIThingIcon>().InitWithTid(thing.tid);
  cell.SetText("x" + GameUtils::FormatNumber(int64_t{thing.number}));
}

// Reads the tid stored on the cell, because rendered_ may by now point at another kind.
void RewardPreview::ShowCard(int, toolkit::Button& cell) {
  PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(cell.Data().Get(kTid)), cell);
}

}  // namespace torvane
