/*
 * Finds records by keys other than the id alone. Each function takes a list from its accessor and
 * hands it to First or Every with a test on the record's fields; these walk the list from the
 * front, so a lookup costs time in proportion to its length. No index or result is kept between
 * calls, so the answer follows the current records. Because the lists come through the accessors,
 * a search in an on-demand list that has not arrived finds nothing and asks for the list.
 */
#include "data/data.h"

namespace torvane::Data {
namespace {

// Stops at the first match. The lists are in ascending id order, and so this is the lowest id: if
// 7 and 9 match among the ids 3, 7 and 9, the record 7 is returned and 9 is not tested. An empty
// list gives null. The test receives the record itself, so a list must not hold null entries.
template <class T, class Test>
Ptr<T> First(const Records<T>& records, Test matches) {
  for (const Ptr<T>& record : records) {
    if (matches(*record)) return record;
  }
  return nullptr;
}

// Copies the pointers and not the records. The caller may sort or cut the list freely, but a
// record changed through it is changed for the store as well. No match gives an empty list.
template <class T, class Test>
Records<T> Every(const Records<T>& records, Test matches) {
  Records<T> found;
  for (const Ptr<T>& record : records) {
    if (matches(*record)) found.push_back(record);
  }
  return found;
}

}  // namespace

Ptr<proto::Building> BuildingByLand(std::string_view land) {
  // The test captures the key by reference, which is sound because First runs it before returning
  // and keeps nothing.
  return First(Buildings(), [&](const auto& it) { return it.land == land; });
}

Ptr<proto::Soldier> SoldierBySid(std::string_view sid) {
  return First(Soldiers(), [&](const auto& it) { return it.sid == sid; });
}

// Looks at the sid alone: if two buildings have a recruit of the same sid, the one with the lower
// record id is returned, whichever building it belongs to. The overload with a buildingId tells
// them apart.
Ptr<proto::SoldierRecruit> SoldierRecruitBySid(std::string_view sid) {
  return First(SoldierRecruits(), [&](const auto& it) { return it.sid == sid; });
}

Ptr<proto::SoldierRecruit> SoldierRecruitByBuildingId(int64_t buildingId) {
  return First(SoldierRecruits(), [&](const auto& it) { return it.buildingId == buildingId; });
}

Ptr<proto::CityOfficer> CityOfficerByHero(int64_t heroId) {
  return First(CityOfficers(), [&](const auto& it) { return it.heroId == heroId; });
}

// The list is on demand, so null can also mean that it has not arrived yet. The call has then
// asked for it, and the lookup should be repeated once its DataType is announced. The same holds
// for GemByGid, SoulBySid and the others that search on-demand lists.
Ptr<proto::CityAppearance> CityAppearanceByAId(std::string_view appearance) {
  return First(CityAppearances(), [&](const auto& it) { return it.appearance == appearance; });
}

Ptr<proto::ResourceProduction> ResourceProductionByResId(std::string_view resId) {
  // An empty key would otherwise match a record whose resourceId is empty. The other lookups by
  // text have no such guard and compare an empty key like any other.
  if (resId.empty()) return nullptr;
  return First(ResourceProductions(), [&](const auto& it) { return it.resourceId == resId; });
}

Ptr<proto::Hero> HeroByHid(std::string_view hid) {
  return First(Heros(), [&](const auto& it) { return it.hid == hid; });
}

Ptr<proto::PowerChestLog> PowerChestLogByPid(std::string_view pid) {
  return First(PowerChestLogs(), [&](const auto& it) { return it.pid == pid; });
}

Ptr<proto::HeroFragment> HeroFragmentByHid(std::string_view hid) {
  return First(HeroFragments(), [&](const auto& it) { return it.hid == hid; });
}

Ptr<proto::Soul> SoulBySid(std::string_view sid) {
  return First(Souls(), [&](const auto& it) { return it.sid == sid; });
}

Ptr<proto::Technology> TechnologyByTid(std::string_view tid) {
  return First(Technologys(), [&](const auto& it) { return it.tid == tid; });
}

Ptr<proto::Goods> GoodsByGid(std::string_view gid) {
  return First(Goodss(), [&](const auto& it) { return it.gid == gid; });
}

Ptr<proto::GoodsShopLog> GoodsShopLogBySid(std::string_view sid) {
  return First(GoodsShopLogs(), [&](const auto& it) { return it.sid == sid; });
}

Ptr<proto::Material> MaterialByMid(std::string_view mid) {
  return First(Materials(), [&](const auto& it) { return it.mid == mid; });
}

Ptr<proto::Gem> GemByGid(std::string_view gid) {
  return First(Gems(), [&](const auto& it) { return it.gid == gid; });
}

Ptr<proto::TreasureFragment> TreasureFragmentByTid(std::string_view tid) {
  return First(TreasureFragments(), [&](const auto& it) { return it.tid == tid; });
}

Ptr<proto::Treasure> TreasureByTid(std::string_view tid) {
  return First(Treasures(), [&](const auto& it) { return it.tid == tid; });
}

Ptr<proto::TreasureLog> TreasureLogByTid(std::string_view tid) {
  return First(TreasureLogs(), [&](const auto& it) { return it.tid == tid; });
}

Ptr<proto::UserBuff> UserBuffByBuffId(std::string_view buffId) {
  return First(UserBuffs(), [&](const auto& it) { return it.buffId == buffId; });
}

Ptr<proto::UserLeaderBuff> UserLeaderBuffByBuffId(std::string_view buffId) {
  return First(UserLeaderBuffs(), [&](const auto& it) { return it.buffId == buffId; });
}

Ptr<proto::Dragon> DragonByDid(std::string_view did) {
  return First(Dragons(), [&](const auto& it) { return it.gid == did; });
}

Ptr<proto::DragonSkill> DragonSkillBySid(std::string_view sid) {
  return First(DragonSkills(), [&](const auto& it) { return it.sid == sid; });
}

Ptr<proto::Prisoner> PrisonerByUid(int64_t prisonerUid) {
  return First(Prisoners(), [&](const auto& it) { return it.prisonerUid == prisonerUid; });
}

Ptr<proto::UnionPrivilege> UnionPrivilegeByPid(std::string_view pid) {
  return First(UnionPrivileges(), [&](const auto& it) { return it.pid == pid; });
}

Ptr<proto::UnionTechnology> UnionTechnologyByTid(std::string_view tid) {
  return First(UnionTechnologys(), [&](const auto& it) { return it.tid == tid; });
}

Ptr<proto::RallyTask> RallyTaskByTroopsId(int64_t troopsId) {
  return First(RallyTasks(), [&](const auto& it) { return it.troopsId == troopsId; });
}

Ptr<proto::UserOfficerApply> UserOfficerApplyByOfficer(
    proto::UserOfficerApply::UnionOfficer unionOfficer) {
  return First(UserOfficerApplys(),
               [&](const auto& it) { return it.unionOfficer == unionOfficer; });
}

// With several records of the same eid, the lowest id wins, which need not be the event the caller
// means. UserPointEventByEventId also compares the eventId.
Ptr<proto::UserPointEvent> UserPointEventByEid(std::string_view eid) {
  return First(UserPointEvents(), [&](const auto& it) { return it.eid == eid; });
}

Ptr<proto::ProfileFrame> ProfileFrameByPid(std::string_view pid) {
  return First(ProfileFrames(), [&](const auto& it) { return it.pid == pid; });
}

Ptr<proto::ProfileFrameFragment> ProfileFrameFragmentByPid(std::string_view pid) {
  return First(ProfileFrameFragments(), [&](const auto& it) { return it.pid == pid; });
}

Ptr<proto::SoldierRecruit> SoldierRecruitBySid(int64_t buildingId, std::string_view sid) {
  return First(SoldierRecruits(),
               [&](const auto& it) { return it.buildingId == buildingId && it.sid == sid; });
}

Ptr<proto::UserBuffTemporary> UserBuffTemporaryByTypeId(std::string_view buffId,
                                                        proto::UserBuffTemporary::BuffType type) {
  return First(UserBuffTemporarys(),
               [&](const auto& it) { return it.buffId == buffId && it.buffType == type; });
}

// The event's number is compared with the record's own id here, whereas award logs, point events
// and target events carry it in eventId. The eid must agree too, so this can give null where
// CommonEventById finds a record.
Ptr<proto::CommonEvent> GetCommonEventById(int64_t eventId, std::string_view eid) {
  return First(CommonEvents(), [&](const auto& it) { return it.id == eventId && it.eid == eid; });
}

Ptr<proto::EventAwardLog> GetEventAwardLogById(int64_t eventId, std::string_view eid,
                                               std::string_view awardId) {
  return First(EventAwardLogs(), [&](const auto& it) {
    return it.eventId == eventId && it.eid == eid && it.awardId == awardId;
  });
}

Ptr<proto::UserPointEvent> UserPointEventByEventId(int64_t eventId, std::string_view eid) {
  return First(UserPointEvents(),
               [&](const auto& it) { return it.eventId == eventId && it.eid == eid; });
}

// One event can have a record for each rule, so the ruleId is needed to pick one; the chest below
// is found by the event alone.
Ptr<proto::UserTargetEvent> GetTargetEventById(int64_t eventId, std::string_view eid,
                                               std::string_view ruleId) {
  return First(UserTargetEvents(), [&](const auto& it) {
    return it.eventId == eventId && it.eid == eid && it.ruleId == ruleId;
  });
}

Ptr<proto::UserTargetChest> GetTargetChestById(int64_t eventId, std::string_view eid) {
  return First(UserTargetChests(),
               [&](const auto& it) { return it.eventId == eventId && it.eid == eid; });
}

Ptr<proto::KingdomBuff> KingdomBuffByTypeId(std::string_view kingdom, std::string_view hashId) {
  return First(KingdomBuffs(),
               [&](const auto& it) { return it.kingdom == kingdom && it.hashId == hashId; });
}

Ptr<proto::UnionPointEvent> UnionPointEventByEventId(int64_t eventId, std::string_view eid) {
  return First(UnionPointEvents(),
               [&](const auto& it) { return it.eventId == eventId && it.eid == eid; });
}

Ptr<proto::Magic> MagicByMid(std::string_view hid, std::string_view mid) {
  return First(Magics(), [&](const auto& it) { return it.hid == hid && it.mid == mid; });
}

Ptr<proto::Puzzle> PuzzleByEventId(int64_t eventId, std::string_view pid) {
  return First(Puzzles(), [&](const auto& it) { return it.eventId == eventId && it.pid == pid; });
}

// Like GetCommonEventById, this compares the first key with the record's own id, and the qid has
// to agree with it.
Ptr<proto::UnionFestQuest> UnionFestQuestByQid(int64_t questId, std::string_view qid) {
  return First(UnionFestQuests(),
               [&](const auto& it) { return it.id == questId && it.qid == qid; });
}

Records<proto::Building> GetBuildingsByBid(std::string_view bid) {
  return Every(Buildings(), [&](const auto& it) { return it.bid == bid; });
}

// An empty result is ambiguous, since Magics() is on demand: either nothing matches the hid or the
// list is still to come. The result is a list of its own and does not fill up later, so call again
// after the announcement.
Records<proto::Magic> MagicsByHid(std::string_view hid) {
  return Every(Magics(), [&](const auto& it) { return it.hid == hid; });
}

Records<proto::Armor> ArmorsByAid(std::string_view aid) {
  return Every(Armors(), [&](const auto& it) { return it.aid == aid; });
}

// Gathers the records of every buffType for this buffId, while UserBuffTemporaryByTypeId picks out
// a single type.
Records<proto::UserBuffTemporary> UserBuffTemporaryListByBuffId(std::string_view buffId) {
  return Every(UserBuffTemporarys(), [&](const auto& it) { return it.buffId == buffId; });
}

Records<proto::Soldier> WoundedSoldiers() {
  // A count of 1 is enough, and records with 0 are left out. The result holds whole soldier
  // records, so the number of wounded is the sum of their woundedCount and not the size of the
  // list.
  return Every(Soldiers(), [](const auto& it) { return it.woundedCount >= 1; });
}

}  // namespace torvane::Data
