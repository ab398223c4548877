#include "config/tables/event_games.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/soldiers.h"
#include "config/tables/unions.h"
#include "rules/things.h"
#include "tests/ui/ui_fixture.h"
#include "ui/widgets/thing_icon.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::test {
namespace {

using ThingIcons = UiTest;

template <class Table>
std::string FirstId(const Table& table) {
  return table.Keys().empty() ? "" : table.Keys().front();
}

TEST_F(ThingIcons, AnIdOfEachItemTableHasAPictureANameAndACard) {
  const std::pair<const char*, std::string> ids[] = {
      {"goods", FirstId(Config::GoodsHash())},
      {"resource", FirstId(Config::ResourceHash())},
      {"hero", FirstId(Config::HeroHash())},
      {"material", FirstId(Config::MaterialHash())},
      {"gem", FirstId(Config::GemHash())},
      {"armour", FirstId(Config::ArmorHash())},
      {"treasure", FirstId(Config::TreasureHash())},
      {"alliance gift", FirstId(Config::UnionGiftHash())},
      {"soldier", FirstId(Config::SoldierHash())},
      {"frame", FirstId(Config::ProfileFrameHash())},
      {"frame fragment", FirstId(Config::ProfileFrameFragmentHash())},
      {"puzzle", FirstId(Config::PuzzleHash())},
      {"soul", FirstId(Config::SoulHash())},
  };
  auto& icon = toolkit::Create<UIThingIcon>(RunOwner());
  for (const auto& [table, id] : ids) {
    if (id.empty()) continue;  // the sample tables leave it empty
    icon.InitWithTid(id);
    EXPECT_FALSE(icon.GetIcon().empty()) << table;
    EXPECT_FALSE(UICommon::GetThingName(id).empty()) << table;
    auto& card = toolkit::Create<UIThingInfoPop>(RunOwner()).InitWithTid(id);
    EXPECT_FALSE(card.title.GetText().empty() && card.description.GetText().empty()) << table;
  }
}

TEST_F(ThingIcons, AReusedIconForgetsWhatItShowedBefore) {
  auto& icon = toolkit::Create<UIThingIcon>(RunOwner());
  icon.InitWithTid(FirstId(Config::GoodsHash()));
  ASSERT_FALSE(icon.GetIcon().empty());
  for (const char* unknown : {"no such id", ""}) {
    icon.InitWithTid(unknown);
    EXPECT_TRUE(icon.GetIcon().empty()) << unknown;
    EXPECT_TRUE(icon.GetText().empty()) << unknown;
  }
}

}  // namespace
}  // namespace torvane::test
