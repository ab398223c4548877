// The blacksmith's storeroom: the lord's armour, materials and gems, four to a row, each leading to
// the screen that works it.
//
//   OpenFull(ViewId::StoreroomView, {{kType, "armor"}});   // or "material", "gem"
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "config/tables/gear.h"
#include "proto/item_records.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/labels.h"

namespace torvane::smith {

struct UIStoreDefaultItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"blacksmith", "StoreDefaultItem"};
  using Label::Label;

  toolkit::Controller& typeControl = Child("typeControl");
};

// A row of up to four cells over four empty slots. `entrance` is "storeroom" or "chooseArmor".
class UIStoreBoardItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "StoreBoardItem"};
  using Component::Component;

  void InitWithTabType(const std::string& tabType, const std::string& dataIds,
                       const std::string& entrance);

  toolkit::List& defaultList = Child("defaultList");
  toolkit::List& targetDataList = Child("targetDataList");

 private:
  void OnCell(int index, toolkit::Widget& cell);

  std::string tabType_;
  std::string entrance_;
};

struct UIStoreList : toolkit::Component {
  static constexpr toolkit::Item kItem{"blacksmith", "StoreList"};
  using Component::Component;

  toolkit::List& list = Child("list");
};

struct UIStoreroom : toolkit::Window {
  static constexpr toolkit::Item kItem{"blacksmith", "Storeroom"};
  using Window::Window;

  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& partType = Child("partType");
  toolkit::Widget& backImg = Child("backImg");
  UIDiamondLabel& diamondLabel = Child("diamondLabel");
  toolkit::Button& originButton = Child("originButton");
  UIStoreList& storeList = Child("storeList");
};

class StoreroomView : public BaseView<UIStoreroom> {
 public:
  static constexpr ViewId kId = ViewId::StoreroomView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  // The record ids of the current tab, in the grid's order.
  std::vector<int64_t> ShownIds() const;

 private:
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;
  void BeforeOpen() override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void OnTabOptionsChange(bool fromEvent);
  void OnPartOptionsChange(bool fromEvent);
  void BuildArmors();
  void SetRows(size_t count, bool fromEvent);
  void RenderStoreListItem(int row, UIStoreBoardItem& item);

  std::string _tabType;
  std::vector<Ptr<proto::Armor>> _tempArmors;
  std::vector<Ptr<proto::Material>> _tempMaterials;
  std::vector<Ptr<proto::Gem>> _tempGems;
  std::vector<Ptr<proto::RedGem>> _redGems;
};

// Rows of four for `count` items, never fewer than three.
int StoreRows(size_t count);

}  // namespace torvane::smith
