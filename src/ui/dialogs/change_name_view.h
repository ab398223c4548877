// The one dialog through which the player names something: the lord, or a preset of armour,
// talents or formations. It checks the name as the input loses focus and, on confirm, sends the
// caller's command with the caller's bag and "name".
//
//   OpenWindow(ViewId::ChangeNameView, {{kName, preset->name}, {kCommandType, CommandType::X},
//                                       {kMinLength, 1}, {kMaxLength, 5},
//                                       {kSendParams, Params{{kArmorId, id}}}});
//
// With "check", the server is asked whether the name is taken.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>

#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/labels.h"

namespace torvane {

struct UIChangeName : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "ChangeName"};
  using Window::Window;

  toolkit::Text& title = Child("title");
  toolkit::Text& nameNowTxt = Child("nameNowTxt");
  toolkit::Button& confirmButton = Child("confirmButton");
  UIInputBox& inputBox = Child("inputBox");
  // The box's own field.
  toolkit::Input& newNameTxt = inputBox.input;
};

class ChangeNameView : public BaseView<UIChangeName> {
 public:
  static constexpr ViewId kId = ViewId::ChangeNameView;

  bool Valid() const { return valid_; }

 protected:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

 private:
  void OnFocusIn();
  void Validate();
  void Confirm();

  std::string name_;
  CommandType type_ = CommandType::NONE;
  int minLength_ = 0;
  int maxLength_ = 0;
  bool check_ = false;
  std::optional<Params> sendParams_;
  bool valid_ = false;
  // Whether the server is still asked if the typed name is taken, and whether the player has tapped
  // Confirm meanwhile.
  bool checking_ = false;
  bool confirmOnAnswer_ = false;
};

}  // namespace torvane
