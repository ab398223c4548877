// The attack set-up of the campaign's next stage: the heroes and the dragon (through the picker)
// and the soldiers that go, within what the heroes lead. The start button sends the battle.
//
//   OpenFull(ViewId::ChallengeAtkView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/ptr.h"
#include "military/march_view.h"
#include "military/picker/picker_host.h"
#include "military/troop_item.h"
#include "proto/fwd.h"
#include "ui/view.h"

namespace torvane::war {

class ChallengeAtkView : public BaseView<military::UIMarchNew>,
                         public military::PickerHost,
                         public military::TroopCountHost {
 public:
  static constexpr ViewId kId = ViewId::ChallengeAtkView;
  using HeroIds = military::HeroIds;

  military::HostKind PickerHostKind() const override { return military::HostKind::ChallengeAtk; }
  void SetTempHeros(const HeroIds& heroIds) override { ShowHeroes(heroIds); }
  void SetTempDragon(int64_t dragonId) override { ShowDragon(dragonId); }
  void ChangeHero(const HeroIds& heroIds) override;
  void ChangeDragon(int64_t dragonId) override;
  void PlaySoldierEffect() override;
  const std::vector<Ptr<proto::Hero>>& OfferedHeroes() const override { return freeHeroList_; }
  const HeroIds& ChosenHeroes() const override { return heroIds_; }
  int OpenHeroSlots() const override { return currHeroMarchNumber_; }
  const std::vector<Ptr<proto::Dragon>>& OfferedDragons() const override { return freeDragonList_; }
  int64_t ChosenDragon() const override { return dragonId_; }
  void AdjustLimitSoldierNum(const std::string& sid) override;

  // What the view shows, for tests and the guide.
  const HeroIds& HeroIdsChosen() const { return heroIds_; }
  int64_t DragonChosen() const { return dragonId_; }
  int Capacity() const;
  // "sid,number," for each kind chosen, in list order.
  std::string SoldiersText() const;
  std::vector<military::UITroopItem*> SoldierItems() const;

 private:
  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void BuildHeroList();
  void BuildDragonList();
  void BuildSoldierList();
  void InitSelectHero();
  void InitSelectDragon();
  void ShowHeroes(const HeroIds& heroIds);
  void ShowDragon(int64_t dragonId);
  void RefreshLabel();
  void QuickFill();
  void QuickChoose();
  void RefreshSoldiers();
  void RefreshHeros();
  void RefreshDragons();
  void RenderSoldier(int index, military::UITroopItem& item);
  void March();

  int maxHeroNumber_ = 0;
  int currHeroMarchNumber_ = 0;
  HeroIds heroIds_;
  int64_t dragonId_ = 0;
  std::vector<Ptr<proto::Hero>> freeHeroList_;
  std::vector<Ptr<proto::Dragon>> freeDragonList_;
  std::vector<Ptr<proto::Soldier>> soldierList_;
};

}  // namespace torvane::war
