// The busy lord's jobs inside his city, beside those of busy_lord.cpp: what he has under way with
// his heroes when he logs in.
#include <algorithm>
#include <cstdint>
#include <string>

#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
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

}  // namespace

void MakeBusyInCity(const BusyLordSteps& steps) { Magic(steps); }

}  // namespace torvane::sandbox
