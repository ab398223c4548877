// What the world temple's holder receives, from the configuration alone; and the chronicles of a
// temple's former holders, newest first, with the length and date of each reign.
//
//   OpenFull(ViewId::TempleHonorView);
//   OpenFull(ViewId::TempleKingHistoryView, {{kTid, tid}, {kInProtected, true}, {kEmperorName,
//   n}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "kingdom/param_keys.h"
#include "proto/rank.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/icons.h"

namespace torvane::kingdom {

struct UITempleHonour : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "TempleHonour"};
  using Window::Window;

  toolkit::Loader& backImg = Child("backImg");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& thingNameLabel = Child("thingNameLabel");
  UIThingIcon& extraIcon1 = Child("extraIcon1");
  toolkit::Text& extraNum1 = Child("extraNum1");
  // Pictures the goods' EffectHash, while extraTotalNum1 gives the count times EffectValue; both
  // are hidden for a thing without a goods row.
  UIThingIcon& extraSmallIcon1 = Child("extraSmallIcon1");
  toolkit::Text& extraTotalNum1 = Child("extraTotalNum1");
  // Hidden when fewer than two things are awarded.
  toolkit::Widget& secondGp = Child("secondGp");
  UIThingIcon& extraIcon2 = Child("extraIcon2");
  toolkit::Text& extraNum2 = Child("extraNum2");
  UIThingIcon& extraSmallIcon2 = Child("extraSmallIcon2");
  toolkit::Text& extraTotalNum2 = Child("extraTotalNum2");
  toolkit::Widget& thirdGp = Child("thirdGp");
  toolkit::Widget& center = Child("center");
};

// The click handlers read things_ at the tap, so they work whichever of SetData and Handle runs
// first.
class TempleHonorView : public BaseView<UITempleHonour> {
 public:
  static constexpr ViewId kId = ViewId::TempleHonorView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

 private:
  void SetData() override;
  void Handle() override;
  // Opens the tip of the thing behind one of the three icons; any other icon would be taken for
  // the third.
  void ShowThing(UIThingIcon& icon);

  // One id per icon, in icon order, empty where nothing is awarded. The braces give three empty
  // strings, since 3 does not convert to a string.
  std::vector<std::string> things_{3};
};

struct UIHistoryItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"kingdom", "HistoryItem"};
  using Component::Component;

  toolkit::Controller& lineNumber = Child("lineNumber");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Text& pointLabel = Child("pointLabel");
  toolkit::Text& timeLabel = Child("timeLabel");
};

struct UITempleKingHistory : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "TempleKingHistory"};
  using Window::Window;

  // Selected by whether records_ is empty, once a callback of the request has run.
  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Text& userNameLabel = Child("userNameLabel");
  toolkit::List& rankList = Child("rankList");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Widget& center = Child("center");
};

class TempleKingHistoryView : public BaseView<UITempleKingHistory> {
 public:
  static constexpr ViewId kId = ViewId::TempleKingHistoryView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  // Newest first once the reply is in, empty until then.
  const std::vector<Ptr<proto::RankPerson>>& Records() const { return records_; }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string tid = Read(kTid, "");
    bool inProtected = Read(kInProtected, false);
    std::string emperorName = Read(kEmperorName, "");
  };

  // Sets the renderer before SetData can ask for rows.
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  // Draws whatever records_ holds; both callbacks of the request end here.
  void Show();

  std::string tid_;
  // Decides whether emperorName_ replaces the text of userNameLabel.
  bool inProtected_ = false;
  std::string emperorName_;
  // The renderer indexes this by row, so any change to it needs a new SetNumItems.
  std::vector<Ptr<proto::RankPerson>> records_;
};

}  // namespace torvane::kingdom
