// The daily sign-in: a reward each server day through the days of a round, chests for the days
// signed in the round, and, once a round is done, the first day of the next one on the day after.
//
//   OpenFull(ViewId::DailyRewardNewView);  // the nobility's daily gift under kNobilityAwards
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "activity/page_callbacks.h"
#include "config/indexes.h"
#include "config/tables/event_games.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "proto/common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// A chest of the bar of days signed.
struct UIPuzzleChest : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "PuzzleChest"};
  using Button::Button;

  toolkit::Controller& state = Child("state");  // unFinish claimAvailable claimed
  toolkit::Text& processLabel = Child("processLabel");
  toolkit::Widget& box = Child("box");
};

struct UIPuzzleChestProgress : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "PuzzleChestProgress"};
  using Component::Component;

  toolkit::Image& progressBar = Child("progressBar");
};

struct UIDailyRewardNewItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "DailyRewardNewItem"};
  using Button::Button;

  // Draws day `index` + 1 of the shown round.
  void InitData(int index, const config::SignRoundAward& row, bool signable, bool newTurn);
  bool ItemCanSign() const { return signState.Is("canSign"); }

  std::string tid;

  toolkit::Controller& signState = Child("signState");  // signed canSign willSign
  toolkit::Controller& fontState = Child("fontState");  // blue yellow
  toolkit::Controller& vorlemode = Child("vorlemode");  // yes no
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  toolkit::Text& dayNum = Child("dayNum");
  toolkit::Text& num = Child("num");
  toolkit::Image& rightImage = Child("rightImage");

 private:
  Ref<engine::Tween> _tweener;
  Ref<engine::Node> wrapper;
};

struct UIDailyRewardNew : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "DailyRewardNew"};
  using Window::Window;

  toolkit::Controller& claimState = Child("claimState");                // before after
  toolkit::Controller& extraAwardControl = Child("extraAwardControl");  // no yes
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Text& claimedTip = Child("claimedTip");
  toolkit::Holder& npcHolder = Child("npcHolder");
  toolkit::Button& claimButton = Child("claimButton");
  UIPuzzleChestProgress& signProgress = Child("signProgress");
  toolkit::Widget& cumlativeGp = Child("cumlativeGp");
  toolkit::Widget& center = Child("center");
};

// A day of the simple sign-in page; the seventh is drawn large.
struct UIDailyRewardItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "DailyRewardItem"};
  using Button::Button;

  void InitData(int index, const config::SignRoundAward& row, bool signable, bool newTurn);

  std::string tid;

  toolkit::Controller& signState = Child("signState");  // signed canSign willSign
  toolkit::Controller& sizeState = Child("sizeState");  // big normal
  toolkit::Controller& fontState = Child("fontState");  // blue purple yellow
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  toolkit::Text& dayNum = Child("dayNum");
  toolkit::Text& num = Child("num");
  toolkit::Image& rightImage = Child("rightImage");

 private:
  Ref<engine::Tween> _tweener;
  Ref<engine::Node> wrapper;
};

struct UIDailyReward : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "DailyReward"};
  using Window::Window;

  toolkit::Controller& claimState = Child("claimState");  // before after
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Text& claimedTip = Child("claimedTip");
  toolkit::Holder& npcHolder = Child("npcHolder");
  toolkit::Widget& center = Child("center");
};

// Where the bar of days signed stands, in pixels of a bar `width` long, with chests at the given
// day counts, each taking 54 pixels of the bar.
float SignBarValue(float width, const std::vector<int>& chestDays, int days);

class DailyRewardNewView : public BaseView<UIDailyRewardNew>, public SignInPage {
 public:
  static constexpr ViewId kId = ViewId::DailyRewardNewView;

  // After a sign: the round is the player's own again, and the list scrolls to the day signed.
  void RefreshData() override;

  static bool _cumulativeAwardIsClaimed(std::string_view claimed, int position);
  // The page shows the next round before its first day is signed.
  static inline bool newTurn = false;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::vector<proto::ThingInfo> nobilityAwards = Read(kNobilityAwards, {});
  };

  void BeforeData() override;
  void SetData() override { InitListData(); }
  void TimeProgress() override;
  void OnClose() override;
  std::vector<DataType> DataInterests() const override { return {DataType::USER_PERSONAL_DATA}; }

  void InitListData();
  void LoadRound(const std::string& round);
  void InitCumulativeAwards();
  void OnDayTapped(UIDailyRewardNewItem& item);

  std::optional<config::Rows<config::SignRoundAward>> rewardList;
  config::Rows<config::SignRoundCumulativeAward> cumulativeRewardList;
  bool signedToday = false;
  bool isfirstshow = true;
  bool isScrollTween = false;
  std::optional<std::vector<proto::ThingInfo>> _nobilityAwards;
  // The server day of the last rebuild: the next day's sign opens at its midnight.
  std::string day_;
};

// The sign-in's days alone.
class DailyRewardView : public BaseView<UIDailyReward> {
 public:
  static constexpr ViewId kId = ViewId::DailyRewardView;

  static inline bool newTurn = false;

 private:
  void BeforeData() override;
  void SetData() override { InitListData(); }
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override { return {DataType::USER_PERSONAL_DATA}; }

  void InitListData();

  std::optional<config::Rows<config::SignRoundAward>> rewardList;
  bool signedToday = false;
  std::string day_;
};

}  // namespace torvane::activity
