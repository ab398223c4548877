/*
 * Puts skeletal animations into widget holders and fades them out. Both ways of adding one end in
 * the overload that takes a node, which accepts it only if a skeletal player is found on it or
 * below it. Fading works on that same player and falls back to running the action at once when
 * there is none.
 */
#include "ui/vorle_manager.h"

#include "engine/animator.h"
#include "ui/tips.h"

namespace torvane::VorleManager {
namespace {

using engine::Node;

Ref<engine::SkeletalPlayer> PlayerOf(Ref<Node> node) {
  return node ? node->GetComponentInChildren<engine::SkeletalPlayer>() : nullptr;
}

}  // namespace

Ref<Node> AddVorle2UI(toolkit::Holder& holder, Ref<Node> node, Vector3 scale, Vector3 position,
                      std::string name) {
  // A refused node leaves the holder as it was, with whatever it held before.
  if (!PlayerOf(node)) {
    node.Dispose();  // or else it would stay behind in the scene
    return nullptr;
  }
  holder.SetNode(node.get());
  node->SetLocalEulerAngles(Vector3(0));
  node->SetLocalScale(scale);
  node->SetLocalPosition(position);
  if (!name.empty()) node->name = std::move(name);
  return node;
}

Ref<Node> AddVorle2UI(toolkit::Holder& holder, std::string_view path, Vector3 scale,
                      Vector3 position, std::string name) {
  const Ref<Node> node = engine::Instantiate(path);
  // The tip has to come first, because the call below disposes of a node without a player.
  if (node && !PlayerOf(node)) PlainTips(Format("No Asset Data {0}", path), TIPSICON::ALERT);
  return AddVorle2UI(holder, node, scale, position, std::move(name));
}

Ref<Node> AddHiddenLoop(toolkit::Holder& holder, std::string_view path, std::string clip,
                        Vector3 scale, Vector3 position) {
  const Ref<Node> node = AddVorle2UI(holder, path, scale, position);
  if (!node) return nullptr;
  // Cannot be null here: AddVorle2UI returns a node only after finding its player.
  const auto player = PlayerOf(node);
  player->ClearTrack();
  player->Play(std::move(clip), /*loop=*/true);
  node->SetActive(false);
  return node;
}

bool CheckVorleAsset(Ref<Node> node) {
  if (PlayerOf(node)) return true;
  PlainTips(node ? "No Asset Data" : "VorlePrefab is null", TIPSICON::ALERT);
  return false;
}

void FadeOutVorle(Ref<Node> node, float seconds, Action onFaded, toolkit::Widget* timeLabel) {
  const auto player = PlayerOf(node);
  // With a player, a label that is already transparent is left alone, and so is not made opaque at
  // the end either.
  const Ref<toolkit::Widget> label =
      !player || (timeLabel && timeLabel->Alpha() > 0) ? timeLabel : nullptr;
  const auto finish = [onFaded, label] {
    // The action runs before the label is opaque again, so the label reappears beside what the
    // action has put in place.
    onFaded();
    if (label) label->SetAlpha(1);
  };
  if (!player) return finish();

  // Not the animation's own tween: the action must run even if that is disposed meanwhile.
  Object* owner = onFaded ? onFaded.GetOwner() : RunOwner();
  const auto show = [player, label](float alpha) {
    // Either one may be disposed of during the fade, so both are tested at each step.
    if (player) player->SetAlpha(alpha);
    if (label) label->SetAlpha(alpha);
  };
  engine::TweenTo(1.f, 0.f, seconds, {owner, show})
      .SetClock(engine::Clock::Unscaled)
      .OnComplete({owner, finish});
}

}  // namespace torvane::VorleManager
