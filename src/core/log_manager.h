// Check-points: numbered reports to the operator's log server that show how far new players get.
//
//   Inst<LogManager>().CheckLoginPoint(LogManager::CPTYPE_CONFIG_READY);
//
// They leave one a frame, in order, and only if Settings::LOG_HOST is set. A lost one stays lost.
// Lines for the local log are written with base/log.h.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "base/queues.h"
#include "core/game_system.h"

namespace torvane {

class LogManager : public Manager {
 public:
  static constexpr int CPTYPE_APP_LAUNCH = 0;
  static constexpr int CPTYPE_ENTER_LOADING_SCENE = 1;
  static constexpr int CPTYPE_GET_FLIST_DONE = 2;
  static constexpr int CPTYPE_GET_RES_START = 3;
  static constexpr int CPTYPE_GET_RES_DONE = 4;
  static constexpr int CPTYPE_UNZIP_RES_DONE = 5;
  static constexpr int CPTYPE_CONNECTED = 6;
  static constexpr int CPTYPE_CONFIG_READY = 7;
  static constexpr int CPTYPE_CONFIG_UNZIP_DONE = 8;
  static constexpr int CPTYPE_LOGIN_DONE = 9;
  static constexpr int CPTYPE_FIRST_ENTER_CITY_SCENE = 12;
  static constexpr int ACTIVITY_CUMULATIVE_PURCHASE_SHOW = 100;
  static constexpr int ACTIVITY_CUMULATIVE_PURCHASE_CLICK = 101;
  static constexpr int SOCKET_ERROR = 1000;

  // Sent until this installation has entered the city once.
  void CheckLoginPoint(int ctype);
  // Sent once for this installation.
  void MarkPoint(int ctype);
  // Always sent.
  void DebugPoint(int ctype, std::string message);
  // A free text for the gateway's host.
  void SendCannotLoginLog(std::string text);

 private:
  struct CheckData {
    int64_t uid;
    int ctype;
    std::string message;
  };

  void Update() override;

  ConcurrentQueue<CheckData> logRequestQueue_;
  ConcurrentQueue<std::string> debuglogRequestQueue_;
};

}  // namespace torvane
