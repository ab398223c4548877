/*
 * Runs two windows of the altar. The boost window ties four buff ids to four rows in BeforeData;
 * SetData then reads the altar's level row and the running altar buffs, and InitState shows one
 * set or the other. TimeProgress moves the bar while a boost runs and goes back through InitState
 * when it ends. The epitaph window sorts two logs newest first and shows the one that killTab_
 * selects.
 */
#include "city/boosts/altar_view.h"

#include <algorithm>

#include "base/format.h"
#include "config/tables/buffs.h"
#include "config/tables/building_levels.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "ui/extend_fun.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::city {
namespace {

using BuffType = proto::UserBuffTemporary::BuffType;

template <class Log>
Records<Log> NewestFirst(Records<Log> logs) {
  // Stable, so logs with the same killedTime keep the order they came in.
  std::ranges::stable_sort(logs, std::greater{}, [](const auto& log) { return log->killedTime; });
  return logs;
}

}  // namespace

std::string AltarBoostView::FormatAltarBoost(float value) {
  return GameUtils::FormatPlus(GameUtils::FormatPercent(Format("{0}", value)));
}

void AltarBoostView::BeforeData() {
  args_ = ReadArgs<Args>();
  ExtendFun::SuitTitle(UI->epitaphButton);
  const auto& buffs = Config::BuffIds();
  // The order attack, defence, health, speed is shared by ids_, buffItemArray_ and both value
  // arrays, which are matched by index alone; change it in all four together.
  ids_ = {buffs.ArmyATKRateId, buffs.ArmyDEFRateId, buffs.ArmyHPRateId, buffs.MarchSpeedRateId};
  buffItemArray_ = {&UI->attackItem, &UI->defenceItem, &UI->hpItem, &UI->speedItem};
  for (size_t i = 0; i < ids_.size(); ++i) {
    buffItemArray_[i]->SetText(Config::UserBuffHash()[ids_[i]]->Title);
  }
  UI->backImg.SetIcon(UIUitls::LoadJpg("back_altar"));
}

void AltarBoostView::SetData() {
  // FindEndTime only raises endTime_ and writes just the slots it finds a buff for, so what an
  // earlier call left must go first.
  startTime_ = endTime_ = 0;
  activeBuffArray_ = {};
  const auto altar = Data::BuildingById(args_.buildingId);
  // Level 1 is at index 0, so an altar of level 5 reads index 4; when the building is not found,
  // the first row is used.
  const auto row = Config::AltarUpgradeList()[altar ? altar->level - 1 : 0];
  nativeBuffArray_ = {row->AttackAddon, row->DefenceAddon, row->HealthAddon, row->SpeedAddon};
  FindEndTime();
  InitState();
}

void AltarBoostView::FindEndTime() {
  const int now = GameUtils::NowUTC();
  for (size_t i = 0; i < ids_.size(); ++i) {
    for (const auto& buff : Data::UserBuffTemporarys()) {
      if (buff->buffId != ids_[i] || buff->buffType != BuffType::BUFF_TYPE_ALTAR ||
          buff->endTime <= now) {
        continue;
      }
      activeBuffArray_[i] = buff->value;
      // Keeps the latest end with the start of that same buff: ends of 500 and 800 leave 800 and
      // its own start, so the bar measures one real span.
      if (buff->endTime > endTime_) {
        endTime_ = buff->endTime;
        startTime_ = buff->startTime;
      }
    }
  }
}

void AltarBoostView::InitState() {
  const bool active = GameUtils::NowUTC() < endTime_;
  const char* page = active ? "active" : "inactive";
  UI->activeState.Select(page);
  for (size_t i = 0; i < ids_.size(); ++i) {
    buffItemArray_[i]->activeState.Select(page);
    buffItemArray_[i]->value.SetText(
        FormatAltarBoost(active ? activeBuffArray_[i] : nativeBuffArray_[i]));
  }
  // This method and TimeProgress call each other, but the loop closes at once: past endTime_ the
  // page is inactive, and TimeProgress returns at its first line.
  TimeProgress();
}

void AltarBoostView::TimeProgress() {
  if (!UI->activeState.Is("active")) return;
  const int now = GameUtils::NowUTC();
  if (now >= endTime_) return InitState();
  // From 1000 to 1600, at 1150, the bar stands at 150 of 600 and the text shows 450 left. The
  // total is at least 1, even if start and end are equal.
  UI->progress.SetProgress(now - startTime_, std::max(1, endTime_ - startTime_));
  UI->progressValue.SetText(GameUtils::FormatLeftTime(endTime_ - now));
}

void AltarBoostView::Handle() { RegisterOpenFull(UI->epitaphButton, ViewId::EpitaphView); }

// The epitaph.

void UIKillDetail::InitData(int row, bool killTab, int userLevel, const std::string& unionTag,
                            const std::string& name, int killedTime, const std::string& leader) {
  // Rows alternate: on the kill tab row 0 takes "kill", row 1 "none", row 2 "kill" again.
  killState.Select(row % 2 == 1 ? "none" : killTab ? "kill" : "killed");
  level.SetText(GameUtils::FormatLevel(userLevel));
  userName.SetText(GameUtils::UserNameInfo("", unionTag, name));
  killTime.SetText(GameUtils::FormatDateTimeLocal(killedTime));
  player.InitWithLeader(leader);
  player.SetBgColor(killTab ? "blue" : "red");
}

void EpitaphView::SetData() {
  // Both logs are sorted whichever tab is open, so Select can switch without reading Data again.
  killList_ = NewestFirst(Data::RoleKillLogs());
  killedByList_ = NewestFirst(Data::RoleKilledByLogs());
  UI->list.SetVirtual();
  killTab_ ? SetKillInfo() : SetKilledByInfo();
}

void EpitaphView::SetKillInfo() {
  UI->list.SetRenderer<UIKillDetail>(this, [this](int row, UIKillDetail& item) {
    const auto& log = *killList_.at(row);
    item.InitData(row, true, log.prisonerLevel, log.prisonerUnionTag, log.prisonerName,
                  log.killedTime, log.prisonerLeader);
  });
  UI->list.SetNumItems(killList_.size());
  UI->emptyTip.SetVisible(killList_.empty());
}

void EpitaphView::SetKilledByInfo() {
  UI->list.SetRenderer<UIKillDetail>(this, [this](int row, UIKillDetail& item) {
    const auto& log = *killedByList_.at(row);
    item.InitData(row, false, log.userLevel, log.unionTag, log.userName, log.killedTime,
                  log.userLeader);
  });
  UI->list.SetNumItems(killedByList_.size());
  UI->emptyTip.SetVisible(killedByList_.empty());
}

void EpitaphView::Select(toolkit::Button& selected) {
  killTab_ = &selected == &UI->killButton;
  killTab_ ? SetKillInfo() : SetKilledByInfo();
}

void EpitaphView::Handle() {
  UI->killButton.onClick.Set(this, [this] { Select(UI->killButton); });
  UI->killedByButton.onClick.Set(this, [this] { Select(UI->killedByButton); });
}

}  // namespace torvane::city
