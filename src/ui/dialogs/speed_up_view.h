// The dialog that shortens a timed queue. A feature derives from it and says which queue:
//
//   class ResearchSpeedView : public SpeedUpBaseView {
//    public:
//     static constexpr ViewId kId = ViewId::ResearchSpeedView;
//
//    private:
//     void SpeedBeforeData() override { SpeedType = "researchSpeedup"; }
//     DataType QueueDataType() const override { return DataType::TECHNOLOGYS; }
//     void CheckQueue() override {
//       const auto research = Data::TechnologyById(QueueId);
//       if (!research) return;
//       SetQueueTimes(research->stateStartTime, research->stateEndTime, research->originalEndTime);
//       SetTargetName(Config::TechnologyHash()[research->tid]->Name);
//     }
//   };
//
// It is opened with "queueId". The base lists the goods, counts down, sends the commands of
// speed_up_kinds.cpp, and closes when the time is up unless the feature keeps it open.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "ui/dialogs/speed_up_item.h"
#include "ui/view.h"

namespace torvane {

struct UISpeedUp : toolkit::Component {
  static constexpr toolkit::Item kItem{"components", "SpeedUp"};
  using Component::Component;

  // "empty" tells that no goods can speed the job up.
  toolkit::Controller& contentState = Child("contentState");
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  toolkit::Text& targetNameLabel = Child("targetNameLabel");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::ProgressBar& timeProgress = Child("timeProgress");
  toolkit::Text& freeTimeLabel = Child("freeTimeLabel");
  toolkit::List& goodsList = Child("goodsList");
};

class SpeedUpBaseView : public BaseView<UISpeedUp> {
 public:
  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void TimeProgress() override;

  int64_t QueueId = 0;
  // The queue's whole duration, and when it now ends; 0 once its record is gone.
  int TotalTime = 0;
  int StateEndTime = 0;
  // The goods' IndirectUseType.
  std::string SpeedType = "speedup";
  SubSpeedUpType SubSpeedType = SubSpeedUpType::NONE;

 protected:
  // Sets the speed type, and reads any keys beside "queueId".
  virtual void SpeedBeforeData() {}
  virtual DataType QueueDataType() const = 0;
  // Finds the queue's record and, if there is one, calls SetQueueTimes.
  virtual void CheckQueue() = 0;
  // The seconds at the queue's end that cost nothing to skip.
  virtual int FreeTime() const { return 0; }
  // Whether the queue has turned into something else, which closes the dialog.
  virtual bool QueueStateChanged() const { return false; }
  // Whether the dialog closes by itself when the time is up, or stays until it is closed.
  virtual bool ClosesWhenTimeIsUp() const { return true; }

  void SetQueueTimes(int startTime, int endTime, int originalEndTime);
  void SetTargetName(std::string name);
  // Reads the queue again and lists its goods.
  void SetQueueData();

  void SetData() override { SetQueueData(); }

 private:
  void BeforeData() final;
  void SetShopGoods();
  void RenderGoodsListItem(int row, UISpeedUpGoodsItem& item);
  int FinishRows() const;
  // The moment that goods have to reach.
  int PaidEndTime() const;

  BagCommon::GoodsList speedUpGoodsList_;
};

}  // namespace torvane
