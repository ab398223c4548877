#include <cstdlib>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "arena/arena_controller.h"
#include "arena/arena_main_view.h"
#include "arena/challenge_view.h"
#include "base/format.h"
#include "base/text.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/loop.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "military/picker/choose_hero_or_dragon.h"
#include "proto/arena.h"
#include "proto/arena_records.h"
#include "proto/dragon.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "rules/arena_common.h"
#include "rules/things.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/game.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/scene_names.h"
#include "ui/views.h"

namespace torvane {
namespace {

constexpr std::string_view kArena = "11000041";

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Arena : test::GameTest, testing::WithParamInterface<const char*> {
  Arena() : GameTest({.language = GetParam()}) {}

  int Rank() { return Data::Colosseum()->rank; }

  // From the city: the first visit's guide points at the first fight, which the player follows and
  // then leaves, to set a defence first.
  void EnterTheArena() {
    game.TapBuilding(kArena);
    ASSERT_TRUE(game.IsOpen(ViewId::ArenaMainView));
    game.WaitUntil([&] { return game.Has("circle"); }, "the guide's arrow on the first fight");
    // Its line keeps clear of the arena's close button, on the side where the title bar has it.
    const auto& close = GetCurrentView<arena::ArenaMainView>()->GetUI().GetChild("closeButton");
    const float closeBottom = close.LocalToRoot({0, close.ActualSize().y}).y;
    const std::string line =
        game.Has("fingerTextGroup") ? "fingerTextGroup" : "fingerTextDownGroup";
    EXPECT_GE(game.Find(line).LocalToRoot({0, 0}).y, closeBottom) << line;
    game.Tap("circle");
    ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
    game.Tap("closeButton");
  }

  void SetADefence() {
    game.Tap("setDefenceBtn");
    ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
    game.Tap("quickChooseButton");
    game.Tap("btnMarch");
    game.Tap("yesBtn");
    game.WaitUntil([&] { return !game.IsOpen(ViewId::ChallengeView); }, "the defence to be set");
  }

  // From the battle's start to its result, skipping the rounds.
  void SkipToTheResult() {
    game.WaitForScene(kWarScene);
    game.Wait(2);
    game.Tap("exitButton");  // skips to the end
    game.WaitUntil([&] { return game.IsOpen(ViewId::ChallengeResultView); }, "the result");
  }

  void ReadTheDragonsLevelsOnTheStatistics(Vector2 screen);

  // Through the battle and its result, back to the city and the arena screen.
  void WatchTheBattle() {
    SkipToTheResult();
    game.Tap("closeButton");
    game.WaitForScene(kCityScene);
    game.Wait(1);
  }
};

TEST_P(Arena, ADefenceTakesARankAndAWonChallengeMovesItUpWithNewOpponents) {
  EnterTheArena();
  game.See(GetParam() == std::string("ar") ? "بلا ترتيب" : "Unranked");
  SetADefence();
  const int ranked = Rank();
  ASSERT_GT(ranked, 0);
  EXPECT_FALSE(Data::Colosseum()->soldiers.empty());
  game.See(std::to_string(ranked));

  auto main = GetOpenedView<arena::ArenaMainView>();
  ASSERT_TRUE(main && main->OpenData());
  const int tickets = UICommon::GetGoodsOwnCount(Config::GoodsIds().LotteryTicketId);
  const auto& first = *main->OpenData()->opponents.at(0);
  const int target = first.rank;
  const std::string rival = first.userName;
  const int entries = Data::Colosseum()->entries;
  game.Tap("enemyList/0/fightBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
  game.Tap("btnMarch");
  WatchTheBattle();

  ASSERT_TRUE(game.IsOpen(ViewId::ArenaMainView));
  main = GetOpenedView<arena::ArenaMainView>();
  EXPECT_EQ(Data::Colosseum()->entries, entries - 1);
  // The sandbox's contenders hold a few thousand soldiers against the player's army.
  EXPECT_EQ(Rank(), target);
  EXPECT_EQ(main->Rank(), target);
  game.See(std::to_string(target));
  for (const auto& opponent : main->OpenData()->opponents) EXPECT_LT(opponent->rank, target);
  // The won ticket was told of once.
  EXPECT_FALSE(Inst<arena::AfterChallenge>().hasLotteryTicketAfterChallenge);
  EXPECT_EQ(UICommon::GetGoodsOwnCount(Config::GoodsIds().LotteryTicketId), tickets + 1);

  // The beaten rival strikes back at the defence, and the battle log says so.
  const int unread = Inst<LocalCache>().UnReadArenaBattleLog;
  game.server->Edit(
      [&](sandbox::Player& player) { EXPECT_TRUE(player.ActNow(rival, "arena-challenge")); });
  game.Wait(0.5f);
  EXPECT_EQ(Inst<LocalCache>().UnReadArenaBattleLog, unread + 1);
  EXPECT_TRUE(game.Find<toolkit::Widget>("recordTip").IsVisible());
}

// Beside the won ticket the result counts the places climbed, and names them so: the number is
// the climb, not the place the lord now holds.
// The battle's statistics name each figure: under each side's name, the soldiers it sent and those
// it lost, every figure of a row standing in the column of its name.
TEST_P(Arena, TheBattleStatisticsNameEachSidesSentAndLostSoldiers) {
  const bool arabic = GetParam() == std::string("ar");
  EnterTheArena();
  SetADefence();
  game.Tap("enemyList/0/fightBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
  game.Tap("btnMarch");
  SkipToTheResult();
  game.Tap("statisticsButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeStatisticsView));
  game.Wait(0.5f);
  const auto columnOf = [&](std::string_view name) {
    const auto& title = game.Find(Format("roundList/0/{0}", name));
    const float left = title.LocalToRoot({0, 0}).x;
    const float right = title.LocalToRoot({title.ActualSize().x, 0}).x;
    return std::pair{std::min(left, right), std::max(left, right)};
  };
  const struct {
    const char* title;
    const char* figure;
    const char* words;
  } columns[] = {{"atkTotalTitle", "atkTotalLabel", arabic ? "المرسَلون" : "Sent"},
                 {"atkDieTitle", "atkDieLabel", arabic ? "الخسائر" : "Lost"},
                 {"defTotalTitle", "defTotalLabel", arabic ? "المرسَلون" : "Sent"},
                 {"defDieTitle", "defDieLabel", arabic ? "الخسائر" : "Lost"}};
  const auto& rows = game.Find<toolkit::List>("roundList/0/soldierList");
  ASSERT_GT(rows.NumItems(), 1);
  int figures = 0;
  for (const auto& column : columns) {
    SCOPED_TRACE(column.figure);
    EXPECT_EQ(game.Find(Format("roundList/0/{0}", column.title)).GetText(), column.words);
    const auto [left, right] = columnOf(column.title);
    for (int i = 0; i < rows.NumItems(); ++i) {
      const auto& figure = game.Find(Format("roundList/0/soldierList/{0}/{1}", i, column.figure));
      if (figure.GetText() != "-") ++figures;
      const float middle = figure.LocalToRoot(figure.ActualSize() * 0.5f).x;
      EXPECT_GT(middle, left) << "row " << i;
      EXPECT_LT(middle, right) << "row " << i;
    }
  }
  EXPECT_GE(figures, 4);  // both sides sent soldiers and lost some
}

// Each side card of the statistics names its dragon's level whole, on one line, on a small
// screen and a large one alike.
void Arena::ReadTheDragonsLevelsOnTheStatistics(Vector2 screen) {
  Inst<engine::Loop>().SetScreenSize(screen);
  EnterTheArena();
  SetADefence();
  game.Tap("enemyList/0/fightBtn");
  game.Tap("btnMarch");
  SkipToTheResult();
  game.Tap("statisticsButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeStatisticsView));
  game.Wait(0.5f);
  for (const char* side : {"atkSide", "defSide"}) {
    SCOPED_TRACE(side);
    const auto& level = game.Find<toolkit::Text>(Format("roundList/0/{0}/dragonLevel", side));
    ASSERT_TRUE(level.IsVisible());
    EXPECT_THAT(level.GetText(),
                testing::HasSubstr(GetParam() == std::string("ar") ? "مستوى" : "Lv."));
    EXPECT_EQ(level.LineCount(), 1) << level.GetText();
  }
  Inst<engine::Loop>().SetScreenSize({1280, 720});
}

TEST_P(Arena, TheStatisticsNameEachDragonsLevelWholeOnASmallScreen) {
  ReadTheDragonsLevelsOnTheStatistics({1280, 720});
}

TEST_P(Arena, TheStatisticsNameEachDragonsLevelWholeOnALargeScreen) {
  ReadTheDragonsLevelsOnTheStatistics({1920, 1080});
}

TEST_P(Arena, TheWonTicketsRowNamesItsNumberThePlacesClimbed) {
  EnterTheArena();
  SetADefence();
  const int before = Rank();
  game.Tap("enemyList/0/fightBtn");
  game.Tap("btnMarch");
  SkipToTheResult();
  const int climbed = before - Rank();
  ASSERT_GT(climbed, 0);
  ASSERT_TRUE(game.Has("rankUpValue1"));
  EXPECT_EQ(game.Find<toolkit::Text>("rankUpValue1").GetText(), std::to_string(climbed));
  const bool english = GetParam() == std::string("en");
  EXPECT_EQ(game.Find<toolkit::Text>("rankUpTitle6").GetText(),
            english ? "Places climbed" : "المراكز التي صعدتها");
}

// A lord new to the ladder climbs no places: the line above names the place he took, and the
// ticket's row shows the ticket alone, not that place again under another name.
TEST_P(Arena, AFirstWinsTicketRowShowsTheTicketAlone) {
  EnterTheArena();
  ASSERT_EQ(Rank(), 0);
  game.Tap("enemyList/0/fightBtn");
  game.Tap("btnMarch");
  SkipToTheResult();
  ASSERT_GT(Rank(), 0);
  ASSERT_TRUE(game.Find<toolkit::Widget>("goodsIcon2").IsVisible());
  EXPECT_TRUE(game.Find<toolkit::Widget>("rankUpTitle4").IsVisible());
  EXPECT_EQ(game.Find<toolkit::Text>("rankUpValue").GetText(), std::to_string(Rank()));
  EXPECT_FALSE(game.Has("rankUpTitle6"));
  EXPECT_FALSE(game.Has("rankUpValue1"));
}

TEST_P(Arena, TheRankAwardIsCollectedAndSpentInTheArenaShop) {
  EnterTheArena();
  SetADefence();
  // The last collection was a little over one award ago.
  const int award = ArenaCommon::GetTotalRankAward();
  ASSERT_GT(award, 0);
  EXPECT_TRUE(game.Find<toolkit::Widget>("rewardTip").IsVisible());
  const int64_t coins = Data::UserResource()->colosseumCoins;
  game.Tap("getNewBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ArenaGetNewCoinView));
  game.See("x" + std::to_string(award));
  // The next award is counted in the same coins as the counter above the screen, by their picture.
  EXPECT_EQ(game.Find<toolkit::Widget>("nextCoinIcon/icon").GetIcon(),
            game.Find<toolkit::Widget>("arenaCoinLabel/unionCoinIcon/icon").GetIcon());
  game.Tap("okButton");
  EXPECT_FALSE(game.IsOpen(ViewId::ArenaGetNewCoinView));
  EXPECT_EQ(Data::UserResource()->colosseumCoins, coins + award);
  EXPECT_EQ(ArenaCommon::GetTotalRankAward(), 0);

  game.Tap("type2");
  auto main = GetOpenedView<arena::ArenaMainView>();
  ASSERT_FALSE(main->Offers().empty());
  const auto& offer = *main->Offers().front();
  const int owned = UICommon::GetGoodsOwnCount(offer.GoodsId);
  const int64_t before = Data::UserResource()->colosseumCoins;
  // The first offer is chosen when the tab opens.
  game.Tap("addButton");
  game.Tap("buyButton");
  game.Wait(0.5f);
  EXPECT_EQ(UICommon::GetGoodsOwnCount(offer.GoodsId), owned + 2);
  EXPECT_EQ(Data::UserResource()->colosseumCoins, before - 2 * offer.Price);
  // The screen counts the coins that the player holds, above its shop.
  game.Wait(2);
  EXPECT_EQ(game.Find<toolkit::Text>("arenaCoinLabel/title").PlainText(),
            GameUtils::FormatThousandNumber(before - 2 * offer.Price));
}

// A draw spends one ticket and brings the diamonds that it takes from the pool, which the tab shows
// with the diamond's own picture, as the counters above do, not the crystal's.
TEST_P(Arena, ALotteryDrawSpendsATicketForTheDiamondsItTakesFromThePool) {
  EnterTheArena();
  SetADefence();
  game.Tap("type3");
  game.Wait(0.5f);
  const std::string ticket = Config::GoodsIds().LotteryTicketId;
  const std::string diamond = Config::ResourceIds().DiamondId;
  auto& pool =
      GetCurrentView<arena::ArenaMainView>()->GetUI().As<arena::UIArenaMain>().diamondLabel;
  EXPECT_EQ(pool.GetIcon(), "diamond");
  EXPECT_EQ(game.Find<arena::UIlotteryRecordItem>("lotteryList/0").diamondLabel.GetIcon(),
            "diamond");
  const auto count = [](const toolkit::Label& label) {
    return ParseInt(ReplaceAll(label.GetChild("title").As<toolkit::Text>().PlainText(), ",", ""))
        .value_or(-1);
  };
  const int64_t before = count(pool);
  ASSERT_GT(before, 0);
  const int tickets = UICommon::GetGoodsOwnCount(ticket);
  const int64_t diamonds = UICommon::GetThingOwnNumber(diamond);
  ASSERT_GT(tickets, 0);
  game.Tap("lotteryButton");
  game.Wait(1);
  const int64_t won = UICommon::GetThingOwnNumber(diamond) - diamonds;
  EXPECT_GT(won, 0);
  EXPECT_EQ(UICommon::GetGoodsOwnCount(ticket), tickets - 1);
  EXPECT_EQ(game.Find<toolkit::Text>("goodsNumber").PlainText(), std::to_string(tickets - 1));
  EXPECT_EQ(count(pool), before - won);
}

// A lord of an alliance is listed among the lucky winners with his alliance's tag, as the others
// are.
TEST_P(Arena, TheLuckyWinnersNameTheLordWithHisAlliancesTag) {
  game.server->Edit(&test::JoinIronLegion);
  EnterTheArena();
  SetADefence();
  game.Tap("type3");
  game.Wait(0.5f);
  game.Tap("lotteryButton");
  game.Wait(1);
  const std::string tag = game.server->Read(
      [](sandbox::Player& player) { return sandbox::Kingdom(player).PlayersUnion()->tag; });
  const std::string shown = GameUtils::UserNameInfo("", tag, Data::User()->name);
  auto& list = game.Find<toolkit::List>("lotteryList");
  bool listed = false;
  for (int row = 0; row < list.NumItems(); ++row) {
    listed = listed || game.Find<arena::UIlotteryRecordItem>(Format("lotteryList/{0}", row))
                               .playerName.GetText() == shown;
  }
  EXPECT_TRUE(listed) << shown;
}

// In the picker a dragon's picture tells of its talent, and the name under it chooses it: the
// defence then goes with that dragon.
TEST_P(Arena, ADragonChosenByTheBoxUnderItsPictureDefendsWithTheLineUp) {
  EnterTheArena();
  game.Tap("setDefenceBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
  game.Tap("dragonIcon");
  game.Tap("dragonList/0/dragonIcon");
  EXPECT_FALSE(game.Find<military::UIMarchChooseItem>("dragonList/0").Selected());
  // The picture tapped is marked as the dragon whose talent is shown.
  EXPECT_TRUE(game.Find("dragonList/0/dragonIcon/highLight").IsVisible());
  game.Tap("dragonList/0/selectBox");
  const auto line = GetOpenedView<arena::ChallengeView>();
  ASSERT_TRUE(line);
  // Only previewed yet, the dragon's place tells of its talent.
  ASSERT_EQ(line->DragonChosen(), 0);
  const auto& previewed = *line->OfferedDragons().at(0);
  ASSERT_FALSE(game.Has("talentName"));
  game.Tap("dragonTalentIcon");
  ASSERT_TRUE(game.Has("talentName"));
  EXPECT_EQ(game.Find<toolkit::Text>("talentName").PlainText(),
            Config::DragonTalentHash()[Config::DragonHash()[previewed.gid]->Talent]->Name);
  game.Tap("sureButton");
  const int64_t dragon = line->DragonChosen();
  ASSERT_GT(dragon, 0);
  game.Tap("quickChooseButton");
  game.Tap("btnMarch");
  game.Tap("yesBtn");
  game.WaitUntil([&] { return !game.IsOpen(ViewId::ChallengeView); }, "the defence to be set");
  EXPECT_EQ(Split(Data::Colosseum()->dragon, ',').front(), Data::DragonById(dragon)->gid);
}

// The road a player takes to change the defence's dragon: its place's cross, then the empty place.
// The picker opens on the first dragon's talent and marks that dragon; a tap on another's picture
// moves the mark and the talent shown there without choosing it, so that OK leaves the place empty;
// the name under the picture chooses it.
TEST_P(Arena, ThePickersMarkFollowsTheDragonPictureTappedAfterTheDefencesDragonIsTakenOut) {
  const std::string second = "70000002";
  game.server->Edit(
      [&](sandbox::Player& player) { player.Add(proto::Dragon{.gid = second, .level = 1}); });
  game.WaitUntil([&] { return Data::DragonByDid(second) != nullptr; }, "the second dragon");
  EnterTheArena();
  game.Tap("setDefenceBtn");
  game.Tap("dragonIcon");
  game.Tap("quickChooseButton");
  game.Tap("sureButton");
  game.Tap("quickChooseButton");
  game.Tap("btnMarch");
  game.Tap("yesBtn");
  game.WaitUntil([&] { return !game.IsOpen(ViewId::ChallengeView); }, "the defence to be set");
  ASSERT_FALSE(Data::Colosseum()->dragon.empty());

  game.Tap("setDefenceBtn");
  const auto line = GetOpenedView<arena::ChallengeView>();
  ASSERT_TRUE(line);
  ASSERT_GT(line->DragonChosen(), 0);
  game.Tap("dragonIcon/clearButton");
  ASSERT_EQ(line->DragonChosen(), 0);
  game.Tap("dragonIcon");
  const auto& offered = line->OfferedDragons();
  ASSERT_EQ(offered.size(), 2u);
  const auto marked = [&](int row) {
    return game.Has("dragonList/" + std::to_string(row) + "/dragonIcon/highLight");
  };
  const auto ticked = [&](int row) {
    return game.Find<military::UIMarchChooseItem>("dragonList/" + std::to_string(row)).Selected();
  };
  const auto talentOf = [&](int row) {
    return Config::DragonTalentHash()[Config::DragonHash()[offered.at(row)->gid]->Talent]->Name;
  };
  const auto talentShown = [&] {
    return game.Find<toolkit::Text>("talentList/0/skillName").PlainText();
  };
  EXPECT_TRUE(marked(0));
  EXPECT_FALSE(marked(1));
  EXPECT_EQ(talentShown(), talentOf(0));
  game.Tap("dragonList/1/dragonIcon");
  EXPECT_FALSE(marked(0));
  EXPECT_TRUE(marked(1));
  ASSERT_NE(talentOf(0), talentOf(1));
  EXPECT_EQ(talentShown(), talentOf(1));
  EXPECT_FALSE(ticked(0) || ticked(1));
  // The picture alone chooses nothing: the place stays empty.
  game.Tap("sureButton");
  EXPECT_EQ(line->DragonChosen(), 0);

  game.Tap("dragonIcon");
  game.Tap("dragonList/1/selectBox");
  EXPECT_TRUE(ticked(1));
  game.Tap("sureButton");
  EXPECT_EQ(line->DragonChosen(), offered.at(1)->id);
}

// An empty place's label and its band keep under the picture, so that three places side by side
// keep their labels apart, the longer Arabic ones too.
TEST_P(Arena, AnEmptyPlacesLabelKeepsUnderItsPicture) {
  EnterTheArena();
  game.Tap("setDefenceBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
  const auto across = [](const toolkit::Widget& widget) {
    return std::pair{widget.LocalToRoot({0, 0}).x,
                     widget.LocalToRoot({widget.ActualSize().x, 0}).x};
  };
  for (const std::string_view at : {"heroHole1", "heroHole2", "heroHole3", "dragonIcon"}) {
    const auto& place = game.Find<toolkit::Component>(std::string(at));
    const bool hero = at != "dragonIcon";
    const auto& label = place.GetChild(hero ? "noHeroTxt" : "noDragonTxt");
    ASSERT_TRUE(label.IsVisible()) << at;
    // The picture of an empty place is the slot under the plus; the icon takes its size.
    const auto [left, right] = across(place.GetChild(hero ? "heroIcon" : "dragonIcon"));
    EXPECT_GT(right - left, 50) << at;
    const toolkit::Widget& band = place.GetChild("nameBack");
    for (const toolkit::Widget* part : {&label, &band}) {
      const auto [partLeft, partRight] = across(*part);
      EXPECT_GE(partLeft, left - 0.5f) << at << " " << part->Name();
      EXPECT_LE(partRight, right + 0.5f) << at << " " << part->Name();
    }
  }
}

// A place that held a hero or the dragon hides its name and band; emptied again, by the picker's
// clearing or the dragon's cross, it shows its label on its band as it did at first.
TEST_P(Arena, AnEmptiedPlaceShowsItsLabelOnItsBandAgain) {
  EnterTheArena();
  game.Tap("setDefenceBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
  const auto line = GetOpenedView<arena::ChallengeView>();
  ASSERT_TRUE(line);
  game.Tap("heroHole1");
  game.Tap("quickChooseButton");  // the picker's quick pick
  game.Tap("sureButton");
  game.Tap("dragonIcon");
  game.Tap("quickChooseButton");
  game.Tap("sureButton");
  ASSERT_GT(line->DragonChosen(), 0);
  // A hidden band is not found on the screen, so the places are taken from the screen's layout.
  const auto place = [&](const std::string& at) -> const toolkit::Component& {
    return line->GetUI().GetChild(at).As<toolkit::Component>();
  };
  const std::vector<std::string> places{"heroHole1", "heroHole2", "heroHole3", "dragonIcon"};
  for (const std::string& at : places) {
    ASSERT_FALSE(place(at).GetChild("nameBack").IsVisible()) << at;
  }

  game.Tap("heroHole1");
  game.Tap("quickChooseButton");  // now clears the heroes chosen
  game.Tap("sureButton");
  game.Tap("dragonIcon/clearButton");
  ASSERT_EQ(line->DragonChosen(), 0);
  for (const std::string& at : places) {
    EXPECT_TRUE(place(at).GetChild(at == "dragonIcon" ? "noDragonTxt" : "noHeroTxt").IsVisible())
        << at;
    EXPECT_TRUE(place(at).GetChild("nameBack").IsVisible()) << at;
  }
}

// The defence's confirmation is answered by its buttons: a tap on the dim screen beside it closes
// neither it nor the defence screen under it.
TEST_P(Arena, ATapBesideTheDefencesConfirmationLeavesItAndTheDefenceOpen) {
  EnterTheArena();
  game.Tap("setDefenceBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
  game.Tap("quickChooseButton");
  game.Tap("btnMarch");
  ASSERT_TRUE(game.Has("yesBtn"));
  game.TapAt({4, 4});
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::ChallengeView));
  EXPECT_TRUE(game.Has("yesBtn"));
  game.Tap("yesBtn");
  game.WaitUntil([&] { return !game.IsOpen(ViewId::ChallengeView); }, "the defence to be set");
  EXPECT_GT(Rank(), 0);
  EXPECT_TRUE(game.IsOpen(ViewId::ArenaMainView));
}

// A lord who has never fought in the arena has nothing in his battle log; his first challenge is
// its first fight, against the rival he chose, and replays.
TEST_P(Arena, TheBattleLogHoldsOnlyTheFightsThatTheLordFoughtAndReplaysThem) {
  EnterTheArena();
  EXPECT_FALSE(game.Has("recordTip"));
  game.Tap("recordBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ArenaRecordView));
  game.Wait(0.5f);
  EXPECT_FALSE(game.Has("recordList/0"));
  game.Tap("closeButton");

  auto main = GetOpenedView<arena::ArenaMainView>();
  ASSERT_TRUE(main && main->OpenData());
  const std::string rival = main->OpenData()->opponents.at(0)->userName;
  game.Tap("enemyList/0/fightBtn");
  game.Tap("btnMarch");
  WatchTheBattle();
  game.Tap("recordBtn");
  game.WaitUntil([&] { return game.Has("recordList/0/detailBtn"); }, "the battle log");
  EXPECT_EQ(game.Find<toolkit::List>("recordList").NumItems(), 1);
  game.See(rival);
  game.Tap("recordList/0/detailBtn");
  game.WaitForScene(kWarScene);
  game.Wait(2);
  game.Tap("exitButton");
  game.WaitUntil([&] { return game.IsOpen(ViewId::ChallengeResultView); }, "the replay's result");
  // The first fight took the lord's first place: the log counts no climb, and the replay's result
  // tells of none.
  EXPECT_FALSE(game.Has("rankUpTitle"));
  EXPECT_FALSE(game.Has("rankUpValue"));
  EXPECT_FALSE(game.Has("rankNotUpTip1")) << "nor that it stayed";
  game.Tap("closeButton");
  game.WaitForScene(kCityScene);
  game.Wait(1);
  EXPECT_TRUE(game.IsOpen(ViewId::ArenaRecordView));
  EXPECT_TRUE(game.IsOpen(ViewId::ArenaMainView));
}

// The soldiers' models on one side of the battle field: "self", the lord's, or "enemy".
std::vector<std::string> SoldiersOf(std::string_view side) {
  std::vector<std::string> models;
  const auto root = engine::Scenes::Find(side);
  if (!root) return models;
  for (const engine::Node* slot : root->Children()) {
    for (const engine::Node* model : slot->Children()) {
      if (model->name.find("_L") != std::string::npos) models.push_back(model->name);
    }
  }
  return models;
}

void ExpectTheLordInBlue(const char* battle) {
  const auto own = SoldiersOf("self"), other = SoldiersOf("enemy");
  ASSERT_FALSE(own.empty()) << battle;
  ASSERT_FALSE(other.empty()) << battle;
  for (const auto& model : own) EXPECT_THAT(model, testing::EndsWith("_L_blue")) << battle;
  for (const auto& model : other)
    EXPECT_THAT(model, testing::Not(testing::EndsWith("_blue"))) << battle;
}

// As in the campaign, the lord's soldiers wear blue and the other side's red, whether he attacks
// or a rival attacks his defence.
TEST_P(Arena, TheLordsOwnSoldiersWearBlueAttackingAndDefending) {
  EnterTheArena();
  SetADefence();
  auto main = GetOpenedView<arena::ArenaMainView>();
  ASSERT_TRUE(main && main->OpenData());
  const std::string rival = main->OpenData()->opponents.at(0)->userName;
  game.Tap("enemyList/0/fightBtn");
  game.Tap("btnMarch");
  game.WaitForScene(kWarScene);
  game.Wait(1);
  ExpectTheLordInBlue("his challenge");
  game.Tap("exitButton");
  game.WaitUntil([&] { return game.IsOpen(ViewId::ChallengeResultView); }, "the result");
  game.Tap("closeButton");
  game.WaitForScene(kCityScene);
  game.Wait(1);

  game.server->Edit(
      [&](sandbox::Player& player) { EXPECT_TRUE(player.ActNow(rival, "arena-challenge")); });
  game.Wait(0.5f);
  game.Tap("recordBtn");
  game.WaitUntil([&] { return game.Has("recordList/1/detailBtn"); }, "both fights in the log");
  game.Tap("recordList/0/detailBtn");  // the newest: the rival's attack on the defence
  game.WaitForScene(kWarScene);
  game.Wait(1);
  ExpectTheLordInBlue("the replay of his defence");
}

// A boost costs diamonds: its Activate asks first, as the player's settings say of every spend, and
// only a yes buys it.
TEST_P(Arena, ABoostIsBoughtOnlyOnceThePlayerHasSaidYesToItsPrice) {
  EnterTheArena();
  game.Tap("type1");
  game.Wait(0.5f);
  game.Tap("buffList/0");
  ASSERT_TRUE(game.IsOpen(ViewId::BuffGoodsListView));
  const int64_t diamonds = Data::User()->diamond;
  game.Tap("goodsList/0/activeButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.Has("yesBtn")) << "no question before the diamonds are spent";
  if (const char* folder = std::getenv("TORVANE_SHOTS")) {
    game.Shot(std::string(folder) + "/arena-boost-confirm-" + GetParam() + ".png");
  }
  EXPECT_TRUE(
      game.server->Received<proto::BuyColosseumBoostReq>(MsgId::ID_BUY_COLOSSEUM_BOOST).empty());
  game.Tap("noBtn");
  game.Wait(0.5f);
  EXPECT_EQ(Data::User()->diamond, diamonds);

  game.Tap("goodsList/0/activeButton");
  game.Tap("yesBtn");
  game.WaitUntil([] { return !Data::ColosseumBoosts().empty(); }, "the boost");
  EXPECT_LT(Data::User()->diamond, diamonds);
  game.Wait(0.5f);
  if (const char* folder = std::getenv("TORVANE_SHOTS")) {
    game.Shot(std::string(folder) + "/arena-boosts-" + GetParam() + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Arena, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
