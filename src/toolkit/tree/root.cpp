/*
 * Runs the top of the widget tree: it fits the stage to the screen, keeps the stack of pop-ups and
 * the focus, and settles and draws the stage together with the components that world panels show.
 * The engine's loop drives it through the handlers added in the constructor. Drawing goes from the
 * farthest world component to the nearest and then to the stage; hit testing goes the other way,
 * so what lies on top is met first. Panels join a shared list in Awake(), and projecting them
 * leaves a screen transform in their component's state.
 */
#include "toolkit/root.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "base/heap.h"
#include "base/numbers.h"
#include "base/registry.h"
#include "engine/camera.h"
#include "engine/sound.h"
#include "toolkit/layout/arrange.h"
#include "toolkit/paint/raster_cache.h"
#include "toolkit/picture.h"
#include "toolkit/text/text_layout.h"
#include "toolkit/tree/geometry.h"
#include "toolkit/tree/touches.h"

namespace torvane::toolkit {
namespace {

constexpr Color kModalShade = Color::Black().WithAlpha(0.4f);
// Ties and size handlers can take a few rounds to come to rest.
constexpr int kMostSettlings = 4;

bool IsAmong(const std::vector<Ref<Widget>>& widgets, const Widget& widget) {
  return std::ranges::count(widgets, &widget, &Ref<Widget>::get) > 0;
}

}  // namespace

Root& GetRoot() { return Inst<Root>(); }

Root::Root() {
  SetName("root");
  SetOpaque(false);
  // The root has no parent, so this flag is what ends the walk of IsOnStage() with true.
  StateOf(*this).isStageRoot = true;
  // Takes back what the Widget constructor copied from Packages, so the stage stays unmirrored
  // even when the widgets in it are mirrored.
  StateOf(*this).mirrored = false;
  FitScreen();

  engine::Loop& loop = Inst<engine::Loop>();
  Touches& touches = Inst<Touches>();
  loop.onResize.Add(this, &Root::FitScreen);
  loop.onOverlayInput.Add(&touches, &Touches::Process);
  loop.onOverlayUpdate.Add(this, &Root::Settle);
  loop.onOverlayDraw.Add(this, &Root::Render);
  engine::Input::SetUiTest({&touches, &Touches::IsOverUi});
}

Root::~Root() = default;

// The smaller ratio sets the scale, so the whole design area fits and the other axis gains extra
// units. If the design were 1000 x 500 and the screen 3000 x 1000, the scale would be min(3, 2) =
// 2 and the stage 1500 x 500.
void Root::FitScreen() {
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  // Going on would make the scale zero and then divide by it. The last scale and size stay
  // instead.
  if (!(screen.x > 0 && screen.y > 0)) return;  // minimised
  contentScale_ = std::min(screen.x / kDesignSize.x, screen.y / kDesignSize.y);
  Inst<RasterCache>().SetRootScale(contentScale_);
  ScreenResized();
  SetSize({Round(screen.x / contentScale_), Round(screen.y / contentScale_)});
}

// Made on the first call and kept. It is not added to the stage here, so that is left to the
// caller.
Widget& Root::ModalLayer() {
  if (!modalLayer_) {
    // A component, because that can be solid whatever it shows.
    Component& layer = Make<Component>();
    layer.SetName("modalLayer");
    layer.SetOpaque(true);
    layer.MakeFullScreen();
    Graph& shade = layer.Add<Graph>();
    shade.SetColor(kModalShade);
    // A touch passes through the shade and meets the layer itself, which its opaque flag makes
    // solid.
    shade.SetTouchable(false);
    shade.MakeFullScreen();
    modalLayer_ = &layer;
  }
  return *modalLayer_;
}

// Hiding first keeps a pop-up from being in the stack twice. With A, B and C open, showing A again
// closes C, B and A, and then opens A alone.
void Root::ShowPopup(Widget& popup, Widget* target) {
  HidePopup(&popup);
  popups_.emplace_back(&popup);
  // It must not open behind a window that is kept in front.
  const Widget* window = target;
  while (window && StateOf(*window).parent != this) window = StateOf(*window).parent;
  // The walk ends at the root's child that holds the target. Without a target, or with one outside
  // the stage, it ends at null and the pop-up keeps its order.
  if (window) popup.SetSortingOrder(std::max(popup.SortingOrder(), window->SortingOrder()));
  AddChild(popup);
  PlacePopup(popup, target);
}

// Under the target, or else over it, and inside the screen.
void Root::PlacePopup(Widget& popup, const Widget* target) {
  const Vector2 size = popup.Size(), screen = Size();
  // The target's two opposite corners on the stage. Without a target both are the point of the
  // touch.
  const Vector2 first = target ? target->LocalToRoot({0, 0}) : GlobalToLocal(TouchPosition());
  const Vector2 last = target ? target->LocalToRoot(target->Size()) : first;
  Vector2 place{popup.IsMirrored() ? last.x - size.x : first.x, last.y};
  // On a stage 600 high, a pop-up 200 high under a target from 450 to 500 would end at 700, so it
  // goes above, at 450 - 200 = 250.
  if (place.y + size.y > screen.y) place.y = first.y - size.y;
  // The outer max has the last word: a pop-up larger than the stage starts at 0 and runs over the
  // right or bottom edge.
  for (const int axis : kAxes)
    place[axis] = std::max(0.f, std::min(place[axis], (screen - size)[axis]));
  // The place is a top left corner, while a position refers to the pivot when that is the anchor.
  popup.SetPosition(place + StateOf(popup).AnchorOffset());
}

// The press of the same touch may already have closed the pop-up through ClosePopupsOutside().
// Touches::End() empties justClosed_ after the click is delivered, so a click on the pop-up's own
// button leaves it closed.
void Root::TogglePopup(Widget& popup, Widget* target) {
  if (!IsAmong(justClosed_, popup)) ShowPopup(popup, target);
}

// Null closes them all. A widget that is in no open pop-up closes nothing.
void Root::HidePopup(Widget* popup) {
  // A widget within a pop-up, such as the content of a bubble, stands for it.
  for (Ref<Widget> holder = popup; popup; holder = holder->Parent()) {
    if (!holder) return;
    if (IsAmong(popups_, *holder)) {
      popup = holder.get();
      break;
    }
  }
  // Those opened after it go with it.
  while (popup ? IsAmong(popups_, *popup) : !popups_.empty()) {
    // Off the stack before it leaves the stage, so code that the removal sets off finds the stack
    // up to date.
    const Ref<Widget> last = popups_.back();
    popups_.pop_back();
    if (last) RemoveChild(*last);
  }
}

// An entry can outlast its pop-up's time on the stage, as when the pop-up is removed directly, so
// the parent is asked too.
bool Root::HasAnyPopup() const {
  return std::ranges::any_of(popups_,
                             [](const Ref<Widget>& popup) { return popup && popup->Parent(); });
}

// Closes from the top of the stack down to the pop-up that holds the touched widget. With A, B and
// C open, a touch in B closes C; a touch outside all three closes them all.
void Root::ClosePopupsOutside(const Widget* touched) {
  justClosed_.clear();
  while (touched && StateOf(*touched).parent != this) touched = StateOf(*touched).parent;
  while (!popups_.empty() && (!touched || popups_.back().get() != touched)) {
    const Ref<Widget> last = popups_.back();
    popups_.pop_back();
    // One that had already left is not noted as just closed, so TogglePopup() can open it.
    if (!last || !last->Parent()) continue;
    justClosed_.push_back(last);
    RemoveChild(*last);
  }
}

Ref<Widget> Root::HitTest(Vector2 global) const {
  Root& root = GetRoot();
  root.Settle();
  if (Widget* hit = HitTree(root, global / contentScale_)) return hit;
  // A hidden or untouchable root shuts off the world components as well.
  if (!IsTouchable() || !IsVisible()) return nullptr;
  const std::vector<Component*> components = WorldComponents();
  for (Component* component : std::views::reverse(components)) {
    if (Widget* hit = HitTree(*component, global)) return hit;
  }
  return nullptr;
}

Vector2 Root::TouchPosition(int touchId) const { return Inst<Touches>().Position(touchId); }
void Root::CancelClick(int touchId) { Inst<Touches>().CancelClick(touchId); }
Ref<Widget> Root::Focus() const { return focus_; }

// The new focus is stored before either widget hears of it. If the former one's reaction moves the
// focus on, the second check keeps the widget from being told of a focus it no longer has.
void Root::SetFocus(Widget* widget) {
  if (focus_.get() == widget) return;
  const Ref<Widget> former = std::exchange(focus_, widget);
  if (former) Access::OnFocusChanged(*former, false);
  if (widget && focus_.get() == widget) Access::OnFocusChanged(*widget, true);
}

void Root::SetButtonSound(std::string path) { buttonSound_ = std::move(path); }
void Root::SetSoundVolume(float volume) { soundVolume_ = volume; }

// No path means the button sound, while an empty path means silence.
void Root::PlaySound(const std::optional<std::string>& path, float volume) const {
  const std::string& chosen = path ? *path : buttonSound_;
  if (chosen.empty() || !(soundVolume_ > 0)) return;
  engine::Sound::PlayOneShot(engine::Sound::Load(chosen), volume * soundVolume_);
}

// The count is tested before the mark is taken, so what is still unsettled after the last round
// waits for the next call, and handlers that keep upsetting each other cannot hold up the frame.
void Root::Settle() {
  for (int round = 0; round < kMostSettlings && TakeUnsettled(); ++round) {
    SettleTree(*this);
    std::erase(worldPanels_, nullptr);
    // Walks a copy, because settling can run handlers that add panels to the list.
    for (const Ref<WorldPanel>& panel : std::vector(worldPanels_)) {
      if (panel && panel->component_) SettleTree(*panel->component_);
    }
  }
}

void Root::Render(engine::Canvas& canvas) {
  Settle();
  for (const Component* component : WorldComponents()) DrawTree(*component, canvas);
  const engine::Canvas::Scope scope(canvas);
  canvas.Scale(Vector2(contentScale_));
  DrawTree(*this, canvas);
  // The renderer lets go of the trimmed textures when it draws the frame after the trim, so the
  // memory goes back to the system one frame later.
  if (std::exchange(returnFreedMemory_, false)) ReturnFreedMemory();
  if (++framesSinceTrim_ >= kFramesBetweenTrims) {
    framesSinceTrim_ = 0;
    Inst<RasterCache>().Trim();
    TrimTextLayouts();
    returnFreedMemory_ = true;
  }
}

// Projecting also refreshes each component's screen transform, so drawing and hit testing both
// work with the camera as it is now. The sort is stable, so panels at equal distance keep their
// order from frame to frame.
std::vector<Component*> Root::WorldComponents() const {
  std::vector<std::pair<float, Component*>> seen;
  for (const Ref<WorldPanel>& panel : worldPanels_) {
    if (const auto distance = panel ? panel->Project() : std::nullopt) {
      seen.emplace_back(*distance, panel->component_.get());
    }
  }
  std::ranges::stable_sort(seen, std::greater(), [](const auto& entry) { return entry.first; });
  std::vector<Component*> components;
  for (const auto& [distance, component] : seen) components.push_back(component);
  return components;
}

// OnDestroy() does not take the entry out; Settle() drops those that have become null.
void WorldPanel::Awake() { GetRoot().worldPanels_.emplace_back(this); }

void WorldPanel::OnDestroy() { component_.Dispose(); }

// The panel owns what it shows: it disposes of the former component here and of the last one in
// OnDestroy(). The component leaves its parent before it becomes a stage root, since IsOnStage()
// heeds that flag only without a parent.
void WorldPanel::SetComponent(Component& component) {
  if (component_.get() == &component) return;
  component_.Dispose();
  component_ = &component;
  component.RemoveFromParent();
  StateOf(component).isStageRoot = true;
  MarkUnsettled();
  BroadcastToTree(component, &Widget::onAddedToStage);
}

// Gives the depth to sort by, or nothing when the panel is not to be seen.
std::optional<float> WorldPanel::Project() {
  const Ref<engine::Camera> camera = engine::Camera::Main();
  if (!component_ || !camera || !IsRunning()) return std::nullopt;
  const engine::Node& node = GetNode();
  // Each layer has one bit: a mask of 32 shows layer 5, as 32 >> 5 & 1 is 1.
  if ((camera->cullingMask >> node.Layer() & 1) == 0) return std::nullopt;
  const Vector3 world = node.Position(), point = camera->WorldToScreenPoint(world);
  if (point.z < camera->nearClip) return std::nullopt;

  const float unit = unitScale_ * glm::distance(node.TransformPoint(engine::kRight), world);
  const Vector3 sideways = camera->GetNode().GetRotation().Apply(engine::kRight);
  // One unit is measured along the camera's right, so the node's rotation does not narrow the
  // panel. If the points land at 400 and 402.5, the scale is 2.5 and a component 100 wide covers
  // 250 pixels.
  const float scale = camera->WorldToScreenPoint(world + sideways * unit).x - point.x;
  WidgetState& state = StateOf(*component_);
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  // Without an anchor the component's middle lies on the projected point.
  const Vector2 origin = state.pivotIsAnchor ? Vector2(0) : component_->Size() / 2.f;
  state.screen = engine::Affine::Translation({point.x, screen.y - point.y}) *
                 engine::Affine::Scaling(Vector2(scale)) * engine::Affine::Translation(-origin);

  // The diagonal in pixels is the margin around the screen, so a panel whose point is just outside
  // still shows its near part. A 30 x 40 component at scale 2 gives 50 * 2 = 100.
  const float reach = glm::length(state.size) * scale;
  const Rect near = Rect{0, 0, screen.x, screen.y}.Expanded(reach);
  return near.Contains({point.x, point.y}) ? std::optional(point.z) : std::nullopt;
}

}  // namespace torvane::toolkit
