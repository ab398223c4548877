/*
 * Runs a picker with two pages, one for several heroes and one for a single dragon, on behalf of a
 * PickerHost. The InitWith calls bring in the host's choice, taps and the quick button change
 * selectHeroIds_ and selectDragonId_ and report them as temporary, and Sure hands them over. In
 * selectHeroIds_ a 0 marks a free place, and removing a hero keeps the length. hid_ and did_ are
 * apart from the choice: they name the hero or dragon whose skills or talent are on display.
 */
#include "military/picker/choose_hero_or_dragon.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/arena.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "hero/hero_pops.h"
#include "rules/dragon_common.h"
#include "rules/hero_common.h"
#include "rules/troops_common.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/ports/guide.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/view.h"

namespace torvane::military {
namespace {

// The short guide that points the campaign's line-up at the first summoned hero.
constexpr const char* kExchangeBattleHeroGuide = "900013";

// The empty test keeps a hero without a config id from matching a lord who has no leader set.
bool IsLordHero(std::string_view hid) { return !hid.empty() && hid == Data::UserRole()->leader; }

bool IsAway(const proto::Hero& hero) {
  return hero.state == proto::Hero::HeroState::STATE_EXPEDITION;
}

std::string SignedNumber(float value) {
  return GameUtils::FormatPlus(GameUtils::FormatThousandNumber(RoundToLong(value)));
}

}  // namespace

// The defaults for hosts that offer no heroes or dragons. They return references, so the empty
// lists are static and outlive the call.
const std::vector<Ptr<proto::Hero>>& PickerHost::OfferedHeroes() const {
  static const std::vector<Ptr<proto::Hero>> none;
  return none;
}

const HeroIds& PickerHost::ChosenHeroes() const {
  static const HeroIds none;
  return none;
}

const std::vector<Ptr<proto::Dragon>>& PickerHost::OfferedDragons() const {
  static const std::vector<Ptr<proto::Dragon>> none;
  return none;
}

// A row may have shown something else before, so the dragon's id is cleared along with setting the
// hero's. The select state is reset too, which is why SetSelected has to come after this.
void UIMarchChooseItem::InitHero(UIChooseHeroOrDragon& picker, int64_t id) {
  type.Select("hero");
  heroId = id;
  dragonId = 0;
  const auto hero = Data::HeroById(id);
  if (!hero) return;
  hid = hero->hid;
  nameLabel.SetText(Config::HeroHash()[hid]->Name);
  heroIcon.InitWithHero(*hero);
  const bool away = IsAway(*hero);
  // The lord's hero keeps the leader mark even while away; being away then shows in the grey icon
  // alone.
  heroIcon.SetHState(IsLeader() ? "leader" : away ? "expedition" : "none");
  heroIcon.icon.SetGrayed(away);
  // In a battle view a hero who is away gets "hide", which SetSelected leaves alone, so the row
  // cannot be shown as chosen.
  selectState.Select(away && picker.IsBattleView() ? "hide" : "false");
  heroIcon.onClick.Set(this, [this, &picker](toolkit::EventContext& event) {
    // A tap on the icon just previews the hero. Without this the tap would also reach the row and
    // change the choice.
    event.StopPropagation();
    picker.ViewHeroSkills(hid);
  });
}

void UIMarchChooseItem::InitDragon(UIChooseHeroOrDragon& picker, int64_t id) {
  type.Select("dragon");
  dragonId = id;
  heroId = 0;
  const auto dragon = Data::DragonById(id);
  if (!dragon) return;
  did = dragon->gid;
  dragonIcon.InitWithDragon(*dragon);
  const bool away = dragon->state == proto::Dragon::DragonState::STATE_EXPEDITION;
  dragonIcon.SetIsExpedition(away);
  dragonIcon.SetGrayed(away);
  selectState.Select(away && picker.IsBattleView() ? "hide" : "false");
  nameLabel.SetText(Config::DragonHash()[did]->Name);
  dragonIcon.onClick.Set(this, [this, &picker](toolkit::EventContext& event) {
    event.StopPropagation();
    picker.ViewDragonTalent(did);
  });
}

// Does nothing on a row that InitHero or InitDragon put into "hide".
void UIMarchChooseItem::SetSelected(bool selected) {
  if (selectState.Is("hide")) return;
  selectState.Select(selected ? "true" : "false");
}

bool UIMarchChooseItem::IsLeader() const { return IsLordHero(hid); }

// Set-up.

void UIChooseHeroOrDragon::FirstSetUp(PickerHost& host) {
  // The host is replaced on each call, while the handlers below are set once. That works because
  // they look up host_ when they run and do not capture it.
  host_ = &host;
  if (inited_) return;
  inited_ = true;
  leaderShipGp.onClick.Set(this, [this] { ShowAttr(leaderShipGp, "leadership"); });
  militaryGp.onClick.Set(this, [this] { ShowAttr(militaryGp, "military"); });
  skillList.SetRenderer<UIHeroSkillItem>(this, &UIChooseHeroOrDragon::RenderSkill);
  talentList.SetRenderer<UIHeroSkillItem>(
      this, [this](int, UIHeroSkillItem& item) { RenderTalent(item); });
  heroList.SetRenderer<UIMarchChooseItem>(this, &UIChooseHeroOrDragon::RenderHero);
  heroList.OnClickItem<UIMarchChooseItem>(this, &UIChooseHeroOrDragon::HeroTap);
  dragonList.SetRenderer<UIMarchChooseItem>(this, &UIChooseHeroOrDragon::RenderDragon);
  dragonList.OnClickItem<UIMarchChooseItem>(this, &UIChooseHeroOrDragon::DragonTap);
  sureButton.onClick.Set(this, &UIChooseHeroOrDragon::Sure);
  quickChooseButton.onClick.Set(this, &UIChooseHeroOrDragon::QuickChoose);
}

void UIChooseHeroOrDragon::InitWithHero(PickerHost& host, std::vector<Ptr<proto::Hero>> heroes,
                                        const HeroIds& heroIds,
                                        const std::string& constellationId) {
  typeControl.Select("hero");
  heroes_ = std::move(heroes);
  maxHeroNumber_ = TroopsCommon::MaxHeroMarchNumber();
  // The places cover the most a march can ever hold, and the list grows but does not shrink here.
  // How many of them are open now is asked separately, in FindEmptyHole.
  if (std::ssize(selectHeroIds_) < maxHeroNumber_) selectHeroIds_.resize(maxHeroNumber_, 0);
  // The ids are laid over the current choice from the first place on, and ids beyond the last
  // place are dropped. An empty `heroIds` therefore leaves the player's choice as it is, which
  // HeroSlotTap relies on.
  for (size_t i = 0; i < heroIds.size() && i < selectHeroIds_.size(); ++i) {
    selectHeroIds_[i] = heroIds[i];
  }
  // The boosts are read on the first call and kept for later ones. Ids and percents pair up by
  // position and the surplus is dropped: ids a,b,c with percents 10,20 give a 10 and b 20. A
  // percent that is not a number counts as 0.
  if (!constellationsRead_) {
    constellationsRead_ = true;
    if (const auto row = Config::ColosseumConstellationsHash().Find(constellationId)) {
      const auto ids = Split(row->Heroes, ',');
      const auto percents = Split(row->HeroBuffPercents, ',');
      for (size_t i = 0; i < ids.size() && i < percents.size(); ++i) {
        heroConstellations_[ids[i]] = ParseInt(percents[i]).value_or(0);
      }
    }
  }
  FirstSetUp(host);
  FirstInitHero = true;
  InitHeroList();
  CheckGuide4HeroExchange();
}

void UIChooseHeroOrDragon::InitWithDragon(PickerHost& host, std::vector<Ptr<proto::Dragon>> dragons,
                                          int64_t dragonId) {
  typeControl.Select("dragon");
  // A negative id means "keep the current choice"; 0 clears it.
  if (dragonId >= 0) selectDragonId_ = dragonId;
  dragons_ = std::move(dragons);
  // The icon marks that the lord's hero is among the chosen, which has no meaning on the dragon
  // page.
  sureButton.showIcon.Select("false");
  FirstSetUp(host);
  FirstInitDragon = true;
  InitDragonList();
}

// Replaces the offered heroes without touching the chosen ids, so a choice survives even if its
// hero is no longer offered.
void UIChooseHeroOrDragon::RefreshHeros(std::vector<Ptr<proto::Hero>> heroes) {
  heroes_ = std::move(heroes);
  InitHeroList();
}

void UIChooseHeroOrDragon::RefreshDragons(std::vector<Ptr<proto::Dragon>> dragons) {
  dragons_ = std::move(dragons);
  InitDragonList();
}

void UIChooseHeroOrDragon::InitHeroList() {
  if (!heroes_.empty()) {
    empty.Select("false");
    return SetSelectHeros();
  }
  heroList.SetNumItems(0);
  empty.Select("true");
  quickSelect.Select("h_false");
}

void UIChooseHeroOrDragon::InitDragonList() {
  if (!dragons_.empty()) {
    empty.Select("false");
    return SetSelectDragon();
  }
  dragonList.SetNumItems(0);
  empty.Select("true");
  quickSelect.Select("d_false");
}

// The hero page.

void UIChooseHeroOrDragon::SetSelectHeros() {
  // The rows are drawn again first, so that ViewHeroSkills below finds them and can set their
  // highlights.
  heroList.SetNumItems(heroes_.size());
  const int64_t first = selectHeroIds_.empty() ? 0 : selectHeroIds_[0];
  const auto at = std::ranges::find_if(heroes_, [first](const auto& h) { return h->id == first; });
  // The display follows the first place. If that is free or its hero is not offered, the hero
  // viewed last stays on show, and the blank state appears just when none has been viewed.
  if (first >= 1 && at != heroes_.end()) {
    heroChoose.Select("true");
    const int k = static_cast<int>(at - heroes_.begin());
    ViewHeroSkills((*at)->hid);
    heroList.ScrollToView(k);
  } else if (hid_.empty()) {
    heroChoose.Select("false");
    leadShipLabel.SetText(SignedNumber(0));
  }
  sureButton.showIcon.Select(LeaderIsSelect() ? "true" : "false");
  UpdateQuickPage();
}

void UIChooseHeroOrDragon::RenderHero(int index, UIMarchChooseItem& item) {
  const auto& hero = heroes_.at(index);
  item.InitHero(*this, hero->id);
  // The star marks heroes with a constellation boost. Without a boost table the icon is left
  // alone.
  if (!heroConstellations_.empty())
    item.heroIcon.SetShowUpStar(heroConstellations_.contains(hero->hid));
  item.SetSelected(std::ranges::find(selectHeroIds_, hero->id) != selectHeroIds_.end());
}

// Returns the first free place among those open now, or -1 if they are full. With 5 places of
// which 3 are open, {7, 8, 0, 0, 0} gives 2 and {7, 8, 9, 0, 0} gives -1.
int UIChooseHeroOrDragon::FindEmptyHole() const {
  const int usable = TroopsCommon::CurrentHeroMarchNumber();
  for (int i = 0; i < std::ssize(selectHeroIds_) && i < usable; ++i) {
    if (selectHeroIds_[i] == 0) return i;
  }
  return -1;
}

bool UIChooseHeroOrDragon::LeaderIsSelect() const {
  for (const int64_t id : selectHeroIds_) {
    if (id < 1) continue;
    if (const auto hero = Data::HeroById(id); hero && IsLordHero(hero->hid)) return true;
  }
  return false;
}

// Later heroes move up and a 0 fills the end, so the length stays: removing place 0 from {7, 8, 9}
// gives {8, 9, 0}.
void UIChooseHeroOrDragon::RemoveSlot(int slot) {
  if (slot < 0 || slot >= std::ssize(selectHeroIds_)) return;
  selectHeroIds_.erase(selectHeroIds_.begin() + slot);
  selectHeroIds_.push_back(0);
}

// Moves the lord's hero to the front by swapping it down one place at a time, which keeps the
// others in order: {7, 8, L, 9} becomes {L, 7, 8, 9}. Without the lord's hero nothing moves.
void UIChooseHeroOrDragon::AdjustLeaderIndex() {
  for (size_t i = 0; i < selectHeroIds_.size(); ++i) {
    const auto hero = Data::HeroById(selectHeroIds_[i]);
    if (!hero || !IsLordHero(hero->hid)) continue;
    for (size_t j = i; j > 0; --j) std::swap(selectHeroIds_[j], selectHeroIds_[j - 1]);
    return;
  }
}

void UIChooseHeroOrDragon::UpdateQuickPage() {
  // The button's state also decides what it does next: QuickChoose clears on "h_true" and fills on
  // "h_false".
  quickSelect.Select(FindEmptyHole() == -1 ? "h_true" : "h_false");
}

void UIChooseHeroOrDragon::AdjustSelectIdArray(int slot) {
  RemoveSlot(slot);
  SetSelectHeros();
  TempHeroReport();
}

void UIChooseHeroOrDragon::HeroTap(int index, UIMarchChooseItem& item,
                                   toolkit::EventContext& event) {
  if (UICommon::MultiTouchCheck(event)) return;
  const auto& hero = heroes_.at(index);
  // This stands before the guide's branch, so a busy hero is refused in a battle view while the
  // guide runs too.
  if (IsBattleView() && !HeroCommon::HeroIsIdle(hero->id)) {
    return Tips(MessageKey::March_chooseBusyHero, TIPSICON::ALERT);
  }
  if (const auto guide = Find<GuidePort>(); guide && guide->IsOpen()) {
    return GuideHeroTap(*hero, item);
  }
  const auto slot = std::ranges::find(selectHeroIds_, hero->id);
  if (slot != selectHeroIds_.end()) {
    // A host that keeps the leader first does not let the lord's hero be taken out by a tap.
    if (host_ && host_->KeepsLeaderFirst() && item.IsLeader()) {
      return PlainTips(LocaleText(LocaleKey::Wall_redoLeaderGarrison), TIPSICON::NORMAL);
    }
    RemoveSlot(static_cast<int>(slot - selectHeroIds_.begin()));
    item.SetSelected(false);
  } else {
    const int hole = FindEmptyHole();
    if (hole < 0) return PlainTips(LocaleText(LocaleKey::March_heroMaxCount), TIPSICON::NORMAL);
    selectHeroIds_[hole] = hero->id;
    item.SetSelected(true);
    // The hero went into the first free place, which may lie behind others, so the lord's hero has
    // to be brought forward now.
    AdjustLeaderIndex();
  }
  UpdateQuickPage();
  sureButton.showIcon.Select(LeaderIsSelect() ? "true" : "false");
  TempHeroReport();
}

// While the guide runs, a tapped hero takes the first free place, or else the last open one.
void UIChooseHeroOrDragon::GuideHeroTap(const proto::Hero& hero, const UIMarchChooseItem& item) {
  int slot = FindEmptyHole();
  // With no free place the last open one is overwritten, so the guide's tap still has an effect
  // where an ordinary tap would be refused.
  if (slot < 0) slot = TroopsCommon::CurrentHeroMarchNumber() - 1;
  if (slot < 0 || slot >= std::ssize(selectHeroIds_)) return;
  selectHeroIds_[slot] = hero.id;
  if (item.IsLeader()) AdjustLeaderIndex();
  SetSelectHeros();
  if (host_ && host_->PickerHostKind() == HostKind::ChallengeAtk) {
    host_->SetTempHeros(selectHeroIds_);
  }
}

// Once the campaign's line-up still leads with the first hero and the first summoned one is free,
// the arrow shows the player where to swap them.
void UIChooseHeroOrDragon::CheckGuide4HeroExchange() {
  const auto guide = Find<GuidePort>();
  if (!guide || guide->IsTrigDone(kExchangeBattleHeroGuide)) return;
  const auto& constants = Config::Constants();
  const auto lineUp = Inst<LocalCache>().GetHerosRecord(LocalCache::HEROS_CHALLENGE);
  const auto first = lineUp.empty() ? nullptr : Data::HeroById(lineUp.front());
  // All three must hold: the saved line-up has a known first hero, that hero is the initial one,
  // and the player owns the first summoned one.
  if (!first || first->hid != constants.InitHero || !Data::HeroByHid(constants.FirstCallHero)) {
    return;
  }
  if (!host_ || host_->PickerHostKind() != HostKind::ChallengeAtk) return;
  const auto at = std::ranges::find_if(heroes_, [&](const auto& hero) {
    return hero->hid == constants.FirstCallHero && HeroCommon::HeroIsIdle(hero->id);
  });
  if (at == heroes_.end()) return;
  const int64_t heroId = (*at)->id;
  heroList.ScrollToView(static_cast<int>(at - heroes_.begin()));
  // The arrow waits for a later call, after the scroll above. The hero's id is captured and not
  // the row, because the row that shows it is looked up then, and the guide is asked for again as
  // it may be gone.
  toolkit::Timers::CallLater({this, [this, heroId] {
                                const auto guide = Find<GuidePort>();
                                auto* view = dynamic_cast<IView*>(host_);
                                if (!guide || !view) return;
                                for (auto* row : heroList.Rows<UIMarchChooseItem>()) {
                                  if (row->heroId != heroId) continue;
                                  return guide->JustShowArrow(*view, *row, kExchangeBattleHeroGuide,
                                                              0, 0);
                                }
                              }});
}

// The dragon page.

void UIChooseHeroOrDragon::SetSelectDragon() {
  dragonList.SetNumItems(dragons_.size());
  // k is the dragon to preview. With none chosen it is the first in the list, shown but not
  // selected; a chosen dragon that is not offered leaves k at -1 and the earlier preview in place.
  int k = -1;
  if (!dragons_.empty()) {
    if (selectDragonId_ < 1) {
      k = 0;
    } else {
      const auto at = std::ranges::find_if(
          dragons_, [this](const auto& d) { return d->id == selectDragonId_; });
      if (at != dragons_.end()) k = static_cast<int>(at - dragons_.begin());
    }
  }
  if (k >= 0) {
    talentList.SetVisible(true);
    ViewDragonTalent(dragons_[k]->gid);
    dragonList.ScrollToView(k);
  } else {
    talentList.SetVisible(!did_.empty());
  }
  quickSelect.Select(selectDragonId_ > 0 ? "d_true" : "d_false");
}

void UIChooseHeroOrDragon::RenderDragon(int index, UIMarchChooseItem& item) {
  const auto& dragon = dragons_.at(index);
  item.InitDragon(*this, dragon->id);
  item.SetSelected(dragon->id == selectDragonId_);
  item.dragonIcon.highLight.SetVisible(!did_.empty() && item.did == did_);
}

void UIChooseHeroOrDragon::DragonTap(int index, UIMarchChooseItem& item,
                                     toolkit::EventContext& event) {
  if (UICommon::MultiTouchCheck(event)) return;
  const auto& dragon = dragons_.at(index);
  if (IsBattleView() && !DragonCommon::DragonIsIdle(dragon->id)) {
    return Tips(MessageKey::March_chooseBusyDragon, TIPSICON::ALERT);
  }
  // Tapping the chosen dragon again clears the choice. A new one replaces the old, and the refresh
  // redraws the rows so that the former one loses its mark.
  selectDragonId_ = item.Selected() ? 0 : dragon->id;
  quickSelect.Select(selectDragonId_ > 0 ? "d_true" : "d_false");
  dragonList.Refresh();
  TempDragonReport();
}

void UIChooseHeroOrDragon::ClearDragon() {
  selectDragonId_ = 0;
  SetSelectDragon();
}

// The host's places.

void UIChooseHeroOrDragon::BindSlots(PickerHost& host, PickerSlots slots) {
  // The host of the places is kept apart from host_, which is set when a page is first opened. A
  // tap on a place can therefore open the picker before InitWithHero or InitWithDragon has run.
  slotHost_ = &host;
  slots_ = std::move(slots);
  for (int i = 0; i < std::ssize(slots_.heroSlots); ++i) {
    // The index is captured by value, since the loop variable is gone by the time of a tap.
    slots_.heroSlots[i]->onClick.Set(this, [this, i](toolkit::EventContext& event) {
      event.StopPropagation();
      HeroSlotTap(i);
    });
  }
  if (slots_.dragonSlot) slots_.dragonSlot->onClick.Set(this, &UIChooseHeroOrDragon::DragonSlotTap);
  closeButton.onClick.Set(this, &UIChooseHeroOrDragon::Close);
}

// A tap on an open place does one of three things. With the picker closed, it opens the hero page
// on the host's choice; on the hero page, it empties a filled place; on the dragon page, it turns
// to the heroes.
void UIChooseHeroOrDragon::HeroSlotTap(int slot) {
  if (!slotHost_ || !slots_.shown || slot < 0 || slot >= std::ssize(slots_.heroSlots)) return;
  PickerHost& host = *slotHost_;
  slots_.heroSlots[slot]->HideHighLight();
  if (slot >= host.OpenHeroSlots()) {
    return PlainTips(LocaleText(LocaleKey::March_heroMaxCount), TIPSICON::NORMAL);
  }
  if (slots_.shown->Is("false")) {
    slots_.shown->Select("true");
    return InitWithHero(host, host.OfferedHeroes(), host.ChosenHeroes(),
                        host.PickerConstellation());
  }
  if (UIType() == "hero") {
    if (slots_.heroSlots[slot]->heroId >= 1) AdjustSelectIdArray(slot);
    return;
  }
  // If the heroes were already set up since the picker opened, an empty list is passed, so choices
  // not yet confirmed are kept when the player comes back from the dragon page.
  InitWithHero(host, host.OfferedHeroes(), FirstInitHero ? HeroIds{} : host.ChosenHeroes(),
               host.PickerConstellation());
}

void UIChooseHeroOrDragon::DragonSlotTap() {
  if (!slotHost_ || !slots_.shown || !slots_.dragonSlot) return;
  if (slots_.dragonControl && slots_.dragonControl->Is("lock")) return;
  PickerHost& host = *slotHost_;
  if (slots_.shown->Is("false")) {
    slots_.shown->Select("true");
    return InitWithDragon(host, host.OfferedDragons(), host.ChosenDragon());
  }
  if (UIType() == "dragon") {
    // The host's own choice stays until the player confirms.
    if (slots_.dragonSlot->dragonId >= 1) {
      ClearDragon();
      host.SetTempDragon(0);
    }
    return;
  }
  // The -1 does for the dragon what the empty list does for the heroes: it keeps the unconfirmed
  // choice when turning pages.
  InitWithDragon(host, host.OfferedDragons(), FirstInitDragon ? -1 : host.ChosenDragon());
}

void UIChooseHeroOrDragon::Close() {
  if (slots_.shown) slots_.shown->Select("false");
  // With both flags down, the next visit to either page starts from the host's choice again and
  // not from the one left here.
  FirstInitHero = false;
  FirstInitDragon = false;
  if (slotHost_) slotHost_->ShowChoice();
}

// The buttons.

void UIChooseHeroOrDragon::QuickChoose() {
  if (!host_) return;
  if (typeControl.Is("hero")) {
    const bool keepLeader = host_->KeepsLeaderFirst();
    // The first place is kept for the lord's hero only while it stands there: with the lord's hero
    // away, the heroes fill the places from the first.
    const auto inFirst = selectHeroIds_.empty() ? nullptr : Data::HeroById(selectHeroIds_.front());
    const int first = keepLeader && inFirst && IsLordHero(inFirst->hid) ? 1 : 0;
    const int usable = TroopsCommon::CurrentHeroMarchNumber();
    if (quickSelect.Is("h_true")) {
      // Clearing spares the lord's hero in the first place when the host keeps it there, because
      // `first` is then 1.
      for (int i = first; i < std::ssize(selectHeroIds_); ++i) selectHeroIds_[i] = 0;
    } else {
      // Fills the open places in the order of the list. On a battle host that keeps the leader
      // first, with L in front, 3 open places and the list L, a, b (busy), c, d, the result is L,
      // a, c: L and b are skipped, and the loop ends before d.
      int slot = first;
      for (const auto& hero : heroes_) {
        if (slot >= usable || slot >= std::ssize(selectHeroIds_)) break;
        if (keepLeader && IsLordHero(hero->hid)) continue;
        // Battle hosts send only heroes that are free, each once.
        if (host_->IsBattleHost() && !HeroCommon::HeroIsIdle(hero->id)) continue;
        if (std::ranges::find(selectHeroIds_.begin(), selectHeroIds_.begin() + slot, hero->id) !=
            selectHeroIds_.begin() + slot) {
          continue;
        }
        selectHeroIds_[slot++] = hero->id;
      }
      // In the list's order: a hunt or a gathering ranks the lord's hero by its skill there.
      for (int i = slot; i < std::ssize(selectHeroIds_); ++i) selectHeroIds_[i] = 0;
    }
    SetSelectHeros();
    return TempHeroReport();
  }
  if (quickSelect.Is("d_true")) {
    selectDragonId_ = 0;
  } else {
    selectDragonId_ = 0;
    // The first dragon in the list that may go is taken. If none is free for a battle host, the
    // choice stays at 0.
    for (const auto& dragon : dragons_) {
      if (host_->IsBattleHost() && !DragonCommon::DragonIsIdle(dragon->id)) continue;
      selectDragonId_ = dragon->id;
      break;
    }
  }
  SetSelectDragon();
  TempDragonReport();
}

void UIChooseHeroOrDragon::Sure() {
  if (!host_) return;
  PickerHost* host = host_;
  // The choices are copied before the host is called, so that whatever ChangeHero does to the
  // picker cannot alter the dragon passed on afterwards.
  const HeroIds heroes = selectHeroIds_;
  const int64_t dragon = selectDragonId_;
  if (slots_.shown) slots_.shown->Select("false");
  if (!heroes.empty()) {
    FirstInitHero = false;
    host->PlaySoldierEffect();
    host->ChangeHero(heroes);
  }
  // 0 is passed on as well, since it tells the host that no dragon goes; a negative id is not
  // reported.
  if (dragon >= 0) {
    FirstInitDragon = false;
    host->ChangeDragon(dragon);
  }
}

void UIChooseHeroOrDragon::TempHeroReport() {
  if (host_) host_->SetTempHeros(selectHeroIds_);
}

void UIChooseHeroOrDragon::TempDragonReport() {
  if (host_) host_->SetTempDragon(selectDragonId_);
}

// What is shown of a hero or a dragon.

void UIChooseHeroOrDragon::ViewHeroSkills(const std::string& heroConfigId) {
  hid_ = heroConfigId;
  heroChoose.Select("true");
  // The boost has to be set before the skill list is filled, because RenderSkill reads hid_,
  // heroSkillIdList_ and addPercent_.
  const auto found = heroConstellations_.find(hid_);
  addPercent_ = found == heroConstellations_.end() ? 0 : found->second;
  for (auto* item : heroList.Rows<UIMarchChooseItem>()) {
    item->heroIcon.highLight.SetVisible(item->hid == hid_);
  }
  const auto attributes = HeroCommon::HeroTotalAttrParams(hid_);
  // The constellation boost raises leadership but not the military value: 200 with a boost of 15
  // percent is shown as 230.
  leadShipLabel.SetText(
      SignedNumber(static_cast<float>(attributes.leadership * (1 + addPercent_ / 100.0))));
  soldierTraitNumTxt.SetText(SignedNumber(attributes.military));
  heroSkillIdList_ = Config::Indexes().heroSkillsDict[hid_];
  skillList.SetNumItems(heroSkillIdList_.size());
  if (!heroSkillIdList_.empty()) skillList.ScrollToView(0);
}

void UIChooseHeroOrDragon::RenderSkill(int index, UIHeroSkillItem& item) {
  const std::string& skillId = heroSkillIdList_.at(index);
  item.skillIcon.InitWithSid(skillId);
  item.skillIcon.SetAttrShow(false);
  const auto hero = Data::HeroByHid(hid_);
  // The skill at position i opens at star i + 1, so a hero with 2 stars has the first two open and
  // the third locked. For a hero the player does not own they are all locked.
  item.skillIcon.SetLock(!hero || hero->star < index + 1);
  const auto skill = Config::SkillHash().Find(skillId);
  if (!skill) return;
  item.skillName.SetText(skill->Name);
  const float effect =
      static_cast<float>(HeroCommon::HeroSkillEffect(hid_, skillId) * (1 + addPercent_ / 100.0));
  if (const auto text = HeroCommon::SkillText(skillId, effect)) item.descLabel.SetText(*text);
}

void UIChooseHeroOrDragon::ViewDragonTalent(const std::string& dragonConfigId) {
  did_ = dragonConfigId;
  for (auto* item : dragonList.Rows<UIMarchChooseItem>()) {
    item->dragonIcon.highLight.SetVisible(item->did == did_);
  }
  // A dragon has one talent, so the list holds a single row, and RenderTalent takes no index but
  // reads did_, which must be set first.
  talentList.SetNumItems(1);
}

void UIChooseHeroOrDragon::RenderTalent(UIHeroSkillItem& item) {
  const auto row = Config::DragonHash().Find(did_);
  if (!row) return;
  item.skillIcon.InitWithDragonTalent(row->Talent);
  item.skillIcon.SetAttrShow(false);
  const auto talent = Config::DragonTalentHash().Find(row->Talent);
  if (!talent) return;
  item.skillName.SetText(talent->Name);
  const auto dragon = Data::DragonByDid(did_);
  // A dragon the player does not own is shown as at level 1. The upgrade rows are looked up by
  // level - 1, so level 1 reads key 0 and level 5 reads key 4.
  const int level = dragon ? std::max(1, dragon->level) : 1;
  const auto upgrade = Config::DragonUpgradeHashList()[did_].Find(level - 1);
  // Without an upgrade row there are no numbers to put in, so the description is shown as it is
  // written.
  if (!upgrade) return item.descLabel.SetText(talent->Description);
  item.descLabel.SetText(
      Format(talent->Description, ToText(upgrade->TalentEffectValue, "###,##0.#"),
             upgrade->TalentCastInterval * Config::Constants().BattleOneRoundTime));
}

// `kind` serves both as the pop-up's kind and as the name of the attribute to read, so it must be
// a name that GetFloat knows. Nothing opens until a hero has been viewed.
void UIChooseHeroOrDragon::ShowAttr(toolkit::Widget& target, const std::string& kind) {
  if (hid_.empty()) return;
  const auto attributes = HeroCommon::HeroTotalAttrParams(hid_);
  auto& pop = toolkit::Create<hero::UIHeroAttrPop>(this);
  pop.Init(kind, attributes.GetFloat(kind));
  PopupV(pop, target);
}

}  // namespace torvane::military
