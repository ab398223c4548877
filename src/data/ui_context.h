// What a jump leaves in LocalCache's UIContextParams for the next menu or screen.
//
//   Inst<LocalCache>().UIContextParams =
//       Params{{kContextType, ContextType::TRAIN_SOLDIER}, {kContextValue,
//       ContextValue{soldierId}}};
#pragma once

#include <string>

#include "base/enum.h"
#include "base/params.h"

namespace torvane {

TORVANE_ENUM(ContextType, int32_t, UPGRADE_BUILDING, UPGRADE_TECHNIC, TRAIN_SOLDIER, FORMATION_SET,
             APPOINT_HERO, HEALING, GET_AFK_AWARD, FUSE_OR_DIGG_TREASURE, TRANSPORT, FORGE_ARMOR,
             UPGRADE_ARMOR_OR_FUSE_GEM, MOP_UP);

struct ContextValue {
  std::string Id;  // of a kind of building, or of an item
};

inline constexpr ParamKey<ContextType> kContextType{"type"};
inline constexpr ParamKey<ContextValue> kContextValue{"value"};

}  // namespace torvane
