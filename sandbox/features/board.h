// The board games' part of the event award claim, which the rewards' feature answers.
#pragma once

#include "proto/event.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

// A puzzle's award: with an empty award id the one for every kind, which takes a piece of each;
// else the chest of that many kinds.
void ClaimPuzzle(Player& player, const proto::GetEventAwardReq& request);

}  // namespace torvane::sandbox
