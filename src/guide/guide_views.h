// The layers and dialogs of the guide (assets/ui/guide/): the guide layer, the guide's dialog,
// the story after the forced guide, and the layer that frames a building.
#pragma once

#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "ui/param_keys.h"
#include "ui/ports/guide.h"
#include "ui/rename.h"
#include "ui/view.h"
#include "ui/widgets/model_holders.h"

namespace torvane::guide {

// The references are bound by name while the component is being built, and can't be pointed
// elsewhere later. A name here must match the child's name in the asset, which the compiler can't
// check.
struct UIGuideMask : toolkit::Component {
  static constexpr toolkit::Item kItem{"guide", "GuideMask"};
  using Component::Component;

  toolkit::Widget& maskArea = Child("maskArea");
};

struct UIClickContinueTip : toolkit::Component {
  static constexpr toolkit::Item kItem{"guide", "ClickContinueTip"};
  using Component::Component;

  // Shows it, and has it blink after half a second.
  void Blink();

  toolkit::Controller& direction = Child("direction");
  // LayOutDialog places the tip by this label's width as well as its own, so the label's text
  // decides where the tip stands.
  toolkit::Text& label = Child("label");
  toolkit::Transition& t0 = Child("t0");
};

struct UIGuideLayer : toolkit::Component {
  static constexpr toolkit::Item kItem{"guide", "GuideLayer"};
  using Component::Component;

  toolkit::Controller& textPos = Child("textPos");
  UIGuideMask& maskLayer = Child("maskLayer");
  toolkit::Holder& guiderHolder = Child("guiderHolder");
  toolkit::Widget& guideTextArea = Child("guideTextArea");
  toolkit::Text& guideText = Child("guideText");
  UIClickContinueTip& continueTip = Child("continueTip");
  toolkit::Holder& circleVorleHolder = Child("circleVorleHolder");
  toolkit::Component& circle = Child("circle");
  toolkit::Component& finger = Child("finger");
  toolkit::Component& fingerTextGroup = Child("fingerTextGroup");
  toolkit::Component& fingerTextDownGroup = Child("fingerTextDownGroup");
  toolkit::Component& disableLayer = Child("disableLayer");
  toolkit::Button& closeButton = Child("closeButton");

  // The text sits inside the group and not directly in the layer, so it is looked up through the
  // group on each call.
  toolkit::Text& fingerText() const {
    return fingerTextGroup.GetChild("fingerText").As<toolkit::Text>();
  }
  toolkit::Text& fingerTextDown() const {
    return fingerTextDownGroup.GetChild("fingerTextDown").As<toolkit::Text>();
  }
};

struct UIDefaultNpcDialog : toolkit::Component {
  static constexpr toolkit::Item kItem{"guide", "DefaultNpcDialog"};
  using Component::Component;

  toolkit::Holder& npcHolder = Child("npcHolder");
  toolkit::Widget& dialogTxtArea = Child("dialogTxtArea");
  toolkit::Text& dialogTxt = Child("dialogTxt");
  UIClickContinueTip& continueTip = Child("continueTip");
};

struct UIGameStoryLine : toolkit::Component {
  static constexpr toolkit::Item kItem{"guide", "GameStoryLine"};
  using Component::Component;

  // Has the pages "me" and "other". The view also reads the page back to learn who spoke last.
  toolkit::Controller& who = Child("who");
  toolkit::Widget& meDialogArea = Child("meDialogArea");
  toolkit::Text& meDialog = Child("meDialog");
  UIClickContinueTip& meContinueTip = Child("meContinueTip");
  // Stands in for the hero and is visible only while the hero has no model; dragonFace does the
  // same for the dragon.
  toolkit::Loader& heroFace = Child("heroFace");
  UIHeroModel& hero = Child("hero");
  toolkit::Loader& dragonFace = Child("dragonFace");
  toolkit::Widget& dragonDialogArea = Child("dragonDialogArea");
  toolkit::Text& dragonDialog = Child("dragonDialog");
  UIClickContinueTip& continueTip = Child("continueTip");
  UIDragonModel& dragon = Child("dragon");
};

struct UIIntroduceMask : toolkit::Component {
  static constexpr toolkit::Item kItem{"guide", "IntroduceMask"};
  using Component::Component;

  toolkit::Widget& maskArea = Child("maskArea");
};

// Built by IntroduceLayer::Layer, which also sets its order and its click handler.
struct UIIntroduceLayer : toolkit::Component {
  static constexpr toolkit::Item kItem{"guide", "IntroduceLayer"};
  using Component::Component;

  UIIntroduceMask& maskLayer = Child("maskLayer");
  toolkit::Widget& meDialogArea = Child("meDialogArea");
  toolkit::Text& meDialog = Child("meDialog");
  UIClickContinueTip& continueTip = Child("continueTip");
  toolkit::Loader& heroFace = Child("heroFace");
  UIHeroModel& hero = Child("hero");
};

// Shows one text until the player taps. The tap closes all views and then runs the next action;
// closing also sets off the arrow, if the arguments named a place for it.
class DefaultNpcDialogView : public BaseView<UIDefaultNpcDialog>, public NpcDialog {
 public:
  static constexpr ViewId kId = ViewId::DefaultNpcDialogView;

  // Holds one action, so a second call replaces the first. Without an action, the tap just closes
  // the views.
  void SetNextAction(Action action) override { nextAction = std::move(action); }
  // It speaks over the game as it is.
  BackgroundOption Background() const override { return BackgroundOption::NORMAL; }
  void OnClose() override;

 private:
  // The fields are read from the view's parameters as the object is built; without an attach
  // parameter no arrow follows.
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string dialog = Read(kDialog);
    NpcGuideAttachUI attach = Read(kGuideAttachUI, NpcGuideAttachUI::NONE);
  };

  void BeforeData() override;
  // Nothing is left to do here, since BeforeData has already filled the view.
  void SetData() override {}
  void Handle() override;

  Action nextAction;
  // Kept from BeforeData because OnClose needs it after the local arguments are gone.
  NpcGuideAttachUI guideAttachUI = NpcGuideAttachUI::NONE;
};

// Tells the story one line per tap, swapping speakers, and ends by introducing the dragon cave.
class GameStroyLineView : public BaseView<UIGameStoryLine> {
 public:
  static constexpr ViewId kId = ViewId::GameStroyLineView;

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  // Text for dialogIndex, held within the list's range; "null" if the section is missing.
  std::string DialogText() const;
  void Speak(toolkit::Widget& area, toolkit::Text& text, UIClickContinueTip& tip);

  // A copy, so that loading the story file again can't change the lines under an open view.
  std::vector<std::string> dialogs;
  bool hasDialogs_ = false;
  // Next line to speak, which is 1 once the view has been set up.
  int dialogIndex = 0;
};

// The story file: i18n/story/storyline_<language>.txt.
class StoryData {
 public:
  void loadI18N();
  // Null for a section that the file lacks.
  const std::vector<std::string>* StoryDialogs(const std::string& section) const;
  // Gives an empty text for an unknown key. Call loadI18N first, as the tables start out empty.
  std::string IntroduceText(const std::string& key) const;

 private:
  OrderedMap<std::string, std::vector<std::string>> _i18nTable;
  // Filled from the key=text lines of the "introduce" section, which therefore can't be reached
  // through StoryDialogs.
  TextMap<std::string> _i18nIntroduce;
};

// Frames a building and shows its texts one tap at a time. The last tap removes the layer and asks
// the main screen for its finger tip.
class IntroduceLayer : public Object {
 public:
  // Closes all views first. The first text shows at once and the others wait for taps.
  void IntroduceBuild(const std::string& bid, const std::vector<std::string>& texts);
  void closeMe();

 private:
  UIIntroduceLayer& Layer();
  // Needs ui to exist already. The frame appears later, from the camera's callback.
  void Point(const std::string& bid);
  void Show(const std::string& text);
  void OnTap();

  Ref<UIIntroduceLayer> ui;
  // Texts still to come, with the next one on top; the text on display is no longer in it.
  std::stack<std::string> textStack;
};

// The advisor who speaks the guide's lines, standing in `holder`.
void AddGuider(toolkit::Holder& holder);

// Places a dialog's box and its tip around its text.
void LayOutDialog(toolkit::Widget& area, toolkit::Text& text, UIClickContinueTip& tip,
                  float tipInset);

}  // namespace torvane::guide
