/*
 * Keeps the number chosen for a soldier kind in step with its slider, as a count or as a percent
 * of the troop limit. Both Init forms go through SetUp, which sets the bounds that the later calls
 * clamp to. A move of the slider runs through OnSlider and AdjustSoldiersNum to the host, while
 * SetNumber changes the row alone, so a host can correct rows without being called back.
 */
#include "military/troop_item.h"

#include <algorithm>
#include <cmath>

#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "proto/military_records.h"
#include "rules/troops_common.h"

namespace torvane::military {

void UITroopItem::Init(TroopCountHost* host, Ptr<proto::Soldier> soldier, int maxTroopsNum,
                       float parentOffsetWidth) {
  SetUp(host, std::move(soldier), maxTroopsNum, false, parentOffsetWidth);
}

void UITroopItem::InitWithPercent(TroopCountHost* host, Ptr<proto::Soldier> soldier,
                                  int maxTroopsNum, float parentOffsetWidth) {
  SetUp(host, std::move(soldier), maxTroopsNum, true, parentOffsetWidth);
}

void UITroopItem::SetUp(TroopCountHost* host, Ptr<proto::Soldier> soldier, int maxTroopsNum,
                        bool percent, float parentOffsetWidth) {
  // Comes first because IsPercent reads this controller, and SetLimit below branches on it.
  isPersent.Select(percent ? "true" : "false");
  host_ = host;
  soldier_ = std::move(soldier);
  maxTroopsNumber_ = percent ? 100 : maxTroopsNum;
  // While this is false, OnSlider stores the number without calling the host, so setting up the
  // slider cannot start a recount.
  inited_ = false;
  if (!soldier_) {
    inited_ = true;
    return;
  }
  sid = soldier_->sid;
  icon.InitWithSid(sid);
  if (const auto row = Config::SoldierHash().Find(sid)) soldierName.SetText(row->Name);
  ownCount.SetText(GameUtils::FormatThousandNumber(soldier_->count));
  // Measured once, as a row set up again would otherwise add the offset to an already widened
  // slider.
  if (baseSliderWidth_ < 0) baseSliderWidth_ = numberSlider.Width();
  if (percent) {
    // A march limit of 0 leaves every kind uncapped; hosts pass a positive one.
    const int cap = maxTroopsNum > 0
                        ? static_cast<int>(std::floor(static_cast<float>(soldier_->count) /
                                                      static_cast<float>(maxTroopsNum) * 100.0f))
                        : INT_MAX;
    // The share of the limit this kind can fill: 250 soldiers against a limit of 1,000 give 25.
    maxSoldierPercentLimit_ = cap;
    SetLimit(cap);
  }
  numberSlider.SetWidth(baseSliderWidth_ + std::max(0.0f, parentOffsetWidth));
  maxNumber_ = percent ? 100 : std::min(soldier_->count, maxTroopsNum);
  number_ = 0;
  numberSlider.Init(maxNumber_, 0, 0, {this, &UITroopItem::OnSlider}, true);
  inited_ = true;
}

int UITroopItem::Count() const { return soldier_ ? soldier_->count : 0; }

void UITroopItem::SetNumber(int number) {
  number_ = std::clamp(number, 0, maxNumber_);
  if (IsPercent()) number_ = std::min(number_, persentLimit_);
  numberSlider.SetNumberNoAction(number_);
}

// A negative limit, or one at or above maxNumber_, means no cap. A percent row still keeps its
// own: where the soldiers fill 25 percent, a limit of 10 gives 10, but 40 or -1 gives 25.
void UITroopItem::SetLimit(int limit) {
  if (limit >= 0 && limit >= maxNumber_) limit = -1;
  if (!IsPercent()) return numberSlider.SetLimitNumber(limit);
  int cap = maxSoldierPercentLimit_;
  if (limit >= 0) cap = std::min({cap, limit, 100});
  numberSlider.SetLimitNumber(cap >= 100 ? -1 : cap);
  persentLimit_ = cap;
}

void UITroopItem::SetMaxNumber(int maxTroopsNum) {
  if (IsPercent()) return;
  maxTroopsNumber_ = maxTroopsNum;
  maxNumber_ = std::min(Count(), maxTroopsNum);
  numberSlider.SetMaxNumber(maxNumber_);
}

void UITroopItem::SetOwnNumber(int count) {
  if (!soldier_) return;
  // Changes a copy, since others may hold the record that the caller passed in.
  auto copy = MakePtr<proto::Soldier>(*soldier_);
  copy->count = count;
  soldier_ = copy;
  ownCount.SetText(GameUtils::FormatThousandNumber(count));
}

void UITroopItem::OnSlider() {
  number_ = numberSlider.Number();
  if (inited_) AdjustSoldiersNum();
}

void UITroopItem::AdjustSoldiersNum() {
  if (!host_) return;
  // Pulled back before the host is told, so the host counts a number the row can supply.
  if (IsPercent() && number_ > persentLimit_) SetNumber(persentLimit_);
  host_->AdjustLimitSoldierNum(sid);
}

std::string ChosenSoldiersText(const std::vector<UITroopItem*>& rows) {
  std::string text;
  for (const auto* row : rows) {
    // Rows s1 with 10, s2 with 0 and s3 with 5 give "s1,10,s3,5,", with the trailing comma kept.
    if (row->Number() > 0) text += row->sid + "," + std::to_string(row->Number()) + ",";
  }
  return text;
}

void FitRowsToLimit(const std::vector<UITroopItem*>& rows, int limit) {
  std::vector<int> counts;
  counts.reserve(rows.size());
  for (auto* row : rows) {
    // The top is set before the cut because SetNumber clamps to it.
    row->SetMaxNumber(limit);
    counts.push_back(row->Number());
  }
  const auto cut = TroopsCommon::CutToLimit(counts, limit);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (cut[i] != counts[i]) rows[i]->SetNumber(cut[i]);
  }
}

}  // namespace torvane::military
