// Uses several items of one owned stack at once: on the player's own stock, or on a running queue.
//
//   OpenWindow(ViewId::BatchUseView, {{kGoodsId, stack->id}, {kDemand, true},
//                                     {kNeedGoodsNumber, 3}});
//
// With "speedUpType" (and "queueId", and for "speedup" a "subSpeedUpType") the items speed up
// that queue instead.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "rules/bag_common.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/number_fields.h"

namespace torvane {

struct UIBatchUse : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "BatchUse"};
  using Window::Window;

  toolkit::Controller& isOutNeed = Child("isOutNeed");
  toolkit::Text& dialogTitleLabel = Child("dialogTitleLabel");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& goodsName = Child("goodsName");
  UINumberSlider& numberSlider = Child("numberSlider");
  toolkit::Text& totalValueLabel = Child("totalValueLabel");
  toolkit::Button& batchUseButton = Child("batchUseButton");
  toolkit::Text& ownLabel = Child("ownLabel");
};

class BatchUseView : public BaseView<UIBatchUse> {
 public:
  static constexpr ViewId kId = ViewId::BatchUseView;

  int UseNumber() const { return useNumber_; }

 protected:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

 private:
  void UpdateUseNumber();
  void Use();

  int64_t goodsId_ = 0;
  int64_t needGoodsNumber_ = 0;
  bool haveDemand_ = false;
  std::string speedUpType_;
  int maxLimit_ = 0;
  int useNumber_ = 0;
  int effectValue_ = 0;
  bool showOutNeed_ = false;
  bool filled_ = false;
};

}  // namespace torvane
