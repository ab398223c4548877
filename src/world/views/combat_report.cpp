#include "world/views/combat_report.h"

#include <algorithm>

#include "core/game_utils.h"
#include "core/locale.h"
#include "engine/tween.h"
#include "proto/login.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"
#include "ui/tips.h"

namespace torvane::world {
namespace {

constexpr float kFromRight = 330, kTop = 200, kDesignHeight = 720;
constexpr float kStays = 4, kFades = 0.8f, kRises = 70, kRising = 1;
constexpr float kBelowTips = 8;

}  // namespace

void UICombatReport::KeepClearOfTips() {
  // The toasts above this one are pushed as far, so that the stack keeps its order: what counts is
  // the reach from the newest toast's place down to this one's foot.
  const auto& root = toolkit::GetRoot();
  const float top = std::min(root.Height() / kDesignHeight * kTop, Y());
  const engine::Rect reach{X(), top, Width(), Y() + Height() - top};
  const auto tips = GameTips::Bounds();
  const float push = tips && tips->Overlaps(reach) ? tips->Bottom() + kBelowTips - top : 0;
  // Only ever further down while the tips stay, so that it does not jump up and down as they move.
  if (push > Offset().y || !tips) SetOffset({0, push});
}

void WorldMailAlerts::ShowNewMailTip() {
  PlainTips(LocaleText(LocaleKey::Mail_newCome), TIPSICON::NEWMAIL);
}

Ref<CombatReportToast> WorldMailAlerts::ShowCombatReport(const Ptr<proto::UnreadMail>& mail) {
  auto& root = toolkit::GetRoot();
  auto& toast = toolkit::Create<UICombatReport>(this);
  root.AddChild(toast);
  toast.SetPosition({root.Width() - kFromRight, root.Height() / kDesignHeight * kTop});
  toast.TweenFade(0, kFades).SetDelay(kStays);
  toolkit::Timers::AddUpdate({&toast, &UICombatReport::KeepClearOfTips});
  if (mail) {
    toast.isWin.Select(mail->win ? "win" : "fail");
    const std::string place = GameUtils::xy2String(mail->happenXy);
    toast.title.SetText(mail->win ? LocaleText(LocaleKey::World_combatReportWin, place)
                                  : LocaleText(LocaleKey::World_combatReportFail, place));
  }
  Ref<UICombatReport> held = &toast;
  toast.TweenMoveY(toast.Y() - kRises, kRising).SetDelay(kStays).OnComplete({this, [held] {
                                                                               if (held)
                                                                                 held->Dispose();
                                                                             }});
  return &toast;
}

}  // namespace torvane::world
