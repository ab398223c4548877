// The festival's side pages: the bonus quests, the help with the stages' points, and the ranking
// of the alliance's members; and the solidarity event's page.
//
//   OpenWindow(ViewId::UnionMobilizeBonusView);
//   OpenFull(ViewId::UnionMobilizeTipView);
//   OpenFull(ViewId::UnionDevotionView, {{kEid, eid}, {kEventId, id}});
//   OpenFull(ViewId::UnionSolidarityView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "activity/festival/festival_items.h"
#include "config/indexes.h"
#include "config/tables/events.h"
#include "config/tables/unions.h"
#include "core/param_keys.h"
#include "data/client_records.h"
#include "toolkit/list.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"

namespace torvane::activity {

struct UIUnionMobilizeBonus : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "UnionMobilizeBonus"};
  using Window::Window;

  toolkit::Controller& state = Child("state");  // none claim claimed
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Button& okButton = Child("okButton");
  toolkit::Text& pointLabel = Child("pointLabel");
  UIFestQuestIcon& taskIcon1 = Child("taskIcon1");
  UIFestQuestIcon& taskIcon2 = Child("taskIcon2");
  UIFestQuestIcon& taskIcon3 = Child("taskIcon3");
  toolkit::Text& number1 = Child("number1");
  toolkit::Text& number2 = Child("number2");
  toolkit::Text& number3 = Child("number3");
  toolkit::Widget& finishFlag = Child("finishFlag");
};

// The three bonus quests: finishing any one lets the member collect the bonus points once.
class UnionMobilizeBonusView : public BaseView<UIUnionMobilizeBonus> {
 public:
  static constexpr ViewId kId = ViewId::UnionMobilizeBonusView;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override { return {DataType::USER_UNION_FEST}; }

  std::array<UIFestQuestIcon*, 3> questIcons{};
  std::array<toolkit::Text*, 3> numberTfs{};
  std::vector<std::string> qidArr;
  std::vector<std::string> qNumberArr;
};

struct UIUnionMobilizeTip : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "UnionMobilizeTip"};
  using Window::Window;

  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::RichText& tipTxt = Child("tipTxt");
  toolkit::List& tipList = Child("tipList");
  toolkit::Widget& center = Child("center");
};

// The festival's help: what it is, and the points that reach each stage.
class UnionMobilizeTipView : public BaseView<UIUnionMobilizeTip> {
 public:
  static constexpr ViewId kId = ViewId::UnionMobilizeTipView;

 private:
  void SetData() override;
};

struct UIUnionDevption : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "UnionDevption"};
  using Window::Window;

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::RichText& titlelLabel = Child("titlelLabel");
  toolkit::Text& myRankLabel = Child("myRankLabel");
  toolkit::Text& myPointLabel = Child("myPointLabel");
  toolkit::List& rankList = Child("rankList");
  toolkit::Widget& center = Child("center");
};

// The alliance's members by what they gave the festival; kept once the festival has ended.
class UnionDevotionView : public BaseView<UIUnionDevption> {
 public:
  static constexpr ViewId kId = ViewId::UnionDevotionView;

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override;
  void ShowList();

  std::string eid;
  int64_t eventId = 0;
  Ptr<proto::CommonEvent> commonEvent;
  Ptr<EventRankInfo> rankInfo;
};

struct UIUnionSolidarityActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "UnionSolidarityActivity"};
  using Window::Window;

  toolkit::Controller& state = Child("state");  // joinUnion empty none
  UIEventTopContent& topContent = Child("topContent");
  toolkit::List& itemList = Child("itemList");
  toolkit::Button& rankButton = Child("rankButton");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& joinUnionButton = Child("joinUnionButton");
  toolkit::Widget& center = Child("center");
};

// The solidarity event: the everyday tasks that bring the alliance's drops.
class UnionSolidarityView : public BaseView<UIUnionSolidarityActivity> {
 public:
  static constexpr ViewId kId = ViewId::UnionSolidarityView;

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;
  void SetState();

  std::string eid;
  int64_t eventId = 0;
  Ptr<proto::CommonEvent> commonEvent;
  Ptr<const config::Event> cfgEvent;
  config::Rows<config::UnionSolidarity> rows;
};

}  // namespace torvane::activity
