// What the heroes of a troop set-up bring to it: their leadership, and by kind what their skills,
// magics, souls and military add, and the bonus of heroes who share a soldier trait.
//
//   auto& pop = toolkit::Create<UIHeroBuffPopup>(this);
//   pop.Init(heroIds);
//   PopupV(pop, UI->heroBuffBtn);
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "toolkit/list.h"
#include "toolkit/text.h"

namespace torvane::military {

using BuffSums = OrderedMap<std::string, float>;

struct UIHeroBuffGroup : toolkit::Component {
  static constexpr toolkit::Item kItem{"military", "HeroBuffGroup"};
  using Component::Component;

  void Init(const std::string& category, const BuffSums& buffs);

  toolkit::Text& categoryTxt = Child("categoryTxt");
  toolkit::List& buffList = Child("buffList");
};

class UIHeroBuffPopup : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"military", "HeroBuffPopup"};
  using Component::Component;

  // Only the arena passes a constellation.
  void Init(const std::vector<int64_t>& heroIds, const std::string& constellationId = "");
  static float SoldierTriatValue(int heroes);
  // The categories shown, in their order; for tests.
  const std::vector<std::string>& Categories() const { return buffTypeList_; }
  const BuffSums& Sums(const std::string& category) const { return totalBuffDict_.at(category); }

  toolkit::Controller& HaveLeader = Child("HaveLeader");
  toolkit::Text& leadShipLabel = Child("leadShipLabel");
  toolkit::List& buffGroupList = Child("buffGroupList");
  toolkit::Text& emptyLabel = Child("emptyLabel");

 private:
  BuffSums& Category(const std::string& name);
  void BuffsDictAdd(const std::string& hid, const std::string& buffId);

  OrderedMap<std::string, BuffSums> totalBuffDict_;
  std::vector<std::string> buffTypeList_;
};

}  // namespace torvane::military
