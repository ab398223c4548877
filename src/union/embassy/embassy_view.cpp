/*
 * Lists the reinforcements that are staying in the city and totals their soldiers against the
 * embassy's limit. SetData filters the stored troops and sizes the list, whose renderer fills each
 * row and notes in uidRequests the senders whose cards are not yet known. AskForCards then takes
 * those uids, and SetListUserInfo completes the rows from userInfoDict. The limit is worked out
 * separately in SetReinforceLimit, and both paths meet in SetArmyLimit. Sending troops home goes
 * through a confirmation and then a command.
 */
#include "union/embassy/embassy_view.h"

#include "base/format.h"
#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/building_buff.h"
#include "data/data.h"
#include "proto/account.h"
#include "rules/building_common.h"
#include "toolkit/text/markup.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/user_cards.h"
#include "ui/views.h"
#include "ui/widgets/slot_items.h"

namespace torvane::union_ {
namespace {

using Troop = proto::TargetTroops;

// The text is a flat list of ids and counts in turn: "a,5,b,7" gives (a, 5) and (b, 7). A last id
// without a count is dropped, a count that does not parse becomes 0, and empty text gives no
// soldiers.
std::vector<std::pair<std::string, int>> SoldiersOf(std::string_view text) {
  std::vector<std::pair<std::string, int>> soldiers;
  const auto parts = text.empty() ? std::vector<std::string>() : Split(text, ',');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    soldiers.emplace_back(parts[i], ParseInt(parts[i + 1]).value_or(0));
  }
  return soldiers;
}

// Adds in 64 bits so that many large int counts cannot overflow the total.
int64_t CountOf(const std::vector<std::pair<std::string, int>>& soldiers) {
  int64_t total = 0;
  for (const auto& [sid, count] : soldiers) total += count;
  return total;
}

}  // namespace

// A troop.

void UIQuarterTroopItem::InitWithData(const Ptr<proto::TargetTroops>& troop) {
  troop_ = troop;
  // The sender's part is reset first, so a row used again for another troop does not show the
  // former sender while the new card is awaited.
  isSetUser = false;
  allyUserIcon.InitEmpty();
  allyUserName.SetText("");
  unionTagControl.Select("none");
  // Parsed once and kept, because SetExtend rebuilds the soldier cells from it at every toggle.
  _soldierDictList = SoldiersOf(troop->soldiers);
  allyTroopLabel.SetText(GameUtils::FormatThousandNumber(CountOf(_soldierDictList)));
  if (troop->state == Troop::TroopState::STATE_STAY) {
    stateShow.Select("stay");
  } else {
    stateShow.Select("marching");
    // Fills the countdown at once instead of at the next tick. It has to follow the selection of
    // "marching", which TimeProgress checks.
    TimeProgress();
  }
  // A row starts open if it has soldiers to show, whatever state it was in before.
  _isExtend = !_soldierDictList.empty();
  SetExtend();
  sendBackButton.onClick.Set(this, [this, id = troop->id](toolkit::EventContext& event) {
    // Without this the click would also reach the list's row handler and toggle the soldiers.
    event.StopPropagation();
    Confirm(MessageKey::Embassy_sendBack,
            Action{this, [id] {
                     SendCommand(CommandType::SEND_BACK_REINFORCE_TROOPS, {{kTroopsId, id}});
                   }});
  });
  allyUserIcon.onClick.Set(this, [uid = troop->sourceUid](toolkit::EventContext& event) {
    event.StopPropagation();
    OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
  });
}

void UIQuarterTroopItem::SetUserInfo(const Ptr<proto::UserInfo>& userInfo) {
  // A null card leaves isSetUser false, so SetListUserInfo will try this row again.
  if (!userInfo) return;
  allyUserIcon.InitWithUserRole(*userInfo);
  if (userInfo->unionTag.empty()) {
    unionTagControl.Select("none");
  } else {
    unionTagControl.Select("tag");
    unionPosCom.InitWithUnionPos(userInfo->unionPos, userInfo->unionOfficer);
  }
  // Player names may contain markup characters; escaping shows them as plain text.
  allyUserName.SetText(toolkit::EscapeMarkup(userInfo->userName));
  isSetUser = true;
}

void UIQuarterTroopItem::ToggleExtend() {
  _isExtend = !_isExtend;
  SetExtend();
}

void UIQuarterTroopItem::SetExtend() {
  // The old cells go back to the pool before new ones are added; otherwise each opening would
  // append a second set.
  soldierList.RemoveChildrenToPool();
  float height = 0;
  if (_isExtend) {
    for (const auto& [sid, count] : _soldierDictList) {
      auto& cell = soldierList.AddRow<UITroopsSoldierItem>();
      cell.InitWithSoldier(sid, count);
      // The list is given the sum of its cells' heights, so it fits them exactly; a closed row
      // adds none and gets height 0.
      height += cell.ActualSize().y;
    }
  }
  extendShow.Select(_isExtend ? "extend" : "none");
  soldierList.SetHeight(height);
}

void UIQuarterTroopItem::TimeProgress() {
  if (!troop_ || !stateShow.Is("marching")) return;
  // With an end time of 1,000 and the clock at 940, 60 seconds are shown. At zero or below the
  // label keeps its last text.
  const int left = troop_->endTime - GameUtils::NowUTC();
  if (left > 0) leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
}

// The screen.

void EmbassyView::HandleDataChange(DataType type) {
  // A building change can alter the limit but not the troops, so only the limit is worked out
  // again and the list is not rebuilt.
  if (type == DataType::BUILDINGS) {
    return RegisterDataHandler({this, &EmbassyView::SetReinforceLimit});
  }
  BaseView::HandleDataChange(type);
}

void EmbassyView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("embassy", "img_reinforce"));
  userInfoDict.clear();
  uidRequests.clear();
  UI->troopList.SetRenderer<UIQuarterTroopItem>(this, [this](int index, UIQuarterTroopItem& row) {
    if (index >= std::ssize(_reinforceTroops)) return;
    const auto& troop = _reinforceTroops[index];
    row.InitWithData(troop);
    // A troop that the player sent himself gets no card and asks for none.
    if (troop->sourceUid == Data::User()->uid) return;
    if (const auto found = userInfoDict.find(troop->sourceUid); found != userInfoDict.end()) {
      row.SetUserInfo(found->second);
    } else {
      // Being a set, it holds a member's uid once even if several of his troops are listed.
      uidRequests.insert(troop->sourceUid);
    }
  });
  UI->troopList.OnClickItem<UIQuarterTroopItem>(
      this, [](int, UIQuarterTroopItem& row) { row.ToggleExtend(); });
  SetReinforceLimit();
}

void EmbassyView::SetReinforceLimit() {
  const auto& embassy = Config::BuildingIds().EmbassyId;
  const int level = BuildingCommon::GetBuildingMaxLevel(embassy);
  const int top = BuildingCommon::GetBuildingUpgradeMaxLevel(embassy);
  // Levels count from 1 and the table from 0, so level 3 reads row 2. The check keeps level 0 from
  // reading row -1, and when it fails the previous limit stays.
  if (level > 0 && top >= level) {
    _reinforceLimit = BuildingBuff::MaxReinforceSoldiers(
        static_cast<float>(Config::EmbassyUpgradeList()[level - 1]->ReinforceLimit));
  }
  SetArmyLimit();
}

void EmbassyView::SetArmyLimit() {
  UI->armyLimitLabel.SetText(UIUitls::OfLimit(_reinforceSoldiers, _reinforceLimit));
}

void EmbassyView::SetData() {
  // SetData may run again on later troop changes, so both the list and the total start afresh;
  // otherwise troops would be counted twice.
  _reinforceTroops.clear();
  _reinforceSoldiers = 0;
  for (const auto& troop : Data::TargetTroopss()) {
    // Troops on other tasks, and reinforcements not in the staying state, count neither in the
    // list nor in the total.
    if (troop->task != Troop::TroopTask::TASK_REINFORCE ||
        troop->state != Troop::TroopState::STATE_STAY) {
      continue;
    }
    _reinforceTroops.push_back(troop);
    _reinforceSoldiers += CountOf(SoldiersOf(troop->soldiers));
  }
  // The records must be complete by now, because the renderer looks up its troop in
  // _reinforceTroops by row index.
  UI->troopList.SetNumItems(_reinforceTroops.size());
  SetArmyLimit();
  UI->stateControl.Select(_reinforceTroops.empty() ? "none" : "troops");
  // This follows the sizing of the list because the renderer is what puts uids into uidRequests.
  AskForCards(this, uidRequests, userInfoDict, {this, &EmbassyView::SetListUserInfo});
}

void EmbassyView::SetListUserInfo() {
  for (UIQuarterTroopItem* row : UI->troopList.Rows<UIQuarterTroopItem>()) {
    // Rows that already have their sender are left alone, so this can run each time more cards
    // come in.
    if (row->IsSetUser()) continue;
    if (const auto found = userInfoDict.find(row->SourceUid()); found != userInfoDict.end()) {
      row->SetUserInfo(found->second);
    }
  }
}

void EmbassyView::Handle() {
  UI->reinforceButton.onClick.Set(this,
                                  [] { OpenFull(ViewId::MemberView, {{kType, "reinforce"}}); });
  UI->sendBackAllBtn.onClick.Set(this, [this] {
    Confirm(MessageKey::Embassy_sendBackAll,
            Action{this, [] { SendCommand(CommandType::SEND_BACK_ALL_REINFORCE_TROOPS); }});
  });
}

void EmbassyView::TimeProgress() {
  // Each row decides for itself whether it has a countdown; those not marching ignore the call.
  for (UIQuarterTroopItem* row : UI->troopList.Rows<UIQuarterTroopItem>()) row->TimeProgress();
}

}  // namespace torvane::union_
