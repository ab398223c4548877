#include "ui/widgets/slot_items.h"

#include "data/data.h"
#include "tests/ui/ui_fixture.h"

namespace torvane::test {
namespace {

using SlotItems = UiTest;

// A slot that a list reuses shows the hero that it is given, or nobody, never the one before.
TEST_F(SlotItems, AHeroSlotGivenAnIdOfNoHeroShowsItEmpty) {
  ASSERT_FALSE(Data::Heros().empty());
  const auto hero = Data::Heros().front();
  auto& slot = toolkit::Create<UIHeroAloneNameItem>(RunOwner());
  slot.InitWithId(hero->id, "", false);
  EXPECT_TRUE(slot.type.Is("hero"));
  EXPECT_EQ(slot.heroId, hero->id);
  slot.InitWithId(hero->id + 1'000'000, "", false);
  EXPECT_TRUE(slot.type.Is("none"));
  EXPECT_EQ(slot.heroId, 0);
}

}  // namespace
}  // namespace torvane::test
