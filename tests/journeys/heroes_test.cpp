#include <algorithm>

#include "base/format.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "hero/hero_view.h"
#include "hero/param_keys.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "rules/bag_common.h"
#include "rules/hero_common.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "ui/views.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Heroes : test::GameTest, testing::WithParamInterface<const char*> {
  Heroes() : GameTest({.language = GetParam()}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }
};

// The owned hero whose card the roster shows at `row`.
Ptr<proto::Hero> HeroAtRow(test::Game& game, int row) {
  const auto& title = game.Find<toolkit::Widget>("heroList/" + std::to_string(row) + "/title");
  for (const auto& hero : Data::Heros()) {
    if (Config::HeroHash()[hero->hid]->Name == title.GetText()) return hero;
  }
  return nullptr;
}

TEST_P(Heroes, TheMainMenuOpensTheRosterAndACardOpensItsHero) {
  // A hero whose fragments would make it whole comes first, marked new.
  game.server->Edit([](sandbox::Player& player) { player.Give("40000031", 10); });
  game.Tap("heroBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::HeroView));
  EXPECT_TRUE(game.Find<toolkit::Widget>("heroList/0/newTip").IsVisible());
  // Names come from the tables in the player's language.
  const std::string name = game.Find<toolkit::Widget>("heroList/3/title").GetText();
  EXPECT_EQ(std::ranges::any_of(name, [](char c) { return (c & 0x80) != 0; }), !English()) << name;
  game.Tap("heroList/3");
  ASSERT_TRUE(game.IsOpen(ViewId::HeroDetailView));
  if (English()) game.See("Attributes");
  // The hero stands before a picture that fills the screen, not a stamp in its corner.
  const auto& back = game.Find<toolkit::Widget>("backImg");
  const auto& picture = game.Find<toolkit::Widget>("backImg/icon");
  EXPECT_EQ(picture.Width(), back.Width());
  EXPECT_EQ(picture.Height(), back.Height());
}

TEST_P(Heroes, TheChosenCardIsFramed) {
  game.Tap("heroBtn");
  const auto view = GetCurrentView<hero::HeroView>();
  ASSERT_TRUE(view);
  const auto& list = game.Find<toolkit::List>("heroList");
  const auto framed = [&] {
    std::vector<int> rows;
    const auto cards = list.Rows<hero::UIHeroItem>();
    for (size_t at = 0; at < cards.size(); ++at) {
      if (cards[at]->heroIcon.highLight.IsVisible()) rows.push_back(static_cast<int>(at));
    }
    return rows;
  };
  EXPECT_THAT(framed(), testing::IsEmpty());
  // A hero just got from fragments is chosen in the roster, and its card alone is framed.
  view->ResortHeroList(list.RowAt<hero::UIHeroItem>(3).Hid());
  EXPECT_THAT(framed(), testing::ElementsAre(3));
  view->ResortHeroList(list.RowAt<hero::UIHeroItem>(5).Hid());
  EXPECT_THAT(framed(), testing::ElementsAre(5));
  game.Wait(1.5f);
  game.Shot(testing::TempDir() + "hero_chosen_" + GetParam() + ".png");
}

TEST_P(Heroes, ALevelUpSpendsHeroSoulAndRaisesTheLevel) {
  game.Tap("heroBtn");
  const auto hero = HeroAtRow(game, 3);
  ASSERT_NE(hero, nullptr);
  const int level = hero->level;
  const int64_t soul = Data::UserResource()->heroSoul;
  // The lord's power holds each hero's power as the hero's own page shows it.
  const auto heroesPower = [] {
    int total = 0;
    for (const auto& owned : Data::Heros()) total += HeroCommon::GetHeroPower(owned->id);
    return total;
  };
  ASSERT_GT(heroesPower(), 0);
  EXPECT_EQ(Data::UserPower()->heroPower, heroesPower());
  const int64_t power = Data::UserPower()->power;
  const int heroPower = HeroCommon::GetHeroPower(hero->id);
  game.Tap("heroList/3");
  game.Tap("upgradeButton");
  const auto sent = game.server->Received<proto::UpgradeHeroReq>(MsgId::ID_UPGRADE_HERO);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().heroId, hero->id);
  EXPECT_EQ(Data::HeroById(hero->id)->level, level + 1);
  EXPECT_EQ(Data::UserResource()->heroSoul,
            soul - Config::HeroUpgradeHashList()[hero->hid][level]->HeroSoul);
  if (English()) game.See("Lv." + std::to_string(level + 1));
  const int gain = HeroCommon::GetHeroPower(hero->id) - heroPower;
  ASSERT_GT(gain, 0);
  EXPECT_EQ(Data::UserPower()->heroPower, heroesPower());
  EXPECT_EQ(Data::UserPower()->power, power + gain);
}

TEST_P(Heroes, RaisingTheQualitySpendsTheGoodsThatItsWindowCounts) {
  game.Tap("heroBtn");
  const auto hero = HeroAtRow(game, 3);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(hero->quality, proto::Hero::HeroQuality::QUALITY_GOLD);
  const std::string gid = Config::GoodsIds().HeroQualityGoodsId;
  const int owned = UICommon::GetGoodsOwnCount(gid);
  const int cost = Config::HeroHash()[hero->hid]->QualityUpgradeNum;
  game.Tap("heroList/3");
  game.Tap("qualityButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UpgradeQualityView));
  // The mark stands before the count in either language: "x5".
  const auto& count = game.Find<toolkit::Widget>("UpgradeQuality/upgradeLabel");
  EXPECT_EQ(count.GetText(), std::to_string(cost));
  const toolkit::Widget* mark = nullptr;
  for (const toolkit::Widget* child : game.Find<toolkit::Component>("UpgradeQuality").Children()) {
    if (child->IsShown() && child->GetText() == "x") mark = child;
  }
  ASSERT_NE(mark, nullptr);
  EXPECT_LT(mark->LocalToGlobal({0, 0}).x, count.LocalToGlobal({0, 0}).x);
  game.Tap("UpgradeQuality/upgradeButton");
  EXPECT_FALSE(game.IsOpen(ViewId::UpgradeQualityView));
  EXPECT_EQ(Data::HeroById(hero->id)->quality, proto::Hero::HeroQuality::QUALITY_GOLD);
  EXPECT_EQ(UICommon::GetGoodsOwnCount(gid), owned - cost);
}

// Without the crests and without the diamonds for them, the buy dialog quotes the whole price of
// the one crest it offers, and its Buy says why nothing is bought.
TEST_P(Heroes, BuyingCrestsWithTooFewDiamondsSaysSo) {
  const std::string gid = Config::GoodsIds().HeroQualityGoodsId;
  game.server->Edit([&gid](sandbox::Player& player) {
    player.One<proto::User>()->diamond = 100;
    if (const auto stack = player.Find(&proto::Goods::gid, gid)) player.Remove(stack);
  });
  game.Wait(0.5f);
  ASSERT_EQ(UICommon::GetGoodsOwnCount(gid), 0);
  game.Tap("heroBtn");
  game.Tap("heroList/3");
  game.Tap("qualityButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UpgradeQualityView));
  game.Tap("UpgradeQuality/upgradeButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::BuyGoodsView));
  const auto offer = Config::ShopHash()[BagCommon::GoodsSellingSids(gid).front()];
  ASSERT_GT(offer->Price, 100);
  EXPECT_EQ(game.Find<toolkit::Widget>("BuyGoods/buyButton/label").GetText(),
            GameUtils::FormatNumber(offer->Price));
  game.Tap("BuyGoods/buyButton");
  game.Wait(0.5f);
  if (English()) game.See("Not enough diamonds.");
  EXPECT_EQ(Data::User()->diamond, 100);
  EXPECT_EQ(UICommon::GetGoodsOwnCount(gid), 0);
}

TEST_P(Heroes, ASubStarStepSpendsFragmentsAndLightsItsMark) {
  game.Tap("heroBtn");
  const auto hero = HeroAtRow(game, 3);
  ASSERT_NE(hero, nullptr);
  const int cost =
      HeroCommon::HeroUpSubStarByStar(hero->hid, hero->star)[hero->subStar]->FragmentNum;
  game.server->Edit([&](sandbox::Player& player) { player.Give(hero->hid, cost); });
  game.Tap("heroList/3");
  game.Tap("starTab");
  game.Tap("activeButton");
  const auto after = Data::HeroById(hero->id);
  EXPECT_EQ(after->subStar, hero->subStar + 1);
  EXPECT_EQ(HeroCommon::HeroFragmentNumber(hero->hid), 0);
  EXPECT_TRUE(game.Find<toolkit::Widget>("subStar0").IsVisible());
}

TEST_P(Heroes, ASkillAndAnAttributeExplainThemselvesWhenTapped) {
  game.Tap("heroBtn");
  const auto hero = HeroAtRow(game, 3);
  ASSERT_NE(hero, nullptr);
  game.Tap("heroList/3");
  // An officer post gives one bonus: its group shows one line, with what the post speeds.
  game.Tap("developAttr");
  ASSERT_TRUE(game.Has("buffGroupList/0/traitNum1"));
  EXPECT_FALSE(game.Find<toolkit::Widget>("buffGroupList/0/traitDesc1").GetText().empty());
  EXPECT_FALSE(game.Has("buffGroupList/0/traitNum2"));
  game.Tap("starTab");
  // The last skill unlocks at a star that the hero has not reached yet.
  const int last = game.Find<toolkit::List>("skillList").NumItems() - 1;
  ASSERT_GT(last + 1, hero->star);
  game.Tap("skillList/" + std::to_string(last));
  ASSERT_TRUE(game.Has("skillName"));
  EXPECT_TRUE(game.Has("lockText"));
}

TEST_P(Heroes, TheSixthSubStarOpensTheNewStarsWindow) {
  game.Tap("heroBtn");
  const auto hero = HeroAtRow(game, 3);
  ASSERT_NE(hero, nullptr);
  const auto steps = HeroCommon::HeroUpSubStarByStar(hero->hid, hero->star);
  ASSERT_EQ(steps.size(), 6u);
  game.server->Edit([&](sandbox::Player& player) {
    player.Get<proto::Hero>(hero->id)->subStar = 5;
    player.Give(hero->hid, steps[5]->FragmentNum);
  });
  game.Tap("heroList/3");
  game.Tap("starTab");
  game.Tap("activeButton");
  EXPECT_EQ(Data::HeroById(hero->id)->star, hero->star + 1);
  EXPECT_EQ(Data::HeroById(hero->id)->subStar, 0);
  game.Advance(std::chrono::seconds(1));
  ASSERT_TRUE(game.IsOpen(ViewId::UpgradeStarView));
  if (English()) game.See("A New Star!");
  game.Tap("closeButton");
  EXPECT_FALSE(game.IsOpen(ViewId::UpgradeStarView));
}

// The new star's window shows each of the lord's heroes gaining on every attribute over the star
// before with its sub-stars.
TEST_P(Heroes, EveryHerosNewStarIsAGain) {
  for (const auto& hero : Data::Heros()) {
    SCOPED_TRACE(hero->hid);
    game.server->Edit([&](sandbox::Player& player) {
      const auto held = player.Get<proto::Hero>(hero->id);
      held->star = 2;
      held->subStar = 0;
    });
    game.Advance(1s);
    game.OpenAsWindow(ViewId::UpgradeStarView, {{hero::kHeroId, hero->id}});
    for (const char* label :
         {"developAddonLabel", "assistAddonLabel", "militaryAddonLabel", "leadAddonLabel"}) {
      const std::string shown = game.Find<toolkit::Widget>(label).GetText();
      EXPECT_EQ(shown.find('-'), std::string::npos) << label << " " << shown;
      EXPECT_NE(shown, GameUtils::FormatPlus("0")) << label;
    }
    game.Tap("closeButton");
  }
}

TEST_P(Heroes, AHeroAtItsLevelCapIsRefusedWithoutAsking) {
  game.Tap("heroBtn");
  const auto hero = HeroAtRow(game, 3);
  ASSERT_NE(hero, nullptr);
  game.server->Edit([&](sandbox::Player& player) {
    player.Get<proto::Hero>(hero->id)->level =
        static_cast<int>(Config::HeroUpgradeHashList()[hero->hid].size());
  });
  game.Tap("heroList/3");
  if (English()) game.See("This hero has reached the highest level.");
  EXPECT_TRUE(game.server->Received<proto::UpgradeHeroReq>(MsgId::ID_UPGRADE_HERO).empty());
}

// The lord's limit is judged before the soul, and the soul of the level to be reached is enough.
TEST_P(Heroes, ALevelUpIsCheckedAgainstTheLordsLimitAndThenTheSoul) {
  const auto hero = Data::Heros().front();
  const int limit = Config::UserUpgradeList()[Data::User()->level - 1]->HeroLevelLimit;
  const auto& levels = Config::HeroUpgradeHashList()[hero->hid];
  ASSERT_GT(limit, 1);
  ASSERT_LT(limit, std::ssize(levels)) << "the cap must not hide the lord's limit";
  const int64_t next = levels[limit - 1]->HeroSoul;
  const struct {
    int level;
    int64_t soul;
    const char* seen;  // nothing when it is sent
  } cases[] = {
      {limit, 0, "This hero has reached the level limit for now."},
      {limit - 1, next - 1, "Not enough hero souls."},
      {limit - 1, next, nullptr},
  };
  size_t sent = 0;
  for (const auto& step : cases) {
    game.server->Edit([&](sandbox::Player& player) {
      player.Get<proto::Hero>(hero->id)->level = step.level;
      player.One<proto::UserResource>()->heroSoul = step.soul;
    });
    game.Advance(1s);
    SendCommand(CommandType::UPGRADE_HERO, {{hero::kHeroId, hero->id}});
    game.Advance(1s);
    if (step.seen && English()) game.See(step.seen);
    if (!step.seen) ++sent;
    EXPECT_EQ(game.server->Received<proto::UpgradeHeroReq>(MsgId::ID_UPGRADE_HERO).size(), sent)
        << step.level;
  }
  EXPECT_EQ(Data::HeroById(hero->id)->level, limit);
  EXPECT_EQ(Data::UserResource()->heroSoul, 0);
}

// The exchange turns the hero's tokens into its fragments one for one; its "+10" is a gain, and
// reads as every gain does in the player's language.
TEST_P(Heroes, TheFragmentExchangeTurnsTokensIntoFragmentsOneForOne) {
  game.Tap("heroBtn");
  const auto hero = HeroAtRow(game, 0);
  ASSERT_NE(hero, nullptr);
  const std::string token = Config::HeroHash()[hero->hid]->UniversalHeroFragment;
  const int64_t tokens = UICommon::GetGoodsOwnCount(token);
  const int fragments = UICommon::GetHeroFragmentOwnCount(hero->hid);
  ASSERT_GE(tokens, 11);
  game.Tap("heroList/0");
  game.Tap("exchangeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ExchangeFragView));
  EXPECT_EQ(game.Find<toolkit::Widget>("tenButton").GetText(), GameUtils::FormatPlus("10"));
  game.Tap("tenButton");
  EXPECT_EQ(game.Find<toolkit::Widget>("fragCount").GetText(), "11");
  game.Tap("ExchangeFrag/exchangeButton");
  game.Wait(0.5f);
  EXPECT_EQ(UICommon::GetGoodsOwnCount(token), tokens - 11);
  EXPECT_EQ(UICommon::GetHeroFragmentOwnCount(hero->hid), fragments + 11);
}

// The quality's cost beside its button is a multiple, and keeps its mark before the number in
// every language: "×5", as the counts on the goods read, never "5×".
TEST_P(Heroes, TheQualitysCostReadsAsAMultiple) {
  game.Tap("heroBtn");
  game.Tap("heroList/0");
  game.Tap("qualityButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UpgradeQualityView));
  const auto left = [this](std::string_view path) { return game.Find(path).LocalToRoot({0, 0}).x; };
  EXPECT_LT(left("upgradeMark"), left("upgradeLabel"));
}

// What the quality window quotes for each attribute is what the hero's page shows before and after.
TEST_P(Heroes, TheQualitysQuoteIsWhatTheHerosPageShows) {
  game.Tap("heroBtn");
  game.Tap("heroList/0");
  const auto text = [this](std::string_view path) {
    return game.Find<toolkit::Widget>(path).GetText();
  };
  const char* const kAttributes[] = {"developAttr", "assistAttr", "militaryAttr"};
  std::vector<std::string> before;
  for (const char* attribute : kAttributes) before.push_back(text(Format("{0}/label", attribute)));
  game.Tap("qualityButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UpgradeQualityView));
  std::vector<std::string> quoted;
  for (size_t i = 0; i < std::size(kAttributes); ++i) {
    EXPECT_EQ(text(Format("UpgradeQuality/{0}/attrOriginLabel", kAttributes[i])), before[i])
        << kAttributes[i];
    quoted.push_back(text(Format("UpgradeQuality/{0}/attrTargetLabel", kAttributes[i])));
  }
  game.Tap("upgradeButton");
  game.Wait(1);
  ASSERT_FALSE(game.IsOpen(ViewId::UpgradeQualityView));
  for (size_t i = 0; i < std::size(kAttributes); ++i) {
    EXPECT_EQ(text(Format("{0}/label", kAttributes[i])), quoted[i]) << kAttributes[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Heroes, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
