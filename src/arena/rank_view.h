// The arena's ranking, with each player's defence and profile, and the battle log, where each of
// the player's arena battles can be replayed.
//
//   OpenFull(ViewId::ArenaRankView, {{kConstellationId, id}});
//   OpenFull(ViewId::ArenaRecordView);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "arena/param_keys.h"
#include "base/params.h"
#include "base/ptr.h"
#include "proto/arena.h"
#include "proto/rank.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::arena {

// One row of the ranking, filled by ArenaRankView::RenderRow. The place is shown either by a page
// of rankState or by personRankTxt.
struct UIRankItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"arena", "RankItem"};
  using Component::Component;

  toolkit::Controller& rankState = Child("rankState");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Text& playerNameTxt = Child("playerNameTxt");
  toolkit::Button& defenceBtn = Child("defenceBtn");
  toolkit::Button& detailBtn = Child("detailBtn");
  toolkit::Text& personRankTxt = Child("personRankTxt");
};

struct UIArenaRank : toolkit::Window {
  static constexpr toolkit::Item kItem{"arena", "ArenaRank"};
  using Window::Window;

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::List& rankList = Child("rankList");
  toolkit::Text& highestRankTxt = Child("highestRankTxt");
  toolkit::Text& nowRankTxt = Child("nowRankTxt");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Widget& center = Child("center");
};

// Shows nothing of the ranking until the reply arrives: BeforeData only prepares the list and
// sends the request, and refresh does the rest.
class ArenaRankView : public BaseView<UIArenaRank> {
 public:
  static constexpr ViewId kId = ViewId::ArenaRankView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // Optional: without it the ranking works the same, but the defence windows opened from it mark
    // no favourites unless an empty id has a row.
    std::string constellationId = Read(kConstellationId, "");
  };

  void BeforeData() override;
  // Empty on purpose of the flow: the content depends on the reply, so refresh fills the window
  // from its callback.
  void SetData() override {}
  void GetRankListFunc();
  void refresh();
  void RenderRow(int index, UIRankItem& row);

  std::string constellationId_;
  // Null until the reply arrives. refresh and RenderRow dereference it unchecked, so neither may
  // run earlier.
  Ptr<proto::GetRankListResp> rankData_;
  // Reused for each defence window opened from a row; the click handler sets all its keys again
  // first.
  Params defenceDetailParam_;
};

// One battle of the log. The three controllers are set separately, since the result, the side and
// the change of rank vary on their own.
struct UIRecordItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"arena", "RecordItem"};
  using Component::Component;

  toolkit::Controller& rankChange = Child("rankChange");
  toolkit::Controller& isAttack = Child("isAttack");
  toolkit::Controller& isWin = Child("isWin");
  toolkit::Text& rankUpTxt = Child("rankUpTxt");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Button& detailBtn = Child("detailBtn");
  toolkit::Text& timeTxt = Child("timeTxt");
  // Also serves as state: the click handler records the report as read only while this is visible.
  toolkit::Widget& unreadTip = Child("unreadTip");
};

struct UIArenaRecord : toolkit::Window {
  static constexpr toolkit::Item kItem{"arena", "ArenaRecord"};
  using Window::Window;

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::List& recordList = Child("recordList");
  toolkit::Widget& center = Child("center");
};

class ArenaRecordView : public BaseView<UIArenaRecord> {
 public:
  static constexpr ViewId kId = ViewId::ArenaRecordView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  void BeforeData() override;
  void SetData() override {}
  // Settles the unread count, so the logs count as seen once the window closes, whether or not
  // their replays were opened.
  void OnClose() override;
  void RequestRecordInfo();
  void refreshRecord();
  void RenderRow(int index, UIRecordItem& row);

  // The unread count at opening, subtracted on closing.
  int initBattleLog_ = 0;
  Ptr<proto::GetBattleLogResp> recordData_;
  // Report ids opened from this window. They live as long as the view and only keep the unread
  // mark off redrawn rows.
  std::set<int64_t> readReports_;
};

}  // namespace torvane::arena
