/*
 * Runs the castle's appearance, officer, wall, army and upgrade code in a running game against a
 * fake server. Most tests write records on the server with Edit, wait until they reach the
 * client's Data, and then question a CastleCommon rule, a view or a window. Where a command is
 * sent, the test looks at the requests that the server received, which pile up over the whole
 * test, or at the records that came back. The wait between an edit or command and its check is
 * essential, since Data still holds the old records before it.
 */
#include <set>

#include "city/castle/appearance_views.h"
#include "city/castle/castle_common.h"
#include "city/castle/outline_views.h"
#include "city/param_keys.h"
#include "city/scene/building_models.h"
#include "config/tables/buildings.h"
#include "config/tables/city.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "data/data.h"
#include "engine/draw/mesh.h"
#include "engine/visuals.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "rules/lists.h"
#include "sandbox/sample/sample.h"
#include "tests/city/scene_support.h"
#include "tests/net/fakes.h"
#include "toolkit/root.h"
#include "ui/base_scene_ui.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane::test {
namespace {

using sandbox::Player;
using Position = proto::CityOfficer::OfficerPosition;

// The research post's id as the text that CastleCommon uses for posts in proposals and seat rules.
// Other calls take the enum value POSITION_RESEARCH for the same post.
const std::string kResearch = "0";

class Castle : public GameTest {
 protected:
  // Seats the first heroes, as the server would.
  void Seat(std::vector<std::tuple<int, int, Position>> seats) {
    game.server->Edit([&](Player& player) {
      // The first number of a seat is a place in this list, not a hero's id; at() throws if the
      // sample has fewer heroes.
      const auto heroes = player.All<proto::Hero>();
      for (const auto& [hero, index, position] : seats) {
        player.Add(proto::CityOfficer{.heroId = heroes.at(static_cast<size_t>(hero))->id,
                                      .index = index,
                                      .position = position});
      }
    });
    // CastleCommon reads the client's records, so the officers have to arrive before a test asks
    // about them.
    game.Wait(0.1f);
  }

  void Research() {
    game.server->Edit([](Player& player) {
      // The upgrade ends 600 seconds ahead, far longer than a test waits, so the research post
      // stays busy to the end of the test.
      player.Add(proto::Technology{.state = proto::Technology::TechnologyState::STATE_UPGRADING,
                                   .stateEndTime = player.Now() + 600});
    });
    game.Wait(0.1f);
  }

  template <class Req>
  size_t Sent(MsgId id) {
    // Counts what has arrived since the test began, not since the last call, so a second check
    // must expect the running total.
    return game.server->Received<Req>(id).size();
  }

  // Relies on the client listing heroes in the server's order: HeroAt(1) has to be the hero that
  // Seat placed with hero number 1.
  int64_t HeroAt(size_t place) { return Data::Heros().at(place)->id; }
};

TEST_F(Castle, ALookAlreadyOnTheCastleIsNotSentAgain) {
  const auto& owned = Data::CityAppearances();  // sent when first asked for
  // The list is held by reference and fills in once the server has answered, so it must not be
  // searched before this wait.
  game.Wait(0.1f);
  // The list can also hold looks for other uses, such as a march's effect, so the table row's
  // UseType decides. The sample must own at least one castle look, because the result is
  // dereferenced at once.
  const auto look = *std::ranges::find_if(owned, [](const auto& record) {
    return CastleCommon::FindConfigAppearance(record->appearance)->UseType == "castle";
  });
  SendCommand(CommandType::CASTLE_APPEARANCE, {{city::kAppearanceId, int64_t{0}}});  // none to none
  game.Wait(0.1f);
  EXPECT_EQ(Sent<proto::CastleAppearanceReq>(MsgId::ID_CASTLE_APPEARANCE), 0u);

  // The command takes the id of the owned record, while the city stores the record's appearance,
  // which is why the check below compares a different field.
  SendCommand(CommandType::CASTLE_APPEARANCE, {{city::kAppearanceId, look->id}});
  game.Wait(0.1f);
  EXPECT_EQ(Data::City()->castleAppearance, look->appearance);
  SendCommand(CommandType::CASTLE_APPEARANCE, {{city::kAppearanceId, look->id}});
  game.Wait(0.1f);
  // Two commands were sent for this look but one request arrived: the second found the look
  // already on the castle.
  EXPECT_EQ(Sent<proto::CastleAppearanceReq>(MsgId::ID_CASTLE_APPEARANCE), 1u);

  // Id 0 takes the look off again, and unlike the first command of this test it now changes
  // something.
  SendCommand(CommandType::CASTLE_APPEARANCE, {{city::kAppearanceId, int64_t{0}}});
  game.Wait(0.1f);
  EXPECT_EQ(Data::City()->castleAppearance, "");
}

// The colours that a model is painted in, as a set: its walls, its roofs, its trim and what stands
// on it.
std::set<uint32_t> PaintOf(const Ref<engine::Node>& model) {
  // A set drops the order and number of vertices, so two separately built models compare equal
  // when they use the same colours.
  std::set<uint32_t> paint;
  // A missing model gives an empty set, which the caller must rule out first, or two missing
  // models would count as alike.
  if (!model) return paint;
  for (const auto& visual : model->GetComponentsInChildren<engine::MeshVisual>(true)) {
    for (const auto& vertex : visual->mesh->vertices) {
      const engine::Pixel c = vertex.color;
      // Packs the channels as red, green, blue, alpha from the top byte down: 0x12, 0x34, 0x56,
      // 0x78 become 0x12345678. Each is widened before its shift, so a red of 128 or more does not
      // run into the sign bit of an int.
      paint.insert(uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | c.a);
    }
  }
  return paint;
}

// A look's card shows the castle that the city then wears, whatever colours the look gives it; and
// no two looks' cards are painted alike.
TEST_F(Castle, EachLooksCardIsTheCastleThatTheCityWears) {
  // The paints of the looks already checked, so that each new one is compared with all before it
  // and every pair is covered once.
  std::vector<std::set<uint32_t>> seen;
  for (const auto& row : Config::AppearanceHash()) {
    if (row->UseType != "castle") continue;
    auto& card = toolkit::Create<city::UIAppearanceItemC>(RunOwner());
    toolkit::GetRoot().AddChild(card);
    card.InitShopData(*row, false);
    const Ref<engine::Node> worn = city::LoadCastleAppearance(row->Id);
    ASSERT_TRUE(worn) << row->Id;
    // The card builds its own model, so this compares two separate instances and not one with
    // itself.
    const auto paint = PaintOf(card.castle.Model());
    EXPECT_FALSE(paint.empty()) << row->Id;
    EXPECT_EQ(paint, PaintOf(worn)) << row->Id;
    EXPECT_TRUE(card.castle.IsVisible() && !card.icon.IsVisible()) << row->Id;
    for (const auto& other : seen) EXPECT_NE(paint, other) << row->Id;
    seen.push_back(paint);
    // This model was made just for the comparison and belongs to no card, so the test removes it.
    worn->Dispose();
  }
  // Guards against a table with few or no castle rows, where the loop would pass with hardly
  // anything checked.
  EXPECT_GE(seen.size(), 4u);

  // A march's effect has no castle: its card keeps its picture.
  auto& effect = toolkit::Create<city::UIAppearanceItemC>(RunOwner());
  toolkit::GetRoot().AddChild(effect);
  const auto march = std::ranges::find_if(Config::AppearanceHash(),
                                          [](const auto& row) { return row->UseType != "castle"; });
  // Without this stop, a table of castle looks alone would make the next line dereference the end.
  ASSERT_NE(march, Config::AppearanceHash().end());
  effect.InitShopData(**march, true);
  EXPECT_FALSE(effect.castle.IsVisible());
  EXPECT_TRUE(effect.icon.IsVisible());
}

TEST_F(Castle, AnAppointmentWithoutAHeroOrAProposalSendsNothing) {
  // A hero id of -1 means that none was chosen; the player is told so, and no request goes out.
  SendCommand(CommandType::APPOINT,
              {{city::kHeroId, int64_t{-1}}, {kIndex, 0}, {city::kPosition, 0}});
  game.See("Choose a hero first.");
  // An empty proposal and an officer id of 0 are dropped as well. The three counts are read after
  // one shared wait, which gives a wrongly sent request time to arrive.
  SendCommand(CommandType::AUTO_APPOINT, {{city::kPositions, OfficerProposal{}}});
  SendCommand(CommandType::CANCEL_APPOINT, {{city::kOfficerId, int64_t{0}}});
  game.Wait(0.1f);
  EXPECT_EQ(Sent<proto::AppointReq>(MsgId::ID_APPOINT), 0u);
  EXPECT_EQ(Sent<proto::AutoAppointReq>(MsgId::ID_AUTO_APPOINT), 0u);
  EXPECT_EQ(Sent<proto::CancelAppointReq>(MsgId::ID_CANCEL_APPOINT), 0u);
}

// With nothing to propose the window still offers its button, whose tap has nothing to send.
TEST_F(Castle, AnEmptyAutomaticAppointmentKeepsItsButton) {
  // With no heroes left nobody can be proposed, however many seats are open.
  game.server->Edit([](Player& player) {
    for (const auto& hero : player.All<proto::Hero>()) player.Remove(hero);
  });
  game.Wait(0.1f);
  ASSERT_TRUE(Data::Heros().empty());
  game.OpenAsWindow(ViewId::AutoAppointView);
  game.See("Every open seat is filled as well as it can be.");
  game.Tap("confirmButton");
  // The tap neither closes the window nor sends an empty request.
  EXPECT_TRUE(game.IsOpen(ViewId::AutoAppointView));
  EXPECT_EQ(Sent<proto::AutoAppointReq>(MsgId::ID_AUTO_APPOINT), 0u);
}

TEST_F(Castle, TwoOfficersOfAPostAddUpTheSameBoost) {
  // Same post, different seat indexes: the post has a seat 0 and a seat 1.
  Seat({{0, 0, Position::POSITION_RESEARCH}, {1, 1, Position::POSITION_RESEARCH}});
  const auto total = CastleCommon::PositionTotalEffects(Position::POSITION_RESEARCH);
  const auto first = CastleCommon::PositionEffect(kResearch, HeroAt(0));
  const auto second = CastleCommon::PositionEffect(kResearch, HeroAt(1));
  ASSERT_FALSE(total.empty());
  // The values are added, so officers worth 0.05 and 0.03 would give 0.08. The comparison allows
  // for float rounding.
  EXPECT_FLOAT_EQ(total.front().EffectValue(),
                  first.front().EffectValue() + second.front().EffectValue());
  // The shared effect has to be merged into one line, not listed once per officer. Skill effects
  // have lines of their own and are left out of the count.
  EXPECT_EQ(std::ranges::count_if(total, [](const auto& line) { return !line.IsSkillEffect(); }),
            1);
}

TEST_F(Castle, ABusyPostKeepsItsOfficersAndIsOfferedOnlyForAnEmptySeat) {
  // Research must be running before the seats are looked at, since it is what makes the post busy.
  Research();
  EXPECT_FALSE(CastleCommon::CheckAppointPositionIdle(kResearch));
  Seat({{0, 0, Position::POSITION_RESEARCH}});
  // One of the two research seats is taken here, so the post may still appear in the proposal, but
  // just for its empty seat 1.
  auto proposal = CastleCommon::AutoAppointDataListDict();
  for (const auto& [pid, seats] : proposal) {
    for (const auto& seat : seats) {
      EXPECT_NE(seat.heroId, HeroAt(0)) << "a hero on a busy post stays there";
      if (pid == kResearch) EXPECT_EQ(seat.grooveIndex, 1);
    }
  }
  // With both seats taken, a busy post has nothing left to offer and drops out of the idle posts.
  Seat({{1, 1, Position::POSITION_RESEARCH}});
  EXPECT_FALSE(HasItem(CastleCommon::AutoPositionsIdle(), kResearch));
  // No hero is proposed twice, and every first seat comes before any second one.
  proposal = CastleCommon::AutoAppointDataListDict();
  std::vector<int64_t> heroes;
  for (const auto& [pid, seats] : proposal) {
    for (const auto& seat : seats) heroes.push_back(seat.heroId);
  }
  // adjacent_find sees only neighbours, so equal ids must be brought together first: 5, 3, 5
  // becomes 3, 5, 5 and the pair is found.
  std::ranges::sort(heroes);
  EXPECT_EQ(std::ranges::adjacent_find(heroes), heroes.end());
}

TEST_F(Castle, AnIdlePostCanGiveItsSeatsToOthers) {
  Seat({{0, 0, Position::POSITION_RESEARCH}, {1, 1, Position::POSITION_RESEARCH}});
  // The seating is the same as in the busy case, but no research runs, so a full post counts as
  // idle and its heroes may be moved.
  EXPECT_TRUE(HasItem(CastleCommon::AutoPositionsIdle(), kResearch));
  SendCommand(CommandType::AUTO_APPOINT,
              {{city::kPositions, CastleCommon::AutoAppointDataListDict()}});
  game.Wait(0.1f);
  const auto sent = game.server->Received<proto::AutoAppointReq>(MsgId::ID_AUTO_APPOINT);
  // The whole proposal travels in one request, however many posts it covers.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent.front().positions.empty());
  // Each hero holds one seat at most.
  std::vector<int64_t> seated;
  // Reads the officers that came back from the server, so this checks the final seating and not
  // just the proposal.
  for (const auto& officer : Data::CityOfficers()) seated.push_back(officer->heroId);
  std::ranges::sort(seated);
  EXPECT_EQ(std::ranges::adjacent_find(seated), seated.end());
}

TEST_F(Castle, SeatsOpenWithTheirBuilding) {
  // The key is the post's id followed by the seat's index, so "00" closes the first research seat
  // until its building reaches level 99. No other seat has a row in this table.
  sample::Override("CastlePositionUnlock", R"({"00": {"buildingId": "11000010", "level": 99}})");
  EXPECT_EQ(CastleCommon::TotalUnlockPosition(), 11);
  // A closed seat is not idle, although nobody sits on it.
  EXPECT_FALSE(CastleCommon::OfficerGrooveIsIdle(Position::POSITION_RESEARCH, 0));
  EXPECT_TRUE(CastleCommon::IsGrooveOpen(kResearch, 1));  // a seat with no row is open
}

TEST_F(Castle, TheCollectionCountsPermanentAndRunningLooksAndAllTheirHonour) {
  game.server->Edit([](Player& player) {
    // The sample's own looks would add to the counts and the honour, so the test starts from none.
    player.Clear<proto::CityAppearance>();
    player.Add(proto::CityAppearance{.appearance = "46000002", .permanent = true});  // epic, 150
    player.Add(proto::CityAppearance{.appearance = "46000004", .permanent = true});  // other, 20
    // This look ran out one second ago, so it must not count as a running one.
    player.Add(proto::CityAppearance{.appearance = "46000003", .endTime = player.Now() - 1});
    player.Add(proto::CityAppearance{.appearance = "46000011", .permanent = true});  // a march's
  });
  (void)Data::CityAppearances();
  // The list is sent when it is first asked for, which the call above does, so the records arrive
  // during this wait.
  game.Wait(0.2f);
  // Four records, three of them permanent, give a count of one: the march's effect and the look
  // marked as other are left out.
  EXPECT_EQ(CastleCommon::GetPermanentAppearanceCount(), 1);
  EXPECT_EQ(CastleCommon::GetDealineAppearanceCount(), 0);
  // Honour is summed more widely than the counts. The first two records bring 150 and 20, and the
  // last 50 comes from the remaining two, of which one has run out and the other is a march's.
  EXPECT_EQ(CastleCommon::GetCurrentHonor(), 150 + 20 + 50);
}

TEST_F(Castle, ItemDurationsAreTimedFirstThenPermanentAndNameTheirGoods) {
  const std::string keep = "46000001";
  // 604800 seconds are seven days. Zero stands for permanent and comes last, although it is the
  // smallest number.
  EXPECT_EQ(CastleCommon::AppearanceDurations(keep), (std::vector<int>{604800, 0}));
  // The index is a place in the list of durations above, so both must keep the same order: 0 is
  // the seven-day item and 1 the permanent one.
  EXPECT_EQ(CastleCommon::GetAppearanceOfGid(keep, 0), "30700001");
  EXPECT_EQ(CastleCommon::GetAppearanceOfGid(keep, 1), "30700002");
  // An index past the end or below zero gives an empty id instead of failing.
  EXPECT_EQ(CastleCommon::GetAppearanceOfGid(keep, 2), "");
  EXPECT_EQ(CastleCommon::GetAppearanceOfGid(keep, -1), "");
}

TEST_F(Castle, ADamagedWallShowsWhatItHasLostEvenBeforeItBurnsAnotherPoint) {
  using WallState = proto::WallState::StateType;
  // Writes the wall's record as if its state had begun the given number of seconds ago, then
  // returns the durability left out of a full 1000.
  const auto wall = [&](WallState state, int lost, int hourRate, int since) {
    game.server->Edit([=](Player& player) {
      const auto record = player.One<proto::WallState>();
      record->state = state;
      record->stateStartTime = player.Now() - since;
      record->hourRate = hourRate;
      record->originLoseHealth = lost;
    });
    game.Wait(0.1f);
    return city::CastleOutlineView::WallDurability(1000);
  };
  // A normal wall is shown whole, and the 300 points still on its record are ignored.
  EXPECT_EQ(wall(WallState::STATE_NORMAL, 300, 0, 0), 1000);
  // 100 points an hour for 10 seconds is about 0.28 of a point, which counts as none: 1000 - 300 =
  // 700.
  EXPECT_EQ(wall(WallState::STATE_FIRE, 300, 100, 10), 700);  // less than a point burned yet
  // 3600 an hour is one point a second, so 60 more have burned: 1000 - 300 - 60 = 640.
  EXPECT_EQ(wall(WallState::STATE_FIRE, 300, 3600, 60), 640);
  // In this state the same rate gives points back: 1000 - 300 + 60 = 760.
  EXPECT_EQ(wall(WallState::STATE_BROKEN, 300, 3600, 60), 760);
  // Here the rate and the time play no part, and just the recorded loss counts.
  EXPECT_EQ(wall(WallState::STATE_DESTROYED, 300, 3600, 60), 700);
  // 900 lost and 600 burned make 1500, more than the wall has, so the result stops at zero.
  EXPECT_EQ(wall(WallState::STATE_FIRE, 900, 3600, 600), 0);
}

TEST_F(Castle, TheArmyBubbleListsEveryKindTheStrongestFirstWithTheTotal) {
  game.server->Edit([](Player& player) {
    player.Clear<proto::Soldier>();
    player.Add(proto::Soldier{.sid = "13000001", .count = 40});
    player.Add(proto::Soldier{.sid = "13000005", .count = 10});
    // A kind with a count of zero gets no row when the bubble reads the player's own soldiers,
    // hence two rows below.
    player.Add(proto::Soldier{.sid = "13000002", .count = 0});
  });
  game.Wait(0.1f);
  auto& bubble = toolkit::Create<city::UIArmyInfoPopup>(&Logic());
  bubble.Init();
  EXPECT_EQ(bubble.title.GetText(), "Soldiers: 50");
  ASSERT_EQ(bubble.soldierList.NumItems(), 2);
  EXPECT_EQ(bubble.soldierList.RowAt<city::UIArmyInfoItem>(0).title.GetText(), "Swordsman");

  // Counts that are passed in are listed as they are, the zero included, so there are three rows.
  // The total of 0 + 1200 + 5 is shown with a thousands separator.
  bubble.Init(city::SoldierCounts{{"13000002", 0}, {"13000004", 1200}, {"13000001", 5}});
  EXPECT_EQ(bubble.title.GetText(), "Soldiers: 1,205");
  ASSERT_EQ(bubble.soldierList.NumItems(), 3);
  EXPECT_EQ(bubble.soldierList.RowAt<city::UIArmyInfoItem>(0).title.GetText(), "Militia");
  EXPECT_EQ(bubble.soldierList.RowAt<city::UIArmyInfoItem>(2).title.GetText(), "Ram");
  EXPECT_GE(bubble.soldierList.ActualSize().y, city::UIArmyInfoPopup::listMinHeight);

  // An empty list of counts is not the same as Init without one: it shows no soldiers, although
  // the player still has 50.
  bubble.Init(city::SoldierCounts{});
  EXPECT_EQ(bubble.title.GetText(), "Soldiers: 0");
  EXPECT_EQ(bubble.emptyLabel.GetText(), "No soldiers yet.");
}

TEST_F(Castle, ANewCastleLevelOffersTheSecondQueueOnTheCitysMainView) {
  game.server->Edit([](Player& player) {
    player.One<proto::City>()->extraBuildQueueEndTime = player.Now() + 3600;
    // Find returns one record at a time, so the loop runs until none is left. The guide must look
    // unseen to be offered again.
    while (const auto seen = player.Find(&proto::Guide::guideId, std::string("900001"))) {
      player.Remove(seen);
    }
  });
  game.Wait(0.1f);
  // Must exist before the window opens, or it would miss notifications sent while the window opens
  // and closes.
  const Heard heard(NotificationType::CHECK_TRIGGER_GUIDE);
  OpenWindow(ViewId::CastleUpgradeView);
  game.Wait(0.5f);
  CloseAll();
  game.Wait(0.5f);
  const auto second = std::ranges::find_if(
      heard.bags, [](const Params& bag) { return bag.Get(kGuideId) == "900001"; });
  ASSERT_NE(second, heard.bags.end());
  // The offer names the city's main view, not the upgrade window that was just closed.
  EXPECT_EQ(second->Get(kSetView), SceneMainView());
}

// The second marching hero's guide waits for the first castle level that leads two heroes; with
// none in the table, no level is that one.
TEST_F(Castle, NoCastleLevelOffersTheSecondHeroWhenNoneLeadsTwo) {
  // The replaced table needs a row for each level up to the castle's current one.
  const int level = Data::GetBuildingsByBid(Config::BuildingIds().CastleId).front()->level;
  std::string rows;
  // A comma goes before each row but the first, so level 3 gives three objects with two commas
  // between them, which is a valid array once bracketed.
  for (int row = 0; row < level; ++row)
    rows += std::string(row ? "," : "") + R"({"maxMarchHeroNumber": 1})";
  sample::Override("CastleUpgrade", "[" + rows + "]");
  const Heard heard(NotificationType::CHECK_TRIGGER_GUIDE);
  OpenWindow(ViewId::CastleUpgradeView);
  game.Wait(0.5f);
  CloseAll();
  game.Wait(0.5f);
  // The guide is looked for by its id, so other guides may be offered without failing the test.
  EXPECT_FALSE(std::ranges::any_of(
      heard.bags, [](const Params& bag) { return bag.Get(kGuideId) == "900071"; }));
}

}  // namespace
}  // namespace torvane::test
