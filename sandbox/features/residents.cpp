// The kingdoms and the lords who live in them: the map is made when a player is seeded
// (sandbox/kingdom.h), and the residents act on the sandbox's clock (sandbox/residents.h).
#include "sandbox/feature.h"
#include "sandbox/features/alliance.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {

void RegisterResidents(Feature& feature) {
  feature.SeedLast([](Player& player) {
    Kingdom::Seed(player);
    // The established lord starts in the hostile resident's alliance, so that all of its texts
    // are in reach.
    if (player.HostileTexts() && !player.IsBeginner()) JoinHostileAlliance(player);
  });
}

}  // namespace torvane::sandbox
