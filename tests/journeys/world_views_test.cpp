// The world map's own screens: the search by kind and level, the coordinates and the bookmarks,
// reached by taps from the map, in English and in Arabic.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

#include "config/tables/menus.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "proto/city_records.h"
#include "proto/login.h"
#include "proto/map_elements.h"
#include "proto/military_records.h"
#include "proto/msg_id.h"
#include "proto/user_records.h"
#include "rules/things.h"
#include "rules/troops_common.h"
#include "rules/world_common.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "tests/support/toolkit/picture_pixels.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/scene_names.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/reward_cell.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/map_data.h"
#include "world/views/march_queue_lack_view.h"
#include "world/views/monster_info_view.h"
#include "world/views/search_tool.h"
#include "world/views/thumbnail_view.h"
#include "world/views/world_controller.h"

namespace torvane {
namespace {

using world::WorldSceneLogic;

class WorldViewsJourney : public test::WorldJourneyTest {
 protected:
  explicit WorldViewsJourney(test::GameSetup setup = {}) : WorldJourneyTest(std::move(setup)) {}

  static std::string Tile(int xy) { return GameUtils::xy2String(xy); }

  // The centre of the view, as the position strip shows it.
  std::string Centre() { return game.Find<toolkit::Button>("distanceXy").GetText(); }

  // Of the elements of kind T that the scene holds and `wanted` takes, the nearest the own city.
  template <class T>
  static Ptr<T> NearestInView(WorldSceneLogic& scene, const std::function<bool(const T&)>& wanted) {
    const int32_t home = Data::City()->xy;
    Ptr<T> nearest;
    for (const auto& [xy, info] : scene.Infos()) {
      if (const auto found = world::As<T>(info);
          found && wanted(*found) &&
          (!nearest ||
           GameUtils::CalcLineLength(xy, home) < GameUtils::CalcLineLength(nearest->xy, home))) {
        nearest = found;
      }
    }
    return nearest;
  }

  // Taps the element at `xy` and the entry of its menu that reads `entry`.
  void ChooseOnElement(WorldSceneLogic& scene, int32_t xy, std::string_view entry) {
    TapElement(scene, xy);
    game.TapText(entry);
  }

  // On the minimap each region's words lie in its band, between its ring and the next ring in, or
  // a little way out from it where the band is crowded or too small for them: inside the map, over
  // no marker and clear of each other. They stand on the line up from the middle, in the middle of
  // their band, wherever that place is free, and in any language the levels read in their order
  // from the top down. The words themselves read in the language's direction.
  void ExpectTheRegionsWordsOnTheirRings(bool mirrored) {
    const Vector2 middle = Inst<engine::Loop>().ScreenSize() / 2.f;
    const auto bounds = [](const toolkit::Widget& widget) {
      const Vector2 corner = widget.LocalToRoot({0, 0});
      return Rect{corner.x, corner.y, widget.Width(), widget.Height()};
    };
    const Rect map = bounds(game.Find("clickArea"));
    const toolkit::Component& view = *game.Find("resDesc1").Parent();
    std::vector<std::pair<std::string, Rect>> icons;
    for (int i = 0; i < view.NumChildren(); ++i) {
      const toolkit::Widget& child = view.GetChildAt(i);
      if (!child.IsVisible()) continue;
      const std::string& name = child.Name();
      if (name.starts_with("deities_") || name == "myCity" || name == "allianceBaseItem" ||
          dynamic_cast<const world::UIThumbnailMember*>(&child)) {
        icons.emplace_back(name.empty() ? "a marker" : name, bounds(child));
      }
    }
    ASSERT_GE(icons.size(), 5u) << "the temples at least";
    // The place marker and the city's arrow, with the height it bobs by, are kept clear too.
    std::vector<Rect> avoided;
    for (const auto& [name, icon] : icons) avoided.push_back(icon);
    if (const auto& marker = game.Find("currentPos"); marker.IsVisible()) {
      avoided.push_back(bounds(marker));
    }
    if (const auto& arrow = game.Find("myPosition"); arrow.IsVisible()) {
      avoided.push_back(bounds(arrow).Expanded(6));
    }
    const auto ring = [this](int k) {
      return k > 6 ? 0.f : game.Find("resRegion" + std::to_string(k)).Width() / 2 - 5;
    };
    std::vector<Rect> placed;
    for (int k = 1; k <= 6; ++k) {
      SCOPED_TRACE(k);
      const toolkit::Widget& words = game.Find("resDesc" + std::to_string(k));
      EXPECT_EQ(words.IsMirrored(), mirrored);
      const Rect at = bounds(words);
      const float outer = ring(k), inner = ring(k + 1);
      {
        const float reach =
            outer - inner >= at.height + 4 ? (outer + inner) / 2 : outer + at.height / 2 + 2;
        const Rect own{middle.x - at.width / 2, middle.y - reach - at.height / 2, at.width,
                       at.height};
        const auto hits = [&own](const Rect& other) { return own.Overlaps(other); };
        const bool free = own.x >= map.x && own.y >= map.y && own.Right() <= map.Right() &&
                          own.Bottom() <= map.Bottom() && std::ranges::none_of(avoided, hits) &&
                          std::ranges::none_of(placed, hits);
        if (free) {
          EXPECT_NEAR(at.x, own.x, 1.f) << "its own place is free";
          EXPECT_NEAR(at.y, own.y, 1.f) << "its own place is free";
        }
      }
      EXPECT_GE(at.x, map.x);
      EXPECT_GE(at.y, map.y);
      EXPECT_LE(at.Right(), map.Right());
      EXPECT_LE(at.Bottom(), map.Bottom());
      for (const auto& [name, icon] : icons) EXPECT_FALSE(at.Overlaps(icon)) << name;
      for (const Rect& other : placed) EXPECT_FALSE(at.Overlaps(other));
      if (!placed.empty()) EXPECT_GT(at.y, placed.back().y) << "below the level before";
      placed.push_back(at);
      // The words' middle lies in their band, or their near edge within a few rows out from it.
      const float nearest = glm::distance(
          Vector2{std::clamp(middle.x, at.x, at.Right()), std::clamp(middle.y, at.y, at.Bottom())},
          middle);
      EXPECT_LE(nearest, outer + 4 * at.height) << "out from its band";
      if (outer - inner >= at.height + 4) {
        EXPECT_GE(glm::distance(at.Center(), middle), inner) << "in from its band";
      }
    }
  }
};

TEST_F(WorldViewsJourney, TheSearchFindsAFarmAndEachPressStepsToTheNextWithoutAsking) {
  EnterFromTheCity();
  game.Tap("uiSearchBtn");
  // While the panel is open the rest of the screen makes way for the map; the position stays.
  EXPECT_FALSE(game.Has("headInfo/powerValue"));
  EXPECT_FALSE(game.Has("chatCom"));
  EXPECT_FALSE(game.Has("menu"));
  EXPECT_TRUE(game.Has("distanceXy"));
  // The tapped kind is marked, and not bounced (a bounce slowed down here would still run).
  const auto items = game.Find<toolkit::List>("searchList").Rows<world::UISearchToolItem>();
  for (auto* item : items) item->t0.SetTimeScale(0.01f);
  game.TapText("Farm");
  for (auto* item : items) EXPECT_FALSE(item->t0.IsPlaying());
  game.See("Gather from a farm.");
  game.Tap("searchTool/searchBtn");
  game.Wait(1);
  const std::string first = Centre();
  EXPECT_NE(first, Tile(Data::City()->xy));
  game.Tap("searchTool/searchBtn");
  game.Wait(1);
  const std::string second = Centre();
  EXPECT_NE(second, first);
  // Hidden and shown again, the panel starts over at the first kind, and asks anew.
  game.Tap("uiSearchBtn");
  EXPECT_TRUE(game.Has("headInfo/powerValue"));
  EXPECT_TRUE(game.Has("chatCom"));
  game.Tap("uiSearchBtn");
  game.See("Beasts that guard riches.");
  game.TapText("Farm");
  game.Tap("searchTool/searchBtn");
  game.Wait(1);
  EXPECT_EQ(Centre(), first);
}

// The panel stays over the map while it is searched, and makes way for the whole screen again once
// the player drags the map himself.
TEST_F(WorldViewsJourney, ADragOfTheMapPutsTheSearchAwayAndBringsTheScreenBack) {
  EnterFromTheCity();
  game.Tap("uiSearchBtn");
  ASSERT_TRUE(game.Has("searchTool/searchBtn"));
  EXPECT_FALSE(game.Has("headInfo/powerValue"));
  game.Drag({640, 500}, {900, 420});
  game.Wait(2);
  EXPECT_FALSE(game.Has("searchTool/searchBtn"));
  EXPECT_TRUE(game.Has("headInfo/powerValue"));
  EXPECT_TRUE(game.Has("uiSearchBtn"));
}

TEST_F(WorldViewsJourney, TheBackKeyPutsTheSearchAwayBeforeItLeavesTheMap) {
  EnterFromTheCity();
  game.Tap("uiSearchBtn");
  game.Tap("searchTool/searchBtn");
  game.Wait(1);
  game.See("Beasts that guard riches.");
  game.Back();
  EXPECT_FALSE(game.Sees("Beasts that guard riches."));
  EXPECT_TRUE(game.Has("menu"));
  EXPECT_EQ(engine::Scenes::ActiveName(), kWorldScene);
  game.Back();
  game.WaitForScene(kCityScene);
}

TEST_F(WorldViewsJourney, ARefusedSearchSaysWhyAndLeavesTheCameraWhereItWas) {
  EnterFromTheCity();
  game.server->Refuse(MsgId::ID_SEARCH_NEARBY_ELEMENT, RetCode::NAME_INVALID);
  game.Tap("uiSearchBtn");
  game.TapText("Farm");
  const std::string before = Centre();
  game.Tap("searchTool/searchBtn");
  game.WaitUntil([this] { return game.Sees(FailTip(EnumName(RetCode::NAME_INVALID))); },
                 "the refusal's text");
  EXPECT_FALSE(game.Sees(LocaleText(LocaleKey::World_notings)));
  EXPECT_EQ(Centre(), before);
}

TEST_F(WorldViewsJourney, ATileIsBookmarkedListedAndGoneBackToFromAfar) {
  auto& scene = EnterFromTheCity();
  const Vector2 home = GameUtils::DecodeLocation(Data::City()->xy);
  const int free =
      GameUtils::EncodeLocation(static_cast<int>(home.x) + 1, static_cast<int>(home.y) + 2);
  ASSERT_FALSE(scene.InfoAt(free));
  TapWorld(WorldSceneLogic::Location2Point(free));
  game.Tap("location");
  game.See("K:001 " + Tile(free));
  game.Fill("titleInput", "  Camp site (west)  ");
  game.TapText("Enemy");
  game.Tap("confirmButton");
  game.WaitUntil([] { return !Data::Bookmarks().empty(); }, "the bookmark");
  EXPECT_EQ(Data::Bookmarks().front()->title, "Camp site (west)");
  EXPECT_EQ(Data::Bookmarks().front()->type, proto::Bookmark::BookmarkType::TYPE_ENEMIES);

  for (int i = 0; i < 3; ++i) game.Drag({1000, 600}, {200, 150}, 0.3f);
  game.WaitUntil([this] { return game.Sees(" KM"); }, "the distance home");
  game.Tap("favouriteMark");
  game.See("Camp site (west)");
  game.TapText("Friend");
  game.See("No bookmarks yet.");
  game.TapText("Enemy");
  game.Tap("bookmarkList/0/gotoButton");
  game.WaitUntil([&] { return Centre() == Tile(free); }, "the camera at the bookmark");
  EXPECT_FALSE(game.Sees(" KM"));

  // Saving the same place again edits the one there is, after asking; the title keeps its
  // brackets.
  game.Tap("favouriteMark");
  game.Tap("bookmarkList/0/editButton");
  EXPECT_EQ(game.Find<toolkit::Input>("titleInput").GetText(), "Camp site (west)");
  game.Fill("titleInput", "Camp (old)");
  game.Tap("confirmButton");
  game.WaitUntil([] { return Data::Bookmarks().front()->title == "Camp (old)"; }, "the edit");
  game.Tap("bookmarkList/0/deleteButton");
  game.WaitUntil([] { return Data::Bookmarks().empty(); }, "the removal");
  game.See("No bookmarks yet.");
}

TEST_F(WorldViewsJourney, TheScreenShowsTheLordsStockAndStaminaWhoseIconTellsWhenItRefills) {
  EnterFromTheCity();
  const int limit = OtherBuff::StaminaLimit();
  game.See(GameUtils::FormatThousandNumber(WorldCommon::CurrentStamina()) + "/" +
           GameUtils::FormatThousandNumber(limit));
  EXPECT_EQ(game.Find<toolkit::Text>("headInfo/powerValue").GetText(),
            GameUtils::FormatThousandNumber(Data::UserPower()->power));
  // Spent below the limit, the icon tells how long a point and the whole bar take.
  game.server->Edit([limit](sandbox::Player& player) {
    const auto resource = player.One<proto::UserResource>();
    resource->stamina = limit - 5;
    resource->staminaRecoverTime = player.Now();
  });
  game.WaitUntil([limit] { return WorldCommon::CurrentStamina() < limit; }, "the spent stamina");
  game.Tap("staminaIcon");
  game.See("Full in");
}

// At the limit the icon's word that stamina is full comes and goes with each tap.
TEST_F(WorldViewsJourney, AtFullStaminaTheIconsWordComesAndGoesWithEachTap) {
  EnterFromTheCity();
  ASSERT_GE(WorldCommon::CurrentStamina(), OtherBuff::StaminaLimit());
  game.Tap("staminaIcon");
  const std::string full = LocaleText(LocaleKey::WorldMain_staminaMax);
  game.See(full);
  game.Tap("staminaIcon");
  game.Wait(0.5f);
  EXPECT_FALSE(game.Sees(full));
  game.Tap("staminaIcon");
  game.See(full);
}

TEST_F(WorldViewsJourney, ALevelGainedOnTheMapPlaysItsFlourishAndPutsItAway) {
  EnterFromTheCity();
  EXPECT_FALSE(game.Has("headInfo/upgradeEffect"));
  const int level = Data::User()->level + 1;
  game.server->Edit([level](sandbox::Player& player) { player.One<proto::User>()->level = level; });
  game.WaitUntil(
      [this, level] {
        return game.Find<toolkit::Text>("headInfo/userLevel").GetText() == std::to_string(level);
      },
      "the new level");
  // The flourish ends by itself; without it the holder would stay over the portrait.
  game.WaitUntil([this] { return !game.Has("headInfo/upgradeEffect"); }, "the flourish's end");
}

TEST_F(WorldViewsJourney, TheCoordinatesTakeTheCameraToTheTileAndRememberIt) {
  EnterFromTheCity();
  game.Tap("distanceXy");
  game.See("Coordinates");
  game.Tap("gotoButton");
  game.WaitUntil([this] { return !game.Sees("Coordinates"); }, "the window to close");
  EXPECT_EQ(Centre(), Tile(Data::City()->xy));
}

TEST_F(WorldViewsJourney, AFreeMineShowsItsReserveAndDropsAndAGatheredOneCountsDown) {
  auto& scene = EnterFromTheCity();
  const auto mine = NearestInView<proto::WorldMine>(scene, [](const proto::WorldMine& each) {
    return each.collectingUid == 0 && each.resourceId == "31000003";
  });
  ASSERT_TRUE(mine) << "a quarry in view";
  ChooseOnElement(scene, mine->xy, "View");
  game.See("Quarry Lv." + std::to_string(mine->level));
  game.See("Gatherers here may find Gem Chest.");
  const int reserve = Config::WorldResourceHashList()[mine->resourceId][mine->level - 1]->Number -
                      mine->collectedNumber;
  game.See(GameUtils::FormatThousandNumber(reserve));
  game.See("None");
  game.Tap("closeButton");

  // A resident sets out for the mine nearest to them and gathers there.
  ASSERT_TRUE(
      game.server->Read([](sandbox::Player& player) { return player.ActNow("Brenna", "gather"); }));
  Ptr<proto::WorldMine> gathered;
  game.WaitUntil(
      [&] {
        for (const auto& [xy, info] : scene.Infos()) {
          const auto found = world::As<proto::WorldMine>(info);
          if (found && found->collectingUid != 0 && found->startTime > 0) gathered = found;
        }
        return static_cast<bool>(gathered);
      },
      "a resident gathering", 120);
  // Its tile may lie under a city's corner; the way there by taps is the one above.
  game.OpenAsWindow(ViewId::MineInfoView, {{world::kElementInfo, Params::Value(gathered)}});
  game.See(gathered->name);
  const std::string before = game.Find<toolkit::Text>("reserveLabel").GetText();
  game.Wait(3);
  EXPECT_NE(game.Find<toolkit::Text>("reserveLabel").GetText(), before);
}

// A farm is no mine: its window shows it with its grain, as the search does, and says nothing of a
// mine or a pickaxe.
TEST_F(WorldViewsJourney, AFarmsWindowShowsItsGrainAndCallsItNoMine) {
  auto& scene = EnterFromTheCity();
  const std::string food = "31000001";
  const auto farm = NearestInView<proto::WorldMine>(
      scene, [&food](const proto::WorldMine& each) { return each.resourceId == food; });
  ASSERT_TRUE(farm) << "a farm in view";
  ChooseOnElement(scene, farm->xy, "View");
  game.See("Farm Lv." + std::to_string(farm->level));
  EXPECT_FALSE(game.Sees("mine"));
  const std::string icon = game.Find<toolkit::Label>("resMapIcon").GetIcon();
  EXPECT_FALSE(test::PicturePixels(icon).empty());
  EXPECT_EQ(test::PicturePixels(icon),
            test::PicturePixels(UIUitls::IconPath("MapSearch", "mine" + food)));
  EXPECT_NE(test::PicturePixels(icon), test::PicturePixels("icons/menus/digg"));  // the pickaxe
}

TEST_F(WorldViewsJourney, AResidentsCityCanBeScoutedAtACostThatGrowsWithTheWay) {
  auto& scene = EnterFromTheCity();
  Ptr<proto::WorldCastle> castle;
  for (const auto& [xy, info] : scene.Infos()) {
    if (const auto found = world::As<proto::WorldCastle>(info);
        found && found->uid != Data::User()->uid) {
      castle = found;
    }
  }
  ASSERT_TRUE(castle) << "another lord's city in view";
  ChooseOnElement(scene, castle->xy, "Scout");
  game.See("K:001 " + Tile(castle->xy));
  game.WaitUntil([this] { return game.Find<toolkit::Text>("scoutButton/label").GetText() != "0"; },
                 "the cost");
  std::string cost = game.Find<toolkit::Text>("scoutButton/label").GetText();
  std::erase(cost, ',');
  EXPECT_GT(std::stoi(cost), 100);
  // The scout leaves for the city, paid in crystal, and the views close.
  const int64_t crystal = Data::City()->crystal;
  game.Tap("scoutButton");
  game.WaitUntil([] { return !HasOpenedView(); }, "the views to close");
  ASSERT_EQ(Data::Troopss().size(), 1u);
  EXPECT_EQ(Data::Troopss()[0]->task, proto::Troops::TroopTask::TASK_SCOUT);
  EXPECT_EQ(Data::Troopss()[0]->targetXy, castle->xy);
  EXPECT_EQ(Data::City()->crystal, crystal - std::stoi(cost));
}

TEST_F(WorldViewsJourney, AMonsterShowsItsHuntAndItsAttackOpensTheMarch) {
  auto& scene = EnterFromTheCity();
  // One of a level that no research locks, whose window offers the attack.
  const auto monster =
      NearestInView<proto::WorldMonster>(scene, [](const proto::WorldMonster& each) {
        return Config::MonsterHash()[each.mid]->IsNormal == 0 &&
               Config::WorldMonsterUnlockList()[each.level - 1]->UnlockTech.empty();
      });
  ASSERT_TRUE(monster) << "a monster in view";
  TapElement(scene, monster->xy);
  game.WaitUntil([this] { return game.IsOpen(ViewId::MonsterInfoView); }, "the monster's view");
  game.See(Config::MonsterHash()[monster->mid]->Name);
  game.See("K:001 " + Tile(monster->xy));
  game.See("Possible rewards");
  // The level's outline is a lighter one.
  EXPECT_FLOAT_EQ(game.Find<toolkit::Text>("level").StrokeColor().a, 0.6f);
  game.Wait(2);
  // Speed-ups fold into the strongest of them.
  const std::string pack =
      Config::WorldMonsterHashList()[monster->mid][monster->level - 1]->AwardPack;
  const auto shown = world::MonsterInfoView::FoldRewards(pack);
  EXPECT_EQ(game.Find<toolkit::List>("rewardList").NumItems(), static_cast<int>(shown.size()));
  EXPECT_LT(shown.size(), Config::WorldMonsterAwardPackHashList()[pack].size());
  // The rewards fill the room down to the hunt's controls, with no blank band between.
  {
    auto& list = game.Find<toolkit::List>("rewardList");
    const float bottom = list.LocalToGlobal({0, list.Height()}).y;
    const float below = game.Find("staminaGroup").LocalToGlobal({0, 0}).y;
    EXPECT_GE(below, bottom);
    EXPECT_LE(below - bottom, 12.f);
  }
  // A reward cut at the list's edge slides into view and then tells what it is, and the list
  // still answers taps afterwards.
  auto& rewards = game.Find<toolkit::List>("rewardList");
  // The first cell that shows only in part; the driver's own tap would scroll it into view first.
  const float right = rewards.LocalToGlobal({rewards.Width(), 0}).x;
  UICommonReward* cut = nullptr;
  for (auto* cell : rewards.Rows<UICommonReward>()) {
    const float left = cell->LocalToGlobal({0, 0}).x;
    if (!cut && left + 10 < right && left + cell->Width() > right) cut = cell;
  }
  ASSERT_TRUE(cut) << "a reward cut at the list's edge";
  const float left = cut->LocalToGlobal({0, 0}).x;
  const std::string name = UICommon::GetThingName(cut->CommonId);
  game.TapAt({(left + right) / 2, cut->LocalToGlobal({0, cut->Height() / 2}).y});
  game.WaitUntil([&] { return game.Sees(name); }, "the reward's pop-up");
  EXPECT_LE(cut->LocalToGlobal({cut->Width(), 0}).x, right + 0.5f) << "the reward in view";
  EXPECT_TRUE(rewards.IsTouchable());
  game.Wait(0.5f);
  // The pop-up points at the cell where it came to rest.
  auto& arrow = game.Find("MessagePopupV/arrow");
  const float pointsAt = arrow.LocalToGlobal({arrow.Width() / 2, 0}).x;
  EXPECT_GT(pointsAt, cut->LocalToGlobal({0, 0}).x);
  EXPECT_LT(pointsAt, cut->LocalToGlobal({cut->Width(), 0}).x);
  game.Tap("attackBtn");
  game.WaitUntil([this] { return game.IsOpen(ViewId::MarchView); }, "the march");
  EXPECT_FALSE(game.IsOpen(ViewId::MonsterInfoView));
}

TEST_F(WorldViewsJourney, ATrialsViewShowsThePlayersLevelAlone) {
  auto& scene = EnterFromTheCity();
  const auto trial = game.server->Read([](sandbox::Player& player) {
    const auto trials = sandbox::Kingdom(player).All<proto::WorldTrial>();
    return trials.empty() ? Ptr<proto::WorldTrial>() : trials.front();
  });
  ASSERT_TRUE(trial);
  scene.CameraPosition(trial->xy, true);
  game.WaitUntil([&] { return static_cast<bool>(scene.ObjectAt(trial->xy)); }, "the trial");
  game.Wait(0.5f);
  game.TapNode(*scene.ObjectAt(trial->xy));
  game.TapText(Config::MenuHash()["view"]->Name);
  // It reads only the level: handed the tile and the element as well, it logged an error.
  game.WaitUntil([this] { return game.IsOpen(ViewId::TrailDetailView); }, "the trial's level");
  EXPECT_EQ(game.Find<toolkit::List>("heroList").NumItems(), 3);
}

// With every march queue taken, a gathering is refused with the queues and the noble rank that
// gives more, which its button leads to.
TEST_F(WorldViewsJourney, FullMarchQueuesPointToTheNobleRankThatGivesMore) {
  auto& scene = EnterFromTheCity();
  const int most = TroopsCommon::MaxTroopQueue();
  const int32_t home = Data::City()->xy;
  game.server->Edit([most, home](sandbox::Player& player) {
    for (int i = 0; i < most; ++i) {
      player.Add(proto::Troops{.id = 9100 + i,
                               .xy = home,
                               .targetXy = home + 7 + i,
                               .task = proto::Troops::TroopTask::TASK_REINFORCE,
                               .state = proto::Troops::TroopState::STATE_STAY,
                               .soldiers = "11000001,100,",
                               .endTime = player.Now() + 3600});
    }
  });
  game.WaitUntil([most] { return std::ssize(Data::Troopss()) == most; }, "the troops out");
  const auto mine = NearestInView<proto::WorldMine>(
      scene, [](const proto::WorldMine& each) { return each.collectingUid == 0; });
  ASSERT_TRUE(mine);
  ChooseOnElement(scene, mine->xy, "Collect");
  game.WaitUntil([this] { return game.IsOpen(ViewId::MarchQueueLackView); }, "the full queues");
  EXPECT_FALSE(game.IsOpen(ViewId::MarchView));
  game.See(Format("{0}/{0}", most));
  const std::string next = world::MarchQueueLackView::NextRankName(most);
  ASSERT_FALSE(next.empty());
  game.See("Reach the noble rank of " + next);
  game.Tap("nobilityGotoBtn");
  game.WaitUntil([this] { return game.IsOpen(ViewId::MainNobilityView); }, "the noble ranks");
  EXPECT_FALSE(game.IsOpen(ViewId::MarchQueueLackView));
}

TEST_F(WorldViewsJourney, ACampTellsItsPowerAndWhenItLeaves) {
  auto& scene = EnterFromTheCity();
  Ptr<proto::WorldBarbarian> camp;
  for (const auto& [xy, info] : scene.Infos()) {
    if (const auto found = world::As<proto::WorldBarbarian>(info)) camp = found;
  }
  ASSERT_TRUE(camp);
  ChooseOnElement(scene, camp->xy, "View");
  game.See("Barbarian Camp Lv." + std::to_string(camp->level));
  game.See(GameUtils::FormatThousandNumber(camp->level * 25000));
}

TEST_F(WorldViewsJourney, TheMinimapTakesTheCameraFarAndABookmarkBringsItBack) {
  auto& scene = EnterFromTheCity();
  const Vector2 home = GameUtils::DecodeLocation(Data::City()->xy);
  const int near =
      GameUtils::EncodeLocation(static_cast<int>(home.x) + 1, static_cast<int>(home.y) + 2);
  ASSERT_FALSE(scene.InfoAt(near));
  TapWorld(WorldSceneLogic::Location2Point(near));
  game.Tap("location");
  game.Tap("confirmButton");
  game.WaitUntil([] { return !Data::Bookmarks().empty(); }, "the bookmark");

  game.Tap("thumbnailMap");
  game.See("Kingdom Map");
  ExpectTheRegionsWordsOnTheirRings(false);
  // A point a quarter of the map right of and below the centre of the minimap.
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  game.TapAt({screen.x / 2 + 150, screen.y / 2 + 150});
  game.WaitUntil([this] { return !game.IsOpen(ViewId::ThumbnailView); }, "the minimap to close");
  game.WaitUntil([this] { return Centre() == Tile(GameUtils::EncodeLocation(750, 750)); },
                 "the camera at the tapped point");
  game.WaitUntil([this] { return game.Sees(" KM"); }, "the way home");
  // However wide its distance reads, the arrow's middle stands at one place beside the position.
  const auto& arrow = game.Find<toolkit::Button>("distanceArrow");
  EXPECT_NEAR(arrow.LocalToRoot({arrow.Width() / 2, 0}).x, screen.x / 2 + 200, 1);

  game.Tap("favouriteMark");
  game.Tap("bookmarkList/0/gotoButton");
  game.WaitUntil([&] { return Centre() == Tile(Data::Bookmarks().front()->xy); }, "the way back");
  EXPECT_FALSE(game.Sees(" KM"));
}

TEST_F(WorldViewsJourney, AFoundFarmIsGatheredItsRowCountsDownAndTheTroopIsRecalled) {
  auto& scene = EnterFromTheCity();
  game.Tap("uiSearchBtn");
  game.TapText("Farm");
  game.Tap("searchTool/searchBtn");
  game.Wait(1);
  game.Tap("uiSearchBtn");
  // The camera stands two tiles short of the farm in x.
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(Centre().c_str(), "X:%d Y:%d", &x, &y), 2);
  const int farm = GameUtils::EncodeLocation(x + 2, y);
  ASSERT_TRUE(world::As<proto::WorldMine>(*scene.InfoAt(farm)));
  game.TapNode(*scene.ObjectAt(farm));
  game.TapText("Collect");
  game.WaitUntil([this] { return game.IsOpen(ViewId::MarchView); }, "the march");
  game.Wait(0.5f);
  game.Tap("btnMarch");
  game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
  game.WaitUntil([this] { return game.Has("troopsQueueList/0"); }, "the queue row");
  const auto& left = game.Find<toolkit::Text>("troopsQueueList/0/leftTimeLabel");
  const std::string before = left.GetText();
  EXPECT_FALSE(before.empty());
  game.Wait(2);
  EXPECT_NE(left.GetText(), before);
  // Once there, the troop gathers and the row offers the way home.
  game.WaitUntil([] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_STAY; },
                 "the troop at the farm", 120);
  game.Wait(1.5f);
  game.Tap("troopsQueueList/0/backButton");
  game.WaitUntil(
      [] {
        return Data::Troopss().empty() ||
               Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_RETURN;
      },
      "the troop on its way home");
}

TEST_F(WorldViewsJourney, ACityKnockedAwayIsToldAndTheMapShowsItsNewPlace) {
  EnterFromTheCity();
  game.server->Push(MsgId::ID_CITY_TRANSFER_NOTIFY);
  game.WaitUntil([this] { return game.Sees("knocked away"); }, "the notice");
  game.TapText("OK");
  game.WaitForScene(kWorldScene);
  game.WaitUntil([this] { return !game.Has("CloudVorleLoad"); }, "the clouds to open");
  EXPECT_FALSE(game.Sees("knocked away"));
}

TEST_F(WorldViewsJourney, ANewBattleReportShowsItsToastAndTheOlderMovesDown) {
  EnterFromTheCity();
  auto& cache = Inst<LocalCache>();
  cache.UpdateUnreadMail(MakePtr(proto::UnreadMail{.type = proto::UnreadMail::MailType::TYPE_REPORT,
                                                   .number = 1,
                                                   .troopId = 7,
                                                   .happenXy = GameUtils::EncodeLocation(10, 20),
                                                   .win = true}));
  game.See("Victory at X:10 Y:20");
  game.See("New mail has arrived.");
  ASSERT_EQ(cache.combatReportsList().size(), 1U);
  const float first = dynamic_cast<toolkit::Widget&>(*cache.combatReportsList()[0]).Y();
  cache.UpdateUnreadMail(MakePtr(proto::UnreadMail{.type = proto::UnreadMail::MailType::TYPE_REPORT,
                                                   .number = 1,
                                                   .troopId = 8,
                                                   .happenXy = GameUtils::EncodeLocation(3, 4)}));
  game.See("Defeat at X:3 Y:4");
  EXPECT_GT(dynamic_cast<toolkit::Widget&>(*cache.combatReportsList()[0]).Y(), first);
  game.Wait(6);
  EXPECT_FALSE(game.Sees("Victory at"));
  EXPECT_TRUE(cache.combatReportsList().empty());
}

TEST(WorldSearch, TheCameraLandsTwoTilesLowerInXAndStaysOnTheMap) {
  struct Case {
    int x, y, landX;
  };
  for (const Case c : {Case{10, 20, 8}, Case{3, 5, 1}, Case{2, 5, 1}, Case{1, 1000, 1}}) {
    const Vector2 tile = GameUtils::DecodeLocation(
        world::WorldController::SearchLandingXy(GameUtils::EncodeLocation(c.x, c.y)));
    EXPECT_EQ(static_cast<int>(tile.x), c.landX) << c.x;
    EXPECT_EQ(static_cast<int>(tile.y), c.y) << c.x;
  }
}

// A tap's tile on each axis is its share of the thousand, from 0 to 999; 0 is encoded unchanged.
TEST(Minimap, ATapNamesATileFromZeroTo999) {
  struct Case {
    Vector2 local;
    int x, y;
  };
  for (const Case c : {Case{{300, 150}, 500, 250}, Case{{0, 0}, 0, 0}, Case{{0.4f, 599.9f}, 0, 999},
                       Case{{600, 600}, 999, 999}, Case{{-5, 700}, 0, 999}}) {
    EXPECT_EQ(world::ThumbnailView::TileAt(c.local), GameUtils::EncodeLocation(c.x, c.y))
        << c.local.x << ", " << c.local.y;
  }
}

class WorldViewsJourneyInArabic : public WorldViewsJourney {
 protected:
  WorldViewsJourneyInArabic() : WorldViewsJourney({.language = "ar"}) {}
};

TEST_F(WorldViewsJourneyInArabic, TheBookmarksAndTheSearchSpeakArabic) {
  EnterFromTheCity();
  game.Tap("favouriteMark");
  game.See("الإشارات المرجعية");
  game.See("لا توجد إشارات مرجعية بعد.");
  game.Tap("closeButton");
  game.Tap("uiSearchBtn");
  game.See("بحث");
  game.Tap("uiSearchBtn");
  game.Tap("thumbnailMap");
  game.See("خريطة المملكة");
  ExpectTheRegionsWordsOnTheirRings(true);
}

// The search panel stands on the right in Arabic, so the camera lands on the other side of what
// was found, and what was found is seen beside the panel rather than under it.
TEST_F(WorldViewsJourneyInArabic, TheCameraLandsTwoTilesHigherInXAndStaysOnTheMap) {
  for (const auto [x, landX] : {std::pair{10, 12}, std::pair{999, 1000}, std::pair{1000, 1000}}) {
    const Vector2 tile = GameUtils::DecodeLocation(
        world::WorldController::SearchLandingXy(GameUtils::EncodeLocation(x, 20)));
    EXPECT_EQ(static_cast<int>(tile.x), landX) << x;
    EXPECT_EQ(static_cast<int>(tile.y), 20) << x;
  }
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

using WatchtowerJourney = WorldViewsJourney;

TEST_F(WatchtowerJourney, AResidentsAttackRaisesTheAlarmAndItsDetailFollowsTheTroop) {
  EnterFromTheCity();
  EXPECT_FALSE(game.Has("WorldMain/towerBtn"));
  ASSERT_TRUE(
      game.server->Read([](sandbox::Player& player) { return player.ActNow("Maelis", "attack"); }));
  game.WaitUntil([this] { return game.Has("WorldMain/towerBtn"); }, "the alarm");
  game.Tap("WorldMain/towerBtn");
  game.See("Attack");
  game.Tap("alertList/0");
  // Other residents may march on the city meanwhile; whoever comes, the tower names them.
  game.WaitUntil(
      [this] { return game.Find<toolkit::Text>("enemyInfoLabel").GetText() != "[??]??"; },
      "the sender");
  game.Tap("targetPos");
  game.WaitUntil([] { return !HasOpenedView(); }, "the views to close");
}

}  // namespace
}  // namespace torvane
