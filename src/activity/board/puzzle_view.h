// The puzzle collection: the kinds of pieces and how many of each are held, up to four chests for
// holding enough kinds, and the award for holding every kind, which can be taken again.
//
//   OpenFull(ViewId::PuzzleActivityView, {{kEid, eid}, {kEventId, id}, {kClaimAward, marked}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_countdown.h"
#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "activity/sign_in_view.h"
#include "config/indexes.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "core/param_keys.h"
#include "core/text_keys.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"

namespace torvane::activity {

struct UIPuzzleActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "PuzzleActivity"};
  using Window::Window;

  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::List& puzzleList = Child("puzzleList");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::RichText& timeLabel = Child("timeLabel");
  toolkit::Widget& timeGp = Child("timeGp");
  toolkit::Widget& markTip = Child("markTip");
  UIPuzzleChestProgress& puzzleProgress = Child("puzzleProgress");
  toolkit::RichText& collectLabel = Child("collectLabel");
  toolkit::Widget& center = Child("center");
};

class PuzzleActivityView : public BaseView<UIPuzzleActivity> {
 public:
  static constexpr ViewId kId = ViewId::PuzzleActivityView;

  // For the journeys: the chests shown.
  std::vector<UIPuzzleChest*> Chests() const;

 private:
  using Args = EventPageArgs;

  // What a shown chest keeps.
  struct Chest {
    int kindNumber = 0;
    std::vector<proto::ThingInfo> things;
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  void BeforeClose() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void _initChestProgress();
  void RefreshAward();
  void RefreshClaimState();
  void RefreshChestProgress();
  void RefreshButtonState();
  void RefreshAwardLog();
  int _collectedNumber() const;
  bool _partChestStateIsClaimed() const;
  bool _waitToClaimKindAward() const;
  void OnChest(int index);
  UIPuzzleChest* ChestAt(int index) const;

  std::string _eid;
  int64_t _eventId = 0;
  bool _initAwardState = false;
  Ptr<proto::CommonEvent> _commonEvent;
  Ptr<const config::Event> _cfgEvent;
  config::Rows<config::CompletePuzzle> completePuzzleList;
  config::Rows<config::CompletePuzzleAward> puzzleAwardList;
  config::Rows<config::CumulativePuzzleAward> partPuzzleAwardList;
  int chestCount = 0;
  std::vector<Chest> chests;
  EventCountdown countdown;
  // The completion award's things now shown.
  std::vector<std::pair<std::string, int>> rewards;
};

}  // namespace torvane::activity
