// The panel inside a troop screen on which the player picks the heroes and the dragon: the host's
// heroes or dragons in a list, the shown hero's leadership, military and skills, or the shown
// dragon's talent. Every change is shown on the host at once as a preview, and the OK button hands
// over the choice (picker_host.h).
//
//   UI->chooseCom.InitWithHero(*this, freeHeroes, heroIds_);
//   UI->chooseCom.InitWithDragon(*this, freeDragons, dragonId_);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "military/picker/picker_host.h"
#include "proto/fwd.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/slot_items.h"

namespace torvane::military {

class UIChooseHeroOrDragon;

// The places of a troop screen that show its heroes and its dragon, and the screen's page that
// shows the picker ("true" while it is open), without which the places do nothing.
struct PickerSlots {
  toolkit::Controller* shown = nullptr;
  std::vector<UIHeroAloneNameItem*> heroSlots;
  // None on a screen without a dragon.
  UIDragonAloneItem* dragonSlot = nullptr;
  // At "lock" while the player owns no dragon, when the dragon slot is not a tap.
  toolkit::Controller* dragonControl = nullptr;
};

// A hero or a dragon to pick.
class UIMarchChooseItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"military", "MarchChooseItem"};
  using Button::Button;

  void InitHero(UIChooseHeroOrDragon& picker, int64_t heroId);
  void InitDragon(UIChooseHeroOrDragon& picker, int64_t dragonId);
  bool Selected() const { return selectState.Is("true"); }
  // Nothing changes while the item cannot be picked.
  void SetSelected(bool selected);
  bool IsLeader() const;

  int64_t heroId = 0;
  std::string hid;
  int64_t dragonId = 0;
  std::string did;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& selectState = Child("selectState");
  UIHeroIcon& heroIcon = Child("heroIcon");
  toolkit::Text& nameLabel = Child("nameLabel");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
};

struct UIHeroSkillItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"military", "HeroSkillItem"};
  using Component::Component;

  UISkillIcon& skillIcon = Child("skillIcon");
  toolkit::Text& skillName = Child("skillName");
  toolkit::Text& descLabel = Child("descLabel");
};

struct UIChooseOkButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"military", "ChooseOkButton"};
  using Button::Button;

  // "true" while the lord's hero is in a slot.
  toolkit::Controller& showIcon = Child("showIcon");
};

class UIChooseHeroOrDragon : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"military", "ChooseHeroOrDragon"};
  using Component::Component;

  // Binds the host's places and the picker's close button: a tap on a hero place opens the picker
  // on heroes, or, while it shows them, lets that place's hero go; a tap on the dragon place opens
  // it on dragons, or clears the dragon; closing drops the previews (`PickerHost::ShowChoice`). A
  // confirmed choice closes the picker before the host takes it. Once, in the host's `Handle()`.
  void BindSlots(PickerHost& host, PickerSlots slots);
  void HeroSlotTap(int slot);
  void DragonSlotTap();
  void Close();

  // `heroIds` empty keeps the panel's own slots. Only the arena passes a constellation.
  void InitWithHero(PickerHost& host, std::vector<Ptr<proto::Hero>> heroes, const HeroIds& heroIds,
                    const std::string& constellationId = "");
  // A negative `dragonId` keeps the panel's own choice.
  void InitWithDragon(PickerHost& host, std::vector<Ptr<proto::Dragon>> dragons, int64_t dragonId);
  void RefreshHeros(std::vector<Ptr<proto::Hero>> heroes);
  void RefreshDragons(std::vector<Ptr<proto::Dragon>> dragons);
  // The host's filled slot was tapped while the hero page is open.
  void AdjustSelectIdArray(int slot);
  void ClearDragon();
  void ViewHeroSkills(const std::string& heroConfigId);
  void ViewDragonTalent(const std::string& dragonConfigId);
  bool IsBattleView() const { return host_ && host_->IsBattleHost(); }

  std::string UIType() const { return typeControl.Is("hero") ? "hero" : "dragon"; }
  bool FirstInitHero = false;
  bool FirstInitDragon = false;
  const HeroIds& SelectHeroIds() const { return selectHeroIds_; }
  int64_t SelectDragonId() const { return selectDragonId_; }
  const std::string& ShownHero() const { return hid_; }

  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Controller& empty = Child("empty");
  toolkit::Controller& quickSelect = Child("quickSelect");
  toolkit::Controller& heroChoose = Child("heroChoose");
  toolkit::Button& closeButton = Child("closeButton");
  toolkit::Button& quickChooseButton = Child("quickChooseButton");
  UIChooseOkButton& sureButton = Child("sureButton");
  toolkit::List& heroList = Child("heroList");
  toolkit::List& dragonList = Child("dragonList");
  toolkit::Text& leadShipLabel = Child("leadShipLabel");
  toolkit::Text& soldierTraitNumTxt = Child("soldierTraitNumTxt");
  toolkit::List& skillList = Child("skillList");
  toolkit::Button& leaderShipGp = Child("leaderShipGp");
  toolkit::Button& militaryGp = Child("militaryGp");
  toolkit::List& talentList = Child("talentList");

 private:
  void FirstSetUp(PickerHost& host);
  void InitHeroList();
  void InitDragonList();
  void SetSelectHeros();
  void SetSelectDragon();
  void RenderHero(int index, UIMarchChooseItem& item);
  void RenderDragon(int index, UIMarchChooseItem& item);
  void RenderSkill(int index, UIHeroSkillItem& item);
  void RenderTalent(UIHeroSkillItem& item);
  // A row's tap; one that a second finger makes is ignored, as a button's is.
  void HeroTap(int index, UIMarchChooseItem& item, toolkit::EventContext& event);
  void GuideHeroTap(const proto::Hero& hero, const UIMarchChooseItem& item);
  void CheckGuide4HeroExchange();
  void DragonTap(int index, UIMarchChooseItem& item, toolkit::EventContext& event);
  void QuickChoose();
  void Sure();
  void ShowAttr(toolkit::Widget& target, const std::string& kind);
  int FindEmptyHole() const;
  bool LeaderIsSelect() const;
  void AdjustLeaderIndex();
  void RemoveSlot(int slot);
  void UpdateQuickPage();
  void TempHeroReport();
  void TempDragonReport();

  PickerHost* host_ = nullptr;
  PickerHost* slotHost_ = nullptr;
  PickerSlots slots_;
  bool inited_ = false;
  int maxHeroNumber_ = 0;
  HeroIds selectHeroIds_;
  std::vector<Ptr<proto::Hero>> heroes_;
  std::vector<Ptr<proto::Dragon>> dragons_;
  std::map<std::string, int> heroConstellations_;
  bool constellationsRead_ = false;
  std::string hid_;
  std::vector<std::string> heroSkillIdList_;
  int addPercent_ = 0;
  // Until the first dragon set-up, a confirmation reports no dragon.
  int64_t selectDragonId_ = -1000000;
  std::string did_;
};

}  // namespace torvane::military
