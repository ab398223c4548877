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
  targetId_ = ViewParam.Get(kTargetId);
  buyAndUse_ = ViewParam.Get(kBuyAndUse);
  action_ = ViewParam.Get(kAction);
  needNum_ = ViewParam.Get(kNeedNum);
  goodsDescription_ = ViewParam.Get(kDescription);
  if (const std::string title = ViewParam.Get(kTitle); !title.empty()) {
    UI->dialogTitleLabel.SetText(title);
  }
}

void UseGoodsView::Handle() { UI->actionButton.onClick.Set(this, &UseGoodsView::SetButtonAction); }

BackgroundOption UseGoodsView::Background() const {
  if (UI->buttonControlPage.SelectedPage() != "haveNoGoods") return BackgroundOption::WINDOW;
  if (!ViewParam.Contains(kBackgroundOption)) return BackgroundOption::DIAMOND;
  return static_cast<BackgroundOption>(ViewParam.Get(kBackgroundOption));
}

void UseGoodsView::SetTarget() {
  const auto goods = Config::GoodsHash()[targetId_];
  UI->goodsIcon.InitWithGid(targetId_);
  UI->goodsName.SetText(goods->Name);

  const int owned = UICommon::GetGoodsOwnCount(targetId_);
  const bool rightToLeft = IsZhongdong();
  UI->zdState.Select(rightToLeft ? "true" : "false");
  (rightToLeft ? UI->zdOwnNumber : UI->ownNumber).SetText(GameUtils::FormatThousandNumber(owned));
  UI->goodsDesc.SetText(goodsDescription_.empty() ? goods->Description : goodsDescription_);
  UI->actionButton.SetText(LocaleText(action_ ? LocaleKey::Common_use : LocaleKey::Common_sure));

  if (needNum_ > 1) {
    UI->buttonControlPage.Select("haveNoGoods");
    UI->buyAndUseButton.SetVisible(false);
    UI->useManyButton.SetVisible(true);
    UI->thingIcon.InitWithTid(targetId_);
    UI->useManyButton.SetIcon(UI->thingIcon.GetIcon());
    auto& label = UI->useManyButton.GetChild("label");
    label.SetText("×" + std::to_string(needNum_));
    label.As<toolkit::Text>().SetColor(owned < needNum_ ? "warning" : "white");
    return UI->useManyButton.onClick.Set(this, &UseGoodsView::SetButtonAction);
  }
  UI->useManyButton.SetVisible(false);
  UI->buyAndUseButton.SetVisible(true);
  if (owned > 0) return UI->buttonControlPage.Select("haveGoods");

  for (const auto& offer : BagCommon::GetShopGoods()) {
    if (offer->GoodsId != targetId_) continue;
    UI->buttonControlPage.Select("haveNoGoods");
    UI->buyAndUseButton.GetChild("label").SetText(GameUtils::FormatThousandNumber(offer->Price));
    const std::string sid = offer->Id;
    return UI->buyAndUseButton.onClick.Set(this, [this, sid] { Buy(sid); });
  }
  UI->buttonControlPage.Select("buyGray");
}

void UseGoodsView::SetButtonAction() {
  if (action_) return action_();
  CloseCurrent();
}

void UseGoodsView::Buy(const std::string& sid) {
  const auto offer = Config::ShopHash()[sid];
  UICommon::ConfirmPayment(CostConfirmType::BUY, offer->Price,
                           {this,
                            [this, sid] {
                              if (buyAndUse_) return SetButtonAction();
                              HandleProcess<proto::CommonResp>(
                                  MsgId::ID_BUY_GOODS, proto::BuyGoodsReq{.sid = sid, .number = 1},
                                  [this] { SetButtonAction(); });
                            }},
                           offer->ResourceId);
}

}  // namespace torvane
