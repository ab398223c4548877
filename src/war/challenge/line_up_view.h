// What the campaign's attack set-up and the arena's line-up have in common: a screen over the march
// layout with up to three heroes and a dragon (chosen through the picker, which binds their places)
// and a soldier row for each kind that goes, within what the heroes lead. Each screen says which
// heroes, dragon and soldiers it starts with, how its rows look and what its button sends.
//
//   class ChallengeAtkView : public war::LineUpView {
//     int Capacity() const override;
//     void RefreshSoldiers() override;
//     ...
//   };
//   void ChallengeAtkView::Handle() {
//     BindLineUp();
//     UI->btnMarch.onClick.Set(this, &ChallengeAtkView::March);
//   }
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "military/march_view.h"
#include "military/picker/picker_host.h"
#include "military/troop_item.h"
#include "proto/fwd.h"
#include "ui/view.h"

namespace torvane::war {

class LineUpView : public BaseView<military::UIMarchNew>,
                   public military::PickerHost,
                   public military::TroopCountHost {
 public:
  using HeroIds = military::HeroIds;

  void SetTempHeros(const HeroIds& heroIds) override { _setHero(heroIds); }
  void SetTempDragon(int64_t dragonId) override { _setDragon(dragonId); }
  void ChangeHero(const HeroIds& heroIds) override;
  void ChangeDragon(int64_t dragonId) override;
  void PlaySoldierEffect() override;
  const std::vector<Ptr<proto::Hero>>& OfferedHeroes() const override { return freeHeroList; }
  const HeroIds& ChosenHeroes() const override { return _heroIds; }
  int OpenHeroSlots() const override { return currHeroMarchNumber; }
  const std::vector<Ptr<proto::Dragon>>& OfferedDragons() const override { return freeDragonList; }
  int64_t ChosenDragon() const override { return _dragonId; }
  void AdjustLimitSoldierNum(const std::string& sid) override;

  // What the view shows, for tests and the guide.
  const HeroIds& HeroIdsChosen() const { return _heroIds; }
  int64_t DragonChosen() const { return _dragonId; }
  // How many soldiers the chosen heroes lead.
  virtual int Capacity() const = 0;
  // "sid,number," for each kind chosen, in list order.
  std::string SoldiersText() const;
  std::vector<military::UITroopItem*> SoldierItems() const;

 protected:
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;
  // The soldiers on offer changed: the rows are built again, keeping what can be kept.
  virtual void RefreshSoldiers() = 0;
  // A hero place was just filled, before its other marks are set.
  virtual void DecorateHeroSlot(UIHeroAloneNameItem& /*slot*/) {}
  // The hero places show new heroes.
  virtual void HeroesShown() {}

  // Binds the places, counts the hero places the castle opens and empties them.
  void PrepareHeroSlots();
  void BuildHeroList();
  void BuildDragonList();
  // The dragon remembered under `cacheKey` when it is free, else the first free one, else none.
  void InitDragon(const std::string& cacheKey);
  void _setHero(const HeroIds& heroIds);
  // A negative id shows the chosen dragon.
  void _setDragon(int64_t dragonId);
  // The chosen heroes changed: each row may take what they lead, and the rows give up soldiers in
  // proportion when they held more.
  void ChangeHeroHandle();
  void UpdateTroopsAndCarry();
  // Each row takes what the rows above it left.
  void AutoSelectSoldiers();
  void _onQuickChooseHander();
  // The picker on the hero and dragon places, the dragon's clear button and talent, the leadership
  // tip and the quick choice of soldiers.
  void BindLineUp();
  void OpenHeroBuffs(const HeroIds& heroIds, const std::string& constellationId = "");

  std::array<UIHeroAloneNameItem*, 3> uiHeroAloneItems{};
  UIDragonAloneItem* uiDragonAloneItem = nullptr;
  int maxHeroNumber = 0;
  int currHeroMarchNumber = 0;
  HeroIds _heroIds;
  int64_t _dragonId = 0;
  // The talent and the dragon that the dragon place shows, a preview among them; empty and 0 while
  // it shows none.
  std::string shownTalent_;
  int64_t shownDragonId_ = 0;
  std::vector<Ptr<proto::Hero>> freeHeroList;
  std::vector<Ptr<proto::Dragon>> freeDragonList;
  std::vector<Ptr<proto::Soldier>> soldierList;
  // The arena's places are the small ones.
  bool smallSlots_ = false;
  // The arena offers each row what the heroes lead, so a row's own count follows it.
  bool rowsOwnCapacity_ = false;

 private:
  void RefreshHeros();
  void RefreshDragons();
};

// Whether the hero is the lord's leader.
bool IsLeaderHero(int64_t heroId);

}  // namespace torvane::war
