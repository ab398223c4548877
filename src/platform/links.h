// The client's one way to open something outside itself: a web page, or a mail that it composed.
//
//   Inst<platform::Links>().Open(reply.apkUrl);
//   Inst<platform::Links>().Mail(address, subject, body);
//
// Addresses come from servers and tables, so nothing but http and https is opened, and never
// through a shell.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvane::platform {

class Links {
 public:
  // Until the real program calls this, links are only recorded.
  void UseSystemHandler() { useSystemHandler_ = true; }

  // False if the address is refused, or nothing could be started for it.
  bool Open(std::string_view url);
  bool Mail(std::string_view address, std::string_view subject, std::string_view body);

  // What was let through, oldest first.
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  bool Launch(std::string url);

  bool useSystemHandler_ = false;
  std::vector<std::string> opened_;
};

}  // namespace torvane::platform
