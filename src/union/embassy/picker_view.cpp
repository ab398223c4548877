/*
 * Shows the alliance's members in groups by rank and carries out the opener's action on the one
 * chosen. SetData loads the members, sorts them by power and splits them by rank into posDic; the
 * view's renderer then fills the groups, and each group's renderer fills its member rows. The
 * action's type and ids travel down the same path, from the view's arguments to each row's button,
 * which calls Act. Reinforcing returns to the view from there, because it needs a further request
 * before the march can open.
 */
#include "union/embassy/picker_view.h"

#include <algorithm>

#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "proto/account.h"
#include "proto/march.h"
#include "proto/union.h"
#include "rules/embassy_common.h"
#include "rules/map_type.h"
#include "rules/union_common.h"
#include "toolkit/text/markup.h"
#include "ui/connection.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/world_checks.h"
#include "union/param_keys.h"

namespace torvane::union_::embassy {
namespace {

constexpr float kRowHeight = 109;

// Granting, awarding and giving an appearance each add their one id to the target's uid and return
// early, so the kingdom and troop queue checks below do not apply to them.
void Act(int64_t uid, const Ptr<proto::UserInfo>& member, const std::string& type,
         const Params& picker) {
  Params params{{kTargetUid, uid}};
  if (type == "grant") {
    params.Set(kGid, picker.Get(kGid));
    return SendCommand(CommandType::GIVE_LARGESS, params);
  }
  if (type == "vassal") {
    params.Set(kTid, picker.Get(kTid));
    return SendCommand(CommandType::AWARD_TITLE, params);
  }
  if (type == "giveAppearance") {
    params.Set(kGoodsId, picker.Get(kGoodsId));
    return SendCommand(CommandType::GIVE_CASTLE_APPEARANCE, params);
  }
  // A player of kingdom 3 cannot act on a member of kingdom 5, unless the player's city currently
  // stands in the world battle kingdom.
  if (Data::User()->kingdom != member->userKingdom &&
      Data::City()->kingdom != Config::Constants().WorldBattleKingdom) {
    return Tips(MessageKey::March_targetKingdomDiff, TIPSICON::ALERT);
  }
  // A false result ends the action before either the transport or the march screen opens.
  if (!TroopsCommon::CheckTroopsQueue()) return;
  if (type == "transport") {
    EmbassyCommon::SetNeed(params, uid);
    OpenFull(ViewId::TransportView, params);
    return;
  }
  if (type == "reinforce") {
    if (TroopsCommon::TargetIsReinforced(member->xy)) return;
    // This is a free function, so it reaches the view through the current one; if that is no
    // longer a MemberView, nothing happens.
    if (const auto view = GetCurrentView<MemberView>()) view->LoadUserReinforceToMarch(uid);
  }
}

}  // namespace

void UIMemberItem::InitWithMember(const Ptr<proto::UserInfo>& member, const std::string& type,
                                  const Params& params) {
  if (!member) return;
  // Kept for the group's click handler, which opens the role view from the row alone.
  MemberUid = member->uid;
  player.InitWithUserRole(*member);
  posIcon.InitWithUnionPos(member->unionPos, member->unionOfficer);
  memberName.SetText(toolkit::EscapeMarkup(member->userName));
  powerLabel.SetText(GameUtils::FormatThousandNumber(member->power));
  killPowerLabel.SetText(GameUtils::FormatThousandNumber(member->troopsKilled));
  onlineControl.Select(member->online ? "true" : "false");
  // Only an offline member with a recorded login gets a time; the empty text clears what a reused
  // row showed before.
  timeLabel.SetText(!member->online && member->lastLoginTime > 0
                        ? GameUtils::FormatPastTime(member->lastLoginTime)
                        : "");
  // The order decides: the player's own row is "self" under every action. A faraway member still
  // shows "grant" when granting, but under "transport" his page becomes "faraway".
  if (member->uid == Data::User()->uid) {
    typeControl.Select("self");
  } else if (type == "grant" || type == "vassal" || type == "giveAppearance") {
    typeControl.Select(type);
  } else {
    // A picker opened without an action of its own lists the members and offers none.
    const std::string page = member->faraway ? "faraway" : type;
    typeControl.Select(typeControl.HasPage(page) ? page : "none");
  }
  // The handler copies the member, type and params, since the references passed in may not outlive
  // this call.
  operateButton.onClick.Set(this, [member, type, params](toolkit::EventContext& event) {
    // Keeps the click from also reaching the row, which would open the member's role view.
    event.StopPropagation();
    Act(member->uid, member, type, params);
  });
}

void UIMemberGroup::InitWithGroup(int unionPos, const Records<proto::UserInfo>& members,
                                  const std::string& type, const Params& params) {
  type_ = type;
  params_ = params;
  _memberUserInfos.clear();
  for (const auto& member : members) {
    // Dropping null members here keeps the count, the list's height and the row indexes in
    // agreement.
    if (member) _memberUserInfos.push_back(member);
  }
  countLabel.SetText(GameUtils::FormatThousandNumber(static_cast<int>(_memberUserInfos.size())));
  // The leader's rank is the one directly above the officers'.
  leaderFlag.SetVisible(unionPos == UnionCommon::kOfficerPos + 1);
  if (unionPos == UnionCommon::kOfficerPos) {
    groupIcon.InitWithUnionPos(UnionCommon::kOfficerPos, 1, true);
    groupNameLabel.SetText(LocaleText(LocaleKey::UnionPos_officer));
  } else {
    groupIcon.InitWithUnionPos(unionPos, 0);
    // Ranks other than leader and officer have no name here, and the empty text clears a reused
    // group's label.
    groupNameLabel.SetText(
        unionPos == UnionCommon::kOfficerPos + 1 ? LocaleText(LocaleKey::UnionPos_leader) : "");
  }
  memberList.SetRenderer<UIMemberItem>(this, [this](int index, UIMemberItem& row) {
    if (index < std::ssize(_memberUserInfos)) {
      row.InitWithMember(_memberUserInfos[index], type_, params_);
    }
  });
  memberList.OnClickItem<UIMemberItem>(this, [](int, UIMemberItem& row) {
    OpenFull(ViewId::RoleInfoView, {{kRoleUid, row.MemberUid}});
  });
  _isExtend = !_memberUserInfos.empty();
  // Comes after the renderer is set and the type and params are stored, because sizing the list
  // makes rows that need them.
  SetExtend();
  clickArea.onClick.Set(this, [this] {
    // An empty group stays closed, as there is nothing to open.
    if (_memberUserInfos.empty()) return;
    _isExtend = !_isExtend;
    SetExtend();
  });
}

void UIMemberGroup::SetExtend() {
  // A closed group has zero rows instead of hidden ones. The height follows from the count: three
  // members open take 3 * 109 = 327, and a closed group takes 0.
  const int count = _isExtend ? static_cast<int>(_memberUserInfos.size()) : 0;
  memberList.SetNumItems(count);
  memberList.SetHeight(static_cast<float>(count) * kRowHeight);
  extendShow.Select(_isExtend ? "extend" : "none");
}

void MemberView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _type = args.type;
  // Repacks the ids under the keys that Act reads; those the opener did not pass hold their
  // defaults.
  params_ = {{kGid, args.gid}, {kTid, args.tid}, {kGoodsId, args.goodsId}};
  UI->memberGroupList.SetRenderer<UIMemberGroup>(this, [this](int index, UIMemberGroup& group) {
    // The list's index is a place on screen, not a rank: index 0 stands for rank 5, and posDic is
    // then read by rank.
    const int pos = _tempUnionPos.at(index);
    group.InitWithGroup(pos, posDic.at(pos), _type, params_);
  });
}

void MemberView::SetData() {
  // A lord of no alliance, as a king who has left his, has nobody to choose.
  UI->empty.Select(Data::User()->unionId < 1);
  HandleProcess<proto::LoadUnionMembersResp>(
      MsgId::ID_LOAD_UNION_MEMBERS, proto::LoadUnionMembersReq{.isFaraway = true},
      [this](const proto::LoadUnionMembersResp& reply) {
        auto members = reply.userInfos;
        // Nulls must go before the sort, whose projection reads each member's power.
        std::erase(members, nullptr);
        // Strongest first; members of equal power keep the order of the reply.
        std::ranges::stable_sort(members, std::greater{},
                                 [](const auto& member) { return member->power; });
        // Replaces the provisional choice made before the request with what the reply actually
        // holds.
        UI->empty.Select(members.empty());
        // Must be filled before the list is sized, since the group renderer reads it. The list has
        // six groups even when some ranks have no members.
        posDic = UnionCommon::FindPosMembers(members);
        UI->memberGroupList.SetNumItems(_tempUnionPos.size());
      });
}

void MemberView::LoadUserReinforceToMarch(int64_t uid) {
  HandleProcess<proto::LoadUserInfoResp>(
      MsgId::ID_LOAD_USER_INFO, proto::LoadUserInfoReq{.searchUid = uid, .reinforce = true},
      [](const proto::LoadUserInfoResp& reply) {
        const auto& member = reply.userInfo;
        if (!member) return;
        // Tested before the full check, because a member with 0 of 0 would pass that one too and
        // be reported as full instead of having no embassy.
        if (member->maxReinforce == 0) return ReportNetError(RetCode::TARGET_NO_EMBASSY);
        if (member->reinforce >= member->maxReinforce) {
          return ReportNetError(RetCode::REINFORCE_SOLDIERS_FULL);
        }
        const auto user = Data::User();
        // The room left is above zero here because a full embassy has already returned: 380 of 500
        // leaves 120. The unionId >= 1 test keeps two lords without an alliance, both at 0, from
        // counting as allies.
        OpenFull(ViewId::MarchView,
                 {{kTargetUser, member},
                  {kTargetUid, member->uid},
                  {kTask, proto::MarchTroopReq::TroopTask::TASK_REINFORCE},
                  {kTargetXy, member->xy},
                  {kKingdom, member->kingdom},
                  {kTargetMapType, static_cast<int32_t>(MAP_TYPE::CASTLE)},
                  {kLeftReinforce, member->maxReinforce - member->reinforce},
                  {kMilitaryAct, user->unionId >= 1 && user->unionId == member->unionId}});
      });
}

}  // namespace torvane::union_::embassy
