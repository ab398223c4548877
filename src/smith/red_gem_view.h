// The polishing screen of one red gem: its fixed attributes, its extra attribute, and the two
// polishing goods, one of which is chosen and used on it.
//
//   OpenFull(ViewId::RedGemView, {{kGemGid, red->gid}, {kRecordId, red->id}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "config/tables/gear.h"
#include "engine/node.h"
#include "smith/material_view.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/widgets/item_icons.h"

namespace torvane::smith {

// Which polishing goods is chosen: its row's first index and its place in the row; -1 for none.
struct SelectPosition {
  SelectPosition(int start, int sub) : startIndex(start), subIndex(sub) {}
  void SetIndex(int start, int sub) {
    startIndex = start;
    subIndex = sub;
  }

  int startIndex = -1;
  int subIndex = -1;
};

struct UIGemStone : toolkit::Button {
  static constexpr toolkit::Item kItem{"blacksmith", "GemStone"};
  using Button::Button;

  toolkit::Controller& selectControl = Child("selectControl");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& gemName = Child("gemName");
  toolkit::Text& gemCount = Child("gemCount");
  toolkit::Widget& selectFlag = Child("selectFlag");
  toolkit::Button& addBtn = Child("addBtn");
};

class RedGemView;

class UIGemPolishItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "GemPolishItem"};
  using Component::Component;

  void InitWithTabType(const std::string& goodsList, int startIndex, int len,
                       const SelectPosition& listSelectPos);
  void ClearSelection();
  void ItemInitCall(int childIndex);

  int Len = 0;
  int StartIndex = 0;
  // The screen whose choice the row keeps; it is there before the screen counts as open.
  Ref<RedGemView> view;

  toolkit::List& targetDataList = Child("targetDataList");

 private:
  void Choose(int index);

  std::vector<std::string> goods_;
};

struct UIGemPolishList : toolkit::Component {
  static constexpr toolkit::Item kItem{"blacksmith", "GemPolishList"};
  using Component::Component;

  toolkit::List& list = Child("list");
};

struct UIGemPolishInfoItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"blacksmith", "GemPolishInfoItem"};
  using Label::Label;

  toolkit::Text& stageTxt = Child("stageTxt");
  toolkit::Text& timeTxt = Child("timeTxt");
};

// What polishing can give a red gem, and the highest value of each.
struct UIGemPolishInfoPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"blacksmith", "GemPolishInfoPop"};
  using Component::Component;

  void Init(const std::string& gid);

  toolkit::List& occupyList = Child("occupyList");
};

// A polishing goods' frame, kept in the package for screens that show one alone.
struct UIGemStoneIcon : toolkit::Label {
  static constexpr toolkit::Item kItem{"blacksmith", "GemStoneIcon"};
  using Label::Label;

  toolkit::Widget& back = Child("back");
  toolkit::Widget& border = Child("border");
};

struct UIGemPolish : toolkit::Window {
  static constexpr toolkit::Item kItem{"blacksmith", "GemPolish"};
  using Window::Window;

  toolkit::Widget& backImg = Child("backImg");
  UIGemIcon& redicon = Child("redicon");
  toolkit::Button& chargebutton = Child("chargebutton");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& title = Child("title");
  UIskillnormal& skillnormal1 = Child("skillnormal1");
  UIskillnormal& skillnormal2 = Child("skillnormal2");
  UIskillEX& skillex = Child("skillex");
  UIGemPolishList& GempolishList = Child("GempolishList");
  toolkit::Holder& effecticon = Child("effecticon");
  toolkit::Text& description = Child("description");
};

class RedGemView : public BaseView<UIGemPolish> {
 public:
  static constexpr ViewId kId = ViewId::RedGemView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  void TimeProgress() override;
  void PlayRedGemPolishEffect();
  void ClearSelection();
  void UpdateSelectInfo(const std::string& goodsId, int startIndex, int subIndex);

  const std::string& SelectedGoods() const { return selectGid; }

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::USER, DataType::GOODSS, DataType::RED_GEMS};
  }
  void BeforeOpen() override;
  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;

  void Polish();
  void RenderPolishListItem(int row, UIGemPolishItem& item);

  std::string _gid;
  int64_t _id = 0;
  std::vector<std::string> _tempGoods;
  SelectPosition goodSelectPos{0, 0};
  std::string selectGid;
  int nowgoodsnum = 0;
  Ref<engine::Node> fuseWrapper;
};

}  // namespace torvane::smith
