/*
 * Shows an armour piece with its gem slots, where gems are inlaid and extracted and the piece is
 * upgraded or dismantled; a second view shows another lord's piece from a record handed in,
 * without those actions. SetData draws the slots from the record's comma list, and OnSlot acts on
 * the page that each slot cell ended up with. For an empty slot it opens the chooser, which keeps
 * the current pick in its fields until the OK button sends it. Both views leave the expiry time in
 * _expiredEndTime for TimeProgress to count down.
 */
#include "smith/inlay_gem_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/research.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/academy_common.h"
#include "rules/blacksmith_common.h"
#include "rules/building_common.h"
#include "rules/qualities.h"
#include "rules/sort_orders.h"
#include "rules/things.h"
#include "smith/armor_widgets.h"
#include "smith/param_keys.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::smith {
namespace {

// The extra attribute of a red gem stands out in orange (hue 0.0782, full saturation, value 0.83).
constexpr Color kRedGemAttrColor{0.83f, 0.3893f, 0, 1};

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  int64_t armorId = Read(kArmorId);
};

// Takes the whole record instead of an id, since this view does not look the piece up in Data. The
// null default makes SetData close the view.
struct OthersArgs : ViewArgs {
  using ViewArgs::ViewArgs;
  Ptr<proto::Armor> armorData = Read(kArmorData, nullptr);
};

bool SlotsOpen() {
  return BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().BlacksmithId) >=
         Config::Constants().GemOpenLevel;
}

// The localized word of a quality that opens slots; "" for one that opens none.
std::string QualityWord(std::string_view quality) {
  constexpr std::pair<std::string_view, LocaleKey> kWords[] = {{"green", LocaleKey::Common_green},
                                                               {"blue", LocaleKey::Common_blue},
                                                               {"purple", LocaleKey::Common_purple},
                                                               {"gold", LocaleKey::Common_gold},
                                                               {"red", LocaleKey::Common_red}};
  for (const auto& [word, key] : kWords) {
    if (word == quality) return LocaleText(key);
  }
  return "";
}

// An endTime below 1 means that the piece does not expire, and hides the group. Otherwise the time
// left is shown, and the view closes when it runs out: an endTime of 1000 shows 60 seconds left at
// 940 and closes the view at 1000.
void CountDown(int endTime, toolkit::Widget& group, toolkit::Text& label, IView& view) {
  if (endTime < 1) return group.SetVisible(false);
  const int left = endTime - GameUtils::NowUTC();
  if (left < 1) return view.CloseMySelf();
  group.SetVisible(true);
  label.SetText(GameUtils::FormatLeftTime(left));
}

}  // namespace

// All three must hold: the piece belongs to a suit, its quality is gold or red, and the suit has
// addon rows. The suit button is shown by this answer in both views.
bool HasSuitBonus(const config::Armor& armor) {
  return !armor.SuitId.empty() && (armor.Quality == "gold" || armor.Quality == "red") &&
         !Config::ArmorSuitAddonHashList()[armor.SuitId].empty();
}

void ShowSuitPop(Object& owner, const std::string& aid, toolkit::Widget& button) {
  // An empty or unknown id opens nothing, so a button tapped before SetData has set _aid does no
  // harm.
  if (aid.empty() || !Config::ArmorHash().Contains(aid)) return;
  auto& pop = toolkit::Create<UISuitPop>(&owner);
  pop.InitData(aid);
  Popup(pop, button);
}

// Slots.

void UIGemInlayItem::InitWithGem(const std::string& id, int64_t armor, int index) {
  gid = id;
  armorId = armor;
  gemPositionIdx = index;
  InitOthers = false;
  // Both "0" and an empty id stand for a slot without a gem.
  if (id == "0" || id.empty()) {
    const auto record = Data::ArmorById(armor);
    // Positions below GemPosition are open: at 2, indexes 0 and 1 show as empty and index 2 as
    // locked. Without a record the count is 0, so the slot shows as locked.
    const int open = record ? Config::ArmorHash()[record->aid]->GemPosition : 0;
    stateShow.Select(index < open ? "nogem" : "lock");
    return;
  }
  stateShow.Select("gem");
  gemIcon.InitWithGid(id);
  demolishButton.SetVisible(true);
  demolishButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // The button lies on the slot, so the tap is stopped here; otherwise it would go on to the
    // slot and OnSlot would open a pop as well.
    event.StopPropagation();
    SendCommand(CommandType::EXTRACT_GEM, {{kArmorId, armorId}, {kGemPosition, gemPositionIdx}});
  });
}

// Fills the slot for viewing only. The page is "gem" even for an empty slot, with just the icon
// hidden, so callers must check gid to tell the two apart. armorId gets the number of the config
// row here, not a record id as in InitWithGem.
void UIGemInlayItem::InitWithData(const std::string& id, const Ptr<proto::Armor>& record,
                                  int index) {
  armorData = record;
  InitOthers = true;
  gid = id;
  gemPositionIdx = index;
  armorId = record ? ParseLong(record->aid).value_or(0) : 0;
  stateShow.Select("gem");
  demolishButton.SetVisible(false);
  const bool filled = !id.empty() && id != "0";
  gemIcon.SetVisible(filled);
  if (filled) gemIcon.InitWithGid(id);
}

// The chooser.

void UIGemsChoosePopup::Init(int64_t armor, int gempositionIdx,
                             Callback<void(UIGemsChoosePopup&)> callback) {
  armorId = armor;
  gemPosition = gempositionIdx;
  callback_ = std::move(callback);
  _tempGems.clear();
  for (const auto& gem : Data::Gems()) {
    // Gems used up or without a config row cannot be offered.
    if (Config::GemHash().Contains(gem->gid) && gem->number > 0) _tempGems.push_back(gem);
  }
  _redGems = Data::RedGems();
  std::ranges::stable_sort(_tempGems, CustomDataGemCompare);
  std::ranges::stable_sort(_redGems, CustomDataRedGemCompare);
  gemsList.SetColumns(5);
  gemsList.SetRenderer<toolkit::Button>(this, &UIGemsChoosePopup::RenderGemsListItem);
  gemsList.OnClickItem<toolkit::Button>(this,
                                        [this](int index, toolkit::Button&) { Choose(index); });
  // One index range covers both kinds, red gems first: with 2 red gems, index 3 is _tempGems[1].
  // RenderGemsListItem and Choose both rely on this order.
  gemsList.SetNumItems(_tempGems.size() + _redGems.size());
  // The fields are read when the button is pressed, so the command carries the latest pick made by
  // Choose.
  okButton.onClick.Set(this, [this] {
    SendCommand(
        CommandType::INLAY_GEM,
        {{kGemId, gemId}, {kArmorId, armorId}, {kGemPosition, gemPosition}, {kIsRedGem, isredgem}});
  });
  // The first gem is picked at once, so that the OK button has something to send before any tap.
  if (gemsList.NumItems() > 0) {
    gemsList.SetSelectedIndex(0);
    Choose(0);
  }
}

void UIGemsChoosePopup::RenderGemsListItem(int index, toolkit::Button& cell) {
  auto& icon = cell.GetChild("icon").As<UIGemIcon>();
  auto& count = cell.GetChild("title");
  const size_t i = static_cast<size_t>(index);
  if (i < _redGems.size()) {
    count.SetVisible(false);
    icon.InitWithGid(_redGems[i]->gid);
    return;
  }
  const auto& gem = _tempGems[i - _redGems.size()];
  count.SetVisible(true);
  count.SetText(GameUtils::FormatNumber(UICommon::GetGemOwnCount(gem->gid)));
  icon.InitWithGid(gem->gid);
}

// Makes the gem at index the current pick and rebuilds its attribute lines. An index past both
// lists changes nothing.
void UIGemsChoosePopup::Choose(int index) {
  const size_t i = static_cast<size_t>(index);
  Ptr<proto::RedGem> red;
  if (i < _redGems.size()) {
    red = _redGems[i];
    gemId = red->id;
    gid = red->gid;
  } else if (i - _redGems.size() < _tempGems.size()) {
    const auto& gem = _tempGems[i - _redGems.size()];
    gemId = gem->id;
    gid = gem->gid;
  } else {
    return;
  }
  configGem = Config::GemHash()[gid];
  attrsList.RemoveChildrenToPool();
  if (configGem->Buffs.empty()) return;
  isredgem = false;
  for (const auto& [buff, value] : PairLists<float>(configGem->Buffs, configGem->EffectValues)) {
    auto& line = attrsList.AddRow<UIAttrLabel>();
    line.InitWithAttr(buff, value);
    line.SetTitleLabelFormat(Color::White());
  }
  // Level 6 and up means a red gem, whose record carries an extra buff of its own besides those of
  // the config row. Only the first id in buffId is shown.
  if (configGem->Level >= 6) {
    if (const auto record = Data::RedGemById(gemId)) {
      auto& line = attrsList.AddRow<UIAttrLabel>();
      const auto parts = Split(record->buffId, ',');
      line.InitWithAttr(parts.empty() ? "" : parts[0], record->value, "red");
      line.title.SetColor(kRedGemAttrColor);
    }
    isredgem = true;
    // Each line counts for 35, so two config buffs and the extra one make 105.
    attrsList.SetHeight(static_cast<float>(attrsList.NumChildren()) * 35);
  }
  // Called last, so that the owner refreshes its bubble around the finished lines.
  callback_(*this);
}

// The view.

std::vector<DataType> InlayGemView::DataInterests() const {
  using enum DataType;
  return {BUILDINGS, ARMORS, GEMS, RED_GEMS};
}

void InlayGemView::BeforeData() {
  _armorId = ReadArgs<Args>().armorId;
  // Init already triggers this through Choose(0), before OnSlot has stored the new bubble, so
  // popupv may still be null. Only red gems need the refresh, as Choose sets the list's height
  // just for them.
  isredgem = {this, [this](UIGemsChoosePopup& chooser) {
                if (chooser.isredgem && popupv) {
                  if (auto* bubble = dynamic_cast<Bubble*>(popupv.get())) bubble->Refresh();
                }
              }};
  // Both lists load on demand; asking now has them here before a slot is tapped.
  static_cast<void>(Data::Gems());
  static_cast<void>(Data::RedGems());
}

void InlayGemView::SetData() {
  // Cleared first, so that an early return leaves CountDown nothing to count.
  _expiredEndTime = 0;
  dataArmor = Data::ArmorById(_armorId);
  // The record can be gone on a later call, for example once the piece has been dismantled.
  if (!dataArmor) return CloseMySelf();
  _aid = dataArmor->aid;
  _expiredEndTime = dataArmor->expiredTime;
  const auto row = Config::ArmorHash().Find(_aid);
  if (!row) return;
  UI->armorIcon.InitWithAid(_aid, true, true);
  UI->suitDetailButton.SetVisible(HasSuitBonus(*row));
  UI->dressFlag.SetVisible(dataArmor->using_);
  RedDot(UI->armorIcon, BlacksmithCommon::ArmorIsCanUpgrade(_aid), RedDotType::UPGRADE);
  UI->armorName.SetText(row->Name);

  bool locked = false;
  const bool canUpgrade = BlacksmithCommon::ArmorForgeOrUpgradeCond(_aid, true, locked);
  // locked is filled in by the call above, so that call has to come first. The page set here is
  // read again for the tip below and by Upgrade and Dismantle.
  UI->isCanUpgrade.Select(canUpgrade ? "yes" : locked ? "lock" : "no");

  // A piece that does not expire passes even at GemPosition 0, and its empty slots then show as
  // locked. A timed piece needs at least one position.
  const bool slotCapable = dataArmor->expiredTime < 1 || row->GemPosition > 0;
  if (SlotsOpen() && slotCapable) {
    UI->stateShow.Select("open");
    const auto slots = Split(dataArmor->gems, ',');
    // Each entry of gems gets a cell: "301,0" gives one filled slot and one that is empty or
    // locked. slots is captured by value, because the renderer can be called after SetData has
    // returned.
    UI->gemPositionList.SetRenderer<UIGemInlayItem>(
        this, [this, slots](int i, UIGemInlayItem& slot) {
          slot.InitWithGem(slots[static_cast<size_t>(i)], _armorId, i);
        });
    UI->gemPositionList.SetNumItems(slots.size());
  } else {
    UI->stateShow.Select("lock");
    // Two cases lead here. A piece that could hold gems waits for the building level, which the
    // tip names; a timed piece without positions gets a tip that depends on whether it can be
    // upgraded.
    if (slotCapable) {
      UI->unlockTip.SetText(
          LocaleText(LocaleKey::InlayGem_unlock, Config::Constants().GemOpenLevel));
    } else {
      UI->unlockTip.SetText(LocaleText(UI->isCanUpgrade.Is("yes")
                                           ? LocaleKey::InlayGem_armorOfTimeToInlay
                                           : LocaleKey::InlayGem_armorOfTime));
    }
  }
  if (!Config::ArmorAddonHashList()[_aid].empty()) {
    const auto buffs = BlacksmithCommon::GetArmorSumBuffDicList(_armorId, "");
    UI->attrsList.SetRenderer<UIAttrLabel>(this, [buffs](int i, UIAttrLabel& line) {
      const auto& buff = buffs[static_cast<size_t>(i)];
      line.InitWithAttr(buff.buff, buff.effectValue);
    });
    UI->attrsList.SetNumItems(buffs.size());
  }
}

void InlayGemView::Handle() {
  UI->upgradeButton.onClick.Set(this, &InlayGemView::Upgrade);
  UI->decomposeButton.onClick.Set(this, &InlayGemView::Dismantle);
  UI->gemPositionList.OnClickItem<UIGemInlayItem>(this, &InlayGemView::OnSlot);
  UI->suitDetailButton.onClick.Set(this,
                                   [this] { ShowSuitPop(*this, _aid, UI->suitDetailButton); });
}

// Follows the page that InitWithGem chose: a locked slot tells what the next quality opens, a
// filled one describes its gem, and an empty one opens the chooser.
void InlayGemView::OnSlot(int index, UIGemInlayItem& slot) {
  const std::string& page = slot.statePage();
  if (page == "lock") {
    const auto next = Config::Indexes().nextArmorDict[_aid];
    if (!next) return Tips(MessageKey::InlayGem_openPositionMax, TIPSICON::ALERT);
    const std::string word = QualityWord(next->Quality);
    if (word.empty()) return;
    // Counts the slots that the next piece in the chain adds: from 2 positions to 3, more is 1.
    const int more = next->GemPosition - Config::ArmorHash()[_aid]->GemPosition;
    PlainTips(CountedText(MessageKey::InlayGem_openPosition, more, word, more), TIPSICON::ALERT);
    return;
  }
  if (page == "gem") {
    const auto gem = Config::GemHash()[slot.gid];
    auto& pop = toolkit::Create<UIThingInfoPop>(this);
    if (gem->Level < 6) {
      pop.InitWithTid(slot.gid);
    } else {
      const auto record = Data::ArmorById(_armorId);
      // The extra attribute of an inlaid red gem is kept on the armour, one entry for each slot:
      // in "7,12;9,5" slot 1 has buff 9 with value 5.
      const auto entries = Split(record ? record->gemBuffs : "", ';');
      const auto entry = static_cast<size_t>(index) < entries.size()
                             ? Split(entries[static_cast<size_t>(index)], ',')
                             : std::vector<std::string>{};
      // A slot without an entry, or with a blank one, has no extra attribute to tell of.
      if (entry.size() >= 2 && !Trim(entry[0]).empty()) {
        pop.InitRedWithTid(slot.gid, entry[0], entry[1]);
      } else {
        pop.InitWithTid(slot.gid);
      }
    }
    PopupV(pop, slot.border);
    return;
  }
  // Gem records with number 0 offer nothing, so the stock is checked and not just whether records
  // exist. With no red gem either, a tip replaces an empty chooser.
  const bool anyGem =
      std::ranges::any_of(Data::Gems(), [](const auto& gem) { return gem->number > 0; });
  if (!anyGem && Data::RedGems().empty()) return Tips(MessageKey::InlayGem_noGems, TIPSICON::ALERT);
  auto& chooser = toolkit::Create<UIGemsChoosePopup>(this);
  chooser.Init(slot.armorId, slot.gemPositionIdx, isredgem);
  // Kept for the isredgem callback, which refreshes this bubble when a red gem is picked later.
  popupv = &PopupV(chooser, slot.border);
}

void InlayGemView::Upgrade() {
  // Every page but "lock" leads to the forge, "no" included. A locked upgrade leads to the
  // technology that opens it instead.
  if (!UI->isCanUpgrade.Is("lock")) {
    CloseMySelf();
    OpenFull(ViewId::ForgeUpgradeView, {{kPreArmorId, _armorId}});
    return;
  }
  const std::string& tech = Config::TechnologyIds().BreakthroughId;
  const std::string type = AcademyCommon::FindTechnologyType(tech);
  if (type.empty()) return;
  UICommon::GotoView(ViewId::TechnologyTreeView, {{kTypeId, type}, {kPointTid, tech}});
}

void InlayGemView::Dismantle() {
  // A piece being worn is refused here, before the player is asked to confirm.
  if (dataArmor && dataArmor->using_) return ReportNetError(RetCode::ARMOR_IS_USING);
  MessageKey key = MessageKey::InlayGem_decompose;
  // The pages that SetData left decide the wording: open slots keep the plain question, while
  // locked ones choose between two others by the upgrade page.
  if (UI->stateShow.Is("lock")) {
    key = UI->isCanUpgrade.Is("no") ? MessageKey::InlayGem_decomposeOfTime
                                    : MessageKey::InlayGem_decomposeOfMaterial;
  }
  // Copied for the callback, so that the answer applies to the piece the player was asked about,
  // whatever _armorId holds by then.
  const int64_t id = _armorId;
  Confirm(key, {this, [id] { SendCommand(CommandType::DISMANTLE_ARMOR, {{kArmorId, id}}); }});
}

void InlayGemView::TimeProgress() { CountDown(_expiredEndTime, UI->timeGp, UI->timeLabel, *this); }

// Another lord's piece.

std::vector<DataType> InlayOthersGemView::DataInterests() const {
  using enum DataType;
  return {BUILDINGS, ARMORS, GEMS, TECHNOLOGYS};
}

void InlayOthersGemView::BeforeData() {
  armorData = ReadArgs<OthersArgs>().armorData;
  // Here _armorId is the number of the config row and not a record id as in InlayGemView; a
  // missing record gives 0.
  _armorId = armorData ? ParseLong(armorData->aid).value_or(0) : 0;
}

void InlayOthersGemView::SetData() {
  _expiredEndTime = 0;
  // Without a record there is nothing to draw, and the expiry time set to 0 above keeps the
  // countdown hidden.
  if (!armorData) return CloseMySelf();
  _aid = armorData->aid;
  _expiredEndTime = armorData->expiredTime;
  const auto row = Config::ArmorHash().Find(_aid);
  if (!row) return;
  UI->armorIcon.InitWithAid(_aid, true, true);
  UI->suitDetailButton.SetVisible(HasSuitBonus(*row));
  UI->armorName.SetText(row->Name);
  const auto slots = Split(armorData->gems, ',');
  UI->gemPositionList.SetRenderer<UIGemInlayItem>(this, [this, slots](int i, UIGemInlayItem& slot) {
    slot.InitWithData(slots[static_cast<size_t>(i)], armorData, i);
  });
  UI->gemPositionList.SetNumItems(slots.size());
  if (!Config::ArmorAddonHashList()[_aid].empty()) {
    // Sums the buffs from the record in hand, where InlayGemView passes a record id that this view
    // does not have.
    const auto buffs = BlacksmithCommon::GetArmorSumBuffDicListByData(*armorData);
    UI->attrsList.SetRenderer<UICommonAttrLabel>(this, [buffs](int i, UICommonAttrLabel& line) {
      const auto& buff = buffs[static_cast<size_t>(i)];
      line.InitWithAttr(buff.buff, buff.effectValue);
    });
    UI->attrsList.SetNumItems(buffs.size());
  }
}

void InlayOthersGemView::Handle() {
  UI->gemPositionList.OnClickItem<UIGemInlayItem>(this, [this](int, UIGemInlayItem& slot) {
    // Empty slots show the "gem" page here too, so gid decides: a tap on an empty slot does
    // nothing.
    if (!slot.InitOthers || !slot.armorData || slot.gid.empty() || slot.gid == "0") return;
    auto& pop = toolkit::Create<UIThingInfoPop>(this);
    pop.InitWithTid(slot.gid);
    PopupV(pop, slot.border);
  });
  UI->suitDetailButton.onClick.Set(this,
                                   [this] { ShowSuitPop(*this, _aid, UI->suitDetailButton); });
}

void InlayOthersGemView::TimeProgress() {
  // A timed piece that runs out while being viewed closes this window as well.
  CountDown(_expiredEndTime, UI->timeGp, UI->timeLabel, *this);
}

}  // namespace torvane::smith
