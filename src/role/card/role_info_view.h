// The card of any player, oneself included: figure, name, alliance, nobility, VIP, level, power,
// kills, titles and worn armour, with what one may do to another player: invite him into one's
// alliance, write to him, blacklist him, send him resources or troops, see his statistics, and
// appoint him to a title.
//
//   OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});             // loaded from the server
//   OpenFull(ViewId::RoleInfoView, {{role::kRoleUserInfo, card}});  // shown as it is
//
// Threads: main thread only.
#pragma once

#include "proto/user_info.h"
#include "role/armor/armor_item.h"
#include "role/profile/main_role_view.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/model_holders.h"
#include "ui/widgets/player_icons.h"

namespace torvane::role {

// The settings and the appointment pop-ups of another player's card.
struct UIRoleInfoPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "RoleInfoPop"};
  using Component::Component;

  void InitData(const Ptr<proto::UserInfo>& info);
  // `right`: 1 the kingdom's titles, 2 the world capital's, 3 both.
  void InitAppointData(const Ptr<proto::UserInfo>& info, int right);

  toolkit::Controller& blackState = Child("blackState");  // "showIn", "showOut"
  toolkit::Controller& type = Child("type");              // "setting", "appoint"
  toolkit::Button& blackButton = Child("blackButton");
  toolkit::Button& transportButton = Child("transportButton");
  toolkit::Button& sendMailButton = Child("sendMailButton");
  toolkit::Button& reinforceButton = Child("reinforceButton");
  toolkit::Button& statButton = Child("statButton");
  toolkit::Button& vassalButton = Child("vassalButton");
  toolkit::Button& vassalWorldButton = Child("vassalWorldButton");

 private:
  Ptr<proto::UserInfo> info_;
  int64_t blackId_ = 0;
  bool sameKingdom_ = false;
};

struct UIRoleInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "RoleInfo"};
  using Window::Window;

  UINobilityIcon& nobilityFlag = Child("nobilityFlag");
  toolkit::Text& vipTxt = Child("vipTxt");
  UIUnionPos& unionPos = Child("unionPos");
  toolkit::Text& userNameTxt = Child("userNameTxt");
  toolkit::Button& setButton = Child("setButton");
  UIArmorItem& weapon = Child("weapon");
  UIArmorItem& helmet = Child("helmet");
  UIArmorItem& clothes = Child("clothes");
  UIArmorItem& boots = Child("boots");
  UIArmorItem& trousers = Child("trousers");
  UIArmorItem& accessory = Child("accessory");
  toolkit::Button& guildButton = Child("guildButton");
  toolkit::Button& inviteInUnionBtn = Child("inviteInUnionBtn");
  UIHeroModel& heroImage = Child("heroImage");
  toolkit::Widget& power = Child("power");
  toolkit::Text& powerCount = Child("powerCount");
  toolkit::Text& userLevelLabel = Child("userLevelLabel");
  toolkit::Widget& killPower = Child("killPower");
  toolkit::Text& enemyKillTxt = Child("enemyKillTxt");
  toolkit::List& vassalList = Child("vassalList");
  toolkit::Button& kingAppointBtn = Child("kingAppointBtn");
};

class RoleInfoView : public BaseView<UIRoleInfo> {
 public:
  static constexpr ViewId kId = ViewId::RoleInfoView;

  int64_t RoleUid() const { return roleUid_; }
  // Asks for the card again and redraws it.
  void LoadRoleUserInfo();
  void GetRoleStatData(int64_t uid);
  void LoadUserReinforceToMarch(int64_t targetUid);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void SetRole();
  void InitArmor();
  std::array<UIArmorItem*, 6> Cells();

  int64_t roleUid_ = 0;
  Ptr<proto::UserInfo> info_;
  Ptr<proto::UserInfo> handedOver_;
  int appointRight_ = 0;
};

}  // namespace torvane::role
