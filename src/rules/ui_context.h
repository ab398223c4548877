// What a jump leaves in LocalCache::UIContextParams, so that the next menu or screen points at the
// way on: "type" is a ContextType, and "value" an optional ContextValue.
#pragma once

#include <string>

#include "base/enum.h"

namespace torvane {

// clang-format off
TORVANE_ENUM(ContextType, int32_t,
  UPGRADE_BUILDING, UPGRADE_TECHNIC, TRAIN_SOLDIER, FORMATION_SET, APPOINT_HERO, HEALING,
  GET_AFK_AWARD, FUSE_OR_DIGG_TREASURE, TRANSPORT, FORGE_ARMOR, UPGRADE_ARMOR_OR_FUSE_GEM, MOP_UP);
// clang-format on

struct ContextValue {
  std::string Id;
};

}  // namespace torvane
