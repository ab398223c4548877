// One requirement of a job, met or not: a busy queue, a building or technology of some level,
// goods or a resource, with what the player has, what is needed, and the button that helps: speed
// the queue up (or finish it free), go to what is to be raised, or get more.
//
//   list.SetRenderer<UIRequirementRow>(this, [this](int i, UIRequirementRow& row) {
//     row.InitWithRes(needs[i].resId, needs[i].amount);
//   });
//
// The building, research, training and healing screens show their needs with it.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/callback.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "ui/view_id.h"
#include "ui/widgets/feature_icons.h"

namespace torvane {

class UIRequirementRow : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"components", "RequirementRow"};
  using Label::Label;

  // A queue that is busy with the job `queueId`, which `speedView` speeds up. `endTime` gives the
  // job's end in server seconds, none once it is gone. With `finishFree`, the row offers that
  // instead once no more than `freeTime` seconds are left.
  void InitWithQueue(const std::string& title, int64_t queueId, ViewId speedView,
                     Callback<std::optional<int>()> endTime, int freeTime = 0,
                     Action finishFree = {});
  // The player's highest building of the kind must stand at `level`; its go-to leads to it.
  void InitWithPreBuilding(const std::string& bid, int level);
  // A technology at `level`; `goTo` leads to it in the research tree.
  void InitWithPreTech(const std::string& tid, int level, Action goTo);
  void InitWithPreGoods(const std::string& gid, int64_t count);
  void InitWithRes(const std::string& resId, int64_t amount);
  // Counts a busy queue down; other rows ignore it. The row ticks on its own.
  void TimeProgress();
  bool IsConditionNotMeet() const;

  // "queue", "preBuildings", "preTechnologys", "preGoods" or "resources".
  std::string type;
  std::string resourcesId;
  int64_t queueId = 0;
  int64_t ownData = 0;
  int64_t needData = 0;
  int freeTime = 0;

  toolkit::Controller& buttonShow = Child("buttonShow");
  toolkit::Controller& isMeet = Child("isMeet");
  UIBuildNeedIcon& needIcon = Child("needIcon");
  toolkit::Text& curValue = Child("curValue");
  toolkit::Text& seqLine = Child("seqLine");
  toolkit::Text& needValue = Child("needValue");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Button& plusButton = Child("plusButton");
  toolkit::Button& speedButton = Child("speedButton");
  toolkit::Button& freeButton = Child("freeButton");

 private:
  void ShowLevel(const std::string& title, int64_t own, int level);
  void ShowCounts(int64_t own, int64_t need);
  void ControlStateShow();

  Callback<std::optional<int>()> endTime_;
  bool offersFree_ = false;
};

}  // namespace torvane
