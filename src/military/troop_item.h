// One soldier kind in a troop screen's soldier list: its icon, name and owned count, and a slider
// that chooses how many go, as soldiers or, on the march screen, as a percent of the march limit.
// A change made on the slider is reported to the host, which keeps the total within its limit.
//
//   row.Init(this, soldier, maxTroops);   // then row.SetNumber(n, false)
//
// Threads: main thread only.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "military/picker/picker_host.h"
#include "proto/fwd.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/number_fields.h"

namespace torvane::military {

class UITroopItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"military", "TroopItem"};
  using Button::Button;

  void Init(TroopCountHost* host, Ptr<proto::Soldier> soldier, int maxTroopsNum,
            float parentOffsetWidth = 0);
  void InitWithPercent(TroopCountHost* host, Ptr<proto::Soldier> soldier, int maxTroopsNum,
                       float parentOffsetWidth = 0);

  int Number() const { return number_; }
  // Never calls the host.
  void SetNumber(int number);
  // Caps the slider at the number, or removes the cap.
  void SetNumber(int number, bool limit) {
    SetNumber(number);
    SetLimit(limit ? number_ : -1);
  }
  int MaxNumber() const { return maxNumber_; }
  int Count() const;
  void SetLimit(int limit);
  void SetMaxNumber(int maxTroopsNum);
  void SetOwnNumber(int count);
  void SetStarUp(bool show) { icon.SetShowUpStar(show); }
  void AdjustSoldiersNum();
  bool IsPercent() const { return isPersent.Is("true"); }
  int PercentLimit() const { return persentLimit_; }

  std::string sid;

  toolkit::Controller& isPersent = Child("isPersent");
  toolkit::Text& soldierName = Child("soldierName");
  UINumberSlider50& numberSlider = Child("numberSlider");
  toolkit::Text& ownCount = Child("ownCount");
  UISoldierIcon& icon = Child("icon");
  toolkit::Transition& t0 = Child("t0");

 private:
  void SetUp(TroopCountHost* host, Ptr<proto::Soldier> soldier, int maxTroopsNum, bool percent,
             float parentOffsetWidth);
  void OnSlider();

  TroopCountHost* host_ = nullptr;
  Ptr<proto::Soldier> soldier_;
  int number_ = 0;
  int maxNumber_ = 0;
  int maxTroopsNumber_ = 0;
  bool inited_ = false;
  int maxSoldierPercentLimit_ = INT_MAX;
  int persentLimit_ = 0;
  float baseSliderWidth_ = -1;
};

// A new limit for soldier rows, after their heroes changed: it becomes each row's top, and the
// counts chosen are cut to fit it (`TroopsCommon::CutToLimit`).
void FitRowsToLimit(const std::vector<UITroopItem*>& rows, int limit);
// The kinds of which rows have chosen some, as a request writes them: "sid,count," for each.
std::string ChosenSoldiersText(const std::vector<UITroopItem*>& rows);

}  // namespace torvane::military
