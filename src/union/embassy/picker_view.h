// The members of the player's alliance by rank, with the one thing the opener offers to do for
// each: reinforce, transport to, grant a largess, award a title or give a castle appearance.
//
//   OpenFull(ViewId::MemberView, {{kType, "transport"}});
//   OpenFull(ViewId::MemberView, {{kType, "grant"}, {kGid, gid}});
//
// Threads: main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/record_list.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/player_icons.h"

namespace torvane::union_::embassy {

// One member's row. Its button acts on the member, while a click elsewhere on it is handled by the
// group and opens the role view.
struct UIMemberItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"embassy", "MemberItem"};
  using Component::Component;

  void InitWithMember(const Ptr<proto::UserInfo>& member, const std::string& type,
                      const Params& params);

  // Remains 0 until InitWithMember receives a member that is not null.
  int64_t MemberUid = 0;

  // Shows "self", the action's own page, "faraway" or "none", as InitWithMember chooses.
  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Controller& onlineControl = Child("onlineControl");
  UIPlayerIcon& player = Child("player");
  toolkit::Text& timeLabel = Child("timeLabel");
  UIUnionPos& posIcon = Child("posIcon");
  toolkit::Text& memberName = Child("memberName");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Text& killPowerLabel = Child("killPowerLabel");
  toolkit::Button& operateButton = Child("operateButton");
};

// One rank's members under a header that opens and closes them. It keeps its own copies of the
// members, type and params, because rows are drawn again on each opening, after InitWithGroup has
// returned.
struct UIMemberGroup : toolkit::Component {
  static constexpr toolkit::Item kItem{"embassy", "MemberGroup"};
  using Component::Component;

  void InitWithGroup(int unionPos, const Records<proto::UserInfo>& members, const std::string& type,
                     const Params& params);

  toolkit::Controller& extendShow = Child("extendShow");
  toolkit::List& memberList = Child("memberList");
  toolkit::Widget& leaderFlag = Child("leaderFlag");
  UIUnionPos& groupIcon = Child("groupIcon");
  toolkit::Text& groupNameLabel = Child("groupNameLabel");
  toolkit::Text& countLabel = Child("countLabel");
  toolkit::Widget& clickArea = Child("clickArea");

 private:
  void SetExtend();

  // Holds no nulls, and its indexes match the rows of memberList.
  Records<proto::UserInfo> _memberUserInfos;
  // InitWithGroup sets this anew, to open if the group has members; clicks on clickArea then flip
  // it.
  bool _isExtend = false;
  std::string type_;
  Params params_;
};

struct UIMember : toolkit::Window {
  static constexpr toolkit::Item kItem{"embassy", "Member"};
  using Window::Window;

  toolkit::Controller& empty = Child("empty");
  toolkit::List& memberGroupList = Child("memberGroupList");
};

// BeforeData must come before SetData: it reads the arguments and installs the group renderer that
// the loaded members are drawn with.
class MemberView : public BaseView<UIMember> {
 public:
  static constexpr ViewId kId = ViewId::MemberView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Asks how much more the member's embassy quarters, and then opens the march.
  void LoadUserReinforceToMarch(int64_t uid);

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // Left empty, it makes the picker a plain list, and no row offers an action.
    std::string type = Read(kType, std::string());
    // Used by the "grant" action alone; in the same way tid serves "vassal" and goodsId serves
    // "giveAppearance".
    std::string gid = Read(kGid, std::string());
    std::string tid = Read(kTid, std::string());
    int64_t goodsId = Read(kGoodsId, 0);
  };

  void BeforeData() override;
  void SetData() override;

  std::string _type;
  // The three ids from the arguments, handed unchanged through the groups to each member's button.
  Params params_;
  // Indexed by rank, 0 to 5, not by place on screen.
  std::array<Records<proto::UserInfo>, 6> posDic;
  // Ranks in display order, highest first. Each entry must be a valid index of posDic, since the
  // renderer uses it with at(), which throws when out of range.
  static constexpr std::array<int, 6> _tempUnionPos = {5, 4, 3, 2, 1, 0};
};

}  // namespace torvane::union_::embassy
