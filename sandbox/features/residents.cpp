// The kingdoms and the lords who live in them: the map is made when a player is seeded
// (sandbox/kingdom.h), and the residents act on the sandbox's clock (sandbox/residents.h).
#include "sandbox/feature.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {

void RegisterResidents(Feature& feature) { feature.SeedLast(&Kingdom::Seed); }

}  // namespace torvane::sandbox
