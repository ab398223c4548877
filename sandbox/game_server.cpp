/*
 * Serves game clients over loopback on three ports that share one set of services, players and
 * sessions. A message passes from the handler made in Accept through Receive to Handle, which lets
 * the services answer, saves the account and pushes what changed before the reply goes out. On the
 * way a fault, planned by a caller or rolled by the hostile dice, can spoil the exchange. Tick
 * must be called regularly: it moves accounts forward in time, runs delayed requests and releases
 * held writes. One mutex guards the state that the network handlers share with callers.
 */
#include "sandbox/game_server.h"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "net/tcp.h"
#include "proto/config_data.h"
#include "sandbox/server/services.h"

namespace torvane::sandbox {
namespace {

// Beyond this number the oldest request is forgotten, which also bounds what ReceivedBytes can
// return.
constexpr size_t kRequestsRemembered = 4096;

// A client that is stopped in a debugger should not be taken for gone.
constexpr TcpOptions kSessionOptions{.sendTimeout = std::chrono::hours(1)};

// Field 1 says that 127 bytes follow, and none do.
constexpr std::string_view kUndecodable = "\x0a\x7f";

// How often a hostile server spoils a request, each way.
constexpr float kRefusedShare = 0.05f;
constexpr float kDelayedShare = 0.05f;
constexpr float kDroppedShare = 0.03f;
constexpr float kEmptyTableShare = 0.2f;
constexpr int kMostDelayMs = 8000;

// What goes wrong with one request. Answer sends the body without handling the request, so nothing
// changes for the player. Drop and Garble do handle it, and only the reply is lost or unreadable.
// Delay puts off the handling itself. The body matters only to Answer, the wait only to Delay.
struct Fault {
  enum class Kind { None, Answer, Delay, Drop, Garble, Close };

  Kind kind;
  std::string body = {};
  std::chrono::milliseconds wait = {};
};

// One connection and what is still owed to it. The account is null while no player is on the
// connection, and such a session gets no pushes.
struct Session {
  void Send(MsgId id, std::string body) {
    Write(SocketData::BuildWithPbData(WireId(id), std::move(body)));
  }
  void Write(const SocketData& message) { WriteRaw(message.msgId, message.byteArray()); }
  void WriteRaw(int16_t msgId, std::string bytes) {
    // Replies and pushes share this one queue, so holding them does not change their order.
    if (holds) {
      held.emplace_back(msgId, std::move(bytes));
    } else {
      connection->WriteRaw(msgId, std::move(bytes));
    }
  }
  void Flush() {
    for (auto& [msgId, bytes] : std::exchange(held, {}))
      connection->WriteRaw(msgId, std::move(bytes));
  }

  std::unique_ptr<TcpConnection> connection;
  Account* account = nullptr;
  std::multimap<int64_t, SocketData> delayed = {};  // By when they are due.
  bool holds = false;                               // Writes wait for the next tick.
  std::vector<std::pair<int16_t, std::string>> held = {};
};

}  // namespace

class GameServer::Impl {
 public:
  explicit Impl(GameOptions options) : answersAtTick(options.answersAtTick), services(options) {
    // A client may connect as soon as the first port is open. Accept needs the same lock, so it
    // waits until all three ports are known to the services.
    const std::lock_guard lock(mutex);
    port = io.ListenOnLoopback(options.port, kSessionOptions,
                               [this](auto connection) { return Accept(std::move(connection)); });
    services.SetGamePort(port);
    // The neighbour kingdom's server: the same players and answers behind another port.
    neighbourPort =
        io.ListenOnLoopback(options.neighbourPort, kSessionOptions,
                            [this](auto connection) { return Accept(std::move(connection)); });
    services.SetNeighbourPort(neighbourPort);
    // The far kingdom's, outside the kingdom clash.
    farPort = io.ListenOnLoopback(options.farPort, kSessionOptions, [this](auto connection) {
      return Accept(std::move(connection));
    });
    services.SetFarPort(farPort);
  }

  // The handlers use this object's mutex and sessions, so the network has to stop before the
  // members are destroyed.
  ~Impl() { io.Stop(); }

  void AddFault(MsgId id, Fault fault) {
    const std::lock_guard lock(mutex);
    faults_.emplace(id, std::move(fault));
  }

  // Handles the request and pushes what it changed. Returns the reply.
  std::string Handle(Session& session, const SocketData& request) {
    const MsgId id = FromWireId(request.msgId);
    auto reply = services.Answer(id, request.pbByteDatas, session.account);
    if (session.account) {
      // Comes before Deliver, which writes to each session of the account; the older connection is
      // let go first and gets none of these pushes.
      if (id == MsgId::ID_LOGIN) TakeOver(session);
      Deliver(*session.account);
    }
    if (reply) return std::move(*reply);
    LogWarning("sandbox: no handler for {0}", EnumName(id));
    unhandled.insert(id);
    return ProtoUtils::ToArray(proto::CommonResp{.code = RetCode::FAIL});
  }

  // Saves first: what a client has been told must not be lost.
  void Deliver(Account& account) {
    services.Save(account);
    const auto pushes = account.TakeOutbox();
    for (auto& [serial, session] : sessions) {
      if (session.account != &account) continue;
      for (const auto& push : pushes) session.Write(push);
    }
  }

  IoThread io;
  uint16_t port = 0;
  uint16_t neighbourPort = 0;
  uint16_t farPort = 0;

  const bool answersAtTick;
  std::mutex mutex;
  Services services;
  std::map<int, Session> sessions;
  // The player of the latest login, on whom Edit works. It stays set after the connection closes.
  Account* lastPlayer = nullptr;
  std::deque<SocketData> received;
  std::set<MsgId> unhandled;
  std::optional<Random> hostile;  // The dice of a hostile server.

 private:
  TcpHandler Accept(std::unique_ptr<TcpConnection> connection) {
    const std::lock_guard lock(mutex);
    sessions.emplace(++lastSerial_,
                     Session{.connection = std::move(connection), .holds = answersAtTick});
    // The handler keeps the serial, not the session, because CloseConnections may have removed the
    // session by the time an event arrives.
    return [this, serial = lastSerial_](TcpEvent event) {
      const std::lock_guard lock(mutex);
      const auto session = sessions.find(serial);
      if (session == sessions.end()) return;
      const bool isRequest = event.kind == TcpEvent::Kind::Message;
      if (event.IsLast() || (isRequest && !Receive(session->second, event.message))) {
        session->second.Flush();  // What was said before the close still goes out.
        sessions.erase(session);
      }
    };
  }

  // Returns whether the connection stays open.
  bool Receive(Session& session, const SocketData& request) {
    if (received.size() == kRequestsRemembered) received.pop_front();
    received.push_back(request);

    const MsgId id = FromWireId(request.msgId);
    // A multimap keeps equal keys in the order they were added, and lower_bound finds the first of
    // them, so faults planned for one id are used in turn.
    const auto planned = faults_.lower_bound(id);
    const bool isPlanned = planned != faults_.end() && planned->first == id;
    if (!isPlanned && !hostile) {
      session.Send(id, Handle(session, request));
      return true;
    }

    // Extracting uses the fault up: it spoils a single request. A planned fault goes before the
    // dice, and without one this point is reached only when hostile is set.
    const Fault fault = isPlanned ? faults_.extract(planned).mapped() : HostileFault(id);
    switch (fault.kind) {
      case Fault::Kind::Answer:
        session.Send(id, fault.body);
        break;
      case Fault::Kind::None:
        session.Send(id, id == MsgId::ID_CONFIG ? EmptySomeTables(Handle(session, request))
                                                : Handle(session, request));
        break;
      case Fault::Kind::Delay:
        // Tick later passes the request straight to Handle, so it is not spoiled a second time.
        session.delayed.emplace(services.NowMs() + fault.wait.count(), request);
        break;
      case Fault::Kind::Drop:
        Handle(session, request);
        break;
      case Fault::Kind::Garble:
        Handle(session, request);
        session.Send(id, std::string(kUndecodable));
        break;
      case Fault::Kind::Close:
        return false;
    }
    return true;
  }

  // A player is on one connection at a time.
  void TakeOver(Session& newest) {
    lastPlayer = newest.account;
    for (auto& [serial, session] : sessions) {
      if (&session == &newest || session.account != newest.account) continue;
      session.Send(MsgId::ID_KICK_OUT_NOTIFY, {});
      // The older connection stays open but no longer belongs to a player, so Deliver skips it.
      session.account = nullptr;
    }
  }

  Fault HostileFault(MsgId id) {
    // One roll decides, with the shares laid end to end: below 0.05 refuses, up to 0.10 delays, up
    // to 0.13 drops, and the rest is handled normally. A roll of 0.07 therefore delays.
    const float roll = hostile->Value();
    if (roll < kRefusedShare) {
      LogInfo("sandbox: hostile, refuses {0}", EnumName(id));
      return {Fault::Kind::Answer, ProtoUtils::ToArray(proto::CommonResp{.code = RetCode::FAIL})};
    }
    if (roll < kRefusedShare + kDelayedShare) {
      const int waitMs = hostile->Range(0, kMostDelayMs);
      LogInfo("sandbox: hostile, delays {0} by {1} ms", EnumName(id), waitMs);
      return {.kind = Fault::Kind::Delay, .wait = std::chrono::milliseconds(waitMs)};
    }
    if (roll < kRefusedShare + kDelayedShare + kDroppedShare) {
      LogInfo("sandbox: hostile, drops the reply to {0}", EnumName(id));
      return {Fault::Kind::Drop};
    }
    return {Fault::Kind::None};
  }

  std::string EmptySomeTables(std::string reply) {
    auto config = ProtoUtils::ParseFrom<proto::ConfigResp>(reply);
    if (!config || !config->configDatas) return reply;
    bool emptied = false;
    for (auto* tables : {&config->configDatas->configs, &config->configDatas->i18nConfigs}) {
      for (auto& table : *tables) {
        // Each table has its own roll, so one reply can lose several tables or none.
        if (!table || !hostile->Chance(kEmptyTableShare)) continue;
        table->jsonString = "[]";
        emptied = true;
      }
    }
    // So that a client which keeps them fetches whole ones from a sound server.
    if (emptied) config->configDatas->version += "-spoiled";
    return ProtoUtils::ToArray(*config);
  }

  int lastSerial_ = 0;
  std::multimap<MsgId, Fault> faults_;
};

GameServer::GameServer(GameOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
GameServer::~GameServer() = default;

uint16_t GameServer::Port() const { return impl_->port; }
std::map<std::string, uint16_t> GameServer::OtherKingdomPorts() const {
  return {{kNeighbourKingdom, impl_->neighbourPort}, {kFarKingdom, impl_->farPort}};
}
const IoThread& GameServer::Io() const { return impl_->io; }

void GameServer::Tick() {
  const std::lock_guard lock(impl_->mutex);
  const int64_t nowMs = impl_->services.NowMs();
  // Time catches up before delayed requests run, and the flush comes last so that held replies to
  // them leave in the same tick. Requests that are due run in order of their due time.
  for (auto& [serial, session] : impl_->sessions) {
    if (session.account) {
      session.account->CatchUp(impl_->services.Now());
      impl_->Deliver(*session.account);
    }
    while (!session.delayed.empty() && session.delayed.begin()->first <= nowMs) {
      const SocketData request = session.delayed.extract(session.delayed.begin()).mapped();
      session.Send(FromWireId(request.msgId), impl_->Handle(session, request));
    }
    session.Flush();
  }
}

// Runs the step under the lock, which is not recursive, so a step must not call this server's
// locking methods. The account catches up first, and the step works on its current state.
void GameServer::Edit(const Feature::Step& step, MsgId cause) {
  const std::lock_guard lock(impl_->mutex);
  Account* player = impl_->lastPlayer;
  if (!player) throw std::logic_error("nobody has logged in to the sandbox; use EditAtLogin");
  const int32_t now = impl_->services.Now();
  player->CatchUp(now);
  player->Run(cause, now, step);
  impl_->Deliver(*player);
}

void GameServer::EditAtLogin(Feature::Step step) {
  const std::lock_guard lock(impl_->mutex);
  impl_->services.EditAtLogin(std::move(step));
}

void GameServer::PushBytes(MsgId id, std::string body) {
  SendRaw(SocketData::BuildWithPbData(WireId(id), std::move(body)).byteArray());
}

void GameServer::SendRaw(const std::string& bytes) {
  const std::lock_guard lock(impl_->mutex);
  for (auto& [serial, session] : impl_->sessions) {
    if (session.account) session.WriteRaw(0, bytes);
  }
}

void GameServer::CloseConnections() {
  const std::lock_guard lock(impl_->mutex);
  // Clearing the sessions would discard held writes, so they go out first. Delayed requests are
  // dropped unhandled.
  for (auto& [serial, session] : impl_->sessions) session.Flush();
  impl_->sessions.clear();
}

void GameServer::AnswerWithBytes(MsgId id, std::string body) {
  impl_->AddFault(id, {Fault::Kind::Answer, std::move(body)});
}

void GameServer::Delay(MsgId id, std::chrono::milliseconds wait) {
  impl_->AddFault(id, {.kind = Fault::Kind::Delay, .wait = wait});
}

void GameServer::Drop(MsgId id) { impl_->AddFault(id, {Fault::Kind::Drop}); }
void GameServer::Garble(MsgId id) { impl_->AddFault(id, {Fault::Kind::Garble}); }
void GameServer::CloseOn(MsgId id) { impl_->AddFault(id, {Fault::Kind::Close}); }

// A new seed replaces the dice and no seed turns them off; planned faults stay in place either
// way.
void GameServer::SetHostile(std::optional<uint64_t> seed) {
  const std::lock_guard lock(impl_->mutex);
  impl_->hostile.reset();
  if (seed) impl_->hostile.emplace(*seed);
}

std::vector<std::string> GameServer::ReceivedBytes(MsgId id) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<std::string> bodies;
  for (const auto& request : impl_->received) {
    if (request.msgId == WireId(id)) bodies.push_back(request.pbByteDatas);
  }
  return bodies;
}

std::vector<MsgId> GameServer::Unhandled() const {
  const std::lock_guard lock(impl_->mutex);
  return {impl_->unhandled.begin(), impl_->unhandled.end()};
}

}  // namespace torvane::sandbox
