/*
 * Shows the waiting online pack, counts down to the moment it can be taken and sends the claim.
 * SetData fills the window from the player's stored record, and TimeProgress moves it from waiting
 * to ready. A claim changes nothing here by itself: the page closes when GetRewardCallBack is
 * called.
 */
#include "activity/online_reward_view.h"

#include "base/format.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "ui/bubbles.h"
#include "ui/views.h"

namespace torvane::activity {
namespace {

constexpr const char* kNumberFormat = "[size=30][color=#c136f3]{0}[/color][/size]";

}  // namespace

// The pack after the received ones is critical when received + 1 equals critFrequency. With a
// frequency of 5, 4 received gives the "open now" text, while 2 received gives 5 - 2 = 3 to go.
std::string OnlineCriticalTip(int critFrequency, int received, int critRate) {
  const std::string rate = Format(kNumberFormat, critRate);
  if (critFrequency == received + 1) return LocaleText(LocaleKey::OnlineReward_openCritical, rate);
  return CountedText(LocaleKey::OnlineReward_timesTip, critFrequency - received,
                     Format(kNumberFormat, critFrequency - received), rate);
}

void OnlineRewardView::BeforeData() {
  info_ = &toolkit::Create<UIThingInfoPop>(this);
  info_->SetVisible(false);
  // The gift shakes for as long as the window is open.
  if (!UI->t0.IsPlaying()) UI->t0.Play({.times = -1});
}

void OnlineRewardView::SetData() {
  const auto& pack = *Data::UserPersonalData();
  const auto& constants = Config::Constants();
  UI->tipTxt.SetText(OnlineCriticalTip(constants.OnlinePackCritFrequency, pack.onlineReceiveNumber,
                                       constants.OnlinePackCritRate));
  UI->reward.InitWithTid(pack.onlineThingId);
  // The pop-up stays hidden and serves as the source of the thing's title, so it has to be
  // initialised before the next line reads that title.
  info_->InitWithTid(pack.onlineThingId, true);
  UI->descTxt.SetText(info_->title.GetText());
  UI->rewardNum.SetText("\u00d7" + std::to_string(pack.onlineThingNumber));
}

void OnlineRewardView::Handle() {
  UI->claimButton.onClick.Set(this, [] { SendCommand(CommandType::RECEIVE_ONLINE_PACK); });
  UI->reward.onClick.Set(this, [this] {
    PopupV(CreateThingInfo(this, Data::UserPersonalData()->onlineThingId), UI->reward);
  });
  // Goes through the close button, so both ways out run the same handler.
  UI->okButton.onClick.Set(this, [this] { UI->GetChild("closeButton").Click(); });
}

void OnlineRewardView::TimeProgress() {
  if (!counting_) return;
  const int receiveTime = Data::UserPersonalData()->onlineReceiveTime;
  const int now = GameUtils::NowUTC();
  // The comparison is strict: at receiveTime itself the window still shows zero seconds in
  // "timeIn", and one second later it turns to "timeOut". Clearing counting_ ends the work of
  // later calls.
  if (receiveTime < now) {
    counting_ = false;
    UI->state.Select("timeOut");
    UI->timeTxt.SetText(GameUtils::FormatLeftTime(0));
    return;
  }
  UI->state.Select("timeIn");
  UI->timeTxt.SetText(GameUtils::FormatLeftTime(receiveTime - now));
}

}  // namespace torvane::activity
