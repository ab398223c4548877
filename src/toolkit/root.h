// The top of the widget tree. It is at least 1280x720 design units, scaled to fill the window, and
// turns the engine's input into widget events.
//
//   GetRoot().AddChild(dialog);
//   dialog.Center();
//
// Threads: main thread only.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "toolkit/component.h"

namespace torvane::toolkit {

inline constexpr Vector2 kDesignSize{1280, 720};

class Root : public Component {
 public:
  Root();

  // Screen pixels to a design unit.
  float ContentScale() const;

  // A full-screen catcher of taps. It has no parent until somebody adds it.
  Widget& ModalLayer();

  // A pop-up closes on a touch outside it. With a target it is placed beside that.
  void ShowPopup(Widget& popup, Widget* target = nullptr);
  // Shows it, unless the current touch has just closed it.
  void TogglePopup(Widget& popup, Widget* target = nullptr);
  // Null closes all of them.
  void HidePopup(Widget* popup = nullptr);
  bool HasAnyPopup() const;

  // The frontmost touchable widget at a global point.
  Ref<Widget> HitTest(Vector2 global) const;
  Vector2 TouchPosition(int touchId = 0) const;
  // Ends a touch's claim to become a click.
  void CancelClick(int touchId);
  Ref<Widget> Focus() const;
  void SetFocus(Widget* widget);

  void SetButtonSound(std::string path);
  void SetSoundVolume(float volume);

  // Every touch, on a widget or not.
  UiEvent onStageTouchBegin, onStageTouchEnd;
};

Root& GetRoot();

// Shows a component at a 3D node, facing the camera.
//
//   UIBanner& banner = node.AddComponent<WorldPanel>().Show<UIBanner>();
class WorldPanel : public engine::Behaviour {
 public:
  template <class T>
  T& Show() {
    T& component = Create<T>(this);
    SetComponent(component);
    return component;
  }
  void SetComponent(Component& component);
  Ref<Component> GetComponent() const;
  // Scene units to a design unit.
  void SetUnitScale(float scale);
};

}  // namespace torvane::toolkit
