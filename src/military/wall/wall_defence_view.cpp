/*
 * Draws the wall's durability, state and fire countdown, and leads to its repair. The maximum
 * comes from the building and is kept in the view; the current value is worked out again from the
 * wall's state on each data change that concerns it and on each TimeProgress. SetMaxWallDurable
 * therefore has to run before SetWallState when both are needed. Repair opens DiamondRepairView
 * with the missing durability and an action, and that action sends the repair command.
 */
#include "military/wall/wall_defence_view.h"

#include <algorithm>

#include "base/format.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/common_buff.h"
#include "data/data.h"
#include "military/wall/wall_controller.h"
#include "proto/military_records.h"
#include "rules/things.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::military {
namespace {

using WallStateType = proto::WallState::StateType;

// Returns a copy, or a default state while the store has none, so callers need no null check.
proto::WallState Wall() {
  const auto wall = Data::WallState();
  return wall ? *wall : proto::WallState{};
}

}  // namespace

void WallDefenceView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("img_wall"));
  UI->autoRepairLabel.SetText(LocaleText(LocaleKey::WallDefence_recover,
                                         ToText(BuildingBuff::WallRepairSpeed(), "#,##0.#")));
}

// The maximum goes first, because the current durability is subtracted from it.
void WallDefenceView::SetData() {
  SetMaxWallDurable();
  SetWallState();
}

void WallDefenceView::Handle() {
  UI->repairButton.onClick.Set(this, &WallDefenceView::Repair);
  RegisterButton(UI->extinguishButton, CommandType::EXTINGUISH_FIRE, Params{});
  UI->detailButton.onClick.Set(this,
                               [this] { Popup(PopupKey::WallDefence_tips, UI->detailButton); });
  RegisterOpenFull(UI->garrisonButton, ViewId::GarrisonInfoView);
}

std::vector<DataType> WallDefenceView::DataInterests() const {
  using enum DataType;
  return {BUILDINGS, WALL_STATE, GOODSS};
}

void WallDefenceView::HandleDataChange(DataType type) {
  switch (type) {
    case DataType::WALL_STATE:
      return RegisterDataHandler({this, &WallDefenceView::SetWallState});
    // This renews only the maximum; the current value and its text follow at the next
    // SetCurrentWallDurable.
    case DataType::BUILDINGS:
      return RegisterDataHandler({this, &WallDefenceView::SetMaxWallDurable});
    // The count of extinguishers is drawn by SetWallState, which SetData reaches.
    case DataType::GOODSS:
      return RegisterDataHandler({this, &WallDefenceView::SetData});
    default:
      return;
  }
}

void WallDefenceView::SetMaxWallDurable() {
  // A result of 0 means that no valid level was found; the last known maximum then stays.
  if (const int health = MaxWallHealth(); health > 0) maxWallHealth_ = health;
  UI->wallHpPb.SetMax(maxWallHealth_);
}

// With a maximum of 1000 and 250 lost, the bar shows 750 and the repair button is enabled.
// WallLostHealth is bounded by the same maximum, so the value stays within 0 and 1000.
void WallDefenceView::SetCurrentWallDurable() {
  curWallHealth_ = maxWallHealth_ - WallLostHealth(Wall(), maxWallHealth_);
  UI->wallHpPb.SetValue(curWallHealth_);
  UI->wallHpValue.SetText(UIUitls::OfLimit(curWallHealth_, maxWallHealth_));
  // A whole wall has nothing to repair: its button does nothing, and looks it.
  UI->repairButton.SetEnabled(curWallHealth_ < maxWallHealth_);
}

void WallDefenceView::SetWallState() {
  const proto::WallState wall = Wall();
  SetCurrentWallDurable();
  if (wall.state == WallStateType::STATE_FIRE) {
    // The page must be chosen before FireProgress runs, since that method returns at once on any
    // other page.
    UI->stateShow.Select("fire");
    const std::string& extinguisher = Config::GoodsIds().ExtinguishFireGoodsId;
    UI->thingIcon.InitWithTid(extinguisher);
    UI->goodsCount.SetText(LocaleText(
        LocaleKey::Common_have, GameUtils::FormatNumber(UICommon::GetGoodsOwnCount(extinguisher))));
    UI->extinguishButton.SetText("×1");
    UI->fireSpeedLabel.SetText(LocaleText(LocaleKey::WallDefence_fireSpeed,
                                          GameUtils::FormatThousandNumber(wall.hourRate)));
    FireProgress();
  } else if (wall.state == WallStateType::STATE_BROKEN) {
    UI->stateShow.Select("broken");
  } else {
    UI->stateShow.Select("normal");
  }
}

void WallDefenceView::FireProgress() {
  if (!UI->stateShow.Is("fire")) return;
  // A fire whose end has passed shows zero time left rather than a negative one, until a new state
  // arrives.
  const int left = std::max(0, Wall().fireEndTime - GameUtils::NowUTC());
  UI->fireTimeLabel.SetText(
      LocaleText(LocaleKey::WallDefence_fireTime, GameUtils::FormatLeftTime(left)));
}

// Both values are computed afresh from the stored times, so a late or skipped call leaves no
// lasting error.
void WallDefenceView::TimeProgress() {
  SetCurrentWallDurable();
  FireProgress();
}

void WallDefenceView::Repair() {
  if (curWallHealth_ >= maxWallHealth_) return;
  // The amount is fixed when the window opens. RepairWallFunc computes the loss again on
  // confirming, so the two can differ by what burned or mended in between.
  OpenWindow(ViewId::DiamondRepairView,
             {{kNumber, maxWallHealth_ - curWallHealth_},
              {kAction, Action{this, [] { SendCommand(CommandType::REPAIR_WALL, Params{}); }}}});
}

// The parameters are read here for SetData, which shows the amount and its price, and for the
// click handler, which runs the action.
void DiamondRepairView::BeforeData() {
  relevantThings_ = ViewParam.Get(kNumber);
  action_ = ViewParam.Get(kAction);
}

void DiamondRepairView::SetData() {
  UI->message.SetText(LocaleText(LocaleKey::DiamondRepair_recover,
                                 GameUtils::FormatThousandNumber(relevantThings_)));
  UI->repairBtn.SetText(
      GameUtils::FormatNumber(CommonBuff::wallHealthDiamondExchange(relevantThings_)));
}

void DiamondRepairView::Handle() {
  UI->repairBtn.onClick.Set(this, [this] {
    // With an action the window does not close itself: for a wall repair, the reply handler in
    // RepairWallFunc does that. Without one, the button just closes it.
    if (action_) return action_();
    CloseMySelf();
  });
}

}  // namespace torvane::military
