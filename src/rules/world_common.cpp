/*
 * Evaluates the state of the world map from the player's data and the config tables: castle health
 * over time, territory and temple areas, the rights that titles give, fury and clash enemies. A
 * location is one number in which a step in y adds 1 and a step in x adds 1000, and BlockAt
 * expands an anchor into its tiles for both the territory and the temple checks. Nothing is stored
 * here, and health and fury depend on the clock, so their answers should not be kept for long.
 */
#include "rules/world_common.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/numbers.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/kingdom.h"
#include "core/game_utils.h"
#include "data/buffs/buff_state.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "rules/activity_common.h"
#include "rules/building_common.h"

namespace torvane::WorldCommon {
namespace {

constexpr int kNextColumn = 1000;  // What one step in x adds to a map location.

// Anchor 5007 gives 5007, 5006, 4007 and 4006. The anchor comes first and the tile diagonally
// opposite comes last.
std::array<int, 4> BlockAt(int xy) { return {xy, xy - 1, xy - kNextColumn, xy - kNextColumn - 1}; }

template <class Castle>
int Health(const Ptr<Castle>& castle, int time) {
  using State = typename Castle::UnionCastleState;
  if (!castle) return 0;
  // At rest the stored value is returned as it is, without the clamp below.
  if (castle->unionCastleState == State::STATE_NORMAL) return castle->originHealth;
  const float sign = castle->unionCastleState == State::STATE_DESTROYING ? -1 : 1;
  // A time below 1 means now. The subtraction is in 64 bits so that it cannot overflow.
  const int64_t elapsed = int64_t{time < 1 ? GameUtils::NowUTC() : time} - castle->stateStartTime;
  // With 1000 stored, a rate of 2 and 30 seconds gone, this gives 940 while the castle is being
  // destroyed and 1060 in the other changing states.
  const float health = castle->secondRate * sign * static_cast<float>(elapsed) +
                       static_cast<float>(castle->originHealth);
  // The state stays as stored until the data changes, so without the clamp the result would run
  // below 0 or past the maximum as time goes on.
  return Clamp(TruncToInt(health), 0, Config::Constants().UnionCastleHeatlh);
}

bool HoldsTitle(std::string_view tid) {
  return std::ranges::any_of(Data::UserVassalTitles(),
                             [tid](const auto& title) { return title->tid == tid; });
}

Ptr<proto::UnionTerritory> TerritoryAt(int xy, const std::string& kingdom) {
  for (const auto& tile : Data::UnionTerritorys()) {
    // The location alone is not enough, as it does not say which kingdom it is in.
    if (tile->xy == xy && tile->kingdom == kingdom) return tile;
  }
  return nullptr;
}

// The record of the last tile, if every tile is in the territory.
Ptr<proto::UnionTerritory> TerritoryUnder(int xy, const std::string& kingdom, bool is4Grid) {
  if (xy <= 0) return nullptr;
  if (!is4Grid) return TerritoryAt(xy, kingdom);
  Ptr<proto::UnionTerritory> record;
  for (const int tile : BlockAt(xy)) {
    record = TerritoryAt(tile, kingdom);
    // Stops at the first gap. Without this, a later tile could set the record again and a block
    // with a hole would pass.
    if (!record) break;
  }
  return record;
}

}  // namespace

int CurrentStamina() {
  const auto resource = Data::UserResource();
  return OtherBuff::Stamina(ClientBuffState(), resource->stamina, resource->staminaRecoverTime);
}

int64_t GetTerritoryId(int xy, const std::string& kingdom, bool is4Grid) {
  // For a block this is the record of tile xy - 1001, not of the anchor.
  const auto tile = TerritoryUnder(xy, kingdom, is4Grid);
  return tile ? tile->id : 0;
}

int64_t GetCityInTerritoryUnionId() {
  const auto city = Data::City();
  // A city takes a 2 x 2 block. The territory serves only as the test, and the id returned comes
  // from the player's own record.
  return TerritoryUnder(city->xy, city->kingdom, true) ? Data::User()->unionId : 0;
}

bool Is4Grid(MAP_TYPE mapType) {
  return mapType == MAP_TYPE::CASTLE || mapType == MAP_TYPE::MONSTER ||
         mapType == MAP_TYPE::UNION_CASTLE;
}

bool IsKingdomTemple(const config::Temple& temple) {
  // A temple without a type counts as a kingdom's.
  return temple.Type.empty() || temple.Type == "kingdom";
}

bool IsWorldKingdom(std::string_view kingdom) {
  return kingdom == Config::Constants().WorldBattleKingdom;
}

bool TempleBelongtoKingdom(std::string_view kingdom, const config::Temple& temple) {
  // The two differ exactly when they fit: the world kingdom with a world temple is true against
  // false, and another kingdom with its own temple is false against true.
  return IsWorldKingdom(kingdom) != IsKingdomTemple(temple);
}

bool IsTempleSpecial(int xy, std::string_view kingdom) {
  const Vector2 tile = GameUtils::DecodeLocation(xy);
  return std::ranges::any_of(Config::TempleHash(), [&](const auto& temple) {
    // The lower edge is excluded and the upper one included. An area of 4 around 100 has reach 2
    // and covers 99 to 102, while 5 is rounded up to reach 3 and covers 98 to 103.
    const double reach = std::ceil(temple->SpecialArea * 0.5);
    const auto within = [reach](double at, int centre) {
      return centre - reach < at && at <= centre + reach;
    };
    return TempleBelongtoKingdom(kingdom, *temple) && within(tile.x, temple->X) &&
           within(tile.y, temple->Y);
  });
}

bool IsTempleSpecialAllIn4Grid(int xy, std::string_view kingdom) {
  // The tiles are tested one by one, so a block also passes when different temples cover its
  // parts.
  return xy >= 1 && std::ranges::all_of(BlockAt(xy), [kingdom](int tile) {
           return IsTempleSpecial(tile, kingdom);
         });
}

int GetUnionCastleHealth(const Ptr<proto::WorldUnionCastle>& castle, int timeEndValue) {
  return Health(castle, timeEndValue);
}

int GetUnionCastleHealth(const Ptr<proto::UnionCastleInfo>& castle, int timeEndValue) {
  return Health(castle, timeEndValue);
}

bool CheckKingPrivilege(std::string_view templeKingdom) {
  return HoldsTitle(Config::VassalTitleIds().KingId) && Data::User()->kingdom == templeKingdom;
}

bool CheckEmperorPrivilege() { return HoldsTitle(Config::VassalTitleIds().EmperorId); }

int CheckVassalPrivilege(std::string_view tid, std::string_view otherKingdom,
                         std::optional<std::string_view> otherUnionKingdom) {
  // Without an alliance kingdom the fallback compares otherKingdom with itself, so the lord's
  // kingdom alone decides.
  const bool isCountryman = otherKingdom == Data::User()->kingdom &&
                            otherUnionKingdom.value_or(otherKingdom) == otherKingdom;
  const auto& rulers = Config::VassalTitleIds();
  int sides = 0;
  for (const auto& held : Data::UserVassalTitles()) {
    const auto& title = Config::VassalTitleHash().Find(held->tid);
    // Titles missing from the table give no rights, and neither do those of another temple when
    // `tid` names one.
    if (!title || (!tid.empty() && title->OwnerTemple != tid)) continue;
    const bool isCapital = title->OwnerTemple == Config::TempleIds().WorldCapitalTempleId;
    const std::string& ruler = isCapital ? rulers.EmperorId : rulers.KingId;
    // A named temple has its granting title in its own row. With none named, the ruler's title for
    // that side is used.
    const std::string& granter = tid.empty() ? ruler : Config::TempleHash()[tid]->GrantVassalTitle;
    // Other holders may still grant if their title has an AssistAssign of 1 or more.
    if (held->tid != granter && title->AssistAssign < 1) continue;
    if (isCapital) {
      // The capital's side does not depend on the lord's kingdom. The sides are combined as bits,
      // so two titles of one side count once and both sides together give 3.
      sides |= kWorldCapitalPrivilege;
    } else if (isCountryman) {
      sides |= kKingdomTemplePrivilege;
    }
  }
  return sides;
}

int FuryLastTime() {
  const int level = BuildingCommon::CastleLevel();
  for (const auto& band : Config::FuryLastTimeList()) {
    // Both ends belong to the band, and the first band that fits wins.
    if (band->MinCastleLevel <= level && level <= band->MaxCastleLevel) return band->LastTime;
  }
  return 0;
}

bool IsInFury() {
  const auto buffs = Data::UserBuffTemporaryListByBuffId(Config::BuffIds().ArmyATKRateId);
  // The list is picked by buff id alone, so the type has to be checked too, and the end time rules
  // out a fury that is over.
  return std::ranges::any_of(buffs, [](const auto& buff) {
    return buff->buffType == proto::UserBuffTemporary::BuffType::BUFF_TYPE_FURY &&
           buff->endTime > GameUtils::NowUTC();
  });
}

bool KingdomIsClash(const std::string& kingdom) {
  return ActivityCommon::KingdomClashIsOpen() && ActivityCommon::KingdomIsAttendWar(kingdom);
}

bool KingdomIsClashEnemy(const std::string& kingdom) {
  // Taking the kingdom as the owner's home too leaves two conditions: it is not the player's, and
  // it is in the clash.
  return CastleIsClashEnemy(kingdom, kingdom);
}

bool CastleIsClashEnemy(const std::string& kingdom, std::string_view userKingdom) {
  // The home kingdom decides first: a lord from the player's own kingdom is no enemy, even in a
  // kingdom that is at war.
  return userKingdom != Data::User()->kingdom && KingdomIsClash(kingdom);
}

}  // namespace torvane::WorldCommon
