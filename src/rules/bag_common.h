// The rules of goods: the diamond shop and the alliance's, the kinds of goods, and which speed-ups
// a dialog offers.
//
//   for (const auto& goods : BagCommon::GetSpeedUpGoodsList("buildSpeedup", secondsLeft)) ...
//
// `gid` names goods and `sid` a shop's row; unknown ones answer as an empty row would. Lists are in
// table order unless a comment says otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "config/indexes.h"

namespace torvane {

namespace config {
struct Shop;
struct TreasurePack;
struct UnionShop;
}  // namespace config

// Which timer a generic speed-up is for.
enum class SubSpeedUpType { NONE = 0, FORGE = 1, TIME_TASK = 2, IDENTIFY = 3 };

namespace BagCommon {

using GoodsList = config::Rows<config::Goods>;

// Shops. The lists hold what is on sale now and not sold out.

config::Rows<config::Shop> GetShopGoods();
// What the quick-buy and speed-up dialogs offer.
config::Rows<config::Shop> GetShopGoodsQuickShow();
config::Rows<config::UnionShop> GetUnionShopGoods();
bool GoodsShopIsLimitBuy(std::string_view sid);
// How many more may be bought now; below 1 for none.
int GoodsShopLimitTimes(std::string_view sid);
bool GoodsShopIsDiscount(std::string_view sid);
bool GoodsShopIsLimitTime(std::string_view sid);
bool GoodsUnionShopIsLimitTime(std::string_view sid);
// Among the quick offers, or in the alliance's shop.
std::vector<std::string> GoodsSellingSids(std::string_view gid, bool isUnionShop = false);
// The quick offers, the highest `OrderNum` first, as the screens that offer goods list them.
std::vector<std::string> GoodsSellingSidsInOrder(std::string_view gid);
bool GoodsIsSelling(std::string_view gid, bool isUnionShop = false);
// The first row for the goods, on sale or not; or null.
Ptr<const config::Shop> GetAnyShopItemByGid(std::string_view gid);

// Kinds of goods.

bool GoodsIsOwned(std::string_view gid);
bool GoodsIsDirectUse(std::string_view gid);
bool GoodsIsBatchUse(std::string_view gid);
bool GoodsIsChest(std::string_view gid);
bool GoodsIsOptionalChest(std::string_view gid);
bool GoodsIsFuseOrigin(std::string_view gid);
bool GoodsIsCityBuff(std::string_view gid);
bool GoodsCanUseAll(const config::Goods& cfgGoods);
// The ids of the goods whose effect names this id.
std::vector<std::string> GoodsSameEffectHash(std::string_view effectHashId);
// Largest first.
GoodsList GetFoodGoodsList();

// Speed-ups. Their type is the goods' IndirectUseType; the generic "speedup" serves every timer but
// no march.

bool SpeedGoodsIsSpecial(std::string_view gid);
bool SpeedTypeCanFastFinish(std::string_view speedUpType,
                            SubSpeedUpType subSpeedUpType = SubSpeedUpType::NONE);
bool CheckGoodsIndirectUseSpeedUp(std::string_view indirectUseType, std::string_view speedUpType);
GoodsList GetSpeedTypeAllGoods(std::string_view speedUpType);
GoodsList GetSpeedTypeOwnedGoods(std::string_view speedUpType);
GoodsList GetSpeedTypeOwnedGoods(const GoodsList& allSpeedTypeGoods);
// The smallest size that finishes the timer by itself, or `leftTime` when none does.
int FindNearTimeInOwned(int leftTime, const GoodsList& ownedSpeedGoodsList);
int FindNearTimeInShop(int leftTime, const GoodsList& allSpeedGoodsList);
// What is owned or on sale; for a timer, nothing larger than the size that finishes it.
GoodsList GetSpeedUpGoodsList(std::string_view speedUpType, int leftTime);

// The marks on new goods, by the bag's tab.

int NewGoodsCount(std::string_view goodsType);
bool IsNewGoods(std::string_view gid);
void ClearNewGoods(std::string_view goodsType);

// What a preview shows of a pack: the best row of each kind of thing.
OrderedMap<std::string, Ptr<const config::TreasurePack>> GetTreasurePackMergeDict(
    std::string_view packId);

}  // namespace BagCommon
}  // namespace torvane
