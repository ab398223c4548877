// The market: six slots that a refresh fills anew, keeping the locked ones. The normal market sells
// for city resources, and its last slot offers the merchant's store pack for real money; it
// refreshes free once its cool-down has run; the advanced market sells for
// diamonds, gold diamonds and hero souls, and may be refreshed early for a rising diamond price.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "proto/event_records.h"
#include "proto/item_records.h"
#include "proto/shop.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

// The price is for the whole lot, not for one piece: buying pays it once and gives thingNumber
// pieces. The currency is left out because it depends on the slot's position and is chosen by the
// callback passed to Fill.
struct Offer {
  const char* thingId;
  int32_t thingNumber;
  int32_t price;
};

// Goods, and what each costs in the market's own currency (a normal offer in a resource other than
// the one it holds).
constexpr std::array kNormalOffers{
    Offer{"30010002", 2, 15'000},  Offer{"30010005", 2, 15'000},  Offer{"30010008", 1, 12'000},
    Offer{"30010011", 1, 12'000},  Offer{"30010001", 10, 8'000},  Offer{"30010004", 10, 8'000},
    Offer{"30010003", 1, 120'000}, Offer{"30010006", 1, 120'000},
};
// Prices count in diamonds or gold diamonds alike; FillAdvance multiplies them by ten for a slot
// that sells for hero souls.
constexpr std::array kAdvanceOffers{
    Offer{"30010003", 1, 90}, Offer{"30010006", 1, 90},  Offer{"30010009", 1, 90},
    Offer{"30010002", 5, 40}, Offer{"30010005", 5, 40},  Offer{"30010011", 3, 30},
    Offer{"30010008", 3, 30}, Offer{"30010001", 20, 20},
};

// Shared by both markets: Slot selects the records to replace and the list to draw from, while
// priceOf sets the currency and price before the slot is stored. Each free position draws on its
// own, so the same goods may turn up in several slots at once.
template <class Slot>
void Fill(Player& player, auto& dice, auto priceOf) {
  const int slots = player.Table<config::Constants>().MarketThingNumber;
  // Both lists are viewed as spans so that one expression can choose between them whatever their
  // lengths.
  const auto& offers = std::is_same_v<Slot, proto::Market> ? std::span<const Offer>(kNormalOffers)
                                                           : std::span<const Offer>(kAdvanceOffers);
  std::vector<int32_t> kept;
  for (const auto& slot : player.All<Slot>()) {
    // A lock protects only goods still for sale. A locked slot that has been sold is removed and
    // drawn again like an unlocked one.
    if (slot->lock && !slot->sold) {
      kept.push_back(slot->seq);
    } else {
      player.Remove(slot);
    }
  }
  for (int32_t seq = 1; seq <= slots; ++seq) {
    // Kept slots hold on to their positions and only the gaps are filled. With six slots and
    // positions 2 and 5 kept, new offers go to 1, 3, 4 and 6.
    if (std::ranges::find(kept, seq) != kept.end()) continue;
    const Offer& offer = offers[dice.Range(0, static_cast<int>(offers.size()))];
    Slot slot{.thingId = offer.thingId, .thingNumber = offer.thingNumber, .seq = seq};
    priceOf(slot, offer, seq);
    player.Add(std::move(slot));
  }
}

// The store pack that only the market sells, or none.
std::string MarketPack(Player& player) {
  // Takes the first group of the category that has purchases behind it, so the order of the table
  // decides when several qualify. An empty result means there is no pack, and FillNormal then
  // treats the last slot like the others.
  const auto& other = player.Table<config::PurchaseCategoryIds>().OtherId;
  const auto& purchases = player.Table<config::Purchase>();
  for (const auto& group : player.Table<config::PurchaseGroup>()) {
    if (group->Category == other && !purchases[group->Id].empty()) return group->Id;
  }
  return "";
}

// Fills the normal market and restarts its cool-down, for the first filling and for later
// refreshes alike.
void FillNormal(Player& player) {
  const auto& ids = player.Table<config::ResourceIds>();
  const std::array resources{ids.FoodId, ids.WoodId, ids.RockId, ids.IronId};
  const std::string pack = MarketPack(player);
  const int last = player.Table<config::Constants>().MarketThingNumber;
  Fill<proto::Market>(player, player.Dice(), [&](proto::Market& slot, const Offer& offer, int seq) {
    if (seq == last && !pack.empty()) {
      // The whole slot is replaced, so the goods that Fill drew for it are dropped and no city
      // resource is asked. seq must be set again here, because Fill finds kept slots by it.
      slot = proto::Market{.thingId = pack, .thingNumber = 1, .seq = seq};
      return;
    }
    // A pack of a resource is paid for with another one: the slot's own, or the next if that is
    // what the pack holds.
    const auto& gives = player.Table<config::Goods>()[offer.thingId]->EffectHash;
    // The position picks the resource: slot 1 asks wood, 2 rock, 3 iron, 4 food, 5 wood again. If
    // slot 4 holds a food pack, pick moves from 0 to 1 and it asks wood. One step is enough, as
    // the four resources differ.
    size_t pick = seq % resources.size();
    if (resources[pick] == gives) pick = (pick + 1) % resources.size();
    slot.needResourceId = resources[pick];
    slot.needResourceNumber = offer.price;
  });
  // The refresh handler relies on this line for its cool-down and sets no time itself. The first
  // filling also passes here, so the first refresh has to wait the full cool-down.
  player.One<proto::MarketRefreshLog>()->coolDownStartTime = player.Now();
}

// Leaves the refresh log alone, unlike FillNormal, because a refresh paid in diamonds must not
// restart the free cool-down. Callers that should restart it do so themselves.
void FillAdvance(Player& player) {
  const auto& ids = player.Table<config::ResourceIds>();
  const std::array currencies{ids.DiamondId, ids.GoldDiamondId, ids.HeroSoulId};
  Fill<proto::AdvanceMarket>(
      player, player.Dice(), [&](proto::AdvanceMarket& slot, const Offer& offer, int seq) {
        // Slot 1 asks gold diamonds, 2 hero souls, 3 diamonds, and so on in turn. An offer priced
        // 90 thus costs 900 in slot 2.
        slot.needThingId = currencies[seq % currencies.size()];
        // Hero souls are worth less than diamonds.
        slot.needThingNumber = slot.needThingId == ids.HeroSoulId ? offer.price * 10 : offer.price;
      });
}

// Prices the refresh about to be made, so it must be called before the counter goes up. The first
// few cost the base price, then each adds a fixed step: with a base of 10, a step of 5 and 3
// initial times, the third costs 10, the fourth 15 and the fifth 20.
int64_t AdvanceRefreshPrice(Player& player) {
  const auto& constants = player.Table<config::Constants>();
  const int64_t next = int64_t{player.One<proto::MarketRefreshLog>()->advanceRefreshTimes} + 1;
  const int64_t base = constants.RefreshAdvanceMarketDiamond;
  if (next <= constants.AdvMktRefreshInitialDiamondTimes) return base;
  return base + int64_t{constants.AdvMktRefreshAddDiamond} *
                    (next - constants.AdvMktRefreshInitialDiamondTimes);
}

// Finds a slot that Fill would replace. It returns null when every slot is locked and unsold, so
// that a refresh which would change nothing is refused before anything is paid, and also when the
// market has no slots yet.
template <class Slot>
Ptr<Slot> Refreshable(Player& player) {
  for (const auto& slot : player.All<Slot>()) {
    if (slot->sold || !slot->lock) return slot;
  }
  return nullptr;
}

}  // namespace

void RegisterMarket(Feature& feature) {
  feature.On(MsgId::ID_INIT_MARKET, [](Player& player) {
    // Only an empty market may be initialised; otherwise this request would be a way round the
    // refresh cool-down.
    Require(player.All<proto::Market>().empty());
    FillNormal(player);
  });
  feature.On(MsgId::ID_INIT_ADVANCE_MARKET, [](Player& player) {
    Require(player.All<proto::AdvanceMarket>().empty());
    FillAdvance(player);
    const auto log = player.One<proto::MarketRefreshLog>();
    log->advanceCoolDownStartTime = player.Now();
  });

  feature.On(MsgId::ID_REFRESH_MARKET, [](Player& player) {
    Require(Refreshable<proto::Market>(player) != nullptr);
    const auto log = player.One<proto::MarketRefreshLog>();
    Require(player.Now() >=
            log->coolDownStartTime + player.Table<config::Constants>().RefreshMarketCoolDown);
    FillNormal(player);
  });

  feature.On(MsgId::ID_REFRESH_ADVANCE_MARKET,
             [](Player& player, const proto::RefreshAdvanceMarketReq& request) {
               Require(Refreshable<proto::AdvanceMarket>(player) != nullptr);
               const auto& constants = player.Table<config::Constants>();
               const auto log = player.One<proto::MarketRefreshLog>();
               if (request.useDiamond) {
                 // The maximum binds only refreshes paid in diamonds. Free ones are held back by
                 // time alone and neither raise the counter nor the price.
                 Require(log->advanceRefreshTimes < constants.AdvMktRefreshMaxTimes);
                 // Must come before the increment, since the price is worked out from the number
                 // of refreshes already made.
                 player.PayDiamonds(AdvanceRefreshPrice(player));
                 log->advanceRefreshTimes++;
               } else {
                 Require(player.Now() >=
                         log->advanceCoolDownStartTime + constants.RefreshAdvanceMarketCoolDown);
                 log->advanceCoolDownStartTime = player.Now();
               }
               FillAdvance(player);
             });

  feature.On(MsgId::ID_LOCK_MARKET_THING,
             [](Player& player, const proto::LockMarketThingReq& request) {
               player.Get<proto::Market>(request.marketId)->lock = request.lock;
             });
  feature.On(MsgId::ID_LOCK_ADVANCE_MARKET_THING,
             [](Player& player, const proto::LockAdvanceMarketThingReq& request) {
               player.Get<proto::AdvanceMarket>(request.marketId)->lock = request.lock;
             });

  feature.On(MsgId::ID_BUY_MARKET_THING,
             [](Player& player, const proto::BuyMarketThingReq& request) {
               const auto slot = player.Get<proto::Market>(request.marketId);
               // A bought slot stays in the list marked as sold until a refresh replaces it, so
               // this check is what stops it from being bought twice.
               Require(!slot->sold);
               if (!slot->needResourceId.empty())
                 player.Pay(slot->needResourceId, slot->needResourceNumber);
               player.Give(slot->thingId, slot->thingNumber);
               slot->sold = true;
             });
  feature.On(MsgId::ID_BUY_ADVANCE_MARKET_THING,
             [](Player& player, const proto::BuyAdvanceMarketThingReq& request) {
               const auto slot = player.Get<proto::AdvanceMarket>(request.marketId);
               Require(!slot->sold);
               if (!slot->needThingId.empty()) player.Pay(slot->needThingId, slot->needThingNumber);
               player.Give(slot->thingId, slot->thingNumber);
               slot->sold = true;
             });
}

}  // namespace torvane::sandbox
