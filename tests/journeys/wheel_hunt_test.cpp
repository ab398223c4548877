#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "activity/activity_view.h"
#include "activity/hunt/dragon_hunt_view.h"
#include "activity/hunt/hunt_views.h"
#include "activity/rank_views.h"
#include "activity/wheel/lucky_reward_view.h"
#include "activity/wheel/lucky_wheel_view.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/menus.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/loop.h"
#include "proto/common.h"
#include "proto/event_records.h"
#include "proto/msg_id.h"
#include "proto/user_records.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {
namespace {

using activity::DragonTrainerActivityView;
using activity::LuckyWheelView;

constexpr std::string_view kHallOfRewards = "11000006";
constexpr std::string_view kHuntEvent = "80000021";

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct WheelAndHunt : test::GameTest, testing::WithParamInterface<const char*> {
  WheelAndHunt() : GameTest({.language = GetParam()}) {}

  Ref<LuckyWheelView> OpenWheel() {
    game.TapBuilding(kHallOfRewards);
    game.TapText(Config::MenuHash()["lucky"]->Name);
    EXPECT_TRUE(game.IsOpen(ViewId::LuckyWheelView));
    const auto wheel = GetCurrentView<LuckyWheelView>();
    game.WaitUntil([&] { return wheel && wheel->IsBuilt() && !wheel->_isPlaying(); },
                   "the disc to have its prizes");
    // The day's refresh redraws the buttons in the next frame.
    game.Wait(0.1f);

    return wheel;
  }

  // The slot that stands under the pointer, which sits straight above the disc's middle.
  static const activity::UILuckyItem* SlotUnderPointer(const LuckyWheelView& wheel) {
    const float rotation = wheel.GetUI().As<activity::UILuckyWheel>().wheel.Rotation();
    const auto& slots = wheel.Slots();
    const float step = 360.f / static_cast<float>(slots.size());
    for (size_t k = 0; k < slots.size(); ++k) {
      const float at = std::fmod(15 + step * static_cast<float>(k) + rotation, 360.f);
      const float off = std::min(std::fabs(at), std::fabs(360 - std::fabs(at)));
      if (off < step / 2) return slots[k];
    }
    return nullptr;
  }

  std::map<std::string, int64_t> Owned(const std::vector<proto::ThingInfo>& things) {
    std::map<std::string, int64_t> owned;
    for (const auto& thing : things) owned[thing.tid] = UICommon::GetGoodsOwnCount(thing.tid);
    return owned;
  }
};

TEST_P(WheelAndHunt, ASpinStopsOnAPrizeThatArrivesInTheBagAndABatchBringsTenMore) {
  const auto wheel = OpenWheel();
  ASSERT_EQ(wheel->Slots().size(), 12u);
  const std::string coin = Config::GoodsIds().WheelCoinsGoodsId;
  const int64_t coins = UICommon::GetGoodsOwnCount(coin);

  // The day's free spin turns the disc and rests on the prize that the server chose.
  game.Tap("freeButton");
  game.WaitUntil(
      [] { return static_cast<bool>(GetCurrentView<activity::LuckyRewardThingsView>()); },
      "the reward window");
  const auto* slot = SlotUnderPointer(*wheel);
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(slot->wheelData);
  const auto& won = GetCurrentView<activity::LuckyRewardThingsView>()->UI->thingsList;
  game.WaitUntil([&] { return won.IsTouchable(); }, "the cells to come in");
  const auto& cell = won.RowAt<activity::UILuckyItem>(0);
  EXPECT_EQ(cell.info.tid, slot->wheelData->ThingId);
  EXPECT_EQ(cell.info.number, slot->wheelData->Number);
  EXPECT_EQ(won.NumItems(), 1);
  EXPECT_FALSE(Data::UserPersonalData()->wheelFreePlayed);
  // Free, so the coins are only more if the prize was coins.
  const int64_t prizeCoins = slot->wheelData->ThingId == coin ? slot->wheelData->Number : 0;
  EXPECT_EQ(UICommon::GetGoodsOwnCount(coin), coins + prizeCoins);
  game.Tap("closeButton");
  EXPECT_FALSE(game.IsOpen(ViewId::LuckyRewardThingsView));
  EXPECT_FALSE(wheel->UI->freeButton.IsVisible());
  EXPECT_TRUE(wheel->UI->oneTimesButton.IsVisible());

  // A batch spin from the window's own button takes its coins and brings ten prizes.
  game.WaitUntil([&] { return !wheel->_isPlaying(); }, "the disc to rest");
  const int64_t before = UICommon::GetGoodsOwnCount(coin);
  game.Tap("tenMoreButton");
  game.WaitUntil(
      [] { return static_cast<bool>(GetCurrentView<activity::LuckyRewardThingsView>()); },
      "the batch's reward window");
  const auto batch = GetCurrentView<activity::LuckyRewardThingsView>();
  game.WaitUntil([&] { return batch->IsListTouchable(); }, "the cells to come in");
  EXPECT_EQ(batch->UI->thingsList.NumItems(), 10);
  EXPECT_EQ(Data::UserPersonalData()->wheelPlayTimes, 11);
  EXPECT_EQ(Data::DailyLog()->playWheel, 11);
  int64_t coinsWon = 0;
  for (auto* item : batch->UI->thingsList.Rows<activity::UILuckyItem>()) {
    if (item->info.tid == coin) coinsWon += item->info.number;
  }
  EXPECT_EQ(UICommon::GetGoodsOwnCount(coin), before - 9 + coinsWon);
  game.Tap("closeButton");

  // Ten spins reach the first guarantee step, which glows and can be claimed.
  game.WaitUntil([&] { return !wheel->_isPlaying(); }, "the disc to rest");
  const std::string chest = "30500003";
  const int64_t chests = UICommon::GetGoodsOwnCount(chest);
  ASSERT_EQ(wheel->GuaranteeIcons().size(), 3u);
  EXPECT_TRUE(wheel->GuaranteeIcons()[0]->iconBg.IsVisible());
  EXPECT_FALSE(wheel->GuaranteeIcons()[1]->iconBg.IsVisible());
  game.Tap(*wheel->GuaranteeIcons()[0]);
  game.WaitUntil([] { return Data::UserPersonalData()->wheelReceiveIndexes == "0"; },
                 "the first step to be claimed");
  EXPECT_EQ(UICommon::GetGoodsOwnCount(chest), chests + 3);
  game.Wait(0.1f);
  EXPECT_FALSE(wheel->GuaranteeIcons()[0]->iconBg.IsVisible());
  game.Tap("closeButton");
  EXPECT_FALSE(game.IsOpen(ViewId::LuckyWheelView));
}

// The prize a single spin awards is the one that comes to rest under the pointer's tip on the
// screen, for every slot, and it stays there while the player reads the reward window.
TEST_P(WheelAndHunt, EverySlotWonComesToRestUnderThePointerAndStaysThereUnderTheRewards) {
  const auto wheel = OpenWheel();
  const auto& slots = wheel->Slots();
  ASSERT_EQ(slots.size(), 12u);
  const auto& pointer = wheel->UI->arrowItem;
  const auto underPointer = [&] {
    const Vector2 tip = pointer.LocalToGlobal({pointer.Width() / 2, pointer.Size().y});
    const activity::UILuckyItem* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto* slot : slots) {
      const Vector2 centre = slot->LocalToGlobal(slot->Size() * 0.5f);
      const float distance = std::hypot(centre.x - tip.x, centre.y - tip.y);
      if (distance < best) best = distance, nearest = slot;
    }
    return nearest;
  };
  for (size_t k = 0; k < slots.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "slot " << k + 1);
    ASSERT_TRUE(slots[k]->wheelData);
    const auto prize = MakePtr<proto::ThingInfo>(proto::ThingInfo{
        .tid = slots[k]->wheelData->ThingId, .number = slots[k]->wheelData->Number});
    game.server->AnswerWith(MsgId::ID_PLAY_WHEEL,
                            proto::ThingsResp{.code = RetCode::SUCCESS, .things = {prize}});
    game.Tap(wheel->UI->freeButton.IsVisible() ? "freeButton" : "oneTimesButton");
    game.WaitUntil(
        [] { return static_cast<bool>(GetCurrentView<activity::LuckyRewardThingsView>()); },
        "the reward window");
    EXPECT_EQ(underPointer(), slots[k]);
    // The disc holds still under the window, however long it is read.
    game.Wait(8);
    EXPECT_EQ(underPointer(), slots[k]);
    game.Tap("closeButton");
    game.WaitUntil([&] { return !wheel->_isPlaying(); }, "the disc to rest");
  }
  // Once the window is closed the disc swings idly again.
  const float rotation = wheel->UI->wheel.Rotation();
  game.Wait(3);
  EXPECT_NE(wheel->UI->wheel.Rotation(), rotation);
  game.Tap("closeButton");
}

TEST_P(WheelAndHunt, ADiscWithoutPrizesDoesNotTurnAndASpinThatBringsNothingFreesTheButtons) {
  // The day's refresh is refused: the disc stays without prizes, and no spin can be asked for.
  game.server->Refuse(MsgId::ID_AUTO_REFRESH_WHEEL, RetCode::FAIL);
  game.mayLogErrors = true;
  game.TapBuilding(kHallOfRewards);
  game.TapText(Config::MenuHash()["lucky"]->Name);
  const auto unbuilt = GetCurrentView<LuckyWheelView>();
  ASSERT_TRUE(unbuilt);
  game.Wait(0.5f);
  EXPECT_FALSE(unbuilt->IsBuilt());
  // The player is told why.
  game.See(FailTip("FAIL"));
  EXPECT_FALSE(unbuilt->UI->oneTimesButton.IsTouchable());
  EXPECT_FALSE(unbuilt->UI->tenMoreButton.IsTouchable());
  EXPECT_FALSE(unbuilt->UI->freeButton.IsTouchable());
  EXPECT_TRUE(game.server->ReceivedBytes(MsgId::ID_PLAY_WHEEL).empty());
  game.Tap("closeButton");

  // Opened again, the disc has its prizes; a spin whose reply names no thing leaves it free.
  const auto wheel = OpenWheel();
  game.server->AnswerWith(MsgId::ID_PLAY_WHEEL, proto::ThingsResp{.code = RetCode::SUCCESS});
  game.Tap(wheel->UI->freeButton.IsVisible() ? "freeButton" : "oneTimesButton");
  game.WaitUntil([&] { return !game.server->ReceivedBytes(MsgId::ID_PLAY_WHEEL).empty(); },
                 "the spin to be asked for");
  game.Wait(0.5f);
  EXPECT_FALSE(wheel->_isPlaying());
  EXPECT_TRUE(wheel->UI->tenMoreButton.IsTouchable());
  EXPECT_FALSE(game.IsOpen(ViewId::LuckyRewardThingsView));
  game.Tap("closeButton");
}

TEST_P(WheelAndHunt, APaidRefreshTurnsTheDiscAndPutsTheDaysNewPrizesOnIt) {
  const auto wheel = OpenWheel();
  const std::string items = Data::UserPersonalData()->wheelItems;
  // The first refresh of the day is free.
  game.Tap("refreshButton_fake");
  game.WaitUntil([&] { return Data::UserPersonalData()->wheelRefreshTimes == 1; }, "the refresh");
  EXPECT_TRUE(wheel->_isPlaying());
  game.WaitUntil([&] { return !wheel->_isPlaying(); }, "the refresh's turn");
  EXPECT_NE(Data::UserPersonalData()->wheelItems, items);
  // Every slot shows a prize of the group, each once.
  std::set<int> positions;
  for (const auto* slot : wheel->Slots()) positions.insert(slot->wheelData->Position);
  EXPECT_EQ(positions.size(), 12u);
  game.Tap("closeButton");
}

// Aims at the dragon that the arrow can reach soonest, as a player leading their shot would.
struct Hunter {
  DragonTrainerActivityView& hunt;
  test::Game& game;

  // The touch, from the screen's top left, whose arrow passes through the dragon.
  std::optional<Vector2> Aim(const engine::Node& dragon, Vector3 velocity) {
    const Vector2 screen = Inst<engine::Loop>().ScreenSize();
    std::optional<Vector2> best;
    float soonest = std::numeric_limits<float>::max();
    for (float fx = 0.1f; fx <= 0.8f; fx += 0.02f) {
      for (float fy = 0.4f; fy <= 0.8f; fy += 0.02f) {
        const Vector2 touch{fx * screen.x, fy * screen.y};
        const Vector2 force = DragonTrainerActivityView::AimVector(touch, screen);
        for (float t = 0.05f; t < 1.6f && t < soonest; t += 0.05f) {
          const Vector3 arrow = hunt.ArrowPositionAfter(force, t);
          const Vector3 target = dragon.Position() + velocity * (t + 0.04f);
          if (glm::length(Vector2(arrow - target)) < 25) {
            soonest = t;
            best = Vector2{touch.x, screen.y - touch.y};
          }
        }
      }
    }
    return best;
  }

  void ShootUntilTheEnd() {
    while (hunt.IsRunning()) {
      if (hunt.ArrowsInQuiver() == 0 || hunt.FlyingDragons().empty()) {
        game.Wait(0.1f);
        continue;
      }
      const Ref<engine::Node> dragon = hunt.FlyingDragons().front();
      const Vector3 from = dragon->Position();
      game.Wait(0.1f);
      if (!dragon || !dragon->IsActiveSelf()) continue;
      const Vector3 velocity = (dragon->Position() - from) / 0.1f;
      // A tap in the frame that ends the hunt would land on the result.
      if (const auto touch = Aim(*dragon, velocity); touch && hunt.IsRunning()) {
        game.TapAt(*touch);
      }
    }
  }
};

TEST_P(WheelAndHunt, AHuntWithAHeroShootsDragonsDownAndItsMedalsArriveAsTheResultShows) {
  game.Tap("activityBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ActivityView));
  const auto list = GetCurrentView<activity::ActivityView>();
  const auto& entries = list->Entries();
  const auto entry = std::ranges::find(entries, kHuntEvent, &activity::SortEvent::EId);
  ASSERT_NE(entry, entries.end());
  game.Tap("activityList/" + std::to_string(entry - entries.begin()));
  ASSERT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityEnterView));
  game.See("3/3");
  // The week's star hunter opens his card.
  game.Tap("starClickArea");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::RoleInfoView));
  game.Tap("closeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityEnterView));

  game.Tap("startButton");
  ASSERT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityHeroView));
  // Starting without a hero says to choose one.
  game.Tap("startButton");
  EXPECT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityHeroView));
  game.Tap("heroList/0");
  game.Tap("startButton");
  ASSERT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityView));
  EXPECT_FALSE(game.IsOpen(ViewId::DragonTrainerActivityHeroView));
  const auto hunt = GetCurrentView<DragonTrainerActivityView>();
  EXPECT_TRUE(hunt->IsWaiting());
  const int64_t medals = Data::UserResource()->dragonMedal;

  game.WaitUntil([&] { return hunt->IsRunning(); }, "the countdown", 12);
  Hunter{*hunt, game}.ShootUntilTheEnd();
  game.WaitUntil(
      [] { return static_cast<bool>(GetCurrentView<activity::DragonTrainerActivityResultView>()); },
      "the result", 5);
  // It comes in with a short animation, before which its buttons take no taps.
  const auto result = GetCurrentView<activity::DragonTrainerActivityResultView>();
  game.WaitUntil([&] { return result->GetUI().Scale().x == 1; }, "the result's entrance");
  int kills = 0;
  for (const auto& [gid, count] : hunt->Kills()) kills += count;
  EXPECT_GT(kills, 0);
  // What the server gave is what the hunt and its result counted.
  const int total = hunt->MedalAll();
  EXPECT_GT(total, 0);
  EXPECT_EQ(Data::UserResource()->dragonMedal, medals + total);
  game.See(std::to_string(total));
  EXPECT_EQ(Data::HuntDragonLog()->maxMedalNumber, total);

  // Closing the result closes the hunt too, back to the entry with a hunt fewer.
  game.Tap(result->GetUI().GetChild("closeButton"));
  EXPECT_FALSE(game.IsOpen(ViewId::DragonTrainerActivityView));
  ASSERT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityEnterView));
  game.See(std::string_view(GetParam()) == "ar" ? "3/2" : "2/3");
  // The event's ranking counts the medals that its hunts won: the lord's own row, best first
  // among the rows, holds those medals, and the header names its rank and its medals.
  game.Tap("rankButton");
  ASSERT_TRUE(game.IsOpen(ViewId::EventRankView));
  game.Wait(0.5f);
  auto& ranking = game.Find<toolkit::List>("rankList");
  std::vector<int64_t> points;
  int own = -1;
  for (int index = 0; index < ranking.NumItems(); ++index) {
    ranking.ScrollToView(index);
    auto& row = ranking.RowAt<activity::UIEventRankItem>(ranking.ItemIndexToChildIndex(index));
    EXPECT_EQ(row.rankLabel.PlainText(), GameUtils::FormatThousandNumber(index + 1));
    std::string digits = row.pointLabel.PlainText();
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    points.push_back(std::stoll(digits));
    const bool mine = row.nameLabel.PlainText().find(Data::User()->name) != std::string::npos;
    if (mine && own < 0) own = index;
    EXPECT_EQ(row.lineNumber.Is("highlight"), mine) << "row " << index;
  }
  EXPECT_TRUE(std::ranges::is_sorted(points, std::greater{}));
  ASSERT_GE(own, 0) << "the lord's row";
  EXPECT_EQ(points[own], total);
  EXPECT_EQ(game.Find<toolkit::Text>("myRankLabel").PlainText(),
            LocaleText(LocaleKey::EventRank_myRank, own + 1));
  EXPECT_EQ(game.Find<toolkit::Text>("myPointLabel").PlainText(),
            LocaleText(LocaleKey::HuntDragon_rankMedalTip, total));
  game.Tap("closeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityEnterView));
  // The hero that hunted cannot hunt again in this event.
  game.Tap("startButton");
  game.Tap("heroList/0");
  game.Tap("startButton");
  EXPECT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityHeroView));
  EXPECT_FALSE(game.IsOpen(ViewId::DragonTrainerActivityView));
}

TEST_P(WheelAndHunt, LeavingAHuntEarlySendsTheKillsSoFarAndTheTitleRulesListEveryTitle) {
  game.Open(ViewId::DragonTrainerActivityEnterView,
            {{kEid, std::string(kHuntEvent)}, {kEventId, int64_t{1030}}});
  game.Tap("ruleButton");
  ASSERT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityRuleView));
  EXPECT_EQ(game.Find<toolkit::List>("thingList").NumItems(),
            Config::HuntingDragonTitleHash().size());
  game.Tap("closeButton");

  game.Tap("startButton");
  game.Tap("heroList/1");
  game.Tap("startButton");
  const auto hunt = GetCurrentView<DragonTrainerActivityView>();
  ASSERT_TRUE(hunt);
  // Leaving during the countdown only closes the question.
  game.Tap("returnButton");
  game.Tap("yesBtn");
  EXPECT_TRUE(hunt->IsWaiting());
  game.WaitUntil([&] { return hunt->IsRunning(); }, "the countdown", 12);
  // The tick that ends the wait is the hunt's first second.
  const int length = Config::Constants().HuntingDragonTime;
  game.See(GameUtils::FormatLeftTime(length - 1));
  EXPECT_EQ(hunt->LeftTime(), length - 2);
  game.Tap("returnButton");
  game.Tap("noBtn");
  EXPECT_TRUE(hunt->IsRunning());
  // The back key asks too, and a second press closes the question, the hunt still on.
  game.Back();
  EXPECT_TRUE(hunt->GetUI().FindController("confirmVisible")->Is("true"));
  game.Back();
  EXPECT_TRUE(hunt->GetUI().FindController("confirmVisible")->Is("false"));
  EXPECT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityView));
  EXPECT_TRUE(hunt->IsRunning());
  game.Back();
  game.Tap("yesBtn");
  game.WaitUntil(
      [] { return static_cast<bool>(GetCurrentView<activity::DragonTrainerActivityResultView>()); },
      "the result", 5);
  const auto result = GetCurrentView<activity::DragonTrainerActivityResultView>();
  game.WaitUntil([&] { return result->GetUI().Scale().x == 1; }, "the result's entrance");
  EXPECT_FALSE(hunt->IsRunning());
  game.Tap("closeButton");
  EXPECT_TRUE(game.IsOpen(ViewId::DragonTrainerActivityEnterView));
}

INSTANTIATE_TEST_SUITE_P(Languages, WheelAndHunt, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
