/*
 * Checks how settings are read from JSON: a setting left out stays empty, a valid address is kept
 * as it was written, and a mistake throws a runtime_error that says what is wrong. The tests pass
 * their texts straight to Settings::Parse, and Load is tried only with a path that cannot be read.
 */
#include "core/settings.h"

#include <gmock/gmock.h>

namespace torvane {
namespace {

TEST(Settings, WhatIsLeftOutStaysEmpty) {
  const Settings settings = Settings::Parse(
      R"({"GATEWAY_SERVER": ["http://a", "https://u@[::1]:8/g"], "GATEWAY_SIGN": "s"})");
  EXPECT_THAT(settings.GATEWAY_SERVER, testing::ElementsAre("http://a", "https://u@[::1]:8/g"));
  EXPECT_EQ(settings.GATEWAY_SIGN, "s");
  EXPECT_EQ(settings.LOG_HOST, "");
}

// The scheme is read in either case, as a browser reads it; a host may be a name, a number or an
// IPv6 address, with a port from 1 to 65535.
TEST(Settings, AnAddressIsTakenInEitherCaseWithAnyValidHostAndPort) {
  for (const char* address :
       {"HTTP://A.example/x", "HtTpS://a", "http://127.0.0.1:1/x", "http://a-b_c.example:65535",
        "https://u@[::1]:8/g", "http://[fe80::1%25eth0]/x", "http://a?x=1"}) {
    // The same address goes into both settings, so the list and the single text are held to the
    // same rules.
    const std::string quoted = std::string("\"") + address + "\"";
    const Settings settings =
        Settings::Parse("{\"GATEWAY_SERVER\": [" + quoted + "], \"LOG_HOST\": " + quoted + "}");
    // The scheme is accepted in either case but not rewritten, so HTTP stays in capitals.
    EXPECT_EQ(settings.LOG_HOST, address);
  }
}

TEST(Settings, AMistakeIsRefusedByName) {
  using testing::HasSubstr;
  using testing::ThrowsMessage;
  const std::pair<const char*, const char*> cases[] = {
      {"{", "not JSON"},
      {"[]", "not a JSON object"},
      {"{}", "GATEWAY_SERVER"},
      {R"({"GATEWAY_SERVER": "http://a"})", "must be a list"},
      {R"({"LOG_HOST": "file:///x"})", "\"LOG_HOST\" must begin"},
      {R"({"GATEWAY_SERVER": ["http://"]})", "\"GATEWAY_SERVER\" must name a host"},
      {R"({"GATEWAY_SERVER": ["https://a", "https://user@:443/gate"]})", "must name a host"},
      {R"({"CDN_HOST": "https:///files"})", "\"CDN_HOST\" must name a host"},
      {R"({"FLIST_HOST": "http://[]:80"})", "\"FLIST_HOST\" must name a host"},
      {R"({"LOG_HOST": "http:// /x"})", "\"LOG_HOST\" must hold no blanks"},
      {R"({"LOG_HOST": "http://a b/x"})", "\"LOG_HOST\" must hold no blanks"},
      {R"({"LOG_HOST": "http://a<b>/x"})", "\"LOG_HOST\" must name a host"},
      {R"({"LOG_HOST": "http://[zz::1]/x"})", "\"LOG_HOST\" must name a host"},
      {R"({"LOG_HOST": "http://[::1]x/x"})", "\"LOG_HOST\" must name a host"},
      {R"({"LOG_HOST": "http://127.0.0.1:99999/x"})", "\"LOG_HOST\" must name a port from 1"},
      {R"({"LOG_HOST": "http://a:0"})", "must name a port"},
      {R"({"LOG_HOST": "http://a:/x"})", "must name a port"},
      {R"({"LOG_HOST": "http://a:8o/x"})", "must name a port"},
      {R"({"LOG_HOST": "http://[::1]:65536"})", "must name a port"},
      {R"({"GATEWAY_SIGN": 5})", "must be a text"},
      {R"({"LOGHOST": ""})", "\"LOGHOST\" is not a setting"}};
  for (const auto& [json, problem] : cases) {
    EXPECT_THAT([&] { Settings::Parse(json); },
                ThrowsMessage<std::runtime_error>(HasSubstr(problem)));
  }
  // Load puts the path in front of the problem, and here the whole message is compared.
  EXPECT_THAT([] { Settings::Load("no/such.json"); },
              ThrowsMessage<std::runtime_error>("no/such.json: cannot be read"));
}

}  // namespace
}  // namespace torvane
