// Short animations that screens start: a thing's icon or a text flying along a curve, a critical
// hit's multiplier, a clip played once, and the bump of what receives a flying icon.
//
//   UIEffect::Inst().GetReward(pointsId, *UI, start, end, &UI->pointsIcon);
//   UIEffect::Inst().TextFly("+20", *UI, start, end, &UI->scoreText);
//
// Positions are in the parent's coordinates. A missing parent or object makes an effect do nothing.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "engine/math.h"
#include "engine/tween.h"
#include "toolkit/component.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"

namespace torvane {

// What a movie clip calls when it has played.
using EffectEnd = Action;

// One attribute that equipping a piece of armour changes.
struct BuffChange {
  std::string buffId;  // of the UserBuff table
  float value = 0;
  bool changeColor = false;
};

class UICritEffect : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"components", "CritEffect"};
  using Component::Component;

  toolkit::Text& number = Child("number");
};

class UIEffect : public Object {
 public:
  static UIEffect& Inst();

  // Later flights of a repeat go in under the parent's two topmost children.
  void GetReward(std::string_view thingId, toolkit::Component& parent, Vector2 startPos,
                 Vector2 endPos, Ref<toolkit::Widget> endObject = nullptr, int repeat = 1,
                 float time = 1.8f);
  // `textLabel`, if any, pulses when the text arrives.
  void TextFly(const std::string& msg, Ref<toolkit::Component> parent, Vector2 startPos,
               Vector2 endPos, Ref<toolkit::Widget> textLabel = nullptr);
  // One flight from each start, 0.3 s apart.
  void TextFly(const std::string& msg, Ref<toolkit::Component> parent,
               const std::vector<Vector2>& startPosList, Vector2 endPos);
  // Without `visible` the multiplier stays until its parent goes.
  void DoCritEffect(int critNumber, toolkit::Component& parent, Vector2 startPos,
                    bool visible = true);
  void PlayMovieClip(Ref<toolkit::MovieClip> mc, EffectEnd callBack = {});
  // Rows of the attributes rise from `startPos`, 40 apart and 0.15 s after each other; at most 14.
  // With a piece equipped, only changes that `changeColor` marks show.
  void ArmorBuffChangeEffect(int64_t equipId, bool unEquip, Vector2 startPos,
                             const std::vector<BuffChange>& buffChangeList);
  // Every attribute that trying a piece on would give, as gains.
  void TryOnArmorBuffChangeEffect(Vector2 startPos,
                                  const std::vector<std::pair<std::string, float>>& buffDict);

  // Along the curve from p0 through c to p1; then `gObject` is disposed. Killing its tweens stops
  // it.
  engine::Tween& BezierMove(toolkit::Widget& gObject, Vector2 p0, Vector2 p1, Vector2 c,
                            float time);
  // A bump about its middle, after `delay`.
  void IconEffect(Ref<toolkit::Widget> gObject, float delay);

 private:
  void AnimateFly(std::string_view id, toolkit::Component& parent, Vector2 start, Vector2 end,
                  Ref<toolkit::Widget> endObject, bool childAtLast, float actionTime);
  void RiseRow(const std::string& title, const std::string& number, bool gain, Vector2 at,
               float delay, bool fromNothing);
  float AnimateTextFly(const std::string& msg, Ref<toolkit::Component> parent, Vector2 start,
                       Vector2 end);
};

}  // namespace torvane
