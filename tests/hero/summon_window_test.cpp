// The summon result window over the sandbox: what an earlier summon leaves in it.
#include "hero/summon/summon_things_view.h"

#include "config/tables/items.h"
#include "hero/param_keys.h"
#include "proto/common.h"
#include "tests/support/game/game.h"
#include "ui/views.h"
#include "ui/widgets/reward_cell.h"

namespace torvane {
namespace {

using SummonWindow = test::GameTest;

// The cells that stand in the window itself rather than in its list: a single summon's thing.
int ShownSingleThings(const hero::SummonThingsView& view) {
  int shown = 0;
  for (int at = 0; at < view.UI->NumChildren(); ++at) {
    const auto* cell = dynamic_cast<const UICommonReward*>(&view.UI->GetChildAt(at));
    if (cell && cell->IsVisible()) ++shown;
  }
  return shown;
}

TEST_F(SummonWindow, ASummonOfSeveralThingsLeavesNoSingleThingOfTheLastOverItsList) {
  game.Open(ViewId::SummonThingsView, {{hero::kAdvancePlay, false}});
  game.Wait(0.1f);
  const auto view = GetCurrentView<hero::SummonThingsView>();
  ASSERT_TRUE(view);
  const std::string goods = Config::GoodsIds().NormalCallGoodsId;
  const auto thing = [&] { return MakePtr(proto::ThingInfo{.tid = goods, .number = 1}); };
  view->RespCallBack("normal", {thing()}, {});
  game.Wait(1);
  EXPECT_EQ(ShownSingleThings(*view), 1);
  view->PlayVorleWhenRequest(false);
  view->RespCallBack("tenNormal", {thing(), thing()}, {});
  game.Wait(1);
  EXPECT_EQ(ShownSingleThings(*view), 0);
  EXPECT_EQ(view->UI->maskedList.thingsList.NumItems(), 2);
}

}  // namespace
}  // namespace torvane
