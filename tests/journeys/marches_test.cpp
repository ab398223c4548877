// A march from the world map: a camp's menu opens the march's set-up, where the heroes are chosen
// and the soldiers counted, and the march leaves on the map; in English and in Arabic.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>

#include "base/format.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/menus.h"
#include "config/tables/unions.h"
#include "config/tables/world.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "military/formation_view.h"
#include "military/march_view.h"
#include "military/mass/assist_detail_view.h"
#include "military/mass/mass_view.h"
#include "military/mass/rally_detail_view.h"
#include "military/mass/rally_time_choose_view.h"
#include "military/param_keys.h"
#include "military/picker/choose_hero_or_dragon.h"
#include "military/shelter_view.h"
#include "proto/challenge.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/rally.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/hero_common.h"
#include "rules/map_type.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "ui/dialogs/troops_speed_view.h"
#include "ui/param_keys.h"
#include "ui/ports/challenge_scene.h"
#include "ui/ports/guide.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/slot_items.h"
#include "war/challenge/challenge_atk_view.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/map_data.h"

namespace torvane {
namespace {

using world::WorldSceneLogic;

class MarchJourney : public test::WorldJourneyTest {
 protected:
  explicit MarchJourney(test::GameSetup setup = {}) : WorldJourneyTest(std::move(setup)) {}

  // Sends the march screen's troop to attack the city on `xy` and waits until it is on its way.
  void SendAnAttackOnTheCityAt(int32_t xy) {
    game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_CITY},
                                  {kTargetMapType, static_cast<int32_t>(MAP_TYPE::CASTLE)},
                                  {kTargetXy, xy},
                                  {torvane::kKingdom, Data::City()->kingdom}});
    game.Tap("btnMarch");
    game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
  }

  // Opens the mailbox's reports with the newest report, the one that can be replayed, in sight.
  void OpenTheNewestReport() {
    game.Tap("mailBtn");
    game.Wait(1);
    game.Tap("reportButton");
    game.Wait(1);
    game.Seek("mailList", "replayButton");
    game.Wait(0.5f);
  }

  void TapMenuEntry(const std::string& name) {
    for (int i = 1; i <= 5; ++i) {
      const std::string entry = Format("menu{0}", i);
      if (game.Has(entry) && game.Find<toolkit::Text>(entry + "/title").GetText() == name) {
        return game.Tap(entry);
      }
    }
    FAIL() << "the tile menu has no entry " << name;
  }

  // Marches from the tile menu's `entry` on `land` with soldiers, lets the troop arrive, and waits
  // for its own camp there; returns the troop's id.
  int64_t CampByTheMenuEntry(WorldSceneLogic& scene, int land, const std::string& entry) {
    TapWorld(WorldSceneLogic::Location2Point(land));
    TapMenuEntry(Config::MenuHash()[entry]->Name);
    game.WaitUntil([] { return static_cast<bool>(GetCurrentView<military::MarchView>()); },
                   "the march's set-up");
    game.Wait(0.5f);
    if (GetCurrentView<military::MarchView>()->AppendSoldierStr().empty()) {
      game.Tap("quickChooseButton3");
    }
    game.Tap("btnMarch");
    game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
    EXPECT_EQ(Data::Troopss()[0]->task, proto::Troops::TroopTask::TASK_OCCUPY_BLANK);
    const int64_t id = Data::Troopss()[0]->id;
    game.Advance(std::chrono::seconds(Data::Troopss()[0]->endTime - GameUtils::NowUTC() + 1));
    game.WaitUntil(
        [] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_STAY; },
        "the troop encamped");
    game.WaitUntil(
        [&] {
          const auto info = scene.InfoAt(land);
          const auto camp = info ? world::As<proto::WorldOccupyTroop>(*info) : nullptr;
          return camp && camp->id == id && camp->uid == Data::User()->uid;
        },
        "the own camp on the land");
    return id;
  }

  int FindMine(WorldSceneLogic& scene) {
    for (const auto& [xy, info] : scene.Infos()) {
      if (const auto mine = world::As<proto::WorldMine>(info); mine && mine->collectingUid == 0) {
        return xy;
      }
    }
    return 0;
  }

  // The camp nearest the city, which the map opens on, clear of the screen's buttons at its edges.
  int FindCamp(WorldSceneLogic& scene) {
    int nearest = 0;
    float best = 0;
    for (const auto& [xy, info] : scene.Infos()) {
      if (!world::As<proto::WorldBarbarian>(info)) continue;
      const float distance = GameUtils::CalcLineLength(xy, Data::City()->xy);
      if (nearest == 0 || distance < best) nearest = xy, best = distance;
    }
    return nearest;
  }

  // Taps a free mine's gathering and waits for the march's set-up.
  military::MarchView& OpenMarchOnAMine(WorldSceneLogic& scene, int& mine) {
    mine = FindMine(scene);
    EXPECT_NE(mine, 0);
    TapWorld(WorldSceneLogic::Location2Point(mine));
    game.TapText(Config::MenuHash()["collect"]->Name);
    game.WaitUntil([] { return static_cast<bool>(GetCurrentView<military::MarchView>()); },
                   "the march's set-up");
    game.Wait(0.5f);
    return *GetCurrentView<military::MarchView>();
  }
};

TEST_F(MarchJourney, AMinesGatheringTakesAPickedHeroASliderMovesTheLoadAndTheMarchLeaves) {
  auto& scene = EnterFromTheCity();
  int camp = 0;
  auto& view = OpenMarchOnAMine(scene, camp);
  // Gathering recommends only heroes who gather better; the picker adds one, which leads more.
  const int limitBefore = view.MaxTroops();
  game.Tap("heroHole1");
  game.See("Choose Heroes");
  game.Tap("heroList/0");
  game.Tap("sureButton");
  ASSERT_GT(view.HeroIdsChosen()[0], 0);
  EXPECT_GT(view.MaxTroops(), limitBefore);
  EXPECT_FALSE(game.Sees("Choose Heroes"));
  // The hero's buffs: the leadership it brings, and its kinds of buffs.
  game.Tap("heroBuffBtn");
  const auto& hero = *Data::HeroById(view.HeroIdsChosen()[0]);
  game.See("+" + GameUtils::FormatThousandNumber(
                     RoundToLong(HeroCommon::HeroTotalAttrParams(hero.hid).leadership)));
  game.See(LocaleText(LocaleKey::HeroDetail_military));
  game.TapAt({640, 700});
  // The toggle offers to clear what is chosen, and once cleared offers the choice again.
  const auto& toggle = game.Find<toolkit::Button>("quickChooseButton3");
  const std::string clear = LocaleText(LocaleKey::Common_cancelSelect);
  EXPECT_EQ(toggle.GetText(), clear);
  game.Tap("quickChooseButton3");
  EXPECT_NE(toggle.GetText(), clear);
  game.Tap("quickChooseButton3");
  EXPECT_EQ(toggle.GetText(), clear);
  const auto items = view.SoldierItems();
  ASSERT_FALSE(items.empty());
  int total = 0;
  for (const auto* item : items) total += item->Number();
  // The fill stops at the limit, or at what the mine still holds.
  EXPECT_GT(total, 0);
  EXPECT_LE(total, view.MaxTroops());

  // Fewer soldiers carry less, and the time stays that of the slowest kind left.
  const std::string loadBefore = game.Find<toolkit::Text>("carryLabel").GetText();
  game.Tap("quickChooseButton3");
  EXPECT_EQ(game.Find<toolkit::Text>("carryLabel").GetText(), "0");
  EXPECT_EQ(view.AppendSoldierStr(), "");
  game.Drag("soldierList/0/numberSlider/countSlider", {200, 0});
  EXPECT_GT(view.SoldierItems()[0]->Number(), 0);
  EXPECT_NE(game.Find<toolkit::Text>("carryLabel").GetText(), "0");
  EXPECT_NE(game.Find<toolkit::Text>("carryLabel").GetText(), loadBefore);
  const std::string time = game.Find<toolkit::Text>("btnMarch/label").GetText();
  EXPECT_NE(time, GameUtils::FormatLeftTime(0));

  const int sent = view.SoldierItems()[0]->Number();
  const std::string sid = view.SoldierItems()[0]->sid;
  const int owned = Data::SoldierBySid(sid)->count;
  game.Tap("btnMarch");
  game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
  game.Wait(0.5f);
  EXPECT_FALSE(GetOpenedView<military::MarchView>());
  EXPECT_EQ(Data::SoldierBySid(sid)->count, owned - sent);
  const auto troop = Data::Troopss()[0];
  EXPECT_EQ(troop->targetXy, camp);
  game.WaitUntil([&] { return static_cast<bool>(scene.TroopLine(troop->id)); },
                 "the march on the map");
  // Its row in the queue finds it on the map, and its menu names where it goes.
  game.Tap("troopsQueueList/0");
  game.WaitUntil([this] { return game.Has("location/pos"); }, "the troop's menu");
  EXPECT_EQ(game.Find<toolkit::Widget>("location/pos").GetText(),
            LocaleText(LocaleKey::Common_gotoPos, "<u>" + GameUtils::xy2String(camp) + "</u>"));

  // It gathers there, and a recall brings it home with its soldiers.
  game.Advance(std::chrono::seconds(troop->endTime - GameUtils::NowUTC() + 1));
  game.WaitUntil([] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_STAY; },
                 "the gathering");
  SendCommand(CommandType::SEND_BACK_MY_TROOPS, {{kTroopsId, troop->id}});
  game.WaitUntil(
      [] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_RETURN; },
      "the way home");
  game.Advance(std::chrono::minutes(5));
  game.WaitUntil([] { return Data::Troopss().empty(); }, "the troop home");
  EXPECT_EQ(Data::SoldierBySid(sid)->count, owned);
}

TEST_F(MarchJourney, ACampIsMarchedOnWithAChosenHeroWhoseSoldiersCarryAndMarchAsTheSliderSays) {
  auto& scene = EnterFromTheCity();
  const int camp = FindCamp(scene);
  ASSERT_NE(camp, 0);
  // The camp's own menu gathers a rally against it; a march of the player's alone starts here.
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, camp},
                                {torvane::kKingdom, Data::City()->kingdom}});
  auto& view = *GetCurrentView<military::MarchView>();

  // Only the hero chosen goes.
  game.Tap("heroHole1");
  auto& picker = game.Find<military::UIChooseHeroOrDragon>("chooseCom");
  if (picker.quickSelect.Is("h_true")) game.Tap("chooseCom/quickChooseButton");
  game.Tap("heroList/1");
  game.Tap("sureButton");
  const int64_t hero = view.HeroIdsChosen()[0];
  ASSERT_GT(hero, 0);
  EXPECT_EQ(std::ranges::count_if(view.HeroIdsChosen(), [](int64_t id) { return id > 0; }), 1);

  // From nothing, a slider brings a load and a march time.
  if (view.AppendSoldierStr().empty()) game.Tap("quickChooseButton3");
  game.Tap("quickChooseButton3");
  ASSERT_EQ(view.AppendSoldierStr(), "");
  EXPECT_EQ(game.Find<toolkit::Text>("carryLabel").GetText(), "0");
  EXPECT_EQ(game.Find<toolkit::Text>("btnMarch/label").GetText(), GameUtils::FormatLeftTime(0));
  game.Drag("soldierList/0/numberSlider/countSlider", {200, 0});
  const int sent = view.SoldierItems()[0]->Number();
  const std::string sid = view.SoldierItems()[0]->sid;
  ASSERT_GT(sent, 0);
  EXPECT_NE(game.Find<toolkit::Text>("carryLabel").GetText(), "0");
  EXPECT_NE(game.Find<toolkit::Text>("btnMarch/label").GetText(), GameUtils::FormatLeftTime(0));

  game.Tap("btnMarch");
  game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
  game.Wait(0.5f);
  EXPECT_FALSE(GetOpenedView<military::MarchView>());
  const auto troop = Data::Troopss()[0];
  EXPECT_EQ(troop->targetXy, camp);
  EXPECT_EQ(troop->heroId, std::to_string(hero));
  EXPECT_EQ(troop->soldiers, sid + "," + std::to_string(sent));
  game.WaitUntil([&] { return static_cast<bool>(scene.TroopLine(troop->id)); },
                 "the march on the map");
}

// A beaten camp's box is named in the report, and its picture tells where the box waits.
TEST_F(MarchJourney, ABeatenCampsReportTellsWhereItsBoxOfGoodsWaits) {
  auto& scene = EnterFromTheCity();
  const int camp = FindCamp(scene);
  ASSERT_NE(camp, 0);
  const size_t boxes = Data::BarbarianGoodss().size();
  const int unread = Inst<LocalCache>().TotalUnreadMails();
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, camp},
                                {torvane::kKingdom, Data::City()->kingdom}});
  game.Tap("btnMarch");
  game.WaitUntil([&] { return Inst<LocalCache>().TotalUnreadMails() > unread; }, "the report", 120);
  ASSERT_EQ(Data::BarbarianGoodss().size(), boxes + 1);
  const std::string box = Data::BarbarianGoodss().back()->gid;

  game.Tap("mailBtn");
  game.Wait(0.5f);
  game.Tap("reportButton");
  game.Wait(0.5f);
  game.See(Config::BarbarianGoodsHash()[box]->Name);
  game.Tap("goodIcon");
  game.Wait(0.3f);
  game.See(Config::StaticBuildingHash()[Config::BuildingIds().RelicId]->Name);
}

TEST_F(MarchJourney, AnAttackOnANeighboursCityFightsItsGarrisonFilesItsReportAndCarriesFood) {
  auto& scene = EnterFromTheCity();
  // The weakest city and the strongest: the one is overrun and gives up food, the other holds.
  std::vector<Ptr<proto::WorldCastle>> cities;
  for (const auto& [xy, info] : scene.Infos()) {
    const auto city = world::As<proto::WorldCastle>(info);
    if (city && city->uid != Data::User()->uid) cities.push_back(city);
  }
  ASSERT_GE(cities.size(), 2U);
  std::ranges::sort(cities, {}, [](const auto& city) { return city->level; });
  for (const auto& [city, won] : {std::pair{cities.front(), true}, {cities.back(), false}}) {
    const int unread = Inst<LocalCache>().TotalUnreadMails();
    SendAnAttackOnTheCityAt(city->xy);
    game.WaitUntil([&] { return Inst<LocalCache>().TotalUnreadMails() > unread; }, "the report",
                   120);
    game.WaitUntil(
        [] {
          return !Data::Troopss().empty() &&
                 Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_RETURN;
        },
        "the way home");
    EXPECT_EQ(Data::Troopss()[0]->resource.starts_with(Config::ResourceIds().FoodId + ","), won)
        << city->name << ": " << Data::Troopss()[0]->resource;

    game.Tap("mailBtn");
    game.Wait(0.5f);
    game.Tap("reportButton");
    game.Wait(0.5f);
    game.See("Attack Report");
    game.See(won ? "Victory" : "Defeat");
    game.See(city->name);
    game.Tap("closeButton");
    game.WaitUntil([] { return Data::Troopss().empty(); }, "the troop home", 120);
  }
}

TEST_F(
    MarchJourney,
    AVictoryCarriesHalfOfWhatTheScoutSawHomeWithItsWoundedAndItsHeroesAndDragonFightInTheReplay) {
  auto& scene = EnterFromTheCity();
  Ptr<proto::WorldCastle> weakest;
  for (const auto& [xy, info] : scene.Infos()) {
    const auto city = world::As<proto::WorldCastle>(info);
    if (city && city->uid != Data::User()->uid && (!weakest || city->level < weakest->level)) {
      weakest = city;
    }
  }
  ASSERT_TRUE(weakest);
  // What the scout reports of him is what there is to take.
  const auto stock = game.server->Read([uid = weakest->uid](sandbox::Player& player) {
    return sandbox::CityStock(*sandbox::Kingdom(player).Lord(uid));
  });
  const int unread = Inst<LocalCache>().TotalUnreadMails();
  SendAnAttackOnTheCityAt(weakest->xy);
  const auto sent = Data::Troopss()[0];
  const std::vector<int64_t> heroes = LongList(sent->heroId);
  ASSERT_FALSE(heroes.empty());
  ASSERT_GT(sent->dragonId, 0);
  game.WaitUntil([&] { return Inst<LocalCache>().TotalUnreadMails() > unread; }, "the report", 120);
  game.WaitUntil(
      [] {
        return !Data::Troopss().empty() &&
               Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_RETURN;
      },
      "the way home");
  const auto& ids = Config::ResourceIds();
  const auto carried = Split(Data::Troopss()[0]->resource, ',');
  std::map<std::string, int64_t> load;
  for (size_t i = 0; i + 1 < carried.size(); i += 2) {
    load[std::string(carried[i])] = ParseInt(carried[i + 1]).value_or(0);
  }
  EXPECT_EQ(load[ids.FoodId], stock.food / 2);
  EXPECT_EQ(load[ids.WoodId], stock.wood / 2);
  EXPECT_EQ(load[ids.RockId], stock.rock / 2);
  const auto before = Data::City();
  // The report's wounded, kind by kind, as the hospital counts them before the troop is home.
  std::map<std::string, int64_t> lying;
  for (const auto& soldier : Data::Soldiers()) lying[soldier->sid] = -soldier->woundedCount;
  const auto home = Split(Data::Troopss()[0]->soldiers, ',');
  std::map<std::string, int64_t> survived;
  for (size_t i = 0; i + 1 < home.size(); i += 2) {
    survived[std::string(home[i])] = ParseInt(home[i + 1]).value_or(0);
  }
  const auto went = Split(sent->soldiers, ',');
  game.WaitUntil([] { return Data::Troopss().empty(); }, "the troop home", 120);
  EXPECT_GE(Data::City()->wood - before->wood, stock.wood / 2);
  EXPECT_GE(Data::City()->rock - before->rock, stock.rock / 2);
  for (const auto& soldier : Data::Soldiers()) lying[soldier->sid] += soldier->woundedCount;
  for (size_t i = 0; i + 1 < went.size(); i += 2) {
    const std::string sid(went[i]);
    const int64_t fell = ParseInt(went[i + 1]).value_or(0) - survived[sid];
    EXPECT_EQ(lying[sid], fell / 2) << sid << " of whom " << fell << " fell";
  }

  game.Tap("mailBtn");
  game.Wait(0.5f);
  game.Tap("reportButton");
  game.Wait(0.5f);
  game.See("Attack Report");
  game.See("Victory");
  game.See(GameUtils::FormatNumber(stock.wood / 2));
  // His place stays on one line beside his dragon and his picture.
  EXPECT_EQ(game.Find<toolkit::RichText>("leftSide/positionTxt").LineCount(), 1);
  game.Tap("replayButton");
  game.WaitForScene(kWarScene);
  game.Wait(1);
  const auto hero = std::ranges::find_if(
      Data::Heros(), [&](const auto& each) { return each->id == heroes.front(); });
  ASSERT_NE(hero, Data::Heros().end());
  EXPECT_EQ(game.Find<toolkit::Text>("myHeroName").GetText(),
            Config::HeroHash()[(*hero)->hid]->Name);
}

// Open land taken with the tile's Occupy: the troop camps there, its tents stand on the tile and
// it stays until the camp's menu calls it home.
TEST_F(MarchJourney, TroopsSentToOccupyOpenLandCampThereUntilTheCampsMenuCallsThemHome) {
  auto& scene = EnterFromTheCity();
  const int city = Data::City()->xy;
  const int land = game.server->Read([city](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    for (int dx = 3; dx <= 9; ++dx) {
      for (int dy = 0; dy <= 4; ++dy) {
        const int xy = city + dx * 1000 + dy;
        if (home.IsFree(xy, 1) && home.IsFree(xy - 1001, 3)) return xy;
      }
    }
    return 0;
  });
  ASSERT_NE(land, 0);
  ASSERT_TRUE(scene.OccupyGridIsAvailable(land));
  CampByTheMenuEntry(scene, land, "occupy");
  EXPECT_TRUE(scene.ObjectAt(land));
  // Left alone, it stays.
  game.Advance(std::chrono::minutes(5));
  game.Wait(0.5f);
  ASSERT_EQ(Data::Troopss().size(), 1u);
  EXPECT_EQ(Data::Troopss()[0]->state, proto::Troops::TroopState::STATE_STAY);

  TapWorld(WorldSceneLogic::Location2Point(land));
  if (const char* folder = std::getenv("TORVANE_SHOTS")) game.Shot(Format("{0}/camp.png", folder));
  TapMenuEntry(Config::MenuHash()["return"]->Name);
  game.WaitUntil(
      [] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_RETURN; },
      "the troop on its way home");
  game.WaitUntil([&] { return !scene.InfoAt(land); }, "the camp to come down");
}

// A lone lord's troops camped near the city: the camp's Attack fights them, files the report, and
// the troop that drives them off camps there in their place.
TEST_F(MarchJourney, AnAttackOnAnotherLordsCampDrivesItOffAndCampsInItsPlace) {
  const int city = Data::City()->xy;
  int land = 0;
  game.server->Edit([city, &land](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    const auto osric = home.Lord("Osric");
    for (int dx = 3; dx <= 9; ++dx) {
      for (int dy = 0; dy <= 4; ++dy) {
        const int xy = city + dx * 1000 + dy;
        if (!home.IsFree(xy - 1001, 3)) continue;
        home.Kept<proto::WorldOccupyTroop>().Add({.id = player.NewId(),
                                                  .xy = xy,
                                                  .uid = osric->uid,
                                                  .name = osric->userName,
                                                  .level = osric->level});
        land = xy;
        return;
      }
    }
  });
  ASSERT_NE(land, 0);
  auto& scene = EnterFromTheCity();
  game.WaitUntil([&] { return static_cast<bool>(scene.InfoAt(land)); }, "the camp on the map");
  CampByTheMenuEntry(scene, land, "attack");
  // The fight's report names the lord driven off.
  EXPECT_EQ(game.server->Read([](sandbox::Player& player) {
    return player.Kept<proto::OutlineMail>("mail/outlines").All().back()->fromWhere;
  }),
            "Osric");
  if (const char* folder = std::getenv("TORVANE_SHOTS")) {
    OpenTheNewestReport();
    game.Shot(Format("{0}/camp-attack-report.png", folder));
  }
}

TEST_F(MarchJourney, WithNoSoldierChosenTheMarchButtonTellsSoAndSendsNothing) {
  auto& scene = EnterFromTheCity();
  int camp = 0;
  OpenMarchOnAMine(scene, camp);
  game.Tap("quickChooseButton3");
  game.Tap("btnMarch");
  game.See("Please choose soldiers");
  EXPECT_TRUE(GetOpenedView<military::MarchView>());
  EXPECT_TRUE(Data::Troopss().empty());
}

TEST_F(MarchJourney, TheCityMenusShelterHidesTroopsForTheChosenHoursAndARecallBringsThemBack) {
  EnterFromTheCity();
  const auto owned = [] {
    int total = 0;
    for (const auto& soldier : Data::Soldiers()) total += soldier->count;
    return total;
  };
  const int before = owned();
  TapWorld(WorldSceneLogic::Location2CastlePoint(Data::City()->xy));
  game.TapText(Config::MenuHash()["hide"]->Name);
  ASSERT_TRUE(game.IsOpen(ViewId::ShelterTimeChooseView));
  game.See(LocaleText(LocaleKey::Shelter_shelterTime, 2));
  game.Tap("chooseButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ShelterView));
  // The soldiers start filled to the shelter's room; the lord's hero goes along.
  const auto view = GetCurrentView<military::ShelterView>();
  int chosen = 0;
  for (const auto* row : view->SoldierItems()) chosen += row->Number();
  EXPECT_EQ(chosen, std::min(before, view->MaxTroopsNumber()));
  EXPECT_TRUE(game.Find<toolkit::Button>("heroCheckBtn").IsSelected());
  game.Tap("saveButton");
  game.WaitUntil([] { return Data::Shelter()->endTime > 0; }, "the shelter");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ShelterView));
  EXPECT_EQ(owned(), before - chosen);
  EXPECT_EQ(Data::Shelter()->endTime - Data::Shelter()->startTime, 2 * 3600);

  TapWorld(WorldSceneLogic::Location2CastlePoint(Data::City()->xy));
  // The troops' strip names the shelter too: the entry is the menu's.
  TapMenuEntry(Config::MenuHash()["hide"]->Name);
  ASSERT_TRUE(game.IsOpen(ViewId::ShelteringView));
  game.See(GameUtils::FormatNumber(chosen));
  game.Tap("troopsList/0/recallButton");
  game.WaitUntil([] { return Data::Shelter()->endTime < 1; }, "the recall");
  EXPECT_EQ(owned(), before);
}

// Soldiers lost while the shelter is asked for leave its rows alone until the reply; refused, the
// screen then holds no more soldiers than the lord has.
TEST_F(MarchJourney, AShelterRefusedAfterSoldiersWereLostShowsOnlyTheSoldiersLeft) {
  game.Open(ViewId::ShelterView, {{military::kShelterTimeId, std::string("shelter2")}});
  const auto view = GetCurrentView<military::ShelterView>();
  ASSERT_TRUE(view);
  auto* first = view->SoldierItems().at(0);
  const std::string sid = first->sid;
  const int chosen = first->Number();
  ASSERT_GT(chosen, 1);
  game.server->Delay(MsgId::ID_SHELTER, 2s);
  game.Tap("saveButton");
  game.server->Edit(
      [&](sandbox::Player& player) { player.Find(&proto::Soldier::sid, sid)->count = 1; });
  game.Wait(0.5f);
  EXPECT_EQ(view->SoldierItems().at(0)->Number(), chosen) << "while the request is on its way";
  const std::string refused = FailTip(EnumName(RetCode::NUMBER_NOT_SELECT));
  game.WaitUntil([&] { return game.Sees(refused); }, "the refusal");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::ShelterView));
  int onFirst = 0;
  for (const auto* row : view->SoldierItems()) {
    if (row->sid == sid) onFirst = row->Number();
  }
  EXPECT_EQ(onFirst, 1);
}

TEST_F(MarchJourney, ALineUpIsChosenAndKeptWhileALockedOneOffersItsResearch) {
  game.Open(ViewId::BattleFormationView);
  game.Wait(0.6f);
  EXPECT_EQ(game.Find<toolkit::Button>("btn1").GetController("isCheck").SelectedPage(), "true");
  game.Tap("btn2");
  game.Tap("okBtn");
  game.WaitUntil([] { return Data::User()->lineup == "83000002"; }, "the line-up kept");
  EXPECT_EQ(game.Find<toolkit::Button>("btn2").GetController("isCheck").SelectedPage(), "true");
  // A line-up that research unlocks offers the research instead.
  game.Tap("btn4");
  EXPECT_TRUE(game.Has("gotoBtn"));
  EXPECT_FALSE(game.Has("okBtn"));
  game.Tap("gotoBtn");
  game.Wait(1);
  EXPECT_TRUE(game.IsOpen(ViewId::TechnologyTreeView));
}

TEST_F(MarchJourney, AFormationIsSetUpAtTheRallyGroundAndFillsTheMarchScreen) {
  // Research opens the formations.
  game.server->Edit([](sandbox::Player& player) {
    player.Ensure(&proto::Technology::tid, "20000907")->level = 1;
  });
  game.TapBuilding(Config::BuildingIds().MassId);
  game.TapText(Config::MenuHash()["formation"]->Name);
  ASSERT_TRUE(game.IsOpen(ViewId::BattalionSaverView));
  game.See(LocaleText(LocaleKey::March_formation) + "1");
  game.Tap("preTalentList/0/setButton");
  ASSERT_TRUE(game.IsOpen(ViewId::FormationSetView));
  auto view = GetCurrentView<military::FormationSetView>();
  // A dragon only previewed in the picker already tells its talent.
  ASSERT_FALSE(Data::Dragons().empty());
  game.Tap("dragonIcon");
  game.Tap("dragonList/0");
  game.Tap("dragonTalentIcon");
  ASSERT_TRUE(game.Has("talentDesc"));
  game.See(Config::DragonTalentHash()[Config::DragonHash()[Data::Dragons()[0]->gid]->Talent]->Name);
  game.Tap("chooseCom/closeButton");
  // No soldier is chosen yet: the save says so.
  game.Tap("saveButton");
  game.See("Please choose soldiers");
  game.Tap("heroItem1");
  game.Tap("heroList/0");
  game.Tap("sureButton");
  const int64_t hero = view->HeroIdsChosen()[0];
  ASSERT_GT(hero, 0);
  game.Drag("soldierList/0/numberSlider/countSlider", {200, 0});
  const int chosen = view->SoldierItems()[0]->Number();
  const std::string sid = view->SoldierItems()[0]->sid;
  ASSERT_GT(chosen, 0);
  game.Tap("saveButton");
  game.WaitUntil([] { return !Data::BattalionSavers()[0]->soldiers.empty(); },
                 "the saved formation");
  game.Wait(0.3f);
  EXPECT_FALSE(game.IsOpen(ViewId::FormationSetView));
  EXPECT_EQ(Data::BattalionSavers()[0]->soldiers, sid + "," + std::to_string(chosen) + ",");
  EXPECT_EQ(Data::BattalionSavers()[0]->heroId, std::to_string(hero));

  // On the march screen the formation puts its hero and soldiers in place.
  game.Tap("closeButton");
  auto& scene = EnterFromTheCity();
  int mine = 0;
  auto& march = OpenMarchOnAMine(scene, mine);
  game.Tap("formationList/0");
  EXPECT_EQ(march.HeroIdsChosen()[0], hero);
  EXPECT_EQ(march.AppendSoldierStr(), sid + "," + std::to_string(chosen) + ",");
}

TEST_F(MarchJourney, AFormationsNameIsSentOnlyWithANameAndASavedFormation) {
  constexpr ParamKey<int64_t> kSaverId{"saverId"};
  const auto sent = [this] {
    return game.server->Received<proto::SetBattalionSaverNameReq>(
        MsgId::ID_SET_BATTALION_SAVER_NAME);
  };
  SendCommand(CommandType::SET_BATTALION_SAVER_NAME, {{kSaverId, int64_t{1}}, {kName, ""}});
  game.Wait(0.3f);
  game.See(MessageText(MessageKey::ChangeNameTag_empty));
  SendCommand(CommandType::SET_BATTALION_SAVER_NAME,
              {{kSaverId, int64_t{0}}, {kName, std::string("Vanguard")}});
  game.Wait(0.3f);
  EXPECT_TRUE(sent().empty());
  game.server->Edit([](sandbox::Player& player) {
    player.Ensure(&proto::Technology::tid, "20000907")->level = 1;
  });
  game.TapBuilding(Config::BuildingIds().MassId);
  game.TapText(Config::MenuHash()["formation"]->Name);
  ASSERT_TRUE(game.IsOpen(ViewId::BattalionSaverView));
  ASSERT_FALSE(Data::BattalionSavers().empty());
  const int64_t saver = Data::BattalionSavers()[0]->id;
  SendCommand(CommandType::SET_BATTALION_SAVER_NAME,
              {{kSaverId, saver}, {kName, std::string("Vanguard")}});
  game.Wait(0.3f);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].battalionSaverId, saver);
}

TEST_F(MarchJourney, InPercentsASoldierChangeKeepsThePercentsChosenNow) {
  // Research opens the battle choices: by number or by percent of the limit.
  game.server->Edit([](sandbox::Player& player) {
    player.Ensure(&proto::Technology::tid, "20000909")->level = 1;
  });
  game.Wait(0.3f);
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, Data::City()->xy + 5}});
  auto& view = *GetCurrentView<military::MarchView>();
  game.Tap("tecButton");
  game.Tap("btnAttackPrecent");
  ASSERT_EQ(view.SelectType(), 8);
  // After the switch the player moves the first kind down by hand.
  auto& first = *view.SoldierItems()[0];
  first.SetNumber(first.Number() / 2);
  view.AdjustLimitSoldierNum(first.sid);
  std::vector<int> percents;
  for (const auto* item : view.SoldierItems()) percents.push_back(item->Number());
  game.server->Edit([sid = first.sid](sandbox::Player& player) {
    player.Ensure(&proto::Soldier::sid, sid)->count += 10;
  });
  game.Wait(0.3f);
  std::vector<int> after;
  for (const auto* item : view.SoldierItems()) after.push_back(item->Number());
  EXPECT_EQ(after, percents);
}

TEST_F(MarchJourney, ThePickersQuickFillTakesOnlyFreeHeroesAndRefusesABusyOne) {
  // The first hero of the list is away with another march.
  const int64_t busy = Data::Heros()[1]->id;
  game.server->Edit([busy](sandbox::Player& player) {
    player.Get<proto::Hero>(busy)->state = proto::Hero::HeroState::STATE_EXPEDITION;
  });
  game.Wait(0.3f);
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, Data::City()->xy + 5}});
  auto& view = *GetCurrentView<military::MarchView>();
  game.Tap("heroHole1");
  auto& picker = game.Find<military::UIChooseHeroOrDragon>("chooseCom");
  if (picker.quickSelect.Is("h_true")) game.Tap("chooseCom/quickChooseButton");
  game.Tap("chooseCom/quickChooseButton");
  const auto& chosen = picker.SelectHeroIds();
  EXPECT_EQ(std::ranges::count(chosen, busy), 0);
  std::set<int64_t> distinct;
  for (const int64_t id : chosen) {
    if (id > 0) EXPECT_TRUE(distinct.insert(id).second);
  }
  EXPECT_FALSE(distinct.empty());
  // A tap on the busy hero is refused with a tip.
  const auto rows = picker.heroList.Rows<military::UIMarchChooseItem>();
  const auto busyRow =
      std::ranges::find_if(rows, [busy](const auto* row) { return row->heroId == busy; });
  ASSERT_NE(busyRow, rows.end());
  game.Tap(**busyRow);
  game.See("This hero is away with another march.");
  game.Tap("sureButton");
  EXPECT_EQ(std::ranges::count(view.HeroIdsChosen(), busy), 0);
}

// A hunt lists its heroes by how well they hunt; the quick fill takes them in that order, the
// lord's hero where it stands among them.
TEST_F(MarchJourney, ThePickersQuickFillKeepsTheListsOrder) {
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_MONSTER},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::MONSTER)},
                                {kTargetXy, Data::City()->xy + 5}});
  game.Tap("heroHole1");
  auto& picker = game.Find<military::UIChooseHeroOrDragon>("chooseCom");
  if (picker.quickSelect.Is("h_true")) game.Tap("chooseCom/quickChooseButton");
  game.Tap("chooseCom/quickChooseButton");
  std::vector<int64_t> listed;
  for (const auto* row : picker.heroList.Rows<military::UIMarchChooseItem>()) {
    if (HeroCommon::HeroIsIdle(row->heroId)) listed.push_back(row->heroId);
  }
  const auto& chosen = picker.SelectHeroIds();
  const auto taken =
      static_cast<size_t>(std::ranges::count_if(chosen, [](int64_t id) { return id > 0; }));
  ASSERT_GE(taken, 2u);
  ASSERT_GE(listed.size(), taken);
  const auto lord = std::ranges::find_if(
      listed, [](int64_t id) { return HeroCommon::HeroIsLeader(Data::HeroById(id)->hid); });
  ASSERT_NE(lord, listed.begin()) << "the lord's hero hunts less well than another";
  ASSERT_LT(lord - listed.begin(), static_cast<std::ptrdiff_t>(taken)) << "and is taken";
  for (size_t i = 0; i < taken; ++i) EXPECT_EQ(chosen[i], listed[i]) << i;
}

TEST_F(MarchJourney, TheSlotsOpenThePickerLetTheirChoiceGoAndClosingShowsTheKeptChoiceAgain) {
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, Data::City()->xy + 5}});
  auto& view = *GetCurrentView<military::MarchView>();
  const military::HeroIds kept = view.HeroIdsChosen();
  const int64_t keptDragon = view.DragonChosen();
  ASSERT_GT(kept[0], 0);
  ASSERT_GT(keptDragon, 0);
  const auto& first = game.Find<UIHeroAloneNameItem>("heroHole1");

  // The first tap opens the picker; a second on a filled place lets its hero go, on screen only.
  game.Tap("heroHole1");
  game.See("Choose Heroes");
  auto& picker = game.Find<military::UIChooseHeroOrDragon>("chooseCom");
  ASSERT_EQ(picker.UIType(), "hero");
  game.Tap("heroHole1");
  EXPECT_EQ(std::ranges::count(picker.SelectHeroIds(), kept[0]), 0);
  EXPECT_NE(first.heroId, kept[0]);
  EXPECT_EQ(view.HeroIdsChosen(), kept);

  // The dragon's place turns the picker to dragons, and then lets the dragon go.
  game.Tap("dragonGp/dragonIcon");
  ASSERT_EQ(picker.UIType(), "dragon");
  EXPECT_EQ(picker.SelectDragonId(), keptDragon);
  game.Tap("dragonGp/dragonIcon");
  EXPECT_EQ(picker.SelectDragonId(), 0);
  EXPECT_EQ(view.DragonShown(), 0);
  EXPECT_EQ(view.DragonChosen(), keptDragon);

  // Closing drops what was only shown.
  game.Tap("chooseCom/closeButton");
  EXPECT_FALSE(game.Sees("Choose Heroes"));
  EXPECT_EQ(first.heroId, kept[0]);
  EXPECT_EQ(view.DragonShown(), keptDragon);
}

// The picker names its page in its bar, as the other side panels do.
TEST_F(MarchJourney, ThePickerIsTitledOnBothPages) {
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, Data::City()->xy + 5}});
  game.Tap("heroHole1");
  test::ExpectTitledSidePanel(game, "chooseCom", "windowTitle");
  game.Tap("dragonGp/dragonIcon");
  test::ExpectTitledSidePanel(game, "chooseCom", "dragonTitle");
  EXPECT_FALSE(game.Sees("Choose Heroes"));
}

// A place with a hero or the dragon shows the name without its band; a place emptied in the
// picker shows its label on its band, as an empty place does.
TEST_F(MarchJourney, AnEmptiedPlaceShowsItsLabelOnItsBand) {
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, Data::City()->xy + 5}});
  auto& view = *GetCurrentView<military::MarchView>();
  ASSERT_GT(view.HeroIdsChosen()[0], 0);
  ASSERT_GT(view.DragonChosen(), 0);
  const auto& hero = game.Find<UIHeroAloneNameItem>("heroHole1");
  // The dragon's picture, inside its place, has the place's name.
  const auto& dragon = view.GetUI().GetChild("dragonIcon").As<UIDragonAloneItem>();
  ASSERT_FALSE(hero.nameBack.IsVisible());
  ASSERT_FALSE(dragon.nameBack.IsVisible());

  game.Tap("heroHole1");
  auto& picker = game.Find<military::UIChooseHeroOrDragon>("chooseCom");
  ASSERT_TRUE(picker.quickSelect.Is("h_true"));
  game.Tap("chooseCom/quickChooseButton");  // clears the heroes chosen
  game.Tap("sureButton");
  ASSERT_EQ(hero.heroId, 0);
  EXPECT_TRUE(hero.noHeroTxt.IsVisible());
  EXPECT_TRUE(hero.nameBack.IsVisible());
  game.Tap(dragon.clearButton);
  ASSERT_EQ(view.DragonShown(), 0);
  EXPECT_TRUE(dragon.noDragonTxt.IsVisible());
  EXPECT_TRUE(dragon.nameBack.IsVisible());
}

// Taking a hero or a dragon leaves the details shown as they were; a picture's tap shows its own.
TEST_F(MarchJourney, ThePickersTakingKeepsTheDetailsShownAndAPictureShowsItsOwn) {
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, Data::City()->xy + 5}});
  const int64_t first = GetCurrentView<military::MarchView>()->HeroIdsChosen()[0];
  game.Tap("heroHole1");
  const auto& list = game.Find<toolkit::List>("heroList");
  const auto shown = [&](int row) {
    return game.Find<military::UIMarchChooseItem>(Format("heroList/{0}", row))
        .heroIcon.highLight.IsVisible();
  };
  int other = -1, at = -1;
  for (int row = 0; row < list.NumItems(); ++row) {
    const auto& item = game.Find<military::UIMarchChooseItem>(Format("heroList/{0}", row));
    if (item.heroId == first) at = row;
    if (item.heroId != first && other < 0) other = row;
  }
  ASSERT_GE(at, 0);
  ASSERT_GE(other, 0);
  ASSERT_TRUE(shown(at));
  game.Tap(Format("heroList/{0}", other));
  EXPECT_TRUE(shown(at));
  EXPECT_FALSE(shown(other));
  game.Tap(Format("heroList/{0}/heroIcon", other));
  EXPECT_TRUE(shown(other));
  EXPECT_FALSE(shown(at));
}

// With the dragon let go, a dragon the picker only previews already tells its talent, at its level.
TEST_F(MarchJourney, ADragonOnlyPreviewedInThePickerTellsItsTalent) {
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, Data::City()->xy + 5}});
  auto& view = *GetCurrentView<military::MarchView>();
  ASSERT_GT(view.DragonChosen(), 0);
  game.Tap("dragonGp/dragonIcon/clearButton");
  ASSERT_EQ(view.DragonChosen(), 0);
  game.Tap("dragonGp/dragonIcon");
  game.Tap("dragonList/0");
  const int64_t shown = view.DragonShown();
  ASSERT_GT(shown, 0);
  ASSERT_EQ(view.DragonChosen(), 0);
  game.Tap("dragonTalentIcon");
  ASSERT_TRUE(game.Has("talentDesc"));
  game.See(
      Config::DragonTalentHash()[Config::DragonHash()[Data::DragonById(shown)->gid]->Talent]->Name);
}

// A skill told by its buffs alone joins their texts with one comma, as the hero's own pages do.
TEST_F(MarchJourney, ThePickersSkillWithoutADescriptionJoinsItsBuffsWithOneComma) {
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, Data::City()->xy + 5}});
  const auto hero = Data::HeroById(GetCurrentView<military::MarchView>()->HeroIdsChosen()[0]);
  ASSERT_NE(hero, nullptr);
  const auto& skills = Config::Indexes().heroSkillsDict[hero->hid];
  ASSERT_FALSE(skills.empty());
  // The first skill of the first hero is told by three buffs; the second has no row and adds
  // nothing. The other skills stay as they are.
  Json table;
  for (const auto& skill : Config::SkillHash()) {
    Json& row = table.Set(skill->Id, Json());
    row.Set("name", skill->Name);
    row.Set("type", skill->Type);
    row.Set("buffs", skill->Id == skills[0] ? "60020002,69999999,60020011" : skill->Buffs);
    row.Set("effectValue", skill->EffectValue);
    if (!skill->Icon.empty()) row.Set("icon", std::string(skill->Icon));
    if (!skill->Description.empty() && skill->Id != skills[0]) {
      row.Set("description", std::string(skill->Description));
    }
  }
  sample::Override("Skill", table.Dump());
  game.Tap("heroHole1");
  const std::string text = game.Find<toolkit::Text>("skillList/0/descLabel").GetText();
  EXPECT_TRUE(text.starts_with("Infantry Defence +")) << text;
  EXPECT_NE(text.find("%,Cavalry Attack +"), std::string::npos) << text;
}

// While the campaign's line-up still leads with the first hero, the picker points at the first
// summoned hero, and the guide goes on to the confirmation once it is put beside the first.
TEST_F(MarchJourney, TheCampaignsGuidePointsThePickerAtTheFirstSummonedHero) {
  const auto& constants = Config::Constants();
  const auto first = Data::HeroByHid(constants.InitHero);
  const auto summoned = Data::HeroByHid(constants.FirstCallHero);
  ASSERT_TRUE(first && summoned);
  Inst<LocalCache>().SetHerosRecord(LocalCache::HEROS_CHALLENGE, {first->id});
  const auto step = [] { return Find<GuidePort>()->CurrentGuideId(); };

  game.Tap("challengeBtn");
  game.WaitForScene(kChallengeScene);
  game.Wait(3);
  game.Tap(ChallengeScene::StageName(5));  // the next stage
  game.Tap("attackButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeAtkView));
  game.Tap("heroHole1");
  game.Wait(0.5f);
  ASSERT_EQ(step(), "900013");
  // The guide's circle stands over the summoned hero and passes the tap on to it.
  game.Tap("circle");
  auto& picker = game.Find<military::UIChooseHeroOrDragon>("chooseCom");
  EXPECT_EQ(std::ranges::count(picker.SelectHeroIds(), summoned->id), 1);
  EXPECT_EQ(step(), "900014");
  game.Tap("circle");  // the confirmation
  const auto view = GetCurrentView<war::ChallengeAtkView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->HeroIdsChosen()[0], first->id);
  EXPECT_EQ(std::ranges::count(view->HeroIdsChosen(), summoned->id), 1);
}

// The player belongs to the neighbours' alliance, whose lords join the player's rallies.
class RallyJourney : public MarchJourney {
 protected:
  explicit RallyJourney(test::GameSetup setup = {}) : MarchJourney(std::move(setup)) {
    game.server->EditAtLogin([](sandbox::Player& player) {
      sandbox::Kingdom home(player);
      player.One<proto::User>()->unionId = home.PlayersUnion()->unionId;
    });
  }

  // Rallies on a camp for the shortest time, from the camp's menu to the march screen's button.
  int StartARally(WorldSceneLogic& scene) {
    const int camp = FindCamp(scene);
    EXPECT_NE(camp, 0);
    TapWorld(WorldSceneLogic::Location2Point(camp));
    game.TapText(Config::MenuHash()["rally"]->Name);
    game.WaitUntil(
        [] { return static_cast<bool>(GetCurrentView<military::RallyTimeChooseView>()); },
        "the rally's time");
    game.Tap("chooseButton");
    game.WaitUntil([] { return static_cast<bool>(GetCurrentView<military::MarchView>()); },
                   "the march's set-up");
    game.Wait(0.3f);
    game.Tap("btnMarch");
    game.WaitUntil([] { return !Data::RallyTasks().empty(); }, "the rally");
    return camp;
  }

  // Opens the rally on a camp from the alliance's war list, its detail, and waits for the ally who
  // answers it.
  void SeeTheAllyAnswerTheRally() {
    game.Open(ViewId::MassView);
    game.WaitUntil([this] { return game.Has("taskList/0"); }, "the rally's row");
    game.See("Barbarian Camp");
    game.Tap("taskList/0");
    game.WaitUntil([] { return static_cast<bool>(GetCurrentView<military::RallyDetailView>()); },
                   "the rally's detail");
    game.Advance(std::chrono::seconds(6));
    game.WaitUntil(
        [] { return GetCurrentView<military::RallyDetailView>()->RallyTroopsList().size() == 2; },
        "the ally in the rally");
  }
};

TEST_F(RallyJourney, ARallyOnACampGathersAnAllyWhoShowsInItsDetailAndItsCancelSendsAllHome) {
  auto& scene = EnterFromTheCity();
  const int soldiersBefore = [] {
    int total = 0;
    for (const auto& soldier : Data::Soldiers()) total += soldier->count;
    return total;
  }();
  const int camp = StartARally(scene);
  const auto rally = Data::RallyTasks()[0];
  EXPECT_EQ(rally->targetXy, camp);
  EXPECT_EQ(rally->initiateUid, Data::User()->uid);
  EXPECT_FALSE(GetOpenedView<military::MarchView>());

  // The alliance's war lists it; its detail shows the player first, then the ally who joins.
  SeeTheAllyAnswerTheRally();
  const auto& troops = GetCurrentView<military::RallyDetailView>()->RallyTroopsList();
  EXPECT_EQ(troops[0]->uid, Data::User()->uid);
  game.See(troops[1]->name);
  game.Tap("troopList/1");
  game.WaitUntil([this] { return game.Has("troopList/1/soldierList/0"); }, "the ally's soldiers");
  // The leader may send the ally home while the rally gathers.
  game.Tap("troopList/1/sendBackButton");
  game.Tap("yesBtn");
  game.WaitUntil(
      [] { return GetCurrentView<military::RallyDetailView>()->RallyTroopsList().size() == 1; },
      "the ally sent home");
  EXPECT_EQ(Data::RallyTasks()[0]->respondNumber, 1);

  game.Tap("cancelBtn");
  game.Tap("yesBtn");
  game.WaitUntil([] { return Data::RallyTasks().empty(); }, "the rally's end");
  game.Wait(1.5f);
  EXPECT_FALSE(GetOpenedView<military::RallyDetailView>());
  int soldiersAfter = 0;
  for (const auto& soldier : Data::Soldiers()) soldiersAfter += soldier->count;
  EXPECT_EQ(soldiersAfter, soldiersBefore);
}

// Only allies who have been in lately answer the player's rally, each seen marching to the rally
// ground until he arrives; the alliance's leader, long away, never comes.
TEST_F(RallyJourney, AnAllyAnswersARallyMarchingToItAndTheLeaderLongAwayDoesNot) {
  auto& scene = EnterFromTheCity();
  StartARally(scene);
  const int64_t leader = game.server->Read(
      [](sandbox::Player& player) { return sandbox::Kingdom(player).PlayersUnion()->leader; });
  SeeTheAllyAnswerTheRally();
  const auto ally = GetCurrentView<military::RallyDetailView>()->RallyTroopsList()[1];
  EXPECT_NE(ally->uid, leader);
  EXPECT_EQ(ally->state, proto::TroopsData::TroopsState::TROOPS_STATE_MARCHING);
  ASSERT_GT(ally->endTime, GameUtils::NowUTC());
  EXPECT_LE(ally->endTime, Data::RallyTasks()[0]->stateEndTime);
  auto& row = game.Find<military::UIRallyTroopItem>("troopList/1");
  EXPECT_TRUE(row.stateShow.Is("queue"));
  if (const char* folder = std::getenv("TORVANE_SHOTS"))
    game.Shot(Format("{0}/rally-ally-marching.png", folder));
  // The rally's leader hastens him.
  game.Tap("troopList/1/speedButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TroopsSpeedView));
  game.Tap("goodsList/0/useButton");
  game.WaitUntil(
      [&] {
        const auto speedUp = GetCurrentView<TroopsSpeedView>();
        return speedUp && speedUp->RallyTroops() && speedUp->RallyTroops()->endTime < ally->endTime;
      },
      "the ally hastened");
  const int32_t arrives = GetCurrentView<TroopsSpeedView>()->RallyTroops()->endTime;
  game.Back();
  game.WaitUntil([&] { return !game.IsOpen(ViewId::TroopsSpeedView); }, "the speed-up closed");
  game.Advance(std::chrono::seconds(std::max(0, arrives - GameUtils::NowUTC()) + 1));
  game.server->Edit([](sandbox::Player& player) {
    player.Push(
        MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY,
        proto::RallyReinforceTroopsNotify{.rallyId = player.All<proto::RallyTask>()[0]->id});
  });
  game.WaitUntil(
      [] {
        const auto& now = GetCurrentView<military::RallyDetailView>()->RallyTroopsList();
        return now.size() == 2 &&
               now[1]->state == proto::TroopsData::TroopsState::TROOPS_STATE_STAY;
      },
      "the ally arrived");
  game.WaitUntil(
      [this] {
        return game.Find<military::UIRallyTroopItem>("troopList/1").stateShow.Is("complete");
      },
      "the ally's row arrived");

  // More allies answer, as many as may, and the leader is never among them.
  for (int ask = 0; ask < 6; ++ask) {
    game.server->Edit([](sandbox::Player& player) {
      sandbox::Kingdom home(player);
      for (const auto& lord : home.Members(home.PlayersUnion()->unionId)) {
        if (lord->uid != player.Uid() && player.ActNow(lord->userName, "join-rally")) return;
      }
    });
  }
  game.server->Edit([](sandbox::Player& player) {
    player.Push(
        MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY,
        proto::RallyReinforceTroopsNotify{.rallyId = player.All<proto::RallyTask>()[0]->id});
  });
  game.Wait(1.0f);
  const auto& troops = GetCurrentView<military::RallyDetailView>()->RallyTroopsList();
  EXPECT_GT(troops.size(), 2u);
  for (const auto& troop : troops) EXPECT_NE(troop->uid, leader) << troop->name;
}

// The report of a rally names its leader with his rank in the alliance: the player, who has taken
// the lead of it, as its leader.
TEST_F(RallyJourney, TheRallysReportNamesTheLeaderWithTheLeadersRank) {
  SendCommand(CommandType::RECALL_UNION_LEADER);
  game.WaitUntil([] { return Data::User()->unionPos == proto::User::UnionPos::UNION_POS_LEADER; },
                 "the lead");
  auto& scene = EnterFromTheCity();
  StartARally(scene);
  for (int leg = 0; leg < 3 && !Data::RallyTasks().empty(); ++leg) {
    game.Advance(std::chrono::minutes(10));
    game.Wait(0.5f);
  }
  game.WaitUntil([] { return Data::RallyTasks().empty(); }, "the rally's fight");
  OpenTheNewestReport();
  const std::string tag = game.server->Read(
      [](sandbox::Player& player) { return sandbox::Kingdom(player).PlayersUnion()->tag; });
  game.See("[" + tag + "]" + Data::User()->name);
  EXPECT_TRUE(game.Find<UIUnionPos>("leftSide/unionPos").posState.Is("r5"));
  if (const char* folder = std::getenv("TORVANE_SHOTS"))
    game.Shot(Format("{0}/rally-report.png", folder));
}

TEST_F(RallyJourney, AnAllysRallyIsJoinedWithSoldiersOnlyAndTheTroopMarchesWithIt) {
  EnterFromTheCity();
  const std::string ally = game.server->Read([](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    for (const auto& lord : home.Members(home.PlayersUnion()->unionId)) {
      if (lord->uid != player.Uid() && player.ActNow(lord->userName, "alliance-rally")) {
        return lord->userName;
      }
    }
    return std::string();
  });
  ASSERT_FALSE(ally.empty());
  game.WaitUntil([] { return !Data::RallyTasks().empty(); }, "the ally's rally");
  const auto rally = Data::RallyTasks()[0];
  EXPECT_NE(rally->initiateUid, Data::User()->uid);

  game.Open(ViewId::MassView);
  game.WaitUntil([this] { return game.Has("taskList/0"); }, "the rally's row");
  game.Tap("taskList/0");
  game.WaitUntil([] { return static_cast<bool>(GetCurrentView<military::RallyDetailView>()); },
                 "the rally's detail");
  game.WaitUntil([this, &ally] { return game.Sees(ally); }, "the leader's name");
  game.Tap("joinBtn");
  game.WaitUntil([] { return static_cast<bool>(GetCurrentView<military::MarchView>()); },
                 "the march's set-up");
  game.Wait(0.5f);
  // Only soldiers go; the leader and the room left are named.
  game.See("Join the Rally");
  EXPECT_EQ(game.Find<toolkit::Text>("rallyLeaderLabel").GetText(), ally);
  EXPECT_FALSE(game.Has("heroHole1"));
  // Where the journeys may leave their pictures, for a developer to look at.
  if (const char* folder = std::getenv("TORVANE_SHOTS"))
    game.Shot(Format("{0}/join-rally.png", folder));
  game.Tap("btnMarch1");
  game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
  const auto troop = Data::Troopss()[0];
  EXPECT_EQ(troop->rallyTaskId, rally->id);
  game.WaitUntil([] { return !GetCurrentView<military::MarchView>(); }, "the set-up to close");
  game.WaitUntil(
      [] { return GetCurrentView<military::RallyDetailView>()->RallyTroopsList().size() == 2; },
      "the player in the rally");

  // At the leader's city it waits; when the gathering ends it marches on the camp.
  game.WaitUntil([] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_STAY; },
                 "the troop at the rally ground", 120);
  game.Advance(std::chrono::minutes(10));
  game.WaitUntil([] { return Data::RallyTasks().empty(); }, "the rally's end at the camp");
  const int camp = rally->targetXy;
  EXPECT_FALSE(game.server->Read([camp](sandbox::Player& player) {
    return static_cast<bool>(sandbox::Kingdom(player).At<proto::WorldBarbarian>(camp));
  }));
  EXPECT_TRUE(Data::Troopss().empty() ||
              Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_RETURN);
}

TEST_F(RallyJourney, AnAttackOnAnAllyIsListedWithItsHelpersAndTheReinforcementSentJoinsThem) {
  EnterFromTheCity();
  game.server->Edit(
      [](sandbox::Player& player) { EXPECT_TRUE(player.ActNow("Maelis", "assault")); });
  game.WaitUntil([] { return !Data::ReinforceTasks().empty(); }, "the attack on an ally");
  game.Open(ViewId::MassView);
  game.Tap("attackTab");
  game.WaitUntil([this] { return game.Has("allyBattleList/0"); }, "the attack's row");
  game.See("Maelis");
  game.Tap("allyBattleList/0");
  game.WaitUntil([] { return static_cast<bool>(GetCurrentView<military::AssistDefDetailView>()); },
                 "the attack's detail");
  game.WaitUntil(
      [] { return GetCurrentView<military::AssistDefDetailView>()->TotalReinforceSoldiers() > 0; },
      "the helpers");
  const int helping = GetCurrentView<military::AssistDefDetailView>()->TotalReinforceSoldiers();
  game.See(GameUtils::FormatThousandNumber(helping) + "/60,000");
  game.Tap("helpButton");
  game.WaitUntil([] { return static_cast<bool>(GetCurrentView<military::MarchView>()); },
                 "the reinforcement's set-up");
  auto& march = *GetCurrentView<military::MarchView>();
  EXPECT_LE(march.MaxTroops(), 60000 - helping);
  EXPECT_EQ(march.HeroIdsChosen()[0], 0);  // a reinforcement of a city takes soldiers only
  // Defending an ally's city marches as the city's own menu sends it, a military act.
  EXPECT_TRUE(march.UI->btnMarch.type.Is("march"));

  // The troop sent is listed among the helpers, on its way and once there, and counts.
  game.Tap("btnMarch");
  game.WaitUntil([] { return !Data::Troopss().empty(); }, "the reinforcement");
  const auto troop = Data::Troopss()[0];
  ASSERT_EQ(troop->task, proto::Troops::TroopTask::TASK_REINFORCE);
  const int sent = troop->soldierNum;
  ASSERT_GT(sent, 0);
  game.Open(ViewId::MassView);
  game.Tap("attackTab");
  game.WaitUntil([this] { return game.Has("allyBattleList/0"); }, "the attack's row");
  game.Tap("allyBattleList/0");
  game.WaitUntil(
      [&] {
        const auto detail = GetCurrentView<military::AssistDefDetailView>();
        return detail && detail->TotalReinforceSoldiers() == helping + sent;
      },
      "the reinforcement among the helpers");
  game.See(GameUtils::FormatThousandNumber(helping + sent) + "/60,000");
}

// The speed-up of a rally opened while it gathers closes once the rally marches out.
TEST_F(RallyJourney, ARallysSpeedUpClosesWhenTheRallyMarchesOut) {
  auto& scene = EnterFromTheCity();
  StartARally(scene);
  const auto rally = Data::RallyTasks()[0];
  ASSERT_EQ(rally->state, proto::RallyTask::RallyState::STATE_RALLY);
  game.Open(ViewId::RallyTroopsSpeedView, {{kQueueId, rally->troopsId}});
  ASSERT_TRUE(game.IsOpen(ViewId::RallyTroopsSpeedView));
  game.Wait(1.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::RallyTroopsSpeedView));
  const int64_t id = rally->id;
  game.server->Edit([id](sandbox::Player& player) {
    player.Get<proto::RallyTask>(id)->state = proto::RallyTask::RallyState::STATE_MARCH;
  });
  game.Wait(1.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::RallyTroopsSpeedView));
}

TEST_F(RallyJourney, ARowGrowsWithATwoLineNameOfItsLeaderOrOfTheDefendedAlly) {
  auto& scene = EnterFromTheCity();
  StartARally(scene);
  // An ally rallies as well; his name is too long for one line.
  const std::string longName = "Kestrel Stormborn of the Vale, Warden of the Northern Marches";
  game.server->Edit([&longName](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    for (const auto& lord : home.Members(home.PlayersUnion()->unionId)) {
      if (lord->uid == player.Uid() || !player.ActNow(lord->userName, "alliance-rally")) continue;
      lord->userName = longName;
      return;
    }
    ADD_FAILURE() << "no ally rallied";
  });
  game.WaitUntil([] { return Data::RallyTasks().size() == 2; }, "the ally's rally");

  game.Open(ViewId::MassView);
  game.WaitUntil([this] { return game.Has("taskList/1"); }, "the rallies' rows");
  auto& own = game.Find<military::UIRallyAttckItem>("taskList/0");
  auto& tall = game.Find<military::UIRallyAttckItem>("taskList/1");
  game.WaitUntil([&tall] { return tall.isSetUser; }, "the ally's name");
  game.Wait(0.5f);
  EXPECT_EQ(tall.rallyUserName.GetText(), longName);
  EXPECT_EQ(tall.rallyUserName.LineCount(), 2);
  EXPECT_EQ(own.rallyUserName.LineCount(), 1);
  // The one-line row keeps the layout's height; the long name's grows by its second line, and the
  // list places it below the other.
  const float oneLine = own.rallyUserName.ActualSize().y;
  const float layoutHeight = own.InitSize().y;
  EXPECT_FLOAT_EQ(own.Height(), layoutHeight);
  EXPECT_FLOAT_EQ(tall.Height(), layoutHeight + tall.rallyUserName.ActualSize().y - oneLine);
  EXPECT_GT(tall.Height(), layoutHeight);
  EXPECT_GE(tall.Y(), own.Y() + own.Height());
  // A lord's castle is named by alliance and name only, wherever the lord comes from.
  {
    auto castle = std::make_shared<proto::WorldCastle>();
    castle->tag = "ABC";
    castle->name = "Osric";
    castle->userKingdom = "12";
    own.SetTargetInfo(castle);
    EXPECT_EQ(own.enemyInfoLabel.GetText(), "[ABC]Osric");
  }

  // A rival's attack on a member: the row is as tall as its taller name needs.
  game.server->Edit([&longName](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    for (const auto& lord : home.Members(home.PlayersUnion()->unionId)) {
      if (lord->uid != player.Uid()) lord->userName = longName;
    }
    EXPECT_TRUE(player.ActNow("Maelis", "assault"));
  });
  game.WaitUntil([] { return !Data::ReinforceTasks().empty(); }, "the attack on an ally");
  game.Tap("attackTab");
  game.WaitUntil([this] { return game.Has("allyBattleList/0"); }, "the attack's row");
  auto& attack = game.Find<military::UIAssistDefenceItem>("allyBattleList/0");
  game.WaitUntil([&attack] { return static_cast<bool>(attack.reinforceTaskData); },
                 "the attack's detail");
  game.Wait(0.5f);
  EXPECT_EQ(attack.allyName.GetText(), longName);
  EXPECT_EQ(attack.allyName.LineCount(), 2);
  EXPECT_EQ(attack.enemyName.LineCount(), 1);
  EXPECT_FLOAT_EQ(attack.Height(), layoutHeight + attack.allyName.ActualSize().y - oneLine);

  // Back on the rallies, the rows are rendered again into the same widgets and keep their heights.
  game.Tap("beAttackedTab");
  game.Wait(0.5f);
  EXPECT_FLOAT_EQ(game.Find<military::UIRallyAttckItem>("taskList/0").Height(), layoutHeight);
  EXPECT_GT(game.Find<military::UIRallyAttckItem>("taskList/1").Height(), layoutHeight);
}

class RallyJourneyInArabic : public RallyJourney {
 protected:
  RallyJourneyInArabic() : RallyJourney({.language = "ar"}) {}
};

TEST_F(RallyJourneyInArabic, TheRallyReadsItsCapacityFirstAndIsCancelled) {
  auto& scene = EnterFromTheCity();
  StartARally(scene);
  const auto rally = Data::RallyTasks()[0];
  game.Open(ViewId::RallyDetailView, {{military::kRallyId, rally->id}});
  game.WaitUntil(
      [] { return GetCurrentView<military::RallyDetailView>()->TotalRallySoldiers() > 0; },
      "the rally's troops");
  const int gathered = GetCurrentView<military::RallyDetailView>()->TotalRallySoldiers();
  game.See(GameUtils::FormatThousandNumber(rally->maxTroopsNum) + "/" +
           GameUtils::FormatThousandNumber(gathered));
  game.Tap("cancelBtn");
  game.Tap("yesBtn");
  game.WaitUntil([] { return Data::RallyTasks().empty(); }, "the rally's end");
}

class MarchJourneyInArabic : public MarchJourney {
 protected:
  MarchJourneyInArabic() : MarchJourney({.language = "ar"}) {}
};

TEST_F(MarchJourneyInArabic, TheLimitReadsMaximumFirstAndTheMarchLeaves) {
  auto& scene = EnterFromTheCity();
  int camp = 0;
  auto& view = OpenMarchOnAMine(scene, camp);
  const std::string limit = GameUtils::FormatThousandNumber(view.MaxTroops());
  const std::string label = game.Find<toolkit::Text>("leadSoldierLabel").GetText();
  EXPECT_EQ(label.substr(0, limit.size()), limit);
  game.Tap("btnMarch");
  game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
  EXPECT_EQ(Data::Troopss()[0]->targetXy, camp);
}

TEST_F(MarchJourneyInArabic, TheShelterReadsItsRoomFirstAndHidesTheTroops) {
  game.Open(ViewId::ShelterView, {{military::kShelterTimeId, std::string("shelter2")}});
  const auto view = GetCurrentView<military::ShelterView>();
  ASSERT_TRUE(view);
  int chosen = 0;
  for (const auto* row : view->SoldierItems()) chosen += row->Number();
  EXPECT_EQ(game.Find<toolkit::Text>("leadSoldierLabel").GetText(),
            GameUtils::FormatThousandNumber(view->MaxTroopsNumber()) + "/" +
                GameUtils::FormatThousandNumber(chosen));
  game.Tap("saveButton");
  game.WaitUntil([] { return Data::Shelter()->endTime > 0; }, "the shelter");
}

}  // namespace
}  // namespace torvane
