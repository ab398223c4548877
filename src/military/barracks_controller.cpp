/*
 * Carries out the commands for training, dismissing and sheltering soldiers. A handler reads its
 * parameters, checks what the client can know, asks for confirmation where diamonds are spent, and
 * then sends a request. The checks for training lean on the open barracks view, which holds the
 * costs, and are looser when that view is not current. Queue data needed for the success tip is
 * copied before sending, because the queue may be gone when the reply arrives. Register must run
 * before any of these commands can reach its handler.
 */
#include "military/barracks_controller.h"

#include "base/log.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "core/locale.h"
#include "data/local_data.h"
#include "military/barracks_view.h"
#include "military/param_keys.h"
#include "military/shelter_view.h"
#include "proto/common.h"
#include "proto/march.h"
#include "proto/soldier.h"
#include "rules/barracks_common.h"
#include "rules/things.h"
#include "rules/troops_common.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/guide.h"

namespace torvane::military {
namespace {

// The guides that first lead to the resource post and then to the recruiting one.
constexpr const char* kGuideAppointResource = "500000";
constexpr const char* kGuideAppointRecruit = "500103";

// Gives nothing when another view is current, so callers test the result before using it.
Ref<BarracksView> Barracks() { return GetCurrentView<BarracksView>(); }

bool GuideDone(const char* guideId) {
  // The running guide is asked when there is one; otherwise the locally stored record answers.
  const auto guide = Find<GuidePort>();
  return guide ? guide->IsTrigDone(guideId) : LocalData::HasTrigGuideId(guideId);
}

// Whether to suggest a recruiting officer before the soldiers are trained.
bool OffersRecruitOfficer() {
  // The suggestion fits only between the two guides: after the one for the resource post is done
  // and before the one for recruiting is.
  if (!GuideDone(kGuideAppointResource) || GuideDone(kGuideAppointRecruit)) return false;
  // Without a city scene there is no way to tell whether the post can be filled, so nothing is
  // suggested.
  const auto city = Find<CityScene>();
  return city &&
         city->OfficerAppointAvailable(proto::CityOfficer::OfficerPosition::POSITION_RECRUIT);
}

}  // namespace

bool BarracksController::HasThisQueue(int64_t recruitId) {
  return Data::SoldierRecruitById(recruitId) != nullptr;
}

void BarracksController::SuccessTip(const std::string& sid, int count) {
  const auto soldier = Config::SoldierHash().Find(sid);
  // An unknown soldier id has no name to show, so the tip is skipped. Callers rely on this when
  // they pass on an id that they have not checked.
  if (!soldier) return;
  PlainTips(LocaleText(LocaleKey::Recruit_succTip, soldier->Name, GameUtils::FormatNumber(count)),
            TIPSICON::NORMAL);
}

bool BarracksController::CommonRecruitPreConds(int64_t buildingId, int number) {
  if (number == 0) {
    ReportNetError(RetCode::NUMBER_NOT_SELECT);
    return false;
  }
  // The number is of queues still free, since 0 is reported as full.
  if (BarracksCommon::GetRecruitQueueNum(buildingId) == 0) {
    ReportNetError(RetCode::SOLDIER_QUEUE_FULL);
    return false;
  }
  return true;
}

// Checks for ordinary training, which costs resources and time. The shared checks come first, so a
// missing number or a full queue is reported before any lack of resources.
bool BarracksController::RecruitPreConds(int64_t buildingId, const std::string& sid, int number) {
  if (!CommonRecruitPreConds(buildingId, number)) return false;
  if (!Config::SoldierHash().Contains(sid)) return false;
  const auto view = Barracks();
  // The costs are known only to the view's rows. With another view current they can't be compared
  // here, and the request goes ahead.
  if (!view) return true;
  for (UIBasicResItem* entry : view->CostEntries()) {
    // Stops at the first resource that is short: its error is shown, the finger points at it, and
    // further shortages stay unmentioned until the next try.
    if (!entry->IsNotStorage()) continue;
    ReportNetError(UICommon::GetResRetCodeById(entry->resId));
    view->ShowFingerWhenLack(entry->resId);
    return false;
  }
  return true;
}

bool BarracksController::FastRecruitPreConds(int64_t buildingId, int number) {
  if (!CommonRecruitPreConds(buildingId, number)) return false;
  const auto view = Barracks();
  // Having exactly the price is enough: 100 diamonds pass for a need of 100, while 99 are refused.
  if (view && Data::User()->diamond < view->needDiamondNum()) {
    ReportNetError(RetCode::DIAMOND_SHORTAGE);
    return false;
  }
  return true;
}

// Both kinds of training end here, after their own checks. The local record and the sound follow
// only a successful reply, so a refused request doesn't change the type remembered for the
// building.
void BarracksController::SendRecruit(int64_t buildingId, const std::string& sid, int number,
                                     bool immediately) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_RECRUIT_SOLDIER,
      proto::RecruitSoldierReq{
          .buildingId = buildingId, .sid = sid, .number = number, .immediately = immediately},
      [sid, number, immediately, buildingId](const proto::CommonResp&) {
        MusicUtils::PlaySound("train_soldiers");
        LocalData::LocalUid.Set(Data::User()->uid);
        LocalData::SetBarracksRecord(buildingId, sid);
        // Only immediate training has produced soldiers by now. Otherwise the queue has just
        // begun, and the tip comes when it is finished or collected.
        if (immediately) SuccessTip(sid, number);
      });
}

void BarracksController::RecruitSoldierFunc(const Params& params) {
  const int64_t buildingId = params.Get(kBuildingId);
  const std::string sid = params.Get(kSid);
  const int number = params.Get(kNumber);
  const bool immediately = params.Get(kImmediately);
  // Immediate training is paid in diamonds, so it is checked against the diamond balance and not
  // the resource rows, and it skips the suggestion to appoint an officer.
  if (immediately) {
    if (!FastRecruitPreConds(buildingId, number)) return;
    const auto view = Barracks();
    UICommon::CheckDiamondCostConfirm(
        CostConfirmType::TRAIN, view ? view->needDiamondNum() : 0,
        {this, [this, buildingId, sid, number] { SendRecruit(buildingId, sid, number, true); }});
    return;
  }
  if (!RecruitPreConds(buildingId, sid, number)) return;
  // Captures its values by copy, because the question below may be answered after this method has
  // returned.
  const auto send = [this, buildingId, sid, number] {
    SendRecruit(buildingId, sid, number, false);
  };
  // The cheap local test comes first: if the reminder was put off today, the guides and the city
  // scene are not consulted, and training starts at once.
  if (LocalData::RemindDay.IsToday() || !OffersRecruitOfficer()) return send();
  // One answer opens the appointment view and sends nothing, so the player has to start the
  // training again afterwards; the other sends the request as it was chosen.
  ConfirmWithRemind(LocaleKey::Barracks_appointRecruit,
                    {this, [] { OpenFull(ViewId::AppointOfficerView); }}, {this, send},
                    RemindConfirmType::Appoint);
}

void BarracksController::DismissSoldierFunc(const Params& params) {
  const int number = params.Get(kNumber);
  // Refuses zero and negative numbers before anything is sent.
  if (number < 1) return ReportNetError(RetCode::NUMBER_NOT_SELECT);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_DISMISS_SOLDIER,
      proto::DismissSoldierReq{.soldierId = params.Get(kSoldierId), .number = number},
      [](const proto::CommonResp&) {});
}

void BarracksController::CancelRecruitFunc(const Params& params) {
  // Nothing is done on success, as no data is changed from here.
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_RECRUIT,
                                   proto::CancelRecruitReq{.recruitId = params.Get(kRecruitId)},
                                   [](const proto::CommonResp&) {});
}

void BarracksController::CompleteRecruitFunc(const Params& params) {
  const int64_t recruitId = params.Get(kRecruitId);
  const auto queue = Data::SoldierRecruitById(recruitId);
  // The queue may have ended between the tap and this call; then there is nothing left to pay for.
  if (!queue) return;
  const std::string sid = queue->sid;
  const int count = queue->count;
  // The price follows the time left, clamped at zero: with an end time of 1000 and a clock at
  // 1030, it is computed for 0 seconds and not for -30.
  const int price =
      BarracksCommon::RecruitRealDiamond(std::max(0, queue->stateEndTime - GameUtils::NowUTC()));
  // Tested before the confirmation, so the player isn't asked to agree to a price that can't be
  // paid.
  if (Data::User()->diamond < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  UICommon::CheckDiamondCostConfirm(CostConfirmType::TRAIN, price,
                                    {this, [this, recruitId, sid, count] {
                                       HandleProcess<proto::CommonResp>(
                                           MsgId::ID_COMPLETE_RECRUIT,
                                           proto::CompleteRecruitReq{.recruitId = recruitId},
                                           [sid, count](const proto::CommonResp&) {
                                             if (count < 1 || !Config::SoldierHash().Find(sid)) {
                                               return;
                                             }
                                             SuccessTip(sid, count);
                                             MusicUtils::PlaySound("train_soldiers");
                                           });
                                     }});
}

void BarracksController::GetSoldierFunc(const Params& params) {
  // Looked up by building and not by recruit id, since the command names only the building. The
  // request then uses the id of the queue found.
  const auto queue = Data::SoldierRecruitByBuildingId(params.Get(kBuildingId));
  if (!queue) return;
  const std::string sid = queue->sid;
  const int count = queue->count;
  HandleProcess<proto::CommonResp>(MsgId::ID_GET_SOLDIER,
                                   proto::GetSoldierReq{.recruitId = queue->id},
                                   [sid, count](const proto::CommonResp&) {
                                     // Uses the copies made before sending: collecting ends the
                                     // queue, so its entry can't be counted on here.
                                     SuccessTip(sid, count);
                                     CloseAll();
                                     MusicUtils::PlaySound("collect_soldier");
                                   });
}

void BarracksController::SpeedUpRecruitFunc(const Params& params) {
  const int64_t recruitId = params.Get(kRecruitId);
  const auto queue = Data::SoldierRecruitById(recruitId);
  if (!queue) return;
  const int64_t goodsId = params.Get(kGoodsId);
  // Both ids start at 1, so a smaller one means a faulty call; it is logged and not sent.
  if (goodsId < 1 || recruitId < 1) return LogDebug("error");
  const std::string sid = queue->sid;
  const int count = queue->count;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SPEED_UP_RECRUIT,
      proto::SpeedUpRecruitReq{
          .recruitId = recruitId, .goodsId = goodsId, .number = params.Get(kNumber)},
      [recruitId, sid, count](const proto::CommonResp&) {
        // Closes the item window only if it is still the current one, so a view opened in the
        // meantime stays.
        CloseIfCurrent({ViewId::BatchUseView});
        // A queue that still exists was only shortened, so there is nothing to announce. If it is
        // gone, the training has ended and the copied type and count are shown.
        if (!HasThisQueue(recruitId)) SuccessTip(sid, count);
      });
}

void BarracksController::SpeedUpRecruitWithBuyFunc(const Params& params) {
  const int64_t recruitId = params.Get(kRecruitId);
  const auto queue = Data::SoldierRecruitById(recruitId);
  // A missing queue doesn't stop this command, unlike SpeedUpRecruitFunc; the soldier and count
  // then fall back to values for which no tip appears.
  const std::string soldier = queue ? queue->sid : "";
  const int count = queue ? queue->count : 0;
  if (recruitId < 1) return LogDebug("error");
  // Here kSid names the shop entry to buy, while in RecruitSoldierFunc it names the soldier. The
  // soldier's id is therefore kept under a separate name for the tip.
  const std::string shopSid = params.Get(kSid);
  const auto shop = Config::ShopHash()[shopSid];
  // The price is charged in the resource that the shop entry names, so that id is passed along and
  // no diamond check is made here.
  UICommon::ConfirmPayment(
      CostConfirmType::BUY, shop->Price,
      {this,
       [this, recruitId, shopSid, soldier, count] {
         HandleProcess<proto::CommonResp>(
             MsgId::ID_SPEED_UP_RECRUIT_WITH_BUY,
             proto::SpeedUpRecruitWithBuyReq{.recruitId = recruitId, .sid = shopSid},
             [recruitId, soldier, count](const proto::CommonResp&) {
               if (!HasThisQueue(recruitId)) SuccessTip(soldier, count);
             });
       }},
      shop->ResourceId);
}

void BarracksController::ShelterFunc(const Params& params) {
  proto::ShelterReq request{.withLeader = params.Get(kWithLeader),
                            .shelterTimeId = params.Get(kShelterTimeId)};
  // The chosen soldiers arrive as one packed parameter. Entries without an id are dropped, so the
  // request lists only named types.
  for (const auto& [sid, number] : TroopsCommon::ParseSoldiers(params.Get(kSoldiers))) {
    if (!sid.empty())
      request.soldiers.push_back(MakePtr(proto::SoldierData{.sid = sid, .number = number}));
  }
  // The screen's rows stay as they are while the request is on its way, and what changed meanwhile
  // is drawn once the reply has come: dropped, it would leave a refused screen offering soldiers
  // that the lord no longer has.
  const auto view = GetCurrentView<ShelterView>();
  // Both handlers below share this hold, and each releases it, so the screen resumes drawing
  // whether the request succeeds or fails. A new way out of the request must release it too.
  const RefreshHold hold = view ? view->HoldRefreshes() : RefreshHold{};
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SHELTER, request,
      [hold] {
        // Released before the view is closed, while the screen that it belongs to is still there.
        hold.Release();
        ReportNetSuccess(MsgId::ID_SHELTER);
        CloseCurrent();
      },
      [hold] { hold.Release(); });
}

void BarracksController::CancelShelterFunc() {
  // Needs no parameters, as the request carries none. The view closes only after success, so a
  // refusal leaves it open.
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_SHELTER, proto::CancelShelterReq{}, [] {
    ReportNetSuccess(MsgId::ID_CANCEL_SHELTER);
    CloseCurrent();
  });
}

// Ties each command to its handler. CancelShelterFunc takes no parameters while the others do, and
// the same registration accepts both forms.
void BarracksController::Register() {
  using C = BarracksController;
  RegisterCommand(CommandType::RECRUIT_SOLDIER, &C::RecruitSoldierFunc);
  RegisterCommand(CommandType::DISMISS_SOLDIER, &C::DismissSoldierFunc);
  RegisterCommand(CommandType::CANCEL_RECRUIT, &C::CancelRecruitFunc);
  RegisterCommand(CommandType::COMPLETE_RECRUIT, &C::CompleteRecruitFunc);
  RegisterCommand(CommandType::GET_SOLDIER, &C::GetSoldierFunc);
  RegisterCommand(CommandType::SPEEDUP_RECRUIT, &C::SpeedUpRecruitFunc);
  RegisterCommand(CommandType::SPEEDUP_RECRUIT_WITH_BUY, &C::SpeedUpRecruitWithBuyFunc);
  RegisterCommand(CommandType::SHELTER, &C::ShelterFunc);
  RegisterCommand(CommandType::CANCEL_SHELTER, &C::CancelShelterFunc);
}

}  // namespace torvane::military
