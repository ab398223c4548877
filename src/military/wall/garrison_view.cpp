#include "military/wall/garrison_view.h"

#include <algorithm>

#include "config/tables/dragons.h"
#include "data/data.h"
#include "proto/hero_records.h"
#include "proto/user_records.h"
#include "rules/dragon_common.h"
#include "rules/troops_common.h"

namespace torvane::military {
namespace {

using Leader = proto::UserRole::LeaderState;

bool IsLeader(const proto::Hero& hero) { return hero.hid == Data::UserRole()->leader; }

// The slot's state: the leader's capture or death first, then being away with a march.
std::string_view StateOf(const proto::Hero& hero) {
  if (IsLeader(hero)) {
    switch (Data::UserRole()->leaderState) {
      case Leader::LEADER_STATE_ESCAPE_WAIT:
      case Leader::LEADER_STATE_KILL_WAIT:
      case Leader::LEADER_STATE_COULD_KILL:
      case Leader::LEADER_STATE_POISONING:
        return "captured";
      case Leader::LEADER_STATE_KILLED:
        return "died";
      default:
        break;
    }
  }
  if (hero.state == proto::Hero::HeroState::STATE_EXPEDITION) return "expedition";
  return IsLeader(hero) ? "leader" : "none";
}

}  // namespace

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
      slot.AloneItem().SetGrayed(false);
      continue;
    }
    slot.InitWithId(hero->id, "", true);
    slot.SetHeroAttrShow(true);
    slot.SetTitleVisible(false);
    const std::string_view state = StateOf(*hero);
    slot.AloneItem().SetHState(state);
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
    if (std::ssize(heros_) >= currHeroMarchNumber_) break;
    if (hero->station) heros_.push_back(hero);
  }
  std::ranges::stable_sort(
      heros_, [](const auto& a, const auto& b) { return IsLeader(*a) && !IsLeader(*b); });
  std::vector<int64_t> ids;
  for (const auto& hero : heros_) ids.push_back(hero->id);
  ShowGarrisonHeroes(Slots(), ids, currHeroMarchNumber_);

  const auto dragon =
      DragonCommon::DragonByPosition(proto::Dragon::DragonPosition::POSITION_MILITARY);
  UI->dragonState.Select(dragon ? "owned" : "none");
  if (!dragon) return UI->dragonIcon.InitEmpty(true);
  UI->dragonIcon.InitWithId(dragon->id, true);
  UI->dragonIcon.SetTitleBgVisible(false);
  const bool away = dragon->state == proto::Dragon::DragonState::STATE_EXPEDITION;
  UI->dragonIcon.AloneItem().SetGrayed(away);
  UI->dragonTalentIcon.InitWithDragonTalent(Config::DragonHash()[dragon->gid]->Talent);
}

void GarrisonInfoView::Handle() {
  for (UIHeroAloneNameItem* slot : Slots()) {
    slot->onClick.Set(this, [] {
      // TODO(military): open SetGarrisonHeroView with "garrisonHeros", once the hero and dragon
      // picker is built.
    });
  }
}

std::vector<DataType> GarrisonInfoView::DataInterests() const {
  using enum DataType;
  return {HEROS, DRAGONS, USER_ROLE};
}

}  // namespace torvane::military
