// The warehouse's treasures, and the dialogs of one treasure: the dig's speed-up, the treasure
// found, and a treasure on the world map.
//
//   OpenFull(ViewId::TreasureView);
//   OpenWindow(ViewId::DigTreasureSpeedView, {{kQueueId, treasure->troopsId}});
//   OpenWindow(ViewId::TreasureInfoView, {{kElementInfo, element}});  // a WorldTreasure
//
// Threads: main thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/tables/items.h"
#include "proto/item_records.h"
#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "proto/treasure.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/dialogs/speed_up_view.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/labels.h"

namespace torvane::shop {

// The widget references bind during construction: the inherited Label constructor runs first, then
// each Child call finds a part by name. A reference cannot be rebound, so a row can be refilled
// for another treasure, but its widgets stay the same for its whole life.
class UIFragmentItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"warehouse", "FragmentItem"};
  using Label::Label;

  void InItWithData(const std::string& tid);

  // A text id, unlike the numeric treasureId that fills a location row; the two types differ, so
  // one cannot be passed for the other by accident.
  std::string tid;
  // Starts at 0, so a row that has not been filled yet counts as owning none.
  int ownNumber = 0;
  UITreasureIcon& icon = Child("icon");
  toolkit::Text& title = Child("title");
  toolkit::Text& descLabel = Child("descLabel");
  UITreasureFragIcon& fragmentIcon = Child("fragmentIcon");
  toolkit::RichText& ownCount = Child("ownCount");
  toolkit::Button& fuseButton = Child("fuseButton");
};

// One row type serves two cases: InItWithData takes the id of a treasure to describe, while
// ShowMax takes none.
class UILevelUpItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"warehouse", "LevelUpItem"};
  using Label::Label;

  void InItWithData(const std::string& tid);
  // The last row: there is no level above it.
  void ShowMax();

  std::string tid;
  int ownNumber = 0;
  toolkit::Controller& maxControl = Child("maxControl");
  UITreasureIcon& icon = Child("icon");
  toolkit::Text& title = Child("title");
  toolkit::Text& descLabel = Child("descLabel");
  UITreasureFragIcon& fragmentIcon = Child("fragmentIcon");
  toolkit::RichText& ownCount = Child("ownCount");
  toolkit::Button& levelUpButton = Child("levelUpButton");
  toolkit::Button& levelMaxButton = Child("levelMaxButton");
};

// Filled in two steps: InitWithData needs just the id, and SetTreasureDetail takes the fuller
// record separately. A row can therefore exist before its detail has been supplied.
class UILocationItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"warehouse", "LocationItem"};
  using Label::Label;

  void InitWithData(int64_t treasureId);
  void SetTreasureDetail(const proto::TreasureDetail& detail);
  void TimeProgress();
  void SetMyDigTroops();

  int64_t treasureId = 0;
  // Null until a treasure is assigned, so test it in any code that may run on a row that has not
  // been filled.
  Ptr<proto::Treasure> dataTreasure;
  std::string tid;
  // Both start at 0. While totalTime is 0 no share of it can be worked out, since integer division
  // by zero is undefined in C++.
  int endTime = 0;
  int totalTime = 0;
  toolkit::Controller& stateShow = Child("stateShow");
  UITreasureIcon& icon = Child("icon");
  toolkit::Text& title = Child("title");
  UILocationLabel& locationLabel = Child("locationLabel");
  toolkit::ProgressBar& countdownPb = Child("countdownPb");
  toolkit::Text& value = Child("value");
  toolkit::Text& stateLabel = Child("stateLabel");
  toolkit::Button& goButton = Child("goButton");
  toolkit::Button& speedButton = Child("speedButton");
  toolkit::Button& shareButton = Child("shareButton");
};

// The row has its own copies of the log's id and tid and no member that holds the log record
// itself.
class UILogItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"warehouse", "LogItem"};
  using Label::Label;

  void InitWithData(const proto::TreasureLog& log);

  int64_t logId = 0;
  std::string tid;
  toolkit::Controller& stateShow = Child("stateShow");
  UITreasureIcon& icon = Child("icon");
  toolkit::Text& title = Child("title");
  toolkit::Text& locationLabel = Child("locationLabel");
  toolkit::Text& stateLabel = Child("stateLabel");
  toolkit::Text& timeLabel = Child("timeLabel");
};

class UILogPopup : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"warehouse", "LogPopup"};
  using Component::Component;

  void Init();

  // The popup holds its own pointers to the logs. If rows are drawn from this vector by position,
  // its order and length may change only together with the list's item count.
  std::vector<Ptr<proto::TreasureLog>> tempLogList;
  toolkit::List& logList = Child("logList");
  toolkit::Widget& noLogTip = Child("noLogTip");
};

// Only widgets live here. The state belongs to TreasureView, which reaches them through the UI
// member that BaseView<UITreasure> provides.
struct UITreasure : toolkit::Window {
  static constexpr toolkit::Item kItem{"warehouse", "Treasure"};
  using Window::Window;

  toolkit::Controller& tabType = Child("tabType");
  toolkit::Button& goPageButton = Child("goPageButton");
  toolkit::List& fragmentList = Child("fragmentList");
  toolkit::List& levelUpList = Child("levelUpList");
  toolkit::List& locationList = Child("locationList");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Text& queueCount = Child("queueCount");
  toolkit::Button& logButton = Child("logButton");
  toolkit::Widget& noFragmentTip = Child("noFragmentTip");
  toolkit::Widget& notFindTip = Child("notFindTip");
};

// Treasures and their details are handled apart: GetTreasureDetails and SetTreasureDetails are
// separate steps, and the two containers at the bottom of the class, both keyed by the numeric
// treasure id, keep their state in the view between calls.
class TreasureView : public BaseView<UITreasure> {
 public:
  static constexpr ViewId kId = ViewId::TreasureView;

  // These three can be called from outside on an open view; the data and lifecycle hooks below are
  // private and reached through BaseView.
  void ShowFinger();
  void GotoTab2AndPlayAnimation();
  void UpgradeTreasure(const std::string& tid);

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  // Fragments and treasures are separate kinds of data. If the view comes to show another kind,
  // add it here too, so that its interest is declared.
  std::vector<DataType> DataInterests() const override {
    return {DataType::BUILDINGS, DataType::TREASURE_FRAGMENTS, DataType::TREASURES};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  void OnClose() override;

  void OnTabChange();
  void GetTreasureDetails();
  void SetTreasureDetails();
  void SetTreasureLogs();
  void SetMyDiggingTroops();

  // Rows of the config table, not the player's own treasures, which are proto::Treasure records.
  config::Rows<config::Treasure> _tempTreasures;
  // A set keeps an id once however often it is inserted: 7, 9 and 7 again leave {7, 9}.
  std::set<int64_t> _treasureIdRequests;
  // Details are stored by value under the treasure's id. Indexing with [] would insert an empty
  // detail for an unknown id, so use find where a missing detail matters.
  std::map<int64_t, proto::TreasureDetail> _treasureDetailDict;
  // Empty at first, so test it before use.
  Ref<UILogPopup> popupObj;
};

// The speed-up of the troops that dig a treasure.
class DigTreasureSpeedView : public SpeedUpBaseView {
 public:
  static constexpr ViewId kId = ViewId::DigTreasureSpeedView;

 private:
  void SpeedBeforeData() override;
  // The queue being sped up is the troops', so the id given under kQueueId is the treasure's
  // troopsId and not the treasure's own id.
  DataType QueueDataType() const override { return DataType::TROOPSS; }
  void SetData() override;
  void CheckQueue() override;
  // Reports the flag without working it out or clearing it, so whatever detects a change has to
  // set the flag before the base class asks.
  bool QueueStateChanged() const override { return _queueStateChanged; }

  // Empty means that no state has been noted yet. A plain int could not tell that apart from a
  // state of 0.
  std::optional<int> _troopInitState;
  bool _queueStateChanged = false;
};

struct UIGainTreasure : toolkit::Window {
  static constexpr toolkit::Item kItem{"warehouse", "GainTreasure"};
  using Window::Window;

  toolkit::Controller& stateShow = Child("stateShow");
  toolkit::Button& goButton = Child("goButton");
  UITreasureIcon& treasureIcon = Child("treasureIcon");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Text& locationLabel = Child("locationLabel");
  toolkit::ProgressBar& countdownPb = Child("countdownPb");
  toolkit::Text& value = Child("value");
  toolkit::Text& stateLabel = Child("stateLabel");
};

// The treasure and its detail are held separately and either may be missing, so having
// _dataTreasure does not mean that _treasureDetail has a value.
class GainTreasureView : public BaseView<UIGainTreasure> {
 public:
  static constexpr ViewId kId = ViewId::GainTreasureView;

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::TREASURES}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  void ApplyDetail();

  Ptr<proto::Treasure> _dataTreasure;
  // Reading an empty optional through * or -> is undefined, so check it first.
  std::optional<proto::TreasureDetail> _treasureDetail;
};

struct UITreasureInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"warehouse", "TreasureInfo"};
  using Window::Window;

  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Text& dialogTitleLabel = Child("dialogTitleLabel");
  UIMapTypeIcon& treasureMapIcon = Child("treasureMapIcon");
  toolkit::Text& locationLabel = Child("locationLabel");
  toolkit::Text& userName = Child("userName");
  toolkit::Button& viewButton = Child("viewButton");
  toolkit::Text& stateLabel = Child("stateLabel");
  toolkit::Button& speedButton = Child("speedButton");
  toolkit::ProgressBar& digProgress = Child("digProgress");
};

class TreasureInfoView : public BaseView<UITreasureInfo> {
 public:
  static constexpr ViewId kId = ViewId::TreasureInfoView;

 private:
  // Declares no interest in any kind of data: the window works from the WorldTreasure it is opened
  // with and from the TreasureInfo it holds.
  std::vector<DataType> DataInterests() const override { return {}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  void SetTreasureInfo();
  void SetMyDigTroops();

  // Two different records, both null at first; having the map element does not imply having its
  // TreasureInfo.
  Ptr<proto::WorldTreasure> _worldTreasure;
  Ptr<proto::TreasureInfo> _treasureInfo;
  int _endTime = 0;
  int _totalTime = 0;
};

}  // namespace torvane::shop
