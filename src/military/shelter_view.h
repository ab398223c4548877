// The shelter, which hides soldiers, and the lord's hero if the player likes, for some hours: the
// choice of how long, the choice of who, and the shelter while it runs.
//
// ShelterView's Params: "shelterTimeId".
#pragma once

#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/tables/soldiers.h"
#include "military/picker/picker_host.h"
#include "military/troop_item.h"
#include "proto/fwd.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/slot_items.h"
#include "world/views/troops_info_view.h"

namespace torvane::military {

struct UIShelterTimeChoose : toolkit::Window {
  static constexpr toolkit::Item kItem{"military", "ShelterTimeChoose"};
  using Window::Window;

  toolkit::List& timeList = Child("timeList");
  toolkit::Button& chooseButton = Child("chooseButton");
};

class ShelterTimeChooseView : public BaseView<UIShelterTimeChoose> {
 public:
  static constexpr ViewId kId = ViewId::ShelterTimeChooseView;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void Choose(int index);

  std::vector<Ptr<const config::ShelterTime>> shelterTimeList_;
  std::string shelterTimeId_;
};

struct UIShelter : toolkit::Window {
  static constexpr toolkit::Item kItem{"military", "Shelter"};
  using Window::Window;

  toolkit::Controller& empty = Child("empty");
  toolkit::Controller& heroHave = Child("heroHave");
  toolkit::Controller& selection = Child("selection");
  toolkit::Button& leaderShipIcon = Child("leaderShipIcon");
  toolkit::Text& leadSoldierLabel = Child("leadSoldierLabel");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Button& saveButton = Child("saveButton");
  toolkit::Button& heroCheckBtn = Child("heroCheckBtn");
  UIHeroAloneNameItem& heroItem = Child("heroItem");
  toolkit::List& heroSkillIconList = Child("heroSkillIconList");
  toolkit::Button& quickChooseButton = Child("quickChooseButton");
  toolkit::Text& shelterTimeLabel = Child("shelterTimeLabel");
};

class ShelterView : public BaseView<UIShelter>, public TroopCountHost {
 public:
  static constexpr ViewId kId = ViewId::ShelterView;

  void AdjustLimitSoldierNum(const std::string& sid) override;
  int MaxTroopsNumber() const;
  std::vector<UITroopItem*> SoldierItems() const;
  std::string SelectionText() const;

 private:
  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  std::string HeroState() const;
  void SetLeaderSlot();
  void SetUserRole();
  void SetSoldiers();
  void OnCheckChange(bool fromCheckBox);
  void HeroCheckHandle();
  void Fill();
  void QuickChoose();
  void UpdateCount();
  void Send();

  int64_t heroId_ = 0;
  std::string shelterTimeId_;
  std::vector<Ptr<proto::Soldier>> soldierList_;
  std::vector<std::string> skillIds_;
};

// The shelter while it runs, on the card that the troops' list shows: how many hide there, whether
// the lord does, how long is left, their details and the recall.
class ShelteringView : public BaseView<world::UITroopsInfo> {
 public:
  static constexpr ViewId kId = ViewId::ShelteringView;

  void TimeProgress() override;

 private:
  void BeforeData() override;
  void SetData() override;
  std::vector<DataType> DataInterests() const override { return {DataType::SHELTER}; }
};

}  // namespace torvane::military
