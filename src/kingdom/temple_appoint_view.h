// The titles that a temple's holder hands out, with who holds each: a kingdom's vassal titles, the
// world temple's, or the kingdom titles that the emperor gives whole kingdoms. A player with the
// right awards a vacant title, to a chosen player or kingdom or through the member list, and
// withdraws a held one.
//
//   OpenFull(ViewId::TempleAppointView, {{kTid, tid}, {kAssignType, "vassal"}, {kKingdom, "001"}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kingdom/param_keys.h"
#include "proto/kingdom.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::config {
struct Temple;
struct VassalTitle;
struct KingdomTitle;
}  // namespace torvane::config

namespace torvane::kingdom {

class UITempleAppointItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"kingdom", "TempleAppointItem"};
  using Button::Button;

  void Init(const config::Temple* temple, const config::VassalTitle& title, int privilege,
            const Ptr<proto::KingdomTitlesData>& holder);
  void InitKingdomTitle(const config::KingdomTitle& title, int privilege,
                        const Ptr<proto::KingdomTitleInfo>& holder);

  std::string titleId;
  int64_t holderUid = 0;
  Ptr<proto::KingdomTitlesData> holder;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& assignType = Child("assignType");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  UIVassalIcon& officerIcon = Child("officerIcon");
  toolkit::List& buffList = Child("buffList");
  toolkit::Text& officerName = Child("officerName");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Widget& extendFlag = Child("extendFlag");
  toolkit::Button& appointButton = Child("appointButton");
  toolkit::Button& cancelButton = Child("cancelButton");
  toolkit::Loader& kingdomIcon = Child("kingdomIcon");

 private:
  void ShowBuffs(const std::string& buffs, const std::string& values,
                 std::optional<std::string> assistLine);
};

struct UITempleAppoint : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "TempleAppoint"};
  using Window::Window;

  toolkit::Controller& type = Child("type");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::List& officerList = Child("officerList");
  toolkit::Widget& center = Child("center");
};

class TempleAppointView : public BaseView<UITempleAppoint> {
 public:
  static constexpr ViewId kId = ViewId::TempleAppointView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

  // Asks for the holders again, keeping the list where it was.
  void RefreshVassalOrKingdomTitleData();
  const Ptr<proto::UserInfo>& TargetRole() const { return targetRole_; }
  void SetTargetRole(Ptr<proto::UserInfo> role) { targetRole_ = std::move(role); }
  const Ptr<proto::Kingdom>& TargetKindom() const { return targetKingdom_; }
  // The title of this temple that the target player holds already; none without one.
  std::optional<std::string> RoleIsExistVassal() const;
  // The ids of the titles listed, in their order.
  const std::vector<std::string>& TitleKeys() const { return keys_; }
  int Privilege() const { return privilege_; }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string tid = Read(kTid, "");
    std::string assignType = Read(kAssignType, "");
    std::string kingdom = Read(kKingdom, "");
    int32_t privilege = Read(kAppointPrivilege, 0);
    Ptr<proto::UserInfo> targetRole = Read(kTargetRole, nullptr);
    Ptr<proto::Kingdom> targetKingdom = Read(kTargetKingdom, nullptr);
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void RenderRow(int index, UITempleAppointItem& row);
  void TapRow(UITempleAppointItem& row);
  void Appoint(UITempleAppointItem& row);
  void Cancel(UITempleAppointItem& row);

  std::string tid_;
  Ptr<const config::Temple> temple_;
  std::string kingdom_;
  std::string mode_ = "vassal";
  std::vector<std::string> keys_;
  std::map<std::string, Ptr<proto::KingdomTitlesData>> vassalHolders_;
  std::map<std::string, Ptr<proto::KingdomTitleInfo>> kingdomHolders_;
  int privilege_ = 0;
  bool firstRequest_ = false;
  Ptr<proto::UserInfo> targetRole_;
  Ptr<proto::Kingdom> targetKingdom_;
};

}  // namespace torvane::kingdom
