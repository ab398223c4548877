#include <gtest/gtest.h>

#include <map>

#include "config/tables/gear.h"
#include "proto/item_records.h"
#include "proto/lord.h"
#include "proto/user_records.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

class ArmourPresets : public test::OnlineTest {
 protected:
  void SetUp() override { LogIn(); }
};

// A preset puts on the piece of each of its slots. A slot whose piece is gone, or that could not
// be put on now, leaves what is worn there, as the preset's screen shows it empty.
TEST_F(ArmourPresets, ASlotWhosePieceIsGoneOrForgingLeavesTheWornPiece) {
  // Two pieces for one position, the first worn; the preset names the second.
  int64_t memory = 0, worn = 0, other = 0;
  server->Edit([&](Player& player) {
    const auto& rows = player.Table<config::Armor>();
    player.One<proto::User>()->level = 99;
    std::map<std::string, std::vector<Ptr<proto::Armor>>> byPosition;
    for (const auto& piece : player.All<proto::Armor>()) {
      byPosition[rows[piece->aid]->Position].push_back(piece);
    }
    std::string aid;
    for (const auto& [position, pieces] : byPosition) {
      if (!pieces.empty()) aid = pieces.front()->aid;
    }
    const auto& position = rows[aid]->Position;
    for (const auto& piece : byPosition[position]) piece->using_ = false;
    const auto first = player.Add(proto::Armor{.id = player.NewId(), .aid = aid, .using_ = true});
    const auto second = player.Add(proto::Armor{.id = player.NewId(), .aid = aid});
    const auto preset = player.All<proto::ArmorMemory>().front();
    *preset = {.id = preset->id};
    if (position == "weapon") preset->weaponId = second->id;
    if (position == "helmet") preset->helmetId = second->id;
    if (position == "clothes") preset->clothesId = second->id;
    if (position == "boots") preset->bootsId = second->id;
    if (position == "trousers") preset->trousersId = second->id;
    if (position == "accessory") preset->accessoryId = second->id;
    memory = preset->id;
    worn = first->id;
    other = second->id;
  });
  const auto wearing = [&] {
    return server->Read([&](Player& player) {
      return std::pair{player.Get<proto::Armor>(worn)->using_,
                       player.Get<proto::Armor>(other)->using_};
    });
  };
  const auto apply = [&] {
    return Ask(MsgId::ID_APPLY_ARMOR_MEMORY, proto::ApplyArmorMemoryReq{.memoryId = memory}).code;
  };

  // Forging, the named piece cannot be put on.
  server->Edit([&](Player& player) {
    player.Get<proto::Armor>(other)->state = proto::Armor::ArmorState::STATE_FORGING;
  });
  EXPECT_EQ(apply(), RetCode::SUCCESS);
  EXPECT_EQ(wearing(), std::pair(true, false)) << "forging";

  // Gone, given up to an upgrade.
  server->Edit([&](Player& player) { player.Remove(player.Get<proto::Armor>(other)); });
  EXPECT_EQ(apply(), RetCode::SUCCESS);
  EXPECT_TRUE(server->Read([&](Player& player) { return player.Get<proto::Armor>(worn)->using_; }))
      << "gone";

  // Once at hand again, it is put on in place of the worn one.
  server->Edit([&](Player& player) {
    player.Add(proto::Armor{.id = other, .aid = player.Get<proto::Armor>(worn)->aid});
  });
  EXPECT_EQ(apply(), RetCode::SUCCESS);
  EXPECT_EQ(wearing(), std::pair(false, true)) << "at hand";
}

}  // namespace
}  // namespace torvane::sandbox
