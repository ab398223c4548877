// The game's community pages, and the two windows that ask the player to rate the game in the
// store.
//
//   OpenWindow(ViewId::CommunityInfoView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::settings {

struct UICommunityItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"set", "CommunityItem"};
  using Button::Button;

  // The page that it opens, in the interface's language.
  std::string url;
  UIResourceIcon& icon = Child("icon");
  toolkit::Text& title = Child("title");
};

struct UICommunityInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "CommunityInfo"};
  using Window::Window;

  toolkit::List& linkList = Child("linkList");
  toolkit::Widget& center = Child("center");
};

class CommunityInfoView : public BaseView<UICommunityInfo> {
 public:
  static constexpr ViewId kId = ViewId::CommunityInfoView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  void BeforeData() override { ReadArgs<Args>(); }
  void SetData() override;

  std::vector<std::string> keys_;
};

struct UIFiveStarMark : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "FiveStarMark"};
  using Window::Window;

  toolkit::Controller& giveReward = Child("giveReward");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Widget& rewardIcon = Child("rewardIcon");
  toolkit::Text& rewardCount = Child("rewardCount");
};

// Five stars: the fifth earns the reward and opens the store.
class FiveStarMarkView : public BaseView<UIFiveStarMark> {
 public:
  static constexpr ViewId kId = ViewId::FiveStarMarkView;

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

  void Mark(int stars);
};

struct UIFiveStarMark2 : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "FiveStarMark2"};
  using Window::Window;

  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Button& goBtn = Child("goBtn");
};

// A plain prompt with one button to the store.
class FiveStarMarkView2 : public BaseView<UIFiveStarMark2> {
 public:
  static constexpr ViewId kId = ViewId::FiveStarMarkView2;

 private:
  void SetData() override {}
  void Handle() override;
};

}  // namespace torvane::settings
