/*
 * Keeps the open views in open_, bottom first, and decides which of them are seen. Open builds and
 * fills a view at once but pushes it at the end of the frame; closing usually goes through the
 * view's close button, whose click ends in OnCloseButton. After a change of the stack
 * AdjustVisible shows the top view, and under a window the nearest full-screen one, and
 * AdjustModal moves the layer that catches taps beside it. Cache and Restore take the stack off
 * the screen and bring it back. The views over the scene are kept apart in worldViews_ and hide
 * while a view is open.
 */
#include "ui/view_stack.h"

#include <algorithm>

#include "base/log.h"
#include "core/crash_keys.h"
#include "core/game_notification.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "toolkit/root.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/main_screen.h"
#include "ui/ports/scene_camera.h"
#include "ui/scene_names.h"
#include "ui/show_animation.h"
#include "ui/ui_manager.h"

namespace torvane {
namespace {

void ShowCloseButton(const IView& view, bool visible) {
  if (const auto button = view.GetUI().FindChild(kCloseButton)) button->SetVisible(visible);
}

bool IsShown(const Ref<IView>& view) {
  return view && view->IsViewAvailable() && view->GetUI().IsVisible();
}

// Edges included.
bool Covers(const toolkit::Widget& widget, Vector2 global) {
  // A widget's position is counted in its parent, so the point is brought there first.
  const Vector2 point = widget.Parent()->GlobalToLocal(global) - widget.Position();
  const Vector2 size = widget.ActualSize();
  return point.x >= 0 && point.y >= 0 && point.x <= size.x && point.y <= size.y;
}

}  // namespace

detail::ViewFactory ViewStack::FactoryOf(ViewId id) const {
  if (IsRegistered(id)) return factories_.at(id);
  LogDebug("No feature has registered the view {0}", id);
  return nullptr;
}

Ref<IView> ViewStack::Open(ViewId id, Params params, bool window) {
  const detail::ViewFactory factory = FactoryOf(id);
  return factory ? &Open(factory, params, window) : nullptr;
}

IView& ViewStack::Open(detail::ViewFactory factory, Params params, bool window) {
  if (const auto city = Find<CityScene>()) city->EndMoveBuilding();
  IView& view = factory(this);
  // A view that fails while it is being filled is disposed of before it gets onto the stack, and
  // the caller still receives the exception.
  try {
    view.Init(params);
    view.InitData();
  } catch (...) {
    view.Dispose();
    throw;
  }
  // Must be set before Push, where Place and the show animation read it.
  view.IsWindow = window;
  // Until the end of the frame the caller holds a filled view that is not in open_ yet, and Top()
  // is still the one before.
  engine::AtEndOfFrame({&view, [this, &view] { Push(view); }});
  Inst<CustomCrashlytics>().SetView(EnumName(view.Id()));
  return view;
}

void ViewStack::Place(IView& view) {
  view.IsWindow ? view.GetUI().Center(/*follow=*/true) : view.GetUI().MakeFullScreen();
  open_.push_back(&view);
}

void ViewStack::Push(IView& view) {
  // Read before Place, which makes the new view the top one.
  const Ref<IView> previous = Top();
  Place(view);
  Guarded([&] { view.BeforeOpen(); });
  toolkit::Component& ui = view.GetUI();
  toolkit::GetRoot().AddChild(ui);
  UIShowAnimation(ui, previous ? &previous->GetUI() : nullptr, view.IsWindow,
                  {&view, &IView::OnOpen});
  if (const auto button = ui.FindChild(kCloseButton)) {
    // Handle has run by now, so a view that sets its close button's handler there does not replace
    // this one.
    button->onClick.Add(this, &ViewStack::OnCloseButton);
  }
  AdjustVisible();
  // Further views find the world views hidden already.
  if (open_.size() == 1) ShowWorldViews(false);
}

void ViewStack::OnCloseButton(toolkit::EventContext& event) {
  if (open_.empty()) return SetBackgroundNormal();
  // The view whose button it is, which need not be the top one: a view under another may close
  // itself.
  auto at = std::prev(open_.end());
  // If no open view owns the button that was clicked, `at` stays on the top one.
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (*it && (*it)->IsViewAvailable() &&
        (*it)->GetUI().FindChild(kCloseButton).get() == event.sender) {
      at = it;
    }
  }
  IView& view = **at;
  // Taken off the stack before the hooks run, so that they already see the view below as Top().
  open_.erase(at);
  Guarded([&] { view.BeforeClose(); });
  view.GetUI().RemoveFromParent();
  Guarded([&] { view.OnClose(); });
  view.Dispose();
  if (const Ref<IView> top = Top()) {
    Guarded([&] {
      // Its refreshes were waiting if it was hidden, so they run now rather than a frame later.
      // One of them may close it, hence the second check.
      top->UpdateUI();
      if (top) top->TimeProgress();
    });
  } else {
    SetBackgroundNormal();
  }
  AdjustVisible();
}

void ViewStack::CloseTop(int count) {
  uiClosing_ = true;
  // Counts the views that are due to close by the end of the frame. Calls add up: CloseTop(1) and
  // CloseTop(2) in one frame make 3.
  going_ += count;
  engine::AtEndOfFrame({this, [this, count] {
                          // Top() is read again for each step, because a close changes it. A view
                          // that asks first stays on top, and the next step asks it again.
                          for (int i = 0; i < count && Top(); ++i) Top()->CloseMySelf();
                          uiClosing_ = false;
                          going_ = std::max(0, going_ - count);
                        }});
}

bool ViewStack::IsGoing(const IView& view) const {
  const auto found = std::find_if(open_.rbegin(), open_.rend(),
                                  [&](const Ref<IView>& open) { return open.get() == &view; });
  // The distance from the top is 0 for the top view, so with going_ at 2 the top one and the one
  // below it are going. A view that is not on the stack is not.
  return found != open_.rend() && found - open_.rbegin() < going_;
}

void ViewStack::CloseAll() {
  // The views are closed directly and not by their buttons, so none of them can ask first.
  engine::AtEndOfFrame({this, [this] {
                          for (const Ref<IView>& ref : FromTop()) {
                            // A hook of a view closed earlier in the loop may have disposed of
                            // this one.
                            if (!ref) continue;
                            IView& view = *ref;
                            Guarded([&] { view.OnClose(); });
                            std::erase(open_, ref);
                            Guarded([&] { view.BeforeClose(); });
                            view.Dispose();
                          }
                          SetBackgroundNormal();
                          AdjustModal();
                        }});
}

void ViewStack::Cache() {
  engine::AtEndOfFrame({this, [this] {
                          // The views are detached but stay alive. They are stored from the top
                          // down: A, B, C with C on top become C, B, A.
                          for (const Ref<IView>& view : FromTop()) {
                            view->GetUI().RemoveFromParent();
                            cached_.push_back(view);
                          }
                          open_.clear();
                        }});
}

void ViewStack::Restore() {
  engine::AtEndOfFrame({this, [this] {
                          // Taking from the back puts the bottom view in first, so A, B, C stand
                          // in their old order again. BeforeOpen and the show animation are not
                          // repeated; OnRestore runs instead.
                          for (; !cached_.empty(); cached_.pop_back()) {
                            IView& view = *cached_.back();
                            // Marks the package as just used, so that TrimPackages turns to others
                            // first.
                            AddPackage(view.GetUI().GetItem().package);
                            toolkit::GetRoot().AddChild(view.GetUI());
                            Place(view);
                            Guarded([&] { view.OnRestore(); });
                          }
                          if (!open_.empty()) AdjustVisible();
                        }});
}

void ViewStack::Destroy() {
  // Works at once instead of at the end of the frame.
  for (const Ref<IView>& view : FromTop()) {
    if (view) Guarded([&] { view->OnClose(); });
    std::erase(open_, view);
    view.Dispose();
  }
  for (const Ref<IViewWorld>& view : std::exchange(worldViews_, {})) view.Dispose();
  DisposeBubbles();
  // The last scene ends after the UI does.
  if (toolkit::GetRoot().IsAlive()) AdjustModal();
}

// Walks from the top down. With full screens A and B under windows C and D, D is shown with its
// close button, C is hidden, B is shown without its button, and A is hidden. With a full screen on
// top, the rest are hidden.
void ViewStack::AdjustVisible() {
  const std::vector<Ref<IView>> views = FromTop();
  bool wantsFullView = !views.empty() && views.front()->IsWindow;
  for (const Ref<IView>& view : views) {
    if (view == views.front()) {
      view->Visible(true);
      ShowCloseButton(*view, true);
      SetBackground(view->Background());
    } else if (wantsFullView && !view->IsWindow) {
      wantsFullView = false;
      view->Visible(true);
      ShowCloseButton(*view, false);
    } else {
      view->Visible(false);
    }
  }
  AdjustModal();
}

void ViewStack::AdjustModal() {
  toolkit::Root& root = toolkit::GetRoot();
  toolkit::Widget& modal = root.ModalLayer();
  // Taken out first, so that the indices below are counted without it.
  modal.RemoveFromParent();
  const Ref<toolkit::Component> dialog = TopDialog();
  const int dialogIndex = dialog ? root.GetChildIndex(*dialog) : -1;
  const int viewIndex = Top() ? root.GetChildIndex(Top()->GetUI()) : -1;
  // The layer belongs under whichever is in front, the dialog or the top view. With neither, it
  // stays off the root.
  const int index = std::max(dialogIndex, viewIndex);
  modal.SetVisible(index >= 0);
  if (index < 0) return;
  // Behind a view it is the main screen's background page that dims the scene.
  modal.SetAlpha(index == dialogIndex ? 1 : 0);
  // Right under it, also when it is kept in front of the other views.
  modal.SetSortingOrder(root.GetChildAt(index).SortingOrder());
  // Inserting at that index pushes the view or dialog up by one: with a dialog at 6, the layer
  // takes 6 and the dialog 7.
  root.AddChildAt(modal, index);
}

void ViewStack::OnModalTap(toolkit::EventContext& event) {
  const Ref<IView> top = Top();
  if (!top) return;
  // Under a confirmation or an alert the layer only keeps taps from what lies behind it: the dialog
  // is answered by its own buttons, and the view that asked stays open under it.
  if (const Ref<toolkit::Component> dialog = TopDialog()) {
    const toolkit::Root& root = toolkit::GetRoot();
    if (root.GetChildIndex(*dialog) > root.GetChildIndex(top->GetUI())) return;
  }
  const BackgroundOption background = top->Background();
  const Ref<MainScreen> screen = Find<MainScreen>();
  if (screen &&
      (background == BackgroundOption::DIAMOND || background == BackgroundOption::BUILD)) {
    // The modal layer receives the tap in place of these labels, so a tap within one is passed on
    // as its click and does not close the view.
    for (const Ref<toolkit::Widget>& label : screen->DiamondLabels()) {
      if (label && Covers(*label, event.position)) return label->Click();
    }
  }
  if (top->IsTouchClosable()) CloseTop(1);
}

void ViewStack::SetBackground(BackgroundOption option) {
  LogDebug("Background: {0}", option);
  // Multi-touch is off while a view is open; SetBackgroundNormal turns it back on.
  if (!open_.empty()) engine::Input::SetMultiTouchEnabled(false);
  SendNotifiaction(NotificationType::MAIN_BACKGROUND, {{kBackgroundOption, option}});
  const auto camera = engine::Camera::Main();
  if (!camera) return;
  if (option == BackgroundOption::NONE) {
    // A mask of 0 makes the camera draw nothing. The old mask is saved only when it is not 0, so
    // that a second NONE does not overwrite it.
    if (camera->cullingMask != 0) normalCulling_ = std::exchange(camera->cullingMask, 0);
  } else if (camera->cullingMask == 0) {
    camera->cullingMask = normalCulling_;
  }
}

void ViewStack::SetBackgroundNormal() {
  const std::string& scene = engine::Scenes::ActiveName();
  // With a view still open, or in another scene, multi-touch is left as it is.
  if (open_.empty() && (scene == kCityScene || scene == kWorldScene || scene == kWarScene)) {
    engine::Input::SetMultiTouchEnabled(true);
  }
  TrimPackages();
  SetBackground(BackgroundOption::NORMAL);
  if (const auto camera = Find<SceneCamera>()) camera->UnFocusCamera(false, {});
  DisposeBubbles();
  ShowWorldViews(true);
}

std::vector<Ref<IViewWorld>> ViewStack::WorldViews() {
  // World views that were disposed of elsewhere leave null references behind.
  std::erase(worldViews_, nullptr);
  return worldViews_;
}

void ViewStack::ShowWorldViews(bool visible) {
  for (const Ref<IViewWorld>& view : WorldViews()) view->TempVisible(visible);
}

namespace {

toolkit::Component& MakeWorldPanel(Object* owner, const char* name, int order) {
  auto& panel = toolkit::Create<toolkit::Component>(owner);
  panel.SetName(name);
  panel.SetOpaque(false);
  panel.SetSortingOrder(order);
  toolkit::GetRoot().AddChild(panel);
  panel.MakeFullScreen();
  return panel;
}

}  // namespace

toolkit::Component& ViewStack::WorldParent() {
  // Made on first use.
  if (!worldParent_) worldParent_ = &MakeWorldPanel(this, "WorldUIPanel", kWorldViewsOrder);
  return *worldParent_;
}

toolkit::Component& ViewStack::WorldMenuParent() {
  if (!worldMenuParent_) {
    worldMenuParent_ = &MakeWorldPanel(this, "WorldMenuPanel", kWorldMenusOrder);
  }
  return *worldMenuParent_;
}

void ViewStack::AddWorldView(IViewWorld& view) {
  // The sort below reads each view's component, so null references have to go first.
  std::erase(worldViews_, nullptr);
  // A view that is lower on the screen is drawn over those above it.
  worldViews_.push_back(&view);
  // y grows downwards. Views at the same height keep their order, so the newest is drawn last.
  std::ranges::stable_sort(worldViews_, {}, [](const auto& each) { return each->GetUI().Y(); });
  for (const Ref<IViewWorld>& each : worldViews_) {
    (each->OverMainScreen() ? WorldMenuParent() : WorldParent()).AddChild(each->GetUI());
  }
}

void ViewStack::UpdateViews() {
  for (const Ref<IView>& view : FromTop()) {
    // A hidden view keeps its refreshes queued until it is shown. The world views below are
    // updated even while hidden.
    if (IsShown(view)) Guarded([&] { view->UpdateUI(); });
  }
  for (const Ref<IViewWorld>& view : WorldViews()) {
    if (view) Guarded([&] { view->UpdateUI(); });
  }
}

void ViewStack::AddTick(toolkit::Widget& row, Action tick) {
  const auto same = [&](const auto& held) { return held.first == &row && held.second == tick; };
  // A row that is filled again with the same tick is held once, and so does not tick twice a
  // second.
  if (std::ranges::none_of(ticks_, same)) ticks_.emplace_back(&row, std::move(tick));
}

// The row and every component above it are visible.
static bool ShownOnScreen(Ref<toolkit::Widget> widget) {
  for (; widget; widget = widget->Parent()) {
    if (!widget->IsVisible()) return false;
  }
  return true;
}

void ViewStack::TickViews() {
  for (const Ref<IView>& view : FromTop()) {
    if (IsShown(view)) Guarded([&] { view->TimeProgress(); });
  }
  for (const Ref<IViewWorld>& view : WorldViews()) {
    if (view) Guarded([&] { view->TimeProgress(); });
  }
  // Ticks of rows that are gone are dropped here; those of hidden rows are kept and skipped.
  std::erase_if(ticks_, [](const auto& tick) { return !tick.first; });
  // A copy, because a tick may add rows.
  for (const auto& [row, tick] : std::vector(ticks_)) {
    if (ShownOnScreen(row)) Guarded(tick);
  }
}

}  // namespace torvane
