// Portraits of lords, badges of alliances, and the icons of their ranks and titles.
#pragma once

#include "proto/fwd.h"
#include "toolkit/picture.h"
#include "ui/widgets/icon.h"

namespace torvane {

// The head inside a portrait.
struct UIPlayerPartIcon : QualityIcon {
  static constexpr toolkit::Item kItem{"hashicons", "PlayerPartIcon"};
  using QualityIcon::QualityIcon;

  void SetBgColor(std::string_view page) { color.Select(page, toolkit::Notify::No); }
  void SetRoleState(std::string_view page) { state.Select(page, toolkit::Notify::No); }

  toolkit::Controller& state = Child("state");
};

// A lord's leader as the server names it, if the game has that hero, else the first hero, whom a
// new lord starts with: an outside name never becomes a picture's or a model's path.
std::string_view KnownLeader(std::string_view leader);

class UIPlayerIcon : public Icon {
 public:
  static constexpr toolkit::Item kItem{"hashicons", "PlayerIcon"};
  using Icon::Icon;

  void InitSelf();
  void InitWithLeader(std::string_view leader, std::string_view frameId = "");
  // A captured lord shows the locked figure in place of the leader.
  void InitWithLeader(std::string_view leader, std::string_view lockedFigure,
                      std::string_view frameId);
  // Any player card: a UserInfo, a DonationRankUserInfo or a UnionDiplomacy.
  void InitWithUserRole(const auto& card) {
    InitWithLeader(card.leader, card.lockedFigure, card.profileFrame);
  }
  void InitSystem();
  void InitEmpty();
  void HideBorder();
  void InitWithLockFigure(std::string_view fid);
  const std::string& LockFid() const { return fid_; }
  void InitWithMonster(std::string_view mid);
  void InitWithMapType(EnumNumber type, std::string_view configId = "");

  // "default" or a quality.
  void SetBgColor(std::string_view page) { iconLabel.SetBgColor(page); }
  // "normal", "captured" or "die".
  void SetRoleState(std::string_view page);

  UIPlayerPartIcon& iconLabel = Child("icon");
  toolkit::Loader& borderIcon = Child("border");
  toolkit::Widget& whiteBorder = Child("whiteBorder");

 private:
  toolkit::Controller& frameType = Child("frameType");
  std::string fid_;
};

class UIUserFigureIcon : public Icon {
 public:
  static constexpr toolkit::Item kItem{"hashicons", "UserFigureIcon"};
  using Icon::Icon;

  void InitWithFid(std::string_view fid);
  const std::string& Fid() const { return fid_; }

 private:
  std::string fid_;
};

class UIUnionBadgeIcon : public Icon {
 public:
  static constexpr toolkit::Item kItem{"hashicons", "UnionBadgeIcon"};
  using Icon::Icon;

  // "background,totem,colour"; a part that the game does not offer shows its first choice.
  void InitWithFlag(std::string_view flag);
  void InitWithUnionInfo(const proto::UnionInfo& info);
  void InitMyUnion();
  void InitBadgeShape(std::string_view id);
  void InitBadgeTotem(std::string_view id);
  void InitBadgeColor(std::string_view color);

  std::string shapeId, totemId;

  toolkit::Loader& totem = Child("totem");

 protected:
  void OnResized() override;

 private:
  void PlaceTotem();
};

struct UIUnionBadgeSelectIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "UnionBadgeSelectIcon"};
  using Icon::Icon;

  void InitWithBack(std::string_view id);
  void InitWithTotem(std::string_view id);
};

struct UIUnionTechIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "UnionTechIcon"};
  using Icon::Icon;

  void InitWithTid(std::string_view tid);
};

struct UINobilityIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "NobilityIcon"};
  using Icon::Icon;

  // The name shows only on the page "true" of "showName".
  void InitWithNobility(std::string_view id);
};

struct UIVassalIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "VassalIcon"};
  using Icon::Icon;

  void InitWithVassal(std::string_view titleId, bool showWorld = true);
  void InitWithInVader();
  void InitWithVassalWorld(std::string_view titleId);
  void InitWithKingdomTitle(std::string_view titleId);
};

struct UIAppearanceIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "AppearanceIcon"};
  using Icon::Icon;

  void InitWithId(std::string_view id, bool isEffect = false);
};

}  // namespace torvane
