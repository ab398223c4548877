/*
 * Sends marches, scouts, hunts and rallies to the sandbox as client messages, lets its clock run,
 * and checks the troops, the mail and the map afterwards. A test usually chooses a target and
 * soldiers from the player's records, sends the request, ends the outward leg, reads the report
 * and then ends the way home. The order matters: a troop's record exists only while it is out, so
 * whatever is wanted from it must be read before its last leg ends. MarchAnswers logs in before
 * each test and holds the shared steps.
 */
#include <gmock/gmock.h>

#include <map>
#include <tuple>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/mail.h"
#include "config/tables/soldiers.h"
#include "config/tables/unions.h"
#include "config/tables/world.h"
#include "data/buffs/military_buff.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "proto/battle.h"
#include "proto/city_records.h"
#include "proto/event_records.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/mail.h"
#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/rally.h"
#include "proto/union.h"
#include "proto/user_records.h"
#include "rules/troops_common.h"
#include "sandbox/buff_state.h"
#include "sandbox/kingdom.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

constexpr const char* kSwiftBoots = "30020016";  // 25% off the march's time left

// Logs in during SetUp, so each test starts with a player whose city, soldiers and heroes come
// from the sample. The helpers either send requests as a client would or read the sandbox's
// records directly.
class MarchAnswers : public test::OnlineTest {
 protected:
  void SetUp() override { LogIn(); }

  // A free mine near the city, and a march on it with the first soldiers and hero.
  int64_t MarchOnAMine() {
    const auto [mine, sid, hero] = server->Read([](Player& player) {
      Kingdom home(player);
      const int32_t city = player.One<proto::City>()->xy;
      Ptr<proto::WorldMine> nearest;
      for (const auto& each : home.All<proto::WorldMine>()) {
        // A mine that someone is already gathering at is passed over.
        if (each->collectingUid != 0) continue;
        // The strict comparison keeps the first of two mines at the same distance, so the choice
        // follows the records' order.
        if (!nearest || Distance(each->xy, city) < Distance(nearest->xy, city)) nearest = each;
      }
      // At least one free mine, one soldier row and one hero must exist, as they are used here
      // without a check.
      return std::tuple{nearest->xy, player.All<proto::Soldier>()[0]->sid,
                        player.All<proto::Hero>()[0]->id};
    });
    // Kept on the fixture so that a test can look up the same soldiers and hero after the march
    // has changed them.
    soldierKind = sid;
    heroId = hero;
    EXPECT_EQ(Ask(MsgId::ID_MARCH_TROOPS,
                  proto::MarchTroopReq{
                      .targetXy = mine,
                      .kingdom = kKingdom,
                      .soldiers = {MakePtr(proto::SoldierData{.sid = sid, .number = 100})},
                      .troopTask = proto::MarchTroopReq::TroopTask::TASK_COLLECT,
                      .heroIds = {hero}})
                  .code,
              RetCode::SUCCESS);
    // This takes the first troop on record, while Send takes the last. Call it before other
    // marches are sent, or the id may be another troop's.
    return server->Read([](Player& player) { return player.All<proto::Troops>()[0]->id; });
  }

  // Sends `sent` of the soldiers `sid` on `task` to `target` in `kingdom`; the new troop's id.
  int64_t Send(
      int32_t target, const std::string& sid, int sent,
      proto::MarchTroopReq::TroopTask task = proto::MarchTroopReq::TroopTask::TASK_ATTACK_MONSTER,
      const std::string& kingdom = kKingdom) {
    // A fatal assertion may only stand in a function returning void, and this one returns an id. A
    // refused march is recorded as a failure and the function goes on.
    EXPECT_EQ(Ask(MsgId::ID_MARCH_TROOPS,
                  proto::MarchTroopReq{
                      .targetXy = target,
                      .kingdom = kingdom,
                      .soldiers = {MakePtr(proto::SoldierData{.sid = sid, .number = sent})},
                      .troopTask = task})
                  .code,
              RetCode::SUCCESS);
    // The new troop is taken to be the last one on record, so the id is read directly after the
    // request.
    return server->Read([](Player& player) { return player.All<proto::Troops>().back()->id; });
  }

  // Lets the troop's leg, or its stay, run out.
  void EndLeg(int64_t id) {
    // Skips exactly the time between now and the leg's end. The troop must still exist: once it is
    // home there is no record to read an end time from.
    Skip(static_cast<float>(Troop(id)->endTime - server->Read([](Player& p) { return p.Now(); })));
  }

  Ptr<proto::Troops> Troop(int64_t id) {
    // Returns a copy, so a test can hold the troop as it was and compare it with a later one. The
    // result is null once the troop has come home.
    return server->Read([id](Player& player) {
      const auto troop = player.Find<proto::Troops>(id);
      return troop ? MakePtr(*troop) : nullptr;
    });
  }

  // A rally is an alliance's: the lord joins his neighbours'.
  void JoinTheNeighbours() {
    // Opens the alliance to free joining and leaves room for exactly one more: with 12 members the
    // limit becomes 13. An alliance that was full or closed would otherwise turn the application
    // down.
    server->Edit([](Player& player) {
      if (const auto ours = Kingdom(player).PlayersUnion()) {
        ours->freeAdd = true;
        ours->maxMember = ours->member + 1;
      }
    });
    const int64_t alliance =
        server->Read([](Player& player) { return Kingdom(player).PlayersUnion()->unionId; });
    // On failure this leaves only the helper, not the test that called it.
    ASSERT_EQ(
        Ask<proto::ApplyJoinResp>(MsgId::ID_APPLY_JOIN, proto::ApplyJoinReq{.unionId = alliance})
            .code,
        RetCode::SUCCESS);
  }

  // The mail groups whose content holds what `holds` looks for, in the order they were filed: a
  // resident's letter or report filed after a long leg does not take the place of what is sought.
  template <class Holds>
  static std::vector<int64_t> Groups(Player& player, Holds holds) {
    // Each outline's content is stored under its own key, so group 7 is read from
    // "mail/content/7". An outline without stored content is skipped.
    std::vector<int64_t> found;
    for (const auto& outline : player.Kept<proto::OutlineMail>("mail/outlines").All()) {
      const auto content =
          player.Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(outline->groupId))
              .One();
      if (content && holds(*content)) found.push_back(outline->groupId);
    }
    return found;
  }
  // A report's kind is told by which of the content's lists is filled, not by the mail's type id.
  static bool HoldsScouting(const proto::GetMailContentResp& content) {
    return !content.scoutReport.empty();
  }
  // Fights come in two forms: battle reports for camps and cities, and hunt reports for monsters.
  // Both count here.
  static bool HoldsFight(const proto::GetMailContentResp& content) {
    return !content.battleReport.empty() || !content.huntReport.empty();
  }
  // The newest group that holds a fight's report, 0 if none does.
  static int64_t NewestFight(Player& player) {
    // Groups keeps the order of filing, so the last entry is the newest.
    const auto found = Groups(player, &HoldsFight);
    return found.empty() ? 0 : found.back();
  }
  static Ptr<proto::GetMailContentResp> Content(Player& player, int64_t group) {
    // A group of 0, which NewestFight gives for no fight, is looked up like any other number, so
    // test the pointer before using it where a fight may be missing.
    return player.Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(group)).One();
  }

  // Both fields are filled by MarchOnAMine and hold nothing useful before it.
  std::string soldierKind;
  int64_t heroId = 0;
};

TEST_F(MarchAnswers, AMarchTakesItsSoldiersAndHeroAndBootsCutAQuarterOfItsTimeLeft) {
  // Counted before the march, on the same first row of soldiers that MarchOnAMine sends from.
  const int owned =
      server->Read([](Player& player) { return player.All<proto::Soldier>()[0]->count; });
  const int64_t id = MarchOnAMine();
  // The row is found by its kind and not by position, so the check does not depend on the order of
  // rows after the march.
  EXPECT_EQ(server->Read([this](Player& player) {
    return player.Find(&proto::Soldier::sid, soldierKind)->count;
  }),
            owned - 100);
  EXPECT_EQ(server->Read([this](Player& player) { return player.Get<proto::Hero>(heroId)->state; }),
            proto::Hero::HeroState::STATE_EXPEDITION);
  // A busy hero cannot march twice.
  EXPECT_NE(Ask(MsgId::ID_MARCH_TROOPS,
                proto::MarchTroopReq{
                    .soldiers = {MakePtr(proto::SoldierData{.sid = soldierKind, .number = 1})},
                    .troopTask = proto::MarchTroopReq::TroopTask::TASK_COLLECT,
                    .heroIds = {heroId}})
                .code,
            RetCode::SUCCESS);

  const auto before = Troop(id);
  // The speed-up request names the player's own goods record, not the table's item id, so the
  // boots are given first and their record id is looked up.
  const int64_t boots = server->Read([](Player& player) {
    player.Give(kSwiftBoots, 1);
    return player.Find(&proto::Goods::gid, kSwiftBoots)->id;
  });
  ASSERT_EQ(Ask(MsgId::ID_SPEED_UP_TROOPS,
                proto::SpeedUpTroopsReq{.troopId = id, .goodsId = boots, .number = 1})
                .code,
            RetCode::SUCCESS);
  const auto after = Troop(id);
  const int now = server->Read([](Player& player) { return player.Now(); });
  // The quarter is rounded down. With 101 seconds left, 101 / 4 gives 25, and the march ends 25
  // seconds earlier, 76 seconds from now.
  EXPECT_EQ(after->endTime, before->endTime - (before->endTime - now) / 4);
}

// Stamina comes back by the hour as the client counts it: what a spend leaves goes on from the part
// of the hour begun, and a full bar starts coming back from the moment it is spent.
TEST_F(MarchAnswers, StaminaSpentKeepsWhatCameBackAndTheHourBegun) {
  // Works out the stamina as the client displays it, from the stored amount and the time since
  // recovery began. The stored number alone does not include what has come back since.
  const auto shown = [this] {
    return server->Read([](Player& player) {
      const auto resource = player.One<proto::UserResource>();
      return OtherBuff::Stamina(PlayerBuffs(player), resource->stamina,
                                resource->staminaRecoverTime);
    });
  };
  const auto [perHour, limit] = server->Read([](Player& player) {
    const PlayerBuffs state(player);
    const auto resource = player.One<proto::UserResource>();
    resource->stamina = 50;
    // A little more than an hour and a half ago.
    resource->staminaRecoverTime = player.Now() - 5500;
    return std::pair{OtherBuff::StaminaRecover(state), OtherBuff::StaminaLimit(state)};
  });
  // These two conditions keep the sums below meaningful: some stamina must return each hour, and
  // two hours of it on top of 50 must not reach the limit.
  ASSERT_GT(perHour, 1);
  ASSERT_LT(50 + 2 * perHour, limit);
  const int before = shown();
  // Recovery is counted in whole points, rounded down. At 10 an hour, 5500 seconds give 55000 /
  // 3600, which is 15, so 65 would be shown.
  EXPECT_EQ(before, 50 + 5500 * perHour / 3600);
  server->Edit(
      [](Player& player) { player.Pay(player.Table<config::ResourceIds>().StaminaId, 10); });
  EXPECT_EQ(shown(), before - 10);
  // A while on, it has come back for all the time since it began to, less what was spent.
  Skip(1750);
  // The time is counted as one stretch of 7250 seconds. At 10 an hour that is 20 points, so 50 +
  // 20 - 10 = 60. Restarting the count at the spend would give 15 and then 4, one point less.
  EXPECT_EQ(shown(), 50 + (5500 + 1750) * perHour / 3600 - 10);

  // The bar has been full for ten hours. None of that idle time may pay for what is spent now, so
  // the result must be exactly 10 below the limit.
  server->Edit([limit](Player& player) {
    const auto resource = player.One<proto::UserResource>();
    resource->stamina = limit;
    resource->staminaRecoverTime = player.Now() - 36000;
    player.Pay(player.Table<config::ResourceIds>().StaminaId, 10);
  });
  EXPECT_EQ(shown(), limit - 10);
  Skip(3600);
  // One hour returns one hour's worth, but no more than was missing: at 12 an hour the 10 spent
  // are back and the limit holds.
  EXPECT_EQ(shown(), std::min(limit, limit - 10 + perHour));
}

TEST_F(MarchAnswers, AGathererStaysUntilItsEndAndComesHomeWithSoldiersHeroAndResources) {
  const int64_t id = MarchOnAMine();
  EndLeg(id);
  // A gatherer that arrives stays at the mine, where a scout or a hunt turns back at once.
  ASSERT_EQ(Troop(id)->state, proto::Troops::TroopState::STATE_STAY);
  // A minute of gathering, so that there is a load to carry home.
  Skip(60);
  // The mine is copied while the troop still stands on it. Its tile and level are compared with
  // the report after the troop has left.
  const auto mine = server->Read([id](Player& player) {
    return MakePtr(*Kingdom(player).At<proto::WorldMine>(player.Get<proto::Troops>(id)->targetXy));
  });
  const int64_t mineId = mine->id;
  // The request to stop names the mine, not the troop.
  ASSERT_EQ(Ask(MsgId::ID_END_COLLECT, proto::EndCollectReq{.mineId = mineId}).code,
            RetCode::SUCCESS);
  EXPECT_EQ(Troop(id)->state, proto::Troops::TroopState::STATE_RETURN);
  // The load must be read on the way home, since the troop's record is gone after the next leg.
  const std::string load = Troop(id)->resource;
  EXPECT_FALSE(load.empty());
  EndLeg(id);
  EXPECT_FALSE(Troop(id));
  EXPECT_EQ(server->Read([this](Player& player) { return player.Get<proto::Hero>(heroId)->state; }),
            proto::Hero::HeroState::STATE_FREE);

  // What it brought home heads the gathering reports, at the mine it left, not at the city.
  const auto report = server->Read([](Player& player) {
    const auto& ids = player.Table<config::ReportIds>();
    for (const auto& group : player.Kept<proto::OutlineMail>("mail/outlines").All()) {
      // Other kinds of mail are passed over, and the first gathering report in the list is the one
      // returned.
      if (group->mailTypeId != ids.CollectReportId) continue;
      const auto content =
          player.Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(group->groupId))
              .One();
      return content->collectReport.front();
    }
    return Ptr<proto::CollectReport>();
  });
  ASSERT_TRUE(report);
  EXPECT_EQ(report->xy, mine->xy);
  EXPECT_EQ(report->resourceLevel, mine->level);
  ASSERT_EQ(report->things.size(), 1u);
  // A troop keeps its load as text, the resource id and the amount joined by a comma. The report's
  // single thing must give the same text.
  EXPECT_EQ(Format("{0},{1}", report->things[0]->tid, report->things[0]->number), load);
}

TEST_F(MarchAnswers, AScoutThatReachesAResidentsCityFilesWhatItSawThere) {
  const auto [target, lordName, reports] = server->Read([](Player& player) {
    Kingdom home(player);
    const int32_t city = player.One<proto::City>()->xy;
    Ptr<proto::WorldCastle> nearest;
    for (const auto& each : home.All<proto::WorldCastle>()) {
      // The player's own city is no target, and neither is a castle whose owner is not among the
      // kingdom's lords, because his name is needed below.
      if (each->uid == player.Uid() || !home.Lord(each->uid)) continue;
      if (!nearest || Distance(each->xy, city) < Distance(nearest->xy, city)) nearest = each;
    }
    // The number of scouting reports before the scout leaves is returned too, as the sample may
    // already hold some.
    return std::tuple{nearest->xy, home.Lord(nearest->uid)->userName,
                      Groups(player, &HoldsScouting).size()};
  });
  ASSERT_EQ(Ask(MsgId::ID_SCOUT, proto::ScoutReq{.targetXy = target, .kingdom = kKingdom}).code,
            RetCode::SUCCESS);
  const int64_t id =
      server->Read([](Player& player) { return player.All<proto::Troops>()[0]->id; });
  EndLeg(id);
  EXPECT_EQ(Troop(id)->state, proto::Troops::TroopState::STATE_RETURN);
  // A resident's letter filed after the report does not hide it.
  server->Edit([](Player& player) { EXPECT_TRUE(player.ActNow("Brenna", "mail")); });

  const auto [groups, scout] = server->Read([](Player& player) {
    const auto scouted = Groups(player, &HoldsScouting);
    // The last group may only be taken from a list that is not empty. Without a scouting report
    // the result is null and the assertion below fails cleanly.
    return std::tuple{scouted.size(), scouted.empty()
                                          ? nullptr
                                          : Content(player, scouted.back())->scoutReport.front()};
  });
  EXPECT_EQ(groups, reports + 1);
  ASSERT_TRUE(scout);
  EXPECT_EQ(scout->xy, target);
  EXPECT_EQ(scout->user->name, lordName);
  EXPECT_TRUE(scout->resource);
}

// A march on the nearest camp or monster: its fight comes to the mail with its replay.
TEST_F(MarchAnswers, AFightAtACampOrWithAMonsterFilesItsReportAndKeepsItsReplay) {
  using Task = proto::MarchTroopReq::TroopTask;
  for (const Task task : {Task::TASK_ATTACK_BARBARIAN, Task::TASK_ATTACK_MONSTER}) {
    SCOPED_TRACE(static_cast<int>(task));
    const bool camp = task == Task::TASK_ATTACK_BARBARIAN;
    const auto [target, sid, sent] = server->Read([camp](Player& player) {
      Kingdom home(player);
      const int32_t city = player.One<proto::City>()->xy;
      int32_t nearest = -1;
      // Keeps the nearest tile seen so far, with -1 for none yet. If nothing qualifies, -1 comes
      // back and the check on the target stops the test.
      const auto consider = [&](int32_t xy) {
        if (nearest < 0 || Distance(xy, city) < Distance(nearest, city)) nearest = xy;
      };
      if (camp) {
        for (const auto& each : home.All<proto::WorldBarbarian>()) consider(each->xy);
      } else {
        // An ordinary beast of the first level, which the lord may hunt and one hunt slays.
        for (const auto& each : home.All<proto::WorldMonster>()) {
          if (each->level == 1 && player.Table<config::Monster>()[each->mid]->IsNormal == 1) {
            consider(each->xy);
          }
        }
      }
      // The largest group of soldiers is sent, up to 5000. The number is returned because the
      // losses are worked out from it later.
      Ptr<proto::Soldier> most;
      for (const auto& each : player.All<proto::Soldier>()) {
        if (!most || each->count > most->count) most = each;
      }
      return std::tuple{nearest, most->sid, std::min(most->count, 5000)};
    });
    ASSERT_GE(target, 0);
    const int64_t id = Send(target, sid, sent, task, kKingdom);
    // The fight takes place as this leg ends, and the troop is on its way home straight after.
    EndLeg(id);
    ASSERT_EQ(Troop(id)->state, proto::Troops::TroopState::STATE_RETURN);
    // A letter filed after the fight makes the newest mail something else, so the report has to be
    // found by what it holds.
    server->Edit([](Player& player) { EXPECT_TRUE(player.ActNow("Brenna", "mail")); });

    const auto [report, won, fallen, kept] = server->Read([&](Player& player) {
      const int64_t group = NewestFight(player);
      const auto content = Content(player, group);
      EXPECT_TRUE(content);
      // Values that cannot match, so the checks below fail instead of a missing content being
      // read.
      if (!content) return std::tuple{-1, false, 0, size_t{0}};
      int32_t xy = -1;
      bool success = false;
      if (camp && !content->battleReport.empty()) {
        const auto& battle = *content->battleReport.front();
        xy = battle.happenXy;
        success = battle.win;
        EXPECT_EQ(battle.mapType, proto::BattleReport::MapType::MAP_TYPE_BARBARIAN);
        EXPECT_GT(battle.defence->barbarianLevel, 0);
        EXPECT_FALSE(battle.defence->monsters.empty());
      }
      if (!camp && !content->huntReport.empty()) {
        const auto& hunt = *content->huntReport.front();
        xy = hunt.xy;
        success = hunt.success;
        EXPECT_FALSE(hunt.playerSoldiers.empty());
      }
      const auto troop = player.Find<proto::Troops>(id);
      // A troop's soldiers are stored as kind and number. Having sent 5000, a text ending in
      // ",4800" means 200 fallen. A text without exactly two parts counts as nobody left, and then
      // all that were sent have fallen.
      int32_t home = 0;
      const auto parts = Split(troop->soldiers, ',');
      if (parts.size() == 2) home = static_cast<int32_t>(ParseInt(parts[1]).value_or(0));
      // The rounds are stored separately from the report, under the same group number.
      return std::tuple{
          xy, success, sent - home,
          player.Kept<proto::RoundBattleResultData>("mail/rounds/" + std::to_string(group))
              .All()
              .size()};
    });
    EXPECT_EQ(report, target);
    EXPECT_GT(kept, 0u);
    // What was beaten leaves the map; what held stays.
    const bool standing = server->Read([&](Player& player) {
      Kingdom home(player);
      return camp ? home.At<proto::WorldBarbarian>(target) != nullptr
                  : home.At<proto::WorldMonster>(target) != nullptr;
    });
    // Victory is read from the report and presence from the map, so this ties two separate records
    // together.
    EXPECT_EQ(standing, !won);
    // The replay plays the rounds that were fought, the attack's soldiers those that marched.
    const int64_t group = server->Read([](Player& player) { return NewestFight(player); });
    const auto replay = Ask<proto::GetRoundBattleDataResp>(
        MsgId::ID_GET_ROUND_BATTLE_DATA, proto::GetRoundBattleDataReq{.groupId = group});
    // Each stored round must reach the client, no more and no fewer.
    ASSERT_EQ(replay.roundBattleResultDatas.size(), kept);
    const auto& attack = *replay.roundBattleResultDatas.front()->attackSide;
    ASSERT_EQ(attack.soldiers.size(), 1u);
    EXPECT_EQ(attack.soldiers[0]->configId, sid);
    EXPECT_EQ(attack.soldiers[0]->original, sent);
    // The losses in the replay must equal those worked out from the troop walking home.
    EXPECT_EQ(attack.soldiers[0]->original - attack.soldiers[0]->survive, fallen);
    // Home again, so that the next march has a queue.
    EndLeg(id);
  }
}

// A beast of the wilds takes several hunts: each takes a share of its health, which the map and its
// window show; a hunt within the combo's time strikes with the combo's bonus, and a repeated attack
// strikes harder; the hunt that takes the last of it slays it and brings its spoils.
TEST_F(MarchAnswers, ABeastOfTheWildsTakesSeveralHuntsWithACombo) {
  const auto [beast, health] = server->Read([](Player& player) {
    Kingdom home(player);
    const int32_t city = player.One<proto::City>()->xy;
    Ptr<proto::WorldMonster> nearest;
    for (const auto& each : home.All<proto::WorldMonster>()) {
      // Only a beast that is not ordinary is wanted, since an ordinary one may fall to a single
      // hunt.
      if (each->level != 1 || player.Table<config::Monster>()[each->mid]->IsNormal == 1) continue;
      if (!nearest || Distance(each->xy, city) < Distance(nearest->xy, city)) nearest = each;
    }
    // The beast is copied for its id and tile, which are still needed after it has left the map.
    // Row 0 of its table belongs to level 1, the level chosen above.
    return std::pair{MakePtr(*nearest),
                     player.Table<config::WorldMonster>()[nearest->mid][0]->Health};
  });
  // One complete hunt, out and home. `boost` goes into the request as the repeated attack's
  // strength.
  const auto hunt = [&](int boost) {
    // The kind of which the most are at home.
    const auto [kind, sent] = server->Read([](Player& player) {
      Ptr<proto::Soldier> most;
      for (const auto& each : player.All<proto::Soldier>()) {
        if (!most || each->count > most->count) most = each;
      }
      return std::pair{most->sid, std::min(most->count, 5000)};
    });
    EXPECT_EQ(Ask(MsgId::ID_MARCH_TROOPS,
                  proto::MarchTroopReq{
                      .targetXy = beast->xy,
                      .kingdom = kKingdom,
                      .soldiers = {MakePtr(proto::SoldierData{.sid = kind, .number = sent})},
                      .troopTask = proto::MarchTroopReq::TroopTask::TASK_ATTACK_MONSTER,
                      .huntDmgBoost = boost})
                  .code,
              RetCode::SUCCESS);
    const int64_t id =
        server->Read([](Player& player) { return player.All<proto::Troops>().back()->id; });
    // The first call brings the troop to the beast, where it fights, and the second brings it
    // home, so its soldiers can be sent again.
    EndLeg(id);
    EndLeg(id);
  };
  // Asks for the monster window afresh each time. The health lost shown there adds up over all
  // hunts so far.
  const auto info = [&] {
    return *Ask<proto::MonsterInfoResp>(MsgId::ID_MONSTER_INFO,
                                        proto::MonsterInfoReq{.monsterId = beast->id})
                .monsterInfo;
  };
  hunt(1);
  const auto first = info();
  // The first hunt must hurt the beast but leave it alive, or there would be nothing for a second
  // to build on.
  ASSERT_GT(first.loseHealth, 0);
  EXPECT_LT(first.loseHealth, health);
  EXPECT_EQ(first.huntTimes, 1);
  // The combo's bonus of one hunt, and twice the repeats, take more.
  hunt(2);
  const auto second = info();
  EXPECT_EQ(second.huntTimes, 2);
  // The window shows a running total, so the second hunt's share is the difference. If the first
  // took 100, the second must take more than 200 and the total must pass 300.
  EXPECT_GT(second.loseHealth - first.loseHealth, 2 * first.loseHealth);
  const auto report = server->Read([](Player& player) {
    const auto outlines = player.Kept<proto::OutlineMail>("mail/outlines").All();
    return player
        .Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(outlines.back()->groupId))
        .One()
        ->huntReport.front();
  });
  EXPECT_EQ(report->batterDamageBoost, 2);
  EXPECT_GT(report->damageBonus, 0);
  // The share of health still left after both hunts: with 1000 health and 350 lost, the report
  // must say 65 percent.
  EXPECT_NEAR(report->monster->leftPercent, 100 * (health - second.loseHealth) / health, 0.01);
  // The number of hunts needed is not fixed, so they go on until the tile holds no monster. The
  // limit of ten keeps the loop finite if the beast does not fall.
  for (int tries = 0; tries < 10 && server->Read([&](Player& player) {
         return Kingdom(player).At<proto::WorldMonster>(beast->xy) != nullptr;
       });
       ++tries) {
    hunt(1);
  }
  EXPECT_FALSE(server->Read([&](Player& player) {
    return Kingdom(player).At<proto::WorldMonster>(beast->xy) != nullptr;
  }));
}

// A combo runs up to the lord's buffed hunt combo count, and strikes with the bonus that the
// monster window shows for it.
TEST_F(MarchAnswers, AHuntsComboRunsToTheBuffedCountWithTheWindowsBonus) {
  const auto beast = server->Read([](Player& player) {
    Kingdom home(player);
    const int32_t city = player.One<proto::City>()->xy;
    Ptr<proto::WorldMonster> nearest;
    for (const auto& each : home.All<proto::WorldMonster>()) {
      // Ordinary beasts are left out, since the combo needs a target that can stand several hunts.
      if (each->level != 1 || player.Table<config::Monster>()[each->mid]->IsNormal == 1) continue;
      if (!nearest || Distance(each->xy, city) < Distance(nearest->xy, city)) nearest = each;
    }
    // One more hunt than the table's count, by the lord's buff.
    player.Ensure(&proto::UserBuff::buffId, player.Table<config::BuffIds>().HuntBatterTimesId)
        ->value = 1;
    return MakePtr(*nearest);
  });
  // One step passes between writing the buff and using it, as in the test of march times.
  Step();
  const auto [kind, sent, most, bonus] = server->Read([](Player& player) {
    Ptr<proto::Soldier> largest;
    for (const auto& each : player.All<proto::Soldier>()) {
      if (!largest || each->count > largest->count) largest = each;
    }
    // The table's count is read without the buff. The expected bonus is taken for that many hunts,
    // which is the combo the test writes before the troop arrives.
    const int times = player.Table<config::Constants>().HuntBatterTimes;
    return std::tuple{largest->sid, std::min(largest->count, 5000), times,
                      MilitaryBuff::HuntComboBonus(PlayerBuffs(player), times)};
  });
  ASSERT_GT(most, 1);
  ASSERT_EQ(Ask(MsgId::ID_MARCH_TROOPS,
                proto::MarchTroopReq{
                    .targetXy = beast->xy,
                    .kingdom = kKingdom,
                    .soldiers = {MakePtr(proto::SoldierData{.sid = kind, .number = sent})},
                    .troopTask = proto::MarchTroopReq::TroopTask::TASK_ATTACK_MONSTER,
                    .huntDmgBoost = 1})
                .code,
            RetCode::SUCCESS);
  const int64_t id =
      server->Read([](Player& player) { return player.All<proto::Troops>().back()->id; });
  // A combo at the table's count, still running as the hunt arrives.
  Skip(static_cast<float>(Troop(id)->endTime - server->Read([](Player& p) { return p.Now(); })) -
       1);
  // Sets the combo directly, which saves sending that many hunts. Both counters are keyed by the
  // beast's id, and the time is written one second before arrival, so the combo is still running
  // when the hunt strikes.
  server->Read([&](Player& player) {
    player.Counter("hunt/combo/" + std::to_string(beast->id)) = most;
    player.Counter("hunt/combo-time/" + std::to_string(beast->id)) = player.Now();
    return 0;
  });
  EndLeg(id);
  const auto info = *Ask<proto::MonsterInfoResp>(MsgId::ID_MONSTER_INFO,
                                                 proto::MonsterInfoReq{.monsterId = beast->id})
                         .monsterInfo;
  // With a table count of 5 the window must show 6, a number that only the extra hunt from the
  // buff allows.
  EXPECT_EQ(info.huntTimes, most + 1);
  const auto report = server->Read([](Player& player) {
    const auto outlines = player.Kept<proto::OutlineMail>("mail/outlines").All();
    return player
        .Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(outlines.back()->groupId))
        .One()
        ->huntReport.front();
  });
  // The bonus was worked out before the hunt from the player's buffs, and the report must carry
  // the same figure.
  EXPECT_FLOAT_EQ(report->damageBonus, bonus);
}

// A beaten monster leaves things of its level's award pack: they come to the lord's goods and
// stand in the hunt's report; a monster that held gives nothing. A beaten ordinary beast raises
// the lord's kill level to its own, and one below it leaves that level where it stands.
TEST_F(MarchAnswers, ABeatenMonsterGivesThingsOfItsAwardPackToTheLordAndTheReport) {
  int kills = 0;
  bool gained = false;
  // Reads the stored level each time, so that it can be compared after each hunt.
  const auto killLevel = [this] {
    return server->Read(
        [](Player& player) { return player.One<proto::UserPersonalData>()->killMonsterLevel; });
  };
  // Starting from 0 makes the rise to 1 after the first victory visible.
  ASSERT_EQ(killLevel(), 0);
  // A victory may bring no things, so the hunts go on until one does, six at most.
  for (int hunt = 0; hunt < 6 && !gained; ++hunt) {
    SCOPED_TRACE(hunt);
    const auto [target, sid, sent, pack] = server->Read([](Player& player) {
      Kingdom home(player);
      const int32_t city = player.One<proto::City>()->xy;
      Ptr<proto::WorldMonster> prey;
      for (const auto& each : home.All<proto::WorldMonster>()) {
        if (each->level != 1 || player.Table<config::Monster>()[each->mid]->IsNormal != 1) {
          continue;
        }
        if (!prey || Distance(each->xy, city) < Distance(prey->xy, city)) prey = each;
      }
      Ptr<proto::Soldier> most;
      for (const auto& each : player.All<proto::Soldier>()) {
        if (!most || each->count > most->count) most = each;
      }
      // The expected things, by id, with the number that each gives. They come from the award pack
      // named in the first row of the prey's table, the row for level 1.
      std::map<std::string, int> pack;
      const auto& row = player.Table<config::WorldMonster>()[prey->mid][0];
      for (const auto& thing : player.Table<config::WorldMonsterAwardPack>()[row->AwardPack]) {
        pack[thing->ThingId] = thing->Number;
      }
      return std::tuple{prey->xy, most->sid, std::min(most->count, 5000), pack};
    });
    ASSERT_FALSE(pack.empty());
    // The lambda takes its own copy of pack, because the name comes from a structured binding. It
    // returns how many of each thing in the pack the lord owns now.
    const auto owned = [&, pack = pack] {
      return server->Read([&pack](Player& player) {
        std::map<std::string, int64_t> held;
        for (const auto& [tid, number] : pack) held[tid] = player.Owned(tid);
        return held;
      });
    };
    const auto before = owned();
    const int64_t id = Send(target, sid, sent);
    EndLeg(id);
    const auto report = server->Read([](Player& player) {
      const auto content = Content(player, NewestFight(player));
      return !content || content->huntReport.empty() ? nullptr : content->huntReport.front();
    });
    ASSERT_NE(report, nullptr);
    // Counted while the troop is still walking home: the spoils are the lord's as soon as the
    // fight is won.
    const auto after = owned();
    std::map<std::string, int64_t> reported;
    for (const auto& thing : report->things) {
      // An unknown thing must stop the test here, as the next line looks it up with at().
      ASSERT_TRUE(pack.contains(thing->tid)) << thing->tid;
      EXPECT_EQ(thing->number, pack.at(thing->tid)) << thing->tid;
      // Added up, since the same thing could be listed more than once.
      reported[thing->tid] += thing->number;
    }
    // Goes through the whole pack and not only the reported things. A thing that was not reported
    // counts as 0, so goods that arrive without standing in the report are caught too.
    for (const auto& [tid, number] : pack) {
      EXPECT_EQ(after.at(tid) - before.at(tid), reported[tid]) << tid;
    }
    if (report->success) {
      ++kills;
      gained = !report->things.empty();
    } else {
      EXPECT_TRUE(report->things.empty());
    }
    // The level follows the beast and not the number of victories: it is 1 after the first and
    // still 1 after the second.
    EXPECT_EQ(killLevel(), kills > 0 ? 1 : 0);
    // Brings the soldiers home before the next hunt chooses the largest group again.
    EndLeg(id);
  }
  EXPECT_GT(kills, 0);
  EXPECT_TRUE(gained);
  // A higher level already reached stays when a lesser beast falls.
  server->Edit([](Player& player) { player.One<proto::UserPersonalData>()->killMonsterLevel = 4; });
  // The outcome of these two hunts does not matter. Won or lost, a level-1 beast must leave the 4
  // as it is.
  for (int hunt = 0; hunt < 2; ++hunt) {
    const auto [target, sid, sent] = server->Read([](Player& player) {
      Kingdom home(player);
      Ptr<proto::WorldMonster> prey;
      for (const auto& each : home.All<proto::WorldMonster>()) {
        // The last match wins, so this is any beast of level 1 and not the nearest.
        if (each->level == 1) prey = each;
      }
      Ptr<proto::Soldier> most;
      for (const auto& each : player.All<proto::Soldier>()) {
        if (!most || each->count > most->count) most = each;
      }
      return std::tuple{prey->xy, most->sid, std::min(most->count, 5000)};
    });
    const int64_t id = Send(target, sid, sent);
    EndLeg(id);
    EndLeg(id);
  }
  EXPECT_EQ(killLevel(), 4);
}

// Soldiers out on the map still count toward the lord's power; only those that die take theirs.
TEST_F(MarchAnswers, TheLordsPowerKeepsTheSoldiersOutOnTheMap) {
  // The total and the soldiers' part are compared as a pair, so a change in either one fails.
  const auto power = [this] {
    return server->Read([](Player& player) {
      const auto record = player.One<proto::UserPower>();
      return std::pair{record->power, record->soldierPower};
    });
  };
  const auto before = power();
  ASSERT_GT(before.second, 0);
  const int64_t id = MarchOnAMine();
  EXPECT_EQ(power(), before) << "on the way";
  EndLeg(id);
  // The check that follows means something only while the gatherers are still at the mine.
  ASSERT_EQ(Troop(id)->state, proto::Troops::TroopState::STATE_STAY);
  EXPECT_EQ(power(), before) << "gathering";
  // A fight's dead are gone from it, while the living still count wherever they are.
  const auto [target, sid] = server->Read([](Player& player) {
    Kingdom home(player);
    Ptr<proto::WorldMonster> prey;
    for (const auto& each : home.All<proto::WorldMonster>()) {
      if (each->level == 1 && player.Table<config::Monster>()[each->mid]->IsNormal == 1) {
        // Distance plays no part here, so the last ordinary beast of level 1 in the list will do.
        prey = each;
      }
    }
    return std::pair{prey->xy, std::string("13000001")};
  });
  const int64_t hunt = Send(target, sid, 3);
  EndLeg(hunt);
  // The troop is read before it reaches home, as its number of living soldiers is what the loss is
  // worked out from.
  const auto troop = Troop(hunt);
  ASSERT_TRUE(troop);
  // The power of one soldier of this kind, from the table. The id is captured by an initialiser
  // because it comes from a structured binding.
  const int row = server->Read(
      [sid = sid](Player& player) { return player.Table<config::Soldier>()[sid]->Power; });
  // Only the dead are taken off. If one of the three fell and each is worth 4, the power drops by
  // 4, although the other two and the gatherers are still away.
  EXPECT_EQ(power().second, before.second - int64_t{3 - troop->soldierNum} * row);
}

// A monster fights with the power of its level: a handful of militia slay a level-1 wolf pack,
// and the same handful fall to a level-20 one, for the beginner and the seasoned lord alike.
TEST_F(MarchAnswers, AMonsterFightsWithThePowerOfItsLevel) {
  constexpr const char* kMilitia = "13000001";
  constexpr const char* kWolfPack = "62011001";
  // One fight: the monster's level, the militia sent against it, and whether they should win.
  struct Case {
    int level;
    int sent;
    bool slain;
  };
  // The second and third cases send the same three militia, so the monster's level alone turns the
  // victory into a defeat.
  for (const Case& each : {Case{1, 20, true}, Case{1, 3, true}, Case{20, 3, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << each.level << ", " << each.sent << " militia");
    const int32_t target = server->Read([&each](Player& player) {
      // Makes sure that at least 100 militia are at home, whether or not the lord already has a
      // row of them. A larger number is left alone.
      if (const auto militia = player.Find(&proto::Soldier::sid, std::string(kMilitia))) {
        militia->count = std::max(militia->count, 100);
      } else {
        player.Add(proto::Soldier{.sid = kMilitia, .count = 100});
      }
      Kingdom home(player);
      const int32_t city = player.One<proto::City>()->xy;
      Ptr<proto::WorldMonster> prey;
      for (const auto& one : home.All<proto::WorldMonster>()) {
        if (!prey || Distance(one->xy, city) < Distance(prey->xy, city)) prey = one;
      }
      // The nearest monster, whatever it was, is turned into a wolf pack of the wanted level, so
      // the test does not depend on what the seed placed there. Lost health is cleared so that the
      // fight starts against a whole one.
      prey->mid = kWolfPack;
      prey->level = each.level;
      prey->loseHealth = 0;
      // The lord has hunted up to the level below, so that the level may be attacked.
      auto& reached = player.One<proto::UserPersonalData>()->killMonsterLevel;
      // For level 20 this raises the level reached to at least 19. The maximum keeps a higher
      // level that the lord already has.
      reached = std::max(reached, each.level - 1);
      return prey->xy;
    });
    const int64_t id = Send(target, kMilitia, each.sent);
    EndLeg(id);
    const auto report = server->Read([](Player& player) {
      const auto content = Content(player, NewestFight(player));
      return !content || content->huntReport.empty() ? nullptr : content->huntReport.front();
    });
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->success, each.slain);
    EXPECT_EQ(report->monster->level, each.level);
    // Brings the survivors home before the next case sends its own.
    EndLeg(id);
  }
}

// In a kingdom that the city has moved to, a hunt's report names that kingdom, and a fight at a
// resident's city there is filed like one at home.
TEST_F(MarchAnswers, FightsInTheKingdomTheCityMovedToAreFiledThere) {
  const std::string far = kFarKingdom;
  // Out of the kingdom clash, which has ended, the city immigrates there.
  server->Edit([](Player& player) {
    player.Give(player.Table<config::GoodsIds>().KingdomTeleportId, 1);
    for (const auto& event : player.All<proto::CommonEvent>()) {
      // Only the clash is ended. The lord's other events keep their state.
      if (event->eid == player.Table<config::EventIds>().OneOnOneClashId) {
        event->state = proto::CommonEvent::EventState::STATE_END;
      }
    }
  });
  // The transfer uses the one teleport item given above and names both the new kingdom and the
  // tile for the city.
  ASSERT_EQ(Ask(MsgId::ID_TRANSFER,
                proto::TransferReq{.gid = server->Read([](Player& player) {
                                     return player.Table<config::GoodsIds>().KingdomTeleportId;
                                   }),
                                   .kingdom = far,
                                   .targetXy = Xy(500, 500)})
                .code,
            RetCode::SUCCESS);
  using Task = proto::MarchTroopReq::TroopTask;
  for (const Task task : {Task::TASK_ATTACK_MONSTER, Task::TASK_ATTACK_CITY}) {
    SCOPED_TRACE(static_cast<int>(task));
    const bool hunt = task == Task::TASK_ATTACK_MONSTER;
    const auto [target, sid, sent] = server->Read([hunt](Player& player) {
      // Opens the kingdom in which the city now stands, where Kingdom(player) in the other tests
      // opens the home one. Targets and distances then belong to the same map.
      auto there = Kingdom::OfCity(player);
      const int32_t city = player.One<proto::City>()->xy;
      int32_t nearest = -1;
      const auto consider = [&](int32_t xy) {
        if (nearest < 0 || Distance(xy, city) < Distance(nearest, city)) nearest = xy;
      };
      if (hunt) {
        for (const auto& each : there.All<proto::WorldMonster>()) {
          if (each->level == 1) consider(each->xy);
        }
      } else {
        for (const auto& each : there.All<proto::WorldCastle>()) {
          // Only cities with a resident lord qualify, and not the player's own, which also stands
          // on this map.
          if (each->uid != player.Uid() && there.Lord(each->uid)) consider(each->xy);
        }
      }
      Ptr<proto::Soldier> most;
      for (const auto& each : player.All<proto::Soldier>()) {
        if (!most || each->count > most->count) most = each;
      }
      return std::tuple{nearest, most->sid, std::min(most->count, 5000)};
    });
    ASSERT_GE(target, 0);
    // The fights on file before the march, so that a report from the sample is not taken for the
    // new one.
    const size_t filed =
        server->Read([](Player& player) { return Groups(player, &HoldsFight).size(); });
    const int64_t id = Send(target, sid, sent, task, far);
    EndLeg(id);
    const auto [groups, kingdom, xy] = server->Read([&](Player& player) {
      const auto fights = Groups(player, &HoldsFight);
      // Without a fight there is no last group to open, so values are returned that the checks
      // below refuse.
      if (fights.empty()) return std::tuple{fights.size(), std::string(), -1};
      const auto content = Content(player, fights.back());
      std::string where;
      int32_t at = -1;
      // The two kinds of report keep their place in different fields, a hunt in kingdom and xy, a
      // battle in happenKingdom and happenXy. Both are brought into one form here.
      if (hunt && !content->huntReport.empty()) {
        where = content->huntReport.front()->kingdom;
        at = content->huntReport.front()->xy;
      }
      if (!hunt && !content->battleReport.empty()) {
        where = content->battleReport.front()->happenKingdom;
        at = content->battleReport.front()->happenXy;
      }
      return std::tuple{fights.size(), where, at};
    });
    // Asks for more than before and not for exactly one more, which leaves room for another fight
    // filed during the march.
    EXPECT_GT(groups, filed);
    EXPECT_EQ(kingdom, far);
    EXPECT_EQ(xy, target);
    EndLeg(id);
  }
}

// A rally fights with every troop that joined it: the ally's soldiers stand in the battle, its
// report and its replay, each troop brings home its own share of the survivors, and the beaten
// camp's box of barbarian goods goes into the player's store.
TEST_F(MarchAnswers, ARallyFightsWithEveryTroopThatJoinedItAndTheCampsLootComesHome) {
  // Must come first, because the rally below needs allies who can join it.
  JoinTheNeighbours();
  const auto [camp, level, sid, sent, boxes] = server->Read([](Player& player) {
    Kingdom home(player);
    const int32_t city = player.One<proto::City>()->xy;
    Ptr<proto::WorldBarbarian> nearest;
    for (const auto& each : home.All<proto::WorldBarbarian>()) {
      if (!nearest || Distance(each->xy, city) < Distance(nearest->xy, city)) nearest = each;
    }
    Ptr<proto::Soldier> most;
    for (const auto& each : player.All<proto::Soldier>()) {
      if (!most || each->count > most->count) most = each;
    }
    // Returns the camp's level and the number of boxes in store as well. Both are the measure for
    // the loot at the end.
    return std::tuple{nearest->xy, nearest->level, most->sid, std::min(most->count, 4000),
                      player.All<proto::BarbarianGoods>().size()};
  });
  ASSERT_EQ(Ask(MsgId::ID_MARCH_TROOPS,
                proto::MarchTroopReq{
                    .targetXy = camp,
                    .kingdom = kKingdom,
                    .soldiers = {MakePtr(proto::SoldierData{.sid = sid, .number = sent})},
                    .rallyTimeId = "rally5",
                    .troopTask = proto::MarchTroopReq::TroopTask::TASK_RALLY})
                .code,
            RetCode::SUCCESS);
  const int64_t id =
      server->Read([](Player& player) { return player.All<proto::Troops>().back()->id; });
  Skip(10);  // an ally joins
  // The troops of a rally are kept under its id. The first that is not the player's is the ally's,
  // and its soldiers are read now, before any have fallen.
  const auto [allyUid, allySoldiers] = server->Read([](Player& player) {
    const auto rally = player.All<proto::RallyTask>().front();
    for (const auto& troop :
         player.Kept<proto::TroopsData>("rally/" + std::to_string(rally->id)).All()) {
      if (troop->uid != player.Uid()) return std::pair{troop->uid, std::string(troop->soldiers)};
    }
    // A uid of 0 means that nobody joined, which the next assertion turns into a failure.
    return std::pair{int64_t{0}, std::string()};
  });
  ASSERT_NE(allyUid, 0);
  const auto parts = Split(allySoldiers, ',');
  // Two parts mean that the ally brought a single kind, which the checks on his one soldier row
  // rely on.
  ASSERT_EQ(parts.size(), 2u);
  const std::string allyKind(parts[0]);
  const auto allyCount = static_cast<int32_t>(ParseInt(parts[1]).value_or(0));
  // The gathering, then the march on the camp.
  for (int leg = 0; leg < 2; ++leg) {
    EndLeg(id);
  }
  // Both legs are over, so the fight has been fought and the troop still has a record to read.
  ASSERT_EQ(Troop(id)->state, proto::Troops::TroopState::STATE_RETURN);

  const auto [report, home, group] = server->Read([&](Player& player) {
    const int64_t group = NewestFight(player);
    const auto content = Content(player, group);
    // The soldiers in the player's troop as it walks home, to be compared with his own row of the
    // report.
    return std::tuple{content->battleReport.front(), player.Get<proto::Troops>(id)->soldiers,
                      group};
  });
  // Exactly the player and one ally. The player's row comes first, here as well as when he is only
  // a guest in the rally.
  ASSERT_EQ(report->attack->players.size(), 2u);
  const auto& mine = *report->attack->players[0];
  const auto& ally = *report->attack->players[1];
  EXPECT_TRUE(mine.isCommander);
  EXPECT_EQ(ally.uid, allyUid);
  ASSERT_EQ(ally.playerSoldiers.size(), 1u);
  EXPECT_EQ(ally.playerSoldiers[0]->original, allyCount);
  ASSERT_EQ(mine.playerSoldiers.size(), 1u);
  EXPECT_EQ(mine.playerSoldiers[0]->original, sent);
  // The player's troop carries his own survivors only. Had it taken the ally's too, the number
  // would be larger than in his row of the report.
  EXPECT_EQ(home, Format("{0},{1}", sid, mine.playerSoldiers[0]->survive));

  const auto replay = Ask<proto::GetRoundBattleDataResp>(
      MsgId::ID_GET_ROUND_BATTLE_DATA, proto::GetRoundBattleDataReq{.groupId = group});
  ASSERT_FALSE(replay.roundBattleResultDatas.empty());
  const auto& attack = *replay.roundBattleResultDatas.front()->attackSide;
  // The order of the two uids does not matter, only that both lords and nobody else are named.
  EXPECT_THAT(attack.uids, testing::UnorderedElementsAre(
                               server->Read([](Player& p) { return p.Uid(); }), allyUid));
  // The sums are compared because rows are by kind, not by lord. If the player sends 4000 and the
  // ally 1000 of the same kind, there is one row of 5000; with different kinds there are two rows,
  // and the sum is the same.
  int64_t fielded = 0, survived = 0;
  for (const auto& row : attack.soldiers) {
    fielded += row->original;
    survived += row->survive;
  }
  EXPECT_EQ(fielded, int64_t{sent} + allyCount);
  EXPECT_EQ(survived, int64_t{mine.playerSoldiers[0]->survive} + ally.playerSoldiers[0]->survive);
  if (sid == allyKind) EXPECT_EQ(attack.soldiers.size(), 1u);  // a row a kind

  // The loot exists only after a victory, so a defeat has to end the test here.
  ASSERT_TRUE(report->win);
  ASSERT_EQ(report->things.size(), 1u);
  EXPECT_TRUE(report->barbarianGoodsFullUids.empty());
  const auto [boxesNow, boxLevel] = server->Read([&](Player& player) {
    // The report names the box by its table id. An id that the table does not know gives level -1,
    // which fails the lower bound below.
    const auto row = player.Table<config::BarbarianGoods>().Find(report->things[0]->tid);
    return std::pair{player.All<proto::BarbarianGoods>().size(), row ? row->Level : -1};
  });
  EXPECT_EQ(boxesNow, boxes + 1);
  EXPECT_GE(boxLevel, 1);
  EXPECT_LE(boxLevel, level);
}

// The lord's troop in an ally's rally fights beside the leader's, under him.
TEST_F(MarchAnswers, ATroopInAnAllysRallyFightsBesideTheLeader) {
  JoinTheNeighbours();
  const auto [leader, rally, sid] = server->Read([](Player& player) {
    int64_t uid = 0, id = 0;
    for (const auto& lord : Kingdom(player).Members(Kingdom(player).PlayersUnion()->unionId)) {
      // Not every member can start a rally at once, so they are tried in turn. Testing id first
      // means that ActNow is no longer called once one has succeeded, and a second rally is not
      // begun.
      if (id == 0 && player.ActNow(lord->userName, "alliance-rally")) {
        uid = lord->uid;
        id = player.All<proto::RallyTask>().back()->id;
      }
    }
    return std::tuple{uid, id, player.All<proto::Soldier>()[0]->sid};
  });
  ASSERT_NE(rally, 0);
  ASSERT_EQ(Ask(MsgId::ID_JOIN_RALLY, proto::JoinRallyReq{.rallyId = rally,
                                                          .soldiers = {MakePtr(proto::SoldierData{
                                                              .sid = sid, .number = 1000})}})
                .code,
            RetCode::SUCCESS);
  const int64_t id =
      server->Read([](Player& player) { return player.All<proto::Troops>().back()->id; });
  // To the leader's city, the wait there, and the march on the camp.
  for (int leg = 0; leg < 3 && Troop(id)->state != proto::Troops::TroopState::STATE_RETURN; ++leg) {
    EndLeg(id);
  }
  ASSERT_EQ(Troop(id)->state, proto::Troops::TroopState::STATE_RETURN);
  const auto report = server->Read([](Player& player) {
    const auto content = Content(player, NewestFight(player));
    return !content || content->battleReport.empty() ? nullptr : content->battleReport.front();
  });
  ASSERT_TRUE(report);
  // The attack is filed under the ally who leads it, even though it stands in the player's own
  // mail.
  EXPECT_EQ(report->attack->user->uid, leader);
  ASSERT_EQ(report->attack->players.size(), 2u);
  // The player's troop is listed first here too, so the place in the list does not tell who
  // commands.
  EXPECT_FALSE(report->attack->players[0]->isCommander);
  EXPECT_EQ(report->attack->players[1]->uid, leader);
  EXPECT_TRUE(report->attack->players[1]->isCommander);
}

// A rival's rally on an ally's city gathers for the longest time that a rally may choose, and then
// is gone from the allies to defend.
TEST_F(MarchAnswers, ARivalsRallyOnAnAllyGathersForAnHour) {
  JoinTheNeighbours();
  ASSERT_TRUE(server->Read([](Player& player) { return player.ActNow("Maelis", "assault"); }));
  // Counts the attacks on allies that the player could help to defend.
  const auto tasks = [&] {
    return server->Read([](Player& player) { return player.All<proto::ReinforceTask>().size(); });
  };
  ASSERT_EQ(tasks(), 1u);
  // The two steps place the end of the gathering between 59 and 61 minutes: the task is still
  // there after the first and gone after the second.
  Skip(59 * kMinute);
  EXPECT_EQ(tasks(), 1u);
  Skip(2 * kMinute);
  EXPECT_EQ(tasks(), 0u);
}

// Each leg takes the time that the client shows before it is sent, out and home: a scout's by its
// rate, a march by its soldiers' speed, its hero and the lord's march boosts.
TEST_F(MarchAnswers, LegsTakeTheTimeThatTheClientShows) {
  using Task = proto::MarchTroopReq::TroopTask;
  server->Edit([](Player& player) {
    player.Ensure(&proto::UserBuff::buffId, player.Table<config::BuffIds>().MarchSpeedRateId)
        ->value = 30;
  });
  Step();
  // Each task is paired with the kind of thing it goes to, because the client's distance is worked
  // out by that kind.
  const struct {
    Task task;
    MAP_TYPE kind;
  } cases[] = {{Task::TASK_SCOUT, MAP_TYPE::CASTLE},
               {Task::TASK_COLLECT, MAP_TYPE::MINE},
               {Task::TASK_ATTACK_MONSTER, MAP_TYPE::MONSTER}};
  for (const auto& each : cases) {
    SCOPED_TRACE(static_cast<int>(each.task));
    const auto [target, sid, hero] = server->Read([&](Player& player) {
      Kingdom home(player);
      const int32_t city = player.One<proto::City>()->xy;
      int32_t nearest = -1;
      const auto consider = [&](int32_t xy) {
        if (nearest < 0 || Distance(xy, city) < Distance(nearest, city)) nearest = xy;
      };
      // A scout may go to any city but the player's own, gatherers only to a mine that is not in
      // use, and hunters to a beast of level 1.
      if (each.kind == MAP_TYPE::CASTLE) {
        for (const auto& castle : home.All<proto::WorldCastle>()) {
          if (castle->uid != player.Uid()) consider(castle->xy);
        }
      } else if (each.kind == MAP_TYPE::MINE) {
        for (const auto& mine : home.All<proto::WorldMine>()) {
          if (mine->collectingUid == 0) consider(mine->xy);
        }
      } else {
        for (const auto& monster : home.All<proto::WorldMonster>()) {
          if (monster->level == 1) consider(monster->xy);
        }
      }
      int64_t free = 0;
      for (const auto& one : player.All<proto::Hero>()) {
        // The first hero who is at home. Testing the state matters because a hero who is out
        // cannot march.
        if (free == 0 && one->state == proto::Hero::HeroState::STATE_FREE) free = one->id;
      }
      return std::tuple{nearest, player.All<proto::Soldier>()[0]->sid, free};
    });
    ASSERT_GE(target, 0);
    const bool scout = each.task == Task::TASK_SCOUT;
    // A scout goes without soldiers or heroes. A march is written as the kind and ",100", the text
    // form in which a troop keeps its soldiers.
    const std::string soldiers = scout ? "" : sid + ",100";
    const std::vector<int64_t> heroes = scout ? std::vector<int64_t>{} : std::vector{hero};
    // The expected time comes from the client's own rules and the client's copy of the city, not
    // from the sandbox's records. The cast requires both task enums to use the same numbers.
    const int shown = TroopsCommon::CalcTroopsMarchTime(
        heroes, static_cast<TroopsCommon::Task>(each.task),
        TroopsCommon::CalcMarchingDistance(each.kind, Data::City()->xy, target), soldiers);
    ASSERT_GT(shown, 0);
    if (scout) {
      ASSERT_EQ(Ask(MsgId::ID_SCOUT, proto::ScoutReq{.targetXy = target, .kingdom = kKingdom}).code,
                RetCode::SUCCESS);
    } else {
      ASSERT_EQ(Ask(MsgId::ID_MARCH_TROOPS,
                    proto::MarchTroopReq{
                        .targetXy = target,
                        .kingdom = kKingdom,
                        .soldiers = {MakePtr(proto::SoldierData{.sid = sid, .number = 100})},
                        .troopTask = each.task,
                        .heroIds = heroes})
                    .code,
                RetCode::SUCCESS);
    }
    const int64_t id =
        server->Read([](Player& player) { return player.All<proto::Troops>().back()->id; });
    const auto out = Troop(id);
    // The leg's length is taken from the troop's own start and end, so time that has already
    // passed does not change it.
    EXPECT_EQ(out->endTime - out->startTime, shown);
    EndLeg(id);
    // Of the three only a gatherer stays at its target, and its stay must run out before it turns
    // back.
    if (Troop(id)->state == proto::Troops::TroopState::STATE_STAY) EndLeg(id);
    const auto back = Troop(id);
    ASSERT_EQ(back->state, proto::Troops::TroopState::STATE_RETURN);
    // Worked out again for the way home, with the soldiers that are left after the fight and not
    // with the 100 sent.
    const int home = TroopsCommon::CalcTroopsMarchTime(
        heroes, static_cast<TroopsCommon::Task>(each.task),
        TroopsCommon::CalcMarchingDistance(each.kind, Data::City()->xy, target), back->soldiers);
    EXPECT_EQ(back->endTime - back->startTime, home);
    // Brings hero and soldiers home, so that the next case finds them free.
    EndLeg(id);
  }
}

// The lord has as many march queues as his noble rank gives, as the client counts them: marches
// go until they are all out, and the next is refused as a full queue.
TEST_F(MarchAnswers, MarchesGoUntilTheNobleRanksQueuesAreAllOut) {
  const auto [queues, sid] = server->Read([](Player& player) {
    // The lord's rank selects a row of the nobility table, and that row gives the number of
    // marches he may have out.
    const auto rank = player.Table<config::Nobility>()[player.One<proto::User>()->nobility];
    return std::pair{rank->MarchNumber, player.All<proto::Soldier>()[0]->sid};
  });
  ASSERT_GT(queues, 2);
  // Ten soldiers each time to the same tile near the city. The code is returned unchecked, because
  // the last call is expected to fail.
  const auto march = [&, sid] {
    return Ask(MsgId::ID_MARCH_TROOPS,
               proto::MarchTroopReq{
                   .targetXy = server->Read([](Player& p) { return p.One<proto::City>()->xy + 3; }),
                   .kingdom = kKingdom,
                   .soldiers = {MakePtr(proto::SoldierData{.sid = sid, .number = 10})},
                   .troopTask = proto::MarchTroopReq::TroopTask::TASK_OCCUPY_BLANK})
        .code;
  };
  // No time is skipped between the requests, so the earlier marches stay out. With four queues,
  // marches 1 to 4 succeed and the fifth must be refused with this one code and not with some
  // other failure.
  for (int i = 0; i < queues; ++i) EXPECT_EQ(march(), RetCode::SUCCESS) << "march " << i + 1;
  EXPECT_EQ(march(), RetCode::TROOPS_QUEUE_FULL);
}

}  // namespace
}  // namespace torvane::sandbox
