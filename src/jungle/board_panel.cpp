/*
 * Runs the screens where a player prepares a jungle battle: a panel with hero, dragon and squad
 * places, a board for picking heroes, one for picking dragons, and one showing an enemy garrison.
 * The panel merges owned and lent units into one list and passes it to the callbacks given to
 * InitMyselfArms. The picked dragon and the line-up live in LocalCache, while the hero board edits
 * a vector its opener lends it. Ids carry meaning throughout: 0 is no choice, and a negative id is
 * a lent unit. InitMyselfArms has to run before SetHeros, SetDragon and SetSoilder, which read the
 * lists and places it fills.
 */
#include "jungle/board_panel.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/jungle.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "jungle/jungle_view.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::jungle {
namespace {

constexpr int kSquads = 3;
// The rule's soldier string alternates id and count, so three squads take six entries.
constexpr int kSoldierEntries = 2 * kSquads;
// Lent dragons have ids such as -1 and -2, so a negative id alone can't mean that nothing was
// chosen. InitDragon resets ids below this value to 0, and SetDragon takes this value itself as no
// choice, which leaves -9998 as the lowest id it looks up.
constexpr int64_t kDragonNeverSet = -9999;
constexpr float kCountSeconds = 2;

LocalCache& Cache() { return Inst<LocalCache>(); }

void HideGuideOfJungle() {
  const auto view = GetOpenedView<JungleView>();
  if (view && view->IsViewAvailable()) view->HideGuide();
}

// Scans in order, skips null entries and returns the first match. The result is null when no entry
// has the id, as can happen with a cached id whose unit is no longer listed, so callers test it.
template <class Record>
Ptr<Record> ById(const std::vector<Ptr<Record>>& list, int64_t id) {
  for (const auto& entry : list) {
    if (entry && entry->id == id) return entry;
  }
  return nullptr;
}

// Rows start at level 1, so level 3 reads row 2 and a level below 1 has no row. The interval is
// stored as an int, which drops any fraction of the product before it goes into the text.
std::string TalentText(const std::string& talentId, const std::string& gid, int level) {
  const auto& levels = Config::DragonUpgradeHashList()[gid];
  const auto& row = levels[int64_t{level} - 1];
  const int interval = row->TalentCastInterval * Config::Constants().BattleOneRoundTime;
  return Format(Config::DragonTalentHash()[talentId]->Description,
                GameUtils::FormatThousandNumber(row->TalentEffectValue), interval);
}

}  // namespace

// The panel.

void UIbroad::InitMyselfArms(BroadAction heroAction, BroadDragonAction dragonAction) {
  broadAction = heroAction;
  broadDragonAction = dragonAction;
  uIJungleHeroIcon1s = {&heroIcon1, &heroIcon2, &heroIcon3};
  // The squad places are collected and wired on the first call only, so calling again neither adds
  // them twice nor changes their order.
  if (uIBattleDetailItems.empty()) {
    uIBattleDetailItems = {&solider1, &solider2, &solider3};
    for (UIBattleDetailItem* squad : uIBattleDetailItems) {
      squad->isShowOrderBtn.Select("true");
      squad->upButton.onClick.Set(this, [this, squad](toolkit::EventContext& event) {
        // Without this the tap would also bubble to click handlers on the button's parents.
        event.StopPropagation();
        OnClickUp(*squad);
      });
    }
  }
  currHeroMarchNumber = TroopsCommon::CurrentHeroMarchNumber();
  maxHeroNumber = TroopsCommon::MaxHeroMarchNumber();
  for (auto* slot : uIJungleHeroIcon1s) slot->type.Select("none");
  dragonControl.Select("lock");
  dragonIcon.level.SetVisible(false);
  LockByMarchNumber();
  GetHeroList();
  GetDragonList();
  InitDragon();
  InitHero();
}

// Shows exactly one of the two tips, and records the state in canselect, which InitHero checks
// before it blanks a place.
void UIbroad::ShowHeroIcon(UIJungleHeroAloneNameItem& slot, bool selectable) {
  slot.canselect = selectable;
  slot.selectTip.SetVisible(selectable);
  slot.lockTip.SetVisible(!selectable);
}

// Locks places from the last one backwards: 2 marches lock the third place, 1 locks the second and
// third. Other numbers change nothing, so this can lock a place but not unlock one; ShowHeroIcon
// with true does that.
void UIbroad::LockByMarchNumber() {
  if (currHeroMarchNumber == 2) {
    ShowHeroIcon(heroIcon3, false);
  } else if (currHeroMarchNumber == 1) {
    ShowHeroIcon(heroIcon2, false);
    ShowHeroIcon(heroIcon3, false);
  }
}

// Builds the list afresh from owned heroes and the heroes the rule lends. A lent hero's id encodes
// its position in the rule's list: entry 0 gets -1, entry 1 gets -2. RenderSkill turns the id back
// into that position, so the two formulas must change together.
void UIbroad::GetHeroList() {
  freeHeroList.clear();
  for (const auto& hero : Data::Heros()) freeHeroList.push_back(hero);
  const auto lent = LentHeroes(*Data::JungleRule());
  for (size_t i = 0; i < lent.size(); ++i) {
    freeHeroList.push_back(MakePtr<proto::Hero>(
        proto::Hero{.id = -static_cast<int64_t>(i + 1),
                    .hid = lent[i].hid,
                    .quality = static_cast<proto::Hero::HeroQuality>(
                        config::HeroQualityGrade(Config::HeroHash()[lent[i].hid]->Quality)),
                    .star = lent[i].star,
                    .level = lent[i].level,
                    .state = proto::Hero::HeroState::STATE_FREE,
                    .station = false,
                    .openMagic = false}));
  }
  // Sorting comes after the ids are given out, so the display order has no effect on them. Heroes
  // that compare equal keep owned before lent.
  std::ranges::stable_sort(freeHeroList, &TroopsCommon::JungleHeroCompare);
}

// Uses the same numbering as GetHeroList, so -1 can name both a lent hero and a lent dragon. The
// id makes sense only together with the list it came from.
void UIbroad::GetDragonList() {
  freeDragonList.clear();
  for (const auto& dragon : Data::Dragons()) freeDragonList.push_back(dragon);
  const auto lent = LentDragons(*Data::JungleRule());
  for (size_t i = 0; i < lent.size(); ++i) {
    freeDragonList.push_back(MakePtr<proto::Dragon>(
        proto::Dragon{.id = -static_cast<int64_t>(i + 1),
                      .gid = lent[i].gid,
                      .level = lent[i].level,
                      .state = proto::Dragon::DragonState::STATE_FREE,
                      .position = proto::Dragon::DragonPosition::POSITION_NONE}));
  }
  std::ranges::stable_sort(freeDragonList, &TroopsCommon::JungleDragonCompare);
}

void UIbroad::InitHero() {
  auto& heroIds = Cache().JungleHeroIds;
  // An empty cache gets one zero for each possible march. The clamp matters because a negative
  // number cast to size_t would ask for an enormous vector.
  if (heroIds.empty()) heroIds.assign(static_cast<size_t>(std::max(maxHeroNumber, 0)), 0);
  for (size_t i = 0; i < uIJungleHeroIcon1s.size(); ++i) {
    auto& slot = *uIJungleHeroIcon1s[i];
    slot.index = static_cast<int>(i);
    // A place counts as free when its cached id is 0 or the cache is too short to reach it. The
    // canselect test keeps the lock tip on places that LockByMarchNumber has just closed.
    if ((i >= heroIds.size() || heroIds[i] == 0) && slot.canselect) {
      slot.lockTip.SetVisible(false);
      slot.selectTip.SetVisible(true);
      slot.type.Select("none");
    }
    slot.onClick.Set(this, [this, &slot] {
      // The limit is read when the tap comes, not when the handler is set. With 2 marches, places
      // 0 and 1 open the chooser and place 2 shows the tip about the maximum.
      if (slot.index < currHeroMarchNumber) {
        if (broadAction) broadAction(currHeroMarchNumber, &Cache().JungleHeroIds, freeHeroList);
        SetPopupShow();
      } else {
        PlainTips(LocaleText(LocaleKey::March_heroMaxCount));
      }
      HideGuideOfJungle();
    });
  }
}

void UIbroad::SetHeros() {
  const auto& heroIds = Cache().JungleHeroIds;
  const std::string leader = Data::UserRole()->leader;
  for (size_t i = 0; i < heroIds.size() && i < uIJungleHeroIcon1s.size(); ++i) {
    auto& slot = *uIJungleHeroIcon1s[i];
    if (heroIds[i] != 0) {
      // An id that the list doesn't hold leaves the place as it was drawn before.
      if (const auto hero = ById(freeHeroList, heroIds[i])) {
        slot.heroIcon.InitWithHero(*hero);
        slot.heroIcon.GetChild("title").SetText(GameUtils::FormatLevel(hero->level));
        slot.heroIcon.GetController("state").Select(hero->hid == leader ? "leader" : "none");
        slot.type.Select(heroIds[i] < 0 ? "exhero" : "hero");
        slot.selectTip.SetVisible(false);
        slot.lockTip.SetVisible(false);
      }
    } else {
      slot.type.Select("none");
      ShowHeroIcon(slot, true);
    }
    // ShowHeroIcon above opens every empty place, even one beyond the march limit, so the locks
    // have to be put back afterwards.
    LockByMarchNumber();
  }
}

void UIbroad::InitDragon() {
  auto& chosen = Cache().JungleDragonId;
  if (chosen < kDragonNeverSet) chosen = 0;
  dragonIcon.onClick.Set(this, [this] {
    // The control's page decides what a tap does. InitMyselfArms leaves it on "lock", so the
    // chooser opens only after SetDragon has moved it to another page.
    if (dragonControl.Is("lock")) {
      PlainTips(LocaleText(LocaleKey::Jungle_noLock));
    } else {
      if (broadDragonAction) broadDragonAction(Cache().JungleDragonId, freeDragonList);
      SetPopupShow();
    }
    HideGuideOfJungle();
  });
}

// Settles on one of three displays: locked with the choice cleared when there are no dragons, the
// chosen dragon with its talent, or a place free to fill. Note the page names: "empty" goes with a
// chosen dragon and "normal" with none.
void UIbroad::SetDragon() {
  auto& chosen = Cache().JungleDragonId;
  if (freeDragonList.empty()) {
    dragonControl.Select("lock");
    chosen = 0;
    dragonIcon.level.SetVisible(false);
    return;
  }
  if (chosen != 0 && chosen >= kDragonNeverSet + 1) {
    dragonControl.Select("empty");
    const auto dragon = ById(freeDragonList, chosen);
    if (!dragon) return;
    dragonIcon.type.Select(chosen < 0 ? "exdragon" : "dragon");
    dragonIcon.dragonIcon.InitWithDragon(*dragon);
    dragonIcon.level.SetVisible(true);
    // The record in Data takes precedence for kind and level. When Data has none for this id, the
    // entry in the list supplies them.
    const auto owned = Data::DragonById(chosen);
    const std::string gid = owned ? owned->gid : dragon->gid;
    const int level = owned ? owned->level : dragon->level;
    const std::string talent = Config::DragonHash()[gid]->Talent;
    dragonTalentIcon.InitWithDragonTalent(talent);
    // The talent, kind and level are captured by value, since these locals are gone by the time
    // the icon is tapped.
    dragonTalentIcon.onClick.Set(this, [this, talent, gid, level] {
      auto& pop = toolkit::Create<UILongPressPop2>(this);
      pop.InitWithNameAndDesc(Config::DragonTalentHash()[talent]->Name,
                              SetSkillInfo(talent, gid, level));
      PopupV(pop, dragonTalentIcon);
    });
    return;
  }
  dragonControl.Select("normal");
  dragonIcon.type.Select("none");
  dragonIcon.level.SetVisible(false);
}

std::string UIbroad::SetSkillInfo(const std::string& talentId, const std::string& gid, int level) {
  return TalentText(talentId, gid, level);
}

// Reads squads from text such as "a,50,b,80,c,80". With a capacity of 80 the first squad is short,
// so maxSoliderNum turns false and the heal button may show. InitLineUp must follow the parsing
// because it sorts and draws squadData, and HealDrinkShow needs the finished flag.
void UIbroad::SetSoilder() {
  maxSoliderNum = true;
  const auto rule = *Data::JungleRule();
  const auto entries = Split(rule.soldiers, ',');
  const int capacity = Config::JungleRuleHash()[rule.openJid]->SoldierCapacity;
  // A string with fewer than six entries leaves the squads from the last call in place, and the
  // flag stays true.
  if (std::ssize(entries) >= kSoldierEntries) {
    std::vector<Squad> squads;
    for (int k = 0; k < kSquads; ++k) {
      const std::string sid = Trim(entries[static_cast<size_t>(2 * k)]);
      // A blank id keeps the squad already at this position, or an empty one if there is none. It
      // takes no part in the capacity test.
      if (sid.empty()) {
        squads.push_back(k < std::ssize(squadData) ? squadData[static_cast<size_t>(k)] : Squad{});
        continue;
      }
      const int count = ParseInt(entries[static_cast<size_t>(2 * k + 1)]).value_or(0);
      squads.push_back({sid, count});
      if (count < capacity) maxSoliderNum = false;
    }
    squadData = std::move(squads);
  }
  for (UIBattleDetailItem* slot : uIBattleDetailItems) {
    // Sid is read at the time of the tap, so the popup matches whichever squad the place holds
    // after a swap.
    slot->clickArea.onClick.Set(this, [this, slot] {
      if (!slot->Sid.empty()) PopupV(CreateThingInfo(this, slot->Sid), *slot);
    });
  }
  InitLineUp();
  HealDrinkShow();
}

// Stops at the first squad with a count other than zero. Finding none, it also refreshes the heal
// button, so this is more than a plain query.
bool UIbroad::HaveSoilder() {
  for (const auto& squad : squadData) {
    if (squad.second != 0) return true;
  }
  HealDrinkShow();
  return false;
}

// Takes both a potion in stock and at least one squad below capacity, as SetSoilder last found it.
void UIbroad::HealDrinkShow() {
  const auto potion = Data::GoodsByGid(Config::GoodsIds().HealingPotionId);
  healButton.SetVisible(potion && potion->number >= 1 && !maxSoliderNum);
}

// Ignores a place outside either list. A squad with an empty id leaves the place showing what it
// showed before.
void UIbroad::FillSlot(size_t place) {
  if (place >= squadData.size() || place >= uIBattleDetailItems.size()) return;
  const auto& [sid, count] = squadData[place];
  if (!sid.empty()) uIBattleDetailItems[place]->InitSoilder(sid, count);
}

void UIbroad::InitLineUp() {
  // Holds the last count shown at each place, from which the number animation starts. It begins at
  // zero, so the first display counts up from nothing.
  if (oldNumList.empty()) oldNumList.assign(kSquads, 0);
  const std::string lineup = Cache().JungleLineupId;
  if (!Config::LineupHash().Contains(lineup)) {
    // Unsorted, and the counts show as they are.
    for (size_t i = 0; i < squadData.size(); ++i) FillSlot(i);
    return;
  }
  // The squads stand in the places that the line-up gives their kinds.
  const auto placeOf = [&](const Squad& squad) {
    return IndexInLineUp(lineup, Config::SoldierHash()[squad.first]->Type);
  };
  std::ranges::stable_sort(squadData,
                           [&](const Squad& a, const Squad& b) { return placeOf(a) < placeOf(b); });
  for (size_t i = 0; i < squadData.size() && i < uIBattleDetailItems.size(); ++i) {
    FillSlot(i);
    // Runs the number from the old count to the new one: after a loss from 80 to 50 it counts down
    // over kCountSeconds. The new count is then stored as the next start.
    UIUitls::TweenNumber(uIBattleDetailItems[i]->survivalNum, oldNumList[i], squadData[i].second,
                         kCountSeconds);
    oldNumList[i] = squadData[i].second;
  }
}

// Moves a squad one place up. At the top it trades places with the third instead of shifting the
// rest: tapping A in A, B, C gives C, B, A. The new order is saved afterwards, so the swap must
// come first.
void UIbroad::OnClickUp(UIBattleDetailItem& squad) {
  const auto at = std::ranges::find(uIBattleDetailItems, &squad);
  const int k =
      at == uIBattleDetailItems.end() ? 0 : static_cast<int>(at - uIBattleDetailItems.begin());
  if (k == 1 || k == 2) {
    SwapBattleDetailItem(k, k - 1);
  } else {
    SwapBattleDetailItem(0, 2);
  }
  saveLineUpToCache();
}

// The place widgets stay put and only the data changes hands; the slide is done with offsets. If A
// stands at 0 and B at 100, the gap is 100, so A's widget starts at offset 100 with B's old squad
// and returns to 0, while B's starts at -100.
void UIbroad::SwapBattleDetailItem(int a, int b) {
  const auto first = static_cast<size_t>(a), second = static_cast<size_t>(b);
  if (std::max(first, second) >= squadData.size()) return;
  std::swap(squadData[first], squadData[second]);
  // The old counts travel with their squads, or the next number animation would start from the
  // other squad's count. InitLineUp must have sized this list before.
  std::swap(oldNumList[first], oldNumList[second]);
  // Each squad slides from the other's place into its new one.
  UIBattleDetailItem* slotA = uIBattleDetailItems[first];
  UIBattleDetailItem* slotB = uIBattleDetailItems[second];
  const Vector2 gap = slotB->Position() - slotA->Position();
  for (auto [slot, from] : {std::pair{slotA, gap}, std::pair{slotB, -gap}}) {
    FillSlot(slot == slotA ? first : second);
    // A quick second tap would otherwise leave two tweens setting the offset of the same place.
    engine::KillTweens(slot);
    const Ref<UIBattleDetailItem> moved = slot;
    engine::TweenTo(from, Vector2{0, 0}, moveSolderTime,
                    {slot, [moved](Vector2 offset) { moved->SetOffset(offset); }})
        .SetEase(engine::Ease::Linear);
  }
}

// Turns the order of the soldier kinds into a line-up id, which InitLineUp later uses to sort. If
// no line-up matches the order, the cached id stays.
void UIbroad::saveLineUpToCache() {
  std::vector<std::string> kinds;
  for (const auto& squad : squadData) kinds.push_back(Config::SoldierHash()[squad.first]->Type);
  if (const auto found = LineupFor(kinds)) Cache().JungleLineupId = *found;
}

// The hero board.

void UIArmBroad::InitMe(Callback<void(bool)> maskAction, int allowed, std::vector<int64_t>* chosen,
                        Callback<void(const HeroList&)> onClose, const HeroList& offer) {
  // The chosen vector is kept by pointer, so it must not be null and must outlive the board's use.
  // Toggle writes into it at once, which means closing the board confirms nothing and undoes
  // nothing.
  maskAction_ = maskAction;
  onClose_ = onClose;
  chosen_ = chosen;
  maxHeroNumber = allowed;
  armGp.SetVisible(true);
  Slide(kSlide, 0).OnComplete({this, [this] {
                                 if (maskAction_) maskAction_(true);
                               }});
  // Toggle uses this count as the next free index, which relies on chosen ids standing at the
  // front with zeros behind: 5, -1, 0 gives 2, and the next hero goes to index 2.
  chosenCount =
      static_cast<int>(std::ranges::count_if(*chosen_, [](int64_t id) { return id != 0; }));
  freeHeroList = offer;
  std::ranges::stable_sort(freeHeroList, &TroopsCommon::JungleHeroCompare);
  talentList.SetRenderer<UIHeroSkillItem>(this, &UIArmBroad::RenderSkill);
  heroList.SetRenderer<UIMarchChooseItem>(this, &UIArmBroad::RenderHero);
  // The rows index into freeHeroList through RenderHero, so both the sorted list and the renderer
  // have to be set before the count.
  heroList.SetNumItems(freeHeroList.size());
  if (maskAction_) maskAction_(true);
  sureButton.onClick.Set(this, &UIArmBroad::Close);
}

// The group is hidden and onClose_ called only when the slide has ended, so the opener hears of
// the closing after the animation.
void UIArmBroad::Close() {
  Slide(0, kSlide).OnComplete({this, [this] {
                                 if (maskAction_) maskAction_(false);
                                 armGp.SetVisible(false);
                                 if (onClose_) onClose_(freeHeroList);
                               }});
}

// Opening and closing share this tween. Stopping the earlier one keeps the two from pulling the
// offset in opposite directions.
engine::Tween& UIArmBroad::Slide(float from, float to) {
  engine::KillTweens(this);
  return engine::TweenTo(Vector2{from, 0}, Vector2{to, 0}, kSlideSeconds,
                         {this, [this](Vector2 offset) { armGp.SetOffset(offset); }})
      .SetEase(engine::Ease::Linear);
}

void UIArmBroad::RenderHero(int index, UIMarchChooseItem& row) {
  const auto& hero = freeHeroList.at(static_cast<size_t>(index));
  row.type.Select("hero");
  row.selectState.Select("false");
  row.nameLabel.SetText(Config::HeroHash()[hero->hid]->Name);
  row.heroIcon.InitWithHero(*hero);
  // A lent hero can share its hid with the player's leader, so the mark also asks for a positive
  // id.
  if (auto state = row.heroIcon.FindController("state")) {
    state->Select(hero->hid == Data::UserRole()->leader && hero->id > 0 ? "leader" : "none");
  }
  row.heroId = hero->id;
  row.herostate.SetVisible(hero->id < 0);
  if (chosen_ && std::ranges::find(*chosen_, hero->id) != chosen_->end()) row.SetSelected(true);
  row.InitExHero(*this, hero->id, freeHeroList);
  row.onSelect.onClick.Set(this, [this, &row] { Toggle(row); });
}

// Adding a hero stops at maxHeroNumber; a tap on another unselected row then does nothing until
// one is taken off.
void UIArmBroad::Toggle(UIMarchChooseItem& row) {
  if (!chosen_) return;
  auto& chosen = *chosen_;
  if (!row.Selected() && chosenCount < maxHeroNumber) {
    row.SetSelected(true);
    ++chosenCount;
    if (chosenCount - 1 < std::ssize(chosen))
      chosen[static_cast<size_t>(chosenCount - 1)] = row.heroId;
  } else if (row.Selected()) {
    row.SetSelected(false);
    --chosenCount;
    if (const auto at = std::ranges::find(chosen, row.heroId); at != chosen.end()) {
      // Erasing and adding a zero at the end keeps the vector's length and closes the gap:
      // removing -1 from 5, -1, 7 leaves 5, 7, 0. Writing a zero in place would break the count's
      // use as the next free index.
      chosen.erase(at);
      chosen.push_back(0);
    }
  }
}

// Stores hid and heroid before the skill rows are set up, because RenderSkill reads both. The
// highlight compares ids, not kinds, so an owned hero and a lent one of the same kind are told
// apart.
void UIArmBroad::ExViewHeroSkills(const std::string& heroHid, int64_t id) {
  n15.SetVisible(false);
  hid = heroHid;
  heroid = id;
  for (auto* row : heroList.Rows<UIMarchChooseItem>()) {
    if (auto light = row->heroIcon.FindChild("highLight")) light->SetVisible(row->heroId == id);
  }
  const auto& skills = Config::Indexes().heroSkillsDict;
  if (!skills.Contains(hid)) return;
  heroSkillIdList = skills[hid];
  talentList.SetNumItems(heroSkillIdList.size());
  talentList.EnsureBoundsCorrect();
  if (!heroSkillIdList.empty()) talentList.ScrollToView(0);
}

void UIArmBroad::RenderSkill(int index, UIHeroSkillItem& row) {
  const std::string& sid = heroSkillIdList.at(static_cast<size_t>(index));
  row.skillIcon.InitWithSid(sid);
  // Owned heroes take their star from Data. Others use the offered entry, and with neither the
  // star is 0, which shows each skill as locked.
  const auto owned = heroid > 0 ? Data::HeroByHid(hid) : nullptr;
  const auto offered = ById(freeHeroList, heroid);
  const int star = owned ? owned->star : offered ? offered->star : 0;
  // The i-th skill opens at star i + 1.
  row.skillIcon.GetController("lock").Select(star < index + 1);
  row.skillIcon.GetController("attrShow").Select(false);
  const auto& skill = Config::SkillHash()[sid];
  row.skillName.SetText(skill->Name);
  float effect = HeroCommon::HeroSkillEffect(hid, sid);
  // A lent hero's effect comes from the attribute in the rule, found by reversing the id: -2 gives
  // index 1. An id past the end maps to the list's size and fails the test below. The hid must
  // match too, so a changed rule can't supply another hero's attribute.
  if (heroid < 0) {
    const auto lent = LentHeroes(*Data::JungleRule());
    const auto at = heroid >= -std::ssize(lent) ? static_cast<size_t>(-heroid - 1) : lent.size();
    if (at < lent.size() && lent[at].hid == hid) {
      effect = HeroCommon::ExHeroSkillEffect(sid, lent[at].attribute);
    }
  }
  row.descLabel.SetText(HeroCommon::SkillText(sid, effect).value_or(""));
  row.EnsureBoundsCorrect();
}

// The dragon board.

void UIDragonBroad::InitMe(Callback<void(bool)> maskAction,
                           Callback<void(const DragonList&)> onClose, const DragonList& offer) {
  maskAction_ = maskAction;
  onClose_ = onClose;
  dragonGp.SetVisible(true);
  MoveOut.Play({this, [this] {
                  if (maskAction_) maskAction_(true);
                }});
  freeDragonList = offer;
  talentList.SetRenderer<UIHeroSkillItem>(this,
                                          [this](int, UIHeroSkillItem& row) { RenderTalent(row); });
  // Has to be reset before the rows are drawn, since RenderDragon adds one for the row that
  // matches the cached choice.
  chosenCount = 0;
  dragonList.SetRenderer<UIMarchChooseItem>(this, &UIDragonBroad::RenderDragon);
  dragonList.SetNumItems(freeDragonList.size());
  if (maskAction_) maskAction_(true);
  sureButton.onClick.Set(this, &UIDragonBroad::Close);
}

void UIDragonBroad::Close() {
  MoveIn.Play({this, [this] {
                 if (maskAction_) maskAction_(false);
                 dragonGp.SetVisible(false);
                 if (onClose_) onClose_(freeDragonList);
               }});
}

void UIDragonBroad::RenderDragon(int index, UIMarchChooseItem& row) {
  const auto& dragon = freeDragonList.at(static_cast<size_t>(index));
  row.type.Select("dragon");
  row.dragonIcon.InitWithDragon(*dragon);
  row.dragonId = dragon->id;
  row.herostate.SetVisible(dragon->id < 0);
  row.InitExDragon(*this, dragon->id, freeDragonList);
  const int64_t chosen = Cache().JungleDragonId;
  const bool marked = chosen != 0 && chosen >= kDragonNeverSet && chosen == dragon->id;
  row.SetSelected(marked);
  if (marked) ++chosenCount;
  row.onSelect.onClick.Set(this, [this, &row] { Toggle(row); });
}

// Only one dragon may be chosen, and a second tap doesn't replace it: the first must be deselected
// before another row responds. Each change goes straight to the cache, ahead of closing the board.
void UIDragonBroad::Toggle(UIMarchChooseItem& row) {
  if (!row.Selected() && chosenCount < 1) {
    row.SetSelected(true);
    Cache().JungleDragonId = row.dragonId;
    chosenCount = 1;
  } else if (row.Selected() && chosenCount >= 1) {
    row.SetSelected(false);
    Cache().JungleDragonId = 0;
    --chosenCount;
  }
}

// Sets did and dragonid first because RenderTalent looks the dragon up by both. A dragon has a
// single talent, so the list holds one row.
void UIDragonBroad::ExViewDragonTalent(const std::string& dragonDid, int64_t id) {
  talentTip.SetVisible(false);
  did = dragonDid;
  dragonid = id;
  for (auto* row : dragonList.Rows<UIMarchChooseItem>()) {
    if (auto light = row->dragonIcon.FindChild("highLight")) {
      light->SetVisible(row->dragonId == id && row->did == dragonDid);
    }
  }
  talentList.SetNumItems(1);
}

void UIDragonBroad::RenderTalent(UIHeroSkillItem& row) {
  Ptr<proto::Dragon> dragon;
  for (const auto& entry : freeDragonList) {
    if (entry->gid == did && entry->id == dragonid) dragon = entry;
  }
  // Ids from 1 up are owned, so their level is taken from Data where it has the dragon; a lent one
  // keeps the level in the list.
  if (dragon && dragon->id >= 1) {
    if (const auto owned = Data::DragonByDid(did)) dragon = owned;
  }
  // Falls back to level 1, the lowest that TalentText can look up.
  const int level = dragon ? dragon->level : 1;
  const std::string talent = Config::DragonHash()[did]->Talent;
  row.skillIcon.InitWithDragonTalent(talent);
  row.skillIcon.GetController("attrShow").Select(false);
  row.skillName.SetText(Config::DragonTalentHash()[talent]->Name);
  row.descLabel.SetText(TalentText(talent, did, level));
}

// The garrison board.

std::vector<GarrisonSquad> GarrisonSquads(const config::JungleRuleElementGarrison& garrison,
                                          const std::string& guardNumbers) {
  // Pairs ids and counts by position: ids "a,b" with counts "30,40" give a with 30 and b with 40.
  // Soldiers win if both forms fit, and monsters need a matching list of levels as well. When
  // neither fits, the list comes back empty.
  std::vector<GarrisonSquad> squads;
  const auto counts = Split(guardNumbers, ',');
  const auto sids = Split(garrison.SoldierIds, ',');
  const auto mids = Split(garrison.MonsterIds, ',');
  const auto levels = Split(garrison.MonsterLevels, ',');
  // Equal lengths aren't enough, because two blank strings split into equally many entries; hence
  // the separate blank tests.
  if (!IsBlank(guardNumbers) && !IsBlank(garrison.SoldierIds) && sids.size() == counts.size()) {
    for (size_t i = 0; i < sids.size(); ++i) {
      squads.push_back({.id = Trim(sids[i]), .count = ParseInt(counts[i]).value_or(0)});
    }
  } else if (!IsBlank(guardNumbers) && !IsBlank(garrison.MonsterIds) &&
             !IsBlank(garrison.MonsterLevels) && mids.size() == counts.size() &&
             levels.size() == mids.size()) {
    for (size_t i = 0; i < mids.size(); ++i) {
      squads.push_back({.id = Trim(mids[i]),
                        .count = ParseInt(counts[i]).value_or(0),
                        .level = ParseInt(levels[i]).value_or(0),
                        .monster = true});
    }
  } else if ((sids.size() != counts.size() && mids.size() != counts.size()) ||
             levels.size() != mids.size()) {
    LogError(
        "sid.Length = {0} , mid.Length = {1} , mlevel.Length = {2} , soldierNumber.Length = {3}",
        sids.size(), mids.size(), levels.size(), counts.size());
  }
  return squads;
}

void UIEnemyBroad::InitWitnData(Ptr<JungleItemData> model, bool canReplay) {
  data = std::move(model);
  const auto& rows = Config::JungleRuleElementGarrisonHashList()[data->Eid];
  // If the element has several garrison rows, the last one counts. With none, cfg is null, which
  // InitArmsList shows as an empty garrison.
  cfg = rows.empty() ? nullptr : rows.Array.back();
  const auto rule = *Data::JungleRule();
  // This row carries the guard counts. Without an open rule it is null, the counts are taken as
  // blank and GarrisonSquads returns no squads.
  cfgJRF = IsBlank(rule.openJid) ? nullptr : LastFloorRow(rule, data->Eid);
  InitArmsList();
  SetVisible(true);
  MoveShow.Play();
  SetTouchable(true);
  recoverdbutton.SetVisible(canReplay);
  recoverdbutton.onClick.Set(this, [] {
    const auto view = GetCurrentView<JungleView>();
    if (view && view->IsViewAvailable()) view->PlayFight();
  });
}

void UIEnemyBroad::InitArmsList() {
  tingsname.SetText(Config::JungleRuleElementHash()[data->Eid]->Title);
  const std::string heroes = cfg ? cfg->Heroes : "";
  std::vector<std::string> heroIds;
  // Keeps only the id at the head of each entry: "a,5;b,3;" gives a and b.
  for (const auto& entry : Split(heroes, ';')) {
    // A blank entry, as a trailing ";" leaves, names no hero and gets no empty icon.
    if (!IsBlank(entry)) heroIds.push_back(Trim(Split(entry, ',')[0]));
  }
  heroControl.Select(heroIds.empty() ? "empty" : "normal");
  heroList.Show<UIHeroIcon>(this, heroIds, [this](UIHeroIcon& icon, const std::string& hid) {
    icon.InitWithHid(hid, true);
    if (auto title = icon.FindChild("title")) title->SetVisible(false);
    icon.onClick.Set(this, [this, hid, &icon] { PopupV(CreateThingInfo(this, hid), icon); });
  });
  const auto dragon = Split(cfg ? std::string(cfg->Dragon) : "", ',');
  // The text needs both a kind and a level, as in "a,5"; anything shorter shows the page without a
  // dragon.
  if (dragon.size() >= 2) {
    dragonControl.Select("normal");
    const std::string gid = Trim(dragon[0]);
    dragonIcon.InitWithDesignedDragon(gid, ParseInt(dragon[1]).value_or(0));
    dragonIcon.onClick.Set(this, [this, gid] { PopupV(CreateThingInfo(this, gid), dragonIcon); });
  } else {
    dragonControl.Select("empty");
  }
  const auto squads = cfg ? GarrisonSquads(*cfg, cfgJRF ? std::string(cfgJRF->GuardNumbers) : "")
                          : std::vector<GarrisonSquad>{};
  soldierList.Show<UIBattleDetailItem>(
      this, squads, [this](UIBattleDetailItem& row, const GarrisonSquad& squad) {
        row.isShowOrderBtn.Select("false");
        UIUitls::Set(row.survivalNum, squad.count);
        if (squad.monster) {
          row.soldierIcon.InitWithMonster(squad.id, squad.level);
        } else {
          row.soldierIcon.InitWithSid(squad.id);
        }
        // The handler needs its own copy of the id, because the squads vector is local to this
        // method and gone before any tap.
        const std::string id = squad.id;
        row.clickArea.onClick.Set(this,
                                  [this, id, &row] { PopupV(CreateThingInfo(this, id), row); });
      });
}

// Touch goes off at once so that nothing can be tapped during the closing animation, while the
// board stays visible until it ends. InitWitnData turns both back on.
void UIEnemyBroad::CloseBoard() {
  MoveHide.Play({this, [this] { SetVisible(false); }});
  SetTouchable(false);
}

}  // namespace torvane::jungle
