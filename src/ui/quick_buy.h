// The quickest way to get what the player lacks.
//
//   if (owned < need) return UICommon::OpenQuickBuyView(Config::ResourceIds().FoodId, need);
//
// One owned item that helps opens the batch-use dialog, one shop offer the buy dialog, and anything
// else the list of all ways. `needNumber` is the whole need, not the shortfall; `maxLimit` caps the
// count in the buy dialog, unless it is 0.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "ui/background_option.h"

namespace torvane::UICommon {

void OpenQuickBuyView(const std::string& thingId, int64_t needNumber,
                      BackgroundOption background = BackgroundOption::DIAMOND, int maxLimit = 0);
// Offers only to buy, never to use.
void OpenQuickBuyOnlyView(const std::string& thingId, int64_t needNumber,
                          BackgroundOption background = BackgroundOption::DIAMOND,
                          int maxLimit = 0);

}  // namespace torvane::UICommon
