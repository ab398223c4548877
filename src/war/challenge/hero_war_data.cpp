/*
 * Simulates a lane battle in fixed time steps and writes what happens to each hero into frame
 * records, which can then be turned into text. Constructing the generator runs it all: the line-up
 * is sorted into lanes, frame 0 gets the starting state, and each later frame gives every hero an
 * empty record, lets all of them act and then settles delayed hits. Heroes reach each other
 * through raw pointers and write into the current frame's records, an attacker also into its
 * victim's. Countdowns kept in each skill drive casting, cooling down and delayed damage.
 */
#include "war/challenge/hero_war_data.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/registry.h"
#include "base/text.h"

namespace torvane::war {
namespace {

using Record = HeroWarDataRecord::FrameOneHeroDataRecord;

constexpr std::string_view kTrace = "---------------------- ";
// Indexed by lane. Both sides use the same x in a lane, so opponents start 60 apart and walk
// towards each other along z only.
constexpr std::array<Vector3, 3> kMyStart{{{26, 0, 30}, {0, 0, 30}, {-23, 0, 30}}};
constexpr std::array<Vector3, 3> kEnemyStart{{{26, 0, -30}, {0, 0, -30}, {-23, 0, -30}}};

bool Blank(std::string_view text) { return Trim(text).empty(); }

std::string Number(float value) { return ToText(value); }

// The first number of an effect's parameters, or 0 when the table gave none.
float LeadingNumber(std::string_view text) {
  const auto numbers = FloatList(text);
  return numbers.empty() ? 0 : numbers.front();
}

std::string TrimEnd(std::string text, char separator) {
  while (!text.empty() && text.back() == separator) text.pop_back();
  return text;
}

// Fields are told apart by position, so an unset one still leaves its comma and only those at the
// end are trimmed. A record with nothing but hit points becomes three commas and the number. The
// runway and changeReason fields are not written.
std::string HeroText(const Record& record) {
  std::string text;
  if (record.pos) {
    text += Number(record.pos->x) + "," + Number(record.pos->y) + "," + Number(record.pos->z) + ",";
  } else {
    text += ",,,";
  }
  const auto number = [&](float value) {
    // The defaults of -100 lie below kNothing and come out empty, while the -10 of a dead hero is
    // above it and is written.
    text += value < HeroWarDataRecord::kNothing ? "," : Number(value) + ",";
  };
  const auto word = [&](const std::string& value) { text += Blank(value) ? "," : value + ","; };
  number(record.hp);
  number(static_cast<float>(record.targetRunway));
  word(record.trigSkillId);
  word(record.DoSkillId);
  number(static_cast<float>(record.beAttackHeroRunway));
  word(record.beAttackSkillId);
  return TrimEnd(std::move(text), ',');
}

}  // namespace

HeroWarAttribute HeroWarAttribute::CreateTestData() {
  HeroWarAttribute lineUp;
  lineUp.mapFullName = "zhandou_JingJiChang";
  const auto add = [&](const char* heroId, const char* skills, int lane, bool isEnemy) {
    (isEnemy ? lineUp.enemyHeros : lineUp.myHeros)[lane] = HeroAttribute{.HeroId = heroId,
                                                                         .HeroLevel = 1,
                                                                         .HeroStar = 1,
                                                                         .SkillIds = skills,
                                                                         .RunWay = lane,
                                                                         .IsEnemy = isEnemy};
  };
  add("40000024", "3", 0, false);
  add("40000024", "", 0, true);
  add("40000024", "3", 1, false);
  add("40004105", "", 1, true);
  add("40004105", "", 2, false);
  add("40004105", "", 2, true);
  return lineUp;
}

std::string HeroWarDataRecord::GetHeroWarDataStr() const {
  const engine::Vector3 angles = globalDataRecord.cameraRot.EulerAngles();
  const Vector3 camera = globalDataRecord.cameraPos;
  std::string global = globalDataRecord.mapName + "|" + Number(camera.x) + "," + Number(camera.y) +
                       "," + Number(camera.z) + "|" + Number(angles.x) + "," + Number(angles.y) +
                       "," + Number(angles.z);
  std::string text = TrimEnd(std::move(global), '|') + "|";
  for (const FrameDataRecord& frame : frameDataRecordList) {
    std::string frameText = frame.weather + "|";
    // Own lanes 0 to 2 come first, then the enemy's. A lane without a hero and a hero with nothing
    // to tell both give an empty slot.
    for (const Slots* side : {&frame.myHeroList, &frame.enemyHeroList}) {
      for (const auto& hero : *side) frameText += (hero ? HeroText(*hero) : "") + "|";
    }
    // Trimming shortens a frame in which nothing happened to "sun|", so frames do not all have the
    // same number of parts; the weather word is what begins each one.
    text += TrimEnd(std::move(frameText), '|') + "|";
  }
  return TrimEnd(std::move(text), '|');
}

std::vector<std::string>& HeroWarDataGenerate::TestGenDataDebugStringList() {
  // One list shared by all generators, so a new run also drops the trace of an earlier generator
  // that still exists.
  static std::vector<std::string> lines;
  return lines;
}

void HeroWarDataGenerate::D(std::string msg) {
  TestGenDataDebugStringList().push_back(std::move(msg));
}

HeroWarDataGenerate::HeroWarDataGenerate(std::shared_ptr<const HeroWarAttribute> lineUp)
    : heroWarAttribute(std::move(lineUp)),
      heroWarDataRecord(std::make_shared<HeroWarDataRecord>(heroWarAttribute)) {
  // Kept to one run, so that pressing the button again and again does not grow it for ever.
  TestGenDataDebugStringList().clear();
  // The order matters: the fight needs the heroes, targets and frame 0 that the first call
  // creates.
  GenInitData();
  GenFightData();
}

HeroWarDataGenerate::~HeroWarDataGenerate() = default;

void HeroWarDataGenerate::GenInitData() {
  deltaTime = kDeltaTime;
  myStartPosList = kMyStart;
  enemyStartPosList = kEnemyStart;
  // Places each hero by its RunWay, whatever slot it came in; if two name the same lane, the later
  // one stays. Leaving out lanes beyond 0 to 2 is what lets RunWay index the frame slots unchecked
  // later on.
  const auto byLane = [](const HeroWarAttribute::Side& heroes, HeroWarAttribute::Side& lanes) {
    lanes = {};
    for (const auto& hero : heroes) {
      if (!hero) continue;
      if (hero->RunWay < 0 || hero->RunWay > 2) {
        LogWarning("hero war: hero {0} has no lane {1}", hero->HeroId, hero->RunWay);
        continue;
      }
      lanes[hero->RunWay] = hero;
    }
  };
  byLane(heroWarAttribute->myHeros, myAttributeList);
  byLane(heroWarAttribute->enemyHeros, enemyAttributeList);

  HeroWarDataRecord::FrameDataRecord& first = heroWarDataRecord->frameDataRecordList.emplace_back();
  for (int lane = 0; lane < 3; ++lane) {
    if (myAttributeList[lane]) {
      first.myHeroList[lane] = std::make_shared<Record>(Record{.pos = myStartPosList[lane]});
    }
  }
  for (int lane = 0; lane < 3; ++lane) {
    if (enemyAttributeList[lane]) {
      first.enemyHeroList[lane] = std::make_shared<Record>(Record{.pos = enemyStartPosList[lane]});
    }
  }

  // Creating both heroes of a lane before going to the next fixes the order of heroList, and with
  // it who acts first in each frame.
  for (int lane = 0; lane < 3; ++lane) {
    Hero* mine = nullptr;
    Hero* enemy = nullptr;
    const auto create = [&](const HeroWarAttribute::HeroAttribute& attribute, Vector3 start,
                            bool isEnemy, Record& record) {
      // The list owns each hero through a pointer, so its address holds while the list grows;
      // targets rely on that.
      Hero& hero = *heroList.emplace_back(
          std::make_unique<Hero>(heroList, attribute, start, deltaTime, isEnemy));
      hero.frameOneHeroDataRecord = &record;
      hero.frameDataRecord = &first;
      // The hit points the hero really starts with: the playback measures its bar and its first
      // damage number against this value, so it must be the one the blows are taken from. Only
      // the attack is scaled by the star's rate.
      record.hp = hero.nowHeroInfo.Hp;
      return &hero;
    };
    if (myAttributeList[lane]) {
      mine = create(*myAttributeList[lane], myStartPosList[lane], false, *first.myHeroList[lane]);
    }
    if (enemyAttributeList[lane]) {
      enemy = create(*enemyAttributeList[lane], enemyStartPosList[lane], true,
                     *first.enemyHeroList[lane]);
    }
    // A hero without an opponent gets no target. CanFight then stays false for it, and it stands
    // at its start through all frames.
    if (mine && enemy) {
      for (Record* record : {first.myHeroList[lane].get(), first.enemyHeroList[lane].get()}) {
        record->runway = lane;
        record->targetRunway = lane;
      }
      // Passing frame 0 keeps SetTarget from writing the target's lane, which the loop above has
      // already recorded.
      enemy->SetTarget(*mine, 0);
      mine->SetTarget(*enemy, 0);
    }
  }
}

// Each frame runs in three passes over all heroes: fresh records, actions, then delayed damage and
// the hit points to record. The 2000 frames of 0.02 seconds make 40 seconds of battle.
void HeroWarDataGenerate::GenFightData() {
  auto& frames = heroWarDataRecord->frameDataRecordList;
  // Room for frame 0 and all computed frames, so that no later emplace_back moves a frame whose
  // address the heroes hold. This call may itself move frame 0, but SetUpdate replaces those
  // addresses before any hero acts.
  frames.reserve(kFrames + 1);
  for (int frameIndex = 1; frameIndex <= kFrames; ++frameIndex) {
    HeroWarDataRecord::FrameDataRecord& frame = frames.emplace_back();
    // All records must be in place before the first DoUpdate, because an attacker writes into the
    // record of its victim.
    for (const auto& hero : heroList) {
      auto record = std::make_shared<Record>();
      auto& side = hero->staticHeroInfo.isEnemy ? frame.enemyHeroList : frame.myHeroList;
      side[hero->nowHeroInfo.RunWay] = record;
      hero->SetUpdate(frameIndex, *record, frame);
    }
    // Instant hits count at once and the own hero of a lane comes before its opponent, so an
    // opponent killed by such a hit no longer acts in this frame.
    for (const auto& hero : heroList) hero->DoUpdate();
    // Delayed hits land after everyone has acted, so two opponents can still kill each other in
    // the same frame. Saving comes last and so sees both kinds of damage.
    for (const auto& hero : heroList) {
      hero->CheckDoDiamage();
      hero->CheckSaveState();
    }
  }
}

// A hero.

HeroWarDataGenerate::Hero::Hero(std::vector<std::unique_ptr<Hero>>& heroes,
                                const HeroWarAttribute::HeroAttribute& hero, Vector3 startPos,
                                float deltaTime, bool isEnemy)
    : heroList(heroes) {
  staticHeroInfo.heroAttribute = hero;
  staticHeroInfo.isEnemy = isEnemy;
  staticHeroInfo.heroCfg = Config::HeroHash()[hero.HeroId];
  // Level 1 takes the second row: the position is the level itself, clamped into the list.
  staticHeroInfo.heroUpgrade = Config::HeroUpgradeHashList()[hero.HeroId][hero.HeroLevel];
  staticHeroInfo.heroUpStar = Config::HeroUpStarHashList()[hero.HeroId][hero.HeroStar];
  nowHeroInfo.Hp = staticHeroInfo.heroUpgrade->Hp;
  // Starting equal to Hp, it keeps CheckSaveState from recording anything until the first damage.
  oldHp = nowHeroInfo.Hp;
  nowHeroInfo.Atk = staticHeroInfo.heroUpgrade->Ap;
  nowHeroInfo.Def = staticHeroInfo.heroUpgrade->Def;
  nowHeroInfo.RunWay = hero.RunWay;
  nowHeroInfo.position = startPos;
  nowHeroInfo.deltaTime = deltaTime;
  InitSkillInfo();
}

void HeroWarDataGenerate::Hero::Skill::InitSkill(const std::string& skillId,
                                                 const config::Hero& heroCfg) {
  staticSkillInfo.skillId = skillId;
  staticSkillInfo.warSkillCfg = Config::WarSkillHash()[skillId];
  staticSkillInfo.isNormal = skillId == heroCfg.WarNormalSkillId;
  nowSkillInfo = {};
}

// The normal attack, if the hero has one, goes in before the extra skills; CheckTrigSkill falls
// back on this order for ties.
void HeroWarDataGenerate::Hero::InitSkillInfo() {
  const config::Hero& heroCfg = *staticHeroInfo.heroCfg;
  std::vector<std::string> ids;
  if (!Blank(heroCfg.WarNormalSkillId)) ids.push_back(heroCfg.WarNormalSkillId);
  for (const std::string& id : CommaList(staticHeroInfo.heroAttribute.SkillIds)) {
    if (!Blank(id)) ids.push_back(id);
  }
  for (const std::string& id : ids) {
    // Held by pointer, because normalAttack and the victims' waiting lists keep addresses of
    // skills.
    Skill& skill = *skillList.emplace_back(std::make_unique<Skill>());
    skill.InitSkill(id, heroCfg);
    if (skill.staticSkillInfo.isNormal) normalAttack = &skill;
    // The shortest range decides where the hero stops walking: with ranges 5 and 12 it goes on to
    // 5, from where both skills reach.
    minSkillAttackRange = std::min(minSkillAttackRange, skill.staticSkillInfo.warSkillCfg->Range);
  }
}

std::string HeroWarDataGenerate::Hero::Who() const {
  return Format("heroId={0} IsEnemy={1} frameIndex:{2}", staticHeroInfo.heroAttribute.HeroId,
                staticHeroInfo.isEnemy ? "True" : "False", nowHeroInfo.frameIndex);
}

void HeroWarDataGenerate::Hero::SetTarget(Hero& target, std::optional<int> firstFrame) {
  D(Format("{0}SetTarget : {1}", kTrace, Who()));
  // Without a first frame given, the new target's lane goes into the hero's current record.
  if (!firstFrame && frameOneHeroDataRecord) {
    frameOneHeroDataRecord->targetRunway = target.nowHeroInfo.RunWay;
  }
  nowHeroInfo.targetHero = &target;
}

void HeroWarDataGenerate::Hero::SetUpdate(int frameIndex,
                                          HeroWarDataRecord::FrameOneHeroDataRecord& record,
                                          HeroWarDataRecord::FrameDataRecord& frame) {
  nowHeroInfo.frameIndex = frameIndex;
  frameOneHeroDataRecord = &record;
  frameDataRecord = &frame;
}

// Checked on entry by casting, starting and moving, so the death of either opponent also freezes
// the timers of the survivor: a cast under way never takes effect.
bool HeroWarDataGenerate::Hero::CanFight() const {
  return nowHeroInfo.targetHero && nowHeroInfo.Hp > 0 && nowHeroInfo.targetHero->nowHeroInfo.Hp > 0;
}

bool HeroWarDataGenerate::Hero::IsTargetHeroInSkillAttackRange(const Skill& skill) const {
  return nowHeroInfo.targetHero &&
         glm::distance(nowHeroInfo.position, nowHeroInfo.targetHero->nowHeroInfo.position) <=
             skill.staticSkillInfo.warSkillCfg->Range;
}

bool HeroWarDataGenerate::Hero::IsTargetHeroInAllSkillAttackRange() const {
  return nowHeroInfo.targetHero &&
         glm::distance(nowHeroInfo.position, nowHeroInfo.targetHero->nowHeroInfo.position) <=
             minSkillAttackRange;
}

// Only the star's rate scales the blow and the victim's Def is not subtracted: Ap 100 at a rate of
// 1.5 gives 150.
float HeroWarDataGenerate::Hero::ScaledAttack() const {
  return staticHeroInfo.heroUpgrade->Ap * staticHeroInfo.heroUpStar->WarAddOnRate;
}

// Casts are finished first, so that a hero freed in this frame can start its next skill at once.
// Moving comes last, so a skill just started already keeps the hero in place.
void HeroWarDataGenerate::Hero::DoUpdate() {
  CheckDoSkill();
  CheckTrigSkill();
  CheckMove();
}

void HeroWarDataGenerate::Hero::CheckDoSkill() {
  if (!CanFight()) return;
  for (const auto& skill : skillList) {
    auto& now = skill->nowSkillInfo;
    // Time from the start of the cast to its effect. With 0.05 seconds, a skill started in frame
    // 10 has 0.03 left in frame 11 and 0.01 in frame 12, and takes effect in frame 13.
    if (now.anmiToEffectTimeLeft > 0) {
      now.anmiToEffectTimeLeft -= nowHeroInfo.deltaTime;
      if (now.anmiToEffectTimeLeft <= 0) {
        now.anmiToEffectTimeLeft = -1;
        now.isTriged = false;
        DoSkill(*skill);
      }
    }
    // Runs apart from the countdown above: it covers the whole cast, during which the hero neither
    // starts another skill nor moves.
    if (now.allTimeLeft > 0) {
      now.allTimeLeft -= nowHeroInfo.deltaTime;
      if (now.allTimeLeft <= 0) now.allTimeLeft = -1;
    }
  }
}

void HeroWarDataGenerate::Hero::CheckTrigSkill() {
  if (!CanFight()) return;
  for (const auto& skill : skillList) {
    // Cooling goes on while the hero is locked or casting, hence its place before those checks. It
    // also counts in the frame in which DoSkill has just set it.
    if (skill->nowSkillInfo.coolTimeLeft > 0)
      skill->nowSkillInfo.coolTimeLeft -= nowHeroInfo.deltaTime;
  }
  if (nowHeroInfo.IsLock) return;
  const auto busy = [](const auto& skill) { return skill->nowSkillInfo.allTimeLeft > 0; };
  if (std::ranges::any_of(skillList, busy)) return;
  std::vector<Skill*> candidates;
  // Ready means cooled down, not already started and with the target within this skill's own
  // range, so a long-range skill can begin while the hero is still walking up.
  for (const auto& skill : skillList) {
    const auto& now = skill->nowSkillInfo;
    if (now.coolTimeLeft <= 0 && now.anmiToEffectTimeLeft <= 0 && !now.isTriged &&
        IsTargetHeroInSkillAttackRange(*skill)) {
      candidates.push_back(skill.get());
    }
  }
  // A lone candidate is used whatever it is. At most one entry is removed from two or more, so the
  // list cannot become empty here.
  if (candidates.size() > 1) {
    // The normal attack only when nothing else is ready.
    std::erase(candidates, normalAttack);
    // The longest CastInitTime goes first; equal ones keep their order in skillList.
    std::ranges::stable_sort(candidates, [](const Skill* a, const Skill* b) {
      return a->staticSkillInfo.warSkillCfg->CastInitTime >
             b->staticSkillInfo.warSkillCfg->CastInitTime;
    });
  }
  if (!candidates.empty()) TrigSkill(*candidates.front());
}

// Starts the cast only. Both countdowns are first reduced in the next frame, as CheckDoSkill has
// already run in this one.
void HeroWarDataGenerate::Hero::TrigSkill(Skill& skill) {
  D(Format("{0}TrigSkill : {1} skillid={2}", kTrace, Who(), skill.staticSkillInfo.skillId));
  frameOneHeroDataRecord->trigSkillId = skill.staticSkillInfo.skillId;
  skill.nowSkillInfo.isTriged = true;
  skill.nowSkillInfo.anmiToEffectTimeLeft = skill.staticSkillInfo.warSkillCfg->CastPreTime;
  skill.nowSkillInfo.allTimeLeft = skill.staticSkillInfo.warSkillCfg->CastTotalTime;
}

void HeroWarDataGenerate::Hero::DoSkill(Skill& skill) {
  D(Format("{0}DoSkill : {1} skillid={2}", kTrace, Who(), skill.staticSkillInfo.skillId));
  frameOneHeroDataRecord->DoSkillId = skill.staticSkillInfo.skillId;
  // The victim is looked up by lane rather than taken from targetHero.
  if (Hero* victim = GetTargetHero()) victim->AddBeAttack(*this, skill);
  // Cooling starts when the skill takes effect, not when its cast began.
  skill.nowSkillInfo.coolTimeLeft = skill.staticSkillInfo.warSkillCfg->CastCoolDown;
}

// At most one hero can match, since sorting into lanes keeps one for each side. Null means that
// the lane has no opponent; whether the hero found is alive is not checked.
HeroWarDataGenerate::Hero* HeroWarDataGenerate::Hero::GetTargetHero() const {
  for (const auto& hero : heroList) {
    if (hero->nowHeroInfo.RunWay == nowHeroInfo.RunWay &&
        hero->staticHeroInfo.isEnemy != staticHeroInfo.isEnemy) {
      return hero.get();
    }
  }
  return nullptr;
}

// Runs on the victim. The attack is recorded in the frame in which the skill takes effect, even if
// its damage lands later; a second hit in the same frame would replace the entry.
void HeroWarDataGenerate::Hero::AddBeAttack(const Hero& attacker, Skill& skill) {
  frameOneHeroDataRecord->beAttackSkillId = skill.staticSkillInfo.skillId;
  frameOneHeroDataRecord->beAttackHeroRunway = attacker.nowHeroInfo.RunWay;
  const config::WarSkill& row = *skill.staticSkillInfo.warSkillCfg;
  // A skill without any effect strikes at once, with the scaled attack whatever its ActionType.
  if (Blank(row.CastTargetEffect) && Blank(row.CastEffect)) {
    nowHeroInfo.Hp -= attacker.ScaledAttack();
    // Anything below 0 becomes -10, while exactly 0 stays 0. Both count as dead, because CanFight
    // asks for more than 0.
    if (nowHeroInfo.Hp < 0) nowHeroInfo.Hp = -10;
    return;
  }
  // The target effect takes precedence; its first parameter is the delay in seconds until the
  // damage.
  const std::string& params =
      Blank(row.CastTargetEffect) ? row.CastEffectParams : row.CastTargetEffectParams;
  skill.nowSkillInfo.effectToHpTimeLeft = LeadingNumber(params);
  // The damage is fixed now from the attacker's values, and the skill waits in the victim's list
  // until the delay has passed.
  skill.nowSkillInfo.hpChange = attacker.ScaledAttack();
  waitDoDiamageList.push_back(&skill);
}

// Counts down the hits waiting on this hero and applies those that are due. A hero that is already
// dead takes no more, and its waiting hits stop counting.
void HeroWarDataGenerate::Hero::CheckDoDiamage() {
  if (nowHeroInfo.Hp <= 0) return;
  std::vector<Skill*> landed;
  for (Skill* skill : waitDoDiamageList) {
    auto& now = skill->nowSkillInfo;
    if (now.effectToHpTimeLeft <= 0) continue;
    // The first step falls in the same frame as the skill's effect: a delay of 0.05 leaves 0.03 in
    // that frame, 0.01 in the next, and lands in the one after.
    now.effectToHpTimeLeft -= nowHeroInfo.deltaTime;
    if (now.effectToHpTimeLeft > 0) continue;
    now.effectToHpTimeLeft = -1;
    const config::WarSkill& row = *skill->staticSkillInfo.warSkillCfg;
    float damage = now.hpChange;
    // This type replaces the attack by a random amount between two bounds: for 10 and 20, a draw
    // of 0.25 gives 12.5. A single bound is a fixed amount, and none gives 0.
    if (row.ActionType == "3") {
      const auto bounds = FloatList(row.ActionParams);
      const float low = bounds.empty() ? 0 : bounds[0];
      const float high = bounds.size() > 1 ? bounds[1] : low;
      damage = low + (high - low) * Inst<Random>().Range(0.f, 1.f);
    }
    nowHeroInfo.Hp -= damage;
    if (nowHeroInfo.Hp < 0) nowHeroInfo.Hp = -10;
    landed.push_back(skill);
  }
  // Removed only after the loop, because erasing inside it would invalidate the iteration over the
  // same list.
  for (Skill* skill : landed) {
    if (const auto at = std::ranges::find(waitDoDiamageList, skill);
        at != waitDoDiamageList.end()) {
      waitDoDiamageList.erase(at);
    }
  }
}

// Records the new total rather than the difference, and only in frames where it changed; several
// hits in one frame give one value.
void HeroWarDataGenerate::Hero::CheckSaveState() {
  if (nowHeroInfo.Hp == oldHp) return;
  D(Format("{0}CheckSaveState : {1} nowHeroInfo.Hp={2}", kTrace, Who(), Number(nowHeroInfo.Hp)));
  frameOneHeroDataRecord->hp = nowHeroInfo.Hp;
  oldHp = nowHeroInfo.Hp;
}

void HeroWarDataGenerate::Hero::CheckMove() {
  // Walking stops at the shortest range of all skills. Between that and a longer range, the hero
  // keeps closing in whenever it is not casting.
  if (nowHeroInfo.IsLock || !CanFight() || IsTargetHeroInAllSkillAttackRange()) return;
  const auto busy = [](const auto& skill) { return skill->nowSkillInfo.allTimeLeft > 0; };
  if (std::ranges::any_of(skillList, busy)) return;
  const Vector3 direction =
      engine::Normalized(nowHeroInfo.targetHero->nowHeroInfo.position - nowHeroInfo.position);
  // Mov is a speed per second: at 5, a step is 0.1, and the own hero of lane 0 goes from z 30 to
  // 29.9. Its opponent, acting later in the frame, already aims at the new position.
  nowHeroInfo.position += direction * staticHeroInfo.heroUpgrade->Mov * nowHeroInfo.deltaTime;
  D(Format("{0}CheckMove : {1}", kTrace, Who()));
  // The position reached, not the step; a frame without a move leaves it unset.
  frameOneHeroDataRecord->pos = nowHeroInfo.position;
}

}  // namespace torvane::war
