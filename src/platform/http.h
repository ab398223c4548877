// One HTTP or HTTPS request, made on a worker thread and answered on the main thread.
//
//   platform::HttpClient http(url, "", {this, &Lookup::OnReply});
//   http.Headers = {{"cmd", "GET_KINGHOST"}};
//   http.OnHttpClient();
//
//   void Lookup::OnReply(int code, const std::string& body, const std::string& error);
//
// Redirects are not followed: headers carry the player's passport, which must reach no address but
// the one that was set. A stepped loop waits for the reply before its next frame.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/callback.h"
#include "base/ordered_map.h"
#include "platform/worker_pool.h"

namespace torvane::platform {

namespace HttpErrCode {
inline constexpr int COMMAND_SUCCEED = 0;
// A status other than 200; the error text is its reason phrase.
inline constexpr int HTTP_STATES_NOT_OK = -1;
inline constexpr int NAME_RESOLUTION_FAILURE = -2;
// The connection, a time-out, the certificate or the protocol.
inline constexpr int HTTP_WEB_EXCEPTION = -3;
// The request could not be made: no address, not an HTTP address, a malformed header name.
inline constexpr int HTTP_EXCEPTION = -4;
}  // namespace HttpErrCode

using HttpCallback = Callback<void(int code, const std::string& body, const std::string& error)>;

struct HttpOutcome {
  int code = HttpErrCode::COMMAND_SUCCEED;
  std::string body;
  std::string error;
  int status = 0;  // 0 unless a whole response came
};

// Takes one piece of a response's body; `length` is the whole body's, or -1 if the server did not
// say. Returning false ends the request. It must not throw.
using HttpSink = std::function<bool(int status, int64_t length, std::string_view bytes)>;

struct HttpClient {
  explicit HttpClient(std::string url, std::string postString = "", HttpCallback onCallBack = {})
      : Url(std::move(url)), PostString(std::move(postString)), OnCallBack(std::move(onCallBack)) {}

  // Starts the request and returns; this object is not needed any longer. The callback runs in a
  // later frame.
  void OnHttpClient() const;
  // Makes the request on the calling thread, which may be any. With a sink, the body goes there and
  // not into the outcome.
  HttpOutcome Perform(const StopFlag& stop, const HttpSink& sink = {}) const;

  std::string Url;
  // Only a request with a body accepts a compressed response.
  std::string PostString;
  HttpCallback OnCallBack;
  std::string Method = "GET";
  std::string ContentType;
  std::string UserAgent = "Mozilla/5.0";
  // Names the request for its caller; it is not sent.
  std::string EventName;
  // Milliseconds until the response begins, and then between two pieces of it.
  int ConnectTimeout = 20'000;
  int ReadWriteTimeout = 40'000;
  // Line breaks and other control characters in a value are sent as blanks.
  OrderedMap<std::string, std::string> Headers;
};

}  // namespace torvane::platform
