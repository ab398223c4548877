/*
 * Shows one red gem and spends polishing goods on it. BeforeData reads the gem's ids and sets up
 * the goods row, SetData fills in the row and the extra attribute, and AfterData chooses the first
 * goods. A tap on a goods cell runs through the row's Choose to UpdateSelectInfo, which stores the
 * goods' id and owned count; Polish and TimeProgress work from that stored choice. The view and
 * its rows call each other, so a row needs its `view` set before it is filled.
 */
#include "smith/red_gem_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "rules/things.h"
#include "smith/gem_view.h"
#include "smith/param_keys.h"
#include "ui/bubbles.h"
#include "ui/quick_buy.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::smith {
namespace {

// A new kind of extra attribute, and a new value of the same kind.
constexpr const char* kPolishKindGoods = "30100030";
constexpr const char* kPolishValueGoods = "30100031";

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string gid = Read(kGemGid);
  int64_t id = Read(kRecordId);
};

}  // namespace

void UIGemPolishItem::InitWithTabType(const std::string& goodsList, int startIndex, int len,
                                      const SelectPosition& listSelectPos) {
  Len = len;
  StartIndex = startIndex;
  goods_ = Split(goodsList, ',');
  targetDataList.SetRenderer<UIGemStone>(this, [this](int k, UIGemStone& cell) {
    // `k` counts within this row, while goods_ holds the whole list: with StartIndex 4, cell 1
    // shows goods 5.
    const std::string& gid = goods_.at(static_cast<size_t>(StartIndex + k));
    cell.Data().Set(kGemGid, gid);
    cell.goodsIcon.InitWithGid(gid);
    const int owned = UICommon::GetGoodsOwnCount(gid);
    // One is the amount that Polish asks for, so the state and the count shown agree with what the
    // button will do.
    cell.selectControl.Select(owned >= 1);
    cell.gemCount.SetText(UIUitls::OfLimit(owned, 1));
    cell.gemName.SetText(Config::GoodsHash()[gid]->Name);
    // Captures a copy of the id, because `gid` refers into goods_, which the next InitWithTabType
    // replaces. Stopping the click keeps a tap on the buy button from also choosing the cell.
    cell.addBtn.onClick.Set(&cell, [gid](toolkit::EventContext& event) {
      event.StopPropagation();
      UICommon::OpenQuickBuyOnlyView(gid, 0, BackgroundOption::DIAMOND, 0);
    });
  });
  targetDataList.OnClickItem<UIGemStone>(this, [this](int index, UIGemStone&) { Choose(index); });
  targetDataList.SetNumItems(len);
  // Only the row that holds the kept position chooses a cell again, which also counts its goods
  // afresh; other rows just drop their marks.
  if (startIndex == listSelectPos.startIndex) {
    ItemInitCall(listSelectPos.subIndex);
  } else {
    ClearSelection();
  }
}

void UIGemPolishItem::ClearSelection() {
  for (UIGemStone* cell : targetDataList.Rows<UIGemStone>()) cell->selectFlag.SetVisible(false);
}

void UIGemPolishItem::ItemInitCall(int childIndex) {
  if (childIndex >= 0 && childIndex < Len) Choose(childIndex);
}

// Marks are cleared through the view first, because the previous choice may sit in another row. An
// index outside the row then marks and stores nothing.
void UIGemPolishItem::Choose(int index) {
  if (view) view->ClearSelection();
  const auto rows = targetDataList.Rows<UIGemStone>();
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  rows[static_cast<size_t>(index)]->selectFlag.SetVisible(true);
  if (view) {
    view->UpdateSelectInfo(goods_.at(static_cast<size_t>(StartIndex + index)), StartIndex, index);
  }
}

void UIGemPolishInfoPop::Init(const std::string& gid) {
  const auto rows = Config::RedGemAttributeProbabilityHashList()[gid];
  // The rows are captured by value, so the renderer does not depend on a local of Init.
  occupyList.SetRenderer<UIGemPolishInfoItem>(this, [rows](int i, UIGemPolishInfoItem& line) {
    line.stageTxt.SetText(Config::UserBuffHash()[rows[i]->BuffId]->Title);
    line.timeTxt.SetText(ToText(rows[i]->MaxBuffValue, "###,##0.#"));
  });
  occupyList.SetNumItems(rows.size());
  // Each line takes 42 units, so the list grows to fit: three attributes make it 126 high.
  occupyList.SetHeight(static_cast<float>(rows.size()) * 42);
}

void RedGemView::BeforeOpen() { UI->backImg.SetIcon(UIUitls::LoadJpg("blacksmith", "storeroom")); }

void RedGemView::BeforeData() {
  UI->chargebutton.SetText(LocaleText(LocaleKey::Button_polish));
  _tempGoods = {kPolishKindGoods, kPolishValueGoods};
  // The first row's first cell, which that row chooses when it is rendered.
  goodSelectPos = {0, 0};
  const auto args = ReadArgs<Args>();
  _gid = args.gid;
  _id = args.id;
  const auto row = Config::GemHash()[_gid];
  UI->redicon.InitWithGid(_gid);
  UI->title.SetText(row->Name);
  ShowGemBuffs(*row, UI->skillnormal1, UI->skillnormal2);
  UI->GempolishList.list.SetRenderer<UIGemPolishItem>(this, &RedGemView::RenderPolishListItem);
}

void RedGemView::RenderPolishListItem(int row, UIGemPolishItem& item) {
  const int start = row * 4;
  // The last row may be short: six goods would give row 1 a start of 4 and a length of 2. The
  // present two give a single row of 2.
  const int len = std::min(4, static_cast<int>(_tempGoods.size()) - start);
  // Has to come before InitWithTabType, which may choose a cell at once and reports it only if the
  // view is set.
  item.view = this;
  item.InitWithTabType(Join(_tempGoods, ","), start, len, goodSelectPos);
}

void RedGemView::SetData() {
  // Rounds up, so two goods make (2 + 3) / 4 = 1 row. It precedes the lookup below, so the goods
  // are shown even when the gem's record is not found.
  UI->GempolishList.list.SetNumItems((_tempGoods.size() + 3) / 4);
  const auto red = Data::RedGemById(_id);
  if (!red) return;
  // Only the first id in the comma-separated buffId supplies the title and description.
  const auto parts = Split(red->buffId, ',');
  const auto buff = Config::UserBuffHash()[parts.empty() ? "" : parts[0]];
  UI->skillex.title.SetText(buff->Title);
  UI->skillex.skill.SetText(
      GameUtils::FormatPlus(GameUtils::FormatPercent(ToText(red->value, "###,##0.##"))));
  UI->description.SetText(buff->Description);
}

void RedGemView::AfterData() {
  const auto rows = UI->GempolishList.list.Rows<UIGemPolishItem>();
  // Goes through the row so that the mark, selectGid and nowgoodsnum are set together.
  if (!rows.empty()) rows.front()->ItemInitCall(0);
}

void RedGemView::Handle() {
  UI->detailButton.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UIGemPolishInfoPop>(this);
    pop.Init(_gid);
    PopupV(pop, UI->detailButton);
  });
  UI->chargebutton.onClick.Set(this, &RedGemView::Polish);
}

void RedGemView::ClearSelection() {
  for (UIGemPolishItem* row : UI->GempolishList.list.Rows<UIGemPolishItem>()) {
    row->ClearSelection();
  }
}

void RedGemView::UpdateSelectInfo(const std::string& goodsId, int startIndex, int subIndex) {
  goodSelectPos.SetIndex(startIndex, subIndex);
  selectGid = goodsId;
  // Counted at the moment of choice; Polish compares this stored number and does not count again.
  nowgoodsnum = UICommon::GetGoodsOwnCount(goodsId);
}

void RedGemView::Polish() {
  if (nowgoodsnum >= 1) {
    SendCommand(CommandType::SEND_RED_GEM_POLISH, {{kPolishGid, selectGid}, {kPolishGemId, _id}});
  } else {
    UICommon::OpenQuickBuyOnlyView(selectGid, nowgoodsnum, BackgroundOption::DIAMOND, 0);
  }
}

void RedGemView::TimeProgress() {
  // The kind goods animates the attribute's title and the value goods its number. The test uses
  // the goods chosen when this runs.
  if (selectGid == kPolishKindGoods) UI->skillex.titleDX.Play();
  if (selectGid == kPolishValueGoods) UI->skillex.skillDX.Play();
}

void RedGemView::PlayRedGemPolishEffect() {
  // The effect node is made on first use and kept, then hidden and shown again for later polishes.
  if (!fuseWrapper) {
    fuseWrapper = VorleManager::AddVorle2UI(UI->effecticon, "Vorles/LevelUpgrade/GemFuse",
                                            Vector3(110), Vector3(58, -55, 1000));
  }
  if (!fuseWrapper) return;
  UI->effecticon.SetVisible(true);
  fuseWrapper->SetActive(true);
  const auto player = fuseWrapper->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  player->Play("animation", /*loop=*/false);
  player->onComplete.Set(this, [this](const std::string&) {
    UI->effecticon.SetVisible(false);
    // The node is checked again because this runs later, when the animation ends.
    if (fuseWrapper) fuseWrapper->SetActive(false);
  });
}

}  // namespace torvane::smith
