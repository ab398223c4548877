/*
 * Fills the item icons from ids: the id or its config row names the picture, and the row also
 * gives the quality colour and the texts where an icon has them. A fill writes only some parts, so
 * a reused icon keeps the others from the fill before. For armour, InitWithArmor first runs
 * InitWithAid for the row's part and then adds the piece's gems, while InitUI empties the icon's
 * picture, pages and label.
 */
#include "ui/widgets/item_icons.h"

#include "base/format.h"
#include "base/text.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "proto/item_records.h"
#include "ui/ui_uitls.h"

namespace torvane {
namespace {

constexpr int kArmorSockets = 4;

std::string ArmorUrl(std::string_view aid) {
  const auto armor = Config::ArmorHash()[aid];
  return UIUitls::IconPath("Armors", armor->Icon.empty() ? aid : armor->Icon);
}

std::string Lifetime(const config::Armor& armor) {
  return armor.ExpiredTime > 0 ? GameUtils::FormatTimeStr(armor.ExpiredTime) : "";
}

}  // namespace

std::string GoodsIconLabel(const config::Goods& goods) {
  return GameUtils::FormatIconLabel(goods.IconLabel);
}

void UIGoodsIcon::InitWithGid(std::string_view gid) {
  const auto goods = Config::GoodsHash()[gid];
  SetIcon(IconUrls::Goods(gid));
  ShowGoodsBg(true);
  // A reused icon that showed a boost or a title would otherwise keep that ground under the goods.
  cityBoostBack.SetVisible(false);
  SetText(GoodsIconLabel(*goods));
  colorState.Select(goods->BorderColor.empty() ? "none" : goods->BorderColor);
}

void UIGoodsIcon::InitWithRid(std::string_view rid) { SetIcon(IconUrls::Resource(rid)); }

void UIGoodsIcon::InitWithBgid(std::string_view) {
  // The id is not used; the barbarian event decides the picture.
  SetIcon(IconUrls::BarbarianGoods());
  ShowGoodsBg(true);
}

void UIGoodsIcon::InitWithCityBoost(std::string_view name) {
  SetIcon(IconUrls::CityBoost(name.empty() ? "default" : name));
  cityBoostBack.SetVisible(true);
}

void UIGoodsIcon::InitWithVassal(std::string_view titleId) {
  SetIcon(IconUrls::Vassal(titleId));
  cityBoostBack.SetVisible(true);
}

void UIGoodsIcon::InitWithKingdomTitle(std::string_view titleId) {
  ShowPicture("KingdomTitles", titleId);
  cityBoostBack.SetVisible(true);
}

void UIGoodsIcon::InitWithDecree(std::string_view decreeId) { ShowPicture("Decrees", decreeId); }

void UIGoodsIcon::InitWithArenaBoost(std::string_view boostId, std::string_view iconLabel) {
  ShowPicture("ArenaBuffs", boostId);
  SetText(GameUtils::FormatIconLabel(iconLabel));
}

void UIResourceIcon::InitWithRid(std::string_view rid) {
  SetIcon(IconUrls::Resource(IsBlank(rid) ? Config::ResourceIds().DiamondId : rid));
}

void UIResourceIcon::InitWithGid(std::string_view gid) { SetIcon(IconUrls::Goods(gid)); }
void UIResourceIcon::InitWithNobility(std::string_view id) { ShowPicture("Nobilitys", id); }
void UIResourceIcon::InitWithOther(std::string_view name) { ShowPicture("Others", name); }

void UIResourceIcon::InitWithCommunity(std::string_view name) {
  // An empty name clears the picture instead of asking for one without a name.
  name.empty() ? SetIcon("") : ShowPicture("Communitys", name);
}

void UIGemIcon::InitWithGid(std::string_view gid) {
  ShowPicture("Gems", gid);
  // The level is the page's index itself: level 3 selects index 3, since index 0 is "default".
  color.SelectIndex(Config::GemHash()[gid]->Level);
}

void UIMaterialIcon::InitWithMaterial(std::string_view mid) {
  InitWithMid(mid);
  color.Select(Config::MaterialHash()[mid]->Quality);
}

// Leaves the colour alone; InitWithMaterial is the one that sets it.
void UIMaterialIcon::InitWithMid(std::string_view mid) {
  ShowPicture("Materials", Config::MaterialHash()[mid]->Icon, mid);
}

void UIHeroFragmentIcon::InitWithHid(std::string_view hid) {
  ShowPicture("Heros/Fragments", Format("f_{0}", hid));
}

// Takes the id as the picture's name, without looking for the row's Icon as IconUrls::Goods does.
void UIHeroFragmentIcon::InitWithGid(std::string_view gid) { ShowPicture("Goods", gid); }

void UITreasureIcon::InitWithTid(std::string_view tid) {
  // Treasures without a picture of their own share one, instead of falling back to the id.
  ShowPicture("Treasures", Config::TreasureHash()[tid]->Icon, "treasure");
}

void UITreasureFragIcon::InitWithFragmentTid(std::string_view tid) {
  ShowPicture("Treasures", "fragment");
  color.SelectIndex(Config::TreasureHash()[tid]->Level);
}

void UISuitIcon::InitWithSid(std::string_view sid) { ShowPicture("Suits", sid); }

void UISoulIcon::InitWithSid(std::string_view sid) {
  const auto soul = Config::SoulHash()[sid];
  // Positions count from 1 and pages from 0, so position 1 selects page 0. Star, below, is used as
  // an index unchanged.
  soulState.GetController("state").SelectIndex(soul->Position - 1);
  hasState.Select("soul", toolkit::Notify::No);
  color.SelectIndex(soul->Star);
  ShowPicture("Monsters", soul->Icon);
}

void UISoulIcon::InitWithSoulId(const proto::Soul& soul) {
  InitWithSid(soul.sid);
  SetText(GameUtils::FormatPlus(std::to_string(soul.level)));
}

void UIArmorIcon::InitWithAid(std::string_view aid, bool showLevel, bool showExpiry) {
  const auto armor = Config::ArmorHash()[aid];
  SetIcon(ArmorUrl(aid));
  color.Select(armor->Quality);
  accessary.Select(showLevel ? "level" : "none");
  if (showLevel) SetText(std::to_string(armor->UserLevelLimit));
  label.SetText(showExpiry ? Lifetime(*armor) : "");
}

void UIArmorIcon::InitWithArmor(const proto::Armor& armor) {
  const bool expires = armor.expiredTime > 0;
  // The time shown is the config row's ExpiredTime; the piece's own expiredTime only decides
  // whether it is shown.
  InitWithAid(armor.aid, true, expires);
  const int openSockets = Config::ArmorHash()[armor.aid]->GemPosition;
  // Expiring armour with no open socket keeps the "level" page. Lasting armour goes on, and with
  // no open socket and no gems it shows four locks.
  if (expires && openSockets < 1) return;

  accessary.Select("all");
  const std::vector<std::string> gems = Split(armor.gems, ',');
  for (int i = 0; i < kArmorSockets; ++i) {
    // With GemPosition 2 and gems "a,0", hole0 shows gem a, hole1 is open but empty and so hidden,
    // and hole2 and hole3 show the lock. Sockets past the end of a short list count as empty.
    const bool hasGem = i < std::ssize(gems) && !gems[i].empty() && gems[i] != "0";
    toolkit::Widget& hole = GetChild(Format("hole{0}", i));
    hole.SetVisible(hasGem || i >= openSockets);
    hole.SetIcon(hasGem ? UIUitls::IconPath("Gems", gems[i]) : UIUitls::IconPath("Others", "lock"));
  }
}

void UIArmorIcon::InitUI() {
  SetIcon("");
  accessary.Select("none");
  color.Select("default");
  label.SetText("");
}

// The fills above do not touch this colour, so a reused icon needs this call again for its new
// armour.
void UIArmorIcon::SetLevelMeet(bool meets) { levelColor.Select(meets ? "white" : "red"); }

void UIArmorButton::InitWithAid(std::string_view aid) {
  Aid = aid;
  const auto armor = Config::ArmorHash()[Aid];
  SetIcon(ArmorUrl(Aid));
  color.Select(armor->Quality);
  label.SetText(Lifetime(*armor));
}

}  // namespace torvane
