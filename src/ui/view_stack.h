// The state behind ui/views.h, for the rest of the UI manager.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/views.h"

namespace torvane {

class ViewStack : public Object {
 public:
  void Register(ViewId id, detail::ViewFactory factory) { factories_[id] = factory; }
  bool IsRegistered(ViewId id) const { return factories_.contains(id); }
  // As a build without the feature that registers it.
  void Unregister(ViewId id) { factories_.erase(id); }
  // Null, with a debug line, if no feature has registered it.
  detail::ViewFactory FactoryOf(ViewId id) const;
  Ref<IView> Open(ViewId id, Params params, bool window);
  IView& Open(detail::ViewFactory factory, Params params, bool window);
  void CloseTop(int count);
  void CloseAll();
  void Cache();
  void Restore();
  void Destroy();

  Ref<IView> Top() const { return open_.empty() ? nullptr : open_.back(); }
  std::vector<Ref<IView>> FromTop() const { return {open_.rbegin(), open_.rend()}; }
  bool IsClosing() const { return uiClosing_; }
  // One of the views that the closes asked for in this frame take away at its end.
  bool IsGoing(const IView& view) const;

  void AddWorldView(IViewWorld& view);
  // A copy, because a view's handlers may make or end world views.
  std::vector<Ref<IViewWorld>> WorldViews();
  toolkit::Component& WorldParent();
  toolkit::Component& WorldMenuParent();

  void UpdateViews();
  // The views, then the rows that tick on their own (TickEverySecond).
  void TickViews();
  // A row and tick that are already there are not added again.
  void AddTick(toolkit::Widget& row, Action tick);

  void SetBackground(BackgroundOption option);
  // Puts the modal layer under the frontmost dialog or view, or hides it.
  void AdjustModal();
  void OnModalTap(toolkit::EventContext& event);

 private:
  void Push(IView& view);
  void Place(IView& view);
  void OnCloseButton(toolkit::EventContext& event);
  void AdjustVisible();
  void SetBackgroundNormal();
  void ShowWorldViews(bool visible);

  std::map<ViewId, detail::ViewFactory> factories_;
  std::vector<Ref<IView>> open_;  // the top one last
  std::vector<Ref<IView>> cached_;
  std::vector<Ref<IViewWorld>> worldViews_;
  std::vector<std::pair<Ref<toolkit::Widget>, Action>> ticks_;
  Ref<toolkit::Component> worldParent_, worldMenuParent_;
  bool uiClosing_ = false;
  int going_ = 0;  // how many views from the top the pending closes take
  uint32_t normalCulling_ = 0;
};

}  // namespace torvane
