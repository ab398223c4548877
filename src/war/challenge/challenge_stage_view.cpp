/*
 * Fills the campaign stage window, its troops pop-up and the battle round statistics from config
 * tables, user data and battle results. For the stage window, BeforeData resolves the stage and
 * chapter rows that the later steps read, SetData fills the parts that stay fixed, and SetPage
 * picks what the player can do now. Data changes come back through RefreshStageState, which runs
 * SetPage again, so that method has to be repeatable. RoundArmies encodes troops as string keys
 * that the pop-up's cells decode, so both ends must agree on the key format. The statistics view
 * works only from the rounds in its arguments.
 */
#include "war/challenge/challenge_stage_view.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "proto/challenge.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "rules/bag_common.h"
#include "rules/building_common.h"
#include "rules/formation_common.h"
#include "rules/sort_orders.h"
#include "rules/sweep_rules.h"
#include "toolkit/component.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/extend_fun.h"
#include "ui/param_keys.h"
#include "ui/ports/war_scene.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"
#include "war/challenge/param_keys.h"
#include "war/challenge/sweep_actions.h"

namespace torvane::war {
namespace {

constexpr float kRoundItemHeight = 40;
// As the round's list in the layout has it.
constexpr float kRoundItemGap = 4;
constexpr float kStatisRowHeight = 42;
constexpr float kStarSize = 34;

std::string Plus(int64_t count) { return GameUtils::FormatPlus(GameUtils::FormatNumber(count)); }

std::string Thousands(int64_t value) { return GameUtils::FormatThousandNumber(value); }

// Empty when there is no challenge log; RefreshStageState then keeps the passed flag it already
// has.
std::string PassedStage() {
  const auto log = Data::UserChallengeLog();
  return log ? log->stage : std::string();
}

}  // namespace

// The stage troops pop-up.

void UIRoundArmyItem::InitWithSid(const std::string& key, int number) {
  // The key alone decides the kind, tested in this order: the two fixed wall keys, then the
  // "dragon" prefix, and whatever remains is taken as a soldier id. The number is a level for
  // walls and dragons but a head count for soldiers.
  if (key == "wallLevel" || key == "batteryLevel") {
    itemType.Select("wall");
    SetText(LocaleText(key == "wallLevel" ? LocaleKey::Building_wallLevel
                                          : LocaleKey::Building_batteryLevel));
    count.SetText(GameUtils::FormatLevel(number));
    return;
  }
  if (key.starts_with("dragon")) {
    itemType.Select("dragon");
    // "dragon_7" splits into "dragon" and "7". A key with no id part returns before icon, name and
    // level are set.
    const auto parts = Split(key, '_');
    if (parts.size() < 2 || parts[1].empty()) return;
    dragonIcon.InitWithGidS(parts[1]);
    if (const auto dragon = Config::DragonHash().Find(parts[1])) SetText(dragon->Name);
    count.SetText(GameUtils::FormatLevel(number));
    return;
  }
  itemType.Select("soldier");
  if (const auto icon = FindChild("icon").As<UISoldierIcon>()) icon->InitWithSid(key);
  if (const auto soldier = Config::SoldierHash().Find(key)) SetText(soldier->Name);
  count.SetText(Thousands(number));
}

// `round` counts from 1 and is shown only when the stage has two or more rounds.
void UIRoundArmy::InitRoundArmy(int roundCount, int round, const std::map<std::string, int>& army) {
  singleRound.Select(roundCount < 2 ? "true" : "false");
  if (roundCount >= 2) roundLabel.SetText(LocaleText(LocaleKey::Common_round, round));
  if (army.empty()) {
    isEmpty.Select("true");
    soldierList.SetNumItems(0);
    // An empty round needs its own height: the formula below would give 0 * 40 + 4 * (0 - 1) = -4.
    soldierList.SetHeight(minHieght);
    return;
  }
  isEmpty.Select("false");
  // Display order is wall, battery, dragons in key order, then the sorted soldiers. The map's own
  // order would mix these groups, so the keys are collected separately.
  std::vector<std::string> keys;
  for (const char* fixed : {"wallLevel", "batteryLevel"}) {
    if (army.contains(fixed)) keys.emplace_back(fixed);
  }
  std::vector<std::string> soldiers;
  for (const auto& [key, number] : army) {
    if (key.starts_with("dragon")) {
      keys.push_back(key);
    } else if (key != "wallLevel" && key != "batteryLevel") {
      soldiers.push_back(key);
    }
  }
  std::ranges::stable_sort(soldiers,
                           [](const auto& a, const auto& b) { return CustomSidCompare(a, b); });
  keys.insert(keys.end(), soldiers.begin(), soldiers.end());
  // The callback borrows `army`, which belongs to the caller, so the cells must be filled before
  // this call returns. Its keys were taken from that same map, so at() finds each one.
  soldierList.Show<UIRoundArmyItem>(this, keys, [&army](UIRoundArmyItem& item, const auto& key) {
    item.InitWithSid(key, army.at(key));
  });
  const float count = static_cast<float>(keys.size());
  // Gaps lie only between cells, one fewer than the cells: 3 keys give 3 * 40 + 4 * 2 = 128.
  soldierList.SetHeight(count * kRoundItemHeight + kRoundItemGap * (count - 1));
  soldierList.EnsureBoundsCorrect();
}

// Returns itself so that creation and filling can be chained straight into the Popup call.
UIRoundArmyPopup& UIRoundArmyPopup::Init(const std::string& stageId) {
  const auto rounds = ChallengeStageView::RoundArmies(stageId);
  isEmpty.Select(rounds.empty() ? "true" : "false");
  const int count = static_cast<int>(rounds.size());
  std::vector<int> numbers;
  // The list runs over positions rather than the maps, because each cell needs its round number as
  // well as its army: position 0 becomes round 1.
  for (int i = 0; i < count; ++i) numbers.push_back(i);
  armyList.Show<UIRoundArmy>(this, numbers, [&rounds, count](UIRoundArmy& round, int i) {
    round.InitRoundArmy(count, i + 1, rounds[i]);
  });
  EnsureBoundsCorrect();
  return *this;
}

// Gives one map per troop row in table order, so the index plus one is the round number. A row
// without troops still adds an empty map; skipping it would renumber the rounds after it.
std::vector<std::map<std::string, int>> ChallengeStageView::RoundArmies(
    const std::string& stageId) {
  std::vector<std::map<std::string, int>> rounds;
  for (const auto& row : Config::ChallengeStageTroopsHashList()[stageId]) {
    std::map<std::string, int> army;
    if (row->WallLevel > 0) army["wallLevel"] = row->WallLevel;
    if (row->BatteryLevel > 0) army["batteryLevel"] = row->BatteryLevel;
    // A dragon counts only with both an id and a level above 0. Id "7" at level 3 becomes
    // army["dragon_7"] = 3, the form UIRoundArmyItem splits at the underscore.
    if (!row->DragonId.empty() && row->DragonLevel && *row->DragonLevel > 0) {
      army["dragon_" + std::string(row->DragonId)] = *row->DragonLevel;
    }
    const auto ids = Split(row->SoldierIds, ',');
    const auto numbers = Split(row->SoldierNumbers, ',');
    // Ids and numbers pair up by position. Ids "a,b" with numbers "50" give a = 50 and b = 0; a
    // number that does not parse also becomes 0, and a repeated id keeps its last number.
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i].empty()) continue;
      army[ids[i]] = i < numbers.size() ? ParseInt(numbers[i]).value_or(0) : 0;
    }
    rounds.push_back(std::move(army));
  }
  return rounds;
}

// The stage view.

std::vector<DataType> ChallengeStageView::DataInterests() const {
  return {DataType::USER_CHALLENGE_LOG, DataType::USER_RESOURCE};
}

// The type is ignored because both kinds of data need the same refresh: the log can change the
// page, and resources can change the sweep count and the energy bar.
void ChallengeStageView::HandleDataChange(DataType) {
  RegisterDataHandler({this, &ChallengeStageView::RefreshStageState});
}

void ChallengeStageView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string stageId = Read(kStageId);
    bool canAttack = Read(kCanAttack, false);
    bool isPassed = Read(kIsPassed, false);
    int selectIndex = Read(kSelectIndex, 0);
    int stageCount = Read(kStageCount, 0);
  };
  const auto args = ReadArgs<Args>();
  stageId_ = args.stageId;
  canAttack_ = args.canAttack;
  isPassed_ = args.isPassed;
  selectIndex_ = args.selectIndex;
  stageCount_ = args.stageCount;
  // The stage id must name a row of the table: the row is read at once to find the chapter, and
  // RefreshEnergy below reads it too.
  stage_ = Config::ChallengeStageHash()[stageId_];
  chapter_ = Config::ChallengeChapterHash()[stage_->Chapter];
  UI->backModelImg.SetIcon(UIUitls::LoadJpg("main", "back_challenge_circle"));
  const auto& ids = Config::ResourceIds();
  UI->expIcon.InitWithRid(ids.ExpId);
  UI->heroSoulIcon.InitWithRid(ids.HeroSoulId);
  ExtendFun::SuitTitle(UI->armyInfoBtn);
  RefreshEnergy();
}

void ChallengeStageView::SetData() {
  // selectIndex_ counts from 0, so index 4 of 10 is shown as 5 and 10.
  UI->stageName.SetText(
      Format("{0} ({1})", chapter_->Name,
             GameUtils::FormatPair(ToText(selectIndex_ + 1), ToText(stageCount_))));

  const auto& ids = Config::ResourceIds();
  std::vector<std::pair<std::string, int>> rewards;
  if (!stage_->CompleteThingIds.empty()) {
    const auto things = Split(stage_->CompleteThingIds, ',');
    const auto numbers = Split(stage_->CompleteNumbers, ',');
    // Experience and hero souls go to their own labels and the other things to the list.
    // Experience passes through OtherBuff::LordExp first, so the label can differ from the number
    // in the table.
    for (size_t i = 0; i < things.size(); ++i) {
      const int number = i < numbers.size() ? ParseInt(numbers[i]).value_or(0) : 0;
      if (things[i] == ids.ExpId) {
        UI->expLabel.SetText(Plus(OtherBuff::LordExp(number)));
      } else if (things[i] == ids.HeroSoulId) {
        UI->heroSoulLabel.SetText(Plus(number));
      } else {
        rewards.emplace_back(things[i], number);
      }
    }
  }
  // A stable sort keeps the table's order for rewards that compare equal.
  std::ranges::stable_sort(
      rewards, [](const auto& a, const auto& b) { return CustomRewardCompare(a.first, b.first); });
  UI->rewardsList.Show<main::UIRewardItem>(this, rewards,
                                           [](main::UIRewardItem& cell, const auto& reward) {
                                             cell.InitData(reward.first, reward.second);
                                           });
  // A spacer that takes up room only when the rewards list is empty. It is set before the bounds
  // are brought up to date.
  UI->heightGraph.SetHeight(rewards.empty() ? 50 : 0);
  UI->EnsureBoundsCorrect();

  const auto& rows = Config::ChallengeStageTroopsHashList()[stageId_];
  bool haveHero = false;
  // Searches from the last round backwards and stops at the first row with heroes, levels and
  // stars all filled. If rounds 1 and 2 of 3 have heroes, round 2's is shown, and only the first
  // one in its list.
  for (int i = static_cast<int>(rows.size()) - 1; i >= 0 && !haveHero; --i) {
    const auto& row = rows[i];
    if (row->Heroes.empty() || row->HeroLevels.empty() || row->HeroStars.empty()) continue;
    haveHero = true;
    const std::string hid = Split(row->Heroes, ',').front();
    const int level = ParseInt(Split(row->HeroLevels, ',').front()).value_or(1);
    const int stars = ParseInt(Split(row->HeroStars, ',').front()).value_or(1);
    if (const auto hero = Config::HeroHash().Find(hid)) UI->heroName.SetText(hero->Name);
    UI->heroLevel.SetText(GameUtils::FormatLevel(level));
    // The width carries the star count: 3 stars make 102 by 34.
    UI->heroStarCom.SetSize({static_cast<float>(stars) * kStarSize, kStarSize});
    UI->heroModel.InitWithHid(hid);
  }
  UI->haveHero.Select(haveHero ? "true" : "false");
  // Must come after the first clear's labels are set: on a passed stage that can be swept, SetPage
  // writes the sweep's experience and hero souls over them.
  SetPage();
  RefreshEnergy();
}

// Chooses exactly one page. A stage not yet passed is "noInfo" if it cannot be attacked, else
// "attackAble" or "needCastleLevel" by castle level: with an unlock level of 12, a castle at 11
// shows the 12 it needs. A passed stage is "mopUpAble" only when CanSweep is 1, else "passed".
void ChallengeStageView::SetPage() {
  if (!isPassed_) {
    if (!canAttack_) return UI->pageControl.Select("noInfo");
    const int castle = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
    if (castle >= chapter_->UnlockCastleLevel) return UI->pageControl.Select("attackAble");
    UI->pageControl.Select("needCastleLevel");
    UI->castleLvTxt.SetText(GameUtils::FormatLevel(chapter_->UnlockCastleLevel));
    return;
  }
  if (stage_->CanSweep != 1) return UI->pageControl.Select("passed");
  UI->pageControl.Select("mopUpAble");
  const int left = MainCommon::GetMopUpTimes(*stage_);
  // kUnlimited is a marker, not a count, so it is tested before the number is put into text.
  UI->leftTimesLabel.SetText(
      left == MainCommon::kUnlimited
          ? LocaleText(LocaleKey::MopUp_timesUnlimit)
          : LocaleText(LocaleKey::MopUp_timesLimit, left, MainCommon::GetDailyMopUpTimes()));
  const auto& ids = Config::ResourceIds();
  // SetPage runs again on data changes; without clearing, each run would append the same rewards
  // once more.
  mopRewards_.clear();
  if (!stage_->SweepAwardPack.empty()) {
    for (const auto& [id, row] : BagCommon::GetTreasurePackMergeDict(stage_->SweepAwardPack)) {
      if (row->ThingId == ids.ExpId) {
        UI->expLabel.SetText(Plus(OtherBuff::LordExp(row->Number)));
      } else if (row->ThingId == ids.HeroSoulId) {
        UI->heroSoulLabel.SetText(Plus(row->Number));
      } else {
        mopRewards_.emplace_back(row->ThingId, row->Number);
      }
    }
  }
  UI->mopRewardsList.Show<main::UIRewardItem>(this, mopRewards_,
                                              [](main::UIRewardItem& cell, const auto& reward) {
                                                cell.InitData(reward.first, reward.second);
                                              });
  // A stage with no sweep energy in the table is shown as costing 0.
  const int energy = stage_->SweepEnergy.value_or(0);
  const auto dress = [&ids](toolkit::Button& button, int count, int cost) {
    button.SetText(LocaleText(LocaleKey::MopUp_mopBtnTip, count));
    if (const auto icon = button.FindChild("icon").As<UIThingIcon>())
      icon->InitWithTid(ids.EnergyId);
    if (const auto label = button.FindChild("label").As<toolkit::Text>()) {
      label->SetText(std::to_string(cost));
    }
  };
  dress(UI->mopUpButton1, 1, energy);
  // The button offers what the player can sweep now, held between 1 and 10: a count of 0 still
  // reads 1, and 25 reads 10. With a count of 4 and 6 energy a sweep, it shows 4 sweeps for 24.
  const int batch = std::clamp(MainCommon::GetCanMopUpCount(*stage_), 1, 10);
  dress(UI->mopUpButton10, batch, batch * energy);
}

void ChallengeStageView::RefreshEnergy() {
  const bool shown = stage_->CanSweep == 1 && MainCommon::IsMopUpOpen(*stage_);
  UI->isShowMopUp.Select(shown ? "true" : "false");
  if (shown) RefreshEnergyBar(UI->energyIcon, UI->energyPb);
}

// The passed flag is settled before SetPage reads it. canAttack_ is not worked out again and keeps
// the value the view was opened with.
void ChallengeStageView::RefreshStageState() {
  const std::string passed = PassedStage();
  // Ids of one campaign have the same length, so text order is their order.
  if (!passed.empty()) isPassed_ = stageId_ <= passed;
  SetPage();
  RefreshEnergy();
}

// The qualifier is needed: inside the class, plain EnergyTip would find this method, which takes
// no arguments.
void ChallengeStageView::EnergyTip() { war::EnergyTip(UI->energyIcon); }

void ChallengeStageView::TimeProgress() {
  // The controller's page doubles as the flag, so the tip is ticked only while RefreshEnergy has
  // the bar shown.
  if (UI->isShowMopUp.SelectedPage() == "true") TickEnergyTip(UI->energyIcon, UI->energyPb);
}

void ChallengeStageView::ShowInfo(toolkit::Widget& at, const std::string& thingId) {
  PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(thingId), at);
}

void ChallengeStageView::Handle() {
  UI->attackButton.onClick.Set(this, [] { OpenFull(ViewId::ChallengeAtkView); });
  const auto cells = [this](toolkit::List& list) {
    list.OnClickItem<main::UIRewardItem>(
        this, [this](int, main::UIRewardItem& cell) { ShowInfo(cell, cell.reward.CommonId); });
  };
  cells(UI->rewardsList);
  cells(UI->mopRewardsList);
  const auto& ids = Config::ResourceIds();
  // The id is copied into the handler, which runs long after the local `ids` reference has gone.
  UI->expIcon.onClick.Set(this, [this, id = ids.ExpId] { ShowInfo(UI->expIcon, id); });
  UI->heroSoulIcon.onClick.Set(this,
                               [this, id = ids.HeroSoulId] { ShowInfo(UI->heroSoulIcon, id); });
  UI->armyInfoBtn.onClick.Set(this, [this] {
    Popup(toolkit::Create<UIRoundArmyPopup>(this).Init(stageId_), UI->armyInfoBtn);
  });
  UI->mopUpButton1.onClick.Set(this, [this] { Sweep(false); });
  UI->mopUpButton10.onClick.Set(this, [this] { Sweep(true); });
  UI->energyArea.onClick.Set(this, &ChallengeStageView::EnergyTip);
}

// Passes on only whether this is a batch; the count printed on the button by SetPage is not handed
// over.
void ChallengeStageView::Sweep(bool batch) { RequestMopUp(*this, stageId_, batch); }

// The round statistics.

void UIChallengeStatisItem::SetSoldierData(int index, Ptr<proto::BattleSoldier> attack,
                                           Ptr<proto::BattleSoldier> defence) {
  highlight.Select(index % 2 == 1 ? "true" : "false");
  // Either side may be null when it did not field this kind, and its two labels are then left
  // alone.
  if (attack) {
    atkTotalLabel.SetText(Thousands(attack->original));
    // Losses are what did not survive: 1000 with 940 left gives 60. The first operand is widened
    // to 64 bits so the subtraction is done in that width.
    atkDieLabel.SetText(Thousands(int64_t{attack->original} - attack->survive));
  }
  if (defence) {
    defTotalLabel.SetText(Thousands(defence->original));
    defDieLabel.SetText(Thousands(int64_t{defence->original} - defence->survive));
  }
  // At least one side must be given. InitData ensures this, since each kind it lists came from one
  // of the two sides.
  const auto& sid = attack ? attack->configId : defence->configId;
  soldierIcon.InitWithSid(sid);
}

// Merges both sides into one row per soldier kind. If the attacker has kinds A and B and the
// defender B and C, the rows are A, B and C in sorted order, with both sides filled only for B.
void UIChallengeRoundItem::InitData(int roundCount, int round,
                                    const proto::RoundBattleResultData& data) {
  std::map<std::string, Ptr<proto::BattleSoldier>> attack, defence;
  std::vector<std::string> kinds;
  const auto index = [&kinds](const Ptr<proto::BattleResultSide>& side, auto& into) {
    if (!side) return;
    for (const auto& soldier : side->soldiers) {
      if (!soldier) continue;
      // The search in `kinds` keeps the defender from adding a kind the attacker already listed.
      // If one side lists a kind twice, the row stays single and the later entry replaces the
      // earlier one.
      if (!into.contains(soldier->configId) &&
          std::ranges::find(kinds, soldier->configId) == kinds.end()) {
        kinds.push_back(soldier->configId);
      }
      into[soldier->configId] = soldier;
    }
  };
  index(data.attackSide, attack);
  index(data.defenceSide, defence);
  std::ranges::stable_sort(kinds,
                           [](const auto& a, const auto& b) { return CustomSidCompare(a, b); });
  singleRound.Select(roundCount < 2 ? "true" : "false");
  if (roundCount >= 2) roundLabel.SetText(LocaleText(LocaleKey::Common_round, round));
  if (data.attackSide) atkSide.InitSideData(*data.attackSide, true);
  if (data.defenceSide) defSide.InitSideData(*data.defenceSide, false);
  std::vector<int> rows;
  for (int i = 0; i < static_cast<int>(kinds.size()); ++i) rows.push_back(i);
  soldierList.Show<UIChallengeStatisItem>(this, rows, [&](UIChallengeStatisItem& item, int i) {
    const auto find = [&](const auto& side) {
      // A kind this side lacks yields null, which SetSoldierData reads as "not fielded".
      const auto found = side.find(kinds[i]);
      return found == side.end() ? nullptr : found->second;
    };
    item.SetSoldierData(i, find(attack), find(defence));
  });
  // These rows have no gap between them, unlike the troops pop-up: 5 kinds give 5 * 42 = 210.
  soldierList.SetHeight(static_cast<float>(kinds.size()) * kStatisRowHeight);
  EnsureBoundsCorrect();
}

void ChallengeStatisticsView::SetData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Ptr<WarSceneLogic::RoundList> resultDatas = Read(kResultDatas, nullptr);
  };
  const auto args = ReadArgs<Args>();
  // Without results the list is left untouched.
  if (!args.resultDatas) return;
  const auto& rounds = *args.resultDatas;
  const int count = static_cast<int>(rounds.size());
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(i);
  UI->roundList.SetScrollItemToViewOnClick(false);
  UI->roundList.Show<UIChallengeRoundItem>(this, numbers,
                                           [&rounds, count](UIChallengeRoundItem& item, int i) {
                                             // A null round keeps its place in the list but is not
                                             // filled, so the rounds after it keep their numbers.
                                             if (rounds[i]) item.InitData(count, i + 1, *rounds[i]);
                                           });
}

}  // namespace torvane::war
