// The one armour slot cell of the lord's screens: a worn slot, a preset's slot, or a piece tried
// on.
//
//   cell.InitData(index, /*id=*/0, /*isPre=*/false);  // what the lord wears there
//
// Threads: main thread only.
#pragma once

#include <string>

#include "proto/item_records.h"
#include "toolkit/widget.h"
#include "ui/widgets/item_icons.h"

namespace torvane {
namespace config {
struct Armor;
}

namespace role {

class UIArmorItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"role", "ArmorItem"};
  using Button::Button;

  // Slot `index` from 0; `isPre` shows a preset's piece `id`, small; else the worn piece, big.
  void InitData(int index, int64_t id, bool isPre);
  void SetArmorData(int64_t id);
  void SetArmorData(const Ptr<proto::Armor>& armor);
  // An armour row that the lord may not own, shown with its level limit; none empties the cell.
  void InitTryOnArmor(const std::string& aid = "");
  void SetTryOnArmor(const std::string& aid);
  // The worn piece of the position, if any.
  Ptr<proto::Armor> GetUsingArmor(const std::string& position) const;
  // Whether an empty slot could be filled now: a piece that is not forging and that the lord's
  // level allows.
  bool IsArmorUse(const std::string& position) const;
  void DressTipShow(bool shown) { dressState.Select(shown ? "true" : "false"); }
  void LevelMeet(bool white);

  const std::string& position() const { return position_; }

  int64_t armorId = 0;
  std::string aid;
  Ptr<proto::Armor> armorData;
  Ptr<const config::Armor> armorConfig;

  toolkit::Controller& armorState = Child("armorState");
  toolkit::Controller& dressState = Child("dressState");
  toolkit::Controller& tipState = Child("tipState");
  toolkit::Controller& armorSize = Child("armorSize");
  UIArmorIcon& armor = Child("armor");
  UIArmorIcon& smallArmor = Child("smallArmor");

 private:
  std::string position_;
  UIArmorIcon* uiArmorIcon_ = nullptr;
};

}  // namespace role
}  // namespace torvane
