// What other features of the sandbox change on the world map.
#pragma once

#include <cstdint>
#include <string>

#include "sandbox/player.h"

namespace torvane::sandbox {

// An alliance that is gone takes its castle and territory off the home kingdom's map, and a
// client that looks at it is told so.
void TakeAllianceOffTheMap(Player& player, int64_t unionId);

// Whether a kingdom clash is open, and whether a kingdom takes part in one that is: a move into
// one of those goes by the advanced or the random teleport; while none is open, a move into
// another kingdom is an immigration.
bool ClashIsOpen(Player& player);
bool AttendsClash(Player& player, const std::string& kingdom);

// Whether the portal of `kingdom` is open: the home kingdom's while the king's decree holds it
// open; the neighbour's on even days of the calendar, and the far kingdom's on odd days, unless a
// clash that it takes no part in is open.
bool PortalIsOpen(Player& player, const std::string& kingdom);

// What an immigration of the city into `kingdom` takes: how many kingdom teleports, whether it goes
// through that kingdom's portal, and whether the portal is open.
struct Immigration {
  int goods = 1;
  bool portal = false;
  bool openPortal = false;
};
Immigration ImmigrationInto(Player& player, const std::string& kingdom);
int ImmigrantGoods(Player& player, const std::string& kingdom);

}  // namespace torvane::sandbox
