// Writing numbers into widgets, and the addresses of pictures.
//
//   UIUitls::Set(UI->power, power);  // "1,234,567"; a rolling label rolls there
//   UIUitls::SetTimeLeft(UI->queuePb, UI->queueLeftLabel, job.endTime - now, job.endTime -
//   job.startTime); icon.SetIcon(UIUitls::IconPath("Goods", goods->Icon));
//   UI->troopsLabel.SetText(UIUitls::OfLimit(troops, most));  // "1,200/5,000"
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/range.h"
#include "toolkit/widget.h"

namespace torvane {

// A label that rolls from one number to the next.
class RollingNumber {
 public:
  virtual void RollTo(int64_t number) = 0;

 protected:
  ~RollingNumber() = default;
};

namespace UIUitls {

// Grouped by thousands; a float keeps at most one decimal. For a text, use the widget's SetText.
void Set(toolkit::Widget& field, int number);
void Set(toolkit::Widget& field, int64_t number);
void Set(toolkit::Widget& field, float number);

// Counts from one number to the other at an even pace.
void TweenNumber(toolkit::Widget& field, int start, int stop, float seconds);
void TweenNumber(toolkit::Widget& field, int64_t start, int64_t stop, float seconds);
void TweenNumber(toolkit::Widget& field, float start, float stop, float seconds);

// A job's bar, filled as far as it has come and at least `least` percent, and the time that it has
// left in the label ("05:09"). A job of no length shows as done.
void SetTimeLeft(toolkit::ProgressBar& bar, toolkit::Widget& label, int64_t left, int64_t total,
                 double least = 0);

// "amount/limit", as a count against its most is written; Arabic reads it the other way round, and
// so puts the limit first. The numbers are grouped by thousands. A side may carry a colour's
// markup, which stays with its number in either order:
//
//   need.SetText(UIUitls::OfLimit(short ? Markup::Warning(have) : Markup::Good(have), most));
std::string OfLimit(std::string_view amount, std::string_view limit);
std::string OfLimit(int64_t amount, int64_t limit);

std::string IconPath(std::string_view folder, std::string_view name);
std::string LoadJpg(std::string_view folder, std::string_view name);
std::string LoadJpg(std::string_view name);

}  // namespace UIUitls
}  // namespace torvane
