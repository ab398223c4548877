// Before a city moves to another kingdom: how many kingdom teleports the move takes and how many
// are held, which resources lie above what the warehouse protects, and what blocks the move.
// Confirming starts the city's placement on the map.
//
// Params: "gid", the kingdom teleport goods; "xy", where the city is to stand.
#pragma once

#include <string>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::world {

// One line of what is checked before a move.
struct UICheckItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"world", "CheckItem"};
  using Label::Label;

  toolkit::Controller& state = Child("state");
  toolkit::Controller& descState = Child("descState");
};

struct UITeleportResItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"world", "TeleportResItem"};
  using Component::Component;

  UIResourceIcon& resIcon = Child("resIcon");
  toolkit::Text& numberLabel = Child("numberLabel");
};

struct UITeleportButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"world", "TeleportButton"};
  using Button::Button;

  toolkit::RichText& label = Child("label");
  UIThingIcon& icon = Child("icon");
  toolkit::Widget& n0 = Child("n0");
};

struct UITeleportInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "TeleportInfo"};
  using Window::Window;

  toolkit::Controller& resState = Child("resState");
  toolkit::Controller& arenaRankState = Child("arenaRankState");
  toolkit::Controller& portalTxtState = Child("portalTxtState");
  UITeleportButton& confirmButton = Child("confirmButton");
  toolkit::Text& ownNumTxt = Child("ownNumTxt");
  UIThingIcon& propIcon = Child("propIcon");
  toolkit::Text& maxCapacityTxt = Child("maxCapacityTxt");
  toolkit::List& resList = Child("resList");
  toolkit::List& checkList = Child("checkList");
};

class TeleportInfoView : public BaseView<UITeleportInfo> {
 public:
  static constexpr ViewId kId = ViewId::TeleportInfoView;

  static bool IsTroopOut();
  static bool IsFuryState();
  // The goods line: what is held against what is needed, red when too few.
  static std::string GoodsText(int own, int need);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override { return {DataType::COLOSSEUM}; }
  void InitCheckTeleport();
  void GetImmigrantGoodsNumber();
  void SetGoodsNumber(bool openPortal);
  void Confirm();

  std::string gid_;
  int xy_ = 0;
  int ownNumber_ = 0;
  int needNumber_ = 1;
  bool enoughProp_ = false;
  bool pass_ = true;
  bool portal_ = false;
  std::vector<std::string> notPassTypes_;
  std::vector<std::string> idList_;
  std::vector<int64_t> valueList_;
};

}  // namespace torvane::world
