// The king's decrees, a row each with its price, running time and cool-down: the kingdom portal,
// switched on and off; the amnesty, used once; the mass resurrection, cooling down from its last
// use; and the decrees that lay a buff on the kingdom. Everyone of the kingdom may look; only the
// king issues, and only while the capital temple is protected.
//
//   OpenFull(ViewId::TempleDecreeView, {{kKingdom, "001"}, {kInProtected, true}, ...});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "kingdom/param_keys.h"
#include "proto/kingdom_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::config {
struct TempleDecree;
}

namespace torvane::kingdom {

class UIDecreeItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"kingdom", "DecreeItem"};
  using Component::Component;

  struct Setting {
    bool inProtected = false;
    std::string kingdom;
    bool isKing = false;
    bool portalOpen = false;
    int portalStartTime = 0;
    bool amnestied = false;
    int resurrectTime = 0;
  };
  void Init(Ptr<const config::TempleDecree> decree, const Setting& setting);
  void RefreshPortalState(bool open);
  void TimeProgress();
  std::string Did() const;
  int CoolDownSeconds() const { return coolDown_ * 3600; }

  toolkit::Controller& state = Child("state");
  toolkit::Controller& type = Child("type");
  toolkit::Controller& portalState = Child("portalState");
  UIGoodsIcon& decreeIcon = Child("decreeIcon");
  toolkit::Button& buyButton = Child("buyButton");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Button& onButton = Child("onButton");
  toolkit::Text& portalTimeLabel = Child("portalTimeLabel");
  toolkit::Button& offButton = Child("offButton");
  toolkit::Text& decreeName = Child("decreeName");

 private:
  void PortalOn();
  void PortalOff();
  void Buy();
  // The king's checks before any issue; false once a refusal is shown.
  bool MayIssue() const;
  void CountDownTo(int end);

  Ptr<const config::TempleDecree> decree_;
  Setting setting_;
  int coolDown_ = 0;
  Ptr<proto::KingdomBuff> kingdomBuff_;
  int portalCoolDownEnd_ = 0;
};

struct UITempleDecree : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "TempleDecree"};
  using Window::Window;

  toolkit::Holder& npcHolder = Child("npcHolder");
  toolkit::List& decreeList = Child("decreeList");
  toolkit::Widget& center = Child("center");
};

class TempleDecreeView : public BaseView<UITempleDecree> {
 public:
  static constexpr ViewId kId = ViewId::TempleDecreeView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  void RefreshPortalState(bool open);
  void AmnestiedNeedChangeToSuccess();
  void MassResurrectionNeedChangeToSuccess();
  void TimeProgress() override;
  const std::vector<std::string>& DecreeIds() const { return ids_; }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    bool amnestied = Read(kAmnestied, false);
    int32_t resurrectTime = Read(kResurrectTime, 0);
    bool inProtected = Read(kInProtected, false);
    std::string kingdom = Read(kKingdom, "");
    bool portal = Read(kPortal, false);
    int32_t portalStartTime = Read(kPortalStartTime, 0);
  };

  std::vector<DataType> DataInterests() const override { return {DataType::KINGDOM_BUFFS}; }
  void BeforeData() override;
  void SetData() override;
  void OnClose() override;

  std::vector<std::string> ids_;
  UIDecreeItem::Setting setting_;
};

}  // namespace torvane::kingdom
