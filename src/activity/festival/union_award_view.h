// The festival's tier awards: for each stage, three candidate awards; after the end the member
// chooses one in every stage reached and claims them all at once. While the festival runs it
// only shows them.
//
//   OpenWindow(ViewId::UnionGMoAwardView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_top_content.h"
#include "config/indexes.h"
#include "config/tables/events.h"
#include "config/tables/union_fest.h"
#include "core/param_keys.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// Declared ahead because the button below keeps a reference to its row, while the row itself is
// defined last.
struct UIUnionGMo_ListItem;

// An award that can be chosen.
struct UIUnionGMo_ListItem_Btn : toolkit::Button {
  // The inherited constructor runs the default initialisers below once the Button base is built,
  // so each child is bound during construction. Being plain references, they can't be pointed at
  // another widget later.
  static constexpr toolkit::Item kItem{"activity", "UnionGMo_ListItem_Btn"};
  using Button::Button;

  std::string thingid;
  // ItemChildBtn_OnChanged receives only the button, so the way back from a button to its row has
  // to be kept here.
  Ref<UIUnionGMo_ListItem> rowitem;
  // Kept on the button because the click handlers are given the button but not the `grey` argument
  // of InitChildButton.
  bool isGray = false;

  toolkit::Controller& boxClolor = Child("boxClolor");
  toolkit::Loader& bcolor = Child("bcolor");
  toolkit::Widget& highlight = Child("highlight");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& num = Child("num");
  toolkit::Widget& lockimg = Child("lockimg");
  toolkit::Widget& thingGroup = Child("thingGroup");
};

// A cell of a tier row: its award, or a lock.
struct UIUnionGMo_ListItem_GCom : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "UnionGMo_ListItem_GCom"};
  using Component::Component;

  toolkit::Controller& c1 = Child("c1");
  // The button sits inside the cell, which is why InitChildButton takes the cell and the click
  // handlers take the button.
  UIUnionGMo_ListItem_Btn& gBtn = Child("gBtn");
  toolkit::Button& lockGLodaer = Child("lockGLodaer");
  toolkit::Widget& lockGroup = Child("lockGroup");
};

// A tier: its number and its three candidates.
struct UIUnionGMo_ListItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "UnionGMo_ListItem"};
  using Component::Component;

  toolkit::List& list = Child("list");
  toolkit::Text& num = Child("num");
  toolkit::Widget& bMask = Child("bMask");
  toolkit::Widget& plusFlag = Child("plusFlag");

  int rowIndex = 0;
  // Starts at -1 because 0 is a valid column: a 0 here would read as the first award being chosen.
  int lastSelectIndex = -1;
  std::string thingid;
  bool hasSelect = false;
  int thingPosition = 0;
  std::string boxColor;
};

// Holds child references and no state of its own, unlike the row and the button above, which also
// carry what was chosen or drawn.
struct UIUnionGMoAward : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "UnionGMoAward"};
  using Window::Window;

  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Text& time = Child("time");
  toolkit::Widget& tip_time = Child("tip_time");
  toolkit::Button& GetBtn = Child("GetBtn");
  toolkit::Button& GiftBtn = Child("GiftBtn");
  toolkit::Widget& topPlusFlag = Child("topPlusFlag");
  toolkit::Text& Tip_Bottom = Child("Tip_Bottom");
  toolkit::List& list = Child("list");
  UIEventTypeIcon& LeagueLevelbtn = Child("LeagueLevelbtn");
  toolkit::Widget& claimFlag = Child("claimFlag");
};

// The state of the whole window lives here, and the choice within one tier lives in that tier's
// row.
class UnionGMoAwardView : public BaseView<UIUnionGMoAward> {
 public:
  static constexpr ViewId kId = ViewId::UnionGMoAwardView;

  enum class State { InProgress = 0, End = 1 };

  // For the journeys: the tier rows as drawn.
  std::vector<UIUnionGMo_ListItem*> Rows() const { return UI->list.Rows<UIUnionGMo_ListItem>(); }

 private:
  // Both members are read from the parameters while Args is being built. UnionMobilizeView fills
  // exactly these two keys in its EventBag.
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string eid = Read(kEid);
    int64_t eventId = Read(kEventId);
  };

  void BeforeData() override;
  // Does nothing: this view has no work to do at this step.
  void SetData() override {}
  void Handle() override;
  void TimeProgress() override;

  void SetCurrentStage(int point);
  void InitList(UIUnionGMo_ListItem& row, int index);
  // `locked` and `grey` are separate arguments, so a cell can be drawn grey without being locked.
  void InitChildButton(UIUnionGMo_ListItem& row, UIUnionGMo_ListItem_GCom& cell, int column,
                       Ptr<const config::UnionFestTierAward> award, bool locked, bool grey);
  void ItemChildBtn_OnChanged(UIUnionGMo_ListItem_Btn& button);
  void SetClaimMark();
  void ShowInProgressView();
  void ShowEndView();
  void GetBtn_OnClick();
  void GoodsIcon_OnClick(UIUnionGMo_ListItem& row, UIUnionGMo_ListItem_Btn& button);
  void OnScrollEnd();

  State state = State::InProgress;
  std::vector<std::string> awards;
  Ptr<const config::UnionFestGauntlet> unionFestGauntlet;
  std::string levelName;
  Ptr<const config::UnionFestGauntlet> tempunionFestGauntlet;
  std::string boxColor = "white";
  int limitStage = 0;
  int currentMaxStage = 0;
  int completeStage = 0;
  bool awardPlusFlag = false;
  std::string _eid;
  int64_t _eventId = 0;
  Ptr<proto::CommonEvent> _commonEvnet;
  Ptr<const config::Event> _cfgEvent;
  bool _needScrollOnClick = false;
  std::string _needOnClickgid;
  // Goes with the flag and the id above; all three start unset, so a reader of one must keep the
  // others in step.
  Ref<toolkit::Widget> _needOnClickItem;
};

}  // namespace torvane::activity
