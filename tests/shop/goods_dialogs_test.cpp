/*
 * Checks how the dialogs for using, buying and supplying goods choose their bounds, starting
 * number, list and buttons from the parameters they are opened with, and what a tap then does. The
 * fixture first sets stacks and diamonds on the sandbox server and waits for the client to follow;
 * then it opens a dialog, whose state and labels the tests read straight from the view. Stacks
 * that a test does not set hold 12 packs, which several expected numbers build on. The last test
 * needs no dialog and checks only the order in which rewards are sorted.
 */
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "ui/confirm.h"
#include "ui/cost_confirm.h"
#include "ui/dialogs/batch_use_view.h"
#include "ui/dialogs/buy_goods_view.h"
#include "ui/dialogs/common_reward_view.h"
#include "ui/dialogs/instant_use_view.h"
#include "ui/dialogs/quick_buy_view.h"
#include "ui/dialogs/use_goods_view.h"
#include "ui/param_keys.h"
#include "ui/quick_buy.h"
#include "ui/screen.h"
#include "ui/views.h"

namespace torvane {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr const char* kFood1K = "30010001";
constexpr const char* kFood10K = "30010002";
constexpr const char* kFood150K = "30010003";
constexpr const char* kStamina = "30010020";
constexpr const char* kChest = "30500001";
constexpr const char* kOffer150K = "32010003";  // 100 diamonds

class GoodsDialogs : public test::GameTest {
 protected:
  // Sets the exact size of a stack. Zero removes the record instead of leaving an empty stack, so
  // that Data::GoodsByGid gives null, which is how the tests tell that goods are not owned.
  void SetStack(const std::string& gid, int number) {
    game.server->Edit([=](sandbox::Player& player) {
      if (number == 0) {
        // Nothing happens when the stack is already gone.
        if (const auto stack = player.Find(&proto::Goods::gid, gid)) player.Remove(stack);
      } else {
        player.Ensure(&proto::Goods::gid, gid)->number = number;
      }
    });
    game.Wait(0.2f);
  }

  // Sets the balance itself; it does not add to it.
  void SetDiamonds(int diamonds) {
    game.server->Edit(
        [=](sandbox::Player& player) { player.One<proto::User>()->diamond = diamonds; });
    game.Wait(0.2f);
  }

  // Closes whatever is open first, so that taps reach the new dialog and no state carries over
  // from the last one. That also ends the earlier view, so a reference from a previous call should
  // not be used after the next.
  template <class View>
  View& Open(Params params) {
    CloseAll();
    game.Wait(0.2f);
    View& view = OpenWindow<View>(std::move(params));
    game.Wait(0.2f);
    return view;
  }

  // Keeps the view's own order, so ElementsAre checks which pack comes first as well as the
  // counts.
  static std::vector<std::pair<std::string, int>> Selection(const InstantUseView& view) {
    std::vector<std::pair<std::string, int>> chosen;
    for (const std::string& gid : view.Selection()) chosen.emplace_back(gid, view.CountOf(gid));
    return chosen;
  }
};

// The slider's maximum depends on the stack, the kind of goods and the limits given, and its start
// on the need; the cases below vary these one after another.
TEST_F(GoodsDialogs, BatchUseBoundsFollowTheNeedTheKindAndTheCap) {
  SetStack(kChest, 250);
  SetStack(kStamina, 10);
  struct Case {
    const char* gid;
    Params params;
    int max, start;
  };
  // Without a need, 250 chests are capped at 100 and start there, while food starts at 1 of 12.
  // With a need of 3, stamina stops at 4 although 10 are owned, but food may go up to all 12. A
  // limit of 2 cuts a need of 5 down to 2. The need is passed both as an int and as a long, and
  // both must be understood.
  const Case cases[] = {
      {kChest, {}, 100, 100},
      {kStamina, {{kDemand, true}, {kNeedGoodsNumber, 3}}, 4, 3},
      {kFood10K, {{kDemand, true}, {kNeedGoodsNumber, 3L}}, 12, 3},
      {kFood10K, {{kDemand, true}, {kNeedGoodsNumber, 5}, {kMaxLimit, 2}}, 2, 2},
      {kFood10K, {}, 12, 1},
  };
  for (const Case& c : cases) {
    Params params = c.params;
    // The stack's id is known only at run time, so it is added to a copy of the case's parameters.
    params.Set(kGoodsId, Data::GoodsByGid(c.gid)->id);
    auto& view = Open<BatchUseView>(params);
    EXPECT_EQ(view.UI->numberSlider.MaxNumber(), c.max) << c.gid;
    EXPECT_EQ(view.UseNumber(), c.start) << c.gid;
  }
}

TEST_F(GoodsDialogs, BatchUseSaysWhenTheCountGoesBeyondTheNeed) {
  SetStack(kStamina, 10);
  auto& view = Open<BatchUseView>(
      {{kGoodsId, Data::GoodsByGid(kStamina)->id}, {kDemand, true}, {kNeedGoodsNumber, 3}});
  EXPECT_TRUE(view.UI->isOutNeed.Is("false"));
  // The maximum is 4 for a need of 3, so there is exactly one step beyond the need, and it must
  // bring up the notice.
  view.UI->numberSlider.SetNumber(4);
  EXPECT_TRUE(view.UI->isOutNeed.Is("true"));
  game.See("more than you need");

  // A stack that the bag does not hold leaves the dialog empty, and its button does nothing.
  auto& empty = Open<BatchUseView>({{kGoodsId, 987654L}});
  EXPECT_EQ(empty.UI->numberSlider.MaxNumber(), 0);
  game.Tap("batchUseButton");
  // Using goods closes this dialog, so its staying open shows that the tap did nothing.
  EXPECT_TRUE(game.IsOpen(ViewId::BatchUseView));
}

TEST_F(GoodsDialogs, TheInstantSupplyTakesTheLargestPacksThatDoNotOvershoot) {
  const std::vector<std::string> candidates = {kFood1K, kFood10K, kFood150K};
  // The packs fill the 25,000 lacking, not the 30,000 needed. 150K would overshoot, two of 10K
  // make 20,000, and five of 1K fill the rest.
  auto& exact = Open<InstantUseView>({{kRid, Config::ResourceIds().FoodId},
                                      {kLackNumber, 25'000L},
                                      {kNeedNumber, 30'000L},
                                      {kGidList, candidates}});
  EXPECT_THAT(Selection(exact), ElementsAre(Pair(kFood10K, 2), Pair(kFood1K, 5)));
  EXPECT_EQ(exact.SupplyNumber(), 25'000);

  // Too little for any whole pack: the smallest that closes the gap.
  auto& small = Open<InstantUseView>({{kRid, Config::ResourceIds().FoodId},
                                      {kLackNumber, 500L},
                                      {kNeedNumber, 600L},
                                      {kGidList, candidates}});
  // One pack of 1,000 goes beyond the 500 lacking, which is accepted only because no smaller pack
  // exists.
  EXPECT_THAT(Selection(small), ElementsAre(Pair(kFood1K, 1)));

  // More than all together: everything, and the line stays red.
  auto& all = Open<InstantUseView>({{kRid, Config::ResourceIds().FoodId},
                                    {kLackNumber, 9'000'000L},
                                    {kNeedNumber, 9'000'000L},
                                    {kGidList, candidates}});
  // Twelve of each pack make 1,932,000, well short of the 9,000,000 lacking.
  EXPECT_EQ(all.SupplyNumber(), 12 * (1'000 + 10'000 + 150'000));
  EXPECT_THAT(all.UI->goodsNeedLabel.GetText(), testing::HasSubstr("[color=warning]"));
  EXPECT_THAT(all.UI->goodsNeedLabel.GetText(), testing::EndsWith("/9,000,000"));
  // In Arabic the need comes first, as every count against its limit reads there.
  Inst<LocaleManager>().SetLanguage("ar");
  // The view is opened anew after the change of language, so its label is built in Arabic from the
  // start.
  auto& arabic = Open<InstantUseView>({{kRid, Config::ResourceIds().FoodId},
                                       {kLackNumber, 9'000'000L},
                                       {kNeedNumber, 9'000'000L},
                                       {kGidList, candidates}});
  EXPECT_THAT(arabic.UI->goodsNeedLabel.GetText(), testing::StartsWith("9,000,000/"));
}

TEST_F(GoodsDialogs, TappingAPackUsesOneFewerAndTheLastClosesTheDialog) {
  // With only the 1,000 pack to choose from, a lack of 2,000 selects exactly two, one for each tap
  // below.
  auto& view = Open<InstantUseView>({{kRid, Config::ResourceIds().FoodId},
                                     {kLackNumber, 2'000L},
                                     {kNeedNumber, 2'000L},
                                     {kGidList, std::vector<std::string>{kFood1K}}});
  ASSERT_THAT(Selection(view), ElementsAre(Pair(kFood1K, 2)));
  game.Tap("goodsList/0");
  EXPECT_THAT(Selection(view), ElementsAre(Pair(kFood1K, 1)));
  // The supply follows the selection down, from 2,000 to 1,000.
  EXPECT_EQ(view.SupplyNumber(), 1'000);
  game.See("x1");
  game.Tap("goodsList/0");
  game.Wait(0.2f);
  // The second tap leaves nothing selected, and an empty selection closes the dialog.
  EXPECT_FALSE(game.IsOpen(ViewId::InstantUseView));
}

TEST_F(GoodsDialogs, BuyingIsBoundedByTheDiamondsAndPresetToTheNeed) {
  SetDiamonds(50);
  auto& poor = Open<BuyGoodsView>({{kSid, kOffer150K}});
  // 50 diamonds do not pay for one pack at 100, yet the maximum stays at 1 rather than falling to
  // 0.
  EXPECT_EQ(poor.MaxNumber(), 1);
  SetDiamonds(550);
  auto& rich = Open<BuyGoodsView>({{kSid, kOffer150K}, {kNeedGoodsNumber, 7}});
  // 550 diamonds pay for five packs at 100, rounded down. The need of 7 is cut to that, and the
  // button shows the total, 5 × 100 = 500.
  EXPECT_EQ(rich.MaxNumber(), 5);
  EXPECT_EQ(rich.BuyNumber(), 5);
  EXPECT_EQ(rich.UI->buyButton.label.GetText(), "500");
  auto& none = Open<BuyGoodsView>({{kSid, kOffer150K}, {kNeedGoodsNumber, 0}});
  // A need of 0 still presets one pack.
  EXPECT_EQ(none.BuyNumber(), 1);
}

TEST_F(GoodsDialogs, TheQuickBuyListsTheSupplyThenOwnedGoodsThenOffers) {
  game.server->Edit([](sandbox::Player& player) { player.One<proto::City>()->food = 0; });
  // Without a stack of its own, the 150K pack can appear only through its offer. The wait in
  // SetStack also gives the food edit above time to arrive.
  SetStack(kFood150K, 0);
  UICommon::OpenQuickBuyView(Config::ResourceIds().FoodId, 5'000);
  game.Wait(0.3f);
  const auto view = GetCurrentView<QuickBuyView>();
  ASSERT_TRUE(view);
  // The four rows are the supply, the two packs still owned, and one offer. Goods rows are keyed
  // by gid, but an offer's row by its id in the shop.
  ASSERT_EQ(view->Keys().size(), 4u);
  EXPECT_EQ(view->EntryOf(0), QuickBuyView::INSTANT_USE);
  EXPECT_EQ(view->Keys()[1], kFood1K);
  EXPECT_EQ(view->Keys()[2], kFood10K);
  EXPECT_EQ(view->EntryOf(3), QuickBuyView::OFFER);
  EXPECT_EQ(view->Keys()[3], kOffer150K);
  // The city holds no food, so the whole 5,000 is lacking.
  EXPECT_EQ(view->LackNumber(), 5'000);

  // Once the need is met elsewhere, the line turns neutral and the supply goes.
  game.server->Edit([](sandbox::Player& player) { player.One<proto::City>()->food = 6'000; });
  game.Wait(0.3f);
  // The same open view follows the change on the server: 6,000 covers the 5,000, and the first row
  // is now an owned pack.
  EXPECT_EQ(view->EntryOf(0), QuickBuyView::GOODS);
  EXPECT_THAT(view->UI->goodsNeedLabel.GetText(), testing::HasSubstr("[color=text]"));
}

TEST_F(GoodsDialogs, OnlyBuyingListsOwnedGoodsThroughTheirOffers) {
  game.server->Edit([](sandbox::Player& player) { player.One<proto::City>()->food = 0; });
  UICommon::OpenQuickBuyOnlyView(Config::ResourceIds().FoodId, 5'000);
  game.Wait(0.3f);
  const auto view = GetCurrentView<QuickBuyView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->EntryOf(0), QuickBuyView::INSTANT_USE);
  // Row 0 is the instant supply, checked above. The rest must be offers, even for packs the player
  // owns, which the ordinary quick buy lists as goods.
  for (size_t i = 1; i < view->Keys().size(); ++i) EXPECT_EQ(view->EntryOf(i), QuickBuyView::OFFER);
}

TEST_F(GoodsDialogs, UseGoodsOffersToUseToBuyOrNothing) {
  auto& owned = Open<UseGoodsView>({{kTargetId, kFood1K}});
  EXPECT_TRUE(owned.UI->buttonControlPage.Is("haveGoods"));
  EXPECT_EQ(owned.Background(), BackgroundOption::WINDOW);
  EXPECT_EQ(owned.UI->actionButton.GetText(), "OK");

  // With the stack gone, the dialog turns from using to buying, at the offer's price of 100
  // diamonds.
  SetStack(kFood150K, 0);
  auto& onSale = Open<UseGoodsView>({{kTargetId, kFood150K}});
  EXPECT_TRUE(onSale.UI->buttonControlPage.Is("haveNoGoods"));
  EXPECT_EQ(onSale.Background(), BackgroundOption::DIAMOND);
  game.See("100");
  const int diamonds = Data::User()->diamond;
  game.Tap("buyAndUseButton");
  // The confirmation depends on the player's settings, so it is answered only if it appears.
  if (TopDialog()) game.Tap("yesBtn");
  // The stack was removed above, so a record here can only come from this purchase.
  game.WaitUntil([] { return Data::GoodsByGid(kFood150K) != nullptr; }, "the bought goods");
  EXPECT_EQ(Data::User()->diamond, diamonds - 100);
  game.Wait(0.3f);
  EXPECT_FALSE(game.IsOpen(ViewId::UseGoodsView));

  // Without the diamonds, nothing is sent.
  SetStack(kFood150K, 0);
  SetDiamonds(10);
  Open<UseGoodsView>({{kTargetId, kFood150K}});
  game.Tap("buyAndUseButton");
  game.See("Not enough diamonds.");
  EXPECT_FALSE(Data::GoodsByGid(kFood150K));
  EXPECT_TRUE(game.IsOpen(ViewId::UseGoodsView));

  // Several needed: the many-use row, whatever is owned, and its tap runs the caller's action.
  int used = 0;
  // This pack is owned, as the first dialog showed, so it is the need of 20 that selects this
  // page.
  auto& many = Open<UseGoodsView>(
      {{kTargetId, kFood1K}, {kNeedNum, 20}, {kAction, Action{RunOwner(), [&] { ++used; }}}});
  EXPECT_TRUE(many.UI->buttonControlPage.Is("haveNoGoods"));
  game.See("×20");
  game.Tap("useManyButton");
  EXPECT_EQ(used, 1);
}

// An offer priced in gold diamonds is paid from them: a player without diamonds is not turned
// away with their shortage, and one without the gold hears of it from the server.
TEST_F(GoodsDialogs, AnOfferInGoldDiamondsIsNotMeasuredAgainstDiamonds) {
  SetDiamonds(0);
  game.server->Edit([](sandbox::Player& player) { player.One<proto::User>()->goldDiamond = 500; });
  game.Wait(0.2f);
  int paid = 0;
  // The callback stands in for the purchase and only counts: paid goes to 1 when the payment is
  // let through, and no gold is spent yet.
  UICommon::ConfirmPayment(CostConfirmType::BUY, 100, {RunOwner(), [&] { ++paid; }},
                           Config::ResourceIds().GoldDiamondId);
  if (TopDialog()) game.Tap("yesBtn");
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(game.Sees("Not enough diamonds."));

  // In diamonds, the shortage stops it before anything is asked or sent.
  UICommon::ConfirmPayment(CostConfirmType::BUY, 100, {RunOwner(), [&] { ++paid; }},
                           Config::ResourceIds().DiamondId);
  game.See("Not enough diamonds.");
  // The count has not moved, so the callback was not run a second time.
  EXPECT_EQ(paid, 1);

  // The use-goods dialog buys its goods the same way, from the chest's offer in gold.
  constexpr const char* kChoice = "30500002";
  // The dialog is given only the chest's gid and finds this offer through its goodsId. The
  // resourceId sets the currency, gold diamonds here.
  sample::Override("Shop", R"({"32900003": {"goodsId": "30500002", "resourceId": "31000019",
                                            "price": 100, "show": 1, "number": 1,
                                            "startTime": 0, "endTime": 2145916800}})");
  // The chest must not be owned, or the dialog would offer to use it and the wait for a bought one
  // would end at once.
  SetStack(kChoice, 0);
  CloseAll();
  Open<UseGoodsView>({{kTargetId, kChoice}});
  game.Tap("buyAndUseButton");
  if (TopDialog()) game.Tap("yesBtn");
  game.WaitUntil([&] { return Data::GoodsByGid(kChoice) != nullptr; }, "the goods bought in gold");
  // 500 - 100 = 400: only this purchase was charged, as the confirmations above ran nothing but
  // the counter.
  EXPECT_EQ(Data::User()->goldDiamond, 400);
  EXPECT_EQ(Data::User()->diamond, 0);

  // Without the gold, the server's refusal is shown and the dialog stays.
  game.server->Edit([](sandbox::Player& player) { player.One<proto::User>()->goldDiamond = 0; });
  // Removes the chest just bought, and its wait also covers the edit of the gold above.
  SetStack(kChoice, 0);
  Open<UseGoodsView>({{kTargetId, kChoice}});
  game.Tap("buyAndUseButton");
  if (TopDialog()) game.Tap("yesBtn");
  game.See("Not enough gold diamonds.");
  EXPECT_FALSE(Data::GoodsByGid(kChoice));
  EXPECT_TRUE(game.IsOpen(ViewId::UseGoodsView));
}

TEST_F(GoodsDialogs, RewardsShowSoldiersThenResourcesThenTheRest) {
  const auto& ids = Config::ResourceIds();
  const std::string soldier = Config::SoldierHash().Keys().front();
  // The kinds are mixed on purpose. kFood1K is a pack that holds food, not the resource itself, so
  // it belongs with the rest at the end.
  const std::vector<proto::ThingInfo> given = {{.tid = kFood1K},
                                               {.tid = ids.FoodId},
                                               {.tid = soldier},
                                               {.tid = ids.WoodId},
                                               {.tid = ids.DiamondId}};
  std::vector<std::string> order;
  for (const auto& thing : CommonRewardView::Sort(given, "")) order.push_back(thing.tid);
  EXPECT_THAT(order, ElementsAre(soldier, ids.FoodId, ids.WoodId, ids.DiamondId, kFood1K));

  // By the first appearance of each in the pack: 30020002, 30010001 ("39000003").
  order.clear();
  const std::vector<proto::ThingInfo> packed = {
      {.tid = "40000099"}, {.tid = kFood1K}, {.tid = "30020002"}};
  // Given a pack's id, the sorting follows the pack's contents instead of the kinds. 40000099
  // comes first in the input but is not among the pack's things, so it ends up last.
  for (const auto& thing : CommonRewardView::Sort(packed, "39000003")) order.push_back(thing.tid);
  EXPECT_THAT(order, ElementsAre("30020002", kFood1K, "40000099"));
}

}  // namespace
}  // namespace torvane
