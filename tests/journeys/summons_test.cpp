#include <algorithm>
#include <map>
#include <set>

#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "hero/param_keys.h"
#include "hero/summon/summon_things_view.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "toolkit/list.h"
#include "ui/views.h"
#include "ui/widgets/reward_cell.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Summons : test::GameTest, testing::WithParamInterface<const char*> {
  Summons() : GameTest({.language = GetParam()}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }
};
using namespace std::chrono_literals;

std::set<std::string> OwnedHids() {
  std::set<std::string> hids;
  for (const auto& hero : Data::Heros()) hids.insert(hero->hid);
  return hids;
}

TEST_P(Summons, TenSummonsPresentEachNewHeroAndTheRosterMarksThemNew) {
  const auto before = OwnedHids();
  const int goods = UICommon::GetGoodsOwnCount(Config::GoodsIds().AdvanceCallGoodsId);
  game.Open(ViewId::SummonView);
  // The two boxes stand level, whatever the halves show below them.
  const auto top = [&](const char* path) {
    return game.Find<toolkit::Widget>(path).LocalToRoot({0, 0}).y;
  };
  EXPECT_EQ(top("lanseHolder"), top("jinseHolder"));
  EXPECT_EQ(top("norSummonButton"), top("advSummonButon"));
  game.Tap("tenSummonButton");
  ASSERT_TRUE(game.IsOpen(ViewId::SummonThingsView));
  EXPECT_EQ(UICommon::GetGoodsOwnCount(Config::GoodsIds().AdvanceCallGoodsId), goods - 10);
  std::set<std::string> joined;
  for (const auto& hero : Data::Heros()) {
    if (!before.contains(hero->hid)) joined.insert(hero->hid);
  }
  ASSERT_FALSE(joined.empty()) << "the sandbox's seed brings at least one hero in ten";
  // Each hero summoned, new or not, stops the list for its own moment.
  int presented = 0;
  for (int wait = 0; wait < 200 && presented < 10; ++wait) {
    game.Wait(0.25f);
    if (!game.IsOpen(ViewId::SummonAHeroView)) continue;
    ++presented;
    game.Tap("confirmBtn");
  }
  EXPECT_GE(presented, static_cast<int>(joined.size()))
      << "things shown: " << game.Find<toolkit::List>("thingsList").NumItems() << ", top: "
      << static_cast<int>(GetCurrentViewBase() ? GetCurrentViewBase()->Id() : ViewId::None);
  game.Advance(2s);
  game.Tap("closeButton");
  game.Tap("closeButton");
  game.Tap("heroBtn");
  for (const std::string& hid : joined) {
    EXPECT_FALSE(Inst<LocalCache>().IsHeroNewTipShowed(hid)) << hid;
  }
  if (English()) game.See("New");
}

// Whether a hero is new is told from the heroes owned before the summon alone: a hero not owned
// then shows whole at every draw of the reply, and one owned then as his fragments.
TEST_P(Summons, AHeroDrawnTwiceInTenSummonsIsShownWholeEachTime) {
  const auto before = OwnedHids();
  game.Open(ViewId::SummonView);
  game.Tap("tenSummonButton");
  ASSERT_TRUE(game.IsOpen(ViewId::SummonThingsView));
  auto& list = game.Find<toolkit::List>("thingsList");
  std::map<std::string, int> whole, shownNew;
  for (auto* cell : list.Rows<UICommonReward>()) {
    if (!Config::HeroHash().Contains(cell->CommonId)) continue;
    ++whole[cell->CommonId];
    if (cell->CommonType() == THING_TYPE::HERO) ++shownNew[cell->CommonId];
  }
  ASSERT_TRUE(std::ranges::any_of(whole, [&](const auto& drawn) {
    return drawn.second > 1 && !before.contains(drawn.first);
  })) << "the sandbox's seed draws a new hero twice in the first ten";
  for (const auto& [hid, count] : whole) {
    EXPECT_EQ(shownNew[hid], before.contains(hid) ? 0 : count) << hid << " drawn " << count;
  }
}

// A beginner owns no goods and a few hundred diamonds: the price that the button shows is the one
// charged, and the summon draws.
TEST_P(Summons, AnAdvancedPurchaseWithoutOwnedGoodsCostsTheQuotedDiamondsAndDraws) {
  game.server->Edit([](sandbox::Player& player) {
    const std::string& goods = player.Table<config::GoodsIds>().AdvanceCallGoodsId;
    player.Pay(goods, player.Owned(goods));
    const std::string& diamond = player.Table<config::ResourceIds>().DiamondId;
    player.Pay(diamond, player.Owned(diamond) - 400);
  });
  game.Open(ViewId::SummonView);
  ASSERT_EQ(Data::User()->diamond, 400);
  const int luck = Data::HeroCallLog()->luck;
  EXPECT_EQ(game.Find<hero::UIButtonSummon>("advSummonButon").label.GetText(), "300");
  game.Tap("advSummonButon");
  game.Tap("yesBtn");  // the diamonds are asked for
  const auto sent = game.server->Received<proto::AdvanceCallHeroReq>(MsgId::ID_ADVANCE_CALL_HERO);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent.front().buyAndUse);
  EXPECT_FALSE(sent.front().callFree);
  game.Advance(2s);
  EXPECT_EQ(Data::User()->diamond, 100);
  EXPECT_GT(Data::HeroCallLog()->luck, luck) << "a draw was made";
}

// The window that a refused summon opened says why, and lets the player go or try again.
TEST_P(Summons, ARefusedSummonSaysWhyAndLeavesItsWindowToClose) {
  game.Open(ViewId::SummonView);
  game.server->Refuse(MsgId::ID_ADVANCE_CALL_HERO, RetCode::DIAMOND_SHORTAGE);
  game.server->Refuse(MsgId::ID_ADVANCE_CALL_HERO, RetCode::DIAMOND_SHORTAGE);
  game.Tap("advSummonButon");  // owned goods: nothing to confirm
  game.Advance(2s);
  ASSERT_TRUE(game.IsOpen(ViewId::SummonThingsView));
  const auto& window = game.Find<hero::UISummonThings>("SummonThings");
  EXPECT_TRUE(window.refusal.IsShown());
  if (English()) game.See("Not enough diamonds.");
  EXPECT_TRUE(window.summonButton.IsShown());
  EXPECT_EQ(window.summonButton.label.GetText(), "1");
  game.Tap("summonButton");  // again, refused again
  game.Advance(2s);
  EXPECT_EQ(game.server->Received<proto::AdvanceCallHeroReq>(MsgId::ID_ADVANCE_CALL_HERO).size(),
            2u);
  game.Tap("closeButton");
  EXPECT_FALSE(game.IsOpen(ViewId::SummonThingsView));
  EXPECT_TRUE(game.IsOpen(ViewId::SummonView));
}

TEST_P(Summons, TenNormalSummonsWithoutGoodsOrPriceAreRefusedBeforeSending) {
  game.server->Edit([](sandbox::Player& player) {
    const std::string& goods = player.Table<config::GoodsIds>().NormalCallGoodsId;
    player.Pay(goods, player.Owned(goods) - 9);
  });
  game.Open(ViewId::SummonView);
  SendCommand(CommandType::TEN_NORMAL_CALL_HERO, {{hero::kOpenThingsView, true}});
  game.Advance(1s);
  EXPECT_TRUE(
      game.server->Received<proto::TenNormalCallHeroReq>(MsgId::ID_TEN_NORMAL_CALL_HERO).empty());
  EXPECT_FALSE(game.IsOpen(ViewId::SummonThingsView));
}

// The luck hero asks for the full luck and the VIP level, each reached exactly, and costs nothing.
TEST_P(Summons, TheLuckHeroNeedsTheFullLuckAndTheVipLevel) {
  const auto& constants = Config::Constants();
  ASSERT_GT(constants.CallHeroMaxLuck, 0);
  ASSERT_GT(constants.LuckCallHeroVip, 0);
  const struct {
    int luck, vip;
    std::string seen;  // empty when it is sent
  } cases[] = {
      {constants.CallHeroMaxLuck - 1, constants.LuckCallHeroVip, "Not enough luck."},
      {constants.CallHeroMaxLuck, constants.LuckCallHeroVip - 1,
       "Reach VIP " + std::to_string(constants.LuckCallHeroVip) + " first."},
      {constants.CallHeroMaxLuck, constants.LuckCallHeroVip, ""},
  };
  game.Open(ViewId::SummonView);
  for (const auto& step : cases) {
    game.server->Edit([&](sandbox::Player& player) {
      player.One<proto::HeroCallLog>()->luck = step.luck;
      player.One<proto::User>()->vipLevel = step.vip;
    });
    game.Advance(1s);
    const int diamonds = Data::User()->diamond;
    SendCommand(CommandType::GET_LUCK_HERO, {{hero::kOpenThingsView, true}});
    game.Advance(1s);
    const auto sent = game.server->Received<proto::GetLuckHeroReq>(MsgId::ID_GET_LUCK_HERO);
    EXPECT_EQ(sent.size(), step.seen.empty() ? 1u : 0u) << step.luck << " " << step.vip;
    EXPECT_EQ(game.IsOpen(ViewId::SummonThingsView), step.seen.empty());
    if (!step.seen.empty() && English()) game.See(step.seen);
    if (step.seen.empty()) {
      EXPECT_EQ(Data::HeroCallLog()->luck, 0);
      EXPECT_EQ(Data::User()->diamond, diamonds);
    }
  }
}

// A purchase is judged by the diamonds alone, exactly enough being enough, and says how many to
// buy.
TEST_P(Summons, TenSummonsBuyWhatTheGoodsLackWithExactlyEnoughDiamonds) {
  game.server->Edit([](sandbox::Player& player) {
    const std::string& goods = player.Table<config::GoodsIds>().NormalCallGoodsId;
    player.Pay(goods, player.Owned(goods) - 9);
  });
  game.Open(ViewId::SummonView);
  const int diamonds = Data::User()->diamond;
  const auto summon = [&](int price) {
    SendCommand(CommandType::TEN_NORMAL_CALL_HERO, {{hero::kOpenThingsView, true},
                                                    {kBuyAndUse, true},
                                                    {kBuyAndUseNumber, 1},
                                                    {kNeedDiamond, price}});
    game.Advance(1s);
  };
  summon(diamonds + 1);
  EXPECT_FALSE(game.Has("yesBtn")) << "nothing to confirm when the diamonds are short";
  EXPECT_FALSE(game.IsOpen(ViewId::SummonThingsView));
  summon(diamonds);
  game.Tap("yesBtn");  // the diamonds are asked for
  const auto sent =
      game.server->Received<proto::TenNormalCallHeroReq>(MsgId::ID_TEN_NORMAL_CALL_HERO);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent.front().buyAndUse);
  EXPECT_EQ(sent.front().buyAndUseNumber, 1);
  EXPECT_TRUE(game.IsOpen(ViewId::SummonThingsView));
}

// After a free silver summon the box still says how many free ones today has given, and its
// countdown says what it counts down to.
TEST_P(Summons, AFreeSilverSummonLeavesTheDaysCountAndALabelledCountdown) {
  game.Open(ViewId::SummonView);
  game.Tap("norFreeSummonButton");
  game.Wait(0.5f);
  for (int wait = 0; wait < 40 && GetCurrentViewBase()->Id() != ViewId::SummonView; ++wait) {
    if (game.Has("confirmBtn"))
      game.Tap("confirmBtn");
    else if (game.Has("closeButton"))
      game.Tap("closeButton");
    game.Wait(0.5f);
  }
  ASSERT_EQ(GetCurrentViewBase()->Id(), ViewId::SummonView);
  ASSERT_EQ(Data::HeroCallLog()->normalCallTimes, 1);
  const int limit = Config::Constants().NormalCallTimes;
  auto& count = game.Find<toolkit::Text>("freeCountLabel");
  EXPECT_TRUE(count.IsVisible());
  EXPECT_EQ(count.GetText(), LocaleText(LocaleKey::Summon_freeTimes, 1, limit));
  EXPECT_TRUE(game.Find("cdTimeLabel").IsVisible());
  game.See(English() ? "Next free summon in" : "الاستدعاء المجاني التالي بعد");
}

INSTANTIATE_TEST_SUITE_P(Languages, Summons, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
