// The warehouse's treasures: fragments fused into a treasure that waits on the map near the city,
// a dig that the player's troops make there and may speed up, and fragments levelled up by chance.
#include <algorithm>

#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "config/tables/mail.h"
#include "proto/city_records.h"
#include "proto/map.h"
#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "proto/military_records.h"
#include "proto/treasure.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/treasures.h"
#include "sandbox/goods.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using State = proto::Troops::TroopState;
using Task = proto::Troops::TroopTask;

constexpr int32_t kHour = 60 * 60;
// Life of a treasure on the map, in seconds. FindTreasure adds it to get the disappearing time,
// and the detail and info replies subtract it again to recover the start.
constexpr int32_t kTreasureLife = 24 * kHour;
// Runs Dug when it fires; it is keyed by the id of the troops, not of the treasure.
constexpr char kDigTimer[] = "treasure-dig";
// The march's own timer, which takes the troops home once the dig is done.
constexpr char kLegTimer[] = "march-leg";

// How many treasures the player may hold at once, from the highest warehouse. Level 1 reads row 0;
// no warehouse, or a level beyond the table, gives zero, which makes Fuse refuse.
int TotalQueues(Player& player) {
  const int level = player.HighestLevel(player.Table<config::BuildingIds>().WarehouseId);
  const auto& rows = player.Table<config::WarehouseUpgrade>();
  if (level < 1 || level > rows.size()) return 0;
  return rows[level - 1]->TreasureQueueNum;
}

// The troops now digging this treasure, or null. The stored troopsId alone proves nothing, because
// LeaveDig does not clear it: the troops may be gone or have moved on to another task, hence the
// lookup and the task test.
Ptr<proto::Troops> Digger(Player& player, const proto::Treasure& treasure) {
  if (treasure.troopsId == 0) return nullptr;
  const auto troop = player.Find<proto::Troops>(treasure.troopsId);
  return troop && troop->task == Task::TASK_DIGG ? troop : nullptr;
}

// The times have two meanings. While troops are digging on the spot they describe the dig;
// otherwise they span the treasure's life on the map. A treasure that disappears at 100000 then
// reports a start of 13600.
proto::TreasureDetail Detail(Player& player, const proto::Treasure& treasure) {
  proto::TreasureDetail detail{.treasureId = treasure.id};
  if (const auto troop = Digger(player, treasure); troop && troop->state == State::STATE_STAY) {
    detail.digging = true;
    detail.startTime = troop->startTime;
    detail.endTime = troop->endTime;
    detail.originalEndTime = troop->originalEndTime;
  } else {
    detail.startTime = treasure.disappearTime - kTreasureLife;
    detail.endTime = detail.originalEndTime = treasure.disappearTime;
  }
  return detail;
}

proto::FuseTreasureResp Fuse(Player& player, const proto::FuseTreasureReq& request) {
  // Treasures being dug still count here, as a record is removed only when its dig is done.
  Require(static_cast<int>(player.All<proto::Treasure>().size()) < TotalQueues(player),
          RetCode::TREASURE_QUEUE_FULL);
  const auto fragment = player.Get<proto::TreasureFragment>(request.fragmentId);
  const auto row = player.Table<config::Treasure>().Find(fragment->tid);
  // A fragment whose kind has no row in the table is refused with the same code as too few
  // fragments.
  Require(row && fragment->number >= row->FragmentNumber, RetCode::TREASURE_FRAGMENT_SHORTAGE);
  fragment->number -= row->FragmentNumber;
  return {.treasure = FindTreasure(player, row->Id)};
}

// Takes `seconds` off the dig of the troops, and ends it when nothing is left.
void Hasten(Player& player, int64_t troopsId, int64_t seconds) {
  const auto troop = player.Get<proto::Troops>(troopsId);
  // Only a dig in progress can be shortened, not troops that have another task or state.
  Require(troop->task == Task::TASK_DIGG && troop->state == State::STATE_STAY);
  // The end never moves into the past: taking 3600 seconds off a dig with 3000 left ends it now.
  // originalEndTime is left alone, so replies can still show the unshortened end.
  troop->endTime = static_cast<int32_t>(std::max<int64_t>(player.Now(), troop->endTime - seconds));
  // The dig and the march share one end time, so both timers are set again. With only one moved,
  // the troops would go home at a different time from the dig's end.
  player.StartTimer(kLegTimer, troop->id, troop->endTime);
  player.StartTimer(kDigTimer, troop->id, troop->endTime);
}

// The dig is done: the treasure is the player's, and the troops go home.
void Dug(Player& player, int64_t troopsId) {
  for (const auto& treasure : player.All<proto::Treasure>()) {
    // The timer knows only the troops, so their treasure is found by the troopsId that Dig stored.
    // If no treasure carries it, nothing happens.
    if (treasure->troopsId != troopsId) continue;
    player.Add(proto::TreasureLog{.id = player.NewId(),
                                  .tid = treasure->tid,
                                  .type = proto::TreasureLog::LogType::TYPE_DUG,
                                  .xy = treasure->xy,
                                  .time = player.Now()});
    Kingdom home(player);
    auto& shelf = home.Kept<proto::WorldTreasure>();
    // The treasure on the kingdom's shelf has the same id as the player's record. It may already
    // be gone, and the reward is still given then.
    if (const auto shown = shelf.Find(treasure->id)) {
      shelf.Remove(shown);
      // Clients are told to clear the tile only when the player is live and the kingdom is being
      // watched.
      if (IsLive(player) && home.IsWatched()) {
        player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                    proto::MapElementNotify{.removeXys = {treasure->xy}, .kingdom = home.Id()});
      }
    }
    // What it held waits in a mail that names the treasure.
    FileSystemMail(player, player.Table<config::SystemMailIds>().DigTreasureId,
                   "MTreasure." + treasure->tid,
                   {MakePtr(proto::ThingInfo{
                       .tid = player.Table<config::ResourceIds>().GoldDiamondId, .number = 50})});
    // Comes last because the log, the map notice and the mail all read the treasure's fields.
    // Returning right away also avoids going on through a list that has just changed.
    player.Remove(treasure);
    return;
  }
}

}  // namespace

// Creates a treasure as two records: the player's own, and one on the kingdom's shelf that the map
// shows. Both must be kept in step, since Dug, ShowDigger and the info request go from one to the
// other.
Ptr<proto::Treasure> FindTreasure(Player& player, const std::string& tid) {
  Kingdom home(player);
  const auto place = home.FreeNear(player.One<proto::City>()->xy, 1, 12);
  // Without a free place near the city this stops before either record is added.
  Require(place.has_value());
  const auto treasure = player.Add(proto::Treasure{.id = player.NewId(),
                                                   .kingdom = home.Id(),
                                                   .xy = *place,
                                                   .tid = tid,
                                                   .disappearTime = player.Now() + kTreasureLife});
  // The shared id is the only link between the two records, and the end time is copied so that
  // both expire together.
  home.Kept<proto::WorldTreasure>().Add(proto::WorldTreasure{.id = treasure->id,
                                                             .uid = player.Uid(),
                                                             .xy = treasure->xy,
                                                             .tid = tid,
                                                             .endTime = treasure->disappearTime});
  return treasure;
}

void RegisterTreasures(Feature& feature) {
  feature.SeedLord([](Player& player) {
    player.Give("35000001", 14);
    player.Give("35000002", 5);
  });

  feature.On(MsgId::ID_FUSE_TREASURE, Fuse);

  feature.On(MsgId::ID_GET_TREASURE_DETAIL,
             [](Player& player, const proto::GetTreasureDetailReq& request) {
               proto::GetTreasureDetailResp reply;
               for (const int64_t id : request.treasureId) {
                 // Ids that are not the player's treasures are skipped, so the reply can be
                 // shorter than the request; each detail carries its treasureId to match them up.
                 if (const auto treasure = player.Find<proto::Treasure>(id)) {
                   reply.treasureDetails.push_back(MakePtr(Detail(player, *treasure)));
                 }
               }
               return reply;
             });

  // This request and the next both end in Hasten and differ in where the seconds come from: goods
  // the player names here, a purchase there.
  feature.On(MsgId::ID_SPEED_UP_DIG_TREASURE,
             [](Player& player, const proto::SpeedUpDigTreasureReq& request) {
               Hasten(player, request.troopsId,
                      UseSpeedUp(player, request.goodsId, request.number, "digTreasureSpeedup"));
             });
  feature.On(MsgId::ID_SPEED_UP_DIG_TREASURE_WITH_BUY,
             [](Player& player, const proto::SpeedUpDigTreasureWithBuyReq& request) {
               Hasten(player, request.troopsId,
                      BuySpeedUp(player, request.sid, "digTreasureSpeedup"));
             });
  feature.OnTimer(kDigTimer, &Dug);

  // The chance of the row decides; the fragments move up a level only on success.
  feature.On(
      MsgId::ID_UPGRADE_TREASURE, [](Player& player, const proto::UpgradeTreasureReq& request) {
        const auto fragment = player.Get<proto::TreasureFragment>(request.fragmentId);
        const auto row = player.Table<config::Treasure>().Find(fragment->tid);
        // A kind with no next treasure is the top of its line and cannot be levelled up.
        Require(row && !row->NextTreasure.empty() && fragment->number >= 1);
        // Paid before the roll, so a failed try costs the diamonds but leaves the fragment.
        player.Pay(player.Table<config::ResourceIds>().GoldDiamondId, row->UpgradeNeedGoldDiamond);
        // With a percent of 30, a roll of 29 succeeds and a roll of 30 fails.
        const bool success = player.Dice().Range(0, 100) < row->UpgradePercent;
        if (success) {
          // One fragment of this kind is traded for one of the next, so no stack is needed.
          fragment->number -= 1;
          player.Give(row->NextTreasure, 1);
        }
        return proto::UpgradeTreasureResp{.sucess = success};
      });

  feature.On(MsgId::ID_TREASURE_INFO, [](Player& player, const proto::TreasureInfoReq& request) {
    Kingdom home(player);
    // The lookup goes through the kingdom's shelf and not the player's records, so it also answers
    // for a treasure that is not the player's own.
    const auto shown = home.Kept<proto::WorldTreasure>().Find(request.treasureId);
    Require(shown != nullptr);
    proto::TreasureInfo info{.id = shown->id,
                             .tid = shown->tid,
                             .kingdom = home.Id(),
                             .xy = shown->xy,
                             .endTime = shown->endTime};
    // For the player's own treasure the times come from Detail, so this window and the detail
    // request agree.
    if (const auto own = player.Find<proto::Treasure>(shown->id)) {
      const auto detail = Detail(player, *own);
      info.digging = detail.digging;
      info.startTime = detail.startTime;
      info.endTime = detail.endTime;
      info.originalEndTime = detail.originalEndTime;
      info.troopsId = own->troopsId;
      if (info.digging) {
        // The lord's own march digs it: the window names the lord as the digger.
        info.troopsName = player.One<proto::User>()->name;
        // A lord without an alliance leaves the tag empty.
        if (const auto mine = home.Union(player.One<proto::User>()->unionId)) {
          info.troopsTag = mine->tag;
        }
      }
    } else {
      // For a treasure that is not the player's, the times are simply its life on the map, worked
      // back from its end.
      info.startTime = shown->endTime - kTreasureLife;
      info.originalEndTime = shown->endTime;
    }
    return proto::TreasureInfoResp{.treasureInfo = MakePtr(info)};
  });
}

namespace {

// How long troops dig a treasure.
constexpr int32_t kDigSeconds = 3 * kHour;

// The tile names its digger, so that others see whose troops are there and the lord sees his own.
void ShowDigger(Player& player, const proto::Treasure& treasure, bool digging) {
  Kingdom home(player);
  const auto shown = home.Kept<proto::WorldTreasure>().Find(treasure.id);
  // Nothing to update once the treasure has left the map.
  if (!shown) return;
  const auto user = player.One<proto::User>();
  // Null both when the digger leaves and when the lord has no alliance; either way the id and tag
  // below are cleared.
  const auto alliance = digging ? home.Union(user->unionId) : nullptr;
  // Every digger field is written on each call, so passing false wipes what an earlier call with
  // true had set.
  shown->diggingUid = digging ? player.Uid() : 0;
  shown->unionId = alliance ? alliance->unionId : 0;
  shown->name = digging ? user->name : "";
  shown->tag = alliance ? alliance->tag : "";
  if (IsLive(player) && home.IsWatched()) {
    player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                proto::MapElementNotify{.worldTreasures = {shown}, .kingdom = home.Id()});
  }
}

// The common start of a dig, for troops put there by StartDig and for those that marched. It
// expects the task to be TASK_DIGG already, as Digger and Hasten test for it and this does not set
// it.
void Dig(Player& player, proto::Treasure& treasure, proto::Troops& troop, int32_t seconds) {
  ShowDigger(player, treasure, true);
  troop.state = State::STATE_STAY;
  troop.startTime = player.Now();
  // Both ends start out equal; Hasten later moves endTime alone.
  troop.endTime = troop.originalEndTime = player.Now() + seconds;
  // Digger and Dug find each other's side through this id, so it has to be stored before the timer
  // can fire.
  treasure.troopsId = troop.id;
  player.StartTimer(kDigTimer, troop.id, troop.endTime);
  player.StartTimer(kLegTimer, troop.id, troop.endTime);
}

}  // namespace

// The player's troops start to dig the treasure; a test stands for the march that brings them.
void StartDig(Player& player, int64_t treasureId, int32_t seconds) {
  const auto treasure = player.Get<proto::Treasure>(treasureId);
  // Position and target are both the treasure's tile, so these troops have no way to travel before
  // digging.
  const auto troop = player.Add(proto::Troops{
      .id = player.NewId(), .xy = treasure->xy, .targetXy = treasure->xy, .task = Task::TASK_DIGG});
  Dig(player, *treasure, *troop, seconds);
}

// Takes the digger's name off the tile when troops go. The treasure keeps its troopsId, and Digger
// stops counting it once the troops have another task or are gone.
void LeaveDig(Player& player, const proto::Troops& troop) {
  for (const auto& treasure : player.All<proto::Treasure>()) {
    if (treasure->troopsId == troop.id) ShowDigger(player, *treasure, false);
  }
}

// Returns false, with nothing changed, when the dig cannot begin, so the caller has to decide what
// the troops do next.
bool ArriveToDig(Player& player, proto::Troops& troop) {
  // The search covers the player's own treasures only, matched by the tile the troops marched to.
  const auto treasure = player.Find(&proto::Treasure::xy, troop.targetXy);
  // The moment of disappearing itself already counts as too late.
  if (!treasure || player.Now() >= treasure->disappearTime) return false;
  // An old troopsId does not block the tile; only troops that Digger still finds on a digging task
  // do.
  if (treasure->troopsId != 0 && Digger(player, *treasure)) return false;
  Dig(player, *treasure, troop, kDigSeconds);
  return true;
}

}  // namespace torvane::sandbox
