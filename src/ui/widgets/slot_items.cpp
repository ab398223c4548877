/*
 * Fills reusable slots for heroes, dragons and soldiers from the player's records, from lists of
 * free records, or from config ids alone. In the single slots, the Init methods resolve an id to a
 * record, choose the page and size through Show, then fill the icon and name; an id without a
 * record leads to InitEmpty. The post items share one base Show, which returns the record so that
 * the small item can add its own state. As slots are reused, a fill also has to reset what the
 * last one left.
 */
#include "ui/widgets/slot_items.h"

#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/soldiers.h"
#include "data/data.h"
#include "ui/ui_uitls.h"

namespace torvane {
namespace {

// The player's own record, or for a negative id one of the free ones.
template <class Record>
Ptr<Record> OwnOrFree(Ptr<Record> own, int64_t id, const std::vector<Ptr<Record>>& free) {
  // A free record is looked for only when the player has none and the id is negative: -3 finds the
  // free record whose id is -3, while an unknown 3 gives null. Null entries in the list are
  // skipped.
  if (own || id >= 0) return own;
  const auto found =
      std::ranges::find_if(free, [id](const auto& record) { return record && record->id == id; });
  return found == free.end() ? nullptr : *found;
}

bool LeadsTheLord(const proto::Hero& hero) { return hero.hid == Data::UserRole()->leader; }

bool IsAway(const proto::Hero& hero) {
  return hero.state == proto::Hero::HeroState::STATE_EXPEDITION;
}

}  // namespace

void AloneSlot::Show(std::string_view typePage, bool small) {
  type.Select(typePage);
  sizeControl.Select(small ? "small" : "large");
}

void AloneSlot::SetTitleVisible(bool visible) {
  title.SetVisible(visible);
  nameBack.SetVisible(visible);
}

void UIHeroAloneNameItem::OnConstruct() {
  // The highlight follows the button's page: shown on "down", hidden again on a change to another
  // page.
  toolkit::Controller& button = GetController("button");
  button.onChanged.Add(this,
                       [this, &button] { AloneItem().highLight.SetVisible(button.Is("down")); });
}

// The common start of the hero fills. It clears the leader and expedition flags, so ShowRecord
// must set them after this call. The config id has to be in the hero table, since the name is read
// from its row.
void UIHeroAloneNameItem::ShowHero(int64_t id, std::string_view configId, bool small) {
  Show("hero", small);
  heroId = id;
  hid = configId;
  IsLeader = IsExpedition = false;
  SetText(Config::HeroHash()[hid]->Name);
  SetHeroAttrShow(false);
}

void UIHeroAloneNameItem::ShowRecord(const proto::Hero& hero, std::string_view quality,
                                     bool small) {
  ShowHero(hero.id, hero.hid, small);
  AloneItem().InitWithHero(hero, quality);
  IsLeader = LeadsTheLord(hero);
  IsExpedition = IsAway(hero);
}

void UIHeroAloneNameItem::InitWithId(int64_t id, std::string_view quality, bool small) {
  // With no free heroes to search, a negative id that matches no record of the player's ends in
  // the empty slot.
  InitWithExId(id, {}, quality, small);
}

void UIHeroAloneNameItem::InitWithExId(int64_t id, const std::vector<Ptr<proto::Hero>>& freeHeroes,
                                       std::string_view quality, bool small) {
  const auto hero = OwnOrFree(Data::HeroById(id), id, freeHeroes);
  // An id of no record shows the empty slot: a reused slot would otherwise go on showing the hero
  // of the slot before it.
  hero ? ShowRecord(*hero, quality, small) : InitEmpty(small);
}

void UIHeroAloneNameItem::InitWithHeroInfo(std::string_view configId, std::string_view quality,
                                           int level, int star, bool small) {
  // An id of 0 marks a hero built from config, which has no record of the player's behind it.
  ShowHero(0, configId, small);
  AloneItem().InitWithDesignedHero(hid, level, star, quality);
}

void UIHeroAloneNameItem::InitWithHeroInfo(std::string_view configId, bool small) {
  ShowHero(0, configId, small);
  AloneItem().InitWithHid(hid);
}

void UIHeroAloneNameItem::InitEmpty(bool small) {
  Show("none", small);
  heroId = 0;
}

void UIDragonAloneItem::InitWithId(int64_t id, bool small) { InitWithExId(id, {}, small); }

void UIDragonAloneItem::InitWithExId(int64_t id, const std::vector<Ptr<proto::Dragon>>& freeDragons,
                                     bool small) {
  const auto dragon = OwnOrFree(Data::DragonById(id), id, freeDragons);
  if (!dragon) return InitEmpty(small);
  InitWithDragonInfo(dragon->gid, dragon->level, small);
  // Set last, because InitWithDragonInfo puts dragonId back to 0.
  dragonId = id;
}

void UIDragonAloneItem::InitWithDragonInfo(std::string_view configId, int level, bool small) {
  gid = configId;
  // Tested before the table is read, so an empty id gives an empty slot and no lookup.
  if (gid.empty()) return InitEmpty(small);
  Show("dragon", small);
  dragonId = 0;
  AloneItem().InitWithDesignedDragon(gid, level);
  SetText(Config::DragonHash()[gid]->Name);
}

void UIDragonAloneItem::InitEmpty(bool small) {
  Show("none", small);
  dragonId = 0;
}

// heroId is kept even when no record is found; the null result tells the caller to stop. The
// post's position serves as the page index of `officer`, which is left alone for a hero without a
// post.
Ptr<proto::Hero> HeroPostItem::Show(int64_t id, UIHeroIcon& portrait) {
  heroId = id;
  const auto hero = Data::HeroById(id);
  if (!hero) return nullptr;
  portrait.InitWithHero(*hero);
  SetText(Config::HeroHash()[hero->hid]->Name);
  const auto post = Data::CityOfficerByHero(id);
  postFlag.Select(post ? "officer" : "normal");
  if (post) officer.SelectIndex(static_cast<int>(post->position));
  return hero;
}

void UIHeroLargeItem::InitWithId(int64_t id) { Show(id, icon); }

void UIHeroSmallItem::OnConstruct() {
  toolkit::Controller& button = GetController("button");
  button.onChanged.Add(this, [this, &button] { heroIcon.highLight.SetVisible(button.Is("down")); });
}

void UIHeroSmallItem::InitWithId(int64_t id) {
  const auto hero = Show(id, heroIcon);
  if (!hero) return;
  hid = hero->hid;
  // Being away outranks leading: the lord's leader on an expedition gets "expedition".
  heroIcon.SetHState(IsAway(*hero) ? "expedition" : LeadsTheLord(*hero) ? "leader" : "none");
  SetRecommend(false);
}

void UIHeroSmallItem::SetHeroSelected(bool selected) {
  heroIcon.SetMaskShow(selected);
  selectedFlag.SetVisible(selected);
}

void UITroopsSoldierItem::InitWithSoldier(std::string_view sid, int number, float startX) {
  soldierIcon.InitWithSid(sid);
  soldierName.SetText(Config::SoldierHash()[sid]->Name);
  UIUitls::Set(soldierCount, number);
  // A negative start counts as no indent: 30 gives a width of 30, and -5 gives 0.
  indent.SetWidth(std::max(startX, 0.f));
}

}  // namespace torvane
