/*
 * Shows one reinforcement task: who started it, the castle, union castle or temple it is bound
 * for, the troops sent so far, and buttons to send help or to take command. The opener passes the
 * task's id and its data, the live task is looked up by that id, and the troop list comes later
 * from a server request. That reply, and later a change of commander, run through the same
 * refresh, which sorts the troops, picks the page of buttons and adds up the soldiers. The total
 * then decides whether help is still possible and how many soldiers may march. A timed refresh
 * closes the view once the task is gone.
 */
#include "military/mass/assist_detail_view.h"

#include <algorithm>

#include "base/text.h"
#include "city/castle/outline_views.h"
#include "config/tables/kingdom.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "military/mass/mass_view.h"
#include "military/mass/task_countdown.h"
#include "military/param_keys.h"
#include "proto/march.h"
#include "proto/user_info.h"
#include "rules/map_type.h"
#include "rules/titles.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/world_checks.h"

namespace torvane::military {
namespace {

// Tag and name are escaped because the result is shown as markup; otherwise brackets typed into a
// name could change how the label is drawn.
std::string PlayerName(std::string_view tag, std::string_view name) {
  return GameUtils::UserNameInfo("", toolkit::EscapeMarkup(tag), toolkit::EscapeMarkup(name));
}

}  // namespace

void AssistDefDetailView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int64_t reinforceId = Read(kReinforceId);
    // May be left out by the opener; it is then null, and SetData fills in nothing.
    Ptr<proto::ReinforceTaskData> data = Read(kReinforceTaskData, nullptr);
  };
  const auto args = ReadArgs<Args>();
  UI->backImg.SetIcon(UIUitls::LoadJpg("mass", "img_mass_assist"));
  reinforceId_ = args.reinforceId;
  reinforceTaskData_ = args.data;
  UI->troopList.SetRenderer<UIRallyTroopItem>(this, [this](int index, UIRallyTroopItem& row) {
    // A row asked for past the end of the list is left as it is, rather than reading outside the
    // vector.
    if (index >= std::ssize(reinforceTroopsList_)) return;
    const auto& troops = reinforceTroopsList_[index];
    // The row is drawn for the page selected at this moment, so targetControl has to be set before
    // the list is filled.
    row.InitWithReinforce(troops, reinforceId_, troops->uid == reinforceTargetUid_,
                          UI->targetControl.SelectedPage());
  });
  UI->troopList.OnClickItem<UIRallyTroopItem>(
      this, [](int, UIRallyTroopItem& row) { row.SetIsExtend(!row.IsExtend()); });
}

void AssistDefDetailView::SetData() {
  reinforceTask_ = Data::ReinforceTaskById(reinforceId_);
  // Both halves are needed: the task gives state, kingdom and target place, the passed data gives
  // the people and limits. If either is missing, no request is sent.
  if (!reinforceTask_ || !reinforceTaskData_) return;
  SetReinforceTaskInfo();
  HandleProcess<proto::GetReinforceTroopsResp>(
      MsgId::ID_GET_REINFORCE_TROOPS, proto::GetReinforceTroopsReq{.reinforceId = reinforceId_},
      [this](const proto::GetReinforceTroopsResp& reply) {
        SetReinforceTroops(reply.troopsDatas);
      });
}

void AssistDefDetailView::SetReinforceTaskInfo() {
  const auto& d = *reinforceTaskData_;
  UI->enemyIcon.SetBgColor("red");
  UI->enemyIcon.InitWithLeader(d.initiateLeader, d.initiateLockedFigure, d.initiateProfileFrame);
  UI->enemyNameLabel.SetText(PlayerName(d.initiateTag, d.initiateName));
  UI->enemyLocaltionLabel.Init(d.initiateXy, reinforceTask_->kingdom);
  UI->allyUserIcon.SetBgColor("blue");
  if (d.targetMapType == static_cast<int>(MAP_TYPE::UNION_CASTLE)) {
    UI->allyUserIcon.InitWithMapType(MAP_TYPE::UNION_CASTLE);
    if (const auto row = Config::MapTypeNameHash().Find("6")) UI->allyUserName.SetText(row->Name);
  } else if (d.targetMapType == static_cast<int>(MAP_TYPE::TEMPLE)) {
    std::string templeId;
    for (const auto& temple : Config::TempleHash()) {
      // A temple matches only if both its encoded place and its kingdom fit the task; place alone
      // is not enough, hence the second test.
      if (GameUtils::EncodeLocation(temple->X, temple->Y) != reinforceTask_->targetXy) continue;
      if (!WorldCommon::TempleBelongtoKingdom(reinforceTask_->kingdom, *temple)) continue;
      UI->allyUserName.SetText(temple->Name);
      // Kept so that SetReinforceTargetInfo can tell news of this temple from news of another.
      templexy_ = reinforceTask_->targetXy;
      templeId = temple->Id;
      break;
    }
    UI->allyUserIcon.InitWithMapType(MAP_TYPE::TEMPLE, templeId);
  } else if (d.targetMapType == static_cast<int>(MAP_TYPE::CASTLE)) {
    UI->allyUserIcon.InitWithLeader(d.leader, d.lockedFigure, d.profileFrame);
    UI->allyUserName.SetText(PlayerName("", d.userName));
  }
  UI->allyLocaltionLabel.Init(reinforceTask_->targetXy, reinforceTask_->kingdom);
  using State = proto::ReinforceTask::RallyState;
  UI->taskStateLabel.SetText(LocaleText(
      reinforceTask_->state == State::STATE_RALLY           ? LocaleKey::Common_rallying
      : reinforceTask_->state == State::STATE_RALLY_WAITING ? LocaleKey::Common_awaiting
                                                            : LocaleKey::Common_marching));
  // Set before SetTargetControl, which compares it with the player's own uid. For a temple, 0
  // means that nobody commands it.
  reinforceTargetUid_ = d.uid;
  SetTargetControl();
}

// Picks the page of buttons. It runs once before the troops are known and again with each list, so
// it starts from "noHelp" and moves on only when the facts allow. While the task is still
// rallying, a player without troops in it gets "help"; in a later state they stay on "noHelp", and
// one who has sent troops sees "helped" in either case.
void AssistDefDetailView::SetTargetControl() {
  if (reinforceTargetUid_ == Data::User()->uid) return UI->targetControl.Select("mine");
  UI->targetControl.Select("noHelp");
  const bool noCommander = reinforceTargetUid_ == 0 && reinforceTaskData_ &&
                           reinforceTaskData_->targetMapType == static_cast<int>(MAP_TYPE::TEMPLE);
  UI->replaceTargetButton.SetVisible(noCommander);
  if (noCommander || !troopsKnown_) return;
  const int64_t uid = Data::User()->uid;
  const bool helped =
      std::ranges::any_of(reinforceTroopsList_, [uid](const auto& t) { return t->uid == uid; });
  if (reinforceTask_ && reinforceTask_->state == proto::ReinforceTask::RallyState::STATE_RALLY) {
    UI->targetControl.Select(helped ? "helped" : "help");
  } else if (helped) {
    UI->targetControl.Select("helped");
  }
}

void AssistDefDetailView::SetReinforceTroops(std::vector<Ptr<proto::TroopsData>> troops) {
  reinforceTroopsList_ = std::move(troops);
  troopsKnown_ = true;
  const int64_t target = reinforceTargetUid_;
  // The target player's own troops come first, the rest by start time, earliest first. With target
  // 7, troops of uid 3 started at 10 and of uid 7 at 20 are listed as 7, 3.
  std::ranges::stable_sort(reinforceTroopsList_, [target](const auto& a, const auto& b) {
    if ((a->uid == target) != (b->uid == target)) return a->uid == target;
    return a->startTime < b->startTime;
  });
  // Comes after the list is stored, since it looks for the player's troops there, and before the
  // rows are drawn, since they read the page.
  SetTargetControl();
  // Only the target player's dragon is shown. After the sort this finds their earliest troops; if
  // they have none, the dragon group is hidden.
  const auto first = std::ranges::find_if(reinforceTroopsList_,
                                          [target](const auto& t) { return t->uid == target; });
  const bool dragon = first != reinforceTroopsList_.end() && (*first)->dragon;
  UI->dragonGp.SetVisible(dragon);
  if (dragon) {
    UI->dragonIcon.InitWithGid((*first)->dragon->gid);
    UI->dragonLevel.SetText(GameUtils::FormatLevel((*first)->dragon->level));
  }
  UI->troopList.SetNumItems(reinforceTroopsList_.size());
  // Must follow SetNumItems, as it adds up figures held by the rows.
  StatictisSoldiers();
  UI->armyControl.Select(reinforceTroopsList_.empty() ? "none" : "reinforce");
}

void AssistDefDetailView::SetReinforceTargetInfo(std::optional<int> templeXy,
                                                 int64_t commanderUid) {
  // Without a place the change applies to whatever is shown; with one, it must be this view's
  // temple.
  if (templeXy && *templeXy != templexy_) return;
  reinforceTargetUid_ = commanderUid;
  // Passes a copy of the stored list through the full refresh, as a new commander changes order,
  // dragon and buttons. Before the first reply the uid is just kept, and the reply will use it.
  if (troopsKnown_) SetReinforceTroops(reinforceTroopsList_);
}

void AssistDefDetailView::StatictisSoldiers() {
  // Cleared first because this runs on each refresh. Two rows with 100 and 50 of the same sid give
  // 150 for it.
  soldierInfoDict_.clear();
  totalReinforceSoldiers_ = 0;
  for (const auto* row : UI->troopList.Rows<UIRallyTroopItem>()) {
    for (const auto& [sid, count] : row->soldierDict) soldierInfoDict_[sid] += count;
    totalReinforceSoldiers_ += row->totalNumber;
  }
  UI->armyLimit.SetText(UIUitls::OfLimit(
      totalReinforceSoldiers_, reinforceTaskData_ ? reinforceTaskData_->maxReinforce : 0));
}

void AssistDefDetailView::Handle() {
  UI->helpButton.onClick.Set(this, &AssistDefDetailView::Help);
  UI->replaceTargetButton.onClick.Set(this, &AssistDefDetailView::ReplaceCommander);
  UI->soldierLimitIcon.onClick.Set(
      this, [this] { PopupV(PopupKey::Mass_soldierCapacity, UI->soldierLimitIcon); });
  UI->soldierStatisticBtn.onClick.Set(this, [this] {
    if (soldierInfoDict_.empty()) return;
    auto& popup = toolkit::Create<city::UIArmyInfoPopup>(this);
    popup.Init(soldierInfoDict_);
    Popup(popup, UI->soldierStatisticBtn);
  });
  UI->GetChild("closeButton").onClickCapture.Add(this, &AssistDefDetailView::OnCloseButton);
}

void AssistDefDetailView::OnCloseButton() {
  // Compares the figure the view was opened with to the total counted here. If they differ, say
  // 500 and 700, the list behind is out of step and an open MassView is refreshed.
  if (!reinforceTaskData_ || reinforceTaskData_->reinforce == totalReinforceSoldiers_) return;
  if (const auto list = GetOpenedView<MassView>()) list->OnTabChange();
}

void AssistDefDetailView::Help() {
  if (!reinforceTask_ || !reinforceTaskData_) return;
  const auto& d = *reinforceTaskData_;
  // Tested before the full check: with a limit of 0 any total would count as full, and the player
  // would get the wrong message.
  if (d.maxReinforce == 0) return ReportNetError(RetCode::TARGET_NO_EMBASSY);
  if (totalReinforceSoldiers_ >= d.maxReinforce) {
    return ReportNetError(RetCode::REINFORCE_SOLDIERS_FULL);
  }
  if (!TroopsCommon::CheckTroopsValidSimple(reinforceTask_->targetXy, d.userKingdom)) return;
  Params bag{{kTask, proto::MarchTroopReq::TroopTask::TASK_REINFORCE},
             {kTargetXy, reinforceTask_->targetXy},
             {kKingdom, reinforceTask_->kingdom},
             {kTargetMapType, UICommon::FormatMapType2(d.targetMapType)},
             {kLeftReinforce, d.maxReinforce - totalReinforceSoldiers_}};
  if (d.targetMapType == static_cast<int>(MAP_TYPE::TEMPLE)) {
    bag.Set(kMaxReinforce, d.maxReinforce);
    bag.Set(kMilitaryAct, true);
  } else if (d.targetMapType == static_cast<int>(MAP_TYPE::UNION_CASTLE)) {
    const auto castle = Data::UnionCastle();
    // False only when the target is the player's own union castle, matched by kingdom and place.
    bag.Set(kMilitaryAct, !(castle->kingdom == reinforceTask_->kingdom &&
                            castle->xy == reinforceTask_->targetXy));
  } else if (d.targetMapType == static_cast<int>(MAP_TYPE::CASTLE)) {
    // The march view expects a user for a castle, so one is put together from the task data, with
    // the soldiers counted here as its current reinforcement.
    bag.Set(kTargetUser, MakePtr(proto::UserInfo{.uid = d.uid,
                                                 .userName = d.userName,
                                                 .leader = d.leader,
                                                 .xy = reinforceTask_->targetXy,
                                                 .lockedFigure = d.lockedFigure,
                                                 .reinforce = totalReinforceSoldiers_,
                                                 .maxReinforce = d.maxReinforce,
                                                 .kingdom = reinforceTask_->kingdom,
                                                 .profileFrame = d.profileFrame}));
    bag.Set(kTargetUid, d.uid);
    bag.Set(kMilitaryAct, true);
  }
  OpenFull(ViewId::MarchView, bag);
}

void AssistDefDetailView::ReplaceCommander() {
  if (!reinforceTask_ || !reinforceTaskData_) return;
  if (!TroopsCommon::CheckTroopsQueueAndFaraway(reinforceTask_->targetXy)) return;
  OpenFull(ViewId::MarchView,
           {{kKingdom, reinforceTask_->kingdom},
            {kTargetXy, reinforceTask_->targetXy},
            {kTask, proto::MarchTroopReq::TroopTask::TASK_REPLACE_COMMANDER},
            {kMilitaryAct, true},
            {kTargetMapType, UICommon::FormatMapType2(reinforceTaskData_->targetMapType)}});
}

void AssistDefDetailView::ReinforceTaskTimeProgress() {
  if (reinforceTask_) ShowTaskCountdown(*reinforceTask_, UI->rallyCountDownPb);
  // Looks the task up again by id, because the held pointer stays set after the task has left
  // Data. A task that was never found closes the view as well.
  if (!reinforceTask_ || !Data::ReinforceTaskById(reinforceId_)) CloseCurrent();
}

void AssistDefDetailView::TimeProgress() {
  ReinforceTaskTimeProgress();
  for (auto* row : UI->troopList.Rows<UIRallyTroopItem>()) row->TimeProgress();
}

}  // namespace torvane::military
