// The titles of alliance ranks and posts, and conversions between the protocol's enumerations.
//
//   title.text = UICommon::UnionPosStr(member->unionPos, member->unionOfficer);
#pragma once

#include <string>

#include "base/enum_number.h"
#include "core/locale.h"
#include "proto/city_records.h"
#include "proto/map_elements.h"
#include "proto/user_info.h"

namespace torvane {

namespace config {
struct UnionOfficerBuff;
}

namespace UICommon {

// An officer is called by the post. Unknown ranks and posts give "".
std::string UnionPosStr(EnumNumber pos, EnumNumber officer);
std::string UnionOfficerStr(EnumNumber officer);
// A post and its bonus.
std::string GetUnionOfficerStr(const config::UnionOfficerBuff& row);

// A value that the target does not declare becomes its first member.
proto::UserInfo::UnionPos FormatUnionPos(EnumNumber pos);
proto::UserInfo::UnionOfficer FormatUnionOfficer(EnumNumber officer);
proto::MapType FormatMapType(EnumNumber type);
int FormatMapType2(EnumNumber type);  // -1 instead.

// The tip for a castle post whose officer is busy; it takes the post's name.
MessageKey GetAppointRetStr(proto::CityOfficer::OfficerPosition position);

}  // namespace UICommon
}  // namespace torvane
