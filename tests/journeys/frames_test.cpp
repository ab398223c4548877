#include "config/tables/lord.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "role/frames/border_views.h"
#include "tests/support/game/game.h"
#include "toolkit/list.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"
#include "ui/views.h"

namespace torvane {
namespace {

// The established lord owns the Iron and Bronze frames, wears the Iron one and holds the twenty
// shards that fuse into the Silver one.
class Frames : public test::GameTest, public testing::WithParamInterface<const char*> {
 protected:
  Frames() : GameTest({.language = GetParam()}) {}

  void OpenGroup(int index) {
    game.Tap("headInfo/userIcon");
    game.Wait(0.5f);
    game.Tap("borderButton");
    ASSERT_TRUE(game.IsOpen(ViewId::BorderInfoView));
    game.Tap("borderList/" + std::to_string(index));
    ASSERT_TRUE(game.IsOpen(ViewId::BorderDetailInfoView));
  }

  // The first group's frames as its fragment tab shows them.
  std::vector<role::UIBorderIconItem*> ShardCellsOfTheFirstGroup() {
    OpenGroup(0);
    const auto view = GetOpenedView<role::BorderDetailInfoView>();
    view->GetUI().GetController("tabState").Select("fragment");
    game.Wait(0.3f);
    return view->GetUI().GetChild("borderList").As<toolkit::List>().Rows<role::UIBorderIconItem>();
  }

  static std::string Worn() { return Data::UserRole()->profileFrame; }
};

TEST_P(Frames, AnOwnedFrameIsWornAndALockedOneIsRefused) {
  OpenGroup(0);
  game.Tap("borderList/2");  // the Silver frame, not owned: it tells where it comes from
  game.See(Config::ProfileFrameHash()["53100003"]->SourceDescription);
  EXPECT_FALSE(game.Has("useButton"));
  game.Tap("borderList/1");  // closes the bubble
  game.Wait(1);
  game.Tap("borderList/1");  // the Bronze frame
  game.Wait(0.5f);
  game.Tap("useButton");
  game.WaitUntil([] { return Worn() == "53100002"; }, "the Bronze frame worn");
}

TEST_P(Frames, ShardsFuseIntoTheirFrameAndTheGroupCountsIt) {
  // An owned frame tells only how many shards are held; another also how many it needs.
  const auto cells = ShardCellsOfTheFirstGroup();
  ASSERT_EQ(cells.size(), 3u);
  const auto shown = [](const role::UIBorderIconItem* cell) {
    return toolkit::StripMarkup(cell->fragNum.GetText());
  };
  EXPECT_EQ(shown(cells[0]), "0");
  EXPECT_EQ(shown(cells[2]), "20/20");
  game.Tap("borderList/2");
  game.Tap("fuseButton");
  game.WaitUntil([] { return Data::ProfileFrameByPid("53100003") != nullptr; }, "the Silver frame");
  game.See("(3/3)");
  const auto shards = Data::ProfileFrameFragmentByPid("53200003");
  EXPECT_TRUE(!shards || shards->number == 0);
}

// Shards short of a frame are counted against what it needs, the need first in Arabic.
TEST_P(Frames, AShortCountOfShardsReadsWithItsNeedFirstInArabic) {
  game.server->Edit([](sandbox::Player& player) {
    player.Ensure(&proto::ProfileFrameFragment::pid, "53200003")->number = 7;
  });
  const auto cells = ShardCellsOfTheFirstGroup();
  ASSERT_EQ(cells.size(), 3u);
  const std::string count = cells[2]->fragNum.GetText();
  EXPECT_EQ(toolkit::TextLayout(count, {.markup = true, .rightToLeft = IsZhongdong()}).ShownOrder(),
            std::string_view(GetParam()) == "en" ? "7/20" : "20/7");
  EXPECT_THAT(count, testing::HasSubstr(toolkit::Markup::Warning("7")));
}

TEST_P(Frames, TheFragmentTabOfAGroupWithoutShardsGoesBack) {
  OpenGroup(1);
  const auto view = GetOpenedView<role::BorderDetailInfoView>();
  auto& tabs = view->GetUI().GetController("tabState");
  tabs.Select("fragment");
  game.Wait(0.3f);
  EXPECT_EQ(tabs.SelectedPage(), "border");
}

TEST_P(Frames, TheWornFrameIsTakenOffFromTheGroupList) {
  game.Tap("headInfo/userIcon");
  game.Wait(0.5f);
  game.Tap("borderButton");
  game.Tap("borderList/0/cancleButton");
  game.WaitUntil([] { return Worn().empty(); }, "no frame worn");
  EXPECT_FALSE(game.IsOpen(ViewId::BorderDetailInfoView));
}

TEST(FrameTiers, RowsOfOneNumberShareATierInTableOrder) {
  test::Game game;
  game.Start();
  const auto tiers = role::GroupBuffTiers("53000001");
  ASSERT_EQ(tiers.size(), 2u);
  EXPECT_EQ(tiers[0].num, 2);
  EXPECT_EQ(tiers[1].buffIds, (std::vector<std::string>{"60010029", "60010001"}));
  EXPECT_TRUE(role::GroupBuffTiers("53000002").empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, Frames, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
