/*
 * Lists the dragons of the config table for the military post and turns the buttons of each row
 * into APPOINT_DRAGON commands. BeforeData sorts the ids and installs the renderer, and SetData
 * then sets the row count, so the rows index a list that is already filled. Rows are keyed by
 * config id, while the commands carry the id of the player's own record.
 */
#include "dragon/dragon_appoint_view.h"
#include "dragon/param_keys.h"

#include <algorithm>

#include "config/tables/dragons.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "dragon/require_item.h"
#include "rules/dragon_common.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"

namespace torvane::dragon {
namespace {

using Position = proto::Dragon::DragonPosition;

void Appoint(int64_t dragonId, Position position) {
  SendCommand(CommandType::APPOINT_DRAGON,
              {{kDragonId, dragonId}, {kPosition, static_cast<int32_t>(position)}});
}

}  // namespace

void UIDragonAppointItem::InitWithData(const std::string& did) {
  icon.InitWithGid(did);
  const auto& row = *Config::DragonHash()[did];
  const auto dragon = Data::DragonByDid(did);
  if (!dragon) {
    SetText(row.Name);
    stateShow.Select("locked");
    return;
  }
  SetText(Format("{0}({1})", row.Name, GameUtils::FormatLevel(dragon->level)));
  talentIcon.InitWithTid(row.Talent);
  powerLabel.SetText(GameUtils::FormatThousandNumber(DragonCommon::GetDragonPower(dragon->id)));
  const int64_t dragonId = dragon->id;
  if (dragon->position == Position::POSITION_MILITARY) {
    stateShow.Select("undeploy");
    unDeployButton.onClick.Set(this, [dragonId] {
      Confirm(MessageKey::DragonAppoint_undeploy,
              {RunOwner(), [dragonId] { Appoint(dragonId, Position::POSITION_NONE); }});
    });
  } else {
    stateShow.Select("change");
    deployButton.onClick.Set(this, [dragonId] {
      // Asked at the click, not when the row is filled, so it reflects the post as it is then. A
      // free post is taken at once; an occupied one needs a confirmation first.
      if (!DragonCommon::MilitaryPosIsAppointed()) {
        return Appoint(dragonId, Position::POSITION_MILITARY);
      }
      Confirm(MessageKey::DragonAppoint_change,
              {RunOwner(), [dragonId] { Appoint(dragonId, Position::POSITION_MILITARY); }});
    });
  }
  // The values are copied into the handler because did and row are references that need not
  // outlive this call.
  talentIcon.onClick.Set(this, [this, tid = row.Talent, did, level = dragon->level] {
    MusicUtils::PlayDefaultSound();
    auto& pop = toolkit::Create<UITalentPopup>(this);
    pop.Init(tid, did, level);
    PopupV(pop, talentIcon);
  });
}

std::vector<std::string> DragonAppointView::SortDragons() {
  std::vector<std::string> ids = Config::DragonHash().Keys();
  // An owned dragon of level 3 on the post comes before an owned one of level 5 off it, since
  // level counts only between equals in ownership and post. Full ties keep the table's order.
  std::ranges::stable_sort(ids, [](const std::string& a, const std::string& b) {
    const bool ownA = DragonCommon::DragonIsExist(a), ownB = DragonCommon::DragonIsExist(b);
    if (ownA != ownB) return ownA;
    const bool postA = DragonCommon::DragonIsAppointed(a),
               postB = DragonCommon::DragonIsAppointed(b);
    if (postA != postB) return postA;
    const int levelA = DragonCommon::GetDragonLevel(a), levelB = DragonCommon::GetDragonLevel(b);
    if (levelA != levelB) return levelA > levelB;
    return Config::DragonHash()[a]->UnlockCastleLevel < Config::DragonHash()[b]->UnlockCastleLevel;
  });
  return ids;
}

void DragonAppointView::BeforeData() {
  Data::DragonSkills();
  dragons_ = SortDragons();
  UI->dragonList.SetRenderer<UIDragonAppointItem>(
      this,
      [this](int index, UIDragonAppointItem& item) { item.InitWithData(dragons_.at(index)); });
}

void DragonAppointView::SetData() { UI->dragonList.SetNumItems(dragons_.size()); }

}  // namespace torvane::dragon
