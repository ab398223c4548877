/*
 * Fills a strip of rows for the player's troops and the active shelter, and counts their time
 * down. InitTroopsAndShelter stores the troops and calls Extend, which sizes the list; Render
 * fills a row as a troop or as the shelter, and QueueProgress starts its countdown. TimeProgress
 * later calls QueueProgress again for rows whose isTimeTick is set: Step sets that flag and End
 * clears it. While rendering, coordinates whose map record is wanted gather in xyRequests_, and
 * AfterElementRequest files the reply by coordinate and hands the records to the rows.
 */
#include "world/views/troops_queue.h"

#include <algorithm>

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/kingdom.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_data.h"
#include "proto/city_records.h"
#include "proto/user_records.h"
#include "rules/troops_common.h"
#include "rules/world_common.h"
#include "ui/param_keys.h"
#include "ui/ports/main_screen.h"
#include "ui/scene_switch.h"
#include "ui/ui_manager.h"
#include "ui/views.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"
#include "world/views/world_main_view.h"
#include "world/watchtower/troop_jumps.h"

namespace torvane::world {
namespace {

// While a row counts down its bar leaves this much room for the button.
constexpr float kCountDownNarrowing = 5;

using Task = proto::Troops::TroopTask;
using State = proto::Troops::TroopState;
using RallyState = proto::RallyTask::RallyState;

// Rows of troops and of the shelter, and the tallest the list grows.
constexpr float kRowHeight = 40, kShelterHeight = 62, kMostHeight = 208;
// How long a troop back from a fight is said to return from battle.
constexpr int kBattleSeconds = 8;

// The end time is not compared with the clock. A shelter whose time has run out still counts as
// active until its record goes or its endTime is back at 0.
bool ShelterActive() {
  const auto shelter = Data::Shelter();
  return shelter && shelter->endTime > 0;
}

// Compares the encoded position of each configured temple with xy, and asks about ownership only
// on a match. A tile without a temple, or with one that is not the kingdom's, gives false. The
// city record must be loaded by then.
bool IsOwnTemple(int xy) {
  for (const auto& temple : Config::TempleHash().Values()) {
    if (GameUtils::EncodeLocation(temple->X, temple->Y) == xy &&
        WorldCommon::TempleBelongtoKingdom(Data::City()->kingdom, *temple)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Puts the row into its idle state before a countdown may start, so it has to run before
// QueueProgress, which can set isTimeTick again. The handlers read the row's fields at the moment
// of the tap, so after a refill they act on the new troop.
void UITroopQueueItem::Init() {
  stateControl.Select("stay");
  leftTimeLabel.SetText("");
  isTimeTick = false;
  // A second finger's tap is let through to what lies below.
  viewButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    if (UICommon::MultiTouchCheck(event)) return;
    event.StopPropagation();
    View();
  });
  accButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    if (UICommon::MultiTouchCheck(event)) return;
    event.StopPropagation();
    SpeedUp();
  });
  clickArea.onClick.Set(this, [this](toolkit::EventContext& event) {
    if (UICommon::MultiTouchCheck(event)) return;
    event.StopPropagation();
    Tapped();
  });
  backButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    // A shelter row has no troop, so there is no id to send.
    if (troopsQueue) SendCommand(CommandType::SEND_BACK_MY_TROOPS, {{kTroopsId, troopsQueue->id}});
  });
}

void UITroopQueueItem::InitWithTroops(const Ptr<proto::Troops>& troop) {
  troopsQueue = troop;
  // Clears what an earlier troop left in the row. A leftover rally would otherwise take over both
  // the countdown and the View button, as both look at the rally first.
  troopsRallyTask = nullptr;
  targetIsTemple = false;
  elementInfo = {};
  Init();
  typeControl.Select("troops");
  const std::string remembered = LocalData::GetTroopsInitTask(troop->id);
  // The remembered task counts only if the stored uid is the current user's, so another account's
  // entry on the same device is not shown. Render reads the flag too, to decide whether a map
  // record is still needed for the icon.
  taskIconKeepInit = !remembered.empty() && LocalData::LocalUid.Get() == Data::User()->uid;
  if (taskIconKeepInit) {
    taskIcon.InitWithTask(remembered);
  } else {
    taskIcon.InitWithTroopsTask(troop->task);
  }
  const std::string target = GameUtils::xy2String(troop->targetXy);
  // A troop that stays in a rally follows the rally's clock instead of its own. With
  // stateStartTime 1000 and stateEndTime 1300 the bar spans 300 seconds, whether the rally is
  // waiting or marching.
  if (troop->task == Task::TASK_RALLY && troop->state == State::STATE_STAY) {
    const auto rally = Data::RallyTaskById(troop->rallyTaskId);
    if (!rally) return;
    troopsRallyTask = rally;
    const bool marching = rally->state == RallyState::STATE_MARCH;
    titleLabel.SetText(
        marching ? LocaleText(LocaleKey::Common_gotoPos, GameUtils::xy2String(rally->targetXy))
                 : LocaleText(LocaleKey::Common_rallyWait));
    totalTime = rally->stateEndTime - rally->stateStartTime;
    if (totalTime > 0 && marching) stateControl.Select("goto");
  } else if (troop->task == Task::TASK_RALLY) {
    titleLabel.SetText(troop->state == State::STATE_RETURN
                           ? LocaleText(LocaleKey::Common_troopsReturn)
                           : LocaleText(LocaleKey::Common_gotoPos, target));
    // The length comes from originalEndTime, while the time left is later taken from endTime. For
    // a start of 1000 and an original end of 1600 the length is 600; if endTime is now 1300, then
    // at 1100 there are 200 seconds left and the bar stands at about 67 percent.
    totalTime = troop->originalEndTime - troop->startTime;
    if (totalTime > 0) stateControl.Select("goto");
  } else {
    targetIsTemple = IsOwnTemple(troop->targetXy);
    const int now = GameUtils::NowUTC();
    switch (troop->state) {
      case State::STATE_MARCH:
        titleLabel.SetText(LocaleText(LocaleKey::Common_gotoPos, target));
        break;
      case State::STATE_RETURN:
        // The limit has to agree with kBattleSeconds, which QueueProgress uses to change the title
        // later. Both keep the battle title through the 8th second and drop it from the 9th.
        titleLabel.SetText(troop->battleStartTime >= 1 && now - troop->battleStartTime < 9
                               ? LocaleText(LocaleKey::Common_troopsBattle)
                               : LocaleText(LocaleKey::Common_troopsReturn));
        break;
      default:
        titleLabel.SetText(
            troop->task == Task::TASK_COLLECT ? LocaleText(LocaleKey::Common_troopInCollect)
            : troop->task == Task::TASK_DIGG  ? LocaleText(LocaleKey::Common_troopInDigg)
                                              : LocaleText(LocaleKey::Common_troopStay));
        break;
    }
    // A stay other than digging is measured up to endTime, while marches, returns and digging use
    // originalEndTime. If the result is zero or less, QueueProgress starts no countdown.
    const bool stayingNotDigging =
        troop->state == State::STATE_STAY && troop->task != Task::TASK_DIGG;
    totalTime = stayingNotDigging ? troop->endTime - troop->startTime
                                  : troop->originalEndTime - troop->startTime;
    if (totalTime > 0 && CanSpeedUp()) stateControl.Select("goto");
  }
  QueueProgress();
}

// Both pointers must be null here, because QueueProgress tries the rally and the troop before it
// looks at the shelter. Without a shelter record the length is 0 and the row stays idle.
void UITroopQueueItem::InitWithShelter() {
  troopsQueue = nullptr;
  troopsRallyTask = nullptr;
  targetIsTemple = false;
  elementInfo = {};
  typeControl.Select("shelter");
  Init();
  titleLabel.SetText(Config::StaticBuildingHash()[Config::BuildingIds().HiddenCaveId]->Name);
  const auto shelter = Data::Shelter();
  totalTime = shelter ? shelter->endTime - shelter->startTime : 0;
  QueueProgress();
}

// True for a troop on the move in either direction and for one that is digging; any other stay has
// nothing to hurry.
bool UITroopQueueItem::CanSpeedUp() const {
  return troopsQueue &&
         (troopsQueue->state != State::STATE_STAY || troopsQueue->task == Task::TASK_DIGG);
}

// Excludes troops waiting in a rally, troops on the move, diggers, and reinforcements standing in
// a temple of the player's own kingdom. It relies on targetIsTemple and troopsRallyTask, so both
// have to be set before QueueProgress runs.
bool UITroopQueueItem::CanReturnTroop() const {
  if (troopsRallyTask || !troopsQueue || troopsQueue->state != State::STATE_STAY) return false;
  if (troopsQueue->task == Task::TASK_REINFORCE && targetIsTemple) return false;
  return troopsQueue->task != Task::TASK_DIGG;
}

void UITroopQueueItem::QueueProgress() {
  const int now = GameUtils::NowUTC();
  // Comes before the check of totalTime so that the title is updated whatever the length. With
  // battleStartTime 5000 the battle title still stands at 5008 and changes at 5009.
  if (troopsQueue && troopsQueue->state == State::STATE_RETURN &&
      troopsQueue->battleStartTime > 0 && now - troopsQueue->battleStartTime > kBattleSeconds) {
    titleLabel.SetText(LocaleText(LocaleKey::Common_troopsReturn));
  }
  // Also protects Step, which divides by totalTime.
  if (totalTime <= 0) return;
  if (troopsRallyTask) {
    const int left = troopsRallyTask->stateEndTime - now;
    if (left < 1) return End();
    stateControl.Select(troopsRallyTask->state == RallyState::STATE_MARCH ? "goto" : "stay");
    return Step(left);
  }
  if (troopsQueue) {
    const int left = troopsQueue->endTime - now;
    if (left < 1) return End();
    // The order matters little for a troop on the move, which can't be called back here, but a
    // stay that is neither digging nor returnable must fall through to "stay" and show no action.
    stateControl.Select(CanSpeedUp() ? "goto" : CanReturnTroop() ? "back" : "stay");
    return Step(left);
  }
  if (typeControl.Is("shelter")) {
    const auto shelter = Data::Shelter();
    const int left = shelter ? shelter->endTime - now : 0;
    if (left < 1) return End();
    stateControl.Select("stay");
    return Step(left);
  }
  End();
}

// Needs a totalTime above zero. With totalTime 200 and left 50, the bar stands at 150 * 100 / 200
// = 75 percent.
void UITroopQueueItem::Step(int left) {
  timePb.SetProgress(static_cast<float>(totalTime - left) * 100.f / static_cast<float>(totalTime),
                     100);
  leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
  // Measured from the initial width, not the current one, so repeated ticks don't make the bar
  // narrower and narrower.
  timePb.SetWidth(timePb.InitSize().x - kCountDownNarrowing);
  isTimeTick = true;
}

// Undoes the narrowing from Step and clears isTimeTick, so TimeProgress passes the row over until
// it is filled again. A troop that may be called back keeps its button after the countdown.
void UITroopQueueItem::End() {
  timePb.SetValue(0);
  leftTimeLabel.SetText("");
  stateControl.Select(CanReturnTroop() ? "back" : "stay");
  timePb.ResetPlacement();
  isTimeTick = false;
}

void UITroopQueueItem::View() {
  // Has to come first: a row in a rally also holds its troop, and would otherwise open the troop's
  // own details.
  if (troopsRallyTask) {
    Params params{{kRallyId, troopsRallyTask->id}};
    if (const auto* trial = std::get_if<Ptr<proto::WorldTrial>>(&elementInfo)) {
      params.Set(kElementInfo, Params::Value(*trial));
    }
    return (void)OpenFull(ViewId::RallyDetailView, params);
  }
  if (typeControl.Is("shelter")) return (void)OpenFull(ViewId::ShelteringView);
  if (!troopsQueue) return;
  if (troopsQueue->task == Task::TASK_REINFORCE && troopsQueue->state == State::STATE_STAY &&
      targetIsTemple) {
    // The garrison is shown once the temple's record has come.
    if (const auto* temple = std::get_if<Ptr<proto::WorldTemple>>(&elementInfo)) {
      OpenFull(ViewId::TempleTroopsView, {{kElementInfo, Params::Value(*temple)}});
    }
    return;
  }
  OpenWindow(ViewId::TroopsDetailView, {{kTroopHeroIds, troopsQueue->heroId},
                                        {kTroopDragonId, troopsQueue->dragonId},
                                        {kTroopSoldiers, troopsQueue->soldiers}});
}

void UITroopQueueItem::SpeedUp() {
  if (!troopsQueue) return;
  // While the rally marches, the speed view gets the id of the rally's march rather than that of
  // the player's own troop, which is only standing in it.
  if (const auto rally = Data::RallyTaskById(troopsQueue->rallyTaskId);
      rally && rally->state == RallyState::STATE_MARCH) {
    return (void)OpenFull(ViewId::RallyTroopsSpeedView, {{kQueueId, rally->troopsId}});
  }
  const bool digging =
      troopsQueue->state == State::STATE_STAY && troopsQueue->task == Task::TASK_DIGG;
  OpenFull(digging ? ViewId::DigTreasureSpeedView : ViewId::TroopsSpeedView,
           {{kQueueId, troopsQueue->id}});
}

// Does nothing outside the world scene or on a shelter row. A moving troop is followed on the map,
// one standing in a marching rally leads to that march, and any other stay leads to the target
// tile.
void UITroopQueueItem::Tapped() {
  if (!troopsQueue || !Find<WorldSceneLogic>()) return;
  if (troopsQueue->state != State::STATE_STAY)
    return WorldCommon::JumpToMyTroops(*troopsQueue, true);
  if (const auto rally = Data::RallyTaskById(troopsQueue->rallyTaskId);
      rally && rally->state == RallyState::STATE_MARCH) {
    if (const auto march = Data::TroopsById(rally->troopsId)) {
      return WorldCommon::JumpToMyTroops(*march, true);
    }
    // Another member leads the rally: its march is drawn from its groups.
    const auto screen = Find<MainScreen>();
    if (auto* const world = dynamic_cast<WorldMainView*>(screen.get())) {
      return world->CreateRllayMarchingTroop(rally->troopsId, troopsQueue->targetXy);
    }
  }
  UICommon::GotoMap(Data::City()->kingdom, troopsQueue->targetXy, false, true);
}

// An empty element is ignored, so it can't wipe out a record the row already has. The record is
// stored before the castle check because View needs the temple and trial records as well.
void UITroopQueueItem::SetElementInfo(const TroopEnd& element) {
  if (std::holds_alternative<std::monostate>(element)) return;
  elementInfo = element;
  const auto* castle = std::get_if<Ptr<proto::WorldUnionCastle>>(&element);
  if (!castle || !troopsQueue) return;
  // A reinforcement at a castle below full health is shown as building, unless the castle is being
  // destroyed. Health is worked out for the present moment, and the new icon replaces whichever
  // was chosen when the row was filled, a remembered one included.
  if (troopsQueue->task == Task::TASK_REINFORCE &&
      (*castle)->unionCastleState != proto::WorldUnionCastle::UnionCastleState::STATE_DESTROYING &&
      WorldCommon::GetUnionCastleHealth(*castle, GameUtils::NowUTC()) <
          Config::Constants().UnionCastleHeatlh) {
    taskIcon.InitWithTask("build_unionCastle");
  }
}

void UITroopsQueueExtend::InitTroopsAndShelter(std::vector<Ptr<proto::Troops>> troops,
                                               UITroopsBtn* troopsBtn) {
  troopsDataList_ = std::move(troops);
  troopsBtn_ = troopsBtn;
  // Must be cleared before Extend below, since Render skips the map records while it is set. The
  // buttons set it for the same reason: opening or closing the strip asks for nothing new.
  isClickTrigger_ = false;
  if (!inited_) {
    inited_ = true;
    troopsQueueList.SetRenderer<UITroopQueueItem>(this, &UITroopsQueueExtend::Render);
    extendButton.onClick.Set(this, [this] {
      isClickTrigger_ = true;
      Extend(true);
    });
    shrinkButton.onClick.Set(this, [this] {
      isClickTrigger_ = true;
      Extend(!extend_);
    });
  }
  // Each refresh of the troops opens the strip again.
  Extend(true);
  TimeProgress();
}

void UITroopsQueueExtend::Extend(bool extend) {
  // Stored before the list is given its number of rows, because Render reads it to tell a troop
  // row from the shelter row.
  extend_ = extend;
  const int troops = static_cast<int>(troopsDataList_.size());
  tip.SetText(std::to_string(troops));
  extendButton.SetVisible(!extend && troops > 0);
  if (troopsBtn_) troopsBtn_->tip.SetVisible(!extend && troops > 0);
  const bool shelter = ShelterActive();
  // An active shelter keeps the strip open even when the troops are folded away; the list then has
  // the shelter's row alone.
  isExtend.Select(extend || shelter ? "true" : "false");
  if (!extend && !shelter) return troopsQueueList.SetNumItems(0);
  const int n = extend ? troops : 0;
  shrinkButton.SetVisible(troops > 0);
  direction.Select(extend ? "up" : "down");
  const int rows = n + (shelter ? 1 : 0);
  troopsQueueList.SetNumItems(rows);
  const float gap = troopsQueueList.Gap().y;
  // With a gap of 2, three troops and the shelter need 3 * 40 + 62 + 3 * 2 = 188. Six troops alone
  // would need 250 and are held at 208. The inner max keeps an empty list from counting a negative
  // gap.
  troopsQueueList.SetHeight(std::clamp(kRowHeight * static_cast<float>(n) +
                                           (shelter ? kShelterHeight : 0) +
                                           gap * static_cast<float>(std::max(rows - 1, 0)),
                                       0.f, kMostHeight));
}

// The shelter comes after the last troop, or at index 0 when the troops are folded away.
void UITroopsQueueExtend::Render(int index, UITroopQueueItem& row) {
  if (index >= static_cast<int>(troopsDataList_.size()) || !extend_) return row.InitWithShelter();
  const auto& troop = troopsDataList_[index];
  row.InitWithTroops(troop);
  if (isClickTrigger_) return;
  const int xy = TroopsCommon::FindMyTroopsOtherXy(*troop);
  if (const auto found = mapElementDict_.find(xy); found != mapElementDict_.end()) {
    row.SetElementInfo(found->second);
  } else if ((!row.taskIconKeepInit && troop->task == Task::TASK_REINFORCE) ||
             (row.targetIsTemple && troop->task == Task::TASK_REINFORCE &&
              troop->state == State::STATE_STAY)) {
    xyRequests_.insert(xy);
  }
  // Expanding and collapsing later only redraw what is known.
  if (index + 1 == static_cast<int>(troopsDataList_.size())) isClickTrigger_ = true;
}

// The new reply replaces the earlier records instead of adding to them, and the pending
// coordinates are dropped with them. A reply without castles or temples leaves the rows as they
// are.
void UITroopsQueueExtend::AfterElementRequest(const proto::GetPureMapElementsResp& reply) {
  mapElementDict_.clear();
  xyRequests_.clear();
  for (const auto& castle : reply.worldUnionCastles) mapElementDict_[castle->xy] = castle;
  for (const auto& temple : reply.worldTemples) mapElementDict_[TempleXy(*temple)] = temple;
  if (!reply.worldUnionCastles.empty() || !reply.worldTemples.empty()) SetTroopsElementInfo();
}

// Updates the rows in place, so their countdowns carry on. The shelter row has no troop and is
// skipped, and a row without a match keeps what it had.
void UITroopsQueueExtend::SetTroopsElementInfo() {
  for (auto* row : troopsQueueList.Rows<UITroopQueueItem>()) {
    if (!row->troopsQueue) continue;
    const auto found = mapElementDict_.find(TroopsCommon::FindMyTroopsOtherXy(*row->troopsQueue));
    if (found != mapElementDict_.end()) row->SetElementInfo(found->second);
  }
}

void UITroopsQueueExtend::TimeProgress() {
  for (int i = 0; i < troopsQueueList.NumChildren(); ++i) {
    auto& row = troopsQueueList.RowAt<UITroopQueueItem>(i);
    // Idle and finished rows are skipped, so End is not repeated for them on later ticks.
    if (row.isTimeTick) row.QueueProgress();
  }
}

}  // namespace torvane::world
