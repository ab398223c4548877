// Sweeping passed stages: the list of every stage that can be swept, with what a sweep brings and
// its buttons, over the energy bar; and what each sweep of a reply brought.
//
//   OpenFull(ViewId::MopUpEnterView);
//   OpenFull(ViewId::MopUpResultView, {{kMultiThingInfo, reply.multiThingInfos},
//                                      {kMopUpStageId, stageId}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/indexes.h"
#include "config/tables/challenge.h"
#include "config/tables/items.h"
#include "proto/common.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::war {

// A row of the stage list. Its references are bound once, at construction, by the child names in
// the "main" package's item, so a name changed on one side must change on the other.
struct UIMopUpEnterItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "MopUpEnterItem"};
  using Component::Component;

  // Fills the row from the stage but sets no click handlers; RenderItem adds those afterwards,
  // since they need the view.
  void Init(Ptr<const config::ChallengeStage> stage);
  // This and RefreshTenBtn dereference cfg, so Init must have run first.
  void RefreshLeftTimes();
  void RefreshTenBtn();

  Ptr<const config::ChallengeStage> cfg;
  // The rewards other than experience and hero soul, in the order of the merged pack. A cell's
  // index in rewardsList is an index into this vector.
  std::vector<Ptr<const config::TreasurePack>> rewardPackList;

  toolkit::Controller& IsOpen = Child("IsOpen");
  toolkit::List& rewardsList = Child("rewardsList");
  UIResourceIcon& expIcon = Child("expIcon");
  toolkit::Text& expLabel = Child("expLabel");
  UIResourceIcon& heroSoulIcon = Child("heroSoulIcon");
  toolkit::Text& heroSoulLabel = Child("heroSoulLabel");
  toolkit::Text& stageNameLabel = Child("stageNameLabel");
  toolkit::Text& leftTimesLabel = Child("leftTimesLabel");
  toolkit::Button& mopUpButton1 = Child("mopUpButton1");
  toolkit::Button& mopUpButton10 = Child("mopUpButton10");
};

struct UIMopUpEnter : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "MopUpEnter"};
  using Window::Window;

  toolkit::Loader& banner = Child("banner");
  toolkit::List& mopUpList = Child("mopUpList");
  toolkit::ProgressBar& energyPb = Child("energyPb");
  UIResourceIcon& energyIcon = Child("energyIcon");
  toolkit::Widget& energyArea = Child("energyArea");
  toolkit::Widget& center = Child("center");
};

// The stage list over the energy bar. BeforeData loads the stages and then builds the rows, and a
// resource change leads through HandleDataChange to Refresh.
class MopUpEnterView : public BaseView<UIMopUpEnter> {
 public:
  static constexpr ViewId kId = ViewId::MopUpEnterView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void OnClickEnergyIcon();

 private:
  void BeforeData() override;
  // Nothing is left to do here, as BeforeData has already filled the screen.
  void SetData() override {}
  void Handle() override;
  void TimeProgress() override;
  // One kind of data is asked for, which is why HandleDataChange does not look at its argument.
  std::vector<DataType> DataInterests() const override { return {DataType::USER_RESOURCE}; }
  void HandleDataChange(DataType type) override;
  void Refresh();
  void RenderItem(int index, UIMopUpEnterItem& item);

  // Set in BeforeData and not changed afterwards. The list's number of items is taken from its
  // size, so a change to it would need SetNumItems again.
  config::Rows<config::ChallengeStage> stages_;
};

struct UIMopUpResultItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "MopUpResultItem"};
  using Component::Component;

  // False for a sweep that the server described with fewer than two things.
  bool Init(int index, const Ptr<proto::MultiThingInfo>& info);

  // What Init sorted out of the sweep besides experience and hero soul; the entries point to the
  // reply's things, null ones left out.
  std::vector<Ptr<proto::ThingInfo>> rewardPackList;

  toolkit::List& rewardsList = Child("rewardsList");
  toolkit::Text& timesLabel = Child("timesLabel");
  UIResourceIcon& expIcon = Child("expIcon");
  toolkit::Text& expLabel = Child("expLabel");
  UIResourceIcon& heroSoulIcon = Child("heroSoulIcon");
  toolkit::Text& heroSoulLabel = Child("heroSoulLabel");
};

struct UIMopUpResult : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "MopUpResult"};
  using Window::Window;

  toolkit::List& mopUpList = Child("mopUpList");
  toolkit::Widget& center = Child("center");
};

// Shows one reply as it was passed in: BeforeData moves the infos and the stage id out of the
// arguments and builds the rows from them.
class MopUpResultView : public BaseView<UIMopUpResult> {
 public:
  static constexpr ViewId kId = ViewId::MopUpResultView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  const std::string& stageId() const { return stageId_; }

 private:
  void BeforeData() override;
  void SetData() override {}

  // The row function indexes this without a check while it fills a row, so it must not shrink
  // while the list is shown.
  std::vector<Ptr<proto::MultiThingInfo>> infos_;
  std::string stageId_;
};

}  // namespace torvane::war
