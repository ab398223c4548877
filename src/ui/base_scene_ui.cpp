/*
 * Opens the scene's main view full screen under the toolkit root and drives it until the behaviour
 * is destroyed. The first Update, or an earlier caller of ui(), sets the opening off. After that
 * the view is updated each frame and told of passing time about once a second.
 */
#include "ui/base_scene_ui.h"

#include "engine/input.h"
#include "toolkit/root.h"
#include "ui/ui_manager.h"
#include "ui/view_stack.h"

namespace torvane {

Ref<IView> BaseSceneUI::ui() {
  // The flag is set first, so a failed opening is not tried again and a call made during it starts
  // no second one.
  if (!std::exchange(init_, true)) InitMainUI();
  return view_;
}

void BaseSceneUI::InitMainUI() {
  const detail::ViewFactory factory = Inst<ViewStack>().FactoryOf(viewId_);
  if (!factory) return;
  view_ = &factory(this);
  view_->BeforeOpen();
  view_->Init({});
  toolkit::Component& component = view_->GetUI();
  component.SetSortingOrder(kMainViewOrder);
  component.SetOpaque(false);
  toolkit::GetRoot().AddChild(component);
  component.MakeFullScreen();
  view_->InitData();
  view_->OnOpen();
}

void BaseSceneUI::Awake() { Provide<BaseSceneUI>(this); }

void BaseSceneUI::Start() { engine::Input::SetMultiTouchEnabled(multiTouch_ == MultiTouch::On); }

void BaseSceneUI::Update() {
  if (!ui()) return;
  view_->UpdateUI();
  timePass_ += engine::Time::DeltaTime();
  if (timePass_ >= 1) {
    timePass_ = 0;
    view_->TimeProgress();
  }
}

void BaseSceneUI::OnDestroy() {
  if (!view_) return;
  IView& view = *view_;
  Guarded([&] { view.BeforeClose(); });
  view.Dispose();
  view.OnClose();
}

}  // namespace torvane
