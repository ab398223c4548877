// Two windows on the other side of the bars: the lords held in another player's castle, each with
// the rescue reward his owner has posted; and the reward that the player posts, or raises, while
// his own lord is captured.
//
//   OpenWindow(ViewId::PrisonerInfoView, {{kUid, castleOwner}});
//   OpenWindow(ViewId::AddRewardView);
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "kingdom/param_keys.h"
#include "proto/map_details.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/number_fields.h"

namespace torvane::kingdom {

struct UINameItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"kingdom", "NameItem"};
  using Label::Label;

  toolkit::Controller& lineState = Child("lineState");
  toolkit::Text& valueLabel = Child("valueLabel");
};

struct UIPrisonerInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "PrisonerInfo"};
  using Window::Window;

  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::List& prisonerList = Child("prisonerList");
  toolkit::Text& noPrisonerTxt = Child("noPrisonerTxt");
  toolkit::Widget& center = Child("center");
};

class PrisonerInfoView : public BaseView<UIPrisonerInfo> {
 public:
  static constexpr ViewId kId = ViewId::PrisonerInfoView;
  static constexpr int kMinRows = 10;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int64_t uid = Read(kUid);
  };

  void BeforeData() override;
  void SetData() override;
  void SetPrisoners(std::vector<Ptr<proto::ImprisonedLordInfo>> lords);
  void RenderLordListItem(int index, UINameItem& row);

  int64_t uid_ = 0;
  std::vector<Ptr<proto::ImprisonedLordInfo>> lords_;
};

struct UIAddReward : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "AddReward"};
  using Window::Window;

  toolkit::Button& confirnButton = Child("confirnButton");
  toolkit::Button& reduceButton = Child("reduceButton");
  toolkit::Button& addButton = Child("addButton");
  UINumberInputLabel& addRewardTxt = Child("addRewardTxt");
  toolkit::Text& bountyBefore = Child("bountyBefore");
  toolkit::Widget& center = Child("center");
};

class AddRewardView : public BaseView<UIAddReward> {
 public:
  static constexpr ViewId kId = ViewId::AddRewardView;
  static constexpr int32_t MAX_RANSOM = 2'000'000'000;

  // Read back from the field, "," left out; 0 when it is no number.
  int32_t Value() const;
  void SetValue(int32_t value);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  int32_t Step() const;
};

}  // namespace torvane::kingdom
