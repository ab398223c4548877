/*
 * Shows a temple's garrison and sends troops to it or home. BeforeData takes the temple from the
 * tile and sets the list's renderer; SetData asks for the garrison, and the answer comes back
 * through the observer that Handle registers. SetTempleTroops then stores the reply, picks the
 * player's role and hands over to SetReinforceTroops, which sorts the rows, draws them and has
 * CountSoldiers work out the totals. Reinforce and Replace check against those stored values, so
 * both do nothing until a reply is in.
 */
#include "kingdom/temple_troops_view.h"

#include "kingdom/pushes.h"

#include <algorithm>

#include "base/text.h"
#include "city/castle/outline_views.h"
#include "config/tables/kingdom.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "military/mass/rally_detail_view.h"
#include "military/param_keys.h"
#include "proto/march.h"
#include "rules/map_type.h"
#include "rules/troops_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/world_checks.h"

namespace torvane::kingdom {
namespace {

using TroopState = proto::TroopsData::TroopsState;
using Task = proto::Troops::TroopTask;

}  // namespace

void TempleTroopsView::BeforeData() {
  UI->type.Select("temple");
  UI->backImg.SetIcon(UIUitls::LoadJpg("mass", "img_mass_assist"));
  const auto args = ReadArgs<Args>();
  if (!args.elementInfo.IsNull()) temple_ = ViewParam.GetAs<proto::WorldTemple>(kElementInfo);
  if (temple_) {
    templeId_ = temple_->id;
    inProtection_ = temple_->templeState == proto::WorldTemple::TempleState::STATE_PROTECTED;
    const auto row = Config::TempleHash().Find(temple_->tid);
    worldBattle_ = row && row->Type == "world";
    if (worldBattle_) UI->detailButton.SetVisible(false);
  }
  soldiers_.clear();
  UI->troopList.SetRenderer<military::UIRallyTroopItem>(
      this, [this](int i, military::UIRallyTroopItem& row) {
        // Rows are read from troops_ by index, and the page of templeControl is read as the row is
        // drawn, so both must be settled before SetNumItems.
        const auto& troop = troops_.at(i);
        const bool commanderRow = reply_ && troop->uid == reply_->commanderUid;
        row.InitWithTempleTroops(troop, commanderRow, UI->templeControl.SelectedPage());
      });
  UI->troopList.OnClickItem<military::UIRallyTroopItem>(
      this, [](int, military::UIRallyTroopItem& row) { row.SetIsExtend(!row.IsExtend()); });
  UI->taskStateLabel.SetVisible(false);
  UI->rallyCountDownPb.SetVisible(false);
  UI->targetControl.Select("noHelp");
}

void TempleTroopsView::SetData() {
  // Without an id there is nothing to ask for, and the screen keeps the state BeforeData gave it.
  if (!temple_ || templeId_ <= 0) return;
  // Through the one request that every screen of this garrison reads; its reply comes back as
  // TEMPLE_TROOPS_CHANGED.
  Inst<TemplePushes>().TempleTroopsRefresh(templeId_, true);
}

void TempleTroopsView::SetTempleTroops(const proto::TempleTroopsResp& reply) {
  // Stored first, because SetReinforceTroops, CountSoldiers and the buttons all read it.
  reply_ = MakePtr(reply);
  UI->enemyIcon.InitWithMapType(MAP_TYPE::TEMPLE, reply.tid);
  if (const auto row = Config::TempleHash().Find(reply.tid)) UI->enemyNameLabel.SetText(row->Name);
  UI->enemyLocaltionLabel.Init(reply.xy, reply.kingdom);
  UI->allyUserIcon.InitWithLeader(reply.commanderLeader, reply.commanderLockedFigure,
                                  reply.commanderProfileFrame);
  UI->allyUserName.SetText(
      toolkit::EscapeMarkup(GameUtils::UserNameInfo("", "", reply.commanderName)));
  troops_ = reply.troopsDatas;
  const int count = static_cast<int>(troops_.size());
  // The player count appears only once the garrison is full: at a limit of 5, four troops hide it
  // and five show it.
  UI->playerLimitGp.SetVisible(count >= reply.maxPlayerNum);
  if (count >= reply.maxPlayerNum) {
    UI->playerLimit.SetText(UIUitls::OfLimit(count, reply.maxPlayerNum));
  }
  // Must come before SetReinforceTroops, which refines "none" into the player's real case and
  // leaves "commander" alone.
  UI->templeControl.Select(reply.commanderUid == Data::User()->uid ? "commander" : "none");
  SetReinforceTroops();
}

void TempleTroopsView::SetReinforceTroops() {
  std::ranges::stable_sort(troops_, {}, &proto::TroopsData::startTime);
  if (UI->templeControl.Is("none")) {
    // No troop of the player's gives "reinforce", one on its way back "reinforced", and one in any
    // other state "recall".
    const auto own = std::ranges::find(troops_, Data::User()->uid, &proto::TroopsData::uid);
    if (own == troops_.end()) {
      UI->templeControl.Select("reinforce");
    } else {
      UI->templeControl.Select((*own)->state == TroopState::TROOPS_STATE_RETURN ? "reinforced"
                                                                                : "recall");
    }
    if (worldBattle_) UI->replaceButton.SetVisible(false);
  }
  // end() stands for both no reply and a commander without a troop in the list, so one test covers
  // them.
  const auto commander =
      reply_ ? std::ranges::find(troops_, reply_->commanderUid, &proto::TroopsData::uid)
             : troops_.end();
  const bool dragon = commander != troops_.end() && (*commander)->dragon;
  UI->dragonGp.SetVisible(dragon);
  if (dragon) {
    UI->dragonIcon.InitWithGid((*commander)->dragon->gid);
    UI->dragonLevel.SetText(GameUtils::FormatLevel((*commander)->dragon->level));
  }
  UI->troopList.SetNumItems(troops_.size());
  CountSoldiers();
  UI->armyControl.Select(troops_.empty() ? "none" : "reinforce");
}

void TempleTroopsView::CountSoldiers() {
  soldiers_.clear();
  total_ = 0;
  int commanderSoldiers = 0;
  for (const auto& troop : troops_) {
    int rowTotal = 0;
    for (const auto& [sid, number] : TroopsCommon::ParseSoldiers(troop->soldiers)) {
      soldiers_[sid] += number;
      rowTotal += number;
    }
    total_ += rowTotal;
    if (reply_ && troop->uid == reply_->commanderUid) commanderSoldiers += rowTotal;
  }
  // The commander's own soldiers are added to the limit as well as to the total, so they take up
  // no room. With 1000 from the reply, 300 of his and 200 of others, the total is 500 of 1300, and
  // 800 may still come.
  maxTroops_ = (reply_ ? reply_->maxTroopsNum : 0) + commanderSoldiers;
  UI->armyLimit.SetText(UIUitls::OfLimit(total_, maxTroops_));
}

Ptr<proto::Troops> TempleTroopsView::OwnTroopThere() const {
  if (!reply_) return nullptr;
  // Goes by the player's own troops rather than the reply, which may be older. The target tile
  // identifies the temple, and a troop heading home no longer counts.
  for (const auto& troop : Data::Troopss()) {
    if (troop->task == Task::TASK_REINFORCE && troop->targetXy == reply_->xy &&
        troop->state != proto::Troops::TroopState::STATE_RETURN) {
      return troop;
    }
  }
  return nullptr;
}

// Covers a new troop sent while the reply still shows the last one returning: the page turns to
// "recall" without a new request.
void TempleTroopsView::OwnTroopChanged() {
  if (!reply_ || !UI->templeControl.Is("reinforced")) return;
  if (OwnTroopThere()) UI->templeControl.Select("recall");
}

void TempleTroopsView::TimeProgress() {
  for (auto* row : UI->troopList.Rows<military::UIRallyTroopItem>()) row->TimeProgress();
}

void TempleTroopsView::Reinforce() {
  if (!reply_) return;
  if (inProtection_) return Tips(MessageKey::WorldScene_militaryTemple, TIPSICON::ALERT);
  // The limits are tested with the numbers of the last reply, before the troop check; reaching a
  // limit already refuses.
  if (std::ssize(troops_) >= reply_->maxPlayerNum) {
    return ReportNetError(RetCode::REINFORCE_USER_FULL);
  }
  if (total_ >= maxTroops_) return ReportNetError(RetCode::REINFORCE_SOLDIERS_FULL);
  if (!TroopsCommon::CheckTroopsValid(Task::TASK_REINFORCE, reply_->xy)) return;
  // The march gets the room left and the whole limit, 800 and 1300 in the example of
  // CountSoldiers.
  Params bag{{kTask, proto::MarchTroopReq::TroopTask::TASK_REINFORCE},
             {kKingdom, reply_->kingdom},
             {kTargetXy, reply_->xy},
             {kTargetMapType, static_cast<int32_t>(MAP_TYPE::TEMPLE)},
             {kLeftReinforce, maxTroops_ - total_},
             {military::kMaxReinforce, maxTroops_},
             {kMilitaryAct, true}};
  const auto commander = std::ranges::find(troops_, reply_->commanderUid, &proto::TroopsData::uid);
  if (commander != troops_.end()) bag.Set(military::kRallyTaskData, *commander);
  OpenFull(ViewId::MarchView, bag);
}

// Unlike Reinforce, tests neither the player limit nor the soldier limit.
void TempleTroopsView::Replace() {
  if (!reply_) return;
  if (inProtection_) return Tips(MessageKey::WorldScene_militaryTemple, TIPSICON::ALERT);
  if (!TroopsCommon::CheckTroopsQueueAndFaraway(reply_->xy)) return;
  OpenFull(ViewId::MarchView, {{kKingdom, reply_->kingdom},
                               {kTargetXy, reply_->xy},
                               {kTargetMapType, static_cast<int32_t>(MAP_TYPE::TEMPLE)},
                               {kTask, proto::MarchTroopReq::TroopTask::TASK_REPLACE_COMMANDER},
                               {kMilitaryAct, true}});
}

void TempleTroopsView::Handle() {
  Watch({DataType::TROOPSS}, &TempleTroopsView::OwnTroopChanged);
  Inst<GameNotification>().AddObserver(NotificationType::TEMPLE_TROOPS_CHANGED,
                                       {this, [this](const Params& bag) {
                                          const auto reply = bag.Get(kTempleTroops);
                                          // The notification may carry another temple's garrison,
                                          // which must not overwrite this one.
                                          if (!reply || bag.Get(kTempId) != templeId_) return;
                                          if (reply->code == RetCode::SUCCESS)
                                            return SetTempleTroops(*reply);
                                          // Any other code brings no garrison to show, so the
                                          // screen closes if it is the current one.
                                          CloseIfCurrent({ViewId::TempleTroopsView});
                                        }});
  const auto recall = [this] {
    // Looked up at the tap, since the troop may have turned back or been sent since the last draw.
    const auto troop = OwnTroopThere();
    if (troop && troop->id >= 1)
      SendCommand(CommandType::SEND_BACK_MY_TROOPS, {{kTroopsId, troop->id}});
  };
  UI->dismissButton.onClick.Set(this, recall);
  UI->recallButton.onClick.Set(this, recall);
  UI->reinforceButton.onClick.Set(this, &TempleTroopsView::Reinforce);
  UI->replaceButton.onClick.Set(this, &TempleTroopsView::Replace);
  UI->soldierStatisticBtn.onClick.Set(this, [this] {
    auto& popup = toolkit::Create<city::UIArmyInfoPopup>(this);
    popup.Init(soldiers_);
    Popup(popup, UI->soldierStatisticBtn);
  });
  UI->detailButton.onClick.Set(
      this, [this] { PopupV(PopupKey::TempleTroopsInfo_tips, UI->detailButton); });
}

}  // namespace torvane::kingdom
