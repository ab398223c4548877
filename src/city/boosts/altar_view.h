// The altar: the army's boost while one runs, or what the altar's level offers; and the epitaph of
// executed lords.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/record_list.h"
#include "proto/fwd.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::city {

// One of the four boosts in the altar window; the label's own text is the buff's title, and the
// amount stands apart in value.
struct UIbuffEffectItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"altar", "buffEffectItem"};
  using Label::Label;

  toolkit::Controller& activeState = Child("activeState");  // active inactive
  toolkit::Text& value = Child("value");
};

struct UIAltarBoost : toolkit::Window {
  static constexpr toolkit::Item kItem{"altar", "AltarBoost"};
  using Window::Window;

  // Has the same pages as the rows' activeState. InitState switches them all together, and
  // TimeProgress reads this one to learn whether there is a countdown to run.
  toolkit::Controller& activeState = Child("activeState");
  toolkit::Loader& backImg = Child("backImg");
  UIbuffEffectItem& attackItem = Child("attackItem");
  UIbuffEffectItem& defenceItem = Child("defenceItem");
  UIbuffEffectItem& hpItem = Child("hpItem");
  UIbuffEffectItem& speedItem = Child("speedItem");
  toolkit::Button& epitaphButton = Child("epitaphButton");
  toolkit::ProgressBar& progress = Child("progress");
  toolkit::Text& progressValue = Child("progressValue");
};

// Shows one set of four values at a time: the running altar buffs if at least one has not ended,
// otherwise what the altar's level gives.
class AltarBoostView : public BaseView<UIAltarBoost> {
 public:
  static constexpr ViewId kId = ViewId::AltarBoostView;

  void TimeProgress() override;
  // "+2.5%", or in Arabic "%2.5+".
  static std::string FormatAltarBoost(float value);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // The altar.
    int64_t buildingId = Read(kBuildingId);
  };

  void FindEndTime();
  void InitState();

  Args args_;

  std::array<std::string, 4> ids_;
  // Points at rows that belong to UI and is filled in BeforeData, so SetData and InitState may run
  // only after it.
  std::array<UIbuffEffectItem*, 4> buffItemArray_{};
  std::array<float, 4> nativeBuffArray_{};
  // Holds 0 for a boost that does not run, and that 0 is shown while another of the four is
  // running.
  std::array<float, 4> activeBuffArray_{};
  int startTime_ = 0;
  // The latest end among the running altar buffs, or 0 when none runs; startTime_ belongs to the
  // same buff.
  int endTime_ = 0;
};

struct UIKillDetail : toolkit::Label {
  static constexpr toolkit::Item kItem{"altar", "KillDetail"};
  using Label::Label;

  toolkit::Controller& killState = Child("killState");  // kill killed none
  toolkit::Text& userName = Child("userName");
  toolkit::Text& level = Child("level");
  toolkit::Text& killTime = Child("killTime");
  UIPlayerIcon& player = Child("player");

  // Sets every child of the row, so nothing remains of another log if the list hands over an item
  // it has used before.
  void InitData(int row, bool killTab, int userLevel, const std::string& unionTag,
                const std::string& name, int killedTime, const std::string& leader);
};

struct UIEpitaph : toolkit::Window {
  static constexpr toolkit::Item kItem{"altar", "Epitaph"};
  using Window::Window;

  toolkit::List& list = Child("list");
  toolkit::Button& killButton = Child("killButton");
  toolkit::Button& killedByButton = Child("killedByButton");
  toolkit::Widget& emptyTip = Child("emptyTip");
};

class EpitaphView : public BaseView<UIEpitaph> {
 public:
  static constexpr ViewId kId = ViewId::EpitaphView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  void SetData() override;
  void Handle() override;
  // SetData reads both logs at once, so a change in either matters whichever tab is open.
  std::vector<DataType> DataInterests() const override {
    return {DataType::ROLE_KILLED_BY_LOGS, DataType::ROLE_KILL_LOGS};
  }

  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // The building's menu opens it as every building's view, with the altar; it needs none.
    int64_t buildingId = Read(kBuildingId, 0);
  };

  void BeforeData() override { ReadArgs<Args>(); }
  void SetKillInfo();
  void SetKilledByInfo();
  void Select(toolkit::Button& selected);

  Records<proto::RoleKillLog> killList_;
  Records<proto::RoleKilledByLog> killedByList_;
  // SetData does not reset it, so fresh data leaves the open tab as it was; the window starts on
  // the kills.
  bool killTab_ = true;
};

}  // namespace torvane::city
