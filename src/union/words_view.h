// The alliance's words and how it recruits: its name and tag, its introduction and announcement
// (and the kingdom's announcement, which the king writes), and whether players join freely.
//
//   OpenWindow(ViewId::ChangeNameTagView);
//   OpenWindow(ViewId::ChangeWordsView, {{kType, "announcement"}});
//   OpenWindow(ViewId::ChangeWordsView, {{kType, "kingdomAnnounce"}, {kKingdom, "001"},
//                                        {kOnlyCheck, true}});
//   OpenWindow(ViewId::RecruitSettingView);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/button.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/number_fields.h"

namespace torvane::union_ {

// Pairs each window, whose references are bound to its children by name, with a view that fills it
// and reacts to it. BeforeData clears or reads the state that SetData and the handlers rely on,
// such as the type and kingdom of the words window, so it must come first. References taken
// through another child, like nameInput through nameInputBox, must be declared after it, because
// members are initialised in the order of declaration.
struct UIChangeTag : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "ChangeTag"};
  using Window::Window;

  UIInputBox& nameInputBox = Child("nameInputBox");
  UIInputBox& tagInputBox = Child("tagInputBox");
  toolkit::Input& nameInput = nameInputBox.input;
  toolkit::Input& tagInput = tagInputBox.input;
  toolkit::Text& nameLeftLabel = Child("nameLeftLabel");
  toolkit::Text& tagLeftLabel = Child("tagLeftLabel");
  toolkit::Button& changeButton = Child("changeButton");
};

class ChangeNameTagView : public BaseView<UIChangeTag> {
 public:
  static constexpr ViewId kId = ViewId::ChangeNameTagView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Whether a field's check is answered, and whether its text is confirmed free.
  struct Info {
    // True while no answer is awaited: Check clears it on sending and the reply sets it again.
    bool readable = true;
    bool valid = false;
  };

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void ShowLeft(toolkit::Input& input, toolkit::Text& label);
  void CheckForNameInput();
  void CheckForTagInput();
  void Check(UIInputBox& box, Info& info, const std::string& text, bool isName);
  void Change();

  Info nameInfo, tagInfo;
};

struct UIChangeWords : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "ChangeWords"};
  using Window::Window;

  toolkit::Controller& titleControl = Child("titleControl");
  // Its page is also the state: "true" while texInputtShow holds the translation.
  toolkit::Controller& translated = Child("translated");
  toolkit::Controller& editControl = Child("editControl");
  toolkit::Controller& isLimitByLevel = Child("isLimitByLevel");
  // Holds the kingdom's announcement as fetched or as translated; translating works on this label
  // and leaves textInput alone.
  toolkit::Label& texInputtShow = Child("texInputtShow");
  toolkit::Button& changeButton = Child("changeButton");
  toolkit::Button& cacelButton = Child("cacelButton");
  toolkit::Button& tranlateLoader = Child("tranlateLoader");
  toolkit::Transition& turn = tranlateLoader.Child("turn");
  toolkit::Input& textInput = Child("textInput");
  toolkit::Text& textLeftLabel = Child("textLeftLabel");
  toolkit::Text& limitTip = Child("limitTip");
};

class ChangeWordsView : public BaseView<UIChangeWords> {
 public:
  static constexpr ViewId kId = ViewId::ChangeWordsView;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void OnClose() override;

  void ShowLeft();
  void Submit();
  void ToggleTranslation();
  void SendTranslate(const std::string& text);
  void StartSpin();
  void StopSpin();
  void ShowTranslation(const std::string& text);

  // "intro", "announcement" or "kingdomAnnounce", from the window's parameters; it selects the
  // title, the source of the text, the length limit and the command.
  std::string _type;
  // Read, like the next two, only for the kingdom's announcement, which Submit does not send
  // without it.
  bool _inProtected = false;
  bool _onlyCheckAnnounce = false;
  std::string _kingdom;
  std::string _kingdomAnnounce;
  std::string _translateText;
  // Tells whether _translateText can be shown again without a request; whether that text is empty
  // does not matter.
  bool _translateFlag = false;
  bool _isTweening = false;
};

// A number with a verdict on it.
struct UIPowerBox : UIInputBox {
  static constexpr toolkit::Item kItem{"union", "PowerBox"};
  using UIInputBox::UIInputBox;

  UINumberInputLabel& powerInput = Child("powerInput");
};

struct UIRecruitSetting : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "RecruitSetting"};
  using Window::Window;

  toolkit::Controller& settingControl = Child("settingControl");
  toolkit::Button& confirmButton = Child("confirmButton");
  // Ticked means the opposite of its name: a power limit is required, and settingControl shows
  // "powerLimit".
  toolkit::Button& freeAddCheck = Child("freeAddCheck");
  UIPowerBox& inputBack = Child("inputBack");
  UINumberInputLabel& powerInput = inputBack.powerInput;
};

// Keeps no state of its own: SetData copies the alliance's settings into the window, and Save
// takes everything back from the window's controls.
class RecruitSettingView : public BaseView<UIRecruitSetting> {
 public:
  static constexpr ViewId kId = ViewId::RecruitSettingView;

 private:
  void SetData() override;
  void Handle() override;

  void Save();
};

}  // namespace torvane::union_
