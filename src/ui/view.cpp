/*
 * Carries a view from its parameters to a filled screen and keeps it fresh. Init stores the
 * parameters, subscribes to data and creates the component; InitData then runs the data steps and
 * binds the buttons. A change of data does not touch the screen at once: it queues a refresh, and
 * UpdateUI runs the queue in a later frame, unless Updatable is false or a RefreshHold is counted
 * in holds_. World views add a place in the scene, which is projected onto the screen.
 */
#include "ui/view.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "data/data_notification.h"
#include "engine/camera.h"
#include "toolkit/root.h"
#include "ui/param_keys.h"
#include "ui/ui_manager.h"
#include "ui/views.h"

namespace torvane {
namespace {

constexpr toolkit::Item kFingerItem{"components", "Finger"};

Ref<toolkit::Widget> ChildAtStep(const toolkit::Component& parent, std::string step) {
  if (!step.starts_with("childAt")) return parent.FindChild(step);
  // "childAt2" is left with "2". The minus sign goes with the other characters, so the index needs
  // a check against its upper end only.
  std::erase_if(step, [](char c) { return c < '0' || c > '9'; });
  const std::optional<int> index = ParseInt(step);
  return index && *index < parent.NumChildren() ? &parent.GetChildAt(*index) : nullptr;
}

void CloseFirst(IView::CloseOption option) {
  if (option == IView::CloseOption::CloseAll) CloseAll();
  if (option == IView::CloseOption::CloseSelf) CloseCurrent();
}

}  // namespace

ViewArgs::ViewArgs() {
  // The row keeps a pointer to its bag, so the empty one must outlive every row.
  static const Params empty;
  params_ = &empty;
}

Params ViewArgs::HandOn() {
  // From here on Unread reports nothing, since the keys may be meant for whoever takes the bag.
  handsOn_ = true;
  // A bag of its own, so that what the taker adds stays out of the view's.
  Params bag;
  for (const auto& [key, value] : *params_) bag.SetByName(key, value);
  return bag;
}

std::vector<std::string> ViewArgs::Unread() const {
  std::vector<std::string> unread;
  if (handsOn_) return unread;
  for (const auto& [key, value] : *params_) {
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) unread.push_back(key);
  }
  return unread;
}

void IView::ReportArgs(const ViewArgs& args) const {
  const std::string name =
      id_ != ViewId::None ? std::string(EnumName(id_)) : TypeName(typeid(*this));
  for (const std::string& key : args.Unread()) {
    LogError("{0} was opened with \"{1}\", which it does not read", name, key);
  }
  for (const std::string& key : args.Missing()) {
    LogError("{0} was opened without \"{1}\"", name, key);
  }
}

// The copies of a RefreshHold share one State, which counts once in the view's holds_. Release
// clears the reference after counting down, so a second Release, or the destructor after it, does
// not count down again.
struct RefreshHold::State {
  explicit State(IView& view) : view(&view) { ++view.holds_; }
  ~State() { Release(); }
  void Release() {
    if (view) --view->holds_;
    view = nullptr;
  }
  Ref<IView> view;
};

RefreshHold::RefreshHold(IView& view) : state_(std::make_shared<State>(view)) {}

void RefreshHold::Release() const {
  if (state_) state_->Release();
}

void IView::Init(Params params) {
  ViewParam = params;
  Observe();
  // A second Init keeps the component and renews just the parameters and the subscriptions.
  if (!component_) {
    component_ = &CreateUI();
    component_->PinToOwner();
  }
  ReNotch();
}

void IView::InitData() {
  BeforeData();
  SetData();
  AfterData();
  Handle();
  TimeProgress();
}

void IView::OnOpen() {
  // A view that floats over the scene starts no guide checks.
  if (!dynamic_cast<IViewWorld*>(this)) {
    SendNotifiaction(NotificationType::CHECK_FORCE_GUIDE, {{kView, this}});
    SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE, {{kView, this}});
  }
  // Set when the show animation ends, so a tap beside the view during the animation does not close
  // it.
  isTouchClosable_ = true;
}

void IView::UpdateUI() {
  Update();
  if (waitingForUpdate_.empty() || !Updatable || holds_ > 0) return;
  // The queue is emptied before it runs, so a refresh queued by one of these waits for the next
  // frame instead of changing the list under the loop.
  for (const Action& refresh : std::exchange(waitingForUpdate_, {})) Guarded(refresh);
  // A refresh may have closed the view.
  if (IsAlive()) TimeProgress();
}

// ReturnToPool dropped the subscriptions, so they are made again here. Handle is left out: it
// binds once, in InitData.
void IView::ResetFromPool(Params params) {
  ViewParam = params;
  Observe();
  BeforeData();
  SetData();
  AfterData();
}

void IView::OnDispose() { RemoveObserver(); }

// The kinds that watches name, each once, so that a change reaches HandleWatched once.
static std::vector<DataType> WatchedKinds(const std::vector<std::pair<DataType, Action>>& watches) {
  std::vector<DataType> kinds;
  for (const auto& [kind, refresh] : watches) {
    if (std::ranges::find(kinds, kind) == kinds.end()) kinds.push_back(kind);
  }
  return kinds;
}

void IView::Observe() {
  auto& hub = Inst<DataNotification>();
  hub.AddObservers(DataInterests(), {this, &IView::HandleDataChange});
  // The watches stay in watches_ when the observers are removed, so the subscription can be
  // rebuilt from them without running Handle again.
  hub.RemoveObserver({this, &IView::HandleWatched});
  hub.AddObservers(WatchedKinds(watches_), {this, &IView::HandleWatched});
}

void IView::RemoveObserver() {
  Inst<DataNotification>().RemoveObserver({this, &IView::HandleDataChange});
  Inst<DataNotification>().RemoveObserver({this, &IView::HandleWatched});
}

void IView::AddWatch(std::initializer_list<DataType> kinds, Action refresh) {
  // Taken before the loop adds to watches_. If A is watched already, a watch of A and B subscribes
  // to B alone, but stores a pair for both.
  const std::vector<DataType> watched = WatchedKinds(watches_);
  std::vector<DataType> added;
  for (const DataType kind : kinds) {
    if (std::ranges::find(watched, kind) == watched.end() &&
        std::ranges::find(added, kind) == added.end()) {
      added.push_back(kind);
    }
    watches_.emplace_back(kind, refresh);
  }
  Inst<DataNotification>().AddObservers(added, {this, &IView::HandleWatched});
}

void IView::HandleWatched(DataType type) {
  for (const auto& [kind, refresh] : watches_) {
    if (kind == type) RegisterDataHandler(refresh);
  }
}

void IView::HandleDataChange(DataType) { RegisterDataHandler({this, &IView::SetData}); }

void IView::RegisterDataHandler(Action refresh) {
  // Equal refreshes are queued once: three changes of data within a frame fill the screen one
  // time.
  if (std::ranges::find(waitingForUpdate_, refresh) == waitingForUpdate_.end()) {
    waitingForUpdate_.push_back(std::move(refresh));
  }
}

Ref<toolkit::Widget> IView::ObjectForGuide(std::string_view path) const {
  constexpr std::string_view kArrow = "->";
  for (Ref<toolkit::Component> parent = component_; parent;) {
    parent->EnsureBoundsCorrect();
    const size_t arrow = path.find(kArrow);
    if (arrow == path.npos) return parent->FindChild(path);
    // For "list->childAt2->goButton" the loop steps into "list", then into its child 2, and looks
    // up "goButton" there by name. A step that is missing or is no component makes `parent` null
    // and ends the loop.
    parent = ChildAtStep(*parent, std::string(path.substr(0, arrow))).As<toolkit::Component>();
    path.remove_prefix(arrow + kArrow.size());
  }
  return nullptr;
}

void IView::CloseMySelf() {
  // The click runs whatever handlers the button has, among them the view stack's, which does the
  // closing. Without a close button nothing happens.
  if (const auto button = GetUI().FindChild(kCloseButton)) button->Click();
}

void IView::ReNotch() {
  if (component_) NotchUI(*component_);
}

toolkit::Widget& IView::TakeFinger(toolkit::Component& parent, toolkit::Widget& target) {
  if (!finger_) {
    finger_ = &toolkit::Create(this, kFingerItem);
    finger_->SetName("guideFinger");
  }
  parent.AddChild(*finger_);
  // Added beside the target's own click handlers, which must still run.
  target.onClick.Add(this, &IView::ClearFinger);
  return *finger_;
}

void IView::Finger(toolkit::Component& parent, toolkit::Widget& target, Direct direct) {
  // In the order of Direct's first four values. CENTER has no entry here, so it must skip the
  // lookup below.
  constexpr std::array kDegrees{0.f, 180.f, 120.f, 300.f};
  toolkit::Widget& finger = TakeFinger(parent, target);
  finger.SetPosition(target.TransformPoint({0, 0}, parent) + target.ActualSize() / 2.f);
  if (direct != Direct::CENTER) finger.SetRotation(kDegrees.at(static_cast<size_t>(direct)));
}

void IView::Finger(toolkit::Widget& target, Direct direct) {
  auto* const component = dynamic_cast<toolkit::Component*>(&target);
  // A component holds the finger as its own child, so the place is counted from its corner. Any
  // other widget cannot, so the finger goes into its parent and the target's position is added.
  toolkit::Widget& finger = TakeFinger(component ? *component : *target.Parent(), target);
  Vector2 place = target.Size() / 2.f;
  // The finger ends at the right edge: 30 wide on a target of 100, it starts at 70.
  if (direct == Direct::RIGHT) place.x = target.Width() - finger.ActualSize().x;
  finger.SetPosition(component ? place : target.Position() + place);
}

void IView::OnFirstFingerClick(toolkit::Widget& button, Action action) {
  button.onClick.Set(this, [action](toolkit::EventContext& event) {
    if (!UICommon::MultiTouchCheck(event)) action();
  });
}

void IView::RegisterButton(toolkit::Widget& button, CommandType command) {
  OnFirstFingerClick(button, {this, [=] { SendCommand(command); }});
}

void IView::RegisterButton(toolkit::Widget& button, CommandType command, Params params) {
  OnFirstFingerClick(button, {this, [=] { SendCommand(command, params); }});
}

void IView::RegisterOpenFull(toolkit::Widget& button, ViewId view, Params params,
                             CloseOption close) {
  OnFirstFingerClick(button, {this, [=] {
                                CloseFirst(close);
                                OpenFull(view, params);
                              }});
}

void IView::RegisterOpenWindow(toolkit::Widget& button, ViewId view, Params params,
                               CloseOption close) {
  OnFirstFingerClick(button, {this, [=] {
                                CloseFirst(close);
                                OpenWindow(view, params);
                              }});
}

void IViewWorld::Init(Vector3 worldPosition, Params params) {
  // Stored first, so that the data steps can already ask for WorldPosition().
  worldPosition_ = worldPosition;
  IView::Init(params);
  InitData();
  ResetPosition();
}

void IViewWorld::ResetPosition(Vector3 worldPosition) {
  worldPosition_ = worldPosition;
  ResetPosition();
}

void IViewWorld::ResetPosition() {
  const auto camera = engine::Camera::Main();
  if (!camera || !IsViewAvailable()) return;
  const Vector3 screen = camera->WorldToScreenPoint(worldPosition_);
  const float screenHeight = Inst<engine::Loop>().ScreenSize().y;
  // The camera counts y from the bottom of the screen and the toolkit from the top: on a height of
  // 1080, 1000 becomes 80.
  GetUI().SetPosition(toolkit::GetRoot().GlobalToLocal({screen.x, screenHeight - screen.y}));
}

void IViewWorld::TempVisible(bool visible) {
  // A repeated call must stop here: a second hide would store the hidden state as the original
  // one, and the view would not come back.
  if (std::exchange(tempVisible_, visible) == visible) return;
  if (!visible) originalVisible_ = GetUI().IsVisible();
  GetUI().SetVisible(visible && originalVisible_);
}

}  // namespace torvane
