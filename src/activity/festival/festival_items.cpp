/*
 * Fills two kinds of row for the alliance events: festival quests and solidarity tasks. For a
 * quest row, Init clears the old contents and picks the state, and TimeProgress moves it on: a
 * hidden slot goes through ShowSlot when its time comes, and the player's running quest goes
 * through SetMine when its time is up. The fields endTime and myEndTime drive this, and 0 means
 * that there is nothing to wait for. A solidarity row is filled by its Init, which also works out
 * where the button leads.
 */
#include "activity/festival/festival_items.h"

#include "activity/param_keys.h"
#include "base/format.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/union_fest.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/activity_common.h"
#include "rules/things.h"
#include "rules/union_common.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::activity {

std::string ProgressText(const std::string& progress, const std::string& target) {
  return UIUitls::OfLimit(progress, target);
}

// A festival quest.

void UIMobilizeItem::Init(bool isMineQuest, Ptr<proto::UnionFestQuest> slot) {
  // Both times start at 0, so that a countdown left from an earlier quest does not go on in
  // TimeProgress when the row is filled again.
  endTime = 0;
  myEndTime = 0;
  deleteButton.SetVisible(false);
  isMine.Select(isMineQuest);
  leftTimeLabel.SetText("");
  pointLabel.SetText("");
  questName.SetText("");
  if (isMineQuest || !slot) {
    questId = 0;
    const auto mine = Data::UserUnionFest();
    // A quest recorded under another alliance counts as none, the same as an empty qid.
    if (Data::User()->unionId != mine->unionId || mine->qid.empty()) {
      qid.clear();
      state.Select("none");
      return;
    }
    qid = mine->qid;
    taskIcon.InitWithQid(qid);
    const auto& quest = *Config::UnionFestQuestHash()[qid];
    questName.SetText(Config::UnionFestQuestRuleHash()[quest.QuestRule]->Name);
    SetMine();
    return;
  }
  qid = slot->qid;
  questId = slot->id;
  if (GameUtils::NowUTC() < slot->showTime) {
    state.Select("prepare");
    endTime = slot->showTime;
    leftTimeLabel.SetText(GameUtils::FormatLeftTime(endTime - GameUtils::NowUTC()));
  } else {
    ShowSlot();
  }
  // Set for a hidden slot as well, since ShowSlot may show the button later without setting a
  // handler. The click stops here, so it does not also count as a click on the row.
  deleteButton.onClick.Set(this, [this](toolkit::EventContext& context) {
    context.StopPropagation();
    Delete();
  });
}

void UIMobilizeItem::SetMine() {
  const auto mine = Data::UserUnionFest();
  const auto& quest = *Config::UnionFestQuestHash()[qid];
  // The count is tested before the time, so a finished quest stays complete after its end.
  if (mine->number >= quest.Number) {
    state.Select("complete");
  } else if (GameUtils::NowUTC() >= mine->endTime) {
    state.Select("fail");
  } else {
    state.Select("normal");
    myEndTime = mine->endTime;
    pointLabel.SetText(GameUtils::FormatPlus(GameUtils::FormatThousandNumber(quest.Point)));
  }
}

void UIMobilizeItem::ShowSlot() {
  endTime = 0;
  state.Select("normal");
  const auto& quest = *Config::UnionFestQuestHash()[qid];
  taskIcon.InitWithQid(quest.IsRandom < 1 ? std::string_view(qid) : "?");
  questName.SetText(quest.IsRandom < 1 ? Config::UnionFestQuestRuleHash()[quest.QuestRule]->Name
                                       : LocaleText(LocaleKey::UnionFest_randomQuest));
  pointLabel.SetText(GameUtils::FormatPlus(GameUtils::FormatThousandNumber(quest.Point)));
  deleteButton.SetVisible(
      UnionCommon::CheckPrivilege(Config::UnionPrivilegeIds().DeleteUnionFestQuestId));
}

void UIMobilizeItem::Delete() {
  Confirm(MessageKey::UnionFest_deleteConfirm,
          {this, [this] { SendCommand(CommandType::DELETE_QUEST, {{kQuestId, questId}}); }});
}

void UIMobilizeItem::TimeProgress() {
  const int now = GameUtils::NowUTC();
  if (endTime > 0) {
    const int left = endTime - now;
    if (left < 0) {
      ShowSlot();
    } else {
      leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
    }
  }
  if (myEndTime > 0 && myEndTime - now < 0) {
    myEndTime = 0;
    SetMine();
  }
}

// A solidarity task.

void UIGuildActItem::Init(const config::UnionSolidarity& row) {
  typeIcon.SetIcon(UIUitls::IconPath("ActUnionOrvels", row.Id));
  nameLabel.SetText(row.Title);
  const std::string& drop = Config::Constants().UnionSolidarityDrop;
  const bool known = !drop.empty() && Config::GoodsHash().Contains(drop);
  descLabel.SetText(Format(row.Description, known ? Config::GoodsHash()[drop]->Name : ""));
  // The gathering task goes to a building whose production has waited long enough.
  std::string building;
  if (row.Id == Config::UnionSolidarityIds().GetResourceId) {
    const auto& ids = Config::ResourceIds();
    const int now = GameUtils::NowUTC();
    // Takes the first resource, in this order, that has a building and whose production did not
    // start too recently. With now 1000 and MinResourceTime 300, a start at 700 is passed over and
    // one at 699 will do; a resource with no production record will do as well.
    for (const auto* resource :
         {&ids.FoodId, &ids.WoodId, &ids.RockId, &ids.IronId, &ids.CrystalId}) {
      const auto production = Data::ResourceProductionByResId(*resource);
      if (production && production->startTime >= now - Config::Constants().MinResourceTime) {
        continue;
      }
      const std::string bid = UICommon::GetResBuildingId(*resource);
      if (!Data::GetBuildingsByBid(bid).empty()) {
        building = bid;
        break;
      }
    }
  }
  // A building found above goes before the row's own GotoUI; with neither, the button is hidden.
  jump_ = building.empty() ? std::string(row.GotoUI) : building;
  gotoButton.SetVisible(!jump_.empty());
  gotoButton.onClick.Set(this, [this] { ActivityCommon::HandleItemJump(jump_); });
  descLabel.onClick.Set(this, [drop] {
    if (drop.empty() || Config::TreasurePackHashList()[drop].empty()) return;
    OpenWindow(ViewId::CheckChestView, {{kGid, drop}});
  });
}

}  // namespace torvane::activity
