// Invite codes: the lord's own code to share, the rewards for the players he invited, those
// players, and the window in which he enters the code of the lord who invited him.
//
//   OpenFull(ViewId::InviteView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "config/tables/event_games.h"
#include "config/tables/items.h"
#include "core/text_keys.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::settings {

// A thing of a reward: its icon, and "+" or "x" with its count.
struct UIInviteThing : toolkit::Button {
  static constexpr toolkit::Item kItem{"set", "InviteThing"};
  using Button::Button;

  void InitData(const std::string& tid, int count);

  std::string tid;
  UIThingIcon& icon = Child("icon");
};

struct UIInviteRewardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"set", "InviteRewardItem"};
  using Component::Component;

  void InitData(const config::ReferrerAward* row);

  toolkit::List& rewardList = Child("rewardList");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Text& limitLabelTitle = Child("limitLabelTitle");
  toolkit::Text& limitLabel = Child("limitLabel");
};

struct UIinviteItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"set", "inviteItem"};
  using Button::Button;

  void InitData(const proto::UserInfo& card);

  proto::UserInfo data;
  UIPlayerIcon& player = Child("player");
  toolkit::Text& memberName = Child("memberName");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Text& mainLevelLabel = Child("mainLevelLabel");
  toolkit::Text& nobilityLabel = Child("nobilityLabel");
  UINobilityIcon& nobilityIcon = Child("nobilityIcon");
  toolkit::Button& sendMailButton = Child("sendMailButton");
};

// What entering an inviter's code gives.
struct UIInvitePopItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"set", "InvitePopItem"};
  using Component::Component;

  void Init();

  toolkit::List& rewardList = Child("rewardList");
  toolkit::Text& nameLabel = Child("nameLabel");
};

struct UIInviteMember : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "InviteMember"};
  using Window::Window;

  toolkit::Controller& isMenberEmpty = Child("isMenberEmpty");
  toolkit::Controller& hasCode = Child("hasCode");
  toolkit::Controller& isUseCode = Child("isUseCode");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& codeBg = Child("codeBg");
  toolkit::Text& codeLabel = codeBg.Child("codeLabel");
  toolkit::Text& noCodeLabel = codeBg.Child("noCodeLabel");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Text& tipInviteLabel = Child("tipInviteLabel");
  toolkit::Button& copyBtn = Child("copyBtn");
  toolkit::Button& inputCodeBtn = Child("inputCodeBtn");
  toolkit::Text& countLabel = Child("countLabel");
  toolkit::Button& facebookBtn = Child("facebookBtn");
  toolkit::Button& appshopBtn = Child("appshopBtn");
  toolkit::Button& otherBtn = Child("otherBtn");
  toolkit::Button& rewardIcon = Child("rewardIcon");
  toolkit::List& memberList = Child("memberList");
};

class InviteView : public BaseView<UIInviteMember> {
 public:
  static constexpr ViewId kId = ViewId::InviteView;

  // After the inviter's code was accepted: the welcome gift flies in.
  void OnGetInviteReward();
  // The things of the packs fly from the middle of `from`.
  static void fly(toolkit::Widget& from, const std::vector<Ptr<const config::TreasurePack>>& rows);

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

  void RefreshCode();
  void RefreshFriend();
  void RefreshLog();
  void GetDataFromServer();
  // Copies the code, or says that there is none yet; false then.
  bool CopyCode();
  void Share(LocaleKey tip, Action then);

  std::vector<Ptr<const config::ReferrerAward>> cfgList;
  std::vector<proto::UserInfo> userInfoList;
};

struct UIInviteExchange : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "InviteExchange"};
  using Window::Window;

  toolkit::Button& okBtn = Child("okBtn");
  toolkit::Input& titleInput = Child("titleInput");
};

class InviteExchangeView : public BaseView<UIInviteExchange> {
 public:
  static constexpr ViewId kId = ViewId::InviteExchangeView;

  // After the code was accepted.
  void ClearInviteCode();

 private:
  void SetData() override;
  void Handle() override;
};

}  // namespace torvane::settings
