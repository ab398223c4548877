// The blacksmith: forging armour on one timed queue or at once, finishing, speeding up, cancelling
// and collecting it, dismantling, fusing and dividing materials and gems, setting and taking out
// gems, and making and polishing red gems. Times and prices are the client's own rules.
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "data/buffs/military_buff.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "proto/smith.h"
#include "sandbox/buff_state.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"

namespace torvane::sandbox {
namespace {

using State = proto::Armor::ArmorState;

// Every piece has as many slots as the best armour; those beyond its row's `gemPosition` are shut.
constexpr int kSlots = 3;
// What dismantling gives back of the materials that forging took, in per cent.
constexpr int kDismantleReturn = 50;
// The goods that polish a red gem: a new kind of extra attribute, or a new value of the same kind.
constexpr const char* kPolishKind = "30100030";
constexpr const char* kPolishValue = "30100031";
// The most pieces a lord holds. Each piece is a record of its own, so a gift of more is cut to what
// fits, as a count beyond the most it holds is: a count that no one could sort through must not
// stall the server while it is made.
constexpr int64_t kMostPieces = 1000;

// "0" marks a free slot, and there must be as many as kSlots. Inlay accepts a slot only when it
// holds exactly this mark.
std::string EmptySlots() { return "0,0,0"; }

// The result has exactly kSlots entries, so callers can index it once they have checked the
// position: "37100011" is read as "37100011", "0", "0".
std::vector<std::string> Slots(const proto::Armor& armor) {
  auto slots = Split(armor.gems, ',');
  slots.resize(kSlots, "0");
  return slots;
}

// Entries here are parted by semicolons because one entry contains a comma itself, as in
// "60010034,6.5". They match the gems by index, and the entry of a plain gem is empty.
std::vector<std::string> SlotBuffs(const proto::Armor& armor) {
  auto buffs = Split(armor.gemBuffs, ';');
  buffs.resize(kSlots);
  return buffs;
}

// The piece in the timed queue, or null when the queue is free. Forge relies on it to start no
// second timed piece.
Ptr<proto::Armor> Forging(Player& player) {
  for (const auto& armor : player.All<proto::Armor>()) {
    if (armor->state == State::STATE_FORGING) return armor;
  }
  return nullptr;
}

// An unknown kind fails the request here, so callers can use the row without a check.
const config::Armor& ArmorRow(Player& player, const std::string& aid) {
  const auto row = player.Table<config::Armor>().Find(aid);
  Require(row != nullptr);
  return *row;
}

// The source of an upgrade waits here while the new piece is forged, so that cancelling returns it.
Shelf<proto::Armor>& Sources(Player& player) { return player.Kept<proto::Armor>("smith/sources"); }

// The note under this key holds the id of the waiting source. The key is made from the new piece's
// id, which is how Finish and Cancel get from the forged piece back to its source.
std::string SourceKey(int64_t armorId) { return "smith/source/" + std::to_string(armorId); }

// The first pass checks each material and the second pays, so a shortage in a later row is
// reported before an earlier row is paid. Rows without a material are skipped.
void PayRecipe(Player& player, const std::string& aid) {
  for (const auto& row : player.Table<config::ArmorForge>()[aid]) {
    if (row->Material.empty()) continue;
    Require(player.Owned(row->Material) >= row->Number, RetCode::FORGE_MATERIAL_PRE_COND);
  }
  for (const auto& row : player.Table<config::ArmorForge>()[aid]) {
    if (!row->Material.empty() && row->Number > 0) player.Pay(row->Material, row->Number);
  }
}

// The share is rounded down row by row: at 50 per cent, 5 pieces of a material bring back 2, and a
// single one brings back nothing.
void GiveBackRecipe(Player& player, const std::string& aid, int percent) {
  for (const auto& row : player.Table<config::ArmorForge>()[aid]) {
    const int64_t back = int64_t{row->Number} * percent / 100;
    if (!row->Material.empty() && back > 0) player.Give(row->Material, back);
  }
}

// Timed forging takes the queue and leaves the piece in STATE_FORGING until Finish or Cancel;
// immediate forging costs diamonds and gives a usable piece at once. Both pay the recipe, and both
// use up a source if the row asks for one.
void Forge(Player& player, const proto::ForgeArmorReq& request) {
  const auto& row = ArmorRow(player, request.aid);
  Require(!player.Table<config::ArmorForge>()[request.aid].empty());
  // Only timed forging needs the queue, so a piece can be made at once while another is still
  // being forged.
  if (!request.immediately) Require(!Forging(player));
  Ptr<proto::Armor> source;
  if (!row.ForgeArmor.empty()) {
    // The source must be the very kind that the row upgrades from, and idle: a piece that is still
    // being forged cannot serve.
    source = player.Find<proto::Armor>(request.armorId);
    Require(source && source->aid == row.ForgeArmor && source->state == State::STATE_NORMAL,
            RetCode::FORGE_ARMOR_PRE_COND);
  }
  const PlayerBuffs buffs(player);
  const int seconds = MilitaryBuff::ForgeTime(buffs, row.Time);
  if (request.immediately) player.PayDiamonds(MilitaryBuff::ForgeTimeDiamond(buffs, seconds));
  PayRecipe(player, request.aid);

  proto::Armor made{.aid = request.aid, .gems = EmptySlots()};
  // The upgraded piece takes over the gems, their attributes and the worn mark. The source keeps
  // its own copy of them, which is what Cancel gives back.
  if (source) {
    made.gems = source->gems;
    made.gemBuffs = source->gemBuffs;
    made.using_ = source->using_;
  }
  // The piece is added before its job starts and before the note is written, because the note's
  // key needs the record's id.
  auto armor = player.Add(std::move(made));
  if (!request.immediately) {
    armor->state = State::STATE_FORGING;
    player.StartJob(*armor, seconds);
  }
  if (!source) return;
  // Only a timed upgrade can be cancelled, so only then is the source put aside. In either case it
  // leaves the player's pieces below.
  if (!request.immediately) {
    Sources(player).Add(*source);
    player.Note(SourceKey(armor->id)) = std::to_string(source->id);
  }
  player.Remove(source);
}

// The common end of collecting, paying and speeding up. It drops the waiting source for good, so
// from here the upgrade cannot be undone.
void Finish(Player& player, proto::Armor& armor) {
  armor.state = State::STATE_NORMAL;
  Player::EndJob(armor);
  std::string& note = player.Note(SourceKey(armor.id));
  // A note that is not a number, as for a piece forged without a source, is looked up as id 0.
  if (const auto source = Sources(player).Find(ParseLong(note).value_or(0))) {
    Sources(player).Remove(source);
  }
  note.clear();
}

// Requests about the queue come through here. Since Finish resets the state and Cancel removes the
// piece, the same forging cannot be finished or cancelled twice.
Ptr<proto::Armor> InQueue(Player& player, int64_t armorId) {
  const auto armor = player.Get<proto::Armor>(armorId);
  Require(armor->state == State::STATE_FORGING);
  return armor;
}

void Complete(Player& player, const proto::CompleteForgeArmorReq& request) {
  const auto armor = InQueue(player, request.armorId);
  // The price is counted from the seconds left: an end at 1000 asked for at 940 leaves 60. A piece
  // already past its end counts as 0 seconds, not as a negative time.
  const int left = std::max(0, armor->stateEndTime - player.Now());
  player.PayDiamonds(MilitaryBuff::ForgeTimeDiamond(PlayerBuffs(player), left));
  Finish(player, *armor);
}

void Collect(Player& player, const proto::getForgeArmorReq& request) {
  const auto armor = InQueue(player, request.armorId);
  // The second of the end itself counts as done. Cancelling and speeding up ask for an end later
  // than now, so at a given moment a piece can either be collected or be changed, not both.
  Require(armor->stateEndTime <= player.Now());
  Finish(player, *armor);
}

// The agreed share of the materials comes back, and so does the piece that was being upgraded.
void Cancel(Player& player, const proto::CancelForgeReq& request) {
  const auto armor = InQueue(player, request.armorId);
  Require(armor->stateEndTime > player.Now());
  // The ratio is used as whole per cent: its fraction is cut off and the result held between 0 and
  // 100. At 50.7 it counts as 50, so 30 pieces of a material bring back 15.
  const float ratio = player.Table<config::Constants>().StopForgeReturnRatio;
  GiveBackRecipe(player, armor->aid, std::clamp(TruncToInt(ratio), 0, 100));
  std::string& note = player.Note(SourceKey(armor->id));
  if (const auto source = Sources(player).Find(ParseLong(note).value_or(0))) {
    // The source goes back among the player's pieces before it leaves the shelf, as it was when
    // the forging began, with its gems and its worn mark.
    player.Add(*source);
    Sources(player).Remove(source);
  }
  note.clear();
  player.Remove(armor);
}

// A job shortened to its end or beyond is finished within the same request, so the player need not
// collect it separately.
void FinishIfDone(Player& player, proto::Armor& armor) {
  if (armor.stateEndTime <= player.Now()) Finish(player, armor);
}

void SpeedUp(Player& player, const proto::SpeedUpForgeReq& request) {
  const auto armor = InQueue(player, request.armorId);
  Require(armor->stateEndTime > player.Now());
  player.SpeedUpJob(*armor, UseSpeedUp(player, request.goodsId, request.number, "speedup"));
  FinishIfDone(player, *armor);
}

// This works as SpeedUp does, except that the time comes from a purchase named by `sid` and not
// from goods the player holds.
void SpeedUpWithBuy(Player& player, const proto::SpeedUpForgeWithBuyReq& request) {
  const auto armor = InQueue(player, request.armorId);
  Require(armor->stateEndTime > player.Now());
  player.SpeedUpJob(*armor, BuySpeedUp(player, request.sid, "speedup"));
  FinishIfDone(player, *armor);
}

// Gems below level 6 are counted in stacks. From level 6 on, each is a record with an attribute of
// its own, rebuilt from the slot's text: "60010034,6.5" gives that buff with the value 6.5.
// Missing parts become an empty buff and 0.
void GiveGem(Player& player, const std::string& gid, const std::string& slotBuff) {
  if (player.Table<config::Gem>()[gid]->Level < 6) return player.Give(gid, 1);
  const auto parts = Split(slotBuff, ',');
  player.Add(proto::RedGem{.gid = gid,
                           .buffId = parts.empty() ? "" : parts[0],
                           .value = parts.size() > 1 ? ParseFloat(parts[1]).value_or(0) : 0});
}

void Dismantle(Player& player, const proto::DismantleArmorReq& request) {
  const auto armor = player.Get<proto::Armor>(request.armorId);
  Require(!armor->using_, RetCode::ARMOR_IS_USING);
  Require(armor->state == State::STATE_NORMAL);
  const auto slots = Slots(*armor);
  const auto buffs = SlotBuffs(*armor);
  // The gems are returned whole before the piece goes; only the forging materials are subject to
  // the reduced share.
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] != "0" && !slots[i].empty()) GiveGem(player, slots[i], buffs[i]);
  }
  GiveBackRecipe(player, armor->aid, kDismantleReturn);
  player.Remove(armor);
}

// An emptied stack is removed, so no record with a count of 0 stays behind. The function does not
// check the count itself: callers make sure beforehand that the stack holds enough.
template <class T>
void TakeStack(Player& player, const Ptr<T>& stack, int number) {
  stack->number -= number;
  if (stack->number <= 0) player.Remove(stack);
}

void FuseMaterial(Player& player, const proto::FuseMaterialReq& request) {
  const auto stack = player.Find<proto::Material>(request.materialId);
  Require(stack != nullptr, RetCode::FUSE_MATERIAL_SHORTAGE);
  const auto row = player.Table<config::Material>()[stack->mid];
  Require(!row->NextMaterial.empty());
  // At least 1 is needed per fusion, which also keeps the division below from dividing by zero.
  const int need = std::max(1, row->CombineNum.value_or(1));
  Require(stack->number >= need, RetCode::FUSE_MATERIAL_SHORTAGE);
  // Fusing everything leaves the remainder in the stack: 14 pieces at 4 each make 3 fusions, use
  // 12 and leave 2.
  const int times = request.fuseAll ? stack->number / need : 1;
  const std::string next = row->NextMaterial;
  TakeStack(player, stack, times * need);
  player.Give(next, times);
}

// The tables link a row only to the next higher one, so the step down is found by searching for
// the row that leads to `id`. The lowest kind has no such row and gives null. The member pointer
// lets materials and gems share the search.
template <class Row>
Ptr<const Row> Lower(Player& player, const std::string& id, config::OptionalText Row::* next) {
  for (const auto& row : player.Table<Row>()) {
    if ((*row).*next == id) return row;
  }
  return nullptr;
}

void DivideMaterial(Player& player, const proto::DivideMaterialReq& request) {
  const auto stack = player.Find<proto::Material>(request.materialId);
  Require(stack && stack->number >= 1, RetCode::DIVIDE_MATERIAL_SHORTAGE);
  const auto lower = Lower(player, stack->mid, &config::Material::NextMaterial);
  Require(lower != nullptr);
  const int times = request.divideAll ? stack->number : 1;
  TakeStack(player, stack, times);
  // The lower row tells how many of it make one of the higher, so dividing reverses fusing: 3
  // pieces with a CombineNum of 4 give 12.
  player.Give(lower->Id, int64_t{times} * std::max(1, lower->CombineNum.value_or(1)));
}

void FuseGem(Player& player, const proto::FuseGemReq& request) {
  const auto stack = player.Find<proto::Gem>(request.gemId);
  Require(stack != nullptr, RetCode::FUSE_GEM_SHORTAGE);
  const auto row = player.Table<config::Gem>()[stack->gid];
  // Ordinary fusing ends at level 5. The step to a red gem goes through MakeRedGem, which asks for
  // energy instead of a number of equal gems.
  Require(!row->NextGemId.empty() && row->Level < 5);
  const int need = std::max(1, row->CombinedNum.value_or(1));
  Require(stack->number >= need, RetCode::FUSE_GEM_SHORTAGE);
  const int times = request.fuseAll ? stack->number / need : 1;
  const std::string next = row->NextGemId;
  TakeStack(player, stack, times * need);
  player.Give(next, times);
}

void DivideGem(Player& player, const proto::DivideGemReq& request) {
  const auto stack = player.Find<proto::Gem>(request.gemId);
  Require(stack && stack->number >= 1, RetCode::DIVIDE_GEM_SHORTAGE);
  const auto lower = Lower(player, stack->gid, &config::Gem::NextGemId);
  Require(lower != nullptr);
  const int times = request.divideAll ? stack->number : 1;
  TakeStack(player, stack, times);
  player.Give(lower->Id, int64_t{times} * std::max(1, lower->CombinedNum.value_or(1)));
}

void Inlay(Player& player, const proto::InlayGemReq& request) {
  const auto armor = player.Get<proto::Armor>(request.armorId);
  Require(armor->state == State::STATE_NORMAL);
  const int position = request.gemPosition;
  // Both limits apply: a row with a GemPosition of 2 opens positions 0 and 1, and a larger number
  // in the table still cannot reach beyond kSlots.
  Require(position >= 0 && position < std::min(kSlots, ArmorRow(player, armor->aid).GemPosition));
  auto slots = Slots(*armor);
  auto buffs = SlotBuffs(*armor);
  Require(slots[position] == "0");
  std::string gid;
  std::string slotBuff;
  if (request.isRedGem) {
    const auto red = player.Get<proto::RedGem>(request.gemId);
    gid = red->gid;
    // The attribute is written in the form that GiveGem reads back, with at most two decimals. It
    // has to be kept here because the red gem's own record is removed.
    slotBuff = red->buffId + "," + ToText(red->value, "0.##");
    player.Remove(red);
  } else {
    const auto stack = player.Get<proto::Gem>(request.gemId);
    Require(stack->number >= 1);
    gid = stack->gid;
    TakeStack(player, stack, 1);
  }
  const auto& gems = player.Table<config::Gem>();
  for (const auto& other : slots) {
    // Two gems with the same Buffs cannot sit in one piece, whatever their levels. Free slots are
    // skipped, as "0" is no gem of the table.
    Require(other == "0" || gems[other]->Buffs != gems[gid]->Buffs);
  }
  slots[position] = gid;
  buffs[position] = slotBuff;
  armor->gems = Join(slots, ",");
  armor->gemBuffs = Join(buffs, ";");
}

void Extract(Player& player, const proto::ExtractGemReq& request) {
  const auto armor = player.Get<proto::Armor>(request.armorId);
  auto slots = Slots(*armor);
  auto buffs = SlotBuffs(*armor);
  const int position = request.gemPosition;
  Require(position >= 0 && position < kSlots && slots[position] != "0");
  player.Pay(player.Table<config::GoodsIds>().ExtractGemGoodsId, 1);
  // The gem is handed back before the slot is cleared, since GiveGem still needs the slot's gem
  // and attribute.
  GiveGem(player, slots[position], buffs[position]);
  slots[position] = "0";
  buffs[position].clear();
  armor->gems = Join(slots, ",");
  armor->gemBuffs = Join(buffs, ";");
}

// An extra attribute by the table's chances, valued between its bounds.
void Roll(Player& player, proto::RedGem& red, bool keepKind) {
  const auto rows = player.Table<config::RedGemAttributeProbability>()[red.gid];
  Require(!rows.empty());
  Ptr<const config::RedGemAttributeProbability> chosen;
  // Keeping the kind means taking the row of the gem's present buff. If the table has none for it,
  // the weighted draw below chooses one after all.
  if (keepKind) {
    for (const auto& row : rows) {
      if (row->BuffId == red.buffId) chosen = row;
    }
  }
  if (!chosen) {
    // Each row takes a share of the total as wide as its probability. With 20, 30 and 50, a roll
    // of 25 becomes 5 after the first row and -25 after the second, so the second is chosen.
    // Negative probabilities count as 0, and if the total is 0 the first row stays chosen.
    int total = 0;
    for (const auto& row : rows) total += std::max(0, row->Probability);
    int roll = total > 0 ? player.Dice().Range(0, total) : 0;
    chosen = rows[0];
    for (const auto& row : rows) {
      roll -= std::max(0, row->Probability);
      if (roll < 0) {
        chosen = row;
        break;
      }
    }
  }
  // A polish that keeps the kind starts from a lower bound of its own, MinBuffValue2.
  const float low = keepKind ? chosen->MinBuffValue2 : chosen->MinBuffValue;
  // Values move in tenths: from 2 to 5 there are 30 steps, and a draw of 15 gives 3.5. Bounds in
  // the wrong order give 0 steps, and the 1 added below keeps the dice's range from being empty
  // then.
  const float steps = std::max(0.f, (chosen->MaxBuffValue - low) * 10);
  red.buffId = chosen->BuffId;
  red.value = low + static_cast<float>(player.Dice().Range(0, TruncToInt(steps) + 1)) / 10;
}

// The type's level-5 gem becomes its red gem when fed enough energy.
void MakeRedGem(Player& player, const proto::PolishGemReq& request) {
  const auto& gems = player.Table<config::Gem>();
  const auto red = gems.Find(request.gid);
  Require(red && red->Level >= 6);
  // The base gem's id is the one just before the red gem's: 37100016 is made from 37100015.
  const std::string baseId = std::to_string(ParseLong(request.gid).value_or(0) - 1);
  const auto base = gems[baseId];
  const auto baseStack = player.Find(&proto::Gem::gid, baseId);
  Require(baseStack && baseStack->number >= 1);
  const float rate = player.Table<config::Constants>().RedGemEnergyRate;
  Require(rate > 0);
  int64_t energy = 0;
  for (const auto& food : request.foodGems) {
    Require(food->number >= 1);
    const auto stack = player.Find(&proto::Gem::gid, food->gid);
    // One base gem is held back for the change itself, so of 3 base gems at most 2 can be fed.
    const int keep = food->gid == baseId ? 1 : 0;
    Require(stack && stack->number >= food->number + keep);
    const auto row = gems[food->gid];
    // Food with the same Buffs as the base gives its full energy, other food only a share, rounded
    // down for each gem: at a rate of 0.5, an energy of 25 counts as 12.
    const int each = row->Buffs == base->Buffs
                         ? row->Energy
                         : TruncToInt(std::floor(rate * static_cast<float>(row->Energy)));
    energy += int64_t{each} * food->number;
  }
  Require(energy >= red->NeedEnergy);
  // Gems are taken only after the whole energy has been found sufficient. Energy beyond what is
  // needed is not returned.
  for (const auto& food : request.foodGems) {
    TakeStack(player, player.Get(&proto::Gem::gid, food->gid), food->number);
  }
  TakeStack(player, player.Get(&proto::Gem::gid, baseId), 1);
  proto::RedGem made{.gid = request.gid};
  Roll(player, made, false);
  player.Add(std::move(made));
}

void Polish(Player& player, const proto::PolishGemBuffReq& request) {
  Require(request.gid == kPolishKind || request.gid == kPolishValue);
  const auto red = player.Get<proto::RedGem>(request.gemId);
  player.Pay(request.gid, 1);
  // The gem is changed in place and keeps its record. With the other goods the kind is drawn anew,
  // and the draw may bring the same kind again.
  Roll(player, *red, request.gid == kPolishValue);
}

// The established lord's first materials, as ids and numbers. SeedLord leaves out those that the
// table does not contain, so the list does not tie the seeding to one set of tables.
constexpr std::pair<const char*, int> kLordMaterials[] = {
    {"37000001", 9}, {"37000002", 1}, {"37000003", 2}, {"37000011", 12}, {"37000012", 5},
    {"37000013", 1}, {"37000021", 8}, {"37000022", 3}, {"37000023", 2}};
constexpr std::pair<const char*, int> kLordGems[] = {
    {"37100001", 7}, {"37100002", 2}, {"37100005", 1}, {"37100011", 4},
    {"37100013", 1}, {"37100022", 3}, {"37100031", 2}};

void SeedLord(Player& player) {
  const auto& armors = player.Table<config::Armor>();
  const auto add = [&](const char* aid, std::string gems, bool worn) {
    if (armors.Contains(aid)) {
      player.Add(proto::Armor{.aid = aid, .gems = std::move(gems), .using_ = worn});
    }
  };
  add("36000001", EmptySlots(), false);
  // Not worn: the lord wears the Dragonguard helm, and one piece only is worn in each place.
  add("36000013", "37100011,0,0", false);
  add("36000031", EmptySlots(), false);
  if (armors.Contains("36000019")) {
    // This piece lasts for seven days from the seeding, unlike the others here, which are given no
    // end.
    player.Add(proto::Armor{
        .aid = "36000019", .gems = EmptySlots(), .expiredTime = player.Now() + 7 * kDay});
  }
  for (const auto& [mid, number] : kLordMaterials) {
    if (player.Table<config::Material>().Contains(mid)) player.Give(mid, number);
  }
  for (const auto& [gid, number] : kLordGems) {
    if (player.Table<config::Gem>().Contains(gid)) player.Give(gid, number);
  }
  // The red gem is added as a record and not through the list above, because it needs a buff and a
  // value of its own.
  if (player.Table<config::Gem>().Contains("37100016")) {
    player.Add(proto::RedGem{.gid = "37100016", .buffId = "60010034", .value = 6.5f});
  }
}

// The forging speed that the blacksmith's levels up to `level` give, in the buff's own units.
float ForgingSpeedUpTo(Player& player, int level) {
  // Rows are looked up from 0, so level 1 reads row 0. A level without a row gives no speed.
  const auto row = player.Table<config::BlacksmithUpgrade>().Find(level - 1);
  return row ? row->ForgingSpeedAddon : 0;
}

// The blacksmith's level speeds up forging through the forge speed buff, which the client's
// forge times read too, so the times it shows are the times the forge takes.
void CountBlacksmithLevel(Player& player, const proto::Building* before,
                          const proto::Building* after) {
  // A new building has no `before` and a removed one has no `after`; the side that is missing
  // counts as level 0.
  const auto& building = after ? *after : *before;
  if (building.bid != player.Table<config::BuildingIds>().BlacksmithId) return;
  const int from = before ? before->level : 0;
  const int to = after ? after->level : 0;
  if (from == to) return;
  // Only the difference is added, because the table's values already include the lower levels:
  // going from 10 to 15 adds 5. Removing the building gives a negative difference, which takes its
  // share out again.
  const float gain = ForgingSpeedUpTo(player, to) - ForgingSpeedUpTo(player, from);
  if (gain == 0) return;
  const auto& buffId = player.Table<config::BuffIds>().ForgeArmorSpeedRateId;
  // Adding to the value, not setting it, keeps what other sources have put into the same buff.
  player.Ensure(&proto::UserBuff::buffId, buffId)->value += gain;
}

// An armour given by a pack, a reward or a chest is a new piece, with empty slots and, for one that
// lasts a while, its end.
bool GiveArmor(Player& player, const std::string& aid, int64_t number) {
  // False says that the id is no armour and nothing was given.
  const auto row = player.Table<config::Armor>().Find(aid);
  if (!row) return false;
  // With 990 pieces held, a gift of 50 brings 10. Forging does not look at the limit, so the room
  // may fall below 0; the loop then simply does not run, and the gift still counts as handled.
  const int64_t room = kMostPieces - std::ssize(player.All<proto::Armor>());
  for (int64_t i = 0; i < std::min(number, room); ++i) {
    player.Add(
        proto::Armor{.aid = aid,
                     .gems = EmptySlots(),
                     .expiredTime = row->ExpiredTime > 0 ? player.Now() + row->ExpiredTime : 0});
  }
  return true;
}

}  // namespace

// Besides the requests, three hooks are set: the established lord's first goods, the giving of
// armour, and the changes of buildings, through which the forging speed follows the blacksmith
// without a request of its own.
void RegisterSmith(Feature& feature) {
  feature.SeedLord(SeedLord);
  feature.OnGive(GiveArmor);
  feature.OnChange<proto::Building>(CountBlacksmithLevel);
  feature.On(MsgId::ID_FORGE_ARMOR, Forge);
  feature.On(MsgId::ID_COMPLETE_FORGE_ARMOR, Complete);
  feature.On(MsgId::ID_CANCEL_FORGE, Cancel);
  feature.On(MsgId::ID_DISMANTLE_ARMOR, Dismantle);
  feature.On(MsgId::ID_FUSE_MATERIAL, FuseMaterial);
  feature.On(MsgId::ID_DIVIDE_MATERIAL, DivideMaterial);
  feature.On(MsgId::ID_FUSE_GEM, FuseGem);
  feature.On(MsgId::ID_DIVIDE_GEM, DivideGem);
  feature.On(MsgId::ID_INLAY_GEM, Inlay);
  feature.On(MsgId::ID_EXTRACT_GEM, Extract);
  feature.On(MsgId::ID_GET_FORGE_ARMOR, Collect);
  feature.On(MsgId::ID_SPEED_UP_FORGE, SpeedUp);
  feature.On(MsgId::ID_SPEED_UP_FORGE_WITH_BUY, SpeedUpWithBuy);
  feature.On(MsgId::ID_POLISH_GEM, MakeRedGem);
  feature.On(MsgId::ID_POLISH_GEM_BUFF, Polish);
}

}  // namespace torvane::sandbox
