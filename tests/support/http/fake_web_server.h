// A web server on loopback that records what it is asked and gives one answer to everything.
//
//   test::FakeWebServer server({.status = 404});
//   Fetch(server.Url() + "/list");
//   EXPECT_EQ(server.Requests().at(0).path, "/list");
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace torvane::test {

struct WebAnswer {
  int status = 200;
  std::string body;
  std::map<std::string, std::string> headers;
  // Holds every answer back until the server is destroyed.
  bool hangs = false;
  // Holds every answer back this long.
  std::chrono::milliseconds delay{0};
  // Sends the whole body even when a range of it is asked for.
  bool ignoresRange = false;
};

struct WebRequest {
  std::string method;
  std::string path;
  std::string body;
  std::map<std::string, std::string> headers;
};

class FakeWebServer {
 public:
  explicit FakeWebServer(WebAnswer answer = {});
  ~FakeWebServer();

  // "http://127.0.0.1:<port>"
  std::string Url() const;
  std::vector<WebRequest> Requests() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace torvane::test
