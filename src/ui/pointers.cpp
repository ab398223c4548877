#include "ui/pointers.h"

#include <algorithm>

#include "base/registry.h"
#include "config/config.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_data.h"
#include "toolkit/packages.h"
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

void UIArrowTip::ShowWords(const std::string& text, const toolkit::Widget* over) {
  // The arrow stands on a tour's component, so there the words keep clear of all of it, not only
  // of the arrow, and the label they point at stays readable.
  float leftShift = 0;
  float rightShift = 0;
  if (over) {
    const float left = over->LocalToRoot({0, 0}).x;
    leftShift = std::min(0.f, left - X());
    rightShift = std::max(0.f, left + over->ActualSize().x - (X() + Width()));
  }
  tipTextLeft.SetText(text);
  textGroupLeft.EnsureBoundsCorrect();
  textGroupLeft.SetX(leftShift - textGroupLeft.Width() - kBubbleGap);
  textBgLeft.SetX(leftShift - kLeftTailInset);
  tipTextRight.SetText(text);
  textGroupRight.EnsureBoundsCorrect();
  textGroupRight.SetX(Width() + rightShift + kRightBubbleGap);
  textBgRight.SetX(Width() + rightShift);
  const bool leftFits = X() + textGroupLeft.X() >= 0;
  const bool rightFits =
      X() + textGroupRight.X() + textGroupRight.Width() <= toolkit::GetRoot().Width();
  // Words come before what they point at in reading order, so a mirrored screen has them on the
  // right; either side gives way where the screen's edge would cut them.
  const bool onLeft = toolkit::Packages::IsMirrored() ? !rightFits : leftFits;
  textGroupLeft.SetVisible(onLeft);
  textBgLeft.SetVisible(onLeft);
  textGroupRight.SetVisible(!onLeft);
  textBgRight.SetVisible(!onLeft);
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
  ShowWords(stop.text, stop.component.get());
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
