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
      {R"({"GATEWAY_SIGN": 5})", "must be a text"},
      {R"({"LOGHOST": ""})", "\"LOGHOST\" is not a setting"}};
  for (const auto& [json, problem] : cases) {
    EXPECT_THAT([&] { Settings::Parse(json); },
                ThrowsMessage<std::runtime_error>(HasSubstr(problem)));
  }
  EXPECT_THAT([] { Settings::Load("no/such.json"); },
              ThrowsMessage<std::runtime_error>("no/such.json: cannot be read"));
}

}  // namespace
}  // namespace torvane
