/*
 * Drives the client's network manager by stepping the engine's loop by hand. LogIn connects before
 * it asks, and its request goes through Ask to AskBytes, which sends the bytes and steps frames
 * until the callback has kept a reply.
 */
#include "tests/support/sandbox/online_fixture.h"

#include "base/registry.h"
#include "data/data_sync.h"
#include "engine/loop.h"
#include "sandbox/sample/sample.h"

namespace torvane::test {

OnlineTest::OnlineTest(sandbox::Options options)
    : server(std::move(options)), net(Inst<NetworkManager>()) {
  Inst<GameSystem>().AddManager<NetworkManager>();
  sample::UseTables();
}

void OnlineTest::Connect() {
  net.ConnectLoginSocket(server.GameAddress());
  Step();
}

proto::LoginResp OnlineTest::LogIn(proto::LoginReq request) {
  Connect();
  request.reqData = true;
  request.timestamp = engine::Time::WallClockMs();
  const auto reply = Ask<proto::LoginResp>(MsgId::ID_LOGIN, request);
  // A refused login leaves the store as it was, and the caller gets the code to check.
  if (reply.code == RetCode::SUCCESS) {
    Data::Clear();
    Data::SetTimeOffset(reply.timeOffset);
    Data::Init(reply);
  }
  return reply;
}

std::string OnlineTest::AskBytes(MsgId id, std::string body) {
  constexpr int kPatienceInFrames = 100;
  Object asker;
  std::optional<std::string> reply;
  net.HandleProcess(id, std::move(body), {&asker, [&](std::string_view bytes) { reply = bytes; }});
  // Stops at the first frame that brings the reply, and gives up after 100.
  for (int frame = 0; !reply && frame < kPatienceInFrames; ++frame) Step();
  if (!reply) throw std::runtime_error("no reply to " + EnumName(id));
  return *reply;
}

void OnlineTest::Step(int frames) {
  while (frames-- > 0) Inst<engine::Loop>().Step();
}

void OnlineTest::Skip(float seconds) {
  // The second, ordinary frame lets the leap's pushes arrive.
  Inst<engine::Loop>().Step(seconds);
  Step();
}

}  // namespace torvane::test
