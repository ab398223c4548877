// A scripted show of soldier models: a crowd runs into a square or a triangle, spells a slogan on
// points authored in a scene, mills about and charges a battle line that sweeps the field. The
// position manager records the letters' points into the text "PosList" and reads them back.
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/routine.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "war/flocking/flocking.h"

namespace torvane::war::flocking {

// A slogan's letters, each a list of points.
using Letters = std::vector<std::vector<Vector3>>;
using PosTable = std::map<std::string, Letters>;

inline constexpr std::string_view kJoinYourAlly = "JOIN YOUR ALLY";
inline constexpr std::string_view kJoinTheBattle = "JOIN THE BATTLE";

// The position file's line of one slogan: "JOIN THE BATTLE|1,0,2,|3,0,4,5,0,6,|".
std::string getPosStr(const std::string& slogan, const Letters& letters);
// Reads the lines of a position file into the table's known slogans.
void ReadPosText(std::string_view text, PosTable& table);

// The soldier a formation point belongs to: surplus soldiers take points from the end backward.
size_t PointOf(size_t soldier, size_t points);

struct SquareSettings {
  int distance = 5;
  float squirePosRandom = 0.8f;
  bool squareBorderIsRandom = false;
  bool squareRandomNewWay = false;
  float squareRandomNewWayLimit = 0.8f, squareRandomNewWayEach = 0.1f;
};

// Points around the origin; the controller adds its own position.
std::vector<Vector3> CreateSquareVecList(int n, const SquareSettings& settings, float& lastx,
                                         float& lasty, Random& random);
std::vector<Vector3> CreateSquareVecList2(int n, int distance);
std::vector<Vector3> CreateSquareVecList3(int n, int distance);
std::vector<Vector3> CreateTriangleVecList(int allCount, int distance, float jitter,
                                           Random& random);
int getTriangleVecCount(int allCount);

class PositionManager : public engine::Behaviour {
 public:
  std::string posSavePath = "Assets/Resources/PosList";
  std::string posReadPath = "PosList";
  std::vector<std::string> rootNameList{std::string(kJoinYourAlly), std::string(kJoinTheBattle)};
  bool useToBuildPos = false, useToReadPos = false;

  const PosTable& GetPosList();
  void ReadStrFromFile();
  void SaveStrToFile() const;
  void printLog() const;

 private:
  void Start() override;
  void EmptyTable();

  PosTable dic;
};

class GroupControl : public engine::Behaviour {
 public:
  std::string letterType = std::string(kJoinTheBattle);
  std::string modelPath = "Prefabs/Soldiers/Soldiers_L/Swordman/Swordman_L_blue";
  bool isSquare = true;
  float range = 32;
  SquareSettings square;
  float durationSquare = 4, durationTriangle = 4;
  Vector3 durationTriangleOffset{50, 20, 0};
  float trianglePosRandom = 0.5f;
  float durationType = 8, durationTypeLine = 0.3f, durationTypeEach = 0.002f,
        durationTypeEachRandom = 0.5f;
  Ref<engine::Node> lineObj, letterOffsetObj;

  void tweenToSuqare();
  void tweenToSuqare2();
  void tweenToSuqare3();
  void tweenToTriangle();
  void tweenToType(const std::string& slogan);
  void tweenToFight();
  void startUpdate();
  void stopUpdate();
  const std::vector<Ref<engine::Node>>& Soldiers() const { return objList; }

 private:
  void Start() override;
  void Update() override;
  Routine TodoList();
  void CreateBoidGroup(engine::Node& parent, const std::string& path);
  void startMove(const std::vector<Vector3>& points, float duration, float delay);
  void startTypeMove(const std::vector<Vector3>& points, size_t first, size_t end, float duration,
                     float delay);
  void Turn(engine::Node& soldier, Vector3 point, float duration, float delay);
  std::vector<Vector3> Offset(std::vector<Vector3> points, Vector3 by) const;

  PosTable dic;
  int allCount = 0, targetCount = 0;
  std::vector<Ref<engine::Node>> objList;
  std::vector<Ref<Boid>> boidList;
  std::vector<bool> notTweenSigns;
  bool isFight = false, isAlly = false;
  float lastx = 0, lasty = 0;
};

}  // namespace torvane::war::flocking
