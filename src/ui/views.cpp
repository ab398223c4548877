/*
 * Forwards the free functions that open, find and close views to the shared ViewStack, which holds
 * all their state. Lookups walk a copy of the stack from the top down and give null when nothing
 * matches. UIPool works apart from the stack: it reuses a returned view of the requested class, or
 * else builds one.
 */
#include "ui/views.h"

#include "ui/view_stack.h"

namespace torvane {
namespace {

ViewStack& Stack() { return Inst<ViewStack>(); }

Ref<IView> FirstWithId(ViewId id, bool current) {
  for (const Ref<IView>& view : detail::StackedViews(current)) {
    if (view->Id() == id) return view;
  }
  return nullptr;
}

}  // namespace

void detail::RegisterView(ViewId id, ViewFactory factory) { Stack().Register(id, factory); }

IView& detail::OpenView(ViewFactory factory, Params params, bool window) {
  return Stack().Open(factory, params, window);
}

std::vector<Ref<IView>> detail::StackedViews(bool current) {
  std::vector<Ref<IView>> views = Stack().FromTop();
  // While closes are pending the whole stack comes back even for `current`, so a lookup can then
  // match a view below the top one.
  if (current && !Stack().IsClosing() && !views.empty()) views.resize(1);
  return views;
}

Object* detail::WorldViewOwner() { return &Stack(); }

void detail::AddWorldView(IViewWorld& view, Vector3 position, Params params) {
  try {
    view.Init(position, params);
  } catch (...) {
    // The stack already owns the view, so a half-built one has to be disposed of here; it has not
    // joined the list of world views yet.
    view.Dispose();
    throw;
  }
  Stack().AddWorldView(view);
}

bool IsViewRegistered(ViewId id) { return Stack().IsRegistered(id); }
void TickEverySecond(toolkit::Widget& row, Action tick) { Stack().AddTick(row, std::move(tick)); }

Ref<IView> OpenFull(ViewId id, Params params) { return Stack().Open(id, params, false); }
Ref<IView> OpenWindow(ViewId id, Params params) { return Stack().Open(id, params, true); }

void CloseCurrent() { Stack().CloseTop(1); }
void CloseIfCurrent(std::initializer_list<ViewId> views) {
  for (const ViewId view : views) {
    if (GetCurrentView(view)) return CloseCurrent();
  }
}
void CloseOpenedViews(int count) { Stack().CloseTop(count); }
void CloseAll() { Stack().CloseAll(); }

Ref<IView> GetCurrentView(ViewId id) { return FirstWithId(id, true); }
Ref<IView> GetOpenedView(ViewId id) { return FirstWithId(id, false); }
Ref<IView> GetCurrentViewBase() { return Stack().Top(); }
bool HasOpenedView() { return static_cast<bool>(Stack().Top()); }
bool IsClosingView(const IView& view) { return Stack().IsGoing(view); }

void SetBackground(BackgroundOption option) { Stack().SetBackground(option); }

void ResetWorldUIPosition() {
  for (const Ref<IViewWorld>& view : Stack().WorldViews()) view->ResetPosition();
}

toolkit::Component& WorldParent() { return Stack().WorldParent(); }
toolkit::Component& WorldMenuParent() { return Stack().WorldMenuParent(); }

void CacheAllUI() { Stack().Cache(); }
void RestoreAllUI() { Stack().Restore(); }
void DestroyAllUI() { Stack().Destroy(); }

// Matches the exact class, so a pooled subclass of `type` does not count. The iterator holds only
// until `pooled_` changes.
std::vector<Ref<IView>>::iterator UIPool::FindPooled(const std::type_info& type) {
  std::erase(pooled_, nullptr);
  return std::ranges::find_if(pooled_, [&](const Ref<IView>& ref) {
    const IView& view = *ref;
    return typeid(view) == type;
  });
}

IView& UIPool::Get(const std::type_info& type, detail::ViewFactory factory, Params params) {
  if (const auto found = FindPooled(type); found != pooled_.end()) {
    IView& view = **found;
    // A view in use leaves the pool, so a second Get of its class builds another.
    pooled_.erase(found);
    view.ResetFromPool(params);
    view.GetUI().SetVisible(true);
    return view;
  }
  IView& view = factory(this);
  view.Init(params);
  view.InitData();
  return view;
}

// Of two views of one class, the first returned is kept and the second disposed of. Return a view
// just once: a second call would find it pooled and dispose of it.
void UIPool::Return(IView& view) {
  if (const auto found = FindPooled(typeid(view)); found != pooled_.end()) return view.Dispose();
  if (pooled_.size() == POOL_SIZE) pooled_.front().Dispose();
  view.ReturnToPool();
  pooled_.push_back(&view);
}

}  // namespace torvane
