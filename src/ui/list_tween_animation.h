// Fills a list with fresh rows, which may slide in one after another.
//
//   ListTweenAnimation::DoListAnimation(UI->questList, quests.size(), 60);
//
// Threads: main thread only.
#pragma once

#include "toolkit/list.h"

namespace torvane::ListTweenAnimation {

void SetListNumItems(toolkit::List& list, int count, float delay = 0);
// The rows in view start `offsetY` below their places.
void DoListAnimation(toolkit::List& list, int count, float offsetY);

}  // namespace torvane::ListTweenAnimation
