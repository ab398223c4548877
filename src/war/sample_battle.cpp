// A fixed two-round battle against a walled defender, which plays without a server.
#include "data/data.h"
#include "proto/user_records.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

using proto::BattleTeamId;

// Takes plain ints and casts them, so the tables in Test can stay short; an id is not checked
// against the enum.
Ptr<proto::BattleTurnTeam> Team(int teamId, int targetTeamId, int survive) {
  return MakePtr(proto::BattleTurnTeam{.teamId = static_cast<BattleTeamId>(teamId),
                                       .targetTeamId = static_cast<BattleTeamId>(targetTeamId),
                                       .survive = survive});
}

// Each pair is a soldier config id and a count. The count goes into both original and survive, so
// a side starts with no losses, and it always gets the same single hero.
Ptr<proto::BattleResultSide> Side(std::vector<int64_t> uids,
                                  std::initializer_list<std::pair<const char*, int>> soldiers) {
  auto side = MakePtr<proto::BattleResultSide>();
  side->uids = std::move(uids);
  side->heros.push_back(MakePtr(proto::BHero{.hid = "40000022",
                                             .quality = proto::BHero::HeroQuality::QUALITY_BLUE,
                                             .star = 1,
                                             .level = 1}));
  for (const auto& [id, count] : soldiers) {
    side->soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = id, .original = count, .survive = count}));
  }
  return side;
}

// One attackSurvive value is given to all attacking teams of the turn. A null wall means that the
// turn carries no wall team.
Ptr<proto::BattleTurn> Turn(std::initializer_list<std::pair<int, int>> attacks, int attackSurvive,
                            Ptr<proto::WallTurnTeam> wall) {
  auto turn = MakePtr<proto::BattleTurn>();
  for (const auto& [team, target] : attacks) {
    turn->attackTurnTeams.push_back(Team(team, target, attackSurvive));
  }
  // The defenders are the same in each turn: teams 10, 11 and 12, each with its own id as target
  // and 27 survivors.
  for (const int team : {10, 11, 12}) turn->defenceTurnTeams.push_back(Team(team, team, 27));
  turn->wallTeam = std::move(wall);
  return turn;
}

}  // namespace

void WarSceneLogic::Test() {
  auto round = MakePtr<proto::RoundBattleResultData>();
  round->warResult = true;
  round->timestamp = 120001;
  round->hasWall = true;
  round->attackSide =
      Side({Data::User()->uid}, {{"13000008", 90}, {"13000003", 90}, {"13000002", 90}});
  round->defenceSide = Side({}, {{"13000002", 81}, {"13000020", 81}, {"13000003", 81}});
  // The attacking side shrinks from nine teams to three. In the first two turns every attacker
  // aims at 13 and the wall ends with 0; the third turn has no wall and pairs the teams as 10 to
  // 1, 11 to 2 and 12 to 3.
  round->battleTurns = {
      Turn({{10, 13}, {11, 13}, {12, 13}, {7, 13}, {8, 13}, {9, 13}, {1, 13}, {2, 13}, {3, 13}}, 25,
           MakePtr(proto::WallTurnTeam{.survive = 0})),
      Turn({{10, 13}, {11, 13}, {12, 13}}, 20,
           MakePtr(proto::WallTurnTeam{
               .targetTeamIds = {BattleTeamId::TEAM_INFANTRY_1, BattleTeamId::TEAM_INFANTRY_2,
                                 BattleTeamId::TEAM_INFANTRY_3},
               .survive = 0})),
      Turn({{10, 1}, {11, 2}, {12, 3}}, 15, nullptr),
  };
  // Taken by reference, so the assignment below replaces the parameters that warParams() holds and
  // not a local copy.
  auto& params = ::torvane::WarSceneLogic::warParams();
  params = MakePtr<WarParams>();
  // The same pointer is listed twice, so both rounds are one object and play identical turns.
  params->InitNormal({round, round}, 0);
}

}  // namespace torvane::war
