#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "core/game_utils.h"
#include "data/data.h"
#include "military/heal_view.h"
#include "proto/city_records.h"
#include "proto/military_records.h"
#include "proto/soldier.h"
#include "proto/user_records.h"
#include "rules/hospital_common.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "ui/views.h"

namespace torvane::test {
namespace {

using namespace std::chrono_literals;
using sandbox::Player;

class Hospital : public GameTest {
 protected:
  explicit Hospital(GameSetup setup = {}) : GameTest(std::move(setup)) {}

  void OpenHospital() {
    game.TapBuilding("hospital");
    game.TapText("Heal");
    ASSERT_TRUE(game.IsOpen(ViewId::HealView));
    game.Wait(0.5f);
  }
  std::string Page() {
    const auto view = GetCurrentView<military::HealView>();
    return view ? view->UI->stateShow.SelectedPage() : "";
  }
};

TEST_F(Hospital, TheWoundedAreHealedFinishedAtOnceAndBackInTheRanks) {
  const int wounded = HospitalCommon::TotalWoundedCount();
  ASSERT_GT(wounded, 0);
  OpenHospital();
  EXPECT_EQ(Page(), "normal");
  game.Tap("healButton");
  ASSERT_FALSE(Data::SoldierHeals().empty());
  EXPECT_EQ(Page(), "healing");
  const auto heal = Data::SoldierHeals().front();
  game.Tap("speedButton");
  ASSERT_TRUE(game.IsOpen(ViewId::HealSpeedView));
  game.Tap("goodsList/0/buyUseButton");  // finish now
  game.TapText("OK");
  game.Wait(1.5f);
  EXPECT_TRUE(Data::SoldierHeals().empty());
  EXPECT_LT(HospitalCommon::TotalWoundedCount(), wounded);
  game.See("are healed and back in the ranks");
}

// With every wounded soldier under treatment the list is empty, and says why.
TEST_F(Hospital, WhileAllTheWoundedHealTheListSaysSo) {
  OpenHospital();
  if (GetCurrentView<military::HealView>()->UI->selection.SelectedPage() != "true") {
    game.Tap("selectButton");
  }
  game.Tap("healButton");
  game.Wait(0.5f);
  ASSERT_EQ(Page(), "healing");
  ASSERT_EQ(HospitalCommon::TotalWoundedCount(), 0);
  game.See("Every wounded soldier is being healed.");
  // Reopened, it shows the same.
  game.Tap("closeButton");
  OpenHospital();
  game.See("Every wounded soldier is being healed.");
}

// A timed heal takes from the stock what its screen listed, resource by resource.
TEST_F(Hospital, AHealChargesTheCostsThatItsScreenListed) {
  OpenHospital();
  const auto view = GetCurrentView<military::HealView>();
  ASSERT_TRUE(view);
  std::vector<std::tuple<std::string, int64_t, int64_t>> quoted;  // what, cost, stock before
  for (const UIBasicResItem* cell : view->CostEntries()) {
    quoted.emplace_back(cell->resId, cell->NeedCount(), UICommon::GetCityResById(cell->resId));
  }
  ASSERT_FALSE(quoted.empty());
  game.Tap("healButton");
  game.Wait(0.5f);
  ASSERT_FALSE(Data::SoldierHeals().empty());
  for (const auto& [what, cost, before] : quoted) {
    EXPECT_EQ(before - UICommon::GetCityResById(what), cost) << what;
  }
}

// The numbers that were priced are the ones healed, even when the screen refreshes while the
// price is being confirmed.
TEST_F(Hospital, AHealAtOnceHealsTheNumbersThatWerePriced) {
  OpenHospital();
  const int wounded = HospitalCommon::TotalWoundedCount();
  game.Tap("selectButton");                          // none
  game.Tap("woundedList/0/numberSlider/addButton");  // and one
  game.Tap("fastHealButton");
  game.See("Spend");
  // Meanwhile the army changes, and the screen goes back to the numbers that the stock affords.
  game.server->Edit([](Player& player) { player.All<proto::Soldier>().front()->count += 1; });
  game.Wait(0.3f);
  game.TapText("OK");
  game.Wait(0.5f);
  const auto sent = game.server->Received<proto::HealSoldierReq>(MsgId::ID_HEAL_SOLDIER);
  ASSERT_EQ(sent.size(), 1u);
  int total = 0;
  for (const auto& each : sent.back().soldiers) total += each->number;
  EXPECT_EQ(total, 1);
  EXPECT_EQ(HospitalCommon::TotalWoundedCount(), wounded - 1);
}

// A large price at once is written out in full, not shortened as counts are.
TEST_F(Hospital, APriceAtOnceIsWrittenOutInFull) {
  game.server->Edit([](Player& player) {
    const auto city = player.One<proto::City>();
    city->food = city->wood = city->rock = city->iron = city->crystal = 0;
    for (const auto& soldier : player.All<proto::Soldier>()) {
      if (soldier->woundedCount > 0) soldier->woundedCount = 200000;
    }
  });
  OpenHospital();
  game.Tap("selectButton");
  const auto view = GetCurrentView<military::HealView>();
  ASSERT_TRUE(view);
  if (view->UI->selection.Is("false")) game.Tap("selectButton");  // every wounded soldier
  ASSERT_GE(view->needDiamondNm(), 10000);
  EXPECT_EQ(view->UI->fastHealButton.GetText(),
            GameUtils::FormatThousandNumber(view->needDiamondNm()));
}

TEST_F(Hospital, WoundedAreDismissedFromTheirIcon) {
  OpenHospital();
  const int wounded = HospitalCommon::TotalWoundedCount();
  game.Tap("woundedList/0/soldierIcon");
  ASSERT_TRUE(game.IsOpen(ViewId::DismissWoundedView));
  game.Tap("dismissButton");
  game.See("Choose an amount first.");
  game.Tap("DismissSoldiers/numberSlider/addButton");
  game.Tap("dismissButton");
  EXPECT_FALSE(game.IsOpen(ViewId::DismissWoundedView));
  EXPECT_EQ(HospitalCommon::TotalWoundedCount(), wounded - 1);
}

class HospitalInArabic : public Hospital {
 protected:
  HospitalInArabic() : Hospital({.language = "ar"}) {}
};

TEST_F(HospitalInArabic, PutsTheCapacityFirstAndHealsInArabic) {
  game.Open(ViewId::HealView);
  game.Wait(0.5f);
  game.See("المستشفى");
  const auto view = GetCurrentView<military::HealView>();
  ASSERT_TRUE(view);
  const std::string shown = view->UI->woundedText.GetText();
  EXPECT_EQ(shown.substr(0, shown.find('/')), "13,500");  // the capacity, then the wounded
  game.Tap("healButton");
  game.See("جارٍ علاج");
}

}  // namespace
}  // namespace torvane::test
