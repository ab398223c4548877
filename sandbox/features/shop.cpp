// The shop's answers: for now the diamond bank, whose deposit lives in the player's personal data.
#include "proto/shop.h"

#include <algorithm>

#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "data/buffs/building_buff.h"
#include "proto/city_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

void EndDeposit(proto::UserPersonalData& data) {
  data.basicInterestId.clear();
  data.depositStartTime = data.depositDiamond = 0;
  data.depositBonusRate = 0;
}

// The treasure trove's extra interest, which a deposit keeps from the day it is made. The level
// table is read at the highest trove's level, clamped into the table as the bank's screen reads it.
float TroveBonusRate(Player& player, const config::BasicInterest& offer) {
  if (offer.KeepBasicInterest == 1) return 0;
  const int level = player.HighestLevel(player.Table<config::BuildingIds>().TreasureTroveId);
  const auto& levels = player.Table<config::TreasureTroveUpgrade>();
  if (levels.size() == 0) return 0;
  return levels[std::clamp<int>(level - 1, 0, static_cast<int>(levels.size()) - 1)]->InterestRate;
}

}  // namespace

void RegisterShop(Feature& feature) {
  feature.On(MsgId::ID_DEPOSIT, [](Player& player, const proto::DepositReq& request) {
    const auto data = player.One<proto::UserPersonalData>();
    Require(data->basicInterestId.empty());
    Require(request.diamond > 0);
    const auto offer = player.Table<config::BasicInterest>().Find(request.basicInterestId);
    Require(offer != nullptr);
    player.PayDiamonds(request.diamond);
    data->basicInterestId = request.basicInterestId;
    data->depositStartTime = player.Now();
    data->depositDiamond = request.diamond;
    data->depositBonusRate = TroveBonusRate(player, *offer);
  });

  // Before it is due the deposit comes back without interest.
  feature.On(MsgId::ID_CANCEL_DEPOSIT, [](Player& player) {
    const auto data = player.One<proto::UserPersonalData>();
    Require(!data->basicInterestId.empty());
    player.Give(player.Table<config::ResourceIds>().DiamondId, data->depositDiamond);
    EndDeposit(*data);
  });

  feature.On(MsgId::ID_GET_DEPOSIT, [](Player& player) {
    const auto data = player.One<proto::UserPersonalData>();
    const auto plan = player.Table<config::BasicInterest>().Find(data->basicInterestId);
    Require(plan != nullptr);
    Require(player.Now() >= data->depositStartTime + plan->DepositDay * kSecondsPerDay);
    player.Give(
        player.Table<config::ResourceIds>().DiamondId,
        BuildingBuff::DepositReturn(data->depositBonusRate, plan->Interest, data->depositDiamond));
    EndDeposit(*data);
  });
}

}  // namespace torvane::sandbox
