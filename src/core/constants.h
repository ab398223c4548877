// What is fixed when the client is built. Addresses are in core/settings.h, and what the server
// tunes is in Config::Constants().
#pragma once

#include <limits>

namespace torvane::Constants {

inline constexpr char GAME_VERSION[] = "2.1.021";
// Of the resources packed with the build.
inline constexpr char RES_VERSION[] = "1.0.1.24";
inline constexpr char SUPPORT_LANGUAGE[] = "en,zhs,zht,ru,de,jp,pt,ko,es,ind,th,vn,fr,ar";

inline constexpr bool IAP_TEST = false;
inline constexpr bool IS_TEST_APK = false;
inline constexpr bool LOG_CHECK_POINT = true;

// Milliseconds.
inline constexpr int WWW_TIMEOUT = 20'000;
inline constexpr int SOCKET_SENT_TIMEOUT = 2'000;
inline constexpr int SOCKET_RECEIVE_TIMEOUT = 2'000;
inline constexpr int SOCKET_CONNECT_TIMEOUT = 10'000;

// Seconds.
inline constexpr int HEART_BEAT_TIME = 35;
inline constexpr float REQUEST_WAIT_TIMEOUT = 0.3f;
// Without a touch, before the player counts as idle.
inline constexpr float LONG_TIME_IDLE = 50;
// In the background, beyond which coming back logs in again.
inline constexpr int FOCUS_RELOGIN_TIME = 60;

inline constexpr int SOCKET_READ_BUFFER_SIZE = 2048;
inline constexpr int MAX_LOADED_UI_PACKAGE = 20;
// The field of view, in degrees, at which scene objects and anchored views have their own size.
inline constexpr float originalFov = 18;
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

}  // namespace torvane::Constants
