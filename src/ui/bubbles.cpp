/*
 * Builds speech bubbles and places them against a target in root coordinates, where y grows
 * downwards. A call finds or creates the wanted kind of bubble, shows or toggles it through the
 * toolkit root, then Init fills it and Show measures the target and calls the subclass's Place.
 * Each bubble is kept in its target's own data, or in the root's when shared, so later calls and
 * the queries find it again.
 */
#include "ui/bubbles.h"

#include "toolkit/toolkit.h"
#include "ui/view_stack.h"

namespace torvane {
namespace {

using toolkit::GetRoot;
using toolkit::Widget;

// The margin kept from the screen's edges.
constexpr float kGap = 10;

bool InLeftHalf(const Rect& target) { return target.Center().x <= GetRoot().Width() / 2; }
bool InLowerHalf(const Rect& target) { return target.Center().y > GetRoot().Height() / 2; }

struct SideBubble : Bubble {
  using Bubble::Bubble;

  // Goes to the side with more room, with its top at y and its arrow's middle at arrowY.
  void PlaceBeside(const Rect& target, float y, float arrowY, float pivotY) {
    const bool toTheRight = InLeftHalf(target);
    SetPivot({toTheRight ? 0 : 1, pivotY});
    SetPosition({toTheRight ? target.Right() : target.x - Width(), y});
    arrow.SetRotation(toTheRight ? 0 : 180);
    arrow.SetPosition({toTheRight ? 0 : Width() - arrow.Width(), arrowY - arrow.Height() / 2});
  }
};

struct UIMessagePopup : SideBubble {
  static constexpr toolkit::Item kItem{"components", "MessagePopup"};
  static constexpr float kArrowFromBottom = 70;
  static constexpr float kArrowFromTop = 54;
  using SideBubble::SideBubble;

  void Place(const Rect& target, float) override {
    const bool up = InLowerHalf(target);
    direction.Select(up ? "up" : "down");
    float arrowY = up ? Height() - kArrowFromBottom : kArrowFromTop;
    // Kept on the screen, with the arrow moved along to stay on the target.
    const float lowest = std::max(0.f, GetRoot().Height() - Height());
    // With a root 720 high, a bubble of 200 and an arrow of 20, a target centred at 700 wants the
    // top at 700 - 130 = 570. That is cut to 520, and the arrow's middle moves from 130 to 180.
    // The zero floor above keeps clamp's bounds in order when the bubble is taller than the
    // screen.
    const float y = std::clamp(target.Center().y - arrowY, 0.f, lowest);
    const float half = arrow.Height() / 2;
    arrowY = std::clamp(target.Center().y - y, half, std::max(half, Height() - half));
    PlaceBeside(target, y, arrowY, arrowY / Height());
  }
};

struct UIMessagePopupH : SideBubble {
  static constexpr toolkit::Item kItem{"components", "MessagePopupH"};
  static constexpr float kHighestArrow = 17;
  using SideBubble::SideBubble;

  void Place(const Rect& target, float designOffsetY) override {
    direction.Select(InLeftHalf(target) ? "left" : "right");
    const float bottom = GetRoot().Height() - kGap;
    float y = target.Center().y - Height() / 2;
    if (designOffsetY != 0) {
      y = target.y + designOffsetY;
    } else if (InLowerHalf(target)) {
      // The test takes the bubble's top as level with the target's, so a bubble may move although
      // centring would have fitted. With bottom at 710 and a target 40 high at y 600, a height of
      // 100 stays centred at 570, while 150 exceeds the 110 left and goes to 560.
      if (Height() > bottom - target.y) y = bottom - Height();
    } else if (Height() > target.y - kGap) {
      y = kGap;
    }
    const float arrowY = std::max(kHighestArrow + arrow.Height() / 2, target.Center().y - y);
    PlaceBeside(target, y, arrowY, 0.5f);
  }
};

struct UIMessagePopupV : Bubble {
  static constexpr toolkit::Item kItem{"components", "MessagePopupV"};
  using Bubble::Bubble;

  void Place(const Rect& target, float) override {
    float x = target.Center().x - Width() / 2;
    // A bubble too wide for both margins stays centred on the target, since clamp needs its bounds
    // in order.
    if (const float last = GetRoot().Width() - kGap - Width(); last >= kGap) {
      x = std::clamp(x, kGap, last);
    }
    const bool up = InLowerHalf(target);
    const float overlap = arrow.Height() / 2;
    const float arrowX = target.Center().x - x;
    direction.Select(up ? "up" : "down");
    SetPivot({arrowX / Width(), up ? 1 : 0});
    // Half the arrow overlaps the target, so the arrow's middle lies on the target's top or bottom
    // edge.
    SetPosition({x, up ? target.y - Height() + overlap : target.Bottom() - overlap});
    arrow.SetRotation(up ? 180 : 0);
    arrow.SetPosition({arrowX - arrow.Width() / 2, up ? Height() - arrow.Height() : 0});
  }
};

// A target remembers its bubbles, one of each kind, and they end with it.
struct Bubbles : Object {
  template <class T>
  static Ref<Bubble> Existing(Widget& target) {
    return target.Data().Get(ParamKey<Ref<Bubble>>{T::kItem.name});
  }

  template <class T>
  Bubble& For(Widget& target) {
    if (const Ref<Bubble> bubble = Existing<T>(target)) return *bubble;
    Bubble& bubble = toolkit::Create<T>(&target);
    target.Data().Set(ParamKey<Ref<Bubble>>{T::kItem.name}, &bubble);
    // Refs to bubbles that have gone read as null and are dropped here, or the list would keep
    // growing as targets come and go.
    std::erase(made, nullptr);
    made.push_back(&bubble);
    return bubble;
  }

  std::vector<Ref<Bubble>> made;
};

template <class T, class Content>
Bubble& Toggle(Content& content, Widget& target, float designOffsetY = 0) {
  Bubble& bubble = Inst<Bubbles>().For<T>(target);
  GetRoot().TogglePopup(bubble);
  Inst<ViewStack>().AdjustModal();
  // Runs even when the toggle has just closed the bubble, so a component passed in is taken over
  // either way and replaces the one before.
  bubble.Init(content, target, designOffsetY);
  return bubble;
}

template <class T>
void ShowShared(Widget& child, Widget& target) {
  Bubble& bubble = Inst<Bubbles>().For<T>(GetRoot());
  GetRoot().ShowPopup(bubble);
  Inst<ViewStack>().AdjustModal();
  bubble.Init(child, target, 0);
}

}  // namespace

void Bubble::SetMessage(const std::string& message) { messageLabel.SetText(message); }

void Bubble::Refresh() {
  if (!child_) return;
  slot.SetSize(child_->Size());
  // The component is a child of the bubble, not of the slot, so it has to be moved to the slot's
  // position here.
  child_->SetPosition(slot.Position());
}

void Bubble::Init(const std::string& message, Widget& target, float designOffsetY) {
  child_.Dispose();
  SetMessage(message);
  Show(target, designOffsetY);
}

void Bubble::Init(Widget& child, Widget& target, float designOffsetY) {
  // A component that is offered again must survive, so only a different one is disposed of.
  if (child_ != &child) child_.Dispose();
  child_ = &child;
  AddChild(child);
  Show(target, designOffsetY);
}

void Bubble::Show(Widget& target, float designOffsetY) {
  messageLabel.SetVisible(!child_);
  slot.SetVisible(static_cast<bool>(child_));
  // Comes before Place, which reads the bubble's width and height, so that the slot already has
  // the hosted component's size.
  Refresh();
  target_ = &target;
  target.onRemovedFromStage.Add(this, &Bubble::OnTargetRemoved);
  const Vector2 corner = target.LocalToRoot({0, 0});
  const Vector2 size = target.ActualSize();
  Place({corner.x, corner.y, size.x, size.y}, designOffsetY);
  pop.Play();
}

void Bubble::OnTargetRemoved() {
  // A shared bubble may point elsewhere by now.
  if (target_ && target_->IsOnStage()) return;
  if (IsOnStage()) GetRoot().HidePopup(this);
}

void PlainPopup(const std::string& text, Widget& target) { Toggle<UIMessagePopup>(text, target); }
void PlainPopupV(const std::string& text, Widget& target) { Toggle<UIMessagePopupV>(text, target); }
void PlainPopupH(const std::string& text, Widget& target, float designOffsetY) {
  Toggle<UIMessagePopupH>(text, target, designOffsetY);
}

void Popup(Widget& child, Widget& target) { Toggle<UIMessagePopup>(child, target); }
Bubble& PopupV(Widget& child, Widget& target) { return Toggle<UIMessagePopupV>(child, target); }
void PopupH(Widget& child, Widget& target, float designOffsetY) {
  Toggle<UIMessagePopupH>(child, target, designOffsetY);
}

void SinglePopupV(Widget& child, Widget& target) { ShowShared<UIMessagePopupV>(child, target); }
void SinglePopupH(Widget& child, Widget& target) { ShowShared<UIMessagePopupH>(child, target); }

bool HasPopupText(PopupKey key) {
  if (!PopupText(key).empty()) return true;
  LogDebug("{0}:not exist", key);
  return false;
}

bool CheckPopupVisible(Widget& target) {
  // A bubble from SinglePopupV is stored under the root, so asking about the control it points at
  // does not find it.
  const Ref<Bubble> bubble = Bubbles::Existing<UIMessagePopupV>(target);
  return bubble && bubble->IsVisible() && bubble->IsOnStage();
}

void SetPopupText(const std::string& text, Widget& target) {
  if (const auto bubble = Bubbles::Existing<UIMessagePopupV>(target)) bubble->SetMessage(text);
}

bool HasPopup(Widget& target) {
  return GetRoot().HasAnyPopup() &&
         (Bubbles::Existing<UIMessagePopupV>(target) || Bubbles::Existing<UIMessagePopupH>(target));
}

void TogglePopup(Widget& popup, Widget& target) {
  GetRoot().TogglePopup(popup, &target);
  Inst<ViewStack>().AdjustModal();
}

void HidePopup(Widget* popup) { GetRoot().HidePopup(popup); }

void DisposeBubbles() {
  // The list is emptied before the first bubble goes, so nothing that disposal sets off can change
  // the vector being walked.
  for (const Ref<Bubble>& bubble : std::exchange(Inst<Bubbles>().made, {})) bubble.Dispose();
}

}  // namespace torvane
