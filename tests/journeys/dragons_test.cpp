#include <algorithm>
#include <tuple>

#include "base/format.h"
#include "config/tables/dragons.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "dragon/cave/dragon_cave_main_view.h"
#include "dragon/cave/dragon_cave_scene.h"
#include "dragon/dragon_appoint_view.h"
#include "dragon/dragon_view.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "military/picker/choose_hero_or_dragon.h"
#include "proto/dragon.h"
#include "proto/march.h"
#include "rules/dragon_common.h"
#include "rules/map_type.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "toolkit/text.h"
#include "ui/base_scene_ui.h"
#include "ui/param_keys.h"
#include "ui/scene_names.h"

namespace torvane {
namespace {

constexpr std::string_view kPerch = "11000003";
constexpr std::string_view kEvilCave = "11000004";
// The castle allows it, and the sandbox's lord does not own it.
constexpr std::string_view kFrostfang = "70000002";
// What a kill's treasure pack puts into the bag.
constexpr std::string_view kPackGoods = "30020002";

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Dragons : test::GameTest, testing::WithParamInterface<const char*> {
  Dragons() : GameTest({.language = GetParam()}) {}

  void TapMenuEntry(int entry) {
    game.TapBuilding(kPerch);
    game.Tap(Format("menu{0}", entry));
  }

  int RowOf(std::string_view did) {
    const auto ids = dragon::SortedDragonIds();
    return static_cast<int>(std::ranges::find(ids, did) - ids.begin());
  }
};

TEST_P(Dragons, ARecruitedDragonIsUpgradedPutOnThePostAndOfferedToAMarch) {
  TapMenuEntry(1);
  ASSERT_TRUE(game.IsOpen(ViewId::DragonView));
  game.Tap(Format("dragonList/{0}/recruitButton", RowOf(kFrostfang)));
  ASSERT_TRUE(game.IsOpen(ViewId::DragonRecruitView));
  const int64_t soul = Data::UserResource()->dragonSoul;
  game.Tap("recruitButton");
  const auto dragon = Data::DragonByDid(kFrostfang);
  ASSERT_NE(dragon, nullptr);
  EXPECT_EQ(Data::UserResource()->dragonSoul,
            soul - Config::DragonHash()[kFrostfang]->UnlockDragonSoul);
  // The recruit screen gives way to the new dragon's page.
  EXPECT_FALSE(game.IsOpen(ViewId::DragonRecruitView));
  ASSERT_TRUE(game.IsOpen(ViewId::DragonDetailView));

  game.Tap("upgradeButton");
  EXPECT_EQ(Data::DragonById(dragon->id)->level, 2);
  game.See(GameUtils::FormatLevel(2));
  game.Tap("closeButton");
  game.Tap("closeButton");

  // Another dragon holds the post, so taking it asks first.
  TapMenuEntry(2);
  ASSERT_TRUE(game.IsOpen(ViewId::DragonAppointView));
  const auto order = dragon::DragonAppointView::SortDragons();
  const int row = static_cast<int>(std::ranges::find(order, kFrostfang) - order.begin());
  game.Tap(Format("dragonList/{0}/deployButton", row));
  game.Tap("yesBtn");
  EXPECT_EQ(Data::DragonById(dragon->id)->position,
            proto::Dragon::DragonPosition::POSITION_MILITARY);
  EXPECT_EQ(DragonCommon::DragonByPosition(proto::Dragon::DragonPosition::POSITION_MILITARY)->id,
            dragon->id);
  EXPECT_TRUE(game.Find<dragon::UIDragonAppointItem>(Format("dragonList/{0}", row))
                  .stateShow.Is("undeploy"));
  game.Tap("closeButton");

  // The march's dragon picker offers it.
  game.Open(ViewId::MarchView, {{kTask, proto::MarchTroopReq::TroopTask::TASK_ATTACK_BARBARIAN},
                                {kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN)},
                                {kTargetXy, Data::City()->xy + 5}});
  game.Tap("dragonIcon");
  auto& picker = game.Find<military::UIChooseHeroOrDragon>("chooseCom");
  const auto rows = picker.dragonList.Rows<military::UIMarchChooseItem>();
  EXPECT_TRUE(
      std::ranges::any_of(rows, [&](const auto* item) { return item->dragonId == dragon->id; }));
}

// The panel beside the dragon is a window's side, and its bar names what it holds: an owned
// dragon's page and a recruit alike.
TEST_P(Dragons, TheDragonsSidePanelIsTitled) {
  for (const auto& [button, view, panel] :
       {std::tuple{"detailButton", ViewId::DragonDetailView, "right"},
        std::tuple{"recruitButton", ViewId::DragonRecruitView, "center"}}) {
    SCOPED_TRACE(button);
    TapMenuEntry(1);
    ASSERT_TRUE(game.IsOpen(ViewId::DragonView));
    const auto& ids = dragon::SortedDragonIds();
    const auto owned = [](std::string_view did) { return Data::DragonByDid(did) != nullptr; };
    const auto dragon = std::string_view(button) == "detailButton"
                            ? std::ranges::find_if(ids, owned)
                            : std::ranges::find(ids, kFrostfang);
    ASSERT_NE(dragon, ids.end());
    game.Tap(Format("dragonList/{0}/{1}", RowOf(*dragon), button));
    ASSERT_TRUE(game.IsOpen(view));
    ASSERT_TRUE(game.Has(Format("{0}/windowTitle", panel)));
    const auto& title = game.Find<toolkit::Text>(Format("{0}/windowTitle", panel));
    EXPECT_FALSE(title.GetText().empty());
    game.See(title.GetText());
    game.Tap("closeButton");
    game.Tap("closeButton");
  }
}

TEST_P(Dragons, ShotsAtTheEvilDragonKillItMoveTheCaveOnAndFillTheBag) {
  const int goods = UICommon::GetGoodsOwnCount(kPackGoods);
  game.TapBuilding(kEvilCave);
  game.WaitForScene(kDragonCaveScene);
  game.WaitUntil([] { return static_cast<bool>(SceneMainView<dragon::DragonCaveMainView>()); },
                 "the cave's screen");
  const auto scene = Find<dragon::DragonCaveSceneLogic>();
  ASSERT_TRUE(scene);
  // Opening walks up to the first dragon. The cave lays each floor segment that the camera has
  // passed again beyond the last, four segments of 200 further on.
  const auto z = [](const char* name) {
    const Ref<engine::Node> node = engine::Scenes::Find(name);
    return node ? node->Position().z : 0.f;
  };
  const float ground0 = -40, ground1 = -240, lap = -4 * 200;
  game.WaitUntil([&] { return !scene->IsMoving(); }, "the first walk");
  EXPECT_EQ(scene->DragonCount(), 1);
  EXPECT_EQ(scene->CurrentIndex(), 1);
  EXPECT_FLOAT_EQ(z("dragonGround0"), ground0 + lap);
  EXPECT_FLOAT_EQ(z("dragonGround1"), ground1);
  EXPECT_FLOAT_EQ(z("dragonNormal"), 5 - 200);
  const int blood = Data::EvilDragonLog()->percent;
  ASSERT_LT(blood, 100);
  for (int shot = 0; shot < 8 && scene->DragonCount() < 2; ++shot) {
    game.WaitUntil([&] { return !scene->isMovingToNewDragon; }, "the cave to stand still");
    game.Tap("ButtonLeft");
    game.Wait(1.5f);
  }
  game.WaitUntil([&] { return scene->DragonCount() == 2 && !scene->IsMoving(); },
                 "the walk to the next dragon");
  EXPECT_EQ(scene->CurrentIndex(), 2);
  EXPECT_FLOAT_EQ(z("dragonGround1"), ground1 + lap);
  EXPECT_FLOAT_EQ(z("dragonNormal"), 5 - 2 * 200);
  EXPECT_EQ(Data::EvilDragonLog()->percent, 100);
  EXPECT_GT(UICommon::GetGoodsOwnCount(kPackGoods), goods);
  EXPECT_FALSE(Inst<LocalCache>().dropThingList.empty());
  // The kill's treasure pack shows what it held.
  ASSERT_TRUE(game.IsOpen(ViewId::CommonRewardView));
  game.Tap("closeButton");
  EXPECT_FALSE(game.IsOpen(ViewId::CommonRewardView));
  game.Tap("closeButton");
  game.WaitForScene(kCityScene);
}

// A requirement reads as every count against what is needed does: the need on the left in
// Arabic, as the castle's do, and on the right in English.
TEST_P(Dragons, TheRecruitsRequirementsPutTheNeedWhereTheCastlesDo) {
  TapMenuEntry(1);
  game.Tap(Format("dragonList/{0}/recruitButton", RowOf(kFrostfang)));
  ASSERT_TRUE(game.IsOpen(ViewId::DragonRecruitView));
  const std::string need =
      GameUtils::FormatThousandNumber(Config::DragonHash()[kFrostfang]->UnlockDragonSoul);
  const std::string own = GameUtils::FormatThousandNumber(Data::UserResource()->dragonSoul);
  ASSERT_NE(need, own);
  const auto left = [this](std::string_view path) { return game.Find(path).LocalToRoot({0, 0}).x; };
  const auto text = [this](std::string_view path) {
    return game.Find<toolkit::Text>(path).GetText();
  };
  const std::string row = "requireList/1/";  // the castle's level, then the dragon's soul
  const bool needFirst = text(row + "curValue") == need;
  const std::string needPath = row + (needFirst ? "curValue" : "needValue");
  const std::string ownPath = row + (needFirst ? "needValue" : "curValue");
  ASSERT_EQ(text(needPath), need);
  ASSERT_EQ(text(ownPath), own);
  if (GetParam() == std::string("ar")) {
    EXPECT_LT(left(needPath), left(ownPath));
  } else {
    EXPECT_GT(left(needPath), left(ownPath));
  }
}

// The dragon on the military post sits on its perch over the castle at the size of its kind: its
// head and wings stay within a few paces of its body, where a castle is some forty wide.
TEST_P(Dragons, ThePostsDragonPerchesAtItsOwnSize) {
  const auto perched = engine::Scenes::Find("dragon");
  ASSERT_TRUE(perched) << "the sandbox's lord has a dragon on the post";
  for (const char* part : {"head", "wingL", "wingR"}) {
    const auto node = perched->FindDeep(part);
    ASSERT_TRUE(node) << part;
    EXPECT_LT(glm::distance(node->Position(), perched->Position()), 15.f) << part;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Dragons, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
