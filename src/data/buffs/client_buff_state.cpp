/*
 * Serves the buff rules with the client's own live data. ClientBuffState hands out one object
 * whose overrides forward to Data, Config and GameUtils at the moment of the call, so a rule
 * computed twice can give different results if the player's data changed in between. Hero buffs
 * and the union territory come from BuffSources, which is looked up anew on each call.
 */
#include "base/registry.h"
#include "config/config.h"
#include "core/game_utils.h"
#include "data/buffs/buff_state.h"
#include "data/data.h"

namespace torvane {
namespace {

class ClientState final : public BuffState {
 public:
  const config::Registry& Tables() const override { return Config::Inst(); }
  int Now() const override { return GameUtils::NowUTC(); }

  Ptr<const proto::User> User() const override { return Data::User(); }
  Ptr<const proto::UserRole> Role() const override { return Data::UserRole(); }
  Ptr<const proto::City> City() const override { return Data::City(); }

  Ptr<const proto::UserBuff> Permanent(const std::string& buffId) const override {
    return Data::UserBuffByBuffId(buffId);
  }
  Ptr<const proto::UserLeaderBuff> Leader(const std::string& buffId) const override {
    return Data::UserLeaderBuffByBuffId(buffId);
  }
  Records<const proto::UserBuffTemporary> Temporary(const std::string& buffId) const override {
    const auto held = Data::UserBuffTemporaryListByBuffId(buffId);
    return {held.begin(), held.end()};
  }
  Records<const proto::KingdomBuff> Kingdom() const override {
    const auto& held = Data::KingdomBuffs();
    return {held.begin(), held.end()};
  }

  int64_t GoodsNumber(const std::string& gid) const override {
    const auto goods = Data::GoodsByGid(gid);
    return goods ? goods->number : 0;
  }
  // Without a BuffSources the heroes add nothing, so a rule still gets its other buffs.
  BuffAmounts HeroBuffs(int64_t heroId) const override {
    const auto sources = Find<BuffSources>();
    return sources ? sources->HeroTotalValidBuffs(heroId) : BuffAmounts{};
  }
  std::string HeroHid(int64_t heroId) const override {
    const auto hero = Data::HeroById(heroId);
    return hero ? hero->hid : "";
  }
  // The order of the tests matters: the castle record is dereferenced only once a source exists
  // and names a union above 0.
  bool InUnionCastleTerritory() const override {
    const auto sources = Find<BuffSources>();
    return sources && sources->GetCityInTerritoryUnionId() > 0 && Data::UnionCastle()->finished;
  }
};

}  // namespace

const BuffState& ClientBuffState() {
  static const ClientState state;
  return state;
}

}  // namespace torvane
