/*
 * Lets the player look through the battle formations and put one into use. Choosing a button only
 * previews it: selectedIndex_ changes and ChangeBattleFormation slides the groups of pictures to
 * their columns. Confirm sends the choice, and its reply moves checkIndex_, the formation in use,
 * along with the check mark. Both indexes count from 1, as do the buttons and the keys of
 * indexDic_, while the config lookups, lock checks and controllers count from 0, hence the many "-
 * 1".
 */
#include "military/battle_formation_view.h"

#include <string>

#include "base/log.h"
#include "config/tables/soldiers.h"
#include "engine/tween.h"
#include "proto/common.h"
#include "proto/march.h"
#include "rules/academy_common.h"
#include "rules/formation_common.h"
#include "toolkit/timers.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/views.h"

namespace torvane::military {
namespace {

constexpr float kMoveSeconds = 0.5f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kFirstMoveDelay = 0.1f;
constexpr int kButtons = 6;

}  // namespace

// Takes 1 to 6, the numbers in the children's names.
toolkit::Button& BattleFormationView::Button(int index) const {
  return UI->GetChild("btn" + std::to_string(index)).As<toolkit::Button>();
}

void BattleFormationView::BeforeData() {
  static constexpr const char* kGroups[] = {"inf", "cav", "mas", "sie"};
  auto& field = UI->field;
  for (int g = 0; g < 4; ++g) {
    for (int i = 0; i < 3; ++i) {
      // The group's index is the kind number used in indexDic_: 0 for "inf", 1 for "cav", 2 for
      // "mas". Group 3, "sie", is placed separately.
      groups_[g][i] = &field.GetChild(std::string(kGroups[g]) + std::to_string(i + 1));
    }
    columns_[g] = &field.GetChild("x" + std::to_string(g));
  }
  indexDic_ = FormationCommon::GetIndexDic();
  if (indexDic_.empty()) {
    LogError("no LineUp config");
    return CloseMySelf();
  }
  for (int i = 1; i <= kButtons; ++i) {
    auto& button = Button(i);
    button.Data().SetByName("index", i);
    button.GetController("index").SelectIndex(i - 1);
    const auto lineup = FormationCommon::GetLineUpConfig(i - 1);
    // A button beyond the number of configured formations keeps the text from its layout.
    if (lineup && static_cast<int>(indexDic_.size()) >= i) button.SetText(lineup->Name);
  }
}

void BattleFormationView::SetData() {
  // BeforeData has already asked to close in this case, and there is no formation to show.
  if (indexDic_.empty()) return;
  Refresh();
}

// Returns the preview to the formation in use. selectedIndex_ has to be set before SetCheckBtn,
// which reaches RefreshTec, where the selected button's lock is read.
void BattleFormationView::Refresh() {
  checkIndex_ = FormationCommon::GetCheckIndexFromServer();
  UI->typeControl.SelectIndex(checkIndex_ - 1);
  selectedIndex_ = checkIndex_;
  SetCheckBtn(checkIndex_ - 1);
  if (const auto lineup = FormationCommon::GetLineUpConfig(selectedIndex_ - 1)) {
    UI->formationTxt.SetText(lineup->Name);
  }
  toolkit::Timers::Add(kFirstMoveDelay, 1, {this, &BattleFormationView::ChangeBattleFormation});
}

void BattleFormationView::RefreshTec() {
  for (int i = 1; i <= kButtons; ++i) {
    Button(i).GetController("isLock").Select(FormationCommon::IsLock(i - 1) ? "true" : "false");
  }
  // The window's lock page is copied from the selected button, so the buttons have to be updated
  // first.
  UI->isLock.Select(Button(selectedIndex_).GetController("isLock").SelectedPage());
}

// Takes a position from 0, unlike Button(); callers pass checkIndex_ - 1.
void BattleFormationView::SetCheckBtn(int position) {
  RefreshTec();
  for (int i = 1; i <= kButtons; ++i) {
    Button(i).GetController("isCheck").Select(i - 1 == position ? "true" : "false");
  }
}

void BattleFormationView::Handle() {
  for (int i = 1; i <= kButtons; ++i) {
    Button(i).onClick.Set(this, [this, i] { Choose(i); });
  }
  UI->okBtn.onClick.Set(this, &BattleFormationView::Confirm);
  UI->gotoBtn.onClick.Set(this, &BattleFormationView::GotoTechnology);
  UI->sceneBtn.onClick.Set(this, [] { UICommon::GotoFormation(true); });
}

// A preview without a request: the check mark stays where it is. A second tap on the same button
// does not restart the movement.
void BattleFormationView::Choose(int index) {
  if (index == selectedIndex_) return;
  UI->isLock.Select(Button(index).GetController("isLock").SelectedPage());
  selectedIndex_ = index;
  UI->typeControl.SelectIndex(index - 1);
  ChangeBattleFormation();
}

void BattleFormationView::ChangeBattleFormation() {
  if (const auto lineup = FormationCommon::GetLineUpConfig(selectedIndex_ - 1)) {
    UI->formationTxt.SetText(lineup->Name);
  }
  // The front stands at the last marker, the siege engines always at the first.
  const auto columnX = [this](int position) { return columns_[3 - position]->X(); };
  for (auto* picture : groups_[3]) picture->TweenMoveX(columns_[0]->X(), kMoveSeconds);
  const auto found = indexDic_.find(selectedIndex_);
  if (found == indexDic_.end()) return;
  for (int position = 0; position < std::ssize(found->second) && position < 3; ++position) {
    const int kind = found->second[position];
    // Kinds outside 0 to 2 are skipped; group 3 already has its place.
    if (kind < 0 || kind > 2) continue;
    for (int i = 0; i < 3; ++i) {
      auto* picture = groups_[kind][i];
      picture->TweenMoveX(columnX(position), kMoveSeconds);
      // The middle picture of the group in the middle column fades out and the others fade in. The
      // fade to 1 is needed too, because a group that leaves that column has to get its hidden
      // picture back.
      const float to = position == 1 && i == 1 ? 0.0f : 1.0f;
      engine::TweenTo(picture->Alpha(), to, kFadeSeconds,
                      {this, [picture](float alpha) { picture->SetAlpha(alpha); }});
    }
  }
}

void BattleFormationView::Confirm() {
  const auto lineup = FormationCommon::GetLineUpConfig(selectedIndex_ - 1);
  if (!lineup) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_CHANGE_LINEUP,
                                   proto::ChangeLineupReq{.lid = lineup->Id}, [this] {
                                     // Done in the reply's callback, so the check mark does not
                                     // move at the tap itself.
                                     checkIndex_ = selectedIndex_;
                                     SetCheckBtn(checkIndex_ - 1);
                                   });
}

void BattleFormationView::GotoTechnology() {
  const auto lineup = FormationCommon::GetLineUpConfig(selectedIndex_ - 1);
  // A formation that needs no technology has nowhere to jump to.
  if (!lineup || lineup->UnlockTech.empty()) return;
  const std::string type = AcademyCommon::FindTechnologyType(lineup->UnlockTech);
  if (type.empty()) return;
  UICommon::GotoView(ViewId::TechnologyTreeView,
                     {{kTypeId, type}, {kPointTid, lineup->UnlockTech}});
}

}  // namespace torvane::military
