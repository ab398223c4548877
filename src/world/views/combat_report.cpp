#include "world/views/combat_report.h"

#include "core/game_utils.h"
#include "core/locale.h"
#include "engine/tween.h"
#include "proto/login.h"
#include "toolkit/root.h"
#include "ui/tips.h"

namespace torvane::world {
namespace {

constexpr float kFromRight = 330, kTop = 200, kDesignHeight = 720;
constexpr float kStays = 4, kFades = 0.8f, kRises = 70, kRising = 1;

}  // namespace

void WorldMailAlerts::ShowNewMailTip() {
  PlainTips(LocaleText(LocaleKey::Mail_newCome), TIPSICON::NEWMAIL);
}

Ref<CombatReportToast> WorldMailAlerts::ShowCombatReport(const Ptr<proto::UnreadMail>& mail) {
  auto& root = toolkit::GetRoot();
  auto& toast = toolkit::Create<UICombatReport>(this);
  root.AddChild(toast);
  toast.SetPosition({root.Width() - kFromRight, root.Height() / kDesignHeight * kTop});
  toast.TweenFade(0, kFades).SetDelay(kStays);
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
