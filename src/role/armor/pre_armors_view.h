// The armour presets: one row a preset, with its name, its six pieces, and the buttons that rename
// it, put it on and empty it.
//
//   OpenFull(ViewId::PreArmorsView);
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>

#include "proto/item_records.h"
#include "role/armor/armor_item.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::role {

struct UIPreArmorItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "PreArmorItem"};
  using Component::Component;

  // `sort` is the row's place from 0.
  void InitData(int sort, const Ptr<proto::ArmorMemory>& memory);
  void Handle(bool haveArmor);

  // Slot order: trousers before the accessory, though the record keeps them the other way.
  static std::array<int64_t, 6> IdsInSlotOrder(const proto::ArmorMemory& memory);

  Ptr<proto::ArmorMemory> armorMemory;
  std::array<int64_t, 6> idArray{};

  toolkit::List& armorList = Child("armorList");
  toolkit::Text& preArmorNameTxt = Child("preArmorNameTxt");
  toolkit::Button& changeNameButton = Child("changeNameButton");
  toolkit::Button& resetButton = Child("resetButton");
  toolkit::Button& useButton = Child("useButton");

 private:
  // The name as the player gave it, or the plan's number: what the rename dialog starts from.
  std::string name_;
};

struct UIPreArmors : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "PreArmors"};
  using Window::Window;

  toolkit::List& preArmorList = Child("preArmorList");
};

class PreArmorsView : public BaseView<UIPreArmors> {
 public:
  static constexpr ViewId kId = ViewId::PreArmorsView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::ARMOR_MEMORYS}; }
  void SetData() override;
};

}  // namespace torvane::role
