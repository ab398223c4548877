// What the campaign's sweep screens share: sending a sweep once the rules allow it, adding energy
// with its goods, and the energy bar with its tip about recovery.
//
//   RequestMopUp(*this, stageId, /*batch=*/true);
//   RefreshEnergyBar(UI->energyIcon, UI->energyPb);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/range.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::war {

// Sends the sweep, or says why not, offers energy goods or the VIP screen. The reply opens the
// result in place of one that is open.
void RequestMopUp(IView& view, const std::string& stageId, bool batch);
// The use-goods dialog for the first energy goods, whose use counts against the day's allowance.
void OnClickToAddEnergy();
void RefreshEnergyBar(UIResourceIcon& icon, toolkit::ProgressBar& bar);
// Shows or updates the tip at the icon: full, or how long until it is.
void EnergyTip(toolkit::Widget& icon);
// Each second while the tip is open and the energy recovers.
void TickEnergyTip(UIResourceIcon& icon, toolkit::ProgressBar& bar);

}  // namespace torvane::war
