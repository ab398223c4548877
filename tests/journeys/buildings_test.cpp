/*
 * Plays the city's buildings through taps on a running game, then checks both what the screen
 * shows and what the client's Data holds. A typical test opens a tap menu or a view, acts there
 * and reads the records again by id. Where a case needs a special state, such as no stone or a
 * nearly finished upgrade, the test edits the sandbox server's player and lets the client follow.
 * Values to be compared are read before the tap that changes them, and short waits let menus,
 * camera and scene settle. One fixture runs the game in its default language and a second one in
 * Arabic, where the order of numbers is checked as well.
 */
#include "config/tables/buildings.h"
#include "base/format.h"
#include "city/buildings/level_detail_view.h"
#include "city/buildings/power_chest_view.h"
#include "city/param_keys.h"
#include "city/scene/city_scene_logic.h"
#include "config/indexes.h"
#include "config/tables/city.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/menus.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/game.h"
#include "toolkit/component.h"
#include "toolkit/root.h"
#include "ui/camera/camera_control.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/view.h"

namespace torvane::test {
namespace {

using sandbox::Player;
using State = proto::Building::BuildingState;

// How tall a line of each entry's name is drawn in the building's tap menu: a name too long for
// one line is wrapped, never drawn smaller than its neighbours'.
std::vector<float> MenuLineHeights(Game& game, std::string_view building) {
  game.TapBuilding(building);
  game.Wait(0.6f);
  std::vector<float> heights;
  // Slots that are missing or hidden are skipped, so the result can hold fewer than five heights,
  // or none. Callers assert a least count before they read the first one.
  for (int i = 1; i <= 5; ++i) {
    const std::string path = Format("menu{0}/title", i);
    if (!game.Has(path) || !game.Find(path).IsVisible()) continue;
    const auto& title = game.Find<toolkit::Text>(path);
    // Dividing by the line count makes a wrapped name comparable with a short one: 48 units over
    // two lines gives 24, the same as one line of 24. The floor of 1 keeps a title without lines
    // from dividing by zero.
    heights.push_back(title.TextHeight() / std::max(1, title.LineCount()));
  }
  return heights;
}

class Buildings : public GameTest {
 protected:
  // Finds the menu entry by its English text, so it serves the default language alone. A failed
  // assertion here ends just this helper: the failure is recorded, but the calling test runs on.
  void OpenUpgrade(std::string_view kind) {
    game.TapBuilding(kind);
    game.TapText("Upgrade");
    ASSERT_TRUE(game.IsOpen(ViewId::BuildUpgradeView));
  }

  // Whether the guide's finger points at the middle of that widget.
  bool FingerPointsAt(std::string_view path) {
    // A finger that is not on the screen counts as not pointing, so the same helper serves before
    // and after the guide shows it.
    if (!game.Has("guideFinger")) return false;
    toolkit::Widget& finger = game.Find("guideFinger");
    toolkit::Widget& target = game.Find(path);
    // The target's corner is brought into the space of the finger's parent, because the finger's
    // position is given there. Half the target's size is then added unscaled, which holds as long
    // as both spaces share one scale. A distance below one unit absorbs rounding.
    const Vector2 middle =
        target.TransformPoint({0, 0}, *finger.Parent()) + target.ActualSize() / 2.f;
    return glm::distance(middle, finger.Position()) < 1;
  }
};

TEST_F(Buildings, AFarmIsBuiltOnAFreePlotAndStandsWhenItsTimeIsUp) {
  const size_t farms = Data::GetBuildingsByBid(Config::BuildingIds().ResourceFoodId).size();
  game.TapPlot("farm");
  ASSERT_TRUE(game.IsOpen(ViewId::BuildUpgradeView));
  game.See("Farm");
  game.Tap("buildButton");
  EXPECT_FALSE(game.IsOpen(ViewId::BuildUpgradeView));

  const auto built = Data::GetBuildingsByBid(Config::BuildingIds().ResourceFoodId);
  ASSERT_EQ(built.size(), farms + 1);
  // A building stays at level 0 until its first construction ends, which tells the new farm from
  // those that already stand.
  const auto farm = *std::ranges::find(built, 0, &proto::Building::level);
  EXPECT_EQ(farm->state, State::STATE_UPGRADING);
  // The record exists at once, but the scene gets half a second to place the object on its land.
  game.Wait(0.5f);
  const auto onPlot = Find<city::CitySceneLogic>()->ObjectOnLand(farm->land);
  ASSERT_TRUE(onPlot);
  EXPECT_EQ(onPlot->name, CityScene::BuildingName(farm->id));
  // Moves the time one second past the end of the construction: one that runs from 100 to 160 is
  // advanced by 61 seconds.
  game.Advance(std::chrono::seconds(farm->stateEndTime - farm->stateStartTime + 1));
  EXPECT_EQ(Data::BuildingById(farm->id)->level, 1);
  EXPECT_EQ(Data::BuildingById(farm->id)->state, State::STATE_NORMAL);
}

TEST_F(Buildings, ATapOnABuildingsBubbleDoesWhatATapOnTheBuildingDoes) {
  const auto& farm = game.Building("farm");
  const auto object = engine::Scenes::Find(CityScene::BuildingName(farm.id));
  ASSERT_TRUE(object);
  // Brings the farm into view first, since the bubble is tapped where it is drawn on the screen.
  Find<CameraControl>()->GotoPosition(object->Position());
  game.Wait(0.6f);
  const auto panel = Find<CityScene>()->BuildingInfoView(farm.id);
  ASSERT_TRUE(panel);
  const auto food = Data::City()->food;
  game.Tap(*panel->GetUI().FindChild("statusIcon"));  // the farm's waiting food
  // More food and no open view together show that the tap collected the yield, just as a tap on
  // the farm itself does.
  EXPECT_GT(Data::City()->food, food);
  EXPECT_FALSE(game.IsOpen(ViewId::BuildView));
  EXPECT_FALSE(game.IsOpen(ViewId::BuildUpgradeView));
}

TEST_F(Buildings, ALockedBuildingSaysWhatUnlocksIt) {
  game.TapBuilding(Config::BuildingIds().HiddenCaveId);
  game.See("Unlocks after the campaign stage The Ashen Marches: Warlord's Hall.");
}

// Not every entry of a building's menu opens a view of that building: these take no building's id.
TEST_F(Buildings, TheGovernorsHallOpensTheDailySignInAsItsOwnScreen) {
  game.TapBuilding(Config::BuildingIds().GovernCenterId);
  game.TapText("Sign In");
  EXPECT_TRUE(game.IsOpen(ViewId::DailyRewardNewView));
}

TEST_F(Buildings, APlotForSeveralKindsListsThemAndBuildsTheChosenOne) {
  const std::string& hospital = Config::BuildingIds().HospitalId;
  const size_t hospitals = Data::GetBuildingsByBid(hospital).size();
  game.TapPlot("barracks");
  ASSERT_TRUE(game.IsOpen(ViewId::BuildView));
  // List entries count from 0, so 1 is the second kind.
  game.Tap("buildingList/1");  // barracks, then hospital
  // The list and the upgrade screen each have a buildButton, so the paths name their view: the
  // first tap picks the kind, the second one builds it.
  game.Tap("Build/buildButton");
  game.See("Hospital");
  game.Tap("BuildUpgrade/buildButton");
  EXPECT_FALSE(game.IsOpen(ViewId::BuildView));
  const auto built = Data::GetBuildingsByBid(hospital);
  ASSERT_EQ(built.size(), hospitals + 1);
  game.Wait(0.5f);
  // The last record is taken for the new hospital, so this relies on Data listing a new building
  // after the older ones.
  const auto onPlot = Find<city::CitySceneLogic>()->ObjectOnLand(built.back()->land);
  ASSERT_TRUE(onPlot);
  EXPECT_EQ(onPlot->name, CityScene::BuildingName(built.back()->id));
}

TEST_F(Buildings, TheBuildListPointsAtTheKindThatAJumpAskedFor) {
  std::string freeLand;
  for (const std::string& each :
       Config::Indexes().landBuildingDict[Config::BuildingIds().BarracksId]) {
    // Keeps the first plot that allows barracks and has no building; the emptiness check stops
    // later free plots from replacing it.
    if (!Data::BuildingByLand(each) && freeLand.empty()) freeLand = each;
  }
  // Passes the parameters of a jump directly: the plot to build on, and the kind whose button the
  // finger should mark.
  game.Open(ViewId::BuildView,
            {{city::kLandId, freeLand}, {city::kPointBid, Config::BuildingIds().BarracksId}});
  game.Wait(0.5f);
  EXPECT_TRUE(FingerPointsAt("Build/buildButton"));
}

TEST_F(Buildings, TheCastleIsSpedUpWithAnItemFinishedFreeAndRewarded) {
  // The id is kept rather than the record, so each later check looks up the castle's present
  // state.
  const int64_t castle = game.Building("castle").id;
  OpenUpgrade("castle");
  game.Tap("buildButton");
  ASSERT_EQ(Data::BuildingById(castle)->state, State::STATE_UPGRADING);

  // Most of the time passes; a five-minute item then brings it within the free ten minutes, and
  // the dialog goes.
  game.server->Edit([&](Player& player) {
    // With 890 seconds left, the castle is still outside the free 600, so Speed Up is offered. The
    // item takes off 300 and leaves 590, just inside. A value of 900 or more would risk staying
    // outside, and one below 600 would finish the castle at the first tap.
    player.Get<proto::Building>(castle)->stateEndTime = player.Now() + 890;
  });
  game.TapBuilding("castle");
  game.TapText("Speed Up");
  ASSERT_TRUE(game.IsOpen(ViewId::BuildSpeedView));
  const int endBefore = Data::BuildingById(castle)->stateEndTime;
  game.Tap("goodsList/1/useButton");
  EXPECT_EQ(Data::BuildingById(castle)->stateEndTime, endBefore - 300);
  // Nothing is tapped here: the dialog has to close by itself once the rest of the time is free.
  game.Wait(1.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::BuildSpeedView));

  // Read after the item was used and before the finishing tap. A gain of exactly 200 then proves
  // two things: the reward came, and the finish cost no diamonds.
  const int64_t diamonds = Data::User()->diamond;
  const int level = Data::BuildingById(castle)->level;
  game.TapBuilding("castle");  // within the free time, a tap finishes it
  game.See("Castle upgraded!");
  EXPECT_EQ(Data::BuildingById(castle)->level, level + 1);
  EXPECT_EQ(Data::BuildingById(castle)->state, State::STATE_NORMAL);
  EXPECT_EQ(Data::User()->diamond, diamonds + 200);
}

TEST_F(Buildings, ATipOfUsedSpeedUpsNamesTheGoodsAlone) {
  const std::string gid = "30020008";
  // Gives as many as the command below spends in one go.
  game.server->Edit([&](Player& player) { player.Give(gid, 3); });
  const int64_t castle = game.Building("castle").id;
  OpenUpgrade("castle");
  game.Tap("buildButton");
  ASSERT_EQ(Data::BuildingById(castle)->state, State::STATE_UPGRADING);
  const auto goods = Data::GoodsByGid(gid);
  ASSERT_TRUE(goods);
  const std::string& name = Config::GoodsHash()[gid]->Name;
  // Sent directly instead of through the dialog, so that three are used at once. The command wants
  // the id of the player's own goods record, while gid names the kind.
  SendCommand(CommandType::SPEEDUP_BUILDING,
              {{kBuildingId, castle}, {kGoodsId, goods->id}, {kNumber, 3}});
  const std::string tip = LocaleText(LocaleKey::Toast_useGoods, name);
  // The tip follows the server's answer, hence the wait. The check after it runs while the tip is
  // up, so a count written behind the name would be caught.
  game.WaitUntil([&] { return game.Sees(tip); }, "the tip");
  EXPECT_FALSE(game.Sees(name + " x"));
}

TEST_F(Buildings, AMissingResourceIsRefusedAndTheFingerPointsAtItsRemedy) {
  // The record's rock is what the screen calls stone. With none left, the castle's cost cannot be
  // met, whatever else the player owns.
  game.server->Edit([](Player& player) { player.One<proto::City>()->rock = 0; });
  OpenUpgrade("castle");
  game.Tap("buildButton");
  game.See("Not enough stone");
  EXPECT_EQ(Data::GetBuildingsByBid(Config::BuildingIds().CastleId)[0]->state, State::STATE_NORMAL);
  EXPECT_TRUE(FingerPointsAt("requireList/3/plusButton"));  // wall, food, wood, stone
  // The finger is a passing hint: it has to leave without another tap.
  game.Wait(4.5f);
  EXPECT_FALSE(game.Has("guideFinger"));
}

TEST_F(Buildings, AfterADeclinedPriceTheUpgradeScreenStillFollowsTheCity) {
  // Makes the fast build ask before it spends, which gives the test a price to decline.
  LocalData::ShowCostConfirm.Set(1);
  OpenUpgrade("castle");
  game.Tap("fastBuildButton");
  game.Tap("noBtn");
  // The stone changes on the server while the screen stays open. Its row can show 0 only if the
  // screen still listens to the city after the declined question.
  game.server->Edit([](Player& player) { player.One<proto::City>()->rock = 0; });
  game.Wait(0.2f);
  EXPECT_EQ(game.Find<toolkit::Text>("requireList/3/curValue").GetText(), "0");  // stone
}

TEST_F(Buildings, AFullQueueIsRefusedAndTheFingerPointsAtTheBusyBuilding) {
  // The prison takes the free builder, so the altar's screen opens with the busy queue as its
  // first requirement.
  OpenUpgrade("prison");
  game.Tap("buildButton");
  OpenUpgrade("altar");
  game.See("Prison");  // the busy queue's row
  game.Tap("buildButton");
  game.See("All your builders are busy");
  // Row 0 is the queue here, and its remedy is to speed up the building that holds it.
  EXPECT_TRUE(FingerPointsAt("requireList/0/speedButton"));
  game.Tap("requireList/0/speedButton");
  EXPECT_TRUE(game.IsOpen(ViewId::BuildSpeedView));
}

TEST_F(Buildings, AnUpgradeLongerThanTheRentedQueueFirstRentsMore) {
  game.server->Edit([](Player& player) {
    // Rents the second builder for one hour, counted on the server's clock. That is enough for the
    // queue to be open, but far less than the castle's twelve hours.
    player.One<proto::City>()->extraBuildQueueEndTime = player.Now() + 3600;
  });
  OpenUpgrade("prison");
  game.Tap("buildButton");
  OpenUpgrade("castle");  // twelve hours, and the second builder leaves in one
  game.Tap("buildButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ExtraBuildingQueueAddView));
  game.See("leaves in");
  // Taken just before the purchase, so that the difference is the configured price and nothing
  // else.
  const int64_t diamonds = Data::User()->diamond;
  game.Tap("buyBotton");
  game.Tap("yesBtn");  // the price
  EXPECT_FALSE(game.IsOpen(ViewId::ExtraBuildingQueueAddView));
  EXPECT_EQ(Data::User()->diamond, diamonds - Config::Constants().BuyExtraBuildingQueueDiamond);

  // The upgrade is asked for again, now that the rent outlasts it. The prison holds the first
  // queue, so the castle has to go to the extra one.
  game.Tap("buildButton");
  const auto castle = Data::BuildingById(game.Building("castle").id);
  EXPECT_EQ(castle->state, State::STATE_UPGRADING);
  EXPECT_EQ(castle->queue, proto::Building::BuildingQueue::QUEUE_EXTRA);
}

TEST_F(Buildings, AMissingBuildingGreysBothButtonsAndItsGoButtonLeadsThere) {
  // Level 10 is below what the castle's next level asks of the wall. The edit is tied to the
  // login, so the restart is what brings it to the client.
  game.server->EditAtLogin([](Player& player) {
    player.Get(&proto::Building::bid, player.Table<config::BuildingIds>().WallId)->level = 10;
  });
  game.Restart();
  OpenUpgrade("castle");
  EXPECT_TRUE(game.Find("buildButton").IsGrayed());
  EXPECT_TRUE(game.Find("fastBuildButton").IsGrayed());
  game.See("??");
  game.Tap("requireList/0/gotoButton");
  EXPECT_FALSE(game.IsOpen(ViewId::BuildUpgradeView));
  // Leaves time for the move to the wall. The menu there is opened by a tap of the player, and the
  // finger then marks the entry to continue with.
  game.Wait(2);
  game.TapBuilding("wall");
  game.See("Upgrade");
  EXPECT_TRUE(FingerPointsAt("Menu/menu2"));  // the menu's upgrade entry
}

TEST_F(Buildings, AnUpgradeIsCancelledFromTheDetailsForHalfItsCost) {
  const int64_t prison = game.Building("prison").id;
  OpenUpgrade("prison");
  game.Tap("buildButton");
  // Read once the upgrade is paid for, so the refund shows as a rise. The test checks that wood
  // comes back; the share is checked through the 50% in the question.
  const int64_t wood = Data::City()->wood;
  game.TapBuilding("prison");
  game.TapText("Details");
  game.Tap("operateButton");
  game.See("50%");
  game.Tap("yesBtn");
  EXPECT_EQ(Data::BuildingById(prison)->state, State::STATE_NORMAL);
  EXPECT_GT(Data::City()->wood, wood);
  EXPECT_FALSE(game.IsOpen(ViewId::BuildLevelDetailView));
}

TEST_F(Buildings, AMovableBuildingIsMovedFromItsDetails) {
  game.TapBuilding("barracks");
  game.TapText("Details");
  game.Tap("moveButton");
  EXPECT_FALSE(game.IsOpen(ViewId::BuildLevelDetailView));
  // The journey ends with the move mode switched on; no new place is chosen.
  EXPECT_TRUE(Find<city::CitySceneLogic>()->IsMoveBuilding());
}

TEST_F(Buildings, TheLevelTableShowsEveryLevelAndMarksTheCurrentOne) {
  game.TapBuilding("castle");
  game.TapText("Details");
  game.Tap("detailButton");
  ASSERT_TRUE(game.IsOpen(ViewId::BuildLevelInfoView));
  game.See("March Size");
  // Rows count from 0 and levels from 1, so a castle of level 12 is marked in contentList/11.
  const int level = game.Building("castle").level;
  const auto& row = game.Find<city::UITableContentItem>(Format("contentList/{0}", level - 1));
  EXPECT_EQ(row.lineNumber.SelectedPage(), "current");
  // Going back closes the table alone and uncovers the details it was opened from.
  game.Back();
  EXPECT_TRUE(game.IsOpen(ViewId::BuildLevelDetailView));
}

TEST_F(Buildings, APowerChestTierIsClaimedOnceThePowerReachesIt) {
  game.Open(ViewId::PowerChestView);
  game.TapText("Building Power");
  const int64_t diamonds = Data::User()->diamond;
  game.Tap("cialmButton");
  EXPECT_EQ(Data::User()->diamond, diamonds + 100);
  const auto log = Data::PowerChestLogByPid(Config::PowerChestIds().BuildingPowerId);
  ASSERT_TRUE(log);
  // Tiers count from 0 in the log, so the first claim records 0, while the star icon has moved on
  // to its page 1.
  EXPECT_EQ(log->index, 0);
  EXPECT_EQ(game.Find<city::UIStarIcon40>("starIcon").starNum.SelectedIndex(), 1);
}

TEST_F(Buildings, TheResourceScreenOpensOnItsTabAndItsGoodsAreUsed) {
  // The resource id chooses the tab that the screen opens on.
  game.Open(ViewId::ResourceView, {{kResId, Config::ResourceIds().CrystalId}});
  game.See("500 Crystal");
  const int64_t crystal = Data::City()->crystal;
  game.Tap("resourceList/0/useButton");
  // The gain has to equal the 500 in the goods' name, so exactly one was used.
  EXPECT_EQ(Data::City()->crystal, crystal + 500);
  game.Tap("type1");
  game.See("1,000 Wood");
}

TEST_F(Buildings, AFarmsYieldIsCollected) {
  const int64_t food = Data::City()->food;
  game.TapBuilding("farm");
  game.Wait(0.5f);
  EXPECT_GT(Data::City()->food, food);
}

// Whether `over` is drawn after `under`: children are drawn back to front, and the root's
// panels by their sorting order.
bool DrawnOver(const toolkit::Widget& over, const toolkit::Widget& under) {
  // Lists the ancestors from the root down to the widget itself, so that two lists can be compared
  // step by step from their common start.
  const auto path = [](const toolkit::Widget& widget) {
    std::vector<const toolkit::Widget*> steps;
    for (const toolkit::Widget* at = &widget; at; at = at->Parent().get()) steps.push_back(at);
    std::ranges::reverse(steps);
    return steps;
  };
  const auto a = path(over), b = path(under);
  // Skips the shared ancestors. For root/A/x and root/B/y it stops at 1, where A and B part, and
  // their order within the root decides.
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Widgets without a common root have no order. If one list runs out, one widget contains the
  // other or they are the same, and neither counts as drawn over.
  if (i == 0 || i == a.size() || i == b.size()) return false;
  const auto& parent = dynamic_cast<const toolkit::Component&>(*a[i - 1]);
  return parent.GetChildIndex(*a[i]) > parent.GetChildIndex(*b[i]);
}

// A building's tap menu stands over every mark that the city draws over its buildings (their
// bubbles, names and upgrade arrows), whichever building it opens for.
TEST_F(Buildings, EveryTapMenuStandsOverTheMarksOfTheOtherBuildings) {
  game.Wait(0.5f);
  // Gathered before a menu opens. A reference turns empty when its widget goes away, so marks that
  // vanish during the loop are skipped below.
  std::vector<Ref<toolkit::Widget>> marks;
  for (toolkit::Widget* child : toolkit::GetRoot().Children()) {
    if (child->Name() != "WorldUIPanel") continue;
    for (toolkit::Widget* mark : child->As<toolkit::Component>().Children()) marks.push_back(mark);
  }
  // Without enough marks the comparisons below would pass while checking next to nothing.
  ASSERT_GT(marks.size(), 10u);
  for (const char* kind : {"castle", "blacksmith", "11000006", "barracks", "academy", "hospital"}) {
    game.TapBuilding(kind);
    game.Wait(0.6f);
    ASSERT_TRUE(game.Has("menu1")) << kind;
    Ref<toolkit::Widget> menu = &game.Find<toolkit::Widget>("menu1");
    // Climbs from the entry to the widget directly inside one of the root's panels, so that the
    // whole menu is compared and not just one entry.
    while (menu->Parent() && menu->Parent()->Parent() != &toolkit::GetRoot()) {
      menu = menu->Parent();
    }
    for (const auto& mark : marks) {
      if (mark) EXPECT_TRUE(DrawnOver(*menu, *mark)) << "a mark stood over the menu of " << kind;
    }
  }
}

// The city moves a building's menu only as far as the screen's edges and corners ask, so the Hall
// of Rewards' menu may stand over the alliance's Help button and its count: the menu is drawn over
// them, and its Sign In takes the tap where the count stands, at either size of the screen.
TEST_F(Buildings, AMenuOverTheHelpButtonsCountShowsAndTakesItsEntry) {
  // Membership brings the Help button, and an open request under another uid gives its count
  // something to show.
  game.server->Edit([](Player& player) {
    player.One<proto::User>()->unionId = sandbox::Kingdom(player).PlayersUnion()->unionId;
    player.Add(proto::UnionHelp{.uid = 901, .queueId = player.NewId(), .maxHelpNumber = 5});
  });
  game.Wait(1);
  ASSERT_TRUE(game.Has("unionHelpBtn/numberTip"));
  const auto& count = game.Find("unionHelpBtn/numberTip");
  // The layout follows the screen's size, so the places of menu and count are measured anew in
  // each round.
  for (const Vector2 size : {Vector2{1280, 720}, Vector2{1920, 1080}}) {
    Inst<engine::Loop>().SetScreenSize(size);
    game.Wait(0.1f);
    game.TapBuilding("11000006");  // the Hall of Rewards
    game.Wait(0.6f);
    auto& entry = game.Find<toolkit::Widget>("menu1");
    ASSERT_EQ(game.Find("menu1/title").GetText(), Config::MenuHash()["sign"]->Name);
    Ref<toolkit::Widget> menu = &entry;
    while (menu->Parent() && menu->Parent()->Parent() != &toolkit::GetRoot()) {
      menu = menu->Parent();
    }
    const Vector2 at = count.LocalToRoot(count.ActualSize() / 2.f);
    // Shifts the whole menu by the gap between the two centres. With the count at (1200, 600) and
    // the entry at (1000, 500), it moves by (200, 100), and the entry's centre lies on the
    // count's.
    menu->SetPosition(menu->Position() + at - entry.LocalToRoot(entry.ActualSize() / 2.f));
    // The hit may be a part inside the entry, such as its title, so the loop below climbs the
    // parents until it meets the entry or runs out.
    Ref<toolkit::Widget> hit = toolkit::GetRoot().HitTest(toolkit::GetRoot().LocalToGlobal(at));
    ASSERT_TRUE(hit);
    while (hit && hit != &entry) hit = hit->Parent();
    EXPECT_TRUE(hit) << "the Help button's count stood over Sign In, at " << size.x;
    // The hit test shows who lies on top; a real tap at the same point shows that the entry also
    // acts on it.
    game.TapAt(toolkit::GetRoot().LocalToGlobal(at));
    EXPECT_TRUE(game.IsOpen(ViewId::DailyRewardNewView)) << size.x;
    game.Back();
    game.Wait(0.5f);
  }
  // The loop is a shared instance, so the usual size is put back for whatever runs next.
  Inst<engine::Loop>().SetScreenSize({1280, 720});
}

TEST_F(Buildings, EveryNameInATapMenuIsDrawnAtOneSize) {
  for (const char* building : {"11000006", "blacksmith"}) {  // the Hall of Rewards' Lucky Wheel
    const auto heights = MenuLineHeights(game, building);
    // With fewer than three names, equal heights would prove little.
    ASSERT_GE(heights.size(), 3u) << building;
    for (const float height : heights) EXPECT_NEAR(height, heights[0], 0.5f) << building;
  }
}

// Starts the game in Arabic. It does not derive from Buildings, whose upgrade helper looks for an
// English menu entry.
class BuildingsInArabic : public GameTest {
 protected:
  BuildingsInArabic() : GameTest({.language = "ar"}) {}
};

TEST_F(BuildingsInArabic, EveryNameInATapMenuIsDrawnAtOneSize) {
  for (const char* building : {"11000006", "blacksmith"}) {
    // Names are compared within one menu, so Arabic may have another height than English as long
    // as all entries share it.
    const auto heights = MenuLineHeights(game, building);
    ASSERT_GE(heights.size(), 3u) << building;
    for (const float height : heights) EXPECT_NEAR(height, heights[0], 0.5f) << building;
  }
}

// A requirement is a count against what is needed, and reads as every such count does in Arabic,
// the need on the left, as the barracks' costs do.
TEST_F(BuildingsInArabic, TheCastlesRequirementsPutTheNeedFirst) {
  game.TapBuilding("castle");
  game.TapText("ترقية");
  ASSERT_TRUE(game.IsOpen(ViewId::BuildUpgradeView));
  // Left edges are taken in the root's space, since positions inside different parents could not
  // be compared.
  const auto left = [this](std::string_view path) { return game.Find(path).LocalToRoot({0, 0}).x; };
  EXPECT_LT(left("requireList/1/needValue"), left("requireList/1/curValue"));  // food
  EXPECT_LT(left("requireList/1/seqLine"), left("requireList/1/curValue"));
}

TEST_F(BuildingsInArabic, ThePrisonsTableWritesItsRangesOfLordLevelsLargerFirst) {
  const auto prison = Data::GetBuildingsByBid(Config::BuildingIds().PrisonId);
  ASSERT_FALSE(prison.empty());
  // The view takes the id of a building the player owns, not of its kind, hence the check that a
  // prison stands.
  game.Open(ViewId::BuildLevelInfoView, {{kBuildingId, prison[0]->id}});
  game.See("5~1");
  game.See("10~6");
  // Also rules out a table that shows both orders.
  EXPECT_FALSE(game.Sees("1~5"));
}

}  // namespace
}  // namespace torvane::test
