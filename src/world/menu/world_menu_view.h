// The small panel over a tapped tile of the world map: a title, a line with an icon and a number
// or a countdown, the tile's coordinates with a share button, and up to five actions. Which actions
// comes from the server's WorldMenu table, by what stands on the tile and whose it is. The scene
// keeps one and calls Init again for each tap.
//
// Params: "xy", "kingdom", and "elementInfo" for the record of what stands there (absent for an
// empty tile and during placement).
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "proto/fwd.h"
#include "proto/military_records.h"
#include "toolkit/text.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/item_icons.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::world {

struct UILocationItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"world", "LocationItem"};
  using Button::Button;

  toolkit::Controller& funcControl = Child("funcControl");
  toolkit::RichText& pos = Child("pos");
  toolkit::Button& shareBtn = Child("shareBtn");
};

struct UIWorldMenu : toolkit::Component {
  static constexpr toolkit::Item kItem{"world", "WorldMenu"};
  static constexpr int MAX_MENU_NUMBER = 5;
  using Component::Component;

  // From 0.
  UIMenuIcon& Slot(int index) const { return Child("menu" + std::to_string(index + 1)); }

  toolkit::Controller& number = Child("number");
  toolkit::Controller& infoControl = Child("infoControl");
  UIResourceIcon& resIcon = Child("resIcon");
  toolkit::Text& resNumber = Child("resNumber");
  toolkit::Text& eleName = Child("eleName");
  UILocationItem& location = Child("location");
};

// What the menu is for: nothing (an empty tile), a standing element, or a marching troop.
using MenuElement = std::variant<std::monostate, ElementInfo, Ptr<proto::MarchingTroops>>;

class WorldMenuView : public BaseViewWorld<UIWorldMenu> {
 public:
  static constexpr ViewId kId = ViewId::WorldMenuView;

  bool Show() const { return GetUI().IsVisible(); }
  // The main screen hears of it too, whose coordinates make way for the menu.
  void Show(bool shown);
  bool IsTroops() const { return isTroops_; }
  const MenuElement& RefElementObj() const { return element_; }

  // Moves the anchor; an xy of 0 or more is also the new tile.
  void ResetXy(Vector3 worldPosition, int xy);
  // How many action buttons show.
  int ShownActions() const;
  // Where the name plate and the coordinates along the menu's top stand, in the root's units
  // from the tapped point; none while neither shows.
  std::optional<engine::Rect> HeadArea();
  // The count of teleports that a castle transfer takes, on its entry.
  void SetTransferGoodsNumber(int number);
  void TimeProgress() override;
  bool OverMainScreen() const override { return true; }

  // Entry ids that work on another kingdom's map.
  std::vector<std::string> commonMenuIdArr;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void Update() override;

  std::string ChooseRow();
  // Tells the main screen where the title stands, or that it does not show.
  void TellTitle();
  void ShowTitle();
  void ShowEntries(std::vector<std::string> entries);
  void SetGoodsIcon(UIMenuIcon& slot);
  std::string TransferGid() const;
  int MineLeft() const;
  // When a gathered mine's count reaches its end, in server seconds.
  static int MineCountEnd(const proto::WorldMine& mine);
  int UnionCastleNumber() const;
  std::string LevelFormat(const std::string& name, int level) const;
  bool IsSameUnionCastle(const proto::WorldUnionCastle& castle) const;
  bool IsFaraway() const;
  bool CheckMilitaryAct(proto::Troops::TroopTask task) const;

  void MenuClick(const std::string& menuId, UIMenuIcon& button);
  void Attack(Params bag);
  void Scout(Params bag);
  void Rally(Params bag);
  void Return(Params bag);
  void ViewElement(Params bag);
  void Transfer(Params bag, const std::string& gid);
  bool ClosedTemple() const;
  bool TrialClosed() const;
  void LoadUserReinforceToMarch(int64_t uid, Params bag);
  void LoadUnionCastleReinforceToMarch(const proto::WorldUnionCastle& castle, Params bag);

  template <class T>
  Ptr<T> Element() const;

  MenuElement element_;
  int xy_ = 0;
  std::string kingdom_;
  Ptr<proto::LocationMessage> locationMessage_;
  bool isTroops_ = false;
  // What the information line counts: nothing, a mine's amount, a castle's durability or a troop's
  // time.
  enum class Counting { NONE, MINE, UNION_CASTLE, TROOP } counting_ = Counting::NONE;
  int countUntil_ = 0;
  bool mineShown_ = false;
  std::vector<std::string> gids_;
};

}  // namespace torvane::world
