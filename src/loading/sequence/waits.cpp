/*
 * Builds the waits of the loading routines from frames and callbacks; results are written through
 * references, which must outlive the wait.
 */
#include "loading/sequence/waits.h"

#include "engine/loop.h"

namespace torvane::loading {

Routine Until(std::function<bool()> condition) {
  while (!condition()) co_await engine::NextFrame();
}

Wait Forever() {
  // The continuation is dropped, so nothing resumes the waiting routine.
  return Wait([](const Action&) {});
}

Wait Response(platform::HttpClient request, platform::HttpOutcome& outcome) {
  return Wait([request, &outcome](const Action& done) mutable {
    request.OnCallBack = {done.GetOwner(), [done, &outcome](int code, const std::string& body,
                                                            const std::string& error) {
                            // Stored before done(), since the waiting routine reads the outcome
                            // once it goes on.
                            outcome = {code, body, error};
                            done();
                          }};
    request.OnHttpClient();
  });
}

Wait Completed(std::function<void(platform::CompletionCallback)> start, int& code) {
  return Wait([start, &code](const Action& done) {
    start({done.GetOwner(), [done, &code](int result, const std::string&) {
             code = result;
             done();
           }});
  });
}

}  // namespace torvane::loading
