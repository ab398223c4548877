#include "ui/pointers.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "base/registry.h"
#include "config/config.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/rect.h"
#include "toolkit/button.h"
#include "toolkit/packages.h"
#include "toolkit/root_area.h"
#include "toolkit/timers.h"
#include "toolkit/toolkit.h"
#include "ui/ports/guide.h"
#include "ui/ui_manager.h"

namespace torvane {
namespace {

constexpr float kFingerSeconds = 4;
constexpr float kArrowGap = 4;
constexpr float kBubbleGap = 16;
// The layout's distances of the words right of the arrow, and of the left bubble's tail.
constexpr float kRightBubbleGap = 20;
constexpr float kLeftTailInset = 18;
constexpr float kWordsTop = 8;
// Between the arrow and words over or under it, where the tail points.
constexpr float kTailGap = 10;
constexpr float kTailTop = 24;

bool IsGuideOpen() {
  const auto guide = Find<GuidePort>();
  return guide && guide->IsOpen();
}

struct Pointers : Object {
  Ref<UIFingerTip> fingerTip;
  Ref<UIArrowTip> arrow;
  int showFingerTipTime = 0;

  UIFingerTip& FingerTip() {
    if (!fingerTip) {
      AddPackage(UIFingerTip::kItem.package);
      fingerTip = &toolkit::Create<UIFingerTip>(this);
      fingerTip->SetName("fingerTip");
    }
    return *fingerTip;
  }

  void HideFingerTip() {
    if (fingerTip) fingerTip->SetVisible(false);
  }
};

Pointers& State() { return Inst<Pointers>(); }

// The bubble and its text on the side of the finger that stays on the screen.
void DirectAdjust(UIFingerTip& tip, Direct direct) {
  const Vector2 f = tip.finger.Position();
  toolkit::Component& group = tip.fingerTextGroup;
  float rotation = 0;
  Vector2 at;
  bool flipped = false;
  switch (direct) {
    case Direct::UP:
      rotation = 180, at = {f.x - 300, f.y - 89}, flipped = true;
      break;
    case Direct::DOWN:
      rotation = 0, at = {f.x + 62, f.y + 44};
      break;
    case Direct::LEFT:
      rotation = 110, at = {f.x - group.Width() - 91, f.y - 6}, flipped = true;
      break;
    case Direct::RIGHT:
      rotation = 300, at = {f.x + 91, f.y - 38};
      break;
    default:
      return;
  }
  tip.finger.SetRotation(rotation);
  group.SetPosition(at);
  tip.textBg.SetFlip(flipped ? toolkit::Image::Flip::Horizontal : toolkit::Image::Flip::None);
  tip.textBg.SetPosition(flipped ? Vector2{at.x + group.Width() - 8, at.y + 12}
                                 : Vector2{at.x - 16, at.y + 12});
}

void ShowFingerTip(UIFingerTip& tip, const std::string& text, Direct direct) {
  toolkit::GetRoot().AddChild(tip);
  tip.fingerText.SetText(text);
  tip.EnsureBoundsCorrect();
  DirectAdjust(tip, direct);
  toolkit::Timers::Add(kFingerSeconds, 1, {&State(), &Pointers::HideFingerTip});
}

}  // namespace

// The idle finger.

void UICommon::FingerTipShow(toolkit::Component* /*parent*/, Ref<toolkit::Widget> target,
                             const std::string& text, Direct direct) {
  if (!target || IsGuideOpen()) return;
  const auto castles = Data::GetBuildingsByBid(Config::BuildingIds().CastleId);
  if (castles.empty() || castles.front()->level > Config::Constants().NoviceCastleLevel) return;
  Pointers& state = State();
  const int now = GameUtils::NowUTC();
  if (state.showFingerTipTime >= now) return;
  state.showFingerTipTime = now + static_cast<int>(SHOW_FINGER_INTERVAL);

  UIFingerTip& tip = state.FingerTip();
  tip.SetVisible(true);
  const Vector2 p = target->LocalToRoot({0, 0});
  const Vector2 size = target->ActualSize();
  switch (direct) {
    case Direct::UP:
      tip.SetPosition({p.x + size.x / 2, p.y});
      break;
    case Direct::DOWN:
      tip.SetPosition({p.x + size.x / 2, p.y + size.y});
      break;
    case Direct::LEFT:
      tip.SetPosition({p.x, p.y + size.y / 2});
      break;
    case Direct::RIGHT:
      tip.SetPosition({p.x + size.x, p.y + size.y / 2});
      break;
    default:
      break;  // where it was
  }
  ShowFingerTip(tip, text, direct);
}

void UICommon::FingerTipShow(float x, float y, const std::string& text, Direct direct) {
  if (IsGuideOpen()) return;
  UIFingerTip& tip = State().FingerTip();
  tip.SetVisible(true);
  tip.SetPosition({x, y});
  ShowFingerTip(tip, text, direct);
}

void UICommon::ClearIdleFingerTip() {
  if (const auto tip = State().fingerTip) tip->RemoveFromParent();
}

// The arrow.

UIArrowTip& UIArrowTip::Inst() {
  Pointers& state = State();
  if (!state.arrow) {
    AddPackage(kItem.package);
    state.arrow = &toolkit::Create<UIArrowTip>(&state);
    state.arrow->SetName("arrowTip");
  }
  return *state.arrow;
}

bool UIArrowTip::IsNull() { return !State().arrow; }

void UIArrowTip::PointAt(toolkit::Widget& component, ArrowDirect direct, bool onIt) {
  toolkit::GetRoot().AddChild(*this);
  textGroupLeft.SetVisible(false);
  textBgLeft.SetVisible(false);
  textGroupRight.SetVisible(false);
  textBgRight.SetVisible(false);
  const Vector2 p = component.LocalToRoot({0, 0});
  const Vector2 size = component.ActualSize();
  // Pointing down, it stands over the component; pointing up, under it.
  const float y = onIt                          ? p.y + size.y / 2 - Height() / 2
                  : direct == ArrowDirect::DOWN ? p.y - Height() - kArrowGap
                                                : p.y + size.y + kArrowGap;
  SetPosition({p.x + size.x / 2 - Width() / 2, y});
  holder.SetRotation(direct == ArrowDirect::DOWN ? 180 : 0);
}

namespace {

float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect both = a.Intersection(b);
  return both.IsEmpty() ? 0 : both.width * both.height;
}

// What words must not hide on a screen: its controls first, then its texts.
struct Obstacles {
  std::vector<engine::Rect> controls;
  std::vector<engine::Rect> texts;

  void Gather(const toolkit::Widget& widget, const toolkit::Widget& target, float screenArea) {
    if (!widget.IsShown() || &widget == &target) return;
    const engine::Rect box = toolkit::RootArea(widget);
    const bool small = box.width * box.height < screenArea / 4;
    if (dynamic_cast<const toolkit::Button*>(&widget)) {
      // A control that holds the target, as a row around its tab, is where the target is.
      if (small && !box.Contains(toolkit::RootArea(target).Center())) controls.push_back(box);
      return;
    }
    if (small && !widget.GetText().empty()) texts.push_back(box);
    if (const auto* component = dynamic_cast<const toolkit::Component*>(&widget)) {
      for (const toolkit::Widget* child : component->Children()) Gather(*child, target, screenArea);
    }
  }

  static float Over(const std::vector<engine::Rect>& boxes, const engine::Rect& words) {
    float area = 0;
    for (const engine::Rect& box : boxes) area += OverlapArea(box, words);
    return area;
  }
};

enum class Side { Left, Right, Below, Above };

}  // namespace

void UIArrowTip::ShowWords(const std::string& text, const toolkit::Widget* over,
                           const toolkit::Component* scope) {
  if (lineWidth_ == 0) {
    lineWidth_ = tipTextLeft.MaxSize().x;
    groupWidth_ = textGroupLeft.MinSize().x;
  }
  tipTextLeft.SetText(text);
  Widen(textGroupLeft, tipTextLeft, 1);
  tipTextRight.SetText(text);
  Widen(textGroupRight, tipTextRight, 1);
  for (toolkit::Image* tail : {&textBgLeft, &textBgRight}) {
    tail->SetPivot({0.5f, 0.5f});
    tail->SetRotation(0);
  }
  if (over && scope && PlaceWords(*over, *scope)) return;

  // The arrow stands on a tour's component, so there the words keep clear of all of it, not only
  // of the arrow, and the label they point at stays readable.
  float leftShift = 0;
  float rightShift = 0;
  if (over) {
    const float left = over->LocalToRoot({0, 0}).x;
    leftShift = std::min(0.f, left - X());
    rightShift = std::max(0.f, left + over->ActualSize().x - (X() + Width()));
  }
  textGroupLeft.SetPosition({leftShift - textGroupLeft.Width() - kBubbleGap, kWordsTop});
  textBgLeft.SetPosition({leftShift - kLeftTailInset, kTailTop});
  textGroupRight.SetPosition({Width() + rightShift + kRightBubbleGap, kWordsTop});
  textBgRight.SetPosition({Width() + rightShift, kTailTop});
  const bool leftFits = X() + textGroupLeft.X() >= 0;
  const bool rightFits =
      X() + textGroupRight.X() + textGroupRight.Width() <= toolkit::GetRoot().Width();
  // Words come before what they point at in reading order, so a mirrored screen has them on the
  // right; either side gives way where the screen's edge would cut them.
  ShowSide(toolkit::Packages::IsMirrored() ? !rightFits : leftFits);
}

// Words as wide as the layout has them, or wider in fewer lines.
void UIArrowTip::Widen(toolkit::Component& group, toolkit::RichText& words, float by) {
  words.SetMaxSize({lineWidth_ * by, 0});
  group.SetMinSize({groupWidth_ * by, 0});
  group.EnsureBoundsCorrect();
}

void UIArrowTip::ShowSide(bool left) {
  textGroupLeft.SetVisible(left);
  textBgLeft.SetVisible(left);
  textGroupRight.SetVisible(!left);
  textBgRight.SetVisible(!left);
}

// The words go where they hide the fewest of the screen's controls, then of its texts, and never
// the component or the arrow: beside the component in reading order, on its other side, under it
// or over it; level with its middle, its top or its bottom, or along it. Their lines may run longer
// where that keeps them clear.
bool UIArrowTip::PlaceWords(const toolkit::Widget& over, const toolkit::Component& scope) {
  const toolkit::Widget& root = toolkit::GetRoot();
  const Vector2 screen = root.Size();
  // The whole screen that the tour is on, its frame and title too.
  const toolkit::Widget* screenOf = &scope;
  while (screenOf->Parent() && screenOf->Parent().get() != &root)
    screenOf = screenOf->Parent().get();
  Obstacles obstacles;
  obstacles.Gather(*screenOf, over, screen.x * screen.y);
  const engine::Rect target = toolkit::RootArea(over);
  const engine::Rect arrow = toolkit::RootArea(*this);
  const Vector2 middle = target.Center();
  const bool mirrored = toolkit::Packages::IsMirrored();
  const Side sides[] = {mirrored ? Side::Right : Side::Left, mirrored ? Side::Left : Side::Right,
                        Side::Below, Side::Above};
  const float lineWidth = lineWidth_;
  const auto widen = [this](toolkit::Component& group, toolkit::RichText& words, float by) {
    Widen(group, words, by);
  };

  struct Choice {
    float controls = 0, texts = 0;
    int rank = 0;
    Side side = Side::Left;
    Vector2 at;
    float lineWidth = 0;
  };
  std::optional<Choice> best;
  int rank = 0;
  for (const float lines : {1.f, 1.6f}) {
    if (lineWidth <= 0) break;
    widen(textGroupLeft, tipTextLeft, lines);
    const Vector2 size = textGroupLeft.Size();
    for (const Side side : sides) {
      std::vector<Vector2> places;
      if (side == Side::Left || side == Side::Right) {
        const float x = side == Side::Left
                            ? std::min(target.x, arrow.x) - kBubbleGap - size.x
                            : std::max(target.Right(), arrow.Right()) + kRightBubbleGap;
        for (const float y : {middle.y - size.y / 2, target.y, target.Bottom() - size.y}) {
          places.push_back({x, std::clamp(y, 0.f, std::max(0.f, screen.y - size.y))});
        }
      } else {
        const float y = side == Side::Below ? std::max(target.Bottom(), arrow.Bottom()) + kTailGap
                                            : std::min(target.y, arrow.y) - kTailGap - size.y;
        for (const float x : {middle.x - size.x / 2, target.x, target.Right() - size.x}) {
          places.push_back({std::clamp(x, 0.f, std::max(0.f, screen.x - size.x)), y});
        }
      }
      for (const Vector2 at : places) {
        ++rank;
        const engine::Rect words{at.x, at.y, size.x, size.y};
        if (words.x < 0 || words.y < 0 || words.Right() > screen.x || words.Bottom() > screen.y) {
          continue;
        }
        if (words.Overlaps(target) || words.Overlaps(arrow)) continue;
        const Choice choice{Obstacles::Over(obstacles.controls, words),
                            Obstacles::Over(obstacles.texts, words),
                            rank,
                            side,
                            at,
                            lines};
        const auto key = [](const Choice& c) { return std::tuple(c.controls, c.texts, c.rank); };
        if (!best || key(choice) < key(*best)) best = choice;
      }
    }
    // Longer lines only where the layout's leave something hidden.
    if (best && best->controls == 0 && best->texts == 0) break;
  }
  if (!best) {
    widen(textGroupLeft, tipTextLeft, 1);
    return false;
  }

  const bool left = best->side != Side::Right;
  toolkit::Component& group = left ? textGroupLeft : textGroupRight;
  toolkit::Image& tail = left ? textBgLeft : textBgRight;
  widen(textGroupLeft, tipTextLeft, best->lineWidth);
  widen(textGroupRight, tipTextRight, best->lineWidth);
  const engine::Rect words{best->at.x, best->at.y, group.Width(), group.Height()};
  group.SetPosition(RootToLocal(best->at));
  // The tail points from the words at the component's middle, as near to it as they reach.
  const Vector2 tailSize = tail.Size();
  Vector2 tailAt;
  switch (best->side) {
    case Side::Left:
      tailAt = {words.Right() - 2,
                std::clamp(middle.y - tailSize.y / 2, words.y + 4,
                           std::max(words.y + 4, words.Bottom() - tailSize.y - 4))};
      break;
    case Side::Right:
      tailAt = {words.x - tailSize.x + 2,
                std::clamp(middle.y - tailSize.y / 2, words.y + 4,
                           std::max(words.y + 4, words.Bottom() - tailSize.y - 4))};
      break;
    case Side::Below:
    case Side::Above: {
      const float x = std::clamp(middle.x - tailSize.x / 2, words.x + 8,
                                 std::max(words.x + 8, words.Right() - tailSize.x - 8));
      const bool below = best->side == Side::Below;
      tailAt = {x, below ? words.y - tailSize.y + 4 : words.Bottom() - 4};
      // The left tail points right; a quarter turn makes it point up or down.
      tail.SetRotation(below ? -90.f : 90.f);
      break;
    }
  }
  tail.SetPosition(RootToLocal(tailAt));
  ShowSide(left);
  return true;
}

void UIArrowTip::Attach(toolkit::Widget& component, ArrowDirect direct) {
  if (!component.IsShown()) return;
  PointAt(component, direct);
  // The words of the last tour, or the layout's own.
  ShowWords(std::string(tipTextLeft.GetText()));
  const Ref<toolkit::Widget> target = &component;
  onClick.Set(this, [this, target] {
    if (target) target->Click();
    RemoveFromParent();
  });
}

void UIArrowTip::Attachs(toolkit::Component& parent,
                         const std::vector<toolkit::Widget*>& components,
                         const std::vector<std::string>& textKeys,
                         const std::vector<ArrowDirect>& directs) {
  attaches_.clear();
  scope_ = &parent;
  const size_t count = std::min({components.size(), textKeys.size(), directs.size()});
  const auto guide = Find<GuidePort>();
  for (size_t i = count; i-- > 0;) {
    attaches_.push_back(
        {components[i], guide ? guide->I18NText(textKeys[i]) : textKeys[i], directs[i]});
  }
  ShowNext();
  parent.onRemovedFromStage.Add(this, [this] { RemoveFromParent(); });
}

void UIArrowTip::ShowNext() {
  if (attaches_.empty()) return;
  const AttachPoint stop = attaches_.back();
  attaches_.pop_back();
  // A stop whose component has gone shows nothing, and the tour waits where it was.
  if (!stop.component) return;
  PointAt(*stop.component, stop.direct, true);
  ShowWords(stop.text, stop.component.get(), scope_.get());
  const Ref<toolkit::Widget> target = stop.component;
  shown_ = target;
  showing_ = stop;
  onClick.Set(this, [this, target] {
    if (target) target->Click();
    // The click may have moved the tour on already (`Passed`).
    if (shown_ != target || !IsOnStage()) return;
    attaches_.empty() ? RemoveFromParent() : ShowNext();
  });
}

void UIArrowTip::Passed(const toolkit::Widget& component) {
  if (!IsOnStage()) return;
  if (shown_.get() != &component) {
    const auto stop = std::ranges::find_if(
        attaches_, [&](const AttachPoint& next) { return next.component.get() == &component; });
    if (stop == attaches_.end()) return;
    // A stop taken ahead of its turn is told of now. The stops that it passed over, the one on the
    // screen among them, are still to come, after those that follow it.
    const AttachPoint ahead = *stop;
    std::vector<AttachPoint> passedOver(stop + 1, attaches_.end());
    attaches_.erase(stop, attaches_.end());
    if (shown_) passedOver.push_back(showing_);
    attaches_.insert(attaches_.begin(), passedOver.begin(), passedOver.end());
    attaches_.push_back(ahead);
  }
  shown_ = nullptr;
  attaches_.empty() ? RemoveFromParent() : ShowNext();
}

void UIArrowTip::Leave(const toolkit::Widget& component) {
  if (!IsOnStage()) return;
  const bool ours =
      shown_.get() == &component || std::ranges::any_of(attaches_, [&](const AttachPoint& stop) {
        return stop.component.get() == &component;
      });
  if (!ours) return;
  attaches_.clear();
  shown_ = nullptr;
  RemoveFromParent();
}

void UIArrowTip::Introduce(const std::string& guideId, toolkit::Component& parent,
                           const std::vector<toolkit::Widget*>& components,
                           const std::vector<std::string>& textKeys,
                           const std::vector<ArrowDirect>& directs) {
  if (LocalData::HasIntroduceGuideId(guideId)) return;
  LocalData::SaveIntroduceGuideId(guideId);
  Attachs(parent, components, textKeys, directs);
}

}  // namespace torvane
