/*
 * Drives the jungle screen, which shows either the list of difficulties or the board of the
 * current floor. BeforeData picks between them from the rule data, and isEnter remembers the
 * choice, so that SetData redraws the army only while a board is up. Commands leave here together
 * with an animation; EnterFirstGame, EnterGameAfterNextFloor and RequestRefused then complete or
 * undo what that animation put on the screen. EnterGame rebuilds the whole board for each floor.
 * The log and the chosen hero ids live in LocalCache, not in the view.
 */
#include "jungle/jungle_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "config/tables/jungle.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "jungle/param_keys.h"
#include "jungle/windows.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/ports/guide.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::jungle {
namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kFadeSeconds = 1;
constexpr float kScrollFactor = 0.83f;
constexpr int kScrollByTouchAbove = 4;
constexpr float kFingerGap = 4;

const char* const kGuides[] = {"100000", "100010", "100011", "100012"};

// Returns a copy, so a caller works on one unchanging state of the rule through its whole method.
// The rule data has to be loaded before the first call, because the pointer is dereferenced
// directly.
proto::JungleRule Rule() { return *Data::JungleRule(); }

LocalCache& Cache() { return Inst<LocalCache>(); }

}  // namespace

JungleView::JungleView() : heroId(&Inst<LocalCache>().JungleHeroIds) {}

std::vector<Ptr<RecordLog>>& JungleView::recordDic() { return Cache().jungleRecords; }

// The life cycle.

void JungleView::FirstRefresh() { UI->MakeFullScreen(); }

void JungleView::BeforeData() {
  FirstRefresh();
  const auto rule = Rule();
  // A run is resumed only if it names a difficulty and belongs to today; an id left from another
  // day leads back to the list.
  if (Trim(rule.openJid).empty() || !IsRunOfToday(rule)) {
    InitLevelData();
    isEnter = false;
    GuideCallLater("100000");
  } else {
    UI->diffSelGroup.SetVisible(false);
    EnterGame();
    SetUpBroad();
  }
  // The comparison is strict: completeLevel 4 leaves the touch effect off, 5 turns it on.
  UI->diffList.GetScrollPane().SetTouchEffect(rule.completeLevel > kScrollByTouchAbove);
}

void JungleView::SetUpBroad() {
  InitBroad();
  UI->broad.InitHero();
  UI->broad.InitDragon();
  UI->broad.SetSoilder();
}

// Gives the army panel two openers, one for the hero picker and one for the dragon picker. Each
// picker receives SetBroadMaskVisable, to switch the mask behind it, and a callback that redraws
// its own part of the army panel.
void JungleView::InitBroad() {
  UI->broad.InitMyselfArms(
      {this,
       [this](int count, std::vector<int64_t>* chosen, const HeroList& offer) {
         UI->armBroad.InitMe({this, &JungleView::SetBroadMaskVisable}, count, chosen,
                             {this, [this](const HeroList&) { UI->broad.SetHeros(); }}, offer);
       }},
      {this, [this](int64_t, const DragonList& offer) {
         UI->dragonBroad.InitMe({this, &JungleView::SetBroadMaskVisable},
                                {this, [this](const DragonList&) { UI->broad.SetDragon(); }},
                                offer);
       }});
}

void JungleView::SetData() {
  SoliderGrowUp();
  BossGrowUp();
  BuffShow();
  // On the difficulty list there is no army to draw. On the board the openers are bound again
  // before the soldiers, dragon and heroes are redrawn.
  if (isEnter) {
    InitBroad();
    UI->broad.SetSoilder();
    UI->broad.SetDragon();
    UI->broad.SetHeros();
  }
}

void JungleView::OnOpen() {
  BaseView::OnOpen();
  JungleGame();
}

void JungleView::Handle() {
  UI->broad.healButton.onClick.Set(this, [] { OpenWindow(ViewId::JungleHealView); });
  // Leaving stops the board's clocks; a prison's starts again with the next visit.
  UI->exitButton.onClick.Set(this, [this] {
    RefreshTimeKill();
    CloseMySelf();
  });
  UI->broadmask.onClick.Set(this, &JungleView::OnBroadMask);
  UI->clickArea.onClick.Set(this, [this] {
    UI->clickArea.SetVisible(false);
    UI->enemyBoard.CloseBoard();
  });
  UI->recordButton.onClick.Set(this, &JungleView::OpenRecord);
  UI->detailButton.onClick.Set(this, [this] { PopupV(PopupKey::Jungle_tips, UI->detailButton); });
  UI->broad.recoverdbutton.onClick.Set(this, &JungleView::PlayFight);
}

void JungleView::OnBroadMask() {
  if (UI->dragonBroad.IsShown()) {
    UI->dragonBroad.Close();
  } else if (UI->armBroad.IsShown()) {
    UI->armBroad.Close();
  }
  // Runs even when neither picker was open, so a tap can't leave the mask lying over the board.
  SetBroadMaskVisable(false);
}

void JungleView::OpenRecord() {
  record = static_cast<int>(recordDic().size());
  if (record == 0) return PlainTips(LocaleText(LocaleKey::Jungle_noRecord), TIPSICON::ALERT);
  auto& pop = toolkit::Create<UIRecordPop>(this);
  pop.InitMe(record, recordDic());
  Popup(pop, UI->recordButton);
}

void JungleView::DragonLanded() { UI->broad.SetDragon(); }

void JungleView::SetBroadMaskVisable(bool visible) {
  UI->broadmask.SetVisible(visible);
  UI->broad.maskkk.SetVisible(visible);
}

// The difficulties.

int JungleView::GetMaxPage() {
  // Stops at the first row, in table order, that needs no fear key and returns its level without
  // comparing it with others, so the order of the table matters. 0 means that no such row exists.
  for (const auto& row : Config::JungleRuleHash()) {
    if (row->NeedFearKey <= 0) return row->DifficultyLevel;
  }
  return 0;
}

void JungleView::InitLevelData() {
  InitBroad();
  UI->diffmain.SetVisible(false);
  UI->diffSelGroup.SetVisible(true);
  diffRows = Config::JungleRuleHash().Values();
  // The rows are kept in a member because the renderer reads them by index after this method has
  // returned. Rows of equal level keep their table order.
  std::ranges::stable_sort(diffRows, [](const auto& a, const auto& b) {
    return a->DifficultyLevel < b->DifficultyLevel;
  });
  // A keyless row shows the page of its own index, while each row that needs keys shares one page.
  // If GetMaxPage() is 7, keyed rows show page 6 wherever they stand in the list.
  const auto pageOf = [](int i, const config::JungleRule& row) {
    return row.NeedFearKey > 0 ? GetMaxPage() - 1 : i;
  };
  UI->diffList.SetRenderer<UIDifficultyBtn>(this, [this, pageOf](int i, UIDifficultyBtn& button) {
    const auto& row = diffRows.at(static_cast<size_t>(i));
    const int shown = pageOf(i, *row);
    button.levelControl.SelectIndex(std::clamp(shown, 0, button.levelControl.PageCount() - 1));
    button.InitMe(row, UI->diffmain, shown);
  });
  UI->diffList.SetNumItems(diffRows.size());
  const int lastPage =
      diffRows.empty() ? 0 : pageOf(static_cast<int>(diffRows.size()) - 1, *diffRows.back());
  // Scrolls towards the end only for a player whose completed level has reached the last row's
  // page. With cards 200 wide and lastPage 6 the offset is 200 * 6 * 0.83 = 996.
  if (!diffRows.empty() && Rule().completeLevel >= lastPage && UI->diffList.NumChildren() > 0) {
    const float width = UI->diffList.GetChildAt(0).Width();
    UI->diffList.GetScrollPane().SetPosition(
        {width * static_cast<float>(lastPage) * kScrollFactor, 0});
  }
  UI->diffList.EnsureBoundsCorrect();
}

// Slides the list out at the bottom and sends the request at the same time, without waiting for
// the slide. The starting height is kept in slidFrom, from which RequestRefused puts the list
// back.
void JungleView::TryInitChallengData(const std::string& jid) {
  const float from = UI->diffSelGroup.Y();
  engine::TweenTo(from, UI->ActualSize().y, kSlideSeconds,
                  {this, [this](float y) { UI->diffSelGroup.SetY(y); }})
      .SetEase(engine::Ease::Linear)
      .OnComplete({this, [this] { UI->diffSelGroup.SetVisible(false); }});
  slidFrom = from;
  SendCommand(CommandType::ENTER_JUNGLE, {{kJid, jid}});
}

void JungleView::EnterFirstGame() {
  EnterGame();
  SetUpBroad();
}

void JungleView::RequestRefused() {
  UI->entergamemask.SetVisible(false);
  if (UI->entergamem.IsVisible()) {
    // A fade still running is dropped first; otherwise two fades would work on the same alpha.
    engine::KillTweens(&UI->entergamem);
    UI->entergamem.TweenFade(0, kFadeSeconds).OnComplete({this, [this] {
                                                            UI->entergamem.SetVisible(false);
                                                          }});
  }
  if (!isEnter) {
    // The difficulties come back for another choice.
    engine::KillTweens(this);
    // The slide had to be stopped before this, or it would go on overwriting Y and hide the group
    // at its end.
    UI->diffSelGroup.SetY(slidFrom);
    UI->diffSelGroup.SetVisible(true);
  }
}

// The board.

void JungleView::EnterGame() {
  isEnter = true;
  const auto rule = Rule();
  const auto& row = Config::JungleRuleHash()[rule.openJid];
  // Pages count from 1 here and the control's indexes from 0, hence the minus one below. If
  // GetMaxPage() is 7, a keyed run gets page 7 and index 6, the same index that the list uses for
  // it.
  page = row->NeedFearKey < 1 ? row->DifficultyLevel : GetMaxPage();
  UI->diffmain.SetVisible(true);
  UI->diffmain.diffLabel.SetText(row->Title);
  UI->diffmain.levelControl.SelectIndex(
      std::clamp(page - 1, 0, UI->diffmain.levelControl.PageCount() - 1));
  UI->entergamemask.SetVisible(false);
  UI->floorLabel.SetText(LocaleText(LocaleKey::Jungle_floor, rule.floor));
  // The renderer captures these keys by value, so its cells show the stones that were open when
  // the floor was entered.
  const auto open = OpenKeys(rule);
  UI->tileList.SetRenderer<UIJungleItem>(this, [this, open](int i, UIJungleItem& cell) {
    const auto& data = jungleItemList.at(static_cast<size_t>(i));
    const bool shown = std::ranges::find(open, data->Xy) != open.end();
    cell.InitMe(data, {this, &JungleView::OnLongPress}, shown);
  });
  // The old floor's cells go before the items are replaced, so none is carried over. The new items
  // must be in place before SetNumItems, whose renderer looks them up by index.
  UI->tileList.RemoveChildren(true);
  jungleItemList = ReadFloor(rule);
  UI->tileList.SetNumItems(jungleItemList.size());
  GetWrongPass();
  RefreshTimePlay();
  GuideCallLater("100010");
}

std::vector<UIJungleItem*> JungleView::Cells() const {
  std::vector<UIJungleItem*> cells;
  for (toolkit::Widget* child : UI->tileList.Children()) {
    if (auto* cell = dynamic_cast<UIJungleItem*>(child)) cells.push_back(cell);
  }
  return cells;
}

UIJungleItem* JungleView::GetUIitem(const std::string& type) {
  for (UIJungleItem* cell : Cells()) {
    if (cell->ItemType() == type) return cell;
  }
  return nullptr;
}

void JungleView::OnLongPress(Ptr<JungleItemData> data) {
  if (!data || data->Eid.empty()) return;
  const auto& garrisons = Config::JungleRuleElementGarrisonHashList();
  if (!garrisons.Contains(data->Eid)) return;
  // A repeated press on the enemy already shown is ignored while its board is open.
  if (SameItem(UI->enemyBoard.Shown(), data) && UI->clickArea.IsVisible()) return;
  if (garrisons[data->Eid].empty()) return;
  UI->clickArea.SetVisible(true);
  UI->enemyBoard.InitWitnData(data, SameItem(data, Cache().roundBattleResultJungleItemData));
}

// The way down.

void JungleView::NextFloor(int xy) { EnterGameEffect(xy); }

// The command leaves only once the cover is fully opaque, so the change of floors happens out of
// sight. The cover is faded out again by EnterGameAfterNextFloor, or by RequestRefused on failure.
void JungleView::EnterGameEffect(int xy) {
  UI->entergamem.SetAlpha(0);
  UI->entergamem.SetVisible(true);
  UI->entergamem.TweenFade(1, kFadeSeconds).OnComplete({this, [xy] {
                                                          SendCommand(CommandType::NEXT_FLOOR,
                                                                      {{kXy, xy}});
                                                        }});
}

void JungleView::EnterGameAfterNextFloor() {
  // Both values are copied before EnterGame, which removes the cells, the exit's among them, that
  // exitItem may refer to.
  const std::string eid = exitItem ? exitItem->Eid() : "";
  const std::string type = exitItem ? exitItem->ItemType() : "";
  EnterGame();
  RecordLogs(eid, type, 0, true, true);
  UI->entergamem.TweenFade(0, kFadeSeconds).OnComplete({this, [this] {
                                                          UI->entergamem.SetVisible(false);
                                                        }});
}

// The guide.

void JungleView::GuideCallLater(const std::string& id) {
  // Ids outside kGuides are dropped. The check itself is put off to a timer, so it looks for its
  // target after the current build of the screen has finished.
  if (std::ranges::find(kGuides, id) == std::end(kGuides)) return;
  toolkit::Timers::CallLater({this, [this, id] { CheckGuide(id); }});
}

// Returns null while the target isn't on the screen, such as an empty list or a board without an
// accessible cell.
Ref<toolkit::Widget> JungleView::FindGuideObject(const std::string& id) {
  if (id == "100000") {
    if (UI->diffList.NumChildren() == 0) return nullptr;
    return &UI->diffList.GetChildAt(0);
  }
  if (id == "100010") {
    for (UIJungleItem* cell : Cells()) {
      if (cell->CouldAccess()) return cell;
    }
    return nullptr;
  }
  if (id == "100011") return &UI->broad.heroIcon1;
  if (id == "100012") return &UI->broad.dragonIcon;
  return nullptr;
}

void JungleView::CheckGuide(const std::string& id) {
  const auto target = FindGuideObject(id);
  // Each id is shown once, since it is saved at the end. A missing target returns before that, so
  // the same guide can still appear on a later call.
  if (!target || LocalData::HasJugleGuideId(id)) return;
  // The finger points up, its tip at the middle of its top edge. A difficulty's name stands in the
  // middle of its card, so there the tip touches the card just under the name, which stays
  // readable.
  Vector2 point = target->LocalToRoot(target->Size() * 0.5f);
  if (const auto entry = target.As<UIDifficultyBtn>()) {
    const toolkit::Text& name = entry->diffLabel;
    point.y = name.LocalToRoot({0, name.Height() + kFingerGap}).y;
  }
  const Vector2 finger = UI->finger.Size();
  // The point is in root coordinates and has to be turned into the screen's own. Half the finger's
  // width is taken off to centre it: for a local point of (300, 200) and a finger 80 wide, it goes
  // to (260, 200).
  UI->finger.SetPosition(UI->RootToLocal(point) - Vector2{finger.x * 0.5f, 0});
  UI->isShowFinger.Select("true");
  const std::string key = "cl" + id;
  const auto guide = Find<GuidePort>();
  // Without a guide port the raw key is shown, for example "cl100010".
  UI->fingerText.SetText(guide ? guide->I18NText(key) : key);
  LocalData::SaveJugleGuideId(id);
}

void JungleView::HideGuide() { UI->isShowFinger.Select("false"); }

}  // namespace torvane::jungle
