// What a screen that lets the player choose heroes, a dragon and soldiers offers to the two pieces
// it embeds: the hero and dragon picker (`UIChooseHeroOrDragon`, in the screen's `chooseCom`) and
// the soldier rows (`UITroopItem`, in its soldier list).
//
//   class ChallengeAtkView : public BaseView<UIMarchNew>, public military::PickerHost {
//     HostKind PickerHostKind() const override { return HostKind::ChallengeAtk; }
//     void SetTempHeros(const HeroIds& ids) override { ShowHeroes(ids); }       // a preview
//     void ChangeHero(const HeroIds& ids) override { heroIds_ = ids; ... }      // the choice
//     ...
//   };
//   UI->chooseCom.InitWithHero(*this, heroes, heroIds_);
//
// A host whose screen shows the choice in hero places and a dragon place lets the picker bind them
// (`UIChooseHeroOrDragon::BindSlots`) and tells it what they offer:
//
//     const std::vector<Ptr<proto::Hero>>& OfferedHeroes() const override { return freeHeroList_; }
//     const HeroIds& ChosenHeroes() const override { return heroIds_; }
//     int OpenHeroSlots() const override { return currHeroMarchNumber_; }
//     ...
//
// A feature outside the troops' own that hosts them declares `DEPENDS military` in its
// `torvane_feature`. Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "proto/fwd.h"

namespace torvane::military {

using HeroIds = std::vector<int64_t>;

// The screens that host the picker. The battle hosts refuse busy heroes and dragons.
enum class HostKind { March, Formation, ChallengeAtk, Garrison, Arena, Shelter };

class PickerHost {
 public:
  virtual ~PickerHost() = default;

  virtual HostKind PickerHostKind() const = 0;
  bool IsBattleHost() const {
    const HostKind kind = PickerHostKind();
    return kind == HostKind::March || kind == HostKind::ChallengeAtk || kind == HostKind::Arena;
  }

  // A preview while the picker is open: shown on the host's own slots, never kept. The battle hosts
  // also recompute how many soldiers the shown heroes lead.
  virtual void SetTempHeros(const HeroIds& heroIds) = 0;
  virtual void SetTempDragon(int64_t /*dragonId*/) {}
  // The player's confirmed choice: the host closes the picker and keeps it. The garrison sends it.
  virtual void ChangeHero(const HeroIds& heroIds) = 0;
  virtual void ChangeDragon(int64_t /*dragonId*/) {}
  // Highlights the soldier rows whose type is a chosen hero's soldier trait.
  virtual void PlaySoldierEffect() {}
  // A hero the host leaves out of the picker's quick fill and never lets go: the garrison's lord.
  virtual bool KeepsLeaderFirst() const { return PickerHostKind() == HostKind::Garrison; }

  // What the host's places hand the picker when a tap opens it: the heroes and dragons on offer,
  // the committed choice, and how many hero places the castle opens.
  virtual const std::vector<Ptr<proto::Hero>>& OfferedHeroes() const;
  virtual const HeroIds& ChosenHeroes() const;
  virtual int OpenHeroSlots() const { return 0; }
  virtual const std::vector<Ptr<proto::Dragon>>& OfferedDragons() const;
  virtual int64_t ChosenDragon() const { return 0; }
  // The arena's constellation, whose heroes the picker marks and strengthens.
  virtual std::string PickerConstellation() const { return ""; }
  // The picker closed without a choice: the previews give way to the committed choice.
  virtual void ShowChoice() {
    SetTempHeros(ChosenHeroes());
    SetTempDragon(ChosenDragon());
  }
};

// What a soldier row tells its host after the player moved its slider.
class TroopCountHost {
 public:
  virtual ~TroopCountHost() = default;

  // Keeps the total within the host's maximum after the kind `sid` changed.
  virtual void AdjustLimitSoldierNum(const std::string& sid) = 0;
};

}  // namespace torvane::military
