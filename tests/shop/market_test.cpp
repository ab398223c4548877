#include "core/controller_manager.h"
#include "data/data.h"
#include "proto/event_records.h"
#include "proto/item_records.h"
#include "shop/market_controller.h"
#include "shop/param_keys.h"
#include "tests/support/game/game.h"
#include "ui/confirm.h"

namespace torvane {
namespace {

class Market : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SendCommand(CommandType::INIT_MARKET);
    SendCommand(CommandType::INIT_ADCANCE_MARKET);
    game.WaitUntil([] { return !Data::Markets().empty() && !Data::AdvanceMarkets().empty(); },
                   "the markets");
  }
  // Cost confirmations follow the player's settings; a player would agree.
  void Agree() {
    game.Wait(0.3f);
    if (TopDialog() && TopDialog()->FindChild("yesBtn")) game.Tap("yesBtn");
  }
  void RefreshForDiamonds() {
    SendCommand(CommandType::REFRESH_ADVANCE_MARKET, {{kUseDiamond, true}});
    Agree();
    game.Wait(0.3f);
  }
  void LockAll() {
    for (const auto& slot : Data::Markets()) {
      SendCommand(CommandType::LOCK_MARKET_THING, {{kMarketId, slot->id}, {kMarketLock, true}});
      game.Wait(0.1f);
    }
    game.WaitUntil([] { return Data::Markets().back()->lock; }, "the locks");
  }
};

TEST_F(Market, DiamondRefreshesKeepTheLockedSlotAndCostMoreAfterTheFirstOnes) {
  const auto locked = Data::AdvanceMarkets().front();
  const int64_t lockedId = locked->id;
  SendCommand(CommandType::LOCK_ADVANCE_MARKET_THING, {{kMarketId, lockedId}, {kMarketLock, true}});
  game.WaitUntil([&] { return Data::AdvanceMarketById(lockedId)->lock; }, "the lock");

  // 50 twice, then one step of 25 more.
  for (const int price : {50, 50, 75}) {
    EXPECT_EQ(MarketController::AdvanceRefreshPrice(), price);
    const int diamonds = Data::User()->diamond;
    RefreshForDiamonds();
    game.WaitUntil([&] { return Data::User()->diamond == diamonds - price; }, "the refresh");
    ASSERT_TRUE(Data::AdvanceMarketById(lockedId)) << "a locked slot stays";
  }
  EXPECT_EQ(Data::MarketRefreshLog()->advanceRefreshTimes, 3);

  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::MarketRefreshLog>()->advanceRefreshTimes = 10;
  });
  game.Wait(0.3f);
  const int diamonds = Data::User()->diamond;
  RefreshForDiamonds();
  game.See("as often as you can today");
  EXPECT_EQ(Data::User()->diamond, diamonds);
}

TEST_F(Market, ARefreshNeedsASoldOrUnlockedSlot) {
  game.Advance(std::chrono::hours(5));
  LockAll();
  const int32_t cooled = Data::MarketRefreshLog()->coolDownStartTime;
  SendCommand(CommandType::REFRESH_MARKET);
  game.Wait(0.3f);
  game.See("Every offer is locked");
  EXPECT_EQ(Data::MarketRefreshLog()->coolDownStartTime, cooled) << "nothing was sent";

  // Buying one makes it refreshable though it stays locked.
  const auto slot = Data::Markets().front();
  const int64_t id = slot->id;
  SendCommand(CommandType::BUY_MARKET_THING, {{kMarketId, id}});
  game.WaitUntil([&] { return Data::MarketById(id)->sold; }, "the purchase");
  SendCommand(CommandType::REFRESH_MARKET);
  game.WaitUntil([&] { return Data::MarketRefreshLog()->coolDownStartTime != cooled; },
                 "the refresh");
  EXPECT_FALSE(Data::MarketById(id)) << "the sold slot was replaced";
}

TEST_F(Market, ASlotThePlayerCannotPayForIsNotAskedFor) {
  const auto slot = Data::AdvanceMarkets().front();
  const int64_t id = slot->id;
  const std::string currency = slot->needThingId;
  game.server->Edit([&](sandbox::Player& player) { player.Pay(currency, player.Owned(currency)); });
  // Were the request sent, this is what would come back.
  game.server->Refuse(MsgId::ID_BUY_ADVANCE_MARKET_THING, RetCode::SERVER_FAIL);
  game.Wait(0.3f);
  SendCommand(CommandType::BUY_ADVANCE_MARKET_THING, {{kMarketId, id}});
  game.Wait(0.5f);
  EXPECT_FALSE(game.Sees("Server is unavailable now"));
  EXPECT_FALSE(Data::AdvanceMarketById(id)->sold);
}

}  // namespace
}  // namespace torvane
