/*
 * Lets the player pick among the souls for one slot. BeforeData gathers and sorts them once and
 * installs the list's callbacks, and SetData then sizes the list and shows the chosen soul. A tap
 * goes through ShowSoulAttr, which moves soulId. The renderer and the buttons read that field when
 * they run, so they act on the soul on display and not on the one the window opened with.
 */
#include "hero/soul/change_soul_view.h"
#include "hero/param_keys.h"

#include <algorithm>

#include "config/tables/gear.h"
#include "core/controller_manager.h"
#include "data/data.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "ui/bubbles.h"
#include "ui/views.h"

namespace torvane::hero {

void UISoulCell::InitMe(const proto::Soul& soul) {
  soulId = soul.id;
  // The lock mark takes no touches, so a tap on it is left to the cell and still selects the soul.
  unlockButton.SetTouchable(false);
  soulIcon.InitWithSoulId(soul);
  usingIcon.SetVisible(soul.using_);
  unlockButton.SetVisible(soul.lock);
}

void ChangeSoulView::BeforeData() {
  position = ViewParam.Get(kPosition);
  soulId = ViewParam.Get(kSoulId);
  heroId = ViewParam.Get(kHeroId);
  UI->bagState.Select("empty");
  soulList.clear();
  for (const auto& soul : Data::Souls()) {
    if (Config::SoulHash()[soul->sid]->Position != position) continue;
    // A soul in use is left out unless it is the one this window was opened for, so another hero's
    // soul can't be picked here.
    if (soul->using_ && soul->id != soulId) continue;
    soulList.push_back(soul);
    UI->bagState.Select("notEmpty");
  }
  std::ranges::stable_sort(soulList, TroopsCommon::SoulCompare);
  // An empty slot shows the first soul that fits.
  if (Data::SoulById(soulId) == nullptr && !soulList.empty()) soulId = soulList.front()->id;
  UI->soulList.SetRenderer<UISoulCell>(this, [this](int at, UISoulCell& cell) {
    const bool real = at < std::ssize(soulList);
    cell.SetVisible(real);
    if (!real) return;
    // soulList dates from the opening, so the record is fetched again to show a changed lock or
    // wearer. The old record is used only if the soul is gone.
    const auto soul = Data::SoulById(soulList[at]->id);
    cell.InitMe(soul ? *soul : *soulList[at]);
    cell.selectFlag.SetVisible(cell.soulId == soulId);
  });
  UI->soulList.OnClickItem<UISoulCell>(this, [this](int, UISoulCell& cell) {
    if (cell.IsVisible()) ShowSoulAttr(cell.soulId);
  });
}

void ChangeSoulView::SetData() {
  // Short lists are padded to kMinCells: 4 souls give 15 cells, of which the renderer hides 11,
  // and 20 souls give 20.
  UI->soulList.SetNumItems(std::max<size_t>(soulList.size(), kMinCells));
  ShowSoulAttr(soulId);
}

void ChangeSoulView::ShowSoulAttr(int64_t id) {
  soulId = id;
  // Moves the mark on the rows that exist instead of rendering the list again. Padding cells are
  // skipped because their soulId may be left from earlier use.
  for (UISoulCell* cell : UI->soulList.Rows<UISoulCell>()) {
    cell->selectFlag.SetVisible(cell->IsVisible() && cell->soulId == soulId);
  }
  const auto soul = Data::SoulById(soulId);
  if (!soul) return;
  UI->lockState.Select(soul->lock ? "lock" : "unlock");
  UI->equipButton.SetVisible(!soul->using_);
  ShowSoulPanel(this, SoulPanel::Of(*UI), *soul);
}

void ChangeSoulView::Handle() {
  using enum CommandType;
  UI->equipButton.onClick.Set(
      this, [this] { SendCommand(EQUIP_SOUL, {{kHeroId, heroId}, {kSoulId, soulId}}); });
  UI->unequipButton.onClick.Set(
      this, [this] { SendCommand(UNEQUIP_SOUL, {{kHeroId, heroId}, {kSoulId, soulId}}); });
  UI->lockButton.onClick.Set(this, [this] {
    SendCommand(LOCK_SOUL, {{kIsLock, true}, {kSoulId, soulId}, {kIsChang, true}});
  });
  UI->unlockButton.onClick.Set(this, [this] {
    SendCommand(LOCK_SOUL, {{kIsLock, false}, {kSoulId, soulId}, {kIsChang, true}});
  });
  UI->intensifyButton.onClick.Set(this, [this] {
    OpenWindow(ViewId::IntensifySoulView, {{kHeroId, heroId}, {kSoulId, soulId}});
    CloseMySelf();
  });
  UI->soulState.onClick.Set(
      this, [this] { PopupV(HeroCommon::GetSoulPostitionPop(soulId), UI->soulState); });
}

}  // namespace torvane::hero
