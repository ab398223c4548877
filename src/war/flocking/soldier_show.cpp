#include "war/flocking/soldier_show.h"

#include <cmath>

#include "base/files.h"
#include "base/log.h"
#include "base/registry.h"
#include "base/text.h"
#include "engine/animator.h"
#include "engine/loop.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "services/prefab_manager.h"

namespace torvane::war::flocking {
namespace {

// A prefix for reading only; SaveStrToFile uses posSavePath as it stands.
constexpr std::string_view kPosFolder = "Datas/Flocking/";

std::string Number(float value) {
  std::string text = Format("{0}", value);
  return text;
}

// Draws from the shared generator, so an added or reordered call changes the draws that follow.
float U() { return Inst<Random>().Value(); }

// Tweens one coordinate of a node's world position.
engine::Tween& TweenAxis(engine::Node& node, int axis, float to, float seconds) {
  return engine::TweenProperty({&node, [&node, axis] { return node.Position()[axis]; }},
                               {&node,
                                [&node, axis](float value) {
                                  // The position is read anew at each step, so the other two
                                  // coordinates keep whatever has been written to them since the
                                  // tween began.
                                  Vector3 at = node.Position();
                                  at[axis] = value;
                                  node.SetPosition(at);
                                }},
                               to, seconds);
}

}  // namespace

// A comma follows each number and a bar follows each letter, the last ones included. A letter
// without points leaves just its bar, so later letters keep their index.
std::string getPosStr(const std::string& slogan, const Letters& letters) {
  std::string line = slogan + "|";
  for (const auto& letter : letters) {
    for (const Vector3 point : letter) {
      line += Number(point.x) + "," + Number(point.y) + "," + Number(point.z) + ",";
    }
    line += "|";
  }
  return line;
}

// Appends to the table and never clears it: reading the same text twice doubles the letters, which
// is why GetPosList empties the table first. A field without a usable point still adds an empty
// letter, because tweenToType finds words by letter index.
void ReadPosText(std::string_view text, PosTable& table) {
  for (const std::string& line : Split(text, '\n')) {
    if (line.empty()) continue;
    const auto fields = Split(line, '|');
    const auto entry = table.find(fields[0]);
    if (entry == table.end()) {
      LogDebug("未知的type：「{0}」", fields[0]);
      continue;
    }
    for (size_t f = 1; f < fields.size(); ++f) {
      const auto numbers = Split(fields[f], ',');
      std::vector<Vector3> points;
      // Steps by whole triples; a tail of one or two pieces, such as a remainder after the last
      // comma, is ignored.
      for (size_t i = 0; i + 2 < numbers.size(); i += 3) {
        const auto x = ParseFloat(numbers[i]), y = ParseFloat(numbers[i + 1]),
                   z = ParseFloat(numbers[i + 2]);
        // One unreadable coordinate drops the whole point, while the triples after it stay
        // aligned.
        if (x && y && z) points.push_back({*x, *y, *z});
      }
      entry->second.push_back(std::move(points));
    }
  }
}

// With 5 points, soldiers 0 to 4 take their own point, soldier 5 takes point 4, soldier 6 point 3,
// soldier 9 point 0, and soldier 10 starts again at 4. `points` must not be 0, as the remainder
// divides by it; startMove returns early on an empty list.
size_t PointOf(size_t soldier, size_t points) {
  return soldier < points ? soldier : points - 1 - soldier % points;
}

// Gives n * n points, i along x and j along z. Of the three ways to jitter, squareRandomNewWay
// takes precedence over squareBorderIsRandom. `lastx` and `lasty` belong to the caller and carry
// the random walk over into its next call.
std::vector<Vector3> CreateSquareVecList(int n, const SquareSettings& settings, float& lastx,
                                         float& lasty, Random& random) {
  std::vector<Vector3> points;
  const int d = settings.distance;
  const float jitter = settings.squirePosRandom;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const bool edgeI = i == 0 || i == n - 1, edgeJ = j == 0 || j == n - 1;
      float ox = 0, oz = 0;
      if (settings.squareRandomNewWay) {
        if (!edgeI && !edgeJ) {
          const float each = settings.squareRandomNewWayEach,
                      limit = settings.squareRandomNewWayLimit;
          // A random walk: each inner point starts from the previous one's offset, so neighbours
          // drift together. With a step of 0.1 and a limit of 0.8, an offset of 0.75 that draws
          // +0.1 is clamped to 0.8.
          lastx = std::clamp(lastx + random.Range(-each, each), -limit, limit);
          lasty = std::clamp(lasty + random.Range(-each, each), -limit, limit);
          ox = lastx;
          oz = lasty;
        }
      } else if (settings.squareBorderIsRandom) {
        // Corners stay put, and the other border points slide only along their own edge, so the
        // outline remains straight.
        if (edgeI && edgeJ) {
        } else if (edgeI) {
          oz = random.Range(-jitter, jitter);
        } else if (edgeJ) {
          ox = random.Range(-jitter, jitter);
        } else {
          ox = random.Range(-jitter, jitter);
          oz = random.Range(-jitter, jitter);
        }
      } else if (!edgeI && !edgeJ) {
        ox = random.Range(-jitter, jitter);
        oz = random.Range(-jitter, jitter);
      }
      points.push_back({static_cast<float>(i * d) + ox, 0, static_cast<float>(j * d) + oz});
    }
  }
  return points;
}

// The short side has n / 2 + 1 rows and the long side 2 * n, which is always more than n * n
// points for a positive n. For n = 12 that is 7 * 24 = 168 places for 144 soldiers, and the last
// ones stay empty.
std::vector<Vector3> CreateSquareVecList2(int n, int distance) {
  std::vector<Vector3> points;
  for (int i = 0; i <= n / 2; ++i) {
    for (int j = 0; j < 2 * n; ++j) {
      points.push_back({static_cast<float>(i * distance), 0, static_cast<float>(j * distance)});
    }
  }
  return points;
}

// The same block with its long side along x instead of z.
std::vector<Vector3> CreateSquareVecList3(int n, int distance) {
  std::vector<Vector3> points;
  for (int i = 0; i < 2 * n; ++i) {
    for (int j = 0; j <= n / 2; ++j) {
      points.push_back({static_cast<float>(i * distance), 0, static_cast<float>(j * distance)});
    }
  }
  return points;
}

// Row k lies at x = -k * distance and holds 2k - 1 points, so k rows hold k * k. Rows are finished
// once begun: an allCount of 5 gives 1 + 3 + 5 = 9 points. The first row is made even for a count
// of 0.
std::vector<Vector3> CreateTriangleVecList(int allCount, int distance, float jitter,
                                           Random& random) {
  std::vector<Vector3> points;
  for (int k = 1; k == 1 || static_cast<int>(points.size()) < allCount; ++k) {
    std::vector<float> zs;
    for (int m = 1; m < k; ++m) zs.push_back(static_cast<float>(-m * distance));
    for (int m = 0; m < k; ++m) zs.push_back(static_cast<float>(m * distance));
    for (size_t p = 0; p < zs.size(); ++p) {
      float ox = 0, oz = 0;
      if (p != 0 && p + 1 != zs.size()) {
        ox = random.Range(-jitter, jitter);
        oz = random.Range(-jitter, jitter);
      }
      points.push_back({static_cast<float>(-k * distance) + ox, 0, zs[p] + oz});
    }
  }
  return points;
}

// The smallest square number that reaches allCount, and at least 1. It must agree with the size of
// CreateTriangleVecList's result, so that each soldier has a point of its own: both give 9 for a
// count of 5.
int getTriangleVecCount(int allCount) {
  int k = 1;
  while (k * k < allCount) ++k;
  return k * k;
}

// Gives each known slogan an empty entry. ReadPosText fills existing keys only, so without this
// step it would reject the whole file.
void PositionManager::EmptyTable() {
  dic.clear();
  for (const auto& slogan : rootNameList) dic[slogan];
}

void PositionManager::Start() {
  // GetPosList may have run before Start, and its table must not be thrown away here.
  if (dic.empty()) EmptyTable();
  if (useToBuildPos) {
    for (engine::Node* root : engine::Scenes::Roots()) {
      const auto entry = dic.find(root->name);
      if (entry == dic.end()) continue;
      // The order of the children becomes the order of letters, and tweenToType cuts the slogan
      // into words by that order.
      for (engine::Node* letter : root->Children()) {
        std::vector<Vector3> points;
        for (engine::Node* marker : letter->Children()) points.push_back(marker->Position());
        entry->second.push_back(std::move(points));
      }
    }
    SaveStrToFile();
    LogDebug("保存位置到文件：");
    printLog();
  }
  if (useToReadPos) ReadStrFromFile();
}

// Rebuilds the table on each call, so repeated calls do not pile up letters. If the file is
// missing, the slogans are present but have no letters. The reference points at the member, which
// the next call changes; GroupControl keeps a copy.
const PosTable& PositionManager::GetPosList() {
  EmptyTable();
  ReadStrFromFile();
  return dic;
}

void PositionManager::ReadStrFromFile() {
  const std::string path = std::string(kPosFolder) + posReadPath + ".txt";
  const auto text = engine::Resources::Read(path);
  if (!text) {
    LogDebug("没找到文件：「{0}」", path);
    return;
  }
  ReadPosText(*text, dic);
  LogDebug("从文件读取位置：");
  printLog();
}

void PositionManager::SaveStrToFile() const {
  std::string text;
  // Slogans come out in the map's key order, whatever their order in rootNameList.
  for (const auto& [slogan, letters] : dic) text += getPosStr(slogan, letters) + '\n';
  if (!WriteFileAtomic(posSavePath + ".txt", text)) LogWarning("Cannot write {0}.txt", posSavePath);
}

void PositionManager::printLog() const {
  for (const auto& [slogan, letters] : dic) LogDebug("位置信息：{0}", getPosStr(slogan, letters));
}

void GroupControl::Start() { StartRoutine(TodoList()); }

Routine GroupControl::TodoList() {
  // Other slogans are refused because tweenToType knows the word boundaries of these two only.
  if (letterType != kJoinYourAlly && letterType != kJoinTheBattle) {
    throw std::invalid_argument("no slogan " + letterType);
  }
  if (const auto positions = GetNode().GetComponent<PositionManager>())
    dic = positions->GetPosList();
  allCount = 0;
  for (const auto& letter : dic[letterType]) allCount += static_cast<int>(letter.size());
  // Rounded up so that the square has at least one soldier for each point: 130 points give a side
  // of 12, so 144 soldiers, 14 of them surplus.
  targetCount = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(allCount))));
  LogWarning(">>>>>>>>>>>>>>>>>>>>>>>>>>>> ObjCount = {0}", targetCount * targetCount);
  CreateBoidGroup(GetNode(), modelPath);
  isSquare ? tweenToSuqare() : tweenToTriangle();
  // The waits are fixed while the durations are fields. The default 4 second run plus its start
  // delays fits into these 6 seconds; a much longer duration would still be running when the
  // slogan begins.
  co_await engine::Seconds(6);
  tweenToType(letterType);
  co_await engine::Seconds(10);
  for (const auto& soldier : objList) {
    if (!soldier) continue;
    const Vector3 at = soldier->Position();
    // Drawn in this order: where along x, how long, where along z, how long.
    const float x = at.x + 8 * U() - 4;
    const float first = U() + 3;
    const float z = at.z + 4 * U() - 2;
    const float second = U() + 3;
    engine::Sequence(soldier.get())
        .Append(TweenAxis(*soldier, 0, x, first))
        .Append(TweenAxis(*soldier, 2, z, second));
  }
  co_await engine::Seconds(4);
  tweenToFight();
  co_await engine::NextFrame();
}

void GroupControl::CreateBoidGroup(engine::Node& parent, const std::string& path) {
  // Both counts match the point list of the formation that follows, so allCount and targetCount
  // must be set before this.
  const int count = isSquare ? targetCount * targetCount : getTriangleVecCount(allCount);
  if (count < 1) return;
  const Vector3 origin = GetNode().Position();
  for (int i = 0; i < count; ++i) {
    const auto model = engine::Instantiate(path);
    if (!model) throw std::runtime_error("no model " + path);
    model->SetPosition(origin + Vector3{U() * range, 0, U() * range});
    model->name = "xxxx";
    model->SetLocalScale(Vector3{6});
    model->SetParent(&parent, true);
    if (letterType == kJoinYourAlly) model->SetLocalEulerAngles({0, 180, 0});
    if (const auto shadow = PrefabManager::GetPrefab("Prefab/Soldiers", "Soldiers_shadow")) {
      shadow->SetParent(model.get(), true);
      shadow->SetLocalScale({0.04f, 1, 0.04f});
      shadow->SetLocalPosition({0, 0.01f, 0});
    }
    if (const auto animator = model->GetComponentInChildren<engine::Animator>()) {
      animator->SetTrigger("run");
      animator->SetBool("hasTarget", true);
    }
    objList.push_back(model);
    // Filled in step with objList, so one index means the same soldier in both.
    boidList.emplace_back(&model->AddComponent<Boid>());
  }
}

std::vector<Vector3> GroupControl::Offset(std::vector<Vector3> points, Vector3 by) const {
  for (Vector3& point : points) point = point + by;
  return points;
}

// Turns the soldier towards its goal for the run and back to the front afterwards. The heading is
// worked out now, from where the soldier stands at the call, not when the delay ends. `isAlly` has
// to be set first, since it decides the final heading.
void GroupControl::Turn(engine::Node& soldier, Vector3 point, float duration, float delay) {
  const Vector3 facing = engine::Rotation::Look(point - soldier.Position()).EulerAngles();
  engine::TweenRotate(soldier, facing, duration / 5).SetDelay(U() + delay).SetTarget(&soldier);
  // For a duration of 4, the turn back starts 2.4 seconds plus a random draw after `delay` and
  // lasts 0.8 seconds.
  engine::TweenRotate(soldier, {0, isAlly ? 180.f : 0.f, 0}, duration / 5)
      .SetDelay(0.6f * duration + U() + delay)
      .SetTarget(&soldier);
}

void GroupControl::startMove(const std::vector<Vector3>& points, float duration, float delay) {
  if (points.empty()) return;
  isAlly = letterType == kJoinYourAlly;
  for (size_t s = 0; s < objList.size(); ++s) {
    // An empty entry is skipped but keeps its place, since removing it would shift the points of
    // the soldiers behind it.
    if (!objList[s]) continue;
    engine::Node& soldier = *objList[s];
    const Vector3 point = points[PointOf(s, points.size())];
    Turn(soldier, point, duration, delay);
    // The index term makes the crowd start as a wave: soldier 100 sets off 0.2 seconds after
    // soldier 0, apart from the random part.
    engine::TweenMove(soldier, point, duration)
        .SetEase(engine::Ease::InOutCubic)
        .SetDelay(static_cast<float>(s) * 0.002f + U() + delay)
        .SetTarget(&soldier);
  }
}

void GroupControl::tweenToSuqare() {
  LogDebug("tweenToSuqare");
  startMove(Offset(CreateSquareVecList(targetCount, square, lastx, lasty, Inst<Random>()),
                   GetNode().Position()),
            durationSquare, 0);
}

void GroupControl::tweenToSuqare2() {
  LogDebug("tweenToSuqare2");
  startMove(Offset(CreateSquareVecList2(targetCount, square.distance), GetNode().Position()),
            durationSquare, 0);
}

void GroupControl::tweenToSuqare3() {
  LogDebug("tweenToSuqare3");
  startMove(Offset(CreateSquareVecList3(targetCount, square.distance), GetNode().Position()),
            durationSquare, 0);
}

void GroupControl::tweenToTriangle() {
  LogDebug("tweenToTriangle");
  startMove(
      Offset(CreateTriangleVecList(allCount, square.distance, trianglePosRandom, Inst<Random>()),
             GetNode().Position() + durationTriangleOffset),
      durationTriangle, 0);
}

// Sends the soldiers from `first` up to, but not including, `end` to the points, counting the
// points from 0 again. `end` may exceed the crowd, as the loop also stops at objList's size.
void GroupControl::startTypeMove(const std::vector<Vector3>& points, size_t first, size_t end,
                                 float duration, float delay) {
  if (first >= end || points.empty()) return;
  isAlly = letterType == kJoinYourAlly;
  const Vector3 offset = letterOffsetObj ? letterOffsetObj->Position() : Vector3{0};
  for (size_t k = 0; first + k < end && first + k < objList.size(); ++k) {
    const size_t s = first + k;
    if (!objList[s]) continue;
    // Soldiers beyond the last point gather on it, unlike in PointOf, which runs backward.
    const Vector3 point = points[std::min(k, points.size() - 1)];
    Turn(*objList[s], point, duration, delay);
    // The delay grows with the index in the whole crowd, not within the word, so later words fill
    // later even without their own delay.
    engine::TweenMove(*objList[s], point + offset, duration)
        .SetEase(engine::Ease::InOutCubic)
        .SetDelay(U() * durationTypeEachRandom + durationTypeEach * static_cast<float>(s) + delay)
        .SetTarget(objList[s].get());
  }
}

void GroupControl::tweenToType(const std::string& slogan) {
  LogDebug("tweenToType:{0}", slogan);
  const auto entry = dic.find(slogan);
  if (entry == dic.end()) {
    LogDebug("dic.ContainsKey(type) == false");
    return;
  }
  // Letter ranges of the three words, with the end exclusive and spaces not counted: THE is
  // letters 4 to 6 and BATTLE 7 to 12.
  const std::array<std::pair<size_t, size_t>, 3> words =
      slogan == kJoinYourAlly ? std::array<std::pair<size_t, size_t>, 3>{{{0, 4}, {4, 8}, {8, 12}}}
                              : std::array<std::pair<size_t, size_t>, 3>{{{0, 4}, {4, 7}, {7, 13}}};
  std::array<std::vector<Vector3>, 3> points;
  for (size_t w = 0; w < 3; ++w) {
    for (size_t letter = words[w].first; letter < words[w].second && letter < entry->second.size();
         ++letter) {
      const auto& marks = entry->second[letter];
      points[w].insert(points[w].end(), marks.begin(), marks.end());
    }
  }
  // Words take consecutive soldiers. With 40, 30 and 60 points they get soldiers 0 to 39, 40 to 69
  // and 70 to 129.
  size_t next = 0;
  for (size_t w = 0; w < 3; ++w) {
    const size_t end = next + points[w].size();
    startTypeMove(points[w], next, end, durationType, durationTypeLine * static_cast<float>(w));
    next = end;
  }
  // Who is left over joins the last word again, from its first point on.
  startTypeMove(points[2], next, objList.size(), durationType, 0);
}

// Arms each soldier once more, so a second call lets the line trigger them again. Without a line
// object the flags are set but Update does nothing.
void GroupControl::tweenToFight() {
  notTweenSigns.assign(objList.size(), true);
  isFight = true;
  isAlly = letterType == kJoinYourAlly;
  if (!lineObj) return;
  TweenAxis(*lineObj, 2, isAlly ? 150.f : -150.f, 10).SetEase(engine::Ease::OutCubic);
}

void GroupControl::Update() {
  if (!isFight || !lineObj) return;
  const float line = lineObj->Position().z;
  for (size_t s = 0; s < objList.size() && s < notTweenSigns.size(); ++s) {
    if (!notTweenSigns[s] || !objList[s]) continue;
    engine::Node& soldier = *objList[s];
    const Vector3 at = soldier.Position();
    // The line heads towards +150 for an ally and -150 otherwise, so a soldier counts as passed
    // once it is behind the line in that direction.
    const bool passed = isAlly ? at.z < line : at.z > line;
    if (!passed) continue;
    // The part of the line's way to its end: for an ally, a line at 75 gives 0.5 and a run of 4.5
    // seconds plus twice a draw. Soldiers reached later therefore run longer.
    const float share = isAlly ? line / 150 : line / -150;
    // Drawn in this order: how long the run, where the drift ends, how long the drift.
    const float run = 2 * U() + (share * 8 + 0.5f);
    const float x = at.x + 4 * U() - 2;
    const float drift = 2 * U() + (share * 6 + 0.5f);
    engine::Sequence(&soldier)
        .Append(TweenAxis(soldier, 2, isAlly ? -0.1f : 0.1f, run).SetEase(engine::Ease::OutCubic))
        .Append(TweenAxis(soldier, 0, x, drift));
    // Without this the soldier would get a new sequence on each frame after the line has passed.
    notTweenSigns[s] = false;
  }
}

void GroupControl::startUpdate() {
  LogDebug("startUpdate");
  for (const auto& boid : boidList) {
    if (!boid) continue;
    // The target becomes the place where the boid stands now, before its movement is switched on.
    boid->state.targetPos = boid->GetNode().Position();
    boid->isMoving = true;
  }
}

// Clears the boids' flag only; tweens already started by the controller go on.
void GroupControl::stopUpdate() {
  LogDebug("stopUpdate");
  for (const auto& boid : boidList) {
    if (boid) boid->isMoving = false;
  }
}

}  // namespace torvane::war::flocking
