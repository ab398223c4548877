/*
 * Drives a map monster from Update: it waits idle, turns to a point, walks there and waits again,
 * until a battle takes over from whichever state it is in. StartBattle only records the group, the
 * start time and a first health reading; the next Update inside the battle's time window begins
 * the attack. Readings queue up and are used in pairs, each pair becoming one label of lost
 * health. Init has to run first, because it fills the points that walking and the return home rely
 * on.
 */
#include "world/troops/monster_walk.h"

#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "base/registry.h"
#include "config/prefab_conf.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "engine/animator.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "engine/visuals.h"
#include "toolkit/text/text_layout.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/shadow_projector.h"
#include "world/troops/marching_troops_action.h"

namespace torvane::world {
namespace {

constexpr float kSpeed = 10;

struct FlyHeights {
  float from, to;
};

// Picks the label's start and end height by model name, with the last pair for models not listed.
// ShowLoss divides both by 4, so the default pair runs from -32.5 to -40; the smaller value is the
// higher place.
FlyHeights FlyHeightsOf(std::string_view model) {
  if (model == "Treebread") return {-170, -200};
  if (model == "GoblinSpearmen") return {-130, -150};
  if (model == "GoblinRider" || model == "Cyclops") return {-150, -180};
  if (model == "BuriedSnake") return {-140, -170};
  return {-130, -160};
}

// The label of lost health that flies up over a monster.
class LostHpFly : public engine::Behaviour {
 public:
  // The tween changes only y_, which the draw callback reads on each draw. When the second is over
  // the label disposes its own node; MonsterWalk never resets flyHp_ itself, so the next label
  // waits until that reference tests empty.
  void Init(std::string text, float from, float to) {
    text_.emplace(text, toolkit::Font{.size = 22, .bold = true});
    auto& billboard = GetNode().AddComponent<engine::Billboard>();
    billboard.unitsPerPixel = 0.045f;
    billboard.draw = {this, [this](engine::Canvas& canvas) {
                        // Half the text width to the left centres the label on the node.
                        text_->Draw(canvas, {-text_->Size().x / 2, y_},
                                    {.color = Color::Rgb(0xff5a3a), .stroke = 2});
                      }};
    y_ = from;
    engine::TweenTo(from, to, 1, {this, [this](float y) { y_ = y; }})
        .OnComplete({this, [this] { GetNode().Dispose(); }});
  }

 private:
  std::optional<toolkit::TextLayout> text_;
  float y_ = 0;
};

}  // namespace

void MonsterWalk::Init(const std::string& mid, int level) {
  // Tweens left from an earlier use of the node would go on moving it after the new setup.
  engine::KillTweens(&GetNode());
  GetNode().SetLayer(kMovingLayer, true);
  // Home is wherever the node stands now, so it must be placed before Init is called.
  const Vector3 p = GetNode().Position();
  // Index 0 is home, which StepHome relies on; the other four are the corners of a square 10 units
  // wide around it.
  positions_ = {p, p + Vector3(5, 0, 5), p + Vector3(-5, 0, 5), p + Vector3(5, 0, -5),
                p + Vector3(-5, 0, -5)};
  state_ = State::IDLE;
  timeLast_ = 0;
  idleTime_ = random_.Range(1.f, 5.f);
  // Levels count from 1 and the rows from 0, so level 1 reads row 0. Without a row the total keeps
  // its earlier value, 1 on a new monster.
  if (const auto row = Config::WorldMonsterHashList()[mid].Find(int64_t{level} - 1)) {
    orignalTotalHp_ = row->Health;
  }
  const FlyHeights heights = FlyHeightsOf(config::PrefabConf::Inst()[mid]);
  flyStart_ = heights.from;
  flyEnd_ = heights.to;
}

// Leaves the state at IDLE so that Update starts the attack through BeginAttack. This also stops a
// turn in progress from going over into a walk, since its callback checks for LOOKAT.
void MonsterWalk::StartBattle(MarchingTroopsAction& group, float loseHealth) {
  state_ = State::IDLE;
  mta_ = &group;
  if (group.worldBattle) battleStartTime_ = group.worldBattle->battleStartTime;
  loseHealthHistory_.push_back(loseHealth);
}

// Uses the full health as the first reading, so that a second reading of 0 gives a loss of 100
// percent.
void MonsterWalk::StartBattleToDie(MarchingTroopsAction& group) {
  StartBattle(group, orignalTotalHp_);
}

void MonsterWalk::CheckBattle(float loseHealth) {
  // Readings outside the attack are dropped, including one that arrives after StartBattle but
  // before the Update that begins the attack.
  if (state_ == State::ATTACK) loseHealthHistory_.push_back(loseHealth);
}

// A monster with no animation of its own cannot fight, and shows no losses.
void MonsterWalk::BeginAttack() {
  // The state stays as it was, so the monster goes on wandering and Update tries again as long as
  // the battle lasts.
  if (!GetNode().GetComponentInChildren<engine::Animator>()) return;
  state_ = State::ATTACK;
  LookAt(mta_ ? mta_->GetNode().Position() : GetNode().Position(), {this, &MonsterWalk::StepHome});
}

void MonsterWalk::StepHome() {
  const Vector3 home = positions_.empty() ? GetNode().Position() : positions_[0];
  // The strike animation starts only on arrival, half a second after the turn has ended.
  engine::TweenMove(GetNode(), home, 0.5f)
      .OnComplete({this, [this] {
                     if (const auto animator =
                             GetNode().GetComponentInChildren<engine::Animator>()) {
                       animator->SetBool("isAttack", true);
                     }
                   }});
}

void MonsterWalk::LookAt(Vector3 point, Action then) {
  engine::Node& self = GetNode();
  const Ref<engine::Node> label = self.Find("levelInfo");
  const Vector3 levelPosition = label ? label->Position() : Vector3(0);
  Vector3 facing = self.EulerAngles();
  const Vector3 to = point - self.Position();
  // A point straight above, below or at the monster gives no horizontal direction, so the present
  // facing is kept. The limit is a squared distance, about a thousandth of a unit.
  if (to.x * to.x + to.z * to.z > 1e-6f) {
    // The node is turned for a moment just to read the target angles, then put back, so that the
    // tween starts from the old facing. Using its own height for the point keeps it from tilting.
    const auto before = self.GetRotation();
    self.LookAt({point.x, self.Position().y, point.z});
    facing = self.EulerAngles();
    self.SetRotation(before);
  }
  // Two turns at once would both write the rotation.
  if (turn_) turn_->Kill();
  turn_ = &engine::TweenRotate(self, facing, 0.5f)
               .OnUpdate({this,
                          [this, label, levelPosition] {
                            if (!label) return;
                            // The label hangs under the turning node, so the opposite local angles
                            // cancel the turn, and the position saved at the start undoes the
                            // swing around the monster.
                            label->SetLocalEulerAngles(-GetNode().LocalEulerAngles());
                            label->SetPosition(levelPosition);
                          }})
               .OnComplete(std::move(then));
}

void MonsterWalk::ShowLoss(float a, float b) {
  // Percent of total health, cut to two decimals and never below 0.01. Readings of 1000 and 750
  // with a total of 2000 give 12.5; their order does not matter.
  const float v =
      std::max(0.01f, std::floor(SafeDiv(std::abs(a - b) * 100, orignalTotalHp_, 0.f) * 100) / 100);
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", v);
  std::string shown = number;
  // Trimming stops once the point is gone, so "12.50" becomes "12.5" and "20.00" becomes "20", not
  // "2".
  while (shown.find('.') != std::string::npos && (shown.back() == '0' || shown.back() == '.'))
    shown.pop_back();
  flyingText_ = GameUtils::FormatLoss(GameUtils::FormatPercent(shown));
  auto& fly = GetNode().AddChild("lostHp");
  if (const auto label = GetNode().Find("levelInfo")) fly.SetLocalPosition(label->LocalPosition());
  fly.AddComponent<LostHpFly>().Init(flyingText_, flyStart_ / 4, flyEnd_ / 4);
  flyHp_ = &fly;
}

void MonsterWalk::Update() {
  const int now = GameUtils::NowUTC();
  // A start time of 0 means that no battle has been recorded.
  const bool inBattle = battleStartTime_ >= 1 && now - battleStartTime_ <= BATTLE_TIME;
  const auto animator = GetNode().GetComponentInChildren<engine::Animator>();
  if (state_ != State::ATTACK && inBattle && mta_) BeginAttack();
  // The group and start time are kept, but the window has passed, so the attack cannot begin again
  // until a newer start time is set. Clearing the readings keeps an unpaired one out of the next
  // fight.
  if (state_ == State::ATTACK && now - battleStartTime_ > BATTLE_TIME) {
    state_ = State::IDLE;
    if (animator) {
      animator->SetBool("isWalk", false);
      animator->SetBool("isAttack", false);
    }
    loseHealthHistory_.clear();
  }
  switch (state_) {
    case State::WALK: {
      const Vector3 goal = positions_[currentPosIndex_];
      const Vector3 to = goal - GetNode().Position();
      // Squared length, so anything nearer than one unit counts as arrived.
      if (glm::dot(to, to) < 1) {
        if (animator) animator->SetBool("isWalk", false);
        state_ = State::IDLE;
      } else {
        const float step = kSpeed * engine::Time::DeltaTime();
        // The share of the way is capped at 1 so that a long frame cannot overshoot. With a step
        // of 1 and 4 units to go, it moves by a quarter of the vector.
        GetNode().SetPosition(GetNode().Position() +
                              to * std::min(1.f, step / std::sqrt(glm::dot(to, to))));
      }
      break;
    }
    case State::IDLE:
      timeLast_ += engine::Time::DeltaTime();
      if (timeLast_ > idleTime_ && !positions_.empty()) {
        idleTime_ = static_cast<float>(random_.Range(2, 5));
        timeLast_ = 0;
        int index = currentPosIndex_;
        // Draws again until the point differs from the current one, at most 20 times. The result
        // indexes positions_, so it must stay within its five entries.
        for (int i = 0; i < 20 && index == currentPosIndex_; ++i) index = random_.Range(0, 5);
        currentPosIndex_ = index;
        state_ = State::LOOKAT;
        if (animator) animator->SetBool("isWalk", true);
        // A battle that began during the turn keeps the monster where it fights.
        LookAt(positions_[currentPosIndex_], {this, [this] {
                                                if (state_ == State::LOOKAT) state_ = State::WALK;
                                              }});
      }
      break;
    case State::LOOKAT:
    case State::ATTACK:
      break;
  }
  // Both readings are removed, so pairs do not overlap: 10, 20, 30, 50 gives losses of 10 and 20,
  // one label after the other.
  if (state_ == State::ATTACK && inBattle && loseHealthHistory_.size() >= 2 && !flyHp_) {
    const float a = loseHealthHistory_.front();
    loseHealthHistory_.pop_front();
    const float b = loseHealthHistory_.front();
    loseHealthHistory_.pop_front();
    ShowLoss(a, b);
  }
}

}  // namespace torvane::world
