/*
 * Turns an event instance's state into a target time and a text key, which Tick then measures
 * against the clock, so Set has to run first.
 */
#include "activity/event_countdown.h"

#include "base/format.h"
#include "core/game_utils.h"
#include "core/locale.h"

namespace torvane::activity {
namespace {

constexpr const char* kCountdownFormat = "[size=20][color=#7bff00]{0}[/color][/size]";

}  // namespace

bool EventCountdown::Set(const proto::CommonEvent& instance, toolkit::Text& label) {
  using enum proto::CommonEvent::EventState;
  switch (instance.state) {
    case STATE_UPCOMING:
      endTime = instance.startTime;
      timeTextKey = LocaleKey::Event_startIn;
      return true;
    case STATE_START:
      endTime = instance.endTime;
      timeTextKey = LocaleKey::Common_leftTime;
      return true;
    case STATE_END:
      // Zero makes Tick return at once, so it does not write over the ended text.
      endTime = 0;
      timeTextKey = LocaleKey::Event_endIn;
      label.SetText(LocaleText(timeTextKey));
      return true;
    default:
      return false;
  }
}

void EventCountdown::Tick(toolkit::Text& label, bool atZero) const {
  if (endTime < 1) return;
  const int left = endTime - GameUtils::NowUTC();
  // With `atZero` a remainder of 0 is still written; without it, 1 is the last.
  if (left < (atZero ? 0 : 1)) return;
  label.SetText(LocaleText(timeTextKey, Format(kCountdownFormat, GameUtils::FormatLeftTime(left))));
}

}  // namespace torvane::activity
