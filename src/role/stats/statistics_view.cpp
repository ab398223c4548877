/*
 * Fills one window with either a lord's lifetime figures or the own lord's buffs, as a list of
 * folding category blocks sorted by numeric id. BeforeData picks the mode from the view's
 * arguments; the statistics path first stores its figures in one shared map, and the row renderers
 * look them up there whenever a block is drawn. The buff path works out each value as its row is
 * drawn, from buff sums or from building levels and rule functions. Where the prison is at its top
 * level, a server reply later adds the prisoners' attack bonus to rows already on show.
 */
#include "role/stats/statistics_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/lord.h"
#include "core/locale.h"
#include "core/text_keys.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/common_buff.h"
#include "data/buffs/military_buff.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/lord.h"
#include "proto/user_records.h"
#include "role/param_keys.h"
#include "rules/building_common.h"
#include "rules/role_common.h"
#include "ui/connection.h"
#include "ui/param_keys.h"

namespace torvane::role {
namespace {

// ExtendSet multiplies this by the row count instead of measuring the list, so an open block with
// four rows is 120 taller than its header.
constexpr float kRowHeight = 30;

// Held through Inst rather than in the view, because the renderers run inside the blocks, which
// have no pointer to the view and reach the figures through the static Values().
struct StatisticsValues {
  std::map<std::string, double> values;
};

// The level of the first building of a kind, or 0 without one.
int FirstLevel(const std::string& bid) {
  // The 0 also serves as a guard: callers turn a level into a table row by subtracting one, so
  // they must test for 0 before they look anything up.
  const auto buildings = Data::GetBuildingsByBid(bid);
  return buildings.empty() ? 0 : buildings.front()->level;
}

std::vector<std::string> SortedIds(std::vector<std::string> ids) {
  // Compares the ids as numbers, so "9" comes before "10", which text order would reverse. An id
  // that doesn't parse counts as 0, and equal keys keep the order they came in.
  std::ranges::stable_sort(ids, {},
                           [](const std::string& id) { return ParseLong(id).value_or(0); });
  return ids;
}

}  // namespace

// The reference is to the shared map itself, so its contents change with the next
// InitStatisticsUI.
const std::map<std::string, double>& StatisticsView::Values() {
  return Inst<StatisticsValues>().values;
}

// The keys are the configured statistic ids, the same ones that a row's StatisticsId is looked up
// by. A figure left out here doesn't fail; its row is written as 0.
std::map<std::string, double> StatisticsView::InitStatUserData(const proto::UserDataStatistics& s,
                                                               bool own) {
  const auto& ids = Config::UserDataStatisticsIds();
  std::map<std::string, double> values = {
      {ids.TroopsKilledId, static_cast<double>(s.troopsKilled)},
      {ids.WinId, s.win},
      {ids.LoseId, s.lose},
      {ids.WinRateId, s.winRate},
      {ids.TroopsLostId, static_cast<double>(s.troopsLost)},
      {ids.EnemyWoundedId, static_cast<double>(s.enemyWounded)},
      {ids.TroopsHealedId, static_cast<double>(s.troopsHealed)},
      {ids.EnemyRoleCapturedId, s.enemyRoleCaptured},
      {ids.EnemyRoleKilledId, s.enemyRoleKilled},
      {ids.RoleCapturedId, s.roleCaptured},
      {ids.RoleKilledId, s.roleKilled},
      {ids.RewardCollectedId, static_cast<double>(s.rewardCollected)},
      {ids.FoodSentId, static_cast<double>(s.foodSent)},
      {ids.WoodSentId, static_cast<double>(s.woodSent)},
      {ids.RockSentId, static_cast<double>(s.rockSent)},
      {ids.IronSentId, static_cast<double>(s.ironSent)},
      {ids.CrystalSentId, static_cast<double>(s.crystalSent)},
      {ids.FoodPlunderedId, static_cast<double>(s.foodPlundered)},
      {ids.WoodPlunderedId, static_cast<double>(s.woodPlundered)},
      {ids.RockPlunderedId, static_cast<double>(s.rockPlundered)},
      {ids.IronPlunderedId, static_cast<double>(s.ironPlundered)},
      {ids.CrystalPlunderedId, static_cast<double>(s.crystalPlundered)},
      {ids.HelpSentId, s.helpSent},
      {ids.ColosseumBestRankId, s.colosseumBestRank},
      {ids.ColosseumWinId, s.colosseumWin},
  };
  // The power figures come from the own user's data and not from the record passed in, so they
  // must not be added to another lord's map.
  if (own) {
    const auto power = Data::UserPower();
    values[ids.BuildPowerId] = power->buildingPower;
    values[ids.TechnologyPowerId] = power->technicPower;
    values[ids.TaskPowerId] = power->taskPower;
    values[ids.HeroPowerId] = power->heroPower;
    values[ids.SoldierPowerId] = static_cast<double>(power->soldierPower);
    values[ids.DragonPowerId] = power->dragonPower;
    values[ids.RolePowerId] = power->rolePower;
  }
  return values;
}

void StatisticsView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string type = Read(kType, "");
    Ptr<proto::UserDataStatistics> other = Read(kOtherUserDataStatistics, nullptr);
  };
  const auto args = ReadArgs<Args>();
  // Only "BuffInfo" is told apart. Any other type, the empty default included, shows statistics,
  // and whose they are depends on the next argument alone.
  if (args.type == "BuffInfo") {
    UI->titleTxt.SetText(LocaleText(LocaleKey::MainRole_buffStat));
    InitBuffUI();
    // Comes after InitBuffUI because the reply is applied to the blocks which that call puts in
    // the list.
    AtkBuffInPrison();
    return;
  }
  UI->titleTxt.SetText(LocaleText(LocaleKey::MainRole_statistics));
  if (args.other) return InitStatisticsUI(*args.other, false);
  InitStatisticsUI(*Data::UserDataStatistics(), true);
}

void StatisticsView::InitStatisticsUI(const proto::UserDataStatistics& figures, bool own) {
  // Must happen before the list is shown, since drawing a row reads Values() and would otherwise
  // find the figures of the lord viewed before.
  Inst<StatisticsValues>().values = InitStatUserData(figures, own);
  std::vector<std::string> ids;
  for (const auto& category : Config::UserDataStatisticsCategoryHash()) {
    // Personal categories are dropped for another lord, whose map has no power figures.
    if (category->IsPersonal == 0 || own) ids.push_back(category->Id);
  }
  UI->statisticsList.Show<UIStaDetails>(
      this, SortedIds(ids), [](UIStaDetails& block, const std::string& id) {
        block.InitDataStatistics(Config::UserDataStatisticsCategoryHash()[id]->Title,
                                 Config::UserDataStatisticsHashList()[id].Array);
      });
}

void StatisticsView::InitBuffUI() {
  std::vector<std::string> ids;
  for (const auto& category : Config::UserBuffCategoryHash()) ids.push_back(category->Id);
  UI->statisticsList.Show<UIStaDetails>(
      this, SortedIds(ids), [](UIStaDetails& block, const std::string& id) {
        const auto category = Config::UserBuffCategoryHash()[id];
        block.InitDataBuff(category->Title, category->IsShowRoleBuff == 1,
                           Config::UserBuffStatisticsHashList()[id].Array);
      });
}

void StatisticsView::AtkBuffInPrison() {
  const std::string& prison = Config::BuildingIds().PrisonId;
  const int level = FirstLevel(prison);
  // The upgrade table has a row per level, so its size is the top level: with 30 rows, only a
  // level 30 prison sends the request. The test for 0 is still needed, as a missing prison would
  // equal the size of an empty table.
  if (level == 0 || level != static_cast<int>(Config::PrisonUpgradeList().size())) return;
  HandleProcess<proto::GetPrisonerATKRateResp>(
      MsgId::ID_GET_PRISONER_ATK_RATE, proto::GetPrisonerATKRateReq{},
      [this](const proto::GetPrisonerATKRateResp& reply) {
        for (auto* block : UI->statisticsList.Rows<UIStaDetails>()) {
          block->checkAtkBuffSinceAltarBuild(reply.attackValue);
        }
      });
}

// A block.

void UIStaDetails::InitDataStatistics(const std::string& title,
                                      config::Rows<config::UserDataStatistics> rows) {
  leaderBuffName.SetVisible(false);
  oriItemCount = static_cast<int>(rows.size());
  categoryTxt.SetText(title);
  // The rows are captured by value because the renderer outlives this call: it runs again each
  // time the block is unfolded.
  detailList.SetRenderer<UIDetail>(this, [rows](int index, UIDetail& line) {
    const auto& row = *rows[index];
    line.leaderbuffValueTxt.SetVisible(false);
    line.buffName.SetText(row.Title);
    const auto& values = StatisticsView::Values();
    const auto found = values.find(row.StatisticsId);
    line.buffValue.SetText(
        RoleCommon::StatisticValue(row.Type, found != values.end() ? found->second : 0));
  });
  extendState.Select("Extend");
  ExtendSet();
  Handle();
}

void UIStaDetails::InitDataBuff(const std::string& title, bool showRoleBuff,
                                config::Rows<config::UserBuffStatistics> rows) {
  oriItemCount = static_cast<int>(rows.size());
  showRoleBuff_ = showRoleBuff;
  leaderBuffName.SetVisible(showRoleBuff);
  categoryTxt.SetText(title);
  // With the role buff column on, the row shows two numbers, one with the leader's share and one
  // without. With it off, the single number already includes that share.
  detailList.SetRenderer<UIDetail>(this, [this, rows](int index, UIDetail& line) {
    const auto& row = *rows[index];
    line._buffId = row.Buff;
    const ValueType v = GetBuffValue(row);
    const auto leader = Data::UserLeaderBuffByBuffId(row.Buff);
    const bool free =
        Data::UserRole()->leaderState == proto::UserRole::LeaderState::LEADER_STATE_NORMAL;
    // The leader's share counts only while the leader's state is normal. A base of 10 with a
    // leader buff of 5 gives 15 then, and 10 in any other state.
    const float withLeader = leader && free ? v.value + leader->value : v.value;
    line.leaderbuffValueTxt.SetVisible(showRoleBuff_);
    if (showRoleBuff_) {
      line.leaderbuffValueTxt.SetText(RoleCommon::Value(v.type, withLeader));
      line.buffValue.SetText(RoleCommon::Value(v.type, v.value));
    } else {
      line.buffValue.SetText(RoleCommon::Value(v.type, withLeader));
    }
    // The plain number without the leader's share is kept beside its type, so that
    // checkAtkBuffSinceAltarBuild can add to it and format again rather than parse the shown text.
    line._value = v.value;
    line._type = v.type;
    line.buffName.SetText(row.Title);
  });
  ExtendSet();
  Handle();
}

// Folding sets the list to no items and shrinks the block to its header. oriItemCount keeps the
// full count meanwhile, so it has to be set before the first call, and unfolding can restore the
// rows from it.
void UIStaDetails::ExtendSet() {
  extendState.Select(isExtend ? "Extend" : "None");
  detailList.SetNumItems(isExtend ? oriItemCount : 0);
  SetSize({Width(), clickArea.Height() + (isExtend ? kRowHeight * oriItemCount : 0)});
}

void UIStaDetails::Handle() {
  clickArea.onClick.Set(this, [this] {
    isExtend = !isExtend;
    ExtendSet();
  });
}

// Finds the row by the buff id that the renderer stored on it. The bonus is added to _value
// without changing _value, so a second call starts from the same base: 20 with an attack of 5
// gives 25 each time, not 30.
void UIStaDetails::checkAtkBuffSinceAltarBuild(float attack) {
  const std::string& armyAttack = Config::BuffIds().ArmyATKRateId;
  for (auto* line : detailList.Rows<UIDetail>()) {
    if (line->_buffId != armyAttack) continue;
    line->buffValue.SetText(RoleCommon::Value(line->_type, line->_value + attack));
    if (const auto leader = Data::UserLeaderBuffByBuffId(armyAttack)) {
      line->leaderbuffValueTxt.SetText(
          RoleCommon::Value(line->_type, line->_value + attack + leader->value));
    }
    return;
  }
}

ValueType UIStaDetails::GetBuffValue(const config::UserBuffStatistics& row) {
  // Rows not marked as buffs, such as capacities and limits, have no buff sum to read and are
  // worked out from their id.
  if (row.IsBuff != 1) return GetValueByNonBuff(row.Buff);
  ValueType v{.type = Config::UserBuffHash()[row.Buff]->Type};
  // The leader is left out of the sum because the renderer adds that share itself; including it
  // here would count it twice.
  const auto sums = CommonBuff::BuffValueWhenShow("", /*withLeader=*/false, {row.Buff});
  // The sums carry a percentage and a flat amount side by side, and the type decides which one
  // belongs to this row.
  v.value = v.type == "percentBuff" || v.type == "percentDeBuff" ? sums.percent : sums.value;
  return v;
}

// Tries the known ids one after another and returns at the first match. An id that matches none
// gives 0 with an empty type, as does a missing warehouse, wall or rally building.
ValueType UIStaDetails::GetValueByNonBuff(const std::string& id) {
  const auto& ids = Config::UserBuffStatisticsIds();
  const auto& buildings = Config::BuildingIds();
  // Table rows start at index 0 and levels at 1, so level 1 reads row 0. Level 0 would ask for row
  // -1, hence the checks before the calls below.
  const auto at = [](const auto& table, int level) { return table[int64_t{level} - 1]; };
  const int warehouse = FirstLevel(buildings.WarehouseId);
  const int wall = FirstLevel(buildings.WallId);
  const int embassy = FirstLevel(buildings.EmbassyId);
  const int mass = FirstLevel(buildings.MassId);
  // The results are returned in braces, where C++ rejects an implicit narrowing from an integer to
  // float, so the conversion has to be explicit.
  const auto f = [](auto number) { return static_cast<float>(number); };
  if (id == ids.WarehouseCapacityId) {
    if (warehouse == 0) return {};
    return {f(BuildingBuff::WarehouseCapacity(
        at(Config::WarehouseUpgradeList(), warehouse)->ProtectionStorage))};
  }
  if (id == ids.WallDurableId) {
    if (wall == 0) return {};
    return {f(BuildingBuff::MaxWallHealth(
        static_cast<float>(at(Config::WallUpgradeList(), wall)->WallHealth)))};
  }
  if (id == ids.TransportCapacityId) {
    if (embassy == 0) return {};
    return {f(MilitaryBuff::TransportCapacity(
        at(Config::EmbassyUpgradeList(), embassy)->TransportLimit))};
  }
  if (id == ids.ReinforcementsCapacityId) {
    if (embassy == 0) return {};
    return {f(BuildingBuff::MaxReinforceSoldiers(
        static_cast<float>(at(Config::EmbassyUpgradeList(), embassy)->ReinforceLimit)))};
  }
  if (id == ids.TransportTaxId) {
    // Without an embassy the value is 0 but the type stays, so the row is written in the same form
    // as a real tax.
    return {embassy == 0 ? 0 : at(Config::EmbassyUpgradeList(), embassy)->TransportTax,
            "percentDeBuff"};
  }
  if (id == ids.GatheringSpeedId) return {CustomBuff::UsualGatherSpeedAddon(), "percentBuff"};
  const int castle = BuildingCommon::CastleLevel();
  // Without a castle the base is 0, yet the two capacities below are still passed through their
  // buff rules instead of returning early.
  const int marching = castle == 0 ? 0 : at(Config::CastleUpgradeList(), castle)->MarchingTroops;
  if (id == ids.GatheringCapacityId) return {f(MilitaryBuff::GatheringCapacity("", marching))};
  if (id == ids.MarchingCapacityId) return {f(MilitaryBuff::MarchingCapacity("", marching))};
  if (id == ids.HospitalCapacityId) {
    // A city can have several hospitals, so their capacities are summed before the buff rule is
    // applied once: 500 and 700 go in as 1200.
    int wounded = 0;
    for (const auto& hospital : Data::GetBuildingsByBid(buildings.HospitalId)) {
      wounded += at(Config::HospitalUpgradeList(), hospital->level)->WoundedCapacity;
    }
    return {f(BuildingBuff::HospitalCapacity(wounded))};
  }
  if (id == ids.StaminaLimitId) return {f(OtherBuff::StaminaLimit())};
  if (id == ids.ReinforcementsNumberId) {
    return {f(MilitaryBuff::ReinforcementsNumber(Config::Constants().ReinforcePlayerNum))};
  }
  if (id == ids.HuntBatterTimesId) return {f(MilitaryBuff::HuntBatterTimes())};
  if (id == ids.RallyCapacityId) {
    if (mass == 0) return {};
    return {f(MilitaryBuff::RallyMarchingCapacity(
        "", at(Config::MassUpgradeList(), mass)->RallyCapacity))};
  }
  if (id == ids.RallyNumberId) return {f(MilitaryBuff::RallyNumber(""))};
  if (id == ids.AltarActiveTimeId) {
    // The "time" type is not a buff type; it tells the formatter to write the number as a
    // duration.
    return {f(BuildingBuff::AltarActiveTime(Config::Constants().ActiveAltarTime)), "time"};
  }
  return {};
}

}  // namespace torvane::role
