// The fixed buildings: their locks, what waits in them, and what they open.
#include <algorithm>
#include <optional>

#include "base/text.h"
#include "city/buildings/building_status.h"
#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/quests.h"
#include "data/local_cache.h"
#include "proto/login.h"
#include "rules/arena_common.h"
#include "rules/building_common.h"
#include "rules/lists.h"
#include "rules/role_common.h"
#include "rules/role_hud.h"
#include "ui/scene_switch.h"
#include "ui/screen.h"

namespace torvane::city {
namespace {

using GameUtils::TodayUTC;
using Kind = StatusSign::Kind;
using std::ranges::any_of;

// Passing this stage of the campaign opens the hidden cave.
constexpr int kUnlockChallengeStage = 33020010;
// Below this castle level the advanced call does not count as free in HasFreeSummon.
constexpr int kAdvanceCallCastleLevel = 4;

// The sum is made in 64 bits so that a late start plus a long cool-down cannot overflow. The
// comparison is strict: with start 1000 and coolDown 60 it is still false at 1060 and true from
// 1061.
bool HasCooledDown(int32_t start, int coolDown) {
  return int64_t{start} + coolDown < GameUtils::NowUTC();
}

// The config::CastleUnlock row that opens the building, or "".
std::string UnlockIdOf(const std::string& bid) {
  const auto& kinds = Config::BuildingIds();
  const auto& unlocks = Config::CastleUnlockIds();
  if (bid == kinds.SummonId) return unlocks.OpenSummonId;
  if (bid == kinds.MarketId) return unlocks.OpenMarketId;
  if (bid == kinds.DragonCaveId) return unlocks.OpenDragonCaveId;
  if (bid == kinds.EvilCaveId) return unlocks.OpenEvilCaveId;
  if (bid == kinds.ActivityCenterId) return unlocks.OpenPubId;
  if (bid == kinds.ArenaId) return unlocks.OpenColosseumId;
  return "";
}

// No value means that the building is open. The hidden cave depends on campaign progress, the
// others on the castle level. A building without an unlock id is open from the start, whereas an
// id whose row is missing from the config stays locked, with level 0.
std::optional<BuildingStatus> LockOf(const std::string& bid) {
  // A stage that does not parse counts as 0 and keeps the cave locked.
  if (bid == Config::BuildingIds().HiddenCaveId &&
      ParseLong(Data::UserChallengeLog()->stage).value_or(0) < kUnlockChallengeStage) {
    return BuildingStatus{.state = BuildingState::LOCK};
  }
  const std::string unlockId = UnlockIdOf(bid);
  if (unlockId.empty()) return std::nullopt;
  const auto unlock = Config::CastleUnlockHash().Find(unlockId);
  if (unlock && BuildingCommon::CastleLevel() >= unlock->UnlockLevel) return std::nullopt;
  return BuildingStatus{.state = BuildingState::LOCK,
                        .unlockLevel = unlock ? unlock->UnlockLevel : 0};
}

// The event, while today's offer has yet to be taken.
Ptr<proto::ConfigEvent> PendingLoginOffer() {
  // The loginOffer flag holds only for its recordDay, so a flag left from an earlier day does not
  // hide today's offer.
  const auto log = Data::DailyLog();
  if (log->recordDay == TodayUTC() && log->loginOffer) return nullptr;
  return Inst<LocalCache>().GetUserConfigEvent(Config::ConfigEventIds().DailyLoginOfferId);
}

BuildingStatus Collectable(StatusSign sign) {
  return {.state = BuildingState::COLLECTABLE, .sign = std::move(sign)};
}

BuildingStatus CountdownTo(int32_t end) {
  return {.state = BuildingState::TIMETICK, .stateEndTime = end};
}

// `notice` is the name of a status, or "".
BuildingStatus Idle(const std::string& notice) {
  return {.state = BuildingState::IDLE,
          .sign = {notice.empty() ? Kind::None : Kind::Status, notice}};
}

// The daily login offer goes before the timed online reward, so the countdown shows only once no
// offer is pending. OpenStaticFunction tests the offer first as well, which keeps the tap in line
// with the bubble.
BuildingStatus OnlineRewardStatus() {
  if (const auto offer = PendingLoginOffer()) {
    // The goods id is the part before the first comma: "g7,3" gives "g7". Without a comma, find
    // returns npos and substr takes the whole string.
    const std::string gid = offer->params.substr(0, offer->params.find(','));
    if (Config::GoodsHash().Contains(gid)) return Collectable({Kind::Goods, gid});
    return Collectable({Kind::Status, "loginReward"});
  }
  // A due time of 0 means that no reward is being counted down. The state is LOCK, but ExplainLock
  // stays silent for this building and the panel draws no lock on it.
  const int32_t due = Data::UserPersonalData()->onlineReceiveTime;
  if (due == 0) return {.state = BuildingState::LOCK};
  return due <= GameUtils::NowUTC() ? Collectable({Kind::Status, "reward"}) : CountdownTo(due);
}

// A finished box outranks a running one, whose countdown outranks the mark for boxes that are not
// being opened. With one box done and another still running, the building is therefore
// collectable.
BuildingStatus RelicStatus() {
  const auto opening = Where(Data::BarbarianGoodss(), [](const auto& box) {
    return box->state == proto::BarbarianGoods::StateType::STATE_OPENING;
  });
  if (any_of(opening, [](const auto& box) { return box->stateEndTime <= GameUtils::NowUTC(); })) {
    const auto event =
        Inst<LocalCache>().GetUserConfigEvent(Config::ConfigEventIds().BarbarianGoodsId);
    // An event with params supplies the name of the status itself; otherwise the default name is
    // used.
    const bool themed = event && !event->params.empty();
    return Collectable({Kind::Status, themed ? event->params : "barbarianGoods"});
  }
  if (!opening.empty()) return CountdownTo(opening.front()->stateEndTime);
  return Idle(Data::BarbarianGoodss().empty() ? "" : "exclamatoryMark");
}

// The count of attacks belongs to freeAttackDay. On another day it is out of date, so a free
// attack is there whatever the count says.
bool HasFreeDragonAttack() {
  const auto log = Data::EvilDragonLog();
  return log->freeAttackDay != TodayUTC() ||
         log->freeAttackTimes < Config::Constants().EvilDragonFreeTimes;
}

// Any of three grounds is enough: no normal call recorded today, a normal call left with its
// cool-down over, or the advanced call's cool-down over. The day is tested first because
// normalCallTimes counts for normalCallDay alone.
bool HasFreeSummon() {
  const auto log = Data::HeroCallLog();
  const auto& constants = Config::Constants();
  if (log->normalCallDay != TodayUTC()) return true;
  if (log->normalCallTimes < constants.NormalCallTimes &&
      HasCooledDown(log->coolDownStartTime, constants.NormalCallCoolDown)) {
    return true;
  }
  // A cool-down of 0 or less in the config switches this ground off; without the test it would
  // count as long past.
  return constants.AdvanceCallCoolDown > 0 &&
         BuildingCommon::CastleLevel() >= kAdvanceCallCastleLevel &&
         HasCooledDown(log->advanceCoolDownStartTime, constants.AdvanceCallCoolDown);
}

// The building has room for one notice, so the order here is the priority: signing in, then the
// free wheel turn, then the card.
std::string GovernCenterNotice() {
  const auto personal = Data::UserPersonalData();
  if (personal->signDay != TodayUTC()) return "sign";
  // Despite its name, the flag says that the free turn is still there.
  if (personal->wheelFreePlayed || personal->wheelRefreshDay != TodayUTC()) return "freeLuckyWheel";
  if (RoleCommon::RedDot4Shop(Config::PurchaseCategoryIds().SupplyDepotId)) return "monthCardClaim";
  return "";
}

// A task counts once its end time has passed, or even before that if its row asks for less than
// one diamond to complete it. Tasks without an end time are skipped, and a task whose row is
// missing goes by the time alone.
bool HasTavernTaskToCollect() {
  return any_of(Data::PubTasks(), [](const auto& task) {
    if (task->endTime < 1) return false;
    const auto row = Config::PubTaskHash().Find(task->tid);
    return task->endTime < GameUtils::NowUTC() || (row && row->CompleteDiamond < 1);
  });
}

bool HasMarketNews() {
  const auto log = Data::MarketRefreshLog();
  const auto& constants = Config::Constants();
  // A start of 0 would pass HasCooledDown at once, so it is ruled out first.
  const auto canRefresh = [](int32_t start, int coolDown) {
    return start > 0 && HasCooledDown(start, coolDown);
  };
  return any_of(Data::Markets(), [](const auto& offer) { return !offer->sold; }) ||
         canRefresh(log->coolDownStartTime, constants.RefreshMarketCoolDown) ||
         canRefresh(log->advanceCoolDownStartTime, constants.RefreshAdvanceMarketCoolDown);
}

bool HasArenaNews() {
  return Data::Colosseum()->entries > 0 || ArenaCommon::GetTotalRankAward() > 0 ||
         Inst<LocalCache>().UnReadArenaBattleLog > 0;
}

}  // namespace

// The lock is tested before everything else, so a locked building shows no news. The buildings
// with their own notice come next, and all the rest share the exclamation mark or show nothing. An
// evil cave or a summon building with nothing free falls through to that last line and stays
// plain.
BuildingStatus StatusOfStatic(const std::string& bid) {
  const auto& kinds = Config::BuildingIds();
  if (const auto lock = LockOf(bid)) return *lock;
  if (bid == kinds.OnlineRewardId) return OnlineRewardStatus();
  if (bid == kinds.RelicId) return RelicStatus();
  if (bid == kinds.GovernCenterId) return Idle(GovernCenterNotice());
  if (bid == kinds.EvilCaveId && HasFreeDragonAttack()) return Idle("evilDragonShow");
  if (bid == kinds.SummonId && HasFreeSummon()) return Idle("recruitable");
  const bool hasNews = (bid == kinds.ActivityCenterId && HasTavernTaskToCollect()) ||
                       (bid == kinds.MarketId && HasMarketNews()) ||
                       (bid == kinds.ArenaId && HasArenaNews());
  return Idle(hasNews ? "exclamatoryMark" : "");
}

// The texts differ because the locks do: the hidden cave names a chapter and a stage, the others a
// castle level.
void ExplainLock(const std::string& bid, int unlockLevel) {
  const auto& kinds = Config::BuildingIds();
  if (bid == kinds.OnlineRewardId) return;
  if (bid == kinds.HiddenCaveId) {
    const auto stage = Config::ChallengeStageHash()[std::to_string(kUnlockChallengeStage)];
    Tips(MessageKey::BuildingInfoWorld_challengeUnlock, TIPSICON::ALERT,
         Config::ChallengeChapterHash()[stage->Chapter]->Name, stage->Name);
  } else if (bid == kinds.ArenaId && !Config::CastleUnlockHash().Contains(UnlockIdOf(bid))) {
    // Without a row LockOf has reported level 0, so there is no real level to name.
    Tips(MessageKey::Common_comingSoon);
  } else {
    Tips(MessageKey::BuildingInfoWorld_castleUnlock, TIPSICON::ALERT, unlockLevel);
  }
}

// HitStatic comes here for buildings whose row has no MenuFunc. A bid that no branch knows does
// nothing.
void OpenStaticFunction(const std::string& bid) {
  const auto& kinds = Config::BuildingIds();
  if (bid == kinds.SummonId) {
    OpenFull(ViewId::SummonView);
  } else if (bid == kinds.MarketId) {
    OpenFull(ViewId::MarketView);
  } else if (bid == kinds.EvilCaveId) {
    UICommon::GotoDragonCave();
  } else if (bid == kinds.ActivityCenterId) {
    // LockOf lets a building with an empty unlock id through, so the row is looked up again before
    // the tavern opens.
    if (!Config::CastleUnlockHash().Contains(UnlockIdOf(bid))) {
      return Tips(MessageKey::Common_comingSoon);
    }
    OpenFull(ViewId::TavernView);
  } else if (bid == kinds.RelicId) {
    OpenFull(ViewId::BarbarianGoodsView);
  } else if (bid == kinds.OnlineRewardId) {
    if (PendingLoginOffer()) return SendCommand(CommandType::GET_DAILY_LOGIN_OFFER);
    OpenWindow(ViewId::OnlineRewardView);
  } else if (bid == kinds.RankId) {
    // LockOf knows nothing of this level, so the building shows no lock and the tap has to explain
    // the refusal.
    if (BuildingCommon::CastleLevel() < BuildingCommon::RANK_OPEN_CASTLE_LEVEL) {
      return Tips(MessageKey::Rankinfo_openTip);
    }
    OpenFull(ViewId::RankInfoView);
  } else if (bid == kinds.HiddenCaveId) {
    // An end time above 0 means that a shelter is recorded, and its own view opens; otherwise the
    // player first chooses how long.
    const bool sheltering = Data::Shelter()->endTime > 0;
    sheltering ? OpenFull(ViewId::ShelteringView) : OpenWindow(ViewId::ShelterTimeChooseView);
  } else if (bid == kinds.ArenaId) {
    OpenFull(ViewId::ArenaMainView);
  } else if (bid == kinds.PowerChestId) {
    OpenFull(ViewId::PowerChestView);
  }
}

}  // namespace torvane::city
