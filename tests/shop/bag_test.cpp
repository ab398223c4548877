/*
 * Plays the bag, the shop and the chest dialogs against a sandbox server, and checks what the
 * player then owns, pays and sees. A test prepares the player on the server through Edit, or puts
 * records straight into the client through Data::Set, then taps or sends a command and reads the
 * outcome back from Data. Changes on the server take a moment to show in Data, so edits are
 * followed by a Wait and expected effects by WaitUntil. Many of the counts rest on the player
 * starting with 12 of the goods in question.
 */
#include "config/tables/buffs.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "data/data_slots.h"
#include "engine/sound.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/world_common.h"
#include "sandbox/sample/sample.h"
#include "shop/bag_controller.h"
#include "shop/bag_store_view.h"
#include "tests/support/game/game.h"
#include "ui/dialogs/exchange_diamond_view.h"
#include "ui/dialogs/optional_chest_view.h"
#include "ui/param_keys.h"
#include "ui/screen.h"
#include "ui/views.h"
#include "ui/widgets/reward_cell.h"

namespace torvane {
namespace {

constexpr const char* kFood10K = "30010002";
constexpr const char* kSupplyChest = "30500001";
constexpr const char* kMaterialChest = "30500003";
constexpr const char* kChoiceChest = "30500002";
constexpr const char* kWood150K = "30010006";
constexpr const char* kChoiceForGold = "32900003";  // 100 gold diamonds

class Bag : public test::GameTest {
 protected:
  // Goods without a stack count as 0, so a test can compare counts before the first one arrives.
  int Owned(const std::string& gid) {
    const auto stack = Data::GoodsByGid(gid);
    return stack ? stack->number : 0;
  }
  // Commands and dialogs name a stack by its record id, not by its gid. The player must hold the
  // goods, as the record is used without a check for null.
  int64_t StackId(const std::string& gid) { return Data::GoodsByGid(gid)->id; }

  void OpenWindow(ViewId view, Params params = {}) {
    game.OpenAsWindow(view, std::move(params));
    game.Wait(0.3f);
  }
  // Cost confirmations follow the player's settings; a player would agree.
  void Agree() {
    // Does nothing when no dialog is up or it has no yes button, so a test passes with the
    // confirmation switched on or off.
    if (TopDialog() && TopDialog()->FindChild("yesBtn")) game.Tap("yesBtn");
  }
};

// The need of 3 presets the slider, so the tap alone uses three: 3 × 10,000 = 30,000 food, and 12
// - 3 = 9 packs are left.
TEST_F(Bag, UsingSeveralGivesTheirWholeEffectAndClosesTheDialog) {
  const int64_t food = Data::City()->food;
  OpenWindow(ViewId::BatchUseView,
             {{kGoodsId, StackId(kFood10K)}, {kDemand, true}, {kNeedGoodsNumber, 3}});
  game.Tap("batchUseButton");
  game.WaitUntil([&] { return Data::City()->food == food + 30'000; }, "the food");
  EXPECT_EQ(Owned(kFood10K), 9);
  // The tip names the goods, not how many were used.
  game.See("Used 10,000 Food");
  EXPECT_FALSE(game.Sees("10,000 Food x"));
  EXPECT_FALSE(game.IsOpen(ViewId::BatchUseView));
}

TEST_F(Bag, ALookForTheCastleIsOwnedForItsTime) {
  game.server->Edit([](sandbox::Player& player) { player.Give("30700003", 2); });
  game.Wait(0.3f);
  SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, StackId("30700003")}, {kNumber, 2}});
  game.WaitUntil([] { return Data::CityAppearanceByAId("46000003") != nullptr; }, "the look");
  const auto look = Data::CityAppearanceByAId("46000003");
  EXPECT_FALSE(look->permanent);
  // The bound covers both looks, used in one command. Its 5 seconds of slack allow for the time
  // that passes between the use and this check.
  EXPECT_GE(look->endTime, GameUtils::NowUTC() + 6 * GameUtils::kSecondsPerDay - 5);
}

TEST_F(Bag, StaminaBeyondTheLimitIsAskedAboutAndLostAndFullStaminaRefused) {
  constexpr const char* kStamina = "30010020";  // 50 stamina
  // Leaves the stamina the given number of points below the limit. Recovery is timed from now, so
  // that time already gone by does not close the gap.
  const auto setStamina = [&](int below) {
    game.server->Edit([=](sandbox::Player& player) {
      const auto resource = player.One<proto::UserResource>();
      resource->stamina = OtherBuff::StaminaLimit() - below;
      resource->staminaRecoverTime = player.Now();
    });
    game.Wait(0.3f);
  };
  // With 10 points of room, a pack of 50 would waste 40, which is what the question is about.
  // Answering no must leave all 12 packs.
  setStamina(10);
  SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, StackId(kStamina)}, {kNumber, 1}});
  game.Wait(0.3f);
  game.See("more stamina than you can hold");
  game.Tap("noBtn");
  EXPECT_EQ(Owned(kStamina), 12);

  // What goes beyond the limit is lost, so a hunt's stamina then comes off a full bar.
  SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, StackId(kStamina)}, {kNumber, 1}});
  game.Wait(0.3f);
  game.Tap("yesBtn");
  game.WaitUntil([&] { return Owned(kStamina) == 11; }, "the stamina used");
  const int limit = OtherBuff::StaminaLimit();
  // Read from the server's own record: limit - 10 + 50 is cut to the limit.
  EXPECT_EQ(game.server->Read(
                [](sandbox::Player& player) { return player.One<proto::UserResource>()->stamina; }),
            limit);
  // Had the excess been kept, the bar would stand at limit + 40 and paying 10 would still leave it
  // above the limit.
  game.server->Edit([](sandbox::Player& player) {
    player.Pay(player.Table<config::ResourceIds>().StaminaId, 10);
  });
  game.Wait(0.3f);
  EXPECT_EQ(WorldCommon::CurrentStamina(), limit - 10);

  // With no room at all the use is refused outright: a message, no question, and the count stays
  // at 11.
  setStamina(0);
  SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, StackId(kStamina)}, {kNumber, 1}});
  game.Wait(0.3f);
  game.See("Your stamina is already full.");
  EXPECT_FALSE(TopDialog());
  EXPECT_EQ(Owned(kStamina), 11);
}

// A shield waits for a fury to have ended and for every troop to be home.
TEST_F(Bag, AShieldIsRefusedDuringAFuryAndWithTroopsOut) {
  constexpr const char* kShield = "30030001";
  // Replaces the client's temporary buffs with a single fury that ends the given number of seconds
  // from now; the server takes no part.
  const auto fury = [](int endsIn) {
    Data::Set(Records<proto::UserBuffTemporary>{MakePtr(
        proto::UserBuffTemporary{.id = 1,
                                 .buffType = proto::UserBuffTemporary::BuffType::BUFF_TYPE_FURY,
                                 .buffId = Config::BuffIds().ArmyATKRateId,
                                 .endTime = GameUtils::NowUTC() + endsIn})});
  };
  // No troops are out at first, so the first refusal can only come from the fury.
  Data::Set(Records<proto::Troops>{});
  fury(1);
  EXPECT_FALSE(BagController::CheckGoodsPreConds(kShield));
  // A fury that ends in this very second already counts as over.
  fury(0);
  EXPECT_TRUE(BagController::CheckGoodsPreConds(kShield));
  // The fury has ended by now, so this refusal can only come from the troops.
  Data::Set(Records<proto::Troops>{MakePtr(proto::Troops{.id = 1, .militaryAct = true})});
  EXPECT_FALSE(BagController::CheckGoodsPreConds(kShield));
}

// The offer sells the 10,000 food pack at 8 diamonds: four cost 32 and raise the stack from 12 to
// 16.
TEST_F(Bag, BuyingTakesDiamondsAndAddsTheGoods) {
  const int diamonds = Data::User()->diamond;
  OpenWindow(ViewId::BuyGoodsView, {{kSid, "32010002"}, {kNeedGoodsNumber, 4}});
  game.Tap("buyButton");
  Agree();
  game.WaitUntil([&] { return Owned(kFood10K) == 16; }, "the goods");
  EXPECT_EQ(Data::User()->diamond, diamonds - 4 * 8);
  EXPECT_FALSE(game.IsOpen(ViewId::BuyGoodsView));
}

// The player has no diamonds throughout, so the first purchase can only go through if its price is
// checked against another currency.
TEST_F(Bag, AnOfferInGoldDiamondsIsNotHeldBackForWantOfDiamonds) {
  game.server->Edit([](sandbox::Player& player) { player.One<proto::User>()->diamond = 0; });
  game.Wait(0.3f);
  const int gold = Data::User()->goldDiamond;
  const int chests = Owned(kChoiceChest);
  OpenWindow(ViewId::BuyGoodsView, {{kSid, kChoiceForGold}});
  game.Tap("buyButton");
  Agree();
  game.WaitUntil([&] { return Owned(kChoiceChest) == chests + 1; }, "the chest");
  EXPECT_EQ(Data::User()->goldDiamond, gold - 100);

  // Buying and using at once in diamonds is refused before anything is sent.
  OpenWindow(ViewId::BuyGoodsView, {{kSid, "32010002"}, {kDirectUse, true}});
  game.Tap("buyUseButton");
  game.Wait(0.3f);
  // The diamonds are still at 0 from the start of the test, so the food stays at 12 and the dialog
  // stays open.
  EXPECT_EQ(Owned(kFood10K), 12);
  EXPECT_TRUE(game.IsOpen(ViewId::BuyGoodsView));
}

// The store lists only the quartermaster's choice, for 100 gold diamonds.
TEST_F(Bag, TheStoreSellsForGoldDiamondsToALordWithoutDiamonds) {
  // With a single offer in the table, the first cell of the first group is sure to be this one,
  // which the tap path below relies on. Its resourceId makes the price of 100 come out of the gold
  // diamonds.
  sample::Override("Shop", R"({"32900003": {"goodsId": "30500002", "resourceId": "31000019",
                                "price": 100, "oriPrice": 100, "show": 1, "quickShow": 0,
                                "orderNum": 1003, "startTime": 0, "endTime": 2145916800}})");
  game.server->Edit([](sandbox::Player& player) { player.One<proto::User>()->diamond = 0; });
  game.Wait(0.3f);
  const int gold = Data::User()->goldDiamond;
  const int chests = Owned(kChoiceChest);
  game.Open(ViewId::BagStoreView);
  game.Tap("shopTab");
  game.Tap("type4");
  game.Tap("goodsList/0/subList/0");
  game.Tap("buyButton");
  Agree();
  game.WaitUntil([&] { return Owned(kChoiceChest) == chests + 1; }, "the chest");
  EXPECT_EQ(Data::User()->goldDiamond, gold - 100);
}

// Every tab of the game clicks as a tab, not as a button.
TEST_F(Bag, TheTabsOfTheBagClickLikeTabs) {
  game.Open(ViewId::BagStoreView);
  game.Tap("shopTab");
  // Contains accepts the sound anywhere in the history, so other sounds played on the way do not
  // matter.
  EXPECT_THAT(engine::Sound::History(), testing::Contains("Sound/button/click_tab"));
}

TEST_F(Bag, OneChestOfOneThingIsToldInATipAndOthersInTheRewardWindow) {
  SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, StackId(kMaterialChest)}, {kNumber, 1}});
  game.Wait(0.5f);
  game.See("Material Chest held");
  EXPECT_FALSE(game.IsOpen(ViewId::CommonRewardView));

  // Four kinds of resource each, listed as they came.
  SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, StackId(kSupplyChest)}, {kNumber, 2}});
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::CommonRewardView));
  // Two chests with four kinds each make 8 cells: equal resources from the two chests are not
  // merged into one.
  EXPECT_EQ(game.Find<toolkit::List>("thingList").NumItems(), 8);
  game.See("+10K");
  EXPECT_EQ(Owned(kSupplyChest), 10);
}

TEST_F(Bag, AChestOfChoiceGivesWhatWasChosen) {
  const int wood = Owned(kWood150K);
  OpenWindow(ViewId::OptionalChestView,
             {{kGoodsId, StackId(kChoiceChest)}, {kNumber, 2}, {kGid, kChoiceChest}});
  const auto view = GetCurrentView<OptionalChestView>();
  ASSERT_TRUE(view);
  // A long press only tells what it is.
  game.Hold("thingList/1", 0.6f);
  // The choice is still the one the dialog opened with; only the tap below, on the same cell,
  // moves it to the wood.
  EXPECT_EQ(view->ThingId(), "30010003");
  game.Tap("thingList/1");
  EXPECT_EQ(view->ThingId(), kWood150K);
  game.Tap("openButton");
  // One choice serves both chests: two packs of wood come in, and 12 - 2 = 10 chests are left.
  game.WaitUntil([&] { return Owned(kWood150K) == wood + 2; }, "the chosen wood");
  EXPECT_EQ(Owned(kChoiceChest), 10);
  game.Wait(0.3f);
  EXPECT_FALSE(game.IsOpen(ViewId::OptionalChestView));
}

TEST_F(Bag, TheHerosTokenOnlyGivesHeroesThatThePlayerHas) {
  const std::string token = Config::GoodsIds().HeroTreasureId;
  OpenWindow(ViewId::OptionalChestView, {{kGoodsId, StackId(token)}, {kNumber, 1}, {kGid, token}});
  const auto cells = game.Find<toolkit::List>("thingList").Rows<UICommonReward>();
  ASSERT_EQ(cells.size(), 3u);
  // Each choice says how many fragments a token gives, under its picture.
  for (const UICommonReward* cell : cells) EXPECT_EQ(cell->numberLabel.GetText(), "x10");
  EXPECT_TRUE(cells[0]->isMask.Is("true"));  // chosen at first, but not the player's
  EXPECT_TRUE(cells[0]->selectFlag.IsVisible());
  EXPECT_TRUE(cells[1]->isMask.Is("false"));
  // The preselected hero is one the player lacks, so opening without choosing anew is refused and
  // no token is spent.
  game.Tap("openButton");
  game.See("You have not recruited this hero yet.");
  EXPECT_EQ(Owned(token), 12);

  // A hero without a fragment record counts as 0, here and in the check after the use, so the gain
  // of 10 holds either way.
  const int fragments =
      Data::HeroFragmentByHid("40000012") ? Data::HeroFragmentByHid("40000012")->number : 0;
  game.Tap("thingList/1");
  game.Tap("openButton");
  game.WaitUntil([&] { return Owned(token) == 11; }, "the token used");
  const auto after = Data::HeroFragmentByHid("40000012");
  EXPECT_EQ(after ? after->number : 0, fragments + 10);
}

TEST_F(Bag, GoldDiamondsAreExchangedAndTheSliderStartsAgain) {
  const int diamonds = Data::User()->diamond;
  const int gold = Data::User()->goldDiamond;
  OpenWindow(ViewId::ExchangeDiamondView);
  game.Tap("exchangeButton");  // nothing chosen yet: nothing is sent
  game.Wait(0.3f);
  EXPECT_EQ(Data::User()->goldDiamond, gold);

  const auto view = GetCurrentView<ExchangeDiamondView>();
  ASSERT_TRUE(view);
  // The exchange is one for one: 37 gold diamonds become 37 diamonds. The window is still in use
  // afterwards, so its slider must go back to 0 and its maximum shrink to the gold that is left.
  view->UI->numberSlider.SetNumber(37);
  EXPECT_EQ(view->Diamonds(), 37);
  game.Tap("exchangeButton");
  game.WaitUntil([&] { return Data::User()->diamond == diamonds + 37; }, "the diamonds");
  EXPECT_EQ(Data::User()->goldDiamond, gold - 37);
  EXPECT_EQ(view->UI->numberSlider.Number(), 0);
  EXPECT_EQ(view->UI->numberSlider.MaxNumber(), gold - 37);
  game.See("Claimed!");
}

// A cell of the bag shows both what its goods are worth (a speed-up's time) and how many there are.
TEST_F(Bag, ACellKeepsItsGoodsLabelBesideTheCount) {
  // The cell is built on its own and filled with a handmade stack, so neither a window nor the
  // server is needed.
  auto& cell = toolkit::Create<shop::UIBagSubItem>(RunOwner());
  cell.Init(MakePtr(proto::Goods{.id = 1, .gid = "30020004", .number = 1200}));
  EXPECT_EQ(cell.goodsIcon.GetText(), "1h");
  EXPECT_EQ(cell.countTxt.GetText(), "x1,200");
}

}  // namespace
}  // namespace torvane
