// One of the lord's armour pieces in detail: its attributes with its gems, its slots, in which gems
// and red gems are set and taken out, and the ways to upgrade or dismantle it. Its read-only twin
// shows a piece of another lord's.
//
//   OpenFull(ViewId::InlayGemView, {{kArmorId, armor->id}});
//   OpenFull(ViewId::InlayOthersGemView, {{kArmorData, record}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "config/tables/gear.h"
#include "proto/item_records.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::smith {

// A slot: "gem" holds one, "nogem" is open and empty, "lock" is not open yet.
class UIGemInlayItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "GemInlayItem"};
  using Button::Button;

  void InitWithGem(const std::string& gid, int64_t armorId, int gemPositionIdx);
  void InitWithData(const std::string& gid, const Ptr<proto::Armor>& armorData, int gemPositionIdx);
  const std::string& statePage() const { return stateShow.SelectedPage(); }

  std::string gid;
  int64_t armorId = 0;
  int gemPositionIdx = 0;
  bool InitOthers = false;
  Ptr<proto::Armor> armorData;

  toolkit::Controller& stateShow = Child("stateShow");
  UIGemIcon& gemIcon = Child("gemIcon");
  toolkit::Button& demolishButton = Child("demolishButton");
  toolkit::Widget& border = Child("border");
};

// The bubble in which the gem for an empty slot is chosen.
class UIGemsChoosePopup : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"blacksmith", "GemsChoosePopup"};
  using Component::Component;

  void Init(int64_t armorId, int gempositionIdx, Callback<void(UIGemsChoosePopup&)> callback);
  void RenderGemsListItem(int index, toolkit::Button& cell);

  int64_t armorId = 0;
  int gemPosition = 0;
  std::vector<Ptr<proto::Gem>> _tempGems;
  std::vector<Ptr<proto::RedGem>> _redGems;
  int64_t gemId = 0;
  std::string gid;
  Ptr<const config::Gem> configGem;
  bool isredgem = false;

  toolkit::List& gemsList = Child("gemsList");
  toolkit::Button& okButton = Child("okButton");
  toolkit::List& attrsList = Child("attrsList");

 private:
  void Choose(int index);

  Callback<void(UIGemsChoosePopup&)> callback_;
};

struct UIGemInlay : toolkit::Window {
  static constexpr toolkit::Item kItem{"blacksmith", "GemInlay"};
  using Window::Window;

  toolkit::Controller& stateShow = Child("stateShow");
  toolkit::Controller& isCanUpgrade = Child("isCanUpgrade");
  UIArmorIcon& armorIcon = Child("armorIcon");
  toolkit::Text& armorName = Child("armorName");
  toolkit::List& gemPositionList = Child("gemPositionList");
  toolkit::List& attrsList = Child("attrsList");
  toolkit::Button& upgradeButton = Child("upgradeButton");
  toolkit::Button& decomposeButton = Child("decomposeButton");
  toolkit::Text& unlockTip = Child("unlockTip");
  toolkit::Button& suitDetailButton = Child("suitDetailButton");
  toolkit::Widget& dressFlag = Child("dressFlag");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::Widget& timeGp = Child("timeGp");
};

struct UIGemOthersInlay : toolkit::Window {
  static constexpr toolkit::Item kItem{"blacksmith", "GemOthersInlay"};
  using Window::Window;

  UIArmorIcon& armorIcon = Child("armorIcon");
  toolkit::Text& armorName = Child("armorName");
  toolkit::List& gemPositionList = Child("gemPositionList");
  toolkit::List& attrsList = Child("attrsList");
  toolkit::Button& suitDetailButton = Child("suitDetailButton");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::Widget& timeGp = Child("timeGp");
};

class InlayGemView : public BaseView<UIGemInlay> {
 public:
  static constexpr ViewId kId = ViewId::InlayGemView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  void TimeProgress() override;

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void OnSlot(int index, UIGemInlayItem& slot);
  void Upgrade();
  void Dismantle();

  int64_t _armorId = 0;
  Ptr<proto::Armor> dataArmor;
  std::string _aid;
  int _expiredEndTime = 0;
  Callback<void(UIGemsChoosePopup&)> isredgem;
  Ref<toolkit::Widget> popupv;
};

class InlayOthersGemView : public BaseView<UIGemOthersInlay> {
 public:
  static constexpr ViewId kId = ViewId::InlayOthersGemView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  void TimeProgress() override;

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  Ptr<proto::Armor> armorData;
  int64_t _armorId = 0;
  std::string _aid;
  int _expiredEndTime = 0;
};

// Shows the suit's bonuses at the button, for an armour of a suit.
void ShowSuitPop(Object& owner, const std::string& aid, toolkit::Widget& button);
// Whether the armour is gold or red and of a suit with bonuses.
bool HasSuitBonus(const config::Armor& armor);

}  // namespace torvane::smith
