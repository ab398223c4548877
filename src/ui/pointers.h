// Pointing aids outside the guide's steps: the idle hint finger, and an arrow that points at a
// control, or leads the player once through a few of them, passing each tap on.
//
//   UICommon::FingerTipShow(UI->goBtn, LocaleText("idle_tip"), Direct::UP);
//   UIArrowTip::Inst().Attach(screen->shopTrigBtn, ArrowDirect::UP);
//   UIArrowTip::Inst().Introduce("1000", *UI, {&partBtn, &qualityBtn}, {"intro1000-1",
//   "intro1000-2"},
//                                {ArrowDirect::DOWN, ArrowDirect::DOWN});
//
// Both live on the root, not among the views; the main screens take them away when they go.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/component.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/view.h"

namespace torvane {

enum class ArrowDirect { UP, DOWN };

// The guide's pointing hand; its fingertip is at its position, and it points up.
struct UIFinger : toolkit::Component {
  static constexpr toolkit::Item kItem{"components", "Finger"};
  using Component::Component;
};

class UIFingerTip : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"components", "FingerTip"};
  using Component::Component;

  toolkit::Component& finger = Child("finger");
  toolkit::Image& textBg = Child("textBg");
  toolkit::Component& fingerTextGroup = Child("fingerTextGroup");
  toolkit::RichText& fingerText = fingerTextGroup.GetChild("fingerText").As<toolkit::RichText>();
};

class UIArrowTip : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"components", "ArrowTip"};
  using Component::Component;

  // The one arrow, made on first use.
  static UIArrowTip& Inst();
  static bool IsNull();

  // Nothing when the component is hidden.
  void Attach(toolkit::Widget& component, ArrowDirect direct);
  // Each component in turn, with the guide's text of its key; a tap on the arrow taps the
  // component and moves on. Only as many stops as the shortest list; it ends when `parent` leaves.
  void Attachs(toolkit::Component& parent, const std::vector<toolkit::Widget*>& components,
               const std::vector<std::string>& textKeys, const std::vector<ArrowDirect>& directs);
  // The player did what a stop of the tour shows in another way (chose another tab than the one
  // it points at): the tour moves past that stop. A later stop so taken is shown at once, and the
  // stops before it that are still to do come after the stops that follow it, so that none goes
  // unsaid. Nothing when no tour shows it.
  void Passed(const toolkit::Widget& component);
  // What the tour shows has gone out of sight (a screen opened over it): the tour ends, if one of
  // its stops is `component`.
  void Leave(const toolkit::Widget& component);
  // The same, once per guide id for this player.
  void Introduce(const std::string& guideId, toolkit::Component& parent,
                 const std::vector<toolkit::Widget*>& components,
                 const std::vector<std::string>& textKeys, const std::vector<ArrowDirect>& directs);

  toolkit::Image& textBgRight = Child("textBgRight");
  toolkit::Component& textGroupRight = Child("textGroupRight");
  toolkit::RichText& tipTextRight = textGroupRight.GetChild("tipTextRight").As<toolkit::RichText>();
  toolkit::Image& holder = Child("holder");
  toolkit::Image& textBgLeft = Child("textBgLeft");
  toolkit::Component& textGroupLeft = Child("textGroupLeft");
  toolkit::RichText& tipTextLeft = textGroupLeft.GetChild("tipTextLeft").As<toolkit::RichText>();

 private:
  struct AttachPoint {
    Ref<toolkit::Widget> component;
    std::string text;
    ArrowDirect direct = ArrowDirect::DOWN;
  };

  // A single arrow stands beside the component, its tip at the middle of the near edge; a tour's
  // arrow stands on the component itself, so that a tap where it is seen is a tap on what it names.
  void PointAt(toolkit::Widget& component, ArrowDirect direct, bool onIt = false);
  // The words in the bubble beside the arrow, and beside all of `over` when the arrow stands on
  // it: left of it, or right of it where the screen's edge would cut them there; the other way
  // round on a mirrored screen. On a tour they keep clear of the other controls of the screen
  // that `scope` is on, going round `over` or under or over it where they must.
  void ShowWords(const std::string& text, const toolkit::Widget* over = nullptr,
                 const toolkit::Component* scope = nullptr);
  bool PlaceWords(const toolkit::Widget& over, const toolkit::Component& scope);
  void ShowSide(bool left);
  void Widen(toolkit::Component& group, toolkit::RichText& words, float by);
  void ShowNext();

  std::vector<AttachPoint> attaches_;     // the next stop last
  float lineWidth_ = 0, groupWidth_ = 0;  // the layout's widths of the words and their bubble
  Ref<toolkit::Component> scope_;         // the screen the tour is on
  Ref<toolkit::Widget> shown_;            // the component of the stop on the screen
  AttachPoint showing_;                   // that stop
};

namespace UICommon {
inline constexpr float SHOW_FINGER_INTERVAL = 30;

// At a side of the target, for 4 seconds; at most once in 30 seconds, only while the castle is at
// most at the novice level, and never while the guide is open.
void FingerTipShow(toolkit::Component* parent, Ref<toolkit::Widget> target, const std::string& text,
                   Direct direct);
// At a point of the root, under none of those rules but the guide's.
void FingerTipShow(float x, float y, const std::string& text, Direct direct);
void ClearIdleFingerTip();
}  // namespace UICommon

}  // namespace torvane
