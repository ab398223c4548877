// The hero war: three heroes against three, one pair a lane, computed here frame by frame before
// anything is shown, and played back by the hero war scene from the record.
//
//   const auto lineUp = std::make_shared<HeroWarAttribute>(HeroWarAttribute::CreateTestData());
//   HeroWarDataGenerate generate(lineUp);          // the whole battle, at once
//   HeroWarSceneLogic::heroWarDataRecord() = generate.heroWarDataRecord;
//
// The battle has no end test and no winner: it always runs kFrames frames of 0.02 seconds after
// the initial one. A hero fights only the opposing hero of its own lane and stands still once that
// one is dead. All arithmetic on hit points, timers and positions is in 32-bit floats, on which the
// number of frames that a countdown takes depends.
//
// Threads: main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/tables/heroes.h"
#include "engine/math.h"

namespace torvane::war {

// A line-up: each side's heroes, in the slot of the list that their lane names.
struct HeroWarAttribute {
  struct HeroAttribute {
    std::string HeroId;    // also picks the hero's model
    int HeroLevel = 0;     // the position of its HeroUpgrade row
    int HeroStar = 0;      // the position of its HeroUpStar row
    std::string SkillIds;  // the extra war skills, comma-separated; may be empty
    int RunWay = 0;        // the lane, 0 to 2
    bool IsEnemy = false;
  };
  using Side = std::array<std::optional<HeroAttribute>, 3>;

  // Two heroes on each of the three lanes, all at level and star 1.
  static HeroWarAttribute CreateTestData();

  std::string mapFullName;  // the record carries its own map name; nothing reads this one
  Side myHeros;
  Side enemyHeros;
};

struct HeroWarDataRecord {
  static constexpr float kNothing = -99;  // a number at or below it means that nothing happened

  struct GlobalDataRecord {
    std::string mapName = "zhandou_JingJiChang";
    Vector3 cameraPos{-127.3f, 64, 0};
    engine::Rotation cameraRot = engine::Rotation::Euler({25, -270, 0});
  };

  // One hero in one frame. A field at its default means that nothing happened.
  struct FrameOneHeroDataRecord {
    std::optional<Vector3> pos;  // frame 0: the start; later: where the hero moved to
    float hp = -100;             // frame 0: the full hit points; later: a change (-10 below 0)
    std::string changeReason = "normalAttack";
    int runway = -100;              // frame 0 only, where both sides have a hero: the lane
    int targetRunway = -100;        // the same, the target's lane
    std::string trigSkillId;        // the skill started in this frame
    std::string DoSkillId;          // the skill that took effect in this frame
    int beAttackHeroRunway = -100;  // on a victim: the attacker's lane
    std::string beAttackSkillId;    // on a victim: the attacker's skill
  };
  using Slots = std::array<std::shared_ptr<FrameOneHeroDataRecord>, 3>;

  struct FrameDataRecord {
    std::string weather = "sun";
    Slots myHeroList;  // by lane; null where the lane has no hero of that side
    Slots enemyHeroList;
  };

  explicit HeroWarDataRecord(std::shared_ptr<const HeroWarAttribute> lineUp)
      : heroWarAttribute(std::move(lineUp)) {}

  // The record as text: the scene settings, then each frame's six slots.
  std::string GetHeroWarDataStr() const;

  std::shared_ptr<const HeroWarAttribute> heroWarAttribute;
  GlobalDataRecord globalDataRecord;
  std::vector<FrameDataRecord> frameDataRecordList;  // frame 0 and then every computed frame
};

class HeroWarDataGenerate {
 public:
  static constexpr int FramePerSecond = 50;
  static constexpr int kFrames = 2000;
  static constexpr float kDeltaTime = 0.02f;

  class Hero;

  // Computes the whole battle.
  explicit HeroWarDataGenerate(std::shared_ptr<const HeroWarAttribute> lineUp);
  ~HeroWarDataGenerate();
  HeroWarDataGenerate(const HeroWarDataGenerate&) = delete;
  HeroWarDataGenerate& operator=(const HeroWarDataGenerate&) = delete;

  std::string GetHeroWarDataRecordStr() const { return heroWarDataRecord->GetHeroWarDataStr(); }

  // The trace of the last run, a line a step; each run starts it afresh.
  static std::vector<std::string>& TestGenDataDebugStringList();
  static void D(std::string msg);

  float deltaTime = kDeltaTime;
  std::shared_ptr<const HeroWarAttribute> heroWarAttribute;
  HeroWarAttribute::Side myAttributeList, enemyAttributeList;
  std::array<Vector3, 3> myStartPosList{}, enemyStartPosList{};
  std::shared_ptr<HeroWarDataRecord> heroWarDataRecord;
  std::vector<std::unique_ptr<Hero>> heroList;  // own lane 0, enemy lane 0, own lane 1 ...

 private:
  void GenInitData();
  void GenFightData();
};

class HeroWarDataGenerate::Hero {
 public:
  struct StaticHeroInfo {
    HeroWarAttribute::HeroAttribute heroAttribute;
    Ptr<const config::Hero> heroCfg;
    Ptr<const config::HeroUpgrade> heroUpgrade;
    Ptr<const config::HeroUpStar> heroUpStar;
    bool isEnemy = false;
  };

  struct NowHeroInfo {
    Hero* targetHero = nullptr;
    int frameIndex = 0;
    float deltaTime = kDeltaTime;
    Vector3 position{0};
    int RunWay = 0;
    bool IsLock = false;
    float Hp = 100;
    float Atk = 100, Def = 100;  // copies of the row; nothing reads them
  };

  struct Skill {
    struct StaticSkillInfo {
      std::string skillId;
      Ptr<const config::WarSkill> warSkillCfg;
      bool isNormal = false;
    };
    // Seconds; a timer counts only while it is above 0.
    struct NowSkillInfo {
      bool isTriged = false;
      float coolTimeLeft = -1;
      float anmiToEffectTimeLeft = -1;
      float allTimeLeft = -1;
      float effectToHpTimeLeft = -1;  // the pending delayed hit that this skill made
      float hpChange = -1;
    };

    void InitSkill(const std::string& skillId, const config::Hero& heroCfg);

    StaticSkillInfo staticSkillInfo;
    NowSkillInfo nowSkillInfo;
  };

  Hero(std::vector<std::unique_ptr<Hero>>& heroes, const HeroWarAttribute::HeroAttribute& hero,
       Vector3 startPos, float deltaTime, bool isEnemy);
  Hero(const Hero&) = delete;
  Hero& operator=(const Hero&) = delete;

  void SetTarget(Hero& target, std::optional<int> firstFrame);
  void SetUpdate(int frameIndex, HeroWarDataRecord::FrameOneHeroDataRecord& record,
                 HeroWarDataRecord::FrameDataRecord& frame);
  void DoUpdate();
  void CheckDoDiamage();
  void CheckSaveState();
  void DoLock() { nowHeroInfo.IsLock = true; }
  void DoUnLock() { nowHeroInfo.IsLock = false; }

  bool IsHasTargrt() const { return nowHeroInfo.targetHero != nullptr; }
  bool IsAlive() const { return nowHeroInfo.Hp > 0; }
  bool IsTargetHeroInSkillAttackRange(const Skill& skill) const;
  bool IsTargetHeroInAllSkillAttackRange() const;
  // Ap x WarAddOnRate.
  float ScaledAttack() const;

  StaticHeroInfo staticHeroInfo;
  NowHeroInfo nowHeroInfo;
  std::vector<std::unique_ptr<Hero>>& heroList;
  HeroWarDataRecord::FrameOneHeroDataRecord* frameOneHeroDataRecord = nullptr;
  HeroWarDataRecord::FrameDataRecord* frameDataRecord = nullptr;
  std::vector<std::unique_ptr<Skill>> skillList;
  Skill* normalAttack = nullptr;
  float minSkillAttackRange = 2147483648.f;
  std::vector<Skill*> waitDoDiamageList;  // the attackers' skills, in the order of their hits
  float oldHp;

 private:
  void InitSkillInfo();
  void CheckDoSkill();
  void CheckTrigSkill();
  void CheckMove();
  void TrigSkill(Skill& skill);
  void DoSkill(Skill& skill);
  Hero* GetTargetHero() const;
  void AddBeAttack(const Hero& attacker, Skill& skill);
  bool CanFight() const;
  std::string Who() const;
};

}  // namespace torvane::war
