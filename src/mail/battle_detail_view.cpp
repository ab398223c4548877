/*
 * Turns a battle report into blocks of soldier, monster and hero rows and draws them as a list.
 * InitDataList first totals what each side brought and lost, then GetData builds each side's
 * blocks, because a block shows what the other side lost. The view keeps the finished blocks in a
 * member, and its list renderer hands them by index to the block component, which in turn renders
 * its own rows. Player names are tagged in the report's own objects, so building the blocks does
 * write to the report.
 */
#include "mail/battle_detail_view.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/heroes.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "mail/param_keys.h"
#include "rules/barracks_common.h"
#include "rules/hero_common.h"
#include "rules/qualities.h"
#include "rules/sort_orders.h"
#include "toolkit/text/markup.h"

namespace torvane::mail {
namespace {

using Type = BattleDetail::Type;
using MapType = proto::BattleReport::MapType;

// Each argument has a fallback, so a view opened without a report gets null here and SetData then
// shows an empty list.
struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  Ptr<proto::BattleReport> report = Read(kReport, nullptr);
  bool myAttak = Read(kMyAttack, false);
  std::string attackTag = Read(kAttackTag, "");
  std::string defenceTag = Read(kDefenceTag, "");
};

std::string Thousands(int64_t number) { return GameUtils::FormatThousandNumber(number); }

// Only the defence can be monsters, and only on these two kinds of map; the attack is made of
// players in either case.
bool IsMonsterSide(const proto::BattleReport& report, bool attack) {
  return !attack && (report.mapType == MapType::MAP_TYPE_BARBARIAN ||
                     report.mapType == MapType::MAP_TYPE_TRIAL);
}

// A block of a player names the side's alliance, once.
BattleDetail MakeDetail(std::vector<SoldierInfo> rows, Type type, int64_t lost,
                        Ptr<proto::BPlayer> player, const std::string& tag,
                        std::vector<Ptr<proto::BHero>> heroes) {
  // The name is changed in the player object that the report also holds. Opening the same report
  // again meets the name already tagged, and the test for "[" keeps a second tag from being put
  // before it.
  if (player && !player->name.starts_with("[")) {
    player->name = GameUtils::UserNameInfo("", tag, player->name, false);
  }
  return {.heroList = std::move(heroes),
          .soldierList = std::move(rows),
          .type = type,
          .loseSoldier = lost,
          .player = std::move(player),
          .noAlly = false};
}

// Appends the blocks of one side. The enemyLost argument is the other side's loss, shown as what
// this side destroyed; sideTotal is this side's own starting count, the base of each player's
// share; start is the index at which this side's blocks begin.
void GetData(std::vector<BattleDetail>& blocks, const proto::BattleReport& report,
             const proto::BSide& side, Type type, size_t start, int64_t enemyLost,
             int64_t sideTotal, const std::string& tag) {
  const bool attack = type == Type::ATTACK;
  if (IsMonsterSide(report, attack)) {
    std::vector<SoldierInfo> rows;
    // Monster rows set no wounded count, so it stays 0 and whatever did not survive counts as dead
    // in the row.
    for (const auto& monster : side.monsters) {
      if (!monster) continue;
      rows.push_back({.id = monster->mid,
                      .original = monster->number,
                      .survive = monster->survive,
                      .level = monster->level});
    }
    BattleDetailInfoView::SortMonster(rows);
    blocks.push_back(
        MakeDetail(std::move(rows), Type::DEFFENCE, enemyLost, nullptr, tag, side.heros));
    return;
  }
  // Attackers on a barbarian map are counted by battleSurvive instead of survive. InitDataList
  // makes the same choice for the attack's loss, and the two must agree or the rows would not add
  // up to the total.
  const bool keptBack = attack && report.mapType == MapType::MAP_TYPE_BARBARIAN;
  const auto rowsOf = [keptBack](const proto::BPlayer& player) {
    std::vector<SoldierInfo> rows;
    for (const auto& soldier : player.playerSoldiers) {
      if (!soldier) continue;
      rows.push_back({.id = soldier->sid,
                      .original = soldier->original,
                      .wounded = soldier->wounded,
                      .survive = keptBack ? soldier->battleSurvive : soldier->survive});
    }
    BattleDetailInfoView::SortSoldier(rows);
    return rows;
  };
  // Null entries go first, so that the count below tells a lone player from a group correctly.
  std::vector<Ptr<proto::BPlayer>> players;
  for (const auto& player : side.players) {
    if (player) players.push_back(player);
  }
  if (players.empty()) return;
  if (players.size() == 1) {
    // A lone player gets the whole enemy loss and the side's heroes in one block, with no merged
    // block and no share to work out.
    auto block =
        MakeDetail(rowsOf(*players.front()), type, enemyLost, players.front(), tag, side.heros);
    block.noAlly = true;
    blocks.push_back(std::move(block));
    return;
  }
  // With no user on the side the leader id is 0, and the blocks then keep the report's order
  // unless a player has that id.
  const int64_t leader = side.user ? side.user->uid : 0;
  std::vector<SoldierInfo> merged;
  for (const auto& player : players) {
    int64_t total = 0;
    for (const auto& soldier : player->playerSoldiers) {
      if (!soldier) continue;
      total += soldier->original;
      // Rows of the same soldier id are added together across players, so the merged block has one
      // row for each id.
      const auto found = std::ranges::find(merged, soldier->sid, &SoldierInfo::id);
      if (found == merged.end()) {
        // Both survivor counts are summed here; which of them is shown is settled after the loop.
        merged.push_back({.id = soldier->sid,
                          .original = soldier->original,
                          .wounded = soldier->wounded,
                          .survive = soldier->survive,
                          .battleSurvive = soldier->battleSurvive});
      } else {
        found->original += soldier->original;
        found->wounded += soldier->wounded;
        found->survive += soldier->survive;
        found->battleSurvive += soldier->battleSurvive;
      }
    }
    // The enemy's loss is split by the soldiers each player brought: 300 of the side's 1000
    // against 500 lost gives 0.3 * 500 = 150. Each share is rounded by itself, so three equal
    // shares of 100 show 33 each and need not add up to the total.
    const int64_t share = RoundToLong(Ratio(total, sideTotal) * static_cast<double>(enemyLost));
    auto block = MakeDetail(rowsOf(*player), Type::NORMAL, share, player, tag, {});
    // The leader's block goes to the front of this side's blocks, whatever its place in the
    // report.
    if (player->uid == leader) {
      blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(start), std::move(block));
    } else {
      blocks.push_back(std::move(block));
    }
  }
  if (keptBack) {
    for (auto& row : merged) row.survive = row.battleSurvive;
  }
  BattleDetailInfoView::SortSoldier(merged);
  // Inserted last and at start, so the merged block ends up ahead of the leader's. For players A,
  // leader L and B the order grows as A; L, A; L, A, B; and finally merged, L, A, B. Blocks of the
  // other side before start do not move.
  blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(start),
                MakeDetail(std::move(merged), type, enemyLost, nullptr, tag, side.heros));
}

}  // namespace

// More stars come first, then the lower type grade; rows equal in both keep their order. The table
// rows are used without a check, so each id has to be in the soldier table.
void BattleDetailInfoView::SortSoldier(std::vector<SoldierInfo>& rows) {
  std::ranges::stable_sort(rows, [](const SoldierInfo& a, const SoldierInfo& b) {
    const auto& left = Config::SoldierHash()[a.id];
    const auto& right = Config::SoldierHash()[b.id];
    if (left->Star != right->Star) return left->Star > right->Star;
    return BarracksCommon::GetSoldierTypeGrade(left->Type) <
           BarracksCommon::GetSoldierTypeGrade(right->Type);
  });
}

// Higher levels come first, then the lower type grade, then the id compared as text.
void BattleDetailInfoView::SortMonster(std::vector<SoldierInfo>& rows) {
  std::ranges::stable_sort(rows, [](const SoldierInfo& a, const SoldierInfo& b) {
    if (a.level != b.level) return a.level > b.level;
    const int left = BarracksCommon::GetSoldierTypeGrade(Config::MonsterHash()[a.id]->Type);
    const int right = BarracksCommon::GetSoldierTypeGrade(Config::MonsterHash()[b.id]->Type);
    if (left != right) return left < right;
    return a.id < b.id;
  });
}

std::vector<BattleDetail> BattleDetailInfoView::InitDataList(const proto::BattleReport& report,
                                                             const std::string& attackTag,
                                                             const std::string& defenceTag) {
  std::vector<BattleDetail> blocks;
  if (!report.attack || !report.defence) return blocks;
  const bool barbarian = report.mapType == MapType::MAP_TYPE_BARBARIAN;
  const bool monsters = barbarian || report.mapType == MapType::MAP_TYPE_TRIAL;
  // Sums of 32-bit counts, counted wide: the many rows of a rally pass the range of int32.
  int64_t attackLost = 0;
  // The side's starting count, which GetData divides by when it splits the enemy's loss among
  // several players.
  int64_t attackTotal = 0;
  for (const auto& player : report.attack->players) {
    if (!player) continue;
    for (const auto& soldier : player->playerSoldiers) {
      if (!soldier) continue;
      // With 100 sent, battleSurvive 40 and survive 90, a barbarian report counts 60 lost, while
      // other reports count 10.
      attackLost +=
          int64_t{soldier->original} - (barbarian ? soldier->battleSurvive : soldier->survive);
      attackTotal += soldier->original;
    }
  }
  int64_t defenceLost = 0;
  int64_t defenceTotal = 0;
  if (monsters) {
    for (const auto& monster : report.defence->monsters) {
      if (!monster) continue;
      defenceLost += int64_t{monster->number} - monster->survive;
      defenceTotal += monster->number;
    }
  } else {
    for (const auto& player : report.defence->players) {
      if (!player) continue;
      for (const auto& soldier : player->playerSoldiers) {
        if (!soldier) continue;
        defenceLost += int64_t{soldier->original} - soldier->survive;
        defenceTotal += soldier->original;
      }
    }
  }
  // The losses are passed crosswise: the attack's blocks show the defence's loss and the other way
  // round. The size of the list at each call is the side's start, so it is 0 here and the number
  // of attack blocks in the next call.
  GetData(blocks, report, *report.attack, Type::ATTACK, blocks.size(), defenceLost, attackTotal,
          attackTag);
  GetData(blocks, report, *report.defence, Type::DEFFENCE, blocks.size(), attackLost, defenceTotal,
          defenceTag);
  return blocks;
}

void BattleDetailInfoView::BeforeData() {
  const auto args = ReadArgs<Args>();
  report = args.report;
  myAttak = args.myAttak;
  attackTag = args.attackTag;
  defenceTag = args.defenceTag;
  _detailList.clear();
}

void BattleDetailInfoView::SetData() {
  // The blocks live in a member because the renderer reads them by index when the list asks for a
  // row; they have to be in place before the item count is set.
  _detailList = report ? InitDataList(*report, attackTag, defenceTag) : std::vector<BattleDetail>{};
  UI->detailList.SetRenderer<UIBattleDetailContent>(
      this, [this](int index, UIBattleDetailContent& block) {
        block.InitData(_detailList[index], myAttak);
      });
  UI->detailList.SetNumItems(_detailList.size());
}

// A block.

void UIBattleDetailContent::InitData(const BattleDetail& detail, bool myAttack) {
  // A NORMAL block is one player's share within a side, so it drops the side's title, colours and
  // "mine" mark, which the side's leading block already shows.
  const bool normal = detail.type == Type::NORMAL;
  if (normal) {
    mySideTip.SetVisible(false);
    sideTxt.SetVisible(false);
    titleRedBg.SetVisible(false);
    titleGreenBg.SetVisible(false);
    normalState.Select("more");
  } else {
    normalState.Select(detail.noAlly ? "single" : "hide");
    // Comparing the two flags covers both cases: a defence block with myAttack false gives false
    // == false, so it is marked as the reader's own.
    const bool mine = (detail.type == Type::ATTACK) == myAttack;
    sideTxt.SetVisible(true);
    mySideTip.SetVisible(mine);
    titleGreenBg.SetVisible(mine);
    titleRedBg.SetVisible(!mine);
    sideState.Select(detail.type == Type::ATTACK ? "attack" : "defence");
  }
  // Merged and monster blocks carry no player. The name is escaped so that markup characters in it
  // show as plain text.
  if (detail.player) {
    playerItem.playerIcon.InitWithLeader(detail.player->leader, detail.player->profileFrame);
    playerItem.allyName.SetText(toolkit::EscapeMarkup(detail.player->name));
  }
  destroyCount.SetText(Thousands(detail.loseSoldier));
  // Copied into the component, since the row renderer may run after the caller's block is gone.
  rows_ = detail.soldierList;
  detailList.SetRenderer<UIBattleDetailItem>(
      this, [this](int index, UIBattleDetailItem& row) { row.InitData(rows_[index]); });
  detailList.SetNumItems(rows_.size());
  heroes_ = detail.heroList;
  // The heroes belong to the side as a whole, so a player's share shows none; setting the count to
  // 0 clears those of a block drawn here before.
  if (normal) {
    heroState.Select("hide");
    heroList.SetNumItems(0);
    return;
  }
  heroState.Select(heroes_.empty() ? "none" : "hero");
  heroList.SetRenderer<UIHeroIcon>(this, [this](int index, UIHeroIcon& icon) {
    const auto& hero = *heroes_[index];
    icon.InitWithDesignedHero(hero.hid, hero.level, hero.star,
                              UICommon::FormatQuality(static_cast<int>(hero.quality)));
    icon.SetHState(hero.isLeader ? "leader" : "none");
  });
  heroList.SetNumItems(heroes_.size());
}

void UIBattleDetailItem::InitData(const SoldierInfo& row) {
  // The id alone decides the kind of row: what the soldier table does not know is drawn as a
  // monster.
  if (Config::SoldierHash().Contains(row.id)) {
    typeState.Select("soldier");
    soldierIcon.InitWithSid(row.id);
  } else {
    typeState.Select("monster");
    std::string id = row.id;
    const auto& monster = Config::MonsterHash().Find(row.id);
    if (monster && monster->IsNormal == 1) {
      // Rows with IsNormal 1 take their picture from the id 1000 lower, so "5001" asks for "4001";
      // an id that is not a number is used unchanged.
      if (const auto number = ParseLong(row.id)) id = std::to_string(*number - 1000);
    }
    monsterIcon.InitMonster(id, row.level);
  }
  survivalNum.SetText(Thousands(row.survive));
  InjuredNum.SetText(Thousands(row.wounded));
  // The dead are what remains: 100 sent, 70 surviving and 20 wounded leave 10.
  deathNum.SetText(Thousands(row.original - row.survive - row.wounded));
}

// Works out the effect for this hero's quality, level and stars, then puts the number into the
// skill's own description or, when that is empty, into the text of each buff the skill lists. Buff
// ids without a table row are left out.
void UIHeroSkillPop::InitData(const proto::BHero& hero, const std::string& skillId) {
  const auto skill = Config::SkillHash()[skillId];
  SetText(skill->Name + ":");
  const float effect =
      HeroCommon::HeroSkillEffect(hero.hid, skillId, static_cast<HeroCommon::Quality>(hero.quality),
                                  hero.level, hero.star, hero.subStar);
  const std::string value = Format(" {0:N2}", effect);
  if (!skill->Description.empty()) return desc.SetText(Format(skill->Description, value));
  if (skill->Buffs.empty()) return;
  std::vector<std::string> texts;
  for (const std::string& id : Split(skill->Buffs, ',')) {
    if (const auto buff = Config::UserBuffHash().Find(id)) {
      texts.push_back(Format(buff->DescriptionWithPlaceholder, value));
    }
  }
  desc.SetText(Join(texts, ","));
}

}  // namespace torvane::mail
