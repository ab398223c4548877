// Icons for screens that know which kind of item they show.
#pragma once

#include "proto/fwd.h"
#include "ui/widgets/icon.h"

namespace torvane {
namespace config {
struct Goods;
}

// The label on the icon of a kind of goods in the player's language: the time that a speed-up
// saves or a shield lasts, as the game writes a duration, or the table's own label.
std::string GoodsIconLabel(const config::Goods& goods);

struct UIGoodsIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "GoodsIcon"};
  using Icon::Icon;

  void InitWithGid(std::string_view gid);
  void InitWithRid(std::string_view rid);
  // All barbarian goods look alike.
  void InitWithBgid(std::string_view gid = "");
  void InitWithCityBoost(std::string_view name);
  void InitWithVassal(std::string_view titleId);
  void InitWithKingdomTitle(std::string_view titleId);
  void InitWithDecree(std::string_view decreeId);
  void InitWithArenaBoost(std::string_view boostId, std::string_view iconLabel = "");
  void ShowGoodsBg(bool visible) { goodsBack.SetVisible(visible); }

  toolkit::Controller& colorState = Child("colorState");
  toolkit::Widget& goodsBack = Child("goodsBack");
  toolkit::Widget& cityBoostBack = Child("cityBoostBack");
};

struct UIResourceIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "ResourceIcon"};
  using Icon::Icon;

  // A blank id stands for diamonds.
  void InitWithRid(std::string_view rid);
  void InitWithGid(std::string_view gid);
  void InitWithNobility(std::string_view id);
  void InitWithOther(std::string_view name);
  void InitWithCommunity(std::string_view name);
};

struct UIGemIcon : QualityIcon {
  static constexpr toolkit::Item kItem{"hashicons", "GemIcon"};
  using QualityIcon::QualityIcon;

  void InitWithGid(std::string_view gid);
};

struct UIMaterialIcon : QualityIcon {
  static constexpr toolkit::Item kItem{"hashicons", "MaterialIcon"};
  using QualityIcon::QualityIcon;

  void InitWithMaterial(std::string_view mid);
  // Only the picture.
  void InitWithMid(std::string_view mid);
};

struct UIHeroFragmentIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "HeroFragmentIcon"};
  using Icon::Icon;

  void InitWithHid(std::string_view hid);
  void InitWithGid(std::string_view gid);
};

struct UITreasureIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "TreasureIcon"};
  using Icon::Icon;

  void InitWithTid(std::string_view tid);
};

struct UITreasureFragIcon : QualityIcon {
  static constexpr toolkit::Item kItem{"hashicons", "TreasureFragIcon"};
  using QualityIcon::QualityIcon;

  void InitWithFragmentTid(std::string_view tid);
};

struct UISuitIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "SuitIcon"};
  using Icon::Icon;

  void InitWithSid(std::string_view sid);
};

struct UISoulIcon : QualityIcon {
  static constexpr toolkit::Item kItem{"hashicons", "SoulIcon"};
  using QualityIcon::QualityIcon;

  void InitWithSid(std::string_view sid);
  // With its level.
  void InitWithSoulId(const proto::Soul& soul);

  toolkit::Controller& hasState = Child("hasState");  // "none", "soul"
  toolkit::Component& soulState = Child("soulState");
};

struct UIArmorIcon : QualityIcon {
  static constexpr toolkit::Item kItem{"hashicons", "ArmorIcon"};
  using QualityIcon::QualityIcon;

  void InitWithAid(std::string_view aid, bool showLevel = false, bool showExpiry = false);
  // With its level, its sockets and their gems.
  void InitWithArmor(const proto::Armor& armor);
  // Empties it.
  void InitUI();
  void SetLevelMeet(bool meets);

  toolkit::Controller& accessary = Child("accessary");
  toolkit::Controller& levelColor = Child("levelColor");
  toolkit::Widget& label = Child("label");
};

struct UIArmorButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"hashicons", "ArmorButton"};
  using Button::Button;

  void InitWithAid(std::string_view aid);

  std::string Aid;

  toolkit::Controller& color = Child("color");
  toolkit::Widget& label = Child("label");
};

}  // namespace torvane
