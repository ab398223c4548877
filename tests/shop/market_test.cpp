/*
 * Plays the two markets, the ordinary and the advanced one, through commands and taps, with the
 * sandbox server answering. The fixture asks for both lists before each test, so a test can take
 * its slots straight from Data. A test sends a command, waits until the reply shows in Data, and
 * then compares Data or the open view. Where nothing is meant to happen it waits a fixed time
 * instead and checks that the old state still stands. Edits made on the server side need a short
 * wait before the client's copy is read.
 */
#include <set>

#include "base/format.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/event_records.h"
#include "proto/item_records.h"
#include "sandbox/sample/sample.h"
#include "shop/market_controller.h"
#include "shop/market_view.h"
#include "shop/param_keys.h"
#include "tests/support/game/game.h"
#include "ui/confirm.h"

namespace torvane {
namespace {

// Starts each test with both markets loaded and holds the steps that several tests share.
class Market : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SendCommand(CommandType::INIT_MARKET);
    SendCommand(CommandType::INIT_ADCANCE_MARKET);
    // Both lists arrive as replies, and the tests call front() and back() on them, which is
    // undefined on an empty list.
    game.WaitUntil([] { return !Data::Markets().empty() && !Data::AdvanceMarkets().empty(); },
                   "the markets");
  }
  // Cost confirmations follow the player's settings; a player would agree.
  void Agree() {
    // The dialog needs a moment to open. If none comes up, or the one on top has no yesBtn,
    // nothing is tapped and the command goes its own way.
    game.Wait(0.3f);
    if (TopDialog() && TopDialog()->FindChild("yesBtn")) game.Tap("yesBtn");
  }
  // Doesn't check that the refresh went through, as it also serves the case where it is refused;
  // the caller looks at the diamonds itself.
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
    // Locks are sent in list order, so the last slot showing its lock stands for all of them.
    game.WaitUntil([] { return Data::Markets().back()->lock; }, "the locks");
  }
};

// Three paid refreshes are made around one locked slot, then the count is raised on the server to
// reach the daily limit.
TEST_F(Market, DiamondRefreshesKeepTheLockedSlotAndCostMoreAfterTheFirstOnes) {
  const auto locked = Data::AdvanceMarkets().front();
  const int64_t lockedId = locked->id;
  SendCommand(CommandType::LOCK_ADVANCE_MARKET_THING, {{kMarketId, lockedId}, {kMarketLock, true}});
  game.WaitUntil([&] { return Data::AdvanceMarketById(lockedId)->lock; }, "the lock");

  // 50 twice, then one step of 25 more.
  for (const int price : {50, 50, 75}) {
    EXPECT_EQ(MarketController::AdvanceRefreshPrice(), price);
    // Taken anew in each round, so each step is checked alone: the three take 50, 50 and 75, or
    // 175 in all.
    const int diamonds = Data::User()->diamond;
    RefreshForDiamonds();
    game.WaitUntil([&] { return Data::User()->diamond == diamonds - price; }, "the refresh");
    ASSERT_TRUE(Data::AdvanceMarketById(lockedId)) << "a locked slot stays";
  }
  EXPECT_EQ(Data::MarketRefreshLog()->advanceRefreshTimes, 3);

  // Lifts the count from 3 to 10 without paying for seven more refreshes. The wait after it lets
  // the client learn of the new count before it is asked again.
  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::MarketRefreshLog>()->advanceRefreshTimes = 10;
  });
  game.Wait(0.3f);
  const int diamonds = Data::User()->diamond;
  RefreshForDiamonds();
  game.See("as often as you can today");
  // The refused refresh must also leave the diamonds as they were.
  EXPECT_EQ(Data::User()->diamond, diamonds);
}

// Refreshes twice, first with every slot locked and unsold, then with one of them sold.
TEST_F(Market, ARefreshNeedsASoldOrUnlockedSlot) {
  game.Advance(std::chrono::hours(5));
  LockAll();
  // This time is the sign of a refresh: it must stay the same after the refused one and differ
  // after the one that goes through.
  const int32_t cooled = Data::MarketRefreshLog()->coolDownStartTime;
  SendCommand(CommandType::REFRESH_MARKET);
  game.Wait(0.3f);
  game.See("Every offer is locked");
  EXPECT_EQ(Data::MarketRefreshLog()->coolDownStartTime, cooled) << "nothing was sent";

  // Buying one makes it refreshable though it stays locked.
  const auto slot = Data::Markets().front();
  // The id is kept because the refresh takes the slot out of the list, and looking the id up
  // afterwards shows that it is gone.
  const int64_t id = slot->id;
  SendCommand(CommandType::BUY_MARKET_THING, {{kMarketId, id}});
  game.WaitUntil([&] { return Data::MarketById(id)->sold; }, "the purchase");
  SendCommand(CommandType::REFRESH_MARKET);
  game.WaitUntil([&] { return Data::MarketRefreshLog()->coolDownStartTime != cooled; },
                 "the refresh");
  EXPECT_FALSE(Data::MarketById(id)) << "the sold slot was replaced";
}

// The client itself must hold back a purchase that the player can't afford, so the test looks for
// the trace a sent request would leave.
TEST_F(Market, ASlotThePlayerCannotPayForIsNotAskedFor) {
  const auto slot = Data::AdvanceMarkets().front();
  const int64_t id = slot->id;
  const std::string currency = slot->needThingId;
  // Paying out exactly what is owned leaves a balance of 0, whichever currency the slot asks for.
  game.server->Edit([&](sandbox::Player& player) { player.Pay(currency, player.Owned(currency)); });
  // Were the request sent, this is what would come back.
  game.server->Refuse(MsgId::ID_BUY_ADVANCE_MARKET_THING, RetCode::SERVER_FAIL);
  game.Wait(0.3f);
  SendCommand(CommandType::BUY_ADVANCE_MARKET_THING, {{kMarketId, id}});
  // A reply that must not come can't be waited for by a condition, so this gives a refusal time to
  // show.
  game.Wait(0.5f);
  EXPECT_FALSE(game.Sees("Server is unavailable now"));
  EXPECT_FALSE(Data::AdvanceMarketById(id)->sold);
}

// Each list draws its own offers whichever tab is shown, also when the first of them comes while
// the other list is shown.
TEST_F(Market, EachListShowsItsOwnOffersWhicheverTabIsShown) {
  game.Open(ViewId::MarketView);
  auto& screen = game.Find<toolkit::Component>("Market");
  // Gathers the ids the cells carry, not the data behind them. As sets, the two sides compare
  // without regard to order.
  const auto listed = [&](const char* name) {
    std::set<int64_t> shown;
    for (auto* cell : screen.GetChild(name).As<toolkit::List>().Rows<shop::market::UIThingItem>()) {
      shown.insert(cell->marketId);
    }
    return shown;
  };
  const auto ids = [](const auto& slots) {
    std::set<int64_t> all;
    for (const auto& slot : slots) all.insert(slot->id);
    return all;
  };
  // The first change touches the advanced list while the ordinary tab is shown; after the tap on
  // n6 the purchase does the reverse.
  const int64_t locked = Data::AdvanceMarkets().front()->id;
  SendCommand(CommandType::LOCK_ADVANCE_MARKET_THING, {{kMarketId, locked}, {kMarketLock, true}});
  game.WaitUntil([&] { return Data::AdvanceMarketById(locked)->lock; }, "the lock");
  game.Wait(0.3f);
  EXPECT_EQ(listed("thingsList"), ids(Data::Markets()));
  EXPECT_EQ(listed("advThingsList"), ids(Data::AdvanceMarkets()));

  game.Tap("n6");
  game.Wait(0.3f);
  const int64_t bought = Data::Markets().front()->id;
  SendCommand(CommandType::BUY_MARKET_THING, {{kMarketId, bought}});
  game.WaitUntil([&] { return Data::MarketById(bought)->sold; }, "the purchase");
  game.Wait(0.3f);
  EXPECT_EQ(listed("advThingsList"), ids(Data::AdvanceMarkets()));
  EXPECT_EQ(listed("thingsList"), ids(Data::Markets()));
}

// Below the castle level of the grand market, only turning to its tab tells so.
TEST_F(Market, TheClosedGrandMarketIsToldOnlyWhenThePlayerTurnsToIt) {
  // Level 99 is out of the player's reach, and the same 99 goes into the expected tip.
  sample::Override("CastleUnlock", R"({"openAdvanceMarket": {"unlockLevel": 99, "show": 1,
                                        "description": "The advanced market"}})");
  const std::string tip = Format(MessageText(MessageKey::Market_unlockAdvance), 99);
  game.Open(ViewId::MarketView);
  const int64_t id = Data::AdvanceMarkets().front()->id;
  // Sent as a bare command, so the advanced list changes under the open view without any tab being
  // tapped.
  SendCommand(CommandType::LOCK_ADVANCE_MARKET_THING, {{kMarketId, id}, {kMarketLock, true}});
  game.WaitUntil([&] { return Data::AdvanceMarketById(id)->lock; }, "the pushed slot");
  game.Wait(0.3f);
  EXPECT_FALSE(game.Sees(tip)) << "a push is no turn of the player's";

  game.Tap("n6");
  game.See(tip);
  EXPECT_TRUE(game.Find<toolkit::List>("thingsList").IsVisible()) << "back on the market";
}

// A shop price of 0 is no price to be cheaper than.
TEST_F(Market, AnOfferIsMarkedCheaperOnlyAgainstAShopPrice) {
  // Picks slots that offer different things. Shop rows are tied to a thing by goodsId, so two
  // slots with the same thing would share both prices and the cases would mix.
  std::vector<Ptr<proto::AdvanceMarket>> slots;
  for (const auto& slot : Data::AdvanceMarkets()) {
    const bool other = std::ranges::none_of(
        slots, [&](const auto& taken) { return taken->thingId == slot->thingId; });
    if (other && !Config::SoulHash().Contains(slot->thingId)) slots.push_back(slot);
  }
  ASSERT_GE(slots.size(), 2u);
  // Builds one shop row for the slot's thing, in which only the key, the thing and oriPrice vary.
  // Doubled braces come out of Format as single ones.
  const auto row = [](const proto::AdvanceMarket& slot, int oriPrice) {
    return Format(R"("{0}": {{"goodsId": "{1}", "price": 1, "oriPrice": {2}, "orderNum": 1,
                 "number": 1, "resourceId": "31000006", "startTime": 0, "endTime": 2145916800,
                 "dailyLimit": 0, "limit": 0, "show": 1, "quickShow": 1}})",
                  slot.id + 1, slot.thingId, oriPrice);
  };
  // The first thing gets a shop price of 0, the second ten times what its slot asks: an offer at
  // 30 would stand against 300.
  sample::Override("Shop", "{" + row(*slots[0], 0) + ", " +
                               row(*slots[1], slots[1]->needThingNumber * 10) + "}");
  game.Open(ViewId::MarketView);
  game.Tap("n6");
  game.Wait(0.5f);
  // Throws when no cell carries the id, so a missing cell fails the test instead of handing back a
  // bad reference.
  const auto cell = [this](int64_t id) -> shop::market::UIThingItem& {
    for (auto* cell : game.Find<toolkit::List>("advThingsList").Rows<shop::market::UIThingItem>()) {
      if (cell->marketId == id) return *cell;
    }
    throw std::runtime_error("no cell of the slot");
  };
  // The two marks exclude each other: the discount shows only against a real shop price, the hot
  // label otherwise.
  EXPECT_FALSE(cell(slots[0]->id).discountGp.IsVisible());
  EXPECT_TRUE(cell(slots[0]->id).hotLabel.IsVisible());
  EXPECT_TRUE(cell(slots[1]->id).discountGp.IsVisible());
  EXPECT_FALSE(cell(slots[1]->id).hotLabel.IsVisible());
}

}  // namespace
}  // namespace torvane
