/*
 * Fills a list with one cell for each talent group and lets the same cell show a saved line-up
 * instead. The list's renderer matches records to cells by group number; the cell's init methods
 * store the ids and the name and then bind the buttons. The handlers read those fields and the
 * selected page at the click, so an init method has to run before the buttons can work.
 */
#include "role/talent/talent_preset_view.h"

#include "base/text.h"
#include "config/tables/research.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "core/text_keys.h"
#include "data/data.h"
#include "data/record_list.h"
#include "role/param_keys.h"
#include "rules/role_common.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane::role {
namespace {

constexpr int kMostGroups = 6;
constexpr int kMaxName = 5;
inline constexpr ParamKey<int64_t> kSaverId{"saverId"};

}  // namespace

int UITalentPresetItems::SoldierTotal(std::string_view soldiers) {
  const auto pieces = Split(soldiers, ',');
  int total = 0;
  // Walks in pairs: "a,100,b,50" gives 150 and ",40,b,50" gives 50. A last id without a count is
  // ignored, and a count that is not a number adds 0.
  for (size_t k = 0; k + 1 < pieces.size(); k += 2) {
    if (!pieces[k].empty()) total += ParseInt(pieces[k + 1]).value_or(0);
  }
  return total;
}

void UITalentPresetItems::InitData(int64_t id, int index) {
  typeControl.Select("talent", toolkit::Notify::No);
  talentMemory_ = id != 0 ? FindById(Data::TalentMemorys(), id) : nullptr;
  group_ = index + 1;
  // Without a record or a name, the default is the plan text followed by the group number, so
  // index 1 ends in 2.
  name_ = talentMemory_ && !talentMemory_->name.empty()
              ? talentMemory_->name
              : LocaleText(LocaleKey::Common_plan) + std::to_string(group_);
  // Only the label gets the escaped text. name_ stays raw, or the rename dialog would start with
  // escape characters in it.
  preTalentNameTxt.SetText(toolkit::EscapeMarkup(name_));
  talentAvailableTxt.SetText(std::to_string(RoleCommon::TalentPointLeft(group_)));
  Handle();
}

void UITalentPresetItems::InitBattalionData(const Ptr<proto::BattalionSaver>& saver, int index) {
  battalionSaver_ = saver;
  typeControl.Select("battalion", toolkit::Notify::No);
  name_ = saver && !saver->name.empty()
              ? saver->name
              : LocaleText(LocaleKey::March_formation) + std::to_string(index + 1);
  preTalentNameTxt.SetText(toolkit::EscapeMarkup(name_));
  armyTxt.SetText(std::to_string(saver ? SoldierTotal(saver->soldiers) : 0));
  Handle();
}

void UITalentPresetItems::Handle() {
  const auto battalion = [this] { return typeControl.Is("battalion"); };
  setButton.onClick.Set(this, [this, battalion] {
    if (battalion()) {
      // The cast drops the result of OpenFull so that every path of the lambda returns void.
      return static_cast<void>(OpenFull(ViewId::FormationSetView,
                                        {{kSaverId, battalionSaver_ ? battalionSaver_->id : 0}}));
    }
    OpenFull(ViewId::TalentConfigView, {{kGroup, group_}, {kIsPreset, true}});
  });
  // A line-up has no talent group to put in use; its layout shows no such button.
  useButton.onClick.Set(this, [this, battalion] {
    if (battalion()) return;
    SendCommand(CommandType::APPLY_TALENT, {{kTalentGroup, group_}});
  });
  changeNamebutton.onClick.Set(this, [this, battalion] {
    const bool saver = battalion();
    // One dialog serves both pages: the command and its parameters are chosen here, by record id
    // for a line-up (0 without one) and by group number for talents.
    OpenWindow(ViewId::ChangeNameView,
               {{kName, name_},
                {kCommandType, saver ? CommandType::SET_BATTALION_SAVER_NAME
                                     : CommandType::SET_TALENT_MEMORY_NAME},
                {kMinLength, 1},
                {kMaxLength, kMaxName},
                {kCheck, false},
                {kSendParams, saver ? Params{{kSaverId, battalionSaver_ ? battalionSaver_->id : 0}}
                                    : Params{{kTalentGroup, group_}}}});
  });
}

void TalentPresetView::BeforeData() {
  talentGroupCount_ = RoleCommon::PreCount(Config::TechnologyIds().TalentMemoryId);
}

void TalentPresetView::SetData() {
  const auto memories = Data::TalentMemorys();
  // The renderer holds its own copy of the list for drawing rows later. The first record of a
  // group wins, and a group without one still gets a cell, through id 0.
  UI->preTalentList.SetRenderer<UITalentPresetItems>(
      this, [memories](int index, UITalentPresetItems& cell) {
        for (const auto& memory : memories) {
          if (memory->talentGroup == index + 1) return cell.InitData(memory->id, index);
        }
        cell.InitData(0, index);
      });
  UI->preTalentList.SetNumItems(talentGroupCount_);
  // The tip shows while research can still add groups, up to kMostGroups.
  UI->tips.SetVisible(talentGroupCount_ < kMostGroups);
}

}  // namespace torvane::role
