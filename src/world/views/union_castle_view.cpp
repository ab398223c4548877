/*
 * Shows one alliance castle from the server's record of it, and the list of buffs such castles
 * give. The castle view takes the map's record for the union id, asks the server for the full one,
 * and passes both that reply and later change notices to SetUnionCastleInfo, which redraws from
 * the new record. That method sorts the garrison into the members the list callbacks read, so they
 * must be filled before the list is given its row count. Between records the clock does the work:
 * a tween redraws durability, and TimeProgress moves the castle's count-down and then each
 * garrison cell's. The buff view reads the config table and asks the server for nothing.
 */
#include "world/views/union_castle_view.h"

#include <algorithm>

#include "base/numbers.h"
#include "config/tables/constants.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/tween.h"
#include "proto/account.h"
#include "proto/march.h"
#include "proto/msg_id.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/map_type.h"
#include "rules/qualities.h"
#include "rules/troops_common.h"
#include "rules/world_common.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/user_cards.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/slot_items.h"
#include "ui/world_checks.h"
#include "world/param_keys.h"

namespace torvane::world {
namespace {

using CastleState = proto::UnionCastleInfo::UnionCastleState;
using TroopsState = proto::TroopsData::TroopsState;

// If a soldier id occurs twice in the text, the later count replaces the earlier one; they are not
// added.
std::map<std::string, int> SoldierMap(std::string_view soldiers) {
  std::map<std::string, int> counts;
  for (const auto& [sid, count] : TroopsCommon::ParseSoldiers(soldiers)) counts[sid] = count;
  return counts;
}

int Sum(const std::map<std::string, int>& soldiers) {
  int total = 0;
  for (const auto& [sid, count] : soldiers) total += count;
  return total;
}

bool IsOwn(const proto::TroopsData& troop) { return troop.uid == Data::User()->uid; }

}  // namespace

// The garrison's cell.

float UITroopItem::Progress(int total, int left) {
  // A total of zero or less gives an empty bar and avoids dividing by zero. The product is taken
  // in 64 bits because a long march times 100 could overflow an int. With 50 seconds left of 200,
  // 150 * 100 / 200 gives 75.
  if (total <= 0) return 0;
  return static_cast<float>(static_cast<int64_t>(total - left) * 100) / static_cast<float>(total);
}

// A null troop makes the cell an empty place, and its fold state is reset so that a troop put here
// later starts folded. A refresh with a troop leaves isExtend_ alone, so a row the player opened
// stays open when a new record arrives. The soldiers are copied, so the caller's map may be
// cleared afterwards.
void UITroopItem::InitWithData(const Ptr<proto::TroopsData>& troop,
                               const std::map<std::string, int>* soldiers,
                               const Ptr<proto::UnionCastleInfo>& castle) {
  troopsData_ = troop;
  soldierDict_ = soldiers ? *soldiers : std::map<std::string, int>{};
  unionCastleInfo_ = castle;
  // Zero keeps TimeProgress idle; the marching branch below is what gives it a length.
  totalTime_ = 0;
  if (!troop) {
    type.Select("none");
    troopsState.Select("none");
    isExtend_ = false;
    showBackButton_ = false;
    SetExtend();
    return;
  }
  type.Select("troop");
  username.SetText(troop->name);
  troopLabel.SetText(GameUtils::FormatThousandNumber(Sum(soldierDict_)));
  speedButton.SetVisible(false);
  if (troop->state == TroopsState::TROOPS_STATE_STAY) {
    SetTroopsStayControl();
  } else {
    troopsState.Select("marching");
    // The bar spans the march as first planned, while the count-down runs to endTime. For a start
    // of 1000, an originalEndTime of 1600 and an endTime of 1300, at 1200 there are 100 seconds
    // left of 600 and the bar stands at about 83.
    totalTime_ = troop->originalEndTime - troop->startTime;
    speedButton.SetVisible(IsOwn(*troop) || (castle && castle->commanderUid == Data::User()->uid));
    // Draws the bar at once instead of on the next tick. It needs the "marching" page and
    // totalTime_ set first, or it would return without drawing.
    TimeProgress();
  }
  // The castle's commander may send back other players' troops but not their own. This is settled
  // before SetExtend, which reads it to show the button.
  showBackButton_ =
      castle && castle->commanderUid == Data::User()->uid && troop->uid != castle->commanderUid;
  SetExtend();
  ButtonHandler();
}

// A troop that has arrived shows what the castle is going through, so the page comes from the
// castle's state and not the troop's. With no castle record it counts as a plain stay.
void UITroopItem::SetTroopsStayControl() {
  const auto state =
      unionCastleInfo_ ? unionCastleInfo_->unionCastleState : CastleState::STATE_NORMAL;
  troopsState.Select(state == CastleState::STATE_BUILDING     ? "build"
                     : state == CastleState::STATE_DESTROYING ? "destroy"
                                                              : "stay");
}

// Redraws the fold from isExtend_. A folded cell passes no rows, which also hides the list and the
// send-back button; an open cell whose soldier map is empty hides both as well.
void UITroopItem::SetExtend() {
  std::vector<std::pair<std::string, int>> rows;
  if (isExtend_) rows.assign(soldierDict_.begin(), soldierDict_.end());
  soldierList.Show<UITroopsSoldierItem>(
      this, rows, [](UITroopsSoldierItem& line, const std::pair<std::string, int>& soldier) {
        line.InitWithSoldier(soldier.first, soldier.second, 0);
      });
  extendShow.Select(isExtend_ ? "extend" : "none");
  soldierList.SetVisible(!rows.empty());
  sendBackButton.SetVisible(!rows.empty() && showBackButton_);
}

void UITroopItem::TimeProgress() {
  // Arrival below moves the cell off the "marching" page, so this test also makes the arrival
  // steps run once and not on each later tick.
  if (totalTime_ <= 0 || !troopsData_ || !troopsState.Is("marching")) return;
  const int left = troopsData_->endTime - GameUtils::NowUTC();
  if (left >= 1) {
    countDownPb.SetProgress(Progress(totalTime_, left), 100);
    value.SetText(GameUtils::FormatLeftTime(left));
    return;
  }
  SetTroopsStayControl();
  // The replace button was hidden while the player's own troop was on its way. Its arrival brings
  // the button back without waiting for a new record, unless the player already commands the
  // castle.
  const bool commander = unionCastleInfo_ && unionCastleInfo_->commanderUid == Data::User()->uid;
  if (IsOwn(*troopsData_) && !commander) {
    if (const auto view = GetOpenedView<UnionCastleInfoView>()) view->CheckReplaceBtnShow();
  }
}

// The handlers read troopsData_ when tapped, so a reused cell acts on the troop it shows now. Each
// one stops the event so that the tap does not also fold or unfold the row.
void UITroopItem::ButtonHandler() {
  speedButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    if (!troopsData_) return;
    OpenFull(ViewId::TroopsSpeedView,
             {{kQueueId, troopsData_->id}, {kRallyTroopsData, troopsData_}});
  });
  sendBackButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    if (!troopsData_) return;
    // The id is taken before the dialog opens, so the answer applies to the troop that was asked
    // about even if the cell has since been given another.
    const int64_t id = troopsData_->id;
    Confirm(
        MessageKey::Embassy_sendBack,
        {this, [id] { SendCommand(CommandType::SEND_BACK_REINFORCE_TROOPS, {{kTroopsId, id}}); }});
  });
}

// The castle.

int UnionCastleInfoView::Durability(const proto::UnionCastleInfo& castle, int64_t nowMs, int full) {
  // Durability falls while the castle is being destroyed and rises in other states. From 5000 at a
  // rate of 2 a second, 90 seconds of destruction leave 4820. The times are subtracted as 64-bit
  // integers before becoming a float, which could not hold a millisecond timestamp exactly;
  // widening stateStartTime first keeps the multiplication from overflowing.
  const float sign = castle.unionCastleState == CastleState::STATE_DESTROYING ? -1.f : 1.f;
  const float elapsed = static_cast<float>(nowMs - int64_t{castle.stateStartTime} * 1000);
  const float health =
      castle.secondRate * sign * elapsed / 1000.f + static_cast<float>(castle.originHealth);
  return std::clamp(TruncToInt(health), 0, full);
}

void UnionCastleInfoView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("union", "img_unionCastle"));
  // The garrison stays hidden until a record shows that this player may see it.
  UI->checkTroop.Select("false");
  castle_ = ViewParam.GetAs<proto::WorldUnionCastle>(kElementInfo);
  // Without the map's record there is no union to ask about, so SetData stops on the same test.
  if (!castle_) return;
  uidRequests_.clear();
  userInfos_.clear();
  soldierDicts_.clear();
  troops_.clear();
  UI->troopList.SetRenderer<UITroopItem>(this, &UnionCastleInfoView::Render);
  UI->troopList.OnClickItem<UITroopItem>(this, &UnionCastleInfoView::Tapped);
}

void UnionCastleInfoView::SetData() {
  if (!castle_) return;
  HandleProcess<proto::UnionCastleInfoResp>(MsgId::ID_UNION_CASTLE_INFO,
                                            proto::UnionCastleInfoReq{.unionId = castle_->unionId},
                                            [this](const proto::UnionCastleInfoResp& reply) {
                                              if (reply.unionCastleInfo)
                                                SetUnionCastleInfo(reply.unionCastleInfo);
                                            });
}

void UnionCastleInfoView::Handle() {
  Inst<GameNotification>().AddObserver(NotificationType::UNION_CASTLE_CHANGED,
                                       {this, [this](const Params& bag) {
                                          // Notices may concern other castles, so one is taken
                                          // only if it carries a record and its union id matches
                                          // the castle on view.
                                          if (const auto castle = bag.Get(kUnionCastle);
                                              castle && bag.Get(kUnionId) == UnionId())
                                            SetUnionCastleInfo(castle);
                                        }});
  UI->detailButton.onClick.Set(this, [this] {
    if (!commanderTroop_) return;
    OpenWindow(ViewId::TroopsDetailView, {{kTroopHeros, commanderTroop_->heros},
                                          {kTroopDragon, commanderTroop_->dragon},
                                          {kTroopSoldiers, commanderTroop_->soldiers},
                                          {kOwnerUnkown, true}});
  });
  UI->replaceButton.onClick.Set(this, [this] {
    if (info_)
      SendCommand(CommandType::REPLACE_UNION_CASTLE_COMMANDER, {{kUnionId, info_->unionId}});
  });
}

void UnionCastleInfoView::ShowDurability(int durability) {
  const int full = Config::Constants().UnionCastleHeatlh;
  UI->durableLabel.SetText(UIUitls::OfLimit(GameUtils::FormatThousandNumber(durability),
                                            GameUtils::FormatThousandNumber(full)));
}

// Can be called with no tween running, which lets new records, the end of a state and closing all
// use it.
void UnionCastleInfoView::StopDurability() {
  if (durableTween_) durableTween_->Kill();
  durableTween_ = nullptr;
}

// Decides who may see the garrison. With no commander it is the owning union; with a commander
// from a union, that occupying union; with a commander and no occupying union, the commander
// alone. If union 9 occupies the castle of union 7, members of 9 see the troops and members of 7
// do not. It reads info_, which must be set.
bool UnionCastleInfoView::CheckUnionCastleReinforces() const {
  const auto& user = *Data::User();
  if (info_->commanderUid < 1) return user.unionId == info_->unionId;
  if (info_->occupyUnionId >= 1) return user.unionId == info_->occupyUnionId;
  return user.uid == info_->commanderUid;
}

// Takes a record that must not be null, as both callers check. info_ is set first because the
// access check, the tween and the cells read it from there.
void UnionCastleInfoView::SetUnionCastleInfo(const Ptr<proto::UnionCastleInfo>& castle) {
  info_ = castle;
  // Levels are looked up one lower, so level 1 uses entry 0. A level without an entry gives a
  // capacity of 0, which leaves no room for reinforcements.
  const auto level = Config::UnionCastleLevelList().Find(castle->level - 1);
  const int capacity = level ? level->ReinforceSoldiersNumber : 0;
  UI->unionNameLabel.SetText(GameUtils::UserNameInfo("", castle->unionTag, castle->unionName));
  UI->levelLabel.SetText(GameUtils::FormatLevel(castle->level));

  const int full = Config::Constants().UnionCastleHeatlh;
  // The tween of the previous record goes first, or it would keep writing to the label beside the
  // new one.
  StopDurability();
  if (castle->unionCastleState != CastleState::STATE_NORMAL) {
    const float seconds = static_cast<float>(castle->stateEndTime - castle->stateStartTime);
    ShowDurability(Durability(*castle, GameUtils::NowMillUTC(), full));
    // The tween serves as a clock: its own value is ignored, and each step works durability out
    // again from the current time, so a delayed frame causes no drift. A state that ends before it
    // starts is given a duration of 0.
    durableTween_ =
        &engine::TweenTo(0.f, castle->secondRate * seconds, std::max(seconds, 0.f),
                         {this, [this, full](float) {
                            if (info_) {
                              ShowDurability(Durability(*info_, GameUtils::NowMillUTC(), full));
                            }
                          }});
  } else {
    ShowDurability(std::clamp(WorldCommon::GetUnionCastleHealth(castle), 0, full));
  }
  // The state's number doubles as the page index, so it is held within the pages that exist.
  UI->state.SelectIndex(
      std::clamp(static_cast<int>(castle->unionCastleState), 0, UI->state.PageCount() - 1));
  const int left = castle->stateEndTime - GameUtils::NowUTC();
  if (left > 0 && UI->state.SelectedIndex() > 0) {
    UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
  }

  const std::string most = GameUtils::FormatThousandNumber(capacity);
  // Players without access still learn the capacity, but the troop total is masked and the
  // garrison lists are left untouched.
  if (!CheckUnionCastleReinforces()) {
    UI->armyCapacityLabel.SetText(UIUitls::OfLimit("??", most));
    UI->checkTroop.Select("false");
    UI->emptyCom.SetVisible(true);
    return;
  }
  UI->emptyCom.SetVisible(false);
  UI->checkTroop.Select("true");
  troops_.clear();
  soldierDicts_.clear();
  // A commander whose card is already held is not asked for again, so repeated records for the
  // same commander cost no extra request.
  if (castle->commanderUid > 0 && !userInfos_.contains(castle->commanderUid)) {
    uidRequests_.insert(castle->commanderUid);
  }
  Ptr<proto::TroopsData> own;
  int total = 0;
  for (const auto& troop : castle->troopsDatas) {
    if (IsOwn(*troop)) own = troop;
    if (troop->uid == castle->commanderUid) {
      commanderTroop_ = troop;
    } else {
      troops_.push_back(troop);
    }
    // Troops count towards the total whether they have arrived or are still marching, so soldiers
    // on the way already take up room.
    if (!troop->soldiers.empty()) {
      auto& soldiers = soldierDicts_[troop->uid] = SoldierMap(troop->soldiers);
      total += Sum(soldiers);
    }
  }
  // With a capacity of 100000 and 85000 soldiers counted, 15000 more fit. The floor of 0 covers a
  // garrison larger than the capacity.
  leftReinforce_ = std::max(0, capacity - total);
  UI->armyCapacityLabel.SetText(UIUitls::OfLimit(GameUtils::FormatThousandNumber(total), most));
  UI->haveCommander.Select(castle->commanderUid > 0 ? "true" : "false");
  // The commander's troop is shown apart from the list and uses up one place. With 5 places, a
  // commander and two other troops, the list has 4 rows, two of them empty. If the troops
  // outnumber the places, the list grows to show them all.
  int slots = Config::Constants().UnionCastleReinforcePlayers;
  if (castle->commanderUid > 0 && commanderTroop_) {
    UI->userNameLabel.SetText(commanderTroop_->name);
    const auto found = soldierDicts_.find(commanderTroop_->uid);
    UI->troopsLabel.SetText(
        GameUtils::FormatThousandNumber(found == soldierDicts_.end() ? 0 : Sum(found->second)));
    --slots;
  }
  UI->troopList.SetNumItems(std::max(static_cast<int>(troops_.size()), slots));
  // Taking over command is offered to a player whose own troop is stationed here and who is not
  // the commander.
  UI->replaceButton.SetVisible(own && own->state == TroopsState::TROOPS_STATE_STAY &&
                               castle->commanderUid != Data::User()->uid);
  FetchUsers();
}

// With nothing to ask for, the icon is filled from the cards already held; otherwise it is filled
// when the cards arrive.
void UnionCastleInfoView::FetchUsers() {
  if (uidRequests_.empty()) {
    if (!info_->troopsDatas.empty()) FillCommanderIcon();
    return;
  }
  AskForCards(this, uidRequests_, userInfos_, {this, &UnionCastleInfoView::FillCommanderIcon});
}

// Looks the commander up in the current record, which may have changed since the cards were
// requested. If that card is not held, the icon stays as it is.
void UnionCastleInfoView::FillCommanderIcon() {
  if (!info_ || info_->commanderUid < 1) return;
  const auto found = userInfos_.find(info_->commanderUid);
  if (found != userInfos_.end()) UI->userIcon.InitWithUserRole(*found->second);
}

void UnionCastleInfoView::Render(int index, UITroopItem& cell) {
  // Rows past the last troop are the free places, drawn by passing nulls.
  if (index < std::ssize(troops_)) {
    const auto& troop = troops_[index];
    const auto soldiers = soldierDicts_.find(troop->uid);
    if (soldiers == soldierDicts_.end()) return;
    return cell.InitWithData(troop, &soldiers->second, info_);
  }
  cell.InitWithData(nullptr, nullptr, nullptr);
}

void UnionCastleInfoView::Tapped(int, UITroopItem& cell) {
  // A troop's row only folds or unfolds; what follows is for an empty place, which starts a
  // reinforcement once the troop check and the remaining room allow it.
  if (cell.Type() == "troop") return cell.IsExtend(!cell.IsExtend());
  if (!info_ || !TroopsCommon::CheckTroopsValid(TroopsCommon::Task::TASK_REINFORCE, info_->xy)) {
    return;
  }
  if (leftReinforce_ < 1) return ReportNetError(RetCode::REINFORCE_SOLDIERS_FULL);
  const auto& user = *Data::User();
  // The march view receives the remaining room along with the target. kMilitaryAct is set when the
  // player's union occupies a castle that belongs to another union.
  OpenFull(ViewId::MarchView, {{kTargetXy, info_->xy},
                               {kTargetMapType, static_cast<int32_t>(MAP_TYPE::UNION_CASTLE)},
                               {kKingdom, info_->kingdom},
                               {kTask, proto::MarchTroopReq::TroopTask::TASK_REINFORCE},
                               {kLeftReinforce, leftReinforce_},
                               {kMilitaryAct, user.unionId == info_->occupyUnionId &&
                                                  user.unionId != info_->unionId}});
}

void UnionCastleInfoView::TimeProgress() {
  if (info_ && info_->unionCastleState != CastleState::STATE_NORMAL) {
    const int left = info_->stateEndTime - GameUtils::NowUTC();
    // The page goes back to normal by the local clock, while info_ keeps its old state until
    // another record comes. Later ticks therefore pass here again, which changes nothing more.
    if (left < 1) {
      UI->state.Select("normal");
      StopDurability();
    } else {
      UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
    }
  }
  for (auto* cell : UI->troopList.Rows<UITroopItem>()) cell->TimeProgress();
}

void UnionCastleInfoView::OnDispose() {
  // The tween's callback writes to this view's widgets, so it is stopped before the base class
  // disposes of the view.
  StopDurability();
  BaseView::OnDispose();
}

// The buffs.

namespace {
struct BuffArgs : ViewArgs {
  using ViewArgs::ViewArgs;
  // What the tile menu hands every view it opens; the buffs are the same everywhere.
  int32_t targetXy = Read(kTargetXy, 0);
  std::string kingdom = Read(kKingdom, "");
  Params::Value elementInfo = Read(kElementInfo, {});
};
}  // namespace

void UnionCastleBuffView::BeforeData() { ReadArgs<BuffArgs>(); }

void UnionCastleBuffView::SetData() {
  std::vector<std::string> ids;
  // The rows carry just the ids, and each cell looks its value up in the same table when it is
  // drawn.
  for (const auto& buff : Config::UnionCastleBuffHash().Values()) ids.push_back(buff->Id);
  UI->buffList.Show<UICommonAttrLabel>(
      this, ids, [](UICommonAttrLabel& cell, const std::string& id) {
        cell.SetTitleLabelFormat(UICommon::GetColorByVaule("#64503A"), 22);
        cell.SetValueLabelFontSize(22);
        cell.InitWithAttr(id, Config::UnionCastleBuffHash()[id]->BuffValue, "", "");
      });
}

}  // namespace torvane::world
