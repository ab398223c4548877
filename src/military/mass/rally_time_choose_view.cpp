/*
 * Offers the configured gathering times as a list and carries the chosen one to the march screen.
 * BeforeData keeps the opener's bag and prepares the rows, SetData fills them and selects the
 * first, and OnChoose adds the task and the time's id to a copy of the bag.
 */
#include "military/mass/rally_time_choose_view.h"

#include <algorithm>
#include <cmath>

#include "core/game_utils.h"
#include "core/param_keys.h"
#include "military/param_keys.h"
#include "proto/march.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::military {

void RallyTimeChooseView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Params bag = HandOn();
    std::string kingdom = Read(kKingdom);
    int32_t targetXy = Read(kTargetXy);
  };
  const auto args = ReadArgs<Args>();
  bag_ = args.bag;
  UI->locationLabel.SetText(GameUtils::xy2StringKingdom(args.kingdom, args.targetXy));
  UI->timeList.SetRenderer<toolkit::Button>(this, [this](int index, toolkit::Button& row) {
    const auto& time = *rallyTimeList_.at(index);
    row.Data().SetByName("id", time.Id);
    row.SetText(time.Text);
  });
  UI->timeList.OnClickItem<toolkit::Button>(this,
                                            [this](int index, toolkit::Button&) { Choose(index); });
}

void RallyTimeChooseView::SetData() {
  rallyTimeList_.assign(Config::RallyTimeHash().begin(), Config::RallyTimeHash().end());
  // The shortest time comes first and is the one selected at the start: minutes 60, 5 and 30
  // become 5, 30 and 60, and Choose(0) takes 5. Equal minutes keep the table's order.
  std::ranges::stable_sort(rallyTimeList_,
                           [](const auto& a, const auto& b) { return a->Minute < b->Minute; });
  UI->timeList.SetNumItems(rallyTimeList_.size());
  if (!rallyTimeList_.empty()) Choose(0);
}

void RallyTimeChooseView::Choose(int index) {
  rallyTimeId_ = rallyTimeList_.at(index)->Id;
  UI->timeList.SetSelectedIndex(index);
}

void RallyTimeChooseView::Handle() {
  UI->chooseButton.onClick.Set(this, &RallyTimeChooseView::OnChoose);
}

void RallyTimeChooseView::OnChoose() {
  // The id is empty when the table had no rows, since SetData then selects nothing.
  if (rallyTimeId_.empty()) return Tips(MessageKey::RallyTimeChoose_choose, TIPSICON::ALERT);
  // The keys are added to a copy, so bag_ stays as the opener gave it and OpenFull does not read a
  // member after the view is closed.
  Params bag = bag_;
  bag.Set(kTask, proto::MarchTroopReq::TroopTask::TASK_RALLY);
  bag.Set(kRallyTimeId, rallyTimeId_);
  CloseCurrent();
  OpenFull(ViewId::MarchView, bag);
}

}  // namespace torvane::military
