/*
 * Checks what a running game reports: numbered check points sent over HTTP to a fake web server,
 * and crash keys handed to a crash reporter. The check point tests call LogManager, step the
 * engine loop so that the queued points leave one a frame, and read back the headers the server
 * received. The crash test provides a reporter that records its calls.
 */
#include <gmock/gmock.h>

#include "core/crash_keys.h"
#include "core/log_manager.h"
#include "core/settings.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "tests/support/http/fake_web_server.h"

namespace torvane {
namespace {

using testing::ElementsAre;

class CheckPoints : public testing::Test {
 protected:
  void SetUp() override {
    Inst<Settings>() = Settings::ForHost(server.Url());
    Inst<GameSystem>().AddManager<LogManager>();
  }

  // The numbers that have arrived after that many more frames.
  std::string SentAfter(int frames) {
    for (int i = 0; i < frames; ++i) Inst<engine::Loop>().Step();
    // A step first waits for the requests of the frame before.
    const Settings settings = std::exchange(Inst<Settings>(), {});
    // With the settings taken out there is no address to send to, so this step collects the last
    // request without starting another.
    Inst<engine::Loop>().Step();
    Inst<Settings>() = settings;
    std::string numbers;
    // operator[] adds a header that is missing, so it works on a copy, and such a request shows as
    // a bare semicolon.
    for (auto request : server.Requests()) numbers += request.headers["checkpoint"] + ";";
    return numbers;
  }

  test::FakeWebServer server;
};

TEST_F(CheckPoints, LeaveOneAFrameAndNoneWithoutAnAddress) {
  // Three points are queued in one frame, but two frames carry only the first two.
  for (const int number : {0, 1, 2}) Inst<LogManager>().CheckLoginPoint(number);
  EXPECT_EQ(SentAfter(2), "0;1;");
  EXPECT_EQ(server.Requests().at(0).path, "/checkpoint.php");
  const auto headers = server.Requests().at(0).headers;
  EXPECT_EQ(headers.at("torvaneuid"), "0");
  EXPECT_EQ(headers.at("gameversion"), "2.1.021");
  EXPECT_FALSE(headers.contains("gameMessage"));
}

TEST_F(CheckPoints, TheFunnelEndsInTheCityAndAMarkIsSentOnce) {
  LogManager& log = Inst<LogManager>();
  log.CheckLoginPoint(LogManager::CPTYPE_FIRST_ENTER_CITY_SCENE);
  // Entering the city has ended the funnel, so this point is dropped. Of the marks below, 101 is
  // already stored as sent and the second 100 is a repeat, which leaves 12, 100 and 1000.
  log.CheckLoginPoint(LogManager::CPTYPE_APP_LAUNCH);
  engine::Prefs::SetString("torvane_markpoints", "101");
  for (const int number : {100, 101, 100}) log.MarkPoint(number);
  log.DebugPoint(LogManager::SOCKET_ERROR, "lost\nit");
  EXPECT_EQ(SentAfter(6), "12;100;1000;");
  // A header's value cannot hold a line break, so the one in the message becomes a blank.
  EXPECT_EQ(server.Requests().at(2).headers.at("gameMessage"), "lost it");
  EXPECT_EQ(engine::Prefs::GetString("torvane_markpoints"), "101,100");
}

TEST(CrashKeys, FlowOnlyOnceTheServiceAndTheLoginAreBothThere) {
  struct Reporter : Object, platform::CrashReporter {
    void SetUserId(std::string_view id) override { calls.emplace_back(id); }
    void SetCustomKey(std::string_view key, std::string_view) override { calls.emplace_back(key); }
    void LogException(const std::exception& error) override { calls.emplace_back(error.what()); }
    std::vector<std::string> calls;
  };
  // In either order, the view set between the two steps is dropped and not kept for later, and the
  // user id goes out once both are there. The note is sent as the message key ahead of the
  // exception itself.
  for (const bool loginFirst : {false, true}) {
    Reporter reporter;
    Provide<platform::CrashReporter>(&reporter);
    CustomCrashlytics keys;
    loginFirst ? keys.LoginSuccess("42") : keys.ServiceInitSuccess();
    keys.SetView("too early");
    loginFirst ? keys.ServiceInitSuccess() : keys.LoginSuccess("42");
    keys.SetScene("CityScene");
    keys.SetException(std::runtime_error("broke"), "note");
    EXPECT_THAT(reporter.calls, ElementsAre("42", "scene", "message", "broke"));
  }
}

}  // namespace
}  // namespace torvane
