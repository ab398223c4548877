// The battle line-up: which of infantry, cavalry and masters stand in front, in the middle and at
// the back, with the siege engines always behind. Six line-ups, some unlocked by research; the
// groups walk into the order of the one shown, and the confirmation keeps it.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::military {

struct UIBattleFormation : toolkit::Window {
  static constexpr toolkit::Item kItem{"military", "BattleFormation"};
  using Window::Window;

  toolkit::Controller& isLock = Child("isLock");
  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Button& sceneBtn = Child("sceneBtn");
  toolkit::Button& gotoBtn = Child("gotoBtn");
  toolkit::Button& okBtn = Child("okBtn");
  toolkit::Text& formationTxt = Child("formationTxt");
  // The groups' pictures and the markers of their columns.
  toolkit::Component& field = Child("field");
};

class BattleFormationView : public BaseView<UIBattleFormation> {
 public:
  static constexpr ViewId kId = ViewId::BattleFormationView;

  int SelectedIndex() const { return selectedIndex_; }
  int CheckIndex() const { return checkIndex_; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void OnRestore() override { RefreshTec(); }
  std::vector<DataType> DataInterests() const override { return {DataType::TECHNOLOGYS}; }

  toolkit::Button& Button(int index) const;  // 1-based
  void Refresh();
  void RefreshTec();
  void SetCheckBtn(int position);
  void Choose(int index);
  void ChangeBattleFormation();
  void Confirm();
  void GotoTechnology();

  int selectedIndex_ = 1;
  int checkIndex_ = 1;
  std::map<int, std::vector<int>> indexDic_;
  // Infantry, cavalry, masters and siege, three pictures each.
  std::array<std::array<toolkit::Widget*, 3>, 4> groups_{};
  std::array<toolkit::Widget*, 4> columns_{};
};

}  // namespace torvane::military
