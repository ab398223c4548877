// The screen that chooses the piece of armour for one position, for the lord or for a preset: a
// grid of the owned pieces, the chosen one's buffs against the piece that fills the position, its
// suit, and the buttons that equip, take off or store it.
//
//   OpenFull(ViewId::ChangeArmorView, {{kPosition, "weapon"}, {kId, armorId}, {kMemoryId, 0L}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "role/armor/armor_item.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/ui_effect.h"
#include "ui/view.h"
#include "ui/widgets/armor_item.h"

namespace torvane::role {

// One buff line: a value, or in a comparison the difference.
using Buff = BuffChange;
using BuffMap = OrderedMap<std::string, Buff>;

struct UIBuffLable : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "BuffLable"};
  using Component::Component;

  toolkit::Controller& colorState = Child("colorState");  // "init", "green", "red"
  toolkit::Text& buffName = Child("buffName");
  toolkit::Text& buffValue = Child("buffValue");
};

struct UIViewPos : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "ViewPos"};
  using Component::Component;

  toolkit::Controller& buttonState = Child("buttonState");
  toolkit::Button& viewButton = Child("viewButton");
};

// One row of four cells of the grid.
struct UIChangeArmorItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "ChangeArmorItem"};
  using Component::Component;

  void InitData(const std::vector<int64_t>& ids, int64_t memoryId);

  std::vector<int64_t> list;
  toolkit::List& armorList = Child("armorList");
};

struct UIChangeArmor : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "ChangeArmor"};
  using Window::Window;

  toolkit::Controller& EquipState = Child("EquipState");
  toolkit::Controller& buttonState = Child("buttonState");
  toolkit::Controller& colorState = Child("colorState");
  toolkit::Controller& levelState = Child("levelState");
  toolkit::Controller& suitState = Child("suitState");
  toolkit::Controller& rightState = Child("rightState");
  toolkit::Controller& expireState = Child("expireState");
  toolkit::List& armorAvailableList = Child("armorAvailableList");
  toolkit::Text& changeArmorNameTxt = Child("changeArmorNameTxt");
  toolkit::Button& gotoBlacksmithButton = Child("gotoBlacksmithButton");
  toolkit::Text& limitLevel = Child("limitLevel");
  toolkit::List& buffList = Child("buffList");
  UIArmorItem& armorNow = Child("armorNow");
  toolkit::Text& armorName = Child("armorName");
  toolkit::Text& suitTxt = Child("suitTxt");
  toolkit::Button& suitDetailButton = Child("suitDetailButton");
  toolkit::Text& timeLabel = Child("timeLabel");
  UIViewPos& viewPos = Child("viewPos");
  toolkit::Button& unequipButton = Child("unequipButton");
  toolkit::Button& equipButton = Child("equipButton");
};

class ChangeArmorView : public BaseView<UIChangeArmor> {
 public:
  static constexpr ViewId kId = ViewId::ChangeArmorView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Pieces a full suit needs, by suit id.
  static const OrderedMap<std::string, int>& SuitDic();
  // "white" 1 to "gold" 5; anything else, red too, -1.
  static int Quality2Int(std::string_view quality);
  // The grid's order: the wearable first, by level limit and then quality, highest first.
  static bool ArmorBefore(int64_t a, int64_t b);

  static void AddGemsBuff(BuffMap& buffs, const std::string& gemIds, bool afterArmor);
  static void AddRedGemsBuff(BuffMap& buffs, const std::string& getbuffs, bool afterArmor);
  // Only when this piece completes its suit.
  static void AddSuitBuff(BuffMap& buffs, int64_t armorId, bool afterArmor);
  // What wearing `chosen` in place of `filling` changes: gains, then losses, then the rest.
  static std::vector<Buff> CompareBuffs(int64_t filling, int64_t chosen);

  // After the lord controller's reply: floats what changed.
  void BuffChangeCallBack(bool uneQuip);
  void RefreshDataUnequip(const std::string& state);
  void SetState(const std::string& state) { UI->EquipState.Select(state); }
  void ClearSelection(int64_t id);

  const std::vector<Buff>& buffChangeList() const { return buffChangeList_; }
  int64_t equipId() const { return equipId_; }

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override { InitListData(); }
  void Handle() override;
  void TimeProgress() override;

  void InitArmorList();
  void InitListData();
  void RefreshRightInfo(int64_t id);
  // How the lines read: against the piece that fills the position, as the worn piece's own, or as
  // what a piece brings to an empty position.
  enum class LineStyle { Compared, Worn, Gained };
  void ShowBuffs(const std::vector<Buff>& lines, LineStyle style);
  void SetArmorNowShow(int64_t id);
  void Equip();

  std::string position_;
  int64_t armorId_ = 0;
  int64_t memoryId_ = 0;
  bool isPreArmor_ = false;
  int64_t equipId_ = 0;
  std::vector<std::vector<int64_t>> armorList_;
  std::vector<Buff> buffChangeList_;
  int32_t armorExpiredTime_ = 0;
};

}  // namespace torvane::role
