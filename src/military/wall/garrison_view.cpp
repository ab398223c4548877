/*
 * Shows who defends the city and lets the player change the heroes. GarrisonInfoView gathers the
 * stationed heroes and the dragon in the military position, and a tap on an open slot hands its
 * heroes to SetGarrisonHeroView. That view passes itself to the chooser in chooseCom; SetTempHeros
 * draws a choice, while ChangeHero also stores and sends it. Both views draw through
 * ShowGarrisonHeroes, and in both the slots from currHeroMarchNumber_ on are locked.
 */
#include "military/wall/garrison_view.h"

#include <algorithm>

#include "config/tables/dragons.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "dragon/require_item.h"
#include "military/march_view.h"
#include "military/param_keys.h"
#include "proto/hero_records.h"
#include "proto/user_records.h"
#include "rules/dragon_common.h"
#include "rules/hero_common.h"
#include "rules/role_common.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::military {
namespace {

bool IsLeader(const proto::Hero& hero) { return hero.hid == Data::UserRole()->leader; }

// The slot's state: the leader's capture or death first, then being away with a march.
std::string_view StateOf(const proto::Hero& hero) {
  if (IsLeader(hero)) {
    switch (RoleCommon::GetLeaderFate(*Data::UserRole())) {
      case RoleCommon::LeaderFate::Captured:
        return "captured";
      case RoleCommon::LeaderFate::Killed:
        return "died";
      case RoleCommon::LeaderFate::Free:
        break;
    }
  }
  // A leader who is free but marching ends here, so he shows as "expedition" and not as "leader".
  if (hero.state == proto::Hero::HeroState::STATE_EXPEDITION) return "expedition";
  return IsLeader(hero) ? "leader" : "none";
}

}  // namespace

// Ids go to slots by position, and a missing, zero or unknown id makes an empty slot. With one
// known hero and openSlots at 2, the first slot shows the hero, the second invites a choice and
// the third shows the lock.
void ShowGarrisonHeroes(const std::vector<UIHeroAloneNameItem*>& slots,
                        const std::vector<int64_t>& heroIds, int openSlots) {
  for (size_t i = 0; i < slots.size(); ++i) {
    UIHeroAloneNameItem& slot = *slots[i];
    const int64_t id = i < heroIds.size() ? heroIds[i] : 0;
    const auto hero = id > 0 ? Data::HeroById(id) : nullptr;
    if (!hero) {
      slot.InitEmpty(true);
      slot.selectTip.SetVisible(static_cast<int>(i) < openSlots);
      slot.lockTip.SetVisible(static_cast<int>(i) >= openSlots);
      // A slot is drawn again and again, so the grey of an absent hero must be taken off once the
      // slot is empty.
      slot.AloneItem().SetGrayed(false);
      continue;
    }
    slot.InitWithId(hero->id, "", true);
    slot.SetHeroAttrShow(true);
    slot.SetTitleVisible(false);
    // The marks of an empty place go with it.
    slot.selectTip.SetVisible(false);
    slot.lockTip.SetVisible(false);
    const std::string_view state = StateOf(*hero);
    slot.AloneItem().SetHState(state);
    // Grey stands for a hero who cannot defend now: captured, dead or away.
    slot.AloneItem().SetGrayed(state != "none" && state != "leader");
  }
}

std::vector<UIHeroAloneNameItem*> GarrisonInfoView::Slots() const {
  return {&UI->heroItem1, &UI->heroItem2, &UI->heroItem3};
}

void GarrisonInfoView::SetData() {
  currHeroMarchNumber_ = TroopsCommon::CurrentHeroMarchNumber();
  heros_.clear();
  for (const auto& hero : Data::Heros()) {
    // Stops at the number of open slots, so that no hero lands on a locked one.
    if (std::ssize(heros_) >= currHeroMarchNumber_) break;
    if (hero->station) heros_.push_back(hero);
  }
  // The leader moves to the front; being stable, the sort leaves the others in the order of the
  // player's data.
  std::ranges::stable_sort(
      heros_, [](const auto& a, const auto& b) { return IsLeader(*a) && !IsLeader(*b); });
  std::vector<int64_t> ids;
  for (const auto& hero : heros_) ids.push_back(hero->id);
  ShowGarrisonHeroes(Slots(), ids, currHeroMarchNumber_);

  const auto dragon =
      DragonCommon::DragonByPosition(proto::Dragon::DragonPosition::POSITION_MILITARY);
  UI->dragonState.Select(dragon ? "owned" : "none");
  // Leaves before the talent icon, which needs a dragon's config row.
  if (!dragon) return UI->dragonIcon.InitEmpty(true);
  UI->dragonIcon.InitWithId(dragon->id, true);
  UI->dragonIcon.SetTitleBgVisible(false);
  const bool away = dragon->state == proto::Dragon::DragonState::STATE_EXPEDITION;
  UI->dragonIcon.AloneItem().SetGrayed(away);
  UI->dragonTalentIcon.InitWithDragonTalent(Config::DragonHash()[dragon->gid]->Talent);
}

void GarrisonInfoView::Handle() {
  for (UIHeroAloneNameItem* slot : Slots()) {
    slot->onClick.Set(this, [this, slot] {
      slot->HideHighLight();
      const auto slots = Slots();
      // The position in the row decides whether the slot is open: with 2 open slots, index 2 is
      // the third slot and gives only the tip.
      const auto index = std::ranges::find(slots, slot) - slots.begin();
      if (index >= currHeroMarchNumber_) {
        return PlainTips(LocaleText(LocaleKey::March_heroMaxCount), TIPSICON::NORMAL);
      }
      OpenFull(ViewId::SetGarrisonHeroView,
               {{kGarrisonHeros, std::vector<Ptr<proto::Hero>>(heros_.begin(), heros_.end())}});
    });
  }
  UI->dragonTalentIcon.onClick.Set(this, &GarrisonInfoView::TapDragonTalent);
}

void GarrisonInfoView::TapDragonTalent() {
  // Looked up at the tap and not kept from SetData, as the position may have been emptied since.
  const auto dragon =
      DragonCommon::DragonByPosition(proto::Dragon::DragonPosition::POSITION_MILITARY);
  if (!dragon) return;
  MusicUtils::PlayDefaultSound();
  auto& pop = toolkit::Create<dragon::UITalentPopup>(this);
  pop.Init(Config::DragonHash()[dragon->gid]->Talent, dragon->id);
  Popup(pop, UI->dragonTalentIcon);
}

std::vector<DataType> GarrisonInfoView::DataInterests() const {
  using enum DataType;
  return {HEROS, DRAGONS, USER_ROLE};
}

// The choice of the garrison.

std::vector<UIHeroAloneNameItem*> SetGarrisonHeroView::Slots() const {
  return {&UI->heroItem1, &UI->heroItem2, &UI->heroItem3};
}

void SetGarrisonHeroView::BuildHeroList() {
  // Sorted as a copy, so the order of the shared data stays as it is. Idle heroes come first, and
  // within each group the transport task's march order decides.
  freeHeroList_.assign(Data::Heros().begin(), Data::Heros().end());
  std::ranges::stable_sort(freeHeroList_, [](const auto& a, const auto& b) {
    const bool idleA = HeroCommon::HeroIsIdle(a->id), idleB = HeroCommon::HeroIsIdle(b->id);
    if (idleA != idleB) return idleA;
    return TroopsCommon::MarchHeroCompare(TroopsCommon::Task::TASK_TRANSPORT, a, b);
  });
}

void SetGarrisonHeroView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::vector<Ptr<proto::Hero>> garrison = Read(kGarrisonHeros, {});
  };
  const auto args = ReadArgs<Args>();
  maxHeroNumber_ = TroopsCommon::MaxHeroMarchNumber();
  currHeroMarchNumber_ = TroopsCommon::CurrentHeroMarchNumber();
  // One entry for each possible slot, with 0 for an empty one. With a maximum of 3, a garrison of
  // two heroes gives their ids followed by 0.
  heroIds_.assign(maxHeroNumber_, 0);
  for (size_t i = 0; i < args.garrison.size() && static_cast<int>(i) < maxHeroNumber_; ++i) {
    heroIds_[i] = args.garrison[i]->id;
  }
  UI->chooseCom.closeButton.SetVisible(false);
  BuildHeroList();
  // Needs the sorted list and the filled ids, so it follows both.
  UI->chooseCom.InitWithHero(*this, freeHeroList_, heroIds_);
  ShowGarrisonHeroes(Slots(), heroIds_, currHeroMarchNumber_);
}

void SetGarrisonHeroView::Handle() {
  SoftenTitleStrokes(nullptr, UI->chooseCom.sureButton);
  const auto slots = Slots();
  for (int i = 0; i < std::ssize(slots); ++i) {
    // The index is captured by value, as the loop variable is gone by the time of a tap.
    slots[i]->onClick.Set(this, [this, i] { SlotTap(i); });
  }
}

void SetGarrisonHeroView::SlotTap(int slot) {
  Slots()[slot]->HideHighLight();
  if (slot >= currHeroMarchNumber_) {
    return PlainTips(LocaleText(LocaleKey::March_heroMaxCount), TIPSICON::NORMAL);
  }
  // Reads the chooser's present selection, because heroIds_ holds only what was stationed on
  // opening or last sent.
  const auto& shown = UI->chooseCom.SelectHeroIds();
  const int64_t id = slot < std::ssize(shown) ? shown[slot] : 0;
  if (id < 1) return;
  // A stationed leader is not changed by tapping his slot; the player gets a tip instead.
  if (const auto hero = Data::HeroById(id); hero && IsLeader(*hero)) {
    return PlainTips(LocaleText(LocaleKey::Wall_redoLeaderGarrison), TIPSICON::NORMAL);
  }
  UI->chooseCom.AdjustSelectIdArray(slot);
}

// Draws a choice still in progress; heroIds_ stays untouched and nothing is sent.
void SetGarrisonHeroView::SetTempHeros(const HeroIds& heroIds) {
  ShowGarrisonHeroes(Slots(), heroIds, currHeroMarchNumber_);
}

void SetGarrisonHeroView::ChangeHero(const HeroIds& heroIds) {
  // Brings the choice to the fixed length: with a maximum of 3, {5, 8} becomes {5, 8, 0}, and ids
  // past the maximum are dropped. The zeros also clear the slots of heroes no longer chosen.
  for (int i = 0; i < maxHeroNumber_; ++i) heroIds_[i] = i < std::ssize(heroIds) ? heroIds[i] : 0;
  SendCommand(CommandType::SET_STATION_HERO,
              {{kStationHeroIds, HeroCommon::HeroIdBatchs(heroIds_)}});
  // Drawn from the ids just stored, without waiting for an answer to the command.
  ShowGarrisonHeroes(Slots(), heroIds_, currHeroMarchNumber_);
}

void SetGarrisonHeroView::HandleDataChange(DataType type) {
  // Only heroes feed the list. The refresh hands the chooser the newly sorted heroes and leaves
  // heroIds_ alone.
  if (type != DataType::HEROS) return;
  RegisterDataHandler({this, [this] {
                         BuildHeroList();
                         UI->chooseCom.RefreshHeros(freeHeroList_);
                       }});
}

}  // namespace torvane::military
