// A troop's heroes, dragon and soldiers: the player's own troop by its id or by where it stays,
// or another player's from what a report tells of it.
//
// Params, the first that applies: "troopsId", an own troop; "targetXy", the own troop that stays
// there; "ownerUnkown" with "heros" and "dragon", another player's; else "heroId", the record
// ids as a comma list, and "dragonId". "soldiers" goes with the last two.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "proto/report.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/slot_items.h"

namespace torvane::world {

struct UITroopsDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "TroopsDetail"};
  using Window::Window;

  toolkit::Text& dialogTitleLabel = Child("dialogTitleLabel");
  UIHeroAloneNameItem& heroItem1 = Child("heroItem1");
  UIHeroAloneNameItem& heroItem2 = Child("heroItem2");
  UIHeroAloneNameItem& heroItem3 = Child("heroItem3");
  UIDragonAloneItem& dragonItem = Child("dragonItem");
  toolkit::Text& sumTroopsLabel = Child("sumTroopsLabel");
  toolkit::List& soldierList = Child("soldierList");
};

class TroopsDetailView : public BaseView<UITroopsDetail> {
 public:
  static constexpr ViewId kId = ViewId::TroopsDetailView;

  // The soldiers of a comma list of pairs, a repeated id keeping its last count, and their sum.
  static std::map<std::string, int> SoldierCounts(std::string_view soldiers, int& total);

 private:
  void BeforeData() override;
  void SetData() override;
  void FromTroop(const proto::Troops& troop);
  void ShowHeroes();

  bool ownerUnknown_ = false;
  std::vector<int64_t> heroIds_;
  int64_t dragonId_ = 0;
  std::vector<Ptr<proto::BHero>> heros_;
  Ptr<proto::BDragon> dragon_;
  std::string soldiers_;
  std::vector<std::string> sids_;
  std::map<std::string, int> counts_;
};

}  // namespace torvane::world
