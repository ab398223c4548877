// The blacksmith's catalogue of armour that can be forged: by place or by suit, one quality at a
// time, optionally narrowed to one attribute, sorted near the lord's level and without what the
// lord's own armour makes needless. A row opens its forge screen.
//
//   OpenFull(ViewId::ForgeView, {{kType, "forge"}});
//   OpenFull(ViewId::ForgeView, {{kType, "normal"}, {kPosition, "helmet"}});
//   OpenFull(ViewId::ForgeView, {{kType, "targetsuit"}, {kSuitId, id}, {kSuitQuality, "gold"}});
//
// The choices last until the next login (LocalCache). Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "config/indexes.h"
#include "config/tables/gear.h"
#include "smith/armor_widgets.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::smith {

// How many of an armour's kinds of material are at hand.
struct UIMaterialProgress : toolkit::ProgressBar {
  static constexpr toolkit::Item kItem{"blacksmith", "MaterialProgress"};
  using ProgressBar::ProgressBar;

  toolkit::Controller& numControl = Child("numControl");
};

class UIForgeEquipItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "ForgeEquipItem"};
  using Label::Label;

  void InitWithArmor(const std::string& aid, bool isSuitTab);
  bool CanForge() const { return _preArmorMeet && _preMaterialMeet; }

  bool _preArmorMeet = false;
  bool _preMaterialMeet = false;

  toolkit::Controller& forgeState = Child("forgeState");
  toolkit::Controller& colorControl = Child("colorControl");
  UIArmorIcon& equipIcon = Child("equipIcon");
  toolkit::Text& equipName = Child("equipName");
  toolkit::List& attrsList = Child("attrsList");
  UIMaterialProgress& materialPb = Child("materialPb");
  toolkit::Button& forgeLackButton = Child("forgeLackButton");
  toolkit::Widget& preArmorIcon = Child("preArmorIcon");

 private:
  std::string aid_;
};

struct UIForge : toolkit::Window {
  static constexpr toolkit::Item kItem{"blacksmith", "Forge"};
  using Window::Window;

  toolkit::Controller& partType = Child("partType");
  toolkit::Controller& quality = Child("quality");
  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& isRedUnlock = Child("isRedUnlock");
  toolkit::Widget& backImg = Child("backImg");
  toolkit::Button& specialSuit = Child("specialSuit");
  toolkit::Button& noramlSuit = Child("noramlSuit");
  toolkit::List& equipList = Child("equipList");
  toolkit::Button& sortCheckBox = Child("sortCheckBox");
  toolkit::Button& removalCheckBox = Child("removalCheckBox");
  toolkit::Button& filterButton = Child("filterButton");
  toolkit::Button& armorPart0 = Child("armorPart0");
  toolkit::Button& armorPart1 = Child("armorPart1");
  toolkit::Button& armorPart2 = Child("armorPart2");
  toolkit::Button& armorPart3 = Child("armorPart3");
  toolkit::Button& armorPart4 = Child("armorPart4");
  toolkit::Button& armorPart5 = Child("armorPart5");
  toolkit::List& suitList = Child("suitList");
  toolkit::Button& storeroomButton = Child("storeroomButton");
  toolkit::Widget& emptyContent = Child("emptyContent");
  toolkit::Button& quality0 = Child("quality0");
  toolkit::Button& anyWhereClick = Child("anyWhereClick");
  toolkit::Widget& guideTextGroup = Child("guideTextGroup");
};

class ForgeView : public BaseView<UIForge> {
 public:
  static constexpr ViewId kId = ViewId::ForgeView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  void Visible(bool visible) override;
  // From the effect filter: narrows the list to armour that gives the buff, or "none".
  void ChooseEffectHandle(const std::string& buffId);
  // The level of the listed armour nearest to the lord's and not above it.
  int NearToUserLevel() const;
  // White 0 to red 5; any other word 0.
  static int getRareIndex(std::string_view quality);

  // What is shown, in order.
  const config::Rows<config::Armor>& ShownArmors() const;

 private:
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;
  void BeforeOpen() override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  bool IsSuitTab() const { return UI->tabControl.Is("suit"); }
  void OnTabOptionsChange();
  void OnOptionsChange();
  void OnSuitOptionsChange(int clicked);
  void OnQualityChange();
  void OnCheckChange();
  void SelectByPosition(const std::string& position);
  void SelectBySuit(int index);
  void RenderArmorListItem(int index, UIForgeEquipItem& row);
  void RenderSuitListItem(int index, UIButtonSuit& button);
  void SetFilterEffect();
  void Introduce();

  std::string _tabType;
  std::string position;
  std::string targetSuitId;
  std::string targetSuitQuality;
  config::Rows<config::Armor> _tempArmors;
  std::vector<Ptr<const config::ArmorSuit>> _tempArmorSuits;
  config::Rows<config::Armor> removalList;
  bool isRemoval = true;
};

}  // namespace torvane::smith
