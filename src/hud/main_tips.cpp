// The main screen's floating hints: the campaign's idle loot on the challenge button, and the
// arena and the power chest over the scene.

#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/city.h"
#include "config/tables/constants.h"
#include "config/tables/texts.h"
#include "data/local_cache.h"
#include "hud/main_view.h"
#include "rules/building_common.h"
#include "rules/role_hud.h"
#include "ui/ports/city_scene.h"
#include "ui/screen.h"

namespace torvane::hud {
namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kArenaTipDelay = 30;
constexpr int kPowerChestTipDelay = 20;
constexpr float kFadeSeconds = 0.5f;

void ShowTip(UIStatusIconqSquare& tip) {
  tip.SetVisible(true);
  tip.SetAlpha(0);
  tip.t0.Stop();
  engine::TweenTo(0.f, 1.f, kFadeSeconds, {&tip, [&tip](float alpha) { tip.SetAlpha(alpha); }})
      .OnComplete({&tip, [&tip] { tip.t0.Play({.times = engine::kEndless}); }});
}

}  // namespace

void MainView::RedDot4Challenge() {
  const auto log = Data::UserChallengeLog();
  const int now = GameUtils::NowUTC();
  if (log->afkStartTime > 0 && log->afkStartTime <= now) {
    const auto stage = Config::ChallengeStageHash().Find(log->stage);
    if (stage && UI->npcGuider.IsVisible() && UI->npcGuider.tipControl.Is("false") &&
        stage->AfkExp != 0 &&
        now - log->afkStartTime + (log->afkExp / stage->AfkExp) * kSecondsPerHour >=
            Config::Constants().AfkAwardFullTime * kSecondsPerHour) {
      npcTipIdTodo = Config::NPCTipIds().GetAFKAwardId;
      UI->npcGuider.tipControl.Select(true);
    }
  }
  side_->RedDot4Challenge();
}

void MainView::checkShowArenaTip() {
  auto& cache = Inst<LocalCache>();
  auto& tip = UI->arenaTip;
  const int now = GameUtils::NowUTC();
  if (cache.hasClickArenaTip) return tip.SetVisible(false);
  if (cache.firstEnterCheckArenaTipTime == 0) {
    cache.firstEnterCheckArenaTipTime = now;
    return tip.SetVisible(false);
  }
  if (now - cache.firstEnterCheckArenaTipTime < kArenaTipDelay) return;
  const auto colosseum = Data::Colosseum();
  const auto unlock = RoleCommon::CastleUnlockLevel(Config::CastleUnlockIds().OpenColosseumId);
  const bool hasArena = !colosseum->recordDay.empty() || colosseum->rank > 0;
  if (!hasArena || (unlock.value_or(0) >= 1 && BuildingCommon::CastleLevel() < *unlock)) {
    return tip.SetVisible(false);
  }
  const auto today = GameUtils::TodayUTC();
  const auto& constants = Config::Constants();
  if (!colosseum->recordDay.empty() && colosseum->recordDay != today) {
    colosseum->entries = constants.FreeEntries;
    colosseum->buyEntriesTimes = colosseum->changeOpponent = 0;
    colosseum->recordDay = today;
  }
  if (colosseum->entries < constants.FreeEntries) return tip.SetVisible(false);
  if (tip.IsVisible() || now - cache.firstEnterCheckArenaTipTime <= kArenaTipDelay) return;
  ShowTip(tip);
}

void MainView::CheckShowPowerChestTip() {
  const auto city = Find<CityScene>();
  if (city) city->SetPowerChestEffect(ShowPowerChest());
  auto& cache = Inst<LocalCache>();
  auto& tip = UI->powerChestTip;
  const int now = GameUtils::NowUTC();
  if (cache.hasClickPowerChestTip) return tip.SetVisible(false);
  if (cache.firstEnterCheckPowerChestTipTime == 0) {
    cache.firstEnterCheckPowerChestTipTime = now;
    return tip.SetVisible(false);
  }
  const int waited = now - cache.firstEnterCheckPowerChestTipTime;
  if (waited <= kPowerChestTipDelay || tip.IsVisible() || !ShowPowerChest()) return;
  ShowTip(tip);
}

bool MainView::ShowPowerChest() const {
  const auto& chests = Config::PowerChestAwardHashList();
  auto ids = chests.Keys();
  std::ranges::sort(ids);
  for (const auto& id : ids) {
    const auto& tiers = chests[id];
    if (tiers.empty()) continue;
    const int64_t power = BuildingCommon::FindPowerChest(id);
    const auto log = Data::PowerChestLogByPid(id);
    if (!log) {
      if (power >= tiers[0]->TargetPower) return true;
      continue;
    }
    const int last = static_cast<int>(tiers.size()) - 1;
    const int next = std::min(log->index + 1, last);
    if (power >= tiers[next]->TargetPower && log->index < last) return true;
  }
  return false;
}

void MainView::LeaveTip(UIStatusIconqSquare& tip, bool RunMemory::* clicked,
                        const std::string& building) {
  tip.t0.Stop();
  engine::TweenTo(1.f, 0.f, kFadeSeconds, {&tip, [&tip](float scale) { tip.SetScale(scale); }})
      .OnComplete({&tip, [clicked] { Inst<LocalCache>().*clicked = true; }});
  if (const auto city = Find<CityScene>()) city->GotoStaticBuild(building);
}

}  // namespace torvane::hud
