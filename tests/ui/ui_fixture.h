// The UI manager over an empty city scene, logged in to a sandbox, with two plain views to open.
#pragma once

#include "engine/input.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "sandbox/sample/sample.h"
#include "tests/support/sandbox/online_fixture.h"
#include "ui/gestures.h"
#include "ui/scene_names.h"
#include "ui/screen.h"
#include "ui/ui_manager.h"

namespace torvane::test {

// The flag picks which component of the probe package is built. Both kinds ask for CITY changes
// and count their refreshes.
template <bool kWindow>
class ProbeView : public BaseView<toolkit::Component> {
 public:
  using IView::HandleProcess;

  // Counts the calls of SetData, including the one that follows opening.
  int refreshes = 0;

 private:
  toolkit::Component& InitUI() override {
    return toolkit::Create(this, {"probe", kWindow ? "Window" : "Screen"});
  }
  std::vector<DataType> DataInterests() const override { return {DataType::CITY}; }
  void SetData() override { ++refreshes; }
};
using ProbeScreen = ProbeView<false>;
using ProbeWindow = ProbeView<true>;

class UiTest : public OnlineTest {
 protected:
  UiTest() {
    // The package must be registered before a probe view opens, because InitUI builds its
    // component from it by name.
    engine::Resources::AddText("ui/probe/probe.xml", R"(<ui>
        <component name="Screen" style="screen"><button name="closeButton" style="close"/></component>
        <component name="Window" style="window-small">
          <button name="info" style="info" dock="center"/>
          <button name="closeButton" style="close"/>
        </component></ui>)");
    sample::UseTables();
    Inst<GameSystem>().AddManager<UIManager>();
    Inst<GameSystem>().AddManager<GestureManager>();
    engine::Scenes::SetUp(std::string(kCityScene), {RunOwner(), [] {}});
    engine::Scenes::Load(kCityScene);
    LogIn();
  }

  static void Wait(float seconds) { Inst<engine::Loop>().Advance(seconds); }

  // At a point of the screen, with y down.
  void Mouse(engine::InputEvent::Kind kind, Vector2 at) {
    // Input events measure y from the foot of the screen, so the point is turned over: y = 0 here
    // is sent as the full design height.
    engine::Input::Send({.kind = kind, .position = {at.x, toolkit::kDesignSize.y - at.y}});
    // One step for each event gives the press and the release a frame of their own.
    Step();
  }
  void TapAt(Vector2 at) {
    Mouse(engine::InputEvent::Kind::Down, at);
    Mouse(engine::InputEvent::Kind::Up, at);
    Wait(0.3f);
  }
  void Tap(const toolkit::Component& component, std::string_view child) {
    const toolkit::Widget& widget = component.GetChild(child);
    // The tap goes through ordinary input at the child's middle, so the child has to be showing
    // and uncovered.
    TapAt(widget.LocalToGlobal(widget.Size() / 2.f));
  }
  void Escape() {
    engine::Input::Send({.kind = engine::InputEvent::Kind::KeyDown, .key = engine::Key::Escape});
    Step();
    engine::Input::Send({.kind = engine::InputEvent::Kind::KeyUp, .key = engine::Key::Escape});
    Wait(0.3f);
  }

  // Also empty when no dialog is open.
  static std::string DialogText() {
    return TopDialog() ? TopDialog()->GetChild("message").GetText() : "";
  }
  // Searches the root's direct children only and keeps their order.
  static std::vector<toolkit::Component*> OnRoot(std::string_view item) {
    std::vector<toolkit::Component*> found;
    for (toolkit::Widget* child : toolkit::GetRoot().Children()) {
      auto* component = dynamic_cast<toolkit::Component*>(child);
      if (component && component->GetItem().name == item) found.push_back(component);
    }
    return found;
  }
};

}  // namespace torvane::test
