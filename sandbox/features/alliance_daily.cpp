// The alliance's daily task: a task of the day drawn at the first look each day, a second one
// drawn for diamonds and taken or left, the vortex energy that finished tasks bring, and the
// vortex summoned with it, with the log of both.
#include <string>

#include "config/tables/constants.h"
#include "config/tables/unions.h"
#include "proto/union_cooperation.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/alliance_daily.h"

namespace torvane::sandbox {
namespace {

constexpr int32_t kVortexLife = 2 * 60 * 60;
constexpr size_t kMostLogs = 30;

std::string Draw(Player& player, const std::string& other) {
  auto tasks = player.Table<config::UnionDaily>().Keys();
  std::erase(tasks, other);
  Require(!tasks.empty());
  return player.Dice().Pick(tasks);
}

void Log(Player& player, proto::VortexLog log) {
  log.name = player.One<proto::User>()->name;
  log.time = player.Now();
  auto& logs = player.Kept<proto::VortexLog>("vortexLogs");
  logs.Add(log);
  while (logs.All().size() > kMostLogs) logs.Remove(logs.All().front());
}

void Refresh(Player& player, const proto::refreshUnionDailyReq& request) {
  Require(player.One<proto::User>()->unionId > 0);
  const auto daily = player.One<proto::UnionDaily>();
  if (daily->refreshDay != player.Today()) {
    daily->tid = Draw(player, daily->tid);
    daily->point = 0;
    daily->refreshDay = player.Today();
    daily->secondRefreshTid.clear();
  }
  if (!request.secondRefresh) return;
  Require(daily->secondRefreshTid.empty());
  player.PayDiamonds(player.Table<config::Constants>().RefreshUnionDailyDiamond);
  daily->secondRefreshTid = Draw(player, daily->tid);
}

void CompleteSecondRefresh(Player& player, const proto::CompleteSecondRefreshUnionDailyReq&) {
  const auto daily = player.One<proto::UnionDaily>();
  Require(!daily->secondRefreshTid.empty() && daily->tid != daily->secondRefreshTid);
  Log(player, {.type = proto::VortexLog::VortexLogType::TYPE_REFRESH,
               .fromTid = daily->tid,
               .toTid = daily->secondRefreshTid});
  daily->tid = daily->secondRefreshTid;
  daily->point = 0;
}

void Summon(Player& player, const proto::summonVortexReq& request) {
  const auto daily = player.One<proto::UnionDaily>();
  const int need = player.Table<config::Constants>().SummonVortexPoint;
  Require(daily->summonPoint >= need, RetCode::FAIL);
  for (const auto& vortex : player.All<proto::Vortex>()) {
    Require(vortex->disappearTime <= player.Now(), RetCode::FAIL);
  }
  player.Clear<proto::Vortex>();
  player.Add(proto::Vortex{
      .xy = request.xy, .kingdom = request.kingdom, .disappearTime = player.Now() + kVortexLife});
  daily->summonPoint -= need;
  Log(player, {.type = proto::VortexLog::VortexLogType::TYPE_SUMMON});
}

proto::GetVortexLogResp Logs(Player& player, const proto::GetVortexLogReq&) {
  proto::GetVortexLogResp reply;
  for (const auto& log : player.Kept<proto::VortexLog>("vortexLogs").All()) {
    reply.vortexLogs.push_back(log);
  }
  return reply;
}

// The hunt of the day counts the monsters that a member slays on the map.
void CountDeed(Player& player, const Deed& deed) {
  if (deed.kind == "monster" && player.One<proto::User>()->unionId > 0) {
    AddDailyPoints(player, player.Table<config::UnionDailyIds>().HitMonsterId, deed.amount);
  }
}

}  // namespace

// A finished task brings its vortex energy; the alliance's other members push it on too.
void AddDailyPoints(Player& player, const std::string& task, int64_t points) {
  const auto daily = player.One<proto::UnionDaily>();
  if (daily->tid != task || daily->refreshDay != player.Today()) return;
  const auto row = player.Table<config::UnionDaily>().Find(task);
  if (!row) return;
  const bool unfinished = daily->point < row->FinishPoint;
  daily->point += points;
  if (unfinished && daily->point >= row->FinishPoint) daily->summonPoint += row->VortexPoint;
}

void RegisterAllianceDaily(Feature& feature) {
  feature.OnDeed(CountDeed);
  feature.On(MsgId::ID_REFRESH_UNION_DAILY, Refresh);
  feature.On(MsgId::ID_COMPLETE_SECOND_REFRESH_UNION_DAILY, CompleteSecondRefresh);
  feature.On(MsgId::ID_SUMMON_VORTEX, Summon);
  feature.On(MsgId::ID_GET_VORTEX_LOG, Logs);
}

}  // namespace torvane::sandbox
