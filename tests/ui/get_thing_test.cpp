/*
 * Checks the icons that fly across the screen when the player gains something, whether a test asks
 * for them directly or a data push raises the stock. The flights are read back from the live
 * widget tree, so a count or a list of icons describes what is in the air at that moment. Launches
 * are staggered and a flight lasts about a second, so the waits in a test are tuned to each other
 * and cannot be changed one at a time.
 */
#include "ui/get_thing.h"

#include "config/config.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "data/data.h"
#include "data/data_sync.h"
#include "engine/draw/canvas.h"
#include "tests/support/pictures.h"
#include "tests/ui/ui_fixture.h"
#include "toolkit/paint/pictures.h"
#include "ui/ui_uitls.h"
#include "ui/widgets/icon.h"

namespace torvane::test {
namespace {

constexpr std::string_view kFoodPack = "30010001";
constexpr int64_t kStack = 987654;

class Flies : public UiTest {
 protected:
  // Searches the tree anew at each call and returns plain pointers to widgets it does not own. A
  // clip that has landed is missing from the next result.
  static std::vector<toolkit::Component*> Clips() {
    std::vector<toolkit::Component*> clips;
    for (toolkit::Component* overlay : OnRoot("GetThing")) {
      for (toolkit::Widget* child : overlay->Children()) {
        auto* clip = dynamic_cast<toolkit::Component*>(child);
        if (clip && clip->GetItem().name == "RewardAniClip") clips.push_back(clip);
      }
    }
    return clips;
  }
  static std::vector<std::string> Icons() {
    std::vector<std::string> icons;
    for (toolkit::Component* clip : Clips())
      icons.push_back(clip->GetChild("iconLoader").GetIcon());
    return icons;
  }

  // The city's stock raised by wood and crystal, then a new stack of goods: two pushes.
  static void PushGains(MsgId cause) {
    // A push carries totals, not gains. The city is copied before it is raised, so the one held
    // stays as it was until the push arrives, and the difference is 100 wood and 5 crystal.
    proto::UserData data;
    auto city = MakePtr<proto::City>(*Data::City());
    city->wood += 100;
    city->crystal += 5;
    data.city = city;
    Data::DataChange(data, cause);
    proto::UserListData lists;
    // Looked up at each call so that the stack grows every time: with none held the push says 3,
    // with 3 held it says 6, a gain of 3 in both cases.
    const auto held = Data::GoodsById(kStack);
    lists.goodss.push_back(MakePtr<proto::Goods>(proto::Goods{
        .id = kStack, .gid = std::string(kFoodPack), .number = (held ? held->number : 0) + 3}));
    Data::DataChange(lists, cause);
  }
};

TEST_F(Flies, AListFliesOneThingEveryThirdOfASecondAndEachLands) {
  const auto& res = Config::ResourceIds();
  GetThing::Inst().GetRewards({res.WoodId, "", std::string(kFoodPack)});
  Wait(0.05f);
  EXPECT_EQ(Clips().size(), 1u);
  Wait(0.6f);
  EXPECT_EQ(Clips().size(), 2u) << "the empty id is skipped, not flown";
  Wait(1.5f);
  EXPECT_TRUE(Clips().empty());
  // The result is the number of things set flying, so an empty id gives 0 where a known one gives
  // 1.
  EXPECT_EQ(GetThing::Inst().GetReward("", {100, 100}), 0);
  EXPECT_TRUE(Clips().empty());
}

TEST_F(Flies, TheCurveRisesTowardsALowerTargetAndTheIconShrinksFromItsSource) {
  // Without a main screen, things fly to the bag's corner, low on the screen.
  const Vector2 from{640, 300};
  ASSERT_EQ(GetThing::Inst().GetReward(kFoodPack, from, 128, 128), 1);
  ASSERT_EQ(Clips().size(), 1u);
  toolkit::Component& clip = *Clips().front();
  const toolkit::Widget& icon = clip.GetChild("iconLoader");
  // A source of 128 by 128 starts the icon at scale 2, and the checks further down catch it on its
  // way to 1.
  EXPECT_NEAR(icon.Scale().x, 2, 0.01f);
  // The clip is centred on its source while Y is its top edge, hence the half height. Y grows
  // downwards, so a smaller value later means that it rose.
  const float startY = from.y - clip.Height() / 2;
  Wait(0.35f);
  EXPECT_LT(clip.Y(), startY) << "it rises first";
  EXPECT_GT(icon.Scale().x, 1);
  EXPECT_LT(icon.Scale().x, 2);
  EXPECT_EQ(clip.GetChild("title").GetText(), "1K");
  Wait(0.8f);
  EXPECT_TRUE(Clips().empty());
}

TEST_F(Flies, APushFromAListedReplyFliesWhatItRaisedInOneBatch) {
  const auto& res = Config::ResourceIds();
  PushGains(MsgId::ID_SPEED_UP_FORGE);
  EXPECT_TRUE(GetThing::Inst().PendingAwards().empty()) << "each batch starts at its push's end";
  Wait(0.05f);
  // The two pushes make two batches that run side by side: wood leads the city's, and the food
  // pack is all there is in the other. Crystal waits its turn behind wood and has joined them by
  // 0.35 seconds.
  const std::vector<std::string> first{IconUrls::Resource(res.WoodId), IconUrls::Goods(kFoodPack)};
  EXPECT_EQ(Icons(), first);
  Wait(0.3f);
  const std::vector<std::string> all{IconUrls::Resource(res.WoodId), IconUrls::Goods(kFoodPack),
                                     IconUrls::Resource(res.CrystalId)};
  EXPECT_EQ(Icons(), all);
  Wait(1.5f);
  EXPECT_TRUE(Clips().empty());

  for (const MsgId other : {MsgId::ID_UPGRADE_BUILDING, MsgId::ID_GET_RESOURCE_PRODUCE}) {
    PushGains(other);
    // Late enough for a second icon of the same batch to have left, early enough for the first to
    // be still in the air, so neither could be missed.
    Wait(0.8f);
    if (other == MsgId::ID_GET_RESOURCE_PRODUCE) {
      EXPECT_EQ(Icons(), std::vector{IconUrls::Goods(kFoodPack)}) << "collecting flies no city";
    } else {
      EXPECT_TRUE(Clips().empty());
    }
    // Lets this round land before the next push, or its icons would be counted there too.
    Wait(1.5f);
  }
}

// The dungeon's screen is where its things land; without it they go to the bag like any other.
TEST_F(Flies, WithoutTheDungeonsScreenItsThingsFlyToTheBagAsFragments) {
  // The test needs some hero that exists in the table, and which one makes no difference.
  const std::string hero = Config::HeroHash().Values().front()->Id;
  EXPECT_EQ(GetThing::Inst().GetJungleReward("", {100, 100}), 0);
  ASSERT_EQ(GetThing::Inst().GetJungleReward(hero, {640, 300}, 0, 0, false, /*isHero=*/true), 1);
  ASSERT_EQ(Clips().size(), 1u);
  toolkit::Component& clip = *Clips().front();
  EXPECT_EQ(clip.GetChild("iconLoader").GetIcon(),
            UIUitls::IconPath("Heros/Fragments", "f_" + hero));
  Wait(1.1f);
  EXPECT_TRUE(Clips().empty());

  GetThing::Inst().GetJungleRewards({std::string(kFoodPack), "", std::string(kFoodPack)});
  Wait(0.05f);
  EXPECT_EQ(Clips().size(), 1u);
  Wait(0.6f);
  EXPECT_EQ(Clips().size(), 2u);
}

// A battle pass point flies as the star that the battle pass shows for its points.
TEST_F(Flies, ABattlePassPointFliesAsThePassShowsItsPoints) {
  const std::string icon =
      GetThing::Inst().ConstructClipById(UIRewardAniClipID::BattlePassPoint).iconLoader.GetIcon();
  // Guards the comparison below: two pictures that both failed to load would be equal as well,
  // each with no pixels.
  EXPECT_FALSE(test::PicturePixels("star:gold").empty());
  EXPECT_EQ(test::PicturePixels(icon), test::PicturePixels("star:gold"));
}

TEST_F(Flies, FlightsUnderWayEndHarmlesslyWithTheInstance) {
  GetThing::Inst().GetRewards({std::string(kFoodPack), std::string(kFoodPack)});
  Wait(0.1f);
  // At this point one thing is flying and the second has not left yet. The wait that follows is
  // long enough for both to have flown, so a leftover timer or flight would run into the missing
  // instance.
  GetThing::DisposeInstance();
  Wait(1.5f);
  EXPECT_TRUE(Clips().empty());
  GetThing::Inst().GetReward(kFoodPack, {640, 360});
  Wait(0.1f);
  EXPECT_EQ(Clips().size(), 1u) << "a fresh instance flies again";
}

}  // namespace
}  // namespace torvane::test
