// Skeletal animations among the widgets.
//
//   Ref<engine::Node> box = VorleManager::AddVorle2UI(UI->holder, "Vorles/RewardBox", Vector3(60));
//
// The holder owns the animation; dispose the node to take it away sooner.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/node.h"
#include "toolkit/picture.h"

namespace torvane::VorleManager {

// These give null when there is no such node or it has no skeleton. An empty name keeps its own.
Ref<engine::Node> AddVorle2UI(toolkit::Holder& holder, Ref<engine::Node> node, Vector3 scale,
                              Vector3 position = Vector3(0), std::string name = "");
Ref<engine::Node> AddVorle2UI(toolkit::Holder& holder, std::string_view path, Vector3 scale,
                              Vector3 position = Vector3(0), std::string name = "");

// Adds the animation at `path` playing `clip` over and over, hidden until the caller shows it.
Ref<engine::Node> AddHiddenLoop(toolkit::Holder& holder, std::string_view path, std::string clip,
                                Vector3 scale, Vector3 position = Vector3(0));

// Tells the player when the animation cannot be used.
bool CheckVorleAsset(Ref<engine::Node> node);

// The action always runs, at once if there is nothing to fade. A `timeLabel` that is showing fades
// along, and is opaque again afterwards.
void FadeOutVorle(Ref<engine::Node> node, float seconds, Action onFaded,
                  toolkit::Widget* timeLabel = nullptr);

}  // namespace torvane::VorleManager
