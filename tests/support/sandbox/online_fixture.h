// A fixture for what needs a server but no screen: the real network manager and store, and a
// sandbox on the stepped clock. It is the quickest way to test a sandbox feature.
//
//   TEST_F(Research, AnUpgradeCostsWood) {
//     LogIn();
//     EXPECT_EQ(Ask(MsgId::ID_UPGRADE_TECHNOLOGY, request).code, RetCode::SUCCESS);
//     EXPECT_LT(Data::City()->wood, before);
//   }
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/network_manager.h"
#include "proto/common.h"
#include "proto/login.h"
#include "tests/support/sandbox/stepped_sandbox.h"

namespace torvane::test {

class OnlineTest : public testing::Test {
 protected:
  explicit OnlineTest(sandbox::Options options = {});

  // Replaces the login connection.
  void Connect();
  // Connects, logs in and fills the store.
  proto::LoginResp LogIn(proto::LoginReq request = {.passport = "a test's passport"});

  // Sends a request and runs frames until its reply has come; throws if it does not.
  template <class Resp = proto::CommonResp, class Req>
  Resp Ask(MsgId id, const Req& request) {
    return *ProtoUtils::ParseFrom<Resp>(AskBytes(id, ProtoUtils::ToArray(request)));
  }
  std::string AskBytes(MsgId id, std::string body);

  void Step(int frames = 1);
  // Lets time pass in one leap, and its pushes arrive.
  void Skip(float seconds);

  SteppedSandbox server;
  NetworkManager& net;
};

}  // namespace torvane::test
