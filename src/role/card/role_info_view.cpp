/*
 * Shows a lord's card and the two pop-ups opened from it, one for dealing with the lord and one
 * for appointing. The record comes either from the opener or from a load by uid, and both ways end
 * in SetRole, which fills the widgets from info_. The click handlers that need the record test
 * info_ first, as it is null until a load has answered. The settings pop-up goes back to the card
 * for the statistics and the reinforcement, and the card sends those requests.
 */
#include "role/card/role_info_view.h"

#include "base/registry.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/kingdom.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "core/text_keys.h"
#include "data/data.h"
#include "proto/account.h"
#include "proto/city_records.h"
#include "proto/march.h"
#include "proto/union.h"
#include "proto/user_records.h"
#include "role/armor/armor_pops.h"
#include "role/param_keys.h"
#include "rules/map_type.h"
#include "rules/role_common.h"
#include "rules/union_common.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/extend_fun.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/widgets/armor_tip.h"
#include "ui/world_checks.h"

namespace torvane::role {
namespace {

// The alliance pages that cards have opened, and whose they are.
struct AlliancePagesOpened {
  std::vector<std::pair<Ref<IView>, int64_t>> pages;
};

// One list serves all cards, since the alliance page lying beneath a card may have been opened by
// a different card.
std::vector<std::pair<Ref<IView>, int64_t>>& AlliancePages() {
  return Inst<AlliancePagesOpened>().pages;
}

// Both ids must be at least 1. Without that, two lords who have no alliance would compare 0 with 0
// and pass as allies.
bool SameAlliance(const proto::UserInfo& info) {
  const int64_t own = Data::User()->unionId;
  return info.unionId >= 1 && own >= 1 && info.unionId == own;
}

}  // namespace

// The pop-ups.

void UIRoleInfoPop::InitData(const Ptr<proto::UserInfo>& info) {
  info_ = info;
  type.Select("setting");
  ExtendFun::SuitTitle(blackButton);
  const bool ally = SameAlliance(*info);
  for (toolkit::Button* button : {&transportButton, &reinforceButton}) {
    button->SetEnabled(ally);
    button->SetGrayed(!ally);
  }
  // An id above 0 means the lord is already on the viewer's black list. It decides the button's
  // look and, on the click, which command goes out: adding names the lord by uid, removing names
  // the list entry by this id.
  blackId_ = RoleCommon::GetBlackListIdByUid(info->uid);
  blackState.Select(blackId_ > 0 ? "showOut" : "showIn");
  // Also true for lords of different kingdoms while the viewer's city stands in the world battle
  // kingdom. It is worked out once here, and the transport and reinforce clicks use the stored
  // answer.
  sameKingdom_ = Data::User()->kingdom == info->userKingdom ||
                 Data::City()->kingdom == Config::Constants().WorldBattleKingdom;

  sendMailButton.onClick.Set(
      this, [this] { OpenFull(ViewId::WriteMailView, {{kName, info_->userName}}); });
  blackButton.onClick.Set(this, [this] {
    if (blackId_ < 1) {
      return SendCommand(CommandType::IN_BLACK_LIST,
                         {{kUserName, info_->userName}, {kClosePop, true}, {kUid, info_->uid}});
    }
    SendCommand(CommandType::OUT_BLACK_LIST,
                {{kUserName, info_->userName}, {kClosePop, true}, {kBlackId, blackId_}});
  });
  transportButton.onClick.Set(this, [this] {
    if (!sameKingdom_) return Tips(MessageKey::March_targetKingdomDiff, TIPSICON::ALERT);
    if (!TroopsCommon::CheckTroopsQueueAndFaraway(info_->xy)) return;
    OpenFull(ViewId::TransportView, {{kTargetUid, info_->uid}});
  });
  reinforceButton.onClick.Set(this, [this] {
    if (!sameKingdom_) return Tips(MessageKey::March_targetKingdomDiff, TIPSICON::ALERT);
    // The request for the reinforcement data goes out only after the kingdom, this test and the
    // troop check have all let the click through.
    if (TroopsCommon::TargetIsReinforced(info_->xy)) return;
    if (!TroopsCommon::CheckTroopsQueueAndFaraway(info_->xy)) return;
    if (const auto card = GetCurrentView<RoleInfoView>())
      card->LoadUserReinforceToMarch(info_->uid);
  });
  statButton.onClick.Set(this, [this] {
    if (const auto card = GetOpenedView<RoleInfoView>()) card->GetRoleStatData(info_->uid);
  });
}

// `right` is the value SetRole got from CheckVassalPrivilege: 1 allows the kingdom appointment, 2
// the world one and 3 both. Any other value leaves both buttons grey and untouchable.
void UIRoleInfoPop::InitAppointData(const Ptr<proto::UserInfo>& info, int right) {
  info_ = info;
  type.Select("appoint");
  const auto allow = [](toolkit::Button& button, bool allowed) {
    button.SetTouchable(allowed);
    button.SetGrayed(!allowed);
  };
  allow(vassalButton, right == 1 || right == 3);
  allow(vassalWorldButton, right == 2 || right == 3);
  // Both handlers keep a copy of this lambda, which captures only the pop-up, so it outlives this
  // function. The record is read from info_ at the click.
  const auto appoint = [this](const std::string& temple, const char* assignType) {
    OpenFull(ViewId::TempleAppointView,
             {{kTargetTid, temple}, {kAssignType, assignType}, {kTargetRole, info_}});
  };
  vassalButton.onClick.Set(this,
                           [appoint] { appoint(Config::TempleIds().CapitalTempleId, "vassal"); });
  vassalWorldButton.onClick.Set(
      this, [appoint] { appoint(Config::TempleIds().WorldCapitalTempleId, "vassalWorld"); });
}

// The card.

void RoleInfoView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int64_t roleUid = Read(kRoleUid, int64_t{0});
    Ptr<proto::UserInfo> roleUserInfo = Read(kRoleUserInfo, nullptr);
  };
  const auto args = ReadArgs<Args>();
  // A uid of 0, or none given, opens the viewer's own card.
  roleUid_ = args.roleUid != 0 ? args.roleUid : Data::User()->uid;
  handedOver_ = args.roleUserInfo;
}

void RoleInfoView::SetData() {
  // A record handed over wins over the uid and is shown without asking the server, also when
  // SetData runs again.
  if (handedOver_) {
    info_ = handedOver_;
    roleUid_ = info_->uid;
    return SetRole();
  }
  // Cleared before the request, so that the buttons do nothing while the reply is awaited instead
  // of acting on an earlier record.
  info_ = nullptr;
  LoadRoleUserInfo();
}

void RoleInfoView::LoadRoleUserInfo() {
  HandleProcess<proto::LoadUserInfoResp>(MsgId::ID_LOAD_USER_INFO,
                                         proto::LoadUserInfoReq{.searchUid = roleUid_},
                                         [this](const proto::LoadUserInfoResp& reply) {
                                           // A reply without a user leaves info_ null and the card
                                           // unfilled.
                                           if (!reply.userInfo) return;
                                           info_ = reply.userInfo;
                                           SetRole();
                                         });
}

// The order has to match RoleCommon::GetPosition, because InitArmor pairs the cell at an index
// with the position of the same index.
std::array<UIArmorItem*, 6> RoleInfoView::Cells() {
  return {&UI->weapon, &UI->helmet, &UI->clothes, &UI->boots, &UI->trousers, &UI->accessory};
}

// A piece carries no position of its own here: it is looked up in the armour table by aid and
// compared with the position of each cell.
void RoleInfoView::InitArmor() {
  const auto cells = Cells();
  for (int index = 0; index < RoleCommon::kArmorPositionCount; ++index) {
    UIArmorItem& cell = *cells[index];
    const std::string position = RoleCommon::GetPosition(index);
    for (const auto& piece : info_->armors) {
      if (Config::ArmorHash()[piece->aid]->Position != position) continue;
      cell.SetArmorData(piece);
      cell.armorState.Select("notEmpty");
      cell.armor.accessary.Select("none");
    }
  }
}

// Runs for a handed-over record and for a loaded one. It also sets appointRight_, which the
// appoint button's handler passes on.
void RoleInfoView::SetRole() {
  if (!info_) return;
  const proto::UserInfo& info = *info_;
  InitArmor();
  if (info.unionTag.empty()) {
    UI->unionPos.InitState();
    UI->unionPos.SetVisible(false);
  } else {
    UI->unionPos.SetVisible(true);
    UI->unionPos.InitWithUnionPos(EnumNumber(info.unionPos), EnumNumber(info.unionOfficer));
  }
  // The whole composed name is escaped, since the tag and the user name could otherwise be read as
  // markup.
  UI->userNameTxt.SetText(toolkit::EscapeMarkup(
      GameUtils::UserNameInfo(info.userKingdom, info.unionTag, info.userName)));
  UI->nobilityFlag.InitWithNobility(info.nobility);
  UI->vipTxt.SetText(GameUtils::FormatThousandNumber(info.vipLevel));
  UI->heroImage.SetVisible(true);
  UI->heroImage.InitWithHid(KnownLeader(info.leader), /*play=*/true);
  UI->powerCount.SetText(GameUtils::FormatThousandNumber(info.power));
  UI->enemyKillTxt.SetText(GameUtils::FormatThousandNumber(info.troopsKilled));
  UI->userLevelLabel.SetText(GameUtils::FormatLevel(info.level));

  UI->vassalList.SetVisible(!info.vassalTitleIds.empty());
  UI->vassalList.Show<UIVassalTitleItem>(this, info.vassalTitleIds,
                                         [](UIVassalTitleItem& row, const std::string& tid) {
                                           row.icon.InitWithTid(tid);
                                           // The click handler of this list reads the text back
                                           // with GetText to fill its tip, so a change to what the
                                           // row shows changes the tip too.
                                           row.SetText(Config::VassalTitleHash()[tid]->Name);
                                         });

  // The invitation takes three things: the lord has no alliance, the viewer has one, and the
  // viewer holds the privilege to invite. If one is lacking, another lord's card shows the
  // alliance button in its place.
  const bool mayInvite = info.unionId == 0 && Data::User()->unionId >= 1 &&
                         UnionCommon::CheckPrivilege(Config::UnionPrivilegeIds().InviteToUnionId);
  appointRight_ = WorldCommon::CheckVassalPrivilege("", info.userKingdom);

  // The row stands from the right: the first button is the rightmost.
  for (toolkit::Button* button :
       {&UI->guildButton, &UI->inviteInUnionBtn, &UI->kingAppointBtn, &UI->setButton}) {
    // All four are hidden first, so that a second run with another record leaves no button over
    // from the first.
    button->SetVisible(false);
  }
  // The viewer's own card gets no settings button, and so no way to the mail, black list or march
  // actions against oneself. The appoint button doesn't depend on this and follows the right
  // alone.
  const bool own = info.uid == Data::User()->uid;
  if (!own) {
    UI->setButton.SetVisible(true);
    (mayInvite ? UI->inviteInUnionBtn : UI->guildButton).SetVisible(true);
  } else {
    UI->guildButton.SetVisible(true);
  }
  UI->kingAppointBtn.SetVisible(appointRight_ != 0);
}

void RoleInfoView::Handle() {
  UI->inviteInUnionBtn.onClick.Set(this, [this] {
    if (!info_) return;
    // Switched off before the request, so that a second tap can't send another invitation. The
    // last callback switches it on again.
    UI->inviteInUnionBtn.SetEnabled(false);
    // Told only once the server has sent the invitation.
    HandleProcess<proto::CommonResp>(
        MsgId::ID_INVITE_TO_UNION, proto::InviteToUnionReq{.targetUid = info_->uid},
        [] { Tips(MessageKey::Role_beInvited, TIPSICON::NORMAL); },
        [this] { UI->inviteInUnionBtn.SetEnabled(true); });
  });
  UI->setButton.onClick.Set(this, [this] {
    if (!info_) return;
    auto& pop = toolkit::Create<UIRoleInfoPop>(this);
    pop.InitData(info_);
    torvane::Popup(pop, UI->setButton);
  });
  UI->guildButton.onClick.Set(this, [this] {
    if (!info_) return;
    if (info_->unionId < 1) return Tips(MessageKey::Common_userNoUnion, TIPSICON::ALERT);
    // Cards and alliances lead to each other: back to the alliance's page when a card opened
    // it beneath, so that the stack does not grow without end.
    auto& pages = AlliancePages();
    // Entries whose view is gone are dropped first, so the search below compares live pages only
    // and the list doesn't keep dead ones.
    std::erase_if(pages, [](const auto& page) { return !page.first; });
    const auto stacked = detail::StackedViews(false);
    // Index 0 is the card itself, so the search starts beneath it. The index is also the number of
    // views above the page: with this card on the page that an earlier card opened, the page is at
    // 1 and closing one view uncovers it.
    for (size_t depth = 1; depth < stacked.size(); ++depth) {
      for (const auto& [page, unionId] : pages) {
        // The id tells that the page belongs to this lord's alliance, the pointer that this very
        // page is still in the stack.
        if (unionId == info_->unionId && page.get() == stacked[depth].get()) {
          return CloseOpenedViews(static_cast<int>(depth));
        }
      }
    }
    // Remembered only when a view was really opened.
    if (auto page = OpenFull(ViewId::UnionInfoView, {{kUnionId, info_->unionId}})) {
      pages.emplace_back(std::move(page), info_->unionId);
    }
  });
  UI->kingAppointBtn.onClick.Set(this, [this] {
    if (!info_) return;
    auto& pop = toolkit::Create<UIRoleInfoPop>(this);
    pop.InitAppointData(info_, appointRight_);
    torvane::Popup(pop, UI->kingAppointBtn);
  });
  UI->power.onClick.Set(this, [this] { Popup(PopupKey::MainRole_power, UI->power); });
  UI->killPower.onClick.Set(this, [this] { Popup(PopupKey::MainRole_killTips, UI->killPower); });
  for (UIArmorItem* cell : Cells()) {
    cell->onClick.Set(this, [cell] {
      // A cell that got no piece has nothing to show, and its click is ignored.
      if (!cell->armorData || !cell->armorConfig) return;
      // Another lord's piece: what it is, without the viewer's own count of it.
      PopupV(toolkit::Create<UISuitPopSelf>(cell).Init(*cell->armorConfig, /*isSelf=*/false),
             *cell);
    });
  }
  UI->vassalList.OnClickItem<UIVassalTitleItem>(this, [](int, UIVassalTitleItem& row) {
    Popup(PopupKey::Vassaltitle_tips, row, row.GetText());
  });
}

void RoleInfoView::GetRoleStatData(int64_t uid) {
  HandleProcess<proto::LoadUserStatisticsInfoResp>(
      MsgId::ID_LOAD_USER_STATISTICS_INFO, proto::LoadUserStatisticsInfoReq{.searchUid = uid},
      [](const proto::LoadUserStatisticsInfoResp& reply) {
        OpenWindow(ViewId::StatisticsView, {{kOtherUserDataStatistics, reply.userDataStatistics},
                                            {kType, "statisticsInfo"}});
      });
}

// Loads the lord afresh with the reinforce flag instead of using the card's record, because the
// room left for troops decides whether the march view opens at all.
void RoleInfoView::LoadUserReinforceToMarch(int64_t targetUid) {
  HandleProcess<proto::LoadUserInfoResp>(
      MsgId::ID_LOAD_USER_INFO, proto::LoadUserInfoReq{.searchUid = targetUid, .reinforce = true},
      [](const proto::LoadUserInfoResp& reply) {
        if (!reply.userInfo) return;
        const auto& target = *reply.userInfo;
        // Has to come before the next test: with a maximum of 0 and no troops there, 0 >= 0 would
        // report a full embassy instead of a missing one.
        if (target.maxReinforce == 0) return ReportNetError(RetCode::TARGET_NO_EMBASSY);
        // With a maximum of 500, 500 troops are refused, while 420 open the march view with 80 as
        // the room left.
        if (target.reinforce >= target.maxReinforce) {
          return ReportNetError(RetCode::REINFORCE_SOLDIERS_FULL);
        }
        // As in SameAlliance, the viewer's id must be at least 1 for the march to count as one
        // between allies.
        const int64_t own = Data::User()->unionId;
        OpenFull(ViewId::MarchView, {{kTargetUser, reply.userInfo},
                                     {kTargetUid, target.uid},
                                     {kTask, proto::MarchTroopReq::TroopTask::TASK_REINFORCE},
                                     {kTargetXy, target.xy},
                                     {kKingdom, target.kingdom},
                                     {kTargetMapType, static_cast<int32_t>(MAP_TYPE::CASTLE)},
                                     {kLeftReinforce, target.maxReinforce - target.reinforce},
                                     {kMilitaryAct, own >= 1 && own == target.unionId}});
      });
}

}  // namespace torvane::role
