/*
 * Sends sweeps and looks after the energy they cost. RequestMopUp asks the sweep rules first, and
 * each refusal ends in a tip, the VIP question or the energy goods dialog, so a request goes out
 * only on Yes. That dialog leads to UseEnergyGoods, which checks the day's allowance before it
 * sends its command. The bar and the tip are worked out anew on each call, so nothing is kept here
 * between calls.
 */
#include "war/challenge/sweep_actions.h"

#include <algorithm>

#include "base/numbers.h"
#include "config/tables/challenge.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "net/network_manager.h"
#include "proto/challenge.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "rules/sweep_rules.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "war/challenge/param_keys.h"

namespace torvane::war {
namespace {

void OfferVip(const std::string& question) {
  // On consent the open views are closed first, so the VIP screen does not open on top of them.
  PlainConfirm(question, {RunOwner(), [] {
                            CloseAll();
                            OpenFull(ViewId::MainVipView);
                          }});
}

void UseEnergyGoods(const std::string& gid) {
  const int limit = MainCommon::GetDailyUseEnergyTimes();
  const int used = MainCommon::GetUseedEnergyTimes();
  // A limit below 1 means no limit. With a limit of 3 and 3 used, the question says 0 left of 3;
  // the floor at 0 keeps a used count above the limit from showing as negative.
  if (limit >= 1 && used >= limit) {
    return OfferVip(LocaleText(LocaleKey::MopUp_noGoodsTimes, std::max(0, limit - used), limit));
  }
  // The stock is looked up when the goods are used, not when the dialog opened, and the command
  // takes the record's id instead of the goods id.
  const auto record = Data::GoodsByGid(gid);
  if (!record || record->number < 1) return ReportNetError(RetCode::GOODS_SHORTAGE);
  SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, record->id}, {kNumber, 1}});
}

}  // namespace

void RequestMopUp(IView& view, const std::string& stageId, bool batch) {
  // The id must name a configured stage, as the row is dereferenced at once.
  const auto stage = Config::ChallengeStageHash()[stageId];
  using enum MainCommon::MopUp;
  switch (MainCommon::IsCanMopUp(*stage)) {
    case Yes:
      break;
    case NotSweepable:
      return PlainTips(LocaleText(LocaleKey::MopUp_stageCantMopUp), TIPSICON::ALERT);
    case NoneLeftToday:
      return OfferVip(LocaleText(LocaleKey::MopUp_noTimes,
                                 std::max(0, MainCommon::GetMopUpTimes(*stage)),
                                 MainCommon::GetDailyMopUpTimes()));
    case NoEnergy:
      return OnClickToAddEnergy();
    case NotPassed:
      return PlainTips(LocaleText(LocaleKey::MopUp_breakStageFirst), TIPSICON::ALERT);
  }
  Inst<NetworkManager>().HandleProcess<proto::ChallengeSweepResp>(
      &view, MsgId::ID_CHALLENGE_SWEEP,
      proto::ChallengeSweepReq{.stageId = stageId, .batch = batch},
      [stageId](const proto::ChallengeSweepResp& reply) {
        const Params params{{kMultiThingInfo, reply.multiThingInfos}, {kMopUpStageId, stageId}};
        const auto open = GetOpenedView(ViewId::MopUpResultView);
        if (!open || !open->IsViewAvailable()) {
          OpenFull(ViewId::MopUpResultView, params);
          return;
        }
        // An open result is closed first and the new one opened from a later call, so the two do
        // not overlap under one view id. The callback copies params because it outlives this
        // handler.
        open->CloseMySelf();
        toolkit::Timers::CallLater(
            {RunOwner(), [params] { OpenFull(ViewId::MopUpResultView, params); }});
      });
}

void OnClickToAddEnergy() {
  const std::string& energyId = Config::ResourceIds().EnergyId;
  for (const auto& goods : Config::GoodsHash()) {
    // The first goods whose effect is energy is offered and the search ends; when there is none,
    // nothing opens.
    if (goods->EffectHash != energyId) continue;
    OpenWindow(ViewId::UseGoodsView,
               {{kTargetId, goods->Id},
                {kAction, Action{RunOwner(), [gid = goods->Id] { UseEnergyGoods(gid); }}}});
    return;
  }
}

void RefreshEnergyBar(UIResourceIcon& icon, toolkit::ProgressBar& bar) {
  icon.InitWithRid(Config::ResourceIds().EnergyId);
  const int energy = MainCommon::GetMopUpEnergy();
  const int limit = OtherBuff::EnergyLimit();
  bar.SetMax(limit);
  bar.SetValue(energy);
  bar.SetText(UIUitls::OfLimit(energy, limit));
}

void EnergyTip(toolkit::Widget& icon) {
  const int daily = MainCommon::GetDailyUseEnergyTimes();
  const std::string line = daily != 0 ? LocaleText(LocaleKey::MopUp_energyLimit,
                                                   MainCommon::GetUseedEnergyTimes(), daily)
                                      : LocaleText(LocaleKey::MopUp_energyNoLimit);
  if (MainCommon::IsEnergyFull()) {
    PlainPopupV(LocaleText(LocaleKey::MopUp_energyFull, line), icon);
    return;
  }
  const float perHour = static_cast<float>(MainCommon::GetOriginalEnergyRecover());
  const auto resource = Data::UserResource();
  // At 225 points an hour a point takes 3600 / 225 = 16 seconds. With 10 points missing and 20
  // seconds gone since the last recovery, full is 160 - 20 = 140 seconds away. Both results are
  // rounded up, so the tip does not promise too early a time.
  const int perPoint = CeilToInt(3600.0f / perHour);
  const float missing = static_cast<float>(OtherBuff::EnergyLimit() - resource->energy);
  const float since = static_cast<float>(GameUtils::NowUTC() - resource->energyRecoverTime);
  const int untilFull = CeilToInt(missing / (perHour / 3600.0f) - since);
  const std::string text =
      LocaleText(LocaleKey::MopUp_recover, line, GameUtils::FormatTimeStr(perPoint),
                 GameUtils::FormatLeftTime(untilFull));
  // An open tip only has its text replaced, so the tick does not open a new one each time.
  if (HasPopup(icon)) {
    SetPopupText(text, icon);
  } else {
    PlainPopupV(text, icon);
  }
}

void TickEnergyTip(UIResourceIcon& icon, toolkit::ProgressBar& bar) {
  // EnergyTip would open a tip where there is none, so the check for an open one has to come
  // first.
  if (MainCommon::IsEnergyFull() || !HasPopup(icon)) return;
  RefreshEnergyBar(icon, bar);
  EnergyTip(icon);
}

}  // namespace torvane::war
