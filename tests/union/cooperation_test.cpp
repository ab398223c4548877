#include <string>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/loop.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/embassy_common.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/game.h"
#include "toolkit/list.h"
#include "toolkit/text/text_layout.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "union/embassy/supply_view.h"
#include "union/embassy/transport_view.h"
#include "union/gift_view.h"
#include "union/help_view.h"
#include "union/param_keys.h"
#include "union/rank_view.h"
#include "union/task_view.h"
#include "union/technology_view.h"

namespace torvane::union_ {
namespace {

using Help = proto::UnionHelp;

class Cooperation : public test::GameTest {
 protected:
  explicit Cooperation(const char* language = "en") : GameTest({.language = language}) {
    game.server->EditAtLogin(&test::JoinIronLegion);
  }

  // A request for help on a building of the named lord.
  void Ask(const std::string& lord) {
    game.server->Edit([lord](sandbox::Player& player) {
      const auto card = sandbox::Kingdom(player).Lord(lord);
      player.Add(Help{.uid = card->uid,
                      .queueType = Help::QueueType::QUEUE_TYPE_BUILDING,
                      .queueId = player.NewId(),
                      .hashId = "11000001",
                      .hashDistLevel = 3,
                      .maxHelpNumber = 5});
    });
  }

  // The alliance's energy full, the vortex summoned five tiles from the city; returns its place.
  int32_t SummonAVortex() {
    game.server->Edit(
        [](sandbox::Player& player) { player.One<proto::UnionDaily>()->summonPoint = 120; });
    game.WaitUntil([] { return Data::UnionDaily() && Data::UnionDaily()->summonPoint == 120; },
                   "the energy");
    const int32_t xy = Data::City()->xy + 5;
    SendCommand(CommandType::SUMMON_VERTEX, {{kKingdom, Data::Union()->kingdom}, {kXy, xy}});
    game.WaitUntil([] { return !Data::Vortexs().empty(); }, "the vortex");
    return xy;
  }
};

// Cards come from the screen's cache first and from the reply after, so they must be matched to
// the requests by their owner, not by their place.
TEST_F(Cooperation, EachAllyRowShowsTheCardOfTheLordWhoAsked) {
  Ask("Brenna");
  game.WaitUntil([] { return Data::UnionHelps().size() == 1; }, "the first request");
  game.Open(ViewId::UnionHelpView);
  auto& list = game.Find<toolkit::List>("allyHelpList");
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "Brenna's card");

  Ask("Maelis");
  Ask("Brenna");
  game.WaitUntil([&list] { return list.NumItems() == 3; }, "three requests");
  game.WaitUntil([this] { return game.Sees("Maelis"); }, "Maelis' card");
  const auto& helps = Data::UnionHelps();
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(list.RowAt<UIAllyHelpItem>(list.ItemIndexToChildIndex(row)).userNameLabel.GetText(),
              game.server->Read([uid = helps[row]->uid](sandbox::Player& player) {
                return sandbox::Kingdom(player).Lord(uid)->userName;
              }))
        << "row " << row;
  }
}

// An ally's request counts its helps against its limit, the limit first in Arabic.
struct CooperationInArabic : Cooperation {
  CooperationInArabic() : Cooperation("ar") {}
};

TEST_F(CooperationInArabic, AnAllysRequestCountsItsHelpsWithTheLimitFirst) {
  Ask("Brenna");
  game.WaitUntil([] { return Data::UnionHelps().size() == 1; }, "the request");
  game.Open(ViewId::UnionHelpView);
  auto& list = game.Find<toolkit::List>("allyHelpList");
  game.WaitUntil([&list] { return list.NumItems() == 1; }, "its row");
  const auto& title = list.RowAt<UIAllyHelpItem>(list.ItemIndexToChildIndex(0)).pbTitle;
  EXPECT_EQ(toolkit::TextLayout(title.GetText(), {.rightToLeft = true}).ShownOrder(), "5/0");
}

TEST_F(Cooperation, WhatArrivesIsEachAmountLessItsTaxRoundedUp) {
  struct Case {
    int64_t amount;
    float tax;
    int arrives;
  };
  // 35 % of 680 is 238 exactly: 442 arrive, though 0.65 * 680 in floats is a little below 442.
  const Case cases[] = {{680, 35, 442},  {1112, 10, 1000}, {1, 10, 0},
                        {1001, 10, 900}, {0, 23, 0},       {100'000, 0, 100'000}};
  for (const Case& c : cases) {
    EXPECT_EQ(EmbassyCommon::AfterTax(c.amount, c.tax), c.arrives) << c.amount << " at " << c.tax;
    EXPECT_EQ(EmbassyCommon::TaxOf(c.amount, c.tax) + c.arrives, c.amount);
  }
}

// Raising one resource past what the embassy can carry takes the excess from the others, and the
// one that was raised keeps its amount.
TEST_F(Cooperation, ARaisedResourceTrimsTheOthersToTheCapacity) {
  game.server->Edit([](sandbox::Player& player) {
    const auto city = player.One<proto::City>();
    city->food = city->wood = 10'000'000;
  });
  game.WaitUntil([] { return Data::City()->wood == 10'000'000; }, "the stock");
  const int64_t brenna = game.server->Read(
      [](sandbox::Player& player) { return sandbox::Kingdom(player).Lord("Brenna")->uid; });
  game.Open(ViewId::TransportView, {{kTargetUid, brenna}});
  auto& transport = game.Find<UITransport>("Transport");
  const auto rows = transport.resChooseList.Rows<UIResChooseItem>();
  ASSERT_EQ(rows.size(), 5u);
  const int capacity = EmbassyCommon::TransportCapacity();
  auto& food = *rows[0];
  auto& wood = *rows[1];
  ASSERT_GT(food.MaxNumber(), 0);

  food.numberSlider.SetNumber(food.MaxNumber());
  wood.numberSlider.SetNumber(wood.MaxNumber() / 2);
  EXPECT_EQ(wood.Number(), wood.MaxNumber() / 2);
  EXPECT_LT(food.Number(), food.MaxNumber());
  int64_t arrives = 0;
  for (const UIResChooseItem* row : rows) arrives += row->Number() - row->TaxNumber();
  EXPECT_LE(arrives, capacity);
  EXPECT_GE(arrives, capacity - 5) << "no more is taken than the excess";
  EXPECT_TRUE(transport.transportButton.IsTouchable() && !transport.transportButton.IsGrayed());
}

// A refused delete must not leave the screen deaf to the gifts that come after.
TEST_F(Cooperation, AGiftScreenWhoseDeleteIsRefusedStillFollowsTheGifts) {
  game.server->Edit([](sandbox::Player& player) {
    player.Add(proto::UserUnionGift{.gid = "23000001", .expiredTime = player.Now() + 3600});
  });
  game.WaitUntil([] { return Data::UserUnionGifts().size() == 1; }, "a gift");
  game.Open(ViewId::UnionGiftView);
  auto& list = game.Find<toolkit::List>("giftList");
  EXPECT_EQ(list.NumItems(), 1);
  const auto view = GetCurrentView<UnionGiftView>();
  ASSERT_TRUE(view);
  view->SendDelete(424242, false);  // no such gift: the sandbox refuses it
  game.WaitUntil([this] { return game.Sees("That did not work."); }, "the refusal");
  game.server->Edit([](sandbox::Player& player) {
    player.Add(proto::UserUnionGift{.gid = "23000002", .expiredTime = player.Now() + 3600});
  });
  game.WaitUntil([&list] { return list.NumItems() == 2; }, "the new gift listed");
}

// A delete accepted while another window covers the gift screen still lets the screen follow the
// store: the deleted gift leaves the list and a new one comes into it.
TEST_F(Cooperation, AGiftScreenUnderAnotherWindowFollowsTheGiftsAfterADelete) {
  int64_t opened = 0;
  game.server->Edit([&opened](sandbox::Player& player) {
    opened = player
                 .Add(proto::UserUnionGift{.gid = "23000001",
                                           .expiredTime = player.Now() + 3600,
                                           .thingId = "30020001",
                                           .thingNumber = 1})
                 ->id;
  });
  game.WaitUntil([] { return Data::UserUnionGifts().size() == 1; }, "a gift");
  game.Open(ViewId::UnionGiftView);
  auto& list = game.Find<toolkit::List>("giftList");
  EXPECT_EQ(list.NumItems(), 1);
  const auto view = GetCurrentView<UnionGiftView>();
  ASSERT_TRUE(view);
  game.Open(ViewId::DonateRankView);
  ASSERT_FALSE(GetCurrentView<UnionGiftView>());
  view->SendDelete(opened, false);
  game.WaitUntil([] { return Data::UserUnionGifts().empty(); }, "the gift deleted");
  game.Wait(0.5f);
  CloseCurrent();
  game.WaitUntil([] { return GetCurrentView<UnionGiftView>() != nullptr; }, "the gifts again");
  game.WaitUntil([&list] { return list.NumItems() == 0; }, "its row gone");
  game.server->Edit([](sandbox::Player& player) {
    player.Add(proto::UserUnionGift{.gid = "23000002", .expiredTime = player.Now() + 3600});
  });
  game.WaitUntil([&list] { return list.NumItems() == 1; }, "the new gift listed");
}

// From the second a gift expires its row no longer offers it, as it no longer opens.
TEST_F(Cooperation, AGiftIsExpiredFromTheVerySecondOfItsTime) {
  const int expires = GameUtils::NowUTC() + 5;
  game.server->Edit([expires](sandbox::Player& player) {
    player.Add(proto::UserUnionGift{.gid = "23000001", .expiredTime = expires});
  });
  game.WaitUntil([] { return Data::UserUnionGifts().size() == 1; }, "a gift");
  auto& loop = Inst<engine::Loop>();
  loop.SetPaused(true);
  const int64_t second = engine::Time::WallClockMs() / 1000 + (expires - GameUtils::NowUTC());
  loop.SetWallClockMs(second * 1000 + 10);  // early in the gift's last second
  loop.SetPaused(false);
  ASSERT_EQ(GameUtils::NowUTC(), expires);
  game.Open(ViewId::UnionGiftView);
  ASSERT_EQ(GameUtils::NowUTC(), expires) << "the screen came a second late";
  EXPECT_EQ(game.Find<union_::UIGiftItem>("giftList/0").giftState.SelectedPage(), "expired");
}

// An opened gift names what it held as that thing's card does, a soldier too, not by its id.
TEST_F(Cooperation, AnOpenedGiftNamesItsThingAsItsCardDoes) {
  game.server->Edit([](sandbox::Player& player) {
    player.Add(proto::UserUnionGift{.gid = "23000001",
                                    .expiredTime = player.Now() + 3600,
                                    .thingId = "13000001",
                                    .thingNumber = 5});
  });
  game.WaitUntil([] { return Data::UserUnionGifts().size() == 1; }, "a gift");
  game.Open(ViewId::UnionGiftView);
  const std::string shown = game.Find<union_::UIGiftItem>("giftList/0").thingDesc.GetText();
  EXPECT_EQ(shown, Config::SoldierHash()["13000001"]->Name + " ×5");
}

// The technology screen counts the player's alliance coins in full, grouped by thousands.
TEST_F(Cooperation, TheTechnologyScreenCountsTheCoinsInFull) {
  game.server->Edit(
      [](sandbox::Player& player) { player.One<proto::UserResource>()->unionCoins = 12'345; });
  game.WaitUntil([] { return Data::UserResource()->unionCoins == 12'345; }, "the coins");
  game.Open(ViewId::UnionTechnologyView);
  EXPECT_EQ(GetCurrentView<UnionTechnologyView>()->UI->unionCoinsLabel.GetText(),
            GameUtils::FormatThousandNumber(12'345));
}

// Tabs changed before their rankings come must not pile one ranking on another.
TEST_F(Cooperation, TheDonationRankingShowsOnlyTheSelectedTabsMembers) {
  game.OpenAsWindow(ViewId::DonateRankView);
  auto& list = game.Find<toolkit::List>("rankList");
  game.WaitUntil([&list] { return list.NumItems() > 0; }, "today's ranking");
  const int members = list.NumItems();
  game.Tap("n3");
  game.Tap("n4");
  game.Wait(1.5f);
  auto& rank = game.Find<UIDonateRank>("DonateRank");
  EXPECT_TRUE(rank.tabControl.Is("total"));
  EXPECT_EQ(list.NumItems(), members);
  const auto points = [&list](int row) {
    return list.RowAt<UIRankItem>(list.ItemIndexToChildIndex(row)).basisLabel.GetText();
  };
  EXPECT_TRUE(list.RowAt<UIRankItem>(0).rankState.Is("1"));
  EXPECT_GE(ParseLong(ReplaceAll(points(0), ",", "")).value_or(0),
            ParseLong(ReplaceAll(points(1), ",", "")).value_or(0));
}

// The window starts from what the player last asked for on this device, and an empty request is
// refused before it is sent.
TEST_F(Cooperation, APublishedNeedIsRememberedForTheNextOne) {
  game.Open(ViewId::SupplyView);
  game.Tap("requireResButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::PublishDemandView));
  auto& window = game.Find<UIPublishRequirement>("PublishRequirement");
  for (UIResPublishItem* row : {&window.foodLabel, &window.woodLabel, &window.rockLabel,
                                &window.ironLabel, &window.crystalLabel}) {
    EXPECT_EQ(row->PublishNumber(), UIResPublishItem::DELTA);
  }
  for (UIResPublishItem* row : {&window.foodLabel, &window.woodLabel, &window.rockLabel,
                                &window.ironLabel, &window.crystalLabel}) {
    row->SetPublishNumber(0);
  }
  game.Tap("publishButton");
  game.See("Enter how much you need of at least one resource.");
  EXPECT_TRUE(game.IsOpen(ViewId::PublishDemandView));

  game.Tap("PublishRequirement/foodLabel/addButton");
  game.Tap("PublishRequirement/foodLabel/addButton");
  game.Tap("publishButton");
  game.WaitUntil([] { return !Data::ResourceNeeds().empty(); }, "the need published");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::PublishDemandView));
  EXPECT_EQ(Data::ResourceNeeds().front()->needFood, 20'000);
  EXPECT_TRUE(game.Find<UISupply>("Supply").resPublished.Is("true"));

  game.Tap("cancelResButton");
  game.Tap("yesBtn");
  game.WaitUntil([] { return Data::ResourceNeeds().empty(); }, "the need withdrawn");
  game.Wait(0.5f);
  game.Tap("requireResButton");
  game.Wait(0.5f);
  auto& again = game.Find<UIPublishRequirement>("PublishRequirement");
  EXPECT_EQ(again.foodLabel.PublishNumber(), 20'000);
  EXPECT_EQ(again.woodLabel.PublishNumber(), 0);
}

// A task drawn for diamonds can be drawn once a day by those who may summon the vortex, and taken
// at no further cost until it is taken.
TEST_F(Cooperation, TheDailyTasksRefreshIsOfferedOnlyUntilTheDrawnTaskIsTaken) {
  using Pos = proto::User::UnionPos;
  struct Case {
    const char* what;
    Pos pos;
    bool drawn;  // a new task has been drawn
    bool taken;  // and taken
    bool shown;
    const char* label;
  };
  const Case cases[] = {
      {"nothing drawn yet", Pos::UNION_POS_R4, false, false, true, nullptr},
      {"drawn, not taken", Pos::UNION_POS_R4, true, false, true, "0"},
      {"drawn and taken", Pos::UNION_POS_R4, true, true, false, nullptr},
      {"a member who may not summon", Pos::UNION_POS_R1, false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string tid = game.server->Read([c](sandbox::Player& player) {
      player.One<proto::User>()->unionPos = c.pos;
      const auto daily = player.One<proto::UnionDaily>();
      daily->point = 0;
      daily->summonPoint = 0;
      daily->refreshDay = player.Today();
      daily->tid = "help";
      daily->secondRefreshTid = !c.drawn ? "" : c.taken ? "help" : "donate";
      return daily->secondRefreshTid;
    });
    game.WaitUntil(
        [&] {
          return Data::UnionDaily() && Data::UnionDaily()->secondRefreshTid == tid &&
                 Data::User()->unionPos == c.pos;
        },
        "the day's task");
    game.Open(ViewId::UnionTaskView);
    game.Wait(0.5f);
    auto& task = game.Find<UIUnionTask>("UnionTask");
    ASSERT_TRUE(task.stateControl.Is("none"));
    EXPECT_EQ(task.refreshButton.IsVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(task.refreshButton.GetChild("label").GetText(),
                c.label ? c.label
                        : GameUtils::FormatNumber(Config::Constants().RefreshUnionDailyDiamond));
    }
    CloseAll();
    game.WaitUntil([this] { return !game.IsOpen(ViewId::UnionTaskView); }, "the screen closed");
  }
}

// The world map's placement sends the summon; the energy pays for the vortex.
TEST_F(Cooperation, AFullVortexEnergySummonsTheVortexWhereThePlacementChose) {
  const int32_t xy = SummonAVortex();
  EXPECT_EQ(Data::Vortexs().front()->xy, xy);
  EXPECT_GT(Data::Vortexs().front()->disappearTime, GameUtils::NowUTC());
  EXPECT_EQ(Data::UnionDaily()->summonPoint, 20);
}

// Until the next data pass the screen still shows the vortex that has gone, and its Go button
// still leads to where it stood.
TEST_F(Cooperation, GoOnAVortexThatHasGoneLeadsToWhereItStood) {
  SummonAVortex();
  game.Open(ViewId::UnionTaskView);
  game.Wait(0.5f);
  auto& task = game.Find<UIUnionTask>("UnionTask");
  ASSERT_TRUE(task.stateControl.Is("summoned"));
  game.Advance(
      std::chrono::seconds(Data::Vortexs().front()->disappearTime - GameUtils::NowUTC() + 5));
  game.Wait(1.5f);
  ASSERT_TRUE(task.stateControl.Is("summoned"));
  ASSERT_FALSE(Data::Vortexs().empty());
  game.Tap("GoButton");
  game.WaitForScene(kWorldScene);
}

}  // namespace
}  // namespace torvane::union_
