// The marquee: announcements that the server pushes scroll across the main screens, one at a time,
// each for its rounds and never twice within its interval. Both main screens share one queue.
//
//   GameNotices::ConstructGameNotice();   // when the store's marquee lists change
//   UI->gameNotice.StartScroll();
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "data/record_list.h"
#include "engine/tween.h"
#include "proto/fwd.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/text.h"

namespace torvane {

struct GameNotice {
  int64_t id = 0;
  std::string text;
  int round = 0;
  int interval = 0;
  int lastScrollTime = 0;
  int endtime = 0;
  bool isGlobal = false;
  std::string mid;
  // What the text is written from, so that it speaks the language of the moment it is shown.
  std::string params;
};

// The queue of announcements, which lasts for the whole run.
class GameNotices {
 public:
  // Moves the store's marquee records into the queue, and empties those lists.
  static void ConstructGameNotice();
  // The next one due, counting a round off it; none when none is due. The search begins at
  // `scrollIndex`, modulo the queue's length.
  static std::optional<GameNotice> AGameNotice(int scrollIndex);

  std::vector<GameNotice> noticeList;
};

struct UIScrollNotice : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ScrollNotice"};
  using Component::Component;

  // Shows the next announcement, or hides the bar and looks again each second.
  void StartScroll();
  bool NoticeAction() const { return noticeAction_; }

  toolkit::Controller& isZhongdong = Child("isZhongdong");
  toolkit::Widget& bg = Child("bg");
  toolkit::Component& maskArea = Child("maskArea");
  // Inside the mask, which cuts it off.
  toolkit::Text& noticeText = maskArea.GetChild("noticeText").As<toolkit::Text>();
  toolkit::Button& closeBtn = Child("closeBtn");

 protected:
  void OnDispose() override;

 private:
  void CheckNotice();
  void Scrolled();

  bool noticeAction_ = false;
  int noticeIndex_ = 0;
  bool initTimer_ = false;
  Ref<engine::Tween> move_;
};

// A notice with a close button, such as the one shown while a building is being moved.
struct UIClosableNotice : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ClosableNotice"};
  using Component::Component;

  toolkit::Text& noticeText = Child("noticeText");
  toolkit::Button& closeBtn = Child("closeBtn");
};

}  // namespace torvane
