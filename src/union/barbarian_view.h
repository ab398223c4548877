// The player's boxes of barbarian goods on their field of slots: identified over time, sped up
// with an item, opened for what they hold, or thrown away. The alliance's technology adds slots.
//
//   OpenFull(ViewId::BarbarianGoodsView);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/tween.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::union_ {

struct UIBarbarianGoodsItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "BarbarianGoodsItem"};
  using Component::Component;

  void InitWithData(int index, int64_t goodsId);
  void TimeProgress();
  // Bobs gently about `restY`, starting after `delay`.
  void PlayAni(float restY, float delay);

  int64_t GoodsId = 0;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Controller& normalState = Child("normalState");
  toolkit::Widget& speedUpArea = Child("speedUpArea");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Widget& starCom = Child("starCom");
  toolkit::Text& goodsNameLabel = Child("goodsNameLabel");
  toolkit::Button& identifyButton = Child("identifyButton");
  toolkit::Button& deleteButton = Child("deleteButton");
  toolkit::Button& openButton = Child("openButton");

 private:
  void SpeedUp();
  void Bob(float restY);

  Ref<engine::Tween> bob_;
};

struct UIBarbarianGoods : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "BarbarianGoods"};
  using Window::Window;

  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Image& backImg = Child("backImg");
  toolkit::List& goodsFieldList = Child("goodsFieldList");
};

class BarbarianGoodsView : public BaseView<UIBarbarianGoods> {
 public:
  static constexpr ViewId kId = ViewId::BarbarianGoodsView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::BARBARIAN_GOODSS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;

  void RenderBarbarianListItem(int index, UIBarbarianGoodsItem& cell);
  // Moves a lined-up slot to its place in the field and starts its bobbing.
  void Place(int index, UIBarbarianGoodsItem& cell);

  static constexpr float offsetY[4] = {140, 2, 160, 15};
};

}  // namespace torvane::union_
