/*
 * Carries out the research commands: each handler reads its parameters and passes a request to
 * HandleProcess, after a confirmation where a price is to be paid. Start and upgrade share
 * PreConds and SendResearch, which take the condition rows and the diamond price from the current
 * TechnologyResearchView. What that view last computed therefore decides the local checks. The
 * view is looked up anew each time and never stored, since it can close between a request and its
 * reply.
 */
#include "city/research/academy_controller.h"

#include "base/log.h"
#include "city/param_keys.h"
#include "city/research/research_view.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "proto/common.h"
#include "proto/research.h"
#include "rules/academy_common.h"
#include "rules/things.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"

namespace torvane::city {
namespace {

using State = proto::Building::BuildingState;

// Empty while another view is current, so callers test the result before using it.
Ref<TechnologyResearchView> ResearchView() { return GetCurrentView<TechnologyResearchView>(); }

// The price is the one SetTechnologyConds last stored in the view; without the view it counts as
// 0.
int NeedDiamondNum() {
  const auto view = ResearchView();
  return view ? view->needDiamondNum : 0;
}

// Looks for the view when the reply arrives, as the player may have left it since the request went
// out.
void ResearchSucceeded(bool immediately) {
  if (const auto view = ResearchView()) view->ResearchCallBack(immediately);
}

}  // namespace

// One academy in another state is enough to fail; with no academy at all the loop finds nothing
// and the check passes.
bool AcademyController::CheckBuildingState() {
  for (const auto& academy : Data::GetBuildingsByBid(Config::BuildingIds().AcademyId)) {
    if (academy->state != State::STATE_NORMAL) return false;
  }
  return true;
}

// The four names are the row types that RenderConditionListItem tells apart. Any other type is a
// resource row, and only then does resourceId matter.
RetCode AcademyController::GetTechnologyUpgradeRetCode(std::string_view type,
                                                       std::string_view resourceId) {
  if (type == "queue") return RetCode::TECHNOLOGY_QUEUE_FULL;
  if (type == "preBuildings") return RetCode::BUILDING_PRE_COND;
  if (type == "preTechnologys") return RetCode::TECHNOLOGY_PRE_COND;
  if (type == "preGoods") return RetCode::GOODS_PRE_COND;
  return UICommon::GetResRetCodeById(resourceId);
}

// Stops at the first unmet row in list order, so one press reports one error and points at one
// button.
bool AcademyController::ResearchPreConds() {
  if (!CheckBuildingState()) {
    Tips(MessageKey::Research_buildingConflict, TIPSICON::ALERT);
    return false;
  }
  const auto view = ResearchView();
  // With no rows to look at, the local check passes and the request goes out.
  if (!view) return true;
  for (const auto& row : view->ConditionRows()) {
    if (!row->IsConditionNotMeet()) continue;
    ReportNetError(GetTechnologyUpgradeRetCode(row->type, row->resourcesId));
    view->ShowFingerWhenLack(GetTechnologyUpgradeRetCode(row->type, row->resourcesId), *row);
    return false;
  }
  return true;
}

// Only missing buildings and technologies block an immediate research; an unmet queue, goods or
// resource row is passed over, and the diamond balance decides. At a price of 120, a balance of
// 119 is refused and 120 passes.
bool AcademyController::FastResearchPreConds() {
  const auto view = ResearchView();
  if (!view) return true;
  for (const auto& row : view->ConditionRows()) {
    if (!row->IsConditionNotMeet()) continue;
    if (row->type == "preBuildings" || row->type == "preTechnologys") {
      ReportNetError(GetTechnologyUpgradeRetCode(row->type, row->resourcesId));
      return false;
    }
  }
  if (Data::User()->diamond < view->needDiamondNum) {
    ReportNetError(RetCode::DIAMOND_SHORTAGE);
    return false;
  }
  return true;
}

bool AcademyController::PreConds(bool immediately) {
  return immediately ? FastResearchPreConds() : ResearchPreConds();
}

template <class Req>
void AcademyController::SendResearch(MsgId id, const Req& request, bool immediately) {
  // Copies the request and the id, because the confirmation may run this after SendResearch has
  // returned and its reference parameters are gone.
  const auto send = [this, id, request, immediately] {
    HandleProcess<proto::CommonResp>(
        id, request, [immediately](const proto::CommonResp&) { ResearchSucceeded(immediately); });
  };
  if (!immediately) return send();
  UICommon::CheckDiamondCostConfirm(CostConfirmType::RESEARCH, NeedDiamondNum(), {this, send});
}

// Names the technology by tid, since one that was never researched has no record id to send.
void AcademyController::StartTechnologyFunc(const Params& params) {
  const std::string tid = params.Get(kTid);
  const bool immediately = params.Get(kImmediately);
  if (!PreConds(immediately)) return;
  SendResearch(MsgId::ID_START_TECHNOLOGY,
               proto::StartTechnologyReq{.tid = tid, .immediately = immediately}, immediately);
}

void AcademyController::UpgradeTechnologyFunc(const Params& params) {
  const int64_t technologyId = params.Get(kTechnologyId);
  // Valid record ids start at 1. The view's technologyId_ is 0 until it is set, and stops here.
  if (technologyId < 1) return LogDebug("error");
  const bool immediately = params.Get(kImmediately);
  if (!PreConds(immediately)) return;
  SendResearch(
      MsgId::ID_UPGRADE_TECHNOLOGY,
      proto::UpgradeTechnologyReq{.technologyId = technologyId, .immediately = immediately},
      immediately);
}

void AcademyController::CompleteTechnologyFunc(const Params& params) {
  const int64_t technologyId = params.Get(kTechnologyId);
  if (technologyId < 1) return LogDebug("error");
  const auto technology = Data::TechnologyById(technologyId);
  if (!technology) return;
  // An end time already passed counts as nothing left: an end of 1000 at time 1010 gives 0, not
  // -10.
  const int left = std::max(0, technology->stateEndTime - GameUtils::NowUTC());
  const int price = AcademyCommon::ResearchRealDiamond(left);
  UICommon::ConfirmPayment(CostConfirmType::RESEARCH, price,
                           {this, [this, technologyId] {
                              HandleProcess<proto::CommonResp>(
                                  MsgId::ID_COMPLETE_TECHNOLOGY,
                                  proto::CompleteTechnologyReq{.technologyId = technologyId}, [] {
                                    CloseCurrent();
                                    MusicUtils::PlaySound("complete_succ");
                                  });
                            }});
}

// The question about the partial refund is asked earlier, in TechnologyResearchView::Cancel, so
// this sends without another confirmation.
void AcademyController::CancelTechnologyFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_CANCEL_TECHNOLOGY,
      proto::CancelTechnologyReq{.technologyId = params.Get(kTechnologyId)},
      [](const proto::CommonResp& reply) { LogDebug("resp code: {0}", reply.code); });
}

void AcademyController::SpeedUpTechnologyFunc(const Params& params) {
  const int64_t technologyId = params.Get(kTechnologyId);
  const int64_t goodsId = params.Get(kGoodsId);
  if (goodsId < 1 || technologyId < 1) return LogDebug("error");
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SPEED_UP_TECHNOLOGY,
      proto::SpeedUpTechnologyReq{
          .technologyId = technologyId, .goodsId = goodsId, .number = params.Get(kNumber)},
      [] { CloseIfCurrent({ViewId::BatchUseView}); });
}

void AcademyController::SpeedUpTechnologyWithBuyFunc(const Params& params) {
  const int64_t technologyId = params.Get(kTechnologyId);
  if (technologyId < 1) return LogDebug("error");
  const std::string sid = params.Get(kSid);
  const auto shop = Config::ShopHash()[sid];
  // Price and currency both come from the shop row. The callback keeps copies of the technology id
  // and sid for when the player confirms.
  UICommon::ConfirmPayment(
      CostConfirmType::BUY, shop->Price,
      {this,
       [this, technologyId, sid] {
         HandleProcess<proto::CommonResp>(
             MsgId::ID_SPEED_UP_TECHNOLOGY_WITH_BUY,
             proto::SpeedUpTechnologyWithBuyReq{.technologyId = technologyId, .sid = sid},
             [](const proto::CommonResp&) {});
       }},
      shop->ResourceId);
}

// Ties each command to its handler; a new research command needs its line here before SendCommand
// or a button can reach it.
void RegisterAcademyController() {
  using C = AcademyController;
  RegisterCommand(CommandType::START_TECHNOLOGY, &C::StartTechnologyFunc);
  RegisterCommand(CommandType::UPGRADE_TECHNOLOGY, &C::UpgradeTechnologyFunc);
  RegisterCommand(CommandType::COMPLETE_TECHNOLOGY, &C::CompleteTechnologyFunc);
  RegisterCommand(CommandType::CANCEL_TECHNOLOGY, &C::CancelTechnologyFunc);
  RegisterCommand(CommandType::SPEEDUP_TECHNOLOGY, &C::SpeedUpTechnologyFunc);
  RegisterCommand(CommandType::SPEEDUP_TECHNOLOGY_WITH_BUY, &C::SpeedUpTechnologyWithBuyFunc);
}

}  // namespace torvane::city
