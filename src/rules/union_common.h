// The rules of the alliance: ranks and privileges, names and badges, gifts, research and help.
//
//   if (UnionCommon::CheckPrivilege(Config::UnionPrivilegeIds().KickMembersId)) ...
//
// A position is a number of UnionPos: the ranks 0 to 3, 4 for an officer and 5 for the leader.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/indexes.h"
#include "core/text_keys.h"
#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane {

namespace config {
struct UnionTechnology;
}

// What the player is to an alliance.
enum class WhoCheck { UNION_LEADER = 0, UNION_MEMBER = 1, UNION_OTHER = 2 };

enum class BadgeType { BACK = 0, TOTEM = 1, COLOR = 2 };

namespace UnionCommon {

inline constexpr int kOfficerPos = 4;
inline constexpr int kPosCount = 6;
inline constexpr int kOfficerPostCount = 4;

// Membership (union_common.cpp).

// By the alliance's own record of the privilege, or else by the table. An officer counts as that
// alone, and the leader is no exception.
bool CheckPrivilege(std::string_view pid, bool sameUnion = true);
// Whether the alliance's own record lists the position.
bool FindInModifyUnionPos(std::string_view pid, int unionPos);
int PrivilegePosCount(std::string_view pid);
WhoCheck WhoIsCheck(int64_t unionId);

// The members by position. The officers' list has a place for each post, null while it is vacant.
std::array<Records<proto::UserInfo>, kPosCount> FindPosMembers(
    const Records<proto::UserInfo>& unionMembers);
Ptr<proto::UserInfo> FindOfficerMember(const Records<proto::UserInfo>& unionMembers,
                                       int unionOfficer);
Records<proto::UserInfo> FindOfficerMembers(const Records<proto::UserInfo>& unionMembers);

// What is wrong with them, if anything.
std::optional<MessageKey> CheckUnionNameAndTagError(std::string_view unionName,
                                                    std::string_view unionTag);

// A badge is "<shape>,<totem>,<colour>"; these are the ids of its parts.
std::vector<std::string> GetList(std::string_view key);
std::vector<std::string> BackList();
std::vector<std::string> TotemList();
std::vector<std::string> ColorList();
int GetIndexByPartId(std::string_view partId, BadgeType type);  // -1 when it is not there.
std::string CreateRandomUnionBadge();

// The alliance language of the device, or else the default one, and its name.
std::string FindDefaultLanguageId(std::string& showLanguage);

// Cooperation (union_cooperation.cpp).

int GetGiftMaxLevel();
// The experience that the level spans. `expNow` turns from the total into the part within it.
int GetGiftMaxExp(int& expNow, int level);
Records<proto::UserUnionGift> AvailableGifts();
// The box is full and nothing in it can be opened.
bool GiftIsAllExpired();

config::Rows<config::UnionTechnology> GetUnionTechnologysByStage(int stage);
Records<proto::UnionTechnology> GetRecommendUnionTechnologys();
int TechnologyTotalLevel();
int UnionTechnologyLevel(std::string_view tid);
int TechnologyUpgradeMaxLevel(std::string_view tid);

// The points of the level being filled: the points are counted over all levels, and each upgrade
// row holds the total at which its level is complete.
struct TechnologyPoints {
  int64_t have = 0;
  int64_t need = 0;
  int64_t Shown() const { return have < need ? have : need; }
  bool Complete() const { return have >= need; }
};
TechnologyPoints TechnologyProgress(std::string_view tid, int level, int64_t point);

int DonateNeedDiamond();
// Donations of resources come back one an interval.
int DonateLeftResourceTimes();
bool DonationResourceTimesIsMax();
int DonateRecoverGoneTime();

int GetBarbarianGoodsFieldNumber();
// The city's building where the boxes wait, by its name; "" when the tables lack it.
std::string BarbarianGoodsPlace();

// The requests that the player can still answer.
Records<proto::UnionHelp> GetAllyUnionHelps();
bool IsHealHelpOpen();

}  // namespace UnionCommon
}  // namespace torvane
