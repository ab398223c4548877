// The castle's rules: which hero sits on which officer post, what a post gives, the automatic
// appointment, and the castle's appearances. They read the store and the tables and send nothing.
//
//   for (const auto& line : CastleCommon::PositionTotalEffects(Position::POSITION_CURE)) ...
//   const auto proposal = CastleCommon::AutoAppointDataListDict();
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/ptr.h"
#include "proto/city_records.h"
#include "rules/sort_orders.h"

namespace torvane {

namespace config {
struct Appearance;
struct Magic;
struct Skill;
}  // namespace config

// One boost that a hero lends a post: his own, or one of a skill or of a magic.
class CastlePosEffectData {
 public:
  CastlePosEffectData(std::string buff, float effectValue, std::string description,
                      std::string skillId = "", std::string magicId = "")
      : buff_(std::move(buff)),
        effectValue_(effectValue),
        description_(std::move(description)),
        skillId_(std::move(skillId)),
        magicId_(std::move(magicId)) {}

  std::string Key() const;
  bool IsSkillEffect() const { return !skillId_.empty(); }
  bool IsMagicEffect() const { return !magicId_.empty(); }
  // The same boost of the same giver: the same skill, the same magic, or both the hero's own.
  bool IsSameData(const CastlePosEffectData* other) const;
  void AddEffectValue(float delta) { effectValue_ += delta; }
  void SetDiffValue(float delta, bool clear) {
    diffValue_ = delta;
    isDiffClear_ = clear;
  }

  const std::string& Buff() const { return buff_; }
  float EffectValue() const { return effectValue_; }
  const std::string& Description() const { return description_; }
  const std::string& SkillId() const { return skillId_; }
  const std::string& MagicId() const { return magicId_; }
  float DiffValue() const { return diffValue_; }
  bool IsDiffClear() const { return isDiffClear_; }

 private:
  std::string buff_;
  float effectValue_ = 0;
  std::string description_;
  std::string skillId_;
  std::string magicId_;
  float diffValue_ = 0;
  bool isDiffClear_ = false;
};

// One seat that the automatic appointment proposes.
struct CityOfficerData {
  std::string positonKey;  // the post, as the decimal text of its number
  int grooveIndex = 0;     // 0 the main seat, 1 the vice seat
  int64_t heroId = 0;
};

// Post key to its proposed seats, the posts in the order in which they were first proposed.
using OfficerProposal = OrderedMap<std::string, std::vector<CityOfficerData>>;

namespace CastleCommon {

using Position = proto::CityOfficer::OfficerPosition;
using Effects = std::vector<CastlePosEffectData>;

std::string PositionKey(Position position);
// The six posts, in the order of their rows.
std::vector<Position> SortedPositions();

// Officers (castle_officers.cpp).

Ptr<proto::CityOfficer> GetSpecificOfficer(int grooveIndex, Position position);
int64_t GetOfficerHeroId(int grooveIndex, Position position);  // -1 for an empty seat
bool HeroIsAppointed(int64_t heroId);
Ptr<proto::CityOfficer> GetHeroAppointPosition(int64_t heroId);
bool HeroIsFiveStar(int64_t heroId);
// False while the queue that the post speeds up is working.
bool CheckAppointPositionIdle(const std::string& pid);
bool IsGrooveOpen(const std::string& pid, int grooveIndex);

float PostionSelfEffect(const std::string& pid, int64_t heroId);
float PostionSSelfEffect(const std::string& pid, const std::string& hid);
std::string GetPositionDescription(const config::Skill* skill, const config::Magic* magic);
// The hero's own line, then those of his skills and his magics.
Effects PositionEffect(const std::string& pid, int64_t heroId);
// The same for a hero at his top, without magics.
Effects PositionSEffect(const std::string& pid, const std::string& hid);
// Both seated officers' lines, equal ones added up.
Effects PositionTotalEffects(Position position);
float GetEffect(const std::string& pid, int64_t heroId);

std::vector<std::string> AutoPositionsIdle();
int64_t FindMaxRecommendHero(const std::string& pid, const std::vector<int64_t>& chosen);
int64_t FindMaxHero(const std::string& pid, const std::vector<int64_t>& chosen);
OfficerProposal RecommendAutoAppointDataListDict();
OfficerProposal AutoAppointDataListDict();
int TotalUnlockPosition();
bool OfficerGrooveIsIdle(Position position, int grooveIndex);
bool OfficerAppointAvailable(Position position, int grooveIndex, bool allGrooves);

// Appearances (castle_appearances.cpp).

inline constexpr char USETYPE_CASTLE[] = "castle";
inline constexpr char USETYPE_MARCHING[] = "marching";

Ptr<const config::Appearance> FindConfigAppearance(const std::string& appearanceId);
// The durations of the goods that grant it: timed ones, shortest first, then the permanent one.
std::vector<int> AppearanceDurations(const std::string& appearanceId);
// The goods that grants it for the duration at that place of AppearanceDurations, or "".
std::string GetAppearanceOfGid(const std::string& appearanceId, int index);
int GetPermanentAppearanceCount();
int GetDealineAppearanceCount();
int GetCurrentHonor();
bool AppearanceIsUsing(const std::string& appearanceId);
bool AppearanceIsOwned(const std::string& appearanceId);
// The castle's looks, or the marches', the rarest first.
std::vector<Ptr<const config::Appearance>> GetAppearanceList();
std::vector<Ptr<const config::Appearance>> GetEffectList();

}  // namespace CastleCommon
}  // namespace torvane
