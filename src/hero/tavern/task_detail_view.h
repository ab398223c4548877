// One tavern task: its hero places, its conditions with a mark on each that the chosen heroes
// meet, its rewards and its time. Before the start the player chooses heroes, by hand or quickly.
//
//   OpenWindow(ViewId::TaskDetailView, {{"taskId", id}, {"tid", tid}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "proto/hero_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::config {
struct PubTask;
}

namespace torvane::hero {

// Whether the hero meets a condition key: "star_3", "attr_develop" or "quality_blue".
bool HeroMeetsCondition(const proto::Hero& hero, std::string_view key);

struct UICondtionItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"tavern", "CondtionItem"};
  using Button::Button;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& qualityControl = Child("qualityControl");
  toolkit::Controller& attr = Child("attr");
  toolkit::Text& startText = Child("startText");
  toolkit::Widget& meetFlag = Child("meetFlag");
};

struct UITaskDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"tavern", "TaskDetail"};
  using Window::Window;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Widget& blankArea = Child("blankArea");
  toolkit::Text& taskName = Child("taskName");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::List& heroList = Child("heroList");
  toolkit::List& conditionList = Child("conditionList");
  toolkit::Button& startButton = Child("startButton");
  toolkit::Button& quickHeroButtton = Child("quickHeroButtton");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Group& center = Child("center");
  toolkit::Widget& backHeroChoose = Child("backHeroChoose");
  toolkit::List& heroChooseList = Child("heroChooseList");
};

class TaskDetailView : public BaseView<UITaskDetail> {
 public:
  static constexpr ViewId kId = ViewId::TaskDetailView;

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::HEROS}; }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;

  void SetState();
  void SortFreeHeroes();
  void InitHeros();
  void SetCfgCondAndAward();
  void InitHeroCondRelation();
  void RefreshHeroList();
  bool ContainsHero(int64_t heroId) const;
  bool IsBusy(int64_t heroId) const;
  int FindEmptyIndex() const;
  void SetConditionMeets();
  void SetConditionMeetFlag();
  void ControlHeroChoose(bool visible);
  void OnSlotTap(int index);
  void OnChooserTap(int index);
  void QuickChoice();
  int FindRecommendHeros();
  int64_t FindMeetMostCondHero(const std::vector<std::string>* needed) const;
  void MeetAll(int64_t heroId);
  std::string NoMeetKey() const;
  std::string NoMeetKeyTip(const std::string& key) const;
  void Start();
  int FilledSlots() const;

  int64_t taskId = 0;
  std::string tid;
  Ptr<const config::PubTask> cfgPubTask;
  std::vector<int64_t> heroIds;
  int endTime = 0;
  bool beforeProcessFlag = false;
  // Where the layout put the middle group, which lifts while the chooser covers it.
  std::optional<float> centerY;
  std::vector<Ptr<proto::Hero>> freeHeroList;
  std::map<int64_t, bool> busyHeroDict;
  OrderedMap<std::string, bool> conditionMeetDict;
  std::vector<std::pair<int64_t, std::vector<std::string>>> heroOfConditionDictList;
};

}  // namespace torvane::hero
