/*
 * Plays an alliance member's dealings with the other members: helping, gifts, donations,
 * transports, the daily task, barbarian goods and quartered troops. A typical journey has an ally
 * act on the sandbox server, or edits or pushes server data, waits until the client's Data holds
 * the result, and then taps through the screens. It checks both the data and the widgets, since
 * the widgets may follow later. Values that an action changes are read before it, so that the
 * difference can be compared afterwards. Long waits such as marches and research are skipped by
 * advancing the clock.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/format.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "engine/loop.h"
#include "proto/login.h"
#include "proto/map_elements.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/embassy_common.h"
#include "rules/union_common.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/game.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/views.h"
#include "ui/widgets/number_fields.h"
#include "union/barbarian_view.h"
#include "union/embassy/embassy_view.h"
#include "union/embassy/picker_view.h"
#include "union/embassy/transport_view.h"
#include "union/gift_view.h"
#include "union/task_view.h"
#include "union/technology_view.h"
#include "union/widgets.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Cooperation : test::GameTest, testing::WithParamInterface<const char*> {
  // The parameter is already set when googletest constructs the fixture, so it can choose the
  // language here. The login edit is registered at the same point, ahead of every test body.
  Cooperation() : GameTest({.language = GetParam()}) {
    game.server->EditAtLogin(&test::JoinIronLegion);
  }
  // The string_view makes this compare characters. Comparing the const char* parameter with a
  // literal directly would compare addresses.
  bool English() const { return std::string_view(GetParam()) == "en"; }

  // Must start where unionBtn can be tapped. A failed ASSERT leaves only this helper and not the
  // test that called it, so the test's next steps still run.
  void OpenHome() {
    game.Tap("unionBtn");
    game.Wait(0.5f);
    ASSERT_TRUE(game.IsOpen(ViewId::UnionHomeView));
  }
};

TEST_P(Cooperation, AMemberHelpsAllAlliesAndEarnsAllianceCoins) {
  // The same lord asks three times, and each request counts as its own: three records, three rows
  // and three rewards.
  for (const char* lord : {"Brenna", "Brenna", "Brenna"}) {
    ASSERT_TRUE(
        game.server->Read([lord](sandbox::Player& player) { return player.ActNow(lord, "help"); }));
  }
  game.WaitUntil([] { return Data::UnionHelps().size() == 3; }, "the allies' requests");
  // Read after the requests have arrived and before any help is given, as the base for the 60
  // coins expected below.
  const int64_t coins = Data::UserResource()->unionCoins;

  OpenHome();
  game.Tap("helpButton");
  game.Wait(0.3f);
  game.Tap("speedHelpButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionHelpView));
  auto& allies = game.Find<toolkit::List>("allyHelpList");
  // The rows are waited for apart from the data, because the requests were already in Data before
  // this screen was opened.
  game.WaitUntil([&allies] { return allies.NumItems() == 3; }, "the allies' rows");
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "the asker's card");
  if (English()) game.See("0/2,000");

  game.Tap("helpAllButton");
  // One tap answers all three requests at 20 coins each, and the counter out of 2,000 moves by the
  // same 60.
  game.WaitUntil([coins] { return Data::UserResource()->unionCoins == coins + 60; },
                 "the coins of three helps");
  game.WaitUntil([&allies] { return allies.NumItems() == 0; }, "no one left to help");
  game.Wait(0.5f);
  EXPECT_FALSE(game.Has("helpAllButton"));
  if (English()) {
    game.See("60/2,000");
    game.See("Nobody in your alliance needs help now.");
  } else {
    // In Arabic the limit is written before the amount earned.
    game.See("2,000/60");
  }
}

TEST_P(Cooperation, AMemberOpensAllGiftsAtOnceAndDeletesTheOpenedOnes) {
  // Each purchase by an ally brings the player one gift, so three purchases give the three rows
  // counted below.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(game.server->Read(
        [](sandbox::Player& player) { return player.ActNow("Brenna", "purchase"); }));
  }
  game.WaitUntil([] { return Data::UserUnionGifts().size() == 3; }, "the gifts");

  OpenHome();
  game.Tap("giftButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionGiftView));
  auto& gifts = game.Find<toolkit::List>("giftList");
  EXPECT_EQ(gifts.NumItems(), 3);
  if (English()) {
    game.See("3/100");
    // No gift has been opened yet, so this tap must bring up the tip and delete nothing. The steps
    // after it still need all three gifts.
    game.Tap("deleteAllButton");
    game.See("Only opened and expired gifts can be deleted.");
  }

  game.Tap("openAllButton");
  game.WaitUntil(
      [] {
        // A gift counts as opened once its thingId is filled in. all_of also holds for an empty
        // list, but the rows checked afterwards would then be missing.
        return std::ranges::all_of(Data::UserUnionGifts(),
                                   [](const auto& gift) { return !gift->thingId.empty(); });
      },
      "every gift opened");
  // The data is complete at this point; the pause gives the rows time to turn to "claimed".
  game.Wait(1.5f);
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(game.Find<union_::UIGiftItem>(Format("giftList/{0}", row)).giftState.Is("claimed"));
  }

  game.Tap("deleteAllButton");
  game.WaitUntil([] { return Data::UserUnionGifts().empty(); }, "the gifts deleted");
  // The list keeps its rows for a while after the data is empty, so their going is a wait of its
  // own.
  game.WaitUntil([&gifts] { return gifts.NumItems() == 0; }, "the rows folded away");
  if (English()) game.See("No gifts yet.");
}

TEST_P(Cooperation, MembersDonateToATechnologyUntilItIsFullAndResearchItToTheNextLevel) {
  OpenHome();
  game.Tap("technologyButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionTechnologyView));
  // Stage 1's first technology, in the second group.
  const std::string row = "techGroupList/1/technologyList/0";
  game.Tap(row);
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionDonateView));
  auto& donate = game.Find<union_::UIUnionDonate>("UnionDonate");
  EXPECT_TRUE(donate.stateControl.Is("donate"));
  if (English()) game.See("20/20");
  const int64_t coins = Data::UserResource()->unionCoins;

  // Donates until the state leaves "donate". The limit of ten taps keeps a state that never
  // changes from looping for ever, and the assertion after the loop then reports it.
  for (int taps = 0; taps < 10 && donate.stateControl.Is("donate"); ++taps) {
    game.Tap("resDonateButton");
    game.Wait(0.5f);
  }
  ASSERT_TRUE(donate.stateControl.Is("research"));
  EXPECT_GT(Data::UserResource()->unionCoins, coins);
  // The donation count runs down from the 20 shown at the start, so donating must leave it below
  // 20.
  EXPECT_LT(Data::UserDonationLog()->donationTimes, 20);
  if (English()) game.See("300/300");

  game.Tap("UnionDonate/researchButton");
  game.WaitUntil([&donate] { return donate.stateControl.Is("queue"); }, "the research begun");
  if (English()) game.See("Being researched");
  game.Back();
  game.Wait(0.5f);
  // The row in the list behind has to show the research too, although it was begun on the donation
  // screen.
  EXPECT_TRUE(game.Find<union_::UITechnologyItem>(row).stateControl.Is("queue"));

  // Passes the research time at once instead of waiting it out. The level is then awaited in the
  // data before the row is read.
  game.Advance(10min);
  game.WaitUntil([] { return Data::UnionTechnologyByTid("25000001")->level == 1; },
                 "the next level");
  game.Wait(0.5f);
  const auto& item = game.Find<union_::UITechnologyItem>(row);
  // Reaching level 1 opens the technology for donations again, now towards level 2.
  EXPECT_TRUE(item.stateControl.Is("donate"));
  EXPECT_EQ(item.levelLabel.GetText(), GameUtils::FormatLevel(1));
  EXPECT_EQ(item.nextLevelLabel.GetText(), GameUtils::FormatLevel(2));
}

TEST_P(Cooperation, AMemberAnswersAnAllysNeedWithATransportThatArrivesLessTheTax) {
  ASSERT_TRUE(
      game.server->Read([](sandbox::Player& player) { return player.ActNow("Brenna", "need"); }));
  game.WaitUntil([] { return !Data::ResourceNeeds().empty(); }, "Brenna's need");
  // A copy, not a reference: the arrival lowers the need's record, and the sums at the end require
  // the amounts as first asked.
  const proto::ResourceNeed asked = *Data::ResourceNeeds().front();

  game.TapBuilding("11000025");  // the embassy
  game.TapText(English() ? "Supply" : "الإمداد");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::SupplyView));
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "the asker's card");
  game.Tap("requirementList/0/transportButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::TransportView));
  auto& transport = game.Find<union_::UITransport>("Transport");
  EXPECT_TRUE(transport.transportState.Is("require"));

  // Each row starts at what, less the tax, covers the need; what arrives is the sum of each
  // resource less its own tax.
  const float tax = EmbassyCommon::TransportTax();
  int64_t sent = 0;
  // Indexed like the rows: food, wood, rock and iron are entries 0 to 3, as the comparisons at the
  // end use them.
  std::array<int, 5> arrives{};
  const auto rows = transport.resChooseList.Rows<union_::UIResChooseItem>();
  ASSERT_EQ(rows.size(), 5u);
  for (size_t i = 0; i < rows.size(); ++i) {
    sent += rows[i]->Number();
    // The tax is taken row by row because the arrival is also reckoned for each resource
    // separately. With a tax of 10%, for example, a row of 1,000 brings 900.
    arrives[i] = EmbassyCommon::AfterTax(rows[i]->Number(), tax);
  }
  ASSERT_GT(sent, 0);
  EXPECT_GE(arrives[0], asked.needFood);
  const int64_t food = Data::City()->food;
  const int sentFood = rows[0]->Number();
  game.Tap("transportButton");
  game.WaitUntil([this] { return !game.IsOpen(ViewId::TransportView); }, "the screens closed");
  EXPECT_FALSE(game.IsOpen(ViewId::SupplyView));
  // The city pays the whole amount sent; the tax lowers what arrives and is not charged on top.
  EXPECT_EQ(Data::City()->food, food - sentFood);
  ASSERT_EQ(Data::Troopss().size(), 1u);
  EXPECT_EQ(Data::Troopss().front()->task, proto::Troops::TroopTask::TASK_TRANSPORT);
  // Its way to the member is drawn on the map from the start, as every march's is.
  game.server->Edit([march = Data::Troopss().front()->id](sandbox::Player& player) {
    EXPECT_TRUE(sandbox::Kingdom(player).Kept<proto::MarchingTroops>().Find(march));
  });
  if (English()) game.See("The resources are on their way.");

  // An hour is meant to outlast the march. The need stays in the list after the delivery, where
  // helpTimes tells that it has come.
  game.Advance(1h);
  game.WaitUntil([] { return Data::ResourceNeeds().front()->helpTimes == 1; }, "the arrival");
  const auto& left = *Data::ResourceNeeds().front();
  // What arrives can exceed the need, and the rest then stops at 0: a need of 900 met by 905
  // leaves 0, not -5.
  EXPECT_EQ(left.needFood, std::max<int64_t>(0, asked.needFood - arrives[0]));
  EXPECT_EQ(left.needWood, std::max<int64_t>(0, asked.needWood - arrives[1]));
  EXPECT_EQ(left.needRock, std::max<int64_t>(0, asked.needRock - arrives[2]));
  EXPECT_EQ(left.needIron, std::max<int64_t>(0, asked.needIron - arrives[3]));
}

TEST_P(Cooperation, AnOfficerTakesANewDailyTaskAndTheFullVortexCanBeSummoned) {
  OpenHome();
  game.WaitUntil([] { return Data::UnionDaily() && !Data::UnionDaily()->tid.empty(); },
                 "today's task");
  // Kept as a string of its own, since the record's tid is replaced once the new task is taken.
  const std::string first = Data::UnionDaily()->tid;
  game.Tap("taskButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionTaskView));
  auto& task = game.Find<union_::UIUnionTask>("UnionTask");
  EXPECT_TRUE(task.stateControl.Is("none"));
  // The paid button says what its diamonds buy before the confirmation asks for them.
  EXPECT_EQ(task.refreshButton.GetChild("label").GetText(),
            GameUtils::FormatNumber(Config::Constants().RefreshUnionDailyDiamond));
  if (English()) game.See("New Task");

  game.Tap("refreshButton");
  game.Wait(0.5f);
  // The confirmation is answered only if it appears, so the journey does not depend on it.
  if (game.Has("yesBtn")) game.Tap("yesBtn");
  game.WaitUntil([this] { return game.IsOpen(ViewId::VortexRefreshView); }, "the new task offered");
  // At this stage the drawn task is merely an offer in secondRefreshTid. It becomes the day's tid
  // when the offer window is accepted, whose button is yesButton and not the confirmation's
  // yesBtn.
  const std::string drawn = Data::UnionDaily()->secondRefreshTid;
  EXPECT_NE(drawn, first);
  game.Tap("yesButton");
  game.WaitUntil([this] { return !game.IsOpen(ViewId::VortexRefreshView); }, "the window closed");
  game.WaitUntil([drawn] { return Data::UnionDaily()->tid == drawn; }, "the new task taken");
  game.Wait(0.5f);
  EXPECT_FALSE(game.Has("refreshButton"));

  // The points are set above the 100 that fill the energy, so the display has to stop at 100/100
  // instead of showing 150.
  game.server->Edit(
      [](sandbox::Player& player) { player.One<proto::UnionDaily>()->summonPoint = 150; });
  game.WaitUntil([&task] { return task.stateControl.Is("energyFull"); }, "the full energy");
  EXPECT_EQ(task.energyValue.GetText(), "100/100");
  EXPECT_EQ(task.rewardList.NumItems(), 2);
  game.Tap("logButton");
  game.Wait(0.5f);
  if (English()) game.See("changed the task");
}

// The doors of the home screen read along their rows: every title stands where the daily task's
// does, above its bar, and the shop's, under its smaller icon, with its coins still in the corner.
TEST_P(Cooperation, TheHomeScreensDoorsTitleEachRowOnOneLine) {
  // The size is fixed before the home screen opens, so that the positions compared below belong to
  // one known layout.
  Inst<engine::Loop>().SetScreenSize({1920, 1080});
  game.Wait(0.1f);
  OpenHome();
  // Measures in root coordinates, because titles inside different doors share no parent and their
  // own y values could not be compared.
  const auto top = [this](const std::string& door) {
    return game.Find<toolkit::Widget>(door + "/title").LocalToRoot({0, 0}).y;
  };
  EXPECT_FLOAT_EQ(top("technologyButton"), top("battleButton"));
  EXPECT_FLOAT_EQ(top("taskButton"), top("messageButton"));
  EXPECT_FLOAT_EQ(top("shopButton"), top("messageButton"));
  // Gift, diplomacy and message stand one above another, and equal gaps between their titles show
  // that the rows are evenly spaced.
  EXPECT_FLOAT_EQ(top("messageButton") - top("diplomacyButton"),
                  top("diplomacyButton") - top("giftButton"));
  const auto& title = game.Find<toolkit::Widget>("taskButton/title");
  // y grows downwards, so the title's lower edge must not lie beyond the bar's upper edge.
  EXPECT_LE(title.LocalToRoot({0, title.Height()}).y,
            game.Find<toolkit::Widget>("taskButton/progressBar").LocalToRoot({0, 0}).y);
  // Subtracting the door's own position leaves the offset inside the door, which does not depend
  // on where the door stands.
  EXPECT_FLOAT_EQ(game.Find<toolkit::Widget>("shopButton/unionCoinTxt").LocalToRoot({0, 0}).y -
                      game.Find<toolkit::Widget>("shopButton").LocalToRoot({0, 0}).y,
                  7);
}

TEST_P(Cooperation, TheHomeScreenCountsTheDiplomacyThatALazyPushRaises) {
  OpenHome();
  auto& diplomacy = game.Find<union_::UIHomeButton>("diplomacyButton");
  // The starting state matters: with no tip shown before the push, the number seen afterwards must
  // come from it.
  EXPECT_TRUE(diplomacy.tipControl.Is("noTip"));
  game.server->Push(MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
                    proto::LazyDataUpdateNotify{.unionDiplomacy = 2});
  game.Wait(0.5f);
  EXPECT_TRUE(diplomacy.tipControl.Is("number"));
  EXPECT_EQ(diplomacy.numberTip.GetText(), "2");
}

TEST_P(Cooperation, AMemberIdentifiesABoxOfBarbarianGoodsAndOpensIt) {
  game.TapBuilding(Config::BuildingIds().RelicId);
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::BarbarianGoodsView));
  // The screen bears the name of the building that the reports send the player to.
  const std::string stall = UnionCommon::BarbarianGoodsPlace();
  ASSERT_FALSE(stall.empty());
  EXPECT_EQ(game.Find<toolkit::Text>("BarbarianGoods/windowTitle").GetText(), stall);
  auto& field = game.Find<toolkit::List>("goodsFieldList");
  ASSERT_EQ(field.NumItems(), 3);  // the three slots that an alliance has at first
  // Looks the row up anew at each call, so no reference is kept while the list changes. A slot
  // number is an item index and has to be turned into a child index before RowAt can use it.
  const auto cell = [&field](int slot) -> union_::UIBarbarianGoodsItem& {
    return field.RowAt<union_::UIBarbarianGoodsItem>(field.ItemIndexToChildIndex(slot));
  };
  EXPECT_TRUE(cell(0).stateControl.Is("normal"));
  // The slots stand scattered, each bobbing by 3 px about its own height, and the second of every
  // four a little further along.
  const float heights[] = {140, 2, 160};
  // The tolerance equals the bobbing, so the check holds at whatever moment it is made.
  for (int slot = 0; slot < 3; ++slot) EXPECT_NEAR(cell(slot).Y(), heights[slot], 3) << slot;
  const float step = cell(0).Width() + 24;
  // The middle slot is shifted by 23, which widens the first distance and narrows the second. With
  // cells 200 wide the step is 224 and the distances are 247 and 201. The absolute value covers
  // Arabic, where the row runs the other way.
  EXPECT_FLOAT_EQ(std::abs(cell(1).X() - cell(0).X()), step + 23);
  EXPECT_FLOAT_EQ(std::abs(cell(2).X() - cell(1).X()), step - 23);

  game.Tap("goodsFieldList/0/identifyButton");
  game.WaitUntil([&] { return cell(0).stateControl.Is("opening"); }, "the identification");
  game.Wait(0.5f);
  // While one box is being identified, a neighbouring slot shows the countdown instead of its
  // usual state.
  EXPECT_TRUE(cell(1).normalState.Is("countdown"));
  game.Advance(1h);
  game.WaitUntil([&] { return cell(0).stateControl.Is("open"); }, "the box identified");
  game.Tap("goodsFieldList/0/openButton");
  game.WaitUntil([this] { return game.IsOpen(ViewId::CommonRewardView); }, "the goods");
  // Three slots are shown, but just the one that was used has a record, and it is still there
  // after the box has been opened.
  EXPECT_EQ(Data::BarbarianGoodss().size(), 1u);
}

TEST_P(Cooperation, LockpicksTakeTheirTimeOffABoxBeingIdentified) {
  const std::string lockpick = Config::GoodsIds().AcceleratedGoodsId;
  const int owned = Data::GoodsByGid(lockpick)->number;
  ASSERT_GE(owned, 3);
  game.TapBuilding(Config::BuildingIds().RelicId);
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::BarbarianGoodsView));
  game.Tap("goodsFieldList/0/identifyButton");
  game.WaitUntil(
      [] {
        // The emptiness test must come first, since front() on an empty list is undefined. An end
        // time above 0 marks an identification that has begun.
        return !Data::BarbarianGoodss().empty() &&
               Data::BarbarianGoodss().front()->stateEndTime > 0;
      },
      "the identification");
  game.Wait(0.5f);
  const auto box = Data::BarbarianGoodss().front();
  // The end time is copied as a number, so that it keeps its old value when the lockpicks move the
  // record's.
  const int64_t end = box->stateEndTime;
  const int64_t left = end - GameUtils::NowUTC();

  game.Tap("goodsFieldList/0/speedUpArea");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::BatchUseView));
  // Five minutes a pick: the slider offers what the time left needs and one more.
  auto& slider = game.Find<UINumberSlider>("numberSlider");
  // Whole picks are counted by integer division, and the extra one covers the remainder. With
  // 1,499 seconds left, 4 picks take 1,200 and a fifth finishes the other 299; the number owned
  // limits the slider further.
  EXPECT_EQ(slider.MaxNumber(), std::min<int64_t>(owned, left / 300 + 1));
  EXPECT_EQ(slider.Number(), left / 300);
  // The loop below can only lower the number, so it must start at 2 or more for exactly two picks
  // to be used.
  ASSERT_GE(slider.Number(), 2);
  while (slider.Number() > 2) game.Tap("numberSlider/reduceButton");
  game.Tap("batchUseButton");
  // Two picks of 300 seconds move the end forward by 600. The record is looked up by id again on
  // each poll.
  game.WaitUntil([&] { return Data::BarbarianGoodsById(box->id)->stateEndTime == end - 600; },
                 "ten minutes off the identification");
  EXPECT_EQ(Data::GoodsByGid(lockpick)->number, owned - 2);
  EXPECT_FALSE(game.IsOpen(ViewId::BatchUseView));
}

TEST_P(Cooperation, AMemberPicksAnAllyFromTheHomeScreenToSendResourcesTo) {
  OpenHome();
  game.Tap("helpButton");
  game.Wait(0.3f);
  game.Tap("transportButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::MemberView));
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "the members");
  // The leader's group comes first.
  game.Tap("memberGroupList/0/memberList/0/operateButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::TransportView));
  // Reached through the member list there is no request to answer, so the transport has no amounts
  // to cover, unlike one started from an ally's need.
  EXPECT_TRUE(game.Find<union_::UITransport>("Transport").transportState.Is("noRequire"));
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "the target's card");
}

// Opens the picker directly, with no parameters. The path of the button is the one tapped in the
// test before, so its absence here comes from the missing action and not from a different row.
TEST_P(Cooperation, APickerOpenedWithoutAnActionListsTheMembersAndOffersNone) {
  game.Open(ViewId::MemberView);
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "the members");
  EXPECT_TRUE(game.Has("memberGroupList/0/memberList/0/memberName"));
  EXPECT_FALSE(game.Has("memberGroupList/0/memberList/0/operateButton"));
}

TEST_P(Cooperation, AnAllysQuarteredTroopIsListedAndSentHome) {
  // Two troops are needed: one is sent home by its own button, and the other has to be left for
  // the button that sends all.
  for (const char* lord : {"Brenna", "Brenna"}) {
    ASSERT_TRUE(game.server->Read(
        [lord](sandbox::Player& player) { return player.ActNow(lord, "quarter"); }));
  }
  // Troops quartered with the player are kept in TargetTroopss, apart from the player's own
  // marches in Troopss.
  game.WaitUntil([] { return Data::TargetTroopss().size() == 2; }, "the quartered troops");
  game.TapBuilding("11000025");  // the embassy
  game.TapText(English() ? "Reinforce" : "تعزيز");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::EmbassyView));
  auto& list = game.Find<toolkit::List>("troopList");
  EXPECT_EQ(list.NumItems(), 2);
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "the sender's card");

  game.Tap("troopList/0/sendBackButton");
  game.Wait(0.3f);
  game.Tap("yesBtn");
  // Sending back all must wait for the first removal to reach the list, or the single dismissal
  // would not be proved on its own.
  game.WaitUntil([&list] { return list.NumItems() == 1; }, "one sent home");
  game.Tap("sendBackAllBtn");
  game.Wait(0.3f);
  game.Tap("yesBtn");
  game.WaitUntil([] { return Data::TargetTroopss().empty(); }, "all sent home");
  game.Wait(0.5f);
  if (English()) game.See("No ally's troops are quartered here.");
}

// TEST_P bodies run only through an instantiation such as this one, which plays each journey once
// per language. A further language would be added here, and English() would be false for it.
INSTANTIATE_TEST_SUITE_P(Languages, Cooperation, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
