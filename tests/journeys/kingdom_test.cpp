// The kingdom: the player, king of the capital, appoints a lord of his alliance to a title and
// issues a decree from the temple on the world map; as emperor he gives a kingdom a title from the
// list of kingdoms; raises his nobility; and sets a ransom on the lord in his prison and releases
// him. In English and in Arabic.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <tuple>

#include "base/format.h"
#include "base/text.h"
#include "city/boosts/city_buff_view.h"
#include "config/tables/buffs.h"
#include "config/tables/city.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/lord.h"
#include "config/tables/menus.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "kingdom/captive_detail_view.h"
#include "kingdom/kingdom_info_view.h"
#include "kingdom/nobility_view.h"
#include "kingdom/prisoner_view.h"
#include "kingdom/pushes.h"
#include "kingdom/temple_appoint_view.h"
#include "kingdom/temple_decree_view.h"
#include "kingdom/temple_troops_view.h"
#include "kingdom/temple_view.h"
#include "military/mass/rally_detail_view.h"
#include "proto/kingdom_records.h"
#include "proto/map.h"
#include "proto/map_elements.h"
#include "proto/military_records.h"
#include "proto/rally.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/things.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/text.h"
#include "ui/dialogs/troops_speed_view.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"
#include "world/scene/world_scene_logic.h"

namespace torvane {
namespace {

using world::WorldSceneLogic;

// Row ids in the titles and decrees tables. The journeys turn them into a list row with RowOf, so
// a change in the order of the rows does not break them.
constexpr std::string_view kMarshal = "66000005";
constexpr std::string_view kWarDecree = "65000005";

// Where the journeys may leave their pictures, for a developer to look at.
void Shoot(test::Game& game, std::string_view name) {
  // With the variable unset getenv returns null and no picture is taken, so a run without it makes
  // the same checks.
  if (const char* folder = std::getenv("TORVANE_SHOTS")) {
    game.Shot(Format("{0}/{1}.png", folder, name));
  }
}

// Each TEST_P below runs once for every language of the suite's instantiation at its end. The
// helpers therefore find things by widget name or by the configured word in the language shown,
// and an English literal needs a check of GetParam() first.
class KingdomJourney : public test::WorldJourneyTest,
                       public testing::WithParamInterface<const char*> {
 protected:
  // GetParam() already works here, since googletest sets the parameter before it builds the
  // fixture. The language has to go to the base, which starts the game with it.
  KingdomJourney() : WorldJourneyTest({.language = GetParam()}) {
    // The alliance is joined at login, before any screen has read the lord's data. Without it
    // there would be no ally to appoint or to send to the garrison; LoneKingJourney leaves this
    // out for that very reason.
    game.server->EditAtLogin(&test::JoinIronLegion);
  }

  // The language keeps the two runs apart: "temple" becomes "temple-en" or "temple-ar". Without it
  // the second run would write over the first one's picture.
  std::string Shot(std::string_view name) const { return Format("{0}-{1}", name, GetParam()); }

  // Finds the entry by its title, since the place of an entry in the tile menu changes with the
  // temple's state. The slots menu1 to menu5 are each tested for presence first, so a slot that is
  // not there is passed over.
  void TapMenuEntry(const std::string& name) {
    for (int i = 1; i <= 5; ++i) {
      const std::string entry = Format("menu{0}", i);
      if (game.Has(entry) && game.Find<toolkit::Text>(entry + "/title").GetText() == name) {
        return game.Tap(entry);
      }
    }
    // FAIL leaves only this helper. The calling test runs on to its own next check or wait, so the
    // first failure reported is the one to read.
    FAIL() << "the tile menu has no entry " << name;
  }

  // Brings the capital's temple into view and taps its tile, which opens its menu.
  void TapTheCapital(WorldSceneLogic& scene) {
    // The tile comes from the temple table, so the journeys follow the capital if the table moves
    // it.
    const auto& row = *Config::TempleHash()[Config::TempleIds().CapitalTempleId];
    const int xy = GameUtils::EncodeLocation(row.X, row.Y);
    // The camera moves first and gets a second to settle, because the tap goes to the place where
    // the tile is then drawn on the screen.
    scene.CameraPosition(xy, false);
    game.Wait(1);
    TapWorld(WorldSceneLogic::Location2Point(xy));
  }

  // Goes from the city to the world map, through the capital's tile menu, to the temple screen.
  // Most journeys start here; what they change on the server for the screen to show must be
  // changed before this call. The reference returned holds only while that screen is open.
  kingdom::TempleView& OpenTheCapital() {
    TapTheCapital(EnterFromTheCity());
    TapMenuEntry(Config::MenuHash()["view"]->Name);
    game.WaitUntil([] { return static_cast<bool>(GetCurrentView<kingdom::TempleView>()); },
                   "the temple screen");
    game.Wait(0.5f);
    return *GetCurrentView<kingdom::TempleView>();
  }

  // The lists show their rows in the order of these keys, so the index names the row: the third
  // key gives 2, as in "officerList/2". A missing id gives keys.size(), one past the last row, so
  // the lookup that follows has no such row to find.
  int RowOf(const std::vector<std::string>& keys, std::string_view id) {
    return static_cast<int>(std::ranges::find(keys, id) - keys.begin());
  }
};

// Follows one row through its whole round: vacant ("appoint"), held ("cancel"), and vacant again.
// The row is looked up afresh after each change, so that the checks read what the list shows by
// then.
TEST_P(KingdomJourney, TheKingAppointsALordToATitleAndTheRowShowsHim) {
  auto& temple = OpenTheCapital();
  EXPECT_TRUE(temple.CapitalInProtection());
  EXPECT_TRUE(temple.UI->type.Is("special"));
  Shoot(game, Shot("temple"));
  game.Tap("appointButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TempleAppointView));
  auto& appoint = *GetCurrentView<kingdom::TempleAppointView>();
  // The temple opens the titles screen with privilege 1, for the titles of lords. The emperor's
  // journey below reaches the same screen from the list of kingdoms and expects 2.
  EXPECT_EQ(appoint.Privilege(), 1);
  const int row = RowOf(appoint.TitleKeys(), kMarshal);
  auto& item = game.Find<kingdom::UITempleAppointItem>(Format("officerList/{0}", row));
  ASSERT_TRUE(item.type.Is("appoint"));
  Shoot(game, Shot("appoint"));
  // The Royal Builder speeds the kingdom's building.
  {
    const auto& builder = game.Find<kingdom::UITempleAppointItem>(
        Format("officerList/{0}", RowOf(appoint.TitleKeys(), "66000007")));
    ASSERT_EQ(builder.buffList.NumChildren(), 1);
    // The cast is to a reference, so a child of another type throws std::bad_cast and fails the
    // test here rather than giving a null to check.
    const auto& line = dynamic_cast<const UICommonAttrLabel&>(builder.buffList.GetChildAt(0));
    EXPECT_EQ(line.title.GetText(), Config::UserBuffHash()["60010001"]->Title);
    // The string_view makes this a comparison of text. GetParam() is a const char*, and == between
    // two of those would compare addresses.
    if (GetParam() == std::string_view("en")) {
      EXPECT_EQ(builder.officerName.GetText(), "Royal Builder");
    }
  }

  game.Tap(Format("officerList/{0}/appointButton", row));
  ASSERT_TRUE(game.IsOpen(ViewId::MemberView));
  game.Wait(1);
  Shoot(game, Shot("members"));
  // The picker opens before its members have come, so the tap on the first row waits for a name to
  // appear.
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "the members");
  // The leader's group comes first, and Brenna, who leads, holds no title yet.
  game.Tap("memberGroupList/0/memberList/0/operateButton");
  game.Wait(0.5f);
  // Choosing a member closes the picker by itself and leaves the titles screen on top, with the
  // row already changed.
  EXPECT_FALSE(game.IsOpen(ViewId::MemberView));
  const std::string name =
      game.Find<kingdom::UITempleAppointItem>(Format("officerList/{0}", row)).nameLabel.GetText();
  // Looks for her name within the label, so that whatever else the label writes beside it does not
  // matter.
  EXPECT_NE(name.find("Brenna"), std::string::npos) << name;
  EXPECT_TRUE(game.IsOpen(ViewId::TempleAppointView));
  const auto& shown = game.Find<kingdom::UITempleAppointItem>(Format("officerList/{0}", row));
  EXPECT_TRUE(shown.type.Is("cancel"));
  EXPECT_GT(shown.holderUid, 0);
  Shoot(game, Shot("appointed"));

  // Withdrawn again, the title is vacant.
  game.Tap(Format("officerList/{0}/cancelButton", row));
  EXPECT_TRUE(
      game.Find<kingdom::UITempleAppointItem>(Format("officerList/{0}", row)).type.Is("appoint"));
}

// A lord's name of any length stays on one line of its card, cut with "…" where it lacks room.
TEST_P(KingdomJourney, ALongNameUnderTheQueenStaysOnOneLine) {
  // The lord is renamed on the server before the temple is opened, so the screen is first laid out
  // with the long name.
  game.server->Edit([](sandbox::Player& player) {
    const auto bryn = sandbox::Kingdom(player).Lord("Bryn");
    // An ASSERT inside this lambda leaves the lambda alone, not the test. It can stand here only
    // because the lambda returns nothing.
    ASSERT_TRUE(bryn);
    // 18 wide letters and 39 more characters make a name of 57. The run of W stands first, so
    // "WWWW" can still be found in the label after the end has been cut off.
    bryn->userName = std::string(18, 'W') + " the Unconquered of the Western Marches";
  });
  auto& temple = OpenTheCapital();
  Shoot(game, Shot("temple-long-name"));
  const auto& name = temple.UI->queenName;
  // Makes sure that the long name really reached the card. With the old name still there, the
  // comparison of heights below would prove nothing.
  ASSERT_NE(name.GetText().find("WWWW"), std::string::npos) << name.GetText();
  // The king's name, which this journey leaves as it was, gives the height of a single line. A
  // queen's name that wrapped would stand taller.
  EXPECT_EQ(name.Height(), temple.UI->kingName.Height());
}

// The holders' names on the titles screen stay on one line each, cut with "…", as on the temple.
TEST_P(KingdomJourney, LongNamesOnTheTitlesScreenStayOnOneLine) {
  game.server->Edit([](sandbox::Player& player) {
    // The player is the king and Bryn the queen, so two titles carry a long name. That is where
    // the count of at least 2 at the end comes from.
    player.One<proto::User>()->name = std::string(16, 'W');
    const auto bryn = sandbox::Kingdom(player).Lord("Bryn");
    ASSERT_TRUE(bryn);
    bryn->userName = std::string(18, 'W') + " the Unconquered of the Western Marches";
  });
  OpenTheCapital();
  game.Tap("appointButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TempleAppointView));
  game.Wait(0.5f);
  Shoot(game, Shot("titles-long-names"));
  const auto& appoint = *GetCurrentView<kingdom::TempleAppointView>();
  // Counts the rows really checked. Without it the loop would pass if every row were skipped, for
  // instance when the new names never arrived.
  int long_names = 0;
  for (size_t row = 0; row < appoint.TitleKeys().size(); ++row) {
    const auto& item = game.Find<kingdom::UITempleAppointItem>(Format("officerList/{0}", row));
    // Rows without a visible holder, and holders with ordinary names, have nothing to say about
    // cutting and are passed over.
    if (!item.nameLabel.IsVisible() || item.nameLabel.GetText().find("WWWW") == std::string::npos) {
      continue;
    }
    ++long_names;
    EXPECT_EQ(item.nameLabel.LineCount(), 1) << item.nameLabel.GetText();
  }
  EXPECT_GE(long_names, 2);
}

// Worshipping the queen hides both buttons and says so under her, and the two cards keep their
// names and places level with each other, as before.
TEST_P(KingdomJourney, AnotherKingdomsTempleShowsItsOwnKingdomWithNothingToWorship) {
  EnterFromTheCity();
  game.Tap("thumbnailMap");
  game.Tap("kingdomButton");
  // Waits for the third row, since the rows come from the server after the window has opened and
  // the search below goes through the rows that are there.
  game.WaitUntil([this] { return game.Has("kingdomList/2/serverIcon"); }, "the kingdoms");
  auto& list = *GetCurrentView<kingdom::KingdomInfoView>();
  // -1 stands for not found, so the assertion after the loop stops the test before a row name is
  // built from it.
  int far = -1;
  for (int i = 0; i < list.UI->kingdomList.NumItems(); ++i) {
    if (list.Kingdoms()[i]->kingdom == sandbox::kFarKingdom) far = i;
  }
  ASSERT_GE(far, 0);
  game.Tap(Format("kingdomList/{0}/serverIcon", far));
  game.WaitUntil(
      [] {
        const auto scene = Find<WorldSceneLogic>();
        return scene && scene->Kingdom() == sandbox::kFarKingdom;
      },
      "the far kingdom");
  game.Wait(3);
  // The visit leaves the camera on that kingdom's capital, so a tap at a fixed point of the screen
  // opens the temple's menu without any search for its tile.
  game.TapAt({640, 360});
  game.Wait(0.5f);
  TapMenuEntry(Config::MenuHash()["view"]->Name);
  game.WaitUntil([] { return static_cast<bool>(GetCurrentView<kingdom::TempleView>()); },
                 "the temple screen");
  game.Wait(0.5f);
  EXPECT_EQ(game.Find<toolkit::Text>("kingdomLabel").GetText(),
            Format("#{0}", sandbox::kFarKingdom));
  // Nobody holds it: no king, no queen, and so nothing to worship.
  EXPECT_FALSE(game.Has("kingWorshipBtn"));
  EXPECT_FALSE(game.Has("queenWorshipBtn"));
  EXPECT_FALSE(game.Has("finishWorshipTxt"));
  // That there is no queen reads as plain words, not as a name to tap.
  EXPECT_FALSE(game.Has("queenName"));
  EXPECT_TRUE(game.Has("noQueenLabel"));
  Shoot(game, Shot("far-temple"));
}

// The refusal is set up before the screen opens, so its first request for information meets it.
// The screen still opens, and it must not offer what it could not learn about.
TEST_P(KingdomJourney, ATempleWhoseInformationIsRefusedOffersNoWorship) {
  game.server->Refuse(MsgId::ID_TEMPLE_INFO, RetCode::FAIL);
  OpenTheCapital();
  EXPECT_FALSE(game.Has("kingWorshipBtn"));
  EXPECT_FALSE(game.Has("queenWorshipBtn"));
  EXPECT_FALSE(game.Has("finishWorshipTxt"));
}

TEST_P(KingdomJourney, TheQueenIsOfferedNoSecondTitleFromHerProfile) {
  OpenTheCapital();
  game.Tap("queenName");
  game.WaitUntil([this] { return game.IsOpen(ViewId::RoleInfoView); }, "the queen's profile");
  game.Wait(0.5f);
  game.Tap("kingAppointBtn");
  game.Tap("vassalButton");
  game.WaitUntil([] { return static_cast<bool>(GetCurrentView<kingdom::TempleAppointView>()); },
                 "the titles");
  game.Wait(0.5f);
  auto& titles = *GetCurrentView<kingdom::TempleAppointView>();
  // The profile has already chosen the lord, so this tap goes straight to appointing her and no
  // member picker comes between.
  game.Tap(Format("officerList/{0}/appointButton", RowOf(titles.TitleKeys(), kMarshal)));
  // The screen knows her title from her card, and names it without asking the server.
  game.See(MessageText(MessageKey::TempleAppoint_vassalExist,
                       Config::VassalTitleHash()[Config::VassalTitleIds().QueenId]->Name));
  // The server's record of requests is the proof: none to award a title was sent, so the refusal
  // came from the client's own check.
  EXPECT_TRUE(game.server->Received<proto::AwardTitleReq>(MsgId::ID_AWARD_TITLE).empty());
}

TEST_P(KingdomJourney, AWorshipLeavesTheKingAndQueenLevel) {
  OpenTheCapital();
  // Gives the y of a widget's top edge in the root's coordinates. The widgets compared may have
  // different parents, so their own positions would not compare.
  const auto top = [this](const char* name) {
    return game.Find<toolkit::Widget>(name).LocalToRoot({0, 0}).y;
  };
  const float name = top("kingName");
  EXPECT_FLOAT_EQ(top("queenName"), name);
  game.Tap("queenWorshipBtn");
  // The expected words are read from the widget itself, which makes the wait work in both
  // languages. It ends once they are really seen on the screen.
  game.WaitUntil([this] { return game.Sees(game.Find("finishWorshipTxt").GetText()); },
                 "the worship done");
  // Worshipping the queen uses up the day's worship, so the king's button has to go as well. The
  // checks after it see that the change shifted neither card.
  EXPECT_FALSE(game.Has("kingWorshipBtn"));
  EXPECT_FLOAT_EQ(top("kingName"), name);
  EXPECT_FLOAT_EQ(top("queenName"), name);
  EXPECT_FLOAT_EQ(top("kingWorshipLabel"), top("queenWorshipLabel"));
}

// There is one worship a day, of the king or of the queen, so the word that it is done stands under
// both cards, whichever of them was worshipped.
TEST_P(KingdomJourney, TheWordThatTheKingIsWorshippedStandsUnderBothCards) {
  OpenTheCapital();
  // Gives the widget's left, right, top and bottom edges in the root's coordinates. The minimum
  // and maximum keep left below right even where a mirrored layout turns the corners round:
  // corners at x 500 and 300 give left 300 and right 500.
  const auto box = [this](const char* name) {
    const auto& widget = game.Find<toolkit::Widget>(name);
    const auto from = widget.LocalToRoot({0, 0});
    const auto to = widget.LocalToRoot({widget.Width(), widget.Height()});
    return std::tuple{std::min(from.x, to.x), std::max(from.x, to.x), from.y, to.y};
  };
  game.Tap("kingWorshipBtn");
  game.WaitUntil([this] { return game.Sees(game.Find("finishWorshipTxt").GetText()); },
                 "the worship done");
  Shoot(game, Shot("temple-worshipped"));
  const auto [left, right, top, bottom] = box("finishWorshipTxt");
  for (const char* card : {"kingCard", "queenCard"}) {
    SCOPED_TRACE(card);
    const auto [cardLeft, cardRight, cardTop, cardBottom] = box(card);
    // The words' box has to reach from the outer edge of one card to the outer edge of the other.
    // Since y grows downwards, its top must lie at or below the bottom of each card.
    EXPECT_LE(left, cardLeft);
    EXPECT_GE(right, cardRight);
    EXPECT_GE(top, cardBottom);
  }
}

// Changes the record on the server and then sends the map's own notice of it, as happens when a
// temple changes hands. Nothing is tapped: the open screen must close on the push alone.
TEST_P(KingdomJourney, TheTempleScreenClosesOnceItsTempleHasLostItsCommander) {
  OpenTheCapital();
  game.server->Edit([](sandbox::Player& player) {
    const auto& capital = player.Table<config::TempleIds>().CapitalTempleId;
    sandbox::Kingdom home(player);
    proto::MapElementNotify notify{.kingdom = home.Id()};
    for (const auto& temple : home.All<proto::WorldTemple>()) {
      if (temple->tid != capital) continue;
      // A commander of 0 means that nobody holds the temple. The notice carries this same record,
      // so it must be changed before the push goes out.
      temple->commanderUid = 0;
      notify.worldTemples.push_back(temple);
    }
    player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY, notify);
  });
  game.WaitUntil([this] { return !game.IsOpen(ViewId::TempleView); }, "the screen to close");
}

TEST_P(KingdomJourney, TheKingIssuesADecreeThatRunsOnTheKingdom) {
  OpenTheCapital();
  game.Tap("decreeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TempleDecreeView));
  auto& decrees = *GetCurrentView<kingdom::TempleDecreeView>();
  const int row = RowOf(decrees.DecreeIds(), kWarDecree);
  // Read before the purchase, so that the check after it can compare the balance with the price in
  // the decree table rather than with a fixed number.
  const int64_t diamonds = Data::User()->diamond;
  Shoot(game, Shot("decrees"));
  game.Tap(Format("decreeList/{0}/buyButton", row));
  EXPECT_EQ(Data::User()->diamond, diamonds - Config::TempleDecreeHash()[kWarDecree]->NeedDiamond);
  // The running decree is kept as a buff of the kingdom, found by the kingdom and the decree's id.
  // The boosts journey below finds it in the same way.
  ASSERT_NE(Data::KingdomBuffByTypeId(Data::City()->kingdom, kWarDecree), nullptr);
  game.Wait(0.5f);
  EXPECT_TRUE(game.Find<kingdom::UIDecreeItem>(Format("decreeList/{0}", row)).state.Is("last"));
  Shoot(game, Shot("decreed"));

  // The portal opens after a question, and then cools down before it can close.
  const int portal = RowOf(decrees.DecreeIds(), Config::TempleDecreeIds().KingdomPortalId);
  game.Tap(Format("decreeList/{0}/onButton", portal));
  game.Tap("yesBtn");
  EXPECT_TRUE(game.Find<kingdom::UIDecreeItem>(Format("decreeList/{0}", portal))
                  .portalState.Is("cooldown"));
}

TEST_P(KingdomJourney, TheDecreeAndTheKingsTitleRunAmongTheCitysBoosts) {
  OpenTheCapital();
  game.Tap("decreeButton");
  auto& decrees = *GetCurrentView<kingdom::TempleDecreeView>();
  game.Tap(Format("decreeList/{0}/buyButton", RowOf(decrees.DecreeIds(), kWarDecree)));
  // Kept to compare its end with the one that the city's boosts show for the same decree.
  const auto decree = Data::KingdomBuffByTypeId(Data::City()->kingdom, kWarDecree);
  ASSERT_NE(decree, nullptr);
  // The first tap closes the decrees and the second the temple beneath them. The boost button can
  // be tapped only when no view covers it, hence the wait.
  game.Tap("closeButton");
  game.Tap("closeButton");
  game.WaitUntil([] { return !HasOpenedView(); }, "the temple closed");
  game.Tap("boostButton");
  game.WaitUntil([this] { return game.IsOpen(ViewId::CityBuffView); }, "the city's boosts");
  game.Wait(0.5f);
  Shoot(game, Shot("boosts"));

  // What the city's boosts list, category by category.
  std::vector<city::BoostData> shown;
  for (const auto& category : Config::CityBoostCategoryHash().Values()) {
    std::ranges::copy(city::CityBuffView::GetBoostDataByType(category->Id),
                      std::back_inserter(shown));
  }
  // Searches by boost id and gives shown.end() for an id that is not listed, so each use checks
  // for that before it reads the entry.
  const auto ofId = [&](std::string_view id) {
    return std::ranges::find(shown, id, &city::BoostData::boostId);
  };
  const auto war = ofId(kWarDecree);
  ASSERT_NE(war, shown.end());
  EXPECT_EQ(war->endTime, decree->endTime);
  EXPECT_EQ(war->name, Config::TempleDecreeHash()[kWarDecree]->Name);
  EXPECT_FALSE(war->value.empty());
  // A lord's title runs under one boost id shared by all the titles. Which title it is stands in
  // hashId, so both are checked.
  const auto title = ofId(Config::CityBoostIds().VassalBuffId);
  ASSERT_NE(title, shown.end());
  EXPECT_EQ(title->hashId, Config::VassalTitleIds().KingId);

  // The king's title lists its buffs in two columns, which keep apart: the first one's value never
  // runs into the next one's name.
  auto& list = GetCurrentView<city::CityBuffView>()->UI->buffList;
  // Stays null unless the king's row is found. The rows lie two deep, items within categories, and
  // are told apart by hashId for the reason given above.
  const city::UICityBuffSubItem* king = nullptr;
  for (auto* category : list.Rows<city::UICityBuffItem>()) {
    for (auto* item : category->buffList.Rows<city::UICityBuffSubItem>()) {
      if (item->boostData.hashId == Config::VassalTitleIds().KingId) king = item;
    }
  }
  ASSERT_NE(king, nullptr);
  const auto cells = king->buffList.Rows<UICommonAttrLabel>();
  ASSERT_GE(cells.size(), 2u);
  const float first = cells[0]->LocalToRoot({0, 0}).x, second = cells[1]->LocalToRoot({0, 0}).x;
  // The distance between the columns' starts less one column's width is the gap. Starts at 100 and
  // 424 with a width of 300 leave 24, which just passes. The absolute value gives the same result
  // when Arabic puts the first column on the right.
  EXPECT_GE(std::abs(second - first) - cells[0]->Width(), 24) << "between the columns";
}

TEST_P(KingdomJourney, TheCapitalsGarrisonFollowsAnAllyWhoComesToReinforceIt) {
  // At war: a protected temple's tile offers only its screen.
  game.server->Edit([](sandbox::Player& player) {
    for (const auto& temple : sandbox::Kingdom(player).All<proto::WorldTemple>()) {
      temple->templeState = proto::WorldTemple::TempleState::STATE_FIGHT;
    }
  });
  TapTheCapital(EnterFromTheCity());
  TapMenuEntry(Config::MenuHash()["reinforceInfo"]->Name);
  game.WaitUntil([] { return static_cast<bool>(GetCurrentView<kingdom::TempleTroopsView>()); },
                 "the garrison");
  game.Wait(0.5f);
  auto& view = *GetCurrentView<kingdom::TempleTroopsView>();
  EXPECT_TRUE(view.UI->templeControl.Is("commander"));
  // The count before the ally comes. The list must grow by one row while the screen stays open,
  // which shows that it follows the server by itself.
  const int rows = view.UI->troopList.NumItems();
  ASSERT_GE(rows, 1);
  // The commander's own soldiers raise what the temple holds.
  EXPECT_GT(view.MaxTroops(), 600'000);
  Shoot(game, Shot("garrison"));
  // The sandbox's ally acts at once on the server. The result is asserted, since without her march
  // the wait below could only run out.
  ASSERT_TRUE(game.server->Read(
      [](sandbox::Player& player) { return player.ActNow("Brenna", "temple-reinforce"); }));
  game.WaitUntil([&] { return view.UI->troopList.NumItems() == rows + 1; }, "the new troop");
  // The commander sends an ally's troop back from its opened row, as a rally's sponsor does.
  military::UIRallyTroopItem* ally = nullptr;
  for (auto* each : view.UI->troopList.Rows<military::UIRallyTroopItem>()) {
    // A row may carry no troop, so that is tested before its owner is. Any owner but the player
    // will do.
    if (each->rallyTroops && each->rallyTroops->uid != Data::User()->uid) ally = each;
  }
  ASSERT_NE(ally, nullptr);
  // The button shows only while the row is open: the first tap opens the row and the second,
  // further down, folds it again.
  EXPECT_FALSE(ally->sendBackButton.IsVisible());
  game.Tap(*ally);
  EXPECT_TRUE(ally->sendBackButton.IsVisible());
  Shoot(game, Shot("garrison-opened"));
  game.Tap(*ally);

  // The ally's march's speed-up over the garrison shows the same temple: one push refreshes both.
  const auto march =
      std::ranges::find(view.Troops(), proto::TroopsData::TroopsState::TROOPS_STATE_MARCHING,
                        &proto::TroopsData::state);
  ASSERT_NE(march, view.Troops().end());
  // The troop is copied out of the list, because the refresh below replaces the list and would
  // leave the iterator pointing at nothing.
  const auto troop = *march;
  // The speed-up opens over the garrison, which stays open beneath it, so one push can be seen to
  // reach both.
  game.OpenAsWindow(ViewId::TroopsSpeedView, {{kQueueId, troop->id}, {kRallyTroopsData, troop}});
  const Ref<TroopsSpeedView> speedUp = GetCurrentView<TroopsSpeedView>();
  ASSERT_TRUE(speedUp);
  const auto shown = speedUp->RallyTroops();
  ASSERT_TRUE(shown);
  // This copy and the one in shown keep the records from before the push. A refresh is recognised
  // by another record standing in their place, even when its values are the same.
  const auto listed = view.Troops();
  game.server->Push(MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY,
                    proto::RallyReinforceTroopsNotify{.tempId = view.TempleId()});
  game.WaitUntil([&] { return view.Troops().front() != listed.front(); }, "the garrison's troops");
  game.WaitUntil([&] { return speedUp && speedUp->RallyTroops() != shown; },
                 "the speed-up's troop");
  game.Back();
  game.WaitUntil([&] { return !game.IsOpen(ViewId::TroopsSpeedView); }, "the speed-up closed");

  // Asked again once the temple has lost its holder, the garrison screen closes.
  game.server->Refuse(MsgId::ID_TEMPLE_TROOPS, RetCode::TEMPLE_NO_COMMANDER);
  Inst<kingdom::TemplePushes>().TempleTroopsRefresh(view.TempleId());
  game.WaitUntil([] { return !GetCurrentView<kingdom::TempleTroopsView>(); },
                 "the garrison closed");
}

TEST_P(KingdomJourney, AGarrisonPushAsksForTheTemplesTroopsWithNoScreenOfItOpen) {
  // A temple has two ids: tid names its row in the temple table, while id is the one that the
  // pushes carry as tempId. This finds the second by the first.
  const int64_t capital = game.server->Read([](sandbox::Player& player) {
    const auto& id = player.Table<config::TempleIds>().CapitalTempleId;
    for (const auto& temple : sandbox::Kingdom(player).All<proto::WorldTemple>()) {
      if (temple->tid == id) return temple->id;
    }
    // Written as an int64_t so that both returns of the lambda agree on its type. 0 means that no
    // temple matched, and the assertion below catches it.
    return int64_t{0};
  });
  ASSERT_GT(capital, 0);
  // Counts the requests for a garrison that the server has received so far. The test compares with
  // the count at its start, since earlier steps may have asked already.
  const auto asked = [this] { return game.server->ReceivedBytes(MsgId::ID_TEMPLE_TROOPS).size(); };
  const size_t before = asked();
  game.server->Push(MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY,
                    proto::RallyReinforceTroopsNotify{.tempId = capital});
  game.WaitUntil([&] { return asked() == before + 1; }, "the garrison asked for");
  // A refusal is told, since no screen of the garrison is there to close.
  game.server->Refuse(MsgId::ID_TEMPLE_TROOPS, RetCode::TEMPLE_NO_COMMANDER);
  game.server->Push(MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY,
                    proto::RallyReinforceTroopsNotify{.tempId = capital});
  const std::string refused = FailTip(EnumName(RetCode::TEMPLE_NO_COMMANDER));
  game.WaitUntil([&] { return game.Sees(refused); }, "the refusal");
  // Two pushes, one request each: the refused one was sent too, and it was not tried again.
  EXPECT_EQ(asked(), before + 2);
}

// The soldiers of a garrison's row, written as pairs of soldier id and count.
int SoldiersIn(const proto::TroopsData& troop) {
  const std::vector<int> pairs = IntList(troop.soldiers);
  int total = 0;
  // Starts at 1 and steps by 2 to add the counts and pass over the ids: "id, 50, id, 30" gives 80.
  // An empty list gives 0.
  for (size_t i = 1; i < pairs.size(); i += 2) total += pairs[i];
  return total;
}

TEST_P(KingdomJourney, EveryEntryOfTheCommandedTemplesMenuAtWarLeadsToAScreen) {
  game.server->Edit([](sandbox::Player& player) {
    for (const auto& temple : sandbox::Kingdom(player).All<proto::WorldTemple>()) {
      temple->templeState = proto::WorldTemple::TempleState::STATE_FIGHT;
    }
  });
  auto& scene = EnterFromTheCity();
  // Used again for each entry, because opening a screen takes the tile menu away.
  const auto tapTheTemple = [&] { TapTheCapital(scene); };
  tapTheTemple();
  // The titles are gathered while the menu is still open, before any is tapped. The loop below
  // then goes by title, whatever slot the entry has when the menu is opened anew.
  std::vector<std::string> entries;
  for (int i = 1; i <= 5; ++i) {
    const std::string entry = Format("menu{0}", i);
    if (game.Has(entry)) entries.push_back(game.Find<toolkit::Text>(entry + "/title").GetText());
  }
  // An empty menu would let the loop below pass without a single tap.
  ASSERT_FALSE(entries.empty());
  for (const std::string& entry : entries) {
    // On the first round the menu is still open from above; tapping the tile then could close it.
    if (!game.Has("menu1")) tapTheTemple();
    TapMenuEntry(entry);
    game.WaitUntil([] { return HasOpenedView(); }, entry);
    game.Tap("closeButton");
    game.WaitUntil([] { return !HasOpenedView(); }, "the views to close");
  }
}

TEST_P(KingdomJourney, AReinforcementStandsInTheTemplesGarrisonAsItWasSent) {
  // At war, and commanded by an ally: the garrison offers the player to reinforce it.
  game.server->Edit([](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    for (const auto& temple : home.All<proto::WorldTemple>()) {
      temple->templeState = proto::WorldTemple::TempleState::STATE_FIGHT;
      // Every temple goes to war, but only those that the player commands change hands.
      if (temple->commanderUid != player.Uid()) continue;
      const auto alliance = home.PlayersUnion();
      temple->commanderUid = home.Lord("Brenna")->uid;
      // The temple's alliance is written along with its new commander. It is the player's own, so
      // the garrison treats him as an ally who may reinforce it.
      temple->unionId = alliance->unionId;
      temple->unionTag = alliance->tag;
      temple->unionKingdom = alliance->kingdom;
    }
  });
  auto& scene = EnterFromTheCity();
  // The return type is spelled out because a plain lambda would drop the reference and try to copy
  // the view.
  const auto openTheGarrison = [&]() -> kingdom::TempleTroopsView& {
    TapTheCapital(scene);
    TapMenuEntry(Config::MenuHash()["reinforceInfo"]->Name);
    game.WaitUntil([] { return static_cast<bool>(GetCurrentView<kingdom::TempleTroopsView>()); },
                   "the garrison");
    game.Wait(0.5f);
    return *GetCurrentView<kingdom::TempleTroopsView>();
  };
  EXPECT_TRUE(openTheGarrison().UI->templeControl.Is("reinforce"));
  game.Tap("reinforceButton");
  game.WaitUntil([this] { return game.IsOpen(ViewId::MarchView); }, "the march");
  game.Wait(0.5f);
  game.Tap("btnMarch");
  game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
  // The player had no troops out before, so the first one is the one just sent.
  const auto sent = Data::Troopss()[0];
  ASSERT_EQ(sent->task, proto::Troops::TroopTask::TASK_REINFORCE);
  // The marching troop and the garrison's row are different records with the same soldiers text,
  // so it is wrapped to be counted by the same function.
  const int soldiers = SoldiersIn(proto::TroopsData{.soldiers = sent->soldiers});
  ASSERT_GT(soldiers, 0);
  // The march has to cross the map before it stands in the temple, so this wait gets a far longer
  // limit than the others.
  game.WaitUntil([] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_STAY; },
                 "the troop in the temple", 900);
  if (game.IsOpen(ViewId::TempleTroopsView)) game.Tap("closeButton");
  game.WaitUntil([this] { return !game.IsOpen(ViewId::TempleTroopsView); }, "the garrison closed");

  auto& view = openTheGarrison();
  // Only the player's own rows count. One row with the soldiers that were sent shows that the
  // reinforcement was neither split, doubled nor reduced on its way in.
  int own = 0;
  int rows = 0;
  for (const auto& troop : view.Troops()) {
    if (troop->uid != Data::User()->uid) continue;
    ++rows;
    own += SoldiersIn(*troop);
  }
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(own, soldiers);
  EXPECT_TRUE(view.UI->templeControl.Is("recall"));
  Shoot(game, Shot("garrison-own"));
}

TEST_P(KingdomJourney, TheNobilityRisesAndTheNextRankLights) {
  const std::string before = Data::User()->nobility;
  const std::string next = Config::NobilityHash()[before]->NextNobility;
  // The highest rank would have no next one, so the test needs a lord below it.
  ASSERT_FALSE(next.empty());
  game.server->Edit([&](sandbox::Player& player) {
    // Gives just what the table asks for the next rank. The power is added to what he has, so it
    // meets the demand whatever it was before.
    for (const auto& cost : player.Table<config::NobilityUpgrade>()[next]) {
      player.Give(cost->ThingId, cost->Number);
    }
    player.One<proto::UserPower>()->rolePower += player.Table<config::Nobility>()[next]->Power;
  });
  game.Wait(0.5f);
  game.Open(ViewId::MainNobilityView);
  auto& view = *GetCurrentView<kingdom::MainNobilityView>();
  EXPECT_TRUE(view.ItemOf(next)->upgradeState.Is("no"));
  EXPECT_TRUE(view.TipShown());
  game.Tap(next);
  EXPECT_TRUE(view.UI->ShowState.Is("canUpgrade"));
  Shoot(game, Shot("nobility"));
  game.Tap("upgradeButton");
  game.Wait(0.5f);
  EXPECT_EQ(Data::User()->nobility, next);
  EXPECT_TRUE(view.ItemOf(next)->upgradeState.Is("yes"));
  Shoot(game, Shot("nobility-raised"));
}

// Each thing of the rank's daily gift shows as itself with its count, and a tap on a goods names
// it.
TEST_P(KingdomJourney, TheDailyGiftShowsEachThingOfTheRanksPack) {
  const std::string pack = Config::NobilityHash()[Data::User()->nobility]->NobilityPack;
  const auto& rows = Config::TreasurePackHashList()[pack];
  ASSERT_FALSE(rows.empty());
  game.Tap("nobilityButton");
  ASSERT_TRUE(game.IsOpen(ViewId::MainNobilityView));
  Shoot(game, Shot("nobility-gift"));
  for (int i = 0; i < std::ssize(rows); ++i) {
    const std::string item = Format("giftRewardList/{0}", i);
    const std::string count = GameUtils::FormatNumber(rows[i]->Number);
    // A resource reads with a plus sign and any other thing with an "x" before its count: 5 of a
    // goods reads "x5".
    EXPECT_EQ(game.Find<toolkit::Text>(item + "/countLabel").GetText(),
              Config::ResourceHash().Contains(rows[i]->ThingId) ? GameUtils::FormatPlus(count)
                                                                : "x" + count)
        << rows[i]->ThingId;
    game.Tap(item);
    // A resource's pop-up tells only what it is for.
    if (Config::GoodsHash().Contains(rows[i]->ThingId)) {
      game.See(UICommon::GetThingName(rows[i]->ThingId));
    }
    // A tap in the corner closes the pop-up, which could otherwise cover the next item.
    game.TapAt({10, 10});
  }
}

TEST_P(KingdomJourney, ARansomIsSetOnAPrisonerWhoIsThenReleasedAndTheDetailCloses) {
  ASSERT_FALSE(Data::Prisoners().empty());
  // Kept apart from the record, since the prisoner is looked up by it again after his release,
  // when he must be gone.
  const int64_t uid = Data::Prisoners()[0]->prisonerUid;
  game.TapBuilding("11000026");
  game.TapText(Config::MenuHash()["prisoner"]->Name);
  ASSERT_TRUE(game.IsOpen(ViewId::PrisonerView));
  game.Wait(0.5f);
  Shoot(game, Shot("prison"));
  {
    // The prisoner's card holds all that it shows, his countdown last, in Arabic's taller lines
    // too.
    const auto& cell = game.Find<kingdom::UIPrisonerItem>("prisonerList/0");
    // The point at a widget's full size is its lower far corner, so its y in the root's
    // coordinates is the bottom edge. Each part's own bottom is measured the same way and may not
    // lie lower.
    const float bottom = cell.LocalToRoot(cell.ActualSize()).y;
    for (const toolkit::Widget* shown :
         {static_cast<const toolkit::Widget*>(&cell.stateLabel),
          static_cast<const toolkit::Widget*>(&cell.timePb),
          static_cast<const toolkit::Widget*>(&cell.leftTimeLabel)}) {
      // A hidden part could lie within the card without proving anything, so each must be shown
      // first.
      ASSERT_TRUE(shown->IsShown()) << shown->Name();
      EXPECT_LE(shown->LocalToRoot(shown->ActualSize()).y, bottom) << shown->Name();
    }
  }
  game.Tap("prisonerList/0");
  ASSERT_TRUE(game.IsOpen(ViewId::CaptiveDetailView));
  game.Wait(0.5f);
  Shoot(game, Shot("captive"));

  game.Tap("ransomButton");
  ASSERT_TRUE(game.IsOpen(ViewId::SetRansomView));
  auto& input = game.Find<UINumberInputLabel>("ransomInput");
  input.SetNumber(5000);
  Shoot(game, Shot("ransom"));
  // The prisoner may be a woman: the ransom's words say nothing of it.
  if (GetParam() == std::string_view("en")) game.See("must pay for their release.");
  game.Tap("setButton");
  game.Tap("yesBtn");
  // The ransom is checked in the data first and then, with its thousands separated, on the detail
  // screen beneath.
  EXPECT_EQ(Data::PrisonerByUid(uid)->ransom, 5000);
  EXPECT_FALSE(game.IsOpen(ViewId::SetRansomView));
  game.See("5,000");

  game.Tap("releaseButton");
  game.Tap("yesBtn");
  game.Wait(0.5f);
  // The release takes the prisoner out of the data, and the detail about him closes with it; the
  // prison's list stays open underneath.
  EXPECT_EQ(Data::PrisonerByUid(uid), nullptr);
  EXPECT_FALSE(game.IsOpen(ViewId::CaptiveDetailView));
  EXPECT_TRUE(game.IsOpen(ViewId::PrisonerView));
}

TEST_P(KingdomJourney, TheEmperorGivesHisKingdomATitleAndItsRowShowsIt) {
  EnterFromTheCity();
  game.Tap("thumbnailMap");
  game.Tap("kingdomButton");
  ASSERT_TRUE(game.IsOpen(ViewId::KingdomInfoView));
  auto& list = *GetCurrentView<kingdom::KingdomInfoView>();
  game.WaitUntil([&] { return !list.Kingdoms().empty(); }, "the kingdoms");
  game.Wait(0.5f);
  Shoot(game, Shot("kingdoms"));
  // Each row names the alliance that rules the kingdom, or "--" for none, whoever is its king.
  game.See(std::string_view(GetParam()) == "en" ? "Ruling alliance" : "التحالف الحاكم");
  const auto& kingdoms = list.Kingdoms();
  // Rows are found by the kingdom's id, as the order of the list is the server's. An id that is
  // missing would give one past the last row.
  const int home = static_cast<int>(
      std::ranges::find(kingdoms, std::string(sandbox::kKingdom), &proto::Kingdom::kingdom) -
      kingdoms.begin());
  const int neighbour =
      static_cast<int>(std::ranges::find(kingdoms, std::string(sandbox::kNeighbourKingdom),
                                         &proto::Kingdom::kingdom) -
                       kingdoms.begin());
  // The neighbour already holds a title; the player's own kingdom holds none yet.
  EXPECT_FALSE(game.Find<kingdom::UIKingdomItem>(Format("kingdomList/{0}", neighbour))
                   .assignButton.IsVisible());
  ASSERT_TRUE(
      game.Find<kingdom::UIKingdomItem>(Format("kingdomList/{0}", home)).assignButton.IsVisible());

  game.Tap(Format("kingdomList/{0}/assignButton", home));
  ASSERT_TRUE(game.IsOpen(ViewId::TempleAppointView));
  auto& appoint = *GetCurrentView<kingdom::TempleAppointView>();
  // Privilege 2 makes the screen offer the titles of kingdoms, whose ids differ from those of the
  // lords' titles.
  EXPECT_EQ(appoint.Privilege(), 2);
  game.Wait(0.5f);
  Shoot(game, Shot("kingdom-titles"));
  const int row = RowOf(appoint.TitleKeys(), "67000001");
  ASSERT_TRUE(
      game.Find<kingdom::UITempleAppointItem>(Format("officerList/{0}", row)).type.Is("appoint"));
  // The kingdom was chosen by the row that opened this screen, so no picker follows: the title is
  // given at once and the screen closes back to the list.
  game.Tap(Format("officerList/{0}/appointButton", row));
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::TempleAppointView));
  ASSERT_TRUE(game.IsOpen(ViewId::KingdomInfoView));
  const auto& shown = game.Find<kingdom::UIKingdomItem>(Format("kingdomList/{0}", home));
  EXPECT_TRUE(shown.titleState.Is("show"));
  EXPECT_FALSE(shown.assignButton.IsVisible());
  game.See(Config::KingdomTitleHash()["67000001"]->Name);
  Shoot(game, Shot("kingdom-titled"));
  // The title blesses the player's city as a buff of his kingdom.
  EXPECT_TRUE(std::ranges::any_of(Data::KingdomBuffs(),
                                  [](const auto& buff) { return buff->hashId == "67000001"; }));
}

// Runs every TEST_P above twice, with /0 for English and /1 for Arabic at the end of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Languages, KingdomJourney, testing::Values("en", "ar"));

// The sandbox's lord is king of the capital from the start, before he has joined an alliance.
class LoneKingJourney : public test::WorldJourneyTest {};

// Walks to the largess and its member picker with a lord who has no alliance. It is a plain TEST_F
// in the default language, so it can look for the English words and needs no language in its
// picture's name.
TEST_F(LoneKingJourney, HisLargessTellsHimThatHeHasNobodyToGiveItTo) {
  // The whole test rests on this: with an alliance the picker would have members to list.
  ASSERT_EQ(Data::User()->unionId, 0);
  auto& scene = EnterFromTheCity();
  const auto& row = *Config::TempleHash()[Config::TempleIds().CapitalTempleId];
  const int xy = GameUtils::EncodeLocation(row.X, row.Y);
  scene.CameraPosition(xy, false);
  game.Wait(1);
  TapWorld(WorldSceneLogic::Location2Point(xy));
  // Taps the first entry by its place, as TapMenuEntry belongs to the other fixture; the wait
  // below shows that it was the temple's screen.
  game.Tap("menu1");
  game.WaitUntil([] { return static_cast<bool>(GetCurrentView<kingdom::TempleView>()); },
                 "the temple screen");
  game.Wait(0.5f);
  game.Tap("awardButton");
  game.WaitUntil([this] { return game.Has("rewardList/0/grantButton"); }, "the largess");
  game.Tap("rewardList/0/grantButton");
  game.WaitUntil([this] { return game.IsOpen(ViewId::MemberView); }, "the member picker");
  game.Wait(0.5f);
  game.See("You are in no alliance, so there is nobody to choose.");
  Shoot(game, "lone-king-largess");
}

}  // namespace
}  // namespace torvane
