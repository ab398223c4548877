#include "ui/camera/camera_control.h"

#include "config/tables/buildings.h"
#include "core/game_notification.h"
#include "data/local_cache.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "toolkit/packages.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"
#include "ui/base_scene_ui.h"
#include "ui/gestures.h"
#include "ui/ports/guide.h"
#include "ui/ports/main_screen.h"
#include "ui/scene_names.h"
#include "ui/views.h"

namespace torvane {
namespace {

// A drag is measured on a screen of this width, at this field of view, in pixels to a unit of the
// ground, along axes that are turned by 23 degrees. These are the drag's own measures, not the
// camera's projection: on the map's camera the ground at the middle of the screen goes about a
// tenth further than the finger and somewhat aslant, what is nearer the camera further still.
constexpr float kReferenceWidth = 1920;
constexpr float kReferenceFov = 18;
constexpr Vector2 kPixelsPerUnit{16.8f, 10.95f};
constexpr float kDragCos = 0.9205049f;
constexpr float kDragSin = 0.3907311f;

constexpr float kMoveSeconds = 0.5f;
constexpr float kShortestMoveSeconds = 0.1f;
// How often a tap menu's place is looked at again for the side controls that a shift brings it to.
constexpr int kSidePasses = 3;
// How far a tap menu keeps from the bars along the screen's foot and top.
constexpr float kClearOfBars = 12;
constexpr float kGotoSpeed = 200;
// A close-up cuts to its place, and only settles by this many degrees.
constexpr float kSettleFov = 0.5f;

struct Framing {
  float fieldOfView = CameraControl::focusFov;
  std::optional<Vector3> cameraPosition;
};

Framing FramingOf(std::string_view bid) {
  const auto& ids = Config::BuildingIds();
  if (bid.empty()) return {};
  if (bid == CameraControl::kMyCastleInMap) return {14};
  if (bid == ids.CastleId) return {19, Vector3{-20.3f, 151.847f, -133.3f}};
  if (bid == ids.WallId) return {11, Vector3{-28.2f, 155.32f, -23.3f}};
  if (bid == ids.WatchTowerId || bid == ids.BatteryId) return {12};
  if (bid == ids.MassId) return {8};
  if (bid == ids.TreasureTroveId || bid == ids.WaterMillId) return {9};
  return {};
}

// A mirrored layout puts the views on the other side of the screen, so a close-up looks at its
// point from the other side of the line of sight.
Vector3 MirroredAbout(Vector3 point, Vector3 cameraPosition, Vector3 forward) {
  const Vector3 right = engine::Normalized(glm::cross(Vector3{0, 1, 0}, forward));
  return cameraPosition + 2 * glm::dot(point - cameraPosition, right) * right;
}

bool IsGuideOpen() {
  const auto guide = Find<GuidePort>();
  return guide && guide->IsOpen();
}

void EnableWorldUI(bool visible) {
  if (visible) ResetWorldUIPosition();
  WorldParent().SetVisible(visible);
  WorldMenuParent().SetVisible(visible);
}

// The overlays make way while the map moves.
void EnableMainUI(bool visible) {
  if (const auto view = SceneMainView()) view->GetUI().SetVisible(visible);
  if (const auto screen = Find<MainScreen>()) {
    screen->ShowUIArrowTip(visible);
    screen->EnableThisUI(visible);
  }
  EnableWorldUI(visible);
}

void SendPanDone() { SendNotifiaction(NotificationType::PAN_GESTURE_DONE); }

}  // namespace

void CameraControl::Awake() {
  camera_ = GetNode().GetComponent<engine::Camera>();
  normalFieldOfView_ = camera_->fieldOfView;
  worldUIPanel_ = &WorldParent();
  Provide<CameraControl>(this);
  Provide<SceneCamera>(this);
  InitGesture();
}

void CameraControl::OnDestroy() {
  // The world views' panel outlives the scene, which may end in the middle of a move.
  if (worldUIPanel_) worldUIPanel_->SetVisible(true);
}

void CameraControl::InitGesture() {
  Inst<GestureManager>().PanCallback({this, &CameraControl::OnPan});
  Inst<GestureManager>().ScaleCallback({this, &CameraControl::OnScale});
}

void CameraControl::SetFieldOfView(float fieldOfView) {
  camera_->fieldOfView = normalFieldOfView_ = fieldOfView;
}

Vector3 CameraControl::CheckCameraPosRange(Vector3 position) const {
  if (minPosition == Vector2(0) && maxPosition == Vector2(0)) return position;
  return {std::min(std::max(position.x, minPosition.x), maxPosition.x), position.y,
          std::min(std::max(position.z, minPosition.y), maxPosition.y)};
}

Vector3 CameraControl::GroundVector(Vector2 screen) const {
  const Vector3 ground{(screen.x * kDragCos - screen.y * kDragSin) / kPixelsPerUnit.x, 0,
                       (screen.x * kDragSin + screen.y * kDragCos) / kPixelsPerUnit.y};
  const float screenScale = kReferenceWidth / Inst<engine::Loop>().ScreenSize().x;
  return ground * (camera_->fieldOfView / kReferenceFov) * screenScale;
}

void CameraControl::OnScale(const ScaleGesture& gesture) {
  if (HasOpenedView() || IsGuideOpen() || gesture.ScaleMultiplier <= 0) return;
  SetFieldOfView(std::clamp(camera_->fieldOfView / gesture.ScaleMultiplier, minFov, maxFov));
  ResetWorldUIPosition();
  SendNotifiaction(NotificationType::SCALE_GESTURE_DONE);
}

void CameraControl::OnPan(const PanGesture& gesture) {
  // A drag belongs to where it began: one that ends over a widget must still bring the overlays
  // back. Behind an open view the map is only its backdrop, which a drag would move unseen.
  if (gesture.State == GestureState::BEGAN) {
    hasDrag_ = !engine::Input::IsOverUi() && !HasOpenedView() && !IsGuideOpen();
  }
  if (!hasDrag_) return;
  switch (gesture.State) {
    case GestureState::BEGAN:
      cameraVelocity_ = Vector3(0);
      doMove_ = false;
      return SendPanDone();
    case GestureState::ENDED_NOMOVE:
      return EnableMainUI(true);
    case GestureState::EXECUTING:
      if (IsGuideOpen()) return;
      EnableMainUI(false);
      if (listener && listener->TakeDrag(gesture.Position)) return;
      GetNode().SetPosition(
          CheckCameraPosRange(GetNode().Position() + GroundVector(gesture.DeltaPosition)));
      ResetWorldUIPosition();
      if (listener) listener->OnCameraDragged();
      return;
    case GestureState::ENDED:
      if (listener) listener->OnDragEnded();
      SendPanDone();
      cameraVelocity_ = GroundVector(gesture.Velocity);
      doMove_ = true;
      return;
    case GestureState::POSSIBLE:
      return;
  }
}

void CameraControl::Update() {
  if (const float speed = glm::length(cameraVelocity_); speed > 0) {
    GetNode().SetPosition(
        CheckCameraPosRange(GetNode().Position() + cameraVelocity_ * engine::Time::DeltaTime()));
    cameraVelocity_ *= std::max(speed - cameraDeceleration, 0.f) / speed;
  } else if (std::exchange(doMove_, false)) {
    SendPanDone();
    EnableMainUI(true);
  }
}

void CameraControl::StopMoves() {
  engine::KillTweens(&GetNode());
  cameraVelocity_ = Vector3(0);
}

void CameraControl::ZoomTo(float fieldOfView, float from, Action onDone) {
  engine::KillTweens(camera_.get());
  const auto show = [this](float value) {
    camera_->fieldOfView = value;
    if (WorldParent().IsVisible()) ResetWorldUIPosition();
  };
  show(from);
  engine::TweenTo(from, fieldOfView, kMoveSeconds, {this, show})
      .SetTarget(camera_.get())
      .OnComplete(onDone);
}

void CameraControl::FocusCamera(Vector3 position, std::string_view bid, Action onDone) {
  StopMoves();
  normalCameraPosition_ = GetNode().Position();
  const Framing framing = FramingOf(bid);
  const Vector3 offset = bid == kMyCastleInMap ? focusPositionOffsetInMap : focusPositionOffset;
  const Vector3 cameraPosition = framing.cameraPosition.value_or(position + offset);
  GetNode().SetPosition(toolkit::Packages::IsMirrored()
                            ? MirroredAbout(position, cameraPosition, GetNode().Forward())
                            : cameraPosition);
  ZoomTo(framing.fieldOfView, framing.fieldOfView + kSettleFov, onDone);
  isFocus_ = true;
}

void CameraControl::UnFocusCamera(bool immediately, Action onDone) {
  if (!std::exchange(isFocus_, false)) return;
  GetNode().SetPosition(normalCameraPosition_);
  if (!immediately) return ZoomTo(normalFieldOfView_, normalFieldOfView_ - kSettleFov, onDone);
  engine::KillTweens(camera_.get());
  camera_->fieldOfView = normalFieldOfView_;
  ResetWorldUIPosition();
}

void CameraControl::GotoPosition(Vector3 position, Action onArrival) {
  constexpr float kNegligible = 0.01f;
  const float height =
      normalCameraPosition_.y < kNegligible ? GetNode().Position().y : normalCameraPosition_.y;
  const Vector3 target{position.x + position.y + centerPositionOffset.x, height,
                       position.z - position.y + centerPositionOffset.y};
  const float distanceSeconds = glm::distance(GetNode().Position(), target) / kGotoSpeed;
  StopMoves();
  // The views that are closing end their close-up later, which must not undo this move.
  if (isFocus_) normalCameraPosition_ = target;
  if (distanceSeconds < kNegligible) {
    GetNode().SetPosition(target);
    EnableWorldUI(true);
    if (onArrival) onArrival();
    return;
  }

  const float seconds = std::clamp(distanceSeconds, kShortestMoveSeconds, kMoveSeconds);
  EnableWorldUI(false);
  const Ref<engine::Tween> move =
      &engine::TweenMove(GetNode(), target, seconds).SetEase(engine::Ease::OutCubic);
  // A timer, so that the caller hears of it even if another move takes over.
  const auto arrive = [this, move, onArrival] {
    if (move) move->Complete();
    EnableWorldUI(true);
    if (onArrival) onArrival();
    if (engine::Scenes::ActiveName() == kCityScene && !isFocus_) {
      Inst<LocalCache>().CityCameraPosition = GetNode().Position();
    }
  };
  toolkit::Timers::Add(seconds, 1, {this, arrive});
}

Vector2 MenuShift(Vector2 min, Vector2 max, Vector2 rootSize) {
  // The corners hold the main screen's bars, so a menu that reaches into one keeps further away
  // from it than from a plain edge.
  constexpr float kCornerSide = 50, kCornerTop = 100, kBottomBar = 200;
  constexpr float kFromCorner = 80, kBelowCorner = 200;
  constexpr float kFromSide = 30, kFromTop = 100, kFromBottom = 300;

  const bool left = min.x<kCornerSide, right = max.x> rootSize.x - kCornerSide;
  const bool top = min.y<kCornerTop, bottom = max.y> rootSize.y - kBottomBar;
  const float offLeft = kFromCorner - min.x, offRight = rootSize.x - kFromCorner - max.x;
  const float offBottom = rootSize.y - kFromBottom - max.y;
  if (top && left) return {offLeft, kBelowCorner - min.y};
  if (top && right) return {offRight, kBelowCorner - min.y};
  if (bottom && right) return {offRight, offBottom};
  if (bottom && left) return {offLeft, offBottom};

  Vector2 shift{0};
  if (min.x < 0) {
    shift.x = kFromSide - min.x;
  } else if (max.x > rootSize.x) {
    shift.x = rootSize.x - kFromSide - max.x;
  }
  if (min.y < 0) {
    shift.y = kFromTop - min.y;
  } else if (bottom) {
    shift.y = offBottom;
  }
  return shift;
}

void CameraControl::AdjustCameraPosition(Vector3 anchor, Vector2 min, Vector2 max, float below,
                                         std::optional<engine::Rect> head) {
  const Vector2 root = toolkit::GetRoot().Size();
  const float foot = max.y + below;
  // The bars along the foot are kept clear of in the same way as the side controls: their top is
  // the lowest that the actions may reach, whatever the rule of the edges and corners asks. The
  // bars along the top are the highest that the head may reach, unless the actions cannot then
  // keep clear of the foot's.
  std::optional<float> floor, ceiling;
  const auto footLimit = [&] { return *floor - kClearOfBars - foot; };
  const auto headLimit = [&] { return *ceiling + kClearOfBars - head->y; };
  const auto bounded = [&](Vector2 shift) {
    if (ceiling) shift.y = std::max(shift.y, headLimit());
    if (floor) shift.y = std::min(shift.y, footLimit());
    return shift;
  };
  Vector2 shift = MenuShift(min, max, root);
  if (const auto main = Find<MainScreen>()) {
    // A shift away from an edge or a corner may bring the menu over another control, so the
    // controls are looked for again where it would stand, each found one kept, until none is new.
    MainScreen::SideReach sides;
    for (int pass = 0; pass < kSidePasses; ++pass) {
      const engine::Rect area{min.x + shift.x, min.y + shift.y, max.x - min.x, foot - min.y};
      const auto found = main->SideControlsWithin(area);
      const auto bar = main->BottomBarTopWithin(area);
      const auto top = head ? main->TopBarBottomOver(
                                  {head->x + shift.x, head->y + shift.y, head->width, head->height})
                            : std::nullopt;
      const bool lower = bar && (!floor || *bar < *floor);
      if (found.left <= sides.left && found.right <= sides.right && !lower && top == ceiling) {
        break;
      }
      sides.left = std::max(sides.left, found.left);
      sides.right = std::max(sides.right, found.right);
      if (lower) floor = bar;
      ceiling = top;
      shift = bounded(MenuShift({min.x - sides.left, min.y}, {max.x + sides.right, max.y}, root));
    }
  }
  if (shift == Vector2(0)) return;

  // The menu stands where its anchor shows, so the camera goes as far as brings the anchor to its
  // shifted place: the point of the anchor's height that shows there. Moving by the points that
  // the shift's two ends show at a fixed depth in front of the camera, as the move once did, took
  // the menu about half as far again as asked, past the edge it was to keep clear of; that depth is
  // kept only for a ray that misses the anchor's height.
  const float screenHeight = Inst<engine::Loop>().ScreenSize().y;
  const Vector3 seen = camera_->WorldToScreenPoint(anchor);
  const Vector2 global = toolkit::GetRoot().LocalToGlobal(
      toolkit::GetRoot().GlobalToLocal({seen.x, screenHeight - seen.y}) + shift);
  const Vector2 screen{global.x, screenHeight - global.y};
  Vector3 step;
  if (const auto there = camera_->ScreenPointToRay(screen).HitGround(anchor.y)) {
    step = anchor - *there;
  } else {
    constexpr float kDepth = 250;
    step = camera_->ScreenToWorldPoint({seen.x, seen.y, kDepth}) -
           camera_->ScreenToWorldPoint({screen.x, screen.y, kDepth});
  }
  const auto follow = [] {
    ResetWorldUIPosition();
    if (IsGuideOpen()) Find<GuidePort>()->ResetArrowPosition();
  };
  engine::TweenMove(GetNode(), GetNode().Position() + Vector3(step.x, 0, step.z), kMoveSeconds)
      .OnUpdate({this, follow})
      .OnComplete({this, [] { SendPanDone(); }});
}

}  // namespace torvane
