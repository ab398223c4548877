// Red dots and number badges at a widget's top right corner. A widget has at most one of each;
// calling again only refreshes it.
//
//   RedDot(UI->questButton, QuestCommon::HasAward());
//   Badge(UI->mailButton, unread);
//
// Threads: main thread only.
#pragma once

#include "toolkit/widget.h"

namespace torvane {

enum class RedDotType { NORMAL, UPGRADE, EXCLAMATION_POINT };

// The first call for a target settles the dot's type and size.
void RedDot(toolkit::Widget& target, bool shown, RedDotType type = RedDotType::NORMAL,
            bool small = false);
// Hidden at 0, and "99+" from 100.
void Badge(toolkit::Widget& target, int number);

}  // namespace torvane
