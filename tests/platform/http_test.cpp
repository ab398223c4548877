/*
 * Sends requests through HttpClient to a fake web server and checks both what goes over the wire
 * and how the outcome is reported. Fetch sets the callback, starts the request and steps the loop
 * once, which is when the callback must arrive. The last test does without Fetch, because it ends
 * the run while a request is still open.
 */
#include "platform/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/gzip.h"
#include "base/registry.h"
#include "engine/loop.h"
#include "tests/support/http/fake_web_server.h"

namespace torvane::platform {
namespace {

using namespace HttpErrCode;
using test::FakeWebServer;

struct Reply {
  // Starts at 1 to mark that no callback has come yet; Fetch checks for it before stepping the
  // loop.
  int code = 1;
  std::string body;
  std::string error;
};

// Works on a copy of the client, so a test can change its own and fetch again without carrying
// over a callback to locals that are gone.
Reply Fetch(HttpClient http) {
  Reply reply;
  Object owner;
  http.OnCallBack = {&owner, [&](int code, const std::string& body, const std::string& error) {
                       reply = {code, body, error};
                     }};
  http.OnHttpClient();
  EXPECT_EQ(reply.code, 1) << "called back before a frame ran";
  Inst<engine::Loop>().Step();
  return reply;
}

TEST(Http, GetsATextAndKeepsLineBreaksOffTheWire) {
  // The three leading bytes are a UTF-8 byte order mark, which is dropped; FF is never valid UTF-8
  // and becomes U+FFFD.
  const FakeWebServer server({.body = "\xEF\xBB\xBFok\xFF"});
  HttpClient http(server.Url() + "/call");
  // The carriage return and the line feed each become a space, so the rest stays inside the value
  // instead of starting a header of its own.
  http.Headers = {{"note", "a\r\nInjected: 1"}, {"User-Agent", "mine"}};
  const Reply reply = Fetch(http);
  EXPECT_EQ(reply.code, COMMAND_SUCCEED);
  EXPECT_EQ(reply.body, "ok\uFFFD");
  const test::WebRequest request = server.Requests().at(0);
  EXPECT_EQ(request.method + request.path, "GET/call");
  EXPECT_EQ(request.headers.at("note"), "a  Injected: 1");
  EXPECT_EQ(request.headers.at("User-Agent"), "mine");
  EXPECT_FALSE(request.headers.contains("Injected"));
}

TEST(Http, OnlyARequestWithABodyAcceptsCompression) {
  const FakeWebServer server({.body = Gzip("packed"), .headers = {{"Content-Encoding", "gzip"}}});
  HttpClient http(server.Url(), R"({"text":"王"})");
  http.Method = "POST";
  http.ContentType = "application/json; charset=UTF-8";
  EXPECT_EQ(Fetch(http).body, "packed");
  EXPECT_EQ(server.Requests().at(0).body, http.PostString);
  EXPECT_EQ(server.Requests().at(0).headers.at("Content-Type"), http.ContentType);

  // The method is still POST, but with an empty body no compression is offered, and the gzip bytes
  // sent anyway are not unpacked.
  http.PostString = "";
  EXPECT_NE(Fetch(http).body, "packed");
  EXPECT_FALSE(server.Requests().at(1).headers.contains("Accept-Encoding"));
}

TEST(Http, AnotherStatusIsAFailureAndARedirectIsNotFollowed) {
  const FakeWebServer elsewhere;
  const FakeWebServer server(
      {.status = 302, .body = "x", .headers = {{"Location", elsewhere.Url()}}});
  const Reply reply = Fetch(HttpClient(server.Url()));
  EXPECT_EQ(reply.code, HTTP_STATES_NOT_OK);
  EXPECT_EQ(reply.body, "");
  // The error text is the reason phrase of status 302.
  EXPECT_EQ(reply.error, "Found");
  EXPECT_TRUE(elsewhere.Requests().empty());
}

TEST(Http, EveryOtherFailureIsACodeToo) {
  EXPECT_EQ(Fetch(HttpClient("")).code, HTTP_EXCEPTION);
  EXPECT_EQ(Fetch(HttpClient("file:///etc/passwd")).code, HTTP_EXCEPTION);
  // The temporary server is destroyed at the end of this statement, leaving an address where
  // nothing listens.
  const std::string closedPort = FakeWebServer().Url();
  EXPECT_EQ(Fetch(HttpClient(closedPort)).code, HTTP_WEB_EXCEPTION);

  const FakeWebServer server({.hangs = true});
  HttpClient http(server.Url());
  http.ConnectTimeout = 50;
  EXPECT_EQ(Fetch(http).code, HTTP_WEB_EXCEPTION);
  // The server still hangs, yet the code differs from the time-out's: the bad name itself is
  // refused.
  http.Headers = {{"bad\r\nname", "1"}};
  EXPECT_EQ(Fetch(http).code, HTTP_EXCEPTION);
}

TEST(Http, TheEndOfTheRunCancelsARequest) {
  using namespace std::chrono;
  const FakeWebServer server({.hangs = true});
  // A cancelled request must not call back, so any call fails the test.
  HttpClient http(server.Url(), "", {RunOwner(), [] { ADD_FAILURE(); }});
  // Far beyond what the busiest machine takes to end a run, so that only waiting for them shows.
  http.ConnectTimeout = http.ReadWriteTimeout = duration_cast<milliseconds>(10min).count();
  http.OnHttpClient();
  // Waits until the server has seen the request, so that EndRun meets one in flight; the minute
  // only bounds a failing run.
  const auto asked = steady_clock::now() + 1min;
  while (server.Requests().empty() && steady_clock::now() < asked) std::this_thread::yield();
  ASSERT_FALSE(server.Requests().empty());
  const auto start = steady_clock::now();
  EndRun();
  EXPECT_LT(steady_clock::now() - start, 2min) << "waited for the time-out";
}

}  // namespace
}  // namespace torvane::platform
