#include "sandbox/features/treasures.h"

#include "config/tables/items.h"
#include "config/tables/mail.h"
#include "config/tables/menus.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/item_records.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "rules/map_type.h"
#include "sandbox/kingdom.h"
#include "shop/param_keys.h"
#include "shop/treasure_controller.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/text.h"
#include "ui/param_keys.h"
#include "ui/screen.h"

namespace torvane {
namespace {

struct Treasures : test::WorldJourneyTest, testing::WithParamInterface<const char*> {
  Treasures() : WorldJourneyTest({.language = GetParam()}) {}

  // Fuses the chalice in the warehouse, and closes the window that tells of the treasure found.
  Ptr<proto::Treasure> Fuse() {
    game.TapBuilding("warehouse");
    game.TapText(Config::MenuHash()["treasure"]->Name);
    game.Tap("fragmentList/0/fuseButton");
    game.WaitUntil([this] { return game.IsOpen(ViewId::GainTreasureView); }, "the treasure found");
    game.Tap("GainTreasure/closeButton");
    return Data::Treasures().front();
  }
};

int Distance(int32_t xy) {
  const Vector2 a = GameUtils::DecodeLocation(xy), b = GameUtils::DecodeLocation(Data::City()->xy);
  return static_cast<int>(std::abs(a.x - b.x) + std::abs(a.y - b.y));
}

// The lord owns 14 shards of the chalice, of the 10 that fuse into it.
TEST_P(Treasures, AFusedTreasureIsDugAndItsDigSpedUp) {
  game.TapBuilding("warehouse");
  game.TapText(Config::MenuHash()["treasure"]->Name);
  ASSERT_TRUE(game.IsOpen(ViewId::TreasureView));
  game.See(Config::TreasureHash()["35000001"]->Name);
  // A count against what it needs is written as every such count is, the need first in Arabic.
  game.See(std::string_view(GetParam()) == "ar" ? "10/14" : "14/10");
  game.Tap("fragmentList/0/fuseButton");
  game.WaitUntil([] { return !Data::Treasures().empty(); }, "the treasure on the map");
  game.Wait(0.5f);
  EXPECT_EQ(Data::TreasureFragments().front()->number, 4);
  // A window tells what was found and where it waits.
  ASSERT_TRUE(game.IsOpen(ViewId::GainTreasureView));
  const auto found = Data::Treasures().front();
  game.See(GameUtils::xy2StringKingdom(found->kingdom, found->xy));
  // Both it and the list beneath count down to the treasure's end, asked for at once.
  game.Wait(1);
  const std::string left = GameUtils::FormatLeftTime(found->disappearTime - GameUtils::NowUTC());
  EXPECT_EQ(game.Find<toolkit::Text>("GainTreasure/value").GetText(), left);
  game.Tap("GainTreasure/closeButton");
  EXPECT_EQ(game.Find<toolkit::Text>("locationList/0/value").GetText(), left);
  game.See(LocaleText(LocaleKey::Treasure_queue, 1, WarehouseCommon::TotalTreasureQueues()));

  const int64_t treasureId = Data::Treasures().front()->id;
  game.Wait(1.5f);  // past the guard against a repeated request
  game.server->Edit(
      [&](sandbox::Player& player) { sandbox::StartDig(player, treasureId, 3 * 60 * 60); });
  game.WaitUntil([] { return Data::Treasures().front()->troopsId != 0; }, "the digging troops");
  game.Wait(0.5f);
  game.Tap("locationList/0/speedButton");
  ASSERT_TRUE(game.IsOpen(ViewId::DigTreasureSpeedView));
  const int end = Data::TroopsById(Data::Treasures().front()->troopsId)->endTime;
  game.Tap("goodsList/0/useButton");
  if (TopDialog()) game.Tap("yesBtn");
  game.WaitUntil(
      [&] { return Data::TroopsById(Data::Treasures().front()->troopsId)->endTime < end; },
      "the shorter dig");
}

// The details' reply names no request, so one that comes after its time-out must not be taken for
// the next one's: a treasure found meanwhile, which the late reply knows nothing of, still counts
// down in the list.
TEST_P(Treasures, ALateDetailsReplyIsNotTakenForTheNextRequests) {
  const auto first = Fuse();
  game.Wait(1.5f);  // past the guard against a repeated request
  // The late reply comes before the next would have had its own, and the next well within its
  // time-out, the frame that carries it included.
  game.server->Delay(MsgId::ID_GET_TREASURE_DETAIL, 12s);
  game.server->Delay(MsgId::ID_GET_TREASURE_DETAIL, 8s);
  // The list asks again for the first treasure, and its reply is late.
  game.Tap("fragmentPageButton");
  game.Tap("goPageButton");
  game.Advance(5s);
  // A second treasure comes meanwhile, and the list asks for both.
  game.server->Edit([](sandbox::Player& player) { sandbox::FindTreasure(player, "35000002"); });
  game.WaitUntil([] { return Data::Treasures().size() == 2; }, "the second treasure");
  game.Advance(25s);

  for (const int row : {0, 1}) {
    const auto& treasure = *Data::Treasures().at(row);
    const std::string which = treasure.id == first->id ? "first" : "second";
    const std::string countdown = Format("locationList/{0}/value", row);
    ASSERT_TRUE(game.Has(countdown)) << "the treasure found " << which << " has no countdown";
    // The row counts down once a second, by a clock that the heartbeat sets right now and then.
    const int left = treasure.disappearTime - GameUtils::NowUTC();
    EXPECT_THAT(game.Find<toolkit::Text>(countdown).GetText(),
                testing::AnyOf(GameUtils::FormatLeftTime(left - 1), GameUtils::FormatLeftTime(left),
                               GameUtils::FormatLeftTime(left + 1)))
        << "the treasure found " << which;
  }
}

// A march sent to the fused treasure digs it when it arrives.
TEST_P(Treasures, AMarchToTheTreasureStaysToDigIt) {
  const auto treasure = Fuse();
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_DIGG},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::TREASURE)},
                                {kTargetXy, treasure->xy}});
  game.Tap("btnMarch");
  game.WaitUntil([] { return !Data::Troopss().empty(); }, "the march");
  const int64_t troopsId = Data::Troopss().front()->id;
  game.Advance(std::chrono::seconds(Data::Troopss().front()->endTime - GameUtils::NowUTC() + 1));
  game.WaitUntil([&] { return Data::TreasureById(treasure->id)->troopsId == troopsId; }, "the dig");
  const auto troop = Data::TroopsById(troopsId);
  EXPECT_EQ(troop->state, proto::Troops::TroopState::STATE_STAY);
  EXPECT_EQ(troop->task, proto::Troops::TroopTask::TASK_DIGG);
  EXPECT_GT(troop->endTime, GameUtils::NowUTC());

  // The tile names its digger while the troops stay, and no longer once they are called home.
  const auto digger = [&] {
    int64_t uid = -1;
    game.server->Edit([&](sandbox::Player& player) {
      if (const auto shown =
              sandbox::Kingdom(player).Kept<proto::WorldTreasure>().Find(treasure->id)) {
        uid = shown->diggingUid;
      }
    });
    return uid;
  };
  EXPECT_EQ(digger(), Data::User()->uid);
  SendCommand(CommandType::SEND_BACK_MY_TROOPS, {{kTroopsId, troopsId}});
  game.WaitUntil(
      [&] { return Data::TroopsById(troopsId)->state != proto::Troops::TroopState::STATE_STAY; },
      "the recall");
  EXPECT_EQ(digger(), 0);
}

// When the dig ends the treasure's window closes itself, whatever lies over it.
TEST_P(Treasures, TheTreasureWindowClosesItselfWhenItsDigEnds) {
  const auto treasure = Fuse();
  game.server->Edit([&](sandbox::Player& player) { sandbox::StartDig(player, treasure->id, 60); });
  game.WaitUntil([&] { return Data::TreasureById(treasure->id)->troopsId != 0; }, "the dig");
  game.Open(ViewId::TreasureInfoView,
            {{kElementInfo, Params::Value(MakePtr<proto::WorldTreasure>(
                                proto::WorldTreasure{.id = treasure->id,
                                                     .uid = Data::User()->uid,
                                                     .xy = treasure->xy,
                                                     .tid = treasure->tid,
                                                     .diggingUid = Data::User()->uid}))}});
  game.WaitUntil([this] { return game.Has("speedButton"); }, "the own dig");
  game.See(Data::User()->name);
  game.OpenAsWindow(ViewId::CheckChestView, {{kGid, "30500001"}});
  game.Advance(std::chrono::seconds(61));
  game.Wait(1.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::TreasureInfoView));
  EXPECT_TRUE(game.IsOpen(ViewId::CheckChestView));
}

// Once dug, the treasure leaves the map, and a mail names it and holds what it gave.
TEST_P(Treasures, ADugTreasureLeavesTheMapAndItsMailHoldsWhatItGave) {
  const auto treasure = Fuse();
  game.server->Edit([&](sandbox::Player& player) { sandbox::StartDig(player, treasure->id, 60); });
  game.WaitUntil([&] { return Data::TreasureById(treasure->id)->troopsId != 0; }, "the dig");
  game.Tap("closeButton");
  auto& scene = EnterFromTheCity();
  scene.CameraPosition(treasure->xy, false);
  game.WaitUntil([&] { return scene.Infos().contains(treasure->xy); }, "the treasure on the map");

  game.Advance(std::chrono::seconds(61));
  game.WaitUntil([&] { return Data::Treasures().empty(); }, "the dug treasure");
  game.Wait(1);
  EXPECT_FALSE(scene.Infos().contains(treasure->xy));
  EXPECT_FALSE(scene.ObjectAt(treasure->xy));

  const int gold = Data::User()->goldDiamond;
  game.Tap("mailBtn");
  game.Wait(1);
  game.See(Config::SystemMailHash()[Config::SystemMailIds().DigTreasureId]->Title);
  game.See(Config::TreasureHash()[treasure->tid]->Name);
  game.Tap("claimBUtton");
  game.Wait(1);
  EXPECT_EQ(Data::User()->goldDiamond, gold + 50);
}

// A beast that has wandered over the treasure does not take the tap meant for the treasure.
TEST_P(Treasures, ABeastStandingOnTheTreasureLeavesItsTapToTheTreasure) {
  const auto treasure = Fuse();
  int32_t lair = 0;
  game.server->Edit([&](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    // The beast that roams nearest the city, as the map draws those beside it.
    Ptr<proto::WorldMonster> beast;
    for (const auto& monster : home.Kept<proto::WorldMonster>().All()) {
      if (!beast || Distance(monster->xy) < Distance(beast->xy)) beast = monster;
    }
    lair = home.FreeNear(treasure->xy, 1, 1).value();
    beast->xy = lair;
  });
  game.Tap("closeButton");
  auto& scene = EnterFromTheCity();
  scene.CameraPosition(treasure->xy, false);
  game.WaitUntil([&] { return scene.ObjectAt(lair) && scene.ObjectAt(treasure->xy); },
                 "the beast beside the treasure");
  // It stands where it has wandered, on the treasure's tile.
  const Vector3 spot = world::WorldSceneLogic::Location2Point(treasure->xy);
  scene.ObjectAt(lair)->SetPosition(spot);
  TapWorld(spot);
  EXPECT_FALSE(game.IsOpen(ViewId::MonsterInfoView));
  ASSERT_TRUE(scene.IsMenuVisible());
  EXPECT_EQ(scene.SelectedXy(), treasure->xy);
}

INSTANTIATE_TEST_SUITE_P(, Treasures, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
