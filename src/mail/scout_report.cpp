/*
 * Turns a scouting report into a page of sections, each opened by the watchtower level written in
 * the report. InitData serves a mail and InitShareData a shared report; both copy the report, drop
 * the cached location and go on to Show, or to ShowNoReport when there is none. Show sets the
 * level, then fills the header, the heroes and the page for the kind of place. Gate decides for
 * most sections whether they are locked, empty or filled, and the Init methods run only after it
 * has found data. Location hands out the place for sharing, built on first request.
 */
#include "mail/scout_report.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "rules/mail_common.h"
#include "rules/qualities.h"
#include "rules/role_common.h"
#include "rules/sort_orders.h"
#include "rules/titles.h"
#include "rules/union_common.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"

namespace torvane::mail {
namespace {

using MapType = proto::ScoutReport::MapType;

// Marks a number as an estimate. Standing alone, it means that the estimate was 0.
constexpr const char* kTilde = "～";
// Above this count AdjustCount adds no cell.
constexpr int kPaddedMost = 4;
// Measured in UTF-16 units, so a character outside the basic plane counts as two.
constexpr int kReinforceNameLetters = 15;

// The kind decides three things in InitSoldiers: which count a cell shows, which accuracy flag
// applies, and whether the list is padded.
enum SoldierKind { kCitySoldiers, kReinforcing, kSheltered, kRally, kWounded };

std::string Thousands(int64_t number) { return GameUtils::FormatThousandNumber(number); }

}  // namespace

// Makes small even counts odd for a city, so 0, 2 and 4 become 1, 3 and 5, while 3, 5 and 6 stay.
// Elsewhere the count is unchanged. The caller must hide the extra cell, since no soldier stands
// behind it.
int AdjustCount(int count, bool city) {
  if (count > kPaddedMost || count % 2 == 1) return count;
  return city ? count + 1 : count;
}

// The lowest watchtower level that opens a section. Both the comparison and the number in the
// unlock tip come from here, so they can't drift apart.
int UIScoutContent::UnlockLevel(ScoutUnlock section) {
  switch (section) {
    case ScoutUnlock::RES:
      return 3;
    case ScoutUnlock::SOLIDER:
      return 6;
    case ScoutUnlock::HERO_LEADER:
      return 12;
    case ScoutUnlock::WALL:
      return 13;
    case ScoutUnlock::REINFORCE_PLAYER:
      return 14;
    case ScoutUnlock::DRAGON_SHOW:
      return 20;
    case ScoutUnlock::WOUND_SOLDIER:
      return 23;
    case ScoutUnlock::BUFF:
      return 25;
    case ScoutUnlock::HERO:
      return 18;
    case ScoutUnlock::REINFORCE_SOLDER:
      return 10;
    case ScoutUnlock::HIDE_SOLDER:
      return 16;
    case ScoutUnlock::CONCENTRATE_SOLDER:
      return 17;
  }
  // The switch has no default, which lets a compiler warn about an enumerator without a case. A
  // section that ended here would count as open from level 0.
  return 0;
}

void UIScoutContent::InitData(const proto::GetMailContentResp& reply,
                              const proto::OutlineMail& outline) {
  // The outline, the time and the location are set before either way out, because ShowNoReport and
  // Show both read the outline and the time.
  outLineMail = MakePtr(outline);
  reportTime = 0;
  location = nullptr;
  if (reply.scoutReport.empty() || !reply.scoutReport.front()) return ShowNoReport();
  // Works on a copy, because the Init methods sort its soldiers and monsters in place and may put
  // in an empty resource record. The reply keeps its own order and its null.
  report = MakePtr(*reply.scoutReport.front());
  Show();
}

// A shared report has no mail behind it, so the outline is cleared and the time comes as a
// parameter. Without an outline the new mark stays hidden.
void UIScoutContent::InitShareData(const Ptr<proto::ScoutReport>& shared, int32_t time) {
  outLineMail = nullptr;
  location = nullptr;
  reportTime = time;
  if (!shared) return ShowNoReport();
  report = MakePtr(*shared);
  Show();
}

// A reply without its report shows nothing of the one shown before, and shares nothing.
void UIScoutContent::ShowNoReport() {
  report = nullptr;
  result.SetType(MailTitleJpg::SCOUT, false);
  scoutType.Select("none");
  heroState.Select("none");
  // The heroes' renderer reads through `report`, which is null by now, so no row may remain to be
  // drawn.
  heroList.SetNumItems(0);
  PosNameTxt.SetText("");
  positionTxt.SetText("");
  // Without this a tap would still lead to the place of the report shown before.
  positionTxt.onClick.Clear();
  // The time comes from the mail if there is one, otherwise from the share. A time of 0 means
  // unknown and leaves the label blank instead of showing a date in 1970.
  const int32_t time = outLineMail ? outLineMail->time : reportTime;
  timeTxt.SetText(time == 0 ? "" : GameUtils::FormatDateTimeLocal(time));
  newTips.SetVisible(outLineMail && outLineMail->unRead != 0);
  PlaceTimeLabel(this, header, timeTxt, newTips);
}

void UIScoutContent::Show() {
  // Comes first, because all the gates below compare against it. The level is the one stored in
  // the report, so a watchtower raised later opens nothing more in an old report.
  myLevel = report->watchtowerLevel;
  // The component is filled again for each report, and would otherwise open where the last one was
  // left.
  GetScrollPane().ScrollToStart();
  InitHeader();
  SetContent();
}

void UIScoutContent::InitHeader() {
  std::string name = MailCommon::GetMapName(report->mapType);
  if (report->mapType == MapType::MAP_TYPE_BARBARIAN) {
    name = Format("{0} {1}", GameUtils::FormatLevel(report->barbarianLevel), name);
  }
  PosNameTxt.SetText(name);
  positionTxt.SetText("<u>" + GameUtils::xy2StringKingdom(report->kingdom, report->xy) + "</u>");
  // The handler gets copies of the place, so a tap does not depend on `report`, which may have
  // been replaced or cleared by then.
  const std::string kingdom = report->kingdom;
  const int32_t xy = report->xy;
  positionTxt.onClick.Set(this, [kingdom, xy](toolkit::EventContext& event) {
    // Keeps the tap from also reaching handlers on the parents.
    event.StopPropagation();
    GoToPlace(kingdom, xy);
  });
  if (outLineMail) {
    timeTxt.SetText(GameUtils::FormatDateTimeLocal(outLineMail->time));
    newTips.SetVisible(outLineMail->unRead != 0);
  } else {
    timeTxt.SetText(reportTime == 0 ? "" : GameUtils::FormatDateTimeLocal(reportTime));
    newTips.SetVisible(false);
  }
  // Must follow the time text and the mark's visibility, since both go into the position. With a
  // header 600 wide at x 0, a time 120 wide and a mark 40 wide, the time lands at 600 - 120 - 48 =
  // 432, or at 465 while the mark is hidden.
  PlaceTimeLabel(this, header, timeTxt, newTips);
}

void UIScoutContent::SetContent() {
  result.SetType(MailTitleJpg::SCOUT, false);
  // A failed scouting shows only its reason. It returns before SetLeadHero, so the hero page has
  // to be set to "none" right here.
  if (!report->success) {
    scoutType.Select("fail");
    heroState.Select("none");
    shortMsg.SetText(MailCommon::GetReason(report->reason));
    return;
  }
  // Stands before the switch because the heroes are shown for all kinds of place, even those that
  // have no page of their own.
  SetLeadHero();
  switch (report->mapType) {
    case MapType::MAP_TYPE_CASTLE: {
      scoutType.Select("city");
      auto& city = cityContent;
      InitResData(city.resList);
      if (Gate(city.citySoldierState, city.citySoldierTip, ScoutUnlock::SOLIDER,
               !report->soldiers.empty())) {
        InitSoldiers(city.soldierList, report->soldiers, kCitySoldiers);
      }
      if (Gate(city.reinforceSoldierState, city.reinforceSoldierTip, ScoutUnlock::REINFORCE_SOLDER,
               !report->reinforceSoldiers.empty())) {
        InitSoldiers(city.reinforceSoldierList, report->reinforceSoldiers, kReinforcing);
      }
      // The wall and the dragon are pointers that may be null. Gate returns true only if the flag
      // given here is true, and that is what allows InitWall and InitDragon to dereference them.
      if (Gate(city.wallState, city.wallTip, ScoutUnlock::WALL, static_cast<bool>(report->wall))) {
        InitWall(city.wall);
      }
      if (Gate(city.reinforcePlayerState, city.reinforcePlayerTip, ScoutUnlock::REINFORCE_PLAYER,
               !report->reinforcePlayers.empty())) {
        InitReinforcePlayers(city.reinforcePlayerList);
      }
      // A lord alone in the shelter is news too.
      if (Gate(city.hideSoldierState, city.hideSoldierTip, ScoutUnlock::HIDE_SOLDER,
               !report->shelterSoldiers.empty() || report->shelterWithLeader)) {
        // With only the lord in the shelter the soldier list is empty, and AdjustCount turns 0
        // into 1, so the list holds a single hidden cell.
        InitSoldiers(city.hideSoldierList, report->shelterSoldiers, kSheltered);
        city.hideHeroState.Select(report->shelterWithLeader);
      }
      if (Gate(city.concentrateSoldierState, city.concentrateSoldierTip,
               ScoutUnlock::CONCENTRATE_SOLDER, !report->rallySoldiers.empty())) {
        InitSoldiers(city.concentrateSoldierList, report->rallySoldiers, kRally);
      }
      if (Gate(city.dragonState, city.dragonTip, ScoutUnlock::DRAGON_SHOW,
               static_cast<bool>(report->dragon))) {
        // Takes the state as well, because a dragon of level 0 moves it on from the "show" that
        // Gate has just selected.
        InitDragon(city.dragonState, city.dragonItem);
      }
      if (Gate(city.woundSoldierState, city.woundSoldierTip, ScoutUnlock::WOUND_SOLDIER,
               !report->woundedSoldiers.empty())) {
        InitSoldiers(city.woundSoldierList, report->woundedSoldiers, kWounded);
      }
      if (Gate(city.buffState, city.buffTip, ScoutUnlock::BUFF, !report->buffs.empty())) {
        InitBuffs(city.bufferList);
      }
      return;
    }
    // These three share one page. Their soldiers go through the same kind as a city's, but the
    // list gets no extra cell, because the map type is not a castle.
    case MapType::MAP_TYPE_MINE:
    case MapType::MAP_TYPE_TREASURE:
    case MapType::MAP_TYPE_OCCUPY_TROOPS: {
      scoutType.Select("res");
      auto& mine = mineContent;
      if (Gate(mine.soldierState, mine.soldierTip, ScoutUnlock::SOLIDER,
               !report->soldiers.empty())) {
        InitSoldiers(mine.soldierList, report->soldiers, kCitySoldiers);
      }
      if (Gate(mine.dragonState, mine.dragonTip, ScoutUnlock::DRAGON_SHOW,
               static_cast<bool>(report->dragon))) {
        InitDragon(mine.dragonState, mine.dragonItem);
      }
      return;
    }
    case MapType::MAP_TYPE_BARBARIAN: {
      scoutType.Select("barbarian");
      auto& camp = barbarianContent;
      // The reward depends only on whether the report names one; no watchtower level is asked for.
      if (report->dropThing) {
        camp.rewardState.Select("show");
        const std::string tid = report->dropThing->tid;
        camp.barbarainGood.isTrial.Select("false");
        camp.barbarainGood.goodIcon.InitWithBarbarainGoodId(tid);
        camp.barbarainGood.nameTxt.SetText(Config::BarbarianGoodsHash()[tid]->Name);
        auto& icon = camp.barbarainGood.goodIcon;
        icon.onClick.Set(this, [&icon] {
          PopupV(PopupKey::BarbarianGood_tips, icon, UnionCommon::BarbarianGoodsPlace());
        });
      } else {
        camp.rewardState.Select("none");
      }
      if (Gate(camp.wallState, camp.wallTip, ScoutUnlock::WALL, static_cast<bool>(report->wall))) {
        InitWall(camp.wall);
      }
      if (Gate(camp.monsterState, camp.monsterTip, ScoutUnlock::SOLIDER,
               !report->monsters.empty())) {
        InitMonsters(camp.soldierList);
      }
      return;
    }
    case MapType::MAP_TYPE_UNION_CASTLE:
    case MapType::MAP_TYPE_TEMP: {
      scoutType.Select("unionCastle");
      auto& castle = unionCastleContent;
      if (Gate(castle.reinforceSoldierState, castle.reinforceSoldierTip,
               ScoutUnlock::REINFORCE_SOLDER, !report->reinforceSoldiers.empty())) {
        InitSoldiers(castle.reinforceSoldierList, report->reinforceSoldiers, kReinforcing);
      }
      if (Gate(castle.reinforcePlayerState, castle.reinforcePlayerTip,
               ScoutUnlock::REINFORCE_PLAYER, !report->reinforcePlayers.empty())) {
        InitReinforcePlayers(castle.reinforcePlayerList);
      }
      if (Gate(castle.dragonState, castle.dragonTip, ScoutUnlock::DRAGON_SHOW,
               static_cast<bool>(report->dragon))) {
        InitDragon(castle.dragonState, castle.dragonItem);
      }
      return;
    }
    default:
      // A monster, a one-piece place or a mercenary camp shows only its heroes.
      scoutType.Select("none");
      return;
  }
}

// Selects "hide", "none" or "show" and returns true only for "show", so callers fill a section
// only when it is open and has data. The level itself already opens it: HIDE_SOLDER needs 16, so
// at 15 the tip names 16, and at 16 an empty shelter gives "none".
bool UIScoutContent::Gate(toolkit::Controller& state, toolkit::Text& tip, ScoutUnlock section,
                          bool hasData) {
  const int level = UnlockLevel(section);
  if (myLevel < level) {
    state.Select("hide");
    tip.SetText(LocaleText(LocaleKey::WatchTower_unlock, level));
    return false;
  }
  state.Select(hasData ? "show" : "none");
  return hasData;
}

// Heroes open in two steps, so Gate with its single level does not fit. Below 12 there is only a
// tip; from 12 to 17 each hero is an empty place with the leader marked; from 18 the heroes show
// in full. A report with 3 heroes at level 15 gives "hideDetail" and 3 empty icons.
void UIScoutContent::SetLeadHero() {
  const auto& heroes = report->heros;
  const int count = static_cast<int>(heroes.size());
  std::string page;
  if (myLevel >= UnlockLevel(ScoutUnlock::HERO)) {
    page = count < 1 ? "none" : "show";
  } else if (myLevel < UnlockLevel(ScoutUnlock::HERO_LEADER)) {
    heroState.Select("hideLeader");
    heroTip.SetText(
        LocaleText(LocaleKey::WatchTower_unlock, UnlockLevel(ScoutUnlock::HERO_LEADER)));
    return;
  } else if (count < 1) {
    page = "none";
  } else {
    page = "hideDetail";
    heroTip.SetText(LocaleText(LocaleKey::Report_scoutHeroDetail, UnlockLevel(ScoutUnlock::HERO)));
  }
  heroState.Select(page);
  const bool detail = page == "show";
  heroList.SetRenderer<UIHeroIcon>(this, [this, detail](int index, UIHeroIcon& icon) {
    const auto& hero = *report->heros[index];
    if (detail) {
      icon.InitWithDesignedHero(hero.hid, hero.level, hero.star,
                                UICommon::FormatQuality(static_cast<int>(hero.quality)));
    } else {
      // An empty place that keeps only the mark of the leading hero.
      icon.InitWithEmpty(hero.isLeader);
    }
    // In the other case InitWithEmpty has already been given the leader's mark.
    if (detail) icon.SetHState(hero.isLeader ? "leader" : "none");
  });
  heroList.SetNumItems(page == "none" ? 0 : count);
}

void UIScoutContent::InitSoldiers(toolkit::List& list,
                                  std::vector<Ptr<proto::BPlayerSoldier>>& soldiers, int kind) {
  // Sorts the report's own vector. The sort is stable, so soldiers that compare equal keep the
  // order in which they came.
  std::ranges::stable_sort(soldiers, CustomBPlayerSoldiderCompare);
  const int count = static_cast<int>(soldiers.size());
  // The wounded get exactly one cell each; the other kinds may get a hidden one at the end.
  const bool padded = kind != kWounded;
  // Two kinds of soldier in a castle make 3 cells, the last one hidden; in a mine they make 2.
  const int cells =
      padded ? AdjustCount(count, report->mapType == MapType::MAP_TYPE_CASTLE) : count;
  // The renderer runs whenever the list draws a cell, so it holds its own copy of the sorted
  // vector and not a reference into the report.
  const auto shown = soldiers;
  // Reinforcements have an accuracy flag of their own. The flag matters only to them and to the
  // city's soldiers; the wounded, the sheltered and the rally show plain counts whatever it says.
  const bool accurate =
      kind == kReinforcing ? report->reinforcePlayersAccurate : report->soldiersAccurate;
  list.SetRenderer<UIScoutSoldierItem>(
      this, [shown, kind, accurate](int index, UIScoutSoldierItem& cell) {
        if (index >= static_cast<int>(shown.size())) {
          cell.SetVisible(false);
          return;
        }
        // Cells are reused, and this one may have been hidden as padding before.
        cell.SetVisible(true);
        const auto& soldier = *shown[index];
        cell.showState.Select(kind == kWounded ? "wound" : "normal");
        cell.soldierIcon.InitWithSid(soldier.sid);
        switch (kind) {
          case kWounded:
            cell.value.SetText(Thousands(soldier.wounded));
            break;
          case kSheltered:
          case kRally:
            cell.value.SetText(Thousands(soldier.original));
            break;
          case kReinforcing:
            cell.value.SetText(accurate ? Thousands(soldier.original)
                                        : kTilde + std::to_string(soldier.original));
            break;
          default:
            cell.value.SetText(accurate                ? Thousands(soldier.original)
                               : soldier.original == 0 ? std::string(kTilde)
                                                       : kTilde + Thousands(soldier.original));
        }
      });
  list.SetNumItems(cells);
}

// Does not use Gate, because there is no "none" page here: once open, the section shows its five
// rows even if the report has no resource record.
void UIScoutContent::InitResData(toolkit::List& list) {
  auto& city = cityContent;
  if (myLevel < UnlockLevel(ScoutUnlock::RES)) {
    city.resState.Select("hide");
    city.resTip.SetText(LocaleText(LocaleKey::WatchTower_unlock, UnlockLevel(ScoutUnlock::RES)));
    return;
  }
  city.resState.Select("show");
  // Has to be noted before the next line puts an empty record in place of the null. A second call
  // on the same report would find that record and take the amounts as known.
  resourceMissing_ = !report->resource;
  if (!report->resource) report->resource = MakePtr<proto::BResource>();
  const auto& ids = Config::ResourceIds();
  const auto& amounts = *report->resource;
  const std::vector<std::pair<std::string, int64_t>> rows = {{ids.FoodId, amounts.food},
                                                             {ids.WoodId, amounts.wood},
                                                             {ids.RockId, amounts.rock},
                                                             {ids.IronId, amounts.iron},
                                                             {ids.CrystalId, amounts.crystal}};
  const bool missing = resourceMissing_;
  list.SetRenderer<UIResourceItem>(this, [rows, missing](int index, UIResourceItem& row) {
    const auto& [rid, amount] = rows[index];
    // Tells unknown from zero: without a record the row reads "--", while a record that says 0
    // shows 0.
    if (missing && amount == 0) return row.InitData(rid, std::string("--"));
    row.InitData(rid, amount, false);
  });
  list.SetNumItems(rows.size());
}

void UIScoutContent::InitWall(UIWallItem& wall) {
  const auto& record = *report->wall;
  // More lost than the wall holds reads as an empty wall.
  const int64_t left = std::clamp<int64_t>(int64_t{record.originalHp} - record.loseHp, 0,
                                           std::max<int64_t>(record.originalHp, 0));
  // With 5000 points and 1200 lost, 3800 are left; with 6200 lost the result is 0, not -1200. The
  // subtraction is done in 64 bits so that it can't overflow, and the upper bound is kept at 0 or
  // more because std::clamp needs its bounds in order.
  wall.wallHpProgress.SetProgress(static_cast<double>(left), record.originalHp);
  wall.wallValue.SetText(Format("{0} / {1}", Thousands(left), Thousands(record.originalHp)));
  const auto& ids = Config::BuildingIds();
  wall.wallTxt.SetText(Config::BuildingHash()[ids.WallId]->Name);
  wall.canonTxt.SetText(Config::BuildingHash()[ids.BatteryId]->Name);
  wall.wallLevelTxt.SetText(GameUtils::FormatLevel(record.level));
  wall.canonLevelTxt.SetText(GameUtils::FormatLevel(record.batteryLevel));
}

void UIScoutContent::InitDragon(toolkit::Controller& state, UIDragonItem& item) {
  const auto& dragon = *report->dragon;
  // Level 0 replaces Gate's "show" with "one" and leaves the item unfilled.
  if (dragon.level == 0) return state.Select("one");
  item.dragonIcon.InitWithGid(dragon.gid);
  item.levelTxt.SetText(GameUtils::FormatLevel(dragon.level));
  // The gid leads to the dragon's row and the row to its talent. Either look-up may find nothing,
  // so each result is tested before it is used.
  const auto& row = Config::DragonHash().Find(dragon.gid);
  if (row) {
    if (const auto& talent = Config::DragonTalentHash().Find(row->Talent)) {
      item.talentIcon.InitWithTid(talent->Id);
    }
  }
}

void UIScoutContent::InitReinforcePlayers(toolkit::List& list) {
  // The tag comes from the report's user and is put before every reinforcing player's name, as the
  // players' own records are not asked for one.
  std::string prefix;
  if (report->user && !report->user->unionTag.empty()) {
    prefix = Format("[{0}]", toolkit::EscapeMarkup(report->user->unionTag));
  }
  const auto players = report->reinforcePlayers;
  list.SetRenderer<UIReinforcePlayerItem>(
      this, [players, prefix](int index, UIReinforcePlayerItem& row) {
        const auto& player = *players[index];
        row.playerState.Select("know");
        row.faceIcon.InitWithLeader(player.leader, player.profileFrame);
        std::string name = player.name;
        // Names are cut only when a tag takes up room: 18 letters become the first 15 and "...",
        // while 15 stay whole. The cut comes before the escaping, so it counts the real letters
        // and can't split an escape sequence.
        if (!prefix.empty() && Utf16Length(name) > kReinforceNameLetters) {
          name = Utf16Substring(name, 0, kReinforceNameLetters) + "...";
        }
        row.userNameTxt.SetText(prefix + toolkit::EscapeMarkup(name));
      });
  list.SetNumItems(players.size());
}

void UIScoutContent::InitBuffs(toolkit::List& list) {
  const auto buffs = report->buffs;
  list.SetRenderer<UICountInfoItem>(this, [buffs](int index, UICountInfoItem& row) {
    const auto& buff = *buffs[index];
    row.backState.Select(index % 2 == 1 ? "show" : "hide");
    // A reused row shows nothing of the buff before it.
    row.addNameTxt.SetText("");
    row.addValueTxt.SetText("");
    const auto& statistics =
        Config::UserBuffStatisticsHashList()[Config::Constants().MilitaryBuffCategoryId];
    // Finds the title by a linear search and stops at the first match. A buff that is not listed
    // in the military category keeps the two blank texts set above.
    for (const auto& entry : statistics.Array) {
      if (entry->Buff != buff.buffId) continue;
      row.addNameTxt.SetText(entry->Title);
      // The buff's type decides how its value is written. A buff without a row is formatted with
      // an empty type.
      const auto& kind = Config::UserBuffHash().Find(buff.buffId);
      row.addValueTxt.SetText(RoleCommon::Value(kind ? kind->Type : "", buff.value, false));
      break;
    }
  });
  list.SetNumItems(buffs.size());
}

void UIScoutContent::InitMonsters(toolkit::List& list) {
  // A reference, so the sort changes the report's own vector; the copy taken after it is what the
  // rows draw from.
  auto& monsters = report->monsters;
  std::ranges::stable_sort(monsters, CustomBMonsterCompare);
  const auto shown = monsters;
  const bool accurate = report->soldiersAccurate;
  list.SetRenderer<UIMonsterItem>(this, [shown, accurate](int index, UIMonsterItem& row) {
    const auto& monster = *shown[index];
    row.monsterIcon.InitMonster(monster.mid, monster.level);
    row.nameTxt.SetText(Config::MonsterHash()[monster.mid]->Name);
    // Follows the same rule as a city's soldiers: exact when accurate, otherwise the tilde and the
    // number, or the tilde alone for 0.
    row.value.SetText(accurate              ? Thousands(monster.number)
                      : monster.number == 0 ? std::string(kTilde)
                                            : kTilde + Thousands(monster.number));
  });
  list.SetNumItems(shown.size());
}

// Null while no report is shown. A failed scouting still gives its place, since only the report's
// presence is tested. The message is built once and handed out again until InitData or
// InitShareData clears it, so callers share one object.
Ptr<proto::LocationMessage> UIScoutContent::Location() {
  if (!report) return nullptr;
  if (!location) {
    location = MakePtr(proto::LocationMessage{
        .xy = report->xy,
        .kingdom = report->kingdom,
        .mapType = UICommon::FormatMapType(MailCommon::AsBattleMapType(report->mapType))});
  }
  return location;
}

}  // namespace torvane::mail
