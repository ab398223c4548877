// The alliance's technologies, in a group of those recommended and a group for each stage, and
// the window where members donate to one, and the privileged recommend and research it.
//
//   OpenFull(ViewId::UnionTechnologyView);
//   OpenWindow(ViewId::UnionDonateView, {{kTid, "25000001"}});
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/tables/unions.h"
#include "proto/union_records.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/player_icons.h"

namespace torvane::union_ {

// The members are references bound by their initializers while the component is constructed, so
// none can be pointed elsewhere afterwards. The string given to Child is the lookup key: renaming
// the member alone changes nothing in the lookup, while changing the string asks for another
// child.
struct UIUnionTechRank : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "UnionTechRank"};
  using Component::Component;

  toolkit::Controller& rankState = Child("rankState");
  toolkit::Loader& groupIcon = Child("groupIcon");
};

// An entry can be filled again without its owner. The id of the technology is kept in the item, so
// RefreshTech can repeat the setup from it alone.
struct UITechnologyItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"union", "TechnologyItem"};
  using Button::Button;

  void InitWithTech(const std::string& tid);
  void TimeCountDown();
  // The argument is a reference to the member itself. InitWithTech must therefore not clear Tid
  // before it has finished reading tid; plain assignment of one to the other is harmless.
  void RefreshTech() { InitWithTech(Tid); }

  std::string Tid;
  int64_t TechnologyId = 0;
  Ptr<proto::UnionTechnology> dataUnionTech;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Text& levelLabel = Child("levelLabel");
  toolkit::Text& nextLevelLabel = Child("nextLevelLabel");
  toolkit::ProgressBar& pointProgress = Child("pointProgress");
  toolkit::Text& pointValue = Child("pointValue");
  toolkit::ProgressBar& queueProgress = Child("queueProgress");
  toolkit::Text& queueValue = Child("queueValue");
  toolkit::Button& researchButton = Child("researchButton");
  UIUnionTechIcon& techIcon = Child("techIcon");
  toolkit::Widget& recommendIcon = Child("recommendIcon");
  toolkit::Transition& t0 = Child("t0");
};

// A group is filled through one of two entries: InitWithRecommend takes no argument, while
// InitWithGroup needs the stage. The shared steps are private, so an owner can't run them without
// choosing between the two.
struct UITechnologyGroup : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "TechnologyGroup"};
  using Component::Component;

  void InitWithRecommend();
  void InitWithGroup(int stage);
  void TimeProgress();
  void RefreshTech();

  toolkit::Controller& extendControl = Child("extendControl");
  toolkit::Controller& lockControl = Child("lockControl");
  toolkit::Widget& clickArea = Child("clickArea");
  UIUnionTechRank& typeIcon = Child("typeIcon");
  toolkit::Text& groupNameLabel = Child("groupNameLabel");
  toolkit::List& technologyList = Child("technologyList");
  toolkit::Text& lockLabel = Child("lockLabel");
  toolkit::Text& totalLevelNNow = Child("totalLevelNNow");

 private:
  void InitCommon();
  void SetExtend();

  // A new component starts with false here, and the flag belongs to this instance, so separate
  // groups keep separate states.
  bool _isExtend = false;
  std::vector<std::string> technologyIds;
};

struct UIUnionTechnology : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionTechnology"};
  using Window::Window;

  UIResourceIcon& unionCoinIcon = Child("unionCoinIcon");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& unionCoinsLabel = Child("unionCoinsLabel");
  toolkit::List& techGroupList = Child("techGroupList");
};

// Unlike UnionDonateView, this view doesn't override HandleDataChange, so a change of its one data
// type gets the handling of BaseView.
class UnionTechnologyView : public BaseView<UIUnionTechnology> {
 public:
  static constexpr ViewId kId = ViewId::UnionTechnologyView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::UNION_TECHNOLOGYS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;

  // The recommended technologies when the groups were last built.
  std::vector<std::string> _recommended;
};

struct UIUnionDonate : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionDonate"};
  using Window::Window;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Controller& colorState = Child("colorState");
  toolkit::Text& stateTxt = Child("stateTxt");
  UIUnionTechIcon& techIcon = Child("techIcon");
  toolkit::Text& techName = Child("techName");
  toolkit::Text& techDesc = Child("techDesc");
  toolkit::Text& techLevel = Child("techLevel");
  toolkit::Text& curLvValue = Child("curLvValue");
  toolkit::Text& nextLvValue = Child("nextLvValue");
  toolkit::Widget& nextLvGp = Child("nextLvGp");
  toolkit::ProgressBar& pointProgress = Child("pointProgress");
  toolkit::Text& pointValue = Child("pointValue");
  toolkit::Widget& recommendIcon = Child("recommendIcon");
  toolkit::Button& recommendButton = Child("recommendButton");
  toolkit::Button& cancelButton = Child("cancelButton");
  toolkit::Text& pointLabel = Child("pointLabel");
  UIResourceIcon& rewardIcon = Child("rewardIcon");
  toolkit::Text& rewardCoinLabel = Child("rewardCoinLabel");
  toolkit::Button& diamondDonateButton = Child("diamondDonateButton");
  toolkit::Button& resDonateButton = Child("resDonateButton");
  toolkit::Text& donateCdLabel = Child("donateCdLabel");
  toolkit::Text& donateLimitLabel = Child("donateLimitLabel");
  toolkit::Button& researchButton = Child("researchButton");
  toolkit::Text& levelLabel = Child("levelLabel");
  toolkit::Text& nextLevelLabel = Child("nextLevelLabel");
  toolkit::ProgressBar& queueProgress = Child("queueProgress");
  toolkit::Text& queueValue = Child("queueValue");
};

// The view works on the single technology named in its open parameters, and takes its widgets from
// UIUnionDonate through the base class.
class UnionDonateView : public BaseView<UIUnionDonate> {
 public:
  static constexpr ViewId kId = ViewId::UnionDonateView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Public, unlike the other drawing steps, so that code outside the view can start it with the
  // ratio it has received.
  void CritEffect(int critRatio);

 private:
  // The inherited constructors build the ViewArgs base first, and the initializer of tid runs
  // after that, so Read works on a complete base. Opened with {{kTid, "25000001"}}, tid becomes
  // "25000001".
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string tid = Read(kTid, std::string());
  };

  std::vector<DataType> DataInterests() const override {
    using enum DataType;
    // Three kinds of record feed this window. HandleDataChange is told which one changed, so it
    // can tell a new donation log from a changed technology.
    return {UNION_TECHNOLOGYS, USER, USER_DONATION_LOG};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;

  void SetRecommendButtons();
  void SetDonationLog();
  void RecoverCoutnDown();
  void TimeCountDown();
  void DonateResource();

  std::string _tid;
  // The same technology has two keys here, the string tid and this number. They differ in type and
  // aren't interchangeable; 0 stands until one is set.
  int64_t _technologyId = 0;
  Ptr<proto::UnionTechnology> dataUnionTech;
  // The pointee is const because this is a row of the configuration tables: the view may read it
  // but not write to it, unlike the record above.
  Ptr<const config::UnionTechnologyUpgrade> techNextUpgrade;
};

}  // namespace torvane::union_
