// A component's set of named pages, of which one is selected. The layout says what each page shows.
//
//   locking.Select(canBuild ? "normal" : "lock");
//   hasReward.Select(count > 0);  // the pages "true" and "false"
//   tabs.onChanged.Set(this, &View::ShowTab);
//
// Selecting a page that does not exist is harmless.
//
// Threads: main thread only.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "base/callback.h"

namespace torvane::toolkit {

enum class Notify { Yes, No };

class Controller : public Object {
 public:
  const std::string& Name() const;
  int PageCount() const;
  const std::string& PageName(int index) const;
  bool HasPage(std::string_view page) const;

  int SelectedIndex() const;
  const std::string& SelectedPage() const;
  bool Is(std::string_view page) const { return SelectedPage() == page; }
  int PreviousIndex() const;
  const std::string& PreviousPage() const;

  void Select(std::string_view page, Notify notify = Notify::Yes);
  void Select(std::same_as<bool> auto flag, Notify notify = Notify::Yes) {
    Select(flag ? "true" : "false", notify);
  }
  // -1 selects no page.
  void SelectIndex(int index, Notify notify = Notify::Yes);

  // At once, for code as for taps, and only on a real change.
  Event<> onChanged;
};

}  // namespace torvane::toolkit
