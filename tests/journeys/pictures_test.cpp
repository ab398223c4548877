// One thing, one picture: what a player owns looks the same on every screen that shows it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "config/tables/dragons.h"
#include "config/tables/gear.h"
#include "config/tables/world.h"
#include "tests/support/game/pictures.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/list.h"
#include "toolkit/paint/pictures.h"
#include "ui/ui_uitls.h"
#include "ui/view_id.h"

namespace torvane::test {
namespace {

constexpr int kLevelsOfPlainGems = 5;

class OnePicture : public WorldJourneyTest {
 protected:
  std::string Shown(std::string_view path) {
    std::string picture = PictureOf(game.Find(path));
    EXPECT_FALSE(picture.empty()) << path << " shows no picture";
    return picture;
  }

  // How many rows of a list show a picture alike to that one, at that path below each row.
  int RowsShowing(std::string_view list, std::string_view inRow, std::string_view picture) {
    int alike = 0;
    const int rows = game.Find<toolkit::List>(list).NumItems();
    for (int row = 0; row < rows; ++row) {
      alike += Alike(Shown(Format("{0}/{1}/{2}", list, row, inRow)), picture);
    }
    return alike;
  }
};

TEST_F(OnePicture, IronCrystalAndPowerLookTheSameOnEveryScreen) {
  const std::string iron = Shown("ironButton");
  const std::string crystal = Shown("crystalButton");
  const std::string power = Shown("headInfo/powerIcon");
  EXPECT_FALSE(Alike(iron, "icons/menus/prisoner")) << "iron is not the prison's chain";

  game.Tap("ironButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ResourceView));
  EXPECT_PRED2(Alike, Shown("type3"), iron);  // the Resources window's tabs
  EXPECT_PRED2(Alike, Shown("type4"), crystal);
  game.Back();

  game.TapBuilding("Iron Mine");
  // The first tap may only take in what the mines hold.
  if (!game.Sees("Details")) game.TapBuilding("Iron Mine");
  game.TapText("Upgrade");
  ASSERT_TRUE(game.IsOpen(ViewId::BuildUpgradeView));
  EXPECT_EQ(RowsShowing("benefitList", "benefitIcon", iron), 1) << "the mine's production";
  EXPECT_EQ(RowsShowing("benefitList", "benefitIcon", power), 1) << "the power it adds";
  game.Back();

  game.Tap("headInfo/userIcon");
  ASSERT_TRUE(game.IsOpen(ViewId::MainRoleView));
  EXPECT_PRED2(Alike, Shown("powerButton"), power);
  EXPECT_FALSE(Alike(Shown("killPower"), power)) << "troops killed are not power";
  game.Back();

  EnterFromTheCity();
  EXPECT_PRED2(Alike, Shown("ironButton"), iron);
  EXPECT_PRED2(Alike, Shown("crystalButton"), crystal);
  EXPECT_PRED2(Alike, Shown("headInfo/powerIcon"), power);
  game.Tap("crystalButton");
  EXPECT_TRUE(game.IsOpen(ViewId::ResourceView)) << "the map's bar opens the resource too";
}

// A gem's kind is the attribute that it raises: each kind has its own picture at every level.
TEST_F(OnePicture, EachKindOfGemHasAPictureOfItsOwn) {
  std::map<std::string, std::string> firstOfKind;
  for (const auto& gem : Config::GemHash().Values()) {
    if (gem->Level > kLevelsOfPlainGems) continue;  // a red gem adds a second attribute
    const std::string kind = gem->Buffs;
    const std::string picture = UIUitls::IconPath("Gems", gem->Id);
    const auto [first, isNew] = firstOfKind.emplace(kind, picture);
    if (!isNew) {
      EXPECT_PRED2(Alike, picture, first->second) << gem->Name << " is drawn as its kind";
      continue;
    }
    for (const auto& [otherKind, other] : firstOfKind) {
      if (otherKind != kind) EXPECT_FALSE(Alike(picture, other)) << gem->Name << " vs " << other;
    }
  }
  EXPECT_GE(firstOfKind.size(), 4u) << "ruby, sapphire, emerald and topaz";
}

// A folder's shared rule (icons/common.xml) picks one of a few glyphs by the id's number, which
// draws a thing of the game as something it is not: a frost lance as paw prints, a topaz as a ruby.
// So each of these things of the tables follows a rule of its own.
TEST_F(OnePicture, TheTalentsGemsAndMonstersEachHaveARuleOfTheirOwn) {
  const auto check = [](std::string_view folder, const std::string& id, const std::string& name) {
    const std::string rule = toolkit::PictureRuleOf(UIUitls::IconPath(folder, id));
    EXPECT_FALSE(rule.empty() || rule.starts_with("icons/common.xml"))
        << name << " (" << folder << "/" << id << ") follows " << rule;
  };
  for (const auto& talent : Config::DragonTalentHash().Values()) {
    check("DragonTalents", talent->Id, talent->Name);
  }
  for (const auto& gem : Config::GemHash().Values()) check("Gems", gem->Id, gem->Name);
  // A band of weaker beasts wears its stronger kind's picture, not its own.
  for (const auto& monster : Config::MonsterHash().Values()) {
    if (monster->IsNormal != 1) check("Monsters", monster->Id, monster->Name);
  }
}

}  // namespace
}  // namespace torvane::test
