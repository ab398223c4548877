// One owned dragon: its model, level and power, and two tabs. Upgrade shows the talent now and at
// the next level with what that level costs; evolution shows the buffs that each evolution level
// brings with its cost. The button sends the tab's step.
//
//   OpenFull(ViewId::DragonDetailView, {{kDragonId, id}});
//   OpenWindow(ViewId::DragonDetailView, {{kDragonId, id}, {kFromRecruit, true}});
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dragon/param_keys.h"
#include "dragon/require_item.h"
#include "engine/node.h"
#include "proto/ret_code.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/model_holders.h"

namespace torvane::dragon {

struct UIDragonDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"dragoncave", "DragonDetail"};
  using Window::Window;

  toolkit::Controller& levelState = Child("levelState");
  toolkit::Controller& tabType = Child("tabType");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Widget& powerGp = Child("powerGp");
  toolkit::Button& payTributeButton = Child("payTributeButton");
  toolkit::Text& dragonLevel = Child("dragonLevel");
  toolkit::Text& evolutionLvTxt = Child("evolutionLvTxt");
  toolkit::Button& upgradeButton = Child("upgradeButton");
  toolkit::Widget& upgradeTip = Child("upgradeTip");
  toolkit::List& upgradeList = Child("upgradeList");
  UIDragonTalentIcon& talentIcon = Child("talentIcon");
  toolkit::Text& talentName = Child("talentName");
  toolkit::Text& curLevel = Child("curLevel");
  toolkit::Text& nextLevel = Child("nextLevel");
  toolkit::Text& descLabel = Child("descLabel");
  UIDragonModel& dragonIcon = Child("dragonIcon");
  toolkit::Holder& dragonEffectHolder = Child("dragonEffectHolder");
};

class DragonDetailView : public BaseView<UIDragonDetail> {
 public:
  static constexpr ViewId kId = ViewId::DragonDetailView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Points at the first lacking row of the kind that the code names; with `isMedal`, the dragon
  // medals.
  void ShowFingerWhenLack(int code, bool isMedal);
  void RecruitOrUpgradeEffect();
  // The rows of the shown tab, in order.
  std::vector<UIRequireItem*> RequireRows() const { return UI->upgradeList.Rows<UIRequireItem>(); }

  // The evolution text: what the current level gives, then what each later level unlocks.
  static std::string GetBuffDesc(const std::string& did, int evoLevel, int maxLevel);
  static std::string GetGetBuffDesc(const std::string& did, int evoLevel, int maxLevel);

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int64_t dragonId = Read(kDragonId);
    bool fromRecruit = Read(kFromRecruit, false);
  };

  std::vector<DataType> DataInterests() const override {
    return {DataType::DRAGONS, DataType::CITY, DataType::USER_RESOURCE, DataType::GOODSS};
  }
  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;
  void HandleDataChange(DataType type) override;

  void Refresh();
  void RefreshUpgrade();
  void RefreshEvolution();
  void SetRequireList(std::vector<DragonRequireData> requirements);
  bool CheckRequirements() const;

  int64_t _dragonId = 0;
  std::string _did;
  bool fromRecruit_ = false;
  Ref<engine::Node> upgradeWrapper;
  std::optional<std::vector<DragonRequireData>> _upgradeRequireList;
};

}  // namespace torvane::dragon
