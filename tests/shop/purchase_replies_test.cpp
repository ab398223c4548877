#include <string>

#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "data/data.h"
#include "platform/store.h"
#include "proto/shop.h"
#include "proto/user_records.h"
#include "services/purchase_manager.h"
#include "shop/param_keys.h"
#include "shop/purchase_controller.h"
#include "tests/support/game/game.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {
namespace {

using PurchaseReplies = test::GameTest;

// The smallest diamond pack, bought at the store and answered by the server with each code. The
// store forgets a purchase only once the server has settled it, and the player hears of each
// refusal but of an order delivered before.
TEST_F(PurchaseReplies, OnlyASettledPurchaseIsConfirmedAndARepeatedOrderIsNotTold) {
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  game.server->Edit([&](sandbox::Player& player) { player.Pay(token, player.Owned(token)); });
  game.Wait(0.5f);
  struct Case {
    RetCode code;
    std::string told;  // empty: nothing
    bool confirmed;
  };
  const Case cases[] = {
      {RetCode::PURCHASE_ITEM_NOT_EXIST, "PURCHASE_ITEM_NOT_EXIST", true},
      {RetCode::PURCHASE_ORDER_REPEATED, "", true},
      {RetCode::PURCHASE_INVALID, "PURCHASE_INVALID", true},
      {RetCode::SERVER_FAIL, "SERVER_FAIL", false},
  };
  auto& store = Inst<platform::Store>();
  game.Open(ViewId::ShopNewView, {{kCategory, std::string("normal")}});
  const int64_t diamonds = Data::User()->diamond;
  int index = 0;
  for (const Case& c : cases) {
    const size_t pending = store.Unconfirmed().size();
    const size_t unsettled = GetController<shop::PurchaseController>().Unsettled();
    game.server->AnswerWith(MsgId::ID_ORVEL_PURCHASE_VERIFY,
                            proto::OrvelPurchaseVerifyResp{.code = c.code, .index = index++});
    game.Tap("normalPage/cateList/0/buyButton");
    game.Wait(1);
    EXPECT_EQ(store.Unconfirmed().size(), pending + (c.confirmed ? 0 : 1)) << FailTip(c.told);
    // The controller keeps the bag of every purchase that is not settled, and only those.
    EXPECT_EQ(GetController<shop::PurchaseController>().Unsettled(),
              unsettled + (c.confirmed ? 0 : 1))
        << FailTip(c.told);
    if (!c.told.empty()) {
      game.See(FailTip(c.told));
    } else {
      EXPECT_FALSE(game.Sees(FailTip("PURCHASE_ORDER_REPEATED")));
    }
    EXPECT_FALSE(GetOpenedView(ViewId::PurchasedView));
    game.Wait(3);  // the tip fades
  }
  EXPECT_EQ(Data::User()->diamond, diamonds);
}

// A bare refusal, with no index of its own, reads as the reply to the first purchase: once that
// one is settled, it is logged and ignored, and the purchase it answered waits at the store to be
// verified again.
TEST_F(PurchaseReplies, ARefusalThatNamesNoPurchaseLosesNone) {
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  game.server->Edit([&](sandbox::Player& player) { player.Pay(token, player.Owned(token)); });
  game.Wait(0.5f);
  auto& store = Inst<platform::Store>();
  const auto& controller = GetController<shop::PurchaseController>();
  game.Open(ViewId::ShopNewView, {{kCategory, std::string("normal")}});
  game.server->AnswerWith(MsgId::ID_ORVEL_PURCHASE_VERIFY,
                          proto::OrvelPurchaseVerifyResp{.code = RetCode::PURCHASE_INVALID});
  game.Tap("normalPage/cateList/0/buyButton");
  game.Wait(4);
  const size_t pending = store.Unconfirmed().size();
  const size_t unsettled = controller.Unsettled();

  const test::ExpectError error("PurchaseController PurchaseCallbackFunc   param == null");
  game.server->Refuse(MsgId::ID_ORVEL_PURCHASE_VERIFY, RetCode::FAIL);
  game.Tap("normalPage/cateList/0/buyButton");
  game.Wait(1);
  EXPECT_EQ(store.Unconfirmed().size(), pending + 1);
  EXPECT_EQ(controller.Unsettled(), unsettled + 1);
  EXPECT_FALSE(GetOpenedView(ViewId::PurchasedView));
}

}  // namespace
}  // namespace torvane
