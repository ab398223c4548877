// The small pieces that the dragon screens share: one requirement of recruiting, upgrading,
// evolving or raising an aura, with what the player has, what is needed and the button that helps;
// and the pop-up that tells what a dragon's talent does at its level.
//
//   UI->upgradeList.SetRenderer<UIRequireItem>(this, [this](int i, UIRequireItem& row) {
//     row.InitWithData(requirements[i]);
//   });
//   auto& pop = toolkit::Create<UITalentPopup>(this);
//   pop.Init(row->Talent, did, level);
//   PopupV(pop, UI->talentIcon);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "rules/dragon_common.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/model_holders.h"

namespace torvane::dragon {

class UIRequireItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"dragoncave", "RequireItem"};
  using Label::Label;

  void InitWithData(const DragonRequireData& data);
  // The player's highest building of the kind must stand at `level`.
  void InitWithPreBuilding(const std::string& bid, int level);
  void InitWithPreGoods(const std::string& gid, int count);
  void InitWithRes(const std::string& resId, int count, bool hidePlus);
  // Whether the row shows as not met.
  bool Lacked() const;

  // "preBuildings", "resources" or "preGoods".
  std::string type;
  std::string resourcesId;
  int64_t ownData = 0;
  int needData = 0;

  toolkit::Controller& buttonShow = Child("buttonShow");
  toolkit::Controller& isMeet = Child("isMeet");
  UIBuildNeedIcon& typeIcon = Child("typeIcon");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Text& curValue = Child("curValue");
  toolkit::Text& seqLine = Child("seqLine");
  toolkit::Text& needValue = Child("needValue");
  toolkit::Button& plusButton = Child("plusButton");

 private:
  void ShowNumbers();
  void ControlStateShow();
};

// The dragon's model on a dragon screen, turned to show its side and playing its flight.
void ShowDragonModel(UIDragonModel& holder, const std::string& did);

// What `talentDesc` says of a talent at a level row: its effect and how often it strikes.
std::string TalentText(const std::string& tid, const std::string& did, int level);

class UITalentPopup : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"dragoncave", "TalentPopup"};
  using Component::Component;

  void Init(const std::string& tid, const std::string& did, int level);
  // The player's own dragon; nothing when it is not owned.
  void Init(const std::string& tid, int64_t dragonId);

  UIDragonTalentIcon& talentIcon = Child("talentIcon");
  toolkit::Text& talentName = Child("talentName");
  toolkit::Text& talentDesc = Child("talentDesc");
};

}  // namespace torvane::dragon
