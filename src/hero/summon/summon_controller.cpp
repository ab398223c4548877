#include "hero/summon/summon_controller.h"
#include "hero/param_keys.h"

#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "data/data.h"
#include "hero/summon/summon_things_view.h"
#include "proto/common.h"
#include "proto/hero.h"
#include "rules/things.h"
#include "services/analytics_service.h"
#include "ui/connection.h"
#include "ui/cost_confirm.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::hero {
namespace {

constexpr int kTen = 10;

using Snapshot = std::vector<Ptr<proto::Hero>>;

using Things = Ref<SummonThingsView>;

// Opens the result window for the box, or rewinds the one on top for a new request. The window
// that is opened joins the stack only at the end of the frame, and a quick reply may come before
// that, so the reply is handed to the window found here rather than to whichever is on top then.
Things ShowBox(bool openThingsView, bool advance) {
  if (openThingsView) {
    return OpenWindow(ViewId::SummonThingsView, {{kAdvancePlay, advance}}).As<SummonThingsView>();
  }
  Things view = GetCurrentView<SummonThingsView>();
  if (view) view->PlayVorleWhenRequest(advance);
  return view;
}

void ShowThings(const Things& view, std::string_view kind, const proto::ThingsResp& reply,
                const Snapshot& before) {
  if (reply.things.empty() || !view) return;
  view->RespCallBack(std::string(kind), reply.things, before);
}

// A refused summon is told, and the window that waited for it is left for the player to close or
// to try again: it would otherwise stay locked over an empty box.
bool Refused(const Things& view, std::string_view kind, const proto::ThingsResp& reply) {
  if (reply.code == RetCode::SUCCESS) return false;
  ReportNetError(reply.code);
  if (view) view->Refused(std::string(kind), reply.code);
  return true;
}

bool LacksDiamonds(const Params& params) {
  return params.Get(kBuyAndUse) && Data::User()->diamond < params.Get(kNeedDiamond);
}

}  // namespace

void SummonController::Register() {
  using enum CommandType;
  using C = SummonController;
  RegisterCommand(NORMAL_CALL_HERO, &C::NormalCallHeroFunc);
  RegisterCommand(TEN_NORMAL_CALL_HERO, &C::TenNormalCallHeroFunc);
  RegisterCommand(ADVANCE_CALL_HERO, &C::AdvanceCallHeroFunc);
  RegisterCommand(TEN_ADVANCE_CALL_HERO, &C::TenAdvanceCallHeroFunc);
  RegisterCommand(GET_LUCK_HERO, &C::GetLuckHeroFunc);
}

std::vector<Ptr<proto::Hero>> SummonController::_heroListInBeforeSummon() { return Data::Heros(); }

// What tells one summon from another once its price is settled.
struct SummonController::Summon {
  MsgId id;
  std::string_view kind;  // what the result window plays
  bool advance;
  std::string_view tenOf;  // a ten summon is counted as the summon of ten of this kind
};

template <typename Request>
void SummonController::SendSummon(const Params& params, const Summon& summon,
                                  const Request& request, bool buys) {
  const Snapshot before = _heroListInBeforeSummon();
  const bool open = params.Get(kOpenThingsView);
  const Action send{this, [this, summon, request, before, open] {
                      const Things view = ShowBox(open, summon.advance);
                      HandleProcessAnyCode<proto::ThingsResp>(
                          summon.id, request,
                          [view, before, summon](const proto::ThingsResp& reply) {
                            if (Refused(view, summon.kind, reply)) return;
                            ShowThings(view, summon.kind, reply, before);
                            if (!summon.tenOf.empty()) {
                              Inst<AnalyticsService>().Tq_summon_10(summon.tenOf);
                            }
                          });
                    }};
  if (buys) {
    return UICommon::CheckCostConfirm(CostConfirmType::BUY, params.Get(kNeedDiamond), send, "",
                                      params.Get(kOnDeclined));
  }
  send();
}

void SummonController::NormalCallHeroFunc(const Params& params) {
  const bool useGoods = params.Get(kUseGoods);
  const bool buyAndUse = params.Get(kBuyAndUse);
  if (useGoods) {
    if (buyAndUse && LacksDiamonds(params)) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
    if (!buyAndUse && UICommon::GetGoodsOwnCount(Config::GoodsIds().NormalCallGoodsId) <= 0) {
      return ReportNetError(RetCode::GOODS_SHORTAGE);
    }
  }
  SendSummon(params, {MsgId::ID_NORMAL_CALL_HERO, "normal", false, ""},
             proto::NormalCallHeroReq{.useGoods = useGoods, .buyAndUse = buyAndUse},
             useGoods && buyAndUse);
}

void SummonController::TenNormalCallHeroFunc(const Params& params) {
  const bool buyAndUse = params.Get(kBuyAndUse);
  if (buyAndUse && LacksDiamonds(params)) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  if (!buyAndUse && UICommon::GetGoodsOwnCount(Config::GoodsIds().NormalCallGoodsId) < kTen) {
    return ReportNetError(RetCode::GOODS_SHORTAGE);
  }
  SendSummon(params, {MsgId::ID_TEN_NORMAL_CALL_HERO, "tenNormal", false, "normal"},
             proto::TenNormalCallHeroReq{.buyAndUse = buyAndUse,
                                         .buyAndUseNumber = params.Get(kBuyAndUseNumber)},
             buyAndUse);
}

void SummonController::AdvanceCallHeroFunc(const Params& params) {
  const bool callFree = params.Get(kCallFree);
  const bool buyAndUse = params.Get(kBuyAndUse);
  if (buyAndUse && LacksDiamonds(params)) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  // A purchase brings its own goods: only a summon that spends owned goods needs them.
  if (!callFree && !buyAndUse &&
      UICommon::GetGoodsOwnCount(Config::GoodsIds().AdvanceCallGoodsId) <= 0) {
    return ReportNetError(RetCode::GOODS_SHORTAGE);
  }
  SendSummon(params, {MsgId::ID_ADVANCE_CALL_HERO, "advance", true, ""},
             proto::AdvanceCallHeroReq{.buyAndUse = buyAndUse, .callFree = callFree}, buyAndUse);
}

void SummonController::TenAdvanceCallHeroFunc(const Params& params) {
  const bool buyAndUse = params.Get(kBuyAndUse);
  if (buyAndUse && LacksDiamonds(params)) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  if (!buyAndUse && UICommon::GetGoodsOwnCount(Config::GoodsIds().AdvanceCallGoodsId) < kTen) {
    return ReportNetError(RetCode::GOODS_SHORTAGE);
  }
  SendSummon(params, {MsgId::ID_TEN_ADVANCE_CALL_HERO, "tenAdvance", true, "advance"},
             proto::TenAdvanceCallHeroReq{.buyAndUse = buyAndUse,
                                          .buyAndUseNumber = params.Get(kBuyAndUseNumber)},
             buyAndUse);
}

void SummonController::GetLuckHeroFunc(const Params& params) {
  const auto& constants = Config::Constants();
  if (Data::HeroCallLog()->luck < constants.CallHeroMaxLuck) {
    return ReportNetError(RetCode::HERO_LUCK_SHORTAGE);
  }
  if (Data::User()->vipLevel < constants.LuckCallHeroVip) {
    return PlainTips(LocaleText(LocaleKey::Vip_tooLow, constants.LuckCallHeroVip), TIPSICON::ALERT);
  }
  const Snapshot before = _heroListInBeforeSummon();
  const Things view =
      params.Get(kOpenThingsView)
          ? OpenWindow(ViewId::SummonThingsView, {{kAdvancePlay, true}}).As<SummonThingsView>()
          : GetCurrentView<SummonThingsView>();
  HandleProcessAnyCode<proto::ThingsResp>(MsgId::ID_GET_LUCK_HERO, proto::GetLuckHeroReq{},
                                          [view, before](const proto::ThingsResp& reply) {
                                            if (Refused(view, "luckHero", reply)) return;
                                            ShowThings(view, "luckHero", reply, before);
                                          });
}

}  // namespace torvane::hero
