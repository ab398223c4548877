#include <algorithm>
#include <chrono>

#include "base/text.h"
#include "data/data.h"
#include "engine/loop.h"
#include "engine/rect.h"
#include "proto/item_records.h"
#include "proto/smith.h"
#include "proto/user_records.h"
#include "rules/blacksmith_common.h"
#include "smith/forge_upgrade_view.h"
#include "smith/gem_view.h"
#include "smith/inlay_gem_view.h"
#include "smith/material_view.h"
#include "smith/storeroom_view.h"
#include "tests/support/game/game.h"
#include "toolkit/button.h"
#include "toolkit/root_area.h"
#include "toolkit/toolkit.h"
#include "ui/pointers.h"
#include "ui/views.h"
#include "ui/widgets/armor_item.h"

namespace torvane::test {
namespace {

using namespace std::chrono_literals;
using sandbox::Player;
using State = proto::Armor::ArmorState;

// The sample tables' weapon chain, and the ore that its green sword needs.
constexpr const char* kSteelSword = "36000002";
constexpr const char* kKnightsSword = "36000003";
constexpr const char* kLeatherCap = "36000011";
constexpr const char* kKnightsHelm = "36000013";
constexpr const char* kIronOre = "37000001";
constexpr const char* kSteelBar = "37000002";
constexpr const char* kRubyLevel1 = "37100001";
constexpr const char* kArmyAttack = "60010029";

int Owned(const char* mid) {
  const auto stack = Data::MaterialByMid(mid);
  return stack ? stack->number : 0;
}

// What the introduction's arrow says, on whichever side it is written; nothing once it is gone.
std::string ArrowSays() {
  const auto& arrow = UIArrowTip::Inst();
  if (!arrow.IsOnStage()) return {};
  return std::string(arrow.tipTextLeft.IsShown() ? arrow.tipTextLeft.GetText()
                                                 : arrow.tipTextRight.GetText());
}

float BuffOf(int64_t armorId, const char* buff) {
  for (const auto& entry : BlacksmithCommon::GetArmorSumBuffDicList(armorId)) {
    if (entry.buff == buff) return entry.effectValue;
  }
  return 0;
}

// What a player reads and taps, in the language of the test.
struct Words {
  const char* forge;  // the blacksmith's menu entries
  const char* storeroom;
  const char* speedUp;
  const char* green;
  const char* ok;
  const char* steelSword;
  const char* knightsSword;
  const char* leatherCap;
  const char* forged;  // the tip of a finished piece
  const char* attack;
  const char* canBeMade;        // the page of a material that fusing can make up
  const char* introduction[4];  // the forge's first-visit steps, in their order
};

constexpr Words kEnglish{
    "Forge",
    "Storeroom",
    "Speed Up",
    "Green",
    "OK",
    "Tempered Sword",
    "Knight's Sword",
    "Hide Cap",
    "has been forged",
    "Army Attack",
    "message",
    {"Choose the kind of armour to forge.", "Choose its quality.",
     "Suits give a bonus when every piece is worn.", "Back to the armour by its place."}};
constexpr Words kArabic{"اصنع",
                        "المخزن",
                        "تسريع",
                        "أخضر",
                        "موافق",
                        "سيف مسقي",
                        "سيف الفارس",
                        "قلنسوة من جلد خام",
                        "تم صنع",
                        "هجوم الجيش",
                        "zdmessage",
                        {"اختر نوع الدرع الذي تريد صنعه.", "اختر جودته.",
                         "تمنح الأطقم مكافأة عند ارتداء كل قطعها.", "عد إلى الدروع حسب موضعها."}};

class Smith : public GameTest {
 protected:
  explicit Smith(GameSetup setup = {}) : GameTest(std::move(setup)) {}

  virtual const Words& Say() const { return kEnglish; }
  void FuseTheMissingOreAndForgeAtOnce();
  void SpeedUpATimedForgeAndCollectIt();
  void SetAGemAndTakeItOut();
  void FollowTheIntroductionWhereItsArrowsStand();
  void ChooseTheSuitsAheadOfTheIntroduction(bool afterTheHelmet);
  void ReadTheIntroductionWithEveryChoiceInSight(Vector2 screen);

  void OpenForge(std::string_view menuText) {
    game.TapBuilding("blacksmith");
    game.TapText(menuText);
    game.Wait(0.5f);
    if (game.Has("anyWhereClick") && game.Find("anyWhereClick").IsVisible()) {
      game.Tap("anyWhereClick");  // the introduction's arrows pass each tap on
      for (int i = 0; i < 4; ++i) game.Tap("ArrowTip");
    }
  }
  Ref<smith::ForgeUpgradeView> Upgrade() { return GetCurrentView<smith::ForgeUpgradeView>(); }
  // The armour's row in the forge's list.
  void TapRow(std::string_view name) {
    game.See(name);
    game.Tap("equipList/0/forgeLackButton");
    ASSERT_TRUE(game.IsOpen(ViewId::ForgeUpgradeView));
    game.Wait(0.5f);
  }
  Ptr<proto::Armor> Forging() { return BlacksmithCommon::GetArmorInQueue(); }
  // The first visit to the forge, up to the introduction's first arrow.
  void StartTheForgesIntroduction() {
    game.TapBuilding("blacksmith");
    game.TapText(Say().forge);
    game.Wait(0.5f);
    game.Tap("anyWhereClick");
  }
};

void Smith::FuseTheMissingOreAndForgeAtOnce() {
  ASSERT_LT(Owned(kSteelBar), 3);
  OpenForge(Say().forge);
  game.Tap("armorPart0");
  game.TapText(Say().green);
  TapRow(Say().steelSword);
  EXPECT_EQ(Upgrade()->TargetAid(), kSteelSword);
  EXPECT_EQ(game.Find("material1").As<smith::UIForgeCondItem>().isStorage.SelectedPage(),
            Say().canBeMade);  // short, but fusing the ore makes up for it

  game.Tap("material1");
  ASSERT_TRUE(game.IsOpen(ViewId::MaterialView));
  EXPECT_EQ(GetCurrentView<smith::MaterialView>()->OriginMid(), kIronOre);  // on the fuse tab
  game.Tap("fuseAllButton");
  game.Wait(1.5f);
  EXPECT_GE(Owned(kSteelBar), 3);
  EXPECT_LT(Owned(kIronOre), 4);
  game.Tap("Material/closeButton");

  const auto diamonds = Data::User()->diamond;
  game.Tap("fastForgeButton");
  game.TapText(Say().ok);  // the price
  game.Wait(2.5f);
  EXPECT_LT(Data::User()->diamond, diamonds);
  ASSERT_TRUE(game.IsOpen(ViewId::ForgeUpgradeView));
  EXPECT_EQ(Upgrade()->TargetAid(), kKnightsSword);  // the new sword is the next one's source
  const auto source = Data::ArmorById(Upgrade()->PreArmorId());
  ASSERT_TRUE(source);
  EXPECT_EQ(source->aid, kSteelSword);
  EXPECT_TRUE(Upgrade()->Updatable);
  game.See(Say().knightsSword);
}

void Smith::SpeedUpATimedForgeAndCollectIt() {
  OpenForge(Say().forge);
  game.Tap("armorPart1");
  game.Tap("quality0");
  TapRow(Say().leatherCap);
  game.Tap("forgeButton");
  EXPECT_FALSE(game.IsOpen(ViewId::ForgeUpgradeView));
  const auto forging = Forging();
  ASSERT_TRUE(forging);
  EXPECT_EQ(forging->aid, kLeatherCap);
  const int endTime = forging->stateEndTime;

  game.TapBuilding("blacksmith");
  game.TapText(Say().speedUp);
  ASSERT_TRUE(game.IsOpen(ViewId::ForgeSpeedView));
  game.See(Say().leatherCap);
  game.Tap("goodsList/1/useButton");  // a minute off
  game.Wait(1);
  ASSERT_TRUE(Forging());
  EXPECT_LT(Forging()->stateEndTime, endTime);
  EXPECT_FALSE(game.Sees(Say().forged));  // time is left

  game.Advance(std::chrono::seconds(Forging()->stateEndTime - Forging()->stateStartTime + 1));
  CloseAll();
  game.Wait(0.5f);
  game.TapBuilding("blacksmith");  // the finished piece waits to be collected
  game.Wait(1);
  EXPECT_FALSE(Forging());
  game.See(Say().forged);
  const auto caps = Data::ArmorsByAid(kLeatherCap);
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(caps.front()->state, State::STATE_NORMAL);
}

void Smith::SetAGemAndTakeItOut() {
  const auto helm = Data::ArmorsByAid(kKnightsHelm).front();
  const float attack = BuffOf(helm->id, kArmyAttack);
  OpenForge(Say().storeroom);
  ASSERT_TRUE(game.IsOpen(ViewId::StoreroomView));
  UIStoreArmorItem* cell = nullptr;
  for (auto* row :
       game.Find("storeList/list").As<toolkit::List>().Rows<smith::UIStoreBoardItem>()) {
    for (auto* each : row->targetDataList.Rows<UIStoreArmorItem>()) {
      if (each->armorId == helm->id) cell = each;
    }
  }
  ASSERT_TRUE(cell);
  game.Tap(*cell);
  ASSERT_TRUE(game.IsOpen(ViewId::InlayGemView));
  game.Wait(0.5f);
  game.Tap("gemPositionList/1");  // the empty slot
  game.Wait(0.5f);
  // The chooser starts on its first cell, the red gem; the ruby is among the gems after it.
  const Ref<smith::UIGemsChoosePopup> found =
      game.Find("gemsList").Parent().As<smith::UIGemsChoosePopup>();
  ASSERT_TRUE(found);
  auto& chooser = *found;
  const auto ruby =
      std::ranges::find(chooser._tempGems, kRubyLevel1, [](const auto& gem) { return gem->gid; });
  ASSERT_NE(ruby, chooser._tempGems.end());
  const auto index = chooser._redGems.size() + (ruby - chooser._tempGems.begin());
  game.Tap(*chooser.gemsList.Rows<toolkit::Button>().at(index));
  game.Tap("okButton");
  game.Wait(1);
  const auto set = Data::ArmorById(helm->id);
  EXPECT_EQ(Split(set->gems, ',').at(1), kRubyLevel1);
  EXPECT_GT(BuffOf(helm->id, kArmyAttack), attack);
  game.See(Say().attack);

  game.Tap("gemPositionList/1/demolishButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UseGoodsView));
  game.Tap(game.Find("actionButton").IsShown() ? "actionButton" : "buyAndUseButton");
  game.Wait(1);
  EXPECT_EQ(Split(Data::ArmorById(helm->id)->gems, ',').at(1), "0");
  EXPECT_EQ(BuffOf(helm->id, kArmyAttack), attack);
}

TEST_F(Smith, AMissingMaterialIsFusedAndTheSwordForgedAtOnceMovesToTheNextQuality) {
  FuseTheMissingOreAndForgeAtOnce();
}

TEST_F(Smith, ATimedForgeIsSpedUpWithGoodsAndCollectedAtTheBlacksmith) {
  SpeedUpATimedForgeAndCollectIt();
}

TEST_F(Smith, AGemSetInTheStoreroomRaisesTheTotalsAndComesOutAgain) { SetAGemAndTakeItOut(); }

// The introduction follows the player who chooses without its arrow: each choice moves it past
// what it pointed at, and it is gone once the last has been made.
TEST_F(Smith, TheIntroductionsArrowMovesOnWithEachChoiceMadeWithoutIt) {
  StartTheForgesIntroduction();
  const auto& arrow = UIArrowTip::Inst();
  EXPECT_EQ(ArrowSays(), "Choose the kind of armour to forge.");
  game.Tap("armorPart3");
  EXPECT_EQ(ArrowSays(), "Choose its quality.");
  game.TapText(Say().green);
  EXPECT_EQ(ArrowSays(), "Suits give a bonus when every piece is worn.");
  game.Tap("specialSuit");
  EXPECT_EQ(ArrowSays(), "Back to the armour by its place.");
  game.Tap("noramlSuit");
  EXPECT_FALSE(arrow.IsOnStage());
}

// A choice made ahead of the introduction brings its words forward, and the introduction still
// says all that it had not said: the suits tab chosen while the arrow stands on the armour's places
// (or on its quality) tells of suits, then leads back, then to what was passed over.
void Smith::ChooseTheSuitsAheadOfTheIntroduction(bool afterTheHelmet) {
  StartTheForgesIntroduction();
  const auto& arrow = UIArrowTip::Inst();
  const auto tapTheArrow = [&] {
    game.TapAt(arrow.LocalToRoot(arrow.ActualSize() * 0.5f));
    game.Wait(0.3f);
  };
  std::vector<std::string> said{ArrowSays()};
  if (afterTheHelmet) {
    tapTheArrow();
    said.push_back(ArrowSays());
  }
  game.Tap("specialSuit");
  game.Wait(0.3f);
  for (int stop = 0; stop < 6 && arrow.IsOnStage(); ++stop) {
    said.push_back(ArrowSays());
    tapTheArrow();
  }
  EXPECT_FALSE(arrow.IsOnStage());
  // The step that was on the screen when the player went ahead comes again once he is back.
  const auto& step = Say().introduction;
  const std::vector<std::string> expected =
      afterTheHelmet ? std::vector<std::string>{step[0], step[1], step[2], step[3], step[1]}
                     : std::vector<std::string>{step[0], step[2], step[3], step[0], step[1]};
  EXPECT_EQ(said, expected);
  EXPECT_TRUE(game.Find<toolkit::Button>("noramlSuit").IsSelected());
}

TEST_F(Smith, TheSuitsChosenDuringTheIntroductionsFirstStepLeaveNoStepUnsaid) {
  ChooseTheSuitsAheadOfTheIntroduction(/*afterTheHelmet=*/false);
}

TEST_F(Smith, TheSuitsChosenDuringTheIntroductionsSecondStepLeaveNoStepUnsaid) {
  ChooseTheSuitsAheadOfTheIntroduction(/*afterTheHelmet=*/true);
}

// On the first visit each arrow of the introduction stands on what it points at, so that a tap
// where the player sees it chooses that: the helmet, the white quality, the suits and the armour
// again.
void Smith::FollowTheIntroductionWhereItsArrowsStand() {
  StartTheForgesIntroduction();
  const auto& arrow = UIArrowTip::Inst();
  for (const char* target : {"armorPart1", "quality0", "specialSuit", "noramlSuit"}) {
    ASSERT_TRUE(arrow.IsOnStage()) << target;
    const auto& button = game.Find<toolkit::Button>(target);
    const Vector2 from = button.LocalToRoot({0, 0});
    const Vector2 to = button.LocalToRoot(button.ActualSize());
    const Vector2 middle = arrow.LocalToRoot(arrow.ActualSize() * 0.5f);
    EXPECT_TRUE(middle.x > std::min(from.x, to.x) && middle.x < std::max(from.x, to.x) &&
                middle.y > from.y && middle.y < to.y)
        << target << ": the arrow's middle " << middle.x << "," << middle.y << " is off " << from.x
        << "," << from.y << " - " << to.x << "," << to.y;
    game.TapAt(middle);
    game.Wait(0.3f);
    EXPECT_TRUE(game.Find<toolkit::Button>(target).IsSelected()) << target;
  }
  EXPECT_FALSE(arrow.IsOnStage());
}

TEST_F(Smith, TheIntroductionsArrowsStandOnWhatTheyPointAt) {
  FollowTheIntroductionWhereItsArrowsStand();
}

void ShownButtons(const toolkit::Widget& widget, std::vector<const toolkit::Button*>& into) {
  if (!widget.IsShown()) return;
  if (const auto* button = dynamic_cast<const toolkit::Button*>(&widget)) into.push_back(button);
  if (const auto* component = dynamic_cast<const toolkit::Component*>(&widget)) {
    for (const toolkit::Widget* child : component->Children()) ShownButtons(*child, into);
  }
}

// Each step's words stand on the screen clear of the tab they point at and of every other tab
// and button of the forge, so that the player reads each label while reading the step.
void Smith::ReadTheIntroductionWithEveryChoiceInSight(Vector2 screen) {
  Inst<engine::Loop>().SetScreenSize(screen);
  game.Wait(0.1f);
  game.TapBuilding("blacksmith");
  game.TapText(Say().forge);
  game.Wait(0.5f);
  game.Tap("anyWhereClick");
  const auto& arrow = UIArrowTip::Inst();
  const engine::Rect root{0, 0, toolkit::GetRoot().Width(), toolkit::GetRoot().Height()};
  for (const char* target : {"armorPart1", "quality0", "specialSuit", "noramlSuit"}) {
    ASSERT_TRUE(arrow.IsOnStage()) << target;
    const toolkit::Widget& words =
        arrow.textGroupLeft.IsShown() ? arrow.textGroupLeft : arrow.textGroupRight;
    ASSERT_TRUE(words.IsShown()) << target;
    const engine::Rect area = toolkit::RootArea(words);
    EXPECT_EQ(area.Intersection(root), area) << target << ": the words leave the screen";
    const toolkit::Widget* forge = &game.Find(target);
    while (forge->Parent() && forge->Parent().get() != &toolkit::GetRoot()) {
      forge = forge->Parent().get();
    }
    std::vector<const toolkit::Button*> buttons;
    ShownButtons(*forge, buttons);
    ASSERT_GT(buttons.size(), 10u);
    for (const toolkit::Button* button : buttons) {
      const engine::Rect hidden = area.Intersection(toolkit::RootArea(*button));
      EXPECT_TRUE(hidden.IsEmpty())
          << "at " << screen.x << ", \"" << arrow.tipTextLeft.GetText() << "\" lies "
          << hidden.width << " by " << hidden.height << " over " << button->Name() << " \""
          << button->GetText() << "\"";
    }
    game.Tap("ArrowTip");
    game.Wait(0.3f);
  }
  EXPECT_FALSE(arrow.IsOnStage());
  Inst<engine::Loop>().SetScreenSize({1280, 720});
}

TEST_F(Smith, TheIntroductionsWordsHideNoChoiceOnASmallScreen) {
  ReadTheIntroductionWithEveryChoiceInSight({1280, 720});
}

TEST_F(Smith, TheIntroductionsWordsHideNoChoiceOnALargeScreen) {
  ReadTheIntroductionWithEveryChoiceInSight({1920, 1080});
}

// An armour opened from the forge ends the introduction where it stood: back in the forge, its
// arrow is gone.
TEST_F(Smith, AnArmourOpenedFromTheForgeEndsItsIntroduction) {
  StartTheForgesIntroduction();
  const auto& arrow = UIArrowTip::Inst();
  ASSERT_TRUE(arrow.IsOnStage());
  game.Tap("equipList/0/forgeLackButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ForgeUpgradeView));
  game.Back();
  ASSERT_TRUE(game.IsOpen(ViewId::ForgeView));
  EXPECT_FALSE(arrow.IsOnStage());
}

class SmithInArabic : public Smith {
 protected:
  SmithInArabic() : Smith({.language = "ar"}) {}
  const Words& Say() const override { return kArabic; }
};

TEST_F(SmithInArabic, AMissingMaterialIsFusedAndTheSwordForgedAtOnce) {
  FuseTheMissingOreAndForgeAtOnce();
}

TEST_F(SmithInArabic, ATimedForgeIsSpedUpAndCollected) { SpeedUpATimedForgeAndCollectIt(); }

TEST_F(SmithInArabic, AGemIsSetAndTakenOut) { SetAGemAndTakeItOut(); }

// A gem's name keeps clear of its cell's edges, the long Arabic ones shrunk to the room there is.
TEST_F(SmithInArabic, TheStoreroomsGemNamesKeepClearOfTheirCellsEdges) {
  constexpr float kMargin = 6;
  OpenForge(Say().storeroom);
  ASSERT_TRUE(game.IsOpen(ViewId::StoreroomView));
  game.TapText("الأحجار");
  game.Wait(0.5f);
  int cells = 0;
  for (auto* row :
       game.Find("storeList/list").As<toolkit::List>().Rows<smith::UIStoreBoardItem>()) {
    for (auto* cell : row->targetDataList.Rows<smith::UIGemItem>()) {
      ++cells;
      const toolkit::Text& name = cell->gemName;
      const std::string shown(name.GetText());
      EXPECT_GE(name.LocalToRoot({0, 0}).x - cell->LocalToRoot({0, 0}).x, kMargin) << shown;
      EXPECT_GE(cell->LocalToRoot(cell->ActualSize()).x - name.LocalToRoot(name.ActualSize()).x,
                kMargin)
          << shown;
    }
  }
  EXPECT_GT(cells, 3);
}

TEST_F(SmithInArabic, TheIntroductionsArrowsStandOnWhatTheyPointAt) {
  FollowTheIntroductionWhereItsArrowsStand();
}

TEST_F(SmithInArabic, TheIntroductionsWordsHideNoChoiceOnASmallScreen) {
  ReadTheIntroductionWithEveryChoiceInSight({1280, 720});
}

TEST_F(SmithInArabic, TheIntroductionsWordsHideNoChoiceOnALargeScreen) {
  ReadTheIntroductionWithEveryChoiceInSight({1920, 1080});
}

TEST_F(SmithInArabic, TheSuitsChosenDuringTheIntroductionLeaveNoStepUnsaid) {
  ChooseTheSuitsAheadOfTheIntroduction(/*afterTheHelmet=*/false);
}

}  // namespace
}  // namespace torvane::test
