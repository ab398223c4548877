/*
 * Runs short effects on widgets: icons and texts that fly along a curve, a critical hit's number,
 * a movie clip, and rows of attribute changes that rise and vanish. The public calls build a
 * widget or schedule later flights, and tween completions then dispose of the texts and rows, so
 * callers keep nothing. Sequences run on the unscaled clock, so a paused or sped-up game does not
 * change their timing. Since widgets can go while a delay runs, the delayed steps hold a Ref and
 * test it before use.
 */
#include "ui/ui_effect.h"

#include <algorithm>

#include "base/log.h"
#include "base/registry.h"
#include "config/config.h"
#include "config/tables/buffs.h"
#include "core/locale.h"
#include "rules/role_common.h"
#include "toolkit/timers.h"
#include "toolkit/toolkit.h"
#include "ui/get_thing.h"
#include "ui/ui_manager.h"
#include "ui/widgets/armor_item.h"

namespace torvane {
namespace {

constexpr float kTextFlySeconds = 1.5f;
// Longer than the 0.2 s bump of IconEffect, so when flights land one after another on the same
// icon, one bump has ended before the next reads the icon's position and pivot.
constexpr float kStagger = 0.3f;

struct Slot {
  Ref<UIEffect> instance;
};

// Bends a flight by first sending it away from its goal: 100 above the start if the end is lower,
// otherwise 100 below, but kept 50 inside the root's edges. In a root 720 high, a flight from y
// 120 to 400 gets 50, because 20 is too near the edge, and one from 600 to 100 gets 670.
Vector2 ControlPoint(Vector2 start, Vector2 end) {
  const float height = toolkit::GetRoot().Height();
  const float y =
      start.y < end.y ? std::max(50.f, start.y - 100) : std::min(height - 50, start.y + 100);
  return {(start.x + end.x) / 2, y};
}

// A quadratic Bézier curve: c pulls the path towards itself, but the path does not pass through
// it. With y values 120, 50 and 400, t = 0.5 gives 30 + 25 + 100 = 155.
Vector2 Curve(Vector2 p0, Vector2 c, Vector2 p1, float t) {
  const float u = 1 - t;
  return {u * u * p0.x + 2 * t * u * c.x + t * t * p1.x,
          u * u * p0.y + 2 * t * u * c.y + t * t * p1.y};
}

}  // namespace

UIEffect& UIEffect::Inst() {
  Slot& slot = torvane::Inst<Slot>();
  // The instance is made on first use, and again if the slot's Ref has become null. The qualified
  // name is needed because plain Inst means this member function here.
  if (!slot.instance) slot.instance = &RunOwner()->Make<UIEffect>();
  return *slot.instance;
}

engine::Tween& UIEffect::BezierMove(toolkit::Widget& gObject, Vector2 p0, Vector2 p1, Vector2 c,
                                    float time) {
  const Ref<toolkit::Widget> moving = &gObject;
  // The tween drives t from 0 to 1 and not the position itself, as the path is no straight line.
  // The target set below ties it to the widget, which lets KillTweens on that widget find it.
  return engine::TweenTo(0.f, 1.f, time,
                         {&gObject,
                          [=](float t) {
                            if (moving) moving->SetPosition(Curve(p0, c, p1, t));
                          }})
      .SetEase(engine::Ease::InSine)
      .SetTarget(&gObject)
      .SetClock(engine::Clock::Unscaled)
      .OnComplete({&gObject, [moving] { moving.Dispose(); }});
}

void UIEffect::IconEffect(Ref<toolkit::Widget> gObject, float delay) {
  engine::Sequence(this)
      .AppendInterval(delay)
      .AppendCallback({this,
                       [gObject] {
                         if (!gObject) return;
                         // Read when the bump starts and not when it is scheduled, so a widget
                         // that moved during the delay is put back where it then was. The scale is
                         // not saved: the bump runs from 1 to 1.1 and back, and ends at 1.
                         const Vector2 position = gObject->Position();
                         const Vector2 pivot = gObject->Pivot();
                         gObject->SetPivot({0.5f, 0.5f});
                         engine::TweenTo(
                             1.f, 1.1f, 0.1f,
                             {gObject.get(), [gObject](float t) { gObject->SetScale(t); }})
                             .SetLoops(2, engine::LoopType::Yoyo)
                             .SetClock(engine::Clock::Unscaled)
                             .OnComplete({gObject.get(), [gObject, position, pivot] {
                                            gObject->SetPivot(pivot);
                                            gObject->SetPosition(position);
                                            gObject->SetScale(1);
                                          }});
                       }})
      .SetClock(engine::Clock::Unscaled);
}

void UIEffect::AnimateFly(std::string_view id, toolkit::Component& parent, Vector2 start,
                          Vector2 end, Ref<toolkit::Widget> endObject, bool childAtLast,
                          float actionTime) {
  if (!parent.IsOnStage()) {
    return LogDebug("_animateFly parent or clip is null , animate is not play");
  }
  GetThing& flies = GetThing::Inst();
  UIRewardAniClip& clip = flies.ConstructClipById(id);
  if (childAtLast) {
    parent.AddChild(clip);
  } else {
    // Among five children the clip goes in at index 3, under the two topmost; with fewer than two
    // children the index stays at 0.
    parent.AddChildAt(clip, std::max(0, parent.NumChildren() - 2));
  }
  clip.SetPosition(start);
  flies.BezierMove(clip, nullptr, 0, 0, start, end, ControlPoint(start, end), actionTime);
  // The delay equals the flight time, so the bump comes as the icon lands.
  if (endObject) IconEffect(endObject, actionTime);
}

void UIEffect::GetReward(std::string_view thingId, toolkit::Component& parent, Vector2 startPos,
                         Vector2 endPos, Ref<toolkit::Widget> endObject, int repeat, float time) {
  AnimateFly(thingId, parent, startPos, endPos, endObject, /*childAtLast=*/true, time);
  // Later flights start after this call has returned, so they need a Ref to the parent and their
  // own copy of the id, whose view may no longer be valid by then. A repeat of 3 starts flights at
  // 0, 0.3 and 0.6 s; a repeat of 0 still gives the first one.
  const Ref<toolkit::Component> held = &parent;
  for (int i = 1; i < repeat; ++i) {
    engine::Sequence(this)
        .AppendInterval(kStagger * static_cast<float>(i))
        .AppendCallback({this,
                         [=, this, id = std::string(thingId)] {
                           if (held)
                             AnimateFly(id, *held, startPos, endPos, endObject, false, time);
                         }})
        .SetClock(engine::Clock::Unscaled);
  }
}

float UIEffect::AnimateTextFly(const std::string& msg, Ref<toolkit::Component> parent,
                               Vector2 start, Vector2 end) {
  // The result is the time TextFly waits before it pulses its label. Without a parent no text
  // flies, but the label still pulses, after 0.1 s.
  if (!parent) return 0.1f;
  toolkit::Text& text = toolkit::Create<toolkit::Text>(parent.get());
  text.SetStroke(2);
  text.SetStrokeColor(Color::Black());
  text.SetFontSize(20);
  text.SetColor(Color::White());
  text.SetTouchable(false);
  text.SetText(msg);
  parent->AddChild(text);
  text.SetPosition(start);
  // If the parent's screen closes during the flight, the move must not go on with a text that has
  // left the stage.
  text.onRemovedFromStage.Add(&text, [&text] { engine::KillTweens(&text); });
  BezierMove(text, start, end, ControlPoint(start, end), kTextFlySeconds);
  return kTextFlySeconds;
}

void UIEffect::TextFly(const std::string& msg, Ref<toolkit::Component> parent, Vector2 startPos,
                       Vector2 endPos, Ref<toolkit::Widget> textLabel) {
  const float time = AnimateTextFly(msg, parent, startPos, endPos);
  if (!textLabel) return;
  // The label grows about its middle, and unlike in IconEffect the pivot stays there afterwards.
  textLabel->SetPivot({0.5f, 0.5f});
  textLabel->onRemovedFromStage.Add(textLabel.get(),
                                    [textLabel] { engine::KillTweens(textLabel.get()); });
  engine::Sequence(this)
      .AppendInterval(time)
      .AppendCallback({this,
                       [textLabel] {
                         if (!textLabel) return;
                         textLabel->TweenScale({1.2f, 1.05f}, 0.08f)
                             .SetLoops(4, engine::LoopType::Yoyo)
                             .OnComplete(
                                 {textLabel.get(), [textLabel] { textLabel->SetScale(1); }});
                       }})
      .SetClock(engine::Clock::Unscaled);
}

void UIEffect::TextFly(const std::string& msg, Ref<toolkit::Component> parent,
                       const std::vector<Vector2>& startPosList, Vector2 endPos) {
  // The first start has a delay of 0 but goes through a sequence like the others; an empty list
  // starts nothing.
  for (size_t i = 0; i < startPosList.size(); ++i) {
    engine::Sequence(this)
        .AppendInterval(kStagger * static_cast<float>(i))
        .AppendCallback(
            {this,
             [=, this, from = startPosList[i]] { AnimateTextFly(msg, parent, from, endPos); }})
        .SetClock(engine::Clock::Unscaled);
  }
}

void UIEffect::DoCritEffect(int critNumber, toolkit::Component& parent, Vector2 startPos,
                            bool visible) {
  AddPackage(UICritEffect::kItem.package);
  UICritEffect& crit = toolkit::Create<UICritEffect>(&parent);
  parent.AddChild(crit);
  crit.SetPivot({0.5f, 0.5f}, /*asAnchor=*/true);
  crit.SetPosition(startPos);
  crit.SetRotation(-30);
  crit.number.SetText(std::to_string(critNumber));
  // It starts three times its size and unseen, then shrinks to 1 while it fades in for 0.2 s.
  // After a hold of 0.3 s and a fade of 0.3 s it is gone at 0.8 s.
  crit.SetScale(3);
  crit.SetAlpha(0);
  engine::TweenSequence& sequence = engine::Sequence(&crit);
  sequence.Append(crit.TweenFade(1, 0.2f).SetEase(engine::Ease::InCubic))
      .Join(crit.TweenScale({1, 1}, 0.2f).SetEase(engine::Ease::InCirc))
      .AppendInterval(0.3f);
  sequence.SetClock(engine::Clock::Unscaled);
  // Leaving here skips both the fade and the disposal, so the number stays as a child of the
  // parent.
  if (!visible) return;
  sequence.Append(crit.TweenFade(0, 0.3f).SetEase(engine::Ease::InQuad));
  const Ref<engine::Tween> running = &sequence;
  const Ref<UICritEffect> shown = &crit;
  crit.onRemovedFromStage.Add(&crit, [running, shown] {
    // Completed and not just killed, because the sequence's completion is what disposes of the
    // number.
    if (running) running->Complete();
    engine::KillTweens(shown.get());
  });
  sequence.OnComplete({&parent, [shown] { shown.Dispose(); }});
}

void UIEffect::PlayMovieClip(Ref<toolkit::MovieClip> mc, EffectEnd callBack) {
  // Without a clip callBack does not run either.
  if (!mc) return;
  mc->SetVisible(true);
  mc->onPlayEnd.Set(mc.get(), [mc, callBack] {
    // The clip is hidden and stopped before callBack runs, so a callback that shows or plays it
    // again is not undone.
    mc->SetVisible(false);
    mc->SetPlaying(false);
    if (callBack) callBack();
  });
  mc->Play(1);
}

}  // namespace torvane

namespace torvane {
namespace {

constexpr int kMostRows = 14;
constexpr float kRowGap = 40;
constexpr float kFirstRowDelay = 0.3f;
constexpr float kRowDelay = 0.15f;

// The arrow follows the value, and comes first where the line reads from the right.
std::string WithArrow(const std::string& value, bool up) {
  const std::string_view arrow = up ? "\u2191" : "\u2193";
  if (IsZhongdong()) return std::string(arrow) + " " + value;
  return value + " " + std::string(arrow);
}

}  // namespace

// Shows one row on the root, so `at` is in the root's coordinates. After `delay` the row jumps up
// 80 in 0.15 s, then drifts to 150 above its start over 1.5 s. The fade begins 0.8 s into the
// drift and takes 0.5 s, so the row is unseen for the last 0.2 s before it is disposed.
void UIEffect::RiseRow(const std::string& title, const std::string& number, bool gain, Vector2 at,
                       float delay, bool fromNothing) {
  AddPackage(UIArmorBuff::kItem.package);
  UIArmorBuff& row = toolkit::Create<UIArmorBuff>(this);
  row.nameTxt.SetText(title);
  row.colorState.Select(gain ? "green" : "red");
  row.number.SetText(number);
  toolkit::GetRoot().AddChild(row);
  row.SetPivot({0.5f, 0});
  row.SetAlpha(0.001f);
  row.SetPosition(at);
  if (fromNothing) row.SetScale(0);
  const Ref<UIArmorBuff> shown = &row;
  engine::TweenSequence& sequence = engine::Sequence(&row);
  sequence.Append(row.TweenFade(1, 0.15f).SetEase(engine::Ease::InQuad))
      .Join(row.TweenScale({1, 1}, 0.15f))
      .Join(row.TweenMoveY(at.y - 80, 0.15f))
      .Append(row.TweenMoveY(at.y - 150, 1.5f).SetEase(engine::Ease::OutQuad))
      .Join(row.TweenFade(0, 0.5f).SetDelay(0.8f))
      .SetDelay(delay)
      .SetClock(engine::Clock::Unscaled)
      .OnComplete({this, [shown] { shown.Dispose(); }});
}

void UIEffect::ArmorBuffChangeEffect(int64_t equipId, bool unEquip, Vector2 startPos,
                                     const std::vector<BuffChange>& buffChangeList) {
  Vector2 at = startPos;
  float delay = kFirstRowDelay;
  int rows = 0;
  for (const BuffChange& change : buffChangeList) {
    if (rows == kMostRows) break;
    // Skipped changes take no row, gap or delay, so the rows shown stay evenly spaced. With
    // equipId 0, or when unequipping, nothing is skipped.
    if (equipId != 0 && !change.changeColor && !unEquip) continue;
    const auto buff = Config::UserBuffHash().Find(change.buffId);
    const std::string type = buff ? buff->Type : "";
    // Unequipping turns every row into a loss, whatever the sign of its value; a value of 0 is a
    // loss too.
    const bool gain = change.value > 0 && !unEquip;
    // An id without a table entry is shown as it is, and its value is formatted with an empty
    // type.
    RiseRow(buff ? buff->Title : change.buffId,
            WithArrow(RoleCommon::ValueFormat(type, change.value, /*addSymbol=*/gain), gain), gain,
            at, delay, /*fromNothing=*/true);
    at.y += kRowGap;
    delay += kRowDelay;
    ++rows;
  }
}

void UIEffect::TryOnArmorBuffChangeEffect(
    Vector2 startPos, const std::vector<std::pair<std::string, float>>& buffDict) {
  Vector2 at = startPos;
  float delay = kFirstRowDelay;
  int rows = 0;
  for (const auto& [buffId, value] : buffDict) {
    // Nothing is skipped here, so the entries themselves are counted: the fifteenth finds 14 and
    // ends the loop. The fourteenth row starts at 0.3 + 13 * 0.15 = 2.25 s.
    if (rows++ == kMostRows) break;
    const auto buff = Config::UserBuffHash().Find(buffId);
    RiseRow(buff ? buff->Title : buffId,
            WithArrow(RoleCommon::ValueFormat(buff ? buff->Type : "", value), true), true, at,
            delay,
            /*fromNothing=*/false);
    at.y += kRowGap;
    delay += kRowDelay;
  }
}

}  // namespace torvane
