// The shop's answers: for now the diamond bank, whose deposit lives in the player's personal data.
#include "proto/shop.h"
#include "base/numbers.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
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

}  // namespace

void RegisterShop(Feature& feature) {
  feature.On(MsgId::ID_DEPOSIT, [](Player& player, const proto::DepositReq& request) {
    const auto data = player.One<proto::UserPersonalData>();
    Require(data->basicInterestId.empty());
    Require(request.diamond > 0);
    Require(player.Table<config::BasicInterest>().Find(request.basicInterestId) != nullptr);
    player.PayDiamonds(request.diamond);
    data->basicInterestId = request.basicInterestId;
    data->depositStartTime = player.Now();
    data->depositDiamond = request.diamond;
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
    const double rate = (plan->Interest + data->depositBonusRate) / 100.0;
    player.Give(player.Table<config::ResourceIds>().DiamondId,
                data->depositDiamond + RoundToInt(data->depositDiamond * rate));
    EndDeposit(*data);
  });
}

}  // namespace torvane::sandbox
