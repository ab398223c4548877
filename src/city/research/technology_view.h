// The academy: the technology types, the research queues, and one technology to research next.
#pragma once

#include <string>

#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::city {

// A tab cell that the view's list fills through InitWithData. Its lock is set from outside through
// icon, and its light effect is made the first time it is marked as researching.
class UITechnologyType : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"technology", "TechnologyType"};
  using Button::Button;

  void InitWithData(const std::string& typeId);
  void SetResearching(bool researching);

  // Identifies the tapped type for the view, and is compared with the types in the queue to decide
  // the mark.
  std::string technologyTypeId;

  toolkit::Controller& stateControl = Child("stateControl");  // none researching
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  UITechnologyTypeIcon& icon = Child("icon");

 private:
  void Sweep();

  // Null until the effect has been created; afterwards it is shown and hidden, not rebuilt.
  Ref<engine::Node> progressWrapper_;
};

struct UITecQueueBtn : toolkit::Button {
  static constexpr toolkit::Item kItem{"technology", "TecQueueBtn"};
  using Button::Button;

  // On the second button this means fewer than two researches in the queue, whether or not the
  // second queue is open.
  toolkit::Controller& isFree = Child("isFree");
};

struct UITechnology : toolkit::Window {
  static constexpr toolkit::Item kItem{"technology", "Technology"};
  using Window::Window;

  // Doubles as the view's state: click handlers and TimeProgress ask which page is selected
  // instead of keeping a flag.
  toolkit::Controller& stateShow = Child("stateShow");  // queue research upgrade noTech
  toolkit::Controller& isTecSecondQueueOpen = Child("isTecSecondQueueOpen");
  toolkit::Controller& queuePage = Child("queuePage");
  toolkit::List& technicTypeList = Child("technicTypeList");
  UITechnologyIcon& technicIcon = Child("technicIcon");
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  toolkit::Holder& npcHolder = Child("npcHolder");
  toolkit::ProgressBar& technicLvPb = Child("technicLvPb");
  toolkit::Text& technicInfo = Child("technicInfo");
  toolkit::Text& technicDesc = Child("technicDesc");
  toolkit::Button& researchButton = Child("researchButton");
  toolkit::ProgressBar& queuePb = Child("queuePb");
  toolkit::Text& queueLeftLabel = Child("queueLeftLabel");
  toolkit::Button& redoButton = Child("redoButton");
  toolkit::Button& speedButton = Child("speedButton");
  UITecQueueBtn& queueBtn0 = Child("queueBtn0");
  UITecQueueBtn& queueBtn1 = Child("queueBtn1");
  // Visible while fingerTip plays and hidden by that transition's completion.
  toolkit::Widget& finger = Child("finger");
  toolkit::Transition& fingerTip = Child("fingerTip");
};

class TechnologyView : public BaseView<UITechnology> {
 public:
  static constexpr ViewId kId = ViewId::TechnologyView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  // Updates the countdown from the current queue, and does nothing on the other pages.
  void TimeProgress() override;

  // The technology to recommend, remembered for the player; "" when there is none.
  static std::string GetRecommendId();

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;

  void SetTechnologyTypeLock();
  bool LineupInSight();
  void SetTechnologyTypeState();
  void SetRecommendTech();
  void SetTechnologyInfo(const std::string& tid);
  void InitReseachingVorle();
  void OpenResearch();
  void Cancel();
  void TapType(int index, UITechnologyType& cell);

  // Its order must match the list's cells, which are filled by index.
  std::vector<std::string> types_;
  // Id of the research in the selected slot, meaningful while the queue page is shown; cancel and
  // speed-up send it.
  int64_t techIdInQueue_ = 0;
  // Holds the queued technology's tid during a countdown, and the recommended one otherwise.
  std::string recommendTid_;
  // Goes with the upgrade page, and is set when the recommended technology already has a record.
  int64_t technologyId_ = 0;
  Ref<engine::Node> progressWrapper_;
  // True from the first SetData on, so later refreshes do not bring the finger back.
  bool scrollTip_ = false;
};

}  // namespace torvane::city
