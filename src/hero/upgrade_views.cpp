/*
 * Runs three windows for one hero: a quality upgrade, the display of a new star, and a fragment
 * exchange. Each reads the hero id from ViewParam in BeforeData and looks the hero up in Data,
 * stopping early if it is not there. The first two draw in SetData, while the exchange draws in
 * BeforeData and then follows its number field, whose callback updates the counts and the button.
 * Commands go out from the quality and exchange windows; the star window just displays, and on
 * closing passes a newly unlocked skill to the hero's page.
 */
#include "hero/upgrade_views.h"
#include "hero/param_keys.h"

#include <cmath>
#include <numeric>

#include "base/format.h"
#include "base/numbers.h"
#include "config/indexes.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "hero/hero_detail_view.h"
#include "hero/hero_pops.h"
#include "rules/hero_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/cells.h"

namespace torvane::hero {
namespace {

using Quality = proto::Hero::HeroQuality;

int64_t Floor(float value) { return static_cast<int64_t>(std::floor(static_cast<double>(value))); }

}  // namespace

// The quality upgrade.

void UIAttrChange::InitWithAttr(std::string_view type, std::string_view hid) {
  icon.SetAttr(type);
  targetIcon.SetAttr(type);
  // Both figures come from the same rule for the same hero and differ only in the quality passed
  // in, so the pair shows what the quality alone changes.
  const float now = HeroCommon::HeroTotalAttrParams(hid, Quality::QUALITY_WHITE).GetFloat(type);
  const float gold = HeroCommon::HeroTotalAttrParams(hid, Quality::QUALITY_GOLD).GetFloat(type);
  // Rounded down, as the hero's page shows them, so that the quote is what the page shows after.
  UIUitls::Set(attrOriginLabel, Floor(now));
  UIUitls::Set(attrTargetLabel, Floor(gold));
}

void UpgradeQualityView::BeforeData() {
  heroId = ViewParam.Get(kHeroId);
  // One goods id from the config serves all heroes; the icon, the owned count and the upgrade
  // button share it.
  gid = Config::GoodsIds().HeroQualityGoodsId;
  UI->goodsIcon.InitWithTid(gid);
  UIButton::InitWithGoods(UI->upgradeButton, gid);
}

void UpgradeQualityView::SetData() {
  // Set before the hero is looked up, so the owned count stays current even if the hero is not
  // found.
  UIUitls::Set(UI->goodsCount, UICommon::GetGoodsOwnCount(gid));
  const auto hero = Data::HeroById(heroId);
  if (!hero) return;
  UI->originHero.InitWithHero(*hero);
  UI->originHero.SetAttrShow(false);
  // The same hero drawn as gold, for comparison with the icon beside it.
  UI->targetHero.InitWithHero(*hero, "gold");
  UI->targetHero.SetAttrShow(false);
  UI->developAttr.InitWithAttr("develop", hero->hid);
  UI->assistAttr.InitWithAttr("assist", hero->hid);
  UI->militaryAttr.InitWithAttr("military", hero->hid);
  UIUitls::Set(UI->upgradeLabel, Config::HeroHash()[hero->hid]->QualityUpgradeNum);
}

void UpgradeQualityView::Handle() {
  RegisterButton(UI->upgradeButton, CommandType::UPGRADE_HERO_QUALITY, {{kHeroId, heroId}});
  UI->detailButton.onClick.Set(this,
                               [this] { Popup(PopupKey::UpgradeQuality_tips, UI->detailButton); });
}

// The new star.

void UpgradeStarView::BeforeData() {
  heroId = ViewParam.Get(kHeroId);
  // If the hero is missing, hid stays empty; SetData then returns before using it.
  if (const auto hero = Data::HeroById(heroId)) hid = hero->hid;
}

void UpgradeStarView::BeforeOpen() {
  BaseView::BeforeOpen();
  const auto effect = VorleManager::AddVorle2UI(UI->effectHolder, "Vorles/LevelUpgrade/Hero",
                                                Vector3(98), Vector3(150, -286, 1000));
  // Without the effect the window still opens, just without the celebration.
  if (!effect) return;
  UI->effectHolder.SetVisible(true);
  const auto player = effect->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  // Attached before Play, so the end of this single run is caught; the holder and its node are
  // then both hidden.
  player->onComplete.Set(this, [this](const std::string&) {
    UI->effectHolder.SetVisible(false);
    if (const auto node = UI->effectHolder.GetNode()) node->SetActive(false);
  });
  player->Play("yingxiongshengjie", /*loop=*/false);
}

void UpgradeStarView::SetData() {
  const auto hero = Data::HeroById(heroId);
  if (!hero) return;
  UI->heroIcon.InitWithHero(*hero);
  UI->heroIcon.SetAttrShow(false);
  const HeroAttributes now = HeroCommon::HeroTotalAttrParams(hid, Quality::QUALITY_WHITE);
  // The figures at the star before this one, against which the gain is measured.
  const HeroAttributes before = HeroCommon::HeroFullStarAttrAddon(hid, hero->star - 1);
  struct Line {
    // Key names the attribute in the figures and page the icon's state. They are kept apart
    // because leadership is spelled "leadership" in one and "leaderShip" in the other.
    std::string_view key, page;
    UIHeroAttrIcon& icon;
    toolkit::Text& count;
    toolkit::Text& addon;
  };
  const Line lines[] = {
      {"develop", "develop", UI->developIcon, UI->developCountLabel, UI->developAddonLabel},
      {"assist", "assist", UI->assistIcon, UI->assistCountLabel, UI->assistAddonLabel},
      {"military", "military", UI->militaryIcon, UI->militaryCountLabel, UI->militaryAddonLabel},
      {"leadership", "leaderShip", UI->leadIcon, UI->leadCountLabel, UI->leadAddonLabel}};
  for (const Line& line : lines) {
    line.icon.SetAttr(line.page);
    const int64_t was = Floor(before.GetFloat(line.key));
    UIUitls::Set(line.count, was);
    // The gain is the difference of the two rounded figures, so that both labels add up to the
    // rounded new total. From 10.6 to 13.2 the labels read 10 and +3, while rounding the
    // difference of 2.6 would give +2.
    line.addon.SetText(
        GameUtils::FormatPlus(ToText(Floor(now.GetFloat(line.key)) - was, "###,##0")));
  }
  const int star = hero->star;
  const auto& skills = Config::Indexes().heroSkillsDict;
  // A skill is announced only on a whole star (subStar 0) from the second star on, and if the hero
  // has a skill at index star - 1. At star 3 that is index 2, so a hero with just two skills gets
  // the plain page.
  if (star >= 2 && hero->subStar == 0 && skills.Contains(hid) &&
      std::ssize(skills[hid]) > star - 1) {
    UI->stateShow.Select("unlockSkill");
    unlockSkillId = skills[hid][star - 1];
    UI->skillIcon.InitWithSid(unlockSkillId);
    UI->skillIcon.SetAttrShow(false);
    UI->skillHolder.SetVisible(true);
    if (const auto loop = VorleManager::AddVorle2UI(UI->skillHolder, "Vorles/LevelUpgrade/Hero",
                                                    Vector3(96), Vector3(36, -36, 1000))) {
      const auto player = loop->GetComponent<engine::SkeletalPlayer>();
      player->ClearTrack();
      player->Play("jinengjiesuoxunhuan", /*loop=*/true);
    }
  } else {
    UI->stateShow.Select("none");
  }
}

void UpgradeStarView::Handle() {
  UI->skillIcon.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UISkillPopup>(this);
    pop.InitWithSkill(hid, unlockSkillId, 0, false);
    PopupV(pop, UI->skillIcon);
  });
}

void UpgradeStarView::OnClose() {
  // Filled only if SetData announced a skill. The effect then plays on the hero's page, provided
  // that page is the current view.
  if (!unlockSkillId.empty()) {
    if (const auto detail = GetCurrentView<HeroDetailView>()) {
      detail->PlaySkillUnlockEffect(unlockSkillId, 0);
    }
  }
  BaseView::OnClose();
}

// The fragment exchange.

void ExchangeFragView::BeforeData() {
  heroId = ViewParam.Get(kHeroId);
  // Optional: without it needNum stays 0 and the field keeps its starting number.
  if (ViewParam.Contains(kNeedNum)) needNum = ViewParam.Get(kNeedNum);
  const auto hero = Data::HeroById(heroId);
  if (!hero) return;
  gid = Config::HeroHash()[hero->hid]->UniversalHeroFragment;
  UI->goodsIcon.InitWithGid(gid);
  UI->goodsName.SetText(Config::GoodsHash()[gid]->Name);
  UIHeroAloneNameItem& target = UI->targetHero;
  target.InitWithHeroInfo(hero->hid);
  target.AloneItem().InitWithFragmentWithNoPb(hero->hid);
  target.SetHeroAttrShow(true);
  target.SetTitleBgVisible(false);
  target.SetTitleText("");
  target.SetTouchable(false);
  // Taken once as the window is set up; the buttons, shortcuts and colours all compare against
  // this figure.
  ownGoodsNum = UICommon::GetGoodsOwnCount(gid);
  UI->tenButton.SetText(GameUtils::FormatPlus("10"));  // ten more, as every gain reads
  // The upper bound is held at MIN or more, so the range stays valid when the player owns none;
  // SetNumber then disables the exchange.
  UI->numberLabel.Init(std::max(MIN, ownGoodsNum), MIN, MIN, {this, &ExchangeFragView::SetNumber});
  if (needNum != 0) UI->numberLabel.SetNumber(needNum);
  Shortcuts(*hero);
}

// Chooses which shortcuts to offer from the fragments already owned. With steps of 10, 20 and 30,
// subStar 1 and 5 owned, the next step lacks 15 and the whole star 45. With 25 owned the page is
// "subStar" and the star lacks 25; with 50 it is "star" and no amount is set.
void ExchangeFragView::Shortcuts(const proto::Hero& hero) {
  if (HeroCommon::HeroStarIsFull(hero.hid)) return UI->meetStarState.Select("max");
  const int own = UICommon::GetHeroFragmentOwnCount(hero.hid);
  const auto rows = HeroCommon::HeroUpSubStarByStar(hero.hid, hero.star);
  const bool hasNext = hero.subStar >= 0 && hero.subStar < std::ssize(rows);
  // Stays 0 when no step is left. The total is then 0 as well, so the "star" page is chosen below.
  const int next = hasNext ? rows[hero.subStar]->FragmentNum : 0;
  int total = 0;
  for (int at = std::max(0, hero.subStar); at < std::ssize(rows); ++at)
    total += rows[at]->FragmentNum;
  if (own >= total) return UI->meetStarState.Select("star");
  if (own < next) {
    UI->meetStarState.Select("none");
    // The missing amount is stored on the button itself, where OnShortcut reads it back.
    UI->subStarCheck.Data().Set(kAmount, next - own);
    UI->subStarCheck.SetText(LocaleText(LocaleKey::ExchangeFrag_subStar, Format(SIZE, next - own)));
  } else {
    UI->meetStarState.Select("subStar");
  }
  UI->starCheck.Data().Set(kAmount, total - own);
  UI->starCheck.SetText(LocaleText(LocaleKey::ExchangeFrag_star, Format(SIZE, total - own)));
}

// Callback of the number field, and the one place where exchangeNum is set. With 5 owned and 8
// asked, the owned count is marked as a warning and the button is greyed and can't be touched.
void ExchangeFragView::SetNumber() {
  exchangeNum = UI->numberLabel.Number();
  const std::string own = GameUtils::FormatNumber(ownGoodsNum);
  UI->goodsCount.SetText(UIUitls::OfLimit(
      ownGoodsNum < exchangeNum ? toolkit::Markup::Warning(own) : toolkit::Markup::Good(own),
      GameUtils::FormatNumber(exchangeNum)));
  UIUitls::Set(UI->fragCount, exchangeNum);
  const bool enough = ownGoodsNum >= exchangeNum;
  UI->exchangeButton.SetTouchable(enough);
  UI->exchangeButton.SetGrayed(!enough);
}

void ExchangeFragView::OnShortcut() {
  const std::string page = UI->type.SelectedPage();
  // Other pages, such as "none", carry no amount and leave the number as it is.
  if (page != "subStar" && page != "star") return;
  toolkit::Button& check = page == "subStar" ? UI->subStarCheck : UI->starCheck;
  const int amount = check.Data().Get(kAmount);
  if (amount <= 0) return;
  if (ownGoodsNum >= amount) {
    shortcutPage_ = page;
    return UI->numberLabel.SetNumber(amount);
  }
  // Puts the selection back to the last shortcut that could be paid for. Notify::No keeps this
  // change from calling OnShortcut again.
  UI->type.Select(shortcutPage_.empty() ? "none" : shortcutPage_, toolkit::Notify::No);
  ReportNetError(RetCode::GOODS_SHORTAGE);
}

void ExchangeFragView::Handle() {
  // The hero is fixed here once; the number is added at each tap on the exchange button.
  command_ = {{kHeroId, heroId}};
  UI->reduceButton.onClick.Set(this, [this] {
    if (exchangeNum > MIN) UI->numberLabel.SetNumber(exchangeNum - 1);
  });
  UI->addButton.onClick.Set(this, [this] {
    if (exchangeNum < ownGoodsNum) UI->numberLabel.SetNumber(exchangeNum + 1);
  });
  UI->tenButton.onClick.Set(this, [this] {
    // A step that would pass the owned amount does nothing instead of stopping at the limit: at 95
    // of 100 the button has no effect, and the max button gets there.
    if (exchangeNum + 10 <= ownGoodsNum) UI->numberLabel.SetNumber(exchangeNum + 10);
  });
  UI->maxButton.onClick.Set(this,
                            [this] { UI->numberLabel.SetNumber(std::max(MIN, ownGoodsNum)); });
  UI->exchangeButton.onClick.Set(this, [this] {
    command_.Set(kNumber, exchangeNum);
    SendCommand(CommandType::EXCHANGE_HERO_FRAGMENT, command_);
  });
  UI->type.onChanged.Set(this, &ExchangeFragView::OnShortcut);
}

}  // namespace torvane::hero
