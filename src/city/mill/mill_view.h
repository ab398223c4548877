// The water mill: recipes in five tabs, and the chosen one's yield, costs, uses and exchange.
#pragma once

#include <string>
#include <vector>

#include "rules/mill_common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/base_controller.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::city {

// A cost of the chosen recipe after the first. SetData sets the cell up, and Refresh counts the
// player's stock again.
class UINeedItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"mill", "NeedItem"};
  using Component::Component;

  void SetData(const std::string& thingId, int64_t amount);
  void Refresh();

  std::string tid;
  int64_t need = 0;
  bool isCostEnough = false;

  toolkit::Controller& isEnough = Child("isEnough");
  UIThingIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& num = Child("num");
  toolkit::Button& addBtn = Child("addBtn");
};

// A recipe's cell, redrawn as a whole by SetData. A locked recipe puts "lock" on both limitType
// and isEnough.
class UIMillSubItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"mill", "MillSubItem"};
  using Button::Button;

  void SetData(Ptr<const config::Recipe> recipe, bool selected);

  // Handed to SetSelectCfg when the cell is tapped.
  Ptr<const config::Recipe> cfg;

  toolkit::Controller& limitType = Child("limitType");  // none once month week day lock
  toolkit::Controller& isEnough = Child("isEnough");    // true false lock
  toolkit::Controller& isSelected = Child("isSelected");
  UIThingIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& num = Child("num");
  // The uses left of the limit, or the level that opens a locked recipe.
  toolkit::Text& limit = Child("limit");
};

// A row of up to four recipes: the outer list draws the rows, and subList draws the cells in each.
struct UIMillItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mill", "MillItem"};
  using Component::Component;

  toolkit::List& subList = Child("subList");
  // The row's own slice of recipeList_, assigned again each time the row is drawn.
  MillCommon::Recipes recipeLineList;
  bool isInit = false;
};

struct UIMill : toolkit::Window {
  static constexpr toolkit::Item kItem{"mill", "Mill"};
  using Window::Window;

  toolkit::Controller& tabControl = Child("tabControl");  // other hero equip stone dragon
  toolkit::Controller& isEmpty = Child("isEmpty");
  // Covers only the first cost; the others carry their own result in UINeedItem.
  toolkit::Controller& isResEnough = Child("isResEnough");
  toolkit::Label& dialogTitleLabel = Child("dialogTitleLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& moonCakeNum = Child("moonCakeNum");
  toolkit::Button& addResBtn = Child("addResBtn");
  UIThingIcon& moonIcon = Child("moonIcon");
  toolkit::List& goodsList = Child("goodsList");
  toolkit::Text& nameLabel = Child("nameLabel");
  UIThingIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& num = Child("num");
  toolkit::RichText& limitLabel = Child("limitLabel");
  toolkit::List& costList = Child("costList");
  toolkit::Button& fuseButton = Child("fuseButton");
  UIThingIcon& resIcon = Child("resIcon");
  toolkit::Text& resLabel = Child("resLabel");
};

class MillMainView : public BaseView<UIMill> {
 public:
  static constexpr ViewId kId = ViewId::MillMainView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  // After an exchange: the yield flies to where it is kept.
  void Exchanged();

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // The building's menu opens it as every building's view, with the mill; it needs none.
    int64_t buildingId = Read(kBuildingId, 0);
  };

  void BeforeData() override;
  // Nothing is left to do here: BeforeData fills the screen through OnTabChange, and the watches
  // set in Handle redraw it.
  void SetData() override {}
  void Handle() override;
  std::vector<DataType> DataInterests() const override;

  void OnTabChange();
  void RenderRow(int row, UIMillItem& item);
  void SetSelectCfg(Ptr<const config::Recipe> recipe);
  void RefreshCells();
  void RefreshRightData();
  void Exchange();

  // The open tab's recipes in display order.
  MillCommon::Recipes recipeList_;
  // Null when the tab has no recipes, or when its first one is locked and none has been chosen
  // since.
  Ptr<const config::Recipe> selectedCfg_;
  // Whether the chosen recipe has uses left, as of the last RefreshRightData; Exchange relies on
  // it.
  bool hasTimes_ = false;
  // Things and amounts in the recipe's order. The first is the main cost, and costList shows the
  // rest.
  std::vector<std::pair<std::string, int64_t>> costs_;
};

class MillController : public BaseController {
 public:
  void StartExchange(const Params& params);
};

// Binds the exchange command to the controller and registers the view.
void RegisterMill();

}  // namespace torvane::city
