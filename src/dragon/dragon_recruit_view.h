// Recruiting a dragon that the player does not own yet: its model, name and story, and what it
// takes (the castle level, dragon soul, goods). The button sends the recruit; the controller checks
// the rows here first and points at the first that is lacking.
//
//   OpenFull(ViewId::DragonRecruitView, {{kDid, did}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "dragon/param_keys.h"
#include "dragon/require_item.h"
#include "toolkit/list.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/model_holders.h"

namespace torvane::dragon {

struct UIDragonRecruit : toolkit::Window {
  static constexpr toolkit::Item kItem{"dragoncave", "DragonRecruit"};
  using Window::Window;

  toolkit::Controller& contentControl = Child("contentControl");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Button& recruitButton = Child("recruitButton");
  toolkit::List& requireList = Child("requireList");
  UIDragonModel& dragonIcon = Child("dragonIcon");
};

class DragonRecruitView : public BaseView<UIDragonRecruit> {
 public:
  static constexpr ViewId kId = ViewId::DragonRecruitView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  void ShowFingerWhenLack(int code);
  std::vector<UIRequireItem*> RequireRows() const { return UI->requireList.Rows<UIRequireItem>(); }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string did = Read(kDid, "");
  };

  std::vector<DataType> DataInterests() const override {
    return {DataType::DRAGONS, DataType::BUILDINGS, DataType::GOODSS, DataType::USER_RESOURCE};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void HandleDataChange(DataType type) override;
  void SetRequirements();

  std::string _did;
  std::vector<DragonRequireData> _requirementList;
};

}  // namespace torvane::dragon
