// The rows of the alliance events' pages: a festival quest, a league of the festival's strip, a
// solidarity task, a member of the festival's devotion ranking, and a stage of the festival's help.
//
//   list.SetRenderer<UIMobilizeItem>(this, [](int i, UIMobilizeItem& row) {
//     i == 0 ? row.Init(true, nullptr) : row.Init(false, Data::UnionFestQuests()[i - 1]);
//   });
//
// Threads: main thread only.
#pragma once

#include <string>

#include "config/tables/unions.h"
#include "proto/union_records.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/widgets/feature_icons.h"

namespace torvane::activity {

// A quest of the festival: the player's own (row 0) or a slot of the alliance's pool.
struct UIMobilizeItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "MobilizeItem"};
  using Button::Button;

  void Init(bool isMineQuest, Ptr<proto::UnionFestQuest> slot);
  // Once a second, from the page.
  void TimeProgress();

  // The quest's row id, empty when none; the slot's id, 0 for the own row.
  std::string qid;
  int64_t questId = 0;
  // A hidden slot shows its quest then; the own running quest ends then.
  int endTime = 0;
  int myEndTime = 0;

  toolkit::Controller& state = Child("state");  // none prepare normal complete fail
  toolkit::Controller& isMine = Child("isMine");
  UIFestQuestIcon& taskIcon = Child("taskIcon");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Button& deleteButton = Child("deleteButton");
  toolkit::Text& pointLabel = Child("pointLabel");
  // What the quest asks, once it shows.
  toolkit::Text& questName = Child("questName");

 private:
  void ShowSlot();
  void SetMine();
  void Delete();
};

// A league of the festival's strip, coloured by its place in the strip.
struct UIMobilizeStageItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "MobilizeStageItem"};
  using Button::Button;

  toolkit::Controller& qualityControl = Child("qualityControl");
};

// A task of the solidarity event, with the way to where it is done.
struct UIGuildActItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "GuildActItem"};
  using Component::Component;

  void Init(const config::UnionSolidarity& row);

  toolkit::Loader& typeIcon = Child("typeIcon");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::RichText& descLabel = Child("descLabel");
  toolkit::Button& gotoButton = Child("gotoButton");

 private:
  std::string jump_;
};

// A member in the festival's ranking within the alliance.
struct UIDevotionItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "DevotionItem"};
  using Component::Component;

  toolkit::Controller& lineNumber = Child("lineNumber");  // odd even highlight
  toolkit::Controller& haveBonus = Child("haveBonus");
  toolkit::Text& rankLabel = Child("rankLabel");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Text& pointLabel = Child("pointLabel");
  toolkit::Text& devotionLabel = Child("devotionLabel");
};

// A stage of the festival and the points that reach it.
struct UIFestTipItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "FestTipItem"};
  using Component::Component;

  toolkit::Controller& even = Child("even");
  toolkit::Text& rankValueTxt = Child("rankValueTxt");
  toolkit::Text& awardValueTxt = Child("awardValueTxt");
};

// "progress/target", the target first in Arabic.
std::string ProgressText(const std::string& progress, const std::string& target);

}  // namespace torvane::activity
