// A building queue of the city's main screen, as a round button. The screen has two: the default
// queue and the extra one, which may have to be rented.
//
//   UI->extraQueue.isExtraQueue = true;
//   UI->extraQueue.partner = &UI->defaultQueue;  // their work loops run in step
//   UI->defaultQueue.InitWithBuilding(upgrading);  // null when idle
//   UI->defaultQueue.QueueProgress();              // once a second
//
// Threads: main thread only.
#pragma once

#include "base/ptr.h"
#include "engine/tween.h"
#include "proto/fwd.h"
#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"

namespace torvane::hud {

class UICircleQueueItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"main", "CircleQueueItem"};
  using Button::Button;

  void InitWithBuilding(Ptr<proto::Building> building);
  void QueueProgress();
  // The rental of the extra queue.
  void SetExtraQueue();
  void QueueIsGone() { processBar.SetVisible(false); }

  bool isExtraQueue = false;
  Ref<UICircleQueueItem> partner;
  Ptr<proto::Building> buildingQueue;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Controller& timeTickType = Child("timeTickType");
  toolkit::Widget& workIcon = Child("workIcon");
  toolkit::Loader& buildingIcon = Child("buildingIcon");
  toolkit::Loader& processBar = Child("processBar");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Holder& modelHolder = Child("modelHolder");
  toolkit::Widget& freeFlag = Child("freeFlag");
  toolkit::Transition& work = Child("work");

 private:
  void Init();
  void InitZZZ();
  void ActiveZZZ(bool active);
  void DoBuildIconAni();
  void StopBuildIconAni();
  void DoFreeAni();
  void StopFreeAni();
  void StopWork();
  void OnTap(toolkit::EventContext& event);
  void OnDispose() override;

  bool isInit = false;
  Ref<engine::Node> zzz_;
  Ref<engine::Tween> freeTween;
  Ref<engine::Tween> buildSequence;
};

}  // namespace torvane::hud
