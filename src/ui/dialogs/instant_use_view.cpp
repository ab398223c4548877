/*
 * Picks packs to cover a shortage, shows what the city would then have, and sends the choice as
 * one request. Propose fills the selection once, in BeforeData. resGidList_ holds the order of the
 * rows and resGoodsNumDict_ the count for each gid, while supplyNumber_ is the sum shown and sent.
 * SetSupply redraws the totals from these.
 */
#include "ui/dialogs/instant_use_view.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "base/format.h"
#include "base/numbers.h"
#include "base/registry.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/shop.h"
#include "rules/bag_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {
namespace {

int EffectOf(const std::string& gid) { return Config::GoodsHash()[gid]->EffectValue.value_or(0); }

int OwnedOf(const std::string& gid) {
  const auto stack = Data::GoodsByGid(gid);
  return stack ? stack->number : 0;
}

}  // namespace

int InstantUseView::CountOf(const std::string& gid) const {
  const auto found = resGoodsNumDict_.find(gid);
  return found == resGoodsNumDict_.end() ? 0 : found->second;
}

void InstantUseView::BeforeData() {
  rid_ = ViewParam.Get(kRid);
  if (rid_.empty()) return;
  lackNumber_ = ViewParam.Get(kLackNumber);
  needNumber_ = ViewParam.Get(kNeedNumber);
  UI->resIcon.InitWithRid(rid_);
  UI->resIcon1.InitWithRid(rid_);
  Propose(ViewParam.Get(kGidList));
  UI->goodsList.SetRenderer<toolkit::Button>(this, &InstantUseView::RenderItem);
  UI->goodsList.OnClickItem<toolkit::Button>(
      this, [this](int index, toolkit::Button&) { DeleteOneOfGid(resGidList_.at(index)); });
}

// The largest packs that do not overshoot come first; then the smallest that close the gap.
void InstantUseView::Propose(const std::vector<std::string>& gidList) {
  std::vector<std::string> owned;
  // Nothing is sorted here: the caller's list has to run from the smallest pack to the largest, so
  // that the reversed one starts with the largest.
  for (const std::string& gid : gidList | std::views::reverse) {
    if (BagCommon::GoodsIsOwned(gid)) owned.push_back(gid);
  }
  int64_t remaining = lackNumber_;
  for (const std::string& gid : owned) {
    if (remaining < 1) break;
    const int effect = EffectOf(gid);
    // Goods without an effect value count as 0 and are skipped, which also keeps the division
    // below from dividing by zero.
    if (effect < 1) continue;
    // Rounds down, so this pass never exceeds the shortage. Lacking 5500 with one pack of 3000 and
    // three of 1000, it takes the 3000 and two of the 1000, which makes 5000.
    const int count = Saturate<int>(std::min<int64_t>(OwnedOf(gid), remaining / effect));
    if (count < 1) continue;
    Select(gid, count);
    supplyNumber_ += int64_t{count} * effect;
    remaining = lackNumber_ - supplyNumber_;
  }
  if (supplyNumber_ >= lackNumber_) return;
  // Closes what is left, from the smallest pack up. In the example 500 remain, so a third pack of
  // 1000 is added and the supply becomes 6000. If the stacks run out first, the supply stays below
  // the shortage.
  for (const std::string& gid : owned | std::views::reverse) {
    if (remaining < 1) break;
    const int effect = EffectOf(gid);
    if (effect < 1) continue;
    const int already = CountOf(gid);
    const int64_t wanted = CeilToInt(static_cast<float>(remaining) / static_cast<float>(effect));
    const int count = Saturate<int>(std::min<int64_t>(OwnedOf(gid) - already, wanted));
    if (count < 1) continue;
    // Select stores a total, not an increase, so the count from the first pass is added in.
    Select(gid, already + count);
    supplyNumber_ += int64_t{count} * effect;
    remaining = lackNumber_ - supplyNumber_;
  }
}

void InstantUseView::Select(const std::string& gid, int count) {
  // A gid enters the list only when first chosen, so a second pass over the same pack changes its
  // count without adding a row.
  if (!resGoodsNumDict_.contains(gid)) resGidList_.push_back(gid);
  resGoodsNumDict_[gid] = count;
}

void InstantUseView::Handle() {
  UI->useButton.onClick.Set(this, &InstantUseView::Use);
  // The city's stock can change while the dialog is open. Only the totals are redrawn then; the
  // proposal isn't worked out again.
  Watch({DataType::CITY}, &InstantUseView::SetSupply);
}

void InstantUseView::SetData() {
  SetSupply();
  UI->goodsList.SetNumItems(resGidList_.size());
  UI->empty.Select(resGidList_.empty() ? "true" : "false");
}

void InstantUseView::SetSupply() {
  if (!IsViewAvailable()) return;
  UI->supplyNumLabel.SetText(GameUtils::FormatThousandNumber(supplyNumber_));
  const int64_t after = UICommon::GetCityResById(rid_) + supplyNumber_;
  // The stock after use is compared with the full need, not with the shortage: 3000 in stock and
  // 6000 supplied make 9000, which covers a need of 8000. An exact match counts as covered.
  const std::string have = GameUtils::FormatThousandNumber(after);
  UI->goodsNeedLabel.SetText(GameUtils::FormatPair(
      after < needNumber_ ? toolkit::Markup::Warning(have) : toolkit::Markup::Good(have),
      GameUtils::FormatThousandNumber(needNumber_)));
}

void InstantUseView::RenderItem(int index, toolkit::Button& item) {
  const std::string& gid = resGidList_.at(static_cast<size_t>(index));
  item.GetChild("icon").As<UIGoodsIcon>().InitWithGid(gid);
  // The row carries its gid so that DeleteOneOfGid can find it again and change its text in place.
  item.Data().Set(kGid, gid);
  item.SetText("x" + std::to_string(CountOf(gid)));
}

void InstantUseView::DeleteOneOfGid(const std::string& gid) {
  const int count = CountOf(gid);
  if (count < 1) return;
  if (count > 1) {
    resGoodsNumDict_[gid] = count - 1;
    for (auto* row : UI->goodsList.Rows<toolkit::Button>()) {
      if (row->Data().Get(kGid) == gid) row->SetText("x" + std::to_string(count - 1));
    }
  } else {
    resGoodsNumDict_.erase(gid);
    std::erase(resGidList_, gid);
    if (resGidList_.empty()) {
      CloseCurrent();
    } else {
      UI->goodsList.SetNumItems(resGidList_.size());
    }
  }
  supplyNumber_ -= EffectOf(gid);
  SetSupply();
}

void InstantUseView::Use() {
  if (resGidList_.empty()) return CloseCurrent();
  std::vector<proto::GoodsInfo> infos;
  for (const std::string& gid : resGidList_) {
    // The request names a stack by its own id, looked up at the moment of sending; where there is
    // no stack, the id is 0.
    const auto stack = Data::GoodsByGid(gid);
    infos.push_back({.goodsId = stack ? stack->id : 0, .number = CountOf(gid)});
  }
  SendCommand(CommandType::SMART_USE_RESOURCE_GOODS,
              {{kGoodsInfos, infos}, {kSupplyNumber, supplyNumber_}});
}

}  // namespace torvane
