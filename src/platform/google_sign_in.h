// The app's native Google sign-in module, called by name with no arguments: "bind", "login" and
// "logout". Its answers come later to the game's Google account, as OnBind and OnSignIn.
//
//   Inst<platform::GoogleSignIn>().Call("bind");
//
// A desktop has no such module: each call is kept in `calls`, and nothing answers. A test answers
// through that account.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

namespace torvane::platform {

class GoogleSignIn {
 public:
  static constexpr const char* kClass = "com.sarvo.GoogleHelper";

  std::vector<std::string> calls;

  void Call(const std::string& method) { calls.push_back(method); }
};

}  // namespace torvane::platform
