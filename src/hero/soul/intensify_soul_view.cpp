/*
 * Feeds free souls to one soul to raise its level. BeforeData records the target's present values,
 * and the sort tabs order the candidates. Taps go through OnCell to SetSoulState, which keeps
 * foodList, expValue and heroSoulValue in step and redraws the bar, the cost and the predicted
 * level. Intensify packs the choice into parameters and hands them to the fill animation, at whose
 * end the command is sent. LevelUpView sets old values passed to it beside the soul's current
 * record.
 */
#include "hero/soul/intensify_soul_view.h"
#include "hero/param_keys.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "engine/animator.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "toolkit/root.h"
#include "ui/bubbles.h"
#include "ui/quick_buy.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::hero {
namespace {

int SoulExp(const proto::Soul& soul) { return Config::SoulHash()[soul.sid]->Exp; }

int Cap() { return Config::Constants().IntensifyLevelLimit; }

}  // namespace

// What a soul is worth as food: its row's Exp, plus a refund looked up by star and level once it
// has been strengthened. The refund list starts at level 1, so level 3 reads entry 2 and level 0
// adds nothing.
int FoodValue(const proto::Soul& food) {
  const auto& row = *Config::SoulHash()[food.sid];
  int value = row.Exp;
  if (food.level >= 1) {
    value += Config::SoulStarFeedBackExpHashList()[std::to_string(row.Star)][food.level - 1]->Exp;
  }
  return value;
}

// The record holds the total experience, so the cost of the levels already reached is taken off.
// Going from level n to n + 1 costs Exp * (n + 2), which adds up to Exp * level * (level + 3) / 2.
// With Exp 100, level 3 and a total of 1000, that is 200 + 300 + 400 = 900, leaving 100. The
// product is worked out in 64 bits, and a negative total counts as zero.
int ExpInLevel(const proto::Soul& soul) {
  const int64_t level = soul.level;
  return static_cast<int>(std::max(soul.exp, 0) - int64_t{SoulExp(soul)} * level * (level + 3) / 2);
}

// The level is a parameter so that a level not yet reached can be previewed. A base of 10, a
// growth of 2 and a star ratio of 1.5 give 10 + 2 * 5 * 1.5 = 25 at level 5. Stars count from 1
// and the list from 0.
float MainValueAt(const proto::Soul& soul, int level) {
  const auto& attribute = *Config::SoulAttributeHash()[soul.mainAttr];
  const int64_t star = Config::SoulHash()[soul.sid]->Star;
  return attribute.BaseMain + attribute.MainGrowth * static_cast<float>(level) *
                                  Config::SoulStarList()[star - 1]->TrueMainGrowthRatio;
}

// The pop-up beside the list.

void UISoulAttrPop::InitWithId(int64_t id) {
  // Kept for the two button handlers, which run after this call has returned.
  soulId_ = id;
  const auto soul = Data::SoulById(id);
  if (!soul) return;
  level.SetText(SoulLevelText(soul->level));
  title.SetText(Config::SoulHash()[soul->sid]->Name);
  soulIcon.InitWithSid(soul->sid);
  lockState.Select(soul->lock ? "lock" : "unlock");
  suitBuff.SetText(SuitTexts(soul->sid, attributeBuff.name, attributeBuff.value));
  FillAttributes(AttributeList, this, *soul, true);
  lockButton.onClick.Set(this, [this] {
    IntensifySoulView::LockMessage(soulId_);
    // The pop-up changes its own picture at once and doesn't wait for the reply to the command.
    lockState.Select("lock");
  });
  unlockButton.onClick.Set(this, [this] {
    IntensifySoulView::UnlockMessage(soulId_);
    lockState.Select("unlock");
  });
}

// The screen.

void IntensifySoulView::BeforeData() {
  soulId = ViewParam.Get(kSoulId);
  heroId = ViewParam.Get(kHeroId);
  UI->heroSoulIcon.InitWithRid(Config::ResourceIds().HeroSoulId);
  UI->SetSize(toolkit::GetRoot().Size());
  UI->bagState.Select("empty");
  UI->soulList.SetRenderer<UISoulCell>(this, [this](int at, UISoulCell& cell) {
    const bool real = at < std::ssize(soulList);
    cell.SetVisible(real);
    if (!real) return;
    const auto soul = Data::SoulById(soulList[at]->id);
    cell.InitMe(soul ? *soul : *soulList[at]);
    // The mark is worked out from foodList at each rendering, so a cell that is given another soul
    // shows that soul's state.
    cell.selectFlag.SetVisible(std::ranges::find(foodList, cell.soulId) != foodList.end());
  });
  UI->soulList.OnClickItem<UISoulCell>(this, [this](int, UISoulCell& cell) {
    if (cell.IsVisible()) OnCell(cell.soulId);
  });
  ClearList();
  InitExp();
  if (const auto soul = Target()) {
    // Taken before anything is spent, because the soul's record will change with the level. These
    // values travel with the command as the "before" side of the comparison.
    preMainValue = MainValueAt(*soul, soul->level);
    preSubAttr = Split(soul->subAttrs, ',');
    preSubValue = Split(soul->subValues, ',');
  }
}

// Rebuilds the candidates from the current data, without the target itself and without souls in
// use, and leaves them in level order.
void IntensifySoulView::ClearList() {
  soulList.clear();
  for (const auto& soul : Data::Souls()) {
    if (soul->using_ || soul->id == soulId) continue;
    soulList.push_back(soul);
    UI->bagState.Select("notEmpty");
  }
  std::ranges::stable_sort(soulList, [](const auto& a, const auto& b) {
    return TroopsCommon::SoulLevelCompare(a, b, true);
  });
}

void IntensifySoulView::BeforeOpen() {
  BaseView::BeforeOpen();
  for (UISoulSortTab* tab :
       {&UI->levelButton, &UI->seatButton, &UI->qualityButton, &UI->typeButton}) {
    tab->state.Select("none");
  }
  // The click runs SortBy through the tab's handler, so Handle must have attached it by now. As
  // the tabs were just set to "none", the order comes out descending, and SortBy also gives the
  // list its first cells.
  UI->levelButton.Click();
}

void IntensifySoulView::SortBy(UISoulSortTab& tab, const std::string& type) {
  // Starting again from the level order matters: the stable sort below keeps it among souls that
  // compare equal.
  ClearList();
  bool descending = true;
  // A second tap on the tab in use turns the order round, and a third turns it back. A tap on
  // another tab starts with descending.
  if (tab.state.Is("down")) {
    tab.state.Select("up");
    descending = false;
  } else {
    for (UISoulSortTab* other :
         {&UI->levelButton, &UI->seatButton, &UI->qualityButton, &UI->typeButton}) {
      other->state.Select("none");
    }
    tab.state.Select("down");
  }
  // A type that matches none of the three names falls back to the level order.
  const auto compare = type == "seat"      ? &TroopsCommon::SoulSeatCompare
                       : type == "quality" ? &TroopsCommon::SoulQualityCompare
                       : type == "type"    ? &TroopsCommon::SoulTypeCompare
                                           : &TroopsCommon::SoulLevelCompare;
  std::ranges::stable_sort(soulList, [compare, descending](const auto& a, const auto& b) {
    return compare(a, b, descending);
  });
  // Only the tab of the order shown looks chosen.
  for (UISoulSortTab* other :
       {&UI->levelButton, &UI->seatButton, &UI->qualityButton, &UI->typeButton}) {
    other->SetSelected(other == &tab);
  }
  sortType = type;
  // A new order drops the choice.
  InitExp();
  GetSoulList();
}

void IntensifySoulView::GetSoulList() {
  UI->soulList.SetNumItems(std::max<size_t>(soulList.size(), kMinCells));
}

// Drops the chosen food and returns the bar, the predicted level and the cost to what the target
// has by itself.
void IntensifySoulView::InitExp() {
  foodList.clear();
  const auto soul = Target();
  if (!soul) return;
  expValue = ExpInLevel(*soul);
  expBarEffectValue = expValue;
  // Where the fill animation starts. Choosing food doesn't move it, so the animation runs from the
  // real experience to the new total.
  oldValue = expValue;
  GetExpBarValue(expValue);
  ShowLevelUp(expValue);
  heroSoulValue = 0;
  UI->heroSoulLabel.SetText("0");
}

// A tap on a free soul adds it and opens its pop-up, and a tap on a chosen one takes it out
// without a pop-up. A refused tap gives the reason and still opens the pop-up, where a locked soul
// can be unlocked.
void IntensifySoulView::OnCell(int64_t id) {
  const auto soul = Data::SoulById(id);
  if (!soul) return;
  const bool chosen = std::ranges::find(foodList, id) != foodList.end();
  const int most = Config::Constants().OnceSoulIntensifyNumber;
  if (!chosen && !soul->lock && std::ssize(foodList) < most && canOnclick) {
    SetSoulState(id, true);
    return Pop(id);
  }
  if (chosen && !soul->lock) return SetSoulState(id, false);
  // The reasons are tested in this order, so a full list is named even when the level limit has
  // been reached too. The last case is left for canOnclick being false.
  const LocaleKey why = soul->lock                     ? LocaleKey::Soul_lock
                        : std::ssize(foodList) >= most ? LocaleKey::Soul_selectFull
                                                       : LocaleKey::Soul_levelMax;
  PlainTips(LocaleText(why), TIPSICON::NORMAL);
  Pop(id);
}

// The totals are adjusted by one soul's value, not summed anew. Removing a soul that isn't in the
// list changes nothing, but adding doesn't look for duplicates, so the caller must, as OnCell
// does.
void IntensifySoulView::SetSoulState(int64_t id, bool add) {
  const auto soul = Data::SoulById(id);
  if (!soul) return;
  const int value = FoodValue(*soul);
  if (add) {
    expValue += value;
    heroSoulValue += value;
    foodList.push_back(id);
  } else if (const auto at = std::ranges::find(foodList, id); at != foodList.end()) {
    expValue -= value;
    heroSoulValue -= value;
    foodList.erase(at);
  }
  // The animation counts this copy down as it fills levels, while expValue keeps the full total of
  // the choice.
  expBarEffectValue = expValue;
  GetExpBarValue(expValue);
  ShowHeroSoul();
  UI->heroSoulLabel.SetText(
      GameUtils::FormatThousandNumber(heroSoulValue * Config::Constants().SoulExpToHeroSoulRatio));
  ShowLevelUp(expValue);
  for (UISoulCell* cell : UI->soulList.Rows<UISoulCell>()) {
    if (cell->soulId == id) cell->selectFlag.SetVisible(add);
  }
}

// The bar's maximum stays that of the current level even when the food is enough for several. With
// Exp 100 at level 1 and 850 experience, 850 is set against a maximum of 300.
void IntensifySoulView::GetExpBarValue(int value) {
  const auto soul = Target();
  if (!soul) return;
  UI->levelMax.Select(soul->level == Cap() ? "true" : "false");
  const int most = SoulExp(*soul) * (soul->level + 2);
  UI->experienceBar.SetMax(most);
  UI->experienceBar.SetValue(value);
  UI->expTitle.SetText(UIUitls::OfLimit(value, most));
}

// Returns true if the player can pay, and having exactly the cost is enough. The colour is more
// than decoration: Intensify reads it back to decide whether to go on. The cost is multiplied in
// 64 bits.
bool IntensifySoulView::ShowHeroSoul() {
  const bool lacking = Data::UserResource()->heroSoul <
                       int64_t{heroSoulValue} * Config::Constants().SoulExpToHeroSoulRatio;
  UI->heroSoulColor.Select(lacking ? "red" : "white");
  return !lacking;
}

// Predicts the levels gained by paying for them one by one from a local copy. With Exp 100, level
// 1 and 850 experience, it pays 300 and 400, stops at 150 of 500 and leaves levelNum at 2. The
// limit ends the loop even if experience remains.
void IntensifySoulView::ShowLevelUp(int value) {
  levelNum = 0;
  UI->levelState.Select("false");
  canOnclick = true;
  const auto soul = Target();
  if (!soul || soul->level < 0) return;
  const int level = soul->level;
  const int step = SoulExp(*soul);
  int need = step * (level + 2);
  while (value >= need && level + levelNum < Cap()) {
    ++levelNum;
    UI->levelState.Select("true");
    UI->nextLevelNum.SetText(SoulLevelText(level + levelNum));
    value -= need;
    need = step * (level + levelNum + 2);
  }
  const auto lines = UI->buffList.Rows<UIBuffLable>();
  // The list may have no rows yet when this runs, and then only the level is predicted. Otherwise
  // the first row, taken to be the main attribute, is rewritten in place.
  if (!lines.empty() && !IsBlank(soul->mainAttr)) {
    lines.front()->buffValue.SetText(HeroCommon::StringSuitValue(
        MainValueAt(*soul, level + levelNum), Config::UserBuffHash()[soul->mainAttr]->Type));
    lines.front()->colorState.Select(levelNum == 0 ? "green" : "red");
  }
  // Once the chosen food reaches the limit, OnCell refuses more, though food already chosen can
  // still be taken out.
  canOnclick = level + levelNum < Cap();
}

// Refreshes the hero soul held, whether it covers the cost, and the target's panel. The chosen
// food and the order of the list are left alone.
void IntensifySoulView::SetData() {
  UI->heroSoulTopLabel.SetText(GameUtils::FormatNumber(Data::UserResource()->heroSoul));
  ShowHeroSoul();
  ShowSoulAttr();
}

void IntensifySoulView::ShowSoulAttr() {
  const auto soul = Target();
  if (!soul) return;
  ShowSoulPanel(this, SoulPanel::Of(*UI), *soul);
}

void IntensifySoulView::Pop(int64_t id) {
  auto& pop = toolkit::Create<UISoulAttrPop>(this);
  pop.InitWithId(id);
  SinglePopupH(pop, UI->soulListPop);
}

void IntensifySoulView::LockMessage(int64_t id) {
  SendCommand(CommandType::LOCK_SOUL, {{kIsLock, true}, {kSoulId, id}, {kIsChang, false}});
}

void IntensifySoulView::UnlockMessage(int64_t id) {
  SendCommand(CommandType::LOCK_SOUL, {{kIsLock, false}, {kSoulId, id}, {kIsChang, false}});
}

// A soul locked while chosen has to leave the food. SetSoulState is called directly because OnCell
// refuses a locked soul. Unlocking only needs the cells drawn again, which happens in both cases.
void IntensifySoulView::GetLockSoul(bool locked, int64_t lockedSoulId) {
  if (locked) {
    ShowSoulAttr();
    if (std::ranges::find(foodList, lockedSoulId) != foodList.end()) {
      SetSoulState(lockedSoulId, false);
    }
  }
  GetSoulList();
}

void IntensifySoulView::Intensify() {
  // The list as it is now: taps during the animation change nothing that is spent.
  Params params{{kLevelNum, levelNum},     {kFoodIds, std::vector<int64_t>(foodList)},
                {kSoulId, soulId},         {kPreMainValue, preMainValue},
                {kPreSubAttr, preSubAttr}, {kPreSubValue, preSubValue}};
  // The button answers to the cost's colour as last shown, which a re-sort and a change of the
  // hero soul alone leave as it was.
  const bool enough = UI->heroSoulColor.Is("white");
  if (!foodList.empty() && enough) return ExpBarEffect(params);
  // The shortage is reported whether or not food is chosen. With enough hero soul and no food, a
  // press does nothing.
  if (!enough) PlainTips(LocaleText(LocaleKey::Soul_HeroSoulShortage), TIPSICON::NORMAL);
}

void IntensifySoulView::Handle() {
  UI->plusButton.onClick.Set(this, [] {
    UICommon::OpenQuickBuyView(Config::ResourceIds().HeroSoulId, 0, BackgroundOption::WINDOW, 0);
  });
  UI->intensifyButton.onClick.Set(this, &IntensifySoulView::Intensify);
  // While the bar fills, the mask takes every touch.
  UI->gameMask.onClick.Set(this, [](toolkit::EventContext& event) { event.StopPropagation(); });
  UI->soulState.onClick.Set(
      this, [this] { PopupV(HeroCommon::GetSoulPostitionPop(soulId), UI->soulState); });
  const std::pair<UISoulSortTab*, const char*> tabs[] = {{&UI->levelButton, "level"},
                                                         {&UI->seatButton, "seat"},
                                                         {&UI->qualityButton, "quality"},
                                                         {&UI->typeButton, "type"}};
  // The handlers copy the tab's pointer and its name, since they outlive this loop and its local
  // array.
  for (const auto& [tab, type] : tabs) {
    tab->onClick.Set(this, [this, tab, type] { SortBy(*tab, type); });
  }
}

// The level-up result.

void UILevelAttributeItem::InitWithId(std::string_view previousId, std::string_view id,
                                      float before, float after) {
  const bool same = previousId == id;
  icon_new.SetVisible(!same);
  // An attribute that has replaced another has no earlier value of its own. If the slot held 12 of
  // something else and now has 5, the row shows 0 to 5.
  if (!same) before = 0;
  colorState.Select(after != before ? "red" : "init");
  const auto& buff = *Config::UserBuffHash()[id];
  bfValue.SetText(HeroCommon::StringSuitValue(before, buff.Type));
  afValue.SetText(HeroCommon::StringSuitValue(after, buff.Type));
  name.SetText(buff.Title);
}

void LevelUpView::BeforeData() {
  soulId = ViewParam.Get(kSoulId);
  levelNum = ViewParam.Get(kLevelNum);
  level = ViewParam.Get(kLevel);
  preMainValue = ViewParam.Get(kPreMainValue);
  // Remembers whether earlier attributes were passed at all, so that SetData can tell a missing
  // list from a slot with no entry.
  hasPre_ = ViewParam.Has(kPreSubAttr);
  preSubAttr = ViewParam.Get(kPreSubAttr);
  preSubValue = ViewParam.Get(kPreSubValue);
}

void LevelUpView::BeforeOpen() {
  BaseView::BeforeOpen();
  const auto effect = VorleManager::AddVorle2UI(UI->effectHolder, "Vorles/LevelUpgrade/Hero",
                                                Vector3(225), Vector3(280, -320, 1000));
  // Without the animation the window still opens, only without its show.
  if (!effect) return;
  UI->effectHolder.SetVisible(true);
  const auto player = effect->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  // A Ref captured by value lets the handler check that the node is still there when the animation
  // ends.
  const Ref<engine::Node> node = effect;
  player->onComplete.Set(this, [this, node](const std::string&) {
    UI->effectHolder.SetVisible(false);
    if (node) node->SetActive(false);
  });
  player->Play("yingxiongshengjie", /*loop=*/false);
}

void LevelUpView::SetData() {
  const auto soul = Data::SoulById(soulId);
  if (!soul) return;
  UI->soulIcon.InitWithSoulId(*soul);
  // The level passed in is the one reached, so the earlier one is found by subtraction: 12 with 3
  // gained gives 9.
  UI->preLevel.SetText(GameUtils::FormatLevel(level - levelNum));
  UI->afterLevel.SetText(GameUtils::FormatLevel(level));
  const auto ids = Split(soul->subAttrs, ',');
  const auto values = Split(soul->subValues, ',');
  struct Line {
    std::string previous, id;
    float before, after;
  };
  std::vector<Line> lines;
  if (!IsBlank(soul->mainAttr)) {
    lines.push_back(
        {soul->mainAttr, soul->mainAttr, preMainValue, MainValueAt(*soul, soul->level)});
  }
  // Ids and values are matched by index below, so the secondary attributes are listed only if this
  // check accepts the soul's two lists.
  const bool paired = HeroCommon::SoulSubAttributesPair(*soul);
  for (size_t slot = 0; paired && slot < 4 && slot < ids.size(); ++slot) {
    // "0" marks a slot without an attribute, which gets no row.
    if (ids[slot] == "0") continue;
    // A slot with no earlier entry gets an empty previous id. That differs from the real one, so
    // the row is marked as new and starts from 0.
    const bool known = hasPre_ && slot < preSubAttr.size();
    const float before =
        known && slot < preSubValue.size() ? ParseFloat(preSubValue[slot]).value_or(0) : 0;
    const float after = slot < values.size() ? ParseFloat(values[slot]).value_or(0) : 0;
    lines.push_back({known ? preSubAttr[slot] : "", ids[slot], before, after});
  }
  // The lines are captured by value because the list calls the renderer after this function has
  // returned.
  UI->AttributeList.SetRenderer<UILevelAttributeItem>(
      this, [lines](int at, UILevelAttributeItem& item) {
        const Line& line = lines.at(at);
        item.InitWithId(line.previous, line.id, line.before, line.after);
      });
  UI->AttributeList.SetNumItems(lines.size());
}

}  // namespace torvane::hero
