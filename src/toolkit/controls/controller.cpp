/*
 * Keeps the selected and previous page as indices into a fixed list of names. Both ways of
 * selecting end in SelectIndex, which checks the range, stores the change and then raises the
 * events.
 */
#include "toolkit/controller.h"

#include <algorithm>

#include "base/log.h"

namespace torvane::toolkit {

Controller::Controller(std::string name, std::vector<std::string> pages)
    : name_(std::move(name)), pages_(std::move(pages)), selected_(pages_.empty() ? -1 : 0) {}

int Controller::PageCount() const { return static_cast<int>(pages_.size()); }

// Any index out of range, such as the -1 of no selection, gives an empty name. It is static
// because a reference is returned.
const std::string& Controller::PageName(int index) const {
  static const std::string kNoPage;
  return index >= 0 && index < PageCount() ? pages_[index] : kNoPage;
}

int Controller::IndexOf(std::string_view page) const {
  const auto found = std::ranges::find(pages_, page);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

const std::string& Controller::SelectedPage() const { return PageName(selected_); }
const std::string& Controller::PreviousPage() const { return PageName(previous_); }

void Controller::Complain(std::string_view page) const {
  LogError("The controller '{0}' ({1}) has no page '{2}'", name_,
           place_.empty() ? "made by code" : place_, page);
}

void Controller::Select(std::string_view page, Notify notify) {
  const int index = IndexOf(page);
  if (index < 0) return Complain(page);
  SelectIndex(index, notify);
}

void Controller::SelectIndex(int index, Notify notify) {
  if (index < -1 || index >= PageCount()) return Complain(std::to_string(index));
  if (index == selected_) return;
  // Both indices are stored before any event, so listeners see the new page and the one it
  // replaced.
  previous_ = std::exchange(selected_, index);
  onApply_.Emit();
  if (notify == Notify::Yes) onChanged.Emit();
}

}  // namespace torvane::toolkit
