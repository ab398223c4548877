// The top of the widget tree. It is at least 1280x720 design units, scaled to fill the window, and
// turns the engine's input into widget events.
//
//   GetRoot().AddChild(dialog);
//   dialog.Center();
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "toolkit/component.h"

namespace torvane::toolkit {

class WorldPanel;

inline constexpr Vector2 kDesignSize{1280, 720};

class Root : public Component {
 public:
  Root();
  ~Root() override;

  // Screen pixels to a design unit.
  float ContentScale() const { return contentScale_; }

  // A full-screen catcher of taps. It has no parent until somebody adds it.
  Widget& ModalLayer();

  // A pop-up closes on a touch outside it. With a target it is placed beside that.
  void ShowPopup(Widget& popup, Widget* target = nullptr);
  // Shows it, unless the current touch has just closed it.
  void TogglePopup(Widget& popup, Widget* target = nullptr);
  // Closes the pop-up that is or holds `popup`, and those opened after it; null closes them all.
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
  // Plays at the UI's volume; without a path, the buttons' sound.
  void PlaySound(const std::optional<std::string>& path, float volume = 1) const;

  // Brings every size and place up to date, as each frame does.
  void Settle();
  // Draws the world panels and then itself, in screen pixels.
  void Render(engine::Canvas& canvas);
  // What the running world panels show, the farthest first.
  std::vector<Component*> WorldComponents() const;

  // Every touch, on a widget or not.
  UiEvent onStageTouchBegin, onStageTouchEnd;

 private:
  friend class Touches;
  friend class WorldPanel;

  void FitScreen();
  void ClosePopupsOutside(const Widget* touched);
  void PlacePopup(Widget& popup, const Widget* target);

  // Every so many frames, what was rasterised and shaped for texts and pictures that have not been
  // drawn since the last time is freed, and given back to the system: the texts that a countdown
  // showed, those of closed views, the lines that a flood of chat ran through the strip.
  // Ten seconds at the game's rate, so that a view opened again soon draws from what was kept.
  static constexpr int kFramesBetweenTrims = 450;
  int framesSinceTrim_ = 0;
  bool returnFreedMemory_ = false;
  float contentScale_ = 1;
  Ref<Widget> modalLayer_, focus_;
  std::vector<Ref<Widget>> popups_, justClosed_;
  std::vector<Ref<WorldPanel>> worldPanels_;
  std::string buttonSound_;
  float soundVolume_ = 1;
};

Root& GetRoot();

// Shows a component at a 3D node, facing the camera, over the scene and under the root. Its pivot
// lies on the node: its centre, unless its layout or code gives it an anchor.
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
  Ref<Component> GetComponent() const { return component_; }
  // Scene units to a design unit. The node's own scale counts too.
  void SetUnitScale(float scale) { unitScale_ = scale; }

 private:
  friend class Root;

  void Awake() override;
  void OnDestroy() override;
  // Puts the component where the camera sees the node. Gives its distance, if it can be seen.
  std::optional<float> Project();

  Ref<Component> component_;
  float unitScale_ = 0.01f;
};

}  // namespace torvane::toolkit
