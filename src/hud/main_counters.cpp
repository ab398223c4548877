// The main screen's entries that count down or come and go of its own: the battle pass, the relief
// supplies and the VIP support flag.
#include "config/tables/battle_pass.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "data/local_data.h"
#include "hud/main_view.h"
#include "proto/challenge.h"
#include "proto/common.h"
#include "rules/activity_common.h"
#include "rules/battle_pass_rules.h"
#include "rules/city_boosts.h"
#include "rules/lists.h"
#include "rules/role_hud.h"
#include "rules/union_common.h"
#include "ui/screen.h"
#include "ui/unbidden.h"
#include "ui/vorle_manager.h"

namespace torvane::hud {
namespace {

// Shows or hides the battle pass entry, collects the relief supplies and opens the VIP support
// window once its spending threshold is met. CheckBattlePass works out the seconds left and
// CountDownBattlePass takes one off per call, running the check again when they are used up. The
// two share battlePassLeftTime, where zero means that nothing is being counted.
constexpr const char* kBattlePassVorle = "Vorles/BattlePass";

}  // namespace

void MainView::CheckBattlePass() {
  if (!IsViewAvailable()) return;
  // Cleared before the early returns, so that a locked or missing pass leaves no countdown
  // running.
  battlePassLeftTime = 0;
  auto& button = UI->battlePassBtn;
  const auto& unlockId = Config::CastleUnlockIds().BattlePassId;
  if (unlockId.empty()) {
    button.SetVisible(false);
    button.markTip.SetVisible(false);
    return;
  }
  const auto passId = MainCommon::CurrentBattlePass();
  const bool shown = !passId.empty() && RoleCommon::IsCastleUnlocked(unlockId);
  button.SetVisible(shown);
  if (!shown) {
    button.markTip.SetVisible(false);
    if (bpVorleWrapper) bpVorleWrapper->SetActive(false);
    return;
  }
  if (const auto row = Config::BattlePassHash().Find(passId)) {
    // An EndTime of 1000 at time 940 gives 60, so the sixtieth countdown call repeats this check.
    // A pass already past its end gives 0 and starts no countdown.
    battlePassLeftTime = std::max(0, row->EndTime - GameUtils::NowUTC());
  }
  // The effect is built at the first showing and kept; later checks only switch it on or off.
  if (!bpVorleWrapper) {
    bpVorleWrapper = VorleManager::AddVorle2UI(button.holder, kBattlePassVorle, Vector3(86),
                                               Vector3(50, -50, 1000));
  }
  if (!bpVorleWrapper) return;
  bpVorleWrapper->SetActive(true);
  button.markTip.SetVisible(MainCommon::HasAvailableBpAward());
  // The badge, once bought, shines instead of the plain ground.
  const auto pass = FirstWhere(Data::BattlePasss(),
                               [&passId](const auto& record) { return record->passId == passId; });
  const bool badge = pass && pass->purchaseBadge;
  button.holder.SetVisible(badge);
  bpVorleWrapper->SetActive(badge);
  button.bg.SetVisible(!badge);
}

void MainView::ReliefSupplyTap() {
  OpenWindow(ViewId::RescueThingView);
  MusicUtils::PlaySound("get_reward");
  HandleProcess<proto::CommonResp>(MsgId::ID_COLLECT_RELIEF_RESOURCE,
                                   proto::CollectReliefResourceReq{},
                                   [this] { UI->reliefSupply.SetVisible(false); });
}

void MainView::CheckVipSupport() {
  if (Data::User()->payDollar >= Config::Constants().VipSupportDollar &&
      LocalData::GetVipSupportEmail() == 0) {
    // Stored before the window opens, so that the next check finds the flag set and does not open
    // it again.
    LocalData::SetVipSupportEmail(1);
    // The letter that tells the player of the address, once.
    OpenUnbidden(ViewId::VipSupportView);
  }
}

void MainView::CountDownBattlePass() {
  // The test for at least 1 comes before the decrement, so a stopped counter stays at zero instead
  // of repeating the check at each call.
  if (battlePassLeftTime >= 1 && --battlePassLeftTime == 0) CheckBattlePass();
}

}  // namespace torvane::hud
