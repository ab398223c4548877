// The busy lord's jobs inside his city, beside those of busy_lord.cpp: what he has under way with
// his heroes and at his blacksmith when he logs in.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/smith.h"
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

}  // namespace

void MakeBusyInCity(const BusyLordSteps& steps) {
  Magic(steps);
  SecondArmour(steps);
  WearSouls(steps);
}

}  // namespace torvane::sandbox
