/*
 * Shows one dragon with an upgrade tab and an evolution tab, and plays the effect after a recruit,
 * upgrade or evolution. BeforeData turns the dragon's record id into the config id on which the
 * table lookups rest. Refresh redraws the power and the selected tab, and runs again when the tab
 * or the data changes. Both tabs fill the same requirement list, which the rows, the upgrade tip
 * and the controller's shortage finger all depend on.
 */
#include "dragon/dragon_detail_view.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "core/command_type.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "rules/dragon_common.h"
#include "rules/things.h"
#include "ui/bubbles.h"
#include "ui/extend_fun.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::dragon {
namespace {

constexpr std::string_view kEverywhereKey = "everywhereKey";
const Vector3 kEffectScale{95, 95, 95};
const Vector3 kEffectPlace{190, -348, 1000};

// Thousands are grouped and at most two decimals shown: 1234.5 reads 1,234.5 and 3 reads 3.
std::string Value(float value) { return ToText(value, "###,##0.##"); }

}  // namespace

void DragonDetailView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _dragonId = args.dragonId;
  fromRecruit_ = args.fromRecruit;
  if (const auto dragon = Data::DragonById(_dragonId)) _did = dragon->gid;
  UI->upgradeList.SetRenderer<UIRequireItem>(this, [this](int index, UIRequireItem& row) {
    row.InitWithData(_upgradeRequireList->at(index));
  });
  ExtendFun::SuitTitle(UI->upgradeButton);
}

void DragonDetailView::SetData() {
  UI->nameLabel.SetText(Config::DragonHash()[_did]->Name);
  ShowDragonModel(UI->dragonIcon, _did);
  Refresh();
}

void DragonDetailView::AfterData() {
  if (fromRecruit_) RecruitOrUpgradeEffect();
}

void DragonDetailView::Handle() {
  const Params params{{kDragonId, _dragonId}};
  // One button serves both tabs; the tab is read at the click, so the handler need not be set
  // again when it changes.
  UI->upgradeButton.onClick.Set(this, [this, params] {
    SendCommand(
        UI->tabType.Is("upgrade") ? CommandType::UPGRADE_DRAGON : CommandType::EVOLUTION_DRAGON,
        params);
  });
  RegisterOpenFull(UI->payTributeButton, ViewId::PayTributeView);
  UI->detailButton.onClick.Set(this,
                               [this] { Popup(PopupKey::DragonDetail_tips, UI->detailButton); });
  UI->tabType.onChanged.Set(this, &DragonDetailView::Refresh);
}

void DragonDetailView::HandleDataChange(DataType) {
  RegisterDataHandler({this, &DragonDetailView::Refresh});
}

void DragonDetailView::Refresh() {
  if (const auto dragon = Data::DragonById(_dragonId)) {
    UI->powerLabel.SetText(
        GameUtils::FormatThousandNumber(DragonCommon::GetDragonPower(_dragonId)));
  }
  UI->tabType.Is("upgrade") ? RefreshUpgrade() : RefreshEvolution();
}

void DragonDetailView::SetRequireList(std::vector<DragonRequireData> requirements) {
  // The count is taken before the move empties the argument, and the member is assigned before
  // SetNumItems because the renderer indexes into it.
  const int count = static_cast<int>(requirements.size());
  _upgradeRequireList = std::move(requirements);
  UI->upgradeList.SetNumItems(count);
  UI->upgradeList.ResizeToFit(count);
}

void DragonDetailView::RefreshUpgrade() {
  const auto dragon = Data::DragonById(_dragonId);
  const int level = dragon ? dragon->level : 0;
  const int max = DragonCommon::DragonUpgradeMaxLevel(_did);
  UI->dragonLevel.SetText(GameUtils::FormatLevel(level));
  UI->levelState.Select(level < max ? "normal" : "max");
  const std::string& tid = Config::DragonHash()[_did]->Talent;
  const bool hasTalent = static_cast<bool>(Config::DragonTalentHash().Find(tid));
  if (hasTalent) {
    const auto& talent = *Config::DragonTalentHash()[tid];
    UI->talentIcon.InitWithTid(tid);
    UI->talentName.SetText(talent.Name);
  }
  // Takes a row counted from 0, while TalentText counts levels from 1. At level 5 the current text
  // uses row 4, which is level 5, and the next text uses row 5, which is level 6.
  const auto talentText = [&](int row) {
    return hasTalent ? TalentText(tid, _did, row + 1) : std::string();
  };
  if (level > 0) UI->curLevel.SetText(talentText(level - 1));
  if (level < max) {
    SetRequireList(DragonCommon::UpgradeDragonRequirements(_did, level));
    UI->nextLevel.SetText(talentText(level));
  } else {
    // At the top level nothing is required, so the rows of an earlier state are cleared.
    SetRequireList({});
  }
  // Must follow SetRequireList, since CheckRequirements reads the list stored there.
  UI->upgradeTip.SetVisible(level < max && CheckRequirements());
}

void DragonDetailView::RefreshEvolution() {
  const auto dragon = Data::DragonById(_dragonId);
  const int level = dragon ? dragon->evoLevel : 0;
  const int max = DragonCommon::DragonEvolutionMaxLevel(_did);
  UI->evolutionLvTxt.SetText(GameUtils::FormatLevel(level));
  UI->levelState.Select(level < max ? "normal" : "max");
  SetRequireList(level < max ? DragonCommon::EvolutionDragonRequirements(_did, level)
                             : std::vector<DragonRequireData>{});
  UI->upgradeTip.SetVisible(level < max && CheckRequirements());
  UI->descLabel.SetText(GetBuffDesc(_did, level, max));
}

bool DragonDetailView::CheckRequirements() const {
  // Only resources and goods are compared with what the player owns. No list yet, or a row of
  // another type, counts as met.
  if (!_upgradeRequireList) return true;
  return std::ranges::all_of(*_upgradeRequireList, [](const DragonRequireData& need) {
    if (need.type == "resources") return UICommon::GetUserResourceById(need.key) >= need.value;
    if (need.type == "preGoods") return UICommon::GetGoodsOwnCount(need.key) >= need.value;
    return true;
  });
}

std::string DragonDetailView::GetBuffDesc(const std::string& did, int evoLevel, int maxLevel) {
  // Each buff once, at the first evolution level that brings it.
  std::vector<std::pair<std::string, int>> unlocks;
  // The rows are walked from level 1 upwards, so the first sighting wins: a buff on levels 1 and 3
  // is kept with 1 and is not listed as locked for a dragon at level 2.
  const auto remember = [&](const std::string& id, int level) {
    if (std::ranges::none_of(unlocks, [&](const auto& seen) { return seen.first == id; })) {
      unlocks.emplace_back(id, level);
    }
  };
  const auto& rows = Config::DragonEvolutionHashList()[did];
  for (int k = 0; k < rows.size(); ++k) {
    for (const std::string& id : CommaList(rows[k]->Buffs)) remember(id, k + 1);
    if (rows[k]->Everywhere == 1) remember(std::string(kEverywhereKey), k + 1);
  }
  std::ranges::stable_sort(unlocks, {}, &std::pair<std::string, int>::second);
  // Buffs already in force come first; the loop below adds only those first gained above the
  // current level.
  std::string text = GetGetBuffDesc(did, evoLevel, maxLevel);
  for (const auto& [id, level] : unlocks) {
    if (level <= evoLevel) continue;
    std::string what;
    if (id == kEverywhereKey) {
      what = LocaleText(LocaleKey::HuntDragon_dragonEverywhere);
    } else if (const auto buff = Config::UserBuffHash().Find(id)) {
      what = buff->Description;
    } else {
      // An id without a row in the buff table is left out of the text.
      continue;
    }
    text += LocaleText(LocaleKey::HuntDragon_lockBuffTip, what, level) + "\n";
  }
  return text;
}

std::string DragonDetailView::GetGetBuffDesc(const std::string& did, int evoLevel, int maxLevel) {
  if (evoLevel < 1) return "";
  const auto& rows = Config::DragonEvolutionHashList()[did];
  std::optional<std::map<std::string, float, std::less<>>> next;
  // Row 0 belongs to level 1, so at level 2 the current values are in row 1 and the next ones in
  // row 2. At the top level, or when the next row has no buffs, no next values are shown.
  if (evoLevel < maxLevel && !rows[evoLevel]->Buffs.empty()) {
    next.emplace();
    for (const auto& [id, value] :
         PairLists<float>(rows[evoLevel]->Buffs, rows[evoLevel]->BuffValues)) {
      next->try_emplace(id, value);
    }
  }
  const auto& current = *rows[evoLevel - 1];
  std::string text = "[B]";
  const auto ids = CommaList(current.Buffs);
  const auto values = CommaList(current.BuffValues);
  for (size_t i = 0; i < ids.size(); ++i) {
    const auto buff = Config::UserBuffHash().Find(ids[i]);
    if (!buff) continue;
    std::string line = buff->DescriptionWithPlaceholder;
    if (next) {
      if (const auto found = next->find(ids[i]); found != next->end()) {
        // The next value stands outside the bold text, so the bold is closed before it and opened
        // again after it. That keeps the tags paired with the outer ones.
        line +=
            "[/B]" + LocaleText(LocaleKey::HuntDragon_nextLevelTip, Value(found->second)) + "[B]";
      }
    }
    // The values are matched to the ids by place; a missing or unreadable one shows as 0.
    const float value = i < values.size() ? ParseFloat(values[i]).value_or(0) : 0;
    text += Format(line, Value(value)) + "\n";
  }
  if (current.Everywhere == 1) text += LocaleText(LocaleKey::HuntDragon_dragonEverywhere) + "\n";
  return text + "[/B]";
}

void DragonDetailView::ShowFingerWhenLack(int code, bool isMedal) {
  std::string_view type;
  // A medal shortage arrives with code -1 and is recognised by the flag alone. Codes outside these
  // groups get no finger.
  if (isMedal || code == static_cast<int>(RetCode::CRYSTAL_SHORTAGE) ||
      code == static_cast<int>(RetCode::DRAGON_SOUL_SHORTAGE)) {
    type = "resources";
  } else if (code == static_cast<int>(RetCode::GOODS_SHORTAGE)) {
    type = "preGoods";
  } else {
    return;
  }
  const auto rows = RequireRows();
  for (size_t at = 0; at < rows.size(); ++at) {
    UIRequireItem& row = *rows[at];
    if (row.type != type || !row.Lacked()) continue;
    // Several resource rows may lack at once, so for medals the others are passed over. Otherwise
    // the first lacking row of the type is taken.
    if (isMedal && row.resourcesId != Config::ResourceIds().DragonMedalId) continue;
    // Scrolled first, so that the button is in view when the finger points at it.
    UI->upgradeList.ScrollToView(static_cast<int>(at));
    return Finger(row.plusButton, Direct::UP);
  }
}

void DragonDetailView::RecruitOrUpgradeEffect() {
  // Made on first use and kept, so later upgrades replay the same object.
  if (!upgradeWrapper) {
    upgradeWrapper = VorleManager::AddVorle2UI(UI->dragonEffectHolder, "Vorles/LevelUpgrade/Hero",
                                               kEffectScale, kEffectPlace);
  }
  if (!upgradeWrapper) return;
  upgradeWrapper->SetActive(true);
  const auto player = upgradeWrapper->GetComponent<engine::SkeletalPlayer>();
  // The player is reused, so the track of the last run is cleared before the animation is played
  // again.
  player->ClearTrack();
  UI->dragonEffectHolder.SetVisible(true);
  player->Play("yingxiongshengjie", /*loop=*/false);
  // When the run ends, the holder is hidden and the effect switched off until next time; the
  // wrapper is checked again because this happens later.
  player->onComplete.Set(this, [this](const std::string&) {
    UI->dragonEffectHolder.SetVisible(false);
    if (upgradeWrapper) upgradeWrapper->SetActive(false);
  });
}

}  // namespace torvane::dragon
