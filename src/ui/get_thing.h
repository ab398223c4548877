// Icons of what the player gains, flying from where it was gained to where the main screen keeps
// it (the bag, the hero button, a resource's count, the power figure), which then pulses.
//
//   const Vector2 from = button.LocalToRoot(button.Size() * 0.5f);
//   GetThing::Inst().GetReward(goodsId, from, button.Width(), button.Height());
//   GetThing::Inst().GetRewards(ids);  // from the middle of the screen, one each 0.3 s
//
// Replies to a few requests (forging, timed tasks, collecting) fly what their pushes raised by
// themselves. Positions are in the root's coordinates, y down; a start point is the middle of what
// the thing comes from.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/params.h"
#include "data/data_type.h"
#include "engine/math.h"
#include "proto/msg_id.h"
#include "toolkit/component.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/view.h"

namespace torvane {

// Names that callers pass in place of a thing's id.
namespace UIRewardAniClipID {
inline constexpr std::string_view BattlePassPoint = "BattlePassPoint";
inline constexpr std::string_view DiamondStoreReturn = "DiamondStoreReturn";
}  // namespace UIRewardAniClipID

// The places on the main screen where things land.
enum class FlySpot {
  Power,
  Diamond,
  GoldDiamond,
  Union,
  Bag,
  Hero,
  Food,
  Wood,
  Rock,
  Iron,
  Crystal
};

class UIGetThing : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"main", "GetThing"};
  using Component::Component;

  // The target that stands over a spot, of the right-to-left set in Arabic.
  toolkit::Image& Target(FlySpot spot, bool rightToLeft);

  toolkit::Controller& notch = Child("notch");
  toolkit::Image& power = Child("power");
  toolkit::Loader& diamond = Child("diamond");
  toolkit::Loader& goldDiamond = Child("goldDiamond");
  toolkit::Image& union_ = Child("union");
  toolkit::Image& bag = Child("bag");
  toolkit::Image& hero = Child("hero");
  toolkit::Image& food = Child("food");
  toolkit::Image& wood = Child("wood");
  toolkit::Image& rock = Child("rock");
  toolkit::Image& iron = Child("iron");
  toolkit::Image& crystal = Child("crystal");
  toolkit::Image& zdpower = Child("zdpower");
  toolkit::Loader& zdDiamond = Child("zdDiamond");
  toolkit::Loader& zdGoldDiamond = Child("zdGoldDiamond");
  toolkit::Image& zdUnion = Child("zdUnion");
  toolkit::Image& zdBag = Child("zdBag");
  toolkit::Image& zdHero = Child("zdHero");
  toolkit::Image& zdFood = Child("zdFood");
  toolkit::Image& zdWood = Child("zdWood");
  toolkit::Image& zdRock = Child("zdRock");
  toolkit::Image& zdIron = Child("zdIron");
  toolkit::Image& zdCrystal = Child("zdCrystal");
};

class UIRewardAniClip : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"main", "RewardAniClip"};
  using Component::Component;

  toolkit::Loader& iconLoader = Child("iconLoader");
  toolkit::Text& title = Child("title");
};

class GetThing : public Object {
 public:
  GetThing();

  static constexpr float BEZIER_FLY_TIME = 1;
  // Between two things of a list, and the least time between two collections.
  static constexpr float kStagger = 0.3f;

  // Made on first use; it then watches the store.
  static GetThing& Inst();
  // Forgets the instance and its overlay; flights under way end with it.
  static void DisposeInstance();

  // Puts the overlay in front of everything.
  void Init();
  void ReNotchUI();

  // From `from`, or from a little above the middle of the screen; the i-th one i * 0.3 s later.
  void GetRewards(const std::vector<std::string>& ids);
  void GetRewards(const std::vector<std::string>& ids, Vector2 from);
  // All at once, each from its own point; nothing when the lists differ in length.
  void GetRewards(const std::vector<std::string>& ids, const std::vector<Vector2>& from,
                  float width, float height);
  // The flight's seconds, or 0 for an empty id. A width of 0 keeps the icon at its own size;
  // otherwise it starts as wide as its source and shrinks as it lands.
  float GetReward(std::string_view id, Vector2 from, float width = 0, float height = 0);

  // The same for the things of the dungeon game, which land on its screen: on its record button,
  // its board or its buff buttons. Without that screen they fly to the bag.
  void GetJungleRewards(const std::vector<std::string>& ids);
  void GetJungleRewards(const std::vector<std::string>& ids, Vector2 from);
  float GetJungleReward(std::string_view id, Vector2 from, float width = 0, float height = 0,
                        bool isbuff = false, bool isHero = false);
  // A chosen buff card of the dungeon game, as its owner has filled it, flies whole from `from`
  // (its middle) and shrinks onto the buff button of the buff's colour, where it is disposed.
  // Without that screen it flies to the bag. Returns the flight's seconds.
  float GetCardReward(toolkit::Widget& card, std::string_view buffId, Vector2 from);

  // Resources rise from each building's status panel and fly to their counts; at most once in
  // 0.3 s, and only from buildings whose panel is up.
  void GetResources(const std::set<int64_t>& buildingIds);

  // A clip that shows the thing, not yet placed.
  UIRewardAniClip& ConstructClipById(std::string_view id, std::string_view buffcolor = "",
                                     bool isHero = false);
  // Moves `clip` along a curve from p0 through c to p1, then disposes it and pulses `end`.
  void BezierMove(UIRewardAniClip& clip, Ref<toolkit::Widget> end, float sourceWidth,
                  float sourceHeight, Vector2 p0, Vector2 p1, Vector2 c, float seconds);
  // The same for any widget, which is never scaled.
  void BezierMove(toolkit::Widget& object, Vector2 p0, Vector2 p1, Vector2 c, float seconds,
                  Ref<toolkit::Widget> end);

  // The ids that a push has raised so far, in the order of its records.
  const std::vector<std::string>& PendingAwards() const { return awardIds_; }

 private:
  struct Target {
    Vector2 point;             // where the icon's top-left corner lands
    Ref<toolkit::Widget> end;  // what pulses then, or null
  };

  void OnDispose() override;

  UIGetThing& Overlay();
  Target TargetOf(std::string_view id, Vector2 clipSize);
  // The spot's target, put over its element when the main screen has it.
  Target Spot(FlySpot spot, Vector2 clipSize);
  Vector2 BagPoint(Vector2 clipSize);
  Target JungleTargetOf(IView& jungle, std::string_view id, std::string_view buffcolor,
                        Vector2 clipSize);
  // Shows the widget and pulses it; a target of the overlay hides again.
  void Pulse(toolkit::Widget& widget, float scale);
  // Places the clip's middle on `from` and flies it to the target, which then pulses so much.
  void Fly(UIRewardAniClip& clip, const Target& target, Vector2 from, float sourceWidth,
           float pulse);
  void Move(UIRewardAniClip& clip, Ref<toolkit::Widget> end, float sourceWidth, Vector2 p0,
            Vector2 p1, Vector2 c, float seconds, float pulse);
  void FlyResource(std::string_view resId, Vector2 from);

  void GetThingWithWhiteList(DataType kind, const Params& params);
  void DataChange(DataType kind);

  struct Pulsing {
    Ref<toolkit::Widget> widget;
    Vector2 pivot;
    Ref<engine::Tween> tween;
  };

  Ref<UIGetThing> ui_;
  std::vector<Pulsing> pulses_;
  std::vector<std::string> awardIds_;
  std::set<MsgId> msgIdWhiteList_;
  MsgId msgId_{};
  double resFlyTime_ = -1;
};

}  // namespace torvane
