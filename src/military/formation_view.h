// Saved formations: the list of the player's formation slots, and the editor of one, where heroes
// and a dragon are picked and soldiers counted as on the march screen, ready for a later march.
//
// FormationSetView's Params: "saverId".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "military/picker/choose_hero_or_dragon.h"
#include "military/picker/picker_host.h"
#include "military/troop_item.h"
#include "proto/fwd.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/slot_items.h"

namespace torvane::military {

// One row of the list of slots. The index passed in counts from zero and serves only for the title
// of a slot without a name.
struct UIBattalionSaverItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"military", "BattalionSaverItem"};
  using Component::Component;

  void InitBattalionData(const Ptr<proto::BattalionSaver>& saver, int index);

  toolkit::Text& title = Child("title");
  toolkit::Text& armyText = Child("armyText");
  toolkit::Button& setButton = Child("setButton");
  toolkit::Button& renameButton = Child("renameButton");
};

struct UIBattalionSaver : toolkit::Window {
  static constexpr toolkit::Item kItem{"military", "BattalionSaver"};
  using Window::Window;

  // Page 0 goes with the hint and the research button, page 1 with the list alone.
  toolkit::Controller& listSizeControl = Child("listSizeControl");
  toolkit::Text& tips = Child("tips");
  toolkit::Button& gotoButton = Child("gotoButton");
  // Holds the formation slots, one row for each saver, despite its name.
  toolkit::List& preTalentList = Child("preTalentList");
};

// The list of slots, in two independent parts: the hint that research can bring more, and the
// rows. Each of the two data types it listens to refreshes only its own part.
class BattalionSaverView : public BaseView<UIBattalionSaver> {
 public:
  static constexpr ViewId kId = ViewId::BattalionSaverView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void SetBattalionSaverCount();
  void InitListData();
};

struct UIFormationSet : toolkit::Window {
  static constexpr toolkit::Item kItem{"military", "FormationSet"};
  using Window::Window;

  // "true" when the player has no soldiers to count, "false" otherwise.
  toolkit::Controller& empty = Child("empty");
  // "normal" with a dragon shown, "empty" with none picked, "lock" when the player owns none.
  toolkit::Controller& dragonControl = Child("dragonControl");
  // "true" while the chooser is open. A confirmed pick sets it to "false".
  toolkit::Controller& showChoose = Child("showChoose");
  toolkit::Button& leaderShipIcon = Child("leaderShipIcon");
  toolkit::Text& leadSoldierLabel = Child("leadSoldierLabel");
  toolkit::Button& carryIcon = Child("carryIcon");
  toolkit::Text& carryLabel = Child("carryLabel");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Button& saveButton = Child("saveButton");
  UIHeroAloneNameItem& heroItem1 = Child("heroItem1");
  UIHeroAloneNameItem& heroItem2 = Child("heroItem2");
  UIHeroAloneNameItem& heroItem3 = Child("heroItem3");
  toolkit::Button& heroCheckBtn = Child("heroCheckBtn");
  UIDragonAloneItem& dragonIcon = Child("dragonIcon");
  UISkillIcon& dragonTalentIcon = Child("dragonTalentIcon");
  toolkit::Button& dragonCheckBtn = Child("dragonCheckBtn");
  UIChooseHeroOrDragon& chooseCom = Child("chooseCom");
};

// The editor of one slot. It is the host of the chooser, which previews and confirms picks, and of
// the soldier rows, which report a changed count. Nothing is sent before Save.
class FormationSetView : public BaseView<UIFormationSet>, public PickerHost, public TroopCountHost {
 public:
  static constexpr ViewId kId = ViewId::FormationSetView;

  HostKind PickerHostKind() const override { return HostKind::Formation; }
  // The two SetTemp methods only draw. The choice itself changes in ChangeHero and ChangeDragon,
  // so a preview never ends up in a save.
  void SetTempHeros(const HeroIds& heroIds) override { ShowHeroes(heroIds); }
  void SetTempDragon(int64_t dragonId) override { ShowDragon(dragonId); }
  void ChangeHero(const HeroIds& heroIds) override;
  void ChangeDragon(int64_t dragonId) override;
  void PlaySoldierEffect() override;
  // Refers to the member that BuildHeroList refills, so its content changes when the heroes' data
  // does.
  const std::vector<Ptr<proto::Hero>>& OfferedHeroes() const override { return freeHeroList_; }
  // Has the full length of maxHeroNumber_, with 0 for each empty place, so callers must expect
  // zeros.
  const HeroIds& ChosenHeroes() const override { return heroIds_; }
  // The places usable now; ChosenHeroes can be longer, as it also counts places still locked.
  int OpenHeroSlots() const override { return currHeroMarchNumber_; }
  const std::vector<Ptr<proto::Dragon>>& OfferedDragons() const override { return freeDragonList_; }
  int64_t ChosenDragon() const override { return dragonId_; }
  void AdjustLimitSoldierNum(const std::string& sid) override;

  int MaxTroopsNumber() const;
  std::string AppendSoldierStr() const;
  std::vector<UITroopItem*> SoldierItems() const;
  const HeroIds& HeroIdsChosen() const { return heroIds_; }

 private:
  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  std::vector<UIHeroAloneNameItem*> Slots() const;
  void BuildHeroList();
  void BuildDragonList();
  void BuildSoldierList();
  void ShowHeroes(const HeroIds& heroIds);
  void ShowDragon(int64_t dragonId);
  void UpdateTroopsAndCarry();
  void RefreshSoldiers();
  void Save();

  int64_t saverId_ = 0;
  // What the editor was opened with. Save extends a copy of it, which is how the slot's id reaches
  // the controller.
  Params params_;
  // Always maxHeroNumber_ long once BeforeData has run; 0 marks an empty place.
  HeroIds heroIds_;
  int64_t dragonId_ = 0;
  // The talent and the dragon that the dragon place shows, a preview among them.
  std::string talentId_;
  int64_t shownDragonId_ = 0;
  // The stored ticks, heroes in the tens digit and the dragon in the units.
  int saverCheck_ = 0;
  // The saved counts by sid, used to fill the rows at the start. Later edits live in the rows and
  // are not written back here.
  std::map<std::string, int> soldierDict_;
  std::vector<Ptr<proto::Hero>> freeHeroList_;
  std::vector<Ptr<proto::Dragon>> freeDragonList_;
  // In the order of the rows: the renderer finds a row's soldier by its index here.
  std::vector<Ptr<proto::Soldier>> soldierList_;
  int maxHeroNumber_ = 0;
  int currHeroMarchNumber_ = 0;
};

}  // namespace torvane::military
