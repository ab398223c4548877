/*
 * Shows the dragons' auras in an overview, a pop-up for locked auras and an upgrade window. The
 * overview sorts the dragons and asks for the player's skills, then its list fills one row for
 * each dragon, and each row fills its aura buttons. A button derives its lock, level and timer
 * from the skill with its aura's id. Time ticks pass down the same way, from view to row to
 * button. A click on an unlocked button opens the upgrade window, and on a locked one the pop-up.
 */
#include "dragon/auras_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/data_slots.h"
#include "rules/dragon_common.h"
#include "rules/things.h"
#include "ui/bubbles.h"
#include "ui/views.h"

namespace torvane::dragon {
namespace {

constexpr float kMinAuraRowHeight = 126;
constexpr float kAuraRowTrim = 6;

std::string SizedLevel(int level) {
  return Format("[size=26]{0}[/size]", GameUtils::FormatLevel(level));
}

}  // namespace

float AuraEffectValue(const std::string& aid) {
  const auto& rows = Config::DragonAuraUpgradeHashList()[aid];
  // Levels count from 1 and rows from 0, so level 3 reads rows[2]. An aura the player does not own
  // shows the value of the first level.
  if (const auto skill = Data::DragonSkillBySid(aid)) return rows[skill->level - 1]->EffectValue;
  return rows.empty() ? 0 : rows[0]->EffectValue;
}

// The aura's own description wins over its buffs, and with neither there is no text at all.
// Whether a text comes back depends only on the aura, never on the value. The separator must not
// be empty, or the trimming loop would not end.
std::optional<std::string> AuraEffectText(const config::DragonAura& aura, const std::string& value,
                                          std::string_view separator) {
  if (!aura.Description.empty()) return Format(aura.Description, value);
  if (aura.Buffs.empty()) return std::nullopt;
  std::vector<std::string> parts;
  for (const std::string& id : CommaList(aura.Buffs)) {
    const auto buff = Config::UserBuffHash().Find(id);
    // An unknown buff still adds an empty part. The loop below trims those at the end, so "a;;"
    // becomes "a", but "a;;b" keeps its gap.
    parts.push_back(buff ? Format(buff->DescriptionWithPlaceholder, value) : "");
  }
  std::string text = Join(parts, separator);
  while (!text.empty() && text.ends_with(separator)) text.resize(text.size() - separator.size());
  return text;
}

// An aura button.

void UIButtonAura::InitWithData(const Ptr<const config::DragonAura>& row, int unlockLevel) {
  row_ = row;
  aid_ = row->Id;
  UnlockLevel = unlockLevel;
  auraIcon.InitWithAid(aid_);
  SetText(row->Name);
  activeFlag.SetVisible(row->Type == "active");
  RefreshData();
  activeBtn.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps the click from reaching the list as well, where it would open the upgrade window or
    // the pop-up.
    event.StopPropagation();
    // AuraId is read at the click, so the command carries the id from the latest refresh.
    SendCommand(CommandType::ACTIVE_DRAGON_AURA, {{kAuraId, AuraId}});
  });
}

void UIButtonAura::SetLock(bool lock) {
  // The row reads this flag on a click to choose between the upgrade window and the pop-up.
  Lock = lock;
  auraIcon.SetGrayed(lock);
}

void UIButtonAura::RefreshData() {
  // Until the auras have come (asked for and not yet sent, or on their way) every button shows its
  // default state. The overview asks for them as it opens, so a button does not ask again.
  skill_ = Data::IsLoaded<proto::DragonSkill>() ? Data::DragonSkillBySid(aid_) : nullptr;
  // Zero means that no timer runs, and TimeProgress then returns at once.
  stateEndTime_ = 0;
  if (!skill_) {
    AuraId = 0;
    SetLock(true);
    levelLabel.SetText(" ");
    state.Select("normal");
  } else {
    AuraId = skill_->id;
    SetLock(false);
    levelLabel.SetText(GameUtils::FormatLevel(skill_->level));
    if (row_->Type == "active") {
      EvaluateActiveState();
    } else {
      state.Select("normal");
    }
  }
  // Needed for locked and passive auras, which do not pass through EvaluateActiveState. The button
  // and the title take turns, so exactly one of them is visible.
  activeBtn.SetVisible(state.Is("normal") && skill_ && row_->Type == "active");
  GetChild("title").SetVisible(!activeBtn.IsVisible());
}

// The cool-down runs from the activation, and the lasting time is its first part.
void UIButtonAura::EvaluateActiveState() {
  const int last = row_->ActiveLastTime.value_or(0);
  const int coolDown = row_->ActiveCoolDown.value_or(0);
  const int activated = skill_->activeTime;
  const int now = GameUtils::NowUTC();
  // With an activation at 1000, a lasting time of 60 and a cool-down of 300, the state is "last"
  // before 1060, "cooldown" before 1300 and "normal" from then on. The lasting time is tested
  // first, so it runs to its end even if the cool-down is shorter.
  if (now < activated + last) {
    state.Select("last");
    stateEndTime_ = activated + last;
    stateLength_ = last;
  } else if (now >= activated + coolDown) {
    state.Select("normal");
    stateEndTime_ = 0;
  } else {
    state.Select("cooldown");
    stateEndTime_ = activated + coolDown;
    // Only the part after the lasting time is counted, 300 - 60 = 240 in that example, so the mask
    // starts full.
    stateLength_ = coolDown - last;
  }
  // Repeated here because TimeProgress comes to this method without going through RefreshData.
  activeBtn.SetVisible(state.Is("normal"));
  GetChild("title").SetVisible(!activeBtn.IsVisible());
  // Draws the mask and the time left at once instead of waiting for the next tick.
  if (stateEndTime_ > 0) TimeProgress();
}

void UIButtonAura::TimeProgress() {
  if (stateEndTime_ <= 0) return;
  const int left = stateEndTime_ - GameUtils::NowUTC();
  // The state has run out, so the next one is chosen: "last" normally leads to "cooldown", and
  // that to "normal".
  if (left < 1) return EvaluateActiveState();
  // The share still to run: 60 left of 240 fills a quarter. The cast prevents an integer division,
  // which would give 0 until the last moment.
  maskImg.SetFillAmount(stateLength_ > 0 ? static_cast<float>(left) / stateLength_ : 0);
  effectTime.SetText(GameUtils::FormatLeftTime(left));
}

// A dragon's row.

void UIDragonAurasItem::InitWithData(const config::Dragon& row) {
  // The setup runs once, so this object stays with the first dragon it is given. Later calls only
  // fill the aura list again and adjust its height.
  if (!inited_) {
    inited_ = true;
    Did = row.Id;
    name_ = row.Name;
    dragonImg.InitWithImgGid(Did);
    dragonImg.SetGrayed(!Data::DragonByDid(Did));
    auraList.SetRenderer<UIButtonAura>(this, [this](int index, UIButtonAura& button) {
      const auto& aura = auras_.at(index);
      const auto level = unlockLevels_.find(aura->Id);
      // An aura without a paired unlock row gets level 0, for which the pop-up shows no lock text.
      button.InitWithData(aura, level == unlockLevels_.end() ? 0 : level->second);
    });
    auraList.OnClickItem<UIButtonAura>(this,
                                       [this](int, UIButtonAura& button) { OnClickAura(button); });
    const auto& unlocks = Config::DragonAuraUnlockList();
    const auto ids = CommaList(row.Auras);
    for (size_t i = 0; i < ids.size(); ++i) {
      auras_.push_back(Config::DragonAuraHash()[ids[i]]);
      // Auras and unlock rows are paired by position, the second aura with the second row. Auras
      // beyond the last unlock row get no entry.
      if (static_cast<int>(i) < unlocks.size()) {
        unlockLevels_.try_emplace(ids[i], unlocks[static_cast<int64_t>(i)]->UnlockLevel);
      }
    }
    if (const auto dragon = Data::DragonByDid(Did)) {
      const auto slots = CommaList(dragon->auraIds);
      const int filled = static_cast<int>(
          std::ranges::count_if(slots, [](const std::string& slot) { return slot != "0"; }));
      // The pages count from 0: "12,0,15" has two filled slots and selects page 1. No filled slot
      // selects page 0, just as one does, and more than three select page 2.
      unlock.SelectIndex(std::clamp(filled - 1, 0, 2));
    }
  }
  if (auras_.empty()) return;
  // The buttons must be filled before their heights are measured below.
  auraList.SetNumItems(auras_.size());
  float tallest = 0;
  for (UIButtonAura* button : auraList.Rows<UIButtonAura>()) {
    tallest = std::max(tallest, button->ActualSize().y);
  }
  // A tallest button of 150 gives a height of 144; anything up to 126 gives 120.
  auraList.SetHeight(std::max(tallest, kMinAuraRowHeight) - kAuraRowTrim);
}

void UIDragonAurasItem::TimeProgress() {
  for (UIButtonAura* button : auraList.Rows<UIButtonAura>()) button->TimeProgress();
}

void UIDragonAurasItem::OnClickAura(UIButtonAura& button) {
  if (!button.Lock) return void(OpenWindow(ViewId::AuraUpgradeView, {{kAid, button.Aid()}}));
  auto& pop = toolkit::Create<UIAuraPopup>(this);
  pop.InitWithAura(button.Aid(), name_, button.UnlockLevel);
  PopupV(pop, button.auraIcon);
}

// The pop-up of a locked aura.

void UIAuraPopup::InitWithAura(const std::string& aid, const std::string& dragonName,
                               int unlockLevel) {
  const auto& aura = *Config::DragonAuraHash()[aid];
  auraButton.auraIcon.InitWithAid(aid);
  auraName.SetText(aura.Name);
  // For an aura the player does not own this is the value of its first level, with two decimals.
  const std::string value = Format("{0:N2}", AuraEffectValue(aid));
  if (const auto text = AuraEffectText(aura, value, ",")) auraDesc.SetText(*text);
  auraButton.SetLock(unlockLevel > 0);
  lockText.SetVisible(unlockLevel > 0);
  if (unlockLevel > 0) {
    lockText.SetText(LocaleText(LocaleKey::Dragon_aurasUnlock, dragonName, unlockLevel));
  }
}

// The overview.

std::vector<std::string> AurasView::SortDragons() {
  std::vector<std::string> ids = Config::DragonHash().Keys();
  std::ranges::stable_sort(ids, [](const std::string& a, const std::string& b) {
    const bool ownA = DragonCommon::DragonIsExist(a), ownB = DragonCommon::DragonIsExist(b);
    // Owned dragons come first, then unlocked ones, then those with the lower castle level. Full
    // ties keep the table's order, because the sort is stable.
    if (ownA != ownB) return ownA;
    const bool openA = DragonCommon::DragonIsUnlock(a), openB = DragonCommon::DragonIsUnlock(b);
    if (openA != openB) return openA;
    return Config::DragonHash()[a]->UnlockCastleLevel < Config::DragonHash()[b]->UnlockCastleLevel;
  });
  return ids;
}

void AurasView::BeforeData() {
  // The renderer looks dragons up by index in this list, so the list must be ready before SetData
  // sets the number of rows.
  dragons_ = SortDragons();
  UI->dragonAurasList.SetRenderer<UIDragonAurasItem>(
      this, [this](int index, UIDragonAurasItem& item) {
        item.InitWithData(*Config::DragonHash()[dragons_.at(index)]);
      });
  // Called to have the skills requested; the result is not needed here. The buttons only check
  // whether they have been loaded.
  Data::DragonSkills();
}

void AurasView::SetData() { UI->dragonAurasList.SetNumItems(dragons_.size()); }

void AurasView::TimeProgress() {
  for (UIDragonAurasItem* item : UI->dragonAurasList.Rows<UIDragonAurasItem>()) {
    item->TimeProgress();
  }
}

// The upgrade window.

void AuraUpgradeView::BeforeData() {
  // SetData looks up everything by this id, so it has to be read first.
  aid_ = ReadArgs<Args>().aid;
  UI->SetText(Config::DragonAuraHash()[aid_]->Name);
  // With the pivot in the middle, the icon grows evenly to all sides when it is scaled.
  UI->obsidianItem.typeIcon.SetPivot({0.5f, 0.5f});
  UI->obsidianItem.typeIcon.SetScale(1.25f);
}

void AuraUpgradeView::SetData() {
  const auto& aura = *Config::DragonAuraHash()[aid_];
  const auto skill = Data::DragonSkillBySid(aid_);
  const int level = skill ? skill->level : 0;
  const int max = DragonCommon::AuraUpgradeMaxLevel(aid_);
  const auto& rows = Config::DragonAuraUpgradeHashList()[aid_];
  const auto& current = *rows[level - 1];
  const auto& next = *rows[level];
  // Kept for the click handler set in Handle; 0 when the player has no such skill.
  skillId_ = skill ? skill->id : 0;
  const bool normal = level < max;
  UI->stateControl.Select(normal ? "normal" : "max");
  UI->curLvLabel.SetText(LocaleText(LocaleKey::Common_currentLv, SizedLevel(level)));
  if (normal) {
    UI->nextLvLabel.SetText(LocaleText(LocaleKey::Common_nextLv, SizedLevel(level + 1)));
    UI->obsidianItem.InitWithRes(Config::ResourceIds().ObsidianId, next.Obsidian, false);
  }
  const std::string power =
      LocaleText(LocaleKey::Common_power) +
      Format(" [size=26][color=#10aa00]{0}[/color][/size]",
             GameUtils::FormatPlus(ToText(next.Power - current.Power, "###,##0")));
  const auto currentText = AuraEffectText(aura, ToText(current.EffectValue), ";");
  if (currentText) {
    UI->curLvAttrLabel.SetText(*currentText);
    if (normal) {
      // The text can be dereferenced unchecked: it exists for the same aura's current value, and
      // the value does not decide whether there is one.
      UI->nextLvAttrLabel.SetText(*AuraEffectText(aura, ToText(next.EffectValue), ";"));
      UI->powerAddLabel.SetText(power);
    }
  }
  // At the top level the labels for the next level are not filled, so the current ones are
  // centred.
  const auto align = normal ? toolkit::Align::Left : toolkit::Align::Center;
  UI->curLvLabel.SetAlign(align);
  UI->curLvAttrLabel.SetAlign(align);
}

void AuraUpgradeView::Handle() {
  UI->upgradeButton.onClick.Set(
      this, [this] { SendCommand(CommandType::UPGRADE_DRAGON_AURA, {{kAuraId, skillId_}}); });
}

void AuraUpgradeView::ShowFingerWhenLack(int code) {
  // Other failures give no hint here; only a lack of obsidian points the finger at the plus
  // button.
  if (code != static_cast<int>(RetCode::OBSIDIAN_SHORTAGE)) return;
  Finger(UI->obsidianItem.plusButton, Direct::UP);
}

}  // namespace torvane::dragon
