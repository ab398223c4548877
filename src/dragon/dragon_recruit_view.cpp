/*
 * Fills the recruit screen for one dragon and keeps its requirement rows in step with the player's
 * data. BeforeData takes the dragon's id and sets the row renderer, SetData shows the model and
 * texts, and SetRequirements fetches the requirements anew, which the renderer then reads from
 * _requirementList by index.
 */
#include "dragon/dragon_recruit_view.h"

#include "config/tables/dragons.h"
#include "core/command_type.h"
#include "core/controller_manager.h"
#include "proto/ret_code.h"
#include "rules/dragon_common.h"
#include "ui/bubbles.h"

namespace torvane::dragon {

void DragonRecruitView::BeforeData() {
  _did = ReadArgs<Args>().did;
  UI->requireList.SetRenderer<UIRequireItem>(this, [this](int index, UIRequireItem& row) {
    row.InitWithData(_requirementList.at(index));
  });
}

void DragonRecruitView::SetData() {
  ShowDragonModel(UI->dragonIcon, _did);
  const auto& row = *Config::DragonHash()[_did];
  UI->nameLabel.SetText(row.Name);
  UI->descLabel.SetText(row.Description);
  SetRequirements();
}

void DragonRecruitView::SetRequirements() {
  // The list is replaced before the row count is set, because the renderer indexes into it with
  // at(), which throws past the end.
  _requirementList = DragonCommon::GetDragonRequirements(_did);
  UI->requireList.SetNumItems(_requirementList.size());
  UI->contentControl.Select(_requirementList.empty() ? "none" : "normal");
}

// Only a change to the dragons redoes the whole page; the other kinds of data redo just the
// requirements, so the model is left alone.
void DragonRecruitView::HandleDataChange(DataType type) {
  if (type == DataType::DRAGONS) return RegisterDataHandler({this, &DragonRecruitView::SetData});
  RegisterDataHandler({this, &DragonRecruitView::SetRequirements});
}

void DragonRecruitView::Handle() {
  RegisterButton(UI->recruitButton, CommandType::RECRUIT_DRAGON, {{kGid, _did}});
  UI->detailButton.onClick.Set(this,
                               [this] { Popup(PopupKey::DragonRecruit_tips, UI->detailButton); });
}

void DragonRecruitView::ShowFingerWhenLack(int code) {
  std::string_view type;
  switch (static_cast<RetCode>(code)) {
    case RetCode::DRAGON_SOUL_SHORTAGE:
      type = "resources";
      break;
    case RetCode::GOODS_SHORTAGE:
      type = "preGoods";
      break;
    case RetCode::BUILDING_PRE_COND:
      type = "preBuildings";
      break;
    default:
      return;
  }
  const auto rows = RequireRows();
  // A row must be both of the named kind and lacking: with met goods first and lacking goods
  // second, the finger goes to the second.
  for (size_t at = 0; at < rows.size(); ++at) {
    UIRequireItem& row = *rows[at];
    if (row.type != type || !row.Lacked()) continue;
    UI->requireList.ScrollToView(static_cast<int>(at));
    return Finger(type == "preBuildings" ? row.gotoButton : row.plusButton, Direct::UP);
  }
}

}  // namespace torvane::dragon
