/*
 * Fills the list of armour presets and ties each row's buttons to its preset. SetData gives every
 * row its record; the row's InitData draws the name and the six pieces, then calls Handle to bind
 * the clicks. A row changes no record itself: it sends a command or opens another view, and names
 * its preset by the record's id.
 */
#include "role/armor/pre_armors_view.h"

#include <algorithm>

#include "core/controller_manager.h"
#include "core/locale.h"
#include "core/text_keys.h"
#include "data/data.h"
#include "role/param_keys.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::role {
namespace {

constexpr int kMaxPresetName = 5;

}  // namespace

std::array<int64_t, 6> UIPreArmorItem::IdsInSlotOrder(const proto::ArmorMemory& memory) {
  return {memory.weaponId, memory.helmetId,   memory.clothesId,
          memory.bootsId,  memory.trousersId, memory.accessoryId};
}

// The fields are set before the list and Handle, because the cell renderer reads idArray and the
// rename click reads name_ through the row. Calling it again for another record replaces both the
// fields and the handlers.
void UIPreArmorItem::InitData(int sort, const Ptr<proto::ArmorMemory>& memory) {
  SetEnabled(true);
  armorMemory = memory;
  idArray = IdsInSlotOrder(*memory);
  // A preset without a name shows the plan word and its place counted from 1, so the row with sort
  // 0 ends in "1".
  name_ = memory->name.empty() ? LocaleText(LocaleKey::Common_plan) + std::to_string(sort + 1)
                               : memory->name;
  // Only the label gets the escaped text. name_ keeps the raw one, which the rename dialog starts
  // from.
  preArmorNameTxt.SetText(toolkit::EscapeMarkup(name_));
  const bool haveArmor = std::ranges::any_of(idArray, [](int64_t id) { return id != 0; });
  resetButton.SetEnabled(haveArmor);
  armorList.SetRenderer<UIArmorItem>(
      this, [this](int index, UIArmorItem& cell) { cell.InitData(index, idArray[index], true); });
  armorList.SetNumItems(idArray.size());
  Handle(haveArmor);
}

void UIPreArmorItem::Handle(bool haveArmor) {
  const int64_t memoryId = armorMemory->id;
  armorList.OnClickItem<UIArmorItem>(this, [memoryId](int, UIArmorItem& cell) {
    OpenFull(ViewId::ChangeArmorView,
             {{kPosition, cell.position()}, {kId, cell.armorId}, {kMemoryId, memoryId}});
  });
  changeNameButton.onClick.Set(this, [this, memoryId] {
    OpenWindow(ViewId::ChangeNameView, {{kName, name_},
                                        {kCommandType, CommandType::SET_ARMOR_MEMORY_NAME},
                                        {kMinLength, 1},
                                        {kMaxLength, kMaxPresetName},
                                        {kCheck, false},
                                        {kSendParams, Params{{kMemoryId, memoryId}}}});
  });
  useButton.onClick.Set(this, [haveArmor, memoryId] {
    // The use button stays clickable on an empty preset and answers with a tip, while the reset
    // button is disabled in that case.
    if (!haveArmor) return Tips(MessageKey::PreArmor_useTip, TIPSICON::ALERT);
    SendCommand(CommandType::APPLY_ARMOR_MEMORY, {{kMemoryId, memoryId}});
    CloseCurrent();
  });
  resetButton.onClick.Set(
      this, [memoryId] { SendCommand(CommandType::CLEAR_ARMOR_MEMORY, {{kMemoryId, memoryId}}); });
}

void PreArmorsView::SetData() {
  // The renderer holds its own copy of the list, so it doesn't depend on this local after SetData
  // returns.
  const auto presets = Data::ArmorMemorys();
  UI->preArmorList.SetRenderer<UIPreArmorItem>(
      this, [presets](int row, UIPreArmorItem& item) { item.InitData(row, presets[row]); });
  UI->preArmorList.SetNumItems(presets.size());
}

}  // namespace torvane::role
