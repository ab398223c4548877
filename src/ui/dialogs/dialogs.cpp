/*
 * Registers the shared dialogs as views in a single call.
 */
#include "ui/dialogs/dialogs.h"

#include "ui/dialogs/batch_use_view.h"
#include "ui/dialogs/buy_goods_view.h"
#include "ui/dialogs/change_name_view.h"
#include "ui/dialogs/common_reward_view.h"
#include "ui/dialogs/exchange_diamond_view.h"
#include "ui/dialogs/instant_use_view.h"
#include "ui/dialogs/optional_chest_view.h"
#include "ui/dialogs/quick_buy_view.h"
#include "ui/dialogs/reward_preview.h"
#include "ui/dialogs/share_view.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/dialogs/troops_speed_view.h"
#include "ui/dialogs/use_goods_view.h"
#include "ui/views.h"

namespace torvane {

void RegisterDialogs() {
  // The list is kept by hand: a new shared dialog needs its type added here and its header
  // included above, and a type left out isn't registered by this call.
  RegisterViews<UseGoodsView, BatchUseView, BuyGoodsView, QuickBuyView, InstantUseView,
                OptionalChestView, ExchangeDiamondView, ChangeNameView, CommonRewardView,
                RescueThingView, TreasureBoxBuyView, KingdomWarAlertView, RewardPreview,
                CommonShareView, TroopsSpeedView>();
}

}  // namespace torvane
