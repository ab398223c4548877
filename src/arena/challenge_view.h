// The arena's line-up: the defence that holds the player's rank, or the attack on one opponent. Up
// to three heroes (through the picker), a dragon, and soldiers: for each soldier type the best kind
// the player has unlocked, sharing what the heroes lead under the period's constellation, which
// marks the heroes and types it favours. Confirming sends the defence or the challenge.
//
//   OpenFull(ViewId::ChallengeView, {{kIsArena, true}, {kArenaState, "defence"},
//                                    {kConstellationsId, id}});
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "arena/param_keys.h"
#include "base/ptr.h"
#include "military/march_view.h"
#include "military/picker/picker_host.h"
#include "military/troop_item.h"
#include "proto/fwd.h"
#include "ui/view.h"

namespace torvane::arena {

class ChallengeView : public BaseView<military::UIMarchNew>,
                      public military::PickerHost,
                      public military::TroopCountHost {
 public:
  static constexpr ViewId kId = ViewId::ChallengeView;
  using HeroIds = military::HeroIds;

  // False while a defence or a challenge waits for its reply. The open line-up then keeps the
  // changes of heroes, dragons and soldiers for after the reply.
  static bool CustomUpdatable();
  static RefreshHold HoldWhileSending();
  static void EndSending(const RefreshHold& hold);

  military::HostKind PickerHostKind() const override { return military::HostKind::Arena; }
  void SetTempHeros(const HeroIds& heroIds) override { _setHero(heroIds); }
  void SetTempDragon(int64_t dragonId) override { _setDragon(dragonId); }
  void ChangeHero(const HeroIds& heroIds) override;
  void ChangeDragon(int64_t dragonId) override;
  void PlaySoldierEffect() override;
  void AdjustLimitSoldierNum(const std::string& sid) override;

  // What the view shows, for tests.
  const HeroIds& HeroIdsChosen() const { return _heroIds; }
  int64_t DragonChosen() const { return _dragonId; }
  int MaxTroops() const { return _maxTroopsNum; }
  bool IsDefence() const { return isDefence; }
  // "sid,number," for each kind chosen, in list order.
  std::string SoldiersText() const;
  std::vector<military::UITroopItem*> SoldierItems() const;
  const std::vector<Ptr<proto::Soldier>>& OfferedSoldiers() const { return soldierList; }

  // The best unlocked kind of each type, "0" for a type without one.
  static std::vector<std::string> _getSoldiers();
  static bool CheckLock(const std::string& sid);
  // The leader moved to slot 0, the others keeping their order.
  static void SortLeaderToFirst(HeroIds& heroIds, int64_t leaderId);

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string constellationsId = Read(kConstellationsId);
    std::string arenaState = Read(kArenaState, "attack");
    Params bag = HandOn();
  };

  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void BuildHeroList();
  void BuildDragonList();
  void _getSoldierList();
  void InitMarchSelectHero();
  void InitAttackDragon();
  void InitDefenceHeroAndDragon();
  void _setHero(const HeroIds& heroIds);
  void _setDragon(int64_t dragonId);
  void MaxTroopsNumber();
  void ChangeHeroHandle();
  void RenderSoldierListItem(int index, military::UITroopItem& item);
  void UpdateTroopsAndCarry();
  void InitSoldiers(const std::string& soldiers);
  void _setSelectSoldiers(const std::string& soldiers);
  void AutoSelectSoldiers();
  void _onQuickChooseHander();
  void _onClickMarchHander();
  void SetHeroPopupShow(int slot);
  void SetDragonPopupShow();
  void ClosePicker();
  void RefreshSoldiers();
  void RefreshHeros();
  void RefreshDragons();

  Params bag_;
  std::array<UIHeroAloneNameItem*, 3> uiHeroAloneItems{};
  std::vector<Ptr<proto::Hero>> freeHeroList;
  std::vector<Ptr<proto::Dragon>> freeDragonList;
  std::vector<Ptr<proto::Soldier>> soldierList;
  HeroIds _heroIds;
  int64_t _dragonId = 0;
  int _maxTroopsNum = 0;
  int maxHeroNumber = 0;
  int currHeroMarchNumber = 0;
  bool _recommend = true;
  bool isDefence = false;
  std::string constellationsId;
  std::vector<std::string> heroesIds;
  std::vector<std::string> soldierTypes;
};

}  // namespace torvane::arena
