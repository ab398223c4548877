/*
 * Draws and moves the small things that go with a building or a plot: the level shield, the
 * upgrading marker, the lock, the gray flash of a tap and the guard who bobs up and down.
 * BuildingControl makes its marks when they are first needed and places them by its node's
 * position plus the offsets given to Init, so Init has to come before SetLevel and
 * UpgradingVisible. Since the marks are not children of the model, ResetLevelPos has to follow any
 * move of it. LevelBadge draws itself through a billboard, and decides anew at each drawing
 * whether it may be seen.
 */
#include "city/scene/building_control.h"

#include "city/scene/building_models.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "engine/visuals.h"
#include "services/prefab_manager.h"
#include "toolkit/root.h"
#include "toolkit/text/text_layout.h"
#include "ui/ports/main_screen.h"

namespace torvane::city {
namespace {

constexpr Color kGray{0.5f, 0.5f, 0.5f};
constexpr float kTintSeconds = 0.15f;
constexpr Vector3 kLockOffset{0, 3, 0};

}  // namespace

// A shield with a number on it, which stands on its node.
class LevelBadge : public engine::Behaviour {
 public:
  void SetLevel(int level) {
    number_.emplace(std::to_string(level), toolkit::Font{.size = 23, .bold = true});
  }
  // Kept apart from the node's active state, which LevelVisible sets, so that uncovering a badge
  // does not bring back one that was hidden for another reason.
  void SetCovered(bool covered) { covered_ = covered; }

 private:
  void Awake() override {
    auto& billboard = GetNode().AddComponent<engine::Billboard>();
    billboard.unitsPerPixel = 0.06f;
    billboard.reach = 50;
    billboard.hiddenByModels = true;
    billboard.nearer = kNearer;
    billboard.draw = {this, &LevelBadge::Draw};
  }

  void Draw(engine::Canvas& canvas) {
    if (covered_ || UnderBar()) return;
    canvas.Translate({0, -kLift});
    // The largest shield goes first and each smaller one covers its middle, which leaves a dark
    // rim and a gold border around the blue field.
    DrawShield(canvas, 1.08f, Color::Rgb(0x3a2a10));
    DrawShield(canvas, 1, Color::Rgb(0xf0c75a));
    DrawShield(canvas, 0.86f, Color::Rgb(0x24406e));
    if (!number_) return;
    number_->Draw(canvas, -number_->Size() / 2.f - Vector2(0, 2), {.color = Color::White()});
  }

  static void DrawShield(engine::Canvas& canvas, float scale, Color color) {
    static const Vector2 kOutline[] = {{-19, -17}, {0, -20}, {19, -17}, {19, 5},
                                       {13, 15},   {0, 22},  {-13, 15}, {-19, 5}};
    // The scale must end with each shield; otherwise the 0.86 of the last would be multiplied by
    // the 1.08 of the first.
    const engine::Canvas::Scope scope(canvas);
    canvas.Scale(Vector2(scale));
    canvas.FillPolygon(kOutline, color);
  }

  // Seen dimmed through the main screen's bars, it would pass for a count of one of their buttons.
  bool UnderBar() const {
    const auto camera = engine::Camera::Main();
    const auto screen = Find<MainScreen>();
    if (!camera || !screen) return false;
    const Vector3 at = camera->WorldToScreenPoint(GetNode().Position());
    const float height = Inst<engine::Loop>().ScreenSize().y;
    // Screen points count y from the bottom and the root from the top, hence the flip. On a screen
    // 1080 high, a node at 800 gives 1080 - 800 - 12 = 268, the middle of the lifted shield.
    return screen->BarCovers(toolkit::GetRoot().GlobalToLocal({at.x, height - at.y - kLift}),
                             kHalfSize);
  }

  // Where the shield's middle stands above its node, and about half its size, in pixels.
  static constexpr float kLift = 12;
  static constexpr float kHalfSize = 20;
  // Enough to stand clear of its own building, not of one in front.
  static constexpr float kNearer = 4;

  std::optional<toolkit::TextLayout> number_;
  bool covered_ = false;
};

void BuildingControl::Init(std::string bid, std::vector<Vector3> levelTextOffsets,
                           Vector3 upgradeOffset) {
  bid_ = std::move(bid);
  levelTextOffsets_ = std::move(levelTextOffsets);
  upgradeOffset_ = upgradeOffset;
}

// The marks are roots of the scene, so that they neither flash nor rise with the model.
void BuildingControl::OnDestroy() {
  // The upgrade effect needs no line of its own here, as it is a child of the badge's node.
  if (badge_) badge_->GetNode().Dispose();
  upgrading_.Dispose();
}

Vector3 BuildingControl::LevelPosition(int level) const {
  if (levelTextOffsets_.empty()) return GetNode().Position();
  const int stage = ModelStage(bid_, level);
  // A kind with a single offset uses it at every stage, and so does a kind with a single model,
  // whose stage is -1. With three offsets, stage 1 takes the second.
  const bool hasOwn = stage >= 0 && stage < std::ssize(levelTextOffsets_);
  return GetNode().Position() + levelTextOffsets_[hasOwn ? stage : 0];
}

void BuildingControl::SetLevel(int level) {
  if (level < 1) return;
  // The position is set only when the badge is made; later calls change just the number. A new
  // model stage comes with a new control, and so with a new badge in the right place.
  if (!badge_) {
    badge_ = &engine::CreateNode("jianzhudengji").AddComponent<LevelBadge>();
    badge_->GetNode().SetPosition(LevelPosition(level));
  }
  badge_->SetLevel(level);
}

void BuildingControl::ResetLevelPos(int level) {
  if (badge_) badge_->GetNode().SetPosition(LevelPosition(level));
  if (upgrading_) upgrading_->SetPosition(GetNode().Position() + upgradeOffset_);
}

void BuildingControl::LevelVisible(bool visible) {
  if (badge_) badge_->GetNode().SetActive(visible);
}

void BuildingControl::CoverLevel(bool covered) {
  if (badge_) badge_->SetCovered(covered);
}

void BuildingControl::Updatable(bool updatable) {
  if (!badge_) return;
  // The effect is made the first time it is wanted and then only switched on and off. A building
  // without a badge has nothing to mark.
  if (updatable && !levelEffect_) {
    levelEffect_ = engine::Instantiate("Prefabs/leveltext_effect", &badge_->GetNode());
  }
  if (levelEffect_) levelEffect_->SetActive(updatable);
}

void BuildingControl::UpgradingVisible(bool visible) {
  if (visible && !upgrading_) {
    upgrading_ = PrefabManager::GetBuilding("upgrading");
    if (upgrading_) upgrading_->SetPosition(GetNode().Position() + upgradeOffset_);
  }
  if (upgrading_) upgrading_->SetActive(visible);
}

void BuildingControl::SetGray(Action onGray, Action onEnd) {
  // Going gray takes 0.15 seconds, and its completion starts the way back to white, so the flash
  // lasts about 0.3 seconds, while both actions have long been run.
  SetModelGray(GetNode(), true, {this, [this] { SetModelGray(GetNode(), false); }});
  onGray();
  onEnd();
}

void LandControl::SetLockType(LOCK_TYPE type) {
  lockType_ = type;
  if (type == LOCK_TYPE::NONE) return lockObject_.Dispose();
  // One lock object serves all the lock types, so a change from one to another only changes the
  // type kept above.
  if (lockObject_) return;
  lockObject_ = PrefabManager::GetBuilding("lock");
  if (!lockObject_) return;
  lockObject_->SetPosition(GetNode().Position() + kLockOffset);
  lockObject_->SetParent(&GetNode());
}

void IdleChecker::Idle(const engine::Node& model, bool idle) {
  // Either child may be missing from a model; that half is then skipped.
  if (const auto look = model.Find("idle")) look->SetActive(idle);
  const auto animated = model.Find("animation");
  if (const auto animator = animated ? animated->GetComponent<engine::Animator>() : nullptr) {
    animator->SetEnabled(!idle);
  }
}

// He rests 5 seconds at the top, sinks to below 6, rests 5 seconds there and climbs to above 13,
// over and over. At 3 units a second each way takes a little over 2 seconds.
void HiddenCaveSoldier::Update() {
  constexpr float kSpeed = 3, kLowest = 6, kHighest = 13, kRestSeconds = 5;
  const float seconds = engine::Time::DeltaTime();
  if (status_ == Status::SHOW || status_ == Status::HIDE) {
    timeLast_ += seconds;
    if (timeLast_ <= kRestSeconds) return;
    timeLast_ = 0;
    status_ = status_ == Status::HIDE ? Status::MOVING_UP : Status::MOVING_DOWN;
  }
  const bool rising = status_ == Status::MOVING_UP;
  Vector3 position = GetNode().LocalPosition();
  position.y += (rising ? kSpeed : -kSpeed) * seconds;
  GetNode().SetLocalPosition(position);
  // He may pass a limit by one frame's step, which does no harm: the next trip goes the other way.
  if (rising && position.y > kHighest) status_ = Status::SHOW;
  if (!rising && position.y < kLowest) status_ = Status::HIDE;
}

void SetModelGray(engine::Node& model, bool gray, Action onDone) {
  engine::TweenTint(model, gray ? kGray : Color::White(), kTintSeconds).OnComplete(onDone);
}

}  // namespace torvane::city
