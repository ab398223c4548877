// The player's boxes of barbarian goods: one at a time is identified, which takes longer the more
// stars it has and is sped up with the speed-up item; an identified box opens for its goods.
#include <algorithm>

#include "sandbox/features/barbarian_goods.h"

#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "proto/item_records.h"
#include "proto/union_cooperation.h"
#include "proto/union_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

using Box = proto::BarbarianGoods;
using State = Box::StateType;

// 900 seconds a star, so a box of three stars takes 2700.
constexpr int32_t kIdentifyTimeAStar = 15 * 60;

// Starts the wait that Open checks for and SpeedUp shortens.
void Identify(Player& player, const proto::StartIdentifyBarbarianGoodsReq& request) {
  const auto box = player.Get<Box>(request.goodsId);
  Require(box->state == State::STATE_NORMAL, RetCode::FAIL);
  // A box whose time is up stays in STATE_OPENING until Open removes it, so it still holds back
  // the next one.
  for (const auto& other : player.All<Box>()) Require(other->state == State::STATE_NORMAL);
  const auto& row = *player.Table<config::BarbarianGoods>()[box->gid];
  box->state = State::STATE_OPENING;
  // A row with no stars counts as one star, here as in Open, so the wait is never zero.
  player.StartJob(*box, std::max(1, row.Star) * kIdentifyTimeAStar);
}

proto::ThingsResp Open(Player& player, const proto::OpenBarbarianGoodsReq& request) {
  const auto box = player.Get<Box>(request.goodsId);
  // An identified box has no state of its own: it is one in STATE_OPENING whose end time has come.
  Require(box->state == State::STATE_OPENING && box->stateEndTime <= player.Now(), RetCode::FAIL);
  const auto& row = *player.Table<config::BarbarianGoods>()[box->gid];
  const int stars = std::max(1, row.Star);
  // Three stars give 60,000 and 15,000 of the first two things and 2 of the third; one star gives
  // 20,000 and 5,000 and none of the third.
  player.Give("31000001", 20'000 * stars);
  player.Give("31000004", 5'000 * stars);
  if (stars >= 2) player.Give("30100001", stars - 1);
  // The box gives its goods once, and its removal frees a slot that LootCamp can fill.
  player.Remove(box);
  return player.Things();
}

proto::ThingsResp SpeedUp(Player& player, const proto::SpeedUpBarbarianGoodsReq& request) {
  const auto box = player.Get<Box>(request.goodsId);
  // A count below one would make the price and the time saved zero or negative.
  Require(box->state == State::STATE_OPENING && request.acceleratedNumber >= 1, RetCode::FAIL);
  const std::string& itemId = player.Table<config::GoodsIds>().AcceleratedGoodsId;
  const auto& item = *player.Table<config::Goods>()[itemId];
  if (request.buyAndUse) {
    for (const auto& offer : player.Table<config::Shop>()) {
      if (offer->GoodsId != itemId) continue;
      player.PayDiamonds(int64_t{offer->Price} * request.acceleratedNumber);
      // Only the first offer of the item is charged, even if the shop lists several.
      break;
    }
  } else {
    player.Pay(itemId, request.acceleratedNumber);
  }
  // Four items with an EffectValue of 300 take 1200 off the wait.
  player.SpeedUpJob(*box, int64_t{item.EffectValue.value_or(0)} * request.acceleratedNumber);
  return {};
}

// The state isn't checked: deleting the box that is being identified lets Identify start another.
void Delete(Player& player, const proto::DeleteBarbarianGoodsReq& request) {
  player.Remove(player.Get<Box>(request.goodsId));
}

// The slots of the store: those that every lord has, and those that the alliance's technology adds.
int Slots(Player& player) {
  const auto& tid = player.Table<config::UnionTechnologyIds>().BarbarianGoodsFieldId;
  const auto technology = player.Find(&proto::UnionTechnology::tid, tid);
  // A player without the technology is counted at level 0.
  return config::BarbarianGoodsFieldNumber(player.Tables(), technology ? technology->level : 0);
}

}  // namespace

CampLoot LootCamp(Player& player, int level) {
  Ptr<const config::BarbarianGoods> found;
  for (const auto& row : player.Table<config::BarbarianGoods>()) {
    // With rows of levels 1, 5 and 10, a camp of level 7 gives the row of level 5. Among rows of
    // the same level the first is kept.
    if (row->Level <= level && (!found || row->Level > found->Level)) found = row;
  }
  // If every row is above the camp's level, the loot is empty and storeFull stays false.
  if (!found) return {};
  CampLoot loot{.things = {MakePtr(proto::ThingInfo{.tid = found->Id, .number = 1})}};
  // The box is listed in things either way, but it is added to the store only while fewer boxes
  // are held than there are slots.
  if (std::ssize(player.All<Box>()) >= Slots(player)) {
    loot.storeFull = true;
  } else {
    player.Add(Box{.gid = found->Id});
  }
  return loot;
}

void RegisterBarbarianGoods(Feature& feature) {
  feature.SeedLord([](Player& player) {
    // A slot is left free for the box that the next beaten camp leaves.
    for (const char* gid : {"27000002", "27000001"}) player.Add(Box{.gid = gid});
  });
  feature.On(MsgId::ID_START_IDENTIFY_BARBARIAN_GOODS, Identify);
  feature.On(MsgId::ID_OPEN_BARBARIAN_GOODS, Open);
  feature.On(MsgId::ID_SPEED_UP_BARBARIAN_GOODS, SpeedUp);
  feature.On(MsgId::ID_DELETE_BARBARIAN_GOODS, Delete);
}

}  // namespace torvane::sandbox
