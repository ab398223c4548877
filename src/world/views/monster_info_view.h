// The information of the map's monsters and barbarian camps.
//
// MonsterInfoView, full screen over a tapped monster: its name, level, model, health, place, combo
// and rewards, the player's stamina, and the hunt: one attack, an attack repeated for as many
// times the stamina, or for a wild beast above the player's level the search for one that is not.
// Params: "elementInfo" (the monster's record), "kingdom" and "xy".
//
// BarbarianInfoView, a window: a camp's level, power, place and the time until it leaves.
// Params: "elementInfo" (the camp's record).
#pragma once

#include <string>
#include <vector>

#include "config/tables/world.h"
#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/model_holders.h"

namespace torvane::world {

struct UIMonsterInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "MonsterInfo"};
  using Window::Window;

  toolkit::Controller& huntControl = Child("huntControl");
  toolkit::Controller& lockControl = Child("lockControl");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::ProgressBar& staminaPb = Child("staminaPb");
  UIResourceIcon& staminaIcon = Child("staminaIcon");
  toolkit::Button& addStaminaButton = Child("addStaminaButton");
  toolkit::Widget& staminaGroup = Child("staminaGroup");
  toolkit::Text& normalDesc = Child("normalDesc");
  toolkit::Button& NormalattackBtn = Child("NormalattackBtn");
  toolkit::Button& searchBtn = Child("searchBtn");
  toolkit::Text& attackTxt = Child("attackTxt");
  toolkit::Widget& searchInfoGroup = Child("searchInfoGroup");
  toolkit::Widget& normalInfoGroup = Child("normalInfoGroup");
  toolkit::Widget& eliteButtons = Child("eliteButtons");
  toolkit::Button& attackBtn = Child("attackBtn");
  toolkit::Button& attackTimesBtn = Child("attackTimesBtn");
  toolkit::Button& reduceBtn = Child("reduceBtn");
  toolkit::Text& atkTimesLabel = Child("atkTimesLabel");
  toolkit::Button& atkTimesIcon = Child("atkTimesIcon");
  toolkit::Button& addBtn = Child("addBtn");
  toolkit::Widget& timesGp = Child("timesGp");
  toolkit::Button& gainStaminaButton = Child("gainStaminaButton");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Text& huntTimesLabel = Child("huntTimesLabel");
  toolkit::Text& bonusLabel = Child("bonusLabel");
  toolkit::Widget& eliteInfoGroup = Child("eliteInfoGroup");
  toolkit::Button& descTip = Child("descTip");
  toolkit::Text& monsterName = Child("monsterName");
  toolkit::Widget& normalLevelBg = Child("normalLevelBg");
  toolkit::Widget& eliteLevelBg = Child("eliteLevelBg");
  toolkit::Text& level = Child("level");
  toolkit::ProgressBar& healthPb = Child("healthPb");
  UIMonsterModel& monsterModel = Child("monsterModel");
  toolkit::Button& collectBtn = Child("collectBtn");
  toolkit::Button& locationLabel = Child("locationLabel");
  toolkit::Button& shareBtn = Child("shareBtn");
  // The buttons' own.
  toolkit::Text& attackCost = attackBtn.Child("label");
  toolkit::Text& attackTimesCost = attackTimesBtn.Child("label");
  toolkit::Text& normalAttackCost = NormalattackBtn.Child("label");
};

class MonsterInfoView : public BaseView<UIMonsterInfo> {
 public:
  static constexpr ViewId kId = ViewId::MonsterInfoView;

  // The rows of an award pack as the preview shows them: of things that do the same, the
  // strongest, each in the place of the first of its kind.
  static std::vector<Ptr<const config::WorldMonsterAwardPack>> FoldRewards(
      const std::string& packId);
  // The damage bonus of the n-th hunt of a combo, in per cent.
  static float ComboBonus(int huntTimes);
  // What is left of a monster's health, in per cent, never below 0.01 while it lives.
  static float HealthPercent(float health, float lost);

  int Multiplier() const { return multiplier_; }

 private:
  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override {
    return {DataType::USER_RESOURCE, DataType::TECHNOLOGYS};
  }
  void HandleDataChange(DataType type) override;

  void SetUpMonster(const proto::WorldMonster& monster);
  void SetLock();
  void RefreshStamina();
  void SetMultiplier(int times);
  void RequestDetails();
  void DrawDetails();
  void Attack(int stamina, int times);
  void AddStamina(bool checkFull);
  void ShowReward(toolkit::Widget& cell, const std::string& tid);
  void ShowDeferredReward();

  int64_t monsterId_ = 0;
  std::string mid_;
  int endTime_ = 0;
  int level_ = 0;
  int staminaLimit_ = 0;
  int staminaNeed_ = 0;
  int affordable_ = 0;
  int multiplier_ = 2;
  int multipliedStamina_ = 0;
  std::string unlockTech_;
  Ptr<proto::MonsterInfo> info_;
  bool recovering_ = false;
  // A reward cell cut at the list's edge scrolls into view before its pop-up shows.
  toolkit::Widget* deferredCell_ = nullptr;
  std::string deferredTid_;
};

struct UIBarbarianInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "BarbarianInfo"};
  using Window::Window;

  toolkit::Text& dialogTitleLabel = Child("dialogTitleLabel");
  UIMapTypeIcon& mapIcon = Child("mapIcon");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Text& locationLabel = Child("locationLabel");
};

class BarbarianInfoView : public BaseView<UIBarbarianInfo> {
 public:
  static constexpr ViewId kId = ViewId::BarbarianInfoView;

 private:
  void BeforeData() override;
  void SetData() override;
  void TimeProgress() override;

  Ptr<proto::WorldBarbarian> camp_;
  int endTime_ = 0;
};

}  // namespace torvane::world
