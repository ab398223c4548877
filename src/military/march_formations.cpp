/*
 * Shows the player's saved formations on the march screen and applies the one that is clicked.
 * SetFormationListData copies the savers into formations_, and each row gets its saver by index.
 * ClickFormationHandle turns a saver into heroes, dragon and soldiers, in that order, because the
 * heroes shown set the troop limit that the soldiers are then fitted to. A click on an unset
 * formation offers to go to the city instead.
 */
#include "military/march_view.h"

#include <algorithm>
#include <cmath>

#include "config/tables/buildings.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "data/ui_context.h"
#include "dragon/require_item.h"
#include "military/hero_buff_popup.h"
#include "military/param_keys.h"
#include "proto/rally.h"
#include "rules/building_common.h"
#include "rules/dragon_common.h"
#include "rules/hero_common.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/ports/city_scene.h"
#include "ui/scene_switch.h"
#include "ui/ui_manager.h"

namespace torvane::military {
void UIFormationItem::Init(Ptr<proto::BattalionSaver> saver, int index) {
  battalionSaver = std::move(saver);
  formationName.SetText(std::to_string(index + 1));
  // A saver without soldiers counts as unset, even if it names heroes or a dragon.
  seted_ = battalionSaver && !battalionSaver->soldiers.empty();
}

void MarchView::SetFormationListData() {
  formations_.assign(Data::BattalionSavers().begin(), Data::BattalionSavers().end());
  UI->formationHave.Select(formations_.empty() ? "false" : "true");
  if (formations_.empty()) return UI->formationList.SetNumItems(0);
  UI->formationList.SetRenderer<UIFormationItem>(
      this, [this](int index, UIFormationItem& item) { item.Init(formations_.at(index), index); });
  UI->formationList.SetNumItems(formations_.size());
}

void MarchView::ClickFormationHandle(const Ptr<proto::BattalionSaver>& saver, bool seted) {
  if (!saver) return;
  if (!seted) {
    Confirm(MessageKey::March_toSetFormation,
            {this, [] {
               UICommon::GoSceneCallBack(
                   {RunOwner(),
                    [] {
                      const auto city = Find<CityScene>();
                      if (!city) return;
                      const auto& massId = Config::BuildingIds().MassId;
                      if (const auto mass = BuildingCommon::GetMaxLevelBuilding(massId)) {
                        Inst<LocalCache>().UIContextParams =
                            Params{{kContextType, ContextType::FORMATION_SET}};
                        city->GotoBuild(mass->level, massId, mass->id, 0);
                      } else {
                        city->GotoBuild(0, massId, 0, 0);
                      }
                    }},
                   SceneType::CITY);
             }});
    return;
  }
  // Two digits of the value are switches: a tens digit of 1 fills empty hero places with free
  // heroes, a units digit of 1 allows a substitute dragon. So 11 does both, 10 just the heroes, 1
  // just the dragon.
  const int value = LocalData::GetBattalionSaverValue(saver->id);
  HeroIds used(maxHeroNumber_, 0);
  int i = 0;
  for (const int64_t id : HeroCommon::HeroIdBatchs(saver->heroId)) {
    // Busy heroes are passed over and later ones move up: saved 5, 8, 9 with 8 busy gives 5, 9,
    // and the third place is left to the loop below.
    if (id < 1 || i >= currHeroMarchNumber_ || !HeroCommon::HeroIsIdle(id)) continue;
    heroIds_[i] = used[i] = id;
    ++i;
  }
  for (int slot = i; slot < maxHeroNumber_; ++slot) {
    heroIds_[slot] = 0;
    if (value / 10 % 10 != 1 || freeHeroList_.empty() || slot >= currHeroMarchNumber_) continue;
    // Only free heroes march, each once.
    for (const auto& hero : freeHeroList_) {
      if (!HeroCommon::HeroIsIdle(hero->id) || std::ranges::find(used, hero->id) != used.end()) {
        continue;
      }
      heroIds_[slot] = used[slot] = hero->id;
      break;
    }
  }
  SortLeaderToFirst(heroIds_);
  ShowHeroes();
  dragonId_ = saver->dragonId;
  if (dragonId_ == 0 || !DragonCommon::DragonIsIdle(dragonId_)) {
    dragonId_ = value % 10 == 1 && !freeDragonList_.empty() &&
                        DragonCommon::DragonIsIdle(freeDragonList_[0]->id)
                    ? freeDragonList_[0]->id
                    : 0;
  }
  ShowDragon(dragonId_);
  if (!UI->empty.Is("normal")) return UpdateTroopsAndCarry();
  // In percent mode this call changes nothing, so the formation then sets just heroes and dragon.
  SetSelectSoldiers(saver->soldiers);
  UpdateTroopsAndCarry();
  SetSelectionPageTrue();
}

}  // namespace torvane::military
