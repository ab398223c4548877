/*
 * Plays the market through taps and checks the outcome in the client's data, in the shown rows and
 * in a captured picture. Every test opens the market from its building and waits until offers are
 * present, since an open view does not yet mean a filled list. A purchase or refresh is then
 * awaited through the data it changes, such as a sold flag, a smaller balance or new offer ids.
 * The tests run once per language, with the language handed to the fixture as the test parameter.
 */
#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/registry.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "data/data.h"
#include "engine/draw/bitmap.h"
#include "engine/loop.h"
#include "proto/event_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "shop/market_view.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"
#include "ui/screen.h"
#include "ui/views.h"

namespace torvane {
namespace {

struct MarketJourney : test::GameTest, testing::WithParamInterface<const char*> {
  MarketJourney() : GameTest({.language = GetParam()}) {}

  // Finds an offer by its slot number, not by its place in the list, and returns null when no
  // offer has that number. The list is read anew on each call, so a call after a refresh gives the
  // current offer. The waits test for null first because they may run while the slot is missing.
  static Ptr<proto::AdvanceMarket> Slot(int seq) {
    for (const auto& slot : Data::AdvanceMarkets()) {
      if (slot->seq == seq) return slot;
    }
    return nullptr;
  }
};

TEST_P(MarketJourney, ALockedOfferOutlastsAPaidRefreshAndAnotherIsBought) {
  game.TapBuilding("market");
  ASSERT_TRUE(game.IsOpen(ViewId::MarketView));
  game.WaitUntil([] { return !Data::Markets().empty(); }, "the market's offers");
  game.Tap("n6");
  game.WaitUntil([] { return !Data::AdvanceMarkets().empty(); }, "the grand market's offers");
  game.Wait(0.5f);

  // Rows count from 0 and slots from 1, so row 0 shows slot 1, and row 2 below shows slot 3.
  game.Tap("advThingsList/0/lockButton");
  game.WaitUntil([] { return Slot(1) && Slot(1)->lock; }, "the lock");
  const int64_t locked = Slot(1)->id;
  // The slot numbers survive a refresh, so the old offers are remembered by id.
  std::vector<int64_t> others;
  for (const auto& slot : Data::AdvanceMarkets()) {
    if (slot->seq != 1) others.push_back(slot->id);
  }
  // Read before the tap, so that a lower balance later proves the refresh was paid for.
  const int64_t diamonds = Data::User()->diamond;
  game.Tap("fastRefreshButton");
  // The confirmation is optional here: it is answered if a dialog came up, and otherwise the tap
  // has already done the work.
  if (TopDialog()) game.Tap("yesBtn");
  game.WaitUntil([&] { return Data::User()->diamond < diamonds; }, "the paid refresh");
  game.Wait(0.5f);
  ASSERT_TRUE(Slot(1));
  EXPECT_EQ(Slot(1)->id, locked) << "the locked offer stays";
  // None of the ids seen before may come back in an unlocked slot, not even in a different one.
  for (const auto& slot : Data::AdvanceMarkets()) {
    if (slot->seq != 1) EXPECT_EQ(std::ranges::count(others, slot->id), 0);
  }

  // The third offer is priced in diamonds.
  const auto offer = Slot(3);
  ASSERT_TRUE(offer);
  // The balance check at the end means something only if this offer costs diamonds.
  ASSERT_EQ(offer->needThingId, Config::ResourceIds().DiamondId);
  const int64_t before = Data::User()->diamond;
  game.Tap("advThingsList/2/diamondExBtn");
  if (TopDialog()) game.Tap("yesBtn");
  game.WaitUntil([&] { return Slot(3) && Slot(3)->sold; }, "the bought offer");
  // The price comes from the offer fetched before the purchase. With 500 diamonds and a price of
  // 80, exactly 420 must remain.
  EXPECT_EQ(Data::User()->diamond, before - offer->needThingNumber);
}

// The market's last slot offers the merchant's crate, $2.99, here paid with store tokens.
TEST_P(MarketJourney, TheMerchantsPackIsBoughtAtTheMarketAndStaysThereSold) {
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  // Paying away whatever is owned and then giving three leaves exactly three tokens. A player with
  // seven goes to zero and then to three.
  game.server->Edit([&](sandbox::Player& player) {
    player.Pay(token, player.Owned(token));
    player.Give(token, 3);
  });
  game.TapBuilding("market");
  ASSERT_TRUE(game.IsOpen(ViewId::MarketView));
  game.WaitUntil([] { return !Data::Markets().empty(); }, "the market's offers");
  game.Wait(0.5f);
  Ptr<proto::Market> pack;
  for (const auto& slot : Data::Markets()) {
    // The crate is recognised by its thingId being a key of the purchase groups. If several offers
    // matched, the last would be taken.
    if (Config::PurchaseGroupHash().Contains(slot->thingId)) pack = slot;
  }
  ASSERT_TRUE(pack) << "the merchant's crate is on offer";
  // The id is kept to look the offer up again after the purchase, when its sold flag is checked.
  const int64_t id = pack->id;
  game.See(Config::PurchaseGroupHash()[pack->thingId]->Title);
  // Row indexes start at 0, so with eight offers the last one is row 7.
  game.Tap(Format("thingsList/{0}/purchaseBtn", Data::Markets().size() - 1));
  game.WaitUntil([] { return GetOpenedView(ViewId::PurchasedView) != nullptr; }, "the result");
  const auto tokens = Data::GoodsByGid(token);
  // Goods that are no longer listed count as none left.
  EXPECT_EQ(tokens ? tokens->number : 0, 0) << "paid with the three tokens";
  EXPECT_TRUE(Data::MarketById(id)->sold);
  game.Tap("closeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::MarketView)) << "the market, not the shop";
  // The sold crate must keep its row at the end of the list and lose just its buy button.
  EXPECT_FALSE(game.Find("thingsList")
                   .As<toolkit::List>()
                   .Rows<shop::market::UIThingItem>()
                   .back()
                   ->purchaseBtn.IsVisible());
}

// The crate's golden frame glows round the crate's picture within its card: no light of it runs
// along the card's top, where the card beside it shows bare parchment.
TEST_P(MarketJourney, TheMerchantsCrateGlowsWithinItsCard) {
  game.TapBuilding("market");
  ASSERT_TRUE(game.IsOpen(ViewId::MarketView));
  game.WaitUntil([] { return !Data::Markets().empty(); }, "the market's offers");
  game.Wait(0.7f);  // the glow at its brightest
  const auto rows = game.Find<toolkit::List>("thingsList").Rows<shop::market::UIThingItem>();
  const auto crate =
      std::ranges::find_if(rows, [](const auto& row) { return row->isShowSpecial.Is("true"); });
  ASSERT_NE(crate, rows.end()) << "the merchant's crate is on offer";
  // There must be a row before the crate, or stepping back by one would leave the list.
  ASSERT_GT(crate - rows.begin(), 0);
  const auto& plain = **(crate - 1);  // the card beside it, on the same row
  ASSERT_TRUE(plain.isShowSpecial.Is("false"));
  ASSERT_TRUE((*crate)->normalHolder.GetNode());

  const engine::Bitmap screen = Inst<engine::Loop>().Capture();
  // Bitmap pixels per layout unit. A bitmap 1440 wide over a root 720 wide gives 2, so unit 10
  // falls on pixel 20.
  const float pixels = static_cast<float>(screen.Width()) / toolkit::GetRoot().Width();
  // Within the card, inside its border, from its top to a little above the picture.
  constexpr float kBorder = 4;
  // Collects the pixels of a band across the card, row by row, from 4 units below its top to 8
  // units above its picture. Two bands are equal only if they have the same number of pixels in
  // the same order, so both cards must be laid out alike.
  const auto strip = [&](const shop::market::UIThingItem& card) {
    const Vector2 at = card.LocalToRoot({0, 0});
    const float pictureTop = card.thingIcon.LocalToRoot({0, 0}).y;
    const auto pixel = [&](float units) { return static_cast<int>(std::lround(units * pixels)); };
    std::vector<engine::Pixel> all;
    for (int y = pixel(at.y + kBorder); y < pixel(pictureTop - 8); ++y) {
      for (int x = pixel(at.x + kBorder); x < pixel(at.x + card.Width() - kBorder); ++x) {
        all.push_back(screen.At(x, y));
      }
    }
    return all;
  };
  const auto alongTheCrate = strip(**crate);
  // Two empty bands would compare equal and prove nothing.
  ASSERT_FALSE(alongTheCrate.empty());
  EXPECT_TRUE(alongTheCrate == strip(plain)) << "the crate's card is lit above its picture";
}

// A pack of a resource never costs that resource, refresh after refresh.
TEST_P(MarketJourney, NoPackOfAResourceIsSoldForTheSameResource) {
  game.TapBuilding("market");
  ASSERT_TRUE(game.IsOpen(ViewId::MarketView));
  game.WaitUntil([] { return !Data::Markets().empty(); }, "the market's offers");
  // Six fills are checked, the one present at the start and five refreshed ones. The last refresh
  // is awaited but not inspected.
  for (int fill = 0; fill < 6; ++fill) {
    for (const auto& slot : Data::Markets()) {
      // An offer that names no resource as its price has nothing to compare.
      if (slot->needResourceId.empty()) continue;
      const auto goods = Config::GoodsHash()[slot->thingId];
      ASSERT_TRUE(goods);
      EXPECT_NE(slot->needResourceId, std::string(goods->EffectHash))
          << goods->Name << " in slot " << slot->seq;
    }
    // The first offer's id tells the new fill from the old one, as the list is not empty before
    // the refresh either.
    const int64_t first = Data::Markets().front()->id;
    game.Advance(4h);
    game.Tap("freeRefreshBtn");
    game.WaitUntil([&] { return !Data::Markets().empty() && Data::Markets().front()->id != first; },
                   "the refreshed offers");
  }
}

// Arabic is written from right to left, so the same taps and pixel checks must hold in both
// writing directions.
INSTANTIATE_TEST_SUITE_P(, MarketJourney, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
