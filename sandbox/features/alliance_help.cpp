// Help between the members of the player's alliance: the player asks for help on a building,
// research or healing job and the members answer; the player helps theirs and earns alliance
// coins, up to a limit a day. Each help shortens the job by a share of its time.
#include <algorithm>
#include <string>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "proto/union_cooperation.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/alliance_daily.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using Help = proto::UnionHelp;
using Queue = proto::AskUnionHelpReq::QueueType;

// How many members may help one job.
constexpr int kMaxHelps = 10;

// helpUids is one comma-separated text of uids, so the number of helps is the length of that list
// and needs no count of its own.
int HelpCount(const Help& help) { return static_cast<int>(CommaList(help.helpUids).size()); }

// The cut is a share of the job's whole original length, not of the time left, and at least 60
// seconds. With a rate of 0.01, a job of 10,800 seconds loses 108, while one of 3,600 would lose
// 36 and so loses 60.
template <class Job>
void Shorten(Player& player, Job& job) {
  const double rate = player.Table<config::Constants>().UnionHelpTimeReduceRate;
  const int64_t total = int64_t{job.originalEndTime} - job.stateStartTime;
  player.SpeedUpJob(job, std::max<int64_t>(60, static_cast<int64_t>(total * rate)));
}

// Shortens the player's job that the request is for; false when the job has ended.
bool ShortenJob(Player& player, const Help& help) {
  // Buildings and technologies keep their records when idle, so their state has to be checked as
  // well. A healing record has no such check: finding it is enough.
  switch (help.queueType) {
    case Help::QueueType::QUEUE_TYPE_BUILDING:
      if (const auto building = player.Find<proto::Building>(help.queueId);
          building && building->state != proto::Building::BuildingState::STATE_NORMAL) {
        Shorten(player, *building);
        return true;
      }
      return false;
    case Help::QueueType::QUEUE_TYPE_TECHNOLOGY:
      if (const auto technology = player.Find<proto::Technology>(help.queueId);
          technology && technology->state == proto::Technology::TechnologyState::STATE_UPGRADING) {
        Shorten(player, *technology);
        return true;
      }
      return false;
    default:
      if (const auto heal = player.Find<proto::SoldierHeal>(help.queueId)) {
        Shorten(player, *heal);
        return true;
      }
      return false;
  }
}

// Opens a request for one job. The job keeps the request's id in helpId, and a job whose helpId is
// not 0 is refused, so it can't have two requests.
void Ask(Player& player, const proto::AskUnionHelpReq& request) {
  const auto user = player.One<proto::User>();
  Require(user->unionId > 0, RetCode::FAIL);
  // The cast carries the bare number across, so the two QueueType enums must keep the same values.
  Help help{.uid = player.Uid(),
            .queueType = static_cast<Help::QueueType>(request.queueType),
            .queueId = request.queueId,
            .maxHelpNumber = kMaxHelps};
  switch (request.queueType) {
    case Queue::QUEUE_TYPE_BUILDING: {
      const auto building = player.Get<proto::Building>(request.queueId);
      Require(building->state != proto::Building::BuildingState::STATE_NORMAL &&
              building->helpId == 0);
      help.hashId = building->bid;
      // The level the job leads to: 5 for a building now at level 4.
      help.hashDistLevel = building->level + 1;
      // The same new id goes on the job and on the request; Withdraw later uses the job's copy to
      // find the request.
      building->helpId = help.id = player.NewId();
      break;
    }
    case Queue::QUEUE_TYPE_TECHNOLOGY: {
      const auto technology = player.Get<proto::Technology>(request.queueId);
      Require(technology->state == proto::Technology::TechnologyState::STATE_UPGRADING &&
              technology->helpId == 0);
      help.hashId = technology->tid;
      help.hashDistLevel = technology->level + 1;
      technology->helpId = help.id = player.NewId();
      break;
    }
    case Queue::QUEUE_TYPE_HEAL: {
      const auto heal = player.Get<proto::SoldierHeal>(request.queueId);
      // A healing job has no state or level to check or show, so hashId and hashDistLevel stay at
      // their defaults.
      Require(heal->helpId == 0);
      heal->helpId = help.id = player.NewId();
      break;
    }
  }
  player.Add(help);
}

// The player answers other members' requests. This marks the requests and rewards the player, but
// shortens no job; ShortenJob works on the player's own jobs and is used by HelpThePlayer.
void DoHelp(Player& player, const proto::DoUnionHelpReq& request) {
  Require(!request.helpIds.empty());
  const std::string me = ToText(player.Uid());
  const auto& rules = player.Table<config::Constants>();
  const auto log = player.One<proto::UserHelpLog>();
  // On a new day the whole log is replaced, which also puts the coins earned back to their
  // default.
  if (log->helpDay != player.Today()) *log = proto::UserHelpLog{.helpDay = player.Today()};
  for (const int64_t id : request.helpIds) {
    const auto help = player.Find<Help>(id);
    // Requests that are gone, the player's own, or already helped are passed over rather than
    // failed, so one outdated id does not stop the others in the same message.
    if (!help || help->uid == player.Uid()) continue;
    auto helpers = CommaList(help->helpUids);
    if (std::ranges::find(helpers, me) != helpers.end()) continue;
    helpers.push_back(me);
    help->helpUids = Join(helpers, ",");
    // Pays what is left of the day's limit, up to the normal reward. With a limit of 1,000 and a
    // reward of 20, a player at 990 gets 10, and one at 1,000 gets 0. The clamp needs a reward
    // that is not negative.
    const int paid =
        std::clamp(rules.UnionHelpUnionCoinsLimit - log->unionCoins, 0, rules.UnionHelpUnionCoins);
    if (paid > 0) {
      player.Give(player.Table<config::ResourceIds>().UnionCoinsId, paid);
      log->unionCoins += paid;
    }
    // The daily points and the announcement come with each help that counts, even when the coin
    // limit leaves nothing to pay.
    AddDailyPoints(player, player.Table<config::UnionDailyIds>().HelpId, 1);
    player.Announce({"help", ToText(help->uid), 1});
    // The count includes the help just added, so the request goes with the help that fills it.
    if (HelpCount(*help) >= help->maxHelpNumber) player.Remove(help);
  }
}

// A member of the player's alliance helps one of the player's requests, and says so.
bool HelpThePlayer(Resident& resident) {
  // Gives at most one help per call, on the first request this resident has not yet helped, and
  // returns true only when a job was shortened.
  const auto ours = resident.kingdom.PlayersUnion();
  if (!ours || resident.player.One<proto::User>()->unionId != ours->unionId) return false;
  const std::string helper = ToText(resident.lord->uid);
  for (const auto& help : resident.player.All<Help>()) {
    // The stored requests include those of other members, which are not for residents to answer
    // here.
    if (help->uid != resident.player.Uid()) continue;
    auto helpers = CommaList(help->helpUids);
    if (std::ranges::find(helpers, helper) != helpers.end()) continue;
    // The job is shortened before the helper is written down, so a request whose job has ended
    // gains no helper and is removed instead.
    if (!ShortenJob(resident.player, *help)) {
      resident.player.Remove(help);
      return false;
    }
    helpers.push_back(helper);
    help->helpUids = Join(helpers, ",");
    // Removing a full request leaves helpId set on the job, so Ask refuses a second request for
    // that job until it ends.
    if (HelpCount(*help) >= help->maxHelpNumber) resident.player.Remove(help);
    resident.Push(MsgId::ID_UNION_HELP_NOTIFY,
                  proto::UnionHelpNotify{.helperName = resident.lord->userName});
    return true;
  }
  return false;
}

// A job that ends takes its request with it.
void Withdraw(Player& player, int64_t helpId) {
  // 0 means the job had no request. A missing record is normal too, as a request that had all its
  // helps is already removed.
  if (helpId == 0) return;
  if (const auto help = player.Find<Help>(helpId)) player.Remove(help);
}

}  // namespace

void RegisterAllianceHelp(Feature& feature) {
  feature.On(MsgId::ID_ASK_UNION_HELP, Ask);
  feature.On(MsgId::ID_DO_UNION_HELP, DoHelp);
  // The id is taken from the record as it was before the change, since a deleted building has no
  // later record. Clearing helpId on one that remains lets its next job ask for help again.
  feature.OnChange<proto::Building>(
      [](Player& player, const proto::Building* before, const proto::Building* after) {
        if (before && before->helpId != 0 &&
            (!after || after->state == proto::Building::BuildingState::STATE_NORMAL)) {
          Withdraw(player, before->helpId);
          if (const auto building = after ? player.Find<proto::Building>(after->id) : nullptr) {
            building->helpId = 0;
          }
        }
      });
  // The same for research, where leaving the upgrading state ends the job.
  feature.OnChange<proto::Technology>(
      [](Player& player, const proto::Technology* before, const proto::Technology* after) {
        if (before && before->helpId != 0 &&
            (!after || after->state != proto::Technology::TechnologyState::STATE_UPGRADING)) {
          Withdraw(player, before->helpId);
          if (const auto technology = after ? player.Find<proto::Technology>(after->id) : nullptr) {
            technology->helpId = 0;
          }
        }
      });
  // A healing job ends by losing its record, so there is no helpId left to clear.
  feature.OnChange<proto::SoldierHeal>(
      [](Player& player, const proto::SoldierHeal* before, const proto::SoldierHeal* after) {
        if (before && !after) Withdraw(player, before->helpId);
      });
  AddActs(feature, {{"help-back", 3 * kMinute, Who::Ally, &HelpThePlayer}});
}

}  // namespace torvane::sandbox
