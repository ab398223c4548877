// A feature's side of the sandbox. `sandbox/features/city_walls.cpp` defines `RegisterCityWalls`;
// the build finds the file and calls it.
//
//   void RegisterResearch(Feature& feature) {
//     feature.SeedLord([](Player& player) { player.Add(proto::Technology{.tid = kFirst}); });
//
//     feature.On(MsgId::ID_UPGRADE_TECHNOLOGY, [](Player& player, const proto::UpgradeReq& req) {
//       player.Pay(player.Table<config::ResourceIds>().WoodId, 500);
//       player.StartJob(*player.Ensure(&proto::Technology::tid, req.tid), 10 * kMinute);
//     });
//
//     feature.WhenDue("research", &proto::Technology::stateEndTime,
//                     [](Player& player, proto::Technology& technology) {
//                       technology.level++;
//                       player.EndJob(technology);
//                     });
//   }
//
// Handlers keep no state of their own; what must last goes into the player. See docs/sandbox.md.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "proto/fwd.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

class Feature {
 public:
  using Step = std::function<void(Player&)>;

  explicit Feature(Handlers& handlers) : handlers_(handlers) {}

  // A new player's records. Every Seed runs first, then every SeedLord or SeedBeginner, then every
  // SeedLast; within each, features go in the order of their file names.
  void Seed(Step step);
  void SeedLord(Step step);
  void SeedBeginner(Step step);
  void SeedLast(Step step);

  // At each login, before the records are sent.
  void OnLogin(Step step);
  // Fills this feature's share of the data that the main screen asks for after the login.
  void OnLazyLogin(std::function<void(Player&, proto::LazyLoginDataResp&)> fill);

  // Answers a request. The handler takes (Player&, const SomeReq&), or only (Player&), and returns
  // the reply, or nothing for a successful CommonResp. One handler an id.
  template <class Handler>
  void On(MsgId id, Handler handler) {
    AddRequest(id, OverBytes(std::function(std::move(handler))));
  }

  // Answers a request that may come before the login. The handler takes (const SomeReq&).
  template <class Handler>
  void OnGuest(MsgId id, Handler handler) {
    AddGuestRequest(id, GuestOverBytes(std::function(std::move(handler))));
  }

  // Runs when another feature's request has succeeded, before the reply. Takes what On's takes.
  template <class Handler>
  void After(MsgId id, Handler handler) {
    AddFollower(id, OverBytes(std::function(std::move(handler))));
  }

  // Runs for each record of a type that anything changes, seeding included, before the change is
  // pushed. `before` is null for a new record and `after` for a removed one; both are copies.
  template <class T>
  void OnChange(std::function<void(Player&, const T* before, const T* after)> watcher) {
    AddWatcher(proto::TypeName<T>(), [watcher](Player& player, const RecordChange& change) {
      const auto before = change.before ? ProtoUtils::ParseFrom<T>(*change.before) : nullptr;
      const auto after = change.after ? ProtoUtils::ParseFrom<T>(*change.after) : nullptr;
      watcher(player, before.get(), after.get());
    });
  }

  // Hears Player::Announce. Paying announces {"pay", thingId, number}; the barracks
  // {"train", soldierId, number}, a defeated monster {"monster", monsterId, 1} and helping a member
  // {"help", memberUid, 1}.
  void OnDeed(std::function<void(Player&, const Deed&)> listener);

  // Runs `finish` once when the clock reaches a record's time field, also while the player is away
  // or the sandbox is down. Moving the time (a speed-up) moves the timer; 0 or removing the record
  // cancels it. `name` is the timer's name in the saved state.
  template <class T>
  void WhenDue(const std::string& name, int32_t T::* time,
               std::type_identity_t<std::function<void(Player&, T&)>> finish) {
    OnChange<T>([name, time](Player& player, const T* before, const T* after) {
      const int32_t when = after ? after->*time : 0;
      if (when == (before ? before->*time : 0)) return;
      int64_t id = 0;
      if constexpr (HasId<T>) id = (after ? after : before)->id;
      when > 0 ? player.StartTimer(name, id, when) : player.CancelTimer(name, id);
    });
    OnTimer(name, [finish](Player& player, [[maybe_unused]] int64_t id) {
      if constexpr (HasId<T>) {
        finish(player, *player.Get<T>(id));
      } else {
        finish(player, *player.One<T>());
      }
    });
  }

  // Finishes the timers of Player::StartTimer, for what no record's field times.
  void OnTimer(const std::string& name, std::function<void(Player&, int64_t subject)> finish);

  // Takes over Player::Give for things that are more than a count (armour, souls): returns whether
  // the id was one of this feature's.
  void OnGive(std::function<bool(Player&, const std::string& thingId, int64_t number)> give);
  // Does what goods of this feature's do when they are used from the bag (a refresh, say), after
  // the bag has taken them: returns whether the goods were this feature's.
  void OnUse(std::function<bool(Player&, const std::string& goodsId, int number)> use);

  // What a resident of the kingdom can be made to do, by name (residents.h has the tables that
  // time these). Returns whether the resident could.
  void OnAct(const std::string& name, std::function<bool(Player&, int64_t resident)> act);

  using BytesHandler = std::function<std::string(Player&, std::string_view body)>;
  using GuestBytesHandler = std::function<std::string(std::string_view body)>;

 private:
  template <class Answer>
  static std::string EncodeReply(const Answer& answer) {
    if constexpr (std::is_void_v<decltype(answer())>) {
      answer();
      return ProtoUtils::ToArray(proto::CommonResp{});
    } else {
      return ProtoUtils::ToArray(answer());
    }
  }

  template <class Resp, class Req>
  static BytesHandler OverBytes(std::function<Resp(Player&, const Req&)> handler) {
    return [handler](Player& player, std::string_view body) {
      return EncodeReply([&] { return handler(player, *ProtoUtils::ParseFrom<Req>(body)); });
    };
  }

  template <class Resp>
  static BytesHandler OverBytes(std::function<Resp(Player&)> handler) {
    return [handler](Player& player, std::string_view) {
      return EncodeReply([&] { return handler(player); });
    };
  }

  template <class Resp, class Req>
  static GuestBytesHandler GuestOverBytes(std::function<Resp(const Req&)> handler) {
    return [handler](std::string_view body) {
      return EncodeReply([&] { return handler(*ProtoUtils::ParseFrom<Req>(body)); });
    };
  }

  void AddRequest(MsgId id, BytesHandler handler);
  void AddGuestRequest(MsgId id, GuestBytesHandler handler);
  void AddFollower(MsgId id, BytesHandler handler);
  void AddWatcher(std::string_view type, std::function<void(Player&, const RecordChange&)> watcher);

  Handlers& handlers_;
};

}  // namespace torvane::sandbox
