// Packs bought for real money: the packs on offer, and the verification of each payment. A payment
// counts only when the sandbox can tell it is real: a receipt of the desktop store that it has not
// seen before, purchase tokens that it takes itself, or a channel's payment that it has recorded.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/mail.h"
#include "config/tables/purchases.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/item_records.h"
#include "proto/login.h"
#include "proto/shop.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/rewards.h"
#include "sandbox/goods.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

constexpr int32_t kDay = 24 * 60 * 60;
constexpr char kStores[] = "purchase/stores";
constexpr char kTransactions[] = "purchase/transactions";
constexpr char kChannelOrders[] = "purchase/channelOrders";

Shelf<proto::Store>& Stores(Player& player) { return player.Kept<proto::Store>(kStores); }

std::vector<Ptr<proto::Store>> AllStores(Player& player) {
  std::vector<Ptr<proto::Store>> stores;
  for (const auto& store : Stores(player).All()) stores.push_back(MakePtr<proto::Store>(*store));
  return stores;
}

// The first row of the table, group by group, that sells the product; and its group.
std::pair<Ptr<const config::Purchase>, std::string> FindRow(Player& player,
                                                            const std::string& key) {
  const auto& table = player.Table<config::Purchase>();
  for (const std::string& group : table.Keys()) {
    for (const auto& row : table[group]) {
      if (row->PurchaseKey == key) return {row, group};
    }
  }
  return {nullptr, ""};
}

bool Listed(const std::string& list, const std::string& entry) {
  return ("," + list + ",").find("," + entry + ",") != std::string::npos;
}

Ptr<proto::DailyLog> Today(Player& player) {
  const auto log = player.One<proto::DailyLog>();
  if (log->recordDay != player.Today()) *log = proto::DailyLog{.recordDay = player.Today()};
  return log;
}

// Whether the payment behind the receipt is real, and not delivered before.
RetCode CheckReceipt(Player& player, const proto::OrvelPurchaseVerifyReq& request,
                     const config::Purchase& row) {
  if (request.receipt == R"({"Store":"token"})") {
    const auto& tokenId = player.Table<config::GoodsIds>().PurchaseTokenId;
    // A token pays one dollar and is never split, as the client's buy buttons quote it.
    const int64_t price = CeilToInt(row.Price);
    if (player.Owned(tokenId) < price) return RetCode::PURCHASE_INVALID;
    player.Pay(tokenId, price);
    return RetCode::SUCCESS;
  }
  // A channel's payment is delivered only once the channel has reported it to the server.
  if (request.receipt == "NotNeed") {
    std::string& orders = player.Note(kChannelOrders);
    if (!Listed(orders, request.purchaseKey)) return RetCode::PURCHASE_INVALID;
    orders = ("," + orders + ",");
    orders.replace(orders.find("," + request.purchaseKey + ","), request.purchaseKey.size() + 1,
                   "");
    orders = orders.substr(1, orders.size() > 1 ? orders.size() - 2 : 0);
    return RetCode::SUCCESS;
  }
  const auto receipt = Json::Parse(request.receipt);
  if (!receipt || (*receipt)["Store"].AsString() != "DesktopStore" ||
      (*receipt)["Payload"].AsString() != request.purchaseKey) {
    return RetCode::PURCHASE_INVALID;
  }
  const std::string transaction((*receipt)["TransactionID"].AsString());
  if (transaction.empty() || transaction.find(',') != std::string::npos) {
    return RetCode::PURCHASE_INVALID;
  }
  std::string& seen = player.Note(kTransactions);
  if (Listed(seen, transaction)) return RetCode::PURCHASE_ORDER_REPEATED;
  seen += (seen.empty() ? "" : ",") + transaction;
  return RetCode::SUCCESS;
}

// The diamonds bought count toward the top-up period while it runs: each tier whose diamonds the
// total reaches sends its things in a mail, which says why the store's banner starts again, toward
// the next tier, which becomes the current one.
void CountTowardTopUp(Player& player, int diamonds) {
  const auto personal = player.One<proto::UserPersonalData>();
  if (!personal || player.Now() >= personal->cumulativeChargeEndTime) return;
  const int before = personal->cumulativeChargeDiamond;
  const int after = before + diamonds;
  personal->cumulativeChargeDiamond = after;
  const auto& tiers = player.Table<config::CumulativeCharge>();
  std::vector<Ptr<const config::CumulativeCharge>> rows;
  for (const auto& id : tiers.Keys()) rows.push_back(tiers[id]);
  std::ranges::sort(rows, {}, &config::CumulativeCharge::Diamond);
  for (const auto& tier : rows) {
    if (tier->Diamond <= before || tier->Diamond > after) continue;
    std::vector<Ptr<proto::ThingInfo>> awards;
    const auto ids = Split(tier->ThingIds, ',');
    const auto numbers = Split(tier->Numbers, ',');
    for (size_t i = 0; i < std::min(ids.size(), numbers.size()); ++i) {
      const int32_t number = ParseInt(numbers[i]).value_or(0);
      if (!IsBlank(ids[i]) && number > 0) {
        awards.push_back(MakePtr(proto::ThingInfo{.tid = std::string(ids[i]), .number = number}));
      }
    }
    if (!awards.empty()) {
      FileSystemMail(player, player.Table<config::SystemMailIds>().ReachCumulativeChargeId, "",
                     std::move(awards));
    }
  }
  const auto next =
      std::ranges::find_if(rows, [after](const auto& tier) { return tier->Diamond > after; });
  if (next != rows.end()) personal->cumulativeCharge = (*next)->Id;
}

// Whatever the player buys first brings the first purchase pack as well, which the store's first
// purchase page shows: it waits in a mail, to be claimed there.
void SendFirstPurchaseBonus(Player& player) {
  const std::string& pack = player.Table<config::Constants>().FirstPurchasePack;
  if (pack.empty() || !player.Table<config::TreasurePack>().Contains(pack)) return;
  std::vector<Ptr<proto::ThingInfo>> awards;
  for (const auto& row : player.Table<config::TreasurePack>()[pack]) {
    if (!row->ThingId.empty() && row->Number > 0) {
      awards.push_back(MakePtr(proto::ThingInfo{.tid = row->ThingId, .number = row->Number}));
    }
  }
  FileSystemMail(player, player.Table<config::SystemMailIds>().FirstPurchaseId, "",
                 std::move(awards));
}

proto::OrvelPurchaseVerifyResp Verify(Player& player,
                                      const proto::OrvelPurchaseVerifyReq& request) {
  proto::OrvelPurchaseVerifyResp reply{.index = request.index};
  // A fault of the payment provider, set by a test: the payment is neither refused nor delivered.
  if (int64_t& faults = player.Counter("purchase/faults"); faults > 0) {
    --faults;
    reply.code = RetCode::FAIL;
    return reply;
  }
  const auto [row, group] = FindRow(player, request.purchaseKey);
  if (!row) {
    reply.code = RetCode::PURCHASE_ITEM_NOT_EXIST;
    return reply;
  }
  reply.code = CheckReceipt(player, request, *row);
  if (reply.code != RetCode::SUCCESS) return reply;

  Ptr<proto::Store> offer;
  for (const auto& store : Stores(player).All()) {
    if (store->purchaseKey == request.purchaseKey) offer = store;
  }
  const auto& ids = player.Table<config::ResourceIds>();
  const bool gold = player.Table<config::Constants>().PurchaseGiveGoldDiamond == 1;
  player.Give(gold ? ids.GoldDiamondId : ids.DiamondId, row->Diamond);
  const bool depot = row->SupplyDay.value_or(0) > 0;
  reply.giveExtraDiamond = !depot && row->ExtraDiamond > 0 && !(offer && offer->noExtraDiamond);
  if (reply.giveExtraDiamond) player.Give(ids.DiamondId, row->ExtraDiamond);
  if (depot) {
    // A supply depot hands out the rest a day at a time, each claimed on its day.
    player.Add(proto::SupplyDepot{
        .purchaseGroupId = group,
        .leftDays = *row->SupplyDay,
        .dailyAwards = Format("{0};{1};{2}", row->ExtraDiamond, row->ThingIds, row->Numbers)});
    if (offer) Stores(player).Remove(offer);
  } else if (!row->ThingIds.empty()) {
    player.GiveList(row->ThingIds, row->Numbers);
  }
  if (group == player.Table<config::PurchaseGroupIds>().CastleFundId) {
    player.One<proto::UserFirstLog>()->purchaseCastleFund = true;
  }
  DeliverEventPack(player, *row, group);
  // A pack that the market offered is sold there.
  for (const auto& slot : player.All<proto::Market>()) {
    if (slot->thingId == group) slot->sold = true;
  }
  const auto user = player.One<proto::User>();
  reply.firstPurchase = user->payDollar <= 0;
  if (reply.firstPurchase) SendFirstPurchaseBonus(player);
  user->payDollar += row->Price;
  CountTowardTopUp(player, row->Diamond);
  // A daily offer sells once a day.
  if (player.Table<config::PurchaseGroup>()[group]->Category ==
      player.Table<config::PurchaseCategoryIds>().DailyOfferId) {
    const auto log = Today(player);
    log->offerIds += (log->offerIds.empty() ? "" : ",") + group;
    if (offer) Stores(player).Remove(offer);
  }
  if (offer && offer->purchaseLimit > 0 && --offer->purchaseLimit == 0) {
    Stores(player).Remove(offer);
  }
  reply.stores = AllStores(player);
  return reply;
}

void SeedStores(Player& player) {
  const auto& groups = player.Table<config::PurchaseGroup>();
  const auto& table = player.Table<config::Purchase>();
  for (const std::string& group : table.Keys()) {
    const auto row = groups.Find(group);
    if (!row) continue;
    // The merchant's crate is sold in the market only, and a triggered offer comes when its moment
    // does.
    const auto& categories = player.Table<config::PurchaseCategoryIds>();
    if (row->Category == categories.OtherId || row->Category == categories.TriggerOfferId) continue;
    for (const auto& purchase : table[group]) {
      Stores(player).Add(
          proto::Store{.purchaseGroupId = group,
                       .purchaseKey = purchase->PurchaseKey,
                       .endTime = row->IsNoEnd == 1 || row->Countdown ? 0 : player.Now() + 7 * kDay,
                       .isNew = row->Category != "normal",
                       .purchaseLimit = purchase->PurchaseLimit.value_or(0)});
    }
  }
}

// The established lord bought the monthly depot some days ago.
constexpr const char* kLordDepotGroup = "52400002";
constexpr int kLordDepotDaysLeft = 23;

void SeedLordDepot(Player& player) {
  if (!player.Table<config::PurchaseGroup>().Contains(kLordDepotGroup)) return;
  player.Add(proto::SupplyDepot{.purchaseGroupId = kLordDepotGroup,
                                .leftDays = kLordDepotDaysLeft,
                                .dailyAwards = "150;31000001,31000002;20000,20000"});
}

}  // namespace

void RegisterPurchases(Feature& feature) {
  feature.Seed(SeedStores);
  feature.SeedLord(SeedLordDepot);

  feature.OnLazyLogin(
      [](Player& player, proto::LazyLoginDataResp& reply) { reply.stores = AllStores(player); });

  feature.On(MsgId::ID_LOAD_STORES,
             [](Player& player) { return proto::LoadStoresResp{.stores = AllStores(player)}; });

  feature.On(MsgId::ID_ORVEL_PURCHASE_VERIFY, Verify);

  feature.On(MsgId::ID_GET_DAILY_FREE_OFFER, [](Player& player) {
    const auto log = Today(player);
    Require(!log->freeOffer);
    log->freeOffer = true;
    const std::string& pack = player.Table<config::Constants>().DailyFreeOfferPack;
    if (!pack.empty()) OpenPack(player, pack);
  });

  // A supply depot's award of the day, as its record lists it: diamonds; things; numbers.
  feature.On(MsgId::ID_GET_SUPPLY_DEPOT_AWARD,
             [](Player& player, const proto::GetSupplyDepotAwardReq& request) {
               const auto depot = player.Get<proto::SupplyDepot>(request.supplyDepotId);
               Require(depot->leftDays > 0 && depot->supplyDay != player.Today());
               const auto parts = Split(depot->dailyAwards, ';');
               if (parts.size() == 3) {
                 if (const int diamonds = ParseInt(parts[0]).value_or(0); diamonds > 0) {
                   player.Give(player.Table<config::ResourceIds>().DiamondId, diamonds);
                 }
                 player.GiveList(parts[1], parts[2]);
               }
               depot->supplyDay = player.Today();
               --depot->leftDays;
             });
}

}  // namespace torvane::sandbox
