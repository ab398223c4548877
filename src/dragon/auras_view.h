// The auras of the dragons. The overview shows each dragon with its aura buttons: owned auras with
// their level, an active one with its lasting time or cool-down and the button that sets it off,
// and the others locked, with a pop-up that tells what they do and when they open. An owned aura
// opens its upgrade window, which raises it for obsidian.
//
//   OpenFull(ViewId::AurasView);
//   OpenWindow(ViewId::AuraUpgradeView, {{kAid, aid}});
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dragon/param_keys.h"
#include "dragon/require_item.h"
#include "proto/hero_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::config {
struct Dragon;
struct DragonAura;
}  // namespace torvane::config

namespace torvane::dragon {

// The effect of an aura at the player's level of it, or at level 1 when it is not owned.
float AuraEffectValue(const std::string& aid);
// An aura's effect text for a value: its own description, or those of its buffs joined by
// `separator`; none when it has neither.
std::optional<std::string> AuraEffectText(const config::DragonAura& aura, const std::string& value,
                                          std::string_view separator);

class UIButtonAura : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"dragoncave", "ButtonAura"};
  using Button::Button;

  void InitWithData(const Ptr<const config::DragonAura>& row, int unlockLevel);
  void RefreshData();
  void TimeProgress();
  void SetLock(bool lock);

  const std::string& Aid() const { return aid_; }
  int UnlockLevel = 0;
  bool Lock = true;
  int64_t AuraId = 0;

  toolkit::Controller& state = Child("state");
  UIAuraIcon& auraIcon = Child("auraIcon");
  toolkit::Image& maskImg = Child("maskImg");
  toolkit::Widget& activeFlag = Child("activeFlag");
  toolkit::Text& effectTime = Child("effectTime");
  toolkit::Text& levelLabel = Child("levelLabel");
  toolkit::Button& activeBtn = Child("activeBtn");

 private:
  void EvaluateActiveState();

  Ptr<const config::DragonAura> row_;
  std::string aid_;
  Ptr<proto::DragonSkill> skill_;
  int stateEndTime_ = 0;
  int stateLength_ = 0;
};

class UIDragonAurasItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"dragoncave", "DragonAurasItem"};
  using Label::Label;

  void InitWithData(const config::Dragon& row);
  void TimeProgress();

  toolkit::Controller& unlock = Child("unlock");
  UIDragonIcon& dragonImg = Child("dragonImg");
  toolkit::List& auraList = Child("auraList");

 private:
  void OnClickAura(UIButtonAura& button);

  std::string Did;
  std::string name_;
  std::vector<Ptr<const config::DragonAura>> auras_;
  std::map<std::string, int, std::less<>> unlockLevels_;
  bool inited_ = false;
};

class UIAuraPopup : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"dragoncave", "AuraPopup"};
  using Component::Component;

  void InitWithAura(const std::string& aid, const std::string& dragonName, int unlockLevel);

  UIButtonAura& auraButton = Child("auraButton");
  toolkit::Text& auraName = Child("auraName");
  toolkit::RichText& lockText = Child("lockText");
  toolkit::Text& auraDesc = Child("auraDesc");
};

struct UIAuras : toolkit::Window {
  static constexpr toolkit::Item kItem{"dragoncave", "Auras"};
  using Window::Window;

  toolkit::List& dragonAurasList = Child("dragonAurasList");
};

class AurasView : public BaseView<UIAuras> {
 public:
  static constexpr ViewId kId = ViewId::AurasView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void TimeProgress() override;

  // Owned first, then those the castle allows, then by the castle level they need.
  static std::vector<std::string> SortDragons();

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::DRAGON_SKILLS}; }
  void BeforeData() override;
  void SetData() override;

  std::vector<std::string> dragons_;
};

struct UIAuraUpgrade : toolkit::Window {
  static constexpr toolkit::Item kItem{"dragoncave", "AuraUpgrade"};
  using Window::Window;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Text& curLvLabel = Child("curLvLabel");
  toolkit::Text& curLvAttrLabel = Child("curLvAttrLabel");
  toolkit::Widget& curLvGp = Child("curLvGp");
  toolkit::Text& nextLvLabel = Child("nextLvLabel");
  toolkit::Text& nextLvAttrLabel = Child("nextLvAttrLabel");
  toolkit::Text& powerAddLabel = Child("powerAddLabel");
  UIRequireItem& obsidianItem = Child("obsidianItem");
  toolkit::Button& upgradeButton = Child("upgradeButton");
};

class AuraUpgradeView : public BaseView<UIAuraUpgrade> {
 public:
  static constexpr ViewId kId = ViewId::AuraUpgradeView;

  void ShowFingerWhenLack(int code);

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string aid = Read(kAid);
  };

  std::vector<DataType> DataInterests() const override {
    return {DataType::USER_RESOURCE, DataType::DRAGON_SKILLS};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  std::string aid_;
  int64_t skillId_ = 0;
};

}  // namespace torvane::dragon
