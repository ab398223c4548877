// What the world map's screens quote is what the server takes and gives: the stamina of a hunt, the
// load and the time of a gathering and what it brings home, and a beast that research has not
// opened yet, which is neither offered nor taken.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/mail.h"
#include "config/tables/menus.h"
#include "config/tables/unions.h"
#include "config/tables/world.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/buffs/military_buff.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "military/march_view.h"
#include "military/param_keys.h"
#include "proto/city_records.h"
#include "proto/event_records.h"
#include "proto/mail.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/report.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/map_type.h"
#include "rules/world_common.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/text.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "union/task_view.h"
#include "world/scene/world_scene_logic.h"
#include "world/views/monster_info_view.h"

namespace torvane {
namespace {

using sandbox::Player;
using world::WorldSceneLogic;

// The number that a label shows, its separators left out.
int64_t Shown(std::string_view text) {
  int64_t number = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
  }
  return number;
}

// Where the journeys may leave their pictures, for a developer to look at.
void ShotFor(test::Game& game, std::string_view name) {
  if (const char* folder = std::getenv("TORVANE_SHOTS")) {
    game.Shot(Format("{0}/{1}.png", folder, name));
  }
}

class WorldQuotes : public test::WorldJourneyTest {
 protected:
  explicit WorldQuotes(test::GameSetup setup = {}) : WorldJourneyTest(std::move(setup)) {}

  // The element of the home map nearest the city that `wanted` takes, read from the sandbox.
  template <class T, class Wanted>
  Ptr<T> Nearest(Wanted wanted) {
    return game.server->Read([wanted](Player& player) {
      sandbox::Kingdom home(player);
      const int32_t city = player.One<proto::City>()->xy;
      Ptr<T> nearest;
      for (const auto& each : home.All<T>()) {
        if (!wanted(player, *each)) continue;
        if (!nearest || sandbox::Distance(each->xy, city) < sandbox::Distance(nearest->xy, city)) {
          nearest = MakePtr(*each);
        }
      }
      return nearest;
    });
  }

  static bool IsElite(const std::string& mid) { return Config::MonsterHash()[mid]->IsNormal != 1; }

  Ptr<proto::WorldMonster> NearestEliteBeastOfTheFirstLevel() {
    return Nearest<proto::WorldMonster>([](Player&, const proto::WorldMonster& each) {
      return each.level == 1 && IsElite(each.mid);
    });
  }

  // Taps the monster at `xy` and waits for its window to settle.
  void OpenTheMonster(WorldSceneLogic& scene, int32_t xy) {
    TapElement(scene, xy);
    game.WaitUntil([this] { return game.IsOpen(ViewId::MonsterInfoView); }, "the monster's view");
    game.Wait(1);
  }

  // Taps the monster window's attack `button` and waits for the March to settle.
  void OpenTheMarchWith(std::string_view button) {
    game.Tap(button);
    game.WaitUntil([this] { return game.IsOpen(ViewId::MarchView); }, "the march");
    game.Wait(0.5f);
  }

  // Sends a march on the common monster of the first level nearest the city; returns the monster,
  // or nothing when the map has none.
  Ptr<proto::WorldMonster> SendAHuntOnTheNearestCommonMonsterOfTheFirstLevel(
      WorldSceneLogic& scene) {
    const auto monster = Nearest<proto::WorldMonster>([](Player&, const proto::WorldMonster& each) {
      return each.level == 1 && !IsElite(each.mid);
    });
    if (!monster) return monster;
    OpenTheMonster(scene, monster->xy);
    OpenTheMarchWith("NormalattackBtn");
    game.Tap("btnMarch");
    game.WaitUntil([] { return !Data::Troopss().empty(); }, "the hunt under way");
    return monster;
  }

  // Lets the first troop's hunt be fought.
  void WaitUntilTheHuntIsFought() {
    const auto troop = Data::Troopss()[0];
    game.Advance(std::chrono::seconds(troop->endTime - GameUtils::NowUTC() + 1));
    game.WaitUntil(
        [] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_RETURN; },
        "the hunt fought");
  }

  // Marches on the common monster of the first level nearest the city and waits until the hunt
  // is fought; returns the monster, or nothing when the map has none.
  Ptr<proto::WorldMonster> HuntTheNearestCommonMonsterOfTheFirstLevel(WorldSceneLogic& scene) {
    const auto monster = SendAHuntOnTheNearestCommonMonsterOfTheFirstLevel(scene);
    if (monster) WaitUntilTheHuntIsFought();
    return monster;
  }

  // The main screen's stamina reads `now` of its limit.
  void ExpectStaminaOnTheMap(int now) {
    EXPECT_EQ(Title("staminaValue"), UIUitls::OfLimit(now, OtherBuff::StaminaLimit()));
  }

  std::string Title(std::string_view path) { return game.Find<toolkit::Text>(path).GetText(); }
};

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
class WorldQuotesEachLanguage : public WorldQuotes,
                                public testing::WithParamInterface<const char*> {
 protected:
  WorldQuotesEachLanguage() : WorldQuotes({.language = GetParam()}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }
  std::string Shot(std::string_view name) { return Format("{0}-{1}", name, GetParam()); }
};

TEST_P(WorldQuotesEachLanguage, AHuntTakesTheStaminaThatItsAttackQuotes) {
  auto& scene = EnterFromTheCity();
  const int full = WorldCommon::CurrentStamina();
  ExpectStaminaOnTheMap(full);
  const auto monster = NearestEliteBeastOfTheFirstLevel();
  ASSERT_TRUE(monster);
  OpenTheMonster(scene, monster->xy);
  const int cost = static_cast<int>(Shown(Title("attackBtn/label")));
  ASSERT_GT(cost, 0);
  EXPECT_EQ(cost,
            OtherBuff::StaminaNeed(Config::WorldMonsterHashList()[monster->mid][0]->NeedStamina));
  ShotFor(game, Shot("hunt"));
  OpenTheMarchWith("attackBtn");
  game.Tap("btnMarch");
  game.WaitUntil([] { return !Data::Troopss().empty(); }, "the hunt under way");
  game.Wait(0.5f);
  // The main screen reads what is left, and so does the server's record.
  EXPECT_EQ(WorldCommon::CurrentStamina(), full - cost);
  ExpectStaminaOnTheMap(full - cost);
  EXPECT_EQ(game.server->Read([](Player& player) {
    return player.Owned(player.Table<config::ResourceIds>().StaminaId);
  }),
            full - cost);

  // The beast takes a share of its health, and its window shows the combo that now runs on it.
  WaitUntilTheHuntIsFought();
  OpenTheMonster(scene, monster->xy);
  auto& window = game.Find<world::UIMonsterInfo>("MonsterInfo");
  EXPECT_TRUE(window.huntControl.Is("after"));
  EXPECT_EQ(Title("huntTimesLabel"), "1");
  EXPECT_LT(window.healthPb.Value(), window.healthPb.Max());
  ShotFor(game, Shot("combo"));
  game.Tap("closeButton");
  game.Wait(0.5f);

  // It comes back by the hour, and a hunt after that spends from what has come back.
  const int perHour = OtherBuff::StaminaRecover();
  ASSERT_GT(perHour, 0);
  game.Advance(std::chrono::hours(1));
  game.WaitUntil([] { return Data::Troopss().empty(); }, "the hunt home");
  const int back = std::min(full, full - cost + perHour);
  EXPECT_EQ(WorldCommon::CurrentStamina(), back);
  EXPECT_EQ(game.server->Read([](Player& player) {
    return player.Owned(player.Table<config::ResourceIds>().StaminaId);
  }),
            back);
}

// The load that the march screen quotes is what the troop gathers when the mine holds as much, and
// otherwise what the mine holds; it gathers at the mine's rate with the player's gathering buffs,
// and the report brings what came home.
TEST_P(WorldQuotesEachLanguage, AGatheringTakesTheTimeOfItsLoadAndBringsWhatTheMarchQuoted) {
  auto& scene = EnterFromTheCity();
  const std::string food = Config::ResourceIds().FoodId;
  const auto farm = Nearest<proto::WorldMine>([food](Player&, const proto::WorldMine& each) {
    return each.resourceId == food && each.level == 1 && each.collectingUid == 0 &&
           each.collectedNumber == 0;
  });
  ASSERT_TRUE(farm);
  TapElement(scene, farm->xy);
  game.TapText(Config::MenuHash()["collect"]->Name);
  game.WaitUntil([] { return static_cast<bool>(GetCurrentView<military::MarchView>()); },
                 "the march's set-up");
  game.Wait(0.5f);
  ShotFor(game, Shot("gathering-march"));
  const int64_t load = Shown(Title("carryLabel"));
  const int64_t reserve = Shown(Title("resNumberLabel"));
  const auto& level = *Config::WorldResourceHashList()[food][0];
  EXPECT_EQ(reserve, level.Number);
  ASSERT_GT(load, 0);
  game.Tap("btnMarch");
  game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
  const auto troop = Data::Troopss()[0];
  game.Advance(std::chrono::seconds(troop->endTime - GameUtils::NowUTC() + 1));
  game.WaitUntil([] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_STAY; },
                 "the gathering");
  const auto staying = Data::Troopss()[0];
  const int64_t gathered = std::min(load, reserve);
  const int speed = MilitaryBuff::GatherSpeed(staying->heroId, level.CollectSpeed, food);
  ASSERT_GT(speed, 0);
  EXPECT_EQ(staying->endTime - staying->startTime, (gathered + speed - 1) / speed);

  game.Advance(std::chrono::seconds(staying->endTime - GameUtils::NowUTC() + 1));
  game.WaitUntil(
      [] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_RETURN; },
      "the way home");
  EXPECT_EQ(Data::Troopss()[0]->resource, food + "," + std::to_string(gathered));
  game.Advance(std::chrono::seconds(Data::Troopss()[0]->endTime - GameUtils::NowUTC() + 1));
  game.WaitUntil([] { return Data::Troopss().empty(); }, "the troop home");
  const auto report = game.server->Read([](Player& player) {
    const auto& ids = player.Table<config::ReportIds>();
    for (const auto& group : player.Kept<proto::OutlineMail>("mail/outlines").All()) {
      if (group->mailTypeId != ids.CollectReportId) continue;
      return player
          .Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(group->groupId))
          .One()
          ->collectReport.front();
    }
    return Ptr<proto::CollectReport>();
  });
  ASSERT_TRUE(report);
  ASSERT_EQ(report->things.size(), 1u);
  EXPECT_EQ(report->things[0]->number, gathered);
  // The mine holds what is left.
  EXPECT_EQ(game.server->Read([xy = farm->xy](Player& player) {
    return sandbox::Kingdom(player).At<proto::WorldMine>(xy)->collectedNumber;
  }),
            gathered);
}

// A beast of a level that research has not opened: its window points to the research and offers no
// attack, and a march sent at it all the same is refused, its stamina kept.
TEST_P(WorldQuotesEachLanguage, ABeastThatResearchHasNotOpenedIsNeitherOfferedNorTaken) {
  auto& scene = EnterFromTheCity();
  const auto& unlocks = Config::WorldMonsterUnlockList();
  const auto beast =
      Nearest<proto::WorldMonster>([&unlocks](Player&, const proto::WorldMonster& each) {
        return IsElite(each.mid) && each.level >= 1 && each.level <= unlocks.size() &&
               !unlocks[each.level - 1]->UnlockTech.empty() &&
               !Data::TechnologyByTid(unlocks[each.level - 1]->UnlockTech);
      });
  ASSERT_TRUE(beast);
  OpenTheMonster(scene, beast->xy);
  if (English()) game.See("Research the hunt of this level first.");
  ShotFor(game, Shot("locked-beast"));
  EXPECT_FALSE(game.Has("attackBtn"));
  EXPECT_FALSE(game.Has("attackTimesBtn"));
  game.Tap("closeButton");
  game.Wait(0.5f);

  const int stamina = WorldCommon::CurrentStamina();
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_MONSTER},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::MONSTER)},
                                {kTargetXy, beast->xy},
                                {military::kMonsterEndTime, beast->endTime},
                                {military::kHuntDmgBoost, 1},
                                {torvane::kKingdom, Data::City()->kingdom}});
  game.Wait(0.5f);
  game.Tap("btnMarch");
  game.Wait(1);
  EXPECT_EQ(game.server->Received<proto::MarchTroopReq>(MsgId::ID_MARCH_TROOPS).size(), 1u);
  EXPECT_TRUE(Data::Troopss().empty());
  EXPECT_EQ(WorldCommon::CurrentStamina(), stamina);
}

// With every soldier away, as in a rally, the hunt's March says what is lacking and takes no
// stamina.
TEST_P(WorldQuotesEachLanguage, AHuntWithEverySoldierAwayTellsSoAndTakesNoStamina) {
  auto& scene = EnterFromTheCity();
  const int full = WorldCommon::CurrentStamina();
  game.server->Edit([](Player& player) {
    for (const auto& soldier : player.All<proto::Soldier>()) soldier->count = 0;
  });
  const auto monster = NearestEliteBeastOfTheFirstLevel();
  ASSERT_TRUE(monster);
  OpenTheMonster(scene, monster->xy);
  OpenTheMarchWith("attackBtn");
  // None are at home, which is not to say that the lord has none.
  if (English()) game.See("No soldiers are in the city.");
  game.Tap("btnMarch");
  ShotFor(game, Shot("hunt-no-soldiers"));
  game.See(MessageText(MessageKey::March_noSoldier));
  EXPECT_TRUE(game.IsOpen(ViewId::MarchView));
  EXPECT_TRUE(Data::Troopss().empty());
  EXPECT_EQ(WorldCommon::CurrentStamina(), full);
}

INSTANTIATE_TEST_SUITE_P(Languages, WorldQuotesEachLanguage, testing::Values("en", "ar"));

// A member of the alliance of the lords around his city.
class AllianceHunt : public WorldQuotesEachLanguage {
 protected:
  AllianceHunt() { game.server->EditAtLogin(&test::JoinIronLegion); }
};

// A monster slain counts toward the alliance's daily hunt, as the daily task's screen then shows.
TEST_P(AllianceHunt, ASlainMonsterCountsTowardTheAlliancesDailyHunt) {
  game.server->Edit([](Player& player) {
    const auto daily = player.One<proto::UnionDaily>();
    daily->tid = player.Table<config::UnionDailyIds>().HitMonsterId;
    daily->point = 0;
    daily->refreshDay = player.Today();
    daily->secondRefreshTid.clear();
  });
  auto& scene = EnterFromTheCity();
  const auto monster = HuntTheNearestCommonMonsterOfTheFirstLevel(scene);
  ASSERT_TRUE(monster);
  ASSERT_FALSE(game.server->Read([xy = monster->xy](Player& player) {
    return static_cast<bool>(sandbox::Kingdom(player).At<proto::WorldMonster>(xy));
  })) << "the monster slain";
  game.Wait(0.5f);
  EXPECT_EQ(Data::UnionDaily()->point, 1);

  game.Tap("unionBtn");
  game.WaitUntil([this] { return game.Has("taskButton"); }, "the alliance's home");
  game.Tap("taskButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionTaskView));
  auto& task = game.Find<union_::UIUnionTask>("UnionTask");
  const auto& row = *Config::UnionDailyHash()[Config::UnionDailyIds().HitMonsterId];
  // Arabic reads the goal first.
  const std::string goal = GameUtils::FormatThousandNumber(row.FinishPoint);
  EXPECT_EQ(task.taskProcess.GetText(), English() ? "1" : goal + "/");
  EXPECT_EQ(task.taskFinishValue.GetText(), English() ? "/" + goal : "1");
  ShotFor(game, Shot("alliance-hunt"));
}

INSTANTIATE_TEST_SUITE_P(Languages, AllianceHunt, testing::Values("en", "ar"));

// Lone Wolf, whose hunting rules give 10 points for each monster of the first level, runs with his
// points 5 short of its threshold of 300.
class PointsForAHunt : public WorldQuotesEachLanguage {
 protected:
  static constexpr std::string_view kLoneWolf = "80000001";
  PointsForAHunt() {
    game.server->EditAtLogin([](Player& player) {
      player.Get(&proto::UserPointEvent::eid, std::string(kLoneWolf))->point = 295;
    });
  }
};

// A monster of the first level slain brings the points that the event's rules quote, and the
// threshold that they pass pays its award at once, with a notice that tells of it.
TEST_P(PointsForAHunt, AMonsterSlainScoresInTheEventAndPaysTheThresholdItPasses) {
  const auto& rule = *Config::EventPointRuleHash()["killMonster1"];
  ASSERT_EQ(rule.UnitValue, 1);
  const int before = Data::UserPointEventByEid(kLoneWolf)->point;
  const auto& ladder = Config::EventPointAwardHashList()["solo"];
  const auto passed = std::ranges::find_if(ladder, [&](const auto& row) {
    return row->CastleLevel == 0 && row->Point > before && row->Point <= before + rule.UnitPoint;
  });
  ASSERT_NE(passed, ladder.end());
  const auto ids = Split((*passed)->ThingIds, ',');
  const auto numbers = Split((*passed)->Numbers, ',');
  ASSERT_EQ(ids.size(), numbers.size());
  std::vector<int64_t> owned;
  for (const auto& id : ids)
    owned.push_back(Data::GoodsByGid(id) ? Data::GoodsByGid(id)->number : 0);

  auto& scene = EnterFromTheCity();
  const auto monster = HuntTheNearestCommonMonsterOfTheFirstLevel(scene);
  ASSERT_TRUE(monster);
  game.Wait(0.5f);
  EXPECT_EQ(Data::UserPointEventByEid(kLoneWolf)->point, before + rule.UnitPoint);
  for (size_t i = 0; i < ids.size(); ++i) {
    const auto goods = Data::GoodsByGid(ids[i]);
    EXPECT_EQ(goods ? goods->number : 0, owned[i] + ParseLong(numbers[i]).value_or(0)) << ids[i];
  }
  // The notice names the event and lists what came, with nothing left to claim.
  const auto notice = game.server->Read([](Player& player) {
    const auto id = player.Table<config::SystemMailIds>().PersonalEventAwardId;
    for (const auto& group : player.Kept<proto::OutlineMail>("mail/outlines").All()) {
      if (group->mailTypeId == id) return MakePtr(*group);
    }
    return Ptr<proto::OutlineMail>();
  });
  ASSERT_TRUE(notice);
  EXPECT_FALSE(notice->hasUnGetAward);
  game.Tap("mailBtn");
  game.Wait(0.5f);
  game.Tap("systemButton");
  game.Wait(0.5f);
  game.See(Config::SystemMailHash()[Config::SystemMailIds().PersonalEventAwardId]->Title);
  game.See(Format(Config::SystemMailHash()[Config::SystemMailIds().PersonalEventAwardId]->Content,
                  Config::EventHash()[std::string(kLoneWolf)]->Title));
  ShotFor(game, Shot("event-award"));
}

INSTANTIATE_TEST_SUITE_P(Languages, PointsForAHunt, testing::Values("en", "ar"));

class BeginnerWorldQuotes : public WorldQuotes {
 protected:
  BeginnerWorldQuotes() : WorldQuotes({.newPlayer = true}) {}
};

// The beginner, who has researched nothing, cannot send his militia at a beast of the tenth level.
TEST_F(BeginnerWorldQuotes, TheBeginnersMilitiaIsNotTakenToABeastOfTheTenthLevel) {
  const auto beast = Nearest<proto::WorldMonster>([](Player&, const proto::WorldMonster& each) {
    return IsElite(each.mid) && each.level == 10;
  });
  ASSERT_TRUE(beast);
  // The militia that the guide has him train.
  const std::string militia = "13000001";
  game.server->Edit(
      [&militia](Player& player) { player.Ensure(&proto::Soldier::sid, militia)->count = 20; });
  game.WaitUntil([&militia] { return Data::SoldierBySid(militia) != nullptr; }, "the militia");
  const int stamina = WorldCommon::CurrentStamina();
  SendCommand(CommandType::START_MARCH,
              {{torvane::kKingdom, Data::City()->kingdom},
               {kTargetXy, beast->xy},
               {kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_MONSTER},
               {kTargetMapType, static_cast<int32_t>(MAP_TYPE::MONSTER)},
               {military::kSoldiers, militia + ",20"},
               {military::kHuntDmgBoost, 1}});
  game.Wait(1);
  EXPECT_EQ(game.server->Received<proto::MarchTroopReq>(MsgId::ID_MARCH_TROOPS).size(), 1u);
  EXPECT_TRUE(Data::Troopss().empty());
  EXPECT_EQ(WorldCommon::CurrentStamina(), stamina);
}

// A lord with no more soldiers than the twenty militia that the guide has a beginner train.
class TheGuidesMilitia : public WorldQuotesEachLanguage {
 protected:
  TheGuidesMilitia() {
    game.server->EditAtLogin([](Player& player) {
      player.Clear<proto::Soldier>();
      player.Add(proto::Soldier{.sid = "13000001", .count = 20});
    });
  }
};

// The guide's militia, sent by taps at a beast of the first level, slay it and bring its spoils.
TEST_P(TheGuidesMilitia, SlayABeastOfTheFirstLevel) {
  auto& scene = EnterFromTheCity();
  const std::string power = Title("headInfo/powerValue");
  const auto monster = SendAHuntOnTheNearestCommonMonsterOfTheFirstLevel(scene);
  ASSERT_TRUE(monster);
  const auto troop = Data::Troopss()[0];
  EXPECT_EQ(troop->soldierNum, 20);
  // The militia on the march still count toward the lord's power.
  game.Wait(0.5f);
  EXPECT_EQ(Title("headInfo/powerValue"), power);
  ShotFor(game, Shot("militia-on-the-march"));
  WaitUntilTheHuntIsFought();
  const auto report = game.server->Read([](Player& player) {
    Ptr<proto::HuntReport> newest;
    for (const auto& outline : player.Kept<proto::OutlineMail>("mail/outlines").All()) {
      const auto content =
          player.Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(outline->groupId))
              .One();
      if (content && !content->huntReport.empty()) newest = content->huntReport.front();
    }
    return newest;
  });
  ASSERT_TRUE(report);
  EXPECT_TRUE(report->success);
  EXPECT_FALSE(report->things.empty());
  EXPECT_FALSE(game.server->Read([xy = monster->xy](Player& player) {
    return static_cast<bool>(sandbox::Kingdom(player).At<proto::WorldMonster>(xy));
  })) << "the monster slain";
  game.Wait(0.5f);
  EXPECT_EQ(Data::UserPersonalData()->killMonsterLevel, 1);
  game.Tap("mailBtn");
  game.Wait(0.5f);
  game.Tap("reportButton");
  game.Wait(0.5f);
  game.Tap("mailList/0");
  game.Wait(1);
  ShotFor(game, Shot("militia-hunt-report"));
}

INSTANTIATE_TEST_SUITE_P(Languages, TheGuidesMilitia, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
