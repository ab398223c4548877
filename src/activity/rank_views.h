// The rankings of events: of kingdoms, alliances, lords and the alliance's own members, the
// strongest lord's ranking with each rank's award, the past rankings, and the rank awards.
//
//   OpenFull(ViewId::EventRankView, {{kEid, eid}, {kEventId, id}, {kRankType, "unit"},
//                                    {kRankListType, RankListType::PERSON_LIST}});
//
// Rankings come in rank order, row i being rank i + 1; the client never sorts them.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "activity/event_top_content.h"
#include "activity/param_keys.h"
#include "activity/text_views.h"
#include "config/tables/events.h"
#include "data/client_records.h"
#include "proto/rank.h"

namespace torvane::activity {

// "<eventId>_<list>_<allServer>": where a fetched ranking waits until the next login.
std::string RankCacheKey(int64_t eventId, RankListType type, bool allServer);

// The award rows of an event's ranking for the player's castle level: those of the highest start
// level that the castle reaches. `recorded` lets the level recorded for the event count instead.
config::Rows<config::EventRankAward> RankAwardRows(const std::string& rankAward, int64_t eventId,
                                                   const std::string& eid, bool recorded);

// "1:00:05" or "2d 03:04:05".
std::string DurationText(int64_t seconds);

// The members bind by reference as the item is constructed, after the Button base, so the child
// names must already exist in the item. A reference can't be pointed at another child later; Init
// changes only what the bound children show.
class UIEventRankItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"activity", "EventRankItem"};
  using Button::Button;

  void Init(int index, RankListType type, const EventRankInfo& ranks, bool isMine, int rows,
            const std::optional<std::string>& rankAdvance, const std::string& pointFormat);

  // Child takes only a name, and the declared reference type decides what the result is used as.
  // The compiler can't check the string, so a child renamed in the UI package has to be renamed
  // here too.
  toolkit::Controller& lineNumber = Child("lineNumber");  // highlight even odd
  toolkit::Controller& haveChange = Child("haveChange");
  toolkit::Controller& changeControl = Child("changeControl");  // up down none
  toolkit::RichText& rankLabel = Child("rankLabel");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::RichText& pointLabel = Child("pointLabel");
  toolkit::Widget& viewFlag = Child("viewFlag");
  toolkit::Widget& clickArea = Child("clickArea");
  toolkit::Text& changeLabel = Child("changeLabel");
};

// Holds only the bound children and no ranking data; that lives in EventRankView.
struct UIEventRank : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "EventRank"};
  using Window::Window;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Controller& haveChange = Child("haveChange");
  toolkit::Controller& changeControl = Child("changeControl");  // up down one
  // The spelling is part of the lookup key, so the string has to stay the same as the child's name
  // in the package.
  toolkit::Text& titlelLabel = Child("titlelLabel");
  UIEventTypeIcon& eventTypeIcon = Child("eventTypeIcon");
  toolkit::Text& rankLabel = Child("rankLabel");
  toolkit::Text& myRankLabel = Child("myRankLabel");
  toolkit::Text& myPointLabel = Child("myPointLabel");
  toolkit::Button& awardButton = Child("awardButton");
  toolkit::List& rankList = Child("rankList");
  toolkit::Text& changeLabel = Child("changeLabel");
  toolkit::Widget& rankChangeGp = Child("rankChangeGp");
  toolkit::Widget& center = Child("center");
};

// Asks for a ranked player's card by uid and name and opens it; a player who has changed since the
// ranking was drawn is told so. The reply goes to `owner` while it lives.
void OpenPlayerCard(Object* owner, int64_t uid, const std::string& name);

// Args reads the opening parameters, and the fields below hold what the view works with
// afterwards. ShowRanks takes a whole ranking, SetListData takes no arguments and so works from
// the fields, and the rows get their share through UIEventRankItem::Init.
class EventRankView : public BaseView<UIEventRank> {
 public:
  static constexpr ViewId kId = ViewId::EventRankView;

  // The numbers are written out, so reordering the names doesn't change their values.
  enum class RankInterfaceType { COMMON = 0, UNION_FEST = 1, REGIN_WORLD = 2 };

  void LoadUserInfoWithName(int64_t uid, const std::string& name);
  void LoadOtherUnionInfo(int64_t unionId);
  // An empty optional means there is no advance text at all, which is distinct from an empty
  // string. Init takes the same type, so the distinction reaches the row.
  std::optional<std::string> GetRankAdvance() const;

 private:
  // Each field is read by its initializer, in the order of declaration. The second argument of
  // Read is the value used when the opener leaves that parameter out, so an opener that gives no
  // list type gets the PERSON_LIST ranking.
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string eid = Read(kEid, "");
    int64_t eventId = Read(kEventId, 0);
    bool allServer = Read(kAllServer, false);
    std::string rankType = Read(kRankType, "");
    bool commonTitle = Read(kCommonTitle, false);
    RankListType rankListType = Read(kRankListType, RankListType::PERSON_LIST);
    // Declared last so that HandOn runs after every Read above it; add new parameters above this
    // line to keep that order.
    Params rest = HandOn();
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  // Takes the ranking as an argument rather than fetching it, so a ranking kept under RankCacheKey
  // and a fresh reply can be drawn by the same path.
  void ShowRanks(Ptr<EventRankInfo> ranks);
  void SetListData();
  std::string OwnPointText(int64_t point) const;

  std::string eid;
  int64_t eventId = 0;
  bool allServer = false;
  Ptr<proto::CommonEvent> commonEvent;
  RankInterfaceType interfaceType = RankInterfaceType::COMMON;
  RankListType rankListType = RankListType::PERSON_LIST;
  // Starts as "number" and is also a parameter of the row's Init, so the player's own points and
  // the rows can be written in one format.
  std::string pointFormat = "number";
  Ptr<EventRankInfo> eventRanks;
  // A row index, not a rank: rank 1 is index 0 and rank 5 is index 4. It starts at -1 because 0 is
  // already a real row.
  int myRankIndex = -1;
  std::optional<std::string> rankAdvance;
};

// The award rows.

class UIRankRewardItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "RankRewardItem"};
  using Component::Component;

  // The ids and the numbers arrive as two separate strings that belong together position by
  // position; a change to one needs the matching change to the other.
  void InitWithAward(int maxRank, int lastRank, const std::string& thingIds,
                     const std::string& numbers);

  toolkit::Controller& rank = Child("rank");  // 1 2 3 more
  toolkit::Text& goodRankLabel = Child("goodRankLabel");
  toolkit::Text& rankLabel = Child("rankLabel");
  toolkit::List& rewardList = Child("rewardList");

 private:
  // Kept in the item rather than in a local, so the things are still there after InitWithAward
  // returns, for as long as the row lives.
  std::vector<std::pair<std::string, int>> things_;
};

struct UIRankRewardActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "RankRewardActivity"};
  using Window::Window;

  toolkit::Text& activityNameLabel = Child("activityNameLabel");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Widget& center = Child("center");
};

// BeforeData is the only hook with work to do here, so both filling tiers_ and drawing the window
// start from it.
class RankAwardView : public BaseView<UIRankRewardActivity> {
 public:
  static constexpr ViewId kId = ViewId::RankAwardView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // Read without a fallback, unlike the eid of EventRankView, so the opener is expected to pass
    // it.
    std::string eid = Read(kEid);
    int64_t eventId = Read(kEventId, 0);
    std::string rankAward = Read(kRankAward, "");
    int32_t scrollIndex = Read(kScrollIndex, 0);
    bool allServer = Read(kAllServer, false);
    Params rest = HandOn();
  };

  void BeforeData() override;
  void SetData() override {}

  // A tier stores only its last rank, so where it begins has to come from its neighbour: with
  // maxRank 3 followed by maxRank 10, the second tier covers ranks 4 to 10. The order of tiers_
  // therefore matters.
  struct Tier {
    int maxRank;
    std::string thingIds;
    std::string numbers;
  };
  std::vector<Tier> tiers_;
};

// The strongest lord's ranking.

class UILordRankItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "LordRankItem"};
  using Component::Component;

  // The ranking and the award rows come as pointers, so a caller can pass null for either. The
  // item has no field for them: whatever must outlast the call has to be copied, as the awards are
  // into things_.
  void InitData(int index, const EventRankInfo* clashRanks, int myRank,
                const config::Rows<config::EventRankAward>* rankAwardList);

  toolkit::Controller& rankState = Child("rankState");  // 1 2 3 other
  toolkit::Controller& moreRewards = Child("moreRewards");
  toolkit::Controller& isMine = Child("isMine");
  toolkit::Text& rankTxt = Child("rankTxt");
  toolkit::Text& playerNameTxt = Child("playerNameTxt");
  toolkit::Text& playerPointTxt = Child("playerPointTxt");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& moreButton = Child("moreButton");

 private:
  std::vector<std::pair<std::string, int>> things_;
};

struct UILordEventRank : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "LordEventRank"};
  using Window::Window;

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Controller& hasPast = Child("hasPast");
  toolkit::Controller& myRankState = Child("myRankState");  // top bottom hide
  toolkit::Text& titlelLabel = Child("titlelLabel");
  toolkit::Text& myRankLabel = Child("myRankLabel");
  toolkit::Text& myPointLabel = Child("myPointLabel");
  toolkit::List& rankList = Child("rankList");
  // The same type as the rows of rankList, so InitData can fill the player's own row too; it sits
  // outside the list, and myRankState sets where it shows.
  UILordRankItem& myRankItem = Child("myRankItem");
  toolkit::Button& pastRankButton = Child("pastRankButton");
  toolkit::Widget& center = Child("center");
};

// Beside the current ranking, the view keeps the award rows for its items and the past rankings
// with their total, which are the values LordPastRankView reads when it opens.
class LordRankView : public BaseView<UILordEventRank> {
 public:
  static constexpr ViewId kId = ViewId::LordRankView;

  // Public, unlike the drawing steps, so that code outside the view, such as a row's button
  // handler, can call it.
  void CheckMoreAwards(int awardIndex);

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string eid = Read(kEid);
    int64_t eventId = Read(kEventId);
    // Not copied into a field of the view, unlike eid and eventId, so later code can't find it
    // there.
    bool allServer = Read(kAllServer, false);
    RankListType rankListType = Read(kRankListType, RankListType::PERSON_LIST);
    Params rest = HandOn();
  };

  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;

  void ShowRanks(Ptr<EventRankInfo> ranks);
  void SetListData();
  std::optional<config::Rows<config::EventRankAward>> GetRankAwardList() const;
  void _setMyRankItemState();

  std::string eid;
  int64_t eventId = 0;
  Ptr<proto::CommonEvent> commonEvent;
  Ptr<EventRankInfo> eventRanks;
  // A rank counted from 1, not an index like EventRankView's myRankIndex, so the starting 0 stands
  // for no rank. Rank 1 is row 0 of the list.
  int myRank = 0;
  // An empty optional, meaning no award list, differs from a list without rows. InitData takes a
  // pointer, so the first case can be passed on as null.
  std::optional<config::Rows<config::EventRankAward>> rankAwardList;
  std::vector<proto::PreviousRank> previousRankList;
  int totalNumber = 0;
};

struct UILordPastRankSubItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "LordPastRankSubItem"};
  using Component::Component;

  toolkit::Controller& even = Child("even");
  toolkit::Controller& rankState = Child("rankState");
  toolkit::Text& personRankTxt = Child("personRankTxt");
  toolkit::Text& nameTxt = Child("nameTxt");
};

struct UILordPastRankItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "LordPastRankItem"};
  using Component::Component;

  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::List& rankList = Child("rankList");
};

struct UILordPastRank : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "LordPastRank"};
  using Window::Window;

  toolkit::List& rankList = Child("rankList");
  toolkit::Button& leftArrow = Child("leftArrow");
  toolkit::Button& rightArrow = Child("rightArrow");
  toolkit::Widget& center = Child("center");
};

// Opens with the past rankings its opener already holds, and DoRequestRankData asks for more by
// index. The arrows and the pull at the list's end are the ways to move through them.
class LordPastRankView : public BaseView<UILordPastRank> {
 public:
  static constexpr ViewId kId = ViewId::LordPastRankView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string eid = Read(kEid);
    // Passed apart from the list because previousRanks may hold only part of the total; the list's
    // size alone can't tell whether more remain.
    int32_t totalNumber = Read(kTotalNumber, 0);
    std::vector<proto::PreviousRank> previousRanks = Read(kPreviousRanks, {});
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void DoRequestRankData(int index);
  void OnPullUpToRefresh();
  void SetRankDatas();
  void SetArrows();

  std::string eid;
  std::vector<proto::PreviousRank> previousRankList;
  int totalNumber = 0;
  // Both indexes start at 0, the first past ranking, and are kept apart so that the place shown
  // and the place to go on from can differ.
  int startIndex = 0;
  int nextIndex = 0;
};

}  // namespace torvane::activity
