// The speed-up dialog of a running construction, and the window that rents the extra building
// queue.
//
//   OpenFull(ViewId::BuildSpeedView, {{kQueueId, building->id}});
//   OpenWindow(ViewId::ExtraBuildingQueueAddView, {{kNeedTime, seconds}});  // "needTime" optional
//
// Threads: main thread only.
#pragma once

#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/dialogs/speed_up_view.h"
#include "ui/view.h"

namespace torvane::city {

class BuildSpeedView : public SpeedUpBaseView {
 public:
  static constexpr ViewId kId = ViewId::BuildSpeedView;

  // "item<seconds>.": the use button of the first owned goods that saves that many seconds.
  Ref<toolkit::Widget> ObjectForGuide(std::string_view id) const override;

 private:
  void SpeedBeforeData() override;
  DataType QueueDataType() const override { return DataType::BUILDINGS; }
  void CheckQueue() override;
  int FreeTime() const override { return freeTime_; }

  int freeTime_ = 0;
};

struct UIExtraBuildingQueueAdd : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "ExtraBuildingQueueAdd"};
  using Window::Window;

  toolkit::Controller& countState = Child("countState");
  toolkit::RichText& oneMoreDesc = Child("oneMoreDesc");
  toolkit::Button& buyBotton = Child("buyBotton");
  toolkit::Text& descTxt = Child("descTxt");
};

class ExtraBuildingQueueAddView : public BaseView<UIExtraBuildingQueueAdd> {
 public:
  static constexpr ViewId kId = ViewId::ExtraBuildingQueueAddView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  // The rental periods that the wanted time needs beyond what is left of the rent; at least one.
  static int PeriodsFor(int needTime);

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

  int needTime_ = 0;
};

}  // namespace torvane::city
