#include <string_view>

#include "engine/animator.h"
#include "war/actors.h"

namespace torvane::war {
namespace {

std::string_view LastPiece(std::string_view text, char separator) {
  const auto at = text.rfind(separator);
  return at == std::string_view::npos ? text : text.substr(at + 1);
}

Ref<engine::Node> DirectChild(const engine::Node& parent, std::string_view name) {
  for (engine::Node* child : parent.Children()) {
    if (child->name == name) return child;
  }
  return nullptr;
}

}  // namespace

void AnimSpecialBehavior::Start() {
  const auto animator = GetNode().GetComponentInChildren<engine::Animator>();
  if (!animator) return;
  animator->onEnter.Add(this, &AnimSpecialBehavior::OnStateEnter);
  animator->onExit.Add(this, &AnimSpecialBehavior::OnStateExit);
  // A model that starts in the state shows its effects at once.
  if (animator->IsIn(state)) OnStateEnter(state);
}

// An effect takes no render order from its model: the scene draws its models by depth, with no
// order per renderer, so an effect made under a model already draws where that model does.
Ref<engine::Node> AnimSpecialBehavior::ShowUnder(engine::Node& parent, const std::string& path) {
  const std::string name(LastPiece(path, '/'));
  Ref<engine::Node> effect = DirectChild(parent, name);
  if (!effect) effect = engine::Instantiate(path, &parent);
  if (!effect) return nullptr;
  effect->name = name;
  effect->SetActive(true);
  return effect;
}

void AnimSpecialBehavior::OnStateEnter(const std::string& entered) {
  if (entered != state) return;
  const auto animator = GetNode().GetComponentInChildren<engine::Animator>();
  if (!animator) return;
  engine::Node& animated = animator->GetNode();
  selfEffects.resize(selfPrefabs.size());
  for (size_t i = 0; i < selfPrefabs.size(); ++i) {
    if (selfEffects[i]) {
      selfEffects[i]->SetActive(true);
    } else {
      selfEffects[i] = ShowUnder(animated, selfPrefabs[i]);
    }
  }
  subEffects.resize(subPrefabs.size());
  effectParents.resize(subPrefabs.size());
  for (size_t i = 0; i < subPrefabs.size(); ++i) {
    if (subEffects[i]) {
      subEffects[i]->SetActive(true);
      continue;
    }
    if (!effectParents[i]) {
      effectParents[i] = animated.FindDeep(LastPiece(LastPiece(subPrefabs[i], '/'), '_'));
    }
    // Without its part the effect waits for the next entry, which looks again.
    if (effectParents[i]) subEffects[i] = ShowUnder(*effectParents[i], subPrefabs[i]);
  }
}

void AnimSpecialBehavior::OnStateExit(const std::string& left) {
  if (left != state) return;
  for (const auto& effect : selfEffects) {
    if (effect) effect->SetActive(false);
  }
  for (const auto& effect : subEffects) {
    if (effect) effect->SetActive(false);
  }
}

namespace {

void ShowInState(engine::Node& model, std::string_view state, std::string_view subPrefab) {
  if (model.GetComponent<AnimSpecialBehavior>()) return;
  auto& effects = model.AddComponent<AnimSpecialBehavior>();
  effects.state = state;
  effects.subPrefabs = {std::string(subPrefab)};
}

}  // namespace

void ShowSpellFlare(engine::Node& model) { ShowInState(model, "attack", kSpellFlare); }

void ShowDragonBreath(engine::Node& model) { ShowInState(model, "attack", kDragonBreath); }

}  // namespace torvane::war
