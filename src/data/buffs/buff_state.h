// What the buff arithmetic reads: one set of tables and one player's records. The client's is
// ClientBuffState(), over Config::Inst() and the store; the sandbox hands over a player's own, so
// that what a screen quotes is what the server charges.
//
//   const int seconds = BuildingBuff::BuildingTime(state, step.Time);
//
// Threads: ClientBuffState() is for the main thread; any other state is read on the thread that
// owns its records.
#pragma once

#include <cstdint>
#include <string>

#include "base/ptr.h"
#include "data/buffs/buff_sources.h"
#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane {

namespace config {
class Registry;
}

class BuffState {
 public:
  virtual ~BuffState() = default;

  virtual const config::Registry& Tables() const = 0;
  // Server time in seconds.
  virtual int Now() const = 0;

  // Never null: a record that is missing reads as a new default one.
  virtual Ptr<const proto::User> User() const = 0;
  virtual Ptr<const proto::UserRole> Role() const = 0;
  virtual Ptr<const proto::City> City() const = 0;

  // The permanent and the lord's buff of that id, or null.
  virtual Ptr<const proto::UserBuff> Permanent(const std::string& buffId) const = 0;
  virtual Ptr<const proto::UserLeaderBuff> Leader(const std::string& buffId) const = 0;
  // Every temporary buff of that id, running or not.
  virtual Records<const proto::UserBuffTemporary> Temporary(const std::string& buffId) const = 0;
  virtual Records<const proto::KingdomBuff> Kingdom() const = 0;

  // How many of these goods the bag holds.
  virtual int64_t GoodsNumber(const std::string& gid) const = 0;
  // A hero's skill and magic buffs; empty for one that the player does not hold.
  virtual BuffAmounts HeroBuffs(int64_t heroId) const = 0;
  // The hero's table id, or "" for one that the player does not hold.
  virtual std::string HeroHid(int64_t heroId) const = 0;
  // Whether the whole city stands in the territory of its alliance's finished castle.
  virtual bool InUnionCastleTerritory() const = 0;
};

// The client's own: the main thread's tables and store.
const BuffState& ClientBuffState();

}  // namespace torvane
