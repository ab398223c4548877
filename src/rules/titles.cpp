/*
 * Turns the numbers of ranks, posts and map types into titles or typed values, and castle posts
 * into message keys. An EnumNumber may hold a number that the target enumeration does not declare,
 * so the title functions end in "" and the conversions check the range before they cast.
 */
#include "rules/titles.h"

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/unions.h"

namespace torvane::UICommon {
namespace {

// Both map type conversions stop here: a type above 9 counts as unknown until this is raised.
constexpr int kLastMapType = 9;

// Expects an enumeration without gaps that starts at 0. With `last` 9, a 9 stays 9, while 10 and
// -3 become 0.
template <class E>
E Narrowed(EnumNumber number, int last) {
  return static_cast<E>(number.value >= 1 && number.value <= last ? number.value : 0);
}

}  // namespace

std::string UnionPosStr(EnumNumber pos, EnumNumber officer) {
  using enum proto::UserInfo::UnionPos;
  switch (static_cast<proto::UserInfo::UnionPos>(pos.value)) {
    case UNION_POS_R1:
      return LocaleText(LocaleKey::UnionPos_R1);
    case UNION_POS_R2:
      return LocaleText(LocaleKey::UnionPos_R2);
    case UNION_POS_R3:
      return LocaleText(LocaleKey::UnionPos_R3);
    case UNION_POS_R4:
      return LocaleText(LocaleKey::UnionPos_R4);
    case UNION_POS_OFFICER:
      // Only this rank reads `officer`; the others ignore it.
      return UnionOfficerStr(officer);
    case UNION_POS_LEADER:
      return LocaleText(LocaleKey::UnionPos_leader);
  }
  return "";
}

std::string UnionOfficerStr(EnumNumber officer) {
  using enum proto::UserInfo::UnionOfficer;
  switch (static_cast<proto::UserInfo::UnionOfficer>(officer.value)) {
    case UNION_OFFICER_NONE:
      return LocaleText(LocaleKey::UnionPos_officer);
    case UNION_OFFICER_COMMANDER:
      return LocaleText(LocaleKey::UnionPos_commander);
    case UNION_OFFICER_INSTRUCTOR:
      return LocaleText(LocaleKey::UnionPos_instructor);
    case UNION_OFFICER_DIPLOMAT:
      return LocaleText(LocaleKey::UnionPos_diplomat);
    case UNION_OFFICER_RECRUITER:
      return LocaleText(LocaleKey::UnionPos_recruiter);
  }
  return "";
}

std::string GetUnionOfficerStr(const config::UnionOfficerBuff& row) {
  const std::string& bonus = Config::UserBuffHash()[row.Buff]->DescriptionWithPlaceholder;
  // The row's Id doubles as the number of the post, with -1 for an Id that does not parse. The
  // inner Format puts the value into the bonus text before the outer one joins title and bonus.
  return Format("{0}: {1}", UnionOfficerStr(ParseInt(row.Id).value_or(-1)),
                Format(bonus, row.BuffValue));
}

proto::UserInfo::UnionPos FormatUnionPos(EnumNumber pos) {
  using Pos = proto::UserInfo::UnionPos;
  return Narrowed<Pos>(pos, static_cast<int>(Pos::UNION_POS_LEADER));
}

proto::UserInfo::UnionOfficer FormatUnionOfficer(EnumNumber officer) {
  using Officer = proto::UserInfo::UnionOfficer;
  return Narrowed<Officer>(officer, static_cast<int>(Officer::UNION_OFFICER_RECRUITER));
}

proto::MapType FormatMapType(EnumNumber type) {
  return Narrowed<proto::MapType>(type, kLastMapType);
}

// Keeps 0 apart from an unknown type: 0 stays 0 and 10 gives -1, where FormatMapType makes both 0.
int FormatMapType2(EnumNumber type) {
  return type.value >= 0 && type.value <= kLastMapType ? type.value : -1;
}

MessageKey GetAppointRetStr(proto::CityOfficer::OfficerPosition position) {
  using enum proto::CityOfficer::OfficerPosition;
  switch (position) {
    case POSITION_RESEARCH:
      return MessageKey::Castle_research;
    case POSITION_BUILDING:
      return MessageKey::Castle_build;
    case POSITION_CURE:
      return MessageKey::Castle_heal;
    case POSITION_RECRUIT:
      return MessageKey::Castle_recruit;
    default:
      return MessageKey::None;
  }
}

}  // namespace torvane::UICommon
