#include <map>
#include "activity/activity_view.h"
#include "activity/kingdom_views.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "platform/links.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/rank.h"
#include "proto/user_records.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text/markup.h"
#include "ui/views.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Events : test::GameTest, testing::WithParamInterface<const char*> {
  Events() : GameTest({.language = GetParam()}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }

  void OpenHub() {
    game.Tap("activityBtn");
    ASSERT_TRUE(game.IsOpen(ViewId::ActivityView));
  }
  // The list's row of the event, scrolled into view.
  std::string RowOf(std::string_view eid) {
    const auto list = GetCurrentView<activity::ActivityView>();
    const auto& entries = list->Entries();
    const auto entry = std::ranges::find(entries, eid, &activity::SortEvent::EId);
    EXPECT_NE(entry, entries.end()) << eid;
    return "activityList/" + std::to_string(entry - entries.begin());
  }
};

TEST_P(Events, TheHubListsTheRunningEventsInOrderAndOpensEachKindOfPage) {
  OpenHub();
  const auto& entries = GetCurrentView<activity::ActivityView>()->Entries();
  std::vector<std::string> order;
  for (const auto& entry : entries) order.push_back(entry.EId);
  // An award to claim leads, marked; then what is about to start; the strongest lord's ranking
  // has ended; the finished and the not yet announced events are left out; the like-us offer
  // stands among the running ones.
  // The merchants' fair, the moon festival and the calendar have awards to take too, which puts
  // them among the leaders, before what is about to start.
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(order[0], "80000004");
  EXPECT_TRUE(
      game.Find<toolkit::Component>("activityList/0").GetController("textControl").Is("claim"));
  const auto at = [&order](std::string_view eid) {
    return std::ranges::find(order, eid) - order.begin();
  };
  // The seven-day event and the endless trial's shop have something to take as well.
  const auto upcoming = at("80000031");
  for (const char* leader : {"80000034", "80000019", "80000029", "80000030", "80000024"})
    EXPECT_LT(at(leader), upcoming) << leader;
  const auto mark = [this](auto index) {
    return game.Find<toolkit::Component>("activityList/" + std::to_string(index))
        .GetController("textControl")
        .SelectedPage();
  };
  for (auto i = 0; i < upcoming; ++i) EXPECT_NE(mark(i), "none") << order[i];
  EXPECT_EQ(mark(upcoming), "none");
  EXPECT_EQ(std::ranges::count(order, "80000003"), 0);
  EXPECT_EQ(std::ranges::count(order, "80000013"), 0);
  EXPECT_EQ(std::ranges::count(order, "facebookLike"), 1);
  EXPECT_LT(std::ranges::find(order, "80000001"), std::ranges::find(order, "80000026"));

  const std::pair<const char*, ViewId> pages[] = {
      {"80000031", ViewId::TextActivityView},    {"80000023", ViewId::LikeMeActivityView},
      {"80000001", ViewId::PointAwardView},      {"80000033", ViewId::PointSpecialAwardView},
      {"80000009", ViewId::KingdomActivityView}, {"80000020", ViewId::ReignWorldActivityView},
  };
  for (const auto& [eid, view] : pages) {
    if (!IsViewRegistered(view)) continue;
    game.Tap(RowOf(eid));
    EXPECT_TRUE(game.IsOpen(view)) << eid;
    game.Tap("closeButton");
  }
  game.Tap("eventCalendarbutton");
  EXPECT_TRUE(game.IsOpen(ViewId::EventCalendarView));
}

// What the next award still needs says what it counts: points, or the price of a top-up.
TEST_P(Events, AnEntrysNextAwardSaysWhatItNeeds) {
  OpenHub();
  const struct {
    const char* eid;
    const char* page;
    const char* caption;
    const char* arabicCaption;
  } cases[] = {{"80000001", "points", "Points to the next reward", "النقاط حتى المكافأة التالية"},
               {"80000032", "price", "To the next reward", "حتى المكافأة التالية"}};
  for (const auto& [eid, page, caption, arabicCaption] : cases) {
    const std::string row = RowOf(eid);
    const auto& entry = game.Find<toolkit::Component>(row);
    ASSERT_TRUE(game.Find<toolkit::Widget>(row + "/nextPointGp").IsShown()) << eid;
    EXPECT_TRUE(entry.GetController("needUnit").Is(page)) << eid;
    EXPECT_EQ(game.Find<toolkit::Text>(row + "/nextDesc").GetText(),
              English() ? caption : arabicCaption)
        << eid;
  }
  EXPECT_TRUE(
      game.Find<toolkit::Text>(RowOf("80000032") + "/needPointLabel").GetText().starts_with("$"));
}

// An event about to start counts down to its start as a running one counts down to its end: the
// caption and then the time, in the running one's colour and weight.
TEST_P(Events, AComingEventsStartReadsAsARunningEventsEnd) {
  OpenHub();
  const auto& entries = GetCurrentView<activity::ActivityView>()->Entries();
  const auto coming = std::ranges::find(entries, "80000031", &activity::SortEvent::EId);
  ASSERT_NE(coming, entries.end());
  game.Find<toolkit::List>("activityList")
      .ScrollToView(static_cast<int>(coming - entries.begin()), false, true);
  game.Wait(0.5f);
  const auto& row = game.Find<activity::UIActivityItem>(RowOf("80000031"));
  ASSERT_TRUE(row.state.Is("coming"));
  const int left = row.stateEndTime - GameUtils::NowUTC();
  const std::string time = GameUtils::FormatLeftTime(left);
  const std::string text = row.leftTimeLabel.GetText();
  EXPECT_EQ(text, LocaleText(LocaleKey::Event_startIn,
                             toolkit::Markup::Size(
                                 20, toolkit::Markup::Bold(toolkit::Markup::Good(time)))));
  EXPECT_TRUE(toolkit::StripMarkup(text).starts_with(English() ? "Starts in " : "تبدأ خلال "))
      << toolkit::StripMarkup(text);
}

// Coming back to the game, as a change of language does, finds every event ending when it did.
TEST_P(Events, AnEventsEndStaysPutWhenThePlayerComesBack) {
  std::map<int64_t, int32_t> ends;
  for (const auto& event : Data::CommonEvents()) ends[event->id] = event->endTime;
  ASSERT_FALSE(ends.empty());
  game.Advance(20min);
  game.Restart();
  for (const auto& event : Data::CommonEvents()) {
    if (event->eid == "80000009") continue;  // the kingdoms' duel, timed by its own rules
    ASSERT_TRUE(ends.contains(event->id)) << event->eid;
    EXPECT_EQ(event->endTime, ends[event->id]) << event->eid;
  }
}

TEST_P(Events, TheMainScreensFeaturedEventOpensItsOwnPage) {
  // Lone Wolf alone has a picture for the main screen, and a weight.
  ASSERT_TRUE(game.Find<toolkit::Widget>("weightActivityBtn").IsVisible());
  game.Tap("weightActivityBtn");
  EXPECT_TRUE(game.IsOpen(ViewId::PointAwardView));
  game.Tap("closeButton");
  game.Tap("activityBtn");
  EXPECT_TRUE(game.IsOpen(ViewId::ActivityView));
}

TEST_P(Events, AnEventThatGoesToTheEndOnceOpenedStaysThereUntilTheGameRestarts) {
  OpenHub();
  game.Tap(RowOf("80000026"));
  game.Tap("closeButton");
  const auto last = [] { return GetCurrentView<activity::ActivityView>()->Entries().back().EId; };
  EXPECT_EQ(last(), "80000026");
  game.Tap("closeButton");
  OpenHub();
  EXPECT_EQ(last(), "80000026");
}

TEST_P(Events, AClaimedAwardClearsItsMarkAndTheEntryLeavesTheLead) {
  OpenHub();
  const auto mark = [this] {
    return game.Find<toolkit::Component>(RowOf("80000004"))
        .GetController("textControl")
        .SelectedPage();
  };
  EXPECT_EQ(mark(), "claim");
  // The nobility awards that the player's rank reaches are taken, as its page would take them.
  game.server->Edit([](sandbox::Player& player) {
    for (const char* rank : {"52000002", "52000004"}) {
      player.Add(proto::EventAwardLog{.eid = "80000004", .awardId = rank, .number = 1});
    }
  });
  game.Wait(0.3f);
  EXPECT_EQ(mark(), "join");
  EXPECT_NE(GetCurrentView<activity::ActivityView>()->Entries().front().EId, "80000004");
}

TEST_P(Events, LikingThePageClaimsTheDiamondsAndTheOfferLeavesTheList) {
  OpenHub();
  const int64_t diamonds = Data::User()->diamond;
  game.Tap(RowOf("facebookLike") + "/gotoButton");
  EXPECT_EQ(Data::User()->diamond, diamonds + 200);
  EXPECT_TRUE(Data::UserFirstLog()->facebookLike);
  EXPECT_THAT(Inst<platform::Links>().Opened(),
              testing::Contains("https://www.facebook.com/torvane"));
  const auto& entries = GetCurrentView<activity::ActivityView>()->Entries();
  EXPECT_EQ(std::ranges::count(entries, "facebookLike", &activity::SortEvent::EId), 0);
}

TEST_P(Events, ARefusedLikeKeepsTheOfferAndSaysWhy) {
  game.server->Refuse(MsgId::ID_GET_FACEBOOK_LIKE_AWARD, RetCode::FAIL);
  OpenHub();
  game.Tap(RowOf("facebookLike") + "/gotoButton");
  EXPECT_FALSE(Data::UserFirstLog()->facebookLike);
  const auto& entries = GetCurrentView<activity::ActivityView>()->Entries();
  EXPECT_EQ(std::ranges::count(entries, "facebookLike", &activity::SortEvent::EId), 1);
}

TEST_P(Events, AnEndedEventsRankingLightsThePlayersOwnRowAmongTheResidents) {
  OpenHub();
  game.Tap(RowOf("80000002"));
  game.Tap("rankButton");
  ASSERT_TRUE(game.IsOpen(ViewId::EventRankView));
  const auto sent =
      game.server->Received<proto::GetEventRankInfoReq>(MsgId::ID_GET_EVENT_RANK_INFO);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().listType, proto::GetEventRankInfoReq::RankListType::PERSON_LIST);
  // Residents and the player, with the player's row lit.
  bool lit = false;
  for (int row = 0; row < 60 && !lit; ++row) {
    const std::string path = "rankList/" + std::to_string(row);
    if (!game.Has(path) && row > 0) game.Wheel("rankList", -2);
    if (!game.Has(path)) continue;
    const auto& item = game.Find<toolkit::Component>(path);
    lit = item.GetController("lineNumber").Is("highlight");
  }
  EXPECT_TRUE(lit);
  if (English()) game.See("My rank:");
  // After the end one answer serves the whole login.
  game.Tap("closeButton");
  game.Tap("rankButton");
  EXPECT_EQ(game.server->Received<proto::GetEventRankInfoReq>(MsgId::ID_GET_EVENT_RANK_INFO).size(),
            1u);
}

TEST_P(Events, ThePointPagesBarReadsTheThresholdsAndItsAwardsOpenFromThere) {
  OpenHub();
  game.Tap(RowOf("80000001"));
  ASSERT_TRUE(game.IsOpen(ViewId::PointAwardView));
  // 250 points against 100, 200, 300, 600 and 1,000: the third segment, half way.
  const auto& bar = game.Find<toolkit::ProgressBar>("scorePb/pb");
  EXPECT_DOUBLE_EQ(bar.Value(), 255);
  EXPECT_DOUBLE_EQ(bar.Max(), 500);
  game.Tap("rankButton");
  EXPECT_TRUE(game.IsOpen(ViewId::RankAwardView));
  if (English()) game.See("Rank 4~10");
}

// After the free draw, a draw costs the diamonds that its button shows beside their picture.
TEST_P(Events, TheCrazyTrainingsPaidDrawShowsItsPriceAndSpendsIt) {
  OpenHub();
  game.Tap(RowOf("80000027"));
  ASSERT_TRUE(game.IsOpen(ViewId::PointAwardView));
  game.Tap("randomBtn2");
  game.Wait(3);
  auto& button = game.Find<toolkit::Button>("randomBtn");
  ASSERT_TRUE(button.IsShown());
  const auto& price = button.GetChild("label");
  const auto& picture = button.GetChild("icon");
  const auto left = [](const toolkit::Widget& widget) { return widget.LocalToRoot({0, 0}).x; };
  const auto right = [](const toolkit::Widget& widget) {
    return widget.LocalToRoot({widget.ActualSize().x, 0}).x;
  };
  // Side by side, the picture first in the reading order.
  if (English()) {
    EXPECT_LE(right(picture), left(price));
  } else {
    EXPECT_LE(right(price), left(picture));
  }
  const int cost = Config::Constants().CrazyTrainingRefreshDiamond;
  EXPECT_EQ(price.GetText(), GameUtils::FormatThousandNumber(cost));
  const std::string diamond = Config::ResourceIds().DiamondId;
  const int64_t diamonds = UICommon::GetThingOwnNumber(diamond);
  const int draws = Data::CrazyTrainingLog()->refreshTimes;
  game.Tap(button);
  game.Wait(3);
  EXPECT_EQ(UICommon::GetThingOwnNumber(diamond), diamonds - cost);
  EXPECT_EQ(Data::CrazyTrainingLog()->refreshTimes, draws + 1);
}

// The clash's results name the leading kingdom as the list of kingdoms does.
TEST_P(Events, TheClashResultsNameTheLeadingKingdomByItsName) {
  OpenHub();
  game.Tap(RowOf("80000009"));
  ASSERT_TRUE(game.IsOpen(ViewId::KingdomActivityView));
  game.Tap("resultButton");
  ASSERT_TRUE(game.IsOpen(ViewId::KingdomRankView));
  game.Wait(0.5f);
  auto& top = game.Find<activity::UIKingdomRankItem>("rankList/0");
  ASSERT_TRUE(top.HaveRank());
  EXPECT_EQ(toolkit::StripMarkup(top.nameLabel.GetText()), "#001 Stormhold");
}

TEST_P(Events, TheStrongestLordsRankingShowsEachRanksAwardAndThePastRankings) {
  OpenHub();
  game.Tap(RowOf("80000026"));
  game.Tap("rankButton");
  ASSERT_TRUE(game.IsOpen(ViewId::LordRankView));
  EXPECT_TRUE(game.Find<toolkit::Component>("rankList/0").GetController("rankState").Is("1"));
  game.Tap("pastRankButton");
  ASSERT_TRUE(game.IsOpen(ViewId::LordPastRankView));
  EXPECT_TRUE(game.Has("rankList/1"));
}

INSTANTIATE_TEST_SUITE_P(Languages, Events, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
