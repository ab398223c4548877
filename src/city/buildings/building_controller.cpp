/*
 * Carries out the building commands that views send. A handler typically checks what is known
 * locally, has a price confirmed where there is one, sends the request and updates views, scene
 * and sounds on success. Construction and upgrade share StepPreConds and keep the upgrade view
 * from refreshing between send and reply. They also lean on that view when it is current: its
 * price is the one confirmed, and a failed check points a finger in it. A castle that reaches a
 * level opens its own window, or leaves a mark in LocalCache while a guide runs.
 */
#include "city/buildings/building_controller.h"

#include <algorithm>

#include "base/text.h"
#include "city/buildings/build_upgrade_view.h"
#include "city/param_keys.h"
#include "city/scene/city_scene_logic.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "data/local_cache.h"
#include "proto/building.h"
#include "proto/common.h"
#include "proto/event.h"
#include "rules/building_common.h"
#include "rules/things.h"
#include "services/analytics_service.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"
#include "ui/unbidden.h"

namespace torvane::city {
namespace {

using State = proto::Building::BuildingState;

Ref<BuildUpgradeView> UpgradeView() { return GetCurrentView<BuildUpgradeView>(); }

// The upgrade view's refreshes wait while its request is on the way: from the send, not from the
// tap, so that a declined price leaves the screen following the city.
RefreshHold HoldUpgradeView() {
  const auto view = UpgradeView();
  // Without the view an empty hold is returned, so that callers can release it in either case.
  return view ? view->HoldRefreshes() : RefreshHold{};
}

// Gives 0 when the upgrade view is not current, and the callers then have no price to confirm.
int UpgradeViewPrice() {
  const auto view = UpgradeView();
  return view ? view->needDiamondNum() : 0;
}

void ShowChange(int64_t buildingId) {
  if (const auto scene = Find<CitySceneLogic>()) scene->BuildingChange(buildingId);
}

bool IsCastle(const Ptr<proto::Building>& building) {
  return building && building->bid == Config::BuildingIds().CastleId;
}

// A castle that has just reached its new level shows what the level brings. While a guide runs,
// its layer would lie over the window and take its taps: the main screen
// opens the window once the guide has ended.
void OpenCastleUpgradeIfDone(const Ptr<proto::Building>& building) {
  // A building whose step is still running is not in the normal state, so a castle that has just
  // been queued stops here.
  if (!IsCastle(building) || building->state != State::STATE_NORMAL) return;
  if (!MayOpenUnbidden()) {
    Inst<LocalCache>().IsCastleUpgrade = true;
    return;
  }
  // Closing comes first, or it would take the new window with it.
  CloseAll();
  OpenWindow(ViewId::CastleUpgradeView);
}

// True if this very step takes the castle to the level that ends protection: with a limit of 6,
// that is the upgrade from 5. Protection must still be running and useProtect not set; a missing
// first log counts as not set.
bool NoviceProtectionWouldEnd(const proto::Building& building) {
  const int unprotected = Config::Constants().NoviceUnProtectCastleLevel;
  return building.bid == Config::BuildingIds().CastleId &&
         BuildingCommon::CastleLevel() + 1 == unprotected &&
         !(Data::UserFirstLog() && Data::UserFirstLog()->useProtect) &&
         GameUtils::NowUTC() < Data::City()->protectEndTime;
}

}  // namespace

void BuildingController::Register() {
  using enum CommandType;
  using C = BuildingController;
  RegisterCommand(START_BUILDING, &C::StartBuilding);
  RegisterCommand(UPGRADE, &C::Upgrade);
  RegisterCommand(UPGRADE_COMPLETE, &C::UpgradeComplete);
  RegisterCommand(CANCEL_BUILDING, &C::CancelBuilding);
  RegisterCommand(SPEEDUP_BUILDING, &C::SpeedUpBuildingFunc);
  RegisterCommand(SPEEDUP_BUILDING_WITH_BUY, &C::SpeedUpBuildingWithBuyFunc);
  RegisterCommand(MOVE_BUILDING, &C::MoveBuilding);
  RegisterCommand(GET_POWER_CHEST, &C::GetPowerChest);
  RegisterCommand(ACTIVE_EXTRA_BUILDING_QUEUE, &C::ActiveExtraBuildingQueue);
}

// Turns the first word of an obstacle into the code to report. A word other than the three named
// here is taken for a resource, whose id then decides the code. BuildUpgradeView maps the codes
// back to its row types, so a new kind must be added in both places.
RetCode BuildingController::GetBuildUpgradeRetCode(std::string_view type, std::string_view resId) {
  if (type == "queue") return RetCode::BUILDING_QUEUE_FULL;
  if (type == "preBuildings") return RetCode::BUILDING_PRE_COND;
  if (type == "preGoods") return RetCode::GOODS_PRE_COND;
  return UICommon::GetResRetCodeById(resId);
}

bool BuildingController::FastBuildPreConds(const std::string& bid, int levelIdx) const {
  if (!BuildingCommon::BuildingCanFastBuild(bid, levelIdx)) {
    ReportNetError(RetCode::BUILDING_PRE_COND);
    return false;
  }
  // The price is the one the open view shows, and having exactly that many diamonds is enough.
  // Without the view there is no price to compare, so the check passes.
  if (!UpgradeView() || Data::User()->diamond >= UpgradeViewPrice()) return true;
  ReportNetError(RetCode::DIAMOND_SHORTAGE);
  return false;
}

bool BuildingController::QueuedBuildPreConds(const std::string& bid, int levelIdx) const {
  // An empty answer means that nothing is in the way. Otherwise it is a comma-separated text with
  // the kind first and, where there is one, the resource id second; "queue" alone leaves the id
  // empty.
  const std::string obstacle = BuildingCommon::BuildingCanBuild(bid, levelIdx);
  if (obstacle.empty()) return true;
  const auto words = Split(obstacle, ",");
  const RetCode code = GetBuildUpgradeRetCode(words.at(0), words.size() > 1 ? words[1] : "");
  ReportNetError(code);
  // The finger follows the report and is shown only if the upgrade view is current.
  if (const auto view = UpgradeView()) view->ShowFingerWhenQueueFull(code);
  return false;
}

bool BuildingController::StepPreConds(const std::string& bid, int levelIdx,
                                      bool immediately) const {
  return immediately ? FastBuildPreConds(bid, levelIdx) : QueuedBuildPreConds(bid, levelIdx);
}

void BuildingController::StartBuilding(const Params& params) {
  const std::string bid = params.Get(kBid);
  const bool immediately = params.Get(kImmediately);
  // Index 0 is the construction step, as there is no building with a level yet.
  if (!StepPreConds(bid, 0, immediately)) return;

  // Built before the confirmation and copied into the action, which may run long after this method
  // has returned.
  const proto::StartBuildingReq request{
      .land = params.Get(kLandId), .bid = bid, .immediately = immediately};
  const Action send{this, [this, request] {
                      const RefreshHold hold = HoldUpgradeView();
                      // Both callbacks must release the hold, or the view would stay frozen after
                      // a reply. On success that happens before OnStarted closes the views.
                      HandleProcess<proto::StartBuildingResp>(
                          MsgId::ID_START_BUILDING, request,
                          [request, hold](const proto::StartBuildingResp& reply) {
                            hold.Release();
                            OnStarted(reply.buildingId, request.immediately);
                          },
                          [hold] { hold.Release(); });
                    }};
  // A queued step passes a price of 0, since it is the immediate one that costs diamonds.
  UICommon::CheckDiamondCostConfirm(CostConfirmType::UPGRADE, immediately ? UpgradeViewPrice() : 0,
                                    send);
}

void BuildingController::OnStarted(int64_t buildingId, bool immediately) {
  CloseAll();
  ShowChange(buildingId);
  // Comes after CloseAll, so that a castle window opened here stays open.
  OpenCastleUpgradeIfDone(Data::BuildingById(buildingId));
  auto& jump = Inst<LocalCache>().BuildingJump;
  // An immediate construction adds to the same freeCount that OnUpgraded raises and resets.
  if (immediately) jump.AddFreeCount();
  jump.SetBuildingId(buildingId);
  MusicUtils::PlaySound(immediately ? "complete_succ" : "build_process");
}

void BuildingController::Upgrade(const Params& params) {
  const int64_t buildingId = params.Get(kBuildingId);
  const bool immediately = params.Get(kImmediately);
  const auto building = Data::BuildingById(buildingId);
  if (!building) return;
  LogDebug("NoviceUnProtectCastleLevel = {0}", Config::Constants().NoviceUnProtectCastleLevel);
  // The warning is asked before the other checks. A player who declines it gets no error report,
  // and nothing is sent.
  if (!NoviceProtectionWouldEnd(*building)) return UpgradeProper(buildingId, immediately);

  PlainConfirm(MessageText(MessageKey::BuildingUpgrade_breakProtectByCastleLevel,
                           Config::Constants().NoviceUnProtectCastleLevel),
               {this, [this, buildingId, immediately] { UpgradeProper(buildingId, immediately); }});
}

void BuildingController::UpgradeProper(int64_t buildingId, bool immediately) {
  // Looked up again because a confirmation may lie between Upgrade and this call, and the building
  // may have changed or gone meanwhile.
  const auto building = Data::BuildingById(buildingId);
  if (!building) return;
  // Fixed now for OnUpgraded. Once the reply has raised the level, the same call would give the
  // price of the following step.
  const int needDiamond = BuildingCommon::BuildNeedDiamond(building->bid, building->level);
  if (!StepPreConds(building->bid, building->level, immediately)) return;

  const proto::UpgradeBuildingReq request{.buildingId = buildingId, .immediately = immediately};
  const Action send{this, [this, request, needDiamond] {
                      // Taken inside the action, when the price has been accepted, and released by
                      // whichever callback the reply leads to.
                      const RefreshHold hold = HoldUpgradeView();
                      HandleProcess<proto::CommonResp>(
                          MsgId::ID_UPGRADE_BUILDING, request,
                          [request, needDiamond, hold] {
                            hold.Release();
                            OnUpgraded(request.buildingId, request.immediately, needDiamond);
                          },
                          [hold] { hold.Release(); });
                    }};
  // The price confirmed is the one on the screen, while needDiamond serves the free count after
  // the reply.
  UICommon::CheckDiamondCostConfirm(CostConfirmType::UPGRADE, immediately ? UpgradeViewPrice() : 0,
                                    send);
}

// An immediate upgrade leaves the screen open, so that the next level can follow at once. A queued
// one closes the views, because the building is now busy.
void BuildingController::OnUpgraded(int64_t buildingId, bool immediately, int needDiamond) {
  if (immediately) {
    MusicUtils::PlaySound("complete_succ");
  } else {
    CloseAll();
    MusicUtils::PlaySound("build_process");
  }
  const auto building = Data::BuildingById(buildingId);
  // IsCastle is false for a missing building, so the lines inside may use the pointer.
  if (IsCastle(building)) {
    Inst<AnalyticsService>().Tq_castleLevel(BuildingCommon::CastleLevel());
    // A finished castle step leads to the castle window. One that is still running triggers a
    // guide at level 3, with an id that depends on whether the player belongs to a union.
    if (building->state == State::STATE_NORMAL) {
      OpenCastleUpgradeIfDone(building);
    } else if (building->level == 3) {
      SendNotifiaction(
          NotificationType::CHECK_TRIGGER_GUIDE,
          {{kGuideId, Data::User()->unionId < 1 ? "800201" : "800301"}, {kTrigImmediately, true}});
    }
  }
  // The screen can still be open after an immediate upgrade. At the highest level it has no
  // further step to offer, so it closes.
  if (const auto view = UpgradeView(); view && BuildingCommon::BuildingIsMaxLevel(building)) {
    view->CloseMySelf();
  }
  ShowChange(buildingId);
  auto& jump = Inst<LocalCache>().BuildingJump;
  // Counts steps that cost nothing, whether they were queued or immediate. A first one leaves the
  // count at 1, and one that takes it above 1 resets it.
  if (needDiamond == 0) {
    jump.AddFreeCount();
    if (jump.freeCount > 1) jump.ResetFreeCount();
  }
  jump.SetBuildingId(buildingId);
}

void BuildingController::UpgradeComplete(const Params& params) {
  const int64_t buildingId = params.Get(kBuildingId);
  const auto building = Data::BuildingById(buildingId);
  if (buildingId <= 0 || !building) return;
  // An end time already past counts as 0 seconds, which keeps a negative time out of the price.
  const int remaining = std::max(0, GameUtils::SecondsUntil(building->stateEndTime));
  // Priced from the time left at the tap; the wait for the player's confirmation does not change
  // it.
  const int price = BuildingCommon::BuildingRealDiamond(remaining);

  const Action send{this, [this, buildingId] {
                      HandleProcess<proto::CommonResp>(
                          MsgId::ID_COMPLETE_BUILDING,
                          proto::CompleteBuildingReq{.buildingId = buildingId}, [buildingId] {
                            ShowChange(buildingId);
                            // If the player came from the upgrade screen, that screen stays and
                            // just the speed-up dialog on top of it goes. Otherwise all views
                            // close.
                            if (!GetOpenedView<BuildUpgradeView>()) {
                              CloseAll();
                            } else {
                              CloseIfCurrent({ViewId::BuildSpeedView});
                            }
                            // Follows the closing above, which would otherwise shut the castle
                            // window again.
                            OpenCastleUpgradeIfDone(Data::BuildingById(buildingId));
                            MusicUtils::PlaySound("complete_succ");
                          });
                    }};
  UICommon::ConfirmPayment(CostConfirmType::UPGRADE, price, send);
}

// Sends at once, so a question to the player has to be asked before this command is sent.
void BuildingController::CancelBuilding(const Params& params) {
  const int64_t buildingId = params.Get(kBuildingId);
  if (buildingId <= 0) return;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_CANCEL_BUILDING, proto::CancelBuildingReq{.buildingId = buildingId}, [buildingId] {
        if (const auto scene = Find<CitySceneLogic>()) {
          scene->BuildingCancel(buildingId);
        }
        CloseAll();
      });
}

void BuildingController::SpeedUpBuildingFunc(const Params& params) {
  const int64_t buildingId = params.Get(kBuildingId);
  const int64_t goodsId = params.Get(kGoodsId);
  const auto goods = Data::GoodsById(goodsId);
  // Read before the request, because the goods may be used up and gone from the data by the time
  // the reply arrives.
  const std::string gid = goods ? goods->gid : "";
  if (goodsId < 1 || buildingId < 1) return LogDebug("error");
  const int number = params.Get(kNumber);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SPEED_UP_BUILDING,
      proto::SpeedUpBuildingReq{.buildingId = buildingId, .goodsId = goodsId, .number = number},
      [gid] {
        const std::string name = gid.empty() ? "" : Config::GoodsHash()[gid]->Name;
        PlainTips(LocaleText(LocaleKey::Toast_useGoods, name), TIPSICON::GOODS, gid);
        // Closes the batch window if it is the current view; a speed-up from the dialog's own row
        // leaves the dialog open.
        CloseIfCurrent({ViewId::BatchUseView});
      });
}

void BuildingController::SpeedUpBuildingWithBuyFunc(const Params& params) {
  const int64_t buildingId = params.Get(kBuildingId);
  const std::string sid = params.Get(kSid);
  if (buildingId < 1) return LogDebug("error");
  const auto& shop = *Config::ShopHash()[sid];
  // The shop entry sets both the price and the resource it is paid in. The action captures the sid
  // and not the entry, as the request needs nothing more.
  UICommon::ConfirmPayment(
      CostConfirmType::BUY, shop.Price,
      {this,
       [this, buildingId, sid] {
         HandleProcess<proto::CommonResp>(
             MsgId::ID_SPEED_UP_BUILDING_WITH_BUY,
             proto::SpeedUpBuildingWithBuyReq{.buildingId = buildingId, .sid = sid}, [] {});
       }},
      shop.ResourceId);
}

void BuildingController::MoveBuilding(const Params& params) {
  // The caller's follow-up, run after a successful move. It may be empty, which is why it is
  // tested before the call.
  const Action action = params.Get(kAction);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_MOVE_BUILDING,
      proto::MoveBuildingReq{.buildingId = params.Get(kBuildingId), .land = params.Get(kLand)},
      [action] {
        LogDebug("move done");
        if (action) action();
      });
}

void BuildingController::GetPowerChest(const Params& params) {
  // This variant hands over replies with any code, so a failure has to be reported in the callback
  // itself.
  HandleProcessAnyCode<proto::CommonResp>(
      MsgId::ID_GET_PWOER_CHEST, proto::GetPowerChestReq{.pid = params.Get(kPid)},
      [](const proto::CommonResp& reply) {
        LogDebug("=========>ID_GET_PWOER_CHEST={0}", EnumName(reply.code));
        if (reply.code != RetCode::SUCCESS) ReportNetError(reply.code);
      });
}

void BuildingController::ActiveExtraBuildingQueue(const Params& params) {
  const int number = params.Get(kNumber);
  // Multiplied in 64 bits, as the rental window does for the price on its button, so a large
  // number of periods does not overflow.
  const int64_t price = int64_t{number} * Config::Constants().BuyExtraBuildingQueueDiamond;
  UICommon::ConfirmPayment(CostConfirmType::BUY, price,
                           {this, [this, params] {
                              HandleProcess<proto::CommonResp>(
                                  MsgId::ID_ACTIVE_EXTRA_BUILDING_QUEUE,
                                  proto::ActiveExtraBuildingQueueReq{.number = params.Get(kNumber)},
                                  [] { CloseIfCurrent({ViewId::ExtraBuildingQueueAddView}); });
                            }});
}

}  // namespace torvane::city
