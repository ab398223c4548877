/*
 * Lets the player pick one row of a chest's pack and sends that pick with the open command.
 * BeforeData turns the pack's rows into choices_, and the list then works by index into that
 * vector, both to draw and to choose. ClickCell stores the pick in thingId_ and thingNumber_,
 * which Open reads later. A long press and a click share isLongClick_, so that the click ending a
 * press does not change the pick.
 */
#include "ui/dialogs/optional_chest_view.h"

#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane {
namespace {

bool OwnsHero(const std::string& hid) { return Data::HeroByHid(hid) != nullptr; }

}  // namespace

void OptionalChestView::BeforeData() {
  args_ = ReadArgs<Args>();
  isHero_ = args_.gid == Config::GoodsIds().HeroTreasureId;
  UI->isHero.Select(isHero_ ? "true" : "false");
  UI->countLabel.SetText(
      LocaleText(LocaleKey::OptionalChest_openNumber, GameUtils::FormatNumber(args_.number)));

  for (const auto& row : Config::TreasurePackHashList()[args_.gid]) {
    // Rows without a thing or with a number below 1 are dropped, so a list index is a position in
    // choices_, not in the config pack.
    if (row->ThingId.empty() || row->Number < 1) continue;
    choices_.push_back({.tid = row->ThingId, .number = row->Number});
  }
  UI->thingList.SetVirtual();
  UI->thingList.SetRenderer<UICommonReward>(this, &OptionalChestView::RenderCell);
  UI->thingList.OnClickItem<UICommonReward>(this, &OptionalChestView::ClickCell);
  UI->thingList.SetNumItems(choices_.size());
  UI->thingList.ScrollToView(0);
  // Goes through the click handler set above, so it must come after the handler and the item
  // count.
  if (!choices_.empty()) UI->thingList.ClickItem(0);
}

void OptionalChestView::Handle() { UI->openButton.onClick.Set(this, &OptionalChestView::Open); }

bool OptionalChestView::Masked(const std::string& tid) const { return isHero_ && !OwnsHero(tid); }

void OptionalChestView::RenderCell(int index, UICommonReward& cell) {
  const auto& choice = choices_.at(static_cast<size_t>(index));
  cell.SetTitleStyle(TITLE_STYLE::STYLE_WHITE, 22);
  cell.SetTitleOffsetY(-16);
  cell.InitWithData(choice.tid, choice.number, false,
                    {.style = STYLE::BORDER_BOTTOM, .resStyle = STYLE::BORDER_BOTTOM});
  cell.SetMask(Masked(choice.tid));
  cell.selectFlag.SetVisible(choice.tid == thingId_);
  if (!pressable_.insert(choice.tid).second) return;

  auto& press = cell.Make<toolkit::LongPress>(
      cell, toolkit::LongPress::Timing{.trigger = 0.3f, .once = true});
  const Ref<UICommonReward> target = &cell;
  press.onAction.Set(this, [this, target] {
    // The thing is read from the cell when the press fires, so the card follows what the cell
    // holds by then.
    if (!target) return;
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(target->CommonId), *target);
    isLongClick_ = true;
  });
  press.onEnd.Set(this, [] { HidePopup(); });
}

void OptionalChestView::ClickCell(int index, UICommonReward&) {
  if (!isLongClick_) {
    const auto& choice = choices_.at(static_cast<size_t>(index));
    thingId_ = choice.tid;
    thingNumber_ = choice.number;
    SetSelection();
  }
  // Cleared on every click: the one after a long press is swallowed, and the next one chooses
  // again.
  isLongClick_ = false;
}

void OptionalChestView::SetSelection() {
  for (UICommonReward* cell : UI->thingList.Rows<UICommonReward>()) {
    cell->selectFlag.SetVisible(cell->CommonId == thingId_);
  }
}

void OptionalChestView::Open() {
  if (thingId_.empty()) return Tips(MessageKey::OptionalChest_noThing, TIPSICON::ALERT);
  // The mask does not stop ClickCell from choosing a hero the player lacks, so the refusal has to
  // happen here.
  if (isHero_ && !OwnsHero(thingId_)) {
    return PlainTips(LocaleText(LocaleKey::Chest_notHaveHero), TIPSICON::ALERT);
  }
  Params params = args_.command;
  params.Set(kThingId, thingId_);
  params.Set(kThingNumber, thingNumber_);
  SendCommand(CommandType::OPEN_OPTIONAL_CHEST, params);
}

}  // namespace torvane
