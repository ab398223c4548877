// What the city's screens quote is what the server charges and does: the diamonds of every instant
// finish and bought speed-up (of buildings, research, training, healing and the wall), the times of
// the jobs it starts, and the power a research promises.
// The lord has boosts on construction and research speed and lacks wood and stone, so that the
// boosts and the price of what is lacking are part of every sum.
#include <stdexcept>

#include "city/param_keys.h"
#include "config/tables/buffs.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "config/tables/research.h"
#include "data/data.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/academy_common.h"
#include "rules/building_common.h"
#include "tests/support/game/game.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/dialogs/speed_up_item.h"
#include "ui/param_keys.h"

namespace torvane {
namespace {

using sandbox::Player;
using State = proto::Building::BuildingState;

constexpr char kLogging[] = "20000102";
constexpr char kHourBuildingSpeedUp[] = "30020010";
constexpr char kMinuteSpeedUp[] = "30020001";
constexpr float kConstructionBoost = 25;
constexpr float kResearchBoost = 40;
constexpr int64_t kPlenty = 10'000'000;

// The number a price button or label shows; it must be written out, not shortened ("12.3K").
int64_t Shown(std::string_view text) {
  EXPECT_EQ(text.find_first_of("KMB"), std::string_view::npos) << text;
  int64_t number = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
  }
  return number;
}

class Quotes : public test::GameTest {
 protected:
  Quotes() {
    game.server->EditAtLogin([](Player& player) {
      const auto& ids = player.Table<config::BuffIds>();
      player.Ensure(&proto::UserBuff::buffId, ids.BuildingSpeedRateId)->value = kConstructionBoost;
      player.Ensure(&proto::UserBuff::buffId, ids.TechnologySpeedRateId)->value = kResearchBoost;
      player.One<proto::City>()->wood = 0;
      player.One<proto::City>()->rock = 0;
      for (const char* gid : {kHourBuildingSpeedUp, kMinuteSpeedUp}) {
        if (const auto goods = player.Find(&proto::Goods::gid, std::string(gid))) {
          player.Remove(goods);
        }
      }
    });
  }

  // Pays through the diamonds' confirmation, when the settings ask for one.
  void Confirm() {
    if (game.Has("yesBtn")) game.Tap("yesBtn");
  }

  const proto::Building& Farm() { return game.Building("farm"); }

  // Jobs that wait their time are paid in full.
  void GiveResources() {
    game.server->Edit([](Player& player) {
      player.One<proto::City>()->wood = kPlenty;
      player.One<proto::City>()->rock = kPlenty;
    });
  }

  void StartFarmUpgrade() {
    GiveResources();
    game.Open(ViewId::BuildUpgradeView, {{kType, "upgrade"}, {kBuildingId, Farm().id}});
    game.Tap("buildButton");
    ASSERT_EQ(Farm().state, State::STATE_UPGRADING);
    game.Advance(2min);
  }

  void StartLogging() {
    GiveResources();
    game.Open(ViewId::TechnologyResearchView, {{kType, "research"}, {city::kTId, kLogging}});
    game.Tap("researchButton");
    ASSERT_TRUE(AcademyCommon::IsResearching(kLogging));
    game.Advance(30s);
  }

  // The speed-up dialog's row that finishes with diamonds, or the first that buys goods.
  UISpeedUpGoodsItem& SpeedUpRow(bool finish) {
    for (UISpeedUpGoodsItem* row :
         game.Find<toolkit::List>("goodsList").Rows<UISpeedUpGoodsItem>()) {
      if (finish ? row->itemTag == "Diamond"
                 : row->itemTag == "Goods" && row->stateControl.Is("buyUse")) {
        return *row;
      }
    }
    throw std::runtime_error("no such row in the speed-up dialog");
  }
};

class EachQuote;

struct Case {
  const char* name;
  // Brings up the screen that quotes the price.
  void (EachQuote::*open)();
  // The path of the button that pays, whose text is the quote; "finish" and "buy" are rows of
  // the speed-up dialog.
  const char* button;
  // A quote of a running job's time left may be a second older than the charge.
  bool counting = false;
};

void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }

class EachQuote : public Quotes, public testing::WithParamInterface<Case> {
 public:
  void OpenFarmUpgrade() {
    game.Open(ViewId::BuildUpgradeView, {{kType, "upgrade"}, {kBuildingId, Farm().id}});
  }
  void OpenFreePlot() {
    game.TapPlot("farm");
    ASSERT_TRUE(game.IsOpen(ViewId::BuildUpgradeView));
  }
  void OpenFarmSpeedUp() {
    StartFarmUpgrade();
    game.Open(ViewId::BuildSpeedView, {{kQueueId, Farm().id}});
  }
  void OpenLogging() {
    game.Open(ViewId::TechnologyResearchView, {{kType, "research"}, {city::kTId, kLogging}});
  }
  void OpenLoggingSpeedUp() {
    StartLogging();
    game.Open(ViewId::ResearchSpeedView, {{kQueueId, AcademyCommon::GetTechnologyId(kLogging)}});
  }
  void OpenBarracks() {
    game.TapBuilding("barracks");
    game.TapText("Train");
    ASSERT_TRUE(game.IsOpen(ViewId::BarracksView));
  }
  void OpenTrainingSpeedUp() {
    GiveResources();
    OpenBarracks();
    game.Tap("recruitButton");
    game.Advance(30s);
    game.Tap("speedButton");
    ASSERT_TRUE(game.IsOpen(ViewId::TrainSpeedView));
  }
  // The hospital offers only as many wounded as the stock can heal.
  void OpenHospital() {
    GiveResources();
    game.TapBuilding("hospital");
    game.TapText("Heal");
    ASSERT_TRUE(game.IsOpen(ViewId::HealView));
  }
  void OpenHealingSpeedUp() {
    OpenHospital();
    game.Tap("healButton");
    game.Advance(30s);
    game.Tap("speedButton");
    ASSERT_TRUE(game.IsOpen(ViewId::HealSpeedView));
  }
  void OpenWallRepair() {
    game.server->Edit([](Player& player) {
      *player.One<proto::WallState>() = proto::WallState{
          .state = proto::WallState::StateType::STATE_BROKEN, .originLoseHealth = 500};
    });
    game.TapBuilding("wall");
    game.TapText("Defence");
    game.Tap("repairButton");
    ASSERT_TRUE(game.IsOpen(ViewId::DiamondRepairView));
  }
};

TEST_P(EachQuote, ChargesWhatItQuoted) {
  (this->*GetParam().open)();
  const std::string path = GetParam().button;
  toolkit::Widget* button = nullptr;
  std::string text;
  if (path == "finish" || path == "buy") {
    UISpeedUpGoodsItem& row = SpeedUpRow(path == "finish");
    button = &row.buyUseButton;
    text = row.buyUseButton.label.GetText();
  } else {
    button = &game.Find(path);
    text = button->GetText();
  }
  const int64_t quote = Shown(text);
  ASSERT_GT(quote, 0);
  const int64_t diamonds = Data::User()->diamond;
  game.Tap(*button);
  Confirm();
  const int64_t charged = diamonds - Data::User()->diamond;
  if (GetParam().counting) {
    EXPECT_LE(charged, quote);
    EXPECT_GE(charged, quote - 1);
  } else {
    EXPECT_EQ(charged, quote);
  }
}

INSTANTIATE_TEST_SUITE_P(
    City, EachQuote,
    testing::Values(Case{"UpgradeAtOnce", &EachQuote::OpenFarmUpgrade, "fastBuildButton"},
                    Case{"BuildAtOnce", &EachQuote::OpenFreePlot, "fastBuildButton"},
                    Case{"FinishAConstruction", &EachQuote::OpenFarmSpeedUp, "finish", true},
                    Case{"BuyASpeedUpForAConstruction", &EachQuote::OpenFarmSpeedUp, "buy"},
                    Case{"ResearchAtOnce", &EachQuote::OpenLogging, "fastResearchButton"},
                    Case{"FinishAResearch", &EachQuote::OpenLoggingSpeedUp, "finish", true},
                    Case{"BuyASpeedUpForAResearch", &EachQuote::OpenLoggingSpeedUp, "buy"},
                    Case{"TrainAtOnce", &EachQuote::OpenBarracks, "fastRecruitButton"},
                    Case{"FinishATraining", &EachQuote::OpenTrainingSpeedUp, "finish", true},
                    Case{"BuyASpeedUpForATraining", &EachQuote::OpenTrainingSpeedUp, "buy"},
                    Case{"HealAtOnce", &EachQuote::OpenHospital, "fastHealButton"},
                    Case{"FinishAHealing", &EachQuote::OpenHealingSpeedUp, "finish", true},
                    Case{"BuyASpeedUpForAHealing", &EachQuote::OpenHealingSpeedUp, "buy"},
                    Case{"RepairTheWall", &EachQuote::OpenWallRepair, "repairBtn"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST_F(Quotes, AConstructionRunsForTheBoostedTimeThatItsScreenShowed) {
  const auto& step = *Config::BuildingUpgradeHashList()[Farm().bid][Farm().level];
  const int shown = BuildingCommon::BuildingRealTime(step.Time);
  ASSERT_LT(shown, step.Time);
  StartFarmUpgrade();
  EXPECT_EQ(Farm().originalEndTime - Farm().stateStartTime, shown);
}

TEST_F(Quotes, AResearchRunsForTheBoostedTimeAndAddsThePowerItPromised) {
  const auto& step = *Config::TechnologyUpgradeHashList()[kLogging][0];
  const int shown = AcademyCommon::ResearchRealTime(step.Time);
  ASSERT_LT(shown, step.Time);
  const int64_t power = Data::UserPower()->technicPower;
  StartLogging();
  const auto research = Data::TechnologyByTid(kLogging);
  EXPECT_EQ(research->originalEndTime - research->stateStartTime, shown);

  game.Advance(std::chrono::seconds(shown));
  ASSERT_EQ(AcademyCommon::GetTechnologyLevel(kLogging), 1);
  EXPECT_EQ(Data::UserPower()->technicPower, power + step.Power);
  const std::string& buff = Config::TechnologyHash()[kLogging]->Buff;
  if (!buff.empty()) {
    ASSERT_TRUE(Data::UserBuffByBuffId(buff));
    EXPECT_GE(Data::UserBuffByBuffId(buff)->value, step.EffectValue.value_or(0));
  }
}

}  // namespace
}  // namespace torvane
