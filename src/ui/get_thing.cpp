/*
 * Shows what the player gains as pictures that fly along a curve to the control that stands for
 * them, which then pulses. A request builds a clip for the id, finds its target on the main screen
 * or the dungeon's screen, moves the clip there on the shared overlay and disposes of it on
 * landing. Flights also start by themselves: while data changes are applied, the observers collect
 * ids in awardIds_, and the end of the change sends them off together. Collected resources take a
 * path of their own, as a stream of small icons from each building.
 */
#include "ui/get_thing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/random.h"
#include "base/registry.h"
#include "config/config.h"
#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/jungle.h"
#include "config/tables/unions.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/data_notification.h"
#include "engine/loop.h"
#include "proto/city_records.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "rules/things.h"
#include "toolkit/toolkit.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/jungle_board.h"
#include "ui/ports/main_screen.h"
#include "ui/ui_manager.h"
#include "ui/ui_uitls.h"
#include "ui/view.h"
#include "ui/views.h"
#include "ui/widgets/icon.h"
#include "ui/widgets/item_icons.h"

namespace torvane {
namespace {

// The time of one direction. A pulse runs two loops, out and back, so it lasts 0.2 seconds.
constexpr float kPulseSeconds = 0.1f;
constexpr float kResourceSpeed = 700;  // units a second
constexpr int kResourceIcons = 7;
constexpr float kResourceInterval = 0.2f;
constexpr float kCurveRise = 100;
constexpr float kScreenMargin = 50;
// Where experience and user buffs land. No widget goes with this point, so nothing pulses there.
constexpr Vector2 kCornerPoint{50, 50};
constexpr float kMainPulse = 1.5f;
constexpr float kJunglePulse = 1.2f;
// The least that a flying card shrinks to.
constexpr float kCardLandingScale = 0.15f;

// Registry entry that refers to the one GetThing. The reference may be empty, before the first use
// or after DisposeInstance(), and Inst() then fills it again.
struct Slot {
  Ref<GetThing> instance;
};

// A quadratic Bezier point, each axis on its own.
Vector2 Curve(Vector2 p0, Vector2 c, Vector2 p1, float t) {
  // Halfway, at t = 0.5, the weights are 0.25, 0.5 and 0.25. With y values of 400, 300 and 600 for
  // start, control and end, the point is at 100 + 150 + 150 = 400.
  const float u = 1 - t;
  return {u * u * p0.x + 2 * t * u * c.x + t * t * p1.x,
          u * u * p0.y + 2 * t * u * c.y + t * t * p1.y};
}

// Rises first towards a lower target, dips first towards a higher one; never off the screen.
Vector2 ControlPoint(Vector2 p0, Vector2 p1) {
  const float height = toolkit::GetRoot().Height();
  // Here y grows downwards. From 400 to a target at 600 the control point is at 300; from 120 it
  // would be at 20 and is held at 50. On a screen 1000 high, a start at 960 with a higher target
  // gives 950 instead of 1060.
  const float y = p1.y > p0.y ? std::max(kScreenMargin, p0.y - kCurveRise)
                              : std::min(height - kScreenMargin, p0.y + kCurveRise);
  return {(p0.x + p1.x) * 0.5f, y};
}

// The first table that knows the id decides.
std::string ClipIcon(std::string_view id, std::string_view buffcolor, bool isHero,
                     std::string& title) {
  using UIUitls::IconPath;
  const auto& res = Config::ResourceIds();
  if (id == UIRewardAniClipID::BattlePassPoint) return "ui://common/icon_bp_point";
  if (id == UIRewardAniClipID::DiamondStoreReturn) return IconUrls::Resource(res.DiamondId);
  if (const auto soul = Config::SoulHash().Find(id)) return IconPath("Monsters", soul->Icon);
  if (Config::UserBuffHash().Contains(id)) return IconPath("UserBuffs", id);
  if (const auto armor = Config::ArmorHash().Find(id)) {
    return IconPath("Armors", armor->Icon.empty() ? id : std::string_view(armor->Icon));
  }
  if (const auto goods = Config::GoodsHash().Find(id)) {
    // Goods are the one kind that gets a label. For other ids the title stays as the caller passed
    // it.
    title = GoodsIconLabel(*goods);
    return IconUrls::Goods(id);
  }
  if (const auto gift = Config::UnionGiftHash().Find(id)) {
    return IconPath("UnionGift", gift->IconLabel.empty() ? id : std::string_view(gift->IconLabel));
  }
  if (Config::GemHash().Contains(id)) return IconPath("Gems", id);
  if (Config::DragonHash().Contains(id)) return IconPath("Dragons", id);
  if (Config::HeroHash().Contains(id)) {
    // A hero id stands for the whole hero or for its fragments, and the id alone cannot tell
    // which, so the caller says so with isHero.
    return isHero ? IconUrls::HeroBody(id) : IconPath("Heros/Fragments", "f_" + std::string(id));
  }
  if (const auto material = Config::MaterialHash().Find(id)) {
    return IconPath("Materials", material->Icon.empty() ? id : std::string_view(material->Icon));
  }
  if (Config::JungleRuleBuffHash().Contains(id)) {
    // The picture shows the buff's quality, not the buff itself. Without one of these three
    // colours there is no picture.
    if (buffcolor == "blue" || buffcolor == "purple" || buffcolor == "gold") {
      return IconPath("Jungles", "quality_" + std::string(buffcolor));
    }
    return "";
  }
  const std::string_view resources[] = {
      res.DiamondId,    res.FoodId,       res.WoodId,     res.RockId,
      res.IronId,       res.CrystalId,    res.ExpId,      res.HeroSoulId,
      res.UnionCoinsId, res.DragonSoulId, res.ObsidianId, Config::Constants().PowerId};
  if (std::ranges::find(resources, id) != std::end(resources)) return IconUrls::Resource(id);
  return "";
}

// The spot of a resource that the main screen counts.
std::optional<FlySpot> ResourceSpot(std::string_view resId) {
  const auto& res = Config::ResourceIds();
  if (resId == res.FoodId) return FlySpot::Food;
  if (resId == res.WoodId) return FlySpot::Wood;
  if (resId == res.RockId) return FlySpot::Rock;
  if (resId == res.IronId) return FlySpot::Iron;
  if (resId == res.CrystalId) return FlySpot::Crystal;
  return std::nullopt;
}

// The main screen's element under a spot.
std::string_view ElementOf(FlySpot spot) {
  switch (spot) {
    case FlySpot::Power:
      return "headInfo->powerIcon";
    case FlySpot::Diamond:
      return "diamondLabel->diamondIcon";
    case FlySpot::GoldDiamond:
      return "goldDiamondLabel->diamondIcon";
    case FlySpot::Union:
      return "menu->unionBtn";
    case FlySpot::Bag:
      return "menu->bagBtn";
    case FlySpot::Hero:
      return "menu->heroBtn";
    case FlySpot::Food:
      return "foodButton";
    case FlySpot::Wood:
      return "woodButton";
    case FlySpot::Rock:
      return "rockButton";
    case FlySpot::Iron:
      return "ironButton";
    case FlySpot::Crystal:
      return "crystalButton";
  }
  return "";
}

// What shows an element's picture: the element, its icon, or the first picture inside it.
toolkit::Widget* PictureOf(toolkit::Widget& element) {
  // An image without an icon is passed over, because Spot() copies the icon's address to its own
  // target and needs one that is not empty.
  if (dynamic_cast<toolkit::Image*>(&element) && !element.GetIcon().empty()) return &element;
  auto* component = dynamic_cast<toolkit::Component*>(&element);
  if (!component) return nullptr;
  if (const auto icon = component->FindChild("icon"); icon && !icon->GetIcon().empty()) {
    return icon.get();
  }
  // Searches depth first in child order, so a picture deep inside an early child wins over one
  // directly in a later child. Null means that the element shows no picture at all.
  for (toolkit::Widget* child : component->Children()) {
    if (toolkit::Widget* picture = PictureOf(*child)) return picture;
  }
  return nullptr;
}

// In root coordinates, so that widgets with different parents can be compared.
Vector2 MiddleOf(const toolkit::Widget& widget) { return widget.LocalToRoot(widget.Size() * 0.5f); }

}  // namespace

// The overlay has two images for a spot, and the reading direction picks between them. Spot()
// places the chosen image and Pulse() shows it, so both must work on the one returned here.
toolkit::Image& UIGetThing::Target(FlySpot spot, bool rightToLeft) {
  switch (spot) {
    case FlySpot::Power:
      return rightToLeft ? zdpower : power;
    case FlySpot::Diamond:
      return rightToLeft ? zdDiamond : diamond;
    case FlySpot::GoldDiamond:
      return rightToLeft ? zdGoldDiamond : goldDiamond;
    case FlySpot::Union:
      return rightToLeft ? zdUnion : union_;
    case FlySpot::Bag:
      return rightToLeft ? zdBag : bag;
    case FlySpot::Hero:
      return rightToLeft ? zdHero : hero;
    case FlySpot::Food:
      return rightToLeft ? zdFood : food;
    case FlySpot::Wood:
      return rightToLeft ? zdWood : wood;
    case FlySpot::Rock:
      return rightToLeft ? zdRock : rock;
    case FlySpot::Iron:
      return rightToLeft ? zdIron : iron;
    case FlySpot::Crystal:
      return rightToLeft ? zdCrystal : crystal;
  }
  // Reached by a value outside the enum, which is treated as the bag.
  return rightToLeft ? zdBag : bag;
}

GetThing::GetThing() {
  using enum MsgId;
  // Gains that come with other messages do not fly by themselves. Code that handles those messages
  // can call GetRewards() with the ids.
  msgIdWhiteList_ = {
      ID_GET_FORGE_ARMOR,         ID_COMPLETE_FORGE_ARMOR,        ID_SPEED_UP_FORGE,
      ID_SPEED_UP_FORGE_WITH_BUY, ID_GET_TIME_TASK_REWARD,        ID_COMPLETE_TIME_TASK,
      ID_SPEED_UP_TIME_TASK,      ID_SPEED_UP_TIME_TASK_WITH_BUY, ID_GET_RESOURCE_PRODUCE};
  DataNotification& hub = torvane::Inst<DataNotification>();
  hub.AddBeforeChangeObservers(
      {DataType::CITY, DataType::USER_RESOURCE, DataType::GOODSS, DataType::HERO_FRAGMENTS,
       DataType::MATERIALS, DataType::ARMORS, DataType::GEMS, DataType::SOLDIERS},
      {this, &GetThing::GetThingWithWhiteList});
  // Ids gathered by the observers above wait for this event, so that gains from several data types
  // leave as one staggered row.
  hub.AddObservers({DataType::DATA_CHANGE_END}, {this, &GetThing::DataChange});
}

GetThing& GetThing::Inst() {
  Slot& slot = torvane::Inst<Slot>();
  // Disposing of the instance empties the reference, so a later call makes a new one that
  // registers its observers again.
  if (!slot.instance) slot.instance = &RunOwner()->Make<GetThing>();
  return *slot.instance;
}

void GetThing::DisposeInstance() { torvane::Inst<Slot>().instance.Dispose(); }

void GetThing::OnDispose() {
  DataNotification& hub = torvane::Inst<DataNotification>();
  // Must name the same object and methods as the constructor did, or the hub would keep calling a
  // disposed object.
  hub.RemoveBeforeChangeObserver({this, &GetThing::GetThingWithWhiteList});
  hub.RemoveObserver({this, &GetThing::DataChange});
  ui_.Dispose();
}

UIGetThing& GetThing::Overlay() {
  if (!ui_) {
    ui_ = &toolkit::Create<UIGetThing>(this);
    ui_->SetName("getThing");
    ui_->MakeFullScreen();
    // The overlay covers the full screen and must not take the touches meant for the screens
    // beneath it.
    ui_->SetTouchable(false);
    NotchUI(*ui_);
  }
  // Runs on each call and not just at creation, so the overlay is on the root whenever something
  // is about to fly.
  toolkit::GetRoot().AddChild(*ui_);
  return *ui_;
}

void GetThing::Init() { Overlay(); }

void GetThing::ReNotchUI() {
  // Without an overlay there is nothing to adjust, since Overlay() fits a new one to the notch
  // itself.
  if (ui_) NotchUI(*ui_);
}

void GetThing::GetRewards(const std::vector<std::string>& ids) {
  const UIGetThing& overlay = Overlay();
  // Starts in the middle of the width and 100 units above the middle of the height: at 400 on an
  // overlay 1000 high.
  GetRewards(ids, {overlay.Width() * 0.5f, overlay.Height() * 0.5f - kCurveRise});
}

void GetThing::GetRewards(const std::vector<std::string>& ids, Vector2 from) {
  Overlay();
  for (size_t i = 0; i < ids.size(); ++i) {
    // A skipped id still uses up its place in the row: with the second of three empty, the third
    // leaves after two staggers. The callback keeps its own copy of the id, as the caller's list
    // may be gone by then.
    if (ids[i].empty()) continue;
    engine::Sequence(this)
        .AppendInterval(kStagger * static_cast<float>(i))
        .AppendCallback({this, [this, id = ids[i], from] { GetReward(id, from); }})
        .SetClock(engine::Clock::Unscaled);
  }
}

void GetThing::GetRewards(const std::vector<std::string>& ids, const std::vector<Vector2>& from,
                          float width, float height) {
  // Ids and start points are paired by index, so lists of different lengths fly nothing. These
  // clips leave together, without a stagger.
  if (ids.size() != from.size()) return;
  for (size_t i = 0; i < ids.size(); ++i) GetReward(ids[i], from[i], width, height);
}

// Returns how many seconds the flight takes, or 0 when there is none, so that a caller can wait
// for the landing. The clip is built before the target is found because the target point depends
// on the clip's size.
float GetThing::GetReward(std::string_view id, Vector2 from, float width, float /*height*/) {
  if (id.empty()) return 0;
  UIRewardAniClip& clip = ConstructClipById(id);
  Fly(clip, TargetOf(id, clip.Size()), from, width, kMainPulse);
  return BEZIER_FLY_TIME;
}

void GetThing::Fly(UIRewardAniClip& clip, const Target& target, Vector2 from, float sourceWidth,
                   float pulse) {
  Overlay().AddChild(clip);
  // The start is given as a middle, but positions are top left corners. A clip of 80 by 80 from
  // (500, 400) is placed at (460, 360).
  const Vector2 p0 = from - clip.Size() * 0.5f;
  Move(clip, target.end, sourceWidth, p0, target.point, ControlPoint(p0, target.point),
       BEZIER_FLY_TIME, pulse);
}

void GetThing::GetJungleRewards(const std::vector<std::string>& ids) {
  const UIGetThing& overlay = Overlay();
  GetJungleRewards(ids, {overlay.Width() * 0.5f, overlay.Height() * 0.5f - kCurveRise});
}

void GetThing::GetJungleRewards(const std::vector<std::string>& ids, Vector2 from) {
  Overlay();
  // Same rhythm as GetRewards(), but GetJungleReward() looks for the dungeon's screen when the
  // turn of each id comes, so a screen closed in between sends the rest to the bag.
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i].empty()) continue;
    engine::Sequence(this)
        .AppendInterval(kStagger * static_cast<float>(i))
        .AppendCallback({this, [this, id = ids[i], from] { GetJungleReward(id, from); }})
        .SetClock(engine::Clock::Unscaled);
  }
}

float GetThing::GetJungleReward(std::string_view id, Vector2 from, float width, float /*height*/,
                                bool isbuff, bool isHero) {
  if (id.empty()) return 0;
  const Ref<IView> jungle = GetOpenedView(ViewId::JungleView);
  if (!jungle || !jungle->IsViewAvailable()) {
    // To the bag of the screen's own direction: a right-to-left screen has it on the other side.
    UIRewardAniClip& clip = ConstructClipById(id);
    Fly(clip, {BagPoint(clip.Size()), nullptr}, from, width, kJunglePulse);
    return BEZIER_FLY_TIME;
  }
  // The quality is looked up just for callers that set isbuff. It picks both the picture and the
  // button to fly to, so a rule buff without it has no colour for either.
  const auto buff = isbuff ? Config::JungleRuleBuffHash().Find(id) : nullptr;
  const std::string buffcolor = buff ? buff->Quality : "";
  UIRewardAniClip& clip = ConstructClipById(id, buffcolor, isHero);
  Fly(clip, JungleTargetOf(*jungle, id, buffcolor, clip.Size()), from, width, kJunglePulse);
  if (Config::DragonHash().Contains(id)) {
    // Once it has landed, the board's dragon slot shows it, while the screen is still on top.
    engine::Sequence(this)
        .AppendInterval(BEZIER_FLY_TIME)
        .AppendCallback({this, [] {
                           // Looked up again at landing time, because the screen may have been
                           // closed or covered during the flight.
                           const Ref<IView> view = GetCurrentView(ViewId::JungleView);
                           if (auto* board = view && view->IsViewAvailable()
                                                 ? dynamic_cast<JungleBoard*>(view.get())
                                                 : nullptr) {
                             board->DragonLanded();
                           }
                         }});
  }
  return BEZIER_FLY_TIME;
}

// Takes the card over: it moves to the overlay, stops taking touches and is disposed of when it
// lands, so the caller must not use it afterwards. Without an available dungeon screen it flies to
// the bag.
float GetThing::GetCardReward(toolkit::Widget& card, std::string_view buffId, Vector2 from) {
  Overlay().AddChild(card);
  card.SetTouchable(false);
  const Vector2 size = card.Size();
  const Ref<IView> jungle = GetOpenedView(ViewId::JungleView);
  const auto buff = Config::JungleRuleBuffHash().Find(buffId);
  const Target target = jungle && jungle->IsViewAvailable()
                            ? JungleTargetOf(*jungle, buffId, buff ? buff->Quality : "", size)
                            : Target{BagPoint(size), nullptr};
  // The card keeps its middle on the curve while it shrinks to the size of what it lands on.
  card.SetPivot({0.5f, 0.5f});
  // A card 200 wide that lands on a button 60 wide shrinks to 0.3. A button 20 wide would give
  // 0.1, which is raised to 0.15. The width check also avoids a division by zero for an empty
  // card.
  const float landing = target.end && size.x > 0
                            ? std::max(target.end->Width() / size.x, kCardLandingScale)
                            : kCardLandingScale;
  card.TweenScale({landing, landing}, BEZIER_FLY_TIME)
      .SetEase(engine::Ease::InSine)
      .SetClock(engine::Clock::Unscaled);
  // Both ends are corners for the unscaled size. As the pivot is the middle, the shrinking does
  // not shift the card off its path.
  const Vector2 p0 = from - size * 0.5f, p1 = target.point, c = ControlPoint(p0, p1);
  const Ref<toolkit::Widget> flying = &card;
  engine::TweenTo(0.f, 1.f, BEZIER_FLY_TIME,
                  {&card, [=](float t) { flying->SetPosition(Curve(p0, c, p1, t)); }})
      .SetEase(engine::Ease::InSine)
      .SetClock(engine::Clock::Unscaled)
      .OnComplete({this, [this, flying, end = target.end] {
                     // The target is held by reference through the flight and tested here, as its
                     // screen may close before the card arrives.
                     flying.Dispose();
                     if (end) Pulse(*end, kJunglePulse);
                   }});
  return BEZIER_FLY_TIME;
}

// Where a thing lands on the dungeon's screen: its record button, the hero's or the dragon's place
// on its board, or the button of a buff's colour.
GetThing::Target GetThing::JungleTargetOf(IView& jungle, std::string_view id,
                                          std::string_view buffcolor, Vector2 clipSize) {
  const auto& res = Config::ResourceIds();
  toolkit::Component& screen = jungle.GetUI();
  // Finds a control by its path and returns the corner at which a clip of this size is centred on
  // it. A path that leads nowhere gives the bag's point with no widget, so the flight goes on but
  // nothing pulses.
  const auto at = [&](std::string_view path) -> Target {
    const Ref<toolkit::Widget> end = screen.FindChild(path);
    if (!end) return {BagPoint(clipSize), nullptr};
    return {end->LocalToRoot(end->Size() * 0.5f) - clipSize * 0.5f, end};
  };
  if (Config::GoodsHash().Contains(id) || Config::GemHash().Contains(id)) return at("recordButton");
  if (Config::HeroHash().Contains(id)) return at("broad->heroFlyMask");
  if (Config::DragonHash().Contains(id)) return at("broad->dragonFlyMask");
  // Currencies that are not listed here, such as hero souls, go on through the checks below and
  // end at the bag's point if none of them knows the id.
  const std::string_view recorded[] = {res.DiamondId, res.FoodId, res.WoodId,
                                       res.RockId,    res.IronId, res.CrystalId};
  if (Config::MaterialHash().Contains(id) ||
      std::ranges::find(recorded, id) != std::end(recorded)) {
    return at("recordButton");
  }
  if (id == res.ExpId) return {kCornerPoint, nullptr};
  if (id == Config::Constants().PowerId) return at("recordButton");
  if (Config::UserBuffHash().Contains(id)) return {kCornerPoint, nullptr};
  if (Config::UnionGiftHash().Contains(id)) return at("recordButton");
  if (Config::JungleRuleBuffHash().Contains(id)) {
    if (buffcolor == "blue" || buffcolor == "purple" || buffcolor == "gold") {
      // For gold this is "buffs->goldbutton". The names of the controls must follow the quality
      // strings of the table.
      return at("buffs->" + std::string(buffcolor) + "button");
    }
  }
  return {BagPoint(clipSize), nullptr};
}

UIRewardAniClip& GetThing::ConstructClipById(std::string_view id, std::string_view buffcolor,
                                             bool isHero) {
  // The clip belongs to this object but is not on the overlay yet; Fly() adds it. It already has
  // its size, which the search for a target relies on.
  UIRewardAniClip& clip = toolkit::Create<UIRewardAniClip>(this);
  std::string title;
  clip.iconLoader.SetIcon(ClipIcon(id, buffcolor, isHero, title));
  clip.title.SetText(std::move(title));
  return clip;
}

void GetThing::BezierMove(UIRewardAniClip& clip, Ref<toolkit::Widget> end, float sourceWidth,
                          float /*sourceHeight*/, Vector2 p0, Vector2 p1, Vector2 c,
                          float seconds) {
  Move(clip, std::move(end), sourceWidth, p0, p1, c, seconds, kMainPulse);
}

void GetThing::Move(UIRewardAniClip& clip, Ref<toolkit::Widget> end, float sourceWidth, Vector2 p0,
                    Vector2 p1, Vector2 c, float seconds, float pulse) {
  // Starts the icon at the width of what it came from. A source 120 wide and a clip 80 wide give
  // 1.5, which falls to 1.25 halfway and to 1 on landing. A width of 0 on either side means no
  // scaling, which also avoids a division by zero.
  const float s0 = sourceWidth == 0 || clip.Width() == 0 ? 1 : sourceWidth / clip.Width();
  if (s0 != 1) clip.iconLoader.SetScale(s0);
  clip.SetPosition(p0);
  const Ref<UIRewardAniClip> flying = &clip;
  engine::TweenTo(0.f, 1.f, seconds,
                  {&clip,
                   [=](float t) {
                     flying->SetPosition(Curve(p0, c, p1, t));
                     if (s0 != 1) flying->iconLoader.SetScale(1 + (s0 - 1) * (1 - t));
                   }})
      .SetEase(engine::Ease::InSine)
      .SetClock(engine::Clock::Unscaled)
      .OnComplete({this, [this, flying, end, pulse] {
                     // The clip goes first and the target reacts after it, so that the picture
                     // seems to drop into the control. The target may be empty, either from the
                     // start or because its screen closed during the flight.
                     flying.Dispose();
                     if (end) Pulse(*end, pulse);
                   }});
}

// Flies a widget that the caller has already placed on the screen. The widget is used up: it is
// disposed of on arrival, with or without a target to pulse.
void GetThing::BezierMove(toolkit::Widget& object, Vector2 p0, Vector2 p1, Vector2 c, float seconds,
                          Ref<toolkit::Widget> end) {
  const Ref<toolkit::Widget> moving = &object;
  engine::TweenTo(0.f, 1.f, seconds,
                  {&object, [=](float t) { moving->SetPosition(Curve(p0, c, p1, t)); }})
      .SetEase(engine::Ease::InSine)
      .SetClock(engine::Clock::Unscaled)
      .OnComplete({this, [this, moving, end] {
                     moving.Dispose();
                     if (end) Pulse(*end, kMainPulse);
                   }});
}

// What a thing lands on shows and grows about its middle, and shrinks back: a target of the overlay
// then hides again, and a control of the dungeon's screen stays. A pulse that is under way starts
// again from the pivot that the widget had before it.
void GetThing::Pulse(toolkit::Widget& widget, float scale) {
  // Drops what has finished or lost its widget. What remains is under way, so a widget without an
  // entry has its own pivot at this moment and that is the one to store.
  std::erase_if(pulses_, [](const Pulsing& pulse) { return !pulse.widget || !pulse.tween; });
  auto pulse = std::ranges::find(pulses_, &widget, [](const Pulsing& p) { return p.widget.get(); });
  if (pulse == pulses_.end()) {
    pulse = pulses_.insert(pulses_.end(), {&widget, widget.Pivot(), nullptr});
  }
  pulse->tween.Dispose();
  // Read from the entry and not from the widget. When a second thing lands during a pulse, the
  // widget's pivot is already (0.5, 0.5), and restoring that would shift the control for good.
  const Vector2 pivot = pulse->pivot;
  // The overlay's own images are hidden between pulses, while a control of another screen must
  // stay visible. The parent tells them apart.
  const bool isTarget = ui_ && widget.Parent().get() == ui_.get();
  widget.SetPivot({0.5f, 0.5f});
  widget.SetScale(1);
  widget.SetVisible(true);
  const Ref<toolkit::Widget> pulsing = &widget;
  // The callback holds copies of the pivot and the flag, because entries of pulses_ move when
  // others are erased or added.
  pulse->tween = &widget.TweenScale({scale, scale}, kPulseSeconds)
                      .SetLoops(2, engine::LoopType::Yoyo)
                      .OnComplete({this, [pulsing, pivot, isTarget] {
                                     pulsing->SetScale(1);
                                     pulsing->SetPivot(pivot);
                                     if (isTarget) pulsing->SetVisible(false);
                                   }});
}

// The target stands over its element while the main screen shows that, with the element's own
// picture, so that it grows where the player sees the element; otherwise where it stood last, or
// where the overlay lays it out. A thing lands with its middle on the target's middle, whatever
// their sizes.
GetThing::Target GetThing::Spot(FlySpot spot, Vector2 clipSize) {
  toolkit::Image& target = Overlay().Target(spot, IsZhongdong());
  const auto screen = Find<MainScreen>();
  const Ref<toolkit::Widget> element = screen ? screen->Control(ElementOf(spot)) : nullptr;
  // Three things must hold: the main screen exists, it has the element and shows it, and a picture
  // is found inside. The size and position are taken along with the icon, so that the copy covers
  // the original.
  if (toolkit::Widget* picture = element && element->IsShown() ? PictureOf(*element) : nullptr) {
    target.SetIcon(picture->GetIcon());
    target.SetSize(picture->Size());
    target.SetPosition(MiddleOf(*picture) - picture->Size() * 0.5f);
  } else if (!screen) {
    // Without a main screen an earlier position means nothing, so the layout's own is restored.
    // With a screen whose element is hidden, the target is left as it is.
    target.ResetPlacement();
  }
  // With the target's middle at (600, 50), a clip of 80 by 80 ends at (560, 10).
  return {MiddleOf(target) - clipSize * 0.5f, &target};
}

// Where the bag's target stands.
Vector2 GetThing::BagPoint(Vector2 clipSize) { return Spot(FlySpot::Bag, clipSize).point; }

GetThing::Target GetThing::TargetOf(std::string_view id, Vector2 clipSize) {
  const auto& res = Config::ResourceIds();
  // The order of the checks decides for an id that several tables know. It differs from the
  // dungeon's order, where most of these things go to the record button.
  if (Config::GoodsHash().Contains(id) || Config::GemHash().Contains(id)) {
    return Spot(FlySpot::Bag, clipSize);
  }
  if (Config::HeroHash().Contains(id)) return Spot(FlySpot::Hero, clipSize);
  if (Config::MaterialHash().Contains(id)) return Spot(FlySpot::Bag, clipSize);
  if (id == res.DiamondId) return Spot(FlySpot::Diamond, clipSize);
  if (id == res.GoldDiamondId) return Spot(FlySpot::GoldDiamond, clipSize);
  if (const auto spot = ResourceSpot(id)) return Spot(*spot, clipSize);
  if (id == res.ExpId) return {kCornerPoint, nullptr};
  if (id == Config::Constants().PowerId) return Spot(FlySpot::Power, clipSize);
  if (Config::UserBuffHash().Contains(id)) return {kCornerPoint, nullptr};
  if (Config::UnionGiftHash().Contains(id)) return Spot(FlySpot::Union, clipSize);
  if (Config::SoulHash().Contains(id)) return Spot(FlySpot::Hero, clipSize);
  // Uses the bag's position but leaves out its widget, so an unknown thing flies there without a
  // pulse. Goods, gems and materials do make the bag pulse.
  return {BagPoint(clipSize), nullptr};
}

// Automatic flies.

void GetThing::GetThingWithWhiteList(DataType kind, const Params& params) {
  // A change without a message id counts as 0 and is dropped by the next line, as is a message
  // outside the white list.
  msgId_ = static_cast<MsgId>(params.Contains(kMsgId) ? params.Get(kMsgId) : 0);
  if (msgId_ == MsgId{} || !msgIdWhiteList_.contains(msgId_)) return;
  const auto& res = Config::ResourceIds();
  // A missing record counts as all zero.
  const auto rose = [&]<class Record>(auto Record::* field) {
    // Wood from 300 to 350 counts, and so does a first record with 50. An equal or lower amount
    // does not, nor does a record that was removed.
    const auto original = params.GetAs<Record>(kOriginal);
    const auto current = params.GetAs<Record>(kCurrent);
    return current && (original ? (*original).*field : 0) < (*current).*field;
  };
  const auto added = [&]<class Record>(std::string Record::* id) {
    // Adds the id once for each record that grew, whatever the amount: going from 3 to 10 shows
    // one picture.
    const auto original = params.GetAs<Record>(kOriginal);
    const auto current = params.GetAs<Record>(kCurrent);
    if (current && (!original || original->number < current->number)) {
      awardIds_.push_back((*current).*id);
    }
  };
  switch (kind) {
    case DataType::USER_RESOURCE:
      if (rose(&proto::UserResource::exp)) awardIds_.push_back(res.ExpId);
      if (rose(&proto::UserResource::heroSoul)) awardIds_.push_back(res.HeroSoulId);
      if (rose(&proto::UserResource::unionCoins)) awardIds_.push_back(res.UnionCoinsId);
      break;
    case DataType::CITY: {
      // Collecting shows the resources rising from the buildings instead.
      if (msgId_ == MsgId::ID_GET_RESOURCE_PRODUCE) break;
      if (rose(&proto::City::wood)) awardIds_.push_back(res.WoodId);
      if (rose(&proto::City::rock)) awardIds_.push_back(res.RockId);
      if (rose(&proto::City::iron)) awardIds_.push_back(res.IronId);
      if (rose(&proto::City::food)) awardIds_.push_back(res.FoodId);
      if (rose(&proto::City::crystal)) awardIds_.push_back(res.CrystalId);
      break;
    }
    case DataType::GOODSS:
      added(&proto::Goods::gid);
      break;
    case DataType::HERO_FRAGMENTS:
      added(&proto::HeroFragment::hid);
      break;
    case DataType::GEMS:
      added(&proto::Gem::gid);
      break;
    case DataType::MATERIALS:
      added(&proto::Material::mid);
      break;
    case DataType::ARMORS: {
      using State = proto::Armor::ArmorState;
      const auto original = params.GetAs<proto::Armor>(kOriginal);
      const auto current = params.GetAs<proto::Armor>(kCurrent);
      // Armor counts as gained when it is ready for use and was either unknown before or still
      // being forged. Later changes to a finished piece leave it in the normal state and show
      // nothing.
      if (current && current->state == State::STATE_NORMAL &&
          (!original || original->id == 0 || original->state == State::STATE_FORGING)) {
        awardIds_.push_back(current->aid);
      }
      break;
    }
    default:
      break;  // soldiers are heard and left alone
  }
}

void GetThing::DataChange(DataType) {
  if (awardIds_.empty()) return;
  // The list is emptied before the flights are set up, so the ids cannot fly again with the next
  // change.
  GetRewards(std::exchange(awardIds_, {}));
  msgId_ = MsgId{};
}

// Collecting.

void GetThing::GetResources(const std::set<int64_t>& buildingIds) {
  const double now = engine::Time::Now(engine::Clock::Unscaled);
  // Calls that follow within one stagger are dropped, so that a burst of them does not start the
  // same stream again. A negative time means that nothing has been collected yet. The time is
  // noted before the city is looked up, so a call that finds no city counts too.
  if (resFlyTime_ >= 0 && now - resFlyTime_ <= kStagger) return;
  resFlyTime_ = now;
  Overlay();
  const auto city = Find<CityScene>();
  if (!city) return;
  for (const int64_t buildingId : buildingIds) {
    const Ref<IView> view = city->BuildingInfoView(buildingId);
    const auto building = Data::BuildingById(buildingId);
    if (!view || !building) continue;
    const std::string resId = UICommon::GetResourceId(building->bid);
    // FlyResource() uses the spot without checking it, so a building whose resource has none must
    // be left out here.
    if (!ResourceSpot(resId)) continue;
    toolkit::Component& panel = view->GetUI();
    const Ref<toolkit::Widget> status = panel.FindChild("statusIcon");
    if (!status) continue;
    // Steps back by half the panel and on by one whole icon. In a panel of 200 by 100, an icon of
    // 40 by 40 at (90, 10) gives (30, 0) before the conversion to root coordinates.
    const Vector2 from =
        panel.LocalToRoot(status->Position() - panel.Size() * 0.5f + status->Size());
    // Counts from 1, so the first icon leaves after 0.2 seconds and the seventh after 1.4.
    for (int i = 1; i <= kResourceIcons; ++i) {
      engine::Sequence(this)
          .AppendInterval(kResourceInterval * static_cast<float>(i))
          .AppendCallback({this,
                           [this, resId, from] {
                             // A small random lift keeps the icons of one building from following
                             // each other on exactly the same line.
                             const float rise =
                                 static_cast<float>(torvane::Inst<Random>().Range(1, 21));
                             FlyResource(resId, {from.x, from.y - rise});
                           }})
          .SetClock(engine::Clock::Unscaled);
    }
  }
}

void GetThing::FlyResource(std::string_view resId, Vector2 from) {
  UIGetThing& overlay = Overlay();
  toolkit::Loader& icon = toolkit::Create<toolkit::Loader>(&overlay);
  icon.SetIcon(IconUrls::Resource(resId));
  icon.SetSize({40, 40});
  icon.SetTouchable(false);
  icon.SetPivot({0.5f, 0.5f}, /*asAnchor=*/true);
  overlay.AddChild(icon);
  icon.SetPosition(from);
  // The icon is anchored at its middle, so its position is already a middle. A size of zero makes
  // Spot() return the target's middle with nothing taken off.
  const Target target = Spot(*ResourceSpot(resId), {0, 0});
  const Vector2 to = target.point;
  // The speed is fixed, so the time grows with the distance: 1400 units take 2 seconds.
  const float seconds = std::hypot(to.x - from.x, to.y - from.y) / kResourceSpeed;
  // A quarter of the flight less 0.1 seconds, for the four turns below. A flight of 2 seconds
  // gives 0.475 each, or 1.9 together, so the icon is upright again just before it lands. Flights
  // under 0.1 seconds get 0 instead of a negative time.
  const float rock = std::max(0.f, (seconds - 0.1f) * 0.25f);
  const Ref<toolkit::Loader> flying = &icon;
  icon.TweenMove(to, seconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete({this, [this, flying, end = target.end] {
                     flying.Dispose();
                     if (end) Pulse(*end, kMainPulse);
                   }});
  engine::Sequence(&icon)
      .Append(icon.TweenRotate(30, rock))
      .Append(icon.TweenRotate(0, rock))
      .Append(icon.TweenRotate(-30, rock))
      .Append(icon.TweenRotate(0, rock))
      .SetEase(engine::Ease::OutQuad)
      .SetClock(engine::Clock::Unscaled);
}

}  // namespace torvane
