/*
 * Lists the player's troops outside the city as cards with their target, remaining time and
 * actions. SetData renders the rows; Render fills a card from its troop and looks up the map
 * element at the other end of the march, queueing the location when it is not known. The queued
 * locations go out in one request, and OnElements stores the answer and completes the cards on
 * show. A card works in one of three modes, rally, troop or shelter, told apart by myRallyTask_
 * and myTroops_, and its timer and buttons test them in that order.
 */
#include "world/views/troops_info_view.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/world.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/tween.h"
#include "proto/city_records.h"
#include "proto/hero_records.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/map_type.h"
#include "rules/troops_common.h"
#include "rules/world_common.h"
#include "toolkit/transition.h"
#include "ui/extend_fun.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/views.h"
#include "world/param_keys.h"
#include "world/views/pure_elements.h"

namespace torvane::world {
namespace {

using Task = proto::Troops::TroopTask;
using State = proto::Troops::TroopState;
using RallyState = proto::RallyTask::RallyState;

int SoldierSum(std::string_view soldiers) {
  int sum = 0;
  for (const auto& [sid, count] : TroopsCommon::ParseSoldiers(soldiers)) sum += count;
  return sum;
}

// Compares with the temple's configured centre, so another tile of the same temple does not match.
bool IsOwnKingdomTemple(int xy) {
  for (const auto& temple : Config::TempleHash().Values()) {
    if (GameUtils::EncodeLocation(temple->X, temple->Y) == xy &&
        WorldCommon::TempleBelongtoKingdom(Data::City()->kingdom, *temple)) {
      return true;
    }
  }
  return false;
}

std::string Levelled(int level, std::string_view name) {
  return Format("{0} {1}", GameUtils::FormatLevel(level), name);
}

}  // namespace

// The count-up tween writes to this card, so it must end before the card goes.
void UITroopsInfoItem::OnDispose() {
  if (tweener_) tweener_->Kill();
  Component::OnDispose();
}

// Fills the card from a troop. The order matters: the soldiers' page and the rally are settled
// before SetButtonState and TimeProgress read them.
void UITroopsInfoItem::InitWithData(const Ptr<proto::Troops>& troop) {
  uiType.Select("troops");
  ExtendFun::SetValueShrink(value);
  myTroops_ = troop;
  myRallyTask_ = nullptr;
  leaderFlag.SetVisible(false);
  const std::string remembered = LocalData::GetTroopsInitTask(troop->id);
  // The remembered task belongs to the account that stored it, so it is used only while that
  // account is the current one. The flag also stops SetElementInfo from replacing the icon later.
  taskIconKeepInit_ = !remembered.empty() && LocalData::LocalUid.Get() == Data::User()->uid;
  if (taskIconKeepInit_) {
    taskIcon.InitWithTask(remembered);
  } else {
    taskIcon.InitWithTask(troop->task);
  }
  // Clamped to the pages there are, so a state beyond them shows the last page.
  stateIcon.SelectIndex(std::clamp(static_cast<int>(troop->state), 0, stateIcon.PageCount() - 1));
  dragonIcon.SetVisible(troop->dragonId > 0);
  if (troop->dragonId > 0) {
    if (const auto dragon = Data::DragonById(troop->dragonId)) dragonIcon.InitWithGidS(dragon->gid);
  }
  if (troop->soldiers.empty()) {
    typeControl.Select("none");
  } else {
    typeControl.Select("soldiers");
    troopsLabel.SetText(GameUtils::FormatNumber(SoldierSum(troop->soldiers)));
  }
  // Picks the whole span that SetBar measures against: up to endTime for a stay other than
  // digging, up to originalEndTime for marches and digging.
  const bool stayingNotDigging =
      troop->state == State::STATE_STAY && troop->task != Task::TASK_DIGG;
  totalTime_ = stayingNotDigging ? troop->endTime - troop->startTime
                                 : troop->originalEndTime - troop->startTime;
  // A troop waiting in a rally runs on the rally's clock, so the icon and the span come from the
  // rally's current stage. If the rally is not found, the troop's own times stay in force.
  if (troop->task == Task::TASK_RALLY && troop->state == State::STATE_STAY) {
    if (const auto rally = Data::RallyTaskById(troop->rallyTaskId)) {
      myRallyTask_ = rally;
      stateIcon.SelectIndex(rally->state == RallyState::STATE_MARCH ? 0 : 1);
      totalTime_ = rally->originalEndTime - rally->stateStartTime;
    }
  }
  SetButtonState();
  Bind();
  TimeProgress();
  // Loops while the troop collects and is stopped otherwise, as the same card may have shown a
  // collecting troop before.
  if (troop->task == Task::TASK_COLLECT && troop->state == State::STATE_STAY) {
    gatherTrans.Play({.times = -1});
  } else {
    gatherTrans.Stop();
  }
}

// Turns the card into the shelter's. Clearing the troop and the rally is what makes TimeProgress,
// Detail and Recall take their shelter branches.
void UITroopsInfoItem::InitWithShelter() {
  myTroops_ = nullptr;
  myRallyTask_ = nullptr;
  gatherTrans.Stop();
  speedBtn.SetVisible(false);
  recallButton.SetVisible(true);
  checkButton.SetVisible(false);
  detailButton.SetVisible(true);
  uiType.Select("shelter");
  typeControl.Select("soldiers");
  ExtendFun::SetValueShrink(value);
  dragonIcon.SetVisible(false);
  const auto shelter = Data::Shelter();
  // Stays 0 when no leader is inside or the leader is not among the heroes; Detail passes it on,
  // and the detail view then shows an empty slot.
  shelterHeroId_ = 0;
  const bool withLeader = shelter && shelter->withLeader;
  if (withLeader) {
    const std::string leader = Data::UserRole() ? Data::UserRole()->leader : "";
    for (const auto& hero : Data::Heros()) {
      if (hero->hid == leader) {
        shelterHeroId_ = hero->id;
        break;
      }
    }
  }
  leaderFlag.SetVisible(withLeader);
  targetInfoLabel.SetText(
      LocaleText(LocaleKey::TroopsInfo_targetLocation,
                 Config::StaticBuildingHash()[Config::BuildingIds().HiddenCaveId]->Name));
  targetXyLabel.SetText("");
  troopsLabel.SetText(GameUtils::FormatNumber(shelter ? SoldierSum(shelter->soldiers) : 0));
  Bind();
  totalTime_ = shelter ? shelter->endTime - shelter->startTime : 0;
  TimeProgress();
}

// Needs myTroops_ to be set. Check takes the place of both other buttons when others may share the
// target: a rally that is not on its way back, or a reinforcement staying at a temple of the home
// kingdom.
void UITroopsInfoItem::SetButtonState() {
  const auto& troop = *myTroops_;
  const bool returning = troop.state == State::STATE_RETURN;
  const bool check = (troop.task == Task::TASK_RALLY && troop.state == State::STATE_STAY) ||
                     (troop.rallyTaskId > 0 && !returning) ||
                     (troop.task == Task::TASK_REINFORCE && troop.state == State::STATE_STAY &&
                      IsOwnKingdomTemple(troop.targetXy));
  checkButton.SetVisible(check);
  // Depends on the page InitWithData has just chosen, so a troop without soldiers offers no
  // details.
  detailButton.SetVisible(!check && typeControl.Is("soldiers"));
  recallButton.SetVisible(!check && !returning);
}

void UITroopsInfoItem::Bind() {
  targetXyLabel.onClick.Set(this, &UITroopsInfoItem::GotoXy);
  detailButton.onClick.Set(this, &UITroopsInfoItem::Detail);
  recallButton.onClick.Set(this, &UITroopsInfoItem::Recall);
  checkButton.onClick.Set(this, &UITroopsInfoItem::Check);
  speedBtn.onClick.Set(this, &UITroopsInfoItem::SpeedUp);
}

// Shows the elapsed share: with a span of 600 seconds and 150 left, the bar stands at 75. A span
// of 0 divides by 1 instead.
void UITroopsInfoItem::SetBar(int left) {
  timePb.SetProgress(
      static_cast<float>(totalTime_ - left) * 100.f / static_cast<float>(std::max(totalTime_, 1)),
      100);
}

// Refreshes the remaining time and what depends on it. The rally is tested before the troop,
// because a rally card holds both and must follow the rally's stage.
void UITroopsInfoItem::TimeProgress() {
  const int now = GameUtils::NowUTC();
  if (myRallyTask_) {
    const int left = myRallyTask_->stateEndTime - now;
    // The time group disappears once less than a second is left; the other two modes do the same.
    if (left < 1) return timeGp.SetVisible(false);
    SetBar(left);
    timeGp.SetVisible(true);
    gatherLeftTimeLabel.SetVisible(false);
    gatherCarryLabel.SetVisible(false);
    const bool marching = myRallyTask_->state == RallyState::STATE_MARCH;
    // Gathering for a rally cannot be sped up, only its march.
    speedBtn.SetVisible(marching);
    value.SetText(LocaleText(
        marching ? LocaleKey::TroopsInfo_marchLeftTime : LocaleKey::TroopsInfo_rallyLeftTime,
        GameUtils::FormatLeftTime(left)));
    return;
  }
  if (myTroops_) {
    const auto& troop = *myTroops_;
    const int left = troop.endTime - now;
    if (left < 1) return timeGp.SetVisible(false);
    SetBar(left);
    gatherLeftTimeLabel.SetVisible(false);
    gatherCarryLabel.SetVisible(false);
    // A troop that is not staying is marching, out or back, and can be sped up.
    if (troop.state != State::STATE_STAY) {
      timeGp.SetVisible(true);
      speedBtn.SetVisible(true);
      value.SetText(
          LocaleText(LocaleKey::TroopsInfo_marchLeftTime, GameUtils::FormatLeftTime(left)));
    } else if (troop.task == Task::TASK_COLLECT) {
      timeGp.SetVisible(true);
      speedBtn.SetVisible(false);
      gatherLeftTimeLabel.SetVisible(true);
      // The load is known only after SetElementInfo has received the mine, so until then the card
      // shows the time alone.
      gatherCarryLabel.SetVisible(mineCarry_ >= 1);
      value.SetText("");
      gatherLeftTimeLabel.SetText(
          LocaleText(LocaleKey::TroopsInfo_gatherLeftTime, GameUtils::FormatLeftTime(left)));
      if (mineCarry_ >= 1) {
        const int span = std::max(troop.endTime - troop.startTime, 1);
        // Rounds the yield per second up and caps the result at the load: a load of 1000 over 300
        // seconds gives 4 a second, so 400 after 100 seconds and the full 1000 from 250 on. The
        // product is taken in 64 bits, so it cannot overflow before the cap applies.
        const int rate = static_cast<int>(std::ceil(static_cast<float>(mineCarry_) / span));
        const int target = static_cast<int>(
            std::min<int64_t>(mineCarry_, static_cast<int64_t>(rate) * (now - troop.startTime)));
        // Ends the previous tick's tween, so that two do not write gathered_ at once; the new one
        // starts from the number now shown and so does not jump.
        if (tweener_) tweener_->Kill();
        tweener_ =
            &engine::TweenTo(gathered_, static_cast<float>(target), 1, {this, [this](float shown) {
                                                                          gathered_ = shown;
                                                                          ShowGathered();
                                                                        }});
      }
    } else if (troop.task == Task::TASK_DIGG) {
      timeGp.SetVisible(true);
      speedBtn.SetVisible(true);
      value.SetText(LocaleText(LocaleKey::TroopsInfo_digLeftTime, GameUtils::FormatLeftTime(left)));
    } else {
      // Other stays, such as a reinforcement, have no time to show even though their end lies
      // ahead.
      timeGp.SetVisible(false);
    }
    return;
  }
  // A card that has been given neither a troop nor the shelter is left as it is.
  if (!uiType.Is("shelter")) return;
  const auto shelter = Data::Shelter();
  const int left = shelter ? shelter->endTime - now : 0;
  if (left < 1) return timeGp.SetVisible(false);
  timeGp.SetVisible(true);
  SetBar(left);
  gatherLeftTimeLabel.SetVisible(false);
  gatherCarryLabel.SetVisible(false);
  value.SetText(LocaleText(LocaleKey::TroopsInfo_shelterLeftTime, GameUtils::FormatLeftTime(left)));
}

void UITroopsInfoItem::ShowGathered() {
  gatherCarryLabel.SetText(
      LocaleText(LocaleKey::TroopsInfo_carry,
                 GameUtils::FormatThousandNumber(static_cast<int>(std::lround(gathered_))),
                 GameUtils::FormatThousandNumber(mineCarry_)));
}

// Completes the card with what stands at the march's other end. It sets showXy_, which GotoXy and
// Check use, and keeps the element for the views that Check opens.
void UITroopsInfoItem::SetElementInfo(const TroopEnd& element) {
  // An empty variant means that nothing is known yet, so the card keeps what it shows.
  if (std::holds_alternative<std::monostate>(element)) return;
  ExtendFun::SetValueShrink(value);
  elementInfo_ = element;
  std::string text;
  // Gathers what the kinds share, so that each branch below gives just its type, location, label
  // and, where the icon needs one, an id.
  const auto show = [&](MAP_TYPE type, int xy, std::string label, std::string_view id = "") {
    targetIcon.InitWithTarget(type, id);
    showXy_ = xy;
    text = std::move(label);
  };
  std::visit(
      [&]<class T>(const T& e) {
        if constexpr (std::is_same_v<T, Ptr<proto::WorldMine>>) {
          show(MAP_TYPE::MINE, e->xy,
               Levelled(e->level, Config::ResourceHash()[e->resourceId]->Name), e->resourceId);
          // Lets TimeProgress start counting the load up from its next call.
          mineCarry_ = e->carry;
        } else if constexpr (std::is_same_v<T, Ptr<proto::WorldCastle>>) {
          show(MAP_TYPE::CASTLE, e->xy, Levelled(e->level, e->name));
        } else if constexpr (std::is_same_v<T, Ptr<proto::WorldBarbarian>>) {
          show(MAP_TYPE::BARBARIAN, e->xy,
               Levelled(e->level, LocaleText(LocaleKey::Common_barbarian)));
        } else if constexpr (std::is_same_v<T, Ptr<proto::WorldTreasure>>) {
          show(MAP_TYPE::TREASURE, e->xy, Config::TreasureHash()[e->tid]->Name);
        } else if constexpr (std::is_same_v<T, Ptr<proto::WorldTrial>>) {
          show(MAP_TYPE::TRIAL, e->xy,
               Levelled(ActivityCommon::GetTrailLevelShow(), LocaleText(LocaleKey::Trial_name)));
        } else if constexpr (std::is_same_v<T, Ptr<proto::WorldMonster>>) {
          show(MAP_TYPE::MONSTER, e->xy, Levelled(e->level, Config::MonsterHash()[e->mid]->Name),
               e->mid);
        } else if constexpr (std::is_same_v<T, Ptr<proto::WorldUnionCastle>>) {
          show(MAP_TYPE::UNION_CASTLE, e->xy,
               Format("{0} [{1}]{2}", GameUtils::FormatLevel(e->level), e->unionTag,
                      Config::MapTypeNameHash()["6"]->Name));
          // A reinforcement of an alliance castle below full health is shown as building, unless
          // the castle is being destroyed or the card keeps a remembered icon.
          if (!taskIconKeepInit_ && myTroops_ && myTroops_->task == Task::TASK_REINFORCE &&
              e->unionCastleState != proto::WorldUnionCastle::UnionCastleState::STATE_DESTROYING &&
              WorldCommon::GetUnionCastleHealth(e, GameUtils::NowUTC()) <
                  Config::Constants().UnionCastleHeatlh) {
            taskIcon.InitWithTask("build_unionCastle");
          }
        } else if constexpr (std::is_same_v<T, Ptr<proto::WorldVortex>>) {
          show(MAP_TYPE::VORTEX, e->xy, Config::MapTypeNameHash()["8"]->Name);
        } else if constexpr (std::is_same_v<T, Ptr<proto::WorldTemple>>) {
          const auto row = Config::TempleHash()[e->tid];
          show(MAP_TYPE::TEMPLE, TempleXy(*e), GameUtils::UserNameInfo("", e->unionTag, row->Name),
               e->tid);
        } else if constexpr (std::is_same_v<T, Ptr<proto::WorldOccupyTroop>>) {
          show(MAP_TYPE::OCCUPY_TROOPS, e->xy, Levelled(e->level, e->name));
        } else if constexpr (std::is_same_v<T, BlankTile>) {
          // A blank tile carries no location, so it is taken from the troop: xy on the way back,
          // targetXy otherwise, or the location already shown when there is no troop.
          const int xy = myTroops_ && myTroops_->state == State::STATE_RETURN ? myTroops_->xy
                         : myTroops_                                          ? myTroops_->targetXy
                                                                              : showXy_;
          show(MAP_TYPE::BLANK, xy, LocaleText(LocaleKey::ElementInfo_blank));
        }
      },
      element);
  targetInfoLabel.SetText(text);
  targetXyLabel.SetText("(" + GameUtils::xy2String(showXy_) + ")");
  isSetElement_ = true;
}

void UITroopsInfoItem::GotoXy() {
  UICommon::GotoMap(Data::City()->kingdom, showXy_, false, true, false);
}

// Hands over the contents and not the troop's id, so the detail view takes its last source and
// shows exactly what this card holds.
void UITroopsInfoItem::Detail() {
  if (!myTroops_) {
    const auto shelter = Data::Shelter();
    OpenWindow(ViewId::TroopsDetailView, {{kTroopHeroIds, std::to_string(shelterHeroId_)},
                                          {kTroopDragonId, int64_t{0}},
                                          {kTroopSoldiers, shelter ? shelter->soldiers : ""}});
    return;
  }
  OpenWindow(ViewId::TroopsDetailView, {{kTroopHeroIds, myTroops_->heroId},
                                        {kTroopDragonId, myTroops_->dragonId},
                                        {kTroopSoldiers, myTroops_->soldiers}});
}

void UITroopsInfoItem::Recall() {
  // Without a troop the card is the shelter's, which has a command of its own and needs no id.
  if (!myTroops_) return SendCommand(CommandType::CANCEL_SHELTER);
  SendCommand(CommandType::SEND_BACK_MY_TROOPS, {{kTroopsId, myTroops_->id}});
}

void UITroopsInfoItem::Check() {
  if (!myTroops_) return;
  // Without a rally, the button can only mean a reinforced temple; until the temple's element has
  // arrived, a tap does nothing.
  if (myTroops_->rallyTaskId < 1) {
    if (const auto* temple = std::get_if<Ptr<proto::WorldTemple>>(&elementInfo_)) {
      OpenFull(ViewId::TempleTroopsView, {{kElementInfo, Params::Value(*temple)}});
    }
    return;
  }
  Params params{{kRallyId, myTroops_->rallyTaskId}};
  // The element goes along only if it is the rally's target. A card may show another tile, and the
  // rally view would then be handed the wrong element.
  if (const auto rally = Data::RallyTaskById(myTroops_->rallyTaskId);
      rally && rally->targetXy == showXy_) {
    std::visit(
        [&]<class T>(const T& e) {
          // These two kinds hold no record to pass on.
          if constexpr (!std::is_same_v<T, std::monostate> && !std::is_same_v<T, BlankTile>) {
            params.Set(kElementInfo, Params::Value(e));
          }
        },
        elementInfo_);
  }
  OpenFull(ViewId::RallyDetailView, params);
}

// Checks the state and the time again at the tap, since the button may still show from the last
// refresh after the march has ended.
void UITroopsInfoItem::SpeedUp() {
  const int now = GameUtils::NowUTC();
  if (myRallyTask_) {
    if (myRallyTask_->state == RallyState::STATE_MARCH && now < myRallyTask_->stateEndTime) {
      // The queue here is the rally's own troop, not the player's troop on this card.
      OpenFull(ViewId::RallyTroopsSpeedView, {{kQueueId, myRallyTask_->troopsId}});
    }
    return;
  }
  if (!myTroops_ || now >= myTroops_->endTime) return;
  if (myTroops_->state != State::STATE_STAY) {
    OpenFull(ViewId::TroopsSpeedView, {{kQueueId, myTroops_->id}});
  } else if (myTroops_->task == Task::TASK_DIGG) {
    OpenFull(ViewId::DigTreasureSpeedView, {{kQueueId, myTroops_->id}});
  }
}

void TroopsInfoView::BeforeData() {
  // Clears what an earlier opening left, so that elements are asked for afresh, and sets the
  // renderer before SetData gives the list its length.
  mapElementDict_.clear();
  xyRequests_.clear();
  UI->troopsList.SetRenderer<UITroopsInfoItem>(this, &TroopsInfoView::Render);
}

void TroopsInfoView::Handle() { Watch({DataType::USER}, &TroopsInfoView::SetQueueCount); }

void TroopsInfoView::SetData() {
  tempTroopsList_ = TroopsCommon::GetOutCityTroops();
  // Rendering the rows is what fills xyRequests_, so the request below must come after it.
  UI->troopsList.SetNumItems(static_cast<int>(tempTroopsList_.size()));
  SetQueueCount();
  if (xyRequests_.empty()) return;
  Inst<PureElements>().Request(Data::City()->kingdom, xyRequests_,
                               {this, &TroopsInfoView::OnElements});
}

void TroopsInfoView::SetQueueCount() {
  const std::string shown = std::to_string(tempTroopsList_.size());
  const std::string most = std::to_string(TroopsCommon::MaxTroopQueue());
  UI->queueCountLabel.SetText(GameUtils::FormatPair(shown, most));
}

void TroopsInfoView::Render(int index, UITroopsInfoItem& row) {
  // Guards against a row asked for beyond the current list.
  if (index >= static_cast<int>(tempTroopsList_.size())) return;
  const auto& troop = tempTroopsList_[index];
  row.InitWithData(troop);
  const int xy = TroopsCommon::FindMyTroopsOtherXy(*troop);
  const auto found = mapElementDict_.find(xy);
  // Leaves the card without its target for now; OnElements fills it in when the reply comes.
  if (found == mapElementDict_.end()) return xyRequests_.push_back(xy);
  // A mine without its load is asked for again, so that the card can count the load up.
  if (const auto* mine = std::get_if<Ptr<proto::WorldMine>>(&found->second);
      mine && (*mine)->carry == 0) {
    return xyRequests_.push_back(xy);
  }
  row.SetElementInfo(found->second);
}

void TroopsInfoView::OnElements(const proto::GetPureMapElementsResp& reply) {
  // The asked locations must still be there at this point, since those the reply omits become
  // blank tiles; they are cleared right after, so that they are not asked for twice.
  StoreTroopEnds(reply, xyRequests_, mapElementDict_);
  xyRequests_.clear();
  for (auto* row : UI->troopsList.Rows<UITroopsInfoItem>()) {
    if (!row->MyTroops()) continue;
    // The location is worked out again from the troop that the row shows now, so the reply's order
    // does not matter.
    const auto found = mapElementDict_.find(TroopsCommon::FindMyTroopsOtherXy(*row->MyTroops()));
    if (found != mapElementDict_.end()) row->SetElementInfo(found->second);
  }
}

void TroopsInfoView::TimeProgress() {
  // With no troops left outside there is nothing to list, so the view closes itself.
  if (tempTroopsList_.empty()) return CloseMySelf();
  for (auto* row : UI->troopsList.Rows<UITroopsInfoItem>()) row->TimeProgress();
}

}  // namespace torvane::world
