/*
 * Answers questions about goods from the config tables, the shop's purchase log and the clock,
 * read afresh on each call; the only state changed here is the local list of new-goods marks. Shop
 * questions come down to the sale window and the purchase limits, which the listing, selling and
 * speed-up functions share. The speed-up list takes the goods that fit a timer and bounds their
 * size, separately for owned goods and for those on sale. The pack preview folds a pack's rows
 * into groups in table order and keeps one row for each.
 */
#include "rules/bag_common.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "rules/blacksmith_common.h"
#include "rules/lists.h"
#include "rules/qualities.h"
#include "rules/things.h"

namespace torvane::BagCommon {
namespace {

// The generic "speedup" does not serve these types, and GetSpeedUpGoodsList puts no bound on their
// size.
constexpr std::string_view kMarchSpeedUps[] = {"troopSpeedup", "rallyTroopSpeedup",
                                               "digTreasureSpeedup"};
// SpeedTypeCanFastFinish accepts these whatever the subtype is.
constexpr std::string_view kQueueSpeedUps[] = {"buildSpeedup", "researchSpeedup", "trainSpeedup",
                                               "healSpeedup"};

const config::Goods& Goods(std::string_view gid) { return *Config::GoodsHash()[gid]; }

// Goods without an effect value count as size 0.
int SizeOf(const Ptr<const config::Goods>& goods) { return goods->EffectValue.value_or(0); }

template <class Offer>
bool IsInWindow(const Offer& offer) {
  // Both ends are included, so an offer is still on sale in the second of its EndTime.
  const int now = GameUtils::NowUTC();
  return offer.StartTime <= now && now <= offer.EndTime;
}

// `flag` is the row's Show or QuickShow, so an offer can be listed in one place and not in the
// other. The count of remaining purchases is asked only of limited offers: for an unlimited one it
// would come out below 1 and hide it as sold out.
bool IsListed(const config::Shop& offer, int flag) {
  if (flag != 1 || !IsInWindow(offer)) return false;
  return !GoodsShopIsLimitBuy(offer.Id) || GoodsShopLimitTimes(offer.Id) >= 1;
}

using PackRow = Ptr<const config::TreasurePack>;
using PackGroups = std::vector<std::pair<std::string, PackRow>>;

// Things that are neither goods nor materials form groups of their own.
std::string GroupKey(const std::string& thingId) {
  const auto& goods = Goods(thingId);
  if (!goods.EffectHash.empty()) return goods.EffectHash;
  return goods.IndirectUseType.empty() ? thingId : goods.IndirectUseType;
}

// For a material of the same chain as a kept one: whether it is the better of the two.
std::optional<bool> Outranks(const std::string& thingId, const std::string& keptId) {
  const auto& materials = Config::MaterialHash();
  // The kept id is a group's key and may be an effect or a use type, so it has to be looked up as
  // a material before the chains are compared.
  if (materials.Contains(keptId) && BlacksmithCommon::IsSameTypeMaterial(thingId, keptId)) {
    return UICommon::GetQualityGrade(materials[keptId]->Quality) <
           UICommon::GetQualityGrade(materials[thingId]->Quality);
  }
  const auto& gems = Config::GemHash();
  if (gems.Contains(keptId) && BlacksmithCommon::IsSameTypeGem(thingId, keptId)) {
    return gems[keptId]->Level < gems[thingId]->Level;
  }
  // No value means that the two are not of one chain, and Merge goes on to the next group.
  return std::nullopt;
}

// A row joins the group with its own key, or the group of a material from the same chain, or else
// opens a new group at the end. In the first two cases it takes over only if it is strictly
// better, so the earlier row wins a tie. Two speed-ups of 60 and 300 that share a key leave the
// 300, in the place where the 60 stood.
void Merge(PackGroups& groups, const PackRow& row) {
  const std::string& id = row->ThingId;
  const std::string key = GroupKey(id);
  const auto& goods = Config::GoodsHash();
  const auto same = std::ranges::find(groups, key, &PackGroups::value_type::first);
  if (same != groups.end()) {
    // A row whose key is its own id has no size to compare, so the row already kept stays.
    if (key != id && SizeOf(goods[same->second->ThingId]) < SizeOf(goods[id])) same->second = row;
    return;
  }
  if (!goods.Contains(id) && Config::MaterialHash().Contains(id)) {
    for (auto& group : groups) {
      const auto better = Outranks(id, group.first);
      if (!better) continue;
      // The key changes together with the row, because later materials are compared with the key
      // and must meet the better one.
      if (*better) group = {id, row};
      return;
    }
  }
  groups.emplace_back(key, row);
}

}  // namespace

config::Rows<config::Shop> GetShopGoods() {
  return Where(Config::ShopHash(), [](const auto& offer) { return IsListed(*offer, offer->Show); });
}

config::Rows<config::Shop> GetShopGoodsQuickShow() {
  return Where(Config::ShopHash(),
               [](const auto& offer) { return IsListed(*offer, offer->QuickShow); });
}

config::Rows<config::UnionShop> GetUnionShopGoods() {
  return Where(Config::UnionShopHash(), [](const auto& offer) { return IsInWindow(*offer); });
}

bool GoodsShopIsLimitBuy(std::string_view sid) {
  const auto& offer = *Config::ShopHash()[sid];
  return offer.Limit >= 1 || offer.DailyLimit > 0;
}

// The smaller of what is left over the whole offer and what is left today. With Limit 10,
// DailyLimit 3, 9 bought in all and 1 of them today, 1 is left in all and 2 today, so the answer
// is 1.
int GoodsShopLimitTimes(std::string_view sid) {
  const auto& offer = *Config::ShopHash()[sid];
  int64_t inAll = offer.Limit;
  int64_t today = offer.DailyLimit > 0 ? offer.DailyLimit : offer.Limit;
  if (const auto log = Data::GoodsShopLogBySid(sid)) {
    inAll -= log->totalNumber;
    // The log's `number` belongs to its buyDay; on another day it is ignored and the whole daily
    // allowance is open again.
    if (offer.DailyLimit > 0 && log->buyDay == GameUtils::TodayUTC()) today -= log->number;
  }
  return Saturate<int>(std::min(today, inAll));
}

bool GoodsShopIsDiscount(std::string_view sid) {
  const auto& offer = *Config::ShopHash()[sid];
  return offer.Price < offer.OriPrice;
}

// The start time alone marks an offer as limited in time; EndTime is not looked at.
bool GoodsShopIsLimitTime(std::string_view sid) { return Config::ShopHash()[sid]->StartTime > 0; }

bool GoodsUnionShopIsLimitTime(std::string_view sid) {
  return Config::UnionShopHash()[sid]->StartTime > 0;
}

std::vector<std::string> GoodsSellingSids(std::string_view gid, bool isUnionShop) {
  std::vector<std::string> sids;
  if (isUnionShop) {
    for (const auto& offer : Config::UnionShopHash()) {
      if (offer->GoodsId == gid && IsInWindow(*offer)) sids.push_back(offer->Id);
    }
  } else {
    for (const auto& offer : Config::ShopHash()) {
      // QuickShow decides here, not Show, so goods listed only on the shop's own page do not count
      // as selling. GoodsIsSelling and the speed-up lists follow from this.
      if (offer->GoodsId == gid && IsListed(*offer, offer->QuickShow)) sids.push_back(offer->Id);
    }
  }
  return sids;
}

std::vector<std::string> GoodsSellingSidsInOrder(std::string_view gid) {
  auto sids = GoodsSellingSids(gid);
  // Offers with an equal OrderNum keep their table order, as the sort is stable.
  std::ranges::stable_sort(sids, std::greater{}, [](const std::string& sid) {
    return Config::ShopHash()[sid]->OrderNum;
  });
  return sids;
}

bool GoodsIsSelling(std::string_view gid, bool isUnionShop) {
  return !GoodsSellingSids(gid, isUnionShop).empty();
}

Ptr<const config::Shop> GetAnyShopItemByGid(std::string_view gid) {
  return FirstWhere(Config::ShopHash(), [gid](const auto& offer) { return offer->GoodsId == gid; });
}

bool GoodsIsOwned(std::string_view gid) { return UICommon::GetGoodsOwnCount(gid) > 0; }

bool GoodsIsDirectUse(std::string_view gid) { return !Goods(gid).DirectUseType.empty(); }

bool GoodsIsBatchUse(std::string_view gid) {
  const auto& goods = Goods(gid);
  // The flag alone is not enough: the goods must also have a direct or an indirect use.
  return goods.BatchUse == 1 && (GoodsIsDirectUse(gid) || !goods.IndirectUseType.empty());
}

bool GoodsIsChest(std::string_view gid) {
  const auto& goods = Goods(gid);
  // The suffix also matches "optionalChest", so whatever GoodsIsOptionalChest accepts is a chest
  // here too.
  return goods.DirectUseType == "chest" || goods.IndirectUseType.ends_with("Chest");
}

bool GoodsIsOptionalChest(std::string_view gid) {
  return Goods(gid).IndirectUseType == "optionalChest";
}

bool GoodsIsFuseOrigin(std::string_view gid) {
  // The use type has to be backed by a row in the fuse table, otherwise there is nothing to fuse
  // into.
  return Goods(gid).IndirectUseType == "fuseThing" && Config::GoodsFuseThingHash().Contains(gid);
}

bool GoodsIsCityBuff(std::string_view gid) {
  const auto& goods = Goods(gid);
  return goods.DirectUseType == "buff" || goods.IndirectUseType == "protect" ||
         goods.IndirectUseType == "antiScout";
}

bool GoodsCanUseAll(const config::Goods& cfgGoods) {
  const auto& ids = Config::ResourceIds();
  const std::string_view currencies[] = {ids.VipPointId, ids.HeroSoulId, ids.DragonSoulId,
                                         ids.ObsidianId, ids.ElvenArrowId};
  return !cfgGoods.EffectHash.empty() && HasItem(currencies, cfgGoods.EffectHash);
}

std::vector<std::string> GoodsSameEffectHash(std::string_view effectHashId) {
  std::vector<std::string> gids;
  for (const auto& goods : Config::GoodsHash()) {
    if (!goods->EffectHash.empty() && Contains(goods->EffectHash, effectHashId)) {
      gids.push_back(goods->Id);
    }
  }
  return gids;
}

GoodsList GetFoodGoodsList() {
  GoodsList food = Where(Config::GoodsHash(), [](const auto& goods) {
    return goods->DirectUseType == "thing" && goods->EffectHash == Config::ResourceIds().FoodId;
  });
  std::ranges::stable_sort(food, std::greater(), SizeOf);
  return food;
}

bool SpeedGoodsIsSpecial(std::string_view gid) {
  const auto& type = Goods(gid).IndirectUseType;
  return HasItem(kQueueSpeedUps, type) || HasItem(kMarchSpeedUps, type);
}

bool SpeedTypeCanFastFinish(std::string_view speedUpType, SubSpeedUpType subSpeedUpType) {
  // Forging and timed tasks pass whatever the type; NONE and IDENTIFY leave the decision to the
  // type.
  return subSpeedUpType == SubSpeedUpType::FORGE || subSpeedUpType == SubSpeedUpType::TIME_TASK ||
         HasItem(kQueueSpeedUps, speedUpType);
}

bool CheckGoodsIndirectUseSpeedUp(std::string_view indirectUseType, std::string_view speedUpType) {
  // "speedup" fits "buildSpeedup" but not "troopSpeedup", while "trainSpeedup" fits only itself.
  return indirectUseType == speedUpType ||
         (indirectUseType == "speedup" && !HasItem(kMarchSpeedUps, speedUpType));
}

GoodsList GetSpeedTypeAllGoods(std::string_view speedUpType) {
  return Where(Config::GoodsHash(), [speedUpType](const auto& goods) {
    return CheckGoodsIndirectUseSpeedUp(goods->IndirectUseType, speedUpType);
  });
}

GoodsList GetSpeedTypeOwnedGoods(std::string_view speedUpType) {
  return GetSpeedTypeOwnedGoods(GetSpeedTypeAllGoods(speedUpType));
}

GoodsList GetSpeedTypeOwnedGoods(const GoodsList& allSpeedTypeGoods) {
  return Where(allSpeedTypeGoods, [](const auto& goods) { return GoodsIsOwned(goods->Id); });
}

// For 500 seconds left and sizes 300, 600 and 3600, both 600 and 3600 are enough and 600 is
// returned. With only the 300 the result is 500, which as an upper bound still lets the 300
// through.
int FindNearTimeInOwned(int leftTime, const GoodsList& ownedSpeedGoodsList) {
  const GoodsList enough = Where(
      ownedSpeedGoodsList, [leftTime](const auto& goods) { return SizeOf(goods) >= leftTime; });
  return enough.empty() ? leftTime : SizeOf(std::ranges::min(enough, {}, SizeOf));
}

int FindNearTimeInShop(int leftTime, const GoodsList& allSpeedGoodsList) {
  const auto isSelling = [](const auto& goods) { return GoodsIsSelling(goods->Id); };
  return FindNearTimeInOwned(leftTime, Where(allSpeedGoodsList, isSelling));
}

GoodsList GetSpeedUpGoodsList(std::string_view speedUpType, int leftTime) {
  if (leftTime <= 0) return {};
  const GoodsList all = GetSpeedTypeAllGoods(speedUpType);
  const bool isMarch = HasItem(kMarchSpeedUps, speedUpType);
  // The bounds are kept apart so that a large owned item does not widen the offer from the shop.
  // With 500 left, 300 and 3600 owned and 600 on sale, the owned bound is 3600 and the shop bound
  // 600, and all three are listed; another 3600 on sale but not owned would be left out.
  const int ownedBound = FindNearTimeInOwned(leftTime, GetSpeedTypeOwnedGoods(all));
  const int shopBound = FindNearTimeInShop(leftTime, all);
  return Where(all, [&](const auto& goods) {
    // Owned goods are judged by the owned bound alone, even when they are also on sale.
    if (GoodsIsOwned(goods->Id)) return isMarch || SizeOf(goods) <= ownedBound;
    return GoodsIsSelling(goods->Id) && (isMarch || SizeOf(goods) <= shopBound);
  });
}

int NewGoodsCount(std::string_view goodsType) {
  return static_cast<int>(std::ranges::count(Inst<LocalCache>().NewGoodsTipList, goodsType,
                                             [](const auto& gid) { return Goods(gid).Type; }));
}

bool IsNewGoods(std::string_view gid) { return HasItem(Inst<LocalCache>().NewGoodsTipList, gid); }

void ClearNewGoods(std::string_view goodsType) {
  // Removes the marks of one type from the shared list in place, so NewGoodsCount and IsNewGoods
  // see the change at once.
  std::erase_if(Inst<LocalCache>().NewGoodsTipList,
                [goodsType](const auto& gid) { return Goods(gid).Type == goodsType; });
}

OrderedMap<std::string, PackRow> GetTreasurePackMergeDict(std::string_view packId) {
  // Groups are gathered in a vector because a merge can change a group's key while it keeps its
  // position; the map is filled once the keys are final.
  PackGroups groups;
  for (const auto& row : Config::TreasurePackHashList()[packId]) {
    if (!row->ThingId.empty()) Merge(groups, row);
  }
  OrderedMap<std::string, PackRow> merged;
  for (const auto& [key, row] : groups) merged[key] = row;
  return merged;
}

}  // namespace torvane::BagCommon
