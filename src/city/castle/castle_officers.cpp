// Who sits on which officer post, what the posts give, and the automatic appointment.
#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "city/castle/castle_common.h"
#include "config/indexes.h"
#include "config/tables/buildings.h"
#include "config/tables/heroes.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/hero_common.h"
#include "rules/lists.h"

namespace torvane {
namespace {

using CastleCommon::Effects;
using CastleCommon::Position;

// The loops over seats run up to this number, but PositionTotalEffects and OfficerAppointAvailable
// name seats 0 and 1 outright, so a third seat would need changes there too.
constexpr int kGrooves = 2;
constexpr char TYPE_DEVELOP[] = "develop";
constexpr char TYPE_ASSIST[] = "assist";

// The research, building, healing and training posts wait while their queue works.
enum : int { kResearch = 0, kBuilding = 2, kCure = 4, kRecruit = 5 };

// A post, skill or magic may list several buffs, and its line is filed under the first: "a,b"
// gives "a". An empty list gives an empty string.
std::string FirstOf(std::string_view list) {
  const auto entries = CommaList(list);
  return entries.empty() ? "" : entries.front();
}

// The parts are joined without a separator, as the keys of the unlock table are: post "4" and seat
// 1 give "41".
std::string GrooveKey(const std::string& pid, int grooveIndex) {
  return pid + std::to_string(grooveIndex);
}

template <class Queue>
bool HasEnded(const Records<Queue>& queues) {
  // Only the queue that ends last matters. With end times 100 and 250 at time 200 the work is
  // still going on; at 250 it has ended. No queues at all leave 0, which also counts as ended.
  int latest = 0;
  for (const auto& queue : queues) latest = std::max(latest, queue->stateEndTime);
  return latest < 1 || latest <= GameUtils::NowUTC();
}

// The post's type decides which attribute counts, and a post of another type gives 0. The
// attribute is held as a float, so the division keeps its fraction: develop 150 at a rate of 2
// gives 150 / 100 * 2 = 3.
float SelfEffect(const std::string& pid, const HeroAttributes& attributes) {
  const auto row = Config::CastlePositionHash().Find(pid);
  if (!row) return 0;
  float attribute = 0;
  if (row->Type == TYPE_DEVELOP) {
    attribute = attributes.develop;
  } else if (row->Type == TYPE_ASSIST) {
    attribute = attributes.assist;
  } else {
    return 0;
  }
  return attribute / 100 * row->HeroAddOnRate;
}

bool BelongsTo(const std::string& post, const std::string& pid) {
  // The check for an empty post keeps skills and magics that serve no post from matching an empty
  // pid.
  return !post.empty() && post == pid;
}

// The skills of the hero's row that count at that star: the main one always, each star skill from
// the star after its place.
template <class Value>
Effects SkillLines(const std::string& pid, const config::Hero& hero, int star, Value value) {
  // The caller supplies the function that gives a skill's strength. PositionEffect and
  // PositionSEffect thus share this walk and differ only in the star and in where the numbers come
  // from.
  Effects lines;
  const auto add = [&](const std::string& skillId) {
    const auto skill = Config::SkillHash()[skillId];
    if (!BelongsTo(skill->CastlePosition, pid)) return;
    lines.emplace_back(FirstOf(skill->Buffs), value(skillId),
                       CastleCommon::GetPositionDescription(skill.get(), nullptr), skillId);
  };
  if (!hero.SkillId.empty()) add(hero.SkillId);
  const auto starSkills = CommaList(hero.UnlockSkillIds);
  for (size_t place = 0; place < starSkills.size(); ++place) {
    // Place 0 needs star 2, place 1 star 3, and so on. A hero with star 3 therefore adds the
    // skills at places 0 and 1 and not the one at place 2.
    if (star >= static_cast<int>(place) + 2) add(starSkills[place]);
  }
  return lines;
}

Effects MagicLines(const std::string& pid, const proto::Hero& hero) {
  Effects lines;
  for (const auto& magic : Data::MagicsByHid(hero.hid)) {
    const auto row = Config::MagicHash()[magic->mid];
    if (!BelongsTo(row->CastlePosition, pid)) continue;
    // The skill id is passed empty ahead of the magic id. Key and IsSameData test for a skill
    // first, so a skill id here would make the line count as a skill's.
    lines.emplace_back(FirstOf(row->Buffs), HeroCommon::HeroMagicEffect(hero.hid, magic->mid),
                       CastleCommon::GetPositionDescription(nullptr, row.get()), "", magic->mid);
  }
  return lines;
}

// A hero on a post whose queue is running must stay there. One seated on an idle post remains a
// candidate and may be proposed for another seat.
bool IsSeatedOnBusyPost(int64_t heroId) {
  const auto officer = CastleCommon::GetHeroAppointPosition(heroId);
  return officer &&
         !CastleCommon::CheckAppointPositionIdle(CastleCommon::PositionKey(officer->position));
}

int64_t BestOf(const std::string& pid, const std::vector<int64_t>& candidates,
               const std::vector<int64_t>& chosen) {
  // 0 stands for nobody. As the best value also starts at 0, a hero who adds nothing to the post
  // is never picked, and a tie keeps the earlier candidate: values 0, 3, 3 pick the second hero.
  int64_t best = 0;
  float bestValue = 0;
  for (const int64_t heroId : candidates) {
    if (IsSeatedOnBusyPost(heroId) || HasItem(chosen, heroId)) continue;
    const float value = CastleCommon::GetEffect(pid, heroId);
    if (value > bestValue) {
      best = heroId;
      bestValue = value;
    }
  }
  return best;
}

bool IsSeatTaken(const OfficerProposal& proposal, const std::string& pid, int grooveIndex) {
  // Find is used because indexing the proposal, as Propose does to add a seat, would create an
  // entry for a post that has none.
  const auto* seats = proposal.Find(pid);
  return seats && std::ranges::any_of(*seats, [&](const CityOfficerData& seat) {
           return seat.grooveIndex == grooveIndex;
         });
}

Position PositionOf(const std::string& pid) {
  return static_cast<Position>(ParseInt(pid).value_or(0));
}

// A pass over the posts open to the appointment, every first seat before any second seat.
template <class Find>
void Propose(OfficerProposal& proposal, std::vector<int64_t>& chosen, Find find) {
  // With posts A and B the seats are tried as A main, B main, A vice, B vice, so a strong hero
  // goes to a main seat before a vice seat is considered.
  const auto posts = CastleCommon::AutoPositionsIdle();
  for (int groove = 0; groove < kGrooves; ++groove) {
    for (const std::string& pid : posts) {
      if (IsSeatTaken(proposal, pid, groove) || !CastleCommon::IsGrooveOpen(pid, groove)) continue;
      // While a post is busy, a seat that already has an officer is left alone, but an empty seat
      // beside it can still be filled. On an idle post the occupied seats are proposed anew as
      // well.
      if (!CastleCommon::CheckAppointPositionIdle(pid) &&
          CastleCommon::GetSpecificOfficer(groove, PositionOf(pid))) {
        continue;
      }
      const int64_t heroId = find(pid, chosen);
      // A seat without a suitable hero is left out of the proposal, which lets a later pass with a
      // wider search try it again.
      if (heroId < 1) continue;
      proposal[pid].push_back({pid, groove, heroId});
      // Recorded at once, because the search for the very next seat must already pass over this
      // hero.
      chosen.push_back(heroId);
    }
  }
}

}  // namespace

// The giver's id is part of the key, so the same buff from two skills gives two keys, such as
// "b-s1" and "b-s2". The hero's own line uses the buff alone.
std::string CastlePosEffectData::Key() const {
  if (IsSkillEffect()) return buff_ + "-" + skillId_;
  if (IsMagicEffect()) return buff_ + "-" + magicId_;
  return buff_;
}

// The strength and the difference values are not compared, which is what lets PositionTotalEffects
// find a matching line and add to it.
bool CastlePosEffectData::IsSameData(const CastlePosEffectData* other) const {
  if (!other) return false;
  if (IsSkillEffect()) {
    if (other->skillId_ != skillId_) return false;
  } else if (IsMagicEffect()) {
    if (other->magicId_ != magicId_) return false;
  } else if (other->IsSkillEffect() || other->IsMagicEffect()) {
    return false;
  }
  return buff_ == other->buff_ && description_ == other->description_;
}

namespace CastleCommon {

std::string PositionKey(Position position) { return std::to_string(static_cast<int>(position)); }

std::vector<Position> SortedPositions() {
  // The order written here matters only between posts with the same OrderNum, since the sort is
  // stable.
  std::vector<Position> positions{Position::POSITION_RESEARCH, Position::POSITION_RESOURCE,
                                  Position::POSITION_BUILDING, Position::POSITION_RECRUIT,
                                  Position::POSITION_PROTECT,  Position::POSITION_CURE};
  std::ranges::stable_sort(positions, std::less(), [](Position position) {
    return Config::CastlePositionHash()[PositionKey(position)]->OrderNum;
  });
  return positions;
}

Ptr<proto::CityOfficer> GetSpecificOfficer(int grooveIndex, Position position) {
  for (const auto& officer : Data::CityOfficers()) {
    if (officer->index == grooveIndex && officer->position == position) return officer;
  }
  return nullptr;
}

int64_t GetOfficerHeroId(int grooveIndex, Position position) {
  const auto officer = GetSpecificOfficer(grooveIndex, position);
  return officer ? officer->heroId : -1;
}

bool HeroIsAppointed(int64_t heroId) { return GetHeroAppointPosition(heroId) != nullptr; }

Ptr<proto::CityOfficer> GetHeroAppointPosition(int64_t heroId) {
  return Data::CityOfficerByHero(heroId);
}

bool HeroIsFiveStar(int64_t heroId) {
  const auto hero = Data::HeroById(heroId);
  // Any star above 4 passes, and a hero the player does not own gives false.
  return hero && hero->star > 4;
}

bool CheckAppointPositionIdle(const std::string& pid) {
  // The key is parsed back to the post's number. Posts without a queue, and text that is no
  // number, reach the default and count as idle.
  switch (ParseInt(pid).value_or(-1)) {
    case kResearch:
      return std::ranges::none_of(Data::Technologys(), [](const auto& technology) {
        return technology->state == proto::Technology::TechnologyState::STATE_UPGRADING;
      });
    case kBuilding:
      // A single building in any state other than normal makes the building post busy.
      return std::ranges::all_of(Data::Buildings(), [](const auto& building) {
        return building->state == proto::Building::BuildingState::STATE_NORMAL;
      });
    case kCure:
      return HasEnded(Data::SoldierHeals());
    case kRecruit:
      return HasEnded(Data::SoldierRecruits());
    default:
      return true;
  }
}

// The highest level among the buildings of the required kind decides, and reaching the required
// level exactly is enough.
bool IsGrooveOpen(const std::string& pid, int grooveIndex) {
  const auto unlock = Config::CastlePositionUnlockHash()[GrooveKey(pid, grooveIndex)];
  return BuildingCommon::GetBuildingMaxLevel(unlock->BuildingId) >= unlock->Level;
}

float PostionSelfEffect(const std::string& pid, int64_t heroId) {
  const auto hero = Data::HeroById(heroId);
  if (!hero || !Config::CastlePositionHash().Contains(pid)) return 0;
  return SelfEffect(pid, HeroCommon::HeroTotalAttrParams(hero->hid));
}

// Takes the hero's table id rather than a record id, so it also works for heroes the player does
// not own.
float PostionSSelfEffect(const std::string& pid, const std::string& hid) {
  if (!Config::CastlePositionHash().Contains(pid)) return 0;
  return SelfEffect(pid, HeroCommon::HeroTopAttrParams(hid));
}

std::string GetPositionDescription(const config::Skill* skill, const config::Magic* magic) {
  // Only post "1" can match, and the whole buff list must equal the post's, not just its first
  // entry. Every other skill or magic gets an empty description.
  const auto matches = [](const std::string& post, const std::string& buffs) {
    return post == "1" && buffs == Config::CastlePositionHash()[post]->Buffs;
  };
  if (skill && matches(skill->CastlePosition, skill->Buffs)) {
    return Config::CastlePositionHash()[skill->CastlePosition]->Description;
  }
  if (magic && matches(magic->CastlePosition, magic->Buffs)) {
    return Config::CastlePositionHash()[magic->CastlePosition]->Description;
  }
  return "";
}

Effects PositionEffect(const std::string& pid, int64_t heroId) {
  Effects lines;
  const auto post = Config::CastlePositionHash()[pid];
  if (!post->Buffs.empty()) {
    // This line is added even when the hero is not found, with a value of 0 from
    // PostionSelfEffect. Callers then get the post's own boost and nothing more.
    lines.emplace_back(FirstOf(post->Buffs), PostionSelfEffect(pid, heroId), post->Description);
  }
  const auto hero = Data::HeroById(heroId);
  if (!hero) return lines;
  const auto row = Config::HeroHash()[hero->hid];
  for (auto& line : SkillLines(pid, *row, hero->star, [&](const std::string& skillId) {
         return HeroCommon::HeroSkillEffect(hero->hid, skillId);
       })) {
    lines.push_back(std::move(line));
  }
  for (auto& line : MagicLines(pid, *hero)) lines.push_back(std::move(line));
  return lines;
}

Effects PositionSEffect(const std::string& pid, const std::string& hid) {
  Effects lines;
  const auto post = Config::CastlePositionHash()[pid];
  if (!post->Buffs.empty()) {
    lines.emplace_back(FirstOf(post->Buffs), PostionSSelfEffect(pid, hid), post->Description);
  }
  // The number of star rows of the hero serves as his top star. Five rows, for example, bring in
  // the star skills at places 0 to 3.
  const int topStar = static_cast<int>(Config::HeroUpStarHashList()[hid].size());
  for (auto& line :
       SkillLines(pid, *Config::HeroHash()[hid], topStar, [&](const std::string& skillId) {
         return HeroCommon::EHeroSkillEffect(hid, skillId);
       })) {
    lines.push_back(std::move(line));
  }
  return lines;
}

Effects PositionTotalEffects(Position position) {
  const std::string pid = PositionKey(position);
  Effects lines;
  // The main officer's lines come first and the vice's are merged into them. Own lines of 3 and 2
  // share the post's buff and description and become one line of 5, while a vice's skill that the
  // main officer lacks is appended.
  if (const auto main = GetSpecificOfficer(0, position)) lines = PositionEffect(pid, main->heroId);
  if (const auto vice = GetSpecificOfficer(1, position)) {
    for (auto& line : PositionEffect(pid, vice->heroId)) {
      const auto same = std::ranges::find_if(
          lines, [&](const CastlePosEffectData& each) { return each.IsSameData(&line); });
      if (same != lines.end()) {
        same->AddEffectValue(line.EffectValue());
      } else {
        lines.push_back(std::move(line));
      }
    }
  }
  return lines;
}

// Adds up the strengths of different boosts as plain numbers. The sum serves to rank heroes for a
// post in BestOf.
float GetEffect(const std::string& pid, int64_t heroId) {
  float sum = 0;
  for (const auto& line : PositionEffect(pid, heroId)) sum += line.EffectValue();
  return sum;
}

std::vector<std::string> AutoPositionsIdle() {
  std::vector<std::string> posts;
  for (const std::string& pid : Config::CastlePositionHash().Keys()) {
    int open = 0;
    for (int groove = 0; groove < kGrooves; ++groove) open += IsGrooveOpen(pid, groove) ? 1 : 0;
    // On a busy post the seated officers cannot be replaced, so each takes one from the open
    // seats. With two open seats, one officer leaves 1 and the post stays listed; two officers
    // leave 0 and it is dropped. An idle post keeps its full count.
    if (open >= 1 && !CheckAppointPositionIdle(pid)) {
      for (const auto& officer : Data::CityOfficers()) {
        if (PositionKey(officer->position) == pid && open > 0) --open;
      }
    }
    if (open >= 1) posts.push_back(pid);
  }
  std::ranges::stable_sort(posts, std::less(), [](const std::string& pid) {
    return Config::CastlePositionHash()[pid]->OrderNum;
  });
  return posts;
}

int64_t FindMaxRecommendHero(const std::string& pid, const std::vector<int64_t>& chosen) {
  std::vector<int64_t> candidates;
  // The index lists heroes recommended for the post whether owned or not, and those without a
  // record are dropped here.
  for (const auto& row : Config::Indexes().heroInCastlePositionDict[pid]) {
    if (const auto hero = Data::HeroByHid(row->Id)) candidates.push_back(hero->id);
  }
  return BestOf(pid, candidates, chosen);
}

// Considers every owned hero, recommended or not, and leaves it to BestOf to reject the chosen,
// the busy and those without effect.
int64_t FindMaxHero(const std::string& pid, const std::vector<int64_t>& chosen) {
  std::vector<int64_t> candidates;
  for (const auto& hero : Data::Heros()) candidates.push_back(hero->id);
  return BestOf(pid, candidates, chosen);
}

OfficerProposal RecommendAutoAppointDataListDict() {
  OfficerProposal proposal;
  std::vector<int64_t> chosen;
  Propose(proposal, chosen, FindMaxRecommendHero);
  return proposal;
}

// The recommended heroes are seated first and their seats stand; the second pass searches all
// heroes for the seats still left.
OfficerProposal AutoAppointDataListDict() {
  OfficerProposal proposal = RecommendAutoAppointDataListDict();
  // The list used by the first pass was local to it, so it is rebuilt from the proposal. Without
  // it a recommended hero could be given a second seat.
  std::vector<int64_t> chosen;
  for (const auto& [pid, seats] : proposal) {
    for (const auto& seat : seats) chosen.push_back(seat.heroId);
  }
  Propose(proposal, chosen, FindMaxHero);
  return proposal;
}

// Counts seats rather than posts: a post with both seats open adds 2, whether or not anyone sits
// there.
int TotalUnlockPosition() {
  int open = 0;
  for (int groove = 0; groove < kGrooves; ++groove) {
    for (const std::string& pid : Config::CastlePositionHash().Keys()) {
      open += IsGrooveOpen(pid, groove) ? 1 : 0;
    }
  }
  return open;
}

bool OfficerGrooveIsIdle(Position position, int grooveIndex) {
  const std::string pid = PositionKey(position);
  const auto unlock = Config::CastlePositionUnlockHash()[GrooveKey(pid, grooveIndex)];
  const auto building = BuildingCommon::GetMaxLevelBuilding(unlock->BuildingId);
  // The seat must be both unlocked and empty. Without any such building there is no level to
  // compare and the seat is not available. The test below 1 covers the -1 that GetOfficerHeroId
  // gives for an empty seat.
  return building && building->level >= unlock->Level &&
         GetOfficerHeroId(grooveIndex, position) < 1;
}

// With allGrooves set, grooveIndex is ignored and either seat will do. Besides a free seat there
// must be at least one hero without a post; whether he would add anything to this one is not
// checked.
bool OfficerAppointAvailable(Position position, int grooveIndex, bool allGrooves) {
  const bool hasSeat = allGrooves
                           ? OfficerGrooveIsIdle(position, 0) || OfficerGrooveIsIdle(position, 1)
                           : OfficerGrooveIsIdle(position, grooveIndex);
  return hasSeat && std::ranges::any_of(Data::Heros(), [](const auto& hero) {
           return !Data::CityOfficerByHero(hero->id);
         });
}

}  // namespace CastleCommon
}  // namespace torvane
