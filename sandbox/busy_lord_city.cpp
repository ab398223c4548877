// The busy lord's jobs inside his city, beside those of busy_lord.cpp: what he has under way with
// his heroes and at his blacksmith when he logs in.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "data/buffs/military_buff.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/military_records.h"
#include "proto/shop.h"
#include "proto/smith.h"
#include "proto/soldier.h"
#include "sandbox/buff_state.h"
#include "sandbox/busy_lord.h"

namespace torvane::sandbox {
namespace {

using ProtoUtils::ToArray;

// The magic of his hero at the top of its stars: opened, its first slot unlocked, the fragments
// of one grasp exchanged from tokens, and a new magic drawn with a siphon that waits to be kept or
// given up.
void Magic(const BusyLordSteps& steps) {
  int64_t heroId = 0;
  bool open = false;
  std::string hid, token;
  steps.run([&](Player& player) {
    for (const auto& hero : player.All<proto::Hero>()) {
      const auto row = player.Table<config::Hero>().Find(hero->hid);
      const auto stars = player.Table<config::HeroUpStar>()[hero->hid].size();
      if (!row || stars == 0 || std::cmp_less(hero->star, stars)) continue;
      heroId = hero->id;
      open = hero->openMagic;
      hid = hero->hid;
      token = row->UniversalHeroFragment;
      return;
    }
  });
  if (heroId == 0) return;
  if (!open) steps.ask(MsgId::ID_OPEN_MAGIC, ToArray(proto::OpenMagicReq{.heroId = heroId}));

  int64_t magicId = 0;
  int64_t exchange = 0;
  steps.run([&](Player& player) {
    for (const auto& magic : player.All<proto::Magic>()) {
      if (magic->hid == hid) {
        magicId = magic->id;
        break;
      }
    }
    const auto hero = player.Get<proto::Hero>(heroId);
    const auto insight =
        player.Table<config::MagicInsight>().Find(std::to_string(static_cast<int>(hero->quality)));
    if (insight) exchange = std::max<int64_t>(0, insight->NeedFragment - player.Owned(hid));
  });
  if (magicId == 0) {
    steps.ask(MsgId::ID_UNLOCK_MAGIC, ToArray(proto::UnlockMagicReq{.heroId = heroId}));
    steps.run([&](Player& player) {
      for (const auto& magic : player.All<proto::Magic>()) {
        if (magic->hid == hid) magicId = magic->id;
      }
    });
  }
  if (magicId == 0) return;
  if (exchange > 0 && !token.empty()) {
    BuyLacking(steps, token, exchange);
    steps.ask(MsgId::ID_EXCHANGE_HERO_FRAGMENT,
              ToArray(proto::ExchangeHeroFragmentReq{.heroId = heroId,
                                                     .number = static_cast<int32_t>(exchange)}));
  }
  std::string siphon;
  steps.run([&](Player& player) { siphon = player.Table<config::GoodsIds>().ExtractMagicGoodsId; });
  BuyLacking(steps, siphon, 1);
  steps.ask(MsgId::ID_EXTRACT_MAGIC,
            ToArray(proto::ExtractMagicReq{.magicId = magicId, .number = 1}));
}

// A second copy of a plain piece he has, forged at once for diamonds, so that upgrading it asks
// which of the two to give up: the first piece he owns one of that no other is forged from, whose
// next piece has a recipe and whose own materials he has.
void SecondArmour(const BusyLordSteps& steps) {
  std::string aid;
  steps.run([&](Player& player) {
    const auto& armors = player.Table<config::Armor>();
    const auto& recipes = player.Table<config::ArmorForge>();
    const auto has = [&](const std::string& id) {
      return std::ranges::all_of(recipes[id], [&](const auto& row) {
        return row->Material.empty() || player.Owned(row->Material) >= row->Number;
      });
    };
    const auto upgradable = [&](const std::string& id) {
      return std::ranges::any_of(armors, [&](const auto& next) {
        return next->ForgeArmor == id && !recipes[next->Id].empty();
      });
    };
    const auto copies = [&](const std::string& id) {
      return std::ranges::count_if(player.All<proto::Armor>(), [&](const auto& armor) {
        return armor->aid == id && armor->state == proto::Armor::ArmorState::STATE_NORMAL;
      });
    };
    for (const auto& armor : player.All<proto::Armor>()) {
      const auto row = armors.Find(armor->aid);
      if (!row || !row->ForgeArmor.empty() || row->ExpiredTime > 0 || copies(row->Id) != 1)
        continue;
      if (recipes[row->Id].empty() || !has(row->Id) || !upgradable(row->Id)) continue;
      aid = row->Id;
      return;
    }
  });
  if (aid.empty()) return;
  steps.ask(MsgId::ID_FORGE_ARMOR, ToArray(proto::ForgeArmorReq{.aid = aid, .immediately = true}));
}

// His other heroes one raise from their next star too, the cheapest first, as far as his diamonds
// buy their tokens: the tokens he lacks bought in the shop and exchanged for the hero's fragments,
// and every step of the star but the last one taken.
void MoreStars(const BusyLordSteps& steps) {
  constexpr int kMostHeroes = 4;
  std::vector<StarRaise> raises;
  steps.run([&](Player& player) {
    // One already a raise away is left as it is.
    std::ranges::copy_if(StarRaises(player), std::back_inserter(raises),
                         [](const StarRaise& raise) { return raise.taken > 0; });
    std::ranges::sort(raises, [](const StarRaise& a, const StarRaise& b) {
      return std::pair{a.need, a.heroId} < std::pair{b.need, b.heroId};
    });
  });
  if (std::ssize(raises) > kMostHeroes) raises.resize(kMostHeroes);
  for (const StarRaise& raise : raises) {
    if (!TakeStarRaise(steps, raise)) return;  // his diamonds are spent
  }
}

// His top hero wears the finest soul he has of each seat, so that her page offers to strengthen
// them.
void WearSouls(const BusyLordSteps& steps) {
  int64_t heroId = 0;
  std::vector<int64_t> worn;
  steps.run([&](Player& player) {
    Ptr<proto::Hero> top;
    for (const auto& hero : player.All<proto::Hero>()) {
      if (!top || std::pair{hero->star, hero->level} > std::pair{top->star, top->level}) top = hero;
    }
    if (!top || std::ranges::any_of(Split(top->soulIds, ','),
                                    [](const auto& id) { return !id.empty() && id != "0"; })) {
      return;
    }
    std::map<int, Ptr<proto::Soul>> finest;  // by seat
    for (const auto& soul : player.All<proto::Soul>()) {
      const auto row = player.Table<config::Soul>().Find(soul->sid);
      if (soul->using_ || !row) continue;
      auto& best = finest[row->Position];
      if (!best || soul->level > best->level) best = soul;
    }
    heroId = top->id;
    for (const auto& [seat, soul] : finest) worn.push_back(soul->id);
  });
  for (const int64_t soulId : worn) {
    steps.ask(MsgId::ID_EQUIP_SOUL,
              ToArray(proto::EquipSoulReq{.soulId = soulId, .heroId = heroId}));
  }
}

// A red gem polished from his gem of the fifth level, fed, as its window feeds it, with as few of
// his other gems as make up the energy it needs, the richest first: the storeroom shows it among
// his gems, and opens it apart.
void PolishRedGem(const BusyLordSteps& steps) {
  std::optional<proto::PolishGemReq> polish;
  steps.run([&](Player& player) {
    const auto& gems = player.Table<config::Gem>();
    const float rate = player.Table<config::Constants>().RedGemEnergyRate;
    for (const auto& base : player.All<proto::Gem>()) {
      const auto row = gems.Find(base->gid);
      if (!row || row->Level != 5 || base->number < 1) continue;
      const auto red = gems.Find(std::to_string(ParseLong(base->gid).value_or(0) + 1));
      if (!red || red->Level < 6) continue;
      std::vector<std::tuple<int64_t, std::string, int>> foods;  // energy each, gem, how many
      for (const auto& stack : player.All<proto::Gem>()) {
        const auto food = gems.Find(stack->gid);
        const int spare = stack->number - (stack->gid == base->gid ? 1 : 0);
        if (!food || spare < 1) continue;
        const int64_t each =
            food->Buffs == row->Buffs
                ? food->Energy
                : static_cast<int64_t>(std::floor(rate * static_cast<float>(food->Energy)));
        if (each > 0) foods.emplace_back(each, stack->gid, spare);
      }
      std::ranges::sort(foods, [](const auto& a, const auto& b) {
        return std::pair{-std::get<0>(a), std::get<1>(a)} <
               std::pair{-std::get<0>(b), std::get<1>(b)};
      });
      proto::PolishGemReq request{.gid = red->Id};
      int64_t energy = 0;
      for (const auto& [each, gid, spare] : foods) {
        if (energy >= red->NeedEnergy) break;
        const auto take = static_cast<int32_t>(
            std::min<int64_t>(spare, (red->NeedEnergy - energy + each - 1) / each));
        request.foodGems.push_back(MakePtr(proto::GemData{.gid = gid, .number = take}));
        energy += each * take;
      }
      if (energy >= red->NeedEnergy) {
        polish = std::move(request);
        return;
      }
    }
  });
  if (polish) steps.ask(MsgId::ID_POLISH_GEM, ToArray(*polish));
}

// The chests that the bag lists before his optional chest, opened: each stack on its page whose
// order puts it first and that opens straight from the bag, all at once, so that the optional
// chest heads the page and is the one chosen as it opens. Before the siege engines, which spend
// the wood that they hold.
void OpenChestsAbove(const BusyLordSteps& steps) {
  std::vector<std::pair<int64_t, int32_t>> stacks;  // record, number
  steps.run([&](Player& player) {
    const auto& goods = player.Table<config::Goods>();
    Ptr<const config::Goods> chosen;
    for (const auto& stack : player.All<proto::Goods>()) {
      const auto row = goods.Find(stack->gid);
      if (!row || stack->number < 1 || row->IndirectUseType != "optionalChest") continue;
      if (!chosen || row->OrderNum > chosen->OrderNum) chosen = row;
    }
    if (!chosen) return;
    for (const auto& stack : player.All<proto::Goods>()) {
      const auto row = goods.Find(stack->gid);
      if (!row || stack->number < 1 || row->Type != chosen->Type) continue;
      if (row->OrderNum < chosen->OrderNum || row->Id == chosen->Id) continue;
      if (row->DirectUseType != "chest") {  // one he cannot open would stay first
        stacks.clear();
        return;
      }
      stacks.emplace_back(stack->id, stack->number);
    }
  });
  for (const auto& [id, number] : stacks) {
    steps.ask(MsgId::ID_DIRECT_USE_GOODS,
              ToArray(proto::DirectUseGoodsReq{.goodsId = id, .number = number}));
  }
}

// Siege engines, the kind of those he has unlocked that takes most wood, trained at once for
// diamonds, as many each time as the barracks takes and his stock pays for, until his wood runs
// out: what he builds or researches next shows the wood that it lacks, and offers his packs of it.
void Train(const BusyLordSteps& steps) {
  constexpr int kMostBatches = 100;
  for (int i = 0; i < kMostBatches; ++i) {
    std::optional<proto::RecruitSoldierReq> batch;
    int64_t wood = 0;
    steps.run([&](Player& player) {
      const auto& barracksId = player.Table<config::BuildingIds>().BarracksId;
      const auto& levels = player.Table<config::BarrackUpgrade>();
      const PlayerBuffs buffs(player);
      proto::RecruitSoldierReq request{.immediately = true};
      for (const auto& building : player.All<proto::Building>()) {
        if (building->bid != barracksId || building->level < 1 || levels.empty()) continue;
        request.buildingId = building->id;
        request.number = MilitaryBuff::TrainingLimit(
            buffs, levels[std::min<int>(building->level, std::ssize(levels)) - 1]->TrainingLimit);
      }
      Ptr<const config::Soldier> kind;
      for (const auto& soldier : player.Table<config::Soldier>()) {
        const std::string& tech = soldier->UnlockTech;
        const auto record = tech.empty() ? nullptr : player.Find(&proto::Technology::tid, tech);
        if (!tech.empty() && !(record && record->level >= 1)) continue;
        if (!kind || soldier->Wood > kind->Wood) kind = soldier;
      }
      if (request.buildingId == 0 || !kind || kind->Wood <= 0) return;
      const auto city = player.One<proto::City>();
      wood = city->wood;
      const std::pair<int64_t, int> stocks[] = {{city->food, kind->Food},
                                                {city->wood, kind->Wood},
                                                {city->rock, kind->Rock},
                                                {city->iron, kind->Iron},
                                                {city->crystal, kind->Crystal}};
      const auto costs = [&](int64_t stock, int unit) {
        return unit > 0 && MilitaryBuff::RecruitSoldierResource(
                               buffs, kind->CostBuff, int64_t{request.number} * unit) > stock;
      };
      for (const auto& [stock, unit] : stocks) {
        while (request.number > 0 && costs(stock, unit)) --request.number;
      }
      request.sid = kind->Id;
      if (request.number >= 1) batch = request;
    });
    if (!batch) return;
    steps.ask(MsgId::ID_RECRUIT_SOLDIER, ToArray(*batch));
    int64_t left = 0;
    steps.run([&](Player& player) { left = player.One<proto::City>()->wood; });
    if (left >= wood) return;
  }
}

// Each soul his top hero wears strengthened with his spare souls, one at a time and the richest
// that leaves it short of its next level, until any one spare soul would raise it: strengthened
// once more, it gains a level.
void StrengthenSouls(const BusyLordSteps& steps) {
  constexpr int kMostFeeds = 60;
  std::vector<int64_t> worn;
  steps.run([&](Player& player) {
    Ptr<proto::Hero> top;
    for (const auto& hero : player.All<proto::Hero>()) {
      if (!top || std::pair{hero->star, hero->level} > std::pair{top->star, top->level}) top = hero;
    }
    if (!top) return;
    for (const auto& id : Split(top->soulIds, ',')) {
      if (const int64_t soul = ParseLong(id).value_or(0); soul != 0) worn.push_back(soul);
    }
  });
  int feeds = 0;
  for (const int64_t soulId : worn) {
    while (feeds < kMostFeeds) {
      int64_t food = 0;
      steps.run([&](Player& player) {
        const auto soul = player.Find<proto::Soul>(soulId);
        const auto row = soul ? player.Table<config::Soul>().Find(soul->sid) : nullptr;
        const auto& constants = player.Table<config::Constants>();
        if (!row || soul->level >= constants.IntensifyLevelLimit) return;
        const int64_t next = int64_t{row->Exp} * (soul->level + 1) * (soul->level + 4) / 2;
        const int64_t gap = next - std::max(soul->exp, 0);
        int least = 0, richest = 0;
        for (const auto& spare : player.All<proto::Soul>()) {
          if (spare->using_ || spare->lock || spare->id == soulId) continue;
          const int value = SoulValue(player, *spare);
          if (value <= 0) continue;
          if (least == 0 || value < least) least = value;
          if (value < gap && value > richest) richest = value, food = spare->id;
        }
        if (least == 0 || least >= gap) food = 0;
      });
      if (food == 0) break;
      steps.ask(MsgId::ID_INTENSIFY,
                ToArray(proto::IntensifyReq{.soulId = soulId, .foodIds = {food}}));
      ++feeds;
    }
  }
}

}  // namespace

int SoulValue(Player& player, const proto::Soul& food) {
  const auto row = player.Table<config::Soul>().Find(food.sid);
  if (!row) return 0;
  int value = row->Exp;
  const auto& feedback = player.Table<config::SoulStarFeedBackExp>()[std::to_string(row->Star)];
  if (food.level >= 1 && food.level <= std::ssize(feedback)) value += feedback[food.level - 1]->Exp;
  return value;
}

void MakeBusyInCity(const BusyLordSteps& steps) {
  Magic(steps);
  SecondArmour(steps);
  MoreStars(steps);
  WearSouls(steps);
  StrengthenSouls(steps);
  PolishRedGem(steps);
  OpenChestsAbove(steps);
  Train(steps);
}

}  // namespace torvane::sandbox
