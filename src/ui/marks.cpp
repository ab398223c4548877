#include "ui/marks.h"

#include "base/log.h"
#include "toolkit/toolkit.h"

namespace torvane {
namespace {

using toolkit::Component;
using toolkit::Widget;

constexpr int kLargestBadge = 99;

// Keeps the mark at its target's corner. Its pivot puts it mostly over the target, and so turns
// with the corner where the target runs from right to left.
void Place(Widget& mark, const Widget& target) {
  const bool mirrored = target.IsMirrored();
  const Vector2 corner{mirrored ? 0 : target.Width(), 0};
  if (const Vector2 pivot = mark.Pivot(); (pivot.x < 0.5f) != mirrored && pivot.x != 0.5f) {
    mark.SetPivot({1 - pivot.x, pivot.y}, true);
  }
  mark.SetPosition(mark.Parent().get() == &target ? corner : target.Position() + corner);
}

// The target's mark of that name, made from `item` if it has none. Null if it has nowhere to go.
Ref<Component> MarkOf(Widget& target, const std::string& name, std::string_view item,
                      bool small = false) {
  if (Ref<Component> mark = target.Data().Get(ParamKey<Ref<Component>>{name})) return mark;
  Ref<Component> parent = Ref(&target).As<Component>();
  if (!parent) parent = target.Parent();
  if (!parent) {
    LogDebug("cannot add reddot to {0}", target.Name());
    return nullptr;
  }
  Component& mark = toolkit::Create(&target, {"common", item});
  mark.SetName(name);
  if (const auto size = mark.FindController("isSmallDot")) size->Select(small);
  parent->AddChild(mark);
  Place(mark, target);
  const Action follow{&mark, [&mark, &target] { Place(mark, target); }};
  target.onSizeChanged.Add(follow);
  target.onPositionChanged.Add(follow);
  target.Data().Set(ParamKey<Ref<Component>>{name}, &mark);
  return &mark;
}

}  // namespace

void RedDot(Widget& target, bool shown, RedDotType type, bool small) {
  constexpr std::array kItems{"RedDot", "RedDotUpgrade", "RedDotMark"};
  if (const auto dot = MarkOf(target, "redDot", kItems.at(static_cast<size_t>(type)), small)) {
    dot->SetVisible(shown);
  }
}

void Badge(Widget& target, int number) {
  if (const auto badge = MarkOf(target, "badge", "RedDot")) {
    badge->SetVisible(number > 0);
    badge->SetText(number > kLargestBadge ? "99+" : std::to_string(number));
  }
}

}  // namespace torvane
