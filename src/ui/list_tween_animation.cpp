/*
 * Refills a list from empty, finishing running row tweens first, and can then slide and fade in
 * the rows in view one by one.
 */
#include "ui/list_tween_animation.h"

#include "toolkit/timers.h"

namespace torvane::ListTweenAnimation {
namespace {

using toolkit::List;
using toolkit::Widget;

constexpr float kRowDelay = 0.1f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kFadeSeconds = 0.2f;

void CompleteTweens(const List& list) {
  // Walks a copy, so the loop holds even if completing a tween changes the children.
  for (const Widget* row : std::vector(list.Children())) engine::KillTweens(row, /*complete=*/true);
}

void Reset(List& list, int count) {
  CompleteTweens(list);
  list.SetNumItems(0);
  list.SetNumItems(count);
  // DoListAnimation reads row positions right after this, so the layout must be settled.
  list.EnsureBoundsCorrect();
}

}  // namespace

void SetListNumItems(List& list, int count, float delay) {
  if (delay == 0) return Reset(list, count);
  toolkit::Timers::Add(delay, 1, {&list, [&list, count] { Reset(list, count); }});
}

void DoListAnimation(List& list, int count, float offsetY) {
  list.onRemovedFromStage.Add(&list, [&list] { CompleteTweens(list); });
  Reset(list, count);
  float delay = 0;
  for (Widget* row : list.Children()) {
    // The first row out of view ends the loop; later rows stay in place, opaque.
    if (!list.GetScrollPane().IsChildInView(*row)) break;
    const float y = row->Y();
    // The third row waits 0.3 s and lands at 0.8 s.
    delay += kRowDelay;
    row->SetY(y + offsetY);
    row->SetAlpha(0);
    row->TweenMoveY(y, kSlideSeconds).SetEase(engine::Ease::OutBack).SetDelay(delay);
    row->TweenFade(1, kFadeSeconds).SetDelay(delay);
  }
}

}  // namespace torvane::ListTweenAnimation
