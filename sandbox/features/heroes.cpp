// Heroes and summons: recruiting from fragments, levels, stars, quality, the wall's garrison, the
// fragment exchange, and the two summon halls with their free draws and the luck hero.
#include <algorithm>

#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "proto/common.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"

namespace torvane::sandbox {
namespace {

using proto::Hero;
using proto::HeroCallLog;
using proto::HeroFragment;
using Quality = Hero::HeroQuality;

constexpr int kTen = 10;
// One draw in so many brings a whole hero; the rest bring fragments.
constexpr int kNormalHeroOdds = 3;
constexpr int kAdvanceHeroOdds = 2;
// Fewer than make a hero: the roster shows how far each has come.
constexpr int kSeedFragments = 6;
constexpr int kSeedSummons = 12;
constexpr int kSeedHeroSoul = 200000;
constexpr int kSeedTokens = 40;
constexpr int kLuckPerDraw = 10;

Quality QualityOf(std::string_view word) {
  return static_cast<Quality>(config::HeroQualityGrade(word));
}

Ptr<Hero> Recruit(Player& player, const std::string& hid) {
  const auto row = player.Table<config::Hero>()[hid];
  return player.Add(Hero{.hid = hid, .quality = QualityOf(row->Quality), .star = 1, .level = 1});
}

float QualityRate(const Player& player, Quality quality) {
  return config::HeroQualityRate(player.Table<config::Constants>(), static_cast<int>(quality));
}

// The heroes' share of the power, each hero counted as its own page counts it: the level's power
// times the quality's rate, and the star's power; sub-stars add none.
void CountPower(Player& player) {
  int power = 0;
  for (const auto& hero : player.All<Hero>()) {
    power += config::HeroPower(player.Tables(), hero->hid, QualityRate(player, hero->quality),
                               hero->level, hero->star);
  }
  player.One<proto::UserPower>()->heroPower = power;
}

int WholeHero(Player& player) { return player.Table<config::Constants>().SummonNeedFragmentNum; }

// One draw from a hall's pool: a hero that the player lacks joins at once, one that the player has
// comes as a hero's worth of fragments, and most draws are a few fragments.
void Draw(Player& player, bool advance, proto::ThingsResp& reply) {
  std::vector<std::pair<std::string, int>> pool;
  if (advance) {
    for (const auto& row : player.Table<config::AdvanceHeroProbability>()) {
      pool.emplace_back(row->AdvanceId, row->Number);
    }
  } else {
    for (const auto& row : player.Table<config::NormalHeroProbability>()) {
      pool.emplace_back(row->NormalId, row->Number);
    }
  }
  Require(!pool.empty());
  const auto [hid, fragments] = player.Dice().Pick(pool);
  const bool whole = player.Dice().Range(0, advance ? kAdvanceHeroOdds : kNormalHeroOdds) == 0;
  const int number = whole ? WholeHero(player) : fragments;
  // The client shows a hero's worth as the hero itself, so such a draw is the hero, however it
  // came.
  if (number == WholeHero(player) && !player.Find(&Hero::hid, hid)) {
    Recruit(player, hid);
  } else {
    player.Give(hid, number);
  }
  reply.things.push_back(MakePtr<proto::ThingInfo>(proto::ThingInfo{.tid = hid, .number = number}));
  player.One<HeroCallLog>()->luck += kLuckPerDraw;
}

// Pays for `count` draws with the hall's goods, buying what is missing when asked to, at the price
// that the summon hall quoted: the quick shop's offer, a goods a pack whatever the row's number.
void PaySummons(Player& player, const std::string& goods, int count, bool buy) {
  const int64_t owned = player.Owned(goods);
  if (buy && owned < count) {
    const auto offer = QuotedOffer(player, goods);
    Require(offer != nullptr, RetCode::GOODS_SHORTAGE);
    PayForOffer(player, offer->Id, static_cast<int>(count - owned));
  }
  player.Pay(goods, std::min<int64_t>(owned, count));
  if (!buy) Require(owned >= count, RetCode::GOODS_SHORTAGE);
}

proto::ThingsResp Summon(Player& player, bool advance, int count) {
  proto::ThingsResp reply;
  for (int draw = 0; draw < count; ++draw) Draw(player, advance, reply);
  return reply;
}

proto::ThingsResp NormalCall(Player& player, const proto::NormalCallHeroReq& request) {
  const auto& constants = player.Table<config::Constants>();
  if (!request.useGoods) {
    auto log = player.One<HeroCallLog>();
    if (log->normalCallDay != player.Today()) {
      log->normalCallDay = player.Today();
      log->normalCallTimes = 0;
    }
    Require(log->normalCallTimes < constants.NormalCallTimes);
    Require(log->coolDownStartTime + constants.NormalCallCoolDown <= player.Now());
    log->normalCallTimes++;
    log->coolDownStartTime = player.Now();
  } else {
    PaySummons(player, player.Table<config::GoodsIds>().NormalCallGoodsId, 1, request.buyAndUse);
  }
  return Summon(player, false, 1);
}

proto::ThingsResp AdvanceCall(Player& player, const proto::AdvanceCallHeroReq& request) {
  if (request.callFree && !request.buyAndUse) {
    auto log = player.One<HeroCallLog>();
    Require(log->advanceCoolDownStartTime + player.Table<config::Constants>().AdvanceCallCoolDown <=
            player.Now());
    log->advanceCoolDownStartTime = player.Now();
  } else {
    PaySummons(player, player.Table<config::GoodsIds>().AdvanceCallGoodsId, 1, request.buyAndUse);
  }
  return Summon(player, true, 1);
}

template <class Request>
proto::ThingsResp TenCall(Player& player, const Request& request, bool advance) {
  const auto& ids = player.Table<config::GoodsIds>();
  PaySummons(player, advance ? ids.AdvanceCallGoodsId : ids.NormalCallGoodsId, kTen,
             request.buyAndUse);
  return Summon(player, advance, kTen);
}

proto::ThingsResp LuckHero(Player& player, const proto::GetLuckHeroReq&) {
  const auto& constants = player.Table<config::Constants>();
  auto log = player.One<HeroCallLog>();
  Require(log->luck >= constants.CallHeroMaxLuck, RetCode::HERO_LUCK_SHORTAGE);
  Require(player.One<proto::User>()->vipLevel >= constants.LuckCallHeroVip);
  log->luck -= constants.CallHeroMaxLuck;
  proto::ThingsResp reply;
  std::string best;
  for (const auto& row : player.Table<config::AdvanceHeroProbability>()) {
    if (best.empty() || QualityOf(player.Table<config::Hero>()[row->AdvanceId]->Quality) >
                            QualityOf(player.Table<config::Hero>()[best]->Quality)) {
      best = row->AdvanceId;
    }
  }
  Require(!best.empty());
  if (player.Find(&Hero::hid, best)) {
    player.Give(best, WholeHero(player));
  } else {
    Recruit(player, best);
  }
  reply.things.push_back(
      MakePtr<proto::ThingInfo>(proto::ThingInfo{.tid = best, .number = WholeHero(player)}));
  return reply;
}

void SummonFromFragments(Player& player, const proto::SummonHeroReq& request) {
  const auto fragments = player.Get<HeroFragment>(request.fragmentId);
  Require(!player.Find(&Hero::hid, fragments->hid));
  player.Pay(fragments->hid, WholeHero(player));
  Recruit(player, fragments->hid);
}

void UpgradeHero(Player& player, const proto::UpgradeHeroReq& request) {
  const auto hero = player.Get<Hero>(request.heroId);
  const auto& levels = player.Table<config::HeroUpgrade>()[hero->hid];
  Require(hero->level < std::ssize(levels), RetCode::HERO_LEVEL_MAX);
  const int lordLevel = player.One<proto::User>()->level;
  Require(hero->level < player.Table<config::UserUpgrade>()[lordLevel - 1]->HeroLevelLimit,
          RetCode::HERO_LEVEL_LIMIT);
  player.Pay(player.Table<config::ResourceIds>().HeroSoulId, levels[hero->level]->HeroSoul);
  hero->level++;
}

std::vector<Ptr<const config::HeroUpSubStar>> StepsOf(Player& player, const Hero& hero) {
  std::vector<Ptr<const config::HeroUpSubStar>> steps;
  for (const auto& row : player.Table<config::HeroUpSubStar>()[hero.hid]) {
    if (row->Star == hero.star) steps.push_back(row);
  }
  return steps;
}

// A sub-star step; the last step of a star that is not the top one opens the next star.
void UpgradeHeroStar(Player& player, const proto::UpgradeHeroStarReq& request) {
  const auto hero = player.Get<Hero>(request.heroId);
  const int stars = static_cast<int>(player.Table<config::HeroUpStar>()[hero->hid].size());
  const auto steps = StepsOf(player, *hero);
  Require(hero->star < stars || hero->subStar < std::ssize(steps), RetCode::HERO_STAR_MAX);
  if (hero->subStar < std::ssize(steps)) {
    player.Pay(hero->hid, steps[hero->subStar]->FragmentNum);
    hero->subStar++;
  }
  if (hero->subStar >= std::ssize(steps) && hero->star < stars) {
    hero->star++;
    hero->subStar = 0;
  }
}

void UpgradeHeroQuality(Player& player, const proto::UpgradeHeroQualityReq& request) {
  const auto hero = player.Get<Hero>(request.heroId);
  Require(hero->quality != Quality::QUALITY_GOLD);
  player.Pay(player.Table<config::GoodsIds>().HeroQualityGoodsId,
             player.Table<config::Hero>()[hero->hid]->QualityUpgradeNum);
  hero->quality = Quality::QUALITY_GOLD;
}

void SetStationHero(Player& player, const proto::SetStationHeroReq& request) {
  for (const int64_t id : request.heroIds) player.Get<Hero>(id);
  for (const auto& hero : player.All<Hero>()) {
    hero->station = std::ranges::find(request.heroIds, hero->id) != request.heroIds.end();
  }
}

void ExchangeFragment(Player& player, const proto::ExchangeHeroFragmentReq& request) {
  Require(request.number > 0, RetCode::GOODS_SHORTAGE);
  const auto hero = player.Get<Hero>(request.heroId);
  const std::string& token = player.Table<config::Hero>()[hero->hid]->UniversalHeroFragment;
  Require(!token.empty());
  player.Pay(token, request.number);
  player.Give(hero->hid, request.number);
}

}  // namespace

void RegisterHeroes(Feature& feature) {
  feature.SeedLord([](Player& player) {
    const auto& ids = player.Table<config::GoodsIds>();
    player.Give(ids.NormalCallGoodsId, kSeedSummons);
    player.Give(ids.AdvanceCallGoodsId, kSeedSummons);
    player.Give(player.Table<config::ResourceIds>().HeroSoulId, kSeedHeroSoul);
    player.Give(ids.HeroQualityGoodsId, kSeedTokens);
    std::vector<std::string> missing;
    for (const auto& row : player.Table<config::Hero>()) {
      if (!player.Find(&Hero::hid, row->Id)) missing.push_back(row->Id);
    }
    // Fragments of every hero that the lord lacks.
    for (const std::string& hid : missing) player.Give(hid, kSeedFragments);
    // A hero at the very top of its stars, for the way to magic.
    for (const auto& hero : player.All<Hero>()) {
      const int stars = static_cast<int>(player.Table<config::HeroUpStar>()[hero->hid].size());
      hero->star = stars;
      hero->subStar = static_cast<int>(StepsOf(player, *hero).size());
      break;
    }
  });
  // Any change to a hero, a recruit, a level, a star or a quality, moves the lord's power; a
  // player saved before heroes counted gets the share at the next login.
  feature.OnChange<Hero>([](Player& player, const Hero*, const Hero*) { CountPower(player); });
  feature.OnLogin(CountPower);
  feature.On(MsgId::ID_NORMAL_CALL_HERO, NormalCall);
  feature.On(MsgId::ID_ADVANCE_CALL_HERO, AdvanceCall);
  feature.On(MsgId::ID_TEN_NORMAL_CALL_HERO,
             [](Player& player, const proto::TenNormalCallHeroReq& request) {
               return TenCall(player, request, false);
             });
  feature.On(MsgId::ID_TEN_ADVANCE_CALL_HERO,
             [](Player& player, const proto::TenAdvanceCallHeroReq& request) {
               return TenCall(player, request, true);
             });
  feature.On(MsgId::ID_GET_LUCK_HERO, LuckHero);
  feature.On(MsgId::ID_SUMMON_HERO, SummonFromFragments);
  feature.On(MsgId::ID_UPGRADE_HERO, UpgradeHero);
  feature.On(MsgId::ID_UPGRADE_HERO_STAR, UpgradeHeroStar);
  feature.On(MsgId::ID_UPGRADE_HERO_QUALITY, UpgradeHeroQuality);
  feature.On(MsgId::ID_SET_STATION_HERO, SetStationHero);
  feature.On(MsgId::ID_EXCHANGE_HERO_FRAGMENT, ExchangeFragment);
}

}  // namespace torvane::sandbox
