// The alliance festival: the alliance's points and stage, the quests of its shared pool and the
// member's own, the leagues, and after the end the result and the claim of the tier awards.
//
//   OpenFull(ViewId::UnionMobilizeView, {{kEid, eid}, {kEventId, id}, {kClaimAward, marked}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "activity/festival/festival_items.h"
#include "config/indexes.h"
#include "config/tables/events.h"
#include "config/tables/union_fest.h"
#include "core/param_keys.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"

namespace torvane::activity {

// Only binds the children by name. What is shown is decided by the controllers, and the view reads
// some of them back as its state, so their page names are part of the logic.
struct UIUnionMobilizeActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "UnionMobilizeActivity"};
  using Window::Window;

  toolkit::Controller& isEnd = Child("isEnd");
  toolkit::Controller& state = Child("state");  // process notJoin result
  // Takes none, choose, prepare, preStart, preStartInNone, start, startClaim, startFail and
  // joinAfterStart. The tick, the list clicks and the give-up button test it, so a renamed page
  // has to be changed there too.
  toolkit::Controller& processState = Child("processState");
  toolkit::Controller& resultState = Child("resultState");  // none claim claimed
  // Selected with a bool and tested as "true" in _setExtraButton.
  toolkit::Controller& topJoinState = Child("topJoinState");
  UIEventTypeIcon& stageIcon = Child("stageIcon");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Widget& memberArea = Child("memberArea");
  toolkit::Text& joinMemberLabel = Child("joinMemberLabel");
  toolkit::Text& currStageLabel = Child("currStageLabel");
  toolkit::Text& curPointLabel = Child("curPointLabel");
  toolkit::Text& stagePointLabel = Child("stagePointLabel");
  toolkit::Text& needPointLabel = Child("needPointLabel");
  toolkit::ProgressBar& pointPb = Child("pointPb");
  toolkit::Button& stageRewardBtn = Child("stageRewardBtn");
  toolkit::Widget& topPlusFlag = Child("topPlusFlag");
  toolkit::Widget& resultPlusFlag = Child("resultPlusFlag");
  toolkit::Button& worldRankBtn = Child("worldRankBtn");
  toolkit::Button& rankButton = Child("rankButton");
  toolkit::RichText& resultLabel = Child("resultLabel");
  toolkit::Button& devotionButton = Child("devotionButton");
  toolkit::Button& extraButton = Child("extraButton");
  toolkit::Widget& claimExtraFlag = Child("claimExtraFlag");
  toolkit::Widget& finishExtraFlag = Child("finishExtraFlag");
  toolkit::List& taskList = Child("taskList");
  toolkit::Text& conditionLabel = Child("conditionLabel");
  toolkit::List& stageList = Child("stageList");
  toolkit::Widget& stageMark = Child("stageMark");
  // Holds the league's mark over the frame of `stageMark`.
  toolkit::Holder& stageMarkHolder = Child("stageMarkHolder");
  toolkit::RichText& attemptTimesLabel = Child("attemptTimesLabel");
  toolkit::Button& addTimesButton = Child("addTimesButton");
  toolkit::Widget& chooseTipTxt = Child("chooseTipTxt");
  // Moved at run time to the height of the prompt or of the start button, whichever it replaces.
  toolkit::Widget& noAttempTipTxt = Child("noAttempTipTxt");
  UIFestQuestIcon& taskIcon = Child("taskIcon");
  UIFestQuestIcon& taskSmallIcon = Child("taskSmallIcon");
  toolkit::Text& taskDescLabel = Child("taskDescLabel");
  toolkit::Text& pointLabel = Child("pointLabel");
  toolkit::Text& completeTimesLabel = Child("completeTimesLabel");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::ProgressBar& processPb = Child("processPb");
  toolkit::Text& preparelfLabel = Child("preparelfLabel");
  toolkit::Button& startButton = Child("startButton");
  toolkit::Button& giveUpButton = Child("giveUpButton");
  toolkit::Button& claimPointButton = Child("claimPointButton");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Text& claimTimeLabel = Child("claimTimeLabel");
};

// BeforeData must have run before any other step, since it sets the ids and the league list.
// SetData then finds the event, and AfterData draws or first asks for the member's record.
class UnionMobilizeView : public BaseView<UIUnionMobilizeActivity> {
 public:
  static constexpr ViewId kId = ViewId::UnionMobilizeView;

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  // The same method serves a later change of the event record, so the first load and a refresh
  // can't drift apart.
  void SetData() override { _setEventState(); }
  void AfterData() override;
  void Handle() override;
  void TimeProgress() override;
  void BeforeClose() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void RefreshState();
  void RefreshCommonEvent();
  void _initStageMarkWithModel();
  void _setEventState();
  void _setEventGauntlet();
  void _checkState();
  void _setCondition(bool castleTooLow, bool allianceOut);
  void _setExtraButton();
  void OnClickTask(int index);
  void _setRightQuestContent();
  // Includes the attempt that can still be bought, so it can be 1 while the page shows 0.
  int _leftAttempTimes() const;
  void _setMyQuest();
  // Does nothing while _questEndTime is 0. Once the time is up it hands over to _setMyQuest, which
  // settles the outcome.
  void _setMyQuestLeftTime();
  void _setOtherSelectQuest();
  void _setQuestPrepareCd();
  void PlaceStageMark(int index);
  void StageTip(const config::UnionFestGauntlet& gauntlet, toolkit::Widget& at, bool beside);
  void Start();
  void OpenRank(bool allServer);
  Params EventBag() const;

  std::string _eid;
  int64_t _eventId = 0;
  // The claimable state as the opener saw it; BeforeClose compares it with the state at closing.
  bool _initAwardState = false;
  Ptr<const config::Event> _cfgEvent;
  bool _allServer = false;
  Ptr<proto::CommonEvent> _commonEvnet;
  bool _eventIsEnd = false;
  // Stays 0 until the event has been found, and TimeProgress does nothing before that.
  int _stateEndTime = 0;
  bool awardPlusFlag = false;
  // Used as a key into the league table, so it must be set by _setEventGauntlet before attempts or
  // tiers are read.
  std::string _eventGauntlet;
  // Sorted by id and in step with the strip: entry i is the league of item i.
  config::Rows<config::UnionFestGauntlet> cfgFestGauntletList;
  // Survives a redraw, so the same row is chosen again. It goes back to 0 when a quest is taken.
  int _selectIndex = 0;
  std::string _selectQid;
  // 0 stands for the member's own row; anything else is looked up in the pool together with
  // _selectQid.
  int64_t _selectQuestId = 0;
  // The quest held at the last draw. Comparing it with the current one shows that a quest has just
  // been taken.
  std::string _myQid;
  bool keepLocaleScrollY = false;
  // 0 means that no countdown is running; the same holds for _questPrepareEndTime.
  int _questEndTime = 0;
  // The full length of the running quest, needed beside its end to work out how far the bar has
  // come.
  int _questTotalTime = 0;
  int _questPrepareEndTime = 0;
  // Null if the prefab couldn't be had, so each use tests it first. The holder is given only a raw
  // pointer to it.
  Ref<engine::Node> _stageMarkModel;
};

}  // namespace torvane::activity
