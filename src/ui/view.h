// Screens and dialogs. A view owns one component and fills it from its parameters and the store.
//
//   class BuildView : public BaseView<UIBuild> {
//    public:
//     static constexpr ViewId kId = ViewId::BuildView;
//
//    private:
//     std::vector<DataType> DataInterests() const override { return {DataType::BUILDINGS}; }
//     void SetData() override { UI->buildingList.SetNumItems(...); }
//     void Handle() override { UI->buildButton.onClick.Set(this, &BuildView::OpenUpgrade); }
//   };
//
// Its feature calls RegisterViews<BuildView>() (ui/views.h), and its layout has a "closeButton".
//
// A view that takes parameters reads them as a row, which is also the list of what it takes:
//
//   struct Args : ViewArgs {
//     using ViewArgs::ViewArgs;
//     int64_t buildingId = Read(kBuildingId);  // required
//     int32_t needTime = Read(kNeedTime, 0);   // optional, with what its absence means
//   };
//   void BeforeData() override { const auto args = ReadArgs<Args>(); ... }
//
// Opening it with a key that no field reads, or without a required one, logs an error.
//
// Threads: main thread only.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/params.h"
#include "core/command_type.h"
#include "data/data_type.h"
#include "toolkit/component.h"
#include "ui/background_option.h"
#include "ui/requester.h"
#include "ui/view_id.h"

namespace torvane {

// The row of a view's parameters; see above.
class ViewArgs {
 public:
  explicit ViewArgs(const Params& params) : params_(&params) {}
  // Read from an empty bag: what a view holds before it is opened.
  ViewArgs();

  // The keys of the bag that no field read, unless the bag is handed on.
  std::vector<std::string> Unread() const;
  // The required keys that the bag lacked.
  const std::vector<std::string>& Missing() const { return missing_; }

 protected:
  template <class T>
  T Read(const ParamKey<T>& key) {
    read_.emplace_back(key.name);
    if (!params_->Contains(key)) missing_.emplace_back(key.name);
    return params_->Get(key);
  }
  template <class T>
  T Read(const ParamKey<T>& key, std::type_identity_t<T> absent) {
    read_.emplace_back(key.name);
    return params_->Contains(key) ? params_->Get(key) : absent;
  }
  // The whole bag, for a view that hands it on to a command or to the view it opens: what it
  // hands on counts as read.
  Params HandOn();

 private:
  const Params* params_;
  std::vector<std::string> read_;
  std::vector<std::string> missing_;
  bool handsOn_ = false;
};

class IView;

// Holds a view's queued refreshes while a request of its own is on the way; the last copy to go, or
// Release, lets them run. A hold of a view that has closed does nothing.
//
//   HandleProcess<proto::CommonResp>(id, request, [hold = view->HoldRefreshes()] { ... });
class RefreshHold {
 public:
  RefreshHold() = default;
  // Releases every copy.
  void Release() const;

 private:
  friend class IView;
  struct State;
  explicit RefreshHold(IView& view);

  std::shared_ptr<State> state_;
};

// The side of its target from which a finger points.
enum class Direct { UP, DOWN, LEFT, RIGHT, CENTER };

class IView : public Requester {
 public:
  // What a button that opens a view closes first.
  enum class CloseOption { NONE, CloseAll, CloseSelf };

  // The life cycle, in the order in which the UI manager drives it.

  void Init(Params params);
  // BeforeData, SetData, AfterData, Handle, TimeProgress.
  void InitData();
  virtual void BeforeOpen() {}
  // When the show animation ends. An override calls its base's, as does one of BeforeClose.
  virtual void OnOpen();
  // Each frame while it is visible: Update, then the queued refreshes.
  void UpdateUI();
  // Once a second while it is visible, and after each refresh.
  virtual void TimeProgress() {}
  // When it is back from a battle scene.
  virtual void OnRestore() {}
  virtual void BeforeClose() { Updatable = false; }
  virtual void OnClose() {}

  void ReturnToPool() { RemoveObserver(); }
  void ResetFromPool(Params params);

  // None for a view that was made by its class and has no kId.
  ViewId Id() const { return id_; }
  toolkit::Component& GetUI() const { return *component_; }
  bool IsViewAvailable() const { return static_cast<bool>(component_); }
  virtual bool IsTouchClosable() const { return isTouchClosable_; }
  virtual BackgroundOption Background() const { return BackgroundOption::WINDOW; }
  virtual void Visible(bool visible) { GetUI().SetVisible(visible); }
  // The control at a path such as "list->childAt2->goButton"; null if there is none.
  virtual Ref<toolkit::Widget> ObjectForGuide(std::string_view path) const;

  // Closes it by its close button, as the back key does; a view may ask first.
  virtual void CloseMySelf();
  void ReNotch();

  // Points at the target until that is tapped. Under a `parent`, the finger is turned to `direct`.
  void Finger(toolkit::Widget& target, Direct direct);
  void Finger(toolkit::Component& parent, toolkit::Widget& target, Direct direct);
  void ClearFinger() { finger_.Dispose(); }

  // Still false during the data steps.
  bool IsWindow = false;
  // While false, queued refreshes wait. A request holds them with HoldRefreshes instead.
  bool Updatable = true;

  RefreshHold HoldRefreshes() { return RefreshHold(*this); }

 protected:
  // Reads ViewParam and sets up lists and controls.
  virtual void BeforeData() {}
  // Fills the screen; also the usual refresh.
  virtual void SetData() = 0;
  virtual void AfterData() {}
  // Binds buttons, once.
  virtual void Handle() {}
  virtual void Update() {}

  // The kinds of data whose changes reach HandleDataChange, which queues SetData.
  virtual std::vector<DataType> DataInterests() const { return {}; }
  // In Handle(): a change of one of these kinds queues the method, to run once in the next frame in
  // which the view is visible, beside what DataInterests queues.
  template <class V>
  void Watch(std::initializer_list<DataType> kinds, void (V::*method)()) {
    AddWatch(kinds, Action{static_cast<V*>(this), method});
  }
  // The same for a refresh of its own, such as a lambda of the view's.
  void Watch(std::initializer_list<DataType> kinds, Action refresh) {
    AddWatch(kinds, std::move(refresh));
  }
  virtual void HandleDataChange(DataType type);
  // Queues a refresh for the next frame in which the view is visible; a method runs once, however
  // often it was queued.
  void RegisterDataHandler(Action refresh);
  void RemoveObserver();

  // Each replaces the button's click handlers, and ignores a second finger's taps.
  void RegisterButton(toolkit::Widget& button, CommandType command);
  void RegisterButton(toolkit::Widget& button, CommandType command, Params params);
  void RegisterOpenFull(toolkit::Widget& button, ViewId view, Params params = {},
                        CloseOption close = CloseOption::NONE);
  void RegisterOpenWindow(toolkit::Widget& button, ViewId view, Params params = {},
                          CloseOption close = CloseOption::NONE);

  void OnDispose() override;

  // The view's Args, read from ViewParam; what does not fit is logged as an error.
  template <std::derived_from<ViewArgs> A>
  A ReadArgs() const {
    A args(ViewParam);
    ReportArgs(args);
    return args;
  }

  Params ViewParam;

 private:
  template <class T>
  friend T& MakeView(Object* owner);

  virtual toolkit::Component& CreateUI() = 0;
  friend class RefreshHold;

  void ReportArgs(const ViewArgs& args) const;
  void AddWatch(std::initializer_list<DataType> kinds, Action refresh);
  void HandleWatched(DataType type);
  void Observe();
  void OnFirstFingerClick(toolkit::Widget& button, Action action);
  toolkit::Widget& TakeFinger(toolkit::Component& parent, toolkit::Widget& target);

  ViewId id_ = ViewId::None;
  Ref<toolkit::Component> component_;
  Ref<toolkit::Widget> finger_;
  std::vector<Action> waitingForUpdate_;
  std::vector<std::pair<DataType, Action>> watches_;
  int holds_ = 0;
  bool isTouchClosable_ = false;
};

// A view that floats over a point of the 3D scene. See CreateWorldUI.
class IViewWorld : public IView {
 public:
  void Init(Vector3 worldPosition, Params params);
  void ResetPosition(Vector3 worldPosition);
  virtual void ResetPosition();
  // Hides it while a view is open; showing it again brings back the visibility that it had.
  virtual void TempVisible(bool visible);
  // A tap menu stands over the main screen's buttons, so that none of its entries lies under them.
  virtual bool OverMainScreen() const { return false; }
  Vector3 WorldPosition() const { return worldPosition_; }

 private:
  Vector3 worldPosition_{0};
  bool tempVisible_ = true;
  bool originalVisible_ = true;
};

template <class T, class Kind = IView>
class BaseView : public Kind {
 public:
  // Valid from Init on, for as long as the view is.
  T* UI = nullptr;

 protected:
  // Override it to choose between items.
  virtual T& InitUI() { return toolkit::Create<T>(this); }

 private:
  toolkit::Component& CreateUI() final { return *(UI = &InitUI()); }
};

template <class T>
using BaseViewWorld = BaseView<T, IViewWorld>;

// Only constructs it; a view is usually opened instead (ui/views.h).
template <class T>
T& MakeView(Object* owner) {
  T& view = owner->Make<T>();
  if constexpr (requires { T::kId; }) static_cast<IView&>(view).id_ = T::kId;
  return view;
}

}  // namespace torvane
