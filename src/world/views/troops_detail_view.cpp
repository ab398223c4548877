/*
 * Shows the heroes, dragon and soldiers of one troop. BeforeData picks a single source from the
 * parameters and copies it into the fields, and SetData draws from those fields alone.
 * ownerUnknown_ decides which fields count: full hero and dragon records for another player's
 * troop, or record ids for the player's own.
 */
#include "world/views/troops_detail_view.h"

#include <algorithm>

#include "core/game_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "proto/military_records.h"
#include "rules/hero_common.h"
#include "rules/qualities.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "world/param_keys.h"

namespace torvane::world {
namespace {

using State = proto::Troops::TroopState;

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  int64_t troopsId = Read(kTroopsId, 0);
  int32_t targetXy = Read(kTargetXy, 0);
  bool ownerUnkown = Read(kOwnerUnkown, false);
  std::vector<Ptr<proto::BHero>> heros = Read(kTroopHeros, {});
  Ptr<proto::BDragon> dragon = Read(kTroopDragon, nullptr);
  std::string heroId = Read(kTroopHeroIds, "");
  int64_t dragonId = Read(kTroopDragonId, 0);
  std::string soldiers = Read(kTroopSoldiers, "");
  // What the tile menu hands every view it opens; a troop's detail needs no kingdom.
  std::string kingdom = Read(kKingdom, "");
};

}  // namespace

std::map<std::string, int> TroopsDetailView::SoldierCounts(std::string_view soldiers, int& total) {
  std::map<std::string, int> counts;
  total = 0;
  for (const auto& [sid, count] : TroopsCommon::ParseSoldiers(soldiers)) {
    counts[sid] = count;
    total += count;
  }
  return counts;
}

void TroopsDetailView::FromTroop(const proto::Troops& troop) {
  heroIds_ = HeroCommon::HeroIdBatchs(troop.heroId);
  dragonId_ = troop.dragonId;
  soldiers_ = troop.soldiers;
}

void TroopsDetailView::BeforeData() {
  const auto args = ReadArgs<Args>();
  // The sources exclude one another: an id or a location that matches no troop leaves the view
  // empty and does not fall through to the parameters below.
  if (args.troopsId >= 1) {
    if (const auto troop = Data::TroopsById(args.troopsId)) FromTroop(*troop);
    return;
  }
  if (args.targetXy > 0) {
    for (const auto& troop : Data::Troopss()) {
      // Takes the first troop that stays at the location; one still marching there does not count.
      if (troop->state == State::STATE_STAY && troop->targetXy == args.targetXy) {
        FromTroop(*troop);
        break;
      }
    }
    return;
  }
  ownerUnknown_ = args.ownerUnkown;
  if (ownerUnknown_) {
    heros_ = args.heros;
    dragon_ = args.dragon;
  } else {
    heroIds_ = HeroCommon::HeroIdBatchs(args.heroId);
    dragonId_ = args.dragonId;
  }
  soldiers_ = args.soldiers;
}

void TroopsDetailView::SetData() {
  ShowHeroes();
  int total = 0;
  // Filled before the list is shown, because the row renderer below looks its counts up here.
  counts_ = SoldierCounts(soldiers_, total);
  UI->sumTroopsLabel.SetText(GameUtils::FormatThousandNumber(total));
  sids_.clear();
  for (const auto& [sid, count] : counts_) sids_.push_back(sid);
  // The ids come out of the map in their own order, and the stable sort keeps that order among ids
  // that compare equal.
  std::ranges::stable_sort(sids_, CustomSidCompare);
  UI->soldierList.Show<UITroopsSoldierItem>(
      this, sids_, [this](UITroopsSoldierItem& line, const std::string& sid) {
        line.InitWithSoldier(sid, counts_[sid], 0);
      });
}

// Fills the three hero slots and the dragon's; heroes beyond the third are not drawn, and slots
// left over show their empty text.
void TroopsDetailView::ShowHeroes() {
  UIHeroAloneNameItem* slots[] = {&UI->heroItem1, &UI->heroItem2, &UI->heroItem3};
  for (size_t i = 0; i < std::size(slots); ++i) {
    auto& slot = *slots[i];
    slot.SetTouchable(false);
    if (ownerUnknown_ && i < heros_.size()) {
      const auto& hero = *heros_[i];
      slot.InitWithHeroInfo(hero.hid, UICommon::QualityString(static_cast<int>(hero.quality)),
                            hero.level, hero.star, true);
      slot.SetHeroAttrShow(true);
      slot.SetTitleBgVisible(false);
      slot.AloneItem().SetHState(hero.isLeader ? "leader" : "none");
    } else if (!ownerUnknown_ && i < heroIds_.size() && heroIds_[i] > 0) {
      slot.InitWithId(heroIds_[i], "", true);
      slot.SetHeroAttrShow(true);
      slot.SetTitleBgVisible(false);
    } else {
      slot.InitEmpty(true);
      slot.noHeroTxt.SetVisible(true);
    }
  }
  auto& dragon = UI->dragonItem;
  dragon.SetTouchable(false);
  // Tests the record or the id according to ownerUnknown_, as for the heroes, so a troop without a
  // dragon ends in the empty slot.
  if (ownerUnknown_ && dragon_) {
    dragon.InitWithDragonInfo(dragon_->gid, dragon_->level, true);
    dragon.SetTitleBgVisible(false);
  } else if (!ownerUnknown_ && dragonId_ > 0) {
    dragon.InitWithId(dragonId_, true);
    dragon.SetTitleBgVisible(false);
  } else {
    dragon.InitEmpty(true);
    dragon.noDragonTxt.SetVisible(true);
  }
}

}  // namespace torvane::world
