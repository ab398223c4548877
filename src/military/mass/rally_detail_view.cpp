/*
 * Shows one rally with its target, sponsor, phase and the troops of each member, and lets others
 * join or the sponsor cancel. SetData reads the rally and requests its troops; the reply is
 * sorted, decides the viewer's page, makes the rows and only then adds up the soldiers from them.
 * The sponsor's card and a missing target are requested separately, so parts of the screen fill in
 * any order. The troop rows can also be filled from a defence or a temple: three Init methods set
 * who may send back or speed up, then share the rest.
 */
#include "military/mass/rally_detail_view.h"

#include <algorithm>

#include "base/text.h"
#include "city/castle/outline_views.h"
#include "config/tables/constants.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "military/mass/mass_view.h"
#include "military/mass/task_countdown.h"
#include "military/param_keys.h"
#include "proto/account.h"
#include "proto/map.h"
#include "proto/march.h"
#include "rules/map_type.h"
#include "rules/qualities.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/world_checks.h"
#include "world/views/pure_elements.h"

namespace torvane::military {
namespace {

// Least height of the opened list when the troops have a single kind of soldier.
constexpr float kOneKindHeight = 48;

std::string PlayerName(std::string_view name) {
  return GameUtils::UserNameInfo("", "", toolkit::EscapeMarkup(name));
}

}  // namespace

// Lines of an opened row.

void UITroopsInfoItem::InitWithHero(const std::vector<Ptr<proto::BHero>>& heros) {
  type.Select("hero");
  heroList.Show<UIHeroIcon>(this, heros, [](UIHeroIcon& icon, const Ptr<proto::BHero>& hero) {
    icon.InitWithDesignedHero(hero->hid, hero->level, hero->star,
                              UICommon::QualityString(static_cast<int>(hero->quality)));
    // Set for each hero either way, so that a reused icon does not keep another hero's leader
    // mark.
    icon.SetHState(hero->isLeader ? "leader" : "none");
  });
}

void UITroopsInfoItem::InitWithSoldier(const std::string& sid, int count) {
  type.Select("soldier");
  soldierIcon.InitWithSid(sid);
  const auto row = Config::SoldierHash().Find(sid);
  // A kind missing from the table shows its id in place of a name.
  soldierName.SetText(row ? row->Name : sid);
  soldierCount.SetText(GameUtils::FormatThousandNumber(count));
}

// A member's troops.

void UIRallyTroopItem::InitWithTroops(Ptr<proto::TroopsData> troops, int64_t rallyId, bool sponsor,
                                      const std::string& page) {
  rallyTroops = std::move(troops);
  isSponsor = sponsor;
  ownerPage = page;
  const auto rally = Data::RallyTaskById(rallyId);
  // Only the sponsor, on the "mine" page, can send others back, and only until the rally marches;
  // the sponsor's own row never gets the button. A rally no longer in the data counts as too late.
  showBackButton = rally && rally->state != proto::RallyTask::RallyState::STATE_MARCH &&
                   page == "mine" && !sponsor;
  // The sponsor and joined members can speed up troops on the way; viewers who have not joined
  // cannot.
  Fill(page == "mine" || page == "joined");
}

void UIRallyTroopItem::InitWithReinforce(Ptr<proto::TroopsData> troops, int64_t reinforceId,
                                         bool target, const std::string& page) {
  rallyTroops = std::move(troops);
  isSponsor = target;
  ownerPage = page;
  const auto task = Data::ReinforceTaskById(reinforceId);
  // The same rule as for a rally, with the defended player in the sponsor's place.
  showBackButton = task && task->state != proto::ReinforceTask::RallyState::STATE_MARCH &&
                   page == "mine" && !target;
  Fill(page == "mine" || page == "helped");
}

void UIRallyTroopItem::InitWithTempleTroops(Ptr<proto::TroopsData> troops, bool commander,
                                            const std::string& page) {
  rallyTroops = std::move(troops);
  isSponsor = commander;
  ownerPage = page;
  // A temple has no task to look up, so no phase limits sending back: the commander can do it for
  // any row but their own.
  showBackButton = page == "commander" && !commander;
  Fill(page == "commander" || page == "reinforced");
}

// Shared end of the three Init methods. They must set rallyTroops, isSponsor and showBackButton
// before it, because InitCommon lays out the opened part from them.
void UIRallyTroopItem::Fill(bool speedUp) {
  InitCommon();
  if (rallyTroops->state == proto::TroopsData::TroopsState::TROOPS_STATE_STAY) {
    stateShow.Select("complete");
    speedButton.SetVisible(false);
    // Zero marks troops that have arrived and makes TimeProgress leave the row alone.
    totalTime = 0;
    return;
  }
  stateShow.Select("queue");
  speedButton.SetVisible(speedUp);
  // Uses the original end, so the whole length stays the same when endTime is brought forward.
  totalTime = rallyTroops->originalEndTime - rallyTroops->startTime;
  TimeProgress();
}

void UIRallyTroopItem::InitCommon() {
  totalNumber = 0;
  soldierDict.clear();
  lines_.clear();
  const auto parts = Split(rallyTroops->soldiers, ',');
  // The text is a flat list of id and count in turn: "a,100,b,50" gives a = 100, b = 50 and a
  // total of 150. The bound i + 1 drops an id without a count, and a count that cannot be read is
  // 0.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    const int count = ParseInt(parts[i + 1]).value_or(0);
    soldierDict[parts[i]] = count;
    totalNumber += count;
  }
  allyTroopLabel.SetText(GameUtils::FormatThousandNumber(totalNumber));
  username.SetText(PlayerName(rallyTroops->name));
  speedButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps the click from going on to the row, whose own click opens or folds it.
    event.StopPropagation();
    OpenFull(ViewId::TroopsSpeedView,
             {{kQueueId, rallyTroops->id}, {kRallyTroopsData, rallyTroops}});
  });
  sendBackButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    // Copied now, because the row may show other troops by the time the player confirms.
    const int64_t id = rallyTroops->id;
    Confirm(
        MessageKey::Embassy_sendBack,
        {this, [id] { SendCommand(CommandType::SEND_BACK_REINFORCE_TROOPS, {{kTroopsId, id}}); }});
  });
  SetExtend();
}

// Rebuilds the lines below the row for its open or folded state. A folded row gets no lines, hence
// height 0, which also hides the list and the send-back button.
void UIRallyTroopItem::SetExtend() {
  float height = 0;
  // Heroes are shown only for the sponsor, or for whoever stands in that place in a defence or
  // temple.
  heroLine_ = isExtend_ && isSponsor && !rallyTroops->heros.empty();
  // One line for each kind of soldier and one for all heroes together: 3 kinds with heroes give 4
  // lines.
  const int lines = isExtend_ ? static_cast<int>(soldierDict.size()) + (heroLine_ ? 1 : 0) : 0;
  // The renderer keeps its own copy of the kinds, in the order of their ids, as a map cannot be
  // read by index.
  std::vector<std::pair<std::string, int>> kinds(soldierDict.begin(), soldierDict.end());
  soldierList.SetRenderer<UITroopsInfoItem>(this, [this, kinds](int index, UITroopsInfoItem& line) {
    if (heroLine_ && index == 0) return line.InitWithHero(rallyTroops->heros);
    const auto& [sid, count] = kinds.at(index - (heroLine_ ? 1 : 0));
    line.InitWithSoldier(sid, count);
  });
  soldierList.SetNumItems(lines);
  // The lines differ in height, so they are measured after SetNumItems has made them.
  for (auto* line : soldierList.Rows<UITroopsInfoItem>()) height += line->Height();
  if (isExtend_ && soldierDict.size() == 1) height = std::max(height, kOneKindHeight);
  extendShow.Select(isExtend_ ? "extend" : "none");
  soldierList.SetHeight(height);
  soldierList.SetVisible(height > 0);
  sendBackButton.SetVisible(height > 0 && showBackButton);
}

void UIRallyTroopItem::TimeProgress() {
  // Nothing to count for troops that have arrived, nor for a row not filled yet; this also keeps
  // the division below from a zero length.
  if (totalTime <= 0 || !rallyTroops) return;
  const int now = GameUtils::NowUTC();
  // Shows the arrival by the clock, without waiting for new data on the troops.
  if (now >= rallyTroops->endTime) return stateShow.Select("complete");
  countDownPb.SetMax(100);
  // The passed part is the length less the time left. With a length of 600 and 150 seconds left,
  // that is 450 * 100 / 600 = 75.
  countDownPb.SetValue(static_cast<float>(totalTime + now - rallyTroops->endTime) * 100.0f /
                       static_cast<float>(totalTime));
  countDownPb.SetText(GameUtils::FormatLeftTime(rallyTroops->endTime - now));
}

// The screen.

void RallyDetailView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Params bag = HandOn();
    int64_t rallyId = Read(kRallyId);
  };
  const auto args = ReadArgs<Args>();
  UI->backImg.SetIcon(UIUitls::LoadJpg("mass", "img_mass_rally"));
  // Kept whole, because cancelling sends it and joining builds the march screen's parameters on
  // it.
  params_ = args.bag;
  rallyId_ = args.rallyId;
  enemyElementInfo_ = ReadRallyTarget(params_);
  UI->troopList.SetRenderer<UIRallyTroopItem>(this, [this](int index, UIRallyTroopItem& row) {
    if (index >= std::ssize(rallyTroopsList_)) return;
    const auto& troops = rallyTroopsList_[index];
    // The row takes its buttons from the page selected now, so the page must be settled before the
    // rows are made.
    row.InitWithTroops(troops, rallyId_, IsSponsor(troops->uid), UI->owner.SelectedPage());
  });
  UI->troopList.OnClickItem<UIRallyTroopItem>(
      this, [](int, UIRallyTroopItem& row) { row.SetIsExtend(!row.IsExtend()); });
  SetEnemyInfo();
}

void RallyDetailView::SetEnemyInfo() {
  ShowRallyTarget(enemyElementInfo_, UI->enemyIcon, UI->enemyNameLabel, true);
}

void RallyDetailView::SetData() {
  rallyTask_ = Data::RallyTaskById(rallyId_);
  // A rally that is gone leaves the screen as it is; the next TimeProgress closes it.
  if (!rallyTask_) return;
  UI->enemyLocaltionLabel.Init(rallyTask_->targetXy, rallyTask_->kingdom);
  // The player limit is shown only once it has been reached.
  const bool full = rallyTask_->respondNumber >= rallyTask_->maxPlayerNum;
  UI->playerLimitGp.SetVisible(full);
  if (full) {
    UI->playerLimit.SetText(UIUitls::OfLimit(std::to_string(rallyTask_->respondNumber),
                                             std::to_string(rallyTask_->maxPlayerNum)));
  }
  if (IsSponsor(Data::User()->uid)) {
    UI->allyUserIcon.SetBgColor("blue");
    UI->allyUserIcon.InitSelf();
    UI->initiateUsername.SetText(PlayerName(Data::User()->name));
    UI->allyLocaltionLabel.Init(Data::City()->xy, Data::City()->kingdom);
    UI->owner.Select("mine");
  } else {
    // Provisional: SetRallyTroops changes it once the troops show whether the player is among
    // them.
    UI->owner.Select("nojoin");
  }
  using State = proto::RallyTask::RallyState;
  UI->taskStateLabel.SetText(
      LocaleText(rallyTask_->state == State::STATE_RALLY           ? LocaleKey::Common_rallying
                 : rallyTask_->state == State::STATE_RALLY_WAITING ? LocaleKey::Common_awaiting
                                                                   : LocaleKey::Common_marching));
  RallyTaskTimeProgress();
  GetRallyTroops();
}

void RallyDetailView::GetRallyTroops() {
  if (!rallyTask_ || rallyTask_->id < 1) return;
  // A waiting rally with fewer than 2 responders is not asked for its troops.
  if (rallyTask_->state == proto::RallyTask::RallyState::STATE_RALLY_WAITING &&
      rallyTask_->respondNumber < 2) {
    return;
  }
  HandleProcess<proto::GetRallyTroopsResp>(
      MsgId::ID_GET_RALLY_TROOPS, proto::GetRallyTroopsReq{.rallyId = rallyTask_->id},
      [this](const proto::GetRallyTroopsResp& reply) { SetRallyTroops(reply.troopsDatas); });
}

void RallyDetailView::SetRallyTroops(std::vector<Ptr<proto::TroopsData>> troops) {
  rallyTroopsList_ = std::move(troops);
  const int64_t sponsor = rallyTask_ ? rallyTask_->initiateUid : 0;
  std::ranges::stable_sort(rallyTroopsList_, [sponsor](const auto& a, const auto& b) {
    // The sponsor comes first whatever the start time, then the others by start. Being stable, the
    // sort keeps troops with equal starts in the order received.
    if ((a->uid == sponsor) != (b->uid == sponsor)) return a->uid == sponsor;
    return a->startTime < b->startTime;
  });
  if (UI->owner.Is("nojoin")) {
    const int64_t uid = Data::User()->uid;
    // Troops of the player's own in the list mean "joined". Without them, the page becomes "other"
    // only while the rally is still gathering; afterwards it stays "nojoin".
    if (std::ranges::any_of(rallyTroopsList_, [uid](const auto& t) { return t->uid == uid; })) {
      UI->owner.Select("joined");
    } else if (rallyTask_ && rallyTask_->state == proto::RallyTask::RallyState::STATE_RALLY) {
      UI->owner.Select("other");
    }
  }
  const auto first = std::ranges::find_if(rallyTroopsList_,
                                          [sponsor](const auto& t) { return t->uid == sponsor; });
  // Only the sponsor's dragon is shown. The sponsor's troops may be absent from the reply, hence
  // the check against end().
  const bool dragon = first != rallyTroopsList_.end() && (*first)->dragon;
  UI->dragonGp.SetVisible(dragon);
  if (dragon) {
    UI->dragonIcon.InitWithGid((*first)->dragon->gid);
    UI->dragonLevel.SetText(GameUtils::FormatLevel((*first)->dragon->level));
  }
  UI->troopList.SetNumItems(rallyTroopsList_.size());
  StatictisSoldiers();
}

// Adds up the numbers that the rows parsed from their troops, so it must run after SetNumItems has
// filled them. The totals also serve the statistics popup, Join and OnCloseButton.
void RallyDetailView::StatictisSoldiers() {
  soldierInfoDict_.clear();
  totalRallySoldiers_ = 0;
  for (const auto* row : UI->troopList.Rows<UIRallyTroopItem>()) {
    for (const auto& [sid, count] : row->soldierDict) soldierInfoDict_[sid] += count;
    totalRallySoldiers_ += row->totalNumber;
  }
  UI->armyLimit.SetText(
      UIUitls::OfLimit(totalRallySoldiers_, rallyTask_ ? rallyTask_->maxTroopsNum : 0));
}

void RallyDetailView::AfterData() {
  if (!rallyTask_) return;
  // Relies on SetData having selected the page; the sponsor's own details were filled there
  // without a request.
  if (!UI->owner.Is("mine")) {
    HandleProcess<proto::LoadUserInfoResp>(
        MsgId::ID_LOAD_USER_INFO, proto::LoadUserInfoReq{.searchUid = rallyTask_->initiateUid},
        [this](const proto::LoadUserInfoResp& reply) {
          initiateUserInfo_ = reply.userInfo;
          if (!initiateUserInfo_) return;
          UI->allyUserIcon.SetBgColor("blue");
          UI->allyUserIcon.InitWithUserRole(*initiateUserInfo_);
          UI->initiateUsername.SetText(PlayerName(initiateUserInfo_->userName));
          UI->allyLocaltionLabel.Init(initiateUserInfo_->xy, initiateUserInfo_->kingdom);
        });
  }
  // Needed only if the opening screen did not pass the target on.
  if (std::holds_alternative<std::monostate>(enemyElementInfo_)) {
    const int xy = rallyTask_->targetXy;
    Inst<world::PureElements>().Request(
        Data::City()->kingdom, {xy}, {this, [this, xy](const proto::GetPureMapElementsResp& reply) {
                                        enemyElementInfo_ = FindRallyTarget(reply, xy);
                                        SetEnemyInfo();
                                      }});
  }
}

void RallyDetailView::Handle() {
  UI->cancelBtn.onClick.Set(this, [this] { SendCommand(CommandType::CANCEL_RALLY, params_); });
  UI->joinBtn.onClick.Set(this, &RallyDetailView::Join);
  UI->soldierStatisticBtn.onClick.Set(this, &RallyDetailView::ShowStatistics);
  UI->soldierLimitIcon.onClick.Set(
      this, [this] { PopupV(PopupKey::Mass_soldierCapacity, UI->soldierLimitIcon); });
  // Listens in the capture phase, ahead of the button's own click handlers.
  UI->GetChild("closeButton").onClickCapture.Add(this, &RallyDetailView::OnCloseButton);
}

void RallyDetailView::OnCloseButton() {
  // The rally list asks again when the numbers that it shows have changed meanwhile.
  if (!rallyTask_ || rallyTask_->usedTroopsNum == totalRallySoldiers_) return;
  if (const auto list = GetOpenedView<MassView>()) list->OnTabChange();
}

void RallyDetailView::ShowStatistics() {
  if (soldierInfoDict_.empty()) return;
  auto& popup = toolkit::Create<city::UIArmyInfoPopup>(this);
  popup.Init(soldierInfoDict_);
  Popup(popup, UI->soldierStatisticBtn);
}

// Checks the conditions in turn and stops at the first that fails, then opens the march screen.
// The march goes to the sponsor's city, not to the rally's target, which is passed only as a map
// type.
void RallyDetailView::Join() {
  // The rally gathers at the sponsor's city, which is known once the sponsor's card has come.
  if (!rallyTask_ || !initiateUserInfo_) return;
  if (!TroopsCommon::CheckTroopsQueueAndFaraway(initiateUserInfo_->xy)) return;
  if (totalRallySoldiers_ >= rallyTask_->maxTroopsNum) {
    return ReportNetError(RetCode::RALLY_SOLDIERS_FULL);
  }
  // The sponsor's troops are in the list but do not count towards the limit: 5 entries are 4
  // members.
  const int members = rallyTroopsList_.empty() ? 0 : std::ssize(rallyTroopsList_) - 1;
  if (members >= rallyTask_->maxPlayerNum) return ReportNetError(RetCode::RALLY_USERS_FULL);
  // A sponsor of another kingdom can be joined only while the player's city is in the world
  // battle's kingdom.
  if (initiateUserInfo_->userKingdom != Data::User()->kingdom &&
      Data::City()->kingdom != Config::Constants().WorldBattleKingdom) {
    return Tips(MessageKey::March_targetKingdomDiff, TIPSICON::ALERT);
  }
  Params bag = params_;
  bag.Set(kTask, proto::MarchTroopReq::TroopTask::TASK_RALLY);
  // The room left for this player's march: a limit of 100,000 with 70,000 gathered leaves 30,000.
  // The check above keeps it over zero.
  bag.Set(kRallyLeftTroopsNum, rallyTask_->maxTroopsNum - totalRallySoldiers_);
  bag.Set(kTargetXy, initiateUserInfo_->xy);
  const int type = rallyTask_->targetMapType;
  bag.Set(kMilitaryAct, !(type == 3 || type == 8 || type == 9));
  bag.Set(kTargetMapType, type);
  const int64_t sponsor = rallyTask_->initiateUid;
  if (const auto found = std::ranges::find_if(
          rallyTroopsList_, [sponsor](const auto& t) { return t->uid == sponsor; });
      found != rallyTroopsList_.end()) {
    bag.Set(kRallyTaskData, *found);
  }
  OpenFull(ViewId::MarchView, bag);
}

void RallyDetailView::RallyTaskTimeProgress() {
  if (rallyTask_) ShowTaskCountdown(*rallyTask_, UI->rallyCountDownPb);
  // Looks the rally up afresh, since rallyTask_ goes on holding it after it has left the data.
  // This is what closes the screen when the rally ends or is cancelled.
  if (!rallyTask_ || !Data::RallyTaskById(rallyId_)) CloseCurrent();
}

void RallyDetailView::TimeProgress() {
  RallyTaskTimeProgress();
  for (auto* row : UI->troopList.Rows<UIRallyTroopItem>()) row->TimeProgress();
}

}  // namespace torvane::military
