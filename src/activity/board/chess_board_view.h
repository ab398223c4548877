// The chess board: 16 pieces, each the award of one target; eight chests that open when their four
// pieces are claimed, and a big chest for all of them. A piece's window shows its target and
// claims it.
//
//   OpenFull(ViewId::ChessBoardActivityView, {{kEid, eid}, {kEventId, id}});
//   OpenWindow(ViewId::ChessBoardChessView, {{kEid, eid}, {kEventId, id}, {kAward, piece}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "activity/event_countdown.h"
#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "activity/page_callbacks.h"
#include "config/indexes.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "core/param_keys.h"
#include "rules/activity_common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"

namespace torvane::activity {

// The piece that a window shows.
inline constexpr ParamKey<Ptr<CustomTargetAward>> kAward{"award"};

class ChessBoardActivityView;

// A piece of the board, with its number.
struct UIChessBoardPuzzleItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "ChessBoardPuzzleItem"};
  using Button::Button;

  void SetData(int index, const CustomTargetAward& award, ChessBoardActivityView& page);

  int Index = -1;
  CustomTargetAward ItemData;
  Ref<ChessBoardActivityView> View;

  toolkit::Controller& state = Child("state");  // hasget canget cantget
};

// A chest of four pieces.
struct UIChessBoardPuzzleChest : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "ChessBoardPuzzleChest"};
  using Button::Button;

  void SetData(int index, bool claimed, Ptr<const config::EventTargetGroupChestAward> row,
               ChessBoardActivityView& page);

  int Index = -1;
  bool HasGet = false;
  bool IsCanGet = true;
  bool IsList2 = false;
  Ptr<const config::EventTargetGroupChestAward> Cfg;
  config::Rows<config::TreasurePack> RewardCfg;
  std::vector<int> needIdList;
  Ref<ChessBoardActivityView> View;

  toolkit::Controller& state = Child("state");  // hasget canget cantget
  toolkit::Widget& box = Child("box");

 private:
  void OnTap();
};

struct UIChessBoardActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "ChessBoardActivity"};
  using Window::Window;

  toolkit::Controller& hasBeenGet = Child("hasBeenGet");
  toolkit::Loader& background = Child("background");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Loader& chessBg = Child("chessBg");
  toolkit::List& puzzleList = Child("puzzleList");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Widget& redPoint = Child("redPoint");
  toolkit::RichText& timeLabel = Child("timeLabel");
  toolkit::Widget& timeGp = Child("timeGp");
  toolkit::List& rewardList1 = Child("rewardList1");
  toolkit::List& rewardList2 = Child("rewardList2");
  toolkit::Widget& highLight = Child("highLight");
  toolkit::Widget& center = Child("center");
};

class ChessBoardActivityView : public BaseView<UIChessBoardActivity>, public ChessBoardPage {
 public:
  static constexpr ViewId kId = ViewId::ChessBoardActivityView;

  void GetThingFly(const Params& sent) override;
  void SendMessageGetReward(int chestIndex);
  void OnClickChess(UIChessBoardPuzzleItem& piece);

  std::string eid;
  int64_t eventId = 0;
  std::map<int, CustomTargetAward> targetAwardDic;
  std::vector<int> chestHasGetIndexList;
  config::Rows<config::EventTargetGroupChestAward> chestCfgList;
  bool isAllChessGet = false;
  bool isBigChestGet = false;

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override;

  void ClaimBigChest();
  Ptr<const config::EventTargetGroupChestAward> Chest(int index) const;

  Ptr<const config::Event> cfgEvent;
  Ptr<proto::CommonEvent> commonEvent;
  EventCountdown countdown;
  config::Rows<config::TreasurePack> bigRewardCfg;
};

struct UIChessBoardChess : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "ChessBoardChess"};
  using Window::Window;

  toolkit::Controller& state = Child("state");  // hasget canget goto cantget
  toolkit::RichText& challenge = Child("challenge");
  toolkit::ProgressBar& processBar = Child("processBar");
  toolkit::Text& value = Child("value");
  toolkit::Text& tip = Child("tip");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& getBtn = Child("getBtn");
};

// The window of one piece: its target, how far the player has come, and its rewards.
class ChessBoardChessView : public BaseView<UIChessBoardChess>, public ChessPiecePage {
 public:
  static constexpr ViewId kId = ViewId::ChessBoardChessView;

  void GetThingFly(const Params& sent) override;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string eid = Read(kEid);
    int64_t eventId = Read(kEventId);
    Ptr<CustomTargetAward> award = Read(kAward, nullptr);
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;

  void OnGet();
  void fly(toolkit::Widget& cell, const std::string& thingId);

  std::string eid;
  int64_t eventId = 0;
  int ruleId = 0;
  std::string awardId;
  Ptr<const config::EventTargetAward> confAward;
  std::map<std::string, int> thingsDict;
  std::vector<std::string> thingIdList;
  bool opened_ = false;
};

}  // namespace torvane::activity
