/*
 * Turns numbers into the text of widgets and builds the addresses of pictures. The int64_t and
 * float writers group by thousands, but hand the number itself to a widget that is a
 * RollingNumber; the int writer and the steps of a tween go through them. Plus and Percent pick
 * the side of their sign by IsZhongdong().
 */
#include "ui/ui_uitls.h"

#include <utility>

#include "base/format.h"
#include "base/numbers.h"
#include "core/game_utils.h"
#include "core/locale.h"

namespace torvane::UIUitls {
namespace {

template <class Number>
void Count(toolkit::Widget& field, Number start, Number stop, float seconds) {
  Set(field, start);
  // The completion step writes `stop` itself, so the field ends on the exact target whatever value
  // the last step gave.
  engine::TweenTo(start, stop, seconds, {&field, [&field](Number now) { Set(field, now); }})
      .SetEase(engine::Ease::Linear)
      .OnComplete({&field, [&field, stop] { Set(field, stop); }});
}

}  // namespace

void Set(toolkit::Widget& field, int number) { Set(field, int64_t{number}); }

void SetTimeLeft(toolkit::ProgressBar& bar, toolkit::Widget& label, int64_t left, int64_t total,
                 double least) {
  // With 25 of 100 left this is 75. A total of zero or less gives 100 without dividing; more left
  // than the total gives a negative share, which the clamp raises to `least`.
  const double done = total > 0 ? 100.0 * static_cast<double>(total - left) / total : 100;
  bar.SetValue(Clamp(done, least, 100));
  label.SetText(GameUtils::FormatLeftTime(Saturate<int>(left)));
}

void Set(toolkit::Widget& field, int64_t number) {
  if (auto* rolling = dynamic_cast<RollingNumber*>(&field)) return rolling->RollTo(number);
  field.SetText(GameUtils::FormatThousandNumber(number));
}

void Set(toolkit::Widget& field, float number) {
  // RollTo takes whole numbers, so the fraction is dropped: 12.7 rolls to 12.
  if (auto* rolling = dynamic_cast<RollingNumber*>(&field))
    return rolling->RollTo(TruncToInt(number));
  field.SetText(GameUtils::FormatThousandNumber(number));
}

void TweenNumber(toolkit::Widget& field, int start, int stop, float seconds) {
  Count(field, start, stop, seconds);
}

void TweenNumber(toolkit::Widget& field, int64_t start, int64_t stop, float seconds) {
  Count(field, start, stop, seconds);
}

void TweenNumber(toolkit::Widget& field, float start, float stop, float seconds) {
  Count(field, start, stop, seconds);
}

std::string OfLimit(std::string_view amount, std::string_view limit) {
  return GameUtils::FormatPair(amount, limit);
}

std::string OfLimit(int64_t amount, int64_t limit) {
  return OfLimit(GameUtils::FormatThousandNumber(amount), GameUtils::FormatThousandNumber(limit));
}

std::string Plus(std::string_view number) {
  // A loss already carries its sign: "-4", never "+-4".
  if (number.starts_with('-')) return std::string(number);
  // "5" becomes "5+" where IsZhongdong() holds, and "+5" elsewhere.
  return IsZhongdong() ? std::string(number) + "+" : "+" + std::string(number);
}

std::string Percent(std::string_view number) {
  return IsZhongdong() ? "%" + std::string(number) : std::string(number) + "%";
}

std::string IconPath(std::string_view folder, std::string_view name) {
  return Format("AB://icons/{0}/{1}", folder, name);
}

std::string LoadJpg(std::string_view folder, std::string_view name) {
  return Format("AB://jpgs/{0}/{1}", folder, name);
}

std::string LoadJpg(std::string_view name) { return LoadJpg("others", name); }

}  // namespace torvane::UIUitls
