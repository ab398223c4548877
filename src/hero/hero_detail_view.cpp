/*
 * Runs the page of one hero at a time: a strip of models above the summon, level, star and soul
 * pages. _hid names the hero in the config and _heroId its owned record; an id below 1 means there
 * is none, and the "none" page stands for the summon. Opening, scrolling, changing page and
 * switching TopMode all end in the same steps: the header first, then quality and stars, then the
 * selected page. TopMode replaces the current figures with those of the top level and star. Handle
 * ties the widgets to these steps and to the commands.
 */
#include "hero/hero_detail_view.h"
#include "core/game_utils.h"
#include "hero/param_keys.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/animator.h"
#include "hero/hero_view.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "rules/things.h"
#include "ui/bubbles.h"
#include "ui/extend_fun.h"
#include "ui/marks.h"
#include "ui/quick_buy.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::hero {
namespace {

using Quality = proto::Hero::HeroQuality;
using toolkit::Notify;

constexpr float kStarSize = 34;
constexpr float kUpgradeTrigger = 0.2f;
constexpr float kUpgradeRepeat = 0.1f;

// Empty text counts as blank. The unsigned char matters: std::isspace is undefined for negative
// values, which a plain char can hold in UTF-8 text.
bool IsBlank(const std::string& text) {
  return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void UIHeroDetailPopup::InitWithHero(std::string_view hid) {
  const auto& row = *Config::HeroHash()[hid];
  descriptionTxt.SetText(row.Description);
  skilldescriptionTxt.SetText(row.SkillDescription);
}

// Opening.

void HeroDetailView::BeforeData() {
  _type = ViewParam.Get(kType);
  // A caller that names no page gets the level page.
  if (_type.empty()) _type = "level";
  _locken = ViewParam.Get(kLock);
  _hid = ViewParam.Get(kHid);
  _heroId = ViewParam.Get(kHeroId);
  _fragmentId = ViewParam.Get(kFragmentId);
  // Selected without notice, so nothing is drawn yet; SetData draws the page later through
  // OnTabChange.
  UI->tabControl.Select(_heroId < 1 ? "none" : _type, Notify::No);
  SoldierTraitShow();
  // Has to stand before ChangeMode below, which can draw the star page at once and use these
  // marks.
  subStarMarkLabels = {&UI->subStar0, &UI->subStar1, &UI->subStar2,
                       &UI->subStar3, &UI->subStar4, &UI->subStar5};
  if (!_locken) {
    UI->topButton.SetEnabled(false);
    UI->topButton.SetText(LocaleText(LocaleKey::Hero_lock));
    ChangeMode(true);
  }
  toolkit::List& strip = UI->heroList.list;
  // The renderer is set before SetScrollable gives the strip its number of items.
  strip.SetRenderer<UIHeroModel>(this, &HeroDetailView::RenderHeroListItem);
  strip.SetVirtual(/*loop=*/true);
  SetScrollable(_heroId > 0);
}

// Also turns the summon page into an owned hero's page: once a record for _hid exists while "none"
// is selected, its id is taken over and the level page chosen.
void HeroDetailView::SetData() {
  if (const auto owned = Data::HeroByHid(_hid); owned && UI->tabControl.Is("none")) {
    _heroId = owned->id;
    // Needs the new _heroId, since it scrolls the strip to that record.
    SetScrollable(true);
    UI->tabControl.Select("level", Notify::No);
    ShowSoul();
  }
  SetConfigHero();
  // The hero souls stand at the top whichever page opens first, not only once the level page has.
  UIUitls::Set(UI->heroSoulTopLabel, Data::UserResource()->heroSoul);
  UI->heroSoulIcon.InitWithRid(Config::ResourceIds().HeroSoulId);
  // False marks a redraw, not the player's choice, so the figures are not set to 0 first.
  OnTabChange(false);
}

void HeroDetailView::AfterData() {
  // With a fragment id given, the summon is sent without a press as soon as the number reaches
  // SummonNeedFragmentNum; exactly that number is enough.
  if (_fragmentId < 1) return;
  const auto fragment = Data::HeroFragmentById(_fragmentId);
  if (!fragment || fragment->number < Config::Constants().SummonNeedFragmentNum) return;
  // Remembered until the page closes, when the hero list is sorted again for this hero.
  _getHid = fragment->hid;
  SendCommand(CommandType::GET_HERO, {{kFragmentId, _fragmentId}});
}

void HeroDetailView::BeforeOpen() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("back_quality"));
  // attrTrans slides the four attribute rows in from the right.
  UI->currentButton.SetVisible(false);
  UI->topButton.SetVisible(true);
  for (toolkit::Button* button : {&UI->currentButton, &UI->topButton}) {
    if (const auto title = button->TitleField()) {
      title->SetWidth(button->Width() * 0.95f);
      ExtendFun::SetValueShrink(*title);
    }
  }
}

void HeroDetailView::BeforeClose() {
  BaseView::BeforeClose();
  if (_getHid.empty()) return;
  // The hero list need not be open beneath this page, hence the test.
  if (const auto list = GetOpenedView<HeroView>()) list->ResortHeroList(_getHid);
}

void HeroDetailView::HandleDataChange(DataType type) {
  // The level page's red dot depends on the lord's level, so a change of the user data is tied to
  // that page's redraw. Other types take the base class's way.
  if (type == DataType::USER) return RegisterDataHandler({this, &HeroDetailView::OnHeroUpgradeTab});
  BaseView::HandleDataChange(type);
}

// Modes and pages.

void HeroDetailView::ChangeMode(bool top) {
  UI->currentButton.SetVisible(top);
  UI->topButton.SetVisible(!top);
  // Must be set before SetData, as the header and the pages read it to choose their figures.
  TopMode = top;
  // A hero without a record has no level page to show: TopMode takes it to the star page, and
  // leaving TopMode brings it back to the summon.
  if (_heroId < 1) UI->tabControl.Select(top ? "star" : "none", Notify::No);
  // Arms the skill animation for one run; the star page clears the flag when it starts.
  TopModeAni = TopMode;
  if (!TopMode) ClearTopModeAni();
  SetData();
}

void HeroDetailView::OnTabChange(bool byEvent) {
  // The lines are children of the whole screen, not of the soul page, so they would stay visible
  // over the other pages.
  RemoveSoulLine();
  const std::string page = UI->tabControl.SelectedPage();
  if (page == "none") return OnSummonHeroTab();
  // While the flag is still set, the star page has yet to start the animation. Once it is cleared,
  // an animation still running belongs to the page being left or redrawn.
  if (!TopModeAni) ClearTopModeAni();
  OnGainedHeroHandler();
  if (page == "level") {
    // When the player picks the page, its figures are set to 0 before the real values.
    if (byEvent) ZeroLevelNumbers();
    OnHeroUpgradeTab();
  } else if (page == "star") {
    if (byEvent) UIUitls::Set(UI->fragmentTopLabel, 0);
    OnHeroUpStarTab();
  } else if (page == "soul") {
    ShowSoul();
  }
}

void HeroDetailView::ZeroLevelNumbers() {
  UIUitls::Set(UI->powerLabel, 0);
  SetHeroAttrs(true);
}

// The strip of models.

void HeroDetailView::SetScrollable(bool scrollable) {
  scrollable_ = scrollable;
  toolkit::List& strip = UI->heroList.list;
  if (scrollable) {
    // The list is filled before SetNumItems, because RenderHeroListItem reads it by index. The
    // stable sort keeps heroes that compare equal in their stored order.
    _tempHeroList = Data::Heros();
    std::ranges::stable_sort(_tempHeroList, CustomHeroCompare);
    strip.SetNumItems(_tempHeroList.size());
    const auto at = std::ranges::find_if(_tempHeroList,
                                         [this](const auto& hero) { return hero->id == _heroId; });
    // A record that is not in the list scrolls to the first hero.
    strip.ScrollToView(at == _tempHeroList.end() ? 0
                                                 : static_cast<int>(at - _tempHeroList.begin()));
  } else {
    // The hero alone, plus an empty entry that RenderHeroListItem hides.
    _tempHidsList = {_hid, ""};
    strip.SetNumItems(_tempHidsList.size());
  }
  // One hero leaves nothing to scroll to, so the arrows and touch go off together.
  const bool several = scrollable && _tempHeroList.size() > 1;
  UI->leftArrow.SetVisible(several);
  UI->rightArrow.SetVisible(several);
  strip.SetTouchable(several);
}

void HeroDetailView::RenderHeroListItem(int index, UIHeroModel& item) {
  // scrollable_ tells which of the two lists the index belongs to, so it is set before either list
  // is shown.
  const std::string hid = scrollable_ ? _tempHeroList.at(index)->hid : _tempHidsList.at(index);
  item.SetVisible(!hid.empty());
  if (!hid.empty()) item.InitWithHid(hid, /*play=*/false);
}

void HeroDetailView::ScrollStrip(int step) {
  // Moves the strip only; the hero itself changes in OnHerosScrollEnd, just as after a swipe.
  UI->heroList.list.GetScrollPane().ScrollBy(static_cast<float>(step), /*animated=*/true);
}

void HeroDetailView::OnHerosScrollEnd() {
  // A finished scroll ends TopMode, even if the strip comes to rest on the same hero.
  ChangeMode(false);
  toolkit::List& strip = UI->heroList.list;
  if (!scrollable_) return;
  // The model that stands in the middle of the strip, where it snaps.
  const float middle = strip.LocalToRoot(strip.Size() * 0.5f).x;
  int child = -1;
  float nearest = 0;
  for (int at = 0; at < strip.NumChildren(); ++at) {
    const toolkit::Widget& row = strip.GetChildAt(at);
    if (!row.IsVisible()) continue;
    // Both centres are taken in root coordinates, so they can be compared. With the middle at 375
    // and rows centred at 100, 380 and 660, the distances are 275, 5 and 285, and the second row
    // wins.
    const float distance = std::abs(row.LocalToRoot(row.Size() * 0.5f).x - middle);
    if (child < 0 || distance < nearest) {
      child = at;
      nearest = distance;
    }
  }
  if (child < 0) return;
  // The strip is virtual and loops, so a child's place among the rows says nothing about its place
  // in _tempHeroList.
  const int index = strip.ChildIndexToItemIndex(child);
  if (index < 0 || index >= std::ssize(_tempHeroList)) return;
  const auto& hero = _tempHeroList[index];
  // The strip came back to the same hero, and ChangeMode has already redrawn it.
  if (hero->id == _heroId) return;
  // Both ids change together before any drawing: the header and trait go by _hid, the level page
  // by _heroId.
  _heroId = hero->id;
  _hid = hero->hid;
  SoldierTraitShow();
  if (UI->tabControl.Is("none")) UI->tabControl.Select("level", Notify::No);
  SetConfigHero();
  ResetNumberInHeroChange();
}

// Does the work of OnTabChange for a new hero, with two differences: the figures always start from
// 0, and the attribute rows slide in again on the summon and level pages.
void HeroDetailView::ResetNumberInHeroChange() {
  RemoveSoulLine();
  const std::string page = UI->tabControl.SelectedPage();
  if (page == "none") {
    UIUitls::Set(UI->fragmentTopLabel, 0);
    UI->attrTrans.Play();
    return OnSummonHeroTab();
  }
  OnGainedHeroHandler();
  if (page == "level") {
    ZeroLevelNumbers();
    UI->attrTrans.Play();
    OnHeroUpgradeTab();
  } else if (page == "star") {
    UIUitls::Set(UI->fragmentTopLabel, 0);
    OnHeroUpStarTab();
  } else if (page == "soul") {
    ShowSoul();
  }
}

// The header.

void HeroDetailView::SetConfigHero() {
  const auto& row = *Config::HeroHash()[_hid];
  UI->nameLabel.SetText(row.Name);
  if (!row.Speciality.empty()) UI->attrIcon.SetAttr(row.Speciality);
  // The resource bar counts the hero's fragments on every page.
  UIUitls::Set(UI->fragmentTopLabel, HeroCommon::HeroFragmentNumber(_hid));
  UI->fragmentIcon.InitWithHid(_hid);
  const std::string& leader = Data::UserRole()->leader;
  UI->leaderIcon.SetVisible(!leader.empty() && leader == _hid);
  // A hero that the player does not have is drawn gray, except in TopMode.
  const bool gray = !TopMode && !HeroCommon::HeroIsExist(_hid);
  for (UIHeroModel* model : UI->heroList.list.Rows<UIHeroModel>()) {
    model->GrayScale(gray);
    if (model->Hid() != _hid) {
      // Only the model of the current hero moves; the others are stopped.
      model->PlayModelAnimation(false);
      continue;
    }
    if (gray) {
      // Hidden while it is set up again without animation and turned gray, then shown below.
      model->SetVisible(false);
      model->InitWithHid(_hid, /*play=*/false);
      model->GrayScale(true);
    } else {
      model->PlayModelAnimation(true);
    }
    model->SetVisible(true);
  }
}

void HeroDetailView::OnGainedHeroHandler() {
  int stars = 0;
  if (TopMode) {
    if (const std::string quality = HeroCommon::HeroQuality(_hid); !quality.empty()) {
      UI->quality.Select(quality);
    }
    stars = HeroCommon::HeroUpgradeMaxStar(_hid);
  } else if (const auto hero = Data::HeroById(_heroId)) {
    UI->quality.Select(HeroCommon::HeroQualityToConfig(static_cast<int>(hero->quality)));
    stars = hero->star;
  }
  // The width cuts the row of stars to the number needed: 3 stars give 102 by 34. With neither
  // TopMode nor a record the width is 0 and no star shows.
  UI->starCom.SetSize({stars * kStarSize, kStarSize});
}

void HeroDetailView::SoldierTraitShow() {
  // Hidden first, so a hero without a trait does not keep the one shown for the hero before.
  UI->soldierTrait.SetVisible(false);
  const std::string& trait = Config::HeroHash()[_hid]->SoliderTrait;
  if (trait.empty() || IsBlank(trait)) return;
  // Kept for the pop-up that a click on the trait opens.
  _soldierTrait = trait;
  UI->soldierTrait.SetVisible(true);
  UI->soldierTrait.SelectType.Select(trait);
}

// The summon page.

void HeroDetailView::OnSummonHeroTab() {
  // No record exists yet, so the quality comes from the config, and skills and attributes are
  // drawn with zeroValue.
  if (const std::string& quality = Config::HeroHash()[_hid]->Quality; !quality.empty()) {
    UI->quality.Select(quality);
  }
  UIUitls::Set(UI->fragmentTopLabel, HeroCommon::HeroFragmentNumber(_hid));
  UI->fragmentIcon.InitWithHid(_hid);
  SetHeroSkills(true);
  SetHeroAttrs(true);
}

// The level page.

void HeroDetailView::OnHeroUpgradeTab() {
  UIUitls::Set(UI->heroSoulTopLabel, Data::UserResource()->heroSoul);
  const std::string& soulId = Config::ResourceIds().HeroSoulId;
  UI->heroSoulIcon.InitWithRid(soulId);
  // TopMode needs no record and returns before anything that reads one.
  if (TopMode) {
    UI->maxLevel.Select("max");
    SetHeroAttrs(false);
    UIUitls::Set(UI->powerLabel, HeroCommon::GetHeroTopPower(_hid));
    UI->levelLabel.SetText(GameUtils::FormatLevel(HeroCommon::HeroUpgradeMaxLevel(_hid)));
    return;
  }
  const auto hero = Data::HeroById(_heroId);
  if (!hero) return;
  UI->heroSoulSmallIcon.InitWithRid(soulId);
  UIUitls::Set(UI->powerLabel, HeroCommon::GetHeroPower(_heroId));
  UI->levelLabel.SetText(GameUtils::FormatLevel(hero->level));
  const int maxLevel = HeroCommon::HeroUpgradeMaxLevel(_hid);
  // The table is indexed by the current level and holds the price of the next, so the top level
  // has no row to read.
  if (hero->level >= 0 && hero->level < maxLevel) {
    _heroSoulNeed = Config::HeroUpgradeHashList()[_hid][hero->level]->HeroSoul;
  }
  UIUitls::Set(UI->heroSoulLabel, _heroSoulNeed);
  if (hero->level < maxLevel) {
    UI->maxLevel.Select("none");
    const int64_t lordLevel = Data::User()->level;
    // Lord levels start at 1 and the list at 0, hence the minus one. With a top level of 100 and a
    // limit of 40 for this lord, the cap is 40, and a hero at 40 gets no red dot however many
    // souls there are.
    const int cap = std::min(maxLevel, Config::UserUpgradeList()[lordLevel - 1]->HeroLevelLimit);
    RedDot(UI->upgradeButton, hero->level < cap && Data::UserResource()->heroSoul >= _heroSoulNeed,
           RedDotType::NORMAL, /*small=*/true);
  } else {
    UI->maxLevel.Select("max");
  }
  SetHeroAttrs(false);
}

void HeroDetailView::SetHeroAttrs(bool zeroValue) {
  const std::pair<UIHeroAttr*, std::string_view> rows[] = {{&UI->developAttr, "develop"},
                                                           {&UI->assistAttr, "assist"},
                                                           {&UI->militaryAttr, "military"},
                                                           {&UI->leadAttr, "leadership"}};
  const HeroAttributes values = zeroValue ? HeroAttributes{}
                                : TopMode
                                    ? HeroCommon::HeroTopAttrParams(_hid)
                                    : HeroCommon::HeroTotalAttrParams(_hid, Quality::QUALITY_WHITE);
  for (const auto& [row, key] : rows) {
    // The widget and the values spell this one key differently, so it is translated for the widget
    // alone.
    row->SetAttrValue(key == "leadership" ? "leaderShip" : key, values.GetFloat(key));
  }
}

// Effects.

Ref<engine::Node> HeroDetailView::Effect(Ref<engine::Node>& wrapper, toolkit::Holder& holder,
                                         Vector3 position) {
  // Created at the first call and reused afterwards, so holder and position count only then. The
  // callers test the result before they use it.
  if (!wrapper) {
    wrapper =
        VorleManager::AddVorle2UI(holder, "Vorles/LevelUpgrade/Hero", Vector3(90, 90, 0), position);
  }
  return wrapper;
}

void HeroDetailView::PlayUpgradeEffect(int subStarIdx) {
  // A fresh hero or the level page gets the upgrade effect, whatever subStarIdx says. isGetHero
  // holds for one effect and is cleared here.
  if (UI->tabControl.Is("level") || isGetHero) {
    isGetHero = false;
    UI->getHeroHolder.SetVisible(true);
    UI->getHeroHolder.LoadEffect("Effects/shengji", Vector3(211, -444, 1000));
    return;
  }
  // Elsewhere only the star page has an effect, and the index must name one of the marks.
  if (!UI->tabControl.Is("star") || subStarIdx < 0 || subStarIdx >= kMarks) return;
  const auto effect = Effect(starWrapper, UI->starHolder, Vector3(35, -35, 1000));
  if (!effect) return;
  const UISubStarMark& mark = *subStarMarkLabels[subStarIdx];
  UI->starHolder.SetPosition(mark.Position() + Vector2(4, -7));
  UI->starHolder.SetVisible(true);
  effect->SetActive(true);
  const auto player = effect->GetComponent<engine::SkeletalPlayer>();
  // Clearing the track lets a quick second step start the animation from its beginning.
  player->ClearTrack();
  player->Play("yingxiongshengxing", /*loop=*/false);
  // Hides the holder at the end; the next call makes both holder and effect visible again.
  player->onComplete.Set(this, [this](const std::string&) {
    UI->starHolder.SetVisible(false);
    if (starWrapper) {
      starWrapper->SetActive(false);
      starWrapper->GetComponent<engine::SkeletalPlayer>()->ClearTrack();
    }
  });
}

// Buttons.

void HeroDetailView::AttrClick(toolkit::Widget& target, std::string_view type) {
  const HeroAttributes values =
      TopMode ? HeroCommon::HeroTopAttrParams(_hid) : HeroCommon::HeroTotalAttrParams(_hid);
  auto& pop = toolkit::Create<UIHeroAttrPop>(this);
  pop.Init(type, values.GetFloat(type));
  PopupV(pop, target);
}

void HeroDetailView::IconTip(toolkit::Widget& target, bool soul) {
  auto& pop = toolkit::Create<UIThingInfoPop>(this);
  pop.InitWithTid(soul ? Config::ResourceIds().HeroSoulId : _hid, /*fragment=*/true);
  PopupV(pop, target);
}

void HeroDetailView::Handle() {
  // Runs when the tab's own change is announced. Selections made in code with Notify::No do not
  // come here and are drawn by their callers.
  UI->tabControl.onChanged.Set(this, [this] { OnTabChange(true); });
  UI->heroList.list.GetScrollPane().onScrollEnd.Set(this, &HeroDetailView::OnHerosScrollEnd);
  UI->derailButton.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UIHeroDetailPopup>(this);
    pop.InitWithHero(_hid);
    Popup(pop, UI->derailButton);
  });
  UI->soldierTrait.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UISoldierTraitPop>(this);
    pop.InitMe(_soldierTrait);
    PopupV(pop, UI->soldierTrait);
  });
  UI->leftArrow.onClick.Set(this, [this] { ScrollStrip(-1); });
  UI->rightArrow.onClick.Set(this, [this] { ScrollStrip(1); });
  UI->detailButton.onClick.Set(this,
                               [this] { Popup(PopupKey::HeroDetail_attr, UI->detailButton); });
  UI->upgradeButton.onClick.Set(
      this, [this] { SendCommand(CommandType::UPGRADE_HERO, {{kHeroId, _heroId}}); });
  // Holding the button repeats the upgrade: after the trigger of 0.2 the command goes out again at
  // every interval of 0.1.
  UI->upgradeButton
      .Make<toolkit::LongPress>(
          UI->upgradeButton,
          toolkit::LongPress::Timing{.trigger = kUpgradeTrigger, .interval = kUpgradeRepeat})
      .onAction.Set(this, [this] { SendCommand(CommandType::UPGRADE_HERO, {{kHeroId, _heroId}}); });
  UI->activeButton.onClick.Set(
      this, [this] { SendCommand(CommandType::UPGRADE_HERO_STAR, {{kHeroId, _heroId}}); });
  UI->qualityButton.onClick.Set(
      this, [this] { OpenWindow(ViewId::UpgradeQualityView, {{kHeroId, _heroId}}); });
  UI->plusButton.onClick.Set(this, [this] {
    // The price in _heroSoulNeed is worked out by the level page, so the purchase is offered only
    // there.
    if (!UI->tabControl.Is("level")) return;
    UICommon::OpenQuickBuyView(Config::ResourceIds().HeroSoulId, _heroSoulNeed,
                               BackgroundOption::WINDOW, 0);
  });
  UI->powerIcon.onClick.Set(this, [this] {
    MusicUtils::PlayDefaultSound();
    Popup(PopupKey::HeroPower_tips, UI->powerIcon);
  });
  UI->exchangeButton.onClick.Set(
      this, [this] { OpenWindow(ViewId::ExchangeFragView, {{kHeroId, _heroId}}); });
  UI->exchangeButton2.onClick.Set(this, [this] {
    // needNum was set when the star page last showed this shortcut.
    OpenWindow(ViewId::ExchangeFragView, {{kHeroId, _heroId}, {kNeedNum, needNum}});
  });
  UI->topButton.onClick.Set(this, [this] { ChangeMode(true); });
  UI->currentButton.onClick.Set(this, [this] { ChangeMode(false); });
  UI->fragmentIcon.onClick.Set(this, [this] { IconTip(UI->fragmentIcon, false); });
  UI->heroFragmentIcon.onClick.Set(this, [this] { IconTip(UI->heroFragmentIcon, false); });
  UI->heroSoulIcon.onClick.Set(this, [this] { IconTip(UI->heroSoulIcon, true); });
  UI->heroSoulSmallIcon.onClick.Set(this, [this] { IconTip(UI->heroSoulSmallIcon, true); });
  UI->magicBtn.onClick.Set(this, &HeroDetailView::OnMagicButton);
  UI->soulDetailButton.onClick.Set(
      this, [this] { Popup(PopupKey::SoulDetail_attr, UI->soulDetailButton); });
  UI->soulAttrbuteDetailButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps the click from going on to the widgets around the button.
    event.StopPropagation();
    auto& pop = toolkit::Create<UISoulAttrbutePop>(this);
    pop.Init(_heroId);
    Popup(pop, UI->soulAttrbuteDetailButton);
  });
  const std::pair<UIHeroAttr*, std::string_view> rows[] = {{&UI->leadAttr, "leadership"},
                                                           {&UI->militaryAttr, "military"},
                                                           {&UI->developAttr, "develop"},
                                                           {&UI->assistAttr, "assist"}};
  for (const auto& [row, type] : rows) {
    // The row pointer is captured by value, because the array ends with this method while the
    // handlers stay.
    row->onClick.Set(this, [this, row, type] { AttrClick(*row, type); });
  }
}

}  // namespace torvane::hero
