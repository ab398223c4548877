// The hero's page over the sandbox: what one star's marks leave for another's.
#include "hero/hero_detail_view.h"

#include "base/format.h"
#include "data/data.h"
#include "hero/param_keys.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "ui/param_keys.h"

namespace torvane {
namespace {

using HeroDetail = test::GameTest;

// A star of three steps shows three marks, not the three more that the page holds for longer ones.
TEST_F(HeroDetail, AStarOfFewerStepsShowsOnlyItsOwnMarks) {
  const auto hero = Data::HeroByHid("40000011");
  ASSERT_TRUE(hero);
  sample::Override("HeroUpSubStar", Format(R"({{"40000011": [
    {{"star": {0}, "fragmentNum": 5, "developAddon": 4}},
    {{"star": {0}, "fragmentNum": 5, "assistAddon": 4}},
    {{"star": {0}, "fragmentNum": 5, "militaryAddon": 4}}]}})",
                                           hero->star));
  game.Open(ViewId::HeroDetailView, {{hero::kHid, hero->hid},
                                     {hero::kHeroId, hero->id},
                                     {kType, std::string("star")},
                                     {hero::kLock, true}});
  game.Wait(0.3f);
  for (const char* shown : {"subStar0", "subStar1", "subStar2"}) {
    EXPECT_TRUE(game.Has(shown)) << shown;
  }
  for (const char* hidden : {"subStar3", "subStar4", "subStar5"}) {
    EXPECT_FALSE(game.Has(hidden)) << hidden;
  }
}

}  // namespace
}  // namespace torvane
