/*
 * Derives server time from the device's clock plus an offset in milliseconds, which is 0 until
 * SetTimeOffset is called. NowUTC and the countdown use that offset alone. The date, clock and
 * weekday functions also add the user's UTC offset, whatever their names say, so their day turns
 * at the user's midnight.
 */
#include <algorithm>
#include <atomic>
#include <limits>

#include "base/numbers.h"
#include "base/registry.h"
#include "core/game_utils.h"
#include "engine/loop.h"

namespace torvane::GameUtils {
namespace {

struct ServerClock {
  std::atomic<int64_t> timeOffset = 0;  // the login sets it on the thread that fills the store
  int userUtcOffset = 0;
};

int64_t DeviceSeconds() { return engine::Time::WallClockMs() / 1000; }

int64_t WholeSeconds(int64_t milliseconds) {
  // Rounds instead of cutting off: 1600 gives 2, 1400 gives 1.
  return RoundToLong(static_cast<float>(milliseconds) / 1000);
}

int64_t ServerLocalSeconds() {
  // The offsets are summed before the one rounding: 400 and 400 give 1 second, where rounding each
  // would give 0.
  return DeviceSeconds() + WholeSeconds(TimeOffset() + UserUtcOffset());
}

DateTime ServerLocalTime() { return DateTime::FromUnix(ServerLocalSeconds()); }

}  // namespace

int64_t TimeOffset() { return Inst<ServerClock>().timeOffset; }

void SetTimeOffset(int64_t milliseconds) {
  // The server decides the value; within these bounds no sum with it overflows.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int>::max()} * 1000;
  Inst<ServerClock>().timeOffset = Clamp(milliseconds, -kLimit, kLimit);
}

int UserUtcOffset() { return Inst<ServerClock>().userUtcOffset; }
void SetUserUtcOffset(int milliseconds) { Inst<ServerClock>().userUtcOffset = milliseconds; }

int NowUTC() { return Saturate<int>(DeviceSeconds() + WholeSeconds(TimeOffset())); }
int64_t NowMillUTC() { return engine::Time::WallClockMs() + TimeOffset(); }
// The device's clock alone, which no server correction moves.
int64_t NowLocalWithoutTimeOffset() { return engine::Time::WallClockMs(); }

// A time already past gives 0, never a negative count.
int SecondsUntil(int64_t time) { return Saturate<int>(std::max<int64_t>(time - NowUTC(), 0)); }

std::string TodayUTC() { return ToText(ServerLocalTime(), "yyyyMMdd"); }
std::string ServerTimeUTC() { return ToText(ServerLocalTime(), "HH:mm:ss"); }
int WeekofDay() { return ServerLocalTime().Weekday(); }

int LeftTimeToTomorrow() {
  const DateTime now = ServerLocalTime();
  // Ranges from 1 to a whole day: 23:59:50 gives 10, and midnight itself gives the full day, not
  // 0.
  return kSecondsPerDay - now.hour * kSecondsPerHour - now.minute * kSecondsPerMinute - now.second;
}

float time2Speed(int time) {
  // A time of 0 counts as infinitely fast.
  return SafeDiv(1.f, static_cast<float>(time), std::numeric_limits<float>::infinity());
}

// Never below 1: a speed of 0.25 gives 4, and a speed of 3 gives 1 although a third rounds to 0.
int speed2Time(float speed) { return std::max(RoundToInt(SafeDiv(1.f, speed)), 1); }

}  // namespace torvane::GameUtils
