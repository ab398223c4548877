// One side of a stage or arena battle's round: its line-up, heroes and dragon.
//
//   UI->atkSide.InitSideData(*round.attack, true);
//
// Threads: main thread only.
#pragma once

#include "proto/battle.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::war {

struct UIBattleResultSide : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "BattleResultSide"};
  using Component::Component;

  void InitSideData(const proto::BattleResultSide& side, bool isAttack);

  toolkit::Controller& side = Child("side");
  toolkit::Controller& haveDragon = Child("haveDragon");
  toolkit::List& heroList = Child("heroList");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Text& dragonLevel = Child("dragonLevel");
  toolkit::Text& formationValueTxt = Child("formationValueTxt");
};

}  // namespace torvane::war
