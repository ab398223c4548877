/*
 * Shows one talent of one group and sends the commands that raise it. BeforeData takes the talent
 * and group from the window's arguments, and SetData redraws from the config and the player's
 * records, leaving the points left and the levels still open in fields that the click handlers
 * read later. Raise notes the level before it sends, and a later SetData compares against that
 * note to decide whether to play the effect. A second window lists the effect of every level from
 * the same config rows.
 */
#include "role/talent/talent_detail_view.h"

#include "base/format.h"
#include "config/tables/buffs.h"
#include "config/tables/lord.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/text_keys.h"
#include "engine/animator.h"
#include "proto/ret_code.h"
#include "role/param_keys.h"
#include "rules/role_common.h"
#include "toolkit/text/markup.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::role {

void TalentDetailView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string tid = Read(kTid);
    int32_t group = Read(kGroup);
  };
  const auto args = ReadArgs<Args>();
  tid_ = args.tid;
  group_ = args.group;
}

// One needed level applies to all prerequisites: with a need of 3 and prerequisites at 3 and 1,
// the second is returned. A talent without DependTalentLevel needs 0, which no level falls short
// of.
std::string TalentDetailView::LockingPrerequisite(const config::Talent& talent) const {
  const int need = talent.DependTalentLevel.value_or(0);
  for (const auto& pre : RoleCommon::TalentPrerequisites(talent)) {
    if (RoleCommon::GetTalentLevel(pre, group_) < need) return pre;
  }
  return "";
}

void TalentDetailView::SetData() {
  // A refresh that still shows the old level leaves the note in place. After a raise from 2, a
  // refresh at 2 does nothing and one at 3 plays the effect; clearing the note first keeps later
  // refreshes from playing it again.
  if (!pendingTid_.empty() && RoleCommon::GetTalentLevel(pendingTid_, group_) > pendingLevel_) {
    pendingTid_.clear();
    PlayUpgrageEffect();
  }
  const auto talent = Config::TalentHash()[tid_];
  const int level = RoleCommon::GetTalentLevel(tid_, group_);
  UI->talent.InitData(tid_, /*clickable=*/false);
  UI->talent.InitUI(level, group_);
  const auto& upgrades = Config::TalentUpgradeHashList()[tid_];
  UI->descriptionTxt.SetText(talent->Description);
  // Stored before the locked case returns, because Unlock spends from talentLeft_ too.
  SetTalentLeft(RoleCommon::TalentPointLeft(group_));
  UI->talentAvailableTxt.SetText(std::to_string(talentLeft_));
  UI->talentNameTxt.SetText(talent->Name);

  if (const std::string locking = LockingPrerequisite(*talent); !locking.empty()) {
    UI->TalentState.Select("limit", toolkit::Notify::No);
    // The name is {1} and comes first, with the needed level in brackets after it. The name is
    // escaped so that brackets in it are not read as markup. The level can be dereferenced because
    // a missing one counts as 0 and locks nothing.
    UI->limitTxt.SetText(Format("[color=#d62401]{1}({0})[/color]",
                                GameUtils::FormatLevel(*talent->DependTalentLevel),
                                toolkit::EscapeMarkup(Config::TalentHash()[locking]->Name)));
    return;
  }
  const int top = upgrades.size();
  // Each upgrade row is one level, so the row count is the maximum: 10 rows at level 4 leave 6
  // levels, which caps the MaxButton.
  toMaxLevel_ = top - level;
  UI->progress.SetProgress(level, top);
  UI->levelNowTxt.SetText(GameUtils::FormatLevel(level));
  const std::string& type = Config::UserBuffHash()[talent->Buff]->Type;
  // Row 0 holds level 1, so the present effect is in row level - 1 and the next one in row level.
  const auto effect = [&](int row) { return upgrades[row]->EffectValue; };
  if (level + 1 > top) {
    UI->maxValueTxt.SetText(RoleCommon::Value(type, effect(level - 1)));
    UI->TalentState.Select("max");
    return;
  }
  UI->TalentState.Select("Normal");
  UI->levelNextTxt.SetText(GameUtils::FormatLevel(level + 1));
  if (level > 0) {
    UI->buffEffectValueNowTxt.SetText(RoleCommon::Value(type, effect(level - 1)));
    // The second figure is the gain, not the new total: effects of 5 now and 8 next show 5 and 3.
    // At level 0 the whole first row is the gain.
    UI->buffEffectNextTxt.SetText(RoleCommon::Value(type, effect(level) - effect(level - 1)));
  } else {
    UI->buffEffectValueNowTxt.SetText(RoleCommon::Value(type, 0));
    UI->buffEffectNextTxt.SetText(RoleCommon::Value(type, effect(0)));
  }
}

void TalentDetailView::Handle() {
  UI->talentDetailButton.onClick.Set(
      this, [this] { OpenWindow(ViewId::TalentEffectView, {{kTid, tid_}, {kGroup, group_}}); });
  UI->upgradeButton.onClick.Set(this, [this] {
    if (talentLeft_ < 1) return ReportNetError(RetCode::TALENT_POINT_SHORTAGE);
    Raise(tid_, 1);
  });
  UI->MaxButton.onClick.Set(this, [this] {
    if (talentLeft_ < 1) return ReportNetError(RetCode::TALENT_POINT_SHORTAGE);
    // Spends no more than the levels that remain: with 6 to go, 4 points raise it by 4 and 9
    // points by 6.
    Raise(tid_, std::min(talentLeft_, toMaxLevel_));
  });
  UI->unlockButton.onClick.Set(this, &TalentDetailView::Unlock);
}

// The effect celebrates what the server has granted, so it waits for the talent to rise.
void TalentDetailView::Raise(const std::string& talentId, int points) {
  const int before = RoleCommon::GetTalentLevel(talentId, group_);
  pendingTid_ = talentId;
  // Only the latest raise is remembered, so a second one replaces the note of the first.
  pendingLevel_ = before;
  SendCommand(CommandType::SET_TALENT_POINT,
              {{kTid, talentId}, {kAddPoint, points}, {kTalentGroup, group_}});
}

// Climbs from the talent through its first unmet prerequisite and keeps the last row that was
// locked. If C waits for B and B waits for A, which is open but too low, the result is B. The
// limit of 64 steps ends the walk should the config contain a loop.
Ptr<const config::Talent> TalentDetailView::FindFirstLockedTalent() const {
  Ptr<const config::Talent> locked;
  std::string current = tid_;
  for (int guard = 0; guard < 64; ++guard) {
    const auto row = Config::TalentHash()[current];
    const std::string pre = LockingPrerequisite(*row);
    if (pre.empty()) break;
    locked = row;
    current = pre;
  }
  return locked;
}

void TalentDetailView::Unlock() {
  const auto talent = Config::TalentHash()[tid_];
  const auto locked = FindFirstLockedTalent();
  if (!locked) return;
  // Another id means that the prerequisite is itself locked, so the player is only told to open
  // that one first.
  if (locked->Id != talent->Id) {
    return PlainTips(LocaleText(LocaleKey::Talent_unlockPreTid), TIPSICON::ALERT);
  }
  const std::string pre = LockingPrerequisite(*talent);
  // Buys just the missing levels: a need of 5 with the prerequisite at 2 costs 3 points. Only the
  // first unmet prerequisite is raised, so a talent with several takes one press for each.
  const int need = talent->DependTalentLevel.value_or(0) - RoleCommon::GetTalentLevel(pre, group_);
  if (talentLeft_ < need) return ReportNetError(RetCode::TALENT_POINT_SHORTAGE);
  Raise(pre, need);
}

void TalentDetailView::PlayUpgrageEffect() {
  MusicUtils::PlaySound("hero_upgrade", 1);
  // The effect is created on first use and kept for later raises. If creation fails, the next
  // raise tries again.
  if (!upgradeVorleWrapper_) {
    upgradeVorleWrapper_ = VorleManager::AddVorle2UI(UI->mcUpgrade, "Vorles/LevelUpgrade/Talent",
                                                     Vector3(70, 70, 70), Vector3(53, -53, 1000));
    if (!upgradeVorleWrapper_) return;
  }
  UI->mcUpgrade.SetVisible(true);
  upgradeVorleWrapper_->SetActive(true);
  const auto player = upgradeVorleWrapper_->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  player->Play("shengji_play", /*loop=*/false);
  player->onComplete.Set(this, [this](const std::string&) {
    UI->mcUpgrade.SetVisible(false);
    if (upgradeVorleWrapper_) upgradeVorleWrapper_->SetActive(false);
  });
}

// The levels.

std::string TalentEffectView::Value(const std::string& buffType, float value) {
  // The unit follows from the type's text: "percent" anywhere in it selects the percent format.
  if (buffType.find("percent") == std::string::npos) return GameUtils::FormatThousandNumber(value);
  const std::string number = ToText(value, "G");
  return GameUtils::FormatPercent(number);
}

void TalentEffectView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string tid = Read(kTid);
    int32_t group = Read(kGroup);
  };
  const auto args = ReadArgs<Args>();
  const auto talent = Config::TalentHash()[args.tid];
  const auto& upgrades = Config::TalentUpgradeHashList()[args.tid];
  const std::string type = Config::UserBuffHash()[talent->Buff]->Type;
  const int level = RoleCommon::GetTalentLevel(args.tid, args.group);
  UI->talentNameTxt.SetText(talent->Name);
  UI->talentDescTxt.SetText(talent->Description);
  // The rows and the level are captured by value, since rows may be drawn after this method has
  // returned.
  UI->talentEffectList.SetRenderer<UITalentEffectItem>(
      this, [upgrades, type, level](int index, UITalentEffectItem& row) {
        row.sortTxt.SetText(std::to_string(index + 1));
        row.buffValueTxt.SetText(Value(type, upgrades[index]->EffectValue));
        row.SetLine(index, level);
      });
  UI->talentEffectList.SetNumItems(upgrades.size());
  // Level 4 is at index 3; the lower bound keeps level 0 on the first row.
  UI->talentEffectList.ScrollToView(std::max(level - 1, 0), /*animated=*/true);
}

}  // namespace torvane::role
