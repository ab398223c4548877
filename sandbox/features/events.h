// What other parts of the sandbox change in the events.
#pragma once

#include "proto/event_records.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

// Puts the home kingdom into a duel with its neighbour, in its fight, from now on: at this login
// and the next, until the duel's days are over. Without it the last duel has ended.
void OpenTheClash(Player& player);

// Sets an event instance's times round the present: it starts `startsIn` seconds from now and lasts
// `lasts`. An instance whose times still put it where it is planned to stand now (running, still to
// come, or over) keeps them, so that a new login never moves an event's start or end.
void TimeInstance(proto::CommonEvent& event, proto::CommonEvent::EventState planned, int32_t now,
                  int32_t startsIn, int32_t lasts);

}  // namespace torvane::sandbox
