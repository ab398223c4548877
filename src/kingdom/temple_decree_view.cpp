/*
 * Shows the decrees as rows and lets the king issue them. The view gathers what the rows share in
 * one Setting; each row copies it in Init and picks its state from that copy, the kingdom's buffs
 * and the clock, after which TimeProgress moves the countdowns on. An issue leaves as a DECREE
 * command, and for the portal, amnesty and mass resurrection the controller calls the view back on
 * the reply. The view writes those results into ViewParam, since SetData reads from there and
 * would otherwise bring back the old amnesty and resurrection values.
 */
#include "kingdom/temple_decree_view.h"

#include <algorithm>

#include "config/tables/kingdom.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "kingdom/temple_view.h"
#include "rules/world_common.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::kingdom {
namespace {

constexpr std::string_view kGuider = "Vorles/Npc/Guider";
constexpr float kGuiderScale = 92;
const Vector3 kGuiderPlace{135, -486, 1000};
constexpr int kPortalDescWidth = 600;

}  // namespace

// A row.

std::string UIDecreeItem::Did() const { return decree_ ? decree_->Id : ""; }

void UIDecreeItem::Init(Ptr<const config::TempleDecree> decree, const Setting& setting) {
  decree_ = std::move(decree);
  setting_ = setting;
  coolDown_ = decree_->CoolDown.value_or(0);
  decreeIcon.InitWithDecree(decree_->Id);
  decreeName.SetText(decree_->Name);
  // Init can run again on the same row with another decree, so the buff and portal end left by the
  // last one are cleared; TimeProgress would otherwise count them down.
  kingdomBuff_ = nullptr;
  portalCoolDownEnd_ = 0;
  const auto& ids = Config::TempleDecreeIds();
  const int now = GameUtils::NowUTC();
  if (decree_->Id == ids.KingdomPortalId) {
    type.Select("portal");
    if (setting_.isKing) {
      // The cool-down shows only while the portal is open. With a start at 1000 and a CoolDown of
      // 2 hours, the end is 1000 + 7200 = 8200: at 5000 the row shows cooldown, at 9000 close. A
      // shut portal shows open whatever its start time.
      const int end = setting_.portalStartTime + CoolDownSeconds();
      if (setting_.portalOpen && now < end) {
        portalState.Select("cooldown");
        portalCoolDownEnd_ = end;
      } else {
        portalState.Select(setting_.portalOpen ? "close" : "open");
      }
      onButton.onClick.Set(this, &UIDecreeItem::PortalOn);
      offButton.onClick.Set(this, &UIDecreeItem::PortalOff);
    } else {
      portalState.Select(setting_.portalOpen ? "openForOther" : "closeForOther");
      onButton.onClick.Clear();
      offButton.onClick.Clear();
    }
  } else {
    type.Select("decree");
    buyButton.SetText(GameUtils::FormatNumber(decree_->NeedDiamond));
    state.Select("none");
    if (!decree_->Buff.empty()) {
      kingdomBuff_ = Data::KingdomBuffByTypeId(setting_.kingdom, decree_->Id);
      if (kingdomBuff_) {
        // The cool-down runs from the buff's start, not its end. For a buff from 1000 to 4600 with
        // a CoolDown of 2 hours, a row drawn at 4599 shows last, and one drawn from 4600 to 8199
        // shows cooldown.
        if (kingdomBuff_->endTime - now >= 1) {
          state.Select("last");
        } else if (now < kingdomBuff_->startTime + CoolDownSeconds()) {
          state.Select("cooldown");
        }
      }
    }
    if (decree_->Id == ids.AmnestyId && setting_.amnestied) state.Select("hasUsed");
    // Mass resurrection keeps its time in the setting, so this test stands apart from the buff's.
    // A time of 0 means there is no use to count from.
    if (decree_->Id == ids.MassResurrectionId && setting_.resurrectTime > 0 && decree_->CoolDown &&
        setting_.resurrectTime + CoolDownSeconds() - now > 0) {
      state.Select("cooldown");
    }
    buyButton.onClick.Set(this, &UIDecreeItem::Buy);
  }
  decreeIcon.onClick.Set(this, [this] {
    const bool portal = decree_->Id == Config::TempleDecreeIds().KingdomPortalId;
    // Each icon has its own bubble, so that a second tap puts it away.
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(decree_->Id, true, {},
                                                             portal ? kPortalDescWidth : 0),
           decreeIcon);
  });
  // Fills the countdown label at once instead of waiting for the next tick.
  TimeProgress();
}

void UIDecreeItem::CountDownTo(int end) {
  const int left = end - GameUtils::NowUTC();
  if (left > 0) {
    leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
  } else {
    state.Select("none");
  }
}

void UIDecreeItem::TimeProgress() {
  if (!decree_) return;
  if (kingdomBuff_ && (state.Is("last") || state.Is("cooldown"))) {
    return CountDownTo(state.Is("last") ? kingdomBuff_->endTime
                                        : kingdomBuff_->startTime + CoolDownSeconds());
  }
  if (decree_->Id == Config::TempleDecreeIds().MassResurrectionId && state.Is("cooldown")) {
    if (setting_.resurrectTime == 0 || !decree_->CoolDown) return state.Select("none");
    return CountDownTo(setting_.resurrectTime + CoolDownSeconds());
  }
  if (portalCoolDownEnd_ >= 1) {
    const int left = portalCoolDownEnd_ - GameUtils::NowUTC();
    if (left >= 1) {
      portalTimeLabel.SetText(GameUtils::FormatLeftTime(left));
    } else {
      // Zero marks that no portal countdown runs, so this switch happens once. The portal is still
      // open; close is the state Init also gives an open portal past its cool-down.
      portalCoolDownEnd_ = 0;
      portalState.Select("close");
    }
  }
}

bool UIDecreeItem::MayIssue() const {
  if (!setting_.isKing) {
    ReportNetError(RetCode::AWARD_INSUFFICIENT_PRIVILEGE);
    return false;
  }
  if (!setting_.inProtected) {
    Tips(MessageKey::Temple_notProtected, TIPSICON::ALERT);
    return false;
  }
  return true;
}

void UIDecreeItem::PortalOn() {
  if (!MayIssue()) return;
  // The id is copied now, so a confirmed prompt still issues this decree if the row has been given
  // another one meanwhile.
  const std::string did = Did();
  Confirm(MessageKey::TempleDecree_portalConfirm,
          {this, [did] { SendCommand(CommandType::DECREE, {{kDid, did}, {kOpen, true}}); }});
}

void UIDecreeItem::PortalOff() {
  if (!MayIssue()) return;
  SendCommand(CommandType::DECREE, {{kDid, Did()}, {kOpen, false}});
}

void UIDecreeItem::Buy() {
  if (!MayIssue()) return;
  // Refuses until the cool-down from the buff's start is over: with a start at 1000 and a CoolDown
  // of 1 hour, until 4600. Amnesty is exempt from this test.
  if (kingdomBuff_ && Did() != Config::TempleDecreeIds().AmnestyId &&
      GameUtils::NowUTC() < kingdomBuff_->startTime + CoolDownSeconds()) {
    return ReportNetError(RetCode::DEGREE_COOLING_DOWN);
  }
  SendCommand(CommandType::DECREE, {{kDid, Did()}});
}

void UIDecreeItem::RefreshPortalState(bool open) {
  if (!open) return portalState.Select("open");
  portalState.Select("cooldown");
  portalCoolDownEnd_ = GameUtils::NowUTC() + CoolDownSeconds();
  TimeProgress();
}

// The screen.

void TempleDecreeView::BeforeData() {
  if (const auto guider =
          VorleManager::AddVorle2UI(UI->npcHolder, kGuider, Vector3(kGuiderScale), kGuiderPlace)) {
    guider->SetLocalEulerAngles(Vector3(0));
  }
  const auto args = ReadArgs<Args>();
  // The amnesty flag and resurrection time stay at their defaults here; SetData fills them in from
  // ViewParam before it sets the row count.
  setting_ = {.inProtected = args.inProtected,
              .kingdom = args.kingdom,
              .isKing = WorldCommon::CheckKingPrivilege(args.kingdom),
              .portalOpen = args.portal,
              .portalStartTime = args.portalStartTime};
  UI->decreeList.SetRenderer<UIDecreeItem>(this, [this](int index, UIDecreeItem& row) {
    if (const auto decree = Config::TempleDecreeHash().Find(ids_.at(index))) {
      row.Init(decree, setting_);
    }
  });
  ids_ = Config::TempleDecreeHash().Keys();
  // Ids compare as text, so "10" would stand before "9". Rows are drawn by index into this list.
  std::ranges::stable_sort(ids_);
}

void TempleDecreeView::SetData() {
  setting_.amnestied = ViewParam.Get(kAmnestied);
  setting_.resurrectTime = ViewParam.Get(kResurrectTime);
  UI->decreeList.SetNumItems(ids_.size());
}

void TempleDecreeView::TimeProgress() {
  for (UIDecreeItem* row : UI->decreeList.Rows<UIDecreeItem>()) row->TimeProgress();
}

void TempleDecreeView::RefreshPortalState(bool open) {
  // What the portal row shows from now on, also when the list is drawn again.
  setting_.portalOpen = open;
  // Closing keeps the old start time, which Init ignores while the portal is shut.
  setting_.portalStartTime = open ? GameUtils::NowUTC() : setting_.portalStartTime;
  ViewParam.Set(kPortal, open);
  ViewParam.Set(kPortalStartTime, setting_.portalStartTime);
  for (UIDecreeItem* row : UI->decreeList.Rows<UIDecreeItem>()) {
    if (row->Did() == Config::TempleDecreeIds().KingdomPortalId) row->RefreshPortalState(open);
  }
}

void TempleDecreeView::AmnestiedNeedChangeToSuccess() {
  ViewParam.Set(kAmnestied, true);
  SetData();
}

void TempleDecreeView::MassResurrectionNeedChangeToSuccess() {
  ViewParam.Set(kResurrectTime, GameUtils::NowUTC());
  SetData();
}

void TempleDecreeView::OnClose() {
  // The temple screen may be open beneath this one, where the controller's own refresh does not
  // reach it, so it catches up on closing.
  if (const auto temple = GetOpenedView<TempleView>(); temple && temple->IsViewAvailable()) {
    temple->RefreshData();
  }
}

}  // namespace torvane::kingdom
