/*
 * Draws the bubble over a building from a StatusSign and runs its three animations. InitWithSign
 * picks the picture, decides whether it flips and starts the bobbing, while ShowProgressRing
 * controls the ring separately. All of them leave a running animation alone when nothing changes,
 * so the panel may call them at every refresh or tick.
 */
#include "city/buildings/status_icon.h"

#include "base/random.h"
#include "base/registry.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "toolkit/picture.h"
#include "ui/ui_uitls.h"
#include "ui/widgets/icon.h"

namespace torvane::city {
namespace {

// The time of one sweep. The ring fills in 20 seconds and empties in the next 20, so a full round
// takes 40.
constexpr float kRingSeconds = 20;
// The bubbles start at different times, so that they do not bob in step.
constexpr int kBobbingPhases = 5;

// A status may name the diamond by its resource id.
std::string StatusName(const StatusSign& sign) {
  return sign.name == Config::ResourceIds().DiamondId ? "diamond" : sign.name;
}

std::string PictureOf(const StatusSign& sign) {
  using enum StatusSign::Kind;
  switch (sign.kind) {
    case Resource:
      return IconUrls::Resource(sign.name);
    case Goods:
      return IconUrls::Goods(sign.name);
    case Soldier:
      return UIUitls::IconPath("Status", Config::SoldierHash()[sign.name]->Type);
    case Armor: {
      // An armor without an icon of its own uses its id as the picture's name.
      const std::string& icon = Config::ArmorHash()[sign.name]->Icon;
      return UIUitls::IconPath("Armors", icon.empty() ? sign.name : icon);
    }
    default:
      return UIUitls::IconPath("Status", StatusName(sign));
  }
}

}  // namespace

void UIStatusIcon::InitWithSign(const StatusSign& sign) {
  // The chat strip's red packet keeps whatever the icon shows.
  const bool keepsIcon = sign.kind == StatusSign::Kind::Status && sign.name == "redpack";
  if (!keepsIcon) SetIcon(PictureOf(sign));
  const std::string name = sign.kind == StatusSign::Kind::Status ? StatusName(sign) : sign.name;
  Flip(name == "free" || name == "diamond");
  // A bubble that already bobs keeps its phase when its sign changes.
  if (bobbing.IsPlaying()) return;
  const auto delay = static_cast<float>(Inst<Random>().Range(0, kBobbingPhases));
  bobbing.Play({.times = engine::kEndless, .delay = delay});
}

void UIStatusIcon::Flip(bool flip) {
  if (flip == flipping.IsPlaying()) return;
  flip ? flipping.Play({.times = engine::kEndless}) : flipping.Stop();
  // A flip stopped midway could leave the icon at another scale.
  icon.SetScale(1);
}

void UIStatusIcon::ShowProgressRing(bool shown) {
  // ShowTimes calls this again and again, and restarting here would throw the ring back to empty
  // each time.
  if (shown == ring.IsVisible()) return;
  ring.SetVisible(shown);
  // This comes before the early return, so a hidden ring is not animated and a later one starts
  // with a single tween.
  engine::KillTweens(&ring);
  if (!shown) return;
  // It fills clockwise, and goes on clockwise as it empties.
  using Fill = toolkit::Image::Fill;
  // The last tween may have been killed while emptying, so the direction is set anew.
  ring.SetFill(Fill::Radial);
  engine::TweenTo(0.f, 1.f, kRingSeconds, {&ring, &toolkit::Image::SetFillAmount})
      .SetEase(engine::Ease::Linear)
      .SetLoops(engine::kEndless, engine::LoopType::Yoyo)
      .OnStepComplete({this, [this] {
                         // A step completes at each end of the sweep: at 20 seconds the ring is
                         // full and turns to RadialBack, at 40 it is empty and turns to Radial
                         // again.
                         const bool filled = ring.GetFill() == Fill::Radial;
                         ring.SetFill(filled ? Fill::RadialBack : Fill::Radial);
                       }});
}

}  // namespace torvane::city
