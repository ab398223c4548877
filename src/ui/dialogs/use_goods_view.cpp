/*
 * Shows one kind of goods and picks the buttons that fit: use several, use one, buy one, or a
 * greyed-out purchase. The choice follows from the number needed, the number owned and the shop's
 * offers. Using, and a completed purchase, lead to SetButtonAction, which runs the caller's action
 * or closes the dialog.
 */
#include "ui/dialogs/use_goods_view.h"

#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/common.h"
#include "proto/shop.h"
#include "rules/bag_common.h"
#include "rules/things.h"
#include "ui/connection.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {

void UseGoodsView::BeforeData() {
  // Read once here; the other methods rely on args_ being filled.
  args_ = ReadArgs<Args>();
  if (!args_.title.empty()) UI->dialogTitleLabel.SetText(args_.title);
}

// Only this button has a fixed handler. The other two get theirs in SetTarget, once the layout is
// known.
void UseGoodsView::Handle() { UI->actionButton.onClick.Set(this, &UseGoodsView::SetButtonAction); }

BackgroundOption UseGoodsView::Background() const {
  // Depends on the page that SetTarget selected. The layout for several items uses "haveNoGoods"
  // too, so it also gets the caller's background.
  if (UI->buttonControlPage.SelectedPage() != "haveNoGoods") return BackgroundOption::WINDOW;
  return args_.background;
}

void UseGoodsView::SetTarget() {
  const auto goods = Config::GoodsHash()[args_.targetId];
  UI->goodsIcon.InitWithGid(args_.targetId);
  UI->goodsName.SetText(goods->Name);

  const int owned = UICommon::GetGoodsOwnCount(args_.targetId);
  const bool rightToLeft = IsZhongdong();
  UI->zdState.Select(rightToLeft ? "true" : "false");
  (rightToLeft ? UI->zdOwnNumber : UI->ownNumber).SetText(GameUtils::FormatThousandNumber(owned));
  // The caller's text takes precedence over the one from the goods table.
  UI->goodsDesc.SetText(args_.description.empty() ? goods->Description : args_.description);
  UI->actionButton.SetText(
      LocaleText(args_.action ? LocaleKey::Common_use : LocaleKey::Common_sure));

  // 0, the default, and 1 both mean a single item and fall through to the layouts below.
  if (args_.needNum > 1) {
    UI->buttonControlPage.Select("haveNoGoods");
    UI->buyAndUseButton.SetVisible(false);
    UI->useManyButton.SetVisible(true);
    UI->thingIcon.InitWithTid(args_.targetId);
    UI->useManyButton.SetIcon(UI->thingIcon.GetIcon());
    auto& label = UI->useManyButton.GetChild("label");
    label.SetText("×" + std::to_string(args_.needNum));
    // Needing 5 with 3 owned shows ×5 in the warning colour, and with 5 owned in white. The button
    // is not disabled here, so the action must cope with too few.
    label.As<toolkit::Text>().SetColor(owned < args_.needNum ? "warning" : "white");
    return UI->useManyButton.onClick.Set(this, &UseGoodsView::SetButtonAction);
  }
  UI->useManyButton.SetVisible(false);
  // Both visibilities are set in either branch, so a second run can switch layouts.
  UI->buyAndUseButton.SetVisible(true);
  if (owned > 0) return UI->buttonControlPage.Select("haveGoods");

  for (const auto& offer : BagCommon::GetShopGoods()) {
    // The first offer for these goods is taken, even if others follow.
    if (offer->GoodsId != args_.targetId) continue;
    UI->buttonControlPage.Select("haveNoGoods");
    UI->buyAndUseButton.GetChild("label").SetText(GameUtils::FormatThousandNumber(offer->Price));
    // Copied so that the click handler owns the id after the loop's offer is gone.
    const std::string sid = offer->Id;
    return UI->buyAndUseButton.onClick.Set(this, [this, sid] { Buy(sid); });
  }
  // Reached only when none are owned and the shop has no offer.
  UI->buttonControlPage.Select("buyGray");
}

void UseGoodsView::SetButtonAction() {
  // The dialog is not closed here when there is an action; that is left to the caller.
  if (args_.action) return args_.action();
  CloseCurrent();
}

// An offer's price is checked against the purse it is paid from: measured against diamonds, an
// offer in gold diamonds would turn away a player who holds the gold, and let one through who
// holds diamonds but no gold. Only a price in diamonds is checked here; the server refuses the
// rest.
void UseGoodsView::Buy(const std::string& sid) {
  const auto offer = Config::ShopHash()[sid];
  UICommon::ConfirmPayment(CostConfirmType::BUY, offer->Price,
                           {this,
                            [this, sid] {
                              // With this flag the caller's action does the buying as well, so
                              // sending a purchase here would buy twice.
                              if (args_.buyAndUse) return SetButtonAction();
                              HandleProcess<proto::CommonResp>(
                                  MsgId::ID_BUY_GOODS, proto::BuyGoodsReq{.sid = sid, .number = 1},
                                  [this] { SetButtonAction(); });
                            }},
                           offer->ResourceId);
}

}  // namespace torvane
