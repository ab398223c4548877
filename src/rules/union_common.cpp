/*
 * Answers questions about an alliance from the player's record, the alliance's own privilege
 * records and the config tables: who may do what, who holds which post, whether a name and tag
 * fit, and which badge or language to begin with. A member carries a rank and an officer post as
 * two separate numbers, and CheckPrivilege and FindPosMembers let the post win over the rank.
 * Nothing is stored or cached here, so an answer holds just for the data at the time of the call.
 * The badge functions all read their parts through GetList.
 */
#include "rules/union_common.h"

#include "base/random.h"
#include "base/registry.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "rules/lists.h"

namespace torvane::UnionCommon {
namespace {

// The tables name a device's language by its place in this list.
// clang-format off
constexpr std::string_view kSystemLanguages[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown"};
// clang-format on

int PostOf(const Ptr<proto::UserInfo>& member) { return static_cast<int>(member->unionOfficer); }

std::string RandomPart(const std::vector<std::string>& parts) {
  // An empty list gives an empty part, without a draw.
  return parts.empty() ? "" : Inst<Random>().Pick(parts);
}

// Both bounds are inclusive. The length is in UTF-16 units, so a character outside the basic
// plane, such as an emoji, counts as two.
bool HasLength(std::string_view text, int min, int max) {
  const int length = Utf16Length(text);
  return min <= length && length <= max;
}

}  // namespace

bool CheckPrivilege(std::string_view pid, bool sameUnion) {
  if (!sameUnion) return false;
  const auto user = Data::User();
  const bool isOfficer = user->unionOfficer != proto::User::UnionOfficer::UNION_OFFICER_NONE;
  // The post replaces the rank: a leader who also holds a post is looked up as 4, not 5, and a
  // privilege listed for 5 alone is refused.
  const int pos = isOfficer ? kOfficerPos : static_cast<int>(user->unionPos);
  // The alliance's record replaces the table's rows and is not merged with them. If its list is
  // empty, no position passes.
  if (Data::UnionPrivilegeByPid(pid)) return FindInModifyUnionPos(pid, pos);
  return std::ranges::any_of(Config::UnionPrivilegePosHashList()[pid],
                             [pos](const auto& row) { return row->UnionPos == pos; });
}

bool FindInModifyUnionPos(std::string_view pid, int unionPos) {
  const auto privilege = Data::UnionPrivilegeByPid(pid);
  // No record gives the same false as a position that is not listed, so CheckPrivilege tests for
  // the record itself before it asks here.
  if (!privilege) return false;
  // Not IntList: an empty or malformed piece must not read as the lowest rank.
  return std::ranges::any_of(Split(ReplaceAll(privilege->positions, " ", ""), ','),
                             [unionPos](const auto& piece) { return ParseInt(piece) == unionPos; });
}

// Counts the table's rows alone. A change in the alliance's own record does not show in this
// number.
int PrivilegePosCount(std::string_view pid) {
  if (!Config::UnionPrivilegeHash().Contains(pid)) return 0;
  return Config::UnionPrivilegePosHashList()[pid].size();
}

// Id 0 is answered before the player's own alliance is compared, so it gives UNION_MEMBER whatever
// the player's position. The post is not read, so an officer is a plain member here.
WhoCheck WhoIsCheck(int64_t unionId) {
  const auto user = Data::User();
  if (unionId == 0) return WhoCheck::UNION_MEMBER;
  if (unionId != user->unionId) return WhoCheck::UNION_OTHER;
  return user->unionPos == proto::User::UnionPos::UNION_POS_LEADER ? WhoCheck::UNION_LEADER
                                                                   : WhoCheck::UNION_MEMBER;
}

std::array<Records<proto::UserInfo>, kPosCount> FindPosMembers(
    const Records<proto::UserInfo>& unionMembers) {
  std::array<Records<proto::UserInfo>, kPosCount> groups;
  // The places must exist before the loop, which writes to them by index.
  groups[kOfficerPos].resize(kOfficerPostCount);
  for (const auto& member : unionMembers) {
    const int post = PostOf(member);
    const int pos = static_cast<int>(member->unionPos);
    if (post >= 1 && post <= kOfficerPostCount) {
      // Post 3 goes to index 2. If two members carry the same post, the later one takes the place
      // and the earlier one is in no list.
      groups[kOfficerPos][post - 1] = member;
    } else if (pos >= 0 && pos < kPosCount) {
      // A member without a valid post is listed by rank, and one whose rank is outside 0 to 5 is
      // left out, which keeps the index inside the array.
      groups[pos].push_back(member);
    }
  }
  return groups;
}

Ptr<proto::UserInfo> FindOfficerMember(const Records<proto::UserInfo>& unionMembers,
                                       int unionOfficer) {
  return FirstWhere(unionMembers,
                    [unionOfficer](const auto& member) { return PostOf(member) == unionOfficer; });
}

// Unlike FindPosMembers, this sets no upper limit, so a post above 4 would count as well.
Records<proto::UserInfo> FindOfficerMembers(const Records<proto::UserInfo>& unionMembers) {
  return Where(unionMembers, [](const auto& member) { return PostOf(member) > 0; });
}

std::optional<MessageKey> CheckUnionNameAndTagError(std::string_view unionName,
                                                    std::string_view unionTag) {
  // Tested before the length, so that a blank field gets its own message.
  if (unionName.empty() || unionTag.empty()) return MessageKey::ChangeNameTag_empty;
  const auto& limits = Config::Constants();
  if (!HasLength(unionName, limits.MinUnionNameLength, limits.MaxUnionNameLength) ||
      !HasLength(unionTag, limits.MinUnionTagLength, limits.MaxUnionTagLength)) {
    return MessageKey::ChangeNameTag_length;
  }
  return std::nullopt;
}

// Parts stay in the order of the table's rows. GetIndexByPartId returns a place in this list, so
// an index is good only while the table keeps that order.
std::vector<std::string> GetList(std::string_view key) {
  std::vector<std::string> parts;
  for (const auto& row : Config::UnionFlagHashList()[key]) parts.push_back(row->PartId);
  return parts;
}

std::vector<std::string> BackList() { return GetList(Config::UnionFlagIds().BackgroundShapeId); }

std::vector<std::string> TotemList() { return GetList(Config::UnionFlagIds().BadgeId); }

std::vector<std::string> ColorList() { return GetList(Config::UnionFlagIds().BackgroundColourId); }

int GetIndexByPartId(std::string_view partId, BadgeType type) {
  switch (type) {
    case BadgeType::BACK:
      return IndexOf(BackList(), partId);
    case BadgeType::TOTEM:
      return IndexOf(TotemList(), partId);
    case BadgeType::COLOR:
      return IndexOf(ColorList(), partId);
  }
  // Reached when the number in `type` is none of the three enumerators.
  return -1;
}

std::string CreateRandomUnionBadge() {
  // Locals fix the order of the draws as shape, totem, colour. As three arguments of one call they
  // would be evaluated in an unspecified order.
  const std::string shape = RandomPart(BackList());
  const std::string totem = RandomPart(TotemList());
  return Format("{0},{1},{2}", shape, totem, RandomPart(ColorList()));
}

std::string FindDefaultLanguageId(std::string& showLanguage) {
  const auto& rows = Config::UnionLanguageHash();
  // "English" is at place 10, so it selects the row whose OrvelCode is 10. Moving an entry of the
  // list would therefore break the match with the table.
  const int device = IndexOf(kSystemLanguages, GameUtils::SysteLanguage());
  auto language = FirstWhere(rows, [device](const auto& row) { return row->OrvelCode == device; });
  if (!language) language = FirstWhere(rows, [](const auto& row) { return row->IsDefault != 0; });
  // The name is overwritten in every case. With neither a matching nor a default row, name and id
  // are both empty.
  showLanguage = language ? language->Name : "";
  return language ? language->Id : "";
}

}  // namespace torvane::UnionCommon
