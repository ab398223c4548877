// The dice board: a ring of 24 cells dressed with the stage's awards, a piece that hops around it
// by the number that the server rolled, the next stage after the last cell, and the walk back to
// the first stage when a stage's time runs out.
//
//   OpenFull(ViewId::RollDiceActivityView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/page_callbacks.h"
#include "config/indexes.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "core/param_keys.h"
#include "core/text_keys.h"
#include "data/client_records.h"
#include "proto/event_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// The members are references bound by their initializers: Child looks each one up by name while
// the object is being built. A name here must therefore match a child of the item, and a reference
// cannot be pointed elsewhere later. The other UI structs below follow the same pattern.
struct UIRollButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "RollButton"};
  using Button::Button;

  toolkit::Controller& state = Child("state");  // canroll canstop doing
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& num = Child("num");
  toolkit::Text& stoptitle = Child("stoptitle");
};

struct UIRollDiceChess : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "RollDiceChess"};
  using Component::Component;

  // Held as a plain Widget, unlike the field of the same name in UIRollDiceItem, so calls that
  // belong to UIThingIcon are not available through it.
  toolkit::Widget& thingIcon = Child("thingIcon");
  toolkit::Widget& chessIcon = Child("chessIcon");
};

// A cell of the ring: the start, a thing, or a multiple.
struct UIRollDiceItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "RollDiceItem"};
  using Button::Button;

  // From the cell before it.
  enum class Direction { left = 0, up = 1, right = 2, down = 3 };

  void Init(int cellIndex, Direction from);
  // Shows what the row gives, or the start.
  void RefreshToThing(Ptr<const config::MonopolyAward> row);

  // Positions on the ring start at 0, so -1 keeps a freshly built cell from being mistaken for the
  // start.
  int index = -1;
  Direction direction = Direction::down;
  bool isStart = false;
  bool isEnd = false;
  bool isThing = false;
  // Starts empty, and a cell can show the start instead of a row, so test it before reading
  // through it.
  Ptr<const config::MonopolyAward> monopolyAward;

  toolkit::Controller& select = Child("select");
  toolkit::Controller& type = Child("type");  // thing other
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& num = Child("num");
  toolkit::Loader& loader = Child("loader");
};

struct UIRollDiceLogItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "RollDiceLogItem"};
  using Component::Component;

  void Init(const RollDiceLog& entry);

  toolkit::Controller& isthing = Child("isthing");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Loader& iconLoader = Child("iconLoader");
  toolkit::RichText& detailTxt = Child("detailTxt");
};

struct UIRollDiceLog : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "RollDiceLog"};
  using Component::Component;

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::List& logList = Child("logList");
};

// The cells and the piece are not among these children; the view keeps them itself, in itemList
// and chess.
struct UIRollDice : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "RollDice"};
  using Window::Window;

  toolkit::Loader& background = Child("background");
  toolkit::RichText& timeLabel = Child("timeLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::RichText& titleLabel = Child("titleLabel");
  UIRollButton& rollBtn = Child("rollBtn");
  toolkit::RichText& getTip = Child("getTip");
  toolkit::Button& logBtn = Child("logBtn");
  toolkit::Text& stageTimeLabel = Child("stageTimeLabel");
  toolkit::Text& stageLabel = Child("stageLabel");
  toolkit::Button& addTimesBtn = Child("addTimesBtn");
  toolkit::Text& timesTip = Child("timesTip");
  UIThingIcon& diceIcon = Child("diceIcon");
  toolkit::Holder& holder = Child("holder");
  toolkit::Loader& diceLoader = Child("diceLoader");
  toolkit::Widget& startPosItem = Child("startPosItem");
  toolkit::Widget& center = Child("center");
};

// The number of a roll arrives later, through AfterRollDice, or RollDiceFailed is called instead;
// these are the RollDicePage half of the class. The walk is split into steps that take a cell
// position, so what must survive from one step to the next lives in fields, not in local
// variables.
class RollDiceActivityView : public BaseView<UIRollDice>, public RollDicePage {
 public:
  static constexpr ViewId kId = ViewId::RollDiceActivityView;

  void AfterRollDice(int number) override;
  void RollDiceFailed() override;

  // For the journeys: where the piece stands, and the cells by position (0 is the start).
  int ChessIndex() const { return chessIndex; }
  // Returns the member itself, not a copy: the reference is valid while the view lives, and later
  // changes to itemList show through it.
  const std::vector<Ref<UIRollDiceItem>>& Cells() const { return itemList; }
  // Covers both the walk after a roll and the walk back to the first stage, so either flag left
  // set keeps the board reported as moving.
  bool IsMoving() const { return isAfterRoll || isBackToFirstFloor; }

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void TimeProgress() override;
  void OnClose() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void SetCommonEvent(const Ptr<proto::CommonEvent>& instance);
  void UpdateCommonEvent();
  void InitAwardItems();
  void RefreshServerData();
  void RefreshData();
  void RefreshDiceCount();
  // Completion is reported through the callback, so work that needs the dressed cells belongs in
  // it and not after the call.
  void RefreshItemList(Action done);
  void CellShrunk(int position);
  void CellGrown(int position);

  void OnRollBtn();
  void OnBeginRollBtn();
  void OnEndRollBtn();
  void ShowDiceFace(int face);
  void ShowDiceModel(bool shown);
  void TumbleDice();

  void MoveToNext(int cell);
  void AfterRollDiceMoveOnce(int cell);
  void Land();
  void StageCompleted();
  void HopToStart();
  void AfterRollDiceEnd(bool completed);
  void BackToFirstFloor();
  void MoveToBack(int cell);
  void BackDone();
  void GetThingFly(UIRollDiceItem& cell);

  void OnClickCell(UIRollDiceItem& cell);
  void PopLog();
  // Taken by value, so the entry can be kept or moved from without touching the caller's copy.
  void AddLog(RollDiceLog entry);
  std::string StageName() const;
  // at() checks the range and throws for a bad position. That includes -1, the initial chessIndex,
  // which becomes a huge unsigned index. The Ref itself is not checked for null.
  toolkit::Widget& Cell(int position) const { return *itemList.at(position); }

  std::string activityId;
  int64_t eventId = 0;
  Ptr<const config::Event> cfgEvent;
  int endTime = 0;
  Ptr<proto::MonopolyLog> data;
  Ptr<const config::Monopoly> cfg;
  config::Rows<config::MonopolyAward> awardList;
  std::vector<Ref<UIRollDiceItem>> itemList;
  Ref<toolkit::Component> board;
  Ref<UIRollDiceChess> chess;
  Ref<engine::Node> diceModel;
  // -1 means that the piece has no cell yet; 0 would already be the start.
  int chessIndex = -1;
  int multipleOld = 1;
  bool isAfterRoll = false;
  bool isBackToFirstFloor = false;
  bool needBackAfterRoll = false;
  bool timepass = false;
  int stagEndTime = 0;
  // Of the roll that is being walked.
  int targetIndex = -1;
  // Describes the same roll as targetIndex, so set the two together; a value left from an earlier
  // roll would give the current walk the wrong ending.
  bool completedStage = false;
  Action afterDressing;
  int tumble_ = 0;

  // With itemSpaceX a cell takes 92 + 2 = 94 across, while itemHeight with itemSpaceY takes 92 +
  // 18 = 110 down, so horizontal and vertical steps are not interchangeable.
  static constexpr float itemWith = 92;
  static constexpr float itemHeight = 92;
  static constexpr float itemSpaceX = 2;
  static constexpr float itemSpaceY = 18;
  // Equals moveYStartTime plus moveYEndTime, 0.15 + 0.05 = 0.2; change the three together to keep
  // that sum.
  static constexpr float moveSpacetime = 0.2f;
  static constexpr float moveYStartTime = 0.15f;
  static constexpr float moveYEndTime = 0.05f;
  static constexpr float moveTLength = 35;
  // Half of moveSpacetime, 0.1 against 0.2.
  static constexpr float moveBacktime = 0.1f;
};

}  // namespace torvane::activity
