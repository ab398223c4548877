/*
 * Checks how labels that set an amount beside a limit read in both languages, on dialogs, an event
 * screen, the wall screen and a quest title. A test first puts known numbers into the player's
 * records on the sandbox server, or relies on the state the game starts with, then opens a screen
 * and takes the label's raw markup. That markup is read in two ways: laid out, for the order the
 * player sees, and by colour, for the part that warns. The limits come from the arguments, the
 * config tables or the bar itself.
 */
#include <string>
#include <string_view>

#include "activity/point_award_view.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/quests.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "military/wall/wall_defence_view.h"
#include "proto/city_records.h"
#include "proto/event_records.h"
#include "proto/growth_records.h"
#include "rules/quest_common.h"
#include "tests/support/game/game.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"
#include "ui/dialogs/instant_use_view.h"
#include "ui/dialogs/quick_buy_view.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/param_keys.h"
#include "ui/quick_buy.h"
#include "ui/views.h"

namespace torvane {
namespace {

// A count against its limit reads amount first in English and limit first in Arabic, on every
// screen, and an amount that falls short keeps its warning colour in either order.
class Counts : public test::GameTest, public testing::WithParamInterface<const char*> {
 protected:
  Counts() : GameTest({.language = GetParam()}) {}

  // "amount/limit" as the player reads it in the game's language.
  std::string Expected(std::string_view amount, std::string_view limit) const {
    // With 1,200 owned and 5,000 needed this gives "1,200/5,000" in English and "5,000/1,200" in
    // Arabic.
    return std::string(English() ? amount : limit) + "/" + std::string(English() ? limit : amount);
  }
  bool English() const { return std::string_view(GetParam()) == "en"; }

  // Lays the markup out in the direction the running game uses, so the result is the order on the
  // screen and not the order in which the string is stored.
  static std::string Shown(std::string_view markup) {
    return toolkit::TextLayout(markup, {.markup = true, .rightToLeft = IsZhongdong()}).ShownOrder();
  }
  // The words in the warning colour.
  static std::string Warned(std::string_view markup) {
    // The colour is read from a sample warning, so the tests hold whatever shade the markup helper
    // uses. The at(0) throws if the sample yields no span.
    const std::string warning =
        toolkit::ParseMarkup(toolkit::Markup::Warning("x")).spans.at(0).color;
    const toolkit::MarkedText marked = toolkit::ParseMarkup(markup);
    std::string warned;
    for (const auto& span : marked.spans) {
      // A span's begin and end index the text with its tags removed, so the cut is made from
      // marked.text and not from the markup. Several warned spans are joined without a gap.
      if (span.color == warning) warned += marked.text.substr(span.begin, span.end - span.begin);
    }
    return warned;
  }

  // Changes the food on the server and waits a moment, so that the client has the new amount
  // before a test looks at it.
  void SetFood(int64_t food) {
    game.server->Edit([=](sandbox::Player& player) { player.One<proto::City>()->food = food; });
    game.Wait(0.2f);
  }
};

TEST_P(Counts, TheQuickBuyCountsWhatIsOwnedAgainstTheNeed) {
  SetFood(1'200);
  UICommon::OpenQuickBuyView(Config::ResourceIds().FoodId, 5'000);
  game.Wait(0.3f);
  const auto view = GetCurrentView<QuickBuyView>();
  ASSERT_TRUE(view);
  const std::string label = view->UI->goodsNeedLabel.GetText();
  EXPECT_EQ(Shown(label), Expected("1,200", "5,000"));
  EXPECT_EQ(Warned(label), "1,200");

  // Once the need is met the count turns plain, in the same order.
  SetFood(6'000);
  // The dialog is still open from before, so its label has to follow the change by itself.
  game.Wait(0.3f);
  const std::string met = view->UI->goodsNeedLabel.GetText();
  EXPECT_EQ(Shown(met), Expected("6,000", "5,000"));
  EXPECT_EQ(Warned(met), "");
}

TEST_P(Counts, TheTreasureBoxCountsWhatIsOwnedAgainstTheNeed) {
  SetFood(1'200);
  auto& view =
      OpenWindow<TreasureBoxBuyView>({{kTargetGid, std::string(Config::ResourceIds().FoodId)},
                                      {kNeedNumber, 5'000L},
                                      {kBoxes, std::vector<std::string>{"30500001"}}});
  game.Wait(0.3f);
  const std::string label = view.UI->goodsNeedLabel.GetText();
  EXPECT_EQ(Shown(label), Expected("1,200", "5,000"));
  EXPECT_EQ(Warned(label), "1,200");
}

// The lack of 4,800 takes five packs of 1,000, which supply 5,000. With the 200 already owned that
// makes 5,200, enough for the need, so nothing is warned.
TEST_P(Counts, TheInstantSupplyCountsWhatThereWillBeAgainstTheNeed) {
  SetFood(200);
  auto& view = OpenWindow<InstantUseView>(
      {{kRid, std::string(Config::ResourceIds().FoodId)},
       {kLackNumber, 4'800L},
       {kNeedNumber, 5'000L},
       {kGidList, std::vector<std::string>{"30010001"}}});  // packs of 1,000 food
  game.Wait(0.3f);
  ASSERT_EQ(view.SupplyNumber(), 5'000);
  const std::string label = view.UI->goodsNeedLabel.GetText();
  EXPECT_EQ(Shown(label), Expected("5,200", "5,000"));
  EXPECT_EQ(Warned(label), "");
}

TEST_P(Counts, TheTrainingDrawCountsTheActivationsLeftAgainstAll) {
  // The event id here has to match the one handed to the view below, or the view would not be
  // counting this record.
  game.server->Edit([](sandbox::Player& player) {
    *player.One<proto::CrazyTrainingLog>() =
        proto::CrazyTrainingLog{.eventId = 1008, .refreshTimes = 1, .activeTimes = 1};
  });
  game.Open(ViewId::PointAwardView, {{kEid, std::string("80000027")}, {kEventId, int64_t{1008}}});
  game.Wait(0.3f);
  const auto view = GetCurrentView<activity::PointAwardView>();
  ASSERT_TRUE(view);
  const int all = Config::Constants().CrazyTrainingActiveTimes;
  // With more than one activation in all, at least one is left after the one used above.
  ASSERT_GT(all, 1);
  EXPECT_EQ(Shown(view->UI->activeTimesLabel.GetText()),
            Expected(std::to_string(all - 1), std::to_string(all)));
}

TEST_P(Counts, TheBreachedWallCountsItsHealthAgainstItsMost) {
  game.Open(ViewId::WallDefenceView);
  game.Wait(0.3f);
  const auto view = GetCurrentView<military::WallDefenceView>();
  ASSERT_TRUE(view);
  const auto& bar = view->UI->wallHpPb;
  // A full wall would read the same in either order, and the comparison below would prove nothing.
  ASSERT_LT(bar.Value(), bar.Max());
  EXPECT_EQ(Shown(view->UI->wallHpValue.GetText()),
            Expected(GameUtils::FormatThousandNumber(static_cast<int64_t>(bar.Value())),
                     GameUtils::FormatThousandNumber(static_cast<int64_t>(bar.Max()))));
}

TEST_P(Counts, AQuestsTitleCountsItsProgressAgainstItsTarget) {
  // The progress is stored under a key derived from the quest itself, so the key is worked out
  // here and carried into the edit.
  const auto& task = *Config::TaskHash()["22000002"];  // 20 militia to train
  game.server->Edit([key = QuestCommon::TempTaskDataHashKey(task)](sandbox::Player& player) {
    player.Ensure(&proto::UserTaskStatistics::sid, key)->value = 3;
  });
  game.Wait(0.2f);
  const std::string title = Inst<QuestCommon>().GetTaskTitle(task);
  // The title holds words besides the count, so only a part is matched. The brackets pin the whole
  // count: "(3/20)" in English, "(20/3)" in Arabic, and never a "13/20".
  EXPECT_THAT(Shown(title), testing::HasSubstr("(" + Expected("3", "20") + ")")) << title;
}

INSTANTIATE_TEST_SUITE_P(Languages, Counts, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
