// An alliance castle's durability while it is built or destroyed, and a garrison troop's bar.
#include "world/views/union_castle_view.h"

#include <gmock/gmock.h>

namespace torvane::world {
namespace {

using State = proto::UnionCastleInfo::UnionCastleState;

TEST(UnionCastleDurability, CountsFromTheStatesStartWithinZeroAndFull) {
  struct Case {
    State state;
    int origin;
    float rate;
    int64_t secondsIn;
    int shown;
  };
  const Case cases[] = {
      {State::STATE_DESTROYING, 100, 2, 10, 80},
      {State::STATE_DESTROYING, 100, 2, 60, 0},      // never below nothing
      {State::STATE_BUILDING, 990, 2, 10, 1000},     // never above full
      {State::STATE_BUILDING, 500, 1.5f, 3, 504},    // cut toward zero
      {State::STATE_DESTROYING, 500, 1.5f, 3, 495},  // 495.5
  };
  for (const auto& c : cases) {
    const proto::UnionCastleInfo castle{.unionCastleState = c.state,
                                        .stateStartTime = 1000,
                                        .originHealth = c.origin,
                                        .secondRate = c.rate};
    EXPECT_EQ(UnionCastleInfoView::Durability(castle, (1000 + c.secondsIn) * 1000, 1000), c.shown)
        << c.origin << " after " << c.secondsIn << "s";
  }
}

TEST(GarrisonTroop, TheBarShowsTheShareOfTheMarchDone) {
  EXPECT_FLOAT_EQ(UITroopItem::Progress(120, 30), 75);
  EXPECT_FLOAT_EQ(UITroopItem::Progress(120, 120), 0);
  EXPECT_FLOAT_EQ(UITroopItem::Progress(0, 0), 0);
}

}  // namespace
}  // namespace torvane::world
