/*
 * Shows short messages as a stack in which the newest tip takes a fixed place and older ones move
 * up. PlainTips cleans the shared list, then either owes the newest tip a pulse for a repeated
 * text or creates a tip and has TipStack arrange it. From there a tip runs by itself: it appears,
 * its icon pulses, and it fades or, after extra pulses, goes at once. A tip that disposed itself
 * leaves a null entry until PlainTips next cleans the list, so code that reads the list before
 * that must allow for nulls.
 */
#include "ui/tips.h"

#include "base/registry.h"
#include "core/game_utils.h"
#include "toolkit/toolkit.h"
#include "ui/ui_uitls.h"

namespace torvane {
namespace {

constexpr float kMoveSeconds = 0.2f;
constexpr int kMaxOwedPulses = 4;
constexpr int kMaxAgeSeconds = 10;

class UITips : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"components", "Tips"};
  using Label::Label;

  toolkit::Widget& icon = Child("icon");
  const int CreateTime = GameUtils::NowUTC();

  bool IsSameTip(const std::string& text) const { return !obsolete_ && GetText() == text; }
  void IncIconAnimate() { owedPulses_ = std::min(owedPulses_ + 1, kMaxOwedPulses); }

  void SetMoveY(float y) {
    // The last move may still be running when another tip arrives, and two tweens would pull y to
    // different places.
    move_.Dispose();
    move_ = &TweenMoveY(y, kMoveSeconds);
  }

  void Appear() {
    SetAlpha(1);
    SetX((toolkit::GetRoot().Width() - Width()) / 2);
    Pulse({this, [this] { owedPulses_ > 0 ? PulseAgain() : FadeOut(); }});
  }

 private:
  void Pulse(Action then) {
    icon.SetScale(0.3f);
    engine::Sequence(this)
        .Append(icon.TweenScale({1.2f, 1.2f}, 0.1f))
        .Append(icon.TweenScale({1.05f, 1.05f}, 0.1f))
        .AppendCallback({this, [this] { icon.SetScale(1); }})
        .SetClock(engine::Clock::Unscaled)
        .OnComplete(then);
  }

  void PulseAgain() {
    --owedPulses_;
    // The count is read again as the pulse ends, so a request made meanwhile still gets its pulse.
    Pulse({this, [this] { owedPulses_ > 0 ? PulseAgain() : Dispose(); }});
  }

  void FadeOut() {
    // From here the same text gets a new tip, since a fading one plays no more pulses.
    obsolete_ = true;
    TweenFade(0, 1).SetDelay(0.8f).OnComplete({this, &UITips::Dispose});
  }

  Ref<engine::Tween> move_;
  int owedPulses_ = 0;
  bool obsolete_ = false;
};

struct TipStack : Object {
  // Puts the newest tip at the tips' place, and moves the others up to make room.
  void Arrange() {
    UITips& newest = *tips.back();
    const float y = toolkit::GetRoot().Height() / 2 - 2 * newest.InitSize().y;
    newest.SetY(y);
    if (tips.size() == 1) return newest.Appear();
    newest.SetAlpha(0);
    for (size_t i = 0; i + 1 < tips.size(); ++i) {
      // With y 250 and three tips 50 high, the oldest goes to 150 and the middle one to 200.
      tips[i]->SetMoveY(y - tips[i]->Height() * static_cast<float>(tips.size() - 1 - i));
    }
    toolkit::Timers::Add(kMoveSeconds, 1, {&newest, &UITips::Appear});
  }

  void KillOldPlainTips() {
    for (const Ref<UITips>& tip : tips) {
      if (tip && tip->CreateTime < GameUtils::NowUTC() - kMaxAgeSeconds) tip.Dispose();
    }
    std::erase(tips, nullptr);
  }

  std::vector<Ref<UITips>> tips;  // the newest last
  bool enabled = true;
};

}  // namespace

void PlainTips(const std::string& text, TIPSICON type, const std::string& resId, float offsetSize) {
  TipStack& stack = Inst<TipStack>();
  if (!stack.enabled) return;
  stack.KillOldPlainTips();
  if (!stack.tips.empty() && stack.tips.back()->IsSameTip(text)) {
    return stack.tips.back()->IncIconAnimate();
  }
  UITips& tip = toolkit::Create<UITips>(&stack);
  tip.SetName("gametips");
  tip.SetTouchable(false);
  if (offsetSize != 0) tip.icon.SetSize(tip.icon.InitSize() + offsetSize);
  tip.SetIcon(GameTips::GetIcon(type, resId));
  tip.SetText(text);
  toolkit::GetRoot().AddChild(tip);
  stack.tips.push_back(&tip);
  stack.Arrange();
}

std::string GameTips::GetIcon(TIPSICON type, const std::string& resId) {
  if (type == TIPSICON::RESOURCE) return UIUitls::IconPath("BasicResources", resId);
  constexpr std::array kNames{"normal", "goods", "alert", "reward", "", "unionhelp", "newmail"};
  // The names follow the order of TIPSICON, so UNIONHELP, 5, finds "unionhelp". RESOURCE has
  // returned above, but its slot 4 must stay to keep the later names in step. A value past the end
  // takes the first name.
  const auto index = static_cast<size_t>(type);
  return UIUitls::IconPath("Tips", kNames[index < kNames.size() ? index : 0]);
}

void GameTips::EnableTip() { Inst<TipStack>().enabled = true; }

void GameTips::DisableTip() {
  Inst<TipStack>().enabled = false;
  ClearAllTips();
}

std::optional<engine::Rect> GameTips::Bounds() {
  std::optional<engine::Rect> bounds;
  const float middle = toolkit::GetRoot().Width() / 2;
  for (const Ref<UITips>& tip : Inst<TipStack>().tips) {
    if (!tip) continue;
    // Centred as it shows, which the newest is not yet while it waits unseen at its place.
    const engine::Rect place{middle - tip->Width() / 2, tip->Y(), tip->Width(), tip->Height()};
    bounds = bounds ? bounds->Union(place) : place;
  }
  return bounds;
}

void GameTips::ClearAllTips() {
  for (const Ref<UITips>& tip : std::exchange(Inst<TipStack>().tips, {})) tip.Dispose();
}

}  // namespace torvane
