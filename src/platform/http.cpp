/*
 * Makes one HTTP request with libcurl and turns whatever happens into an HttpOutcome.
 * HttpClient::Perform builds a Transfer, whose constructor sets every option, and Run then drives
 * it in short steps so that a stop or a time-out is noticed while the network is silent. libcurl
 * calls OnHeader and OnBody from inside those steps; they collect the reply and push the deadline
 * on. OutcomeOf reads the result once the loop has ended. OnHttpClient wraps the same path in a
 * worker job and posts the answer to the queue of the thread that asked.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "base/registry.h"
#include "base/text.h"
#include "engine/loop.h"
#include "platform/worker_pool.h"

namespace torvane::platform {
namespace {

using namespace HttpErrCode;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Replies are small JSON texts; this only keeps a hostile server from filling the memory.
constexpr size_t kMaxBodySize = 32 << 20;
// How soon a time-out, or the end of the run, is noticed.
constexpr int kPollMs = 20;
constexpr int kStatusOk = 200;

// Gives back its own argument, so the result lives only as long as that does. "X-Id" passes; an
// empty name, "X Id" and "X:Id" throw, which Perform reports as HTTP_EXCEPTION.
const std::string& CheckedToken(const std::string& text) {
  const bool isToken = !text.empty() && std::ranges::all_of(text, [](unsigned char letter) {
    return std::isalnum(letter) || letter == '-' || letter == '_' || letter == '.';
  });
  if (!isToken) throw std::invalid_argument("malformed method or header name");
  return text;
}

std::string HeaderLine(const std::string& name, std::string value) {
  // A line break in a value would otherwise begin a header of its own: "A\r\nB" becomes "A", two
  // blanks and "B".
  std::ranges::replace_if(
      value, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; }, ' ');
  // To libcurl "name:" means "leave it out", and "name;" an empty value.
  return CheckedToken(name) + (IsBlank(value) ? ";" : ": " + value);
}

// A proxy cannot reach this machine's own servers.
std::string HostsWithoutProxy() {
  const char* hosts = std::getenv("no_proxy");
  if (!hosts) hosts = std::getenv("NO_PROXY");
  // libcurl takes "*" as every host only when it stands alone, so it must not be joined to the
  // list below.
  if (hosts && std::string_view(hosts) == "*") return hosts;
  return Format("localhost,127.0.0.1,::1,{0}", hosts);
}

// One request, for a single Run. It keeps references to the request and the sink, and libcurl
// keeps its address, so both must outlive it and it must stay where it was built.
class Transfer {
 public:
  Transfer(const HttpClient& request, const HttpSink& sink) : request_(request), sink_(sink) {
    if (!easy_ || !multi_) throw std::bad_alloc();
    if (!ToLower(request.Url).starts_with("http://") &&
        !ToLower(request.Url).starts_with("https://")) {
      throw std::invalid_argument("not an HTTP address");
    }
    Set(CURLOPT_URL, request.Url.c_str());
    // libcurl copies string options, so this temporary may end with the statement. The body given
    // to CURLOPT_POSTFIELDS is not copied and is read from the request during Run.
    Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
    // Requests run on worker threads, where libcurl must not use signals for its time-outs.
    Set(CURLOPT_NOSIGNAL, 1L);
    // This changes only the word in the request line: a request with a body whose Method is still
    // "GET" is sent as GET, body included.
    Set(CURLOPT_CUSTOMREQUEST, CheckedToken(request.Method).c_str());
    Set(CURLOPT_ERRORBUFFER, error_);
    Set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    Set(CURLOPT_WRITEDATA, this);
    // libcurl unpacks such a reply itself, so OnBody gets plain bytes while Content-Length counts
    // the packed ones.
    if (!request.PostString.empty()) Set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    // An empty POST comes here too, so that it states a length of 0. The explicit size also lets a
    // body contain zero bytes.
    if (!request.PostString.empty() || request.Method == "POST") {
      Set(CURLOPT_POSTFIELDS, request.PostString.data());
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.PostString.size()));
    }
    SetHeaders();
    // Last, because a constructor that throws runs no destructor: until here there is nothing to
    // detach.
    curl_multi_add_handle(multi_.get(), easy_.get());
  }

  ~Transfer() { curl_multi_remove_handle(multi_.get(), easy_.get()); }

  // The deadline slides: at first it is ConnectTimeout from now, and NoteProgress moves it on from
  // inside curl_multi_perform, on this same thread. A long download therefore goes on for as long
  // as its pieces keep coming.
  HttpOutcome Run(const StopFlag& stop) {
    deadline_ = Clock::now() + milliseconds(request_.ConnectTimeout);
    int running = 0;
    while (curl_multi_perform(multi_.get(), &running) == CURLM_OK && running > 0) {
      if (stop) return {HTTP_WEB_EXCEPTION, "", "The request was cancelled"};
      if (Clock::now() > deadline_) return {HTTP_WEB_EXCEPTION, "", "The request timed out"};
      // Returns early when the socket has something to do, so the poll time delays only the two
      // checks above, not the data.
      curl_multi_poll(multi_.get(), nullptr, 0, kPollMs, nullptr);
    }
    int left = 0;
    // There is no message if the loop ended because curl_multi_perform itself failed; that counts
    // as CURLE_FAILED_INIT and so becomes HTTP_WEB_EXCEPTION.
    const CURLMsg* done = curl_multi_info_read(multi_.get(), &left);
    return OutcomeOf(done ? done->data.result : CURLE_FAILED_INIT);
  }

 private:
  // curl_easy_setopt is variadic and converts nothing, so the caller must pass the exact type the
  // option reads: 1L and not 1, or a curl_off_t for a large size.
  template <class Value>
  void Set(CURLoption option, Value value) {
    if (const CURLcode result = curl_easy_setopt(easy_.get(), option, value); result != CURLE_OK) {
      throw std::runtime_error(curl_easy_strerror(result));
    }
  }

  // Later entries replace earlier ones whatever their case: defaults, then ContentType and
  // UserAgent, then Headers. A "user-agent" in Headers thus takes the place of "User-Agent:
  // Mozilla/5.0" and is not sent beside it.
  void SetHeaders() {
    // By lower-case name. The first two switch off what libcurl would add to a body by itself.
    OrderedMap<std::string, std::string> lines{{"expect", "Expect:"},
                                               {"content-type", "Content-Type:"}};
    if (!request_.ContentType.empty()) {
      lines["content-type"] = HeaderLine("Content-Type", request_.ContentType);
    }
    lines["user-agent"] = HeaderLine("User-Agent", request_.UserAgent);
    for (const auto& [name, value] : request_.Headers)
      lines[ToLower(name)] = HeaderLine(name, value);
    for (const auto& [name, line] : lines) {
      curl_slist* head = curl_slist_append(headers_.get(), line.c_str());
      if (!head) throw std::bad_alloc();
      // Appending to a list returns the same head, so only the first is stored; resetting to it
      // again would free the list in use. After a failed append the old list is still owned here.
      if (!headers_) headers_.reset(head);
    }
    Set(CURLOPT_HTTPHEADER, headers_.get());
  }

  HttpOutcome OutcomeOf(CURLcode result) const {
    if (result != CURLE_OK) {
      const int code = result == CURLE_COULDNT_RESOLVE_HOST ? NAME_RESOLUTION_FAILURE
                       : result == CURLE_URL_MALFORMAT      ? HTTP_EXCEPTION
                                                            : HTTP_WEB_EXCEPTION;
      return {code, "", error_[0] ? error_ : curl_easy_strerror(result)};
    }
    const int status = Status();
    // Even 204 or a redirect is an error here, and its body is dropped. HTTP/2 sends no reason
    // phrase, so the text is then the number, such as "404".
    if (status != kStatusOk) {
      return {HTTP_STATES_NOT_OK, "", reason_.empty() ? ToText(status) : reason_, status};
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const size_t start = body_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    return {COMMAND_SUCCEED, MakeValidUtf8(std::string_view(body_).substr(start)), "", status};
  }

  int Status() const {
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
  }

  int64_t ContentLength() const {
    curl_off_t length = -1;
    curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length;
  }

  void NoteProgress() { deadline_ = Clock::now() + milliseconds(request_.ReadWriteTimeout); }

  static size_t OnHeader(char* bytes, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::string_view line(bytes, size);
    if (line.starts_with("HTTP/")) {  // "HTTP/1.1 404 Not Found"
      // In the example the blanks are at 8 and 12, so the phrase is " Not Found" before trimming.
      // Each status line overwrites the last, so an interim reply leaves no phrase behind.
      const size_t phrase = line.find(' ', line.find(' ') + 1);
      transfer.reason_ = phrase == line.npos ? "" : MakeValidUtf8(TrimView(line.substr(phrase)));
    }
    // The blank line ends the headers; from here ReadWriteTimeout applies instead of
    // ConnectTimeout.
    if (IsBlank(line)) transfer.NoteProgress();
    return size;
  }

  // Returning 0 makes libcurl end the transfer with a write error, reported as HTTP_WEB_EXCEPTION.
  // A sink gets the body of every status, error pages too, so it has to look at the status.
  static size_t OnBody(char* bytes, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    transfer.NoteProgress();
    if (transfer.sink_) {
      return transfer.sink_(transfer.Status(), transfer.ContentLength(), {bytes, size}) ? size : 0;
    }
    // Counts unpacked bytes, so a small compressed reply cannot grow past the limit; exactly
    // 33,554,432 bytes still fit.
    if (transfer.body_.size() + size > kMaxBodySize) return 0;
    transfer.body_.append(bytes, size);
    return size;
  }

  const HttpClient& request_;
  const HttpSink& sink_;
  Clock::time_point deadline_;
  std::string body_;
  std::string reason_;
  char error_[CURL_ERROR_SIZE] = {};
  // Members are destroyed from the last one up: the easy handle goes first, and the header list
  // and error buffer it points to outlast it.
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers_{nullptr, curl_slist_free_all};
  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi_{curl_multi_init(), curl_multi_cleanup};
  std::unique_ptr<CURL, void (*)(CURL*)> easy_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace

HttpOutcome HttpClient::Perform(const StopFlag& stop, const HttpSink& sink) const {
  // libcurl's global set-up must come before any handle. A static local runs it once, and other
  // threads that arrive meanwhile wait for it.
  [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  try {
    return Transfer(*this, sink).Run(stop);
  } catch (const std::exception& failure) {
    return {HTTP_EXCEPTION, "", failure.what()};
  }
}

void HttpClient::OnHttpClient() const {
  // The captures are made on the calling thread: the copy frees the caller's object, and Current()
  // must be asked here, not on the worker. Failed and cancelled requests are posted back as well.
  Inst<WorkerPool>().Run([request = *this,
                          main = engine::MainQueue::Current()](const StopFlag& stop) {
    HttpOutcome outcome = request.Perform(stop);
    main.Post(request.OnCallBack, outcome.code, std::move(outcome.body), std::move(outcome.error));
  });
}

}  // namespace torvane::platform
