// An alliance's members. The member list shows one alliance's members by position and post, with
// what the viewer may do to each, and ranked by power:
//
//   OpenFull(ViewId::UnionMemberView);                       // the player's own alliance
//   OpenFull(ViewId::UnionMemberView, {{kUnionId, other}});  // any other
//
// The picker lets the leader choose a member for a vacant post, or to hand the lead to:
//
//   OpenWindow(ViewId::CommonMemberView, {{kType, "appoint"}, {kUnionOfficer, 2}});
//   OpenWindow(ViewId::CommonMemberView, {{kType, "transfer"}});
//
// Threads: main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/params.h"
#include "data/record_list.h"
#include "proto/user_info.h"
#include "rules/union_common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/player_icons.h"

namespace torvane::union_ {

using Members = Records<proto::UserInfo>;

// A member or a vacant post, with the one thing that the viewer may do there.
class UIMemberItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"union", "MemberItem"};
  using Component::Component;

  // The position and post come as arguments of their own beside the member's pointer, so a post
  // can be described even where nobody holds it.
  void InitWithMember(WhoCheck whoCheck, const std::string& optionType,
                      const Ptr<proto::UserInfo>& userInfo, int unionPos, int unionOfficer);

  int64_t MemberUid() const { return memberUid_; }
  // Returns a reference to the item's own string, so a caller that needs the tag after this row is
  // filled again or destroyed must copy it.
  const std::string& MemberUnionTag() const { return memberUnionTag_; }
  int MemberUnionPos() const { return memberUnionPos_; }

  std::string optionType;
  Ptr<proto::UserInfo> user;

  // These references are bound by name while the item is constructed, in the order declared, and
  // cannot be pointed at another child later. Filling the item again therefore changes the same
  // widgets, and each name has to match a child of the layout.
  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Controller& officialState = Child("officialState");
  toolkit::Controller& onlineState = Child("onlineState");
  toolkit::Controller& unionPosState = Child("unionPosState");
  UIPlayerIcon& player = Child("player");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::Button& appointButton = Child("appointButton");
  toolkit::Button& transferButton = Child("transferButton");
  toolkit::Button& applyButton = Child("applyButton");
  toolkit::Button& dismissButton = Child("dismissButton");
  toolkit::Button& checkButton = Child("checkButton");
  toolkit::Button& sendMailButton = Child("sendMailButton");
  toolkit::Text& officialTips = Child("officialTips");
  UIUnionPos& posIcon = Child("posIcon");
  toolkit::Text& memberName = Child("memberName");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Text& killPowerLabel = Child("killPowerLabel");

 private:
  void Handle(int unionOfficer, const Ptr<proto::UserInfo>& userInfo);
  void OpenMenu(const proto::UserInfo& member);

  // Zero until a member is set. For the position below, 0 is also a real value, as positions run
  // from 0 to 5, so it cannot be read as "nothing set".
  int64_t memberUid_ = 0;
  std::string memberUnionTag_;
  int memberUnionPos_ = 0;
};

// The members of one position, which its header folds away.
class UIMemberGroup : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"union", "MemberGroup"};
  using Component::Component;

  // Height of one member row in the layout's units: three rows without gaps take 327.
  static constexpr float kRowHeight = 109;

  // The rows are drawn by RenderRow, which is given only an index, so what it needs from these
  // arguments has to be kept in the group's fields.
  void InitWithGroup(WhoCheck whoCheck, const std::string& optionType, int unionPos,
                     const Members& memberUserInfos, int unionOfficer);
  // Applicants are not tied to one position, so this takes neither a position nor a WhoCheck,
  // unlike InitWithGroup.
  void InitWithApplys(const std::string& optionType, const Members& memberUserInfos,
                      int unionOfficer);
  void SetExtend();
  bool IsExtend() const { return _isExtend; }
  void SetIsExtend(bool extend);

  toolkit::Controller& extendShow = Child("extendShow");
  toolkit::Controller& showState = Child("showState");
  toolkit::Widget& searchBack = Child("searchBack");
  toolkit::List& memberList = Child("memberList");
  toolkit::Text& countLabel = Child("countLabel");
  toolkit::Widget& clickArea = Child("clickArea");
  UIUnionPos& groupIcon = Child("groupIcon");
  toolkit::Text& groupNameLabel = Child("groupNameLabel");

 private:
  void SetUp();
  void RenderRow(int index, UIMemberItem& row);

  // A new group starts folded.
  bool _isExtend = false;
  std::string _optionType;
  int _unionOfficer = 0;
  Members _memberUserInfos;
  int _unionPos = 0;
  WhoCheck whoCheck = WhoCheck::UNION_MEMBER;
  std::vector<int> officeList;
  bool isTransfer = false;
};

// A row of the power ranking. It has no filling method of its own; UnionMemberView::RenderRank is
// handed the row and sets its children.
struct UIPowerRankItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "PowerRankItem"};
  using Component::Component;

  toolkit::Controller& lineNumber = Child("lineNumber");
  toolkit::Text& rankLabel = Child("rankLabel");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Text& pointLabel = Child("pointLabel");
  toolkit::Widget& clickArea = Child("clickArea");
};

// One line of UIMemberPop's list, a position icon beside a name. It keeps no data, so whoever
// renders the list sets both.
struct UIMemberPopItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "MemberPopItem"};
  using Component::Component;

  UIUnionPos& unionPos = Child("unionPos");
  toolkit::Text& name = Child("name");
};

// Holds only the list; its contents and their order are up to the code that opens it.
struct UIMemberPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "MemberPop"};
  using Component::Component;

  toolkit::List& memberList = Child("memberList");
};

// What the player may do to one member.
class UIMemberMenu : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"union", "MemberMenu"};
  using Component::Component;

  // The name, uid, position and extra parameters have fields to stay in for later clicks. The
  // member's post and sameUnion have none of their own, so whatever depends on them must be
  // settled during this call.
  void InitData(const std::string& name, int64_t memberUid, int memberUnionPos,
                int memberUnionOfficer, bool sameUnion, Params otherParams);

  toolkit::Controller& isUnionLeader = Child("isUnionLeader");
  toolkit::Button& promoteButton = Child("promoteButton");
  toolkit::Button& demoteButton = Child("demoteButton");
  toolkit::Button& checkButton = Child("checkButton");
  toolkit::Button& kickButton = Child("kickButton");
  toolkit::Button& recallButton = Child("recallButton");

 private:
  void Handle();

  int64_t _memberUid = 0;
  int _memberUnionPos = 0;
  std::string userName;
  Params _otherParams;
};

// The window's widgets only, without state: UnionMemberView keeps the data and fills both the
// grouped list and the ranking from it.
struct UIUnionMember : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionMember"};
  using Window::Window;

  toolkit::Controller& tabType = Child("tabType");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::List& memberGroupList = Child("memberGroupList");
  toolkit::Text& myRankLabel = Child("myRankLabel");
  toolkit::Text& myPointLabel = Child("myPointLabel");
  toolkit::List& rankList = Child("rankList");
  toolkit::Widget& maskArea = Child("maskArea");
};

// Keeps one loaded list and two arrangements of it: posDic splits the members by position for the
// groups, while the ranking reads _tempUnionMembers by power. Both have to be refreshed from the
// same load, or the two tabs would disagree.
class UnionMemberView : public BaseView<UIUnionMember> {
 public:
  static constexpr ViewId kId = ViewId::UnionMemberView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Public, unlike the other steps of filling the view, so that code outside the class can hand it
  // a list of members.
  void LoadMembersCallBack(const Members& members);
  // Goes through UI, so it may be called only while the view has its window.
  void ShowMask(bool shown) { UI->maskArea.SetVisible(shown); }

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void RenderGroup(int index, UIMemberGroup& group);
  void RenderRank(int index, UIPowerRankItem& row);
  void ShowOfficerPosts();

  WhoCheck whoCheck = WhoCheck::UNION_MEMBER;
  int64_t _unionId = 0;
  // The order in which positions are listed, highest first. Index i holds position 5 - i: index 0
  // gives 5 and index 5 gives 0, so a group's index must be translated here before it is used as a
  // position.
  std::array<int, 6> _tempUnionPos = {5, 4, 3, 2, 1, 0};
  // The last list loaded, by power.
  Members _tempUnionMembers;
  // One list for each position. The array has a fixed size and its [] checks nothing, so a
  // position must lie within 0 to kPosCount - 1 before it is used as an index.
  std::array<Members, UnionCommon::kPosCount> posDic;
};

// Widgets of the picker, which has a keyword field and a search button that the member window
// lacks.
struct UICommonMember : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "CommonMember"};
  using Window::Window;

  toolkit::Controller& showState = Child("showState");
  toolkit::Label& titleLabel = Child("titleLabel");
  toolkit::List& memberGroupList = Child("memberGroupList");
  toolkit::Input& keywordInput = Child("keywordInput");
  toolkit::Button& searchButton = Child("searchButton");
};

// One window serves several tasks, told apart by _type. Members and applicants arrive through
// separate callbacks and are kept in separate lists, so each callback has to leave the other's
// list intact.
class CommonMemberView : public BaseView<UICommonMember> {
 public:
  static constexpr ViewId kId = ViewId::CommonMemberView;

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void MembersLoaded(const Members& members);
  // Only uids arrive here, while UIMemberGroup::InitWithApplys takes member records, so the ids
  // must be resolved to records before applicants can be shown.
  void ApplicantsLoaded(const std::vector<int64_t>& uids);
  void RenderGroup(int index, UIMemberGroup& group);
  void Search();

  std::string _type;
  // Posts run from 1 to 4, so 0 stands for no post, as when the picker is opened without one.
  int _unionOfficerInt = 0;
  // Empty at first and of variable length, unlike the fixed six of UnionMemberView, so it must be
  // filled before any group is rendered from it.
  std::vector<int> _tempUnionPos;
  Members _tempMembersList;
  Members _tempApplyOfficerMembers;
  std::array<Members, UnionCommon::kPosCount> posDic;
  // A key holds a single record, so two members under the same key cannot both be found here.
  std::map<std::string, Ptr<proto::UserInfo>> memberDic;
  bool search = false;
  // Kept apart from _tempMembersList, so a search can be replaced or left without losing the
  // loaded members.
  Members searchList;
};

}  // namespace torvane::union_
