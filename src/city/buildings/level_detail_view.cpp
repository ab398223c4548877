/*
 * Fills the windows that explain a building's level: one lists the current benefits with their
 * bonuses and offers cancel or move, the other shows a table of all levels. Each SetData reads the
 * building from the store, rebuilds the row data and then sets the number of items, while the
 * renderers from BeforeData read that data by row index. The row vectors must therefore be
 * complete before the count is set. A building that is gone from the store leaves the window as it
 * was.
 */
#include "city/buildings/level_detail_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "city/scene/city_scene_logic.h"
#include "config/indexes.h"
#include "config/tables/buffs.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/common_buff.h"
#include "data/data.h"
#include "proto/building.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane::city {
namespace {

using State = proto::Building::BuildingState;

bool IsProduceRate(const std::string& field) {
  const auto& ids = Config::BuildingDetailFuncIds();
  return field == ids.FoodProduceRateId || field == ids.WoodProduceRateId ||
         field == ids.RockProduceRateId || field == ids.IronProduceRateId ||
         field == ids.CrystalProduceRateId;
}

bool IsCapacity(const std::string& field) {
  const auto& ids = Config::BuildingDetailFuncIds();
  return field == ids.FoodCapacityId || field == ids.WoodCapacityId ||
         field == ids.RockCapacityId || field == ids.IronCapacityId ||
         field == ids.CrystalCapacityId;
}

// A whole number above 0 gets its thousands separators; any other text stays as it is.
std::string CellText(const std::string& text) {
  const auto number = ParseLong(text);
  return number && *number > 0 ? ToText(*number, "###,##0") : text;
}

// "1~5" as "5~1" where text runs from the right, so that read from the right it starts at 1.
std::string RangeText(const std::string& range) {
  const size_t tilde = range.find('~');
  if (!IsZhongdong() || tilde == std::string::npos) return range;
  return range.substr(tilde + 1) + "~" + range.substr(0, tilde);
}

}  // namespace

// The wide benefit row.

void UIBenefitItemH::InitWithBenifit(const BuildingBenifitData& benefit, double change) {
  SetText(benefit.name);
  benefitIcon.InitWithBid(benefit.field);
  curValue.SetText(_formatDetailStr(benefit.numberFormat, benefit.value));
  // Text that runs from the right has its own field. Both fields are emptied below before one is
  // filled, so a row that is drawn again keeps no old bonus.
  toolkit::Text& effect = IsZhongdong() ? zdEffectValue : effectValue;
  effectValue.SetText("");
  zdEffectValue.SetText("");
  effectValue.SetVisible(!IsZhongdong());
  zdEffectValue.SetVisible(IsZhongdong());
  // No change shows nothing. A loss is shown only for a benefit that has buffs of its own; a
  // negative difference worked out for a capacity or the protected storage stays hidden.
  if (change > 0) {
    const std::string text = _formatDetailStr(benefit.numberFormat, change);
    // The empty check avoids a bare plus sign: a plain bonus of 0.3 rounds to 0 and gives no text.
    if (!text.empty()) effect.SetText(GameUtils::FormatPlus(text));
  } else if (change < 0 && !benefit.buffs.empty()) {
    // The sign is turned before formatting because a plain number below 1 formats to nothing. A
    // change of -50 is formatted as 50 and gets its minus from FormatMinus.
    const std::string text = _formatDetailStr(benefit.numberFormat, -change);
    if (!text.empty()) effect.SetText(GameUtils::FormatMinus(text));
  }
}

std::string UIBenefitItemH::_formatDetailStr(const std::string& numberFormat, double value) {
  if (numberFormat == "percent") return GameUtils::FormatPercent(ToText(value, "###,##0.##"));
  if (numberFormat == "time") return GameUtils::FormatTimeStr(TruncToInt(value));
  if (numberFormat == "perHour") {
    return LocaleText(LocaleKey::Common_timeRate, ToText(value, "###,##0.#"));
  }
  // Plain numbers are rounded first and anything below 1 becomes empty, so a benefit of 0 shows a
  // blank value, not "0".
  const int64_t whole = RoundToLong(value);
  return whole < 1 ? "" : ToText(whole, "###,##0");
}

// The level detail.

bool BuildLevelDetailView::IsMovable(const std::string& bid) {
  // A kind with a single entry in the land index has nowhere else to go, so the move button is not
  // offered for it.
  return Config::Indexes().landBuildingDict[bid].size() > 1;
}

void BuildLevelDetailView::BeforeData() {
  buildingId = ViewParam.Get(kBuildingId);
  if (const auto building = Data::BuildingById(buildingId)) bid = building->bid;
  UI->buildingName.SetText(Config::BuildingHash()[bid]->Name);
  // A row takes its benefit and its bonus from two vectors by the same index, and `at` throws if
  // they differ in length. SetData has to keep them in step.
  UI->effectList.SetRenderer<UIBenefitItemH>(this, [this](int row, UIBenefitItemH& item) {
    item.InitWithBenifit(_currBenifitList.at(row), bonuses_.at(row));
  });
}

void BuildLevelDetailView::SetData() {
  const auto dataBuilding = Data::BuildingById(buildingId);
  if (!dataBuilding) return;
  const auto& kind = *Config::BuildingHash()[bid];
  UI->buildingName.SetText(kind.Name);
  UI->descText.SetText(kind.Description);

  // A building still at level 0 shows the benefits of level 1.
  _currBenifitList = BuildingCommon::GetBenefitsList(bid, std::max(dataBuilding->level, 1))
                         .value_or(std::vector<BuildingBenifitData>{});
  bonuses_.clear();
  // Carries the bonus of a production rate over to the capacity rows after it. This relies on the
  // rate coming before its capacity in the benefit list; a capacity that comes first gets a bonus
  // of 0.
  double produceBonus = 0;
  const auto& funcs = Config::BuildingDetailFuncIds();
  for (const BuildingBenifitData& benefit : _currBenifitList) {
    double bonus = 0;
    if (!benefit.buffs.empty()) {
      // ValueWithBuff gives the whole buffed value, so the base is taken off: 1,000 that becomes
      // 1,200 is a bonus of 200.
      bonus =
          CommonBuff::ValueWithBuff(static_cast<float>(benefit.value), CommaList(benefit.buffs)) -
          benefit.value;
      if (IsProduceRate(benefit.field)) produceBonus = bonus;
    } else if (IsCapacity(benefit.field)) {
      // A capacity without buffs grows with the rate. A rate bonus of 50 and a full time of 10
      // give 500 more room.
      bonus = produceBonus * Config::Constants().ResourceFullTime;
    } else if (const auto warehouse = Data::GetBuildingsByBid(Config::BuildingIds().WarehouseId);
               benefit.field == funcs.ProtectionStorageId && !warehouse.empty()) {
      // The storage comes from the player's first warehouse, and its level counts from 1 while the
      // list counts from 0. The bonus is what the buffed storage has above the listed benefit.
      const int storage =
          Config::WarehouseUpgradeList()[warehouse.front()->level - 1]->ProtectionStorage;
      bonus = BuildingBuff::WarehouseCapacity(storage) - benefit.value;
    }
    // Pushed for each benefit, also when it is 0, or the later rows would show the bonus of
    // another benefit.
    bonuses_.push_back(bonus);
  }
  UI->effectList.SetNumItems(_currBenifitList.size());

  std::string note;
  if (bid == Config::BuildingIds().CastleId) {
    note = LocaleText(LocaleKey::BuildLevelDetail_castleDesc);
  } else if (bid == Config::BuildingIds().WatchTowerId) {
    note = LocaleText(LocaleKey::BuildLevelDetail_watchTowerDesc);
  }
  UI->specialDescGroup.SetVisible(!note.empty());
  UI->specialDescTxt.SetText(note);

  // An upgrade takes the place of the move button: a movable building can only be cancelled here
  // until the upgrade ends.
  if (dataBuilding->state == State::STATE_UPGRADING) {
    UI->buttonShow.Select("cancelUpgrade");
  } else {
    UI->buttonShow.Select(IsMovable(bid) ? "move" : "normal");
  }
}

void BuildLevelDetailView::Handle() {
  UI->operateButton.onClick.Set(this, &BuildLevelDetailView::Cancel);
  UI->moveButton.onClick.Set(this, &BuildLevelDetailView::Move);
  RegisterOpenFull(UI->detailButton, ViewId::BuildLevelInfoView, {{kBuildingId, buildingId}});
}

void BuildLevelDetailView::Cancel() {
  const auto building = Data::BuildingById(buildingId);
  // Checked again at the tap, since the upgrade may have ended after the window was drawn.
  if (!building || building->state != State::STATE_UPGRADING) return;
  const Action cancel{
      this, [this] { SendCommand(CommandType::CANCEL_BUILDING, {{kBuildingId, buildingId}}); }};
  const float ratio = Config::Constants().StopBuildReturnRatio;
  // With a full refund the player loses nothing, so no question is asked. A ratio of 80 asks first
  // and names the 80 percent.
  if (ratio >= 100) return cancel();
  Confirm(MessageKey::BuildLevelDetail_cancel, cancel, {},
          GameUtils::FormatPercent(Format("{0}", ratio)));
}

void BuildLevelDetailView::Move() {
  const auto scene = Find<CitySceneLogic>();
  // Checked before CloseAll, so that the windows stay open when there is no scene to move the
  // building in.
  if (!IsMovable(bid) || !scene) return;
  CloseAll();
  scene->MoveBuilding(buildingId);
}

// The level table.

void UITableContentItem::InitWithData(int level, int curLevel,
                                      const std::vector<std::string>& levelData) {
  // The level takes the first cell, so the texts in `levelData` start under the second heading.
  std::vector<std::string> cells{std::to_string(level)};
  for (const std::string& text : levelData) cells.push_back(CellText(text));
  ShowCells(cells);
  controlStateShow(level, curLevel);
}

void UITableContentItem::InitBouns(int index, const std::string& first, const std::string& second) {
  ShowCells({first, second});
  // Passing 0 as the current level keeps these lines from being marked as current, because their
  // index starts at 1. They only alternate.
  controlStateShow(index, 0);
}

void UITableContentItem::ShowHeaders(const std::vector<std::string>& headers) {
  ShowCells(headers);
  lineNumber.Select("head");
}

void UITableContentItem::ShowCells(const std::vector<std::string>& cells) {
  // Goes through all the cells, not just the filled ones, so a line that is used again hides and
  // empties what it no longer needs. Texts beyond kMaxCells are dropped.
  for (int i = 0; i < kMaxCells; ++i) {
    toolkit::Text& cell = Child("c" + std::to_string(i));
    cell.SetVisible(i < std::ssize(cells));
    cell.SetText(i < std::ssize(cells) ? cells[i] : "");
  }
}

void UITableContentItem::controlStateShow(int level, int curLevel) {
  const int index = level == curLevel ? 2 : level % 2 == 0 ? 1 : 0;
  if (lineNumber.SelectedIndex() != index) lineNumber.SelectIndex(index);
}

void BuildLevelInfoView::BeforeData() {
  UI->contentList.SetRenderer<UITableContentItem>(this, [this](int row, UITableContentItem& item) {
    // Row 0 is level 1. `level` is read when the row is drawn, so SetData must set it before it
    // sets the item count.
    item.InitWithData(row + 1, level, rows_.at(row));
  });
  UI->extraBuffTable.SetRenderer<UITableContentItem>(
      this, [this](int row, UITableContentItem& item) {
        // The pair is shown the other way round: the range, stored second, goes into the first
        // column under the prisoner level, and the boost into the second.
        item.InitBouns(row + 1, RangeText(boosts_.at(row).second), boosts_.at(row).first);
      });
}

void BuildLevelInfoView::SetData() {
  buildingId = ViewParam.Get(kBuildingId);
  const auto building = Data::BuildingById(buildingId);
  if (!building) return;
  bid = building->bid;
  level = building->level;
  const auto& kind = *Config::BuildingHash()[bid];
  const auto& ids = Config::BuildingIds();
  const int maxLevel = BuildingCommon::GetBuildingUpgradeMaxLevel(bid);
  UI->windowTitle.SetText(kind.Name);

  const std::string& wounded = Config::BuildingDetailFuncIds().WoundedTotalCapacityId;
  const bool withWords = bid == ids.CastleId || bid == ids.WatchTowerId;
  std::vector<std::string> headers{LocaleText(LocaleKey::Common_levelTitle)};
  for (const std::string& key : CommaList(kind.UpgradeKey)) {
    // The hospital leaves out this key here and again in the rows below. Both must skip it, or the
    // values would slide under the wrong headings.
    if (key == wounded && bid == ids.HospitalId) continue;
    headers.push_back(Config::BuildingUpgradeKeyHash()[key]->Name);
  }
  // Only the castle gets an extra heading for its words. Those of the watch tower need a heading
  // from UpgradeKey that is still unfilled, or the resize of the cells cuts them.
  if (bid == ids.CastleId) headers.push_back(LocaleText(LocaleKey::BuildingLevelInfo_effect));
  // Cut to what a line can show. The rows take their width from this, and the level title keeps
  // the list from being empty, so `headers.size() - 1` cannot wrap around.
  headers.resize(std::min<size_t>(headers.size(), UITableContentItem::kMaxCells));

  rows_.clear();
  // A kind without upgrade keys gets an empty table with just the level heading and, for the
  // castle, the one for its effects.
  if (!kind.UpgradeKey.empty()) {
    for (int at = 1; at <= maxLevel; ++at) {
      std::vector<std::string> cells;
      for (const auto& benefit :
           BuildingCommon::GetBenefitsList(bid, at).value_or(std::vector<BuildingBenifitData>{})) {
        if (bid == ids.HospitalId && benefit.field == wounded) continue;
        cells.push_back(BuildingCommon::FormatUpgradeValue(benefit.numberFormat, benefit.value));
      }
      if (withWords) {
        if (std::string words = BuildingCommon::GetWordBenefit(bid, at); !words.empty()) {
          // Several effects share one cell, so each semicolon becomes a line break.
          cells.push_back(ReplaceAll(words, ";", "\n"));
        }
      }
      // Every line has a cell under each heading, filled or not.
      cells.resize(headers.size() - 1);
      rows_.push_back(std::move(cells));
    }
  }
  UI->headCom.ShowHeaders(headers);
  UI->contentList.SetNumItems(rows_.size());

  // The prison and the blacksmith have an extra section even without a bonus buff, as SetExtraBuff
  // has its own texts for them.
  const bool extra = !kind.ExtraBonusBuff.empty() || bid == ids.PrisonId || bid == ids.BlacksmithId;
  UI->extraFlag.SelectIndex(extra ? 1 : 0);
  if (extra) SetExtraBuff(maxLevel);
  // The next level's line too, so that the player sees what is coming.
  UI->contentList.ScrollToView(
      std::clamp(level, 0, std::max(0, static_cast<int>(rows_.size()) - 1)),
      /*animated=*/true);
}

void BuildLevelInfoView::SetExtraBuff(int maxLevel) {
  const auto& ids = Config::BuildingIds();
  const auto& kind = *Config::BuildingHash()[bid];
  // For the blacksmith the level shown is the one that opens gems, not the highest level.
  if (bid == ids.BlacksmithId) {
    UI->maxLevel.SetText(GameUtils::FormatLevel(Config::Constants().GemOpenLevel));
    UI->maxLevelEffect.SetText(LocaleText(LocaleKey::BuildLevelInfo_openGem));
  } else {
    UI->maxLevel.SetText(GameUtils::FormatLevel(maxLevel));
    // The prison is sorted out first because it may have no ExtraBonusBuff to look up. For the
    // other kinds the check in SetData has made sure that there is one; a missing amount counts as
    // 0.
    UI->maxLevelEffect.SetText(
        bid == ids.PrisonId
            ? LocaleText(LocaleKey::BuildLevelInfo_prisonExtra)
            : Format(Config::UserBuffHash()[kind.ExtraBonusBuff]->DescriptionWithPlaceholder,
                     kind.ExtraBonus.value_or(0)));
  }
  // Emptied before the early return, so that no boosts of a prison shown earlier are left for
  // another kind.
  boosts_.clear();
  const bool prison = bid == ids.PrisonId;
  UI->extraHead.SetVisible(prison);
  UI->extraBuffTable.SetVisible(prison);
  if (!prison) return;
  UI->extraHead.ShowHeaders({LocaleText(LocaleKey::BuildLevelInfo_prisonerLv),
                             Config::UserBuffHash()[Config::BuffIds().ArmyATKRateId]->Title});
  const auto& boosts = Config::Indexes().prisonerAtkBoostDict;
  // The boost is the key and its range of prisoner levels the value. The list is filled before the
  // item count is set, since the renderer reads it by row.
  for (const std::string& boost : boosts.Keys()) boosts_.emplace_back(boost, boosts[boost]);
  UI->extraBuffTable.SetNumItems(boosts_.size());
}

}  // namespace torvane::city
