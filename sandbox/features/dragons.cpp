// Dragons and the dragon cave: recruiting, levels, evolution, auras, tribute, the military post,
// and the evil dragon that the cave shoots at.
#include <algorithm>
#include <string>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "proto/common.h"
#include "proto/dragon.h"
#include "proto/event_records.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/ret_code.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

using Position = proto::Dragon::DragonPosition;

// Multiplies the arrows only; a free advanced shot still uses a single free attempt.
constexpr int kAdvancedShotFactor = 10;
// Blood is counted in percent, and damage is taken off in the same points.
constexpr int kFullBlood = 100;
// Without crits a fresh dragon falls to the seventh shot, as 7 times 15 is 105.
constexpr int kDamage = 15;
// An advanced dragon needs thirteen such shots, 13 times 8 being 104.
constexpr int kAdvancedDamage = 8;
constexpr int kCritEvery = 4;  // every fourth shot brings a crit
// Three plain shots finish this first dragon.
constexpr int kSeedBlood = 40;
constexpr int kSeedAdvancedBlood = 70;
constexpr int kSeedArrows = 1000;
constexpr int kDiamondChance = 3;  // one kill in three calls a diamond dragon
// In seconds, as it is added to the current time.
constexpr int kDiamondStay = 30 * 60;
constexpr const char* kKillPack = "39000001";

// Takes a pointer to the member that holds the id, so callers name the resource and the table is
// looked up in one place.
const std::string& ResourceId(const Player& player, std::string config::ResourceIds::* id) {
  return player.Table<config::ResourceIds>().*id;
}

// The dragons' share of the power: levels, evolutions and the auras they carry.
void CountPower(Player& player) {
  // Summed up anew each time instead of adjusted, so whatever changes a level only has to call
  // this afterwards.
  int power = 0;
  for (const auto& dragon : player.All<proto::Dragon>()) {
    const auto& levels = player.Table<config::DragonUpgrade>()[dragon->gid];
    // Rows start at index 0 for level 1, so level 3 reads row 2; level 0 has no row and adds
    // nothing.
    if (dragon->level >= 1) power += levels[dragon->level - 1]->Power;
    const auto& evolutions = player.Table<config::DragonEvolution>()[dragon->gid];
    if (dragon->evoLevel >= 1) power += evolutions[dragon->evoLevel - 1]->Power;
    for (const int64_t id : LongList(dragon->auraIds)) {
      // Slots not yet open hold 0 and are passed over, as is an id without a record.
      if (const auto aura = id > 0 ? player.Find<proto::DragonSkill>(id) : nullptr) {
        power += player.Table<config::DragonAuraUpgrade>()[aura->sid][aura->level - 1]->Power;
      }
    }
  }
  player.One<proto::UserPower>()->dragonPower = power;
}

// Opens the aura slots that the dragon's level has reached; an aura once owned stays the
// player's, whichever dragon brought it.
void OpenAuraSlots(Player& player, proto::Dragon& dragon) {
  const auto& unlocks = player.Table<config::DragonAuraUnlock>();
  const auto auras = CommaList(player.Table<config::Dragon>()[dragon.gid]->Auras);
  std::vector<std::string> slots = CommaList(dragon.auraIds);
  // Pads the list to one slot for each of the dragon's auras: a stored "12" with three auras
  // becomes 12, 0, 0. Slots keep their positions, which tie them to the aura and the unlock row.
  slots.resize(auras.size(), "0");
  for (size_t i = 0; i < auras.size() && static_cast<int>(i) < unlocks.size(); ++i) {
    // A filled slot is left alone, so calling this again is harmless. Slot i opens once the level
    // reaches row i's UnlockLevel.
    if (slots[i] != "0" || dragon.level < unlocks[static_cast<int64_t>(i)]->UnlockLevel) continue;
    auto skill = player.Find(&proto::DragonSkill::sid, auras[i]);
    if (!skill) skill = player.Add(proto::DragonSkill{.sid = auras[i], .level = 1});
    slots[i] = std::to_string(skill->id);
  }
  dragon.auraIds = Join(slots, ",");
}

// A kind of dragon can be owned once. Its aura slots are opened before the power is counted, or a
// first aura would be missing from the sum.
void Recruit(Player& player, const proto::RecruitDragonReq& request) {
  const auto row = player.Table<config::Dragon>().Find(request.gid);
  Require(row && !player.Find(&proto::Dragon::gid, request.gid));
  Require(player.CastleLevel() >= row->UnlockCastleLevel, RetCode::BUILDING_PRE_COND);
  player.Pay(ResourceId(player, &config::ResourceIds::DragonSoulId), row->UnlockDragonSoul);
  if (!row->UnlockGoods.empty()) player.PayList(row->UnlockGoods, row->UnlockGoodsNumber);
  const auto dragon = player.Add(proto::Dragon{.gid = request.gid, .level = 1});
  OpenAuraSlots(player, *dragon);
  CountPower(player);
}

void Upgrade(Player& player, const proto::UpgradeDragonReq& request) {
  const auto dragon = player.Get<proto::Dragon>(request.dragonId);
  // The current level is also the index of the next level's row: at level 3, row 3 holds the price
  // of level 4. At the last level no such row is left and the request is refused.
  const auto& levels = player.Table<config::DragonUpgrade>()[dragon->gid];
  Require(dragon->level < levels.size());
  const auto& next = *levels[dragon->level];
  player.Pay(ResourceId(player, &config::ResourceIds::DragonSoulId), next.DragonSoul);
  player.Pay(ResourceId(player, &config::ResourceIds::CrystalId), next.Crystal);
  if (!next.NeedGoodsIds.empty()) player.PayList(next.NeedGoodsIds, next.NeedGoodsNums);
  dragon->level++;
  // The new level may open a slot, so this follows the increment and precedes the count of power.
  OpenAuraSlots(player, *dragon);
  CountPower(player);
}

// Works like Upgrade, but evolution may start from 0 and opens no slots, because those depend on
// the level alone.
void Evolve(Player& player, const proto::EvolveDragonReq& request) {
  const auto dragon = player.Get<proto::Dragon>(request.dragonId);
  const auto& levels = player.Table<config::DragonEvolution>()[dragon->gid];
  Require(dragon->evoLevel < levels.size());
  const auto& next = *levels[dragon->evoLevel];
  player.Pay(ResourceId(player, &config::ResourceIds::DragonMedalId), next.DragonMedal);
  if (next.NeedGoodsNumber > 0) player.Pay(next.NeedGoodsId, next.NeedGoodsNumber);
  dragon->evoLevel++;
  CountPower(player);
}

void UpgradeAura(Player& player, const proto::UpgradeDragonAuraReq& request) {
  const auto aura = player.Get<proto::DragonSkill>(request.auraId);
  const auto& levels = player.Table<config::DragonAuraUpgrade>()[aura->sid];
  Require(aura->level < levels.size());
  // Indexed by the present level, this is the cost of the next one; the check above keeps it
  // inside the table.
  player.Pay(ResourceId(player, &config::ResourceIds::ObsidianId), levels[aura->level]->Obsidian);
  aura->level++;
  CountPower(player);
}

void ActivateAura(Player& player, const proto::ActiveDragonAuraReq& request) {
  const auto aura = player.Get<proto::DragonSkill>(request.auraId);
  const auto& row = *player.Table<config::DragonAura>()[aura->sid];
  Require(row.Type == "active");
  // A missing cooldown counts as 0. With activation at 1000 and a cooldown of 600, the aura can be
  // used again from 1600 on.
  Require(player.Now() >= aura->activeTime + row.ActiveCoolDown.value_or(0));
  aura->activeTime = player.Now();
}

void PayTribute(Player& player, const proto::DragonPayTributeReq& request) {
  const auto goods = player.Get<proto::Goods>(request.goodsId);
  const auto row = player.Table<config::DragonTributeGoods>().Find(goods->gid);
  // Goods that are no tribute and numbers outside what the player holds get the same answer.
  Require(row && request.number >= 1 && request.number <= goods->number, RetCode::GOODS_SHORTAGE);
  const std::string gid = goods->gid;
  player.Pay(gid, request.number);
  // The last piece paid takes its record away, as the server does.
  if (goods->number == 0) player.Remove(goods);
  // Widened before multiplying, so a large number of goods cannot overflow 32 bits.
  player.Give(ResourceId(player, &config::ResourceIds::DragonSoulId),
              int64_t{row->DragonSoul} * request.number);
  player.Give(ResourceId(player, &config::ResourceIds::ObsidianId),
              int64_t{row->Obsidian} * request.number);
}

void Appoint(Player& player, const proto::AppointDragonReq& request) {
  const auto dragon = player.Get<proto::Dragon>(request.dragonId);
  const auto position = static_cast<Position>(request.position);
  // Only one dragon can hold the military post, so all are relieved first, the chosen one
  // included, and he is appointed afterwards. Any other position leaves the rest where they are.
  if (position == Position::POSITION_MILITARY) {
    for (const auto& other : player.All<proto::Dragon>()) other->position = Position::POSITION_NONE;
  }
  dragon->position = position;
}

// The evil dragon.

void SeedEvilDragon(Player& player) {
  // Replaces the whole log, so fields not named here return to their defaults. The two dragons
  // start with ids 1 and 2, and each kill adds 2, which keeps normal ids odd and advanced ones
  // even.
  const auto& ids = player.Table<config::EvilDragonIds>();
  *player.One<proto::EvilDragonLog>() = proto::EvilDragonLog{
      .percent = kSeedBlood,
      .gid = ids.NormalEvilDragonId,
      .advanceGid = ids.AdvancedEvilDragonId,
      .advancePercent = kSeedAdvancedBlood,
      .dragonId = 1,
      .advanceDragonId = 2,
  };
  player.One<proto::UserResource>()->elvenArrow = kSeedArrows;
}

// One shot: the price is settled first, then damage, drops and at last a possible kill. Both modes
// run through the same steps on their own blood, crits and kind.
proto::ThingsResp Attack(Player& player, const proto::AttackEvilDragonReq& request) {
  auto& log = *player.One<proto::EvilDragonLog>();
  const auto& ids = player.Table<config::EvilDragonIds>();
  const bool advanced = request.advancedMode;
  Require(!advanced || log.unlockAdvancedMode);
  const std::string today = player.Today();
  // Free shots are renewed at the first attack of a new day, and both modes draw on the same
  // number.
  if (log.freeAttackDay != today) {
    log.freeAttackDay = today;
    log.freeAttackTimes = 0;
  }
  if (request.useArrow) {
    const int cost = player.Table<config::Constants>().AttackEvilDragonArrowNumber *
                     (advanced ? kAdvancedShotFactor : 1);
    Require(player.One<proto::UserResource>()->elvenArrow >= cost, RetCode::EVIL_ARROW_SHORTAGE);
    player.One<proto::UserResource>()->elvenArrow -= cost;
  } else {
    Require(log.freeAttackTimes < player.Table<config::Constants>().EvilDragonFreeTimes);
    log.freeAttackTimes++;
  }
  // These are references into the log, so the changes below are stored without being written back.
  int& percent = advanced ? log.advancePercent : log.percent;
  int& crits = advanced ? log.advanceCritTimes : log.critTimes;
  std::string& gid = advanced ? log.advanceGid : log.gid;
  // A crit in hand doubles the shot, 15 to 30 or 8 to 16.
  const int damage = (advanced ? kAdvancedDamage : kDamage) * (crits > 0 ? 2 : 1);
  if (crits > 0) crits--;
  // Drawn after the damage is set, so a crit won now strengthens a later shot, not this one.
  if (player.Dice().Range(0, kCritEvery) == 0) crits++;
  for (const auto& row : player.Table<config::EvilDragonProbability>()[gid]) {
    // Each row is drawn on its own with an even chance, so a shot may bring several things or
    // none.
    if (player.Dice().Range(0, 2) == 0) player.Give(row->ThingId, row->Number);
  }
  // Taken before the kill pack is given; the pack is told to the client by its id instead.
  proto::ThingsResp reply = player.Things();
  percent -= damage;
  // Damage beyond the last of the blood is not carried over: 10 left and a shot of 15 still bring
  // a dragon at 100.
  if (percent <= 0) {
    // A fresh dragon, now and then a diamond one that leaves again.
    percent = kFullBlood;
    const bool diamond = player.Dice().Range(0, kDiamondChance) == 0;
    gid = advanced ? (diamond ? ids.AdvancedDiamondEvilDragonId : ids.AdvancedEvilDragonId)
                   : (diamond ? ids.NormalDiamondEvilDragonId : ids.NormalEvilDragonId);
    // Zero means that the dragon stays until it is killed.
    log.disappearTime = diamond ? player.Now() + kDiamondStay : 0;
    (advanced ? log.advanceDragonId : log.dragonId) += 2;
    if (player.Table<config::TreasurePack>().Contains(kKillPack)) {
      for (const auto& row : player.Table<config::TreasurePack>()[kKillPack]) {
        player.Give(row->ThingId, row->Number);
      }
      reply.treasurePackId = kKillPack;
    }
  }
  return reply;
}

// A diamond dragon whose time is up gives way to an ordinary one.
void Refresh(Player& player) {
  auto& log = *player.One<proto::EvilDragonLog>();
  // The change is due from the very second of disappearTime; before it, or with none set, the
  // request does nothing.
  if (log.disappearTime <= 0 || player.Now() < log.disappearTime) return;
  const auto& ids = player.Table<config::EvilDragonIds>();
  // Only the kind is swapped; blood, crits and the dragon's id stay as they were.
  if (log.gid == ids.NormalDiamondEvilDragonId) log.gid = ids.NormalEvilDragonId;
  if (log.advanceGid == ids.AdvancedDiamondEvilDragonId) log.advanceGid = ids.AdvancedEvilDragonId;
  log.disappearTime = 0;
}

}  // namespace

void RegisterDragons(Feature& feature) {
  feature.SeedLord(SeedEvilDragon);
  feature.SeedBeginner(SeedEvilDragon);
  // Runs last so that the seeded dragons are already there; slots come before power, which counts
  // the auras in them.
  feature.SeedLast([](Player& player) {
    for (const auto& dragon : player.All<proto::Dragon>()) OpenAuraSlots(player, *dragon);
    CountPower(player);
  });
  feature.On(MsgId::ID_RECRUIT_DRAGON, Recruit);
  feature.On(MsgId::ID_UPGRADE_DRAGON, Upgrade);
  feature.On(MsgId::ID_EVOLVE_DRAGON, Evolve);
  feature.On(MsgId::ID_UPGRADE_DRAGON_AURA, UpgradeAura);
  feature.On(MsgId::ID_ACTIVE_DRAGON_AURA, ActivateAura);
  feature.On(MsgId::ID_DRAGON_PAY_TRIBUTE, PayTribute);
  feature.On(MsgId::ID_APPOINT_DRAGON, Appoint);
  feature.On(MsgId::ID_ATTACK_EVIL_DRAGON, Attack);
  feature.On(MsgId::ID_REFRESH_EVIL_DRAGON, Refresh);
}

}  // namespace torvane::sandbox
