// The souls that fit one position of one hero: the one it wears and the free ones, with the chosen
// soul's level, attributes and suit, to wear, take off, lock or strengthen.
//
//   OpenWindow(ViewId::ChangeSoulView, {{"soulId", id}, {"position", 3}, {"heroId", heroId}});
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "hero/soul/soul_items.h"
#include "proto/item_records.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::hero {

// A soul among others, to choose.
struct UISoulCell : toolkit::Button {
  static constexpr toolkit::Item kItem{"hero", "ChangeSoulItemButton"};
  using Button::Button;

  void InitMe(const proto::Soul& soul);

  toolkit::Widget& selectFlag = Child("selectFlag");
  UISoulIcon& soulIcon = Child("soulIcon");
  toolkit::Widget& usingIcon = Child("usingIcon");
  toolkit::Widget& unlockButton = Child("unlockButton");
  int64_t soulId = 0;
};

struct UIChangeSoul : toolkit::Window {
  static constexpr toolkit::Item kItem{"hero", "ChangeSoul"};
  using Window::Window;

  toolkit::Controller& lockState = Child("lockState");
  toolkit::Controller& bagState = Child("bagState");
  toolkit::List& soulList = Child("soulList");
  UISoulIcon& soulIcon = Child("soulIcon");
  UISoulState& soulState = Child("soulState");
  toolkit::Text& levelNum = Child("levelNum");
  toolkit::Text& buffName = Child("buffName");
  toolkit::List& buffList = Child("buffList");
  toolkit::Text& name = Child("name");
  toolkit::Text& value = Child("value");
  toolkit::Text& suitBuff = Child("suitBuff");
  toolkit::Button& equipButton = Child("equipButton");
  toolkit::Button& unequipButton = Child("unequipButton");
  toolkit::Button& lockButton = Child("lockButton");
  toolkit::Button& unlockButton = Child("unlockButton");
  toolkit::Button& intensifyButton = Child("intensifyButton");
};

class ChangeSoulView : public BaseView<UIChangeSoul> {
 public:
  static constexpr ViewId kId = ViewId::ChangeSoulView;
  static constexpr int kMinCells = 15;

 private:
  // The souls' records say whether the shown one is worn or locked, so replies need not.
  std::vector<DataType> DataInterests() const override {
    return {DataType::SOULS, DataType::HEROS};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void ShowSoulAttr(int64_t id);

  int position = 0;
  int64_t soulId = 0;
  int64_t heroId = 0;
  std::vector<Ptr<proto::Soul>> soulList;
};

}  // namespace torvane::hero
