// A row of the speed-up dialog: one kind of speed-up goods, or finishing at once for diamonds.
#pragma once

#include <string>

#include "ui/dialogs/speed_up_kinds.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/price_button.h"

namespace torvane {

class UISpeedUpGoodsItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"components", "SpeedUpGoodsItem"};
  using Label::Label;

  void InitWithGoods(const std::string& gid, int64_t queueId, const std::string& speedType,
                     SubSpeedUpType subType, int endTime, bool isUnionShop = false);
  void SetLeftTime(int endTime);

  void InitWithComplete(int64_t queueId, int endTime, const std::string& speedType,
                        SubSpeedUpType subType);
  void SetDiamondNumber(int endTime);

  std::string Gid;
  // "Goods", or "Diamond" for the row that finishes at once.
  std::string itemTag;
  // The seconds that one item saves.
  int speedUpEffectTime = 0;

  toolkit::Controller& stateControl = Child("stateControl");
  UIGoodsIcon& icon = Child("icon");
  toolkit::Text& ownLabel = Child("ownLabel");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Button& useButton = Child("useButton");
  toolkit::Button& batchUseButton = Child("batchUseButton");
  UIPriceButton& buyUseButton = Child("buyUseButton");

 private:
  void OnConstruct() override;
  void OnDispose() override;

  void SetQueue(int64_t queueId, const std::string& speedType, SubSpeedUpType subType);
  const SpeedUpKind& Kind() const { return FindSpeedUpKind(speedUpType_, subType_); }
  // How many items the remaining time is worth; 0 for goods that do not save a fixed time.
  float ItemsToFinish() const;
  bool WouldWaste() const;

  void OpenBatchUse();
  void Finish();
  void SendUnlessWasteful(CommandType command, const Params& params);
  void Send(CommandType command, const Params& params);

  std::string speedUpType_, sid_;
  SubSpeedUpType subType_ = SubSpeedUpType::NONE;
  int64_t queueId_ = 0;
  int64_t goodsId_ = 0;  // of the owned stack
  int queueEndTime_ = 0;
  int needGoodsNumber_ = 0;
  // The warning or cost confirmation that a tap here brought up.
  Ref<toolkit::Component> question_;
};

}  // namespace torvane
