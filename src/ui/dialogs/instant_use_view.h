// Covers a shortage of a city resource with the packs that the player owns, as few as it can.
// The player may drop packs one at a time before using them all in one request.
//
//   OpenWindow(ViewId::InstantUseView, {{kRid, foodId}, {kLackNumber, 5000L},
//                                       {kNeedNumber, 8000L}, {kGidList, candidates}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane {

struct UIInstantUse : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "InstantUse"};
  using Window::Window;

  toolkit::Controller& empty = Child("empty");
  toolkit::Text& titleTxt = Child("titleTxt");
  UIResourceIcon& resIcon = Child("resIcon");
  toolkit::RichText& goodsNeedLabel = Child("goodsNeedLabel");
  toolkit::List& goodsList = Child("goodsList");
  UIResourceIcon& resIcon1 = Child("resIcon1");
  toolkit::Text& supplyNumLabel = Child("supplyNumLabel");
  toolkit::Button& useButton = Child("useButton");
};

class InstantUseView : public BaseView<UIInstantUse> {
 public:
  static constexpr ViewId kId = ViewId::InstantUseView;

  int64_t SupplyNumber() const { return supplyNumber_; }
  // The chosen packs, in the order they were chosen, and how many of each.
  const std::vector<std::string>& Selection() const { return resGidList_; }
  int CountOf(const std::string& gid) const;

 protected:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

 private:
  void Propose(const std::vector<std::string>& gidList);
  void Select(const std::string& gid, int count);
  void SetSupply();
  void DeleteOneOfGid(const std::string& gid);
  void RenderItem(int index, toolkit::Button& item);
  void Use();

  std::string rid_;
  int64_t lackNumber_ = 0;
  int64_t needNumber_ = 0;
  int64_t supplyNumber_ = 0;
  std::map<std::string, int> resGoodsNumDict_;
  std::vector<std::string> resGidList_;
};

}  // namespace torvane
