// Opening, closing and finding views.
//
//   OpenWindow(ViewId::BuildSpeedView, {{kQueueId, id}});  // any feature's
//   OpenFull<BuildUpgradeView>({{kType, "build"}});        // one's own
//   if (auto view = GetCurrentView<BuildUpgradeView>()) view->ShowFingerWhenQueueFull(code);
//   CloseIfCurrent({ViewId::BatchUseView});                 // in a reply's handler
//
// A view is built and filled at once, and shown at the end of the frame. Closes wait for the end of
// the frame too, and all of it happens in the order requested.
//
// Threads: main thread only.
#pragma once

#include <initializer_list>
#include <vector>

#include "ui/view.h"

namespace torvane {

// The child through which a stacked view closes.
inline constexpr std::string_view kCloseButton = "closeButton";

namespace detail {
using ViewFactory = IView& (*)(Object* owner);
void RegisterView(ViewId id, ViewFactory factory);
IView& OpenView(ViewFactory factory, Params params, bool window);
// From the top; only the top one if `current`, unless that is about to close.
std::vector<Ref<IView>> StackedViews(bool current);
Object* WorldViewOwner();
void AddWorldView(IViewWorld& view, Vector3 position, Params params);

template <class T>
IView& ViewOf(Object* owner) {
  return MakeView<T>(owner);
}

template <class T>
Ref<T> FirstView(bool current) {
  for (const Ref<IView>& view : StackedViews(current)) {
    if (Ref<T> found = view.As<T>()) return found;
  }
  return nullptr;
}
}  // namespace detail

// Lets these views be opened by their kId.
template <class... Views>
void RegisterViews() {
  (detail::RegisterView(Views::kId, &detail::ViewOf<Views>), ...);
}
bool IsViewRegistered(ViewId id);

// A full view covers the screen and hides all others; a window is centred over the nearest full
// view. An id that no feature has registered opens nothing and gives null.
Ref<IView> OpenFull(ViewId id, Params params = {});
Ref<IView> OpenWindow(ViewId id, Params params = {});

template <class T>
T& OpenFull(Params params = {}) {
  return static_cast<T&>(detail::OpenView(&detail::ViewOf<T>, params, false));
}
template <class T>
T& OpenWindow(Params params = {}) {
  return static_cast<T&>(detail::OpenView(&detail::ViewOf<T>, params, true));
}

// Runs `tick` once a second while the row and everything above it are visible, for as long as the
// row lives: a row counts its own time down, without its view passing the tick to each row.
void TickEverySecond(toolkit::Widget& row, Action tick);

void CloseCurrent();
// Closes the top view if it is one of these: what a reply does to the dialog that sent it.
void CloseIfCurrent(std::initializer_list<ViewId> views);
void CloseOpenedViews(int count);
void CloseAll();

// T is a view's class, or an interface that views implement.
template <class T>
Ref<T> GetCurrentView() {
  return detail::FirstView<T>(true);
}
template <class T>
Ref<T> GetOpenedView() {
  return detail::FirstView<T>(false);
}
Ref<IView> GetCurrentView(ViewId id);
Ref<IView> GetOpenedView(ViewId id);
Ref<IView> GetCurrentViewBase();
bool HasOpenedView();
// True from CloseCurrent until the end of that frame for a view that the close takes away. Such a
// view is still open, so a reply that lands in the same frame can tell the view that sent it, and
// has closed itself already, from one that stays.
bool IsClosingView(const IView& view);

// Tells the main screen what to show behind the views.
void SetBackground(BackgroundOption option);

// A view over a point of the 3D scene. It lasts until it is disposed or its scene ends.
template <class T>
T& CreateWorldUI(Vector3 position, Params params = {}) {
  T& view = MakeView<T>(detail::WorldViewOwner());
  detail::AddWorldView(view, position, params);
  return view;
}
void ResetWorldUIPosition();
// Holds the world views, under everything else on the screen; the tap menus among them stand in
// the second, over the main screen.
toolkit::Component& WorldParent();
toolkit::Component& WorldMenuParent();

// Puts the open views aside for a battle scene, and brings them back.
void CacheAllUI();
void RestoreAllUI();
// Ends the open views, the world views and the bubbles, at once.
void DestroyAllUI();

// Keeps up to ten views that are not on the stack for reuse, one of each class.
class UIPool : public Object {
 public:
  static constexpr size_t POOL_SIZE = 10;

  template <class T>
  T& Get(Params params) {
    return static_cast<T&>(Get(typeid(T), &detail::ViewOf<T>, params));
  }
  void Return(IView& view);

 private:
  IView& Get(const std::type_info& type, detail::ViewFactory factory, Params params);
  std::vector<Ref<IView>>::iterator FindPooled(const std::type_info& type);

  std::vector<Ref<IView>> pooled_;  // the one returned longest ago first
};

}  // namespace torvane
