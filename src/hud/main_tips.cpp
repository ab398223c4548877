// The main screen's floating hints: the campaign's idle loot on the challenge button, and the
// arena and the power chest over the scene.

#include <algorithm>
#include <cmath>
#include <utility>

#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/city.h"
#include "config/tables/constants.h"
#include "config/tables/texts.h"
#include "data/local_cache.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/rect.h"
#include "engine/scene.h"
#include "hud/main_view.h"
#include "rules/building_common.h"
#include "rules/role_hud.h"
#include "toolkit/root.h"
#include "ui/ports/city_scene.h"
#include "ui/screen.h"

namespace torvane::hud {
namespace {

// Decides when the hints on the main screen appear, where the two over the scene stand and how
// they leave. The first check of each scene hint only notes the time, and later checks compare
// against it, so they have to be called repeatedly. PlaceSceneTip then keeps a visible hint inside
// the free area and turns its arrow towards the building. LeaveTip ends a hint after a tap by
// setting a flag in LocalCache, which the checks read before anything else.
constexpr int kSecondsPerHour = 3600;
constexpr int kArenaTipDelay = 30;
constexpr int kPowerChestTipDelay = 20;
constexpr float kFadeSeconds = 0.5f;
// From a building's foot up to the middle of its hint.
constexpr float kTipOverBuilding = 110;
// From a hint's middle out to the middle of its arrow, past the hint's edge.
constexpr float kArrowReach = 52;
constexpr float kDegreesPerRadian = 57.29578f;
// Between two hints at one edge.
constexpr float kTipGap = 12;

// The scene's part that the bars, the side columns and the menus leave free, with room for a
// hint's arrow beside them, in the root's coordinates. The left column of boosts and helpers is
// wider than the right one of events; they change sides in a language written from the right.
engine::Rect SceneTipArea(bool mirrored) {
  float left = 200, right = 130;
  constexpr float kTop = 130, kBottom = 250;
  if (mirrored) std::swap(left, right);
  const Vector2 root = toolkit::GetRoot().Size();
  // A root 1000 wide leaves 1000 - 200 - 130 = 670. On a root smaller than the margins the size
  // stops at zero instead of turning negative.
  return {left, kTop, std::max(0.f, root.x - left - right), std::max(0.f, root.y - kTop - kBottom)};
}

void ShowTip(UIStatusIconqSquare& tip) {
  tip.SetVisible(true);
  tip.SetAlpha(0);
  // The idle animation is halted during the fade and starts its endless run only when the fade is
  // complete.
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
    // Only a hint that is still off is switched on, so one already showing keeps its text.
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
  // Together with the stricter test further down, the hint can first appear at 31 seconds; at
  // exactly 30 only the tests between them run.
  if (now - cache.firstEnterCheckArenaTipTime < kArenaTipDelay) return;
  const auto colosseum = Data::Colosseum();
  const auto unlock = RoleCommon::CastleUnlockLevel(Config::CastleUnlockIds().OpenColosseumId);
  const bool hasArena = !colosseum->recordDay.empty() || colosseum->rank > 0;
  // A missing unlock level counts as 0, which means no castle limit. The short circuit then also
  // keeps the empty optional from being dereferenced.
  if (!hasArena || (unlock.value_or(0) >= 1 && BuildingCommon::CastleLevel() < *unlock)) {
    return tip.SetVisible(false);
  }
  const auto today = GameUtils::TodayUTC();
  const auto& constants = Config::Constants();
  // A record from an earlier day is brought up to today in place. Otherwise the entries used on
  // that day would keep the hint hidden below.
  if (!colosseum->recordDay.empty() && colosseum->recordDay != today) {
    colosseum->entries = constants.FreeEntries;
    colosseum->buyEntriesTimes = colosseum->changeOpponent = 0;
    colosseum->recordDay = today;
  }
  // One free entry used today is enough to hide the hint.
  if (colosseum->entries < constants.FreeEntries) return tip.SetVisible(false);
  if (tip.IsVisible() || now - cache.firstEnterCheckArenaTipTime <= kArenaTipDelay) return;
  ShowTip(tip);
}

void MainView::CheckShowPowerChestTip() {
  const auto city = Find<CityScene>();
  // Comes before the clicked test, so that the chest in the scene keeps its effect up to date even
  // after the hint was dismissed.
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
      // Without a log entry the first tier is the one to reach.
      if (power >= tiers[0]->TargetPower) return true;
      continue;
    }
    const int last = static_cast<int>(tiers.size()) - 1;
    // Clamped so that the lookup stays within the list. With three tiers, index 1 looks at tier 2,
    // while index 2 stays at 2 and fails the test against last, so a finished chest does not
    // count.
    const int next = std::min(log->index + 1, last);
    if (power >= tiers[next]->TargetPower && log->index < last) return true;
  }
  return false;
}

// The other hint, if given, has to be placed first, because its position is read here to keep
// clear of it. Null means there is none to avoid.
void MainView::PlaceSceneTip(UIStatusIconqSquare& tip, const std::string& building,
                             const UIStatusIconqSquare* before) {
  if (!tip.IsVisible() || !tip.Parent()) return;
  const auto camera = engine::Camera::Main();
  // A reference into the map, so the node found is kept for later calls. A building that was not
  // found stays null and is searched for again next time.
  auto& node = sceneTipBuildings_[building];
  if (!node) node = engine::Scenes::Find(CityScene::StaticBuildingName(building));
  if (!camera || !node) return;
  const Vector3 screen = camera->WorldToScreenPoint(node->Position());
  const float screenHeight = Inst<engine::Loop>().ScreenSize().y;
  // Screen points count y from the bottom and the root from the top: at a height of 1000, a y of
  // 300 becomes 700.
  const Vector2 foot = toolkit::GetRoot().GlobalToLocal({screen.x, screenHeight - screen.y});
  const Vector2 over = foot - Vector2{0, kTipOverBuilding};
  const Vector2 half = tip.Size() / 2.f;
  const engine::Rect area = SceneTipArea(tip.IsMirrored());
  const Vector2 low = area.Position() + half;
  // If the hint is larger than the free area, the upper bound is raised to the lower one, which
  // keeps the range valid for the clamp.
  const Vector2 high = glm::max(low, area.Position() + area.Size() - half);
  Vector2 middle = glm::clamp(over, low, high);
  if (before && before->IsVisible() && before->Parent()) {
    const Vector2 other = before->Parent()->LocalToRoot(before->Position() + before->Size() / 2.f);
    const Vector2 apart = half + before->Size() / 2.f + Vector2{kTipGap};
    const Vector2 gap = glm::abs(middle - other);
    // Both axes must be too close for an overlap; enough distance on one of them is sufficient.
    if (gap.x < apart.x && gap.y < apart.y) {
      // Along the side it stands on: a side edge moves it up or down, the others sideways.
      const int axis = middle.x == low.x || middle.x == high.x ? 1 : 0;
      const float step = middle[axis] >= other[axis] ? apart[axis] : -apart[axis];
      middle[axis] = other[axis] + step;
      // With the other hint at 300 and 92 needed, a middle of 320 moves to 392. If the bound is
      // 380, it goes to the other side, to 208.
      if (middle[axis] > high[axis] || middle[axis] < low[axis]) middle[axis] = other[axis] - step;
    }
  }
  tip.SetPosition(tip.Parent()->RootToLocal(middle) - half);
  const Vector2 toward = foot - middle;
  // They differ once the hint was clamped or pushed aside. Right above its building it needs no
  // arrow.
  const bool away = middle != over;
  tip.arrow.SetVisible(away);
  if (!away) return;
  const float angle = std::atan2(toward.y, toward.x);
  // The arrow's picture points up, and turns clockwise.
  tip.arrow.SetRotation(angle * kDegreesPerRadian + 90);
  tip.arrow.SetPosition(half + Vector2{std::cos(angle), std::sin(angle)} * kArrowReach -
                        tip.arrow.Size() / 2.f);
}

void MainView::LeaveTip(UIStatusIconqSquare& tip, bool RunMemory::* clicked,
                        const std::string& building) {
  tip.t0.Stop();
  engine::TweenTo(1.f, 0.f, kFadeSeconds, {&tip, [&tip](float scale) { tip.SetScale(scale); }})
      .OnComplete({&tip, [clicked] { Inst<LocalCache>().*clicked = true; }});
  if (const auto city = Find<CityScene>()) city->GotoStaticBuild(building);
}

}  // namespace torvane::hud
