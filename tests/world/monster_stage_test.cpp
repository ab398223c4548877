#include "ui/widgets/model_holders.h"

#include <algorithm>

#include "engine/models.h"
#include "services/prefab_manager.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"

namespace torvane {
namespace {

using ModelStage = test::GameTest;

// The map's beasts and giants are built to the map's scale; on a stage of 500 pixels each stands
// within it, its height or its width taking most of it.
TEST_F(ModelStage, AMonsterOfTheMapIsFittedToItsStage) {
  for (const char* mid : {"62010001", "62020001", "17000002"}) {
    auto& stage = toolkit::Create<UIMonsterModel>(RunOwner());
    toolkit::GetRoot().AddChild(stage);
    stage.InitWithMid(mid);
    ASSERT_TRUE(stage.Model()) << mid;
    const Ref<engine::Node> fresh = PrefabManager::GetPrefab(PrefabManager::MonsterHAbPath(mid),
                                                             PrefabManager::MonsterHModelName(mid));
    const auto own = engine::BoundsOf(*fresh);
    ASSERT_TRUE(own) << mid;
    const Vector3 scale = stage.Model()->LocalScale();
    const float height = own->size.y * scale.y, width = own->size.x * scale.x;
    EXPECT_LE(std::max(height, width), 500) << mid;
    EXPECT_GE(std::max(height, width), 300) << mid;
    fresh->Dispose();
  }
}

}  // namespace
}  // namespace torvane
