/*
 * Draws a march as a coloured line and puts a walking model on it while the march's computed place
 * is near the view. AddTroops has to come first: it stores the record, both ends and the distance,
 * from which Update then creates or disposes of the model. A battle hides the line until
 * CheckActive shows it again.
 */
#include "world/troops/foot_print.h"

#include <cmath>
#include <limits>

#include "base/numbers.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/visuals.h"
#include "proto/city_records.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/world_common.h"
#include "services/prefab_manager.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/shadow_projector.h"
#include "world/troops/marching_troops_action.h"

namespace torvane::world {
namespace {

// The half size, in tiles, of the window that keeps lines.
constexpr float kLineRange = 10;
// Strictly inside this half side around the view centre, a march's model is drawn.
constexpr float kVision = 105;

constexpr Color kFootColors[] = {Color::Rgb(0x46c8ff), Color::Rgb(0x5be36b), Color::Rgb(0xff4a3a),
                                 Color::Rgb(0xffa53a)};

Vector3 Unit(Vector3 v) {
  const float length = glm::length(v);
  return length > 0 ? v / length : Vector3(0);
}

Vector3 Rotated(Vector3 v, float degrees) {
  const float r = degrees * 3.14159265f / 180;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// A location packs x * 1000 + y counted from 0, while tiles count from 1: 12034 gives (13, 35).
Vector2 TileOf(int xy) {
  return {static_cast<float>(xy / 1000 + 1), static_cast<float>(xy % 1000 + 1)};
}

float TileDistance(const proto::MarchingTroops& troop) {
  const Vector2 a = TileOf(troop.xy) - (troop.source4Grid ? 0.5f : 0.f);
  const Vector2 b = TileOf(troop.targetXy) - (troop.target4Grid ? 0.5f : 0.f);
  return glm::length(a - b);
}

}  // namespace

void FootPrint::Awake() {
  render_ = GetNode().GetComponentInChildren<engine::Line>();
  if (!render_) {
    render_ = &GetNode().AddComponent<engine::Line>();
    render_->width = 0.9f;
    render_->texture = engine::LoadTexture("arrow");
    render_->tileLength = 3;
  }
}

Ref<engine::Node> FootPrint::Model() const {
  return troopsAction_ ? Ref<engine::Node>(&troopsAction_->GetNode()) : nullptr;
}

// The order decides. Union comes before isEnemy, and a capture's return that is not marked isEnemy
// stays OTHER even when it starts or ends at the player's city.
FootPrint::FootType FootPrint::CheckFootType(const proto::MarchingTroops& troop,
                                             const std::string& kingdom) {
  if (troop.uid == Data::User()->uid) return FootType::SELF;
  const int64_t myUnion = Data::Union()->unionId;
  // Without the test for above 0, two records whose unionId is 0 would count as one union.
  if (myUnion > 0 && myUnion == troop.unionId) return FootType::UNION;
  if (troop.isEnemy) return FootType::ENEMY;
  if (troop.task == proto::MarchingTroops::TroopTask::TASK_CAPTURE_RETURN) return FootType::OTHER;
  const int city = Data::City()->xy, castle = Data::UnionCastle()->xy;
  if (troop.targetXy == city || troop.xy == city || troop.targetXy == castle ||
      troop.xy == castle) {
    return FootType::ENEMY;
  }
  if (!Find<WorldSceneLogic>()) return FootType::OTHER;
  return WorldCommon::CastleIsClashEnemy(kingdom, troop.userKingdom) ? FootType::ENEMY
                                                                     : FootType::OTHER;
}

// The ends and the distance are stored before the vision test and the model, since both read them.
// A model forced out of view is disposed of again by the next Update.
Ref<engine::Node> FootPrint::AddTroops(const Ptr<proto::MarchingTroops>& troop, bool force) {
  troopsInfo_ = troop;
  const Vector3 s = GameUtils::Location2Point(troop->xy, troop->source4Grid);
  const Vector3 t = GameUtils::Location2Point(troop->targetXy, troop->target4Grid);
  totalDistance_ = TileDistance(*troop);
  // Each end leaves its centre by 1 unit, or 4 for a 4Grid place, turned 20 degrees off the
  // straight way. Going along +z by 1 unit, both ends shift about 0.34 towards +x; the march back
  // shifts towards -x, so the two lines run side by side.
  const Vector3 s1 = s - Rotated(Unit(s - t), 20) * (troop->source4Grid ? 4.f : 1.f);
  const Vector3 t1 = t + Rotated(Unit(s1 - t), -20) * (troop->target4Grid ? 4.f : 1.f);
  sourceLocation_ = s1;
  targetLocation_ = t1;
  if (render_) render_->points = {s1 + Vector3(0, 1, 0), t1 + Vector3(0, 1, 0)};
  Ref<engine::Node> model;
  if (force || TroopsInVision(*troop)) model = LocateMarchingTroops(troop);
  const auto scene = Find<WorldSceneLogic>();
  type_ = CheckFootType(*troop, scene ? scene->Kingdom() : "");
  if (render_) render_->color = kFootColors[static_cast<int>(type_)];
  if (troop->battleStartTime > 0 && SecondsSince(troop->battleStartTime) <= BATTLE_TIME) {
    GetNode().SetActive(false);
  }
  return model;
}

void FootPrint::AddTroopsIfNull(const Ptr<proto::MarchingTroops>& troop) {
  if (!troopsAction_) AddTroops(troop, false);
}

Ref<engine::Node> FootPrint::GetOrAddTroops(const Ptr<proto::MarchingTroops>& troop) {
  if (const auto model = Model()) return model;
  return AddTroops(troop, true);
}

Ref<engine::Node> FootPrint::LocateMarchingTroops(const Ptr<proto::MarchingTroops>& troop) {
  // With under a second left the answer is null even if a model stands; Update can leave that
  // model until the time is up.
  if (-SecondsSince(troop->endTime) < 1) return nullptr;
  if (const auto model = Model()) return model;
  using Task = proto::MarchingTroops::TroopTask;
  std::string name = "MarchingTroops";
  Vector3 shadowScale{0}, shadowAt{0, 0.01f, 0};
  if (troop->task == Task::TASK_SCOUT) {
    name = "scout_troops";
    shadowScale = {0.04f, 1, 0.1f};
  } else if (troop->task == Task::TASK_TRANSPORT) {
    name = troop->resource.empty() ? "yunshumache_kong" : "yunshumache";
    shadowScale = {0.11f, 1, 0.23f};
    shadowAt = {0, 0.01f, -0.6f};
  } else if (troop->task == Task::TASK_CAPTURE_RETURN) {
    name = "fulu";
    shadowScale = {0.05f, 1, 0.05f};
  }
  auto model = PrefabManager::GetMapBuilding(name);
  if (!model) return nullptr;
  if (shadowScale != Vector3(0)) {
    if (const auto shadow = PrefabManager::GetPrefab("Prefab/Soldiers", "Soldiers_shadow")) {
      shadow->SetParent(model.get(), false);
      shadow->SetLocalScale(shadowScale);
      shadow->SetLocalPosition(shadowAt);
    }
  }
  model->name = "MarchingTroops_" + std::to_string(troop->id);
  // MyShadowProjector's camera leaves this layer out, so a moving model does not get stuck in the
  // picture of static shadows.
  model->SetLayer(kMovingLayer, true);
  model->tag = TROOPS_TAG;
  auto& action = model->AddComponent<MarchingTroopsAction>();
  action.InitMarchingTroops(troop, sourceLocation_, targetLocation_);
  troopsAction_ = &action;
  return model;
}

bool FootPrint::TroopsInVision(const proto::MarchingTroops& troop) const {
  const int64_t ms = static_cast<int64_t>(troop.endTime) * 1000 - GameUtils::NowMillUTC();
  if (ms < 0 || SecondsSince(troop.battleStartTime) < BATTLE_TIME + 1) return false;
  // t is the share of the way still ahead: at speed 0.5 with 20 seconds left of 40 tiles it is
  // 0.25, a quarter of the way back from the target.
  const float t =
      Clamp01(SafeDiv(troop.speed * static_cast<float>(ms) / 1000, totalDistance_, 0.f));
  const Vector3 at = targetLocation_ + (sourceLocation_ - targetLocation_) * t;
  const Vector3 camera = engine::Camera::Main()->GetNode().Position();
  // The view's centre on the ground lies 65.6 along x and -113.5 along z from the camera; centre.y
  // holds a z.
  const Vector2 centre{camera.x + 65.6f, camera.z - 113.5f};
  return std::abs(at.x - centre.x) < kVision && std::abs(at.z - centre.y) < kVision;
}

void FootPrint::Update() {
  if (!troopsInfo_) return;
  if (troopsAction_) {
    if (!TroopsInVision(*troopsInfo_)) {
      troopsAction_->GetNode().Dispose();
      troopsAction_ = nullptr;
    }
  } else if (TroopsInVision(*troopsInfo_)) {
    LocateMarchingTroops(troopsInfo_);
  }
}

void FootPrint::CheckActive() {
  if (troopsInfo_ && !GetNode().IsActiveSelf() &&
      SecondsSince(troopsInfo_->battleStartTime) > BATTLE_TIME) {
    GetNode().SetActive(true);
  }
}

bool FootPrint::SegmentTouchesWindow(Vector2 from, Vector2 to, Vector2 centre) {
  // Around tile (50, 50) the window spans 39.5 to 60.5 on both axes; near the map's edge it is cut
  // to 0 and MAX_POS.
  const float minX = std::max(centre.x - kLineRange - 0.5f, 0.f);
  const float maxX = std::min(centre.x + kLineRange + 0.5f, static_cast<float>(MAX_POS));
  const float minY = std::max(centre.y - kLineRange - 0.5f, 0.f);
  const float maxY = std::min(centre.y + kLineRange + 0.5f, static_cast<float>(MAX_POS));
  const auto inside = [&](Vector2 p) {
    return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY;
  };
  if (inside(from) || inside(to)) return true;
  float x1 = from.x, y1 = from.y;
  const float x2 = to.x, y2 = to.y;
  // Past this test the ends share no outer side, so where the endless line crosses the window, the
  // segment does too, and the steps below may test the line.
  if ((x1 < minX && x2 < minX) || (x1 > maxX && x2 > maxX) || (y1 < minY && y2 < minY) ||
      (y1 > maxY && y2 > maxY)) {
    return false;
  }
  constexpr float kTiny = std::numeric_limits<float>::min();
  if (std::abs(x1 - x2) < kTiny) return minX <= x1 && x1 <= maxX;
  if (std::abs(y1 - y2) >= kTiny) {
    const float k = (y1 - y2) / (x1 - x2);
    const auto inX = [&](float x) { return minX <= x && x <= maxX; };
    if (inX(x1 + (minY - y1) / k) || inX(x1 + (maxY - y1) / k)) return true;
    // From (30, 55) to (70, 45) around (50, 50), k is -0.25: the lower and upper edges are met at
    // x 92 and 8, outside, but this edge at y 52.625, inside.
    const float yAtMin = y1 + (minX - x1) * k;
    if (minY <= yAtMin && yAtMin <= maxY) return true;
    y1 = y1 + (maxX - x1) * k;
  }
  return minY <= y1 && y1 <= maxY;
}

bool FootPrint::CheckRemoveTroops(int centerXy) const {
  if (!troopsInfo_) return false;
  return !SegmentTouchesWindow(TileOf(troopsInfo_->xy), TileOf(troopsInfo_->targetXy),
                               TileOf(centerXy));
}

// The record stays, so Update makes a new model while the march is in view. The selection is
// cleared first, so that it does not keep a disposed node.
void FootPrint::RemoveTroops(Ref<engine::Node>& selected) {
  if (const auto model = Model()) {
    if (selected == model) selected = nullptr;
    model->Dispose();
  }
  troopsAction_ = nullptr;
}

}  // namespace torvane::world
