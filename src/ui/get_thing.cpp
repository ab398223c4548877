#include "ui/get_thing.h"

#include "base/registry.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "engine/tween.h"
#include "toolkit/root.h"
#include "ui/ports/main_screen.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::GetThing {
namespace {

constexpr float kBetweenIcons = 0.3f;
constexpr int kOverEverything = 3000;
constexpr float kArc = 220;  // how far the curve bends up, in the root's units
constexpr float kLandingScale = 0.5f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.15f;
constexpr float kFadeSeconds = 0.4f;

// Where on the main screen the thing is kept.
std::string TargetOf(const std::string& id) {
  const auto& res = Config::ResourceIds();
  const std::pair<const std::string*, const char*> places[] = {
      {&res.FoodId, "foodButton"},
      {&res.WoodId, "woodButton"},
      {&res.RockId, "rockButton"},
      {&res.IronId, "ironButton"},
      {&res.CrystalId, "crystalButton"},
      {&res.DiamondId, "diamondLabel"},
      {&res.GoldDiamondId, "goldDiamondLabel"},
      {&res.ExpId, "headInfo"},
      {&res.UnionCoinsId, "menu->unionBtn"}};
  for (const auto& [thing, place] : places) {
    if (*thing == id) return place;
  }
  if (id == Config::Constants().PowerId) return "headInfo";
  if (Config::HeroHash().Contains(id)) return "menu->heroBtn";
  return "menu->bagBtn";
}

Vector2 Middle(const toolkit::Widget& widget) {
  return widget.LocalToRoot(widget.ActualSize() / 2.f);
}

void Pulse(toolkit::Widget& target) {
  engine::KillTweens(&target, true);
  const Vector2 scale = target.Scale();
  target.TweenScale(scale * kPulseScale, kPulseSeconds)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete({&target, [&target, scale] { target.SetScale(scale); }});
}

}  // namespace

void GetRewards(const std::vector<std::string>& ids, std::optional<Vector2> from) {
  const Vector2 start = from.value_or(toolkit::GetRoot().Size() / 2.f);
  for (size_t i = 0; i < ids.size(); ++i) GetReward(ids[i], start, kBetweenIcons * float(i));
}

float GetReward(const std::string& id, Vector2 from, float delay) {
  if (id.empty()) return 0;
  auto& clip = toolkit::Create<UIThingIcon>(RunOwner());
  clip.SetName("rewardFly");
  clip.InitWithTid(id);
  clip.SetTouchable(false);
  clip.SetSortingOrder(kOverEverything);
  clip.SetPivot({0.5f, 0.5f}, true);
  clip.SetPosition(from);
  clip.SetVisible(false);
  toolkit::GetRoot().AddChild(clip);

  const auto screen = Find<MainScreen>();
  const Ref<toolkit::Widget> target = screen ? screen->Control(TargetOf(id)) : nullptr;
  if (!target) {
    clip.TweenFade(0, kFadeSeconds)
        .SetDelay(delay)
        .OnStart({&clip, [&clip] { clip.SetVisible(true); }})
        .OnComplete({&clip, [&clip] { clip.Dispose(); }});
    return kFadeSeconds;
  }
  const Vector2 to = Middle(*target);
  const Vector2 bend = (from + to) / 2.f - Vector2{0, kArc};
  engine::TweenTo(0.f, 1.f, BEZIER_FLY_TIME,
                  {&clip,
                   [&clip, from, to, bend](float t) {
                     const float u = 1 - t;
                     clip.SetVisible(true);
                     clip.SetPosition(from * (u * u) + bend * (2 * u * t) + to * (t * t));
                     clip.SetScale(1 - (1 - kLandingScale) * t);
                   }})
      .SetEase(engine::Ease::InOutQuad)
      .SetDelay(delay)
      .OnComplete({&clip, [&clip, target] {
                     if (target) Pulse(*target);
                     clip.Dispose();
                   }});
  return BEZIER_FLY_TIME;
}

}  // namespace torvane::GetThing
