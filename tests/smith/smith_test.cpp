// What the blacksmith's screens keep right when a request goes wrong or the store changes under
// them; the journeys play the main roads.
#include "proto/smith.h"
#include "base/json.h"
#include "base/text.h"
#include "config/config_reader.h"
#include "config/tables/buildings.h"
#include "config/tables/gear.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/item_records.h"
#include "rules/blacksmith_common.h"
#include "sandbox/sample/sample.h"
#include "smith/forge_upgrade_view.h"
#include "smith/forge_view.h"
#include "smith/gain_origin_view.h"
#include "smith/gem_view.h"
#include "smith/inlay_gem_view.h"
#include "smith/material_view.h"
#include "smith/param_keys.h"
#include "tests/support/game/game.h"
#include "ui/dialogs/speed_up_item.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/goods_item.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::test {
namespace {

using sandbox::Player;

constexpr const char* kTemperedSword = "36000002";
constexpr const char* kKnightsHelm = "36000013";
constexpr const char* kSteelBar = "37000002";
constexpr const char* kRawhide = "37000011";
constexpr const char* kRubyLevel5 = "37100005";
constexpr const char* kRubyLevel1 = "37100001";
constexpr const char* kRedSapphire = "37100016";

int Owned(const char* mid) {
  const auto stack = Data::MaterialByMid(mid);
  return stack ? stack->number : 0;
}

class SmithScreens : public GameTest {
 protected:
  // With steel bars enough to forge it at once, so that every check passes and the request goes.
  void OpenTemperedSword() {
    game.server->Edit([](Player& player) { player.Give(kSteelBar, 5); });
    game.Open(ViewId::ForgeUpgradeView, {{smith::kAid, std::string(kTemperedSword)}});
    game.Wait(0.5f);
    ASSERT_TRUE(GetCurrentView<smith::ForgeUpgradeView>());
  }
  // Whether the forge screen shows a change of the store that comes after the forge request.
  bool ShowsANewRawhide() {
    const int before = Owned(kRawhide);
    game.server->Edit([](Player& player) { player.Give(kRawhide, 1); });
    game.Wait(0.5f);
    return game.Find("material2").As<smith::UIForgeCondItem>().ownNumber == before + 1;
  }
};

// The screen's refreshes wait only while a forge is on its way: not after the player declines the
// price, and not after the server refuses.
TEST_F(SmithScreens, TheForgeScreenRefreshesAgainAfterADeclinedPriceOrARefusal) {
  OpenTemperedSword();
  game.Tap("fastForgeButton");
  game.TapText("Cancel");
  EXPECT_TRUE(ShowsANewRawhide());

  game.server->Refuse(MsgId::ID_FORGE_ARMOR, RetCode::FAIL);
  game.Tap("fastForgeButton");
  game.TapText("OK");
  game.Wait(1);
  EXPECT_TRUE(GetCurrentView<smith::ForgeUpgradeView>());
  EXPECT_TRUE(ShowsANewRawhide());
}

// A refresh builds the red gem's food again unchosen, so a charge may feed only what is seen.
TEST_F(SmithScreens, ARefreshOfTheGemWindowForgetsTheChosenFood) {
  static_cast<void>(Data::Gems());  // they load when first read
  game.Wait(0.5f);
  ASSERT_TRUE(Data::GemByGid(kRubyLevel5));
  game.OpenAsWindow(ViewId::GemView, {{smith::kGemGid, std::string(kRubyLevel5)},
                                      {smith::kRecordId, Data::GemByGid(kRubyLevel5)->id}});
  game.Wait(0.5f);
  const auto view = GetCurrentView<smith::GemView>();
  ASSERT_TRUE(view);
  game.Tap("Gemforging");
  game.Wait(0.5f);
  game.Tap("gemlist/list/0/targetDataList/0");
  EXPECT_GT(view->CurrentEnergy(), 0);
  EXPECT_FALSE(view->ChosenFood().empty());

  game.server->Edit([](Player& player) { player.Give(kRubyLevel1, 1); });
  game.Wait(0.5f);
  EXPECT_EQ(view->CurrentEnergy(), 0);
  EXPECT_TRUE(view->ChosenFood().empty());
}

// Fed enough energy, the level-5 ruby turns into the red ruby, which polishing then works on.
TEST_F(SmithScreens, ARubyFedEnoughEnergyTurnsRedAndIsPolished) {
  static_cast<void>(Data::Gems());
  game.Wait(0.5f);
  static_cast<void>(Data::RedGems());
  game.Wait(0.5f);
  const size_t reds = Data::RedGems().size();
  game.OpenAsWindow(ViewId::GemView, {{smith::kGemGid, std::string(kRubyLevel5)},
                                      {smith::kRecordId, Data::GemByGid(kRubyLevel5)->id}});
  game.Wait(0.5f);
  const auto view = GetCurrentView<smith::GemView>();
  ASSERT_TRUE(view);
  game.Tap("Gemforging");
  game.Wait(0.5f);
  game.Tap("chargebutton");
  game.See("Feed the gem more energy first.");
  auto& food = game.Find("gemlist/list").As<toolkit::List>();
  for (auto* row : food.Rows<smith::UIGemBoardItem>()) {
    for (auto* cell : row->targetDataList.Rows<smith::UIGemFinishButton>()) {
      if (cell->isselect) game.Tap(*cell);
    }
  }
  EXPECT_GE(view->CurrentEnergy(), 200);
  game.Tap("chargebutton");
  game.Wait(2);
  ASSERT_EQ(Data::RedGems().size(), reds + 1);
  const auto red = Data::RedGems().back();
  EXPECT_EQ(red->gid, "37100006");
  EXPECT_FALSE(Data::GemByGid(kRubyLevel5));  // the base went into it

  CloseAll();
  game.Open(ViewId::RedGemView, {{smith::kGemGid, red->gid}, {smith::kRecordId, red->id}});
  game.Wait(0.5f);
  game.Tap("chargebutton");
  game.Wait(1);
  const auto sent = game.server->Received<proto::PolishGemBuffReq>(MsgId::ID_POLISH_GEM_BUFF);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.back().gid, "30100030");
  EXPECT_EQ(sent.back().gemId, red->id);
}

// The lord's blue helm makes the white, green and blue helms needless, but not the purple one.
TEST_F(SmithScreens, HidingWhatTheLordsArmourSurpassesKeepsTheBetterQualities) {
  game.Open(ViewId::ForgeView,
            {{kType, std::string("normal")}, {smith::kPosition, std::string("helmet")}});
  game.Wait(0.5f);
  const auto view = GetCurrentView<smith::ForgeView>();
  ASSERT_TRUE(view);
  if (game.Find("anyWhereClick").IsVisible()) {
    game.Tap("anyWhereClick");
    for (int i = 0; i < 4; ++i) game.Tap("ArrowTip");
    game.Tap("armorPart1");
  }
  game.Tap("removalCheckBox");
  for (const auto& [quality, shown] :
       {std::pair{"White", false}, {"Green", false}, {"Blue", false}, {"Purple", true}}) {
    game.TapText(quality);
    EXPECT_EQ(!view->ShownArmors().empty(), shown) << quality;
    EXPECT_EQ(view->UI->emptyContent.IsVisible(), !shown) << quality;
  }
  game.Tap("removalCheckBox");
  game.TapText("Blue");
  EXPECT_FALSE(view->ShownArmors().empty());
}

// A speed-up tells of the finished piece only once nothing is left of its time.
TEST_F(SmithScreens, ASpeedUpTellsOfTheForgedPieceOnlyWhenItIsDone) {
  int64_t cap = 0;
  game.server->Edit([&cap](Player& player) {
    auto armor = player.Add(proto::Armor{.aid = "36000011", .gems = "0,0,0"});
    armor->state = proto::Armor::ArmorState::STATE_FORGING;
    player.StartJob(*armor, 600);
    cap = armor->id;
    player.Give("30020001", 1);
    player.Give("30020003", 1);
  });
  game.Wait(0.5f);
  game.Open(ViewId::ForgeSpeedView, {{kQueueId, cap}});
  game.Wait(0.5f);
  const auto useItem = [this](int64_t seconds) {
    for (auto* row : game.Find("goodsList").As<toolkit::List>().Rows<UISpeedUpGoodsItem>()) {
      if (row->speedUpEffectTime == seconds) return game.Tap(row->useButton);
    }
    FAIL() << "no item of " << seconds << " seconds";
  };
  useItem(60);
  game.Wait(1);
  EXPECT_EQ(Data::ArmorById(cap)->state, proto::Armor::ArmorState::STATE_FORGING);
  EXPECT_FALSE(game.Sees("has been forged"));
  useItem(1800);
  game.Wait(1);
  EXPECT_EQ(Data::ArmorById(cap)->state, proto::Armor::ArmorState::STATE_NORMAL);
  game.See("has been forged");
}

// The blacksmith's level speeds up forging: the forge takes the time that its button shows, less
// than the recipe's own, and a higher level takes off more.
TEST_F(SmithScreens, TheBlacksmithsLevelShortensTheForgeByWhatTheButtonShows) {
  OpenTemperedSword();
  const int recipe = Config::ArmorHash()[kTemperedSword]->Time;
  const int shown = BlacksmithCommon::ForgeRealTime(recipe);
  EXPECT_LT(shown, recipe);
  game.See(GameUtils::FormatLeftTime(shown));
  game.Tap("forgeButton");
  game.Wait(0.5f);
  const auto forging = BlacksmithCommon::GetArmorInQueue();
  ASSERT_TRUE(forging);
  EXPECT_EQ(forging->stateEndTime - forging->stateStartTime, shown);

  game.server->Edit([](Player& player) {
    const auto& smithy = player.Table<config::BuildingIds>().BlacksmithId;
    ++player.Get(&proto::Building::bid, smithy)->level;
  });
  game.Wait(0.5f);
  EXPECT_LT(BlacksmithCommon::ForgeRealTime(recipe), shown);
}

// A worn piece is refused; another goes, with its gems back in the bag, and its screen closes.
TEST_F(SmithScreens, DismantlingRefusesAWornPieceAndGivesBackTheGemsOfAnother) {
  const auto helm = Data::ArmorsByAid(kKnightsHelm).front();
  const auto wear = [this](bool worn) {
    game.server->Edit([worn](Player& player) {
      player.Get(&proto::Armor::aid, std::string(kKnightsHelm))->using_ = worn;
    });
  };
  wear(true);
  game.Wait(0.5f);
  game.Open(ViewId::InlayGemView, {{kArmorId, helm->id}});
  game.Wait(0.5f);
  game.Tap("decomposeButton");
  game.See("That equipment is in use.");  // the lord wears it
  EXPECT_FALSE(game.Sees("Dismantle this armour?"));
  ASSERT_TRUE(Data::ArmorById(helm->id));

  wear(false);
  game.Wait(0.5f);
  static_cast<void>(Data::Gems());
  game.Wait(0.5f);
  const int sapphires = Data::GemByGid("37100011")->number;
  game.Tap("decomposeButton");
  game.See("Dismantle this armour?");
  game.TapText("OK");
  game.Wait(1);
  EXPECT_FALSE(Data::ArmorById(helm->id));
  EXPECT_EQ(Data::GemByGid("37100011")->number, sapphires + 1);
  EXPECT_FALSE(game.IsOpen(ViewId::InlayGemView));
  game.See("The armour has been dismantled.");
}

// Stopping a forge gives back the agreed share of the materials and the piece it was forged from.
TEST_F(SmithScreens, StoppingAnUpgradeGivesBackHalfTheMaterialsAndTheSourcePiece) {
  OpenTemperedSword();
  const int bars = Owned(kSteelBar);
  game.Tap("forgeButton");
  game.Wait(0.5f);
  ASSERT_TRUE(BlacksmithCommon::GetArmorInQueue());
  EXPECT_TRUE(Data::ArmorsByAid("36000001").empty());  // the iron sword went into it
  EXPECT_EQ(Owned(kSteelBar), bars - 3);

  game.Open(ViewId::ForgeUpgradeView, {{smith::kAid, std::string(kTemperedSword)}});
  game.Wait(0.5f);
  game.Tap("redoButton");
  game.See("50% of the materials");
  game.TapText("OK");
  game.Wait(1);
  EXPECT_FALSE(BlacksmithCommon::GetArmorInQueue());
  EXPECT_EQ(Owned(kSteelBar), bars - 3 + 1);  // half of three, rounded down
  EXPECT_EQ(Data::ArmorsByAid("36000001").size(), 1u);
}

// A type cut only to level 3 has no forge base: the search for it ends where the table does.
TEST_F(SmithScreens, AGemTypeWithoutALevelFiveOffersNoRedGem) {
  static_cast<void>(Data::Gems());
  game.Wait(0.5f);
  const auto topaz = Data::GemByGid("37100031");
  ASSERT_TRUE(topaz);
  game.OpenAsWindow(ViewId::GemView,
                    {{smith::kGemGid, std::string("37100031")}, {smith::kRecordId, topaz->id}});
  game.Wait(0.5f);
  const auto view = GetCurrentView<smith::GemView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->NextGid(), "37100034");
  EXPECT_EQ(game.Find("materialList").As<toolkit::List>().NumItems(), 3);
  game.Tap("materialList/2");
  EXPECT_FALSE(view->UI->Gemforging.IsVisible());

  // Its forge tab says what the button does, and neither lets it be pressed nor shows "0/0".
  game.Tap("tab3");
  EXPECT_EQ(view->UI->chargebutton.GetText(), "Forge");
  EXPECT_TRUE(view->UI->chargebutton.IsGrayed());
  EXPECT_FALSE(view->UI->chargebutton.IsTouchable());
  EXPECT_FALSE(view->UI->gemprogress.IsVisible());
}

// A red gem whose slot has no extra attribute recorded shows the gem alone.
TEST_F(SmithScreens, ARedGemWithoutItsSlotsAttributeShowsTheGemAlone) {
  int64_t helm = 0;
  game.server->Edit([&helm](Player& player) {
    const auto armor = player.Get(&proto::Armor::aid, std::string(kKnightsHelm));
    armor->gems = std::string("37100011,") + kRedSapphire + ",0";
    armor->gemBuffs = "";
    helm = armor->id;
  });
  game.Wait(0.5f);
  game.Open(ViewId::InlayGemView, {{kArmorId, helm}});
  game.Wait(0.5f);
  game.Tap("gemPositionList/1");
  game.Wait(0.5f);
  ASSERT_TRUE(game.Has("ThingInfoPop"));
  game.See("Red Sapphire");
}

// A pack or a reward that gives armour gives new pieces, as a forge does.
TEST_F(SmithScreens, GivenArmourIsANewPiece) {
  constexpr const char* kBlade = "35100001";
  const size_t before = Data::ArmorsByAid(kBlade).size();
  game.server->Edit([](Player& player) { player.Give(kBlade, 2); });
  game.Wait(0.5f);
  EXPECT_EQ(Data::ArmorsByAid(kBlade).size(), before + 2);
}

// Fusing on the quality the player chose keeps that quality chosen when the window shows the new
// counts, whichever material the window was opened for.
TEST_F(SmithScreens, AFuseKeepsTheChosenQuality) {
  constexpr const char* kIronOre = "37000001";
  game.server->Edit([](Player& player) { player.Give(kIronOre, 8); });
  game.Wait(0.5f);
  game.OpenAsWindow(ViewId::MaterialView, {{smith::kMid, std::string(kIronOre)}});
  game.Wait(0.5f);
  const auto view = GetCurrentView<smith::MaterialView>();
  ASSERT_TRUE(view);
  game.TapText("Fuse");  // the tab
  game.Tap("materialList/1");
  ASSERT_EQ(view->UI->qualityChange.SelectedIndex(), 1);
  const int bars = Owned(kSteelBar);
  game.Tap("fuseButton");
  game.WaitUntil([&] { return Owned(kSteelBar) == bars + 1; }, "a steel bar");
  game.Wait(3);
  EXPECT_EQ(view->UI->qualityChange.SelectedIndex(), 1);
  EXPECT_EQ(view->UI->materialName.GetText(), Config::MaterialHash()[kSteelBar]->Name);
}

// The armour's own screen names the piece as it is called, without the colour of its quality.
TEST_F(SmithScreens, TheArmoursScreenNamesThePiece) {
  int64_t helm = 0;
  game.server->Edit([&helm](Player& player) {
    helm = player.Get(&proto::Armor::aid, std::string(kKnightsHelm))->id;
  });
  game.Wait(0.5f);
  game.Open(ViewId::InlayGemView, {{kArmorId, helm}});
  game.Wait(0.5f);
  EXPECT_EQ(game.Find<toolkit::Text>("armorName").GetText(),
            Config::ArmorHash()[kKnightsHelm]->Name);
}

// A row of the forge shows, beside an upgrade, the armour it starts from, greyed while the player
// has none: the Knight's Sword is made from a Tempered Sword.
TEST_F(SmithScreens, AnUpgradesRowShowsThePieceItStartsFrom) {
  game.Open(ViewId::ForgeView, {{kType, std::string("forge")}});
  game.Wait(0.5f);
  auto& list = game.Find<toolkit::List>("equipList");
  ASSERT_GT(list.NumChildren(), 0);
  auto& row = list.RowAt<smith::UIForgeEquipItem>(0);
  row.InitWithArmor("36000003", /*isSuitTab=*/false);
  EXPECT_EQ(row.preArmorIcon.GetIcon(), UIUitls::IconPath("Armors", kTemperedSword));
  EXPECT_EQ(row.preArmorIcon.IsGrayed(), Data::ArmorsByAid(kTemperedSword).empty());
}

// Buying a chest in the window that tells where gems come from first asks how many.
TEST_F(SmithScreens, AChestOnSaleInTheOriginWindowAsksHowManyBeforeItIsBought) {
  // A chest that is opened from the bag only, so that its cell offers to buy and not to buy and
  // open.
  auto goods = Json::Parse(*config::ConfigReader::Inst().GetJsonString("Goods")).value();
  goods.Find("30500005")->Remove("directUseType");
  sample::Override("Goods", goods.Dump());
  game.server->Edit(
      [](Player& player) { player.Get(&proto::Goods::gid, std::string("30500005"))->number = 0; });
  game.Wait(0.5f);
  game.OpenAsWindow(ViewId::GainOriginView, {{kType, std::string("gem")}});
  game.Wait(0.5f);
  ASSERT_TRUE(GetCurrentView<smith::GainOriginView>());
  UICommonGoodsItem* offer = nullptr;
  for (auto* row : game.Find<toolkit::List>("goodsList").Rows<UICommonGoodsItem>()) {
    if (row->stateControl.Is("buy")) offer = row;
  }
  ASSERT_TRUE(offer);
  game.Tap(offer->buyButton);
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::BuyGoodsView));
}

}  // namespace
}  // namespace torvane::test
