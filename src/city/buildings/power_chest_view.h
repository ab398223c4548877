// The power chest: a chest for each kind of power, whose tiers are claimed as the power grows.
//
//   OpenFull(ViewId::PowerChestView);
//   OpenWindow(ViewId::ComprehensiveStrengthView, {{kPowerId, pid}, {kPowerNum, power}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::city {

// What the tiers of a chest come to.
namespace PowerChest {
int TierCount(const std::string& pid);
// One for each claimed tier.
int Stars(const std::string& pid);
// The tier to claim next, or the last one once all are claimed.
int NextTier(const std::string& pid);
bool AllClaimed(const std::string& pid);
bool CanClaim(const std::string& pid, int64_t power);
}  // namespace PowerChest

// A row of stars; its controller's page is the number of lit ones.
struct UIStarIcon30 : toolkit::Component {
  static constexpr toolkit::Item kItem{"building", "StarIcon30"};
  using Component::Component;

  toolkit::Controller& starNum = Child("starNum");
};

struct UIStarIcon40 : UIStarIcon30 {
  static constexpr toolkit::Item kItem{"building", "StarIcon40"};
  using UIStarIcon30::UIStarIcon30;
};

class UITreasureChestItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"building", "TreasureChestItem"};
  using Button::Button;

  void Init(const std::string& pid, int64_t power);

  std::string powerId;

  toolkit::Loader& icon = Child("icon");
  UIStarIcon30& starIcon = Child("starIcon");
  toolkit::Widget& redDotIcon = Child("redDotIcon");
};

struct UIPowerChest : toolkit::Window {
  static constexpr toolkit::Item kItem{"building", "PowerChest"};
  using Window::Window;

  toolkit::Text& starNum = Child("starNum");
  toolkit::List& treasureList = Child("treasureList");
};

class PowerChestView : public BaseView<UIPowerChest> {
 public:
  static constexpr ViewId kId = ViewId::PowerChestView;

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::POWER_CHEST_LOGS, DataType::GOODSS};
  }
  void BeforeData() override;
  void SetData() override;

  std::vector<std::string> powerIds_;
};

struct UIComprehensiveStrength : toolkit::Window {
  static constexpr toolkit::Item kItem{"building", "ComprehensiveStrength"};
  using Window::Window;

  toolkit::Controller& state = Child("state");
  toolkit::Text& backName = Child("backName");
  UIStarIcon40& starIcon = Child("starIcon");
  toolkit::Text& buffNum = Child("buffNum");
  toolkit::List& goodsList = Child("goodsList");
  toolkit::Button& cialmButton = Child("cialmButton");
  toolkit::Text& powerName = Child("powerName");
  toolkit::ProgressBar& powerProgressBar = Child("powerProgressBar");
  toolkit::Text& powerValue = Child("powerValue");
  toolkit::Text& buffName = Child("buffName");
  toolkit::Text& preNum = Child("preNum");
  toolkit::Text& afNum = Child("afNum");
};

class ComprehensiveStrengthView : public BaseView<UIComprehensiveStrength> {
 public:
  static constexpr ViewId kId = ViewId::ComprehensiveStrengthView;

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::POWER_CHEST_LOGS, DataType::GOODSS};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  std::string powerId;
  int64_t powerNum = 0;
  int index = 0;
};

}  // namespace torvane::city
