/*
 * Runs the screen where the player picks a castle look or a march effect, tries it on in the scene
 * and puts it to use. TabChange fills the list and clicks one entry; the click reaches Select,
 * which stores the look's config id and record id, fills the panel and, on a change, calls
 * Preview. A record id of 1 or more means that the chosen entry is an owned one. Previews are
 * temporary changes in the scenes, so BeforeClose has to take them off. The effects screen runs
 * the same code, with IsEffect choosing lists, command and preview.
 */
#include "city/castle/appearance_views.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "city/castle/castle_common.h"
#include "city/param_keys.h"
#include "city/scene/city_scene_logic.h"
#include "config/indexes.h"
#include "config/tables/buildings.h"
#include "config/tables/city.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/scene.h"
#include "proto/city_records.h"
#include "rules/building_common.h"
#include "rules/sort_orders.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/ports/world_scene.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"

namespace torvane::city {
namespace {

constexpr char kWorldScene[] = "WorldScene";
constexpr int kSecondsADay = 86400;
constexpr int kTitleFontSize = 20;

std::string CastleName() { return Config::BuildingHash()[Config::BuildingIds().CastleId]->Name; }

std::string CastleLand() {
  return Config::BuildingHash()[Config::BuildingIds().CastleId]->DefaultLand;
}

// One item is enough for a look, hence the fixed 1. With none owned the line ends in "(0/1)" with
// the 0 marked as a warning.
std::string GoodsLine(const std::string& goodsId) {
  const int64_t owned = UICommon::GetGoodsOwnCount(goodsId);
  const std::string count = ToText(owned);
  // The count stands a space after the name, as "Dragonspire Keep (12/1)".
  return Format("{0}({1}/1)", Config::GoodsHash()[goodsId]->Name + " ",
                owned >= 1 ? toolkit::Markup::Good(count) : toolkit::Markup::Warning(count));
}

// Has to match the keys of appearanceGoodsDict: look "a7" for 86400 seconds gives "a7_86400".
std::string GoodsKey(const std::string& appearanceId, int duration) {
  return Format("{0}_{1}", appearanceId, duration);
}

}  // namespace

// A buff without a value counts as none.
std::vector<AppearanceAttr> AppearanceAttrs(const std::string& ids, const std::string& values) {
  std::vector<AppearanceAttr> attrs;
  if (ids.empty() || values.empty()) return attrs;
  const auto buffs = CommaList(ids);
  const auto numbers = CommaList(values);
  // Pairs the lists by position and stops at the shorter: buffs "b1,b2,b3" with values "5,10" give
  // b1 with 5 and b2 with 10. A value that is no number becomes 0, and its buff stays.
  for (size_t i = 0; i < buffs.size() && i < numbers.size(); ++i) {
    attrs.push_back({buffs[i], ParseFloat(numbers[i]).value_or(0)});
  }
  return attrs;
}

// A cell of the list.

void UIAppearanceItemC::InitShopData(const config::Appearance& row, bool isEffect) {
  aCfgId = row.Id;
  // A catalogue cell carries no record id even if the player owns the look, so the shop tab treats
  // it as one to gain.
  aDataId = 0;
  Show(isEffect);
}

void UIAppearanceItemC::InitBagData(const proto::CityAppearance& owned, bool isEffect) {
  // The config id finds the row and the picture; the record's id is what the use command sends.
  aCfgId = owned.appearance;
  aDataId = owned.id;
  Show(isEffect);
}

void UIAppearanceItemC::Show(bool isEffect) {
  // A castle's look is the model that the city then shows, so that the card cannot differ from it.
  const bool modelled = !isEffect && castle.InitWithAppearance(aCfgId);
  castle.SetVisible(modelled);
  icon.SetVisible(!modelled);
  if (!modelled) icon.InitWithId(aCfgId, isEffect);
  // The empty id stands for the plain castle or no effect and has no row, so it must be dealt with
  // before the lookup below.
  if (aCfgId.empty()) {
    rarity.Select("none");
    title.SetText(isEffect ? LocaleText(LocaleKey::TroopEffect_noEffect) : CastleName());
    return;
  }
  const auto row = Config::AppearanceHash()[aCfgId];
  rarity.Select(row->Type);
  title.SetText(row->Name);
}

// Where it comes from.

void UIGoodsOriginPopup::Init(const std::string& appearanceId) {
  const std::string source = Config::AppearanceHash()[appearanceId]->SourceDescription;
  std::vector<std::string> origins;
  // An empty text must not become a row, or the popup would show a blank line instead of its empty
  // state.
  if (!source.empty()) origins.push_back(source);
  empty.Select(origins.empty());
  originList.Show<toolkit::Component>(this, origins,
                                      [](toolkit::Component& row, const std::string& text) {
                                        row.GetChild("title").As<toolkit::Text>().SetText(text);
                                      });
}

// The detail panel.

void UIAppearanceContent::SetData(const std::string& tab, const std::string& appearanceId,
                                  std::vector<AppearanceAttr> useAttrs,
                                  std::vector<AppearanceAttr> ownAttrs, std::vector<int> durations,
                                  const std::string& gapType) {
  appearanceId_ = appearanceId;
  endTime_ = 0;
  gap.Select(gapType == "large" ? "large" : "small");
  // std::exchange returns the old flag while setting it, so the button is bound on the first call
  // only. The handler reads appearanceId_ when tapped and so serves later looks too.
  if (!std::exchange(isBound_, true)) {
    obtainButton.onClick.Set(this, [this] {
      auto& origin = toolkit::Create<UIGoodsOriginPopup>(this);
      origin.Init(appearanceId_);
      PopupV(origin, obtainButton);
    });
  }
  ShowAttrs(useAttrList, useEmpty, std::move(useAttrs));
  ShowAttrs(ownAttrList, ownEmpty, std::move(ownAttrs));
  deadlineGroup.SetVisible(false);
  timeLabel.SetVisible(false);
  if (appearanceId.empty()) return;

  // Outside the shop an owned look shows its time left, if it has an end, and no durations to
  // gain. The detail view passes an empty tab and gets the same.
  if (const auto owned = Data::CityAppearanceByAId(appearanceId); owned && tab != "shop") {
    if (!owned->permanent && owned->endTime >= GameUtils::NowUTC()) {
      endTime_ = owned->endTime;
      TimeProgress();
    }
    return;
  }
  deadlineGroup.SetVisible(!durations.empty());
  // Shortest first, with 0 after all others: {0, 604800, 86400} becomes {86400, 604800, 0}. The
  // drop-down's index in this order is what GetAppearanceOfGid receives.
  std::ranges::stable_sort(durations, [](int a, int b) { return a != 0 && (b == 0 || a < b); });
  std::vector<std::string> options;
  int chosen = -1;
  for (size_t i = 0; i < durations.size(); ++i) {
    const int duration = durations[i];
    // The cast comes before the division to keep part days: 129600 seconds give 1.5, not 1.
    options.push_back(duration > 0 ? LocaleText(LocaleKey::Appearance_deadlineOfTime,
                                                static_cast<float>(duration) / kSecondsADay)
                                   : LocaleText(LocaleKey::Appearance_deadline));
    const auto goods = Config::Indexes().appearanceGoodsDict[GoodsKey(appearanceId, duration)];
    // Prefers the first duration whose item the player holds. With none held, chosen stays -1 and
    // the max below makes it the first entry.
    if (chosen < 0 && goods && UICommon::GetGoodsOwnCount(goods->Id) >= 1) {
      chosen = static_cast<int>(i);
    }
  }
  deadlineCombox.SetItems(options);
  deadlineCombox.SetSelectedIndex(std::max(chosen, 0));
  goodsLabel.SetText(durations.empty() ? ""
                                       : GoodsLine(CastleCommon::GetAppearanceOfGid(
                                             appearanceId, deadlineCombox.SelectedIndex())));
}

void UIAppearanceContent::ShowAttrs(toolkit::List& list, toolkit::Widget& empty,
                                    std::vector<AppearanceAttr> attrs) {
  empty.SetVisible(attrs.empty());
  list.SetVisible(!attrs.empty());
  list.SetColumns(attrs.size() == 1 ? 1 : 2);
  list.Show<UICommonAttrLabel>(
      this, std::move(attrs), [](UICommonAttrLabel& label, const AppearanceAttr& attr) {
        label.InitWithSimpleAttr(attr.buff, attr.value, true, kTitleFontSize, true);
      });
}

void UIAppearanceContent::ChangeDeadlineHandle(const std::string& goodsId) {
  goodsLabel.SetText(goodsId.empty() ? "" : GoodsLine(goodsId));
}

void UIAppearanceContent::TimeProgress() {
  const int left = endTime_ - GameUtils::NowUTC();
  // SetData sets endTime_ to 0 for a look without a running term, which keeps the label hidden; it
  // also hides once the end is reached.
  const bool shown = endTime_ >= 1 && left > 0;
  timeLabel.SetVisible(shown);
  if (shown) {
    timeLabel.SetText(LocaleText(LocaleKey::Common_leftTime,
                                 toolkit::Markup::Good(GameUtils::FormatLeftTime(left))));
  }
}

// The screen.

std::vector<DataType> AppearanceNewView::DataInterests() const {
  return {DataType::CITY, DataType::CITY_APPEARANCES};
}

void AppearanceNewView::BeforeData() {
  UI->effectBtn.SetVisible(!IsEffect() && engine::Scenes::ActiveName() == kWorldScene);
  UI->fieldGuide.SetVisible(!IsEffect());
  cfgAppearanceList_ =
      IsEffect() ? CastleCommon::GetEffectList() : CastleCommon::GetAppearanceList();
  // The effects screen first clears the castle preview, with the same level 0 and empty look that
  // BeforeClose passes, and starts with no effect.
  if (const auto world = Find<WorldScene>(); world && IsEffect()) {
    world->TemporaryAddCastle(Data::City()->xy, 0, "");
    world->AddTemporaryTroopEffect(Data::City()->xy, "");
  }
  UI->appearanceList.SetRenderer<UIAppearanceItemC>(
      this, [this](int index, UIAppearanceItemC& item) {
        const auto at = static_cast<size_t>(index);
        // The tab is read when a cell is drawn, so TabChange must fill the matching list before it
        // sets the number of items.
        if (IsShop()) return item.InitShopData(*cfgAppearanceList_.at(at), IsEffect());
        item.InitBagData(appearanceDataList_.at(at), IsEffect());
      });
  UI->appearanceList.OnClickItem<UIAppearanceItemC>(
      this, [this](int, UIAppearanceItemC& item) { Select(item); });
}

void AppearanceNewView::Handle() {
  // A change in the player's items touches only the panel and the buttons; the list is not rebuilt
  // and the selection stays.
  Watch({DataType::GOODSS}, &AppearanceNewView::UpdateContentWhenSelect);
  UI->tabControl.onChanged.Set(this, [this] { TabChange(true); });
  UI->leftArrow.onClick.Set(this, [this] { Step(-1); });
  UI->rightArrow.onClick.Set(this, [this] { Step(1); });
  UI->contentCom.deadlineCombox.onChanged.Set(this, &AppearanceNewView::ChooseDuration);
  UI->useButton.onClick.Set(this, [this] {
    SendCommand(IsEffect() ? CommandType::TROOP_EFFECT : CommandType::CASTLE_APPEARANCE,
                {{kAppearanceId, selectDataId_}});
  });
  UI->buyUseButton.onClick.Set(this, &AppearanceNewView::UseItem);
  UI->detailButton.onClick.Set(this,
                               [this] { PopupV(PopupKey::Appearance_homeTip, UI->detailButton); });
  RegisterOpenWindow(UI->fieldGuide, ViewId::AppearanceArchiveView);
  RegisterOpenFull(UI->effectBtn, ViewId::AppearanceTroopView);
  // Marks that the effects screen is about to cover this one, so that Visible can tell it from
  // other windows.
  UI->effectBtn.onClick.Add(this, [this] { effects_ = EffectsScreen::Opening; });
}

// In the shop a data update (tapped is false) keeps the chosen look, while a tap on the tab starts
// at the first. The owned tab goes to the look in use either way.
void AppearanceNewView::TabChange(bool tapped) {
  int select = 0;
  int count = 0;
  if (IsShop()) {
    count = static_cast<int>(cfgAppearanceList_.size());
    if (!tapped && selectCfgId_ && !selectCfgId_->empty()) {
      const auto found = std::ranges::find(cfgAppearanceList_, *selectCfgId_,
                                           [](const auto& row) { return row->Id; });
      if (found != cfgAppearanceList_.end()) {
        select = static_cast<int>(found - cfgAppearanceList_.begin());
      }
    }
  } else {
    // The blank record stands for the plain castle or no effect, so this list has at least one
    // entry. An empty LookInUse finds it below.
    appearanceDataList_ = {proto::CityAppearance{}};
    for (const auto& owned : Data::CityAppearances()) {
      // Castle looks and effects come in one collection, so those of the other use type are left
      // out, as are looks without a row.
      const auto row = CastleCommon::FindConfigAppearance(owned->appearance);
      if (row && row->UseType == UseType()) appearanceDataList_.push_back(*owned);
    }
    std::ranges::stable_sort(appearanceDataList_, [](const auto& a, const auto& b) {
      return CustomAppearanceCompare(MakePtr<proto::CityAppearance>(a),
                                     MakePtr<proto::CityAppearance>(b));
    });
    const auto inUse =
        std::ranges::find(appearanceDataList_, LookInUse(), &proto::CityAppearance::appearance);
    if (inUse != appearanceDataList_.end()) {
      select = static_cast<int>(inUse - appearanceDataList_.begin());
    }
    count = static_cast<int>(appearanceDataList_.size());
  }
  UI->appearanceList.SetNumItems(count);
  if (count == 0) return;
  UI->appearanceList.ScrollToView(select);
  // A click, unlike a mere mark, goes through Select, so the panel, arrows and preview follow as
  // after a tap.
  UI->appearanceList.ClickItem(select);
}

void AppearanceNewView::Select(const UIAppearanceItemC& item) {
  // A data update clicks the same look again, and without this test it would preview it anew. The
  // plain entry, with its empty id, counts as changed each time.
  const bool changed = !selectCfgId_ || selectCfgId_->empty() || item.aCfgId != *selectCfgId_;
  selectCfgId_ = item.aCfgId;
  selectDataId_ = item.aDataId;
  UpdateContentWhenSelect();
  ShowArrows();
  if (changed) Preview();
}

void AppearanceNewView::UpdateContentWhenSelect() {
  const std::string id = selectCfgId_.value_or("");
  const std::string tab = UI->tabControl.SelectedPage();
  std::vector<int> durations;
  if (id.empty()) {
    UI->nameLabel.SetText(IsEffect() ? LocaleText(LocaleKey::TroopEffect_noEffect) : CastleName());
    UI->contentCom.SetData(tab, "", {}, {}, {}, "large");
  } else {
    const auto row = Config::AppearanceHash()[id];
    UI->nameLabel.SetText(row->Name);
    durations = CastleCommon::AppearanceDurations(id);
    UI->contentCom.SetData(tab, id, AppearanceAttrs(row->UseBuffIds, row->UseBuffValues),
                           AppearanceAttrs(row->BuffIds, row->BuffValues), durations, "large");
  }
  // The empty id needs no owning, so it can be put to use without a record. Shop entries have
  // record id 0 and go on to "toGain".
  if (selectDataId_ >= 1 || id.empty()) {
    UI->stateControl.Select(id == LookInUse() ? "isUsing" : "toUse");
    return;
  }
  UI->stateControl.Select("toGain");
  // Reads the drop-down's index, which SetData above has just set, so it must come after it.
  const std::string goods = SelectedGoods();
  UI->buyUseButton.SetVisible(!goods.empty() && UICommon::GetGoodsOwnCount(goods) >= 1);
}

std::string AppearanceNewView::UseType() const {
  return IsEffect() ? CastleCommon::USETYPE_MARCHING : CastleCommon::USETYPE_CASTLE;
}

std::string AppearanceNewView::LookInUse() const {
  return IsEffect() ? Data::City()->marchingAppearance : Data::City()->castleAppearance;
}

std::string AppearanceNewView::SelectedGoods() const {
  return CastleCommon::GetAppearanceOfGid(selectCfgId_.value_or(""),
                                          UI->contentCom.deadlineCombox.SelectedIndex());
}

// Two entries or fewer show no arrows. Of three, the first has only the right arrow, the second
// both and the last only the left.
void AppearanceNewView::ShowArrows() {
  const int count = UI->appearanceList.NumItems();
  const int selected = UI->appearanceList.SelectedIndex();
  UI->leftArrow.SetVisible(count > 2 && selected > 0);
  UI->rightArrow.SetVisible(count > 2 && selected < count - 1);
}

void AppearanceNewView::Step(int by) {
  const int target = UI->appearanceList.SelectedIndex() + by;
  if (target < 0 || target >= UI->appearanceList.NumItems()) return;
  UI->appearanceList.ScrollToView(target, true);
  UI->appearanceList.ClickItem(target);
}

void AppearanceNewView::ChooseDuration() {
  const std::string goods = SelectedGoods();
  UI->contentCom.ChangeDeadlineHandle(goods);
  UI->buyUseButton.SetVisible(!goods.empty() && UICommon::GetGoodsOwnCount(goods) >= 1);
}

// SelectedGoods gives a config id, while the command needs the id of the player's own stack.
// Without a stack nothing is sent.
void AppearanceNewView::UseItem() {
  const auto goods = Data::GoodsByGid(SelectedGoods());
  if (!goods) return;
  SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, goods->id}, {kNumber, 1}});
}

void AppearanceNewView::Preview() {
  const auto world = Find<WorldScene>();
  // An empty or unknown id finds no row, and the preview then gets an empty look.
  const auto row = CastleCommon::FindConfigAppearance(selectCfgId_.value_or(""));
  if (IsEffect()) {
    // A troop effect shows only on the world map.
    if (world) world->AddTemporaryTroopEffect(Data::City()->xy, row ? row->Id : "");
    return;
  }
  if (const auto scene = Find<CitySceneLogic>()) {
    scene->TemporaryChangeCastleAppearance(CastleLand(), Config::BuildingIds().CastleId,
                                           row ? row->Id : "");
  }
  if (world) {
    world->TemporaryAddCastle(Data::City()->xy, BuildingCommon::CastleLevel(), row ? row->Id : "");
  }
}

void AppearanceNewView::Visible(bool visible) {
  BaseView::Visible(visible);
  // The tap sets Opening, hiding this screen turns it into Covering, and the return clears it and
  // previews again. Other windows that hide the screen find None and cause no reset.
  if (!visible && effects_ == EffectsScreen::Opening) effects_ = EffectsScreen::Covering;
  if (visible && effects_ == EffectsScreen::Covering) {
    effects_ = EffectsScreen::None;
    ResetModel();
  }
}

void AppearanceNewView::ResetModel() {
  // An id unlike the first entry's makes Select see a change, so the preview runs even if that
  // entry was already chosen.
  selectCfgId_ = "none";
  if (UI->appearanceList.NumItems() > 0) UI->appearanceList.ClickItem(0);
}

// Takes off what Preview put on: the march effect on the effects screen, otherwise the castle in
// both city and world.
void AppearanceNewView::BeforeClose() {
  BaseView::BeforeClose();
  const auto world = Find<WorldScene>();
  if (IsEffect()) {
    if (!world) return;
    world->RemoveTemporaryTroopEffect();
    return;
  }
  if (const auto scene = Find<CitySceneLogic>())
    scene->TemporaryChangeCastleAppearance(CastleLand());
  if (world) world->TemporaryAddCastle(Data::City()->xy, 0, "");
}

void AppearanceNewView::TimeProgress() { UI->contentCom.TimeProgress(); }

UIAppearanceNew& AppearanceTroopView::InitUI() {
  // The layout must be bound to the screen's class before Create uses it. The static does so once,
  // however often the view opens.
  static const bool bound = (toolkit::BindAs<UIAppearanceNew>(kTroopItem), true);
  (void)bound;
  return toolkit::Create(this, kTroopItem).As<UIAppearanceNew>();
}

}  // namespace torvane::city
