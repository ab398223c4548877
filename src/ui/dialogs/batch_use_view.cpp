/*
 * Lets the player pick how many items of an owned stack to use and sends the matching command.
 * BeforeData copies the view's parameters, SetData works out the slider's range from the stack,
 * the demand and the limits, and UpdateUseNumber keeps useNumber_ and the total in step with the
 * slider. Use then sends that number, either as plain use or as a speed-up of a queue.
 */
#include "ui/dialogs/batch_use_view.h"

#include <algorithm>

#include "base/numbers.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "ui/dialogs/speed_up_kinds.h"
#include "ui/param_keys.h"

namespace torvane {

void BatchUseView::BeforeData() {
  goodsId_ = ViewParam.Get(kGoodsId);
  haveDemand_ = ViewParam.Get(kDemand);
  needGoodsNumber_ = ViewParam.Get(kNeedGoodsNumber);
  speedUpType_ = ViewParam.Get(kSpeedUpType);
  maxLimit_ = ViewParam.Get(kMaxLimit);
}

void BatchUseView::Handle() { UI->batchUseButton.onClick.Set(this, &BatchUseView::Use); }

void BatchUseView::SetData() {
  // goodsId_ is the id of the owned stack; its gid is the key into the goods table.
  const auto stack = Data::GoodsById(goodsId_);
  if (!stack) return;
  filled_ = true;
  const auto goods = Config::GoodsHash()[stack->gid];
  UI->goodsIcon.InitWithGid(stack->gid);
  UI->goodsName.SetText(goods->Name);
  UI->ownLabel.SetText(GameUtils::FormatThousandNumber(stack->number));

  effectValue_ = goods->EffectValue.value_or(0);
  const bool stamina =
      !goods->EffectHash.empty() && goods->EffectHash == Config::ResourceIds().StaminaId;
  showOutNeed_ = stamina || goods->Type == "speedup" || goods->Type == "resource";

  // The bounds are worked out in single precision, as the server's own screens do.
  const auto fmin = [](int64_t a, int64_t b) {
    return static_cast<int>(std::min(static_cast<float>(a), static_cast<float>(b)));
  };
  int max = stack->number;
  if (goods->Type == "chest") max = std::min(max, 100);
  int preset = 0;
  if (haveDemand_) {
    // One more than needed is allowed, so the player can go just past the demand and see the
    // warning. With 10 owned and 3 needed, max becomes 4 and the preset 3.
    if (stamina || !speedUpType_.empty()) max = fmin(max, needGoodsNumber_ + 1);
    preset = fmin(max, needGoodsNumber_);
  }
  // A limit of 0 or less means no limit.
  if (maxLimit_ > 0) max = std::min(maxLimit_, max);
  // Usually 1, but 0 when max is 0, so that min does not exceed max.
  const int min = std::min(1, max);
  // Chests start at the maximum; other goods start at the demand, or at min when there is none.
  const int initial = goods->Type == "chest" ? max : preset < 1 ? min : std::max(min, preset);

  UI->numberSlider.Init(max, min, initial, {this, &BatchUseView::UpdateUseNumber}, false, 40);
  // Fills useNumber_ and the total for the initial number, before the player moves the slider.
  UpdateUseNumber();
}

void BatchUseView::UpdateUseNumber() {
  useNumber_ = UI->numberSlider.Number();
  UI->totalValueLabel.SetText("");
  if (!showOutNeed_ || useNumber_ < 1) return;
  // With 3 needed, using 3 is within the demand and 4 is beyond it.
  const bool outOfNeed = haveDemand_ && needGoodsNumber_ < useNumber_;
  UI->isOutNeed.Select(outOfNeed ? "true" : "false");
  // Multiplied in 64 bits, since a large stack times its effect can exceed an int. For speed-ups
  // the product is shown as a time, so 3 items of 300 give the text for 900.
  const int64_t total = int64_t{useNumber_} * effectValue_;
  const std::string shown = speedUpType_.empty() ? GameUtils::FormatThousandNumber(total)
                                                 : GameUtils::FormatLeftTime(Saturate<int>(total));
  UI->totalValueLabel.SetText(
      LocaleText(outOfNeed ? LocaleKey::BatchUse_outOfNeed : LocaleKey::Common_totalValue, shown));
}

void BatchUseView::Use() {
  // Nothing can be used from a stack that the bag does not hold.
  if (!filled_) return;
  if (speedUpType_.empty()) {
    return SendCommand(CommandType::DIRECT_USE_GOODS,
                       {{kGoodsId, goodsId_}, {kNumber, useNumber_}});
  }
  const auto sub =
      speedUpType_ == "speedup" ? ViewParam.Get(kSubSpeedUpType) : SubSpeedUpType::NONE;
  const SpeedUpKind& kind = FindSpeedUpKind(speedUpType_, sub);
  if (kind.use == CommandType::NONE) return;
  // The kind found may belong to another sub-type; nothing is sent then, so the items do not go to
  // the wrong sort of queue.
  if (speedUpType_ == "speedup" && kind.subType != sub) return;
  SendCommand(kind.use, SpeedUpUseParams(kind, ViewParam.Get(kQueueId), goodsId_, useNumber_));
}

}  // namespace torvane
