/*
 * Answers the questions of the client's buff arithmetic from one player's tables and records.
 * Nothing is cached here: each lookup goes back to the player, so an answer reflects his records
 * at the time of the call. What the sandbox does not model gets a fixed neutral answer.
 */
#include "sandbox/buff_state.h"

#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/kingdom_records.h"
#include "proto/user_records.h"

namespace torvane::sandbox {

const config::Registry& PlayerBuffs::Tables() const { return player_.Tables(); }

Ptr<const proto::User> PlayerBuffs::User() const { return player_.One<proto::User>(); }
Ptr<const proto::UserRole> PlayerBuffs::Role() const { return player_.One<proto::UserRole>(); }
Ptr<const proto::City> PlayerBuffs::City() const { return player_.One<proto::City>(); }

Ptr<const proto::UserBuff> PlayerBuffs::Permanent(const std::string& buffId) const {
  return player_.Find(&proto::UserBuff::buffId, buffId);
}

Ptr<const proto::UserLeaderBuff> PlayerBuffs::Leader(const std::string& buffId) const {
  return player_.Find(&proto::UserLeaderBuff::buffId, buffId);
}

torvane::Records<const proto::UserBuffTemporary> PlayerBuffs::Temporary(
    const std::string& buffId) const {
  // Several temporary buffs may share an id, so all matches are returned, in the order the player
  // holds them; the list is empty if there are none.
  torvane::Records<const proto::UserBuffTemporary> held;
  for (const auto& buff : player_.All<proto::UserBuffTemporary>()) {
    if (buff->buffId == buffId) held.push_back(buff);
  }
  return held;
}

torvane::Records<const proto::KingdomBuff> PlayerBuffs::Kingdom() const {
  const auto held = player_.All<proto::KingdomBuff>();
  // Builds a new list because the interface hands out pointers to const records.
  return {held.begin(), held.end()};
}

int64_t PlayerBuffs::GoodsNumber(const std::string& gid) const {
  const auto goods = player_.Find(&proto::Goods::gid, gid);
  // Goods he has no record of count as none.
  return goods ? goods->number : 0;
}

// No answer of the city counts heroes' buffs; the heroes' own answers bring theirs.
BuffAmounts PlayerBuffs::HeroBuffs(int64_t) const { return {}; }

std::string PlayerBuffs::HeroHid(int64_t heroId) const {
  const auto hero = player_.Find<proto::Hero>(heroId);
  // An unknown hero gives an empty id rather than a failure.
  return hero ? hero->hid : "";
}

// The sandbox's cities stand in no alliance's territory.
bool PlayerBuffs::InUnionCastleTerritory() const { return false; }

}  // namespace torvane::sandbox
