// What the main screens' marks mean: the bottom menu's red dots, the lord block's tips, the shop's
// sign, the watchtower's count and the announcements' texts. The screens draw them
// (ui/widgets/hud_marks.h).
//
//   if (RoleCommon::RedDot4Hero()) menu.heroBtn.ShowMark();
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "rules/alerts.h"

namespace torvane {
namespace config {
struct Marquee;
}

namespace RoleCommon {

// The castle level from which a `CastleUnlockIds` member opens; none when it has no row.
std::optional<int> CastleUnlockLevel(std::string_view unlockId);
// The castle has that level; one without a row is open.
bool IsCastleUnlocked(std::string_view unlockId);

// The jungle: reached by the castle, and not yet played today.
bool CheckShowJungleBtn();
bool IsJungleCanStart();
bool RedDot4Jungle();

// A hero can be summoned from its fragments, or can take its next sub-star.
bool RedDot4Hero();
// The next nobility rank can be reached.
bool RedDot4Nobility();
// The points that the next VIP level lacks are in hand, or in goods.
bool RedDot4Vip();
// Talent points are left, or an empty armour position has an armour to wear.
bool LordRedTip();

// Something waits in the alliance: applications, the vortex, diplomacy, gifts or helps.
bool RedDot4Union();
// Rallies and reinforcements of the city's kingdom that the player is part of.
int UnionAllyAlertCount();

// The quest button: timed tasks not started, and whether a task waits to be claimed.
struct CdTaskMark {
  bool mark = false;
  int count = 0;
};
CdTaskMark RedDot4CdTask(bool lordTaskFinish);

// A free daily offer, a supply depot to collect from, or the castle fund to claim; for one
// purchase category, or for any when `cateId` is empty.
bool RedDot4Shop(std::string_view cateId = "");

// The free teleport of a beginner is still allowed.
bool CanUseNoviceTeleport();

// The watchtower: how many alerts are coming, and whether one of them is hostile and unfiltered.
struct AlertData {
  int alertCount = 0;
  bool hasEnemyAlert = false;
};
AlertData CheckAlert(const std::vector<AlertInfo>& alerts);

// The text of one announcement; empty when its parameters do not fit its kind.
std::string FormatGameNoticeText(const config::Marquee& row, std::string_view params);

}  // namespace RoleCommon
}  // namespace torvane
