// What the game's numbers mean. Each `...Common` is a namespace of functions over the tables and
// the store: they show nothing, send nothing and keep nothing. Main thread only.
#pragma once

namespace torvane {

// Gives the buff calculator below this folder the heroes' buffs and the alliance's territory. Call
// it once, at start-up.
void RegisterRules();

}  // namespace torvane
