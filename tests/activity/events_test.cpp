/*
 * Checks the event pages, their widgets and the routing to them against the sample configuration
 * and a sandbox server. Some tests create a single widget, fill it through Init and read its
 * labels and controls; others open a whole view, tap through it and look at the messages, the data
 * store or the requests that the server received. Tests that need special rows override a
 * configuration table before the widget or view reads it. Many fill the same widget several times
 * in a row, so they also check that nothing of the earlier content stays behind.
 */
#include <limits>

#include "activity/calendar_view.h"
#include "activity/event_pages.h"
#include "activity/event_top_content.h"
#include "activity/point_award_view.h"
#include "activity/point_widgets.h"
#include "activity/rank_views.h"
#include "activity/seven_day_view.h"
#include "activity/special_event_view.h"
#include "config/tables/events.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/rank.h"
#include "rules/activity_common.h"
#include "rules/things.h"
#include "sandbox/features/events.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "toolkit/packages.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"
#include "ui/views.h"

namespace torvane::activity {
namespace {

using Hub = test::GameTest;
using enum proto::CommonEvent::EventState;

// The great chest tells what it holds for sure, a thing listed twice once with both counts, and
// what it may hold only when it may hold something.
TEST_F(Hub, TheGreatChestListsItsSureThingsOnceAndItsChancesOnlyIfItHasAny) {
  auto& pop = toolkit::Create<UISevenDayRewardPop>(RunOwner());
  pop.Init(*Config::EventTargetChestAwardHashList()["80000030"][0]);
  // The count is asserted because the check on child 1 below needs a second row to exist.
  ASSERT_EQ(pop.rewardList.NumItems(), 2);
  EXPECT_EQ(pop.maybeRewardList.NumItems(), 2);
  EXPECT_THAT(pop.rewardList.GetChildAt(1).As<UIChestRewardItem>().numberLabel.GetText(),
              testing::HasSubstr("10"));
  EXPECT_TRUE(pop.maybeDescLabel.IsVisible());

  // The same pop is filled again with a chest that has no chances. The label and the list that the
  // first chest left visible must now be hidden, so this order of the two chests matters.
  pop.Init(*Config::EventTargetChestAwardHashList()["80000008"][0]);
  EXPECT_TRUE(pop.descLabel.IsVisible());
  EXPECT_FALSE(pop.maybeDescLabel.IsVisible());
  EXPECT_FALSE(pop.maybeRewardList.IsVisible());
}

// A special award counts resources short and other things in full.
TEST_F(Hub, ASpecialAwardCountsResourcesShortAndGoodsInFull) {
  auto& row = toolkit::Create<UISpecialRewardItem>(RunOwner());
  EventAwardData award{.eid = Config::EventIds().CastleFundEventId, .awardId = "10"};
  // The same amount is given for both things, so the difference between "x12500" and the short
  // form of 12.5K can come only from the kind of thing.
  award.AddThingInfo("30010002", 12500);
  award.AddThingInfo("31000001", 12500);
  row.Init(award, "");
  ASSERT_EQ(row.rewardList.NumItems(), 2);
  EXPECT_EQ(row.rewardList.GetChildAt(0).GetText(), "x12500");
  EXPECT_EQ(row.rewardList.GetChildAt(1).GetText(), GameUtils::FormatPlus("12.5K"));
}

// A castle fund row and a threshold row count what is reached against what is asked, the asked
// first in Arabic.
TEST_F(Hub, ARowsProgressReadsWithWhatIsAskedFirstInArabic) {
  sample::Override("Event", R"({"plain": {"type": "point"}})");
  sample::Override("EventPointAward", R"({"k": [
    {"castleLevel": 0, "point": 2000, "thingIds": "", "numbers": ""}]})");
  auto& fund = toolkit::Create<UISpecialRewardItem>(RunOwner());
  auto& threshold = toolkit::Create<UIScoreRewardItem>(RunOwner());
  // Lays the label's text out in the current language's direction and returns the characters as
  // they stand on screen. The raw text alone would not tell which number the player sees first.
  const auto shown = [](const toolkit::RichText& label) {
    return toolkit::TextLayout(label.GetText(), {.markup = true, .rightToLeft = IsZhongdong()})
        .ShownOrder();
  };
  // Fills both rows anew. It runs once per language, because the labels have to be built again
  // after the language changes.
  const auto fill = [&] {
    fund.Init({.eid = Config::EventIds().CastleFundEventId, .awardId = "30"}, "");
    threshold.InitWithAward(*Config::EventPointAwardHashList()["k"][0],
                            *Config::EventHash()["plain"], true, 1500, 900, std::nullopt);
  };
  fill();
  const std::string reached = shown(fund.currentLabel);
  // Only the asked level, 30, is fixed here, as it comes from the award's id. The reached level is
  // whatever the sample holds, so it is kept for the comparison in Arabic.
  EXPECT_TRUE(reached.ends_with("/30")) << reached;
  EXPECT_EQ(shown(threshold.currentLabel), "1,500/2,000");
  Inst<LocaleManager>().SetLanguage("ar");
  fill();
  // The part before the slash is the reached level. If English shows "12/30", Arabic has to show
  // "30/12".
  EXPECT_EQ(shown(fund.currentLabel), "30/" + reached.substr(0, reached.find('/')));
  EXPECT_EQ(shown(threshold.currentLabel), "2,000/1,500");
  // Back to English, in which other tests expect their texts. The checks above are EXPECTs, which
  // do not leave the test, so this line is reached even after one of them fails.
  Inst<LocaleManager>().SetLanguage("en");
}

// The ids with a page of their own are tried first in the table, then events that go by their
// type. The state matters too: an upcoming clash only informs, while a started one opens the
// kingdom page. The union fest changes its page between upcoming and ended but claims in both.
TEST_F(Hub, EachEventGoesToItsPageByIdThenByType) {
  const auto& ids = Config::EventIds();
  struct Case {
    std::string eid;
    proto::CommonEvent::EventState state;
    ViewId view;
    bool claims;
  };
  const Case cases[] = {
      {ids.OneOnOneClashId, STATE_UPCOMING, ViewId::TextActivityView, false},
      {ids.OneOnOneClashId, STATE_START, ViewId::KingdomActivityView, false},
      {ids.UnionFestId, STATE_UPCOMING, ViewId::TextActivityView, true},
      {ids.UnionFestId, STATE_END, ViewId::UnionMobilizeView, true},
      {ids.EmperorOfWorldId, STATE_START, ViewId::ReignWorldActivityView, false},
      {ids.LikeUsId, STATE_START, ViewId::LikeMeActivityView, false},
      {ids.EndlessTrialId, STATE_START, ViewId::TrailActivityView, true},
      {ids.PoolPartyId, STATE_START, ViewId::PoolPartyActivityView, false},
      {ids.ChristmasSnowmanId, STATE_START, ViewId::SnowmanActivityView, false},
      {ids.ChristmasCalendarId, STATE_START, ViewId::CalendarActivityView, false},
      {ids.YutuMoonId, STATE_START, ViewId::DragonBoatActivityView, false},
      // By the sample's types: target, point, special, special point, text.
      {"80000008", STATE_START, ViewId::TargetActivityView, true},
      {"80000001", STATE_START, ViewId::PointAwardView, false},
      {"80000004", STATE_START, ViewId::SpecialEventView, true},
      {"80000033", STATE_START, ViewId::PointSpecialAwardView, false},
      {"80000031", STATE_START, ViewId::TextActivityView, false},
      // A target event with day tabs, and a time-limited exchange.
      {"80000030", STATE_START, ViewId::SevenDayActivityView, false},
      {"80000035", STATE_START, ViewId::TimeLimitExchangeView, false},
      // An event without a row informs.
      {"nowhere", STATE_START, ViewId::TextActivityView, false},
  };
  // The id is printed with a failure, and for the view the state as well, since some ids stand in
  // the table twice.
  for (const auto& test : cases) {
    const EventPage page = RouteEvent(test.eid, test.state);
    EXPECT_EQ(page.view, test.view) << test.eid << " " << static_cast<int>(test.state);
    EXPECT_EQ(page.claims, test.claims) << test.eid;
  }
  // A do-it-yourself pack event opens its page while it has packs.
  EXPECT_EQ(RouteEvent(ids.DiyPurchaseId, STATE_START).view, ViewId::SummerFunActivityView);
  // A clash without an instance goes by its type.
  EXPECT_EQ(RouteEvent(ids.OneOnOneClashId, STATE_START, false).view, ViewId::PointAwardView);
}

// Each threshold closes a segment of 100 units, however many points it spans. Points inside a
// segment add their share of it to the segment's start plus 5, and the bar's maximum caps the sum:
// 250 points give 200 + 5 + 50 = 255, while 1000 points stay at 300.
TEST_F(Hub, TheBarIsCutAtTheThresholdsAndFillsFromFiveUnitsIntoASegment) {
  auto& bar = toolkit::Create<UIScoreProgress>(RunOwner());
  struct Case {
    int points;
    double value;
  };
  // Exactly 100 points already count as the start of the second segment, hence 105, whereas the
  // last threshold, 300, has no segment after it and fills the bar.
  for (const auto& [points, value] : {Case{0, 0}, Case{50, 55}, Case{100, 105}, Case{250, 255},
                                      Case{300, 300}, Case{1000, 300}}) {
    bar.InitWithPoints(points, {100, 200, 300}, true);
    EXPECT_DOUBLE_EQ(bar.pb.Value(), value) << points;
    EXPECT_DOUBLE_EQ(bar.pb.Max(), 300);
  }
  // Four dividers and the start; from five thresholds on, the values are abbreviated.
  bar.InitWithPoints(0, {1000, 2000, 25000, 40000}, true);
  // Divider 0 is the start, so divider 3 carries the third threshold. With four thresholds the
  // last divider is number 4 and there is no number 5.
  EXPECT_EQ(bar.GetChild("divider3").GetText(), "25,000");
  EXPECT_FALSE(bar.FindChild("divider5"));
  bar.InitWithPoints(0, {1000, 2000, 25000, 40000, 50000}, true);
  EXPECT_EQ(bar.GetChild("divider3").GetText(), "25K");
  bar.UpdatePoint(45000, {1000, 2000, 25000, 40000, 50000});
  // 45,000 lies halfway between the fourth threshold, 40,000, and the fifth, 50,000. Four full
  // segments make 400, then come the 5 units and half a segment, 50.
  EXPECT_DOUBLE_EQ(bar.pb.Value(), 405 + 50);
}

// Without values, as the events list shows the bar, a divider stands 24 above it; with them, on
// its top line. Its mark sits on the middle of the bar either way.
TEST_F(Hub, ADividerStandsOverTheBarAndItsMarkOnIt) {
  auto& bar = toolkit::Create<UIScoreProgress>(RunOwner());
  // Taken in root coordinates, because the bar and the marks inside the dividers have different
  // parents.
  const float middle = bar.pb.LocalToRoot({0, bar.pb.Height() / 2}).y;
  for (const auto& [values, y] : {std::pair{false, -24.f}, {true, 0.f}}) {
    bar.InitWithPoints(150, {100, 200, 300}, values);
    auto& divider = bar.GetChild("divider1").As<toolkit::Component>();
    EXPECT_FLOAT_EQ(divider.Y(), y) << values;
    const auto mark = divider.FindChild("icon");
    ASSERT_TRUE(mark);
    // The divider itself moves by 24 between the two passes, so its mark has to move back by as
    // much inside it to stay on the bar's middle.
    EXPECT_FLOAT_EQ(mark->LocalToRoot({0, mark->Height() / 2}).y, middle) << values;
  }
}

// Right to left the bar fills from its right end, and each threshold stands where the fill
// reaches it: as far from the right end as it is from the left end left to right.
TEST_F(Hub, RightToLeftTheThresholdsRunFromTheRightAsTheFillDoes) {
  auto& ltr = toolkit::Create<UIScoreProgress>(RunOwner());
  // The flag is on only while the second bar is created. The first was made before it and stays
  // left to right.
  toolkit::Packages::SetMirrored(true);
  auto& rtl = toolkit::Create<UIScoreProgress>(RunOwner());
  // Switched off ahead of the assertions, so that a failing one cannot leave the flag on for the
  // tests that follow.
  toolkit::Packages::SetMirrored(false);
  ASSERT_TRUE(rtl.IsMirrored());
  for (const bool values : {true, false}) {
    ltr.InitWithPoints(150, {100, 200, 300}, values);
    rtl.InitWithPoints(150, {100, 200, 300}, values);
    const float width = ltr.Width();
    // The mirrored position below is worked out from one width, so both bars must have the same.
    ASSERT_EQ(rtl.Width(), width);
    // Four dividers: the start and the three thresholds.
    for (int i = 0; i <= 3; ++i) {
      const std::string name = "divider" + std::to_string(i);
      // Mirrored, a divider at x stands at the width less x, while its height above the bar is
      // unchanged.
      EXPECT_FLOAT_EQ(rtl.GetChild(name).X(), width - ltr.GetChild(name).X()) << name << values;
      EXPECT_FLOAT_EQ(rtl.GetChild(name).Y(), ltr.GetChild(name).Y()) << name << values;
    }
    // The equality above would also hold if all dividers stood at half the width. This makes sure
    // that the first threshold really lies to the left of the start.
    EXPECT_LT(rtl.GetChild("divider1").X(), rtl.GetChild("divider0").X());
  }
}

// In the purchase style points are cents, so 1999 reads as $19.99 and the 1500 reached as 15. A
// thing listed again is dropped with its count: 30010002 comes with 5 and later with 7, and the
// row shows x5, not x12.
TEST_F(Hub, AThresholdRowShowsMoneyInDollarsAndItsThingsOnceEach) {
  sample::Override("Event", R"({"money": {"type": "point", "uiStyle": "purchase"},
    "plain": {"type": "point"}})");
  sample::Override("EventPointAward", R"({"k": [
    {"castleLevel": 0, "point": 1999, "thingIds": "30010002,31000006,30010002", "numbers": "5,12500,7"},
    {"castleLevel": 0, "point": 2000, "thingIds": "", "numbers": ""}]})");
  const auto& rows = Config::EventPointAwardHashList()["k"];
  auto& row = toolkit::Create<UIScoreRewardItem>(RunOwner());
  row.InitWithAward(*rows[0], *Config::EventHash()["money"], true, 1500, 900, std::nullopt);
  EXPECT_TRUE(row.itemType.Is("progress"));
  EXPECT_NE(row.scoreLabel.GetText().find("$19.99"), std::string::npos);
  EXPECT_NE(row.currentLabel.GetText().find("15"), std::string::npos);
  ASSERT_EQ(row.rewardList.NumItems(), 2);
  EXPECT_EQ(row.rewardList.RowAt<UIEventRewardCell>(0).GetText(), "x5");
  EXPECT_EQ(row.rewardList.RowAt<UIEventRewardCell>(1).GetText(), "+12.5K");
  // Used again for a threshold without things, it keeps none of the last one's.
  row.InitWithAward(*rows[1], *Config::EventHash()["plain"], false, 2000, 900, std::nullopt);
  // 2000 points reach the threshold of 2000 exactly, which is enough to finish it.
  EXPECT_TRUE(row.itemType.Is("finish"));
  EXPECT_NE(row.scoreLabel.GetText().find("2,000"), std::string::npos);
  EXPECT_EQ(row.rewardList.NumItems(), 0);
}

// The rows start at castle levels 1, 15 and 22. Level 17 reaches the first two and takes the one
// from 15; level 40 is past the last start and keeps that row; level 0 reaches none and gets
// nothing.
TEST_F(Hub, RankAwardsFollowTheHighestStartLevelThatTheCastleReaches) {
  sample::Override("EventRankAward", R"({"r": [
    {"startCastleLevel": 1, "maxRank": 1, "thingIds": "a", "numbers": "1"},
    {"startCastleLevel": 15, "maxRank": 2, "thingIds": "b", "numbers": "1"},
    {"startCastleLevel": 22, "maxRank": 3, "thingIds": "c", "numbers": "1"}]})");
  // Writes the castle level into the stored event record, from which RankAwardRows takes it, and
  // returns the things of the first row, or an empty text when there is no row.
  const auto awardAt = [](int castle) {
    Data::UserPointEventByEventId(1001, "80000001")->castleLevel = castle;
    const auto rows = RankAwardRows("r", 1001, "80000001", true);
    return rows.empty() ? std::string() : rows.front()->ThingIds;
  };
  EXPECT_EQ(awardAt(17), "b");
  EXPECT_EQ(awardAt(22), "c");
  EXPECT_EQ(awardAt(40), "c");
  EXPECT_EQ(awardAt(1), "a");
  EXPECT_EQ(awardAt(0), "");
  // An empty award key yields no rows, whatever the castle's level.
  EXPECT_TRUE(RankAwardRows("", 1001, "80000001", true).empty());
}

// A tier is given its last rank and the last rank of the tier before it, so it begins one after
// the latter: 10 and 3 make "Rank 4~10". With 5 and 4 both ends are the same, and a single rank is
// named.
TEST_F(Hub, ARankAwardTierNamesItsRanksAndAbbreviatesNoGoods) {
  auto& tier = toolkit::Create<UIRankRewardItem>(RunOwner());
  tier.InitWithAward(1, 0, "30010002", "25000");
  EXPECT_TRUE(tier.rank.Is("1"));
  EXPECT_EQ(tier.rewardList.RowAt<UIEventRewardCell>(0).GetText(), "x25000");
  tier.InitWithAward(10, 3, "31000006", "25000");
  EXPECT_TRUE(tier.rank.Is("more"));
  EXPECT_EQ(tier.rankLabel.GetText(), "Rank 4~10");
  EXPECT_EQ(tier.rewardList.RowAt<UIEventRewardCell>(0).GetText(), "+25K");
  tier.InitWithAward(5, 4, "", "");
  EXPECT_EQ(tier.rankLabel.GetText(), "Rank 5");
  EXPECT_EQ(tier.rewardList.NumItems(), 0);
}

// Three rows for the same kingdom differ only in their king: none, one from kingdom 7 itself, and
// one from kingdom 9. Only the foreign king is written in red.
TEST_F(Hub, AKingdomRowNamesItsKingAndAnAllianceRowHowItMoved) {
  auto& row = toolkit::Create<UIEventRankItem>(RunOwner());
  EventRankInfo kingdoms(RankListType::KINGDOM_LIST);
  kingdoms.rankKingdomList->push_back(MakePtr(proto::RankKingdom{.kingdom = "7", .name = "Oak"}));
  kingdoms.rankKingdomList->push_back(MakePtr(proto::RankKingdom{
      .kingdom = "7", .name = "Oak", .kingKingdom = "7", .kingUid = 5, .kingName = "Ann"}));
  kingdoms.rankKingdomList->push_back(MakePtr(proto::RankKingdom{
      .kingdom = "7", .name = "Oak", .kingKingdom = "9", .kingUid = 6, .kingName = "Bo"}));
  // The same row widget is filled each time, so its click area has to be shown again after the
  // kingless row has hidden it.
  const auto kingdomRow = [&](int index) {
    row.Init(index, RankListType::KINGDOM_LIST, kingdoms, false, 3, std::nullopt, "number");
    return row.pointLabel.GetText();
  };
  EXPECT_EQ(toolkit::StripMarkup(kingdomRow(0)), "None");
  EXPECT_FALSE(row.clickArea.IsVisible()) << "no king, nobody to open";
  EXPECT_THAT(kingdomRow(1), testing::Not(testing::HasSubstr("red")));
  EXPECT_TRUE(row.clickArea.IsVisible());
  EXPECT_THAT(kingdomRow(2), testing::HasSubstr("[color=red]"));
  EXPECT_THAT(toolkit::StripMarkup(kingdomRow(2)), testing::HasSubstr("Bo"));

  EventRankInfo alliances(RankListType::UNION_LIST);
  // The lowest 32-bit value has no positive counterpart in 32 bits. The row must widen it before
  // dropping the sign to show 2147483648.
  for (const int changed : {3, -2, 0, std::numeric_limits<int32_t>::min()}) {
    alliances.rankUnionList->push_back(MakePtr(proto::RankUnion{.unionId = 1, .changed = changed}));
  }
  // The sign picks the control's page and the label shows the bare amount. No change leaves the
  // label empty.
  const std::pair<const char*, const char*> moves[] = {
      {"up", "3"}, {"down", "2"}, {"none", ""}, {"down", "2147483648"}};
  for (int index = 0; index < 4; ++index) {
    row.Init(index, RankListType::UNION_LIST, alliances, false, 4, std::nullopt, "number");
    EXPECT_TRUE(row.changeControl.Is(moves[index].first)) << index;
    EXPECT_EQ(row.changeLabel.GetText(), moves[index].second);
  }
  row.Dispose();
}

// Widths are whole columns of 130: the running events take 1, 4 and 7 of them, the coming one 3.
// With the same first argument, 2, the running event is a column wider than the coming one.
TEST(Calendar, BarsSpanTheirDaysAndShortTitlesAreCut) {
  // Running: ending today, three days on from noon, past the week's end.
  EXPECT_EQ(EventCalendarView::GetDateWidth(0, true, true), 130);
  EXPECT_EQ(EventCalendarView::GetDateWidth(2, true, false), 520);
  EXPECT_EQ(EventCalendarView::GetDateWidth(5, true, false), 910);
  // Coming, from the day after tomorrow for two days.
  EXPECT_EQ(EventCalendarView::GetDateWidth(2, false, false), 390);
  // One column keeps six letters of a Latin title before the dots, and the same title stands whole
  // over two.
  EXPECT_EQ(EventCalendarView::SmallTitle("Gathering", 1, false), "Gather...");
  EXPECT_EQ(EventCalendarView::SmallTitle("Gathering", 2, false), "Gathering");
  // Here four of the six characters stay. The cut has to count characters, not bytes, since each
  // of these takes three bytes in UTF-8.
  EXPECT_EQ(EventCalendarView::SmallTitle("节日快乐活动", 0, true), "节日快乐...");
  // The day comes first in this form, so 7 January reads 07/01; the other form puts the month
  // first.
  EXPECT_EQ(EventCalendarView::DateRange("20260107", "20260109", false), "07/01~09/01");
  EXPECT_EQ(EventCalendarView::DateRange("20260107", "20260109", true), "01月07日---01月09日");
}

// An event with two rows draws its bar from each in the calendar's order, the later start last,
// whatever order the table holds them in.
TEST_F(Hub, TheLaterRowOfAnEventDrawsItsBarLast) {
  // The coming row is listed ahead of the running one, so the table's order and the order of the
  // starts differ. The dates are relative to now, which keeps one row running and the other ahead
  // on whatever day the test is run.
  sample::Override("EventCalendar", sample::ExpandDates(R"([
    {"eventId": "80000026", "startDate": "{today+2}", "endDate": "{today+4}"},
    {"eventId": "80000026", "startDate": "{today-2}", "endDate": "{today+1}"}])",
                                                        GameUtils::NowUTC()));
  game.Open(ViewId::EventCalendarView);
  game.Wait(0.1f);
  const auto view = GetCurrentView<EventCalendarView>();
  ASSERT_TRUE(view);
  const auto bars = view->UI->activityList.Rows<UIActivitybutton>();
  ASSERT_EQ(bars.size(), 2u);
  // Both bars are expected on the same page, although one row's days include today: the coming row
  // is drawn last, and its state is what remains.
  for (const UIActivitybutton* bar : bars) EXPECT_TRUE(bar->selectControl.Is("preparation"));
}

// Follows the training event from the undrawn reel through a refused activation and a draw to the
// running countdown.
TEST_F(Hub, TheTrainingDrawRollsOntoTheServersValuesAndActivationCountsDown) {
  game.Open(ViewId::PointAwardView, {{kEid, std::string("80000027")}, {kEventId, int64_t{1008}}});
  auto& resource = game.Find<UIRandomNum>("resRate");
  // Read before the first roll, while the second label still stands in the middle slot.
  const float middle = resource.resRateLabel2.Y();
  // The reel's labels change places as it rolls: what counts is the one in the middle slot.
  const auto inTheMiddle = [&]() -> const toolkit::Text& {
    for (const toolkit::Text* label :
         {&resource.resRateLabel1, &resource.resRateLabel2, &resource.resRateLabel3}) {
      if (label->Y() == middle) return *label;
    }
    return resource.resRateLabel2;
  };
  EXPECT_EQ(inTheMiddle().GetText(), UIRandomNum::GetColoredStr("?"));
  // Activation before a draw only brings up the message.
  game.Tap("activeBtn");
  game.See("Draw the rates first.");
  game.Tap("randomBtn2");
  // Long enough for the reel to come to rest. While it rolls, no label need stand exactly in the
  // middle slot, and the lookup would fall back to the second label.
  game.Wait(10);
  const auto& log = *Data::CrazyTrainingLog();
  ASSERT_EQ(log.refreshTimes, 1);
  // The middle of the reel holds the last value once the roll is over.
  EXPECT_EQ(inTheMiddle().GetText(),
            UIRandomNum::GetColoredStr(GameUtils::FormatThousandNumber(log.resourceRatio)));
  game.Tap("activeBtn");
  // Once the rates are drawn the same button activates the training, and its end has to lie ahead
  // of the present.
  EXPECT_GT(Data::CrazyTrainingLog()->activeEndTime, GameUtils::NowUTC());
  EXPECT_TRUE(game.Find<toolkit::Widget>("crazyTimeLeft").IsVisible());
}

// Without ways to earn beside them, the rewards take the rules' place as well: they reach from
// one edge of the header to the other.
TEST_F(Hub, APointEventWithoutRulesSpreadsItsRewardsUnderTheWholeHeader) {
  game.Open(ViewId::PointAwardView, {{kEid, std::string("80000032")}, {kEventId, int64_t{1003}}});
  game.Wait(0.1f);
  const auto view = GetCurrentView<PointAwardView>();
  ASSERT_TRUE(view);
  const auto& header = view->UI->backImg;
  const auto& rewards = view->UI->rewardList;
  // Left and right edges are compared separately, each within one unit, so both the place and the
  // width of the rewards are covered.
  EXPECT_NEAR(rewards.X(), header.X(), 1);
  EXPECT_NEAR(rewards.X() + rewards.Width(), header.X() + header.Width(), 1);
}

}  // namespace
}  // namespace torvane::activity

namespace torvane::activity {
namespace {

// The jump without a screen name goes first, because it can only be seen to do nothing while the
// activity view is still open.
TEST_F(Hub, AJumpToTheQuestsClosesEveryViewAndAnOpenViewWithoutAScreenDoesNothing) {
  game.Open(ViewId::ActivityView);
  ActivityCommon::HandleItemJump("OpenView");
  game.Wait(0.3f);
  EXPECT_TRUE(game.IsOpen(ViewId::ActivityView));
  ActivityCommon::HandleItemJump("OpenView-MainQuestView");
  game.Wait(0.3f);
  EXPECT_FALSE(game.IsOpen(ViewId::ActivityView));
  EXPECT_TRUE(game.IsOpen(ViewId::MainQuestView));
}

// The home kingdom in its duel with the neighbours.
class HubInTheClash : public test::GameTest {
 protected:
  // The base class has already built the game here, so its server can take the edit before the
  // test body starts.
  HubInTheClash() { game.server->EditAtLogin(&sandbox::OpenTheClash); }
};

// The kingdoms are already in the login data, so opening the page must send no request for them,
// and both sides must show.
TEST_F(HubInTheClash, ARunningClashWhoseKingdomsCameWithTheLoginAsksForNothing) {
  game.Open(ViewId::KingdomActivityView,
            {{kEid, std::string("80000009")}, {kEventId, int64_t{1006}}});
  EXPECT_TRUE(game.server->Received<proto::GetKingdomClashInfoReq>(MsgId::ID_GET_KINGDOM_CLASH_INFO)
                  .empty());
  EXPECT_TRUE(game.Find<toolkit::Component>("warContent").GetController("sideNumber").Is("2"));
  game.Tap("resultButton");
  game.Tap("rankTypeBtn");
  // The second tap returns to the ranking that was shown first. It is held already, so three taps
  // make only two requests.
  game.Tap("rankTypeBtn");
  // Each flag is asked once a login.
  EXPECT_EQ(game.server
                ->Received<proto::GetKingdomClashRankInfoReq>(MsgId::ID_GET_KINGDOM_CLASH_RANK_INFO)
                .size(),
            2u);
}

// The same button is checked before and after the event ends, so the event's state alone decides
// whether it can be touched.
TEST_F(Hub, TheExploitShopSellsOnlyOnceTheEventIsOver) {
  game.Open(ViewId::ReignExploitView, {{kEid, std::string("80000020")}, {kEventId, int64_t{1007}}});
  EXPECT_FALSE(game.Find<toolkit::Button>("thingList/0/exchangeButton").IsTouchable());
  // The state is changed on the server, and the wait after it lets the client take over the
  // change.
  game.server->Edit([](sandbox::Player& player) {
    player.Get<proto::CommonEvent>(1007)->state = proto::CommonEvent::EventState::STATE_END;
  });
  game.Wait(0.3f);
  // Read before the exchange, so that the check does not depend on how many the sample player
  // owns.
  const int64_t owned = UICommon::GetThingOwnNumber("30020004");
  game.Tap("thingList/0/exchangeButton");
  EXPECT_EQ(UICommon::GetThingOwnNumber("30020004"), owned + 5);
  // The price has been taken off, and the 450 points left are too few for the next row.
  EXPECT_EQ(Data::UserPointEventByEid("80000020")->point, 450);
  game.See("Exchange complete.");
  // The diamonds' row costs more than is left.
  game.Tap("thingList/1/exchangeButton");
  game.See("Not enough exploit points.");
}

}  // namespace
}  // namespace torvane::activity

namespace torvane::activity {
namespace {

// The harvest festival with three target chests.
std::shared_ptr<const config::TableTexts> WithChests() {
  auto texts = std::make_shared<config::TableTexts>();
  // The sample's tables go in first and the chests after them; the other way round the sample's
  // own chest table could replace these rows.
  for (auto& [name, json] : sample::Texts()->All()) texts->Set(name, std::move(json));
  sample::Override(*texts, "EventTargetChestAward", R"({"80000031": [
    {"finishNumber": 3}, {"finishNumber": 6}, {"finishNumber": 9}]})");
  return texts;
}

// The tables are handed over with the game's options, so the server has the chests from its start.
struct Chests : test::GameTest {
  Chests() : GameTest({.server = {.tables = WithChests()}}) {}
};

TEST_F(Chests, TheHeadersChestBarEndsAtTheChestThatTodaysTargetsReach) {
  // Puts the given progress on the server, waits for the client to receive it, and builds a new
  // header from it, returning the length of the filled part.
  const auto fillFor = [&](int finished, const std::string& day) {
    game.server->Edit([&](sandbox::Player& player) {
      // Ensure works by the event's id, so successive calls change one chest record and do not add
      // more.
      auto chest = player.Ensure(&proto::UserTargetChest::eid, std::string("80000031"));
      chest->eventId = 1004;
      chest->finishNumber = finished;
      chest->recordDay = day;
    });
    game.Wait(0.1f);
    auto& header = toolkit::Create<UIEventTopContent>(RunOwner());
    // The size is set before Init, because the chests are spread over the header's width.
    header.SetSize({900, 200});
    header.Init("80000031", 1004, "chestProgress");
    // The fill is a share of the bar, and 824 turns it into a length: a share of about 0.546 is
    // 450, and a full bar is 824.
    return header.chestProgress.pbBar.FillAmount() * 824;
  };
  // Three chests 82 wide over 900: the second's centre lies at 1 + 408 + 41.
  EXPECT_FLOAT_EQ(fillFor(6, ""), 450);
  EXPECT_FLOAT_EQ(fillFor(9, ""), 824);
  // Targets beyond the last chest's 9 leave the bar full.
  EXPECT_FLOAT_EQ(fillFor(12, ""), 824);
  // Yesterday's progress counts for nothing today.
  EXPECT_LT(fillFor(6, "20000101"), 450);
}

// The first header asks for the chest style, but its event has no chests and it falls back to the
// description. Its event is running and counts to the end; the second is still to come and counts
// to the start.
TEST_F(Hub, AHeaderWithoutChestsDescribesTheEventAndCountsDown) {
  auto& header = toolkit::Create<UIEventTopContent>(RunOwner());
  header.Init("80000001", 1001, "chestProgress");
  EXPECT_TRUE(header.style.Is("description"));
  EXPECT_NE(header.timeLabel.GetText().find("Time left"), std::string::npos);
  header.Init("80000031", 1004, "description");
  EXPECT_NE(header.timeLabel.GetText().find("Starts in"), std::string::npos);
}

}  // namespace
}  // namespace torvane::activity
