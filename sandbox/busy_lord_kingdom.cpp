// The busy lord's part in the kingdom's war, beside busy_lord.cpp: what his rivals hold of his
// alliance when he logs in.
#include "proto/city_records.h"
#include "proto/user_records.h"
#include "sandbox/busy_lord.h"
#include "sandbox/features/events.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {

void MakeBusyInKingdom(const BusyLordSteps& steps) {
  // His kingdom is in its duel with the neighbours, and in its fight.
  steps.run(OpenTheClash);
  // The rival who holds him took one of his allies in the same raid, and keeps him after the lord
  // is free: the captor's castle lists its prisoners for as long.
  steps.run([](Player& player) {
    Kingdom home(player);
    const auto captor = home.Lord(player.One<proto::UserRole>()->capturedByUid);
    if (captor) player.ActNow(captor->userName, "capture-ally");
  });
}

}  // namespace torvane::sandbox
