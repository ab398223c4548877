// The overlay of the dragon cave: the evil dragon's blood, the free attacks left today, the arrows
// owned against what a shot costs, the crits, the time a diamond dragon has left, the strip of the
// latest drops, and the buttons that shoot from the left or the right, switch between the normal
// and the advanced dragon, buy arrows, preview the drops and go back to the city.
//
// It is the cave scene's main view; the scene behind it flies the arrows.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/routine.h"
#include "engine/node.h"
#include "proto/common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/main_cells.h"

namespace torvane::dragon {

class DragonCaveSceneLogic;

struct UIButtonSwitchDragon : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "ButtonSwitchDragon"};
  using Button::Button;

  toolkit::Controller& type = Child("type");
  toolkit::Holder& holder = Child("holder");
};

struct UIElvenArrowAniCom : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ElvenArrowAniCom"};
  using Component::Component;

  toolkit::Controller& isCrit = Child("isCrit");
  UIResourceIcon& arrow1 = Child("arrow1");
  UIResourceIcon& arrow2 = Child("arrow2");
};

struct UIDragonCaveMain : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "DragonCaveMain"};
  using Component::Component;

  toolkit::Controller& background = Child("background");
  toolkit::Controller& state = Child("state");
  toolkit::Controller& showCrit = Child("showCrit");
  toolkit::Controller& goodsMeet = Child("goodsMeet");
  toolkit::Controller& isDiamondDragon = Child("isDiamondDragon");
  toolkit::Button& closeButton = Child("closeButton");
  toolkit::Button& helpButton = Child("helpButton");
  UIButtonSwitchDragon& switchButton = Child("switchButton");
  toolkit::ProgressBar& bloodPb = Child("bloodPb");
  toolkit::Text& diamondDragonTipLabel = Child("diamondDragonTipLabel");
  toolkit::RichText& freeTimesLabel = Child("freeTimesLabel");
  toolkit::Text& timeCountDownLabel = Child("timeCountDownLabel");
  toolkit::Text& critTimesLabel = Child("critTimesLabel");
  toolkit::Text& reduceBloodLabel = Child("reduceBloodLabel");
  UIResourceIcon& elvenArrowIcon = Child("elvenArrowIcon");
  toolkit::Text& elvenArrowLabel = Child("elvenArrowLabel");
  toolkit::Text& costGoodsLabel = Child("costGoodsLabel");
  toolkit::Button& plusButton = Child("plusButton");
  UIElvenArrowAniCom& arrowAniIcon = Child("arrowAniIcon");
  toolkit::List& dropThingsList = Child("dropThingsList");
  toolkit::Button& ButtonLeft = Child("ButtonLeft");
  toolkit::Button& ButtonRight = Child("ButtonRight");
  toolkit::Button& reviewAwardBtn = Child("reviewAwardBtn");
};

class DragonCaveMainView : public BaseView<UIDragonCaveMain> {
 public:
  static constexpr ViewId kId = ViewId::DragonCaveMainView;
  static constexpr int SHOW_REWARD_COUNT = 8;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  void TimeProgress() override;

  void GainDropThings(const std::vector<Ptr<proto::ThingInfo>>& things);
  void GainDropTreasurePack(const std::string& packId);
  bool IsAdvancedMode() const { return _isAdvancedMode; }
  // "free" or "goods".
  std::string StagePage() const { return std::string(UI->state.SelectedPage()); }
  void ResetBlood();
  void ClearIdleFinger();

  // What a shot costs now.
  int CostGoodsNumber() const;

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::USER_RESOURCE, DataType::EVIL_DRAGON_LOG};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void OnDispose() override;

  Ref<DragonCaveSceneLogic> Scene();
  void SetBackground(const Params& params);
  void SwitchToAdvancedMode();
  void SwitchToNormalMode();
  void RefreshAfterSwitchMode();
  void SetElvenArrow();
  void SetEvilDragonLog();
  void RefreshCrit();
  void RefreshDragon();
  void RefreshIsDiamondDragon();
  void SetBlood();
  Routine NoBloodReduceAni();
  bool IsDiamondId(const std::string& id) const;
  void RefreshLeftTime();

  void GetDropThingsRefresh();
  void RenderDropListItem(int index, UIDropThingItem& item);
  void ItemAddToAni(UIDropThingItem& item, int index, bool scrolled);

  Ref<DragonCaveSceneLogic> _dragonCaveSceneLogic;
  bool _isAdvancedMode = false;
  std::vector<Ptr<proto::ThingInfo>> _dropTempThingList;
  std::vector<Ptr<proto::ThingInfo>> _addThingList;
  float lastPercentNormal = 0;
  float lastPercentAdvanced = 0;
  float itemAniDelay = 0;
  float showFingerTime = 0;
  std::string dragonId;
  bool isShowingBuyTip = false;
  bool isDiamondDragon = false;
  bool lastAttack = false;
};

}  // namespace torvane::dragon
