// The sandbox's game server: sessions, the login, and the levers that tests pull.
//
//   server.Edit([](Player& player) { player.One<proto::User>()->diamond = 0; });
//   server.Refuse(MsgId::ID_UPGRADE_BUILDING, RetCode::WOOD_SHORTAGE);
//   server.Push(MsgId::ID_KICK_OUT_NOTIFY);
//
// Threads: any. One lock covers everything, handlers included, so a handler must not call in here.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/feature.h"

namespace torvane {
class IoThread;
}

namespace torvane::sandbox {

struct GameOptions {
  uint16_t port = 0;           // 0 picks a free one.
  uint16_t neighbourPort = 0;  // The other kingdoms' servers', likewise.
  uint16_t farPort = 0;
  std::filesystem::path saveFolder = {};  // Empty: nothing is saved.
  bool newPlayer = false;                 // Players are beginners, not established lords.
  bool busyLord = false;                  // A new lord starts with jobs under way (busy_lord.h).
  uint64_t seed = 1;                      // Makes the kingdoms and what their residents do.
  bool hostileTexts = false;              // A resident writes hostile texts (residents_hostile.h).

  // Milliseconds since 1970, callable from any thread. Empty: the system's clock.
  std::function<int64_t()> clock = {};
  // Replies and pushes wait for the next Tick(), as a stepped clock needs: a reply then never
  // reaches the client within the frame that asked, however quick the threads are.
  bool answersAtTick = false;
  // Empty: the sample tables.
  std::shared_ptr<const config::TableTexts> tables = {};
  // Registers more handlers after the features' own.
  std::function<void(Feature&)> extraFeature = {};
};

class GameServer {
 public:
  explicit GameServer(GameOptions options);
  ~GameServer();

  uint16_t Port() const;
  // The servers of the other kingdoms, by kingdom: the same players and answers on other ports.
  std::map<std::string, uint16_t> OtherKingdomPorts() const;
  const IoThread& Io() const;

  // Runs the timers and the delayed requests that have come due.
  void Tick();

  // "The player" below is the one who logged in last; Edit and Read throw before anybody has.

  // Changes the player's records; the change is pushed as caused by `cause`.
  void Edit(const Feature::Step& step, MsgId cause = MsgId::ID_TEST);
  // The same at the next login, so that the client starts from the result.
  void EditAtLogin(Feature::Step step);
  template <class Reader>
  auto Read(const Reader& read) {
    std::invoke_result_t<Reader, Player&> result{};
    Edit([&](Player& player) { result = read(player); });
    return result;
  }

  // To every client that has logged in.
  template <class Message>
  void Push(MsgId id, const Message& message) {
    PushBytes(id, ProtoUtils::ToArray(message));
  }
  void Push(MsgId id) { PushBytes(id, {}); }
  void PushBytes(MsgId id, std::string body);
  // Bytes as they are, with no frame around them.
  void SendRaw(const std::string& bytes);

  void CloseConnections();

  // Each of these spoils one request of its id: the next that an earlier call has not claimed.

  // Not handled; the reply is the code, or the given message.
  void Refuse(MsgId id, RetCode code) { AnswerWith(id, proto::CommonResp{.code = code}); }
  template <class Message>
  void AnswerWith(MsgId id, const Message& reply) {
    AnswerWithBytes(id, ProtoUtils::ToArray(reply));
  }
  void AnswerWithBytes(MsgId id, std::string body);
  // Handled only after `wait` on the sandbox's clock.
  void Delay(MsgId id, std::chrono::milliseconds wait);
  // Handled and its changes pushed, but the reply is lost, or does not decode.
  void Drop(MsgId id);
  void Garble(MsgId id);
  // Not handled; the connection is closed.
  void CloseOn(MsgId id);

  // From then on, as a bad network and a broken server would, spoils requests at random, the same
  // ones for the same seed: some are refused, some answered late, some replies lost, and some
  // tables of the configuration come empty. None: every request is answered again.
  void SetHostile(std::optional<uint64_t> seed);

  // The requests of one id that have arrived, oldest first, out of the last few thousand.
  std::vector<std::string> ReceivedBytes(MsgId id) const;
  template <class Req>
  std::vector<Req> Received(MsgId id) const {
    std::vector<Req> requests;
    for (const auto& body : ReceivedBytes(id))
      requests.push_back(*ProtoUtils::ParseFrom<Req>(body));
    return requests;
  }
  // The ids that arrived and that no feature handles.
  std::vector<MsgId> Unhandled() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace torvane::sandbox
