// What a rally marches on, as the rally screens show it: the map element at its target.
#pragma once

#include <string>
#include <variant>

#include "base/params.h"
#include "base/ptr.h"
#include "proto/map.h"
#include "proto/map_elements.h"
#include "ui/widgets/player_icons.h"

namespace torvane::military {

using RallyTarget =
    std::variant<std::monostate, Ptr<proto::WorldCastle>, Ptr<proto::WorldBarbarian>,
                 Ptr<proto::WorldUnionCastle>, Ptr<proto::WorldVortex>, Ptr<proto::WorldTemple>,
                 Ptr<proto::WorldTrial>>;

// The record that an opener put under "elementInfo", if it is of a kind that a rally targets.
RallyTarget ReadRallyTarget(const Params& params);
// The element at `xy` in a reply, a later list winning over an earlier one.
RallyTarget FindRallyTarget(const proto::GetPureMapElementsResp& reply, int xy);
// Puts the target back under "elementInfo", for the view that a row opens.
void PutRallyTarget(Params& params, const RallyTarget& target);
// Shows the target: its icon on a red ground and its name; a lord's castle is named with the lord's
// kingdom when `withKingdom` and that is not the player's own.
void ShowRallyTarget(const RallyTarget& target, UIPlayerIcon& icon, toolkit::Text& name,
                     bool withKingdom);

}  // namespace torvane::military
