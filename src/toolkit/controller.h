// A component's set of named pages, of which one is selected. The layout says what each page shows.
//
//   locking.Select(canBuild ? "normal" : "lock");
//   hasReward.Select(count > 0);  // the pages "true" and "false"
//   tabs.onChanged.Set(this, &View::ShowTab);
//
// Selecting a page that does not exist changes nothing, and logs an error that names the layout.
//
// Threads: main thread only.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"

namespace torvane::toolkit {

enum class Notify { Yes, No };

class Controller : public Object {
 public:
  // Starts on its first page.
  Controller(std::string name, std::vector<std::string> pages);

  const std::string& Name() const { return name_; }
  // Where its layout declares it, "ui/building/build.xml:12", for its complaints.
  void SetPlace(std::string place) { place_ = std::move(place); }
  int PageCount() const;
  const std::string& PageName(int index) const;
  // -1 if there is no such page.
  int IndexOf(std::string_view page) const;
  bool HasPage(std::string_view page) const { return IndexOf(page) >= 0; }

  int SelectedIndex() const { return selected_; }
  const std::string& SelectedPage() const;
  bool Is(std::string_view page) const { return SelectedPage() == page; }
  int PreviousIndex() const { return previous_; }
  const std::string& PreviousPage() const;

  void Select(std::string_view page, Notify notify = Notify::Yes);
  void Select(std::same_as<bool> auto flag, Notify notify = Notify::Yes) {
    Select(flag ? "true" : "false", notify);
  }
  // -1 selects no page.
  void SelectIndex(int index, Notify notify = Notify::Yes);

  // At once, for code as for taps, and only on a real change.
  Event<> onChanged;

 private:
  friend class Button;
  friend class PageRules;

  void Complain(std::string_view page) const;

  std::string name_, place_;
  std::vector<std::string> pages_;
  int selected_;
  int previous_ = -1;
  // For the widgets that follow it: before onChanged, also when that is not raised.
  Event<> onApply_;
};

}  // namespace torvane::toolkit
