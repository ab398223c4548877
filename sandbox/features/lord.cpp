// The lord: armour and its presets, talents and their groups, the leader, the blacklist, and the
// captured and killed states, into which a rival resident can put him.
#include <algorithm>
#include <array>

#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "data/talent_levels.h"
#include "proto/account.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/lord.h"
#include "proto/soldier.h"
#include "proto/user_info.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using LeaderState = proto::UserRole::LeaderState;

// What the established lord owns: the Dragonguard weapon and helm worn, the rest of the suit, and
// pieces of other qualities.
constexpr std::array<const char*, 9> kLordsArmour = {"35100001", "35100002", "35100003",
                                                     "35100004", "35100005", "35100006",
                                                     "35100011", "35100012", "35100016"};
constexpr std::array<const char*, 2> kWorn = {"35100001", "35100002"};

// How long a captive waits before he escapes, his ransom, and how long he is then on his way home.
constexpr int32_t kCaptivity = 8 * kHour;
constexpr int32_t kRansom = 5'000;
constexpr int32_t kWayHome = 10 * kMinute;

int TalentLevel(Player& player, const std::string& tid, int group) {
  const auto talent = player.Find(&proto::Talent::talentId, tid);
  return talent ? TalentLevelIn(*talent, group) : 0;
}

int TalentPointsLeft(Player& player, int group) {
  const auto& levels = player.Table<config::UserUpgrade>();
  int left = levels[int64_t{player.One<proto::User>()->level} - 1]->TalentPoint;
  for (const auto& talent : player.All<proto::Talent>()) left -= TalentLevelIn(*talent, group);
  return left;
}

void SetTalentPoint(Player& player, const proto::SetTalentPointReq& request) {
  const auto& talents = player.Table<config::Talent>();
  Require(talents.Contains(request.tid) && request.addPoint >= 1 && request.talentGroup >= 1 &&
          request.talentGroup <= 6);
  const auto row = talents[request.tid];
  if (row->DependTalentLevel) {
    for (const auto& pre : CommaList(row->DependTalent)) {
      Require(TalentLevel(player, pre, request.talentGroup) >= *row->DependTalentLevel);
    }
  }
  Require(TalentPointsLeft(player, request.talentGroup) >= request.addPoint,
          RetCode::TALENT_POINT_SHORTAGE);
  const int top = player.Table<config::TalentUpgrade>()[request.tid].size();
  auto& level =
      TalentLevelIn(*player.Ensure(&proto::Talent::talentId, request.tid), request.talentGroup);
  Require(level + request.addPoint <= top);
  level += request.addPoint;
}

void ResetTalentPoint(Player& player, const proto::ResetTalentPointReq& request) {
  player.Pay(player.Table<config::GoodsIds>().ResetTalentPointGoodsId, 1);
  for (const auto& talent : player.All<proto::Talent>())
    TalentLevelIn(*talent, request.talentGroup) = 0;
}

void ApplyTalent(Player& player, const proto::ApplyTalentReq& request) {
  Require(request.talentGroup >= 1 && request.talentGroup <= 6);
  player.Pay(player.Table<config::GoodsIds>().ResetTalentPointGoodsId, 1);
  player.One<proto::User>()->currentTalentGroup = request.talentGroup;
}

void SetTalentMemoryName(Player& player, const proto::SetTalentMemoryNameReq& request) {
  Require(!request.name.empty() && request.talentGroup >= 1 && request.talentGroup <= 6);
  player.Ensure(&proto::TalentMemory::talentGroup, request.talentGroup)->name = request.name;
}

// Armour.

void Equip(Player& player, const proto::EquipReq& request) {
  const auto piece = player.Get<proto::Armor>(request.armorId);
  const auto row = player.Table<config::Armor>()[piece->aid];
  Require(piece->state == proto::Armor::ArmorState::STATE_NORMAL);
  Require(player.One<proto::User>()->level >= row->UserLevelLimit, RetCode::FAIL);
  for (const auto& other : player.All<proto::Armor>()) {
    if (other->using_ && player.Table<config::Armor>()[other->aid]->Position == row->Position) {
      other->using_ = false;
    }
  }
  piece->using_ = true;
}

void UnEquip(Player& player, const proto::UnEquipReq& request) {
  const auto piece = player.Get<proto::Armor>(request.armorId);
  Require(piece->using_);
  piece->using_ = false;
}

int64_t& PresetSlot(proto::ArmorMemory& preset, const std::string& position) {
  if (position == "weapon") return preset.weaponId;
  if (position == "helmet") return preset.helmetId;
  if (position == "clothes") return preset.clothesId;
  if (position == "boots") return preset.bootsId;
  if (position == "trousers") return preset.trousersId;
  return preset.accessoryId;
}

// Puts on the preset's pieces. A slot whose piece is gone, given up to an upgrade or dismantled,
// or one that could not be put on now, forging or above the lord's level, leaves what is worn
// there, as an empty slot does.
void ApplyArmorMemory(Player& player, const proto::ApplyArmorMemoryReq& request) {
  const auto preset = player.Get<proto::ArmorMemory>(request.memoryId);
  const auto& rows = player.Table<config::Armor>();
  const int32_t level = player.One<proto::User>()->level;
  const auto wearable = [&](int64_t id) {
    const auto piece = id != 0 ? player.Find<proto::Armor>(id) : nullptr;
    return piece && piece->state == proto::Armor::ArmorState::STATE_NORMAL &&
           level >= rows[piece->aid]->UserLevelLimit;
  };
  for (const auto& piece : player.All<proto::Armor>()) {
    const int64_t chosen = PresetSlot(*preset, rows[piece->aid]->Position);
    if (wearable(chosen)) piece->using_ = piece->id == chosen;
  }
}

void ClearArmorMemory(Player& player, const proto::ClearArmorMemoryReq& request) {
  const auto preset = player.Get<proto::ArmorMemory>(request.memoryId);
  player.Pay(player.Table<config::GoodsIds>().ClearEquipmentMemoryGoodsId, 1);
  *preset = {.id = preset->id, .name = preset->name};
}

void SetArmorMemory(Player& player, const proto::SetArmorMemoryReq& request) {
  const auto preset = player.Get<proto::ArmorMemory>(request.memoryId);
  const auto piece = player.Get<proto::Armor>(request.armorId);
  PresetSlot(*preset, player.Table<config::Armor>()[piece->aid]->Position) = piece->id;
}

void SetArmorMemoryName(Player& player, const proto::SetArmorMemoryNameReq& request) {
  Require(!request.name.empty());
  player.Get<proto::ArmorMemory>(request.memoryId)->name = request.name;
}

// The leader and the blacklist.

void SetUserRoleHero(Player& player, const proto::SetUserRoleHeroReq& request) {
  const auto hero = player.Get<proto::Hero>(request.heroId);
  Require(hero->state == proto::Hero::HeroState::STATE_FREE);
  player.One<proto::UserRole>()->leader = hero->hid;
}

void Blacklist(Player& player, const proto::BlacklistedUserReq& request) {
  Require(request.targetUid != player.Uid() &&
          !player.Find(&proto::UserBlacklist::targetUid, request.targetUid));
  player.Add(proto::UserBlacklist{.targetUid = request.targetUid});
}

void Unblacklist(Player& player, const proto::UnBlacklistedUserReq& request) {
  player.Remove(player.Get<proto::UserBlacklist>(request.blacklistId));
}

// Captured and killed.

bool IsCaptured(LeaderState state) {
  return state == LeaderState::LEADER_STATE_ESCAPE_WAIT ||
         state == LeaderState::LEADER_STATE_KILL_WAIT ||
         state == LeaderState::LEADER_STATE_COULD_KILL ||
         state == LeaderState::LEADER_STATE_POISONING;
}

// The captor's castle shows on the map that it holds a prisoner for as long as it holds the lord
// or another resident.
void MarkCaptorsCastle(Player& player, int64_t captor, bool holds) {
  if (captor == 0) return;
  Kingdom home(player);
  holds = holds || !home.HeldBy(captor).empty();
  for (const auto& castle : home.All<proto::WorldCastle>()) {
    if (castle->uid == captor) castle->hasPrisoner = holds;
  }
}

void Free(Player& player) {
  const auto role = player.One<proto::UserRole>();
  MarkCaptorsCastle(player, role->capturedByUid, false);
  *role = {.leader = role->leader, .profileFrame = role->profileFrame};
}

proto::GetSuicideGoodsResp GetSuicideGoods(Player& player, const proto::GetSuicideGoodsReq&) {
  Require(IsCaptured(player.One<proto::UserRole>()->leaderState));
  return {.number = 1};
}

void Die(Player& player) {
  const auto role = player.One<proto::UserRole>();
  MarkCaptorsCastle(player, role->capturedByUid, false);
  const int32_t now = player.Now();
  *role = {.leader = role->leader,
           .leaderState = LeaderState::LEADER_STATE_KILLED,
           .stateStartTime = now,
           .stateEndTime = now + player.Table<config::Constants>().RoleReviveTime,
           .profileFrame = role->profileFrame};
}

void Suicide(Player& player, const proto::SuicideReq&) {
  const auto role = player.One<proto::UserRole>();
  Require(IsCaptured(role->leaderState));
  Require(role->stateEndTime - player.Now() >= player.Table<config::Constants>().RoleSuicideTime);
  player.Pay(player.Table<config::GoodsIds>().SuicideGoodsId, 1);
  Die(player);
}

// The body is a recruit's completion, which the server ignores here.
void CompleteRevive(Player& player, const proto::CompleteRecruitReq&) {
  const auto role = player.One<proto::UserRole>();
  Require(role->leaderState == LeaderState::LEADER_STATE_KILLED);
  if (role->stateEndTime > player.Now()) {
    player.Pay(player.Table<config::GoodsIds>().ReviveGoodsId, 1);
  }
  Free(player);
}

void PayRansom(Player& player, const proto::PayRansomReq&) {
  const auto role = player.One<proto::UserRole>();
  Require(IsCaptured(role->leaderState) && role->ransom > 0);
  const auto city = player.One<proto::City>();
  Require(city->crystal >= role->ransom, RetCode::CRYSTAL_SHORTAGE);
  city->crystal -= role->ransom;
  Free(player);
}

void PostReward(Player& player, const proto::PostRewardReq& request) {
  const auto role = player.One<proto::UserRole>();
  Require(IsCaptured(role->leaderState) && request.crystal > 0);
  const auto city = player.One<proto::City>();
  Require(city->crystal >= request.crystal, RetCode::CRYSTAL_SHORTAGE);
  city->crystal -= request.crystal;
  role->reward += request.crystal;
}

// Another lord's figures are made from his card; the player's own are his record.
proto::LoadUserStatisticsInfoResp LoadUserStatistics(
    Player& player, const proto::LoadUserStatisticsInfoReq& request) {
  if (request.searchUid == player.Uid()) {
    return {.userDataStatistics = MakePtr(*player.One<proto::UserDataStatistics>())};
  }
  const auto lord = Kingdom(player).Lord(request.searchUid);
  Require(lord != nullptr, RetCode::USER_NOT_EXIST);
  const int32_t battles = static_cast<int32_t>(lord->power / 20'000);
  return {.userDataStatistics = MakePtr(proto::UserDataStatistics{
              .troopsKilled = lord->troopsKilled,
              .win = battles * 2 / 3,
              .lose = battles - battles * 2 / 3,
              .winRate = battles > 0 ? 100.f * static_cast<float>(battles * 2 / 3) / battles : 0,
              .troopsLost = lord->power / 40})};
}

// The lords of the home kingdom whose names hold the keyword, any case.
proto::LoadUsersInfoResp SearchUser(Player& player, const proto::SearchUserReq& request) {
  Require(!request.name.empty());
  proto::LoadUsersInfoResp reply;
  for (const auto& lord : Kingdom(player).Lords()) {
    if (ToLower(lord->userName).find(ToLower(request.name)) != std::string::npos) {
      reply.userInfos.push_back(MakePtr(CardOf(*lord)));
    }
  }
  return reply;
}

// A captive whom nobody has ransomed or executed escapes once his time is out and makes his way
// home; home again, he is free. A fallen lord waits for his revival.
void LordStateEnds(Player& player, proto::UserRole& role) {
  if (IsCaptured(role.leaderState)) {
    MarkCaptorsCastle(player, role.capturedByUid, false);
    const int32_t now = player.Now();
    role = {.leader = role.leader,
            .leaderState = LeaderState::LEADER_STATE_BACK,
            .stateStartTime = now,
            .stateEndTime = now + kWayHome,
            .profileFrame = role.profileFrame};
  } else if (role.leaderState == LeaderState::LEADER_STATE_BACK) {
    Free(player);
  }
}

// A rival's troops overran the city and led the lord away.
bool Capture(Resident& resident) {
  const auto role = resident.player.One<proto::UserRole>();
  if (role->leaderState != LeaderState::LEADER_STATE_NORMAL) return false;
  const int32_t now = resident.player.Now();
  role->leaderState = LeaderState::LEADER_STATE_ESCAPE_WAIT;
  role->stateStartTime = now;
  role->stateEndTime = now + kCaptivity;
  role->capturedByUid = resident.lord->uid;
  role->ransom = kRansom;
  role->reward = 0;
  MarkCaptorsCastle(resident.player, resident.lord->uid, true);
  return true;
}

// A rival's troops overran the city of a lord of the player's side (his alliance, or his
// neighbours' before he joins one) and led him away; the rival's castle holds him, whatever
// becomes of the player. Its leader keeps to his own city.
bool CaptureAlly(Resident& resident) {
  Player& player = resident.player;
  const auto ours = resident.kingdom.PlayersUnion();
  if (!ours) return false;
  for (const auto& lord : resident.kingdom.Members(ours->unionId)) {
    if (lord->uid == player.Uid() || lord->uid == ours->leader ||
        resident.kingdom.CaptorOf(lord->uid) != 0) {
      continue;
    }
    resident.kingdom.Hold(lord->uid, resident.lord->uid);
    MarkCaptorsCastle(player, resident.lord->uid, true);
    return true;
  }
  return false;
}

// The captor has his prisoner put to death.
bool Execute(Resident& resident) {
  const auto role = resident.player.One<proto::UserRole>();
  if (!IsCaptured(role->leaderState) || role->capturedByUid != resident.lord->uid) return false;
  Die(resident.player);
  return true;
}

// The record of a lord who has played some months: some fifty battles, most of them won, a few
// lords caught on either side, and carts sent to and taken from others. The arena's figures are
// its own, kept from his first defence on.
void SeedRecord(Player& player) {
  auto record = player.One<proto::UserDataStatistics>();
  constexpr int32_t kWon = 38, kLost = 14;
  record->troopsKilled = 5'840;
  record->win = kWon;
  record->lose = kLost;
  record->winRate = 100.f * kWon / (kWon + kLost);
  record->troopsLost = 2'910;
  record->enemyWounded = 4'125;
  record->troopsHealed = 2'360;
  record->enemyRoleCaptured = 2;
  record->enemyRoleKilled = 1;
  record->roleCaptured = 1;
  record->rewardCollected = 150;
  record->foodSent = 180'000;
  record->woodSent = 120'000;
  record->rockSent = 45'000;
  record->ironSent = 20'000;
  record->foodPlundered = 264'500;
  record->woodPlundered = 231'800;
  record->rockPlundered = 96'300;
  record->ironPlundered = 41'200;
  record->crystalPlundered = 850;
  record->helpSent = 212;
  record->worshiped = 9;
}

}  // namespace

void RegisterLord(Feature& feature) {
  feature.SeedLord([](Player& player) {
    for (const char* aid : kLordsArmour) {
      const bool worn = std::ranges::find(kWorn, std::string_view(aid)) != kWorn.end();
      const int gems = player.Table<config::Armor>()[aid]->GemPosition;
      std::vector<std::string> sockets(gems, "0");
      player.Add(proto::Armor{.aid = aid, .gems = Join(sockets, ","), .using_ = worn});
    }
    for (int preset = 0; preset < 2; ++preset) player.Add(proto::ArmorMemory{});
    player.Give(player.Table<config::GoodsIds>().ResetTalentPointGoodsId, 2);
    player.Give(player.Table<config::GoodsIds>().ReviveGoodsId, 1);
    SeedRecord(player);
  });

  feature.On(MsgId::ID_EQUIP, Equip);
  feature.On(MsgId::ID_UN_EQUIP, UnEquip);
  feature.On(MsgId::ID_APPLY_ARMOR_MEMORY, ApplyArmorMemory);
  feature.On(MsgId::ID_CLEAR_ARMOR_MEMORY, ClearArmorMemory);
  feature.On(MsgId::ID_SET_ARMOR_MEMORY, SetArmorMemory);
  feature.On(MsgId::ID_SET_ARMOR_MEMORY_NAME, SetArmorMemoryName);
  feature.On(MsgId::ID_SET_TALENT_POINT, SetTalentPoint);
  feature.On(MsgId::ID_RESET_TALENT_POINT, ResetTalentPoint);
  feature.On(MsgId::ID_APPLY_TALENT, ApplyTalent);
  feature.On(MsgId::ID_SET_TALENT_MEMORY_NAME, SetTalentMemoryName);
  feature.On(MsgId::ID_SET_USER_ROLE_HERO, SetUserRoleHero);
  feature.On(MsgId::ID_BLACKLISTED_USER, Blacklist);
  feature.On(MsgId::ID_UN_BLACKLISTED_USER, Unblacklist);
  feature.On(MsgId::ID_GET_SUICIDE_GOODS, GetSuicideGoods);
  feature.On(MsgId::ID_SUICIDE, Suicide);
  feature.On(MsgId::ID_COMPLETE_REVIVE, CompleteRevive);
  feature.On(MsgId::ID_PAY_RANSOM, PayRansom);
  feature.WhenDue("lord-state", &proto::UserRole::stateEndTime, LordStateEnds);
  feature.On(MsgId::ID_POST_REWARD, PostReward);
  feature.On(MsgId::ID_LOAD_USER_STATISTICS_INFO, LoadUserStatistics);
  feature.On(MsgId::ID_SEARCH_USER, SearchUser);

  // Rare enough never to come round by itself in a session: `ActNow` or the driver's
  // `resident NAME capture` makes them happen.
  AddActs(feature, {
                       {"capture", 365 * 24 * kHour, Who::Rival, &Capture},
                       {"capture-ally", 365 * 24 * kHour, Who::Rival, &CaptureAlly},
                       {"execute", 365 * 24 * kHour, Who::Rival, &Execute},
                   });
}

}  // namespace torvane::sandbox
