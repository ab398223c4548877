// The talent groups that research has unlocked: each with its name and points left, to be edited,
// put in use or renamed. Its cell also shows a saved line-up for the troops' list of them.
//
//   OpenFull(ViewId::TalentPresetView);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::role {

class UITalentPresetItems : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"role", "TalentPresetItems"};
  using Component::Component;

  // Talent group `index` + 1, with its record if it has one (`id` 0 when not).
  void InitData(int64_t id, int index);
  void InitBattalionData(const Ptr<proto::BattalionSaver>& saver, int index);
  // Soldier id, count, soldier id, count ...; an empty id skips its pair.
  static int SoldierTotal(std::string_view soldiers);

  toolkit::Controller& typeControl = Child("typeControl");  // "talent", "battalion"
  toolkit::Text& preTalentNameTxt = Child("preTalentNameTxt");
  toolkit::Text& talentAvailableTxt = Child("talentAvailableTxt");
  toolkit::Button& setButton = Child("setButton");
  toolkit::Button& useButton = Child("useButton");
  toolkit::Button& changeNamebutton = Child("changeNamebutton");
  toolkit::Text& armyTxt = Child("armyTxt");

 private:
  void Handle();

  Ptr<proto::TalentMemory> talentMemory_;
  Ptr<proto::BattalionSaver> battalionSaver_;
  int group_ = 0;
  // The name as the player gave it, or the default: what the rename dialog starts from.
  std::string name_;
};

struct UITalentPreset : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "TalentPreset"};
  using Window::Window;

  toolkit::Controller& titleState = Child("titleState");
  toolkit::Text& tips = Child("tips");
  toolkit::List& preTalentList = Child("preTalentList");
  toolkit::Button& gotoButton = Child("gotoButton");
};

class TalentPresetView : public BaseView<UITalentPreset> {
 public:
  static constexpr ViewId kId = ViewId::TalentPresetView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::TALENTS, DataType::TALENT_MEMORYS};
  }
  void BeforeData() override;
  void SetData() override;

  int talentGroupCount_ = 0;
};

}  // namespace torvane::role
