// Opens a chest whose content the player chooses among its pack's rows. The hero chest lists
// heroes and gives only those the player has.
//
//   OpenWindow(ViewId::OptionalChestView, {{kGoodsId, stack->id}, {kNumber, 3}, {kGid, gid}});
//
// A long press on a choice tells what it is, without choosing it.
//
// Threads: main thread only.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "proto/common.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/reward_cell.h"

namespace torvane {

struct UIOptionalChest : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "OptionalChest"};
  using Window::Window;

  toolkit::Controller& isHero = Child("isHero");
  toolkit::List& thingList = Child("thingList");
  toolkit::Text& countLabel = Child("countLabel");
  toolkit::Button& openButton = Child("openButton");
  toolkit::Text& heroTipLabel = Child("heroTipLabel");
};

class OptionalChestView : public BaseView<UIOptionalChest> {
 public:
  static constexpr ViewId kId = ViewId::OptionalChestView;

  const std::string& ThingId() const { return thingId_; }

 protected:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

 private:
  void RenderCell(int index, UICommonReward& cell);
  void ClickCell(int index, UICommonReward& cell);
  void SetSelection();
  bool Masked(const std::string& tid) const;
  void Open();

  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // The chest and how many of it are opened.
    std::string gid = Read(kGid);
    int32_t number = Read(kNumber);
    // The opening command takes the bag as it is, with the chest's "goodsId".
    Params command = HandOn();
  };

  Args args_;
  std::string thingId_;
  int thingNumber_ = 0;
  bool isHero_ = false;
  bool isLongClick_ = false;
  std::vector<proto::ThingInfo> choices_;
  std::set<std::string> pressable_;
};

}  // namespace torvane
