/*
 * Fills requirement rows, fits a dragon's model to its holder and writes talent texts.
 * InitWithData picks a filler by type; each filler stores the owned and needed amounts, and
 * ControlStateShow turns that pair into the row's met state and its helping button. Lacked reads
 * that state back instead of comparing again. The amounts are those of the last fill, so a row has
 * to be filled again when the player's data changes.
 */
#include "dragon/require_item.h"

#include <algorithm>

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/models.h"
#include "rules/building_common.h"
#include "rules/things.h"
#include "ui/bubbles.h"
#include "ui/ports/city_scene.h"
#include "ui/quick_buy.h"
#include "ui/scene_switch.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::dragon {
namespace {

// In the holder's pixels: where the dragon's middle goes, and how wide or tall it may be.
const Vector3 kModelPlace{174, -200, 0};
constexpr float kModelSize = 420;
const Vector3 kModelTurn{12, 140, 0};

}  // namespace

void UIRequireItem::InitWithData(const DragonRequireData& data) {
  type = data.type;
  if (type == "preBuildings") {
    InitWithPreBuilding(data.key, data.value);
  } else if (type == "preGoods") {
    InitWithPreGoods(data.key, data.value);
  } else if (type == "resources") {
    InitWithRes(data.key, data.value, false);
  }
}

void UIRequireItem::InitWithPreBuilding(const std::string& bid, int level) {
  type = "preBuildings";
  ownData = BuildingCommon::GetBuildingMaxLevel(bid);
  needData = level;
  typeIcon.InitWithPreBuilding();
  SetText(Config::BuildingHash()[bid]->Name);
  // The level stands where the owned number does, first in its row in either direction.
  curValue.SetText(GameUtils::FormatLevel(level));
  seqLine.SetText("");
  needValue.SetText("");
  ControlStateShow();
  gotoButton.onClick.Set(this, [bid] {
    UICommon::GoSceneCallBack({RunOwner(),
                               [bid] {
                                 if (const auto city = Find<CityScene>()) {
                                   // The level is looked up at the tap, so a building raised since
                                   // the row was filled is sought by its present level.
                                   city->GotoBuild(BuildingCommon::GetBuildingMaxLevel(bid), bid, 0,
                                                   false);
                                 }
                               }},
                              SceneType::CITY);
  });
}

void UIRequireItem::InitWithPreGoods(const std::string& gid, int count) {
  type = "preGoods";
  typeIcon.InitWithPreGoods(gid);
  SetText(Config::GoodsHash()[gid]->Name);
  ownData = UICommon::GetGoodsOwnCount(gid);
  needData = count;
  ShowNumbers();
  ControlStateShow();
  plusButton.onClick.Set(
      this, [this, gid] { UICommon::OpenQuickBuyView(gid, needData, BackgroundOption::DIAMOND); });
  ShowThingInfoOnTap(typeIcon, gid);
}

void UIRequireItem::InitWithRes(const std::string& resId, int count, bool hidePlus) {
  // A type that is already set, as InitWithData does, is kept; only a row without one becomes a
  // resource row here.
  if (type.empty()) type = "resources";
  resourcesId = resId;
  ownData = UICommon::GetUserResourceById(resId);
  needData = count;
  typeIcon.InitWithResource(resId);
  SetText(Config::ResourceHash()[resId]->Name);
  ShowNumbers();
  ControlStateShow();
  // ControlStateShow picks the plus for a lacking resource without knowing of hidePlus, so the
  // button's visibility is set separately.
  plusButton.SetVisible(!hidePlus);
  plusButton.onClick.Set(this, [this, resId] {
    UICommon::OpenQuickBuyView(resId, needData, BackgroundOption::DIAMOND);
  });
  ShowThingInfoOnTap(typeIcon, resId);
}

// Owned, then needed; the layout mirrors the pair in Arabic, which so puts the need on the left,
// as every other requirement and count against a limit reads there.
void UIRequireItem::ShowNumbers() {
  curValue.SetText(GameUtils::FormatThousandNumber(ownData));
  seqLine.SetText("/");
  needValue.SetText(GameUtils::FormatThousandNumber(needData));
}

// Owning exactly the need counts as met: 5 of 5 is met, 4 of 5 is not. The type and both amounts
// must be set before this call, since the type chooses which button a lacking row offers.
void UIRequireItem::ControlStateShow() {
  if (ownData < needData) {
    buttonShow.Select(type == "preBuildings" ? "goto" : "plus");
    isMeet.Select(IsZhongdong() ? "zdfalse" : "unmeeted");
  } else {
    buttonShow.Select("inital");
    isMeet.Select("meeted");
  }
}

// Has to test the same page that ControlStateShow selects, so a page renamed there must be renamed
// here too. The answer means something only after the row has been filled.
bool UIRequireItem::Lacked() const {
  return IsZhongdong() ? isMeet.Is("zdfalse") : isMeet.Is("unmeeted");
}

void ShowDragonModel(UIDragonModel& holder, const std::string& did) {
  holder.InitWithGid(did, true);
  const auto model = holder.Model();
  if (!model) return;
  // The dragons' models differ in size: each is fitted to the holder.
  model->SetLocalPosition(Vector3(0));
  // Scale and position are reset before measuring; otherwise a model that was fitted earlier would
  // be measured at its fitted size and get a wrong factor.
  model->SetLocalScale(Vector3(1));
  model->SetLocalEulerAngles(kModelTurn);
  const auto bounds = engine::BoundsOf(*model);
  if (!bounds) return;
  // The larger of width and height decides, so the model fits both ways: 2 wide and 3 tall gives a
  // scale of 420 / 3 = 140. The floor of 0.01 keeps the division away from zero.
  const float extent = std::max({bounds->size.x, bounds->size.y, 0.01f});
  const float scale = kModelSize / extent;
  model->SetLocalScale(Vector3(scale));
  // Taking off the scaled centre brings the model's middle, not its origin, to kModelPlace: a
  // centre at y 1.5 with scale 140 puts the origin at -200 - 210 = -410.
  model->SetLocalPosition(kModelPlace - bounds->center * scale);
}

std::string TalentText(const std::string& tid, const std::string& did, int level) {
  // Levels count from 1 and rows from 0, so level 1 reads row 0; the level must be at least 1.
  const auto& row = *Config::DragonUpgradeHashList()[did][level - 1];
  return Format(Config::DragonTalentHash()[tid]->Description,
                ToText(row.TalentEffectValue, "###,##0.#"),
                row.TalentCastInterval * Config::Constants().BattleOneRoundTime);
}

void UITalentPopup::Init(const std::string& tid, const std::string& did, int level) {
  talentIcon.InitWithTid(tid);
  talentName.SetText(Config::DragonTalentHash()[tid]->Name);
  talentDesc.SetText(TalentText(tid, did, level));
}

void UITalentPopup::Init(const std::string& tid, int64_t dragonId) {
  const auto dragon = Data::DragonById(dragonId);
  if (dragon) Init(tid, dragon->gid, dragon->level);
}

}  // namespace torvane::dragon
