/*
 * Builds the list of armour to forge in steps: a selection by position or by suit fills
 * _tempArmors, OnCheckChange sorts it and may derive a shorter removalList, and the row renderer
 * reads whichever of the two ShownArmors picks. The page, quality, suit index, filter and check
 * boxes are kept in LocalCache, and SetData puts them back on the widgets before it rebuilds the
 * list. Arguments of the opening override these kept choices once and are then emptied. A new
 * selection must be followed by OnCheckChange, which sets the row count; otherwise the renderer
 * would index a list of another length.
 */
#include "smith/forge_view.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "config/tables/buffs.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "rules/blacksmith_common.h"
#include "rules/qualities.h"
#include "smith/param_keys.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/pointers.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::smith {
namespace {

// The page names of the partType controller, in the order of the buttons armorPart0 to armorPart5:
// Handle pairs the two by index, so a reordering here must be made there too.
constexpr std::array<std::string_view, 6> kPositions{"weapon", "helmet",   "clothes",
                                                     "boots",  "trousers", "accessory"};

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  // Without a type the view opens on the normal tab, since BeforeData treats anything but
  // "targetsuit" and "setforge" as that tab.
  std::string type = Read(kType, "forge");
  std::string position = Read(kPosition, "");
  std::string suitId = Read(kSuitId, "");
  std::string suitQuality = Read(kSuitQuality, "");
  // The building menu says which blacksmith it was opened from; any one serves.
  int64_t buildingId = Read(kBuildingId, 0);
};

// The introduction's id among the guide's steps.
constexpr const char* kIntroduceBlacksmith = "intro_1000";

LocalCache& Cache() { return Inst<LocalCache>(); }

// An armour without recipe rows can't be forged, so both selections leave it out.
bool HasRecipe(const config::Armor& armor) {
  return !Config::ArmorForgeHashList()[armor.Id].empty();
}

bool GivesBuff(const config::Armor& armor, const std::string& buff) {
  return std::ranges::any_of(Config::ArmorAddonHashList()[armor.Id],
                             [&](const auto& row) { return row->Buff == buff; });
}

}  // namespace

// A row.

void UIForgeEquipItem::InitWithArmor(const std::string& aid, bool isSuitTab) {
  // Kept for the click handler below, which reads the member when clicked; a row filled again for
  // another armour thus opens the one it now shows.
  aid_ = aid;
  const auto armor = Config::ArmorHash()[aid];
  equipIcon.InitWithAid(aid, true, true);
  equipIcon.SetLevelMeet(Data::User()->level >= armor->UserLevelLimit);
  preArmorIcon.SetIcon(UIUitls::IconPath("Armors", armor->Icon.empty() ? aid : armor->Icon));
  equipName.SetText(armor->Name);
  colorControl.Select(armor->Quality);

  // An armour with no ForgeArmor is forged from materials alone: its mark is hidden and the
  // prerequisite counts as met.
  const bool hasPre = !armor->ForgeArmor.empty();
  preArmorIcon.SetVisible(hasPre);
  // The mark of what an upgrade starts from shows that armour, not the one it makes, so that a
  // greyed mark tells which piece is missing.
  if (hasPre) {
    preArmorIcon.SetIcon(UIUitls::IconPath(
        "Armors", Config::ArmorHash()[armor->ForgeArmor]->Icon.empty()
                      ? std::string(armor->ForgeArmor)
                      : std::string(Config::ArmorHash()[armor->ForgeArmor]->Icon)));
  }

  const auto addons = Config::ArmorAddonHashList()[aid];
  const std::string filter = Cache().forgeFilterBuff;
  // The lambda holds its own copies of the attributes and the filter, because the list may call it
  // after this method has returned. Nothing is highlighted on the suit tab, where the filter
  // doesn't narrow the list.
  attrsList.SetRenderer<UIEquipAttrLabel>(
      this, [addons, filter, isSuitTab](int i, UIEquipAttrLabel& line) {
        line.InitWithAttr(addons[i]->Buff, addons[i]->EffectValue);
        line.isHighLight.Select(!isSuitTab && addons[i]->Buff == filter);
      });
  attrsList.SetNumItems(addons.size());

  const auto recipe = Config::ArmorForgeHashList()[aid];
  const int n = static_cast<int>(recipe.size());
  // Counts kinds of material, not pieces: a recipe of 4 rows with enough of 3 gives met 3 of n 4,
  // and the row shows "lack" however much of the other three is owned.
  const int met = static_cast<int>(std::ranges::count_if(recipe, [](const auto& row) {
    return BlacksmithCommon::MaterialIsEnough(row->Material, row->Number);
  }));
  materialPb.numControl.Select(std::to_string(n), toolkit::Notify::No);
  materialPb.SetProgress(met, n);
  _preMaterialMeet = met >= n;
  // One owned piece of the prerequisite is enough here; whether that piece can be upgraded at this
  // moment isn't asked.
  _preArmorMeet = !hasPre || !Data::ArmorsByAid(armor->ForgeArmor).empty();
  preArmorIcon.SetGrayed(!_preArmorMeet);
  // Shows "forge" in just the cases where CanForge() is true, so the two conditions must be
  // changed together.
  forgeState.Select((hasPre && !_preArmorMeet) || met < n ? "lack" : "forge");
  forgeLackButton.onClick.Set(this, [this] { OpenFull(ViewId::ForgeUpgradeView, {{kAid, aid_}}); });
}

// The view.

int ForgeView::getRareIndex(std::string_view quality) {
  // The place in this array is the rank, so "gold" gives 4. The removal in OnCheckChange compares
  // these ranks, which makes the order matter.
  constexpr std::array<std::string_view, 6> kRare{"white",  "green", "blue",
                                                  "purple", "gold",  "red"};
  const auto found = std::ranges::find(kRare, quality);
  return found == kRare.end() ? 0 : static_cast<int>(found - kRare.begin());
}

std::vector<DataType> ForgeView::DataInterests() const {
  return {DataType::USER, DataType::ARMORS, DataType::MATERIALS};
}

void ForgeView::HandleDataChange(DataType type) {
  // A change of the user can move the level, which affects sorting but not which armour is
  // selected, so sorting and redrawing suffice. Armour and material changes go through the whole
  // of SetData.
  if (type == DataType::USER) {
    RegisterDataHandler({this, &ForgeView::OnCheckChange});
  } else {
    RegisterDataHandler({this, &ForgeView::SetData});
  }
}

void ForgeView::BeforeOpen() { UI->backImg.SetIcon(UIUitls::LoadJpg("blacksmith", "forge")); }

void ForgeView::BeforeData() {
  const auto args = ReadArgs<Args>();
  UI->isRedUnlock.Select(BlacksmithCommon::IsRedUnlock());
  _tabType = args.type;
  // The tab is selected without notice, because SetData later calls OnTabOptionsChange itself. The
  // target suit and the position are merely stored here, for the list to be built with them then.
  if (_tabType == "targetsuit") {
    UI->tabControl.Select("suit", toolkit::Notify::No);
    targetSuitId = args.suitId;
    targetSuitQuality = args.suitQuality;
  } else if (_tabType == "setforge") {
    UI->tabControl.Select("suit", toolkit::Notify::No);
  } else {
    UI->tabControl.Select("normal", toolkit::Notify::No);
    position = args.position;
  }
  _tempArmors.clear();
  _tempArmorSuits.assign(Config::ArmorSuitHash().begin(), Config::ArmorSuitHash().end());
  // Highest OrderNum first, equal ones by Id. The cached forgeSuitIndex is a place in this order,
  // so it must come out the same on each opening for the index to mean the same suit.
  std::ranges::stable_sort(_tempArmorSuits, [](const auto& a, const auto& b) {
    if (a->OrderNum != b->OrderNum) return a->OrderNum > b->OrderNum;
    return a->Id < b->Id;
  });
  UI->equipList.SetRenderer<UIForgeEquipItem>(this, &ForgeView::RenderArmorListItem);
  UI->suitList.SetRenderer<UIButtonSuit>(this, &ForgeView::RenderSuitListItem);
  UI->suitList.OnClickItem<UIButtonSuit>(
      this, [this](int index, UIButtonSuit&) { OnSuitOptionsChange(index); });
  // Until the introduction is recorded as seen, the text is shown together with a click area whose
  // click starts it.
  UI->guideTextGroup.SetVisible(!LocalData::HasIntroduceGuideId(kIntroduceBlacksmith));
  UI->anyWhereClick.SetVisible(UI->guideTextGroup.IsVisible());
}

void ForgeView::SetData() {
  // The requested position is emptied as it is used. A later data change runs this method again
  // and then finds the cached page, so it doesn't throw the player back to the position of the
  // opening.
  if (!position.empty()) {
    UI->partType.Select(std::exchange(position, ""), toolkit::Notify::No);
  } else {
    UI->partType.Select(Cache().forgePositionPage, toolkit::Notify::No);
  }
  if (!targetSuitQuality.empty()) Cache().forgeQualityPage = std::exchange(targetSuitQuality, "");
  UI->quality.Select(Cache().forgeQualityPage, toolkit::Notify::No);
  // The boxes must be restored before the rebuild at the end: OnCheckChange copies their state
  // into the cache and would otherwise overwrite the kept choices with whatever the widgets held.
  UI->sortCheckBox.SetSelected(Cache().forgeLevelSort);
  UI->removalCheckBox.SetSelected(Cache().forgeRemoval);
  SetFilterEffect();
  OnTabOptionsChange();
}

void ForgeView::Handle() {
  // A choice made without the introduction's arrow moves it past what was chosen.
  const auto passed = [](const toolkit::Widget& stop) {
    if (!UIArrowTip::IsNull()) UIArrowTip::Inst().Passed(stop);
  };
  UI->tabControl.onChanged.Set(this, [this, passed] {
    OnTabOptionsChange();
    passed(IsSuitTab() ? UI->specialSuit : UI->noramlSuit);
  });
  UI->partType.onChanged.Set(this, [this, passed] {
    OnOptionsChange();
    passed(UI->armorPart1);
  });
  UI->quality.onChanged.Set(this, [this, passed] {
    OnQualityChange();
    passed(UI->quality0);
  });
  toolkit::Button* parts[] = {&UI->armorPart0, &UI->armorPart1, &UI->armorPart2,
                              &UI->armorPart3, &UI->armorPart4, &UI->armorPart5};
  for (size_t i = 0; i < std::size(parts); ++i) {
    // The button only selects the page; the list is rebuilt by the controller's onChanged above,
    // so a page chosen in either way takes the same path.
    parts[i]->onClick.Set(this, [this, i] { UI->partType.Select(kPositions[i]); });
  }
  UI->quality0.onClick.Set(this, [this] { UI->quality.Select("white"); });
  UI->noramlSuit.onClick.Set(this, [this] { UI->tabControl.Select("normal"); });
  UI->specialSuit.onClick.Set(this, [this] { UI->tabControl.Select("suit"); });
  // Sorting changes what stands first, so the list returns to its top. An empty list has no row 0
  // to scroll to, hence the check.
  UI->sortCheckBox.onClick.Set(this, [this] {
    OnCheckChange();
    if (!ShownArmors().empty()) UI->equipList.ScrollToView(0);
  });
  UI->removalCheckBox.onClick.Set(this, &ForgeView::OnCheckChange);
  RegisterOpenFull(UI->storeroomButton, ViewId::StoreroomView, {{kType, "armor"}});
  // With no attribute to filter by, a tip is shown in place of an empty filter window.
  UI->filterButton.onClick.Set(this, [] {
    if (Config::ArmorAddonFilterList().empty()) {
      return Tips(MessageKey::Blacksmith_nobuffToFilter, TIPSICON::ALERT);
    }
    OpenWindow(ViewId::EffectFilterView);
  });
  UI->anyWhereClick.onClick.Set(this, &ForgeView::Introduce);
}

// Choosing the current filter again does nothing, which keeps the list from being rebuilt and
// scrolled.
void ForgeView::ChooseEffectHandle(const std::string& buffId) {
  if (buffId == Cache().forgeFilterBuff) return;
  Cache().forgeFilterBuff = buffId;
  SetFilterEffect();
  OnTabOptionsChange();
}

// On the suit tab the removal box has no effect and the full selection is shown. The result refers
// to a member list, so its contents change with the next selection or OnCheckChange.
const config::Rows<config::Armor>& ForgeView::ShownArmors() const {
  return isRemoval && !IsSuitTab() ? removalList : _tempArmors;
}

void ForgeView::OnTabOptionsChange() {
  _tempArmors.clear();
  if (!IsSuitTab()) return OnOptionsChange();
  // The count is set first because OnSuitOptionsChange checks its index against it. The -1 passed
  // there means that no suit was clicked and the cached one is to be used.
  UI->suitList.SetNumItems(_tempArmorSuits.size());
  OnSuitOptionsChange(-1);
}

// Keeps armour of the page that has a recipe, is of the selected quality and, unless the filter is
// "none", gives the filtered buff. The order is left to OnCheckChange.
void ForgeView::SelectByPosition(const std::string& page) {
  _tempArmors.clear();
  const std::string& filter = Cache().forgeFilterBuff;
  for (const auto& armor : Config::Indexes().armorPartListDict[page]) {
    if (!HasRecipe(*armor) || armor->Quality != UI->quality.SelectedPage()) continue;
    if (filter != "none" && !GivesBuff(*armor, filter)) continue;
    _tempArmors.push_back(armor);
  }
}

// An index outside the suits, such as a negative one, leaves the selection empty. Unlike
// SelectByPosition, this ignores the buff filter.
void ForgeView::SelectBySuit(int index) {
  _tempArmors.clear();
  if (index < 0 || index >= static_cast<int>(_tempArmorSuits.size())) return;
  for (const auto& armor :
       Config::Indexes().armorSuitListDict[_tempArmorSuits[static_cast<size_t>(index)]->Id]) {
    if (HasRecipe(*armor) && armor->Quality == UI->quality.SelectedPage()) {
      _tempArmors.push_back(armor);
    }
  }
}

void ForgeView::OnOptionsChange() {
  Cache().forgePositionPage = UI->partType.SelectedPage();
  SelectByPosition(Cache().forgePositionPage);
  OnCheckChange();
  if (!ShownArmors().empty()) UI->equipList.ScrollToView(0);
}

void ForgeView::OnSuitOptionsChange(int clicked) {
  // A suit asked for at the opening wins over the click, once. If it stands at place 3, the cached
  // index becomes 3 and clicked -1, so 3 is chosen below; an unknown id leaves the cached index as
  // it was.
  if (!targetSuitId.empty()) {
    const auto found = std::ranges::find(_tempArmorSuits, targetSuitId,
                                         [](const auto& suit) { return std::string(suit->Id); });
    if (found != _tempArmorSuits.end()) {
      Cache().forgeSuitIndex = static_cast<int>(found - _tempArmorSuits.begin());
    }
    clicked = -1;
    targetSuitId.clear();
  }
  const int count = UI->suitList.NumItems();
  const int index = clicked >= 0 ? clicked : Cache().forgeSuitIndex;
  // An index out of range is neither selected nor cached, and SelectBySuit then yields an empty
  // list.
  if (index >= 0 && index < count) {
    UI->suitList.SetSelectedIndex(index);
    Cache().forgeSuitIndex = index;
    UI->suitList.ScrollToView(index);
  }
  SelectBySuit(index);
  OnCheckChange();
  if (!_tempArmors.empty()) UI->equipList.ScrollToView(0);
}

void ForgeView::OnQualityChange() {
  Cache().forgeQualityPage = UI->quality.SelectedPage();
  _tempArmors.clear();
  if (!IsSuitTab()) {
    SelectByPosition(Cache().forgePositionPage);
    return OnCheckChange();
  }
  // The suit buttons are filled again because RenderSuitListItem shows their detail button by the
  // selected quality.
  UI->suitList.SetNumItems(_tempArmorSuits.size());
  const int index = Cache().forgeSuitIndex;
  if (index >= 0 && index < UI->suitList.NumItems()) {
    UI->suitList.SetSelectedIndex(index);
    UI->suitList.ScrollToView(index);
  }
  SelectBySuit(index);
  OnCheckChange();
}

// Relies on the lowest limit standing first. At level 23 with limits 10, 20 and 30 it starts from
// 10, moves to 20 and passes over 30. At level 5 no limit qualifies, so the first, 10, is returned
// although it is above the level. An empty list gives 0.
int ForgeView::NearToUserLevel() const {
  if (_tempArmors.empty()) return 0;
  const int level = Data::User()->level;
  int best = _tempArmors.front()->UserLevelLimit;
  int distance = std::abs(level - best);
  for (const auto& armor : _tempArmors) {
    const int limit = armor->UserLevelLimit;
    if (limit <= level && std::abs(level - limit) < distance) {
      best = limit;
      distance = std::abs(level - limit);
    }
  }
  return best;
}

void ForgeView::OnCheckChange() {
  Cache().forgeLevelSort = UI->sortCheckBox.IsSelected();
  const auto byLevel = [](const auto& a, const auto& b) {
    if (a->UserLevelLimit != b->UserLevelLimit) return a->UserLevelLimit < b->UserLevelLimit;
    return a->Id < b->Id;
  };
  // This order is shown when the level sort is off, and it also puts the lowest limit first, as
  // NearToUserLevel needs.
  std::ranges::stable_sort(_tempArmors, byLevel);
  if (Cache().forgeLevelSort) {
    const int near = NearToUserLevel();
    // With limits 10, 20, 30, 40 and near at 20 the result is 20, 10, 30, 40: what the lord can
    // wear soonest to his level, then what comes next.
    std::ranges::stable_sort(_tempArmors, [near](const auto& a, const auto& b) {
      const int la = a->UserLevelLimit;
      const int lb = b->UserLevelLimit;
      if (la != lb) {
        // At or below the nearest level, from it downwards; above it, from the lowest upwards.
        if (la <= near && lb <= near) return la > lb;
        if (la > near && lb > near) return la < lb;
        return la <= near;
      }
      return a->Id < b->Id;
    });
  }
  isRemoval = UI->removalCheckBox.IsSelected();
  Cache().forgeRemoval = isRemoval;
  removalList.clear();
  if (isRemoval && !IsSuitTab()) {
    // Collects what the owned pieces make needless: among the armours GetSameArmors returns for a
    // piece, those of its quality or lower. A blue piece, rank 2, hides the white, green and blue
    // ones, while purple, rank 3, stays.
    std::set<std::string, std::less<>> hidden;
    for (const auto& owned : Data::Armors()) {
      const auto row = Config::ArmorHash().Find(owned->aid);
      // An owned piece without a configuration row has no quality to compare and hides nothing.
      if (!row) continue;
      const int rare = getRareIndex(row->Quality);
      for (const auto& member : BlacksmithCommon::GetSameArmors(row, 1)) {
        if (getRareIndex(member->Quality) <= rare) hidden.insert(member->Id);
      }
    }
    // Copied from the sorted selection, so the shorter list keeps its order. _tempArmors itself
    // stays whole, and clearing the box needs no new selection.
    for (const auto& armor : _tempArmors) {
      if (!hidden.contains(armor->Id)) removalList.push_back(armor);
    }
  }
  UI->equipList.SetNumItems(ShownArmors().size());
  UI->emptyContent.SetVisible(ShownArmors().empty());
}

void ForgeView::RenderArmorListItem(int index, UIForgeEquipItem& row) {
  row.InitWithArmor(ShownArmors()[static_cast<size_t>(index)]->Id, IsSuitTab());
}

void ForgeView::RenderSuitListItem(int index, UIButtonSuit& button) {
  const auto& suit = _tempArmorSuits[static_cast<size_t>(index)];
  button.SetText(suit->Name);
  button.icon.InitWithSid(suit->Id);
  // Suit details are offered for gold and red alone, and just for suits that have bonus rows to
  // show.
  const bool rich = UI->quality.Is("gold") || UI->quality.Is("red");
  button.detailButton.SetVisible(rich && !Config::ArmorSuitAddonHashList()[suit->Id].empty());
  // The handler runs long after this call, so it takes its own copy of the id rather than the
  // reference into _tempArmorSuits.
  const std::string suitId = suit->Id;
  button.detailButton.onClick.Set(&button, [this, suitId, &button](toolkit::EventContext& event) {
    // Keeps the click from also reaching the suit button around it, which would select that suit.
    event.StopPropagation();
    auto& pop = toolkit::Create<UISuitPop>(this);
    pop.InitSuitData(suitId);
    Popup(pop, button.detailButton);
  });
}

// Changes the filter button alone; the caller rebuilds the list afterwards. Any value but "none"
// must be a key of UserBuffHash, as its title is read without a check.
void ForgeView::SetFilterEffect() {
  const std::string& buff = Cache().forgeFilterBuff;
  if (buff == "none") {
    UI->filterButton.SetText(LocaleText(LocaleKey::Blacksmith_clickToFilterBuff));
    // The button's own lettering: a dark title would vanish on its dark face.
    UI->filterButton.SetTitleColor(engine::Color::White());
  } else {
    UI->filterButton.SetText(Config::UserBuffHash()[buff]->Title);
    UI->filterButton.SetTitleColor(UICommon::GetColorByVaule("#10aa00"));
  }
}

void ForgeView::Visible(bool visible) {
  BaseView::Visible(visible);
  // A screen opened over the forge, as an armour's, ends its introduction: the player has moved
  // past all that it shows.
  if (!visible && !UIArrowTip::IsNull()) UIArrowTip::Inst().Leave(UI->noramlSuit);
}

// Both covers go first, so that the widgets pointed at can be clicked. Stops, texts and arrow
// directions are matched by index, and the four stops are the widgets that Handle reports as
// passed.
void ForgeView::Introduce() {
  UI->guideTextGroup.SetVisible(false);
  UI->anyWhereClick.SetVisible(false);
  UIArrowTip::Inst().Introduce(
      kIntroduceBlacksmith, *UI,
      {&UI->armorPart1, &UI->quality0, &UI->specialSuit, &UI->noramlSuit},
      {"intro1000-1", "intro1000-2", "intro1000-3", "intro1000-4"},
      {ArrowDirect::DOWN, ArrowDirect::DOWN, ArrowDirect::DOWN, ArrowDirect::DOWN});
}

}  // namespace torvane::smith
