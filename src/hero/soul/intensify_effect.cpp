// The intensify's show: the experience fills the bar once for each level gained, with the level
// counting up, then the souls fuse, and only then does the request go.
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "core/controller_manager.h"
#include "core/music_utils.h"
#include "engine/animator.h"
#include "engine/loop.h"
#include "hero/soul/intensify_soul_view.h"
#include "ui/vorle_manager.h"

namespace torvane::hero {
namespace {

// In seconds. The bar's tween and the timer that starts the next step share it, so changing it
// keeps the two together.
constexpr float kFill = 0.3f;
constexpr float kLastFill = 0.5f;

}  // namespace

void IntensifySoulView::ExpBarEffect(Params params) {
  const auto soul = Target();
  // A soul that is gone has nothing to play; the mask must not lock the window then.
  if (!soul || soul->level < 0) return;
  UI->gameMask.SetVisible(true);
  const int step = Config::SoulHash()[soul->sid]->Exp;
  const int need = step * (soul->level + 2);
  // Too little for even one level: the bar goes straight to its final value. With Exp 100 at level
  // 3 the level needs 100 * 5 = 500, so 420 ends here.
  if (expBarEffectValue < need) return SendCommandIntensify(expBarEffectValue, kLastFill, params);
  UI->experienceBar.SetValue(oldValue);
  UI->experienceBar.TweenValue(need, kFill)
      .OnComplete({this, [this, need, params, level = soul->level] {
                     UI->levelNum.SetText(SoulLevelText(level + 1));
                     // The first level is full, so SendCommandIntensify has to start its last fill
                     // from zero and not from the experience the soul had before.
                     oldValue = 0;
                     ExpEffect(0, need, params);
                   }});
}

// Step counts the fills after the first, and fill is what the level just completed cost. With Exp
// 100, level 1 and 850 experience, the first fill takes 300. Step 0 leaves 550 and fills 400, then
// step 1 leaves 150 for the final fill against a maximum of 500.
void IntensifySoulView::ExpEffect(int step, int fill, Params params) {
  if (step >= levelNum) return;
  expBarEffectValue -= fill;
  const auto soul = Target();
  if (!soul) return;
  const int level = soul->level;
  const int next = Config::SoulHash()[soul->sid]->Exp * (level + step + 3);
  UI->experienceBar.SetMax(next);
  if (step == levelNum - 1) {
    const bool leftOver =
        expBarEffectValue != 0 && level + step + 3 < Config::Constants().IntensifyLevelLimit;
    return SendCommandIntensify(leftOver ? expBarEffectValue : 0, kLastFill, params);
  }
  UI->experienceBar.SetValue(0);
  UI->experienceBar.TweenValue(next, kFill).OnComplete({this, [this, level, step] {
                                                          UI->levelNum.SetText(
                                                              SoulLevelText(level + step + 2));
                                                        }});
  // The next step subtracts what this one filled, so next is handed on as its fill. The unscaled
  // clock keeps the timer independent of the game's time scale.
  engine::After(kFill, {this, [this, step, next, params] { ExpEffect(step + 1, next, params); }},
                engine::Clock::Unscaled);
}

// The last fill, shared by the paths with and without a level gained. The mask comes off only when
// the bar has stopped, and the fusing animation follows.
void IntensifySoulView::SendCommandIntensify(int endValue, float seconds, Params params) {
  UI->experienceBar.SetValue(oldValue);
  UI->experienceBar.TweenValue(endValue, seconds).OnComplete({this, [this, params] {
                                                                UI->gameMask.SetVisible(false);
                                                                ShowEffect(params);
                                                              }});
}

void IntensifySoulView::ShowEffect(Params params) {
  // The node is made on the first use and kept, and later uses only switch it on again.
  if (!fuseWrapper) {
    fuseWrapper =
        VorleManager::AddVorle2UI(UI->effectHolder, "Vorles/LevelUpgrade/GemFuse", Vector3(88));
  }
  if (!fuseWrapper) return;
  UI->effectHolder.SetVisible(true);
  fuseWrapper->SetActive(true);
  const auto player = fuseWrapper->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  // Set before Play, so the end of the animation finds its handler. The parameters are captured by
  // value, since this runs long after ShowEffect has returned.
  player->onComplete.Set(this, [this, params](const std::string&) {
    UI->effectHolder.SetVisible(false);
    if (fuseWrapper) fuseWrapper->SetActive(false);
    SendCommand(CommandType::INTENSIFY_SOUL, params);
    CloseMySelf();
  });
  player->Play("animation", /*loop=*/false);
  MusicUtils::PlaySound("material_fuse_succ", 1);
}

}  // namespace torvane::hero
