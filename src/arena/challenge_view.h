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

#include <string>
#include <vector>

#include "arena/param_keys.h"
#include "war/challenge/line_up_view.h"

namespace torvane::arena {

class ChallengeView : public war::LineUpView {
 public:
  static constexpr ViewId kId = ViewId::ChallengeView;

  // False while a defence or a challenge waits for its reply. The open line-up then keeps the
  // changes of heroes, dragons and soldiers for after the reply.
  static bool CustomUpdatable();
  static RefreshHold HoldWhileSending();
  static void EndSending(const RefreshHold& hold);

  military::HostKind PickerHostKind() const override { return military::HostKind::Arena; }
  std::string PickerConstellation() const override { return constellationsId; }
  int Capacity() const override { return _maxTroopsNum; }

  // What the view shows, for tests.
  int MaxTroops() const { return _maxTroopsNum; }
  bool IsDefence() const { return isDefence; }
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
  void RefreshSoldiers() override;
  // Marks the heroes the constellation favours.
  void DecorateHeroSlot(UIHeroAloneNameItem& slot) override;
  void HeroesShown() override { MaxTroopsNumber(); }

  void _getSoldierList();
  void InitMarchSelectHero();
  void InitDefenceHeroAndDragon();
  void MaxTroopsNumber();
  void RenderSoldierListItem(int index, military::UITroopItem& item);
  void InitSoldiers(const std::string& soldiers);
  void _setSelectSoldiers(const std::string& soldiers);
  void _onClickMarchHander();

  Params bag_;
  int _maxTroopsNum = 0;
  bool _recommend = true;
  bool isDefence = false;
  std::string constellationsId;
  std::vector<std::string> heroesIds;
  std::vector<std::string> soldierTypes;
};

}  // namespace torvane::arena
