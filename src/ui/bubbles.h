// Speech bubbles that explain a control. One closes on a touch anywhere else, and asking again in
// the touch that closed it leaves it closed, so a second tap on the control puts it away.
//
//   PopupV(PopupKey::Castle_power, UI->infoButton, power);
//   PopupH(toolkit::Create<UIThingInfoPop>(this), icon);  // the bubble takes the component over
//
// Popup goes beside the target with its arrow at a fixed height, PopupV above or below it, and
// PopupH beside it and centred on it.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/component.h"
#include "ui/key_text.h"

namespace torvane {

class Bubble : public toolkit::Component {
 public:
  using Component::Component;

  // Neither places the bubble again.
  void SetMessage(const std::string& message);
  // After the hosted component has changed its size.
  void Refresh();

  void Init(const std::string& message, toolkit::Widget& target, float designOffsetY);
  void Init(toolkit::Widget& child, toolkit::Widget& target, float designOffsetY);

 protected:
  virtual void Place(const Rect& target, float designOffsetY) = 0;

  toolkit::Controller& direction = Child("direction");
  toolkit::Widget& arrow = Child("arrow");

 private:
  void Show(toolkit::Widget& target, float designOffsetY);
  // A bubble goes with what it points at: a view closed under it takes it away.
  void OnTargetRemoved();

  toolkit::Widget& messageLabel = Child("messageLabel");
  toolkit::Widget& slot = Child("slot");
  toolkit::Transition& pop = Child("pop");
  Ref<toolkit::Widget> child_;
  Ref<toolkit::Widget> target_;
};

void PlainPopup(const std::string& text, toolkit::Widget& target);
void PlainPopupV(const std::string& text, toolkit::Widget& target);
// A `designOffsetY` other than 0 puts the bubble's top that far under the target's.
void PlainPopupH(const std::string& text, toolkit::Widget& target, float designOffsetY = 0);

void Popup(toolkit::Widget& child, toolkit::Widget& target);
Bubble& PopupV(toolkit::Widget& child, toolkit::Widget& target);
void PopupH(toolkit::Widget& child, toolkit::Widget& target, float designOffsetY = 0);
// These share one bubble between all targets, and always show it.
void SinglePopupV(toolkit::Widget& child, toolkit::Widget& target);
void SinglePopupH(toolkit::Widget& child, toolkit::Widget& target);

// Whether a key has a text to show; an empty one opens no bubble.
bool HasPopupText(PopupKey key);

template <class... Args>
void Popup(PopupKey key, toolkit::Widget& target, const Args&... args) {
  if (HasPopupText(key)) PlainPopup(PopupText(key, args...), target);
}
template <class... Args>
void PopupV(PopupKey key, toolkit::Widget& target, const Args&... args) {
  if (HasPopupText(key)) PlainPopupV(PopupText(key, args...), target);
}
template <class... Args>
void PopupH(PopupKey key, toolkit::Widget& target, float designOffsetY = 0, const Args&... args) {
  if (HasPopupText(key)) PlainPopupH(PopupText(key, args...), target, designOffsetY);
}

// Of the target's vertical bubble.
bool CheckPopupVisible(toolkit::Widget& target);
void SetPopupText(const std::string& text, toolkit::Widget& target);
// The target has a vertical or horizontal bubble, and some pop-up is showing.
bool HasPopup(toolkit::Widget& target);

// For a pop-up of the caller's own, which the toolkit places.
void TogglePopup(toolkit::Widget& popup, toolkit::Widget& target);
// Null closes all of them.
void HidePopup(toolkit::Widget* popup = nullptr);
void DisposeBubbles();

}  // namespace torvane
