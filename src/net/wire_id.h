// A message id is a signed 16-bit number on the wire, so `MsgId` members above 32767 travel as
// negative numbers.
#pragma once

#include <cstdint>

#include "proto/msg_id.h"

namespace torvane {

constexpr int16_t WireId(MsgId id) { return static_cast<int16_t>(id); }

// The result need not be a member of `MsgId`.
constexpr MsgId FromWireId(int16_t id) { return static_cast<MsgId>(static_cast<uint16_t>(id)); }

}  // namespace torvane
