/*
 * Turns three kinds of source, an alert with its detail, the player's own troops and a rally's
 * groups, into one MarchingTroops record and moves the map to it. The record builders only read
 * data; Show does the moving. If a fitting world scene is up, it positions at once. Otherwise it
 * parks the record in the single PendingTroop and asks for the map, whose callback finishes the
 * jump.
 */
#include "world/watchtower/troop_jumps.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/object.h"
#include "base/registry.h"
#include "base/text.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/dragon.h"
#include "proto/hero_records.h"
#include "proto/report.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/map_type.h"
#include "rules/titles.h"
#include "rules/troops_common.h"
#include "rules/world_common.h"
#include "ui/scene_switch.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::WorldCommon {
namespace {

using Task = proto::MarchingTroops::TroopTask;
using State = proto::MarchingTroops::TroopState;
using OwnTask = proto::Troops::TroopTask;

// The march that waits for the map of the city's kingdom to be shown.
struct PendingTroop : Object {
  // Holds one march at a time, so a second jump before the map is ready replaces the first.
  std::optional<proto::MarchingTroops> _toTargetTroop;
  bool menuTrigger = false;
};

void JumpToOtherTroopsCallBack() {
  auto& pending = Inst<PendingTroop>();
  const auto scene = Find<world::WorldSceneLogic>();
  // Without a scene the march stays parked instead of being lost.
  if (!pending._toTargetTroop || !scene) return;
  scene->Position2Troops(*pending._toTargetTroop, pending.menuTrigger);
  // Cleared only after the call, which gets a reference into this very optional.
  pending._toTargetTroop.reset();
}

// With anyKingdom whatever world scene is open will do. Without it the scene must show the city's
// kingdom, or the map is switched there first.
void Show(const proto::MarchingTroops& troop, bool menuTrigger, bool anyKingdom) {
  const auto scene = Find<world::WorldSceneLogic>();
  if (scene && (anyKingdom || scene->Kingdom() == Data::City()->kingdom)) {
    return scene->Position2Troops(troop, menuTrigger);
  }
  auto& pending = Inst<PendingTroop>();
  pending._toTargetTroop = troop;
  pending.menuTrigger = menuTrigger;
  // The march is stored before this call, so the callback finds it however soon it runs. The
  // callback reads the pending record and captures nothing.
  UICommon::GotoMarchingTroop(troop.xy, Data::City()->kingdom,
                              {&Inst<PendingTroop>(), [] { JumpToOtherTroopsCallBack(); }});
}

Task _formtTaskFromAlert(AlertType type) {
  switch (type) {
    case AlertType::SCOUT:
      return Task::TASK_SCOUT;
    case AlertType::TRANSPORT:
      return Task::TASK_TRANSPORT;
    default:
      return Task::TASK_OTHER;
  }
}

// The listed tasks are carried over by number, so the two enums must agree on these values. Any
// other task counts as a rally march if the troops belong to a rally, and as TASK_OTHER if not.
Task _formtTask(const proto::Troops& troops) {
  switch (troops.task) {
    case OwnTask::TASK_TRANSPORT:
    case OwnTask::TASK_SCOUT:
    case OwnTask::TASK_REINFORCE:
    case OwnTask::TASK_RALLY:
    case OwnTask::TASK_CAPTURE_RETURN:
      return static_cast<Task>(static_cast<int>(troops.task));
    default:
      return troops.rallyTaskId > 0 ? Task::TASK_RALLY_MARCH : Task::TASK_OTHER;
  }
}

// Only the values 0 and 2 pass through by number; the rest are shown as staying.
State FormatTroopState(proto::Troops::TroopState state) {
  const int value = static_cast<int>(state);
  return value == 0 || value == 2 ? static_cast<State>(value) : State::STATE_STAY;
}

}  // namespace

// Positions, speed and end time come from the alert; the sender, soldiers, heroes and dragon come
// from the detail. Whatever the detail leaves empty stays empty in the record.
proto::MarchingTroops OtherTroopsRecord(const AlertInfo& alert,
                                        const proto::GetAlertDetailResp& detail) {
  proto::MarchingTroops troop{
      .id = alert.troopId, .uid = detail.uid, .xy = alert.xy, .targetXy = alert.targetXy};
  for (const auto& soldier : detail.soldiers) {
    // Soldiers are written as id and count, each followed by a comma: 300 of s1 and 50 of s2
    // become "s1,300,s2,50," with a soldierNumber of 350.
    troop.soldiers += soldier->sid + "," + std::to_string(soldier->number) + ",";
    troop.soldierNumber += soldier->number;
  }
  troop.state = State::STATE_MARCH;
  troop.source4Grid = troop.target4Grid = true;
  for (const auto& hero : detail.heros) troop.hids.push_back(hero->hid);
  if (!detail.dragonId.empty()) troop.gid = detail.dragonId;
  troop.name = detail.userName;
  troop.unionTag = detail.unionTag;
  troop.unionId = detail.unionId;
  troop.endTime = alert.endTime;
  troop.speed = alert.speed;
  troop.task = _formtTaskFromAlert(alert.alertType);
  return troop;
}

// Needs the city and user records to be loaded. Heroes and the dragon are held by the troops as
// record ids and are translated here into their hid and gid.
proto::MarchingTroops MyTroopsRecord(const proto::Troops& troops) {
  const auto city = Data::City();
  proto::MarchingTroops troop{.id = troops.id,
                              .uid = Data::User()->uid,
                              .xy = troops.xy,
                              .targetXy = troops.targetXy,
                              .soldiers = troops.soldiers,
                              .endTime = troops.endTime,
                              .speed = troops.speed,
                              .soldierNumber = troops.soldierNum};
  troop.battleStartTime = troops.battleStartTime;
  troop.appearance = troops.appearance;
  troop.state = FormatTroopState(troops.state);
  // Marks the end of the march that is the player's own city. If both ends are the city, only the
  // source is marked.
  if (troops.xy == city->xy) {
    troop.source4Grid = true;
  } else if (troops.targetXy == city->xy) {
    troop.target4Grid = true;
  }
  if (!troops.heroId.empty()) {
    for (const auto& piece : Split(troops.heroId, ',')) {
      // An id that does not parse is looked up as 0, and a hero that is not found is left out.
      if (const auto hero = Data::HeroById(ParseLong(piece).value_or(0))) {
        troop.hids.push_back(hero->hid);
      }
    }
  }
  if (troops.dragonId > 0) {
    if (const auto dragon = Data::DragonById(troops.dragonId)) troop.gid = dragon->gid;
  }
  const auto user = Data::User();
  troop.name = user->name;
  troop.unionId = user->unionId;
  // The tag needs both a membership and a loaded union record; otherwise it stays empty.
  if (const auto alliance = user->unionId > 0 ? Data::Union() : nullptr) {
    troop.unionTag = alliance->tag;
  }
  troop.task = _formtTask(troops);
  return troop;
}

// Builds one march out of all the groups that joined a rally. Gives nothing when no rally task
// belongs to these troops.
std::optional<proto::MarchingTroops> RallyTroopsRecord(int64_t troopsId, int initiateXy,
                                                       const Records<proto::TroopsData>& groups) {
  const auto rally = Data::RallyTaskByTroopsId(troopsId);
  if (!rally) return std::nullopt;
  proto::MarchingTroops troop{
      .id = troopsId, .uid = rally->initiateUid, .xy = initiateXy, .targetXy = rally->targetXy};
  troop.source4Grid = true;
  const int mapType = UICommon::FormatMapType2(rally->targetMapType);
  troop.target4Grid = WorldCommon::Is4Grid(static_cast<MAP_TYPE>(mapType));
  // The speed is worked out from the distance and the planned duration: 30 tiles in 60 seconds
  // give 0.5. A duration of zero or less gives 0 instead of a division by zero.
  const int seconds = rally->originalEndTime - rally->stateStartTime;
  const float tiles = TroopsCommon::CalcMarchingDistance(static_cast<MAP_TYPE>(mapType), initiateXy,
                                                         rally->targetXy);
  troop.speed = seconds > 0 ? tiles / static_cast<float>(seconds) : 0;
  troop.endTime = rally->stateEndTime;
  troop.state = State::STATE_MARCH;
  troop.task = Task::TASK_RALLY_MARCH;
  const auto user = Data::User();
  troop.unionId = user->unionId;
  if (const auto alliance = user->unionId > 0 ? Data::Union() : nullptr) {
    troop.unionTag = alliance->tag;
  }
  // Each kind of soldier once, in the order first met, with its count over all the groups.
  std::vector<std::pair<std::string, int64_t>> soldiers;
  for (const auto& group : groups) {
    for (const auto& hero : group->heros) troop.hids.push_back(hero->hid);
    if (group->dragon) troop.gid = group->dragon->gid;
    // The march bears the name of the player who started the rally, so it stays unnamed if that
    // player's group is not among them.
    if (group->uid == rally->initiateUid) troop.name = group->name;
    const auto pieces = Split(group->soldiers, ',');
    // Reads whole pairs only: an id without a count, or the empty piece after a last comma, is
    // passed over.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
      if (pieces[i].empty()) continue;
      const int32_t count = ParseInt(pieces[i + 1]).value_or(0);
      // A search in a vector instead of a map keeps the order of first meeting. Groups with
      // "s1,100,s2,50," and "s1,30," give "s1,130,s2,50," and a total of 180.
      const auto kind =
          std::ranges::find(soldiers, pieces[i], &std::pair<std::string, int64_t>::first);
      if (kind == soldiers.end()) {
        soldiers.emplace_back(std::string(pieces[i]), count);
      } else {
        kind->second += count;
      }
    }
  }
  for (const auto& [sid, count] : soldiers) {
    troop.soldiers += sid + "," + std::to_string(count) + ",";
    troop.soldierNumber += static_cast<int32_t>(count);
  }
  return troop;
}

void TroopsJumpToMap(int64_t troopsId, int initiateXy, const Records<proto::TroopsData>& groups,
                     bool menuTrigger) {
  // With no rally task the map stays where it is.
  if (const auto troop = RallyTroopsRecord(troopsId, initiateXy, groups)) {
    Show(*troop, menuTrigger, false);
  }
}

void JumpToOtherTroops(const AlertInfo& alert, const proto::GetAlertDetailResp& detail) {
  // An alert's march is shown in whatever kingdom the open scene has, and with its menu.
  Show(OtherTroopsRecord(alert, detail), true, true);
}

void JumpToMyTroops(const proto::Troops& troops, bool menuTrigger) {
  // The player's own troops are shown on the map of the city's kingdom, so a scene of another
  // kingdom is left first.
  Show(MyTroopsRecord(troops), menuTrigger, false);
}

}  // namespace torvane::WorldCommon
