// A player's tables and records as the client's buff arithmetic reads them, so that the sandbox
// prices, times and sizes what it does with the client's own rules (data/buffs/).
//
//   const int seconds = BuildingBuff::BuildingTime(PlayerBuffs(player), step.Time);
//
// Lives for one handler, on the handler's thread.
#pragma once

#include "data/buffs/buff_state.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

class PlayerBuffs final : public BuffState {
 public:
  explicit PlayerBuffs(Player& player) : player_(player) {}

  const config::Registry& Tables() const override;
  int Now() const override { return player_.Now(); }

  Ptr<const proto::User> User() const override;
  Ptr<const proto::UserRole> Role() const override;
  Ptr<const proto::City> City() const override;

  Ptr<const proto::UserBuff> Permanent(const std::string& buffId) const override;
  Ptr<const proto::UserLeaderBuff> Leader(const std::string& buffId) const override;
  torvane::Records<const proto::UserBuffTemporary> Temporary(
      const std::string& buffId) const override;
  torvane::Records<const proto::KingdomBuff> Kingdom() const override;

  int64_t GoodsNumber(const std::string& gid) const override;
  BuffAmounts HeroBuffs(int64_t heroId) const override;
  std::string HeroHid(int64_t heroId) const override;
  bool InUnionCastleTerritory() const override;

 private:
  Player& player_;
};

}  // namespace torvane::sandbox
