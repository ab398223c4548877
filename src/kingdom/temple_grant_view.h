// Largess: the goods that a temple's holder hands out, each with how many are left and who has
// received it. The holder picks a recipient among his alliance's members.
//
//   OpenFull(ViewId::TempleGrantView, {{kTid, tid}, {kInProtected, true}, {kKingdom, "001"}});
//   OpenWindow(ViewId::TempleGrantListView, {{kLargessInfo, info}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kingdom/param_keys.h"
#include "proto/kingdom.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::config {
struct LargessGoods;
}

namespace torvane::kingdom {

class UITempleGrantItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"kingdom", "TempleGrantItem"};
  using Label::Label;

  void Init(const config::LargessGoods& gift, bool privilege, const Ptr<proto::LargessInfo>& info,
            bool inProtected);

  std::string gid;

  toolkit::Controller& canGrant = Child("canGrant");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& ownLabel = Child("ownLabel");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Button& nameListBtn = Child("nameListBtn");
  toolkit::Button& grantButton = Child("grantButton");
  toolkit::Widget& viewFlag = Child("viewFlag");
};

struct UITempleGrant : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "TempleGrant"};
  using Window::Window;

  toolkit::List& rewardList = Child("rewardList");
  toolkit::Widget& center = Child("center");
};

// The gifts of one temple, in the order listed.
std::vector<Ptr<const config::LargessGoods>> TempleGifts(const std::string& tid);

class TempleGrantView : public BaseView<UITempleGrant> {
 public:
  static constexpr ViewId kId = ViewId::TempleGrantView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

  // Asks who has received what again.
  void RefreshGrantData();

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string tid = Read(kTid, "");
    bool inProtected = Read(kInProtected, false);
    std::string kingdom = Read(kKingdom, "");
  };

  void BeforeData() override;
  void SetData() override;
  void LoadLargess();

  std::string tid_;
  bool inProtected_ = false;
  std::string kingdom_;
  bool privilege_ = false;
  std::vector<Ptr<const config::LargessGoods>> gifts_;
  std::map<std::string, Ptr<proto::LargessInfo>> given_;
};

struct UITempleGrantName : toolkit::Label {
  static constexpr toolkit::Item kItem{"kingdom", "TempleGrantName"};
  using Label::Label;

  toolkit::Controller& lineState = Child("lineState");
};

struct UITempleGrantList : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "TempleGrantList"};
  using Window::Window;

  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::List& userNameList = Child("userNameList");
  toolkit::Widget& center = Child("center");
};

// Who has received one gift.
class TempleGrantListView : public BaseView<UITempleGrantList> {
 public:
  static constexpr ViewId kId = ViewId::TempleGrantListView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Ptr<proto::LargessInfo> info = Read(kLargessInfo, nullptr);
  };

  void SetData() override;
};

}  // namespace torvane::kingdom
