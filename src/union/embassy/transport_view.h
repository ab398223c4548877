// Resources sent to another member's city by a transport march: an amount of each resource
// within what one transport may deliver after tax, with the target's published need first.
//
//   Params supply{{kTargetUid, uid}};
//   EmbassyCommon::SetNeed(supply, uid);
//   OpenFull(ViewId::TransportView, supply);
//
// Threads: main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "proto/user_info.h"
#include "rules/embassy_common.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/number_fields.h"
#include "ui/widgets/player_icons.h"
#include "union/param_keys.h"

namespace torvane::union_ {

class TransportView;

// One resource's choice: how much leaves the city, and the tax on it.
struct UIResChooseItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"embassy", "ResChooseItem"};
  using Label::Label;

  void Init(const std::string& name);
  void InitWithData(int64_t maxValue, int64_t initValue, float tax);
  void SetFullSelect(int amount) { SetNumber(amount); }

  int Number() const { return numberSlider.Number(); }
  // Clamped, and without trimming the other rows.
  void SetNumber(int64_t number);
  int TaxNumber() const;
  int64_t MaxNumber() const { return _maxValue; }

  std::string Tag;

  UIResourceIcon& resIcon = Child("resIcon");
  UINumberSlider50& numberSlider = Child("numberSlider");
  toolkit::Text& taxNumLabel = Child("taxNumLabel");

 private:
  void Changed(bool byPlayer);

  int64_t _initValue = 0;
  int64_t _maxValue = 0;
  float _tax = 0;
};

struct UINeedResItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"embassy", "NeedResItem"};
  using Label::Label;

  UIResourceIcon& resIcon = Child("resIcon");
};

struct UITransport : toolkit::Window {
  static constexpr toolkit::Item kItem{"embassy", "Transport"};
  using Window::Window;

  toolkit::Controller& transportState = Child("transportState");
  toolkit::Image& backImg = Child("backImg");
  toolkit::Widget& taxIcon = Child("taxIcon");
  toolkit::Text& taxLabel = Child("taxLabel");
  toolkit::Text& taxNumberLabel = Child("taxNumberLabel");
  toolkit::Widget& transportIcon = Child("transportIcon");
  toolkit::Text& supplyCurLabel = Child("supplyCurLabel");
  toolkit::Text& supplyLimitLabel = Child("supplyLimitLabel");
  UIPlayerIcon& userIcon = Child("userIcon");
  toolkit::Text& userName = Child("userName");
  UIUnionPos& unionPosIcon = Child("unionPosIcon");
  toolkit::Button& transportButton = Child("transportButton");
  toolkit::Text& buffValueLabel = Child("buffValueLabel");
  toolkit::Button& clearButton = Child("clearButton");
  toolkit::Button& fullButton = Child("fullButton");
  toolkit::List& needResList = Child("needResList");
  toolkit::Widget& resNeedGp = Child("resNeedGp");
  toolkit::List& resChooseList = Child("resChooseList");
};

class TransportView : public BaseView<UITransport> {
 public:
  static constexpr ViewId kId = ViewId::TransportView;

  // The five resources in the order of both lists.
  static constexpr std::array<const char*, 5> kNames = {"food", "wood", "rock", "iron", "crystal"};

  // Keeps what arrives within the capacity by taking from the rows other than the named one.
  void AdjustResChooseNum(const std::string& keep);
  void SetNeedListData(const std::string& name, int64_t delivered);

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int64_t targetUid = Read(kTargetUid, 0);
    int64_t food = Read(kFood, 0);
    int64_t wood = Read(kWood, 0);
    int64_t rock = Read(kRock, 0);
    int64_t iron = Read(kIron, 0);
    int64_t crystal = Read(kCrystal, 0);
  };

  std::vector<DataType> DataInterests() const override { return {DataType::BUILDINGS}; }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void BeforeOpen() override;

  std::vector<UIResChooseItem*> Rows() const;
  void SetTargetUserResNeed();
  void InitResNeedList(const std::array<int64_t, 5>& amounts);
  void SetSupplyLimit();
  void SetTransportInfoShow();
  void SetTargetUserInfo();
  void SetFullOrClear(bool full);
  void Send();

  int64_t targetUid = 0;
  Ptr<proto::UserInfo> _targetUserInfo;
  int eachTransportLimit = 0;
  int _supplyCapacity = 0;
  int _currentSupply = 0;
  float _transportTax = 0;
  std::array<int64_t, 5> resourceNeed{};
};

}  // namespace torvane::union_
