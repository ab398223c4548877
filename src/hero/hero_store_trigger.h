// What the hero screens do on closing when the server offered a pack for a gold hero: the
// guiding character speaks of it once.
#pragma once

namespace torvane::hero {

// True when it opened the guiding character's dialog.
bool ShowGoldHeroStoreTrigger();

}  // namespace torvane::hero
