/*
 * Offers the owned copies of one armour that can serve as a source and hands the picked id back to
 * the forge screen. SetData filters the copies into tempArmors, which the row renderer reads four
 * at a time, then calls SetArmorAttrs to highlight one and show its attributes and remaining time.
 * The choice lives in selectArmorId until the button closes the view and passes it on.
 */
#include "smith/choose_armor_view.h"

#include <algorithm>

#include "base/text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/blacksmith_common.h"
#include "smith/forge_upgrade_view.h"
#include "smith/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/armor_item.h"
#include "ui/widgets/cells.h"

namespace torvane::smith {
namespace {

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string aid = Read(kAid);
  int64_t currentArmorId = Read(kCurrentArmorId, 0);
};

}  // namespace

void ChooseArmorView::BeforeOpen() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("blacksmith", "storeroom"));
}

void ChooseArmorView::BeforeData() {
  const auto args = ReadArgs<Args>();
  aid = args.aid;
  selectArmorId = args.currentArmorId;
  tempArmors.clear();
  UI->armorsList.list.SetVirtual();
  UI->armorsList.list.SetRenderer<UIStoreBoardItem>(this, [this](int r, UIStoreBoardItem& row) {
    std::vector<std::string> ids;
    // Row r covers indexes r*4 to r*4+3, cut at the end of the list: with six copies, row 1 shows
    // indexes 4 and 5.
    for (size_t i = static_cast<size_t>(r) * 4; i < tempArmors.size() && i < (r + 1) * 4u; ++i) {
      ids.push_back(std::to_string(tempArmors[i]->id));
    }
    row.InitWithTabType("armor", Join(ids, ","), "chooseArmor");
  });
}

// Rebuilds the list but keeps the current choice while that copy still passes the filter;
// otherwise the first copy is taken. With no copy left there is nothing to choose and the view
// closes.
void ChooseArmorView::SetData() {
  tempArmors.clear();
  bool kept = false;
  for (const auto& armor : Data::ArmorsByAid(aid)) {
    bool locked = false;
    if (armor->state != proto::Armor::ArmorState::STATE_NORMAL ||
        !BlacksmithCommon::ArmorForgeOrUpgradeCond(armor->aid, true, locked)) {
      continue;
    }
    tempArmors.push_back(armor);
    kept = kept || armor->id == selectArmorId;
  }
  if (!kept) selectArmorId = 0;
  // The rows are filled before SetArmorAttrs, which walks the existing cells to move the highlight
  // and find the row to scroll to.
  UI->armorsList.list.SetNumItems(StoreRows(tempArmors.size()));
  if (tempArmors.empty()) return CloseMySelf();
  SetArmorAttrs(selectArmorId != 0 ? selectArmorId : tempArmors.front()->id);
  UI->armorsList.list.ScrollToView(boardIndex);
}

void ChooseArmorView::Handle() {
  UI->chooseButton.onClick.Set(this, [this] {
    // The id is read before closing, and closing comes before the lookup, which accepts the forge
    // screen only as the current view.
    const int64_t chosen = selectArmorId;
    CloseMySelf();
    if (const auto view = GetCurrentView<ForgeUpgradeView>()) view->ChangePreArmorId(chosen);
  });
}

void ChooseArmorView::SetArmorAttrs(int64_t armorId) {
  selectArmorId = armorId;
  const auto rows = UI->armorsList.list.Rows<UIStoreBoardItem>();
  for (size_t r = 0; r < rows.size(); ++r) {
    for (UIStoreArmorItem* cell : rows[r]->targetDataList.Rows<UIStoreArmorItem>()) {
      const bool selected = cell->armorId == armorId;
      cell->SetHighLight(selected);
      if (selected) boardIndex = static_cast<int>(r);
    }
  }
  const auto armor = Data::ArmorById(armorId);
  expiredEndTime = armor ? armor->expiredTime : 0;
  UI->isExpire.Select(expiredEndTime >= 1);
  ShowLeftTime();
  // The renderer holds its own copy of the attributes, so it can still draw lines after this
  // method returns.
  const auto buffs = BlacksmithCommon::GetArmorSumBuffDicList(armorId, "");
  UI->attrsList.SetRenderer<UICommonAttrLabel>(this, [buffs](int i, UICommonAttrLabel& line) {
    line.InitWithAttr(buffs[static_cast<size_t>(i)].buff,
                      buffs[static_cast<size_t>(i)].effectValue);
  });
  UI->attrsList.SetNumItems(buffs.size());
}

void ChooseArmorView::ShowLeftTime() {
  if (expiredEndTime < 1) return;
  // With an end time of 1000, a clock at 940 shows 60 seconds; from 1000 on the label is blank.
  const int left = expiredEndTime - GameUtils::NowUTC();
  UI->timeLabel.SetText(
      left >= 1 ? LocaleText(LocaleKey::Common_durationTime, GameUtils::FormatLeftTime(left)) : "");
}

void ChooseArmorView::TimeProgress() { ShowLeftTime(); }

}  // namespace torvane::smith
