/*
 * Starts one entrance for a view: a pop, a slide of one side panel, or a fade. UIShowAnimation
 * compares the new view with the previous one by coarse width, so that a part that looks unchanged
 * need not move again, and it stops at the first entrance that fits. Whichever is taken carries
 * onComplete.
 */
#include "ui/show_animation.h"

#include "toolkit/root.h"

namespace torvane {
namespace {

constexpr float kSeconds = 0.2f;
constexpr float LARGE_UI_W = 1000;
constexpr float SMALL_UI_W = 500;

// Small, medium or large, by the width of that child, or of `otherwise` without one.
int SizeClass(const toolkit::Component& ui, std::string_view childName,
              const toolkit::Component& otherwise) {
  const auto child = ui.FindChild(childName);
  const float width = child ? child->Width() : otherwise.Width();
  // Adds two tests: 500 gives 0, 600 gives 1 and 1000 gives 2.
  return (width > SMALL_UI_W) + (width >= LARGE_UI_W);
}

void SlideIn(toolkit::Widget& panel, float fromX, Action onComplete) {
  const auto show = [&panel](float offset) { panel.SetOffset({offset, 0}); };
  // The slide moves an offset and leaves X alone, so the panel ends at its own place: with X 700
  // and fromX 1000 it runs from 300 to 0.
  const float start = fromX - panel.X();
  show(start);
  engine::TweenTo(start, 0.f, kSeconds, {&panel, show})
      .SetClock(engine::Clock::Unscaled)
      .SetEase(engine::Ease::OutQuint)
      .OnComplete(onComplete);
}

}  // namespace

void WindowShowAnimation(toolkit::Component& ui, Action onComplete) {
  ui.SetPivot({0.5f, 0.5f});
  ui.SetScale(0.9f);
  ui.TweenScale({1, 1}, kSeconds).SetEase(engine::Ease::OutBack).OnComplete(onComplete);
}

void UIShowAnimation(toolkit::Component& ui, const toolkit::Component* previous, bool window,
                     Action onComplete) {
  if (window || ui.FindChild("center")) {
    if (!previous || SizeClass(ui, "center", ui) != SizeClass(*previous, "center", *previous)) {
      return WindowShowAnimation(ui, onComplete);
    }
  }
  const auto newPanel = [&](std::string_view side) {
    // If the previous view lacks this side, the new view's whole width is compared instead.
    const bool same = previous && SizeClass(ui, side, ui) == SizeClass(*previous, side, ui);
    return same ? nullptr : ui.FindChild(side);
  };
  // In a mirrored layout the panels have changed sides.
  const float farEdge = toolkit::GetRoot().Width();
  if (const auto right = newPanel("right")) {
    return SlideIn(*right, ui.IsMirrored() ? -right->Width() : farEdge, onComplete);
  }
  if (const auto left = newPanel("left")) {
    return SlideIn(*left, ui.IsMirrored() ? farEdge : -left->Width(), onComplete);
  }
  ui.SetAlpha(0.6f);
  ui.TweenFade(1, kSeconds).OnComplete(onComplete);
}

}  // namespace torvane
