// The list of the troops that are out and a troop's details, reached from the world map's main
// screen, in English and in Arabic.
#include <cstdio>
#include <cstdlib>

#include <gmock/gmock.h>

#include "base/object.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/map_elements.h"
#include "proto/military_records.h"
#include "rules/troops_common.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "ui/confirm.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "world/scene/world_scene_logic.h"
#include "world/views/pure_elements.h"
#include "world/views/troops_queue.h"

namespace torvane {
namespace {

using State = proto::Troops::TroopState;

class TroopsListJourney : public test::WorldJourneyTest {
 protected:
  explicit TroopsListJourney(test::GameSetup setup = {}) : WorldJourneyTest(std::move(setup)) {}

  // Sends a troop from the map to the nearest farm, and returns where the farm is.
  int GatherAFarm() {
    auto& scene = EnterFromTheCity();
    game.Tap("uiSearchBtn");
    game.TapText(FarmWord());
    game.Tap("searchTool/searchBtn");
    game.Wait(1);
    game.Tap("uiSearchBtn");
    int x = 0, y = 0;
    const std::string centre = game.Find<toolkit::Button>("distanceXy").GetText();
    EXPECT_EQ(std::sscanf(centre.c_str(), "X:%d Y:%d", &x, &y), 2);
    // The search lands the camera two tiles from what it found, away from its panel's side.
    const int farm = GameUtils::EncodeLocation(IsZhongdong() ? x - 2 : x + 2, y);
    const auto info = scene.InfoAt(farm);
    EXPECT_TRUE(info && world::As<proto::WorldMine>(*info));
    if (!info) return farm;
    game.TapNode(*scene.ObjectAt(farm));
    game.TapText(CollectWord());
    game.WaitUntil([this] { return game.IsOpen(ViewId::MarchView); }, "the march");
    game.Wait(0.5f);
    game.Tap("btnMarch");
    game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
    return farm;
  }

  virtual std::string FarmWord() const { return "Farm"; }
  virtual std::string CollectWord() const { return "Collect"; }
};

TEST_F(TroopsListJourney, ATroopOutIsListedWithItsFarmItsLoadAndItsDetailsAndIsRecalledFromIt) {
  const int farm = GatherAFarm();
  game.WaitUntil([this] { return game.Has("WorldMain/troopsButton"); }, "the troops button");
  game.Tap("WorldMain/troopsButton");
  game.WaitUntil([this] { return game.IsOpen(ViewId::TroopsInfoView); }, "the troop list");
  game.See(Format("1/{0}", TroopsCommon::MaxTroopQueue()));
  // The card names what stands at the far end, once the server has said.
  game.WaitUntil(
      [this] {
        return game.Find<toolkit::Text>("troopsList/0/targetInfoLabel")
            .GetText()
            .starts_with("Lv.");
      },
      "the farm on the card");
  EXPECT_EQ(game.Find<toolkit::Text>("troopsList/0/targetXyLabel").GetText(),
            "(" + GameUtils::xy2String(farm) + ")");
  EXPECT_TRUE(
      game.Find<toolkit::Text>("troopsList/0/timePb/value").GetText().starts_with("Arrives in"));

  const auto troop = Data::Troopss()[0];
  int soldiers = 0;
  for (const auto& [sid, count] : TroopsCommon::ParseSoldiers(troop->soldiers)) soldiers += count;
  game.Tap("troopsList/0/detailButton");
  game.WaitUntil([this] { return game.IsOpen(ViewId::TroopsDetailView); }, "the troop's details");
  EXPECT_EQ(game.Find<toolkit::Text>("sumTroopsLabel").GetText(),
            GameUtils::FormatThousandNumber(soldiers));
  EXPECT_TRUE(game.Has("soldierList/0"));
  game.Tap("TroopsDetail/closeButton");

  // At the farm the card counts what has been gathered.
  game.WaitUntil([] { return Data::Troopss()[0]->state == State::STATE_STAY; }, "the gathering",
                 120);
  game.WaitUntil([this] { return game.Has("troopsList/0/gatherCarryLabel"); },
                 "the load on the card", 10);
  game.See("Gathering:");
  game.Wait(3);
  game.See("Gathered ");
  game.Tap("troopsList/0/recallButton");
  game.WaitUntil([] { return Data::Troopss()[0]->state == State::STATE_RETURN; }, "the way home");
  game.WaitUntil([this] { return !game.Has("troopsList/0/recallButton"); }, "the recall to go");
  // Home again, no troop is out and the list goes.
  game.WaitUntil([this] { return !game.IsOpen(ViewId::TroopsInfoView); }, "the list to close", 200);
}

// Folded, the strip leaves the troop count on the troops button; the next change of a troop opens
// it again with its rows.
TEST_F(TroopsListJourney, TheFoldedStripShowsTheCountAndOpensAgainWhenATroopChanges) {
  GatherAFarm();
  game.WaitUntil([this] { return game.Has("troopsQueueList/0"); }, "the troop's row");
  // While the march counts down its bar is 5 narrower than laid out.
  auto& bar = game.Find<world::UITroopQueueItem>("troopsQueueList/0").timePb;
  EXPECT_GT(bar.InitSize().x, 50);
  EXPECT_FLOAT_EQ(bar.Width(), bar.InitSize().x - 5);
  auto& tip = game.Find<world::UITroopsBtn>("WorldMain/troopsButton").tip;
  EXPECT_FALSE(tip.IsVisible());
  game.Tap("shrinkButton");
  EXPECT_FALSE(game.Has("troopsQueueList/0"));
  EXPECT_TRUE(tip.IsVisible());
  EXPECT_EQ(tip.GetText(), "1");
  // At the farm the troop stays: the strip opens by itself.
  game.WaitUntil([] { return Data::Troopss()[0]->state == State::STATE_STAY; }, "the gathering",
                 120);
  game.WaitUntil([this] { return game.Has("troopsQueueList/0"); }, "the strip to open", 5);
  EXPECT_FALSE(tip.IsVisible());
}

// A screen that asks what stands on some tiles.
struct Asker : Object {
  std::vector<int32_t> castles;
  int replies = 0;
  int* heard = nullptr;  // outlives the asker, so a reply after its end is still counted
  void Got(const proto::GetPureMapElementsResp& reply) {
    ++replies;
    if (heard) ++*heard;
    for (const auto& castle : reply.worldCastles) castles.push_back(castle->xy);
  }
};

// Two screens that ask what stands on their tiles at once each get their own answer, and one
// that closes first gets nothing.
TEST_F(TroopsListJourney, ScreensAskingAtOnceForTilesEachGetTheirAnswer) {
  EnterFromTheCity();
  Object root;
  auto& own = root.Make<Asker>();
  auto& other = root.Make<Asker>();
  auto& gone = root.Make<Asker>();
  const int32_t city = Data::City()->xy;
  const int32_t elsewhere = GameUtils::EncodeLocation(3, 3);
  auto& elements = Inst<world::PureElements>();
  elements.Request(Data::City()->kingdom, {city}, {&own, &Asker::Got});
  elements.Request(Data::City()->kingdom, {elsewhere}, {&other, &Asker::Got});
  elements.Request(Data::City()->kingdom, {city}, {&gone, &Asker::Got});
  int goneReplies = 0;
  gone.heard = &goneReplies;
  gone.Dispose();
  game.WaitUntil([&] { return own.replies > 0 && other.replies > 0; }, "both answers");
  EXPECT_THAT(own.castles, testing::Contains(city));
  EXPECT_EQ(goneReplies, 0);
  game.Wait(1);
  EXPECT_EQ(own.replies, 1);
  EXPECT_EQ(other.replies, 1);
}

// The reply names no request, so one that comes after its time-out must not be taken for the next
// one's: the next waits for it, and then gets its own. Each next reply comes within its own
// time-out, the frame that carries it included.
TEST_F(TroopsListJourney, ALateReplyIsNotTakenForTheNextRequests) {
  EnterFromTheCity();
  const int32_t city = Data::City()->xy;
  const int32_t elsewhere = GameUtils::EncodeLocation(3, 3);
  auto& elements = Inst<world::PureElements>();
  for (const auto [late, next] : {std::pair{15s, 5s}, {25s, 8s}}) {
    Object root;
    auto& first = root.Make<Asker>();
    auto& second = root.Make<Asker>();
    game.server->Delay(MsgId::ID_GET_PURE_MAP_ELEMENTS, late);
    game.server->Delay(MsgId::ID_GET_PURE_MAP_ELEMENTS, next);
    elements.Request(Data::City()->kingdom, {city}, {&first, &Asker::Got});
    game.Advance(11s);
    elements.Request(Data::City()->kingdom, {elsewhere}, {&second, &Asker::Got});
    game.Advance(late + next);
    EXPECT_EQ(first.replies, 0);
    EXPECT_EQ(second.replies, 1);
    EXPECT_THAT(second.castles, testing::Not(testing::Contains(city)));
  }
}

// A reply that never comes would hold every later request of its kind: within half a minute of
// its sending the player is asked to reconnect, and the new connection brings the answer.
TEST_F(TroopsListJourney, ALostReplyLeadsToTheReconnectPromptAndTheNewConnectionAnswers) {
  EnterFromTheCity();
  Object root;
  auto& first = root.Make<Asker>();
  auto& second = root.Make<Asker>();
  const int32_t city = Data::City()->xy;
  auto& elements = Inst<world::PureElements>();
  game.server->Drop(MsgId::ID_GET_PURE_MAP_ELEMENTS);
  elements.Request(Data::City()->kingdom, {city}, {&first, &Asker::Got});
  game.Advance(11s);
  elements.Request(Data::City()->kingdom, {city}, {&second, &Asker::Got});
  game.Advance(10s);
  EXPECT_FALSE(IsPromptShown(Prompt::Reconnect));
  game.WaitUntil([] { return IsPromptShown(Prompt::Reconnect); }, "the reconnect prompt", 15);
  EXPECT_EQ(second.replies, 0);
  game.See("Error:9");

  game.Tap("yesBtn");
  game.WaitForScene(kCityScene);
  elements.Request(Data::City()->kingdom, {city}, {&second, &Asker::Got});
  game.WaitUntil([&] { return second.replies > 0; }, "the answer on the new connection");
  EXPECT_EQ(first.replies, 0);
  EXPECT_EQ(second.replies, 1);
  EXPECT_THAT(second.castles, testing::Contains(city));
}

class TroopsListJourneyInArabic : public TroopsListJourney {
 protected:
  TroopsListJourneyInArabic() : TroopsListJourney({.language = "ar"}) {}
  std::string FarmWord() const override { return "مزرعة"; }
  std::string CollectWord() const override { return "اجمع"; }
};

TEST_F(TroopsListJourneyInArabic, TheQueueCountReadsTheMostFirst) {
  GatherAFarm();
  game.WaitUntil([this] { return game.Has("WorldMain/troopsButton"); }, "the troops button");
  game.Tap("WorldMain/troopsButton");
  game.WaitUntil([this] { return game.IsOpen(ViewId::TroopsInfoView); }, "the troop list");
  game.See(Format("{0}/1", TroopsCommon::MaxTroopQueue()));
  game.See("يصل بعد");
}

}  // namespace
}  // namespace torvane
