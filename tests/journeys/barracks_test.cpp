/*
 * Plays the barracks through a running game: tests tap widgets or send commands, then check the
 * open views, the client's Data and the requests the server received. State also flows the other
 * way: a test edits the player's records on the sandbox server and waits a moment before reading
 * the client. The base fixture opens the screen and reads its page, building and soldier counts;
 * two derived fixtures start the same helpers from an Arabic game and from a new player's guided
 * opening. Steps within a test depend on the ones before them, so taps and waits can't be
 * reordered freely.
 */
#include <chrono>
#include <cstdlib>
#include <set>

#include "base/format.h"
#include "config/tables/buildings.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "engine/sound.h"
#include "military/barracks_view.h"
#include "proto/city_records.h"
#include "proto/military_records.h"
#include "proto/soldier.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "toolkit/controller.h"
#include "toolkit/text.h"
#include "ui/param_keys.h"
#include "ui/ports/guide.h"
#include "ui/view.h"
#include "ui/views.h"
#include "ui/widgets/labels.h"

namespace torvane::test {
namespace {

using namespace std::chrono_literals;
using sandbox::Player;

// The soldier id of the batch cases that name a known kind; one with count 5 is greeted, the other
// with count 0 is not.
constexpr char kMilitia[] = "13000001";

class Barracks : public GameTest {
 protected:
  // With no setup given the default game starts; the derived fixtures pass a language or the new
  // player flag through here.
  explicit Barracks(GameSetup setup = {}) : GameTest(std::move(setup)) {}

  // Goes in by the building's own menu, whose text is English, so it suits the English fixtures.
  // ASSERT_TRUE leaves a function with a bare return, which is why this returns void, and a
  // failure ends this helper rather than the test that called it.
  void OpenBarracks() {
    game.TapBuilding("barracks");
    game.TapText("Train");
    ASSERT_TRUE(game.IsOpen(ViewId::BarracksView));
    game.Wait(0.5f);
  }
  // Gives an empty string when the barracks isn't the current view, so a comparison with a page
  // name fails cleanly instead of reading through null.
  std::string Page() {
    const auto view = GetCurrentView<military::BarracksView>();
    return view ? view->UI->stateShow.SelectedPage() : "";
  }
  int64_t BarracksId() { return game.Building("barracks").id; }
  // A soldier the player has no record of counts as zero, which lets before and after counts work
  // for the first batch of a kind.
  int Owned(const std::string& sid) {
    const auto soldier = Data::SoldierBySid(sid);
    return soldier ? soldier->count : 0;
  }
};

TEST_F(Barracks, SoldiersAreTrainedSpedUpAndCollected) {
  OpenBarracks();
  EXPECT_EQ(Page(), "recruit");
  // Copied as a number before the tap, so the check below compares the old stock with the new one.
  const auto food = Data::City()->food;
  game.Tap("recruitButton");
  const auto queue = Data::SoldierRecruitByBuildingId(BarracksId());
  ASSERT_TRUE(queue);
  EXPECT_LT(Data::City()->food, food);
  EXPECT_EQ(Page(), "queue");
  game.See("Training");

  game.Tap("speedButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TrainSpeedView));
  // Taken as a plain number before the goods are used, so the comparison holds whether the client
  // changes the queue record in place or replaces it.
  const int endBefore = queue->stateEndTime;
  game.Tap("goodsList/1/useButton");  // five minutes of training
  // Five minutes are 300 seconds: a batch that was due at 1000 must now be due at 700.
  EXPECT_EQ(Data::SoldierRecruitByBuildingId(BarracksId())->stateEndTime, endBefore - 300);
  const auto diamonds = Data::User()->diamond;
  game.Tap("goodsList/0/buyUseButton");  // the rest, for diamonds
  game.See("to finish the training now?");
  game.TapText("OK");
  game.Wait(1.5f);
  EXPECT_LT(Data::User()->diamond, diamonds);
  EXPECT_FALSE(game.IsOpen(ViewId::TrainSpeedView));
  EXPECT_FALSE(Data::SoldierRecruitByBuildingId(BarracksId()));
  // The lookup by building finds nothing by now, but the queue held since the start of training
  // still tells which soldier it was and how many.
  const int trained = Owned(queue->sid);
  // At least the batch, not exactly it, because the player may have owned soldiers of this kind
  // before.
  EXPECT_GE(trained, queue->count);
  game.See("have joined your army");
}

// While a kind trains, its tab shows the time left where its icon stood, with nothing over it.
TEST_F(Barracks, ATrainingKindsTabShowsItsTimeUncovered) {
  OpenBarracks();
  game.Tap("recruitButton");
  ASSERT_TRUE(Data::SoldierRecruitByBuildingId(BarracksId()));
  game.Wait(0.5f);
  const auto& tab = game.Find<military::UIArmyItem>("infantryButton");
  ASSERT_TRUE(tab.recuitState.Is("training"));
  const auto& time = game.Find<toolkit::Widget>("infantryButton/value");
  const auto& icon = tab.GetChild("icon");
  // A hidden icon can't cover the time, so the positions matter only while it is shown.
  if (icon.IsShown()) {
    const float timeTop = time.LocalToRoot({0, 0}).y, timeBottom = timeTop + time.Height();
    const float iconTop = icon.LocalToRoot({0, 0}).y, iconBottom = iconTop + icon.Height();
    // The two vertical spans may touch but not overlap: an icon at 10-40 passes with a time at
    // 40-60, and one at 10-45 fails.
    EXPECT_TRUE(iconBottom <= timeTop || iconTop >= timeBottom)
        << "icon " << iconTop << "-" << iconBottom << ", time " << timeTop << "-" << timeBottom;
  }
}

// Finishing a batch at once greets the soldiers with a tip and the training sound; a batch that
// names no soldier, or none of a kind we know, gets neither.
TEST_F(Barracks, FinishingABatchAtOnceSoundsOnlyWithItsTip) {
  // Each case differs from the first in one thing: the second has no soldiers in the batch, the
  // third a soldier id that isn't known.
  for (const auto& [sid, count, heard] :
       {std::tuple{std::string(kMilitia), 5, true}, std::tuple{std::string(kMilitia), 0, false},
        std::tuple{std::string("no such soldier"), 5, false}}) {
    SCOPED_TRACE(sid + " x" + std::to_string(count));
    // The batch is put straight into the server's records rather than trained on the screen, so
    // that its soldier and count can be ones the screen would not offer. The lambda hands back the
    // new record's id for the steps below.
    const int64_t id = game.server->Read([&](Player& player) {
      return player
          .Add(proto::SoldierRecruit{.buildingId = BarracksId(),
                                     .sid = sid,
                                     .count = count,
                                     .stateEndTime = player.Now() + 2})
          ->id;
    });
    // The command below names the batch by id, so the client must have received the record first.
    game.WaitUntil([id] { return Data::SoldierRecruitById(id) != nullptr; }, "the batch");
    game.server->AnswerWith(MsgId::ID_COMPLETE_RECRUIT, proto::CommonResp{});
    // Counts the plays of the training sound so far. The history may still hold the sound of an
    // earlier case, so a case is judged by whether the count grew, not by whether the sound is
    // there.
    const auto trained = [] {
      return std::ranges::count(engine::Sound::History(),
                                std::string("Sound/effects/train_soldiers"));
    };
    const auto before = trained();
    SendCommand(CommandType::COMPLETE_RECRUIT, {{kRecruitId, id}});
    game.Wait(0.3f);
    if (game.Has("yesBtn")) game.Tap("yesBtn");
    game.Wait(0.5f);
    EXPECT_EQ(trained() > before, heard);
    // Takes this batch out by hand, so that the next case starts with its own batch alone in the
    // same barracks.
    game.server->Edit(
        [id](Player& player) { player.Remove(player.Get<proto::SoldierRecruit>(id)); });
    game.Wait(0.5f);
  }
}

TEST_F(Barracks, ABatchWhoseTimeIsUpIsCollectedFromTheCity) {
  OpenBarracks();
  game.Tap("recruitButton");
  const auto queue = Data::SoldierRecruitByBuildingId(BarracksId());
  ASSERT_TRUE(queue);
  const int before = Owned(queue->sid);
  const int count = queue->count;
  // The whole training time and one second more: a batch from 100 to 160 advances the clock by 61
  // seconds, just past its end.
  game.Advance(std::chrono::seconds(queue->stateEndTime - queue->stateStartTime + 1));
  EXPECT_FALSE(game.IsOpen(ViewId::BarracksView));  // a finished batch closes the screen
  game.TapBuilding("barracks");                     // and is collected by a tap on its barracks
  game.Wait(0.5f);
  EXPECT_EQ(Owned(queue->sid), before + count);
  EXPECT_FALSE(Data::SoldierRecruitByBuildingId(BarracksId()));
}

// The carousel loops, so the row first in view is counted from wherever it has come round to.
// Beside the price of training at once the screen shows the diamonds the player has, and follows
// them.
TEST_F(Barracks, ShowsTheDiamondsThePlayerHasAndFollowsThem) {
  OpenBarracks();
  ASSERT_TRUE(game.Has("Military/diamondLabel"));
  // The reference is kept across the server's edit, so the check at the end shows that this same
  // label followed the change without the screen being opened again.
  const auto& label = game.Find<UIDiamondLabel>("Military/diamondLabel");
  EXPECT_EQ(label.number.LongNumber(), Data::User()->diamond);
  game.server->Edit([](Player& player) { player.One<proto::User>()->diamond = 4321; });
  game.Wait(1.5f);
  EXPECT_EQ(label.number.LongNumber(), 4321);
}

TEST_F(Barracks, AKindsChosenSoldierIsKeptWhileAnotherKindIsShown) {
  OpenBarracks();
  for (int step = 0; step < 3; ++step) {
    game.Tap("rightArrow");
    game.Wait(0.5f);
  }
  const std::string chosen = game.Find<toolkit::Text>("soldierName").GetText();
  game.Tap("cavalryButton");
  game.Wait(0.5f);
  // Makes sure the other kind really showed another soldier; without it the last check could pass
  // on a screen that never changed.
  EXPECT_NE(game.Find<toolkit::Text>("soldierName").GetText(), chosen);
  game.Tap("infantryButton");
  game.Wait(0.5f);
  EXPECT_EQ(game.Find<toolkit::Text>("soldierName").GetText(), chosen);
}

TEST_F(Barracks, IdleSoldiersAreDismissedFromTheirDetail) {
  OpenBarracks();
  // Despite its name this holds the soldier's shown name, not an id.
  const std::string sid = GetCurrentView<military::BarracksView>()->UI->soldierName.GetText();
  game.server->Edit([](Player& player) {
    // Finds the soldier by its name in the config table and sets its count to 50, so there are
    // idle ones to send home.
    for (const auto& row : player.Table<config::Soldier>()) {
      if (row->Name == "Man-at-Arms") player.Ensure(&proto::Soldier::sid, row->Id)->count = 50;
    }
  });
  // The screen must be showing the same soldier that was just given the 50, or the detail opened
  // next would be of another kind.
  ASSERT_EQ(sid, "Man-at-Arms");
  game.Tap("detailButton");
  ASSERT_TRUE(game.IsOpen(ViewId::SoldierDetailView));
  game.Tap("dissmionButton");
  game.See("Choose an amount first.");
  game.Tap("SoldierDetail/numberSlider/addButton");
  game.Tap("dissmionButton");
  game.See("Send 1 soldier home?");
  game.TapText("OK");
  const auto sent = game.server->Received<proto::DismissSoldierReq>(MsgId::ID_DISMISS_SOLDIER);
  // Exactly one request: the first tap, made with no amount chosen, must have sent nothing.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.back().number, 1);
  game.Tap("SoldierDetail/closeButton");
  EXPECT_TRUE(game.Find("soldierList").IsVisible());  // the carousel comes back
}

TEST_F(Barracks, TheArmyButtonCountsTheIdleSoldiersByKind) {
  OpenBarracks();
  int total = 0;
  std::set<std::string> kinds;
  for (const auto& soldier : Data::Soldiers()) {
    // A record can remain with a count of zero; such a kind must not add to the number of rows
    // expected below.
    if (soldier->count < 1) continue;
    total += soldier->count;
    kinds.insert(soldier->sid);
  }
  ASSERT_GT(total, 0);
  game.Tap("armysButton");
  game.See("Soldiers: " + GameUtils::FormatThousandNumber(total));
  // Rows count from zero, so with 3 kinds the row soldierList/2 must exist.
  EXPECT_TRUE(game.Has(Format("soldierList/{0}", kinds.size() - 1)));
  // Where the journeys may leave their pictures, for a developer to look at.
  if (const char* folder = std::getenv("TORVANE_SHOTS"))
    game.Shot(Format("{0}/army-popup.png", folder));
}

class BarracksInArabic : public Barracks {
 protected:
  BarracksInArabic() : Barracks({.language = "ar"}) {}
};

TEST_F(BarracksInArabic, TrainsAndNamesTheBatchInArabic) {
  // Opened directly by building id, since OpenBarracks looks for the English word on the menu.
  game.Open(ViewId::BarracksView, {{kBuildingId, BarracksId()}});
  game.Wait(0.5f);
  game.See("الثكنة");
  game.Tap("recruitButton");
  ASSERT_TRUE(Data::SoldierRecruitByBuildingId(BarracksId()));
  game.See("جارٍ تدريب");
  game.Tap("redoButton");  // half the resources come back
  game.TapText("موافق");
  game.Wait(0.5f);
  EXPECT_FALSE(Data::SoldierRecruitByBuildingId(BarracksId()));
  EXPECT_EQ(Page(), "recruit");
}

// The count to train against its most, as the costs against the stock, reads with the limit
// first in Arabic: on the left, where the Arabic reader ends.
TEST_F(BarracksInArabic, TheCountToTrainShowsItsMostFirstAsTheCostsDo) {
  game.Open(ViewId::BarracksView, {{kBuildingId, BarracksId()}});
  game.Wait(0.5f);
  game.Tap("numberSlider/reduceButton");
  // Positions are taken in the root's coordinates, so labels with different parents can be
  // compared. The smaller x stands further left.
  const auto left = [this](std::string_view path) { return game.Find(path).LocalToRoot({0, 0}).x; };
  EXPECT_LT(left("numberSlider/maxLabel"), left("numberSlider/numberLabel"))
      << game.Find("numberSlider/maxLabel").GetText();
  EXPECT_LT(left("basicResList/0/needVal"), left("basicResList/0/curVal"));
}

// Starts as a new player, so the guide is running and decides what can be tapped next.
class NewLord : public Barracks {
 protected:
  NewLord() : Barracks({.newPlayer = true}) {}

  std::string Step() { return Find<GuidePort>()->CurrentGuideId(); }
  // Taps the spot the guide points at, then gives it time to move on; the next tap would otherwise
  // land on the old step.
  void TapCircle() {
    game.Tap("circle");
    game.Wait(2);
  }
  void TapDialogAway() {
    game.TapAt({640, 300});
    game.Wait(0.5f);
  }
};

TEST_F(NewLord, IsGuidedThroughTrainingSpeedingUpAndCollectingTheFirstSoldiers) {
  TapDialogAway();
  TapDialogAway();
  game.Wait(2);
  for (int step = 0; step < 3; ++step) TapCircle();  // the plot, the barracks, build
  game.Advance(40s);
  game.Wait(1);
  TapCircle();  // the quest's award
  TapDialogAway();
  game.Wait(2);
  TapCircle();  // the barracks
  ASSERT_EQ(Step(), "0012");
  TapCircle();  // its menu's Train
  ASSERT_TRUE(game.IsOpen(ViewId::BarracksView));
  ASSERT_EQ(Step(), "0013");
  TapCircle();  // train
  ASSERT_TRUE(Data::SoldierRecruitByBuildingId(BarracksId()));
  ASSERT_EQ(Step(), "0014");
  TapCircle();  // speed up
  ASSERT_TRUE(game.IsOpen(ViewId::TrainSpeedView));
  ASSERT_EQ(Step(), "0015");
  // Fetched before the speed-up ends the batch, because its soldier and count are needed after the
  // record is gone.
  const auto queue = Data::SoldierRecruitByBuildingId(BarracksId());
  TapCircle();  // the first speed-up goods
  EXPECT_NE(Step(), "0015");
  EXPECT_FALSE(game.IsOpen(ViewId::TrainSpeedView));
  EXPECT_FALSE(game.IsOpen(ViewId::BarracksView));
  game.Wait(2);
  ASSERT_EQ(Step(), "0016");
  TapCircle();  // the quest's award
  EXPECT_GE(Owned(queue->sid), queue->count);
  // Only the first three characters are compared, so 0020 to 0029 all pass: the guide must have
  // reached that group of steps, not one exact step.
  EXPECT_EQ(Step().substr(0, 3), "002");
}

}  // namespace
}  // namespace torvane::test
