/*
 * Decides what the main screen signals about the lord: red dots, alert counts, unlocked buttons
 * and the text of the notice bar. Each check reads the current records in Data against the rows
 * and constants in Config and returns a plain result, without storing or drawing anything. Most
 * red dots stop at the first reason they find, while the counting functions go through their whole
 * list. Union checks share HasUnion, and the castle checks share CastleUnlockLevel but differ in
 * how they treat a missing row. Notice texts pass through FormatWith, except the temporary notice,
 * which is its own text.
 */
#include "rules/role_hud.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/jungle.h"
#include "config/tables/kingdom.h"
#include "config/tables/lord.h"
#include "config/tables/purchases.h"
#include "config/tables/research.h"
#include "config/tables/texts.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "rules/activity_common.h"
#include "rules/alerts.h"
#include "rules/bag_common.h"
#include "rules/building_common.h"
#include "rules/hero_common.h"
#include "rules/role_common.h"
#include "rules/things.h"
#include "rules/union_common.h"
#include "toolkit/text/markup.h"

namespace torvane::RoleCommon {
namespace {

bool HasUnion() { return Data::User()->unionId > 0; }

// Leaves the first `count` characters out, or gives "" when there are not so many.
std::string WithoutPrefix(const std::string& text, std::size_t count) {
  return text.size() > count ? text.substr(count) : "";
}

// The parts name players and alliances, who must not be able to write markup into the bar.
std::string FormatWith(const std::string& pattern, std::vector<std::string> parts) {
  // Without a pattern there is nothing to fill in, so the notice is empty.
  if (pattern.empty()) return "";
  for (auto& part : parts) part = toolkit::EscapeMarkup(part);
  std::vector<FormatArg> args(parts.begin(), parts.end());
  // The extra argument keeps the vector from being empty, so data() is a usable pointer even
  // without parts. It is not included in the count passed on, so a pattern cannot refer to it.
  args.emplace_back();
  try {
    return VFormat(pattern, FormatArgs(args.data(), parts.size()));
  } catch (const std::exception&) {
    // A pattern that asks for more parts than it was given, or is malformed, is shown unfilled
    // rather than letting the exception escape.
    return pattern;
  }
}

// The named parameter kinds put a row's name in place of the second part.
template <class Table>
std::string NamedSecondPart(const config::Marquee& row, std::string_view params, std::size_t prefix,
                            const Table& table, bool exactlyTwo) {
  auto parts = Split(params, ',');
  // An empty result means that the notice cannot be told properly: too few parts, a wrong number
  // where exactly two are required, or an id without a row.
  if (parts.size() < 2 || (exactlyTwo && parts.size() != 2) || parts[1].empty()) return "";
  const auto named = table.Find(WithoutPrefix(parts[1], prefix));
  if (!named) return "";
  parts[1] = named->Name;
  return FormatWith(row.Text, parts);
}

}  // namespace

std::optional<int> CastleUnlockLevel(std::string_view unlockId) {
  if (const auto row = Config::CastleUnlockHash().Find(unlockId)) return row->UnlockLevel;
  return std::nullopt;
}

bool IsCastleUnlocked(std::string_view unlockId) {
  // An id without a row counts as level 0, so the feature is open from the start.
  return BuildingCommon::CastleLevel() >= CastleUnlockLevel(unlockId).value_or(0);
}

bool CheckShowJungleBtn() {
  // Here a missing row hides the button instead, since no castle reaches INT_MAX.
  const int level = CastleUnlockLevel(Config::CastleUnlockIds().OpenJungleRuleId).value_or(INT_MAX);
  return BuildingCommon::CastleLevel() >= level;
}

bool IsJungleCanStart() {
  const auto jungle = Data::JungleRule();
  // Without an open jungle the lord can start one at once. With one, it depends on whether the
  // record is from an earlier day than today in UTC.
  if (Trim(jungle->openJid).empty()) return true;
  return jungle->recordDay != GameUtils::TodayUTC();
}

bool RedDot4Jungle() { return IsJungleCanStart() && CheckShowJungleBtn(); }

bool RedDot4Hero() {
  std::map<std::string, int, std::less<>> fragments;
  // Fragments of one hero may lie in several records, so they are summed before being compared
  // with a price.
  for (const auto& fragment : Data::HeroFragments()) fragments[fragment->hid] += fragment->number;
  const int summonNeed = Config::Constants().SummonNeedFragmentNum;
  for (const auto& [hid, number] : fragments) {
    // Summoning concerns only heroes the player does not have yet; the loop below covers raising
    // those already owned.
    if (!Data::HeroByHid(hid) && number >= summonNeed) return true;
  }
  for (const auto& hero : Data::Heros()) {
    const auto subStars = HeroCommon::HeroUpSubStarByStar(hero->hid, hero->star);
    // The present sub-star is also the index of the next step's price. With 4 steps, sub-star 3
    // reads the last one, and 4 has no step left in this star.
    if (hero->subStar < 0 || hero->subStar >= static_cast<int>(subStars.size())) continue;
    const auto owned = fragments.find(hero->hid);
    if (owned != fragments.end() && owned->second >= subStars[hero->subStar]->FragmentNum) {
      return true;
    }
  }
  return false;
}

bool RedDot4Nobility() {
  const auto row = Config::NobilityHash().Find(Data::User()->nobility);
  if (!row || row->NextNobility.empty()) return false;
  // The checks above matter because CanUpgradeNoblity looks up the present rank without testing
  // that its row exists.
  return CanUpgradeNoblity(row->NextNobility);
}

bool RedDot4Vip() {
  const auto& levels = Config::UserVipLevelList();
  const int level = Data::User()->vipLevel;
  // Levels index the list directly, so the last row has no next level to read.
  if (level >= levels.size() - 1) return false;
  const int64_t missing =
      std::max<int64_t>(0, int64_t{levels[level + 1]->VipPoint} - Data::UserResource()->vipPoint);
  // The points already held are enough for the next level, so no goods are needed.
  if (missing < 1) return true;
  int64_t sum = 0;
  for (const auto& gid : BagCommon::GoodsSameEffectHash(Config::ResourceIds().VipPointId)) {
    const auto goods = Data::GoodsByGid(gid);
    if (!goods || goods->number < 1) continue;
    const auto row = Config::GoodsHash().Find(gid);
    // Multiplied in 64 bits, as a large stack times its value could pass the int range. If 300
    // points are missing, two items worth 200 each make 400 and light the dot.
    sum += int64_t{goods->number} * (row ? row->EffectValue.value_or(0) : 0);
    if (sum >= missing) return true;
  }
  return false;
}

bool LordRedTip() {
  if (TalentPointLeft(Data::User()->currentTalentGroup) > 0) return true;
  const auto armors = ArmorDic();
  for (int i = 0; i < kArmorPositionCount; ++i) {
    const auto owned = armors.Get(GetPosition(i));
    // A position with something worn is passed over, so the tip points out empty positions only,
    // not better armour.
    if (std::ranges::any_of(owned, [](const auto& armor) { return armor->using_; })) continue;
    for (const auto& armor : owned) {
      const auto row = Config::ArmorHash().Find(armor->aid);
      // The piece must be in its normal state and within the lord's level, or the tip would send
      // the player to armour that cannot be put on.
      if (row && armor->state == proto::Armor::ArmorState::STATE_NORMAL &&
          row->UserLevelLimit <= Data::User()->level) {
        return true;
      }
    }
  }
  return false;
}

bool RedDot4Union() {
  if (!HasUnion()) return false;
  const auto& privileges = Config::UnionPrivilegeIds();
  if (UnionCommon::CheckPrivilege(privileges.ManageApplicationsId) &&
      !Data::UnionApplys().empty()) {
    return true;
  }
  // Applications and the vortex count only for members who hold the privilege to act on them; the
  // reasons further down concern every member.
  if (UnionCommon::CheckPrivilege(privileges.SummonVortexId) &&
      Data::UnionDaily()->summonPoint >= Config::Constants().SummonVortexPoint) {
    return true;
  }
  if (Inst<LocalCache>().RedDot4Union.diplomacy > 0) return true;
  return !UnionCommon::AvailableGifts().empty() || !UnionCommon::GetAllyUnionHelps().empty();
}

int UnionAllyAlertCount() {
  if (!HasUnion()) return 0;
  const auto& kingdom = Data::City()->kingdom;
  // Rallies and reinforcements in other kingdoms are left out of the count.
  const auto inKingdom = [&](const auto& task) { return task->kingdom == kingdom; };
  return static_cast<int>(std::ranges::count_if(Data::RallyTasks(), inKingdom) +
                          std::ranges::count_if(Data::ReinforceTasks(), inKingdom));
}

CdTaskMark RedDot4CdTask(bool lordTaskFinish) {
  // The mark starts from the caller's finding about lord quests, and timed tasks can only switch
  // it on, not off.
  CdTaskMark result{.mark = lordTaskFinish};
  const int now = GameUtils::NowUTC();
  for (const auto& task : Data::TimeTasks()) {
    // Union tasks may still be in the records of a player without a union, and are neither counted
    // nor marked.
    if (!HasUnion() && task->type == "union") continue;
    // A start time of 0 means the task has not been started, so it adds to the count. A started
    // one sets the mark once its end has passed; in the very second of its end it does not yet.
    if (task->startTime == 0) {
      ++result.count;
    } else if (task->endTime < now) {
      result.mark = true;
    }
  }
  return result;
}

bool RedDot4Shop(std::string_view cateId) {
  const auto today = GameUtils::TodayUTC();
  const auto depotDue = [&] {
    return std::ranges::any_of(Data::SupplyDepots(), [&](const auto& depot) {
      return depot->leftDays >= 1 && depot->supplyDay != today;
    });
  };
  const auto fundClaimable = [] {
    return ActivityCommon::HasAvaibleReward(Config::EventIds().CastleFundEventId);
  };
  const auto& categories = Config::PurchaseCategoryIds();
  // An empty category asks for the shop as a whole, so any of the three reasons is enough. The two
  // lambdas run only if the reasons before them fail.
  if (cateId.empty()) return !Data::DailyLog()->freeOffer || depotDue() || fundClaimable();
  if (cateId == categories.DailyOfferId) return !Data::DailyLog()->freeOffer;
  if (cateId == categories.SupplyDepotId) return depotDue();
  if (cateId == categories.CastleFundId) return fundClaimable();
  return false;
}

bool CanUseNoviceTeleport() {
  const auto& constants = Config::Constants();
  // The castle must be below the novice level and the time since registration within the limit;
  // the last second still counts.
  if (BuildingCommon::CastleLevel() >= constants.NoviceCastleLevel) return false;
  return Data::User()->regTime + constants.NoviceTeleportExpiredTime >= GameUtils::NowUTC();
}

AlertData CheckAlert(const std::vector<AlertInfo>& alerts) {
  AlertData result;
  for (const auto& alert : alerts) {
    switch (alert.alertType) {
      case AlertType::ATTACK:
      case AlertType::CONFLICT:
      case AlertType::SCOUT:
      case AlertType::RALLY_MARCH:
        // A filtered alert does not raise the enemy flag but is still counted below. A filtered
        // scout and a transport give a count of 2 and no enemy alert.
        if (!alert.filter) result.hasEnemyAlert = true;
        [[fallthrough]];
      case AlertType::TRANSPORT:
      case AlertType::REINFORCE:
      case AlertType::RALLY:
        ++result.alertCount;
        break;
    }
  }
  return result;
}

std::string FormatGameNoticeText(const config::Marquee& row, std::string_view params) {
  const auto& ids = Config::MarqueeIds();
  // The parameters are the whole message here, so the row's pattern is not used.
  if (row.Id == ids.TemporaryId) return std::string(params);
  if (row.Id == ids.SummonHeroId) return NamedSecondPart(row, params, 5, Config::HeroHash(), true);
  if (row.Id == ids.OccupyTempleId || row.Id == ids.OccupyWorldTempleId) {
    return NamedSecondPart(row, params, 6, Config::TempleHash(), false);
  }
  if (row.Id == ids.DecreeId)
    return NamedSecondPart(row, params, 5, Config::TempleDecreeHash(), true);

  // In other notices each part carries its own kind as a prefix, so names can stand at any place.
  // For "MNid." and "MTid.", an id without a row leaves the part as it came, where NamedSecondPart
  // would drop the whole notice.
  auto parts = Split(params, ',');
  for (auto& part : parts) {
    if (part.starts_with("MNid.")) {
      if (const auto nobility = Config::NobilityHash().Find(part.substr(5))) part = nobility->Name;
    } else if (part.starts_with("MTid.")) {
      if (const auto technology = Config::TechnologyHash().Find(part.substr(5))) {
        part = technology->Name;
      }
    } else if (part.starts_with("MTHid.")) {
      part = UICommon::GetThingName(part.substr(6), true);
    }
  }
  return FormatWith(row.Text, parts);
}

}  // namespace torvane::RoleCommon
