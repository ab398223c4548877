/*
 * Lists an alliance's members by position and by power, and lets the leader pick one for an
 * officer post or for the leadership. Both views load the members from the server, sort them by
 * power and split them by position into posDic. Filling the group list then draws each group,
 * which fills its own list with rows. A row derives from viewer, group and option which button
 * page it shows, and its handlers follow from that page. What a view's render callbacks read must
 * therefore be ready before its item count is set.
 */
#include "union/member_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/union.h"
#include "rules/titles.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/extend_fun.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

// Carries the last login from the row to the recall button through the menu's general parameter
// bag.
inline constexpr ParamKey<int32_t> kLastLoginTime{"lastLoginTime"};

int PostOf(const proto::UserInfo& member) { return static_cast<int>(member.unionOfficer); }

// An officer counts as position 4 whatever his rank.
int EffectivePos(int pos, int post) { return post != 0 ? UnionCommon::kOfficerPos : pos; }

// Puts the player on the same scale as the members in the menu, so that the two can be compared: a
// player of rank 2 who holds a post counts as 4.
int PlayersPos() {
  const auto user = Data::User();
  return EffectivePos(static_cast<int>(user->unionPos), static_cast<int>(user->unionOfficer));
}

// Compares uids, as names can change or look alike.
bool IsPlayer(const proto::UserInfo& member) { return member.uid == Data::User()->uid; }

void ShowOfficerBuff(toolkit::Widget& badge, int post) {
  // A post with no row in the configuration shows no popup.
  if (const auto row = Config::UnionOfficerBuffHash().Find(std::to_string(post))) {
    PlainPopup(UICommon::GetUnionOfficerStr(*row), badge);
  }
}

void SortByPower(Members& members) {
  // Strongest first. The sort is not stable, so members of equal power may come in either order.
  std::ranges::sort(members, std::greater{}, [](const auto& member) { return member->power; });
}

}  // namespace

// A row.

void UIMemberItem::InitWithMember(WhoCheck whoCheck, const std::string& option,
                                  const Ptr<proto::UserInfo>& userInfo, int unionPos,
                                  int unionOfficer) {
  // Kept for the icon's handler, which reads it at the press. The uid is cleared next to it
  // because 0 is how the group's click handler recognises a row without a member.
  user = userInfo;
  optionType = option;
  memberUid_ = 0;
  const auto me = Data::User();
  // unionPos is the position of the group the row stands in, and unionOfficer the post of the
  // slot, which is what a vacant row has to go by.
  const bool officerGroup = unionPos == UnionCommon::kOfficerPos;
  // The first matching case wins, so their order is part of the rule. For a leader who looks at a
  // vacant post in the member list the page is "appoint", while a filled one gives "dismiss". In
  // the picker an ordinary member falls through to the last case and gets the picker's own option.
  std::string page;
  if (!officerGroup && whoCheck == WhoCheck::UNION_OTHER) {
    page = "sendMail";
  } else if (userInfo && unionPos == static_cast<int>(me->unionPos) && IsPlayer(*userInfo) &&
             userInfo->userName == me->name) {
    page = "none";
  } else if (officerGroup && whoCheck == WhoCheck::UNION_MEMBER) {
    if (userInfo) {
      page = IsPlayer(*userInfo) ? "none" : "check";
    } else if (static_cast<int>(me->unionOfficer) != 0) {
      // A player who already holds a post is not offered another one.
      page = "none";
    } else {
      const bool applied =
          Data::UserOfficerApplyByOfficer(
              static_cast<proto::UserOfficerApply::UnionOfficer>(unionOfficer)) != nullptr;
      // A pending application for this very post turns the button page into "applied", so it
      // cannot be sent again from here.
      page = applied ? "applied" : "apply";
    }
  } else if (officerGroup && whoCheck == WhoCheck::UNION_OTHER) {
    page = userInfo ? "sendMail" : "none";
  } else if (officerGroup && whoCheck == WhoCheck::UNION_LEADER) {
    page = option == "transfer" ? "transfer" : userInfo ? "dismiss" : "appoint";
  } else if (unionPos == 5) {
    // The leader's row can be looked at but is no target for appointing or transferring, whatever
    // the option is.
    page = "check";
  } else {
    page = option;
  }
  // Must come before Handle, which reads the selected page back to decide what to wire.
  typeControl.Select(page);

  if (userInfo) {
    officialState.Select("yes");
    memberUid_ = userInfo->uid;
    memberUnionTag_ = userInfo->unionTag;
    memberUnionPos_ = static_cast<int>(userInfo->unionPos);
    memberName.SetText(toolkit::EscapeMarkup(GameUtils::UserNameInfo("", "", userInfo->userName)));
    player.InitWithUserRole(*userInfo);
    powerLabel.SetText(GameUtils::FormatThousandNumber(userInfo->power));
    killPowerLabel.SetText(GameUtils::FormatThousandNumber(userInfo->troopsKilled));
    // Members of another alliance show as not online with no time, whatever their data says.
    if (whoCheck == WhoCheck::UNION_OTHER) {
      onlineState.Select("notOnline");
      timeLabel.SetText("");
    } else if (userInfo->online) {
      onlineState.Select("online");
    } else {
      onlineState.Select("notOnline");
      // A login time of 0 means there is none to show. Formatted, it would read as a span of
      // decades.
      timeLabel.SetText(
          userInfo->lastLoginTime == 0 ? "" : GameUtils::FormatPastTime(userInfo->lastLoginTime));
    }
    unionPosState.Select("show");
    posIcon.InitWithUnionPos(userInfo->unionPos, userInfo->unionOfficer, false);
    return Handle(unionOfficer, userInfo);
  }
  timeLabel.SetText("");
  officialState.Select("no");
  const std::string post = UICommon::UnionOfficerStr(unionOfficer);
  // The invitation to apply is shown only to a viewer from this alliance who holds no post. Others
  // see just the name of the post.
  officialTips.SetText(whoCheck == WhoCheck::UNION_OTHER || static_cast<int>(me->unionOfficer) != 0
                           ? post
                           : LocaleText(LocaleKey::UnionMember_applyTip, post));
  unionPosState.Select(unionOfficer != 0 ? "show" : "hide");
  if (unionOfficer != 0) posIcon.InitWithUnionPos(UnionCommon::kOfficerPos, unionOfficer, false);
  Handle(unionOfficer, nullptr);
}

void UIMemberItem::Handle(int unionOfficer, const Ptr<proto::UserInfo>& userInfo) {
  // A press on a button must not reach the list as well, where it would count as a press on the
  // row and open the member's profile.
  const auto stop = [](toolkit::EventContext& event) { event.StopPropagation(); };
  // All six are reset first because rows are reused: without this a button could keep the command
  // for the member shown before. Only the button of the current page then gets a real handler.
  for (toolkit::Button* button : {&appointButton, &transferButton, &applyButton, &dismissButton,
                                  &checkButton, &sendMailButton}) {
    button->onClick.Set(this, stop);
  }
  const int64_t uid = userInfo ? userInfo->uid : 0;
  const std::string page = typeControl.SelectedPage();
  // The same page means two things. In the picker, where the option is "appoint" too, a press
  // appoints this member to the post. In the member list it marks a vacant post, and the press
  // opens the picker for it.
  if (page == "appoint" && optionType == "appoint") {
    appointButton.onClick.Set(this, [uid, unionOfficer](toolkit::EventContext& event) {
      event.StopPropagation();
      SendCommand(CommandType::APPOINT_OFFICER, {{kMemberUid, uid}, {kUnionOfficer, unionOfficer}});
    });
  } else if (page == "appoint") {
    appointButton.onClick.Set(this, [unionOfficer](toolkit::EventContext& event) {
      event.StopPropagation();
      OpenWindow(ViewId::CommonMemberView, {{kType, "appoint"}, {kUnionOfficer, unionOfficer}});
    });
  } else if (page == "transfer") {
    transferButton.onClick.Set(this, [uid](toolkit::EventContext& event) {
      event.StopPropagation();
      SendCommand(CommandType::TRANSFER_LEADER, {{kMemberUid, uid}});
    });
  } else if (page == "dismiss") {
    dismissButton.onClick.Set(this, [uid](toolkit::EventContext& event) {
      event.StopPropagation();
      SendCommand(CommandType::CANCEL_APPOINT_OFFICER, {{kMemberUid, uid}});
    });
  } else if (page == "apply") {
    applyButton.onClick.Set(this, [unionOfficer](toolkit::EventContext& event) {
      event.StopPropagation();
      SendCommand(CommandType::APPLY_OFFICER, {{kUnionOfficer, unionOfficer}});
    });
  } else if (page == "check" && userInfo) {
    // The handler holds its own pointer to the member, so the menu shows the one the row was
    // filled with.
    checkButton.onClick.Set(this, [this, member = userInfo](toolkit::EventContext& event) {
      event.StopPropagation();
      OpenMenu(*member);
    });
  } else if (page == "sendMail" && userInfo) {
    sendMailButton.onClick.Set(this, [name = userInfo->userName](toolkit::EventContext& event) {
      event.StopPropagation();
      OpenFull(ViewId::WriteMailView, {{kName, name}});
    });
  }
  // A vacant slot has no member to take the post from, so the slot's own post is used.
  const int post = userInfo ? PostOf(*userInfo) : unionOfficer;
  posIcon.onClick.Set(this, [this, post, vacant = !userInfo](toolkit::EventContext& event) {
    event.StopPropagation();
    if (post != 0 && (vacant || user)) ShowOfficerBuff(posIcon, post);
  });
}

void UIMemberItem::OpenMenu(const proto::UserInfo& member) {
  // The mask belongs to the member list; when another view is current there is none to show. The
  // menu's own buttons take it away again when they close the menu.
  if (const auto view = GetCurrentView<UnionMemberView>()) view->ShowMask(true);
  auto& menu = toolkit::Create<UIMemberMenu>(this);
  menu.InitData(member.userName, member.uid, static_cast<int>(member.unionPos), PostOf(member),
                member.unionId == Data::User()->unionId,
                Params{{kLastLoginTime, member.lastLoginTime}});
  Popup(menu, checkButton);
}

// A group.

void UIMemberGroup::InitWithGroup(WhoCheck who, const std::string& optionType, int unionPos,
                                  const Members& members, int unionOfficer) {
  // Set for the officers' group alone, where a transfer leaves out the vacant posts.
  isTransfer = optionType == "transfer" && unionPos == UnionCommon::kOfficerPos;
  officeList.clear();
  _optionType = optionType;
  _unionOfficer = unionOfficer;
  // For officers the index is the post number minus one and a vacant post is a null entry. For
  // other positions it is a plain list.
  _memberUserInfos = members;
  _unionPos = unionPos;
  whoCheck = who;
  if (unionPos == UnionCommon::kOfficerPos) {
    groupIcon.InitWithUnionPos(UnionCommon::kOfficerPos, 1, true);
  } else {
    groupIcon.InitWithUnionPos(unionPos, 0, true);
  }
  // The groups of officers and of the leader have a name; the ranks below them leave the label
  // blank.
  groupNameLabel.SetText(unionPos >= UnionCommon::kOfficerPos ? UICommon::UnionPosStr(unionPos, 0)
                                                              : "");
  // Comes last, since it reads the fields set above.
  SetUp();
}

void UIMemberGroup::InitWithApplys(const std::string& optionType, const Members& members,
                                   int unionOfficer) {
  isTransfer = false;
  officeList.clear();
  _optionType = optionType;
  _unionOfficer = unionOfficer;
  _memberUserInfos = members;
  // Position 0 keeps the applicants and search results out of the officer slots and out of the
  // leader's "check" case, so that the option decides their button.
  _unionPos = 0;
  groupIcon.InitWithUnionPos(UnionCommon::kOfficerPos, unionOfficer, false);
  groupNameLabel.SetText(LocaleText(LocaleKey::UnionMember_applyList));
  SetUp();
}

void UIMemberGroup::SetUp() {
  officeList.clear();
  // Counts members, not rows: vacant posts are listed but not counted.
  int count = 0;
  if (_unionPos == UnionCommon::kOfficerPos) {
    // Posts are numbered from 1. With four posts and members {A, null, C}, officeList becomes {1,
    // 2, 3, 4}, but for a transfer {1, 3}; the count is 2 in both cases.
    for (int slot = 1; slot <= UnionCommon::kOfficerPostCount; ++slot) {
      const bool filled = slot - 1 < static_cast<int>(_memberUserInfos.size()) &&
                          _memberUserInfos[slot - 1] != nullptr;
      if (_optionType == "transfer" && !filled) continue;
      officeList.push_back(slot);
      if (filled) ++count;
    }
  } else {
    count = static_cast<int>(_memberUserInfos.size());
  }
  countLabel.SetText(GameUtils::FormatThousandNumber(count));
  // The list is made as tall as its rows, so the outer list does the scrolling. Search results are
  // the exception, and RenderGroup turns this on again for them.
  memberList.GetScrollPane().SetTouchEffect(false);
  memberList.SetRenderer<UIMemberItem>(this, &UIMemberGroup::RenderRow);
  // A group starts open unless its vector is empty. Null entries count here, so a group of vacant
  // posts can still be opened.
  _isExtend = !_memberUserInfos.empty();
  // Called directly, because SetIsExtend returns early when the state is unchanged and would leave
  // the list unfilled.
  SetExtend();
  clickArea.onClick.Set(this, [this] {
    if (_memberUserInfos.empty()) return;
    SetIsExtend(!_isExtend);
  });
  memberList.onClickItem.Set(this, [](int, toolkit::Widget& widget) {
    auto& row = widget.As<UIMemberItem>();
    if (row.MemberUid() != 0) {
      // Any row with a member opens the profile. Without one, the tip tells a post already applied
      // for from one that is just empty.
      return static_cast<void>(OpenFull(ViewId::RoleInfoView, {{kRoleUid, row.MemberUid()}}));
    }
    Tips(row.typeControl.Is("applied") ? MessageKey::Union_applied : MessageKey::Union_posEmpty);
  });
}

void UIMemberGroup::SetIsExtend(bool extend) {
  if (_isExtend == extend) return;
  _isExtend = extend;
  SetExtend();
}

void UIMemberGroup::SetExtend() {
  // A folded group has no rows at all and so a height of 0. Officers are counted by slot, the
  // others by member.
  const int rows = !_isExtend   ? 0
                   : isTransfer ? static_cast<int>(officeList.size())
                   : _unionPos == UnionCommon::kOfficerPos
                       ? static_cast<int>(officeList.size())
                       : static_cast<int>(_memberUserInfos.size());
  memberList.SetNumItems(rows);
  extendShow.Select(_isExtend ? "extend" : "none");
  float height = rows * kRowHeight;
  // Search results fill the fixed search area and scroll inside it, so their height does not
  // follow the number of rows. showState therefore has to be set before this runs.
  if (showState.Is("search")) height = searchBack.Height();
  memberList.SetSize({memberList.Width(), height});
}

void UIMemberGroup::RenderRow(int index, UIMemberItem& row) {
  const bool officerGroup = _unionPos == UnionCommon::kOfficerPos;
  // Turns a row into an index of the member vector. With officeList {1, 3}, row 1 is post 3 and so
  // entry 2.
  const int entry = officerGroup ? officeList.at(index) - 1 : index;
  // A post beyond the end of the vector counts as vacant, just like a null entry.
  const Ptr<proto::UserInfo> member =
      entry < static_cast<int>(_memberUserInfos.size()) ? _memberUserInfos[entry] : nullptr;
  // Each officer row stands for its own post. The other groups pass on the post that the picker is
  // filling, or 0 in the member list.
  const int post = officerGroup ? officeList.at(index) : _unionOfficer;
  row.InitWithMember(whoCheck, _optionType, member, _unionPos, post);
}

// The menu of a member.

void UIMemberMenu::InitData(const std::string& name, int64_t memberUid, int memberUnionPos,
                            int memberUnionOfficer, bool sameUnion, Params otherParams) {
  ExtendFun::SuitTitle(kickButton);
  ExtendFun::SuitTitle(recallButton);
  userName = name;
  _memberUid = memberUid;
  _otherParams = std::move(otherParams);
  // Compared as effective positions, so an officer cannot be demoted or removed by someone whose
  // plain rank is higher than his but below 4.
  _memberUnionPos = EffectivePos(memberUnionPos, memberUnionOfficer);
  const int t = _memberUnionPos;
  const int v = PlayersPos();
  const auto& ids = Config::UnionPrivilegeIds();
  const auto enable = [](toolkit::Button& button, bool enabled) {
    button.SetTouchable(enabled);
    button.SetGrayed(!enabled);
  };
  // The new position must stay below 4, since posts are given by appointment, and below the
  // player's own. A player at 5 can promote 2 to 3 but not 3 to 4, and a player at 3 cannot
  // promote 2, as both would then be equal.
  enable(promoteButton,
         UnionCommon::CheckPrivilege(ids.PromoteMembersId, sameUnion) && t + 1 < 4 && t + 1 < v);
  // Position 0 has nothing below it. The member must also rank below the player, so equals cannot
  // demote each other.
  enable(demoteButton,
         t >= 1 && UnionCommon::CheckPrivilege(ids.DemoteMembersId, sameUnion) && t < v);
  enable(kickButton, UnionCommon::CheckPrivilege(ids.KickMembersId, sameUnion) && t < v);
  // Tests the plain position, not the effective one, and applies to the leader of the player's own
  // alliance only.
  isUnionLeader.Select(memberUnionPos == 5 && sameUnion ? "true" : "false");
  Handle();
}

void UIMemberMenu::Handle() {
  // The handlers copy this, so each command keeps the uid of the member the menu was opened for.
  const Params bag{{kMemberUid, _memberUid}};
  // Closes the menu and takes the mask off the member list, if that view is open. The handlers
  // that use it do so before they send a command or open something on top.
  const auto closeMenu = [] {
    HidePopup();
    if (const auto view = GetOpenedView<UnionMemberView>()) view->ShowMask(false);
  };
  promoteButton.onClick.Set(this, [bag, closeMenu] {
    closeMenu();
    SendCommand(CommandType::PROMOTE_MEMBERS, bag);
  });
  demoteButton.onClick.Set(this, [bag, closeMenu] {
    closeMenu();
    SendCommand(CommandType::DEMOTE_MEMBERS, bag);
  });
  // Removing a member is confirmed by name first; promotion and demotion are sent at once.
  kickButton.onClick.Set(this, [this, bag, closeMenu] {
    closeMenu();
    Confirm(MessageKey::Union_kickOut,
            Action{this, [bag] { SendCommand(CommandType::KICK_MEMBERS, bag); }}, {}, userName);
  });
  checkButton.onClick.Set(this, [this, closeMenu] {
    closeMenu();
    OpenFull(ViewId::RoleInfoView, {{kRoleUid, _memberUid}});
  });
  recallButton.onClick.Set(this, [this] {
    const int lastLogin = _otherParams.Get(kLastLoginTime);
    const int afk = Config::Constants().TransferUnionLeaderAFKTime;
    // The sum is made in 64 bits, since a login time plus the waiting time could overflow 32. For
    // a login at 1,000,000 and a wait of 259,200 seconds, recalling opens from 1,259,200 on.
    if (GameUtils::NowUTC() >= int64_t{lastLogin} + afk) {
      return static_cast<void>(OpenWindow(ViewId::RecallLeaderView));
    }
    // There are 86400 seconds in a day, so a wait of 259,200 reads as 3 days. A part of a day is
    // dropped.
    PlainTips(CountText(LocaleKey::RecallLeader_inLoginTime, afk / 86400), TIPSICON::NORMAL);
  });
}

// The member list.

std::vector<DataType> UnionMemberView::DataInterests() const {
  // Beyond the alliance itself, the rows depend on the player's own rank and post and on his
  // pending applications, so changes of those are followed too.
  return {DataType::UNION, DataType::UNION_PRIVILEGES, DataType::USER_OFFICER_APPLYS,
          DataType::USER};
}

void UnionMemberView::BeforeData() {
  _unionId = ViewParam.Get(kUnionId);
  // With no alliance given, the view shows the player's own. This has to be settled before
  // WhoIsCheck, whose answer picks the buttons of all rows.
  if (_unionId == 0) _unionId = Data::User()->unionId;
  whoCheck = UnionCommon::WhoIsCheck(_unionId);
  UI->memberGroupList.SetRenderer<UIMemberGroup>(this, &UnionMemberView::RenderGroup);
  UI->memberGroupList.SetScrollItemToViewOnClick(false);
  UI->rankList.SetRenderer<UIPowerRankItem>(this, &UnionMemberView::RenderRank);
  UI->rankList.SetVirtual();
}

void UnionMemberView::SetData() {
  proto::LoadUnionMembersReq request;
  // The id is filled in for another alliance only; a request without it asks for the player's own.
  if (_unionId != Data::User()->unionId) request.unionId = _unionId;
  HandleProcess<proto::LoadUnionMembersResp>(
      MsgId::ID_LOAD_UNION_MEMBERS, request,
      [this](const proto::LoadUnionMembersResp& reply) { LoadMembersCallBack(reply.userInfos); });
}

void UnionMemberView::LoadMembersCallBack(const Members& members) {
  _tempUnionMembers = members;
  // Sorted before anything is drawn, because the power ranking takes a member's place from the
  // index.
  SortByPower(_tempUnionMembers);
  posDic = UnionCommon::FindPosMembers(_tempUnionMembers);
  // Going through 0 drops the groups of the previous load, so that all are filled again from the
  // new posDic, even when their number is the same.
  UI->memberGroupList.SetNumItems(0);
  UI->memberGroupList.SetNumItems(_tempUnionPos.size());
  const auto mine = std::ranges::find(_tempUnionMembers, Data::User()->uid,
                                      [](const auto& member) { return member->uid; });
  // Places count from 1, so the third strongest gets 3. The player is not found in another
  // alliance's list, and 0 stands for no place.
  const int place =
      mine == _tempUnionMembers.end() ? 0 : static_cast<int>(mine - _tempUnionMembers.begin()) + 1;
  UI->myRankLabel.SetText(LocaleText(LocaleKey::EventRank_myRank, place));
  UI->myPointLabel.SetText(LocaleText(LocaleKey::Common_power) + ": " +
                           GameUtils::FormatThousandNumber(Data::UserPower()->power));
  UI->rankList.SetNumItems(_tempUnionMembers.size());
}

void UnionMemberView::RenderGroup(int index, UIMemberGroup& group) {
  const int pos = _tempUnionPos.at(index);
  // The option "check" makes this the list for looking at members. It is not tied to one post, so
  // the post is 0.
  group.InitWithGroup(whoCheck, "check", pos, posDic.at(pos), 0);
}

void UnionMemberView::RenderRank(int index, UIPowerRankItem& row) {
  const auto& member = _tempUnionMembers.at(index);
  // The player's own row is highlighted whatever its number. Otherwise the stripes follow the rank
  // shown: index 0 is rank 1 and so "odd".
  row.lineNumber.Select(IsPlayer(*member) ? "highlight" : index % 2 == 1 ? "even" : "odd");
  row.rankLabel.SetText(GameUtils::FormatThousandNumber(index + 1));
  row.nameLabel.SetText(
      toolkit::EscapeMarkup(GameUtils::UserNameInfo(member->userKingdom, "", member->userName)));
  row.pointLabel.SetText(GameUtils::FormatThousandNumber(member->power));
  // Captures the uid rather than the index, which could mean another member after a reload.
  row.clickArea.onClick.Set(this, [uid = member->uid](toolkit::EventContext& event) {
    event.StopPropagation();
    if (uid < 1) return;
    OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
  });
}

void UnionMemberView::ShowOfficerPosts() {
  auto& pop = toolkit::Create<UIMemberPop>(this);
  const int rows = static_cast<int>(Config::UnionOfficerBuffHash().size());
  pop.memberList.SetRenderer<UIMemberPopItem>(this, [](int index, UIMemberPopItem& row) {
    // The rows are posts numbered from 1, so index 0 looks up "1". A number missing from the
    // configuration falls back to the plain name of the post.
    const auto buff = Config::UnionOfficerBuffHash().Find(std::to_string(index + 1));
    row.name.SetText(buff ? UICommon::GetUnionOfficerStr(*buff)
                          : UICommon::UnionOfficerStr(index + 1));
    row.unionPos.InitWithUnionPos(0, index + 1, false);
  });
  pop.memberList.SetNumItems(rows);
  SinglePopupH(pop, UI->detailButton);
}

void UnionMemberView::Handle() {
  // The members come from the server, not the store: a change that a reply reports reloads them.
  Inst<GameNotification>().AddObserver(
      NotificationType::UNION_MEMBERS_CHANGED,
      {this, [this](const Params&) { RegisterDataHandler({this, &UnionMemberView::SetData}); }});
  UI->detailButton.onClick.Set(this, &UnionMemberView::ShowOfficerPosts);
  UI->maskArea.onTouchBegin.Set(this, [this] { UI->maskArea.SetVisible(false); });
}

// The picker.

std::vector<DataType> CommonMemberView::DataInterests() const { return {DataType::UNION}; }

void CommonMemberView::BeforeData() {
  _type = ViewParam.Get(kType);
  UI->memberGroupList.SetRenderer<UIMemberGroup>(this, &CommonMemberView::RenderGroup);
  UI->memberGroupList.SetScrollItemToViewOnClick(false);
  if (_type == "appoint") {
    _unionOfficerInt = ViewParam.Get(kUnionOfficer);
    UI->titleLabel.SetText(
        LocaleText(LocaleKey::CommonMember_appoint, UICommon::UnionOfficerStr(_unionOfficerInt)));
    // Position 4 is left out, since officers are no candidates for a further post. Position 5 is
    // not the leader here: RenderGroup uses that place for the applicants.
    _tempUnionPos = {5, 3, 2, 1, 0};
  } else if (_type == "transfer") {
    UI->titleLabel.SetText(LocaleText(LocaleKey::CommonMember_transfer));
    // Officers can take over the leadership, so 4 is listed. The leader is the one handing it over
    // and is left out.
    _tempUnionPos = {4, 3, 2, 1, 0};
  } else {
    // An unknown type leaves the picker without groups, and MembersLoaded then ignores the reply.
    _type = "none";
    _tempUnionPos.clear();
  }
  _tempApplyOfficerMembers.clear();
  memberDic.clear();
}

void CommonMemberView::SetData() {
  // Every reload leaves the search, so the groups that the reply fills are drawn as normal ones.
  search = false;
  HandleProcess<proto::LoadUnionMembersResp>(
      MsgId::ID_LOAD_UNION_MEMBERS, proto::LoadUnionMembersReq{},
      [this](const proto::LoadUnionMembersResp& reply) { MembersLoaded(reply.userInfos); });
}

void CommonMemberView::MembersLoaded(const Members& members) {
  if (_type == "none") return;
  // Each reply is the whole alliance: who left since the last one is no longer offered.
  _tempMembersList = members;
  // Serves as the search index, from lower-case name to member. It holds only those who can be
  // chosen: not the player and, when appointing, nobody with a post. _tempMembersList keeps
  // everyone.
  memberDic.clear();
  const std::string myName = Data::User()->name;
  for (const auto& member : members) {
    if (member->userName == myName) continue;
    if (_type == "appoint" && PostOf(*member) != 0) continue;
    memberDic[ToLower(member->userName)] = member;
  }
  SortByPower(_tempMembersList);
  if (_type == "appoint" && memberDic.empty()) return UI->showState.Select("noAppoint");
  UI->showState.Select("normal");
  if (_type == "appoint") {
    // Appointing needs a second reply with the applicants. The groups are drawn when that one
    // arrives, so this path returns before the drawing below.
    _tempApplyOfficerMembers.clear();
    return HandleProcess<proto::GetApplyOfficerMembersResp>(
        MsgId::ID_GET_APPLY_OFFICER_MEMBERS,
        proto::GetApplyOfficerMembersReq{
            .unionOfficer =
                static_cast<proto::GetApplyOfficerMembersReq::UnionOfficer>(_unionOfficerInt)},
        [this](const proto::GetApplyOfficerMembersResp& reply) {
          ApplicantsLoaded(reply.memberUids);
        });
  }
  // A single member is the player himself, so there is nobody to transfer to.
  if (_tempMembersList.size() == 1) return UI->showState.Select("noTransfer");
  posDic = UnionCommon::FindPosMembers(_tempMembersList);
  UI->memberGroupList.SetNumItems(0);
  UI->memberGroupList.SetNumItems(_tempUnionPos.size());
}

void CommonMemberView::ApplicantsLoaded(const std::vector<int64_t>& uids) {
  for (const int64_t uid : uids) {
    const auto found =
        std::ranges::find(_tempMembersList, uid, [](const auto& member) { return member->uid; });
    // An applicant who is not among the loaded members is skipped. So is a uid that comes twice,
    // as its member has been moved by then.
    if (found == _tempMembersList.end()) continue;
    // Copied before the erase, which invalidates the iterator.
    _tempApplyOfficerMembers.push_back(*found);
    _tempMembersList.erase(found);
  }
  // Higher position first, then higher power: an applicant of rank 3 comes before a stronger one
  // of rank 2.
  std::ranges::sort(_tempApplyOfficerMembers, [](const auto& a, const auto& b) {
    if (a->unionPos != b->unionPos) return a->unionPos > b->unionPos;
    return a->power > b->power;
  });
  // Built after the applicants have been taken out, so nobody appears both among them and under
  // his rank.
  posDic = UnionCommon::FindPosMembers(_tempMembersList);
  UI->memberGroupList.SetNumItems(0);
  UI->memberGroupList.SetNumItems(_tempUnionPos.size());
}

void CommonMemberView::RenderGroup(int index, UIMemberGroup& group) {
  auto& pane = UI->memberGroupList.GetScrollPane();
  if (search) {
    // The results are one group that scrolls by itself, so the outer list is held still. For
    // normal groups it is the other way round.
    pane.SetTouchEffect(false);
    // Set before the group is filled, since the height computed there depends on it. The normal
    // branch sets it back because groups are reused.
    group.showState.Select("search");
    group.InitWithApplys(_type, searchList, _unionOfficerInt);
    // Must follow InitWithApplys, whose SetUp turns the scrolling of the inner list off.
    group.memberList.GetScrollPane().SetTouchEffect(true);
    group.SetExtend();
    return;
  }
  pane.SetTouchEffect(true);
  group.showState.Select("normal");
  const int pos = _tempUnionPos.at(index);
  // The first group when appointing holds the applicants, who come from their own list and not
  // from posDic.
  if (_type == "appoint" && pos == 5) {
    group.InitWithApplys(_type, _tempApplyOfficerMembers, _unionOfficerInt);
  } else {
    group.InitWithGroup(UnionCommon::WhoIsCheck(Data::User()->unionId), _type, pos, posDic.at(pos),
                        _unionOfficerInt);
  }
  group.memberList.GetScrollPane().SetTouchEffect(false);
}

void CommonMemberView::Search() {
  const std::string keyword = UI->keywordInput.GetText();
  if (keyword.empty()) return Tips(MessageKey::Common_searchEmpty);
  searchList.clear();
  const std::string word = ToLower(keyword);
  for (const auto& [name, member] : memberDic) {
    // Matches any part of the name without regard to case: "AN" finds "Dana".
    if (name.find(word) != std::string::npos) searchList.push_back(member);
  }
  if (searchList.empty()) return Tips(MessageKey::Common_noResult, TIPSICON::ALERT, keyword);
  std::ranges::sort(searchList, [](const auto& a, const auto& b) {
    // Officers come first and count as equal among themselves, so their order is not fixed.
    // Returning false for two of them keeps the comparison consistent, which the sort requires.
    // The rest go by position, then power.
    const bool postA = PostOf(*a) != 0, postB = PostOf(*b) != 0;
    if (postA != postB) return postA;
    if (postA) return false;
    if (a->unionPos != b->unionPos) return a->unionPos > b->unionPos;
    return a->power > b->power;
  });
  // Set before the list is filled, because RenderGroup reads it to choose the search layout. One
  // item is enough, as all results share a group.
  search = true;
  UI->memberGroupList.SetNumItems(0);
  UI->memberGroupList.SetNumItems(1);
}

void CommonMemberView::Handle() {
  UI->searchButton.onClick.Set(this, &CommonMemberView::Search);
  UI->keywordInput.onChanged.Add(this, [this] {
    // Emptying the field ends the search by loading the members again. Other edits wait for the
    // search button.
    if (UI->keywordInput.GetText().empty()) SetData();
  });
}

}  // namespace torvane::union_
