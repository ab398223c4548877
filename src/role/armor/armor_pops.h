// The pop-ups of the lord's armour: a piece's suit, the totals of buffs, the recommended sets that
// can be tried on, and the description of one armour row.
//
//   auto& pop = toolkit::Create<UIArmorPopup>(this);
//   pop.Init(RoleCommon::GetUsingBuffDic());
//   Popup(pop, button);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/ordered_map.h"
#include "config/config.h"
#include "role/armor/armor_item.h"
#include "toolkit/list.h"
#include "toolkit/text.h"

namespace torvane {
namespace config {
struct Armor;
}

namespace role {

struct UIBuffDetailItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "BuffDetailItem"};
  using Component::Component;

  toolkit::Controller& colorState = Child("colorState");
  toolkit::Text& buffEffect = Child("buffEffect");
  toolkit::Text& buffValue = Child("buffValue");
};

struct UISuitDetailItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "SuitDetailItem"};
  using Component::Component;

  toolkit::Controller& state = Child("state");
  toolkit::Text& armorName = Child("armorName");
};

// A piece's suit: its bonus, and which of its pieces the lord owns and wears.
struct UISuitPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "SuitPop"};
  using Component::Component;

  // A piece without a gold or red suit leaves it empty.
  void InitData(int64_t armorId);

  toolkit::Controller& activeState = Child("activeState");
  toolkit::List& suitList = Child("suitList");
  toolkit::Text& suitTxt = Child("suitTxt");
  toolkit::List& suitList2 = Child("suitList2");
};

// Buff totals, in the order given.
struct UIArmorPopup : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "ArmorPopup"};
  using Component::Component;

  void Init(const OrderedMap<std::string, float>& buffs);

  toolkit::Controller& armorState = Child("armorState");
  toolkit::List& buffList = Child("buffList");
};

struct UISuitInfoItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "SuitInfoItem"};
  using Component::Component;

  toolkit::Text& suitInfoTxt = Child("suitInfoTxt");
};

struct UITryOnBuffDetailItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "TryOnBuffDetailItem"};
  using Component::Component;

  toolkit::Text& buffEffect = Child("buffEffect");
  toolkit::Text& buffValue = Child("buffValue");
};

// One armour row: name, quality, level, position and suit, description and buffs.
struct UITryOnSuitPopSelf : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "TryOnSuitPopSelf"};
  using Component::Component;

  UITryOnSuitPopSelf& Init(const Ptr<const config::Armor>& armor, bool isSelf);

  toolkit::Controller& quality = Child("quality");
  toolkit::Controller& zdState = Child("zdState");
  toolkit::Text& name = Child("name");
  toolkit::Text& position = Child("position");
  toolkit::Text& level = Child("level");
  toolkit::Text& zdLevel = Child("zdLevel");
  toolkit::Text& desc = Child("desc");
  toolkit::List& suitList = Child("suitList");
};

// One piece of a recommended set.
struct UIArmorListItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "ArmorListItem"};
  using Component::Component;

  void InitMe(const std::string& aid);

  UIArmorItem& armor = Child("armor");
  toolkit::Text& title = Child("title");
};

// A recommended set, which unfolds to its pieces and bonus.
struct UItryOnArmorItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "tryOnArmorItem"};
  using Component::Component;

  void InitMe(int row);
  void SelectSet(std::string_view page) { Select.Select(page); }
  void SelectClickCallBack();
  void ListInit(int row);
  void TryOn();

  int index = 0;

  toolkit::Controller& Select = Child("Select");
  toolkit::Widget& selectBg = Child("selectBg");
  toolkit::List& ArmorList = Child("ArmorList");
  toolkit::Text& recommendTxt = Child("recommendTxt");
  toolkit::Button& tryOnButton = Child("tryOnButton");
  toolkit::List& suitInfoList = Child("suitInfoList");
  toolkit::Label& selectButton = Child("selectButton");
};

struct UITryOnArmorPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "TryOnArmorPop"};
  using Component::Component;

  void InitMe();

  toolkit::List& tryOnArmorList = Child("tryOnArmorList");
};

}  // namespace role
}  // namespace torvane
