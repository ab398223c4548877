// A talent of one group: its effect now and at the next level, and the buttons that raise it by one
// level, to its maximum, or unlock it by raising its prerequisite. Also the list of its effect at
// every level.
//
//   OpenWindow(ViewId::TalentDetailView, {{kTid, tid}, {kGroup, group}});
//
// Threads: main thread only.
#pragma once

#include <string>

#include "config/config.h"
#include "engine/node.h"
#include "role/talent/talent_config_view.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/talent_effect.h"

namespace torvane::role {

struct UITalentDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "TalentDetail"};
  using Window::Window;

  toolkit::Controller& TalentState = Child("TalentState");  // "limit", "Normal", "max"
  UITalentItem& talent = Child("talent");
  toolkit::Text& descriptionTxt = Child("descriptionTxt");
  toolkit::Button& talentDetailButton = Child("talentDetailButton");
  toolkit::Text& talentNameTxt = Child("talentNameTxt");
  toolkit::Text& talentAvailableTxt = Child("talentAvailableTxt");
  toolkit::Button& MaxButton = Child("MaxButton");
  toolkit::Button& upgradeButton = Child("upgradeButton");
  toolkit::ProgressBar& progress = Child("progress");
  toolkit::Text& buffEffectValueNowTxt = Child("buffEffectValueNowTxt");
  toolkit::Text& levelNowTxt = Child("levelNowTxt");
  toolkit::Text& levelNextTxt = Child("levelNextTxt");
  toolkit::Text& buffEffectNextTxt = Child("buffEffectNextTxt");
  toolkit::Text& limitTxt = Child("limitTxt");
  toolkit::Text& maxValueTxt = Child("maxValueTxt");
  toolkit::Holder& mcUpgrade = Child("mcUpgrade");
  toolkit::Button& unlockButton = Child("unlockButton");
};

class TalentDetailView : public BaseView<UITalentDetail> {
 public:
  static constexpr ViewId kId = ViewId::TalentDetailView;

  // The open talent screen follows the talents' records on its own.
  int TalentLeft() const { return talentLeft_; }
  void SetTalentLeft(int left) { talentLeft_ = left; }
  // The locked talent nearest the root of the prerequisite chain; null when this one is not locked.
  Ptr<const config::Talent> FindFirstLockedTalent() const;
  // The first prerequisite below the level that the talent needs, or "".
  std::string LockingPrerequisite(const config::Talent& talent) const;

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::TALENTS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void Raise(const std::string& talentId, int points);
  void PlayUpgrageEffect();
  void Unlock();

  std::string tid_;
  int group_ = 1;
  int talentLeft_ = 0;
  int toMaxLevel_ = 0;
  // The talent raised last, and its level before, until the push shows it higher.
  std::string pendingTid_;
  int pendingLevel_ = 0;
  Ref<engine::Node> upgradeVorleWrapper_;
};

class TalentEffectView : public BaseView<UITalentEffect> {
 public:
  static constexpr ViewId kId = ViewId::TalentEffectView;

  // "12.5%" for a percent buff, else "1,234.6".
  static std::string Value(const std::string& buffType, float value);

 private:
  void BeforeData() override;
  void SetData() override {}
};

}  // namespace torvane::role
