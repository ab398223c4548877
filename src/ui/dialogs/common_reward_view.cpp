/*
 * Builds the list of received things once, in BeforeData, and leaves it in shown_, from which the
 * cells are drawn by index. The things come either from the rows of a treasure pack or from the
 * caller's bag, and both pass through Sort. A tap opens the thing's card at once if its cell is in
 * full view; otherwise the cell is parked in pendingCard_ until the list's scroll ends.
 */
#include "ui/dialogs/common_reward_view.h"

#include <algorithm>
#include <map>

#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane {
namespace {

// -1 for a resource outside the usual five.
int ResourceRank(const std::string& id) {
  const auto& ids = Config::ResourceIds();
  const std::string* order[] = {&ids.FoodId, &ids.WoodId, &ids.RockId, &ids.IronId, &ids.CrystalId};
  for (int i = 0; i < 5; ++i) {
    if (*order[i] == id) return i;
  }
  return -1;
}

// Ranked resources come before unranked ones, in rank order: wood (1) before iron (3). Two
// unranked ones compare by id as text, so "10" comes before "9". The order must stay strict, as
// the sort relies on it.
bool ResourceBefore(const proto::ThingInfo& a, const proto::ThingInfo& b) {
  const int rankA = ResourceRank(a.tid), rankB = ResourceRank(b.tid);
  if (rankA >= 0 && rankB >= 0) return rankA < rankB;
  if (rankA >= 0 || rankB >= 0) return rankA >= 0;
  return a.tid < b.tid;
}

}  // namespace

std::vector<proto::ThingInfo> CommonRewardView::Sort(const std::vector<proto::ThingInfo>& things,
                                                     const std::string& packOrderId) {
  std::vector<proto::ThingInfo> resources, soldiers, others;
  // Each entry lands in exactly one group, with the resource table asked first. Entries with the
  // same id aren't merged.
  for (const auto& thing : things) {
    if (Config::ResourceHash().Contains(thing.tid)) {
      resources.push_back(thing);
    } else if (Config::SoldierHash().Contains(thing.tid)) {
      soldiers.push_back(thing);
    } else {
      others.push_back(thing);
    }
  }
  std::ranges::stable_sort(resources, ResourceBefore);

  std::map<std::string, int> positions;
  for (const auto& row : Config::TreasurePackHashList()[packOrderId]) {
    // Positions count from 1 in row order, and a repeated id keeps its first one: rows A, B, A, C
    // give A 1, B 2 and C 3.
    positions.try_emplace(row->ThingId, static_cast<int>(positions.size()) + 1);
  }
  if (!positions.empty()) {
    // Things that the pack does not list keep their places among themselves, after the others.
    const auto position = [&](const proto::ThingInfo& thing) {
      const auto found = positions.find(thing.tid);
      return found == positions.end() ? INT32_MAX : found->second;
    };
    // Sorts ascending by the computed position. Stability matters here, because all unlisted
    // things share the same position.
    std::ranges::stable_sort(others, {}, position);
  }

  std::vector<proto::ThingInfo> shown = std::move(soldiers);
  shown.insert(shown.end(), resources.begin(), resources.end());
  shown.insert(shown.end(), others.begin(), others.end());
  return shown;
}

void CommonRewardView::BeforeData() {
  const std::string title = ViewParam.Get(kTitle);
  UI->titleTxt.SetText(title.empty() ? LocaleText(LocaleKey::CommonReward_titleBox) : title);
  nobility_ = ViewParam.Get(kType) == "nobility";
  UI->iconState.Select(nobility_ ? "nobility" : "other");
  if (nobility_) {
    if (const auto user = Data::User()) UI->nobilityIcon.InitWithNobility(user->nobility);
  }

  std::vector<proto::ThingInfo> things;
  // A pack id takes precedence, and the caller's things are then not read. Rows without a thing id
  // are left out.
  if (const std::string pack = ViewParam.Get(kTreasurePackId); !pack.empty()) {
    for (const auto& row : Config::TreasurePackHashList()[pack]) {
      if (!row->ThingId.empty()) things.push_back({.tid = row->ThingId, .number = row->Number});
    }
    shown_ = Sort(things, "");
  } else {
    things = ViewParam.Get(kThings);
    shown_ = Sort(things, ViewParam.Get(kConfigGId));
  }
  UI->thingList.SetRenderer<UICommonReward>(this, &CommonRewardView::RenderCell);
  // The count must match shown_, since RenderCell uses the index with at(), which throws when it
  // is out of range.
  UI->thingList.SetNumItems(shown_.size());
  UI->emptyItem.SetVisible(shown_.empty());
}

void CommonRewardView::Handle() {
  UI->thingList.OnClickItem<UICommonReward>(this, &CommonRewardView::ShowCard);
  UI->thingList.GetScrollPane().onScrollEnd.Add(this, &CommonRewardView::ShowPendingCard);
}

void CommonRewardView::RenderCell(int index, UICommonReward& cell) {
  const auto& thing = shown_.at(static_cast<size_t>(index));
  cell.SetTitleStyle(TITLE_STYLE::STYLE_WHITE, 22);
  cell.SetTitleOffsetY(-16);
  cell.InitWithData(thing.tid, thing.number, true,
                    {.style = STYLE::BORDER_BOTTOM, .resStyle = STYLE::NO_BORDER});
}

// A cell that shows only in part is first brought into view by the list itself; its card waits for
// the scroll to end, and then points at the cell's icon.
void CommonRewardView::ShowCard(int, UICommonReward& cell) {
  constexpr float kSlack = 2;
  if (UI->thingList.GetScrollPane().IsChildWhollyInView(cell, kSlack)) {
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(cell.CommonId), cell);
    return;
  }
  // Only one card can wait: another tap on a partly hidden cell replaces the first.
  pendingCard_ = &cell;
}

void CommonRewardView::ShowPendingCard() {
  // Cleared as it is read, because the handler runs at the end of every scroll; without a waiting
  // tap there is nothing to show.
  const Ref<UICommonReward> cell = std::exchange(pendingCard_, nullptr);
  if (!cell) return;
  // A resource cell shows its picture in a different child than other cells. The casts give both
  // branches one type.
  toolkit::Widget& anchor = cell->CommonType() == THING_TYPE::RESOURCE
                                ? static_cast<toolkit::Widget&>(cell->resIcon)
                                : static_cast<toolkit::Widget&>(cell->icon);
  PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(cell->CommonId), anchor);
}

// Only the nobility form of the window raises this flag, and only when it closes.
void CommonRewardView::OnClose() {
  if (nobility_) Inst<LocalCache>().RemindReliefFlag = true;
}

}  // namespace torvane
