#include <gmock/gmock.h>

#include "activity/activeness_view.h"
#include "activity/diy_purchase_view.h"
#include "activity/seven_day_view.h"
#include "activity/special_event_view.h"
#include "activity/time_limit_exchange_view.h"
#include "activity/trial_view.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/rect.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/things.h"
#include "tests/support/game/event_journey.h"
#include "tests/support/game/game.h"
#include "toolkit/component.h"
#include "toolkit/text/text_layout.h"
#include "toolkit/widget.h"
#include "ui/views.h"

namespace torvane {
namespace {

struct RewardPages : test::EventJourneyTest {};

TEST_P(RewardPages, ASevenDayTargetIsClaimedOnItsOpenDayAndFillsTheChest) {
  OpenEvent("80000030");
  ASSERT_TRUE(game.IsOpen(ViewId::SevenDayActivityView));
  const auto page = GetCurrentView<activity::SevenDayActivityView>();
  // A day and a half in: the first two days are open, the third is locked.
  EXPECT_EQ(page->NowDay(), 2);
  auto& ui = game.Find<activity::UISevenDayActivity>("SevenDayActivity");
  EXPECT_TRUE(ui.dayTab3.isLock.Is("true"));
  EXPECT_FALSE(ui.dayTab3.IsTouchable());
  // The lock stands beside the day's name, a little apart from it.
  const auto box = [](const toolkit::Widget& widget, float apart = 0) {
    const Vector2 at = widget.LocalToGlobal({0, 0});
    return engine::Rect{at.x - apart, at.y, widget.Width() + 2 * apart, widget.Height()};
  };
  const toolkit::Widget& title = ui.dayTab3.GetChild("title");
  int locks = 0;
  for (const toolkit::Widget* child : ui.dayTab3.Children()) {
    if (!child->IsShown() || child->GetIcon() != "lock") continue;
    ++locks;
    EXPECT_FALSE(box(*child, 3).Overlaps(box(title)));
  }
  EXPECT_EQ(locks, 1);
  EXPECT_TRUE(ui.dayTab1.redState.Is("show"));
  EXPECT_TRUE(ui.boxType.Is("cantopen"));
  game.Shot(Shot("seven_day"));

  const auto first = page->Awards().front().ruleIndex;
  const int64_t food = UICommon::GetThingOwnNumber("30010002");
  // The page's rows; their own lists of things share the name.
  const auto row = [&ui](int index) -> activity::UISevenDayRewardItem& {
    return ui.rewardList.GetChildAt(index).As<activity::UISevenDayRewardItem>();
  };
  game.Tap(row(0).claimButton);
  game.Wait(0.5f);
  EXPECT_EQ(UICommon::GetThingOwnNumber("30010002"), food + 2);
  // The taken target sinks to the end of its category, and the chest counts it.
  EXPECT_EQ(page->Awards().back().ruleIndex, first);
  EXPECT_TRUE(row(1).state.Is("claimed"));
  EXPECT_EQ(ui.countLabel.GetText(), "x5");

  // The second day's category of battles.
  game.Tap("dayTab2");
  game.Tap("cateTab2");
  EXPECT_EQ(page->Awards().size(), 2u);
  EXPECT_TRUE(page->Awards().front().canClaim);
  EXPECT_FALSE(page->Awards().back().canClaim);
  // The chest tells what it holds while the event runs.
  game.Tap("getChest");
  EXPECT_TRUE(game.Find("SevenDayRewardPop").IsShown());
  game.Shot(Shot("seven_day_chest"));
}

TEST_P(RewardPages, BeforeTheStartAReachedTargetOfTheFirstDayReadsAsNotYetClaimable) {
  // The event starts in an hour; the first day's building targets are already reached.
  game.server->EditAtLogin([](sandbox::Player& player) {
    auto event = player.Get<proto::CommonEvent>(1019);
    event->state = proto::CommonEvent::EventState::STATE_UPCOMING;
    event->startTime = player.Now() + 3600;
  });
  game.Restart();
  OpenEvent("80000030");
  ASSERT_TRUE(game.IsOpen(ViewId::SevenDayActivityView));
  auto& ui = game.Find<activity::UISevenDayActivity>("SevenDayActivity");
  EXPECT_TRUE(ui.dayTab1.isLock.Is("true"));
  EXPECT_TRUE(ui.boxType.Is("cantopen"));
  EXPECT_THAT(ui.chestTimeLabel.GetText(), testing::Not(testing::IsEmpty()));
  const auto page = GetCurrentView<activity::SevenDayActivityView>();
  ASSERT_FALSE(page->Awards().empty());
  // The first target asks for two buildings of the three built: reached, but its day is not open.
  auto& row = ui.rewardList.GetChildAt(0).As<activity::UISevenDayRewardItem>();
  EXPECT_FALSE(page->Awards().front().canClaim);
  EXPECT_THAT(row.currentLabel.GetText(), testing::HasSubstr("#df2500"));
  EXPECT_THAT(row.currentLabel.GetText(), testing::Not(testing::HasSubstr("#10aa00")));
  EXPECT_TRUE(row.claimButton.IsGrayed());
  game.Shot(Shot("seven_day_upcoming"));
}

TEST_P(RewardPages, AfterTheSevenDaysTheFullChestOpensAndTheFinalRewardIsTakenOnce) {
  // The event is over and every target was taken.
  game.server->EditAtLogin([](sandbox::Player& player) {
    auto event = player.Get<proto::CommonEvent>(1019);
    event->state = proto::CommonEvent::EventState::STATE_END;
    event->endTime = player.Now() - 60;
    player.Get(&proto::UserTargetChest::eventId, int64_t{1019})->finishNumber = 30;
  });
  game.Restart();
  game.Wait(1);
  game.Shot(Shot("seven_day_ended_hub"));
  OpenEvent("80000030");
  ASSERT_TRUE(game.IsOpen(ViewId::SevenDayActivityView));
  const auto page = GetCurrentView<activity::SevenDayActivityView>();
  auto& ui = game.Find<activity::UISevenDayActivity>("SevenDayActivity");
  EXPECT_TRUE(ui.boxType.Is("canopen"));
  EXPECT_TRUE(page->CanGetFinalHero());
  EXPECT_TRUE(ui.finalHeroButton.IsShown());
  game.Shot(Shot("seven_day_ended"));

  // A target reached before the end is still there to take, as the page shows it.
  ASSERT_TRUE(page->Awards().front().canClaim);
  const auto first = page->Awards().front().ruleIndex;
  const int64_t food = UICommon::GetThingOwnNumber("30010002");
  game.Tap(ui.rewardList.GetChildAt(0).As<activity::UISevenDayRewardItem>().claimButton);
  game.Wait(0.5f);
  EXPECT_EQ(UICommon::GetThingOwnNumber("30010002"), food + 2);
  EXPECT_EQ(page->Awards().back().ruleIndex, first);
  EXPECT_TRUE(page->Awards().back().isClaimed);

  game.Tap("getChest");
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::CommonRewardView));
  game.Tap("closeButton");
  // The opened chest shows so at once, from its record.
  EXPECT_TRUE(ui.boxType.Is("opened"));

  game.Tap("finalHeroButton");
  game.Wait(0.5f);
  EXPECT_TRUE(Data::UserFirstLog()->trailOfKingdoms);
  EXPECT_FALSE(page->CanGetFinalHero());
  // Once taken, a tap only tells what the reward was.
  game.Tap("finalHeroButton");
  game.Wait(0.5f);
  EXPECT_EQ(game.server
                ->Received<proto::GetTrailOfKingdomsSpecialAwardReq>(
                    MsgId::ID_GET_TRAIL_OF_KINGDOMS_SEPECIAL_AWARD)
                .size(),
            1u);
}

TEST_P(RewardPages, ADailyTaskPaysItsPointsAndTheFirstChestOpens) {
  game.Tap("dailyTaskBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ActivenessTaskView));
  const auto page = GetCurrentView<activity::ActivenessTaskView>();
  // The target of the day leads, claimable or not.
  EXPECT_EQ(page->Tasks().front().ruleIndex, -1);
  EXPECT_FALSE(page->Tasks().front().canClaim);
  auto& chest = game.Find<activity::UIActivenessChest>("chest0");
  EXPECT_TRUE(chest.state.Is("claimAvailable"));
  EXPECT_TRUE(game.Find<activity::UIActivenessChest>("chest1").state.Is("unFinish"));
  game.Shot(Shot("daily_tasks"));

  game.Tap("taskList/1/claimButton");
  game.Wait(1);
  EXPECT_EQ(game.Find<toolkit::Text>("pointLabel").GetText(), "50");
  EXPECT_TRUE(game.Find<activity::UIActivenessChest>("chest1").state.Is("claimAvailable"));
  EXPECT_TRUE(page->Tasks().back().isClaimed);

  // A refused chest, shown open since the tap, is drawn again as it stands.
  game.server->Refuse(MsgId::ID_GET_TARGET_CHEST_AWARD, RetCode::FAIL);
  game.Tap("chest0");
  game.Wait(0.5f);
  EXPECT_TRUE(game.Find<activity::UIActivenessChest>("chest0").state.Is("claimAvailable"));
  game.Tap("chest0");
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::CommonRewardView));
  game.Tap("closeButton");
  EXPECT_TRUE(game.Find<activity::UIActivenessChest>("chest0").state.Is("claimed"));
}

TEST_P(RewardPages, ATimeLimitedExchangeTakesAMixUpToItsLimit) {
  game.server->Edit([](sandbox::Player& player) {
    player.Give("30010002", 5);
    player.Give("30010005", 3);
  });
  OpenEvent("80000035");
  ASSERT_TRUE(game.IsOpen(ViewId::TimeLimitExchangeView));
  // The row's count of exchanges reads the same in every language.
  EXPECT_EQ(game.Find<activity::UIExchangeTimeItem>("thingList/0").limitLabel.GetText(), "0/3");
  game.Shot(Shot("time_limit_exchange"));
  // Two of any of food, wood and stone for a speed-up, three times.
  game.Tap("thingList/0/exchangeBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::TimeLimitChooseView));
  const auto window = GetCurrentView<activity::TimeLimitChooseView>();
  game.Tap("goodsList/0");
  for (int i = 0; i < 4; ++i) game.Tap("goodsList/0/addButton");
  // A cell counts what it hands in against what is owned, the owned first in Arabic.
  const auto& first = game.Find<activity::UIExchangeGoodsItem>("goodsList/0");
  const std::string owned = std::to_string(first.ownNumber);
  ASSERT_NE(owned, "4");
  EXPECT_EQ(
      toolkit::TextLayout(first.numLabel.GetText(), {.markup = true, .rightToLeft = IsZhongdong()})
          .ShownOrder(),
      std::string_view(GetParam()) == "en" ? "4/" + owned : owned + "/4");
  game.Tap("goodsList/1");
  // A seventh thing still makes three exchanges; an eighth would make a fourth and is pulled back.
  for (int i = 0; i < 4; ++i) game.Tap("goodsList/1/addButton");
  EXPECT_EQ(window->Choice().Total(), 7);
  game.Tap("goodsList/1/reduceButton");
  EXPECT_EQ(window->Choice().Total(), 6);
  EXPECT_EQ(window->Choice().Yield(), 3);
  game.Shot(Shot("time_limit_choice"));

  const int64_t speedUps = UICommon::GetThingOwnNumber("30020004");
  const int64_t food = UICommon::GetThingOwnNumber("30010002");
  game.Tap("exchangeButton");
  game.Tap("yesBtn");
  game.Wait(1);
  EXPECT_FALSE(game.IsOpen(ViewId::TimeLimitChooseView));
  EXPECT_EQ(UICommon::GetThingOwnNumber("30020004"), speedUps + 3);
  EXPECT_EQ(UICommon::GetThingOwnNumber("30010002"), food - 4);
  EXPECT_TRUE(game.Find<activity::UIExchangeTimeItem>("thingList/0").state.Is("complete"));
}

TEST_P(RewardPages, ADoItYourselfPackIsBoughtWithTheGoodsPicked) {
  // The top-up period is over, so that only the pack's own things arrive.
  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::UserPersonalData>()->cumulativeChargeEndTime =
        static_cast<int32_t>(player.Now());
  });
  OpenEvent("80000018");
  ASSERT_TRUE(game.IsOpen(ViewId::SummerFunActivityView));
  const auto page = GetCurrentView<activity::SummerFunActivityView>();
  // The store's price, and the purchase tokens beside it only while they would pay it.
  auto& price = game.Find<activity::UIButtonShopBuy>("buybutton");
  EXPECT_EQ(price.sybol.GetText() + price.label.GetText(), "$4.99");
  EXPECT_EQ(price.offnum.GetText(), "x5") << "whole tokens";
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  EXPECT_EQ(price.isPass.Is("true"), UICommon::GetGoodsOwnCount(token) >= 5);
  // The time left keeps its own order after the Arabic text before it.
  const std::string left = game.Find<toolkit::Text>("time_").GetText();
  EXPECT_EQ(left.find("\u2068") != std::string::npos, std::string_view(GetParam()) == "ar") << left;
  game.Tap("firstrow/list/0");
  game.Tap("firstrow/list/2");
  // The row's limit is two.
  game.Tap("firstrow/list/1");
  EXPECT_EQ(page->Current()->Goodsuids.size(), 2u);
  game.Tap("secondrow/list/1");
  game.Tap("thirdrow/list/0");
  EXPECT_EQ(game.Find<toolkit::Text>("giftnum").GetText().find("4") != std::string::npos, true);
  // The big pack keeps picks of its own.
  game.Tap("tab2");
  EXPECT_TRUE(page->Current()->Goodsuids.empty());
  game.Tap("tab1");
  EXPECT_EQ(page->Current()->Goodsuids.size(), 4u);
  // Holding a goods tells what it is without picking it; the next tap picks it.
  game.Hold("secondrow/list/0", 0.5f);
  EXPECT_EQ(page->Current()->Goodsuids.size(), 4u);
  game.Tap("secondrow/list/0");
  EXPECT_EQ(page->Current()->Goodsuids.size(), 5u);
  game.Tap("secondrow/list/0");
  EXPECT_EQ(page->Current()->Goodsuids.size(), 4u);
  game.Shot(Shot("diy_pack"));

  // The card's diamonds are quoted in the kind that the purchase pays, plain ones here.
  ASSERT_NE(Config::Constants().PurchaseGiveGoldDiamond, 1);
  // The picture stands just before the number that it names.
  const auto& quoted = game.Find<toolkit::Widget>("buylist/0/golddiamondnum");
  ASSERT_TRUE(quoted.IsShown());
  const auto card = quoted.Parent();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->GetChildAt(card->GetChildIndex(quoted) - 1).GetIcon(), "diamond");
  const auto& pack = *page->Current()->PurchaseInfo;
  const int64_t diamonds = UICommon::GetThingOwnNumber(Config::ResourceIds().DiamondId);
  const int64_t gold = UICommon::GetThingOwnNumber(Config::ResourceIds().GoldDiamondId);
  const int64_t stone = UICommon::GetThingOwnNumber("30010008");
  const int64_t summons = UICommon::GetThingOwnNumber("30100001");
  game.Tap("buybutton");
  game.Tap("yesBtn");
  game.WaitUntil([] { return GetOpenedView(ViewId::PurchasedView) != nullptr; }, "the delivery");
  EXPECT_EQ(UICommon::GetThingOwnNumber("30010008"), stone + 5);
  EXPECT_EQ(UICommon::GetThingOwnNumber("30100001"), summons + 1);
  EXPECT_EQ(UICommon::GetThingOwnNumber(Config::ResourceIds().DiamondId),
            diamonds + pack.Diamond + pack.ExtraDiamond);
  EXPECT_EQ(UICommon::GetThingOwnNumber(Config::ResourceIds().GoldDiamondId), gold);
  ASSERT_EQ(Data::DiyPurchases().size(), 1u);
  EXPECT_EQ(Data::DiyPurchases().front()->shoppingTimes, 1);
  game.Tap("closeButton");
  // The picks are gone, and one purchase of the small pack is left.
  EXPECT_TRUE(page->Current()->Goodsuids.empty());
  game.See("1");
}

TEST_P(RewardPages, BuyingTheCalendarsPackStartsItsDays) {
  game.server->EditAtLogin([](sandbox::Player& player) {
    for (const auto& calendar : player.All<proto::AdvanceCalendar>()) player.Remove(calendar);
  });
  game.Restart();
  game.Wait(1);
  OpenEvent("80000029");
  ASSERT_TRUE(game.IsOpen(ViewId::CalendarActivityView));
  EXPECT_TRUE(Data::AdvanceCalendars().empty());
  game.Tap("purchaseBtn");
  game.WaitUntil([] { return !Data::AdvanceCalendars().empty(); }, "the calendar");
  EXPECT_EQ(Data::AdvanceCalendars().front()->eid, "80000029");
  EXPECT_EQ(Data::AdvanceCalendars().front()->awards, "");
  game.Wait(0.5f);
  // The first day's award waits to be taken.
  EXPECT_TRUE(
      game.Find<toolkit::Component>("CalendarActivity").GetController("isPurchased").Is("true"));
}

TEST_P(RewardPages, TheTrialShowsTheNextLevelItsArmyAndEveryLevelsRewards) {
  OpenEvent("80000024");
  ASSERT_TRUE(game.IsOpen(ViewId::TrailActivityView));
  auto& ui = game.Find<activity::UITrailActivity>("TrailActivity");
  EXPECT_TRUE(ui.state.Is("start"));
  EXPECT_TRUE(ui.awardState.Is("normal"));
  EXPECT_EQ(ui.humanCount.GetText(), "26,000");
  EXPECT_TRUE(ui.hasRedPiont.Is("true"));
  // The link's arrows point the way the text reads.
  const std::string link = ui.awardPreviewButton.titleTxt.GetText();
  EXPECT_TRUE(link.ends_with(std::string_view(GetParam()) == "ar" ? "<<" : ">>")) << link;
  game.Shot(Shot("trial"));

  game.Tap("clickArea");
  ASSERT_TRUE(game.IsOpen(ViewId::TrailDetailView));
  EXPECT_EQ(game.Find<toolkit::Text>("sumTroopsLabel").GetText(), "26,000");
  EXPECT_EQ(game.Find<toolkit::List>("heroList").NumItems(), 3);
  game.Shot(Shot("trial_detail"));
  game.Tap("closeButton");

  game.Tap("awardPreviewButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TrailAwardView));
  EXPECT_TRUE(game.Find<activity::UITrailAwardBoxItem>("AwardBoxList/1").isSelect.Is("true"));
  game.Tap("closeButton");

  game.Tap("exchangeButton");
  EXPECT_TRUE(game.IsOpen(ViewId::ExchangeActivityView));
}

TEST_P(RewardPages, ANobilityAwardIsClaimedAndSinksToTheEnd) {
  OpenEvent("80000004");
  ASSERT_TRUE(game.IsOpen(ViewId::SpecialEventView));
  const auto page = GetCurrentView<activity::SpecialEventView>();
  EXPECT_EQ(page->Awards().front().awardId, "52000002");
  auto& list = game.Find<activity::UISpecialActivity>("SpecialActivity").rewardList;
  const auto row = [&list](int index) -> activity::UISpecialRewardItem& {
    return list.GetChildAt(index).As<activity::UISpecialRewardItem>();
  };
  game.Tap(row(0).claimButton);
  game.Wait(0.5f);
  EXPECT_EQ(page->Awards().back().awardId, "52000002");
  EXPECT_TRUE(page->Awards().back().recieveAward);
  EXPECT_TRUE(row(2).state.Is("claimed"));
  game.Shot(Shot("nobility"));
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardPages, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
