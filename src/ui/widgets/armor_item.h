// One piece of the player's armour in a list, and the label of a changed attribute.
#pragma once

#include "engine/node.h"
#include "proto/item_records.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/widgets/item_icons.h"

namespace torvane {

class UIStoreArmorItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"components", "StoreArmorItem"};
  using Button::Button;

  // With a preset's `memoryId`, "worn" means worn in that preset. `fromRole` marks what the lord's
  // level does not allow, and never shows a red dot. An unknown id leaves the cell as it was.
  void InitWithArmor(int64_t id, int64_t memoryId = 0, bool fromRole = false,
                     bool showRedDot = false);
  void SetHighLight(bool on) { highLight.SetVisible(on); }
  void SetLevelRed(bool levelIsMet) { armorIcon.SetLevelMeet(levelIsMet); }
  // Makes the forging animation, hidden, unless it is there.
  void InitForgingVorle();

  const std::string& statePage() const { return stateControl.SelectedPage(); }
  proto::Armor::ArmorState ArmorState() const { return dataArmor->state; }

  int64_t armorId = 0;
  Ptr<proto::Armor> dataArmor;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Controller& limitState = Child("limitState");
  UIArmorIcon& armorIcon = Child("armorIcon");
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  toolkit::Widget& highLight = Child("highLight");

 private:
  void ShowForging(bool fromRole);

  Ref<engine::Node> forging_;
};

struct UIArmorBuff : toolkit::Component {
  static constexpr toolkit::Item kItem{"components", "ArmorBuff"};
  using Component::Component;

  toolkit::Controller& colorState = Child("colorState");  // "green" for a gain, "red" for a loss
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Text& number = Child("number");
};

}  // namespace torvane
