/*
 * Keeps an exchange rate as a whole number plus a direction, and computes from it what the
 * slider's gold diamonds give. BeforeData must set the rate before ResetSlider, which already
 * shows a result through UpdateUseNumber. After a successful exchange the slider is set up again
 * from the user's new balance.
 */
#include "ui/dialogs/exchange_diamond_view.h"

#include "base/numbers.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "ui/bubbles.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane {

void ExchangeDiamondView::BeforeData() {
  const auto& ids = Config::ResourceIds();
  UI->nowGoldDiamondIcon.InitWithTid(ids.GoldDiamondId);
  UI->numIcon.InitWithTid(ids.GoldDiamondId);
  UI->getDiamondIcon.InitWithTid(ids.DiamondId);

  const float rate = Config::ResourceHash()[ids.GoldDiamondId]->Exchange;
  // The rate is the price of one diamond in gold diamonds. At 0.1 one gold diamond gives 10, so
  // rateNum_ is 10; at 5, five of them give one. A rate of 0 or less leaves rateNum_ at 0, which
  // avoids the division.
  isBig_ = rate < 1;
  if (isBig_) {
    rateNum_ = rate > 0 ? RoundToInt(1 / rate) : 0;
    UI->exchangeRateTxt.SetText(LocaleText(LocaleKey::ExchangeDiamond_rateTip, "1", rateNum_));
  } else {
    rateNum_ = RoundToInt(rate);
    UI->exchangeRateTxt.SetText(LocaleText(LocaleKey::ExchangeDiamond_rateTip, rateNum_, "1"));
  }
  ResetSlider();
}

void ExchangeDiamondView::Handle() {
  UI->nowGoldDiamondIcon.onClick.Set(this, [this] { ShowInfo(UI->nowGoldDiamondIcon); });
  UI->numIcon.onClick.Set(this, [this] { ShowInfo(UI->numIcon); });
  UI->getDiamondIcon.onClick.Set(this, [this] { ShowInfo(UI->getDiamondIcon); });
  UI->exchangeButton.onClick.Set(this, [this] {
    const int number = UI->numberSlider.Number();
    // The slider starts at 0, so a tap before anything is chosen sends nothing.
    if (number >= 1) SendCommand(CommandType::EXCHANGE_DIAMOND, {{kNumber, number}});
  });
}

void ExchangeDiamondView::ShowInfo(UIThingIcon& icon) {
  SinglePopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(icon.ThingId), icon);
}

void ExchangeDiamondView::ResetSlider() {
  const auto user = Data::User();
  const int balance = user ? user->goldDiamond : 0;
  UI->nowGoldDiamondNumTxt.SetText(GameUtils::FormatThousandNumber(balance));
  UI->numberSlider.Init(balance, 0, 0, {this, &ExchangeDiamondView::UpdateUseNumber}, true);
  UpdateUseNumber();
}

int64_t ExchangeDiamondView::Diamonds() const {
  const int64_t number = UI->numberSlider.Number();
  // With rateNum_ at 10, 20 gold diamonds give 200. In the other direction, with 5, 23 of them
  // give 4.
  return isBig_ ? number * rateNum_ : SafeDiv(number, int64_t{rateNum_});
}

void ExchangeDiamondView::UpdateUseNumber() {
  UI->getDiamondNumTxt.SetText(GameUtils::FormatThousandNumber(Diamonds()));
}

void ExchangeDiamondView::OnExchangeSuccess() {
  const toolkit::Widget& icon = UI->getDiamondIcon;
  GetThing::Inst().GetReward(Config::ResourceIds().DiamondId, icon.LocalToRoot(icon.Size() * 0.5f),
                             icon.Width(), icon.Height());
  // Reads the balance from Data again, so the user's data must already hold the new amount when
  // this method is called.
  ResetSlider();
}

}  // namespace torvane
