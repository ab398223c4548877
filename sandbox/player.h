// What a sandbox handler works with: one player's records (records.h), things, time and pushes.
//
//   player.Pay(ids.WoodId, cost);              // refuses with the right shortage code
//   player.StartJob(*building, seconds);       // Feature::WhenDue finishes it
//   player.Give(row->Reward, row->Number);
//   return player.Things();                    // a ThingsResp of what was given
//
// Handlers run one at a time, on whichever thread drives the sandbox. They must not touch the
// client's state: no `Inst`, `Data::` or `Config::`; tables come from `Table`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "config/config.h"
#include "net/frame.h"
#include "proto/common.h"
#include "proto/msg_id.h"
#include "sandbox/records.h"

namespace torvane::sandbox {

struct Handlers;

// The sandbox's one kingdom, and the address of its servers.
inline constexpr const char* kKingdom = "001";
// The kingdom next door, which attends the kingdom clash with the player's own.
inline constexpr const char* kNeighbourKingdom = "002";
// A kingdom further off, outside the kingdom clash: a city moves there by immigration.
inline constexpr const char* kFarKingdom = "003";
inline constexpr const char* kHost = "127.0.0.1";

inline constexpr int32_t kMinute = 60;
inline constexpr int32_t kHour = 60 * kMinute;
inline constexpr int32_t kDay = 24 * kHour;

// What all players of one sandbox share.
struct Realm {
  const Handlers& handlers;
  const config::Registry& tables;
  uint16_t gamePort = 0;
  uint16_t neighbourPort = 0;  // The neighbour kingdom's server, which shares this one's players.
  uint16_t farPort = 0;        // The far kingdom's server, likewise.
  uint64_t seed = 0;           // Of the kingdoms and of what their residents do.
  bool hostileTexts = false;   // residents_hostile.h
};

// Something done that other features may count, and that no record's change tells by itself.
struct Deed {
  std::string kind;     // "gather"
  std::string subject;  // the resource's id
  int64_t amount = 1;
};

class Player : public Records {
 public:
  // The sandbox's own copy of a table: Table<config::Goods>()[gid], Table<config::Constants>().
  template <class Row>
  decltype(auto) Table() const {
    return realm_.tables.Get<Row>();
  }
  const config::Registry& Tables() const { return realm_.tables; }

  int64_t Uid() const { return uid_; }
  bool IsBeginner() const { return beginner_; }
  // Where this sandbox listens, for replies that name a kingdom's server.
  uint16_t GamePort() const { return realm_.gamePort; }
  uint16_t NeighbourPort() const { return realm_.neighbourPort; }
  uint16_t FarPort() const { return realm_.farPort; }
  // The port of one of the sandbox's kingdoms' servers; the home kingdom's for any other.
  uint16_t PortOf(std::string_view kingdom) const;
  // The same sequence in every run.
  Random& Dice() { return dice_; }
  // What the kingdoms and their residents are made from (kingdom.h).
  uint64_t Seed() const { return realm_.seed; }
  // Whether the kingdom has the hostile resident (residents_hostile.h).
  bool HostileTexts() const { return realm_.hostileTexts; }
  // Lets this account be reached by a login that carries `bindingPassport`.
  void Bind(std::string_view bindingPassport);
  // Whether the account is bound to that passport; to any, when it is empty.
  bool IsBoundTo(std::string_view bindingPassport = "");

  // Things, by the id of any item table. Heroes and treasures count in fragments.
  int64_t Owned(const std::string& thingId);
  void Give(const std::string& thingId, int64_t number);
  // Has the feature that owns such goods use them (Feature::OnUse); false when none does.
  bool UseElsewhere(const std::string& goodsId, int number);
  void Pay(const std::string& thingId, int64_t number);
  // The same for the tables' pairs of comma lists: ("1001,1002", "500,20").
  void GiveList(std::string_view thingIds, std::string_view numbers);
  void PayList(std::string_view thingIds, std::string_view numbers);
  void PayDiamonds(int64_t number);
  // The castle's level; 0 before there is a castle.
  int CastleLevel();
  // The highest level of the player's buildings of that kind; 0 when he has none.
  int HighestLevel(std::string_view bid);
  // What has been given since this request began.
  proto::ThingsResp Things() const { return {.things = given_}; }

  // Server time in seconds. A timer sees the moment it was due, however late it runs.
  int32_t Now() const { return now_; }
  // The server's time while it runs this: later than Now() for a timer that runs late, as after
  // the player's absence.
  int32_t Present() const { return std::max(now_, present_); }
  // The server's day as "yyyyMMdd".
  std::string Today() const;

  // For records with `stateStartTime`, `stateEndTime` and `originalEndTime`.
  template <class T>
  void StartJob(T& record, int32_t seconds) const {
    record.stateStartTime = now_;
    record.stateEndTime = record.originalEndTime = now_ + seconds;
  }
  template <class T>
  void SpeedUpJob(T& record, int64_t seconds) const {
    record.stateEndTime =
        static_cast<int32_t>(std::max<int64_t>(now_, record.stateEndTime - seconds));
  }
  template <class T>
  static void EndJob(T& record) {
    record.stateStartTime = record.stateEndTime = record.originalEndTime = 0;
  }

  // Runs Feature::OnTimer(`name`) with `subject` at `when`; a timer of the same name and subject is
  // replaced. One that is already due runs before the reply.
  void StartTimer(const std::string& name, int64_t subject, int32_t when);
  void CancelTimer(const std::string& name, int64_t subject);

  // Goes out after the changed records and before the reply, if the player is online.
  template <class Message>
  void Push(MsgId id, const Message& message) {
    PushBytes(id, ProtoUtils::ToArray(message));
  }
  void Push(MsgId id) { PushBytes(id, {}); }
  void PushBytes(MsgId id, std::string body);

  // Tells every Feature::OnDeed, at once.
  void Announce(const Deed& deed);

  // Has the resident of the home kingdom with that name do `act` now (residents.h). Returns
  // whether there are such a resident and act, and the resident could.
  bool ActNow(std::string_view resident, const std::string& act);
  // The acts that residents can be made to do.
  std::vector<std::string> Acts() const;

 protected:
  Player(const Realm& realm, int64_t uid, bool beginner);

  static constexpr const char* kBindingNote = "account/binding";

  const Realm& realm_;
  const int64_t uid_;
  const bool beginner_;
  Random dice_;

  // These belong to the running handler.
  int32_t now_ = 0;
  int32_t present_ = 0;
  std::vector<Ptr<proto::ThingInfo>> given_;
  std::vector<SocketData> pushes_;
};

}  // namespace torvane::sandbox
