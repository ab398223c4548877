#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/text.h"
#include "config/tables/items.h"
#include "config/tables/jungle.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/loop.h"
#include "engine/rect.h"
#include "jungle/board_panel.h"
#include "jungle/item_data.h"
#include "jungle/jungle_item.h"
#include "jungle/jungle_view.h"
#include "jungle/windows.h"
#include "proto/arena_records.h"
#include "proto/jungle.h"
#include "sandbox/player.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "tests/support/toolkit/picture_pixels.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/controller.h"
#include "toolkit/event.h"
#include "toolkit/root_area.h"
#include "toolkit/text.h"
#include "toolkit/toolkit.h"
#include "ui/dialogs/common_reward_view.h"
#include "ui/scene_names.h"
#include "ui/views.h"

namespace torvane {
namespace {

constexpr std::string_view kFirstDifficulty = "88000001";
constexpr int kDifficulties = 3;  // in the sample tables
constexpr std::string_view kFood = "30010002";

// The row of a cell key in the board's list.
std::string Cell(int key) {
  return "tileList/" + std::to_string((key / 10 - 1) * jungle::kBoardSide + key % 10 - 1);
}

bool IsOpenKey(int key) {
  const auto open = CommaList(Data::JungleRule()->showXys);
  return std::ranges::count(open, std::to_string(key)) > 0;
}

int64_t Goods(std::string_view gid) {
  const auto goods = Data::GoodsByGid(gid);
  return goods ? goods->number : 0;
}

// Every text that shows within a widget.
void ShownTexts(const toolkit::Widget& widget, std::vector<std::string>& into) {
  if (!widget.IsShown()) return;
  if (dynamic_cast<const toolkit::Text*>(&widget) && !widget.GetText().empty()) {
    into.push_back(widget.GetText());
  }
  if (const auto* component = dynamic_cast<const toolkit::Component*>(&widget)) {
    for (const toolkit::Widget* child : component->Children()) ShownTexts(*child, into);
  }
}

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Jungle : test::GameTest, testing::WithParamInterface<const char*> {
  explicit Jungle(std::shared_ptr<const config::TableTexts> tables = {})
      : GameTest({.language = GetParam(), .server = {.tables = std::move(tables)}}) {}

  void EnterFirstDifficulty() {
    game.Tap("menu/jungleBtn");
    ASSERT_TRUE(game.IsOpen(ViewId::JungleView));
    // The difficulties stand in the middle of the screen, in either direction.
    const auto& first = game.Find("diffList/0");
    const auto& last = game.Find("diffList/" + std::to_string(kDifficulties - 1));
    const float left = std::min(first.LocalToRoot({0, 0}).x, last.LocalToRoot({0, 0}).x);
    const float right =
        std::max(first.LocalToRoot({first.Width(), 0}).x, last.LocalToRoot({last.Width(), 0}).x);
    EXPECT_NEAR((left + right) / 2, Inst<engine::Loop>().ScreenSize().x / 2, 2);
    game.Tap("diffList/0");
    ASSERT_TRUE(game.IsOpen(ViewId::JungleDiffView));
    game.Tap("yesBtn");
    game.WaitUntil([] { return Data::JungleRule()->openJid == kFirstDifficulty; }, "the run");
    game.Wait(1);
    EXPECT_FALSE(game.IsOpen(ViewId::JungleDiffView));
    EXPECT_EQ(Data::JungleRule()->floor, 1);
  }

  void TurnOver(int key) {
    game.Tap(Cell(key));
    game.WaitUntil([key] { return IsOpenKey(key); }, "the stone to turn");
    game.Wait(0.5f);
  }

  // The first floor's guard beaten, and the way down beside him turned over.
  void OpenTheWayDown() {
    EnterFirstDifficulty();
    TurnOver(41);
    TurnOver(52);
    game.Tap(Cell(52));
    game.WaitUntil([] { return jungle::ElementAt(*Data::JungleRule(), 52).empty(); }, "the win");
    game.Wait(1.5f);
    TurnOver(53);
  }

  // The vortex on the first floor's third stone.
  void OpenTheSlotGame() {
    EnterFirstDifficulty();
    TurnOver(41);
    TurnOver(31);
    game.Tap(Cell(31));
    game.WaitUntil([this] { return game.IsOpen(ViewId::JungleGameSlotView); }, "the slot game");
  }
};

TEST_P(Jungle, AWonFightClearsTheWayToTheExitAndTheNextFloor) {
  EnterFirstDifficulty();
  TurnOver(41);
  const int64_t food = Goods(kFood);
  game.Tap(Cell(41));
  game.WaitUntil([food] { return Goods(kFood) > food; }, "the cache's things");

  TurnOver(52);
  // The open guard keeps the cells around it from being turned over.
  EXPECT_TRUE(game.Find(Cell(53) + "/wrong").IsVisible());
  game.Tap(Cell(52));
  game.WaitUntil([] { return jungle::ElementAt(*Data::JungleRule(), 52).empty(); }, "the win");
  game.Wait(1.5f);
  EXPECT_FALSE(game.Has(Cell(53) + "/wrong"));

  TurnOver(53);
  // The way down shows, whether or not its vortex can be drawn.
  EXPECT_TRUE(game.Find(Cell(53) + "/typeIcon").IsVisible());
  game.Tap(Cell(53));
  game.WaitUntil([] { return Data::JungleRule()->floor == 2; }, "the next floor", 5);
  game.Wait(1.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::JungleView));
  EXPECT_TRUE(IsOpenKey(51));
  EXPECT_FALSE(IsOpenKey(41));
  // The black fade between the floors has lifted.
  EXPECT_FALSE(game.Has("entergamem"));
}

// A tap on a covered cell turns it and puts the guide's finger away only while the board is on
// top; under another window it does neither.
TEST_P(Jungle, ACoveredCellTappedUnderAWindowLeavesTheGuide) {
  EnterFirstDifficulty();
  auto& board = game.Find<toolkit::Component>("JungleMain");
  auto& finger = board.GetController("isShowFinger");
  auto& cell = game.Find(Cell(41));
  const auto tap = [&cell] {
    toolkit::EventContext click{.sender = &cell, .initiator = &cell};
    cell.onClick.Emit(click);
  };
  finger.Select("true");
  game.OpenAsWindow(ViewId::JungleHealView);
  ASSERT_FALSE(GetCurrentView(ViewId::JungleView));
  tap();
  game.Wait(0.5f);
  EXPECT_TRUE(finger.Is("true"));
  EXPECT_FALSE(IsOpenKey(41));
  game.Back();
  game.Wait(0.5f);
  ASSERT_TRUE(GetCurrentView(ViewId::JungleView));
  tap();
  game.WaitUntil([] { return IsOpenKey(41); }, "the stone to turn");
  EXPECT_TRUE(finger.Is("false"));
}

TEST_P(Jungle, AnOpenedChestShowsWhatItHeldAndBringsIt) {
  OpenTheWayDown();
  TurnOver(43);
  const int64_t food = Goods(kFood);
  // The chest opens where it stands: its opening is placed from the middle of its cell.
  const auto& cell = game.Find<jungle::UIJungleItem>(Cell(43));
  const Vector2 middle = cell.LocalToRoot(cell.ActualSize() * 0.5f);
  const Vector2 from = cell.boxeffect.LocalToRoot({0, 0});
  EXPECT_NEAR(from.x, middle.x, 2);
  EXPECT_NEAR(from.y, middle.y, 2);
  game.Tap(Cell(43));
  game.WaitUntil([this] { return game.IsOpen(ViewId::CommonRewardView); }, "the chest's things");
  game.Wait(1);
  const auto shown = GetCurrentView<CommonRewardView>();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Shown().size(), 2u);
  EXPECT_TRUE(shown->GetUI().IsShown());
  EXPECT_EQ(shown->UI->thingList.NumItems(), 2);
  EXPECT_EQ(Goods(kFood), food + 2);
}

TEST_P(Jungle, ARefusedWayDownLiftsTheFadeFromTheBoard) {
  OpenTheWayDown();
  // The day's run ends on the server before the player goes down.
  game.server->Edit(
      [](sandbox::Player& player) { player.One<proto::JungleRule>()->recordDay = ""; });
  game.Tap(Cell(53));
  game.Wait(3);
  EXPECT_EQ(Data::JungleRule()->floor, 1);
  EXPECT_FALSE(game.Has("entergamem"));
  EXPECT_FALSE(game.Has("entergamemask"));
}

TEST_P(Jungle, TheChosenBuffCardFliesWholeToItsStone) {
  OpenTheWayDown();
  TurnOver(54);
  game.Tap(Cell(54));
  ASSERT_TRUE(game.IsOpen(ViewId::JungleBuffCardView));
  game.Tap("buffcardList/2");
  game.Tap("confirmBtn");
  game.WaitUntil([this] { return game.Has("chosenCard"); }, "the card's flight");
  EXPECT_EQ(game.Find<jungle::UIbuffcarditem>("chosenCard").buffid, "88200003");
  EXPECT_EQ(Data::JungleRule()->buffs, "88200003,1");
  game.Wait(1.5f);
  EXPECT_FALSE(game.Has("chosenCard"));
  EXPECT_TRUE(game.Find("buffGp").IsVisible());
}

TEST_P(Jungle, FearKeysAreFusedFromTheDifficultyThatNeedsThem) {
  game.server->Edit(
      [](sandbox::Player& player) { player.One<proto::JungleRule>()->completeLevel = 2; });
  const std::string& key = Config::GoodsIds().FearKeyId;
  // The sample keeps its fear keys below what the hardest difficulty asks.
  game.server->Edit(
      [&key, held = Goods(key)](sandbox::Player& player) { player.Pay(key, held - 1); });
  game.Tap("menu/jungleBtn");
  game.Tap("diffList/2");
  ASSERT_TRUE(game.IsOpen(ViewId::JungleDiffView));
  EXPECT_EQ(game.Find<toolkit::Label>("keySelect/curValue").GetText(), "1");
  game.Tap("yesBtn");
  EXPECT_TRUE(game.IsOpen(ViewId::JungleDiffView));

  const int64_t shards = Goods("30100041");
  game.Tap("keySelect/mixbutton");
  ASSERT_TRUE(game.IsOpen(ViewId::FuseThingView));
  game.Tap("fuseButton");
  game.WaitUntil([&key] { return Goods(key) == 2; }, "the fused key");
  EXPECT_EQ(Goods("30100041"), shards - 5);
  game.WaitUntil([this] { return !game.IsOpen(ViewId::FuseThingView); }, "the fusion to close");
  // The difficulty's window follows the bag.
  EXPECT_EQ(game.Find<toolkit::Label>("keySelect/curValue").GetText(), "2");
  game.Tap("yesBtn");
  game.WaitUntil([] { return Data::JungleRule()->openJid == "88000003"; }, "the hard run");
  EXPECT_EQ(Goods(key), 0);
}

TEST_P(Jungle, ALostFightIsReplayedFromTheGarrisonBoard) {
  EnterFirstDifficulty();
  TurnOver(41);
  TurnOver(42);
  game.Tap(Cell(42));
  game.WaitUntil([] { return Inst<LocalCache>().roundBattleResultJungleItemData != nullptr; },
                 "the lost fight");
  // The beasts still stand, and the squads came back halved.
  EXPECT_FALSE(jungle::ElementAt(*Data::JungleRule(), 42).empty());
  EXPECT_EQ(Inst<LocalCache>().roundBattleResultJungleItemData->Eid, "88100004");

  // A potion heals the halved squads.
  game.Tap("broad/healButton");
  ASSERT_TRUE(game.IsOpen(ViewId::JungleHealView));
  const int64_t potions = Goods(Config::GoodsIds().HealingPotionId);
  game.Tap("yesBtn");
  game.WaitUntil([potions] { return Goods(Config::GoodsIds().HealingPotionId) < potions; },
                 "the potion");
  EXPECT_EQ(Data::JungleRule()->soldiers, "13000001,1000,13000002,1000,13000003,1000");
  game.Wait(0.5f);
  EXPECT_FALSE(game.Has("broad/healButton"));

  game.Hold(Cell(42), 0.5f);
  game.Wait(0.5f);
  ASSERT_TRUE(game.Find("enemyBoard").IsVisible());
  game.Tap("enemyBoard/recoverdbutton");
  game.WaitForScene(kWarScene);
}

TEST_P(Jungle, TheVortexOpensTheSlotGameWhichPaysOutAndCloses) {
  OpenTheSlotGame();
  const size_t logged = Inst<LocalCache>().jungleRecords.size();
  game.Tap("startBtn");
  game.WaitUntil([this] { return !game.IsOpen(ViewId::JungleGameSlotView); },
                 "the reels to stop and the window to close", 30);
  EXPECT_TRUE(Data::JungleRule()->game.empty());
  // The three reels' things are written to the log.
  EXPECT_GT(Inst<LocalCache>().jungleRecords.size(), logged);
}

TEST_P(Jungle, ARefusedSlotGameStopsItsReels) {
  OpenTheSlotGame();
  // The game has gone by the time the lever is pulled: the server refuses it.
  game.server->Edit([](sandbox::Player& player) { player.One<proto::JungleRule>()->game = ""; });
  game.Tap("startBtn");
  game.Wait(2);
  const auto slot = GetOpenedView<jungle::JungleGameSlotView>();
  ASSERT_TRUE(slot);
  for (int line = 0; line < 3; ++line) EXPECT_FALSE(slot->IsRolling(line)) << line;
}

TEST_P(Jungle, ReelsThatTheAnswerGivesNoThingStopAndTheGameCloses) {
  OpenTheSlotGame();
  const size_t logged = Inst<LocalCache>().jungleRecords.size();
  // The answer names a thing for the first reel only.
  game.server->AnswerWith(MsgId::ID_FINISH_GAME,
                          proto::FinishGameResp{.slotId = {std::string(kFood)}});
  game.Tap("startBtn");
  game.WaitUntil([this] { return !game.IsOpen(ViewId::JungleGameSlotView); },
                 "the reels to stop and the window to close", 30);
  EXPECT_EQ(Inst<LocalCache>().jungleRecords.size(), logged + 1);
}

TEST_P(Jungle, AnAnswerWithMoreThingsThanReelsPaysOutOnTheThree) {
  EnterFirstDifficulty();
  TurnOver(41);
  TurnOver(31);
  game.Tap(Cell(31));
  game.WaitUntil([this] { return game.IsOpen(ViewId::JungleGameSlotView); }, "the slot game");
  const size_t logged = Inst<LocalCache>().jungleRecords.size();
  game.server->AnswerWith(
      MsgId::ID_FINISH_GAME,
      proto::FinishGameResp{.slotId = std::vector<std::string>(4, std::string(kFood))});
  game.Tap("startBtn");
  game.WaitUntil([this] { return !game.IsOpen(ViewId::JungleGameSlotView); },
                 "the reels to stop and the window to close", 30);
  // Three of a kind: one line of the log, for twelve.
  EXPECT_EQ(Inst<LocalCache>().jungleRecords.size(), logged + 1);
}

TEST_P(Jungle, ALostPrisonFightLocksTheBoardForTenSeconds) {
  EnterFirstDifficulty();
  for (const int key : {41, 31, 32, 33}) TurnOver(key);
  // The prison warns before it is fought.
  game.Tap(Cell(33));
  ASSERT_TRUE(game.IsOpen(ViewId::JungleConfirmView));
  game.Tap("confirmBtn");
  game.WaitUntil([] { return Inst<LocalCache>().roundBattleResultJungleItemData != nullptr; },
                 "the lost fight");
  game.Wait(0.5f);
  EXPECT_TRUE(game.Find(Cell(33) + "/clockGp").IsVisible());
  // The shrine's blessing waits, and so do the covered stones.
  EXPECT_FALSE(game.Find(Cell(43)).IsTouchable());
  EXPECT_FALSE(game.Find(Cell(33)).IsTouchable());
  game.Wait(10.5f);
  EXPECT_FALSE(game.Has(Cell(33) + "/clockGp"));
  EXPECT_TRUE(game.Find(Cell(32)).IsTouchable());
  EXPECT_TRUE(game.Find(Cell(32)).IsTouchable());
}

TEST_P(Jungle, TheMagicTowerFellsTheTyrantInTheOpenAndTheBoardKeepsItsPlaces) {
  EnterFirstDifficulty();
  for (const int key : {41, 31, 32, 22, 23, 12}) TurnOver(key);
  std::vector<Vector2> places;
  for (int row = 1; row <= jungle::kBoardSide; ++row) {
    for (int column = 1; column <= jungle::kBoardSide; ++column) {
      places.push_back(game.Find(Cell(row * 10 + column)).LocalToRoot({0, 0}));
    }
  }
  game.Tap(Cell(23));
  game.WaitUntil([this] { return game.IsOpen(ViewId::JungleBossWinView); }, "the tyrant's fall",
                 10);
  EXPECT_TRUE(jungle::ElementAt(*Data::JungleRule(), 12).empty());
  // The spent tower's cell stays where it was, empty, and so does every cell after it.
  EXPECT_FALSE(game.Has(Cell(23) + "/typeIcon"));
  EXPECT_FALSE(game.Find(Cell(23)).IsTouchable());
  size_t i = 0;
  for (int row = 1; row <= jungle::kBoardSide; ++row) {
    for (int column = 1; column <= jungle::kBoardSide; ++column) {
      const auto place = game.Find(Cell(row * 10 + column)).LocalToRoot({0, 0});
      EXPECT_NEAR(place.x, places[i].x, 0.5f) << row * 10 + column;
      EXPECT_NEAR(place.y, places[i].y, 0.5f) << row * 10 + column;
      ++i;
    }
  }
  game.Tap("sureButton");
  game.Wait(1);
  EXPECT_FALSE(game.IsOpen(ViewId::JungleView));
}

// The cannon in the corner fires up its column and fells the raiders there; the log tells of the
// shot once, as a win, whether it fires along a row or a column.
TEST_P(Jungle, TheCannonFellsTheGuardInItsColumnAndTheLogTellsOfOneShot) {
  OpenTheWayDown();
  for (const int key : {54, 55, 45}) TurnOver(key);
  const auto& cannon = *Config::JungleRuleElementHash()["88100010"];
  const auto shots = [&cannon] {
    std::vector<bool> wins;
    for (const auto& line : Inst<LocalCache>().jungleRecords) {
      if (line->Title == cannon.Title) wins.push_back(line->iswin);
    }
    return wins;
  };
  const auto before = shots();
  game.Tap(Cell(55));
  game.WaitUntil([] { return jungle::ElementAt(*Data::JungleRule(), 45).empty(); }, "the shot", 10);
  game.Wait(1.5f);
  auto after = shots();
  after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before.size()));
  EXPECT_EQ(after, std::vector<bool>{true});
}

TEST_P(Jungle, AWonDragonAndAChosenHeroJoinTheArmy) {
  EnterFirstDifficulty();
  for (const int key : {41, 31, 21}) TurnOver(key);
  // The wanderer lends the run a hero.
  game.Tap(Cell(21));
  game.WaitUntil([] { return !Data::JungleRule()->heroes.empty(); }, "the lent hero");
  TurnOver(11);
  game.Tap(Cell(11));
  game.WaitUntil([] { return !Data::JungleRule()->dragons.empty(); }, "the won dragon");
  game.Wait(2);

  game.Tap("heroIcon1");
  game.Wait(0.5f);
  game.Tap("heroList/0/onSelect");
  game.Tap("armBroad/sureButton");
  game.Wait(0.5f);
  const auto& chosen = Inst<LocalCache>().JungleHeroIds;
  ASSERT_FALSE(chosen.empty());
  EXPECT_NE(chosen[0], 0);
  EXPECT_TRUE(game.Find("heroIcon1/heroIcon").IsVisible());

  // The lent dragon is offered with the first negative id.
  game.Tap("broad/dragonIcon");
  game.Wait(0.5f);
  const auto& offer = game.Find<jungle::UIDragonBroad>("dragonBroad").dragonList;
  bool lent = false;
  for (int i = 0; i < offer.NumItems(); ++i) {
    lent = lent || offer.RowAt<jungle::UIMarchChooseItem>(i).dragonId == -1;
  }
  EXPECT_TRUE(lent);
  game.Tap("dragonList/0/onSelect");
  game.Tap("dragonBroad/sureButton");
  game.Wait(0.5f);
  EXPECT_NE(Inst<LocalCache>().JungleDragonId, 0);
  // The chosen dragon's slot tells its level once, as a hero's slot does.
  const auto& picked = game.Find<jungle::UIbroad>("broad");
  std::vector<std::string> shown;
  ShownTexts(picked.dragonIcon, shown);
  const auto dragon = std::ranges::find(picked.FreeDragons(), Inst<LocalCache>().JungleDragonId,
                                        [](const auto& offered) { return offered->id; });
  ASSERT_NE(dragon, picked.FreeDragons().end());
  const auto level = std::to_string((*dragon)->level);
  EXPECT_EQ(std::ranges::count_if(
                shown, [&](const auto& text) { return text.find(level) != std::string::npos; }),
            1)
      << testing::PrintToString(shown);
}

// The army's boards are side panels, and name what they offer in their bars.
TEST_P(Jungle, TheArmysBoardsAreTitled) {
  EnterFirstDifficulty();
  game.Tap("heroIcon1");
  game.Wait(0.5f);
  test::ExpectTitledSidePanel(game, "armBroad/armGp", "windowTitle");
  game.Tap("armBroad/sureButton");
  game.Wait(0.5f);
  game.Tap("broad/dragonIcon");
  game.Wait(0.5f);
  test::ExpectTitledSidePanel(game, "dragonBroad/dragonGp", "windowTitle");
}

// On either screen the hero board stands whole inside the screen, its frame clear of its edges
// and of the floor's buttons above it. It tells how a hero is chosen: his picture shows his
// skills, and his name chooses him.
TEST_P(Jungle, TheHeroBoardStandsWholeOnTheScreenAndTellsHowToChoose) {
  EnterFirstDifficulty();
  for (const Vector2 size : {Vector2{1280, 720}, Vector2{1920, 1080}}) {
    SCOPED_TRACE(size.x);
    Inst<engine::Loop>().SetScreenSize(size);
    game.Wait(0.1f);
    game.Tap("heroIcon1");
    game.Wait(0.5f);
    const engine::Rect board = toolkit::RootArea(game.Find("armBroad/armGp"));
    const toolkit::Widget& root = toolkit::GetRoot();
    EXPECT_GT(board.x, 0);
    EXPECT_GT(board.y, 0);
    EXPECT_LT(board.Right(), root.Width());
    EXPECT_LT(board.Bottom(), root.Height());
    for (const char* button : {"recordButton", "detailButton"}) {
      EXPECT_FALSE(board.Overlaps(toolkit::RootArea(game.Find(button))))
          << "the board lies over " << button;
    }
    // Until a picture shows its skills.
    if (size.x == 1280) {
      EXPECT_EQ(game.Find("armBroad/n15").GetText(),
                GetParam() == std::string_view("ar")
                    ? "انقر اسم البطل لتختاره، وصورته لترى مهاراته."
                    : "Tap a hero's name to choose them, and the picture to see the "
                      "skills.");
    }
    auto& row = game.Find<jungle::UIMarchChooseItem>("heroList/0");
    game.Tap("heroList/0/heroIcon");
    EXPECT_FALSE(row.Selected());
    EXPECT_GT(game.Find<jungle::UIArmBroad>("armBroad").talentList.NumItems(), 0);
    const engine::Rect name = toolkit::RootArea(game.Find("heroList/0/nameLabel"));
    game.TapAt(root.LocalToGlobal(name.Center()));
    EXPECT_TRUE(row.Selected());
    game.TapAt(root.LocalToGlobal(name.Center()));
    EXPECT_FALSE(row.Selected());
    game.Tap("armBroad/sureButton");
    game.Wait(0.5f);
  }
  Inst<engine::Loop>().SetScreenSize({1280, 720});
}

// A locked difficulty only says which one to complete first; that is no success, so its tip
// bears no tick.
TEST_P(Jungle, ALockedDifficultyTellsWhichToCompleteWithoutASuccessMark) {
  game.Tap("menu/jungleBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::JungleView));
  game.Tap("diffList/1");
  EXPECT_FALSE(game.IsOpen(ViewId::JungleDiffView));
  const auto& tip = game.Find<toolkit::Label>("gametips");
  EXPECT_NE(tip.GetText().find(std::string(Config::JungleRuleHash()[kFirstDifficulty]->Title)),
            std::string::npos);
  EXPECT_FALSE(test::PicturePixels(tip.GetIcon()).empty());
  EXPECT_NE(test::PicturePixels(tip.GetIcon()), test::PicturePixels("check"));
}

INSTANTIATE_TEST_SUITE_P(Languages, Jungle, testing::Values("en", "ar"));

// The sample tables with a shrine and a card chest that hold no blessing.
std::shared_ptr<const config::TableTexts> WithoutBlessings() {
  auto texts = std::make_shared<config::TableTexts>();
  for (auto& [name, json] : sample::Texts()->All()) texts->Set(name, std::move(json));
  std::string elements = texts->Get("JungleRuleElement").value();
  for (const char* blessings : {R"("88200001,88200002")", R"("88200001,88200002,88200003")"}) {
    const size_t at = elements.find(blessings);
    EXPECT_NE(at, std::string::npos) << blessings;
    if (at != std::string::npos) elements.replace(at, std::strlen(blessings), R"("")");
  }
  texts->Set("JungleRuleElement", std::move(elements));
  return texts;
}

struct JungleWithoutBlessings : Jungle {
  JungleWithoutBlessings() : Jungle(WithoutBlessings()) {}
};

// There is nothing to pick from: nothing is asked of the server, and the board goes on.
TEST_P(JungleWithoutBlessings, AShrineOrACardChestWithNoneGivesNothingAndTheBoardGoesOn) {
  EnterFirstDifficulty();
  for (const int key : {41, 31, 32}) TurnOver(key);
  game.Tap(Cell(32));
  game.Wait(1);
  TurnOver(52);
  game.Tap(Cell(52));
  game.WaitUntil([] { return jungle::ElementAt(*Data::JungleRule(), 52).empty(); }, "the win");
  game.Wait(1.5f);
  TurnOver(53);
  TurnOver(54);
  game.Tap(Cell(54));
  ASSERT_TRUE(game.IsOpen(ViewId::JungleBuffCardView));
  game.Tap("confirmBtn");
  game.Wait(1);
  EXPECT_FALSE(game.IsOpen(ViewId::JungleBuffCardView));
  EXPECT_TRUE(
      game.server->Received<proto::GetElementAwardReq>(MsgId::ID_GET_ELEMENT_AWARD).empty());
  EXPECT_EQ(Data::JungleRule()->buffs, "");
  EXPECT_TRUE(game.IsOpen(ViewId::JungleView));
  EXPECT_TRUE(game.Find(Cell(32)).IsTouchable());
}

INSTANTIATE_TEST_SUITE_P(Languages, JungleWithoutBlessings, testing::Values("en"));

// The sample tables with a second slot game, of other things, ahead of the one that the run names.
std::shared_ptr<const config::TableTexts> WithAnotherSlotGameFirst() {
  auto texts = std::make_shared<config::TableTexts>();
  for (auto& [name, json] : sample::Texts()->All()) texts->Set(name, std::move(json));
  sample::Override(*texts, "JungleRuleGames", R"({
    "88299999": {"type": "slot", "params": "", "thingIds": "30020003,30020004", "numbers": "1,1"},
    "88300001": {"type": "slot", "params": "", "thingIds": "30010002,31000002,31000001",
      "numbers": "1,1,1"}})");
  return texts;
}

struct JungleWithTwoSlotGames : Jungle {
  JungleWithTwoSlotGames() : Jungle(WithAnotherSlotGameFirst()) {}
};

// The server draws the reels' things from the game that the run names; the first slot game of the
// table would show a strip without them, and the reels could never stop on what was won.
TEST_P(JungleWithTwoSlotGames, TheReelsShowTheThingsOfTheGameThatTheRunNames) {
  OpenTheSlotGame();
  const auto slot = GetOpenedView<jungle::JungleGameSlotView>();
  ASSERT_TRUE(slot);
  const std::string named = Data::JungleRule()->game;
  ASSERT_NE(named, "88299999");
  ASSERT_TRUE(Config::JungleRuleGamesHash().Find("88299999"));
  const auto things = CommaList(Config::JungleRuleGamesHash()[named]->ThingIds);
  for (const auto& id : slot->Strip()) {
    EXPECT_NE(std::ranges::find(things, id), things.end()) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, JungleWithTwoSlotGames, testing::Values("en"));

}  // namespace
}  // namespace torvane
