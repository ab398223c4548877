// Picks which of several owned copies of one armour an upgrade starts from.
//
//   OpenFull(ViewId::ChooseArmorView, {{kAid, aid}, {kCurrentArmorId, id}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "config/tables/gear.h"
#include "proto/item_records.h"
#include "smith/storeroom_view.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::smith {

// The names given to Child are lookup keys into the component, so they must match the names of its
// children.
struct UIOriginArmorChoose : toolkit::Window {
  static constexpr toolkit::Item kItem{"blacksmith", "OriginArmorChoose"};
  using Window::Window;

  toolkit::Controller& isExpire = Child("isExpire");
  toolkit::Widget& backImg = Child("backImg");
  toolkit::Button& chooseButton = Child("chooseButton");
  toolkit::List& attrsList = Child("attrsList");
  UIStoreList& armorsList = Child("armorsList");
  toolkit::Text& timeLabel = Child("timeLabel");
};

// ARMORS is its one data interest, because both the candidates and the expiry shown come from
// armour records.
class ChooseArmorView : public BaseView<UIOriginArmorChoose> {
 public:
  static constexpr ViewId kId = ViewId::ChooseArmorView;

  void SetArmorAttrs(int64_t armorId);
  void TimeProgress() override;
  // Returns 0 while nothing is selected.
  int64_t SelectedArmorId() const { return selectArmorId; }

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::ARMORS}; }
  void BeforeOpen() override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void ShowLeftTime();

  std::string aid;
  // Holds the filtered copies in display order; the row renderer indexes it directly, so the row
  // count must be set again after it changes.
  std::vector<Ptr<proto::Armor>> tempArmors;
  int64_t selectArmorId = 0;
  // End time in UTC seconds, comparable with NowUTC; below 1 means the piece has no expiry.
  int expiredEndTime = 0;
  // Row of the last highlighted cell, left unchanged when no cell matches.
  int boardIndex = 0;
};

}  // namespace torvane::smith
