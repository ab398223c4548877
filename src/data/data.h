// The client's copy of the server's state. It is filled at login and kept current by pushes.
//
//   if (Data::User()->diamond < price) ...
//   for (const auto& building : Data::Buildings()) ...
//   if (const auto hero = Data::HeroByHid(hid)) ...
//
// Every line of data_kinds.h gives an accessor, and every list a lookup `<Record>ById`.
//
// - A single record is never null: until the server has sent it, it reads as a new default one.
// - A list is in ascending id order. The reference stays valid for the whole run and always shows
//   the current records; copy the list to sort it, or to walk it across frames.
// - Reading an on-demand list that has not arrived gives an empty list and asks the server for it;
//   its DataType is announced when it is there.
// - Records are shared, not copied. A push replaces the whole record, so whoever holds the old one
//   keeps reading the old values: keep the id and look it up again.
//
// DataNotification tells of changes. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/data_kinds.h"
#include "data/data_type.h"
#include "data/record_list.h"
#include "proto/arena_records.h"
#include "proto/city_records.h"
#include "proto/event_records.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/kingdom_records.h"
#include "proto/military_records.h"
#include "proto/union_records.h"
#include "proto/user_info.h"
#include "proto/user_records.h"

namespace torvane::Data {

#define TORVANE_RECORD(kind, Record, field) Ptr<proto::Record> Record();
#define TORVANE_LIST(kind, Name, Record, stem) \
  const Records<proto::Record>& Name();        \
  Ptr<proto::Record> Record##ById(int64_t id);
TORVANE_ALL_RECORDS(TORVANE_RECORD)
TORVANE_ALL_LISTS(TORVANE_LIST)
#undef TORVANE_LIST
#undef TORVANE_RECORD

// The record with the lowest id among those that match, or null. Texts compare exactly.
Ptr<proto::Building> BuildingByLand(std::string_view land);
Ptr<proto::Soldier> SoldierBySid(std::string_view sid);
Ptr<proto::SoldierRecruit> SoldierRecruitBySid(std::string_view sid);
Ptr<proto::SoldierRecruit> SoldierRecruitByBuildingId(int64_t buildingId);
Ptr<proto::CityOfficer> CityOfficerByHero(int64_t heroId);
Ptr<proto::CityAppearance> CityAppearanceByAId(std::string_view appearance);
Ptr<proto::ResourceProduction> ResourceProductionByResId(std::string_view resId);
Ptr<proto::Hero> HeroByHid(std::string_view hid);
Ptr<proto::PowerChestLog> PowerChestLogByPid(std::string_view pid);
Ptr<proto::HeroFragment> HeroFragmentByHid(std::string_view hid);
Ptr<proto::Soul> SoulBySid(std::string_view sid);
Ptr<proto::Technology> TechnologyByTid(std::string_view tid);
Ptr<proto::Goods> GoodsByGid(std::string_view gid);
Ptr<proto::GoodsShopLog> GoodsShopLogBySid(std::string_view sid);
Ptr<proto::Material> MaterialByMid(std::string_view mid);
Ptr<proto::Gem> GemByGid(std::string_view gid);
Ptr<proto::TreasureFragment> TreasureFragmentByTid(std::string_view tid);
Ptr<proto::Treasure> TreasureByTid(std::string_view tid);
Ptr<proto::TreasureLog> TreasureLogByTid(std::string_view tid);
Ptr<proto::UserBuff> UserBuffByBuffId(std::string_view buffId);
Ptr<proto::UserLeaderBuff> UserLeaderBuffByBuffId(std::string_view buffId);
Ptr<proto::Dragon> DragonByDid(std::string_view did);
Ptr<proto::DragonSkill> DragonSkillBySid(std::string_view sid);
Ptr<proto::Prisoner> PrisonerByUid(int64_t prisonerUid);
Ptr<proto::UnionPrivilege> UnionPrivilegeByPid(std::string_view pid);
Ptr<proto::UnionTechnology> UnionTechnologyByTid(std::string_view tid);
Ptr<proto::RallyTask> RallyTaskByTroopsId(int64_t troopsId);
Ptr<proto::UserOfficerApply> UserOfficerApplyByOfficer(
    proto::UserOfficerApply::UnionOfficer unionOfficer);
Ptr<proto::UserPointEvent> UserPointEventByEid(std::string_view eid);
Ptr<proto::ProfileFrame> ProfileFrameByPid(std::string_view pid);
Ptr<proto::ProfileFrameFragment> ProfileFrameFragmentByPid(std::string_view pid);

// The same by several keys, all of which must match.
Ptr<proto::SoldierRecruit> SoldierRecruitBySid(int64_t buildingId, std::string_view sid);
Ptr<proto::UserBuffTemporary> UserBuffTemporaryByTypeId(std::string_view buffId,
                                                        proto::UserBuffTemporary::BuffType type);
Ptr<proto::CommonEvent> GetCommonEventById(int64_t eventId, std::string_view eid);
Ptr<proto::EventAwardLog> GetEventAwardLogById(int64_t eventId, std::string_view eid,
                                               std::string_view awardId);
Ptr<proto::UserPointEvent> UserPointEventByEventId(int64_t eventId, std::string_view eid);
Ptr<proto::UserTargetEvent> GetTargetEventById(int64_t eventId, std::string_view eid,
                                               std::string_view ruleId);
Ptr<proto::UserTargetChest> GetTargetChestById(int64_t eventId, std::string_view eid);
Ptr<proto::KingdomBuff> KingdomBuffByTypeId(std::string_view kingdom, std::string_view hashId);
Ptr<proto::UnionPointEvent> UnionPointEventByEventId(int64_t eventId, std::string_view eid);
Ptr<proto::Magic> MagicByMid(std::string_view hid, std::string_view mid);
Ptr<proto::Puzzle> PuzzleByEventId(int64_t eventId, std::string_view pid);
Ptr<proto::UnionFestQuest> UnionFestQuestByQid(int64_t questId, std::string_view qid);

// Every record that matches, in id order, as a list of the caller's own.
Records<proto::Building> GetBuildingsByBid(std::string_view bid);
Records<proto::Magic> MagicsByHid(std::string_view hid);
Records<proto::Armor> ArmorsByAid(std::string_view aid);
Records<proto::UserBuffTemporary> UserBuffTemporaryListByBuffId(std::string_view buffId);
Records<proto::Soldier> WoundedSoldiers();

}  // namespace torvane::Data
