// The kingdom clash: the event's page with the matched kingdoms and the result, and the ranking
// of the clash's leaders, each row leading to the full ranking of its kind.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "activity/param_keys.h"
#include "activity/text_views.h"
#include "data/client_records.h"

namespace torvane::activity {

// A child's place and turn in its parent, as the lucky wheel lays out its slots.
struct ItemPosInfo {
  // Declaring this constructor takes away the default one, so a position cannot exist with unset
  // coordinates. Inside x(x) the first name is the field and the second the parameter.
  ItemPosInfo(float x, float y, float rotate) : x(x), y(y), rotate(rotate) {}

  float x;
  float y;
  float rotate;
};

class UIKingdomWarItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"activity", "KingdomWarItem"};
  using Label::Label;

  // Any kingdom other than the user's own is marked as an enemy, which also chooses its icon.
  void Init(const std::string& kingdom);

  toolkit::Controller& isEnemy = Child("isEnemy");
  toolkit::Loader& kingdomIcon = Child("kingdomIcon");
};

class UIKingdomWarContent : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "KingdomWarContent"};
  using Component::Component;

  // Nothing without a list; four kingdoms at most.
  void Init(const std::optional<std::vector<std::string>>& kingdoms);
  // Called at the end of Init, after the names are set, so calling it separately is needed only if
  // the tips have to be bound again.
  void _clickHandler();

  toolkit::Controller& state = Child("state");  // win lose none
  // Its pages are named after the number of kingdoms, "2" for two.
  toolkit::Controller& sideNumber = Child("sideNumber");
  toolkit::Widget& winDiamondMine = Child("winDiamondMine");
  toolkit::Text& winDiamondName = Child("winDiamondName");
  toolkit::Widget& loseDiamondMine = Child("loseDiamondMine");
  toolkit::Text& loseDiamondName = Child("loseDiamondName");
};

struct UIKingdomWarActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "KingdomWarActivity"};
  using Window::Window;

  // More than decoration: _initContent reads this controller back to decide between a result and a
  // running clash.
  toolkit::Controller& isEnd = Child("isEnd");
  // Selected after the end only; before that it keeps the layout's page.
  toolkit::Controller& isWin = Child("isWin");
  toolkit::Text& activityNameLabel = Child("activityNameLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& goMapButton = Child("goMapButton");
  toolkit::Text& desclabel = Child("desclabel");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Button& resultButton = Child("resultButton");
  UIKingdomWarContent& warContent = Child("warContent");
  toolkit::List& originList = Child("originList");
  toolkit::Widget& center = Child("center");
};

class KingdomActivityView : public BaseView<UIKingdomWarActivity> {
 public:
  static constexpr ViewId kId = ViewId::KingdomActivityView;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override { return {DataType::COMMON_EVENTS}; }
  // The page follows its instance at once, not in the next frame.
  void HandleDataChange(DataType) override { SetData(); }

  // Draws from the cache alone and sends nothing, so it can be called both directly and from a
  // reply.
  void _initContent();

  std::string eid;
  // The eid picks the configured event and this id one instance of it; looking up the instance
  // takes both.
  int64_t eventId = 0;
  // Replaced at each SetData and null when the instance is not there, so TimeProgress checks it at
  // every tick. cfgEvent is read just once, in BeforeData.
  Ptr<proto::CommonEvent> commonEvent;
  Ptr<const config::Event> cfgEvent;
};

class UIKingdomRankItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"activity", "KingdomRankItem"};
  using Button::Button;

  // The data may be null, which leaves the row empty, but its kind is still set.
  void Init(const std::string& type, const Ptr<KingdomClashRankInfo>& rankData);
  // The controller is the only record of whether a leader is shown, so the answer holds once Init
  // has run.
  bool HaveRank() const { return isEmpty.Is("false"); }

  std::string rankType;
  // Set by Init together with rankType, also for an empty row; a click passes both to the full
  // ranking.
  RankListType rankListType = RankListType::KINGDOM_LIST;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Text& pointLabel = Child("pointLabel");
};

struct UIKingdomWarRank : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "KingdomWarRank"};
  using Window::Window;

  // The layout has to start on "clash", because SetData begins with the clash's leaders without
  // selecting a page.
  toolkit::Controller& rankType = Child("rankType");  // clash all
  toolkit::Text& actTimeLabel = Child("actTimeLabel");
  toolkit::Button& rankTypeBtn = Child("rankTypeBtn");
  toolkit::List& rankList = Child("rankList");
  toolkit::Widget& center = Child("center");
};

class KingdomRankView : public BaseView<UIKingdomWarRank> {
 public:
  static constexpr ViewId kId = ViewId::KingdomRankView;

 private:
  struct Args : EventArgs {
    using EventArgs::EventArgs;
    // Initialised after the EventArgs base is built, so the event's ids are already read when
    // HandOn runs. The inherited constructors let ReadArgs build Args just as it builds EventArgs.
    Params rest = HandOn();
  };

  void BeforeData() override;
  void SetData() override { GetRankTypeDatas(false); }
  void Handle() override;

  void GetRankTypeDatas(bool allServer);
  void ShowRows(bool allServer);

  std::string eid;
  int64_t eventId = 0;
  // The set now on the screen, replaced by ShowRows and read by the renderer; null means four
  // empty rows.
  Ptr<KingdomClashRankInfo> shown_;
};

}  // namespace torvane::activity
