// The prison: a slot for each cell the prison's level gives, the captured lords in them with the
// countdowns of their states, the cells that the next level unlocks, and the attack boost that a
// prison at its top level draws from its highest prisoner. A captive opens his detail.
//
//   OpenFull(ViewId::PrisonerView);
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>

#include "proto/military_records.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::kingdom {

class UIPrisonerItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"kingdom", "PrisonerItem"};
  using Button::Button;

  void InitWithData(Ptr<proto::Prisoner> prisoner);
  void SetUserInfo(const proto::UserInfo& card);
  void TimeProgress();

  Ptr<proto::Prisoner> record;
  int64_t prisonerUid = 0;

  toolkit::Controller& stateShow = Child("stateShow");
  UIPlayerIcon& userIcon = Child("userIcon");
  toolkit::ProgressBar& timePb = Child("timePb");
  toolkit::Text& level = Child("level");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Text& stateLabel = Child("stateLabel");
  toolkit::Widget& nameBack = Child("nameBack");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Text& unlockLabel = Child("unlockLabel");
  toolkit::Transition& alternate = Child("alternate");
};

struct UIPrisoner : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "Prisoner"};
  using Window::Window;

  toolkit::Controller& buffActive = Child("buffActive");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Text& prisonerLabel = Child("prisonerLabel");
  toolkit::Text& boostLabel = Child("boostLabel");
  toolkit::Text& maxLvLabel = Child("maxLvLabel");
  toolkit::Widget& noPrisonGroup = Child("noPrisonGroup");
  toolkit::Text& noPrisonTip = Child("noPrisonTip");
  toolkit::List& prisonerList = Child("prisonerList");
  toolkit::Widget& center = Child("center");
};

class PrisonerView : public BaseView<UIPrisoner> {
 public:
  static constexpr ViewId kId = ViewId::PrisonerView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void TimeProgress() override;

  int Limit() const { return limit_; }
  int NextLimit() const { return nextLimit_; }
  // The highest level among the cards of the prisoners; 0 while none is known.
  int FindPrisonMaxLevel() const;

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::PRISONERS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void SetPrisonerLimit();
  void RenderPrisonListItem(int index, UIPrisonerItem& item);
  void LoadUsersInfo();
  void SetListUsersInfos(const std::vector<Ptr<proto::UserInfo>>& cards);
  void SetBoostInfo();

  int limit_ = 0;
  int nextLimit_ = 0;
  int nextLevel_ = 0;
  int topLevel_ = 0;
  bool boostActive_ = false;
  std::map<int64_t, Ptr<proto::UserInfo>> cards_;
};

}  // namespace torvane::kingdom
