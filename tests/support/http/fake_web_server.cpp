/*
 * Serves HTTP on a thread of its own, at a loopback port that the system picks. One handler takes
 * GET and POST on any path: it queues a copy of the request, waits as the answer asks, then
 * replies. The test's thread reads that queue through Requests().
 */
#include "tests/support/http/fake_web_server.h"

#include <httplib.h>

#include <latch>
#include <thread>

#include "base/format.h"
#include "base/queues.h"

namespace torvane::test {

struct FakeWebServer::State {
  httplib::Server server;
  int port = 0;
  ConcurrentQueue<WebRequest> requests;
  std::latch closing{1};
  std::thread thread;
};

FakeWebServer::FakeWebServer(WebAnswer answer) : state_(std::make_unique<State>()) {
  const auto handle = [this, answer](const httplib::Request& request, httplib::Response& response) {
    // Queued before any wait, so a test can see a request whose answer is still held back.
    state_->requests.Enqueue({request.method,
                              request.path,
                              request.body,
                              {request.headers.begin(), request.headers.end()}});
    if (answer.hangs) state_->closing.wait();
    std::this_thread::sleep_for(answer.delay);
    // With its parsed ranges gone, the library has nothing to cut the body by.
    if (answer.ignoresRange) const_cast<httplib::Request&>(request).ranges.clear();
    response.status = answer.status;
    response.body = answer.body;
    response.headers = {answer.headers.begin(), answer.headers.end()};
  };
  state_->server.Get(".*", handle).Post(".*", handle);
  // The library's default would let a server of another test run share the port.
  state_->server.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  state_->port = state_->server.bind_to_any_port("127.0.0.1");
  if (state_->port < 0) throw std::runtime_error("cannot listen on loopback");
  state_->thread = std::thread([this] { state_->server.listen_after_bind(); });
  // Until then stop() would do nothing.
  while (!state_->server.is_running()) std::this_thread::yield();
}

FakeWebServer::~FakeWebServer() {
  // Lets go of handlers that hang, or else join() would never return: the server's thread ends
  // only after its workers.
  state_->closing.count_down();
  state_->server.stop();
  state_->thread.join();
}

std::string FakeWebServer::Url() const { return Format("http://127.0.0.1:{0}", state_->port); }
std::vector<WebRequest> FakeWebServer::Requests() const { return state_->requests.CopyToArray(); }

}  // namespace torvane::test
