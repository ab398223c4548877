/*
 * Covers the bag and the shop around it: which goods are offered, how many may still be bought,
 * which speed-ups suit a timer, new marks, pack previews, deposits and the purchase packs. Tables
 * and records are set up first, and SetNow then moves the one clock that the rules read, so a
 * check holds for the last time set before it. StorePacks is the exception that keeps state of its
 * own: its list is filled by Reset, changed by AddItem2ShopDataList and the time tick, and read by
 * the two Pick methods.
 */
#include "rules/bag_common.h"

#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/local_cache.h"
#include "engine/loop.h"
#include "proto/shop.h"
#include "rules/diamond_bank_common.h"
#include "rules/store_packs.h"
#include "tests/rules/row_ids.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace BagCommon;
using test::RowIds;
using Bag = test::StoreTest;

// The loop's clock counts milliseconds, while the tables and records here use seconds.
void SetNow(int64_t seconds) { Inst<engine::Loop>().SetWallClockMs(seconds * 1000); }

TEST_F(Bag, AnOfferIsListedInItsWindowUntilSoldOut) {
  sample::Override("Shop", R"({"a": {"startTime": 100, "endTime": 200, "show": 1, "limit": 5},
                               "hidden": {"startTime": 100, "endTime": 200, "quickShow": 1}})");
  // Both ends of the window belong to it. "hidden" has the same window but lacks "show", so it
  // stays out at 100 and 200 too.
  for (const auto& [now, listed] : {std::pair{99, ""}, {201, ""}, {100, "a"}, {200, "a"}}) {
    SetNow(now);
    EXPECT_EQ(RowIds(GetShopGoods()), listed) << now;
  }
  // The clock still stands at 200, inside the window, so the empty list comes from the five
  // already bought.
  Put(proto::GoodsShopLog{.sid = "a", .totalNumber = 5});
  EXPECT_EQ(RowIds(GetShopGoods()), "");
}

TEST_F(Bag, BothLimitsApply) {
  sample::Override("Shop", R"({"a": {"limit": 10, "dailyLimit": 3}, "b": {"dailyLimit": 3}})");
  EXPECT_EQ(GoodsShopLimitTimes("a"), 3);
  // A missing total limit counts as zero and not as unlimited, and the smaller limit wins.
  EXPECT_EQ(GoodsShopLimitTimes("b"), 0);
  // The 2 bought count against the daily 3 only if the log is from today: 3 - 2 = 1, otherwise the
  // full 3. After 9 of 10 in total one is left either way.
  for (const auto& [total, isToday, left] :
       {std::tuple{9, true, 1}, {9, false, 1}, {2, true, 1}, {2, false, 3}}) {
    Put(proto::GoodsShopLog{.id = 1,
                            .sid = "a",
                            .totalNumber = total,
                            .number = 2,
                            .buyDay = isToday ? GameUtils::TodayUTC() : "20200101"});
    EXPECT_EQ(GoodsShopLimitTimes("a"), left) << total << isToday;
  }
}

TEST_F(Bag, SpeedUpsStopAtTheSizeThatFinishesTheTimer) {
  sample::Override("Goods", R"({"$defaults": {"indirectUseType": "speedup"},
    "300": {"effectValue": 300}, "900": {"effectValue": 900}, "1000": {"effectValue": 1000},
    "3600": {"effectValue": 3600, "indirectUseType": "buildSpeedup"}, "7200": {"effectValue": 7200},
    "28800": {"effectValue": 28800}, "86400": {"effectValue": 86400},
    "horn,drum": {"effectValue": 50, "indirectUseType": "troopSpeedup"}})");
  sample::Override("Shop", R"({"$defaults": {"endTime": 2000000000, "quickShow": 1},
    "a": {"goodsId": "900"}, "b": {"goodsId": "7200"}, "c": {"goodsId": "86400"}})");
  // Goods come from two places: these are owned, and the shop sells 900, 7200 and 86400. The 1000
  // and the drum are neither owned nor sold, so they are missing from the lists below.
  for (const char* gid : {"300", "3600", "28800", "horn"})
    Put(proto::Goods{.gid = gid, .number = 1});

  // Sizes are in ascending order, whether owned or sold. With 3000 seconds left the 3600 is
  // already enough, yet the 7200 is offered as well and the 28800 is not. Healing cannot use the
  // 3600, a building speed-up, so its list runs to 28800. A timer at 0 gets nothing.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"buildSpeedup", 3000, "300 900 3600 7200"},
      {"buildSpeedup", 300, "300 900"},
      {"buildSpeedup", 90000, "300 900 3600 7200 28800 86400"},
      {"healSpeedup", 3000, "300 900 7200 28800"},
      {"troopSpeedup", 1, "horn"},
      {"troopSpeedup", 0, ""},
  };
  for (const auto& [type, left, offered] : cases) {
    EXPECT_EQ(RowIds(GetSpeedUpGoodsList(type, left)), offered) << type << left;
  }
}

TEST_F(Bag, NewMarksClearByTab) {
  sample::Override("Goods", R"({"a,b": {"type": "war"}, "c": {"type": "special"}})");
  Inst<LocalCache>().NewGoodsTipList = {"a", "b", "c", "a"};
  // The list may name a good twice, and each entry counts: a, b and a again.
  EXPECT_EQ(NewGoodsCount("war"), 3);
  ClearNewGoods("war");
  EXPECT_FALSE(IsNewGoods("b"));
  EXPECT_TRUE(IsNewGoods("c"));
}

TEST_F(Bag, APreviewKeepsTheBestOfEachKindInTheFirstsPlace) {
  sample::Override("Goods", R"({"60": {"effectHash": "wood", "effectValue": 60},
    "300,same": {"effectHash": "wood", "effectValue": 300}, "plain": {}})");
  sample::Override("Material", R"({"ore": {"quality": "white", "nextMaterial": "bar"},
    "bar": {"quality": "green"}})");
  sample::Override("TreasurePack", R"({"pack": [{"$rows": 9,
    "thingId": ["60", "ore", "", "plain", "300", "same", "bar", "ore", "hero"]}]})");
  std::vector<std::string> things;
  for (const auto& [key, row] : GetTreasurePackMergeDict("pack")) things.push_back(row->ThingId);
  // The 300 takes the place of the 60, and the equal "same" does not displace it. Bar follows ore
  // in the material chain, so it replaces ore and the later ore changes nothing. The empty id is
  // dropped, while "plain", which has no effect, and "hero", which is in neither table, are kept.
  EXPECT_EQ(things, (std::vector<std::string>{"300", "bar", "plain", "hero"}));
}

TEST_F(Bag, ADepositMaturesAtItsEnd) {
  sample::Override("BasicInterest", R"({"week": {"depositDay": 7}})");
  EXPECT_FALSE(DiamondBankCommon::CanClaim());
  Put(proto::UserPersonalData{.basicInterestId = "week", .depositStartTime = 1000});
  SetNow(1000 + 7 * 86400 - 1);
  EXPECT_EQ(DiamondBankCommon::DiamondLeftTime(), 1);
  EXPECT_FALSE(DiamondBankCommon::CanClaim());
  SetNow(1000 + 7 * 86400);
  // At the end the time left jumps from 1 to -1 without showing 0, so a caller cannot wait for
  // zero.
  EXPECT_EQ(DiamondBankCommon::DiamondLeftTime(), -1);
  EXPECT_TRUE(DiamondBankCommon::CanClaim());
}

// Holds groups with order numbers 9, 5 and 3 and a triggered offer that shares the 5, so that its
// place among equals can be seen.
class Packs : public test::StoreTest {
 protected:
  Packs() {
    sample::Override("PurchaseCategoryIds", R"({"triggerOfferId": "trigger"})");
    sample::Override("PurchaseGroup", R"({"nine": {"orderNum": 9, "countdown": 24},
      "five": {"orderNum": 5}, "three": {"orderNum": 3},
      "offer": {"orderNum": 5, "category": "trigger"}})");
  }

  static Ptr<proto::Store> Store(const char* group, int endTime = 0) {
    return MakePtr(proto::Store{.purchaseGroupId = group, .endTime = endTime});
  }

  StorePacks packs;
};

TEST_F(Packs, ACountdownEndsOnItsMultipleAndRestarts) {
  SetNow(86400 + 10 * 3600);
  ShopData pack(*Store("nine"));
  // The countdown is 24 hours, and it ends on a multiple of that: at ten in the morning, UTC, 14
  // hours or 50400 seconds are left.
  EXPECT_EQ(pack.LeftTime(), 50400);
  EXPECT_EQ(pack.Clone()->LeftTime(), 50401);
  SetNow(2 * 86400);
  // On the multiple itself the next countdown has begun, so the pack shows a full day and is not
  // removed.
  EXPECT_EQ(pack.LeftTime(), 86400);
  EXPECT_FALSE(pack.NeedRemove());
}

TEST_F(Packs, ATriggeredOfferTakesItsPlaceUntilItExpires) {
  const auto offer = MakePtr<ShopData>(*Store("offer", Now() + 5));
  packs.AddItem2ShopDataList(offer, true);
  // Before the first Reset there is no list to insert into, and adding does not create one.
  EXPECT_FALSE(packs.ShopDataList);

  packs.Reset({Store("nine"), Store("unknown"), Store("five"), Store("three")});
  packs.AddItem2ShopDataList(offer, true);
  // The unknown group was dropped, and the offer stands behind "five", whose order number it
  // shares.
  EXPECT_EQ(packs.ShopDataList->at(2), offer);
  EXPECT_EQ(packs.PickTriggered(), offer);

  // The end second itself already counts as expired.
  SetNow(Now() + 5);
  EXPECT_FALSE(packs.PickTriggered());
  packs.ShopDataListTimeTick();
  EXPECT_EQ(packs.ShopDataList->size(), 3);
}

TEST_F(Packs, TheRecommendationChangesWhileThereIsAChoice) {
  packs.Reset({Store("nine"), Store("offer"), Store("five")});
  // A pick differs from the one before while another pack can be chosen. The triggered offer takes
  // no part, which leaves two packs to alternate.
  for (const char* group : {"five", "nine", "five"}) {
    EXPECT_EQ(packs.PickRecommended()->GroupId, group);
  }
  packs.Reset({Store("three")});
  packs.PickRecommended();
  EXPECT_EQ(packs.PickRecommended()->GroupId, "three");
  packs.Reset({});
  EXPECT_FALSE(packs.PickRecommended());
  // Finding nothing to recommend leaves the last icon in place, so it can name a pack that is no
  // longer in the list.
  EXPECT_EQ(packs.RecommendShopIcon->GroupId, "three");
}

}  // namespace
}  // namespace torvane
