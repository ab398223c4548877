/*
 * Plays small line-ups through a whole battle and checks the frames that it leaves behind, at 50
 * frames a second. The fixture puts its own heroes and skills in the tables, Run turns a list of
 * heroes into a finished record, and the helpers search that record by frame, side and lane. Frame
 * 0 holds the starting state; a later frame leaves a position, a skill id or hit points unset when
 * nothing happened to them. The tables have to be in place before Run, since the battle is over
 * when it returns.
 */
#include "war/challenge/hero_war_data.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "base/registry.h"
#include "sandbox/sample/sample.h"

namespace torvane::war {
namespace {

using Record = HeroWarDataRecord::FrameOneHeroDataRecord;

// The pointer is borrowed, so the record has to outlive it. It is null for a lane without a hero,
// and the lane has to be 0 to 2.
const Record* At(const HeroWarDataRecord& record, size_t frame, bool enemy, int lane) {
  const auto& side = enemy ? record.frameDataRecordList[frame].enemyHeroList
                           : record.frameDataRecordList[frame].myHeroList;
  return side[static_cast<size_t>(lane)].get();
}

// The first frame from `from` on whose record of that hero passes the test; 0 when none does.
template <class Test>
size_t First(const HeroWarDataRecord& record, bool enemy, int lane, Test test, size_t from = 1) {
  // Starting at 1 leaves 0 free to mean "none", so a caller has to rule out 0 before it uses the
  // result as a frame.
  for (size_t frame = from; frame < record.frameDataRecordList.size(); ++frame) {
    if (const Record* hero = At(record, frame, enemy, lane); hero && test(*hero)) return frame;
  }
  return 0;
}

float LastHp(const HeroWarDataRecord& record, bool enemy, int lane) {
  float hp = At(record, 0, enemy, lane)->hp;
  for (size_t frame = 1; frame < record.frameDataRecordList.size(); ++frame) {
    // The limit is -99 and not 0, because 0 and the -10 of a deadly blow are real entries; an
    // unset value lies below.
    if (const Record* hero = At(record, frame, enemy, lane); hero && hero->hp > -99) hp = hero->hp;
  }
  return hp;
}

// Heroes of 100 hit points, 10 attack (twice that for "strong") and a speed of 5; the normal
// skill "n" reaches 2 and takes effect half a second after it starts.
class HeroWar : public testing::Test {
 protected:
  HeroWar() {
    sample::UseTables();
    sample::Override("Hero",
                     R"({"a": {"warNormalSkillId": "n"}, "strong": {"warNormalSkillId": "n"},
      "bare": {"warNormalSkillId": ""}})");
    // Level 1 and star 1 pick the second entry of each list, so a slipped index would show at once
    // as 1 hit point or a rate of 3.
    sample::Override("HeroUpgrade", R"({"a,bare": [{"hp": 1}, {"hp": 100, "ap": 10, "mov": 5}],
      "strong": [{"hp": 1}, {"hp": 100, "ap": 10, "mov": 5}]})");
    sample::Override("HeroUpStar", R"({"a,bare": [{"warAddOnRate": 3}, {"warAddOnRate": 1}],
      "strong": [{"warAddOnRate": 3}, {"warAddOnRate": 2}]})");
    // The two sides start 60 units apart, so a range of 70 lets a skill start without walking,
    // while "n" has to close in to 2. The cooldown of 99 seconds outlasts the battle's 2000 steps,
    // or 40 seconds, so "fx" starts a single time.
    sample::Override("WarSkill", R"({
      "n": {"range": 2, "castCoolDown": 1, "castPreTime": 0.5, "castTotalTime": 0.6, "actionType": "1"},
      "far2": {"range": 70, "castInitTime": 2, "castCoolDown": 9, "castPreTime": 0.5, "castTotalTime": 0.6},
      "far5": {"range": 70, "castInitTime": 5, "castCoolDown": 9, "castPreTime": 0.5, "castTotalTime": 0.6},
      "never": {"range": 70, "castInitTime": 9, "castPreTime": 0, "castTotalTime": 1},
      "fx": {"range": 70, "castInitTime": 1, "castCoolDown": 99, "castPreTime": 0.5, "castTotalTime": 0.6,
             "castTargetEffect": "hit", "castTargetEffectParams": "0.3,0,1,0"},
      "rnd": {"range": 70, "castInitTime": 1, "castCoolDown": 1, "castPreTime": 0.1, "castTotalTime": 0.1,
              "actionType": "3", "actionParams": "10,20", "castEffect": "boom", "castEffectParams": "0.1,0,0,0"}})");
  }

  static HeroWarAttribute::HeroAttribute Hero(std::string id, int lane, bool enemy,
                                              std::string skills = "") {
    return {.HeroId = std::move(id),
            .HeroLevel = 1,
            .HeroStar = 1,
            .SkillIds = std::move(skills),
            .RunWay = lane,
            .IsEnemy = enemy};
  }

  // RunWay decides the lane, not the slot: with own heroes on lanes 0 and 2, the second one fills
  // slot 1 and is still recorded under lane 2.
  std::shared_ptr<HeroWarDataRecord> Run(std::vector<HeroWarAttribute::HeroAttribute> heroes) {
    auto lineUp = std::make_shared<HeroWarAttribute>();
    for (auto& hero : heroes) {
      auto& side = hero.IsEnemy ? lineUp->enemyHeros : lineUp->myHeros;
      // The first free slot, so that a lane given twice stays in the list.
      for (auto& slot : side) {
        if (!slot) {
          slot = hero;
          break;
        }
      }
    }
    return HeroWarDataGenerate(lineUp).heroWarDataRecord;
  }
};

TEST_F(HeroWar, HeroesWalkToTheirOwnLanesOpponentAndStopAtTheirShortestReach) {
  const auto record = Run({Hero("a", 0, false), Hero("a", 0, true), Hero("a", 2, false)});
  ASSERT_EQ(record->frameDataRecordList.size(), 2001u);

  const Record& first = *At(*record, 0, false, 0);
  EXPECT_EQ(*first.pos, Vector3(26, 0, 30));
  EXPECT_EQ(first.runway, 0);
  EXPECT_EQ(first.targetRunway, 0);
  EXPECT_FLOAT_EQ(first.hp, 100);
  EXPECT_EQ(*At(*record, 0, true, 0)->pos, Vector3(26, 0, -30));

  // Both walk 0.1 a frame along z, so they meet once fewer than 2 units lie between them.
  const size_t stop = First(*record, false, 0, [](const Record& hero) { return !hero.pos; });
  // The gap of 60 shrinks by 0.2 a frame until it is below 2, and 58 / 0.2 makes 290 steps; the
  // first frame without a position follows them. One frame either way allows for float rounding.
  EXPECT_NEAR(static_cast<double>(stop), 291, 1);
  const Vector3 last = *At(*record, stop - 1, false, 0)->pos;
  EXPECT_FLOAT_EQ(last.x, 26);
  EXPECT_NEAR(last.z, 1, 0.11);
  EXPECT_EQ(At(*record, stop, false, 0)->trigSkillId, "n");

  // The lone hero of lane 2 has nobody to fight: no lane in its record, no step, no blow.
  const Record& lone = *At(*record, 0, false, 2);
  // -100 marks a lane that is not set; a hero with an opponent has its lane number here.
  EXPECT_EQ(lone.runway, -100);
  EXPECT_EQ(lone.targetRunway, -100);
  EXPECT_EQ(First(*record, false, 2,
                  [](const Record& hero) {
                    return hero.pos || hero.hp > -99 || !hero.trigSkillId.empty();
                  }),
            0u);
  EXPECT_EQ(At(*record, 5, true, 2), nullptr);
}

TEST_F(HeroWar, AReadySkillWinsOverTheNormalAttackAndTheGreatestStartTimeWins) {
  struct Case {
    std::string skills;
    std::string first;
  };
  // The pair is tried in both orders, so its place in the list cannot be what decides: "far5" wins
  // by its castInitTime of 5 against 2. A skill given twice still has to start.
  const std::vector<Case> cases{
      {"far2", "far2"},
      {"far2,far5", "far5"},
      {"far5,far2", "far5"},
      {"far2,far2", "far2"},
  };
  for (const auto& c : cases) {
    const auto record = Run({Hero("a", 1, false, c.skills), Hero("a", 1, true)});
    const size_t started =
        First(*record, false, 1, [](const Record& r) { return !r.trigSkillId.empty(); });
    ASSERT_NE(started, 0u) << c.skills;
    EXPECT_EQ(At(*record, started, false, 1)->trigSkillId, c.first) << c.skills;
  }
}

TEST_F(HeroWar, ASkillTakesEffectAfterItsPreTimeAndADelayedHitLandsAfterItsDelay) {
  const auto record = Run({Hero("a", 0, false, "fx"), Hero("bare", 0, true)});
  const size_t started =
      First(*record, false, 0, [](const Record& r) { return r.trigSkillId == "fx"; });
  // A castInitTime of 1 does not hold "fx" back for a second: with its target in reach from the
  // beginning, it starts in the first step.
  ASSERT_EQ(started, 1u);
  const size_t effect =
      First(*record, false, 0, [](const Record& r) { return r.DoSkillId == "fx"; });
  EXPECT_EQ(effect, started + 25);
  // The target is marked in the frame of the effect, although its hit points change only when the
  // delayed hit lands.
  EXPECT_EQ(At(*record, effect, true, 0)->beAttackSkillId, "fx");
  EXPECT_EQ(At(*record, effect, true, 0)->beAttackHeroRunway, 0);
  const size_t hurt = First(*record, true, 0, [](const Record& r) { return r.hp > -99; });
  // The delay is the first number of castTargetEffectParams: 0.3 seconds are 15 frames, so with
  // the effect in frame 26 the hit lands in frame 41.
  EXPECT_EQ(hurt, effect + 15);
  EXPECT_FLOAT_EQ(At(*record, hurt, true, 0)->hp, 90);

  // A hero without skills never moves nor strikes back.
  EXPECT_EQ(
      First(*record, true, 0, [](const Record& r) { return r.pos || !r.trigSkillId.empty(); }), 0u);
}

TEST_F(HeroWar, ASkillThatNeverTakesEffectKeepsTheHeroBusyOnlyOnce) {
  const auto record = Run({Hero("a", 0, false, "never,far2"), Hero("bare", 0, true)});
  const auto starts = [&](const std::string& id) {
    int count = 0;
    for (size_t frame = 1; frame < record->frameDataRecordList.size(); ++frame) {
      count += At(*record, frame, false, 0)->trigSkillId == id ? 1 : 0;
    }
    return count;
  };
  // "never" goes first, as its castInitTime of 9 beats the 2 of "far2".
  EXPECT_EQ(starts("never"), 1);
  EXPECT_GT(starts("far2"), 1);
  EXPECT_EQ(First(*record, false, 0, [](const Record& r) { return r.DoSkillId == "never"; }), 0u);
  // Busy for its whole second: the next start comes 50 frames later.
  const size_t next =
      First(*record, false, 0, [](const Record& r) { return r.trigSkillId == "far2"; });
  EXPECT_NEAR(static_cast<double>(next), 52, 1);
}

TEST_F(HeroWar, ABlowBelowZeroIsRecordedAsMinusTenAndTheDeadActNoMore) {
  // Ten blows of 10 take 100 to exactly 0. The own hero acts first, so its tenth blow lands
  // before the enemy's.
  const auto even = Run({Hero("a", 0, false), Hero("a", 0, true)});
  EXPECT_FLOAT_EQ(LastHp(*even, true, 0), 0);
  // Nine enemy blows have landed by then: 100 - 9 * 10 = 10.
  EXPECT_FLOAT_EQ(LastHp(*even, false, 0), 10);

  // The battle above is finished, so this reaches only the next one. From 95 hit points, four
  // blows of 20 leave 15, and the fifth would leave -5, which is recorded as -10.
  sample::Override("HeroUpgrade", R"({"a,bare": [{"hp": 1}, {"hp": 95, "ap": 10, "mov": 5}],
      "strong": [{"hp": 1}, {"hp": 100, "ap": 10, "mov": 5}]})");
  const auto uneven = Run({Hero("strong", 0, false), Hero("a", 0, true)});
  EXPECT_FLOAT_EQ(LastHp(*uneven, true, 0), -10);
  EXPECT_GT(LastHp(*uneven, false, 0), 0);
  const size_t death = First(*uneven, true, 0, [](const Record& r) { return r.hp == -10; });
  ASSERT_NE(death, 0u);
  // The survivor must stay idle too, since its only opponent is gone. The search begins one frame
  // after the death, so a skill started in that same frame does not count.
  for (const bool enemy : {false, true}) {
    EXPECT_EQ(
        First(
            *uneven, enemy, 0, [](const Record& r) { return !r.trigSkillId.empty(); }, death + 1),
        0u);
  }
}

TEST_F(HeroWar, TheFirstFrameHoldsTheHitPointsTheBlowsAreTakenFrom) {
  // "strong" has a star rate of 2: its blows take 20, and its own 100 hit points stay 100, so
  // that the first blow on it reads as 10 and its bar falls to 90 in a hundred.
  const auto record = Run({Hero("strong", 0, false), Hero("a", 0, true)});
  EXPECT_FLOAT_EQ(At(*record, 0, false, 0)->hp, 100);
  EXPECT_FLOAT_EQ(At(*record, 0, true, 0)->hp, 100);
  const size_t mine = First(*record, false, 0, [](const Record& r) { return r.hp > -99; });
  const size_t theirs = First(*record, true, 0, [](const Record& r) { return r.hp > -99; });
  ASSERT_NE(mine, 0u);
  ASSERT_NE(theirs, 0u);
  EXPECT_FLOAT_EQ(At(*record, mine, false, 0)->hp, 90);
  EXPECT_FLOAT_EQ(At(*record, theirs, true, 0)->hp, 80);
}

TEST_F(HeroWar, ARandomDelayedHitTakesBetweenItsBounds) {
  Inst<Random>().Seed(7);
  const auto record = Run({Hero("a", 0, false, "rnd"), Hero("a", 0, true)});
  float hp = 100;
  int hits = 0;
  for (size_t frame = 1; frame < record->frameDataRecordList.size(); ++frame) {
    const Record& enemy = *At(*record, frame, true, 0);
    // Frames without a blow carry no hit points, and the -10 of a deadly blow hides how much it
    // really took.
    if (enemy.hp <= -99 || enemy.hp == -10) continue;
    const float damage = hp - enemy.hp;
    hp = enemy.hp;
    // Blows of "n" take 10, those of "rnd" 10 to 20.
    EXPECT_GE(damage, 10) << frame;
    EXPECT_LE(damage, 20) << frame;
    ++hits;
  }
  // Keeps the test from passing on a loop that skipped every frame.
  EXPECT_GT(hits, 2);
}

TEST_F(HeroWar, TheTextFormWritesEachLevelWithoutItsTrailingSeparators) {
  auto lineUp = std::make_shared<HeroWarAttribute>();
  HeroWarDataRecord record(lineUp);
  // Filled before the next frame is added, since growing the list may move the frames and leave
  // this reference dangling.
  auto& frame = record.frameDataRecordList.emplace_back();
  frame.myHeroList[1] = std::make_shared<Record>(Record{.pos = Vector3{1.5f, 0, -2}, .hp = 40});
  frame.enemyHeroList[1] = std::make_shared<Record>(Record{.trigSkillId = "n"});
  record.frameDataRecordList.emplace_back();
  // The camera's angles come back from its rotation, to within a float.
  const std::string text = record.GetHeroWarDataStr();
  EXPECT_TRUE(text.starts_with("zhandou_JingJiChang|-127.3,64,0|")) << text;
  // Between the bars, own lane 0 is empty, lane 1 holds x, y, z and hit points, own lane 2 and
  // enemy lane 0 are empty, and enemy lane 1 has five empty fields before its skill. The empty
  // lane at the end is dropped, so the second frame shrinks to "sun".
  EXPECT_TRUE(text.ends_with(",90,0|sun||1.5,0,-2,40|||,,,,,n|sun")) << text;
}

TEST(SampleHeroWar, TheTestLineUpFightsOnAllThreeLanes) {
  sample::UseTables();
  const auto record =
      HeroWarDataGenerate(std::make_shared<HeroWarAttribute>(HeroWarAttribute::CreateTestData()))
          .heroWarDataRecord;
  for (int lane = 0; lane < 3; ++lane) {
    EXPECT_EQ(At(*record, 0, false, lane)->runway, lane);
    EXPECT_NE(
        First(*record, true, lane, [](const Record& r) { return !r.beAttackSkillId.empty(); }), 0u)
        << lane;
  }
}

}  // namespace
}  // namespace torvane::war
