/*
 * Draws the picture, quality colour, backing and short label for an id by asking the config tables
 * in turn. InitWithTid first calls Reset and then ShowThing, whose branches set only what differs
 * from that common state. The buff, market and diamond store entries also start from Reset but
 * pick a fixed kind of picture without a search. Frame and backing are hidden by SetNoBorder and
 * come back through InitBorder, which Reset calls.
 */
#include "ui/widgets/thing_icon.h"

#include "config/tables/event_games.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/lord.h"
#include "config/tables/purchases.h"
#include "config/tables/soldiers.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "ui/widgets/item_icons.h"

namespace torvane {

void UIThingIcon::InitWithTid(std::string_view tid) {
  ThingId = tid;
  Reset("default");
  ShowThing(ThingId);
}

// An id that several tables hold is of the kind that is asked first.
void UIThingIcon::ShowThing(std::string_view tid) {
  if (const auto goods = Config::GoodsHash().Find(tid)) {
    SetIcon(IconUrls::Goods(tid));
    // Goods without a border colour keep the one that Reset chose.
    if (!goods->BorderColor.empty()) color.Select(goods->BorderColor);
    backType.Select("goods");
    SetText(GoodsIconLabel(*goods));
  } else if (Config::ResourceHash().Contains(tid)) {
    SetIcon(IconUrls::Resource(tid));
    SetNoBorder();
  } else if (const auto hero = Config::HeroHash().Find(tid)) {
    SetIcon(IconUrls::HeroBody(tid));
    color.Select(hero->Quality);
    SetHeroOrFragment(true);
  } else if (const auto material = Config::MaterialHash().Find(tid)) {
    ShowPicture("Materials", material->Icon, tid);
    color.Select(material->Quality);
    backType.Select("gems");
  } else if (const auto gem = Config::GemHash().Find(tid)) {
    ShowPicture("Gems", tid);
    // A gem's level is used directly as the page index, so level 3 selects page 3, counted from 0.
    color.SelectIndex(gem->Level);
    backType.Select("gems");
  } else if (const auto armor = Config::ArmorHash().Find(tid)) {
    ShowPicture("Armors", armor->Icon, tid);
    color.Select(armor->Quality);
    // Only armor that expires gets a label, which tells how long it lasts.
    if (armor->ExpiredTime > 0) SetText(GameUtils::FormatTimeStr(armor->ExpiredTime));
  } else if (const auto treasure = Config::TreasureHash().Find(tid)) {
    // Treasures share one fragment picture, so the colour is what tells their levels apart.
    ShowPicture("Treasures", "fragment");
    color.SelectIndex(treasure->Level);
    backType.Select("treasure");
  } else if (Config::VassalTitleHash().Contains(tid)) {
    SetIcon(IconUrls::Vassal(tid));
  } else if (const auto gift = Config::UnionGiftHash().Find(tid)) {
    ShowPicture("UnionGift", gift->IconLabel, tid);
    color.Select(gift->Quality);
  } else if (Config::SoldierHash().Contains(tid)) {
    SetIcon(IconUrls::Soldier(tid));
  } else if (Config::ProfileFrameHash().Contains(tid)) {
    ShowProfileFrame(tid, false);
  } else if (const auto fragment = Config::ProfileFrameFragmentHash().Find(tid)) {
    // A fragment shows the picture of the frame it belongs to, with the fragment mark over it.
    ShowProfileFrame(fragment->ProfileFrameId, true);
  } else if (Config::PurchaseUnlockHash().Contains(tid)) {
    ShowPicture("PurchaseUnlock", tid);
  } else if (Config::PuzzleHash().Contains(tid)) {
    // Puzzle pictures fill the icon's area; Reset puts the fit back to Contain for the next thing.
    icon.SetFit(toolkit::Image::Fit::Cover);
    ShowPicture("Puzzles", tid);
  } else if (const auto soul = Config::SoulHash().Find(tid)) {
    ShowPicture("Monsters", soul->Icon);
    color.SelectIndex(soul->Star);
    // Positions count from 1 and pages from 0, so position 1 selects page 0.
    soulState.GetController("state").SelectIndex(soul->Position - 1);
    soulState.SetVisible(true);
  } else {
    // A reused row whose id no table holds would otherwise go on showing the thing of the row
    // before it.
    SetIcon("");
  }
}

void UIThingIcon::ShowProfileFrame(std::string_view frameId, bool isFragment) {
  SetIcon(IconUrls::ProfileFrame(frameId));
  backType.Select("profileframe");
  fragmentMark.SetVisible(isFragment);
}

void UIThingIcon::InitWithBuff(std::string_view buffId) {
  Reset("default");
  ShowPicture("UserBuffs", buffId);
}

void UIThingIcon::InitWithMarketSpecial() {
  Reset("white");
  ShowPicture("Others", "market_special");
}

void UIThingIcon::InitWithDiamondStore() {
  Reset("gold");
  SetIcon("main/icon_diamond_store");
}

void UIThingIcon::InitWithLargeResource(std::string_view rid) {
  // The large picture has its own name, made by a suffix: an id "x" asks for "x_l".
  SetIcon(IconUrls::Resource(std::string(rid) + "_l"));
  SetNoBorder();
}

void UIThingIcon::InitWithBigDiamond(std::string_view name) {
  ShowPicture("ShopsResident", name);
  SetNoBorder();
}

// Brings a reused icon back to a framed, unlabelled state. A new branch that changes another part
// of the icon needs that part reset here, or the next thing inherits it.
void UIThingIcon::Reset(std::string_view quality) {
  color.Select(quality);
  backType.Select("other");
  InitBorder();
  icon.SetFit(toolkit::Image::Fit::Contain);
  soulState.SetVisible(false);
  // A reused icon that showed a frame's fragment would otherwise keep its mark on the next thing.
  fragmentMark.SetVisible(false);
  SetText("");
}

void UIThingIcon::InitBorder() {
  border.SetVisible(true);
  back.SetVisible(true);
}

void UIThingIcon::SetNoBorder() {
  border.SetVisible(false);
  back.SetVisible(false);
}

void UIThingIcon::SetHeroOrFragment(bool isFragment) {
  // True selects the "hero" backing and false the plain "other" one, so the whole hero in
  // ShowThing passes true.
  backType.Select(isFragment ? "hero" : "other");
}

// Does nothing while the label is empty, so call it after the Init method that writes the label.
// The pivot is set first so that the text shrinks towards its corner.
void UIThingIcon::SetTitleScale(float ratio) {
  if (GetText().empty()) return;
  title.SetPivot({1, 1});
  title.SetScale(ratio);
}

}  // namespace torvane
