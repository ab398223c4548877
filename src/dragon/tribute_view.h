// Tribute: treasure goods paid to the dragons for dragon soul and obsidian. The screen lists every
// goods that can be paid with the count owned; a goods owned opens the window that chooses how many
// pieces to pay and shows what they bring.
//
//   OpenFull(ViewId::PayTributeView);
//   OpenWindow(ViewId::TributeNumView, {{kGid, gid}});
//
// Threads: main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/tween.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/number_fields.h"

namespace torvane::config {
struct DragonTributeGoods;
}

namespace torvane::dragon {

class UITreasureItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"dragoncave", "TreasureItem"};
  using Button::Button;

  void InitWithData(const std::string& gid);

  std::string Gid;
  int number = 0;

  toolkit::Text& goodsCount = Child("goodsCount");
  UIGoodsIcon& icon = Child("icon");
};

struct UIPayTribute : toolkit::Window {
  static constexpr toolkit::Item kItem{"dragoncave", "PayTribute"};
  using Window::Window;

  UIResourceIcon& dragonSoulIcon = Child("dragonSoulIcon");
  toolkit::Text& dragonSoulLabel = Child("dragonSoulLabel");
  UIResourceIcon& obsidianIcon = Child("obsidianIcon");
  toolkit::Text& obsidianLabel = Child("obsidianLabel");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::List& treasureList = Child("treasureList");
  toolkit::Widget& emptyTip = Child("emptyTip");
  toolkit::Holder& holder = Child("holder");
};

// Richest first, then by id.
std::vector<std::string> SortedTributeGoods();

class PayTributeView : public BaseView<UIPayTribute> {
 public:
  static constexpr ViewId kId = ViewId::PayTributeView;

  BackgroundOption Background() const override { return BackgroundOption::RESOURCE; }

  // After a tribute of this goods: the dragon takes it, and what it gave flies to the counters.
  void PlayRewardAnimation(const std::string& gid);
  // What the dragon's model plays; empty without the model.
  std::string ModelClip() const;
  // The model's parts as they are drawn, the lowest first; empty without the model.
  std::vector<std::string> ModelParts() const;

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::GOODSS, DataType::USER_RESOURCE};
  }
  void BeforeData() override;
  void SetData() override;
  void OnDispose() override;

  void SetUpModels();
  void OnClickCell(UITreasureItem& cell);

  std::vector<std::string> goods_;
  std::array<Ref<engine::Node>, 5> models_;
  Ref<engine::TweenSequence> rewardSequence_;
};

struct UITributeNum : toolkit::Window {
  static constexpr toolkit::Item kItem{"dragoncave", "TributeNum"};
  using Window::Window;

  toolkit::Controller& gainThingsControl = Child("gainThingsControl");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& goodsName = Child("goodsName");
  toolkit::Text& goodsDesc = Child("goodsDesc");
  UINumberSlider& numberSlider = Child("numberSlider");
  toolkit::Button& tributeButton = Child("tributeButton");
  UIResourceIcon& dragonSoulIcon = Child("dragonSoulIcon");
  toolkit::Text& dragonSoulLabel = Child("dragonSoulLabel");
  UIResourceIcon& obsidianIcon = Child("obsidianIcon");
  toolkit::Text& obsidianLabel = Child("obsidianLabel");
  toolkit::Text& ownLabel = Child("ownLabel");
};

class TributeNumView : public BaseView<UITributeNum> {
 public:
  static constexpr ViewId kId = ViewId::TributeNumView;

  BackgroundOption Background() const override { return BackgroundOption::RESOURCE; }
  void UpdateUseNumber();

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string gid = Read(kGid);
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  std::string gid_;
  Ptr<const config::DragonTributeGoods> row_;
  int64_t goodsId_ = 0;
  int max_ = 0;
  int min_ = 0;
  int number_ = 0;
};

}  // namespace torvane::dragon
