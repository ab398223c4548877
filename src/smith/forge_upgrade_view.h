// The screen on which one armour is forged: from scratch, or by upgrading one of the lord's pieces
// to the next of its chain. It shows the target, the members of its chain, the prerequisite piece
// and the materials, the forge time and the instant price, or the forge queue while it is busy.
//
//   OpenFull(ViewId::ForgeUpgradeView, {{kAid, aid}});              // forge
//   OpenFull(ViewId::ForgeUpgradeView, {{kPreArmorId, armor->id}}); // upgrade
//
// Threads: main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "config/tables/gear.h"
#include "engine/node.h"
#include "proto/ret_code.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/labels.h"

namespace torvane::smith {

// A condition of the forge: the prerequisite piece, or a material, owned against needed.
class UIForgeCondItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "ForgeCondItem"};
  using Button::Button;

  void InitWithArmor(const std::string& aid, int64_t armorId, bool isForge);
  void InitWithMaterial(const std::string& mid, int number);
  void ControlState();

  int ownNumber = 0;
  int needNumber = 0;
  int indirectMaterialNumber = 0;
  bool _isForge = false;

  toolkit::Controller& isStorage = Child("isStorage");
  toolkit::Controller& typeControl = Child("typeControl");
  UIArmorIcon& armorIcon = Child("armorIcon");
  UIMaterialIcon& materialIcon = Child("materialIcon");
  toolkit::Text& curVal = Child("curVal");
  toolkit::Text& needVal = Child("needVal");

 private:
  void OnArmorClick();

  std::string id_;
  int64_t armorId_ = 0;
};

struct UIForgeSameArmor : toolkit::Component {
  static constexpr toolkit::Item kItem{"blacksmith", "ForgeSameArmor"};
  using Component::Component;

  toolkit::Controller& showControl = Child("showControl");
  toolkit::Controller& qualityControl = Child("qualityControl");
  toolkit::Controller& isRedUnlock = Child("isRedUnlock");
  UIArmorButton& armor1 = Child("armor1");
  UIArmorButton& armor2 = Child("armor2");
  UIArmorButton& armor3 = Child("armor3");
  UIArmorButton& armor4 = Child("armor4");
  UIArmorButton& armor5 = Child("armor5");
  UIArmorButton& armor6 = Child("armor6");
};

struct UIForgeTransition : toolkit::Component {
  static constexpr toolkit::Item kItem{"blacksmith", "ForgeTransition"};
  using Component::Component;

  toolkit::Controller& condsType = Child("condsType");
  UIForgeCondItem& materialTemp1 = Child("materialTemp1");
  UIForgeCondItem& materialTemp2 = Child("materialTemp2");
  UIForgeCondItem& materialTemp3 = Child("materialTemp3");
  UIForgeCondItem& materialTemp4 = Child("materialTemp4");
  UIForgeCondItem& preArmorTemp = Child("preArmorTemp");
  toolkit::Transition& flyFuse = Child("flyFuse");
};

struct UIForgeUpgrade : toolkit::Window {
  static constexpr toolkit::Item kItem{"blacksmith", "ForgeUpgrade"};
  using Window::Window;

  toolkit::Controller& stateShow = Child("stateShow");
  toolkit::Controller& condsType = Child("condsType");
  toolkit::Controller& targetQuality = Child("targetQuality");
  toolkit::Controller& changeState = Child("changeState");
  toolkit::Controller& buttonState = Child("buttonState");
  toolkit::Widget& backImg = Child("backImg");
  UIDiamondLabel& diamondLabel = Child("diamondLabel");
  toolkit::List& attrsList = Child("attrsList");
  toolkit::Button& suitDetailButton = Child("suitDetailButton");
  toolkit::List& suitAttrsList = Child("suitAttrsList");
  toolkit::Widget& suitBonus = Child("suitBonus");
  toolkit::Button& originButton = Child("originButton");
  UIForgeSameArmor& sameArmorCom = Child("sameArmorCom");
  toolkit::Button& fastForgeButton = Child("fastForgeButton");
  toolkit::Button& forgeButton = Child("forgeButton");
  toolkit::Button& redoButton = Child("redoButton");
  toolkit::Text& queueName = Child("queueName");
  toolkit::ProgressBar& queuePb = Child("queuePb");
  toolkit::Button& speedButton = Child("speedButton");
  toolkit::Button& detailButton = Child("detailButton");
  UIForgeCondItem& preArmor = Child("preArmor");
  toolkit::Widget& preArmorGp = Child("preArmorGp");
  UIForgeCondItem& material1 = Child("material1");
  UIForgeCondItem& material2 = Child("material2");
  UIForgeCondItem& material3 = Child("material3");
  UIForgeCondItem& material4 = Child("material4");
  toolkit::Text& armorName = Child("armorName");
  UIArmorIcon& armorIcon = Child("armorIcon");
  UIForgeTransition& forgeTrans = Child("forgeTrans");
  toolkit::Holder& forgeHolder = Child("forgeHolder");
  toolkit::Transition& flyUp = Child("flyUp");
};

class ForgeUpgradeView : public BaseView<UIForgeUpgrade> {
 public:
  static constexpr ViewId kId = ViewId::ForgeUpgradeView;
  enum class Type { FORGE, UPGRADE };

  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  void TimeProgress() override { ArmorProgress(); }

  // The diamonds of an instant forge of the target, as last computed.
  int needDiamondNum() const { return _needDiamondNum; }
  void ShowFingerWhenLack(RetCode code);
  void ChangePreArmorId(int64_t preArmorId);
  // Moves to another target. After an instant forge (no aid, the new piece) the fusion and the
  // forge effect play, and `hold` keeps the refreshes waiting until they are over.
  void ChangeTargetArmor(std::optional<std::string> aid, int64_t preArmorId, RefreshHold hold = {});

  const std::string& TargetAid() const { return _aid; }
  int64_t PreArmorId() const { return _preArmorId; }

 private:
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;
  void BeforeOpen() override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void InitSameArmors(const config::Armor& row);
  void ShowArmorInfos();
  void ControlStateShow();
  void SetForgeTimeDiamond();
  void ArmorProgress();
  void OnArmorChange();
  void PlayForgeEffect(RefreshHold hold);
  void Cancel();
  void ShowOrigin();
  void SetUserDiamond() { UI->diamondLabel.Init(); }

  std::string _aid;
  std::string _preAid;
  Type _type = Type::FORGE;
  int64_t _preArmorId = 0;
  int _needDiamondNum = 0;
  std::array<UIForgeCondItem*, 4> materialObjs{};
  std::array<UIForgeCondItem*, 4> materialTempObjs{};
  std::array<UIArmorButton*, 6> sameArmorObjs{};
  bool _initSameArmors = false;
  std::vector<std::string> chainIds_;
  Ref<engine::Node> forgeWrapper;
};

// A piece of the lord's armour with that id that can be upgraded now; the first in id order.
Ptr<proto::Armor> UsablePreArmor(std::string_view aid);
int UsablePreArmorCount(std::string_view aid);

}  // namespace torvane::smith
