#include <gtest/gtest.h>

#include "data/data.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "sandbox/player.h"
#include "tests/support/game/game.h"
#include "ui/views.h"

namespace torvane {
namespace {

using sandbox::Player;

class ArmorPreset : public test::GameTest {
 protected:
  using GameTest::GameTest;
};

// A preset keeps the id of a piece that has since gone, given up to an upgrade: its slot shows no
// piece, and the armour screen offers the lord's own pieces for it.
TEST_F(ArmorPreset, APieceThatIsGoneShowsAsAnEmptySlot) {
  constexpr int64_t kGone = 987654;
  game.server->EditAtLogin([](Player& player) {
    player.Add(proto::Technology{.tid = "20000904", .level = 1});
    player.All<proto::ArmorMemory>().front()->weaponId = kGone;
  });
  game.Restart();
  ASSERT_FALSE(Data::ArmorById(kGone));
  game.Tap("headInfo/userIcon");
  game.Wait(0.5f);
  game.Tap("prearmorButton");
  ASSERT_TRUE(game.IsOpen(ViewId::PreArmorsView));
  EXPECT_EQ(game.Find<toolkit::Component>("preArmorList/0/armorList/0")
                .FindController("armorState")
                ->SelectedPage(),
            "empty");
  game.Tap("preArmorList/0/armorList/0");  // its weapon
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeArmorView));
  game.Tap("equipButton");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ChangeArmorView));
  const auto preset = Data::ArmorMemorys().front();
  EXPECT_NE(preset->weaponId, kGone);
  EXPECT_TRUE(Data::ArmorById(preset->weaponId));
}

}  // namespace
}  // namespace torvane
