// What the jungle screen does on its board: turning stones, routing taps by the element's kind,
// fights and their outcome, batteries and the magic tower, the prison's and the mine's clocks,
// and the marks that the open elements put on the cells around them.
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
#include "engine/animator.h"
#include "jungle/jungle_view.h"
#include "jungle/param_keys.h"
#include "services/prefab_manager.h"
#include "toolkit/timers.h"
#include "ui/get_thing.h"
#include "ui/ports/war_scene.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::jungle {
namespace {

using Element = config::JungleRuleElement;

// These are the full lengths of the clocks' tweens. A tween takes this long whatever value it
// starts from, so a clock that starts half full runs at half the speed.
constexpr float kPrisonSeconds = 10;
constexpr float kGatherSeconds = 5;
constexpr float kChestClaimDelay = 1;
constexpr float kClockFull = 100;

LocalCache& Cache() { return Inst<LocalCache>(); }

// Uses Find, so that the empty id of a cell without an element, or an id not in the table, simply
// counts as no guard.
bool IsForbidding(const std::string& eid) {
  const auto element = Config::JungleRuleElementHash().Find(eid);
  return element && element->IsForbidStone == 1;
}

// The kinds that a tap answers with a fight. PrisonPunish uses the same list to lock cells, so a
// kind added here is also locked while a prison's clock runs.
bool IsFight(const std::string& type) {
  for (const char* kind : {Element::TYPE_SOLDIER, Element::TYPE_BOSS, Element::TYPE_BIGBOSS,
                           Element::TYPE_WINTERLESS, Element::TYPE_DRAGON, Element::TYPE_PRISON}) {
    if (type == kind) return true;
  }
  return false;
}

// Keeps the clock of a cell: a cell's record is reused, and a finished clock adds none.
void GetJungleTween(int xy, bool finished, Ref<Object> tween) {
  // There is at most one record for each cell, found by its key. A finished clock passes null as
  // its tween, so nothing is left there to dispose of.
  auto& records = Cache().junglePassTimes;
  for (auto& record : records) {
    if (record.Xy == xy) {
      record.tween = tween;
      record.finish = finished;
      return;
    }
  }
  // A finished clock without a record needs none, as RefreshTimePlay and RefreshTimeKill both skip
  // finished records.
  if (!finished) records.push_back({.Xy = xy, .finish = finished, .tween = tween});
}

// The mark of a guard grown stronger: it starts its rise once, and stays while shown.
void ShowBossUp(UIJungleItem& cell, bool shown) {
  cell.bossup.SetVisible(shown);
  if (!shown || cell.BossUp.IsPlaying()) return;
  cell.BossUp.Play();
  cell.PlayUpEffect();
}

// A trick spent: its cell empties but keeps its place on the board, whose list would close up over
// a hidden cell and show every cell after it one place early.
void SpendTrick(UIJungleItem& cell) {
  cell.typeIcon.SetVisible(false);
  cell.SetTouchable(false);
}

}  // namespace

// Taps.

void JungleView::TurnOverStone(int xy, UIJungleItem& item) {
  // Only asks the server; the stone itself is not touched here.
  SendCommand(CommandType::TURNOVER_STONE, {{kXy, xy}, {kObj, &item}});
}

// An element that needs confirming hands the window all that CheckItemType takes: cell, data and
// direction. Null data goes straight on and is stopped there.
void JungleView::OnClickTileItem(UIJungleItem& item, Ptr<JungleItemData> data,
                                 const std::string& direct) {
  if (data && data->NeedConfirm) {
    OpenWindow(ViewId::JungleConfirmView, {{kUiItem, &item}, {kData, data}, {kType, direct}});
    return;
  }
  CheckItemType(item, std::move(data), direct);
}

// Routes a tap by the element's kind. Some kinds ask the server at once, while others first run a
// clock, an animation or a window. The order matters only at the ends: fights are taken out first,
// and what no branch claims, such as a hero or a vortex, reaches the plain award request at the
// bottom.
void JungleView::CheckItemType(UIJungleItem& item, Ptr<JungleItemData> data,
                               const std::string& direct) {
  if (!data) return;
  // Must be set before SelectArms, which sends it along with the attack.
  jdata = data;
  const auto& element = Config::JungleRuleElementHash()[data->Eid];
  LogDebug("jungle: element {0} at {1}, things {2}, kind {3}, icon {4}", data->Eid, data->Xy,
           std::string(element->ThingIds), data->Type, data->IconUrl);
  const int xy = data->No();
  const std::string& type = data->Type;
  if (IsFight(type)) return SelectArms(xy, item);
  if (type == Element::TYPE_TEMPLE) {
    // The server's table may name no blessing, and then there is none to pick.
    if (CommaList(element->ChooseBuffs).empty()) {
      return LogWarning("jungle: the shrine {0} has no blessing to give", data->Eid);
    }
    const auto buffs = Split(element->ChooseBuffs, ',');
    // The blessing is drawn here and its index sent, so the title shown in the tip and the award
    // asked for are the same one.
    const int index = Inst<Random>().Range(0, static_cast<int>(buffs.size()));
    PlainTips(Config::JungleRuleBuffHash()[buffs[static_cast<size_t>(index)]]->Title);
    return SendCommand(CommandType::GET_ELEMENT_AWARD,
                       {{kXy, xy}, {kChooseBuff, index}, {kJitem, &item}});
  }
  // The mine asks for its award only when its clock is full, not on the tap.
  if (type == Element::TYPE_RESOURCEMINE) return GetResourceTimePass(item);
  if (type == Element::TYPE_BUFFCHEST) {
    // Sends no request here: which of the buffs to take is left to the card window, which gets the
    // cell and its data for that.
    OpenWindow(ViewId::JungleBuffCardView, {{kBuffId, std::string(element->ChooseBuffs)},
                                            {kXyText, data->Xy},
                                            {kItemData, data},
                                            {kJitem, &item}});
    return;
  }
  if (type == Element::TYPE_BATTERY) {
    return SendCommand(CommandType::USE_TRICK, {{kXy, xy}, {kType, direct}, {kItem, &item}});
  }
  if (type == Element::TYPE_MAGICTOWER) {
    // The open cells are listed at the moment of the tap and travel with the request. The word
    // "magic" takes the place of a direction and is what UseTrickRefresh looks for.
    return SendCommand(
        CommandType::USE_TRICK,
        {{kXy, xy}, {kType, "magic"}, {kItem, &item}, {kShowXys, OpenKeys(*Data::JungleRule())}});
  }
  if (type == Element::TYPE_CHEST) return OpenChest(item);
  if (type == Element::TYPE_MAZE || type == Element::TYPE_ENTER) return;
  if (type == Element::TYPE_EXIT) {
    // canExit is switched by SetExit, which keeps it false while a prison's or a mine's clock
    // runs.
    if (!item.canExit) return PlainTips(LocaleText(LocaleKey::Jungle_arrive), TIPSICON::ALERT);
    item.typeIcon.SetVisible(false);
    exitItem = &item;
    return EnterGameEffect(xy);
  }
  if (type == kTypeNone) return PlainTips("UnSupport type!!!");
  SendCommand(CommandType::GET_ELEMENT_AWARD, {{kXy, xy}, {kJitem, &item}});
}

// Plays the opening and, after a fixed delay, asks for the award. The two do not wait for each
// other.
void JungleView::OpenChest(UIJungleItem& item) {
  item.typeIcon.SetVisible(false);
  // The view holds one opening effect at a time, so that of an earlier chest goes before the new
  // one is made.
  if (wrapper) wrapper.Dispose();
  wrapper = VorleManager::AddVorle2UI(item.boxeffect, "Vorles/SummonBox", Vector3(35),
                                      Vector3(-5, -30, 1000));
  if (wrapper) {
    // Raised only when there is an effect, because it is the end of the effect's animation that
    // lowers it again.
    UI->entergamemask.SetVisible(true);
    wrapper->SetActive(true);
    const auto player = wrapper->GetComponent<engine::SkeletalPlayer>();
    player->SetToSetupPose();
    player->ClearTrack();
    // Set before Play, so that the end of even a very short animation is not missed.
    player->onComplete.Set(this, [this](const std::string&) {
      UI->entergamemask.SetVisible(false);
      if (wrapper) wrapper->SetActive(false);
    });
    player->Play("jinse_dakai");
  }
  // The chest is claimed whether or not its opening could be shown.
  const int xy = item.Key();
  // The request goes out a second later, when the cell may be gone. The reference is tested then,
  // and the key is read now.
  const Ref<UIJungleItem> cell = &item;
  engine::Sequence(this)
      .AppendInterval(kChestClaimDelay)
      .AppendCallback({this, [xy, cell] {
                         if (cell)
                           SendCommand(CommandType::GET_ELEMENT_AWARD, {{kXy, xy}, {kJitem, cell}});
                       }});
  MusicUtils::PlayJungleSound("openbox");
}

// Shows a turned stone and opens the way to its neighbours, then works out all marks again,
// because a newly shown element can strengthen others or threaten the cells around it.
void JungleView::HideStone(UIJungleItem& item, int xy) {
  item.ShowMe();
  item.PlayOpenBoxEffect();
  item.CheckExitEffect();
  for (UIJungleItem* cell : Cells()) {
    const int key = cell->Key();
    // The key counts tens for one direction and ones for the other: around 35 lie 25, 45, 34 and
    // 36. A sum that no cell has as its key matches nothing. Diagonal cells stay masked.
    if (key == xy - 10 || key == xy + 10 || key == xy - 1 || key == xy + 1) {
      cell->maskk.SetVisible(false);
    }
  }
  SoliderGrowUp();
  BossGrowUp();
  // Runs after the masks are lifted, because it passes over masked cells.
  GetWrongPass();
}

// Fights.

void JungleView::SelectArms(int xy, UIJungleItem& item) {
  if (!UI->broad.HaveSoilder()) {
    return PlainTips(LocaleText(LocaleKey::Jungle_noArms), TIPSICON::ALERT);
  }
  // jdata is the element that CheckItemType stored for this tap, so a fight has to come through
  // there.
  SendCommand(CommandType::ATTACK_GARRISON, {{kXy, xy},
                                             {kHeroIds, *heroId},
                                             {kLineup, Cache().JungleLineupId},
                                             {kDragonId, Cache().JungleDragonId},
                                             {kItem, &item},
                                             {kData, jdata}});
}

// Settles a won fight or a hit by a trick. The cell is closed at once, the animation plays, and
// its callback then logs, shows the award and refreshes the board. canTwice goes on to the log as
// its useTrick value, and is true only for the first target of a shot.
void JungleView::Attackreward(int xy, UIJungleItem& item, bool canTwice, bool isMagic) {
  UI->broad.recoverdbutton.SetVisible(false);
  item.SetTouchable(false);
  // Cleared before the animation, so that a further pass of HitLine or HitOpen does not strike the
  // same cell again while it plays.
  item.istrick = false;
  if (isMagic) {
    item.PlayBoomEffect();
  } else {
    item.PlayAttackSuccessEffect();
  }
  const Ref<UIJungleItem> cell = &item;
  item.AttSuccess.Play({this, [this, xy, cell, canTwice] {
                          // Lowered before the cell is tested, so the board is freed even if the
                          // cell has gone in the meantime.
                          UI->entergamemask.SetVisible(false);
                          if (!cell) return;
                          UIJungleItem& item = *cell;
                          const std::string eid = item.Eid(), type = item.ItemType();
                          const auto& element = Config::JungleRuleElementHash()[eid];
                          if (type == Element::TYPE_BIGBOSS) {
                            RecordLogs(eid, type, 0, true, false);
                            // Set before RefreshReward, whose GetWrongPass reads it to stop
                            // counting this boss as a guard.
                            item.beatBigboss = true;
                            OpenWindow(ViewId::JungleBossWinView);
                          } else if (type == Element::TYPE_DRAGON) {
                            const auto dragons = Split(element->Dragon, ',');
                            MusicUtils::PlayJungleSound("collectreward");
                            // A dragon flies as a single thing, the first of its list, while other
                            // elements send off all of their ThingIds.
                            if (!dragons.empty()) FlyOne(item, dragons[0], false, false);
                            RecordLogs(eid, type, 0, true, canTwice);
                            GuideCallLater("100012");
                          } else {
                            MusicUtils::PlayJungleSound("collectreward");
                            GetAwardFly(item, element->ThingIds);
                            RecordLogs(eid, type, 0, true, canTwice);
                          }
                          RefreshReward(xy, item);
                          // Both look at which icons are still shown, so they follow the refresh
                          // that hides the fallen one.
                          SoliderGrowUp();
                          BossGrowUp();
                          UI->broad.SetDragon();
                        }});
}

// Leaves the element on the board and keeps what a replay needs. The rounds and the cell's data
// are stored together, since PlayFight uses the data to find the garrison that the rounds were
// fought against.
void JungleView::AttackFail(UIJungleItem& item, Ptr<JungleItemData> data,
                            const std::vector<Ptr<proto::RoundBattleResultData>>& rounds) {
  PlainTips(LocaleText(LocaleKey::Jungle_failattcak), TIPSICON::ALERT);
  item.PlayAttackFailEffect();
  Cache().roundBattleResultData = rounds;
  Cache().roundBattleResultJungleItemData = item.Data();
  UI->broad.recoverdbutton.SetVisible(true);
  UI->broad.SetSoilder();
  RecordLogs(item.Eid(), item.ItemType(), 0, false, true);
  // Losing to a prison has a price beyond the fight: its clock starts and locks part of the board.
  if (data && data->Type == Element::TYPE_PRISON) PrisonPunish(item);
}

// Replays the last lost fight from the cache. It returns quietly when nothing was stored or when
// the element has no garrison row.
void JungleView::PlayFight() {
  const auto& rounds = Cache().roundBattleResultData;
  const auto& fought = Cache().roundBattleResultJungleItemData;
  if (rounds.empty() || !fought) return;
  const auto& garrisons = Config::JungleRuleElementGarrisonHashList();
  if (!garrisons.Contains(fought->Eid) || garrisons[fought->Eid].empty()) return;
  // Only the first row of the garrison decides which kind of replay it is.
  const auto& row = garrisons[fought->Eid][0];
  // The assignment yields the shared slot itself, so the Init calls below fill the very object
  // that was just placed there.
  auto& params = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
  if (IsBlank(row->MonsterIds)) {
    // A garrison of neither soldiers nor monsters has no side to replay against.
    if (IsBlank(row->SoldierIds)) return;
    params->InitNormal(rounds, 0);
  } else {
    params->InitBabarian(rounds);
  }
  UICommon::GotoWar(true);
}

// Tricks.

void JungleView::UseTrickRefresh(const std::string& type, UIJungleItem& item, int xy,
                                 const std::vector<std::string>& openKeys) {
  // Raised before the shot and lowered by HitLine, HitOpen or the callback in Attackreward. A type
  // that fires nothing lowers it itself below.
  UI->entergamemask.SetVisible(true);
  const int x = RowOf(xy), y = ColumnOf(xy);
  RecordLogs(item.Eid(), item.ItemType(), 0, true, true);
  // The hit is worked out in the animation's callback, so the trick's cell is held by reference
  // and tested there; if it has gone, the hit is skipped.
  const Ref<UIJungleItem> trick = &item;
  const auto then = [this, trick](auto hit) {
    return Action{this, [trick, hit] {
                    if (trick) hit(*trick);
                  }};
  };
  if (type == "top" || type == "down") {
    (type == "top" ? item.BoomTop : item.BoomDown).Play(then([this, y](UIJungleItem& cell) {
      // A shot up or down stays in its column, so the column number is what HitLine needs.
      HitLine(cell, true, y, true);
    }));
  } else if (type == "right" || type == "left") {
    (type == "right" ? item.BoomRight : item.BoomLeft).Play(then([this, x](UIJungleItem& cell) {
      // A shot to the side stays in its row, so here it is the row number.
      HitLine(cell, false, x, true);
    }));
  } else if (type == "magic") {
    // The keys are copied into the callback, because the caller's list need not live until the
    // shaking calls it.
    UI->Shake.Play(then([this, openKeys](UIJungleItem& cell) { HitOpen(cell, openKeys); }));
  } else {
    // A battery inside the board faces nowhere: nothing falls, and the board is free again.
    MusicUtils::PlayJungleSound("boom");
    UI->entergamemask.SetVisible(false);
    return;
  }
  MusicUtils::PlayJungleSound(type == "magic" ? "magicattack" : "boom");
}

void JungleView::HitLine(UIJungleItem& trick, bool column, int line, bool canTwice) {
  // The shot is logged once, as a win, before it is fired; a shot up or down a column adds no line
  // that the cannon lost, which a shot along a row would not add either.
  bool first = canTwice, hit = false;
  // Goes through all cells and strikes each open target on the line. With three targets the first
  // gets canTwice as true and the other two get false, so one shot does not pass for three tricks.
  for (UIJungleItem* cell : Cells()) {
    // Only the number of the line is known here, not the way the shot flies.
    const int at = column ? ColumnOf(cell->Key()) : RowOf(cell->Key());
    if (at == line && cell->istrick && !cell->IsCovered()) {
      SpendTrick(trick);
      Attackreward(cell->Key(), *cell, first, true);
      first = false;
      hit = true;
    } else if (first) {
      SpendTrick(trick);
      UI->entergamemask.SetVisible(false);
    }
  }
  // One sound for the whole shot, however many cells it struck.
  if (hit) MusicUtils::PlayJungleSound("boom");
}

// Strikes the targets among the cells that were open when the tower was tapped. A stone turned
// since then is not in openKeys and is spared.
void JungleView::HitOpen(UIJungleItem& tower, const std::vector<std::string>& openKeys) {
  bool canTwice = true, hit = false;
  // The tower is used up even when it finds no target.
  SpendTrick(tower);
  for (UIJungleItem* cell : Cells()) {
    for (const std::string& key : openKeys) {
      // Both sides are the textual key of a cell, so they are compared as strings.
      if (cell->Xy() == key && cell->istrick) {
        SpendTrick(tower);
        Attackreward(cell->Key(), *cell, canTwice, true);
        canTwice = false;
        hit = true;
      }
    }
    if (canTwice) {
      SpendTrick(tower);
      UI->entergamemask.SetVisible(false);
    }
  }
  if (hit) MusicUtils::PlayJungleSound("boom");
}

// Clocks.

void JungleView::SetExit(bool canExit) {
  // A board without an exit cell is left as it is.
  if (UIJungleItem* exit = GetUIitem(Element::TYPE_EXIT)) exit->canExit = canExit;
}

// Starts the prison's clock from 0 and locks the cells that lead onward for as long as it runs.
// RefreshTimePlay calls it again for a clock that was cut short, so it must set up everything it
// shows by itself.
void JungleView::PrisonPunish(UIJungleItem& item) {
  item.clockGp.SetVisible(true);
  item.caiji.SetVisible(true);
  item.jianjinTxt.SetVisible(true);
  item.caijiTxt.SetVisible(false);
  item.clock.SetValue(0);
  PlainTips(LocaleText(LocaleKey::Jungle_punishTime), TIPSICON::ALERT);
  for (UIJungleItem* cell : Cells()) {
    const std::string& type = cell->ItemType();
    // Covered stones, fights and the listed tricks and passages are locked. Open elements of other
    // kinds, such as a chest or a mine, can still be used during the wait.
    const bool locked = IsFight(type) || type == Element::TYPE_BATTERY ||
                        type == Element::TYPE_MAGICTOWER || type == Element::TYPE_VORTEX ||
                        type == Element::TYPE_MAZE;
    if (locked || cell->IsCovered()) cell->SetTouchable(false);
  }
  const int xy = item.Key();
  const Ref<UIJungleItem> cell = &item;
  auto& tween = engine::TweenTo(static_cast<float>(item.clock.Value()), kClockFull, kPrisonSeconds,
                                {this,
                                 [cell](float value) {
                                   if (cell) cell->clock.SetValue(value);
                                 }})
                    .SetEase(engine::Ease::Linear);
  // Repeated on each update and not just once at the start, because a mine's clock that ends in
  // the meantime sets the exit free.
  tween.OnUpdate({this, [this] { SetExit(false); }});
  tween.OnComplete({this, [this, xy, cell] {
                      GetJungleTween(xy, true, nullptr);
                      if (cell) cell->clockGp.SetVisible(false);
                      SetExit(true);
                      for (UIJungleItem* other : Cells()) {
                        // A cell whose icon is hidden has been spent or claimed and stays closed;
                        // only cells that still show something open again.
                        if (!other->IsTouchable() && other->IsIconShown())
                          other->SetTouchable(true);
                      }
                    }});
  // Recorded so that RefreshTimeKill can stop the tween and RefreshTimePlay can see that it had
  // not finished.
  GetJungleTween(xy, false, &tween);
}

// Runs the mine's clock and asks for the award when it is full. Unlike the prison's, it goes on
// from the clock's present value and locks no cell but its own.
void JungleView::GetResourceTimePass(UIJungleItem& item) {
  item.clockGp.SetVisible(true);
  item.jianjinTxt.SetVisible(false);
  // Closed while gathering, so that a second tap does not start a second clock and a second
  // request.
  item.SetTouchable(false);
  const int xy = item.Key();
  const Ref<UIJungleItem> cell = &item;
  auto& tween = engine::TweenTo(static_cast<float>(item.clock.Value()), kClockFull, kGatherSeconds,
                                {this,
                                 [cell](float value) {
                                   if (cell) cell->clock.SetValue(value);
                                 }})
                    .SetEase(engine::Ease::Linear);
  // Holds the exit shut on each update, for the same reason as in PrisonPunish: another clock may
  // end first.
  tween.OnUpdate({this, [this] { SetExit(false); }});
  tween.OnComplete({this, [this, xy, cell] {
                      if (cell) cell->SetTouchable(true);
                      GetJungleTween(xy, true, nullptr);
                      // Without the cell no award is asked for, but the exit is set free below all
                      // the same.
                      if (cell)
                        SendCommand(CommandType::GET_ELEMENT_AWARD, {{kXy, xy}, {kJitem, cell}});
                      SetExit(true);
                      if (cell) cell->clockGp.SetVisible(false);
                    }});
  GetJungleTween(xy, false, &tween);
}

// Starts unfinished punishments again, each from 0 and for the full ten seconds. Only prisons are
// taken up; a mine's unfinished clock is passed over.
void JungleView::RefreshTimePlay() {
  // A copy, because PrisonPunish writes to the cached list through GetJungleTween while this loop
  // runs.
  const auto records = Cache().junglePassTimes;
  for (const auto& record : records) {
    if (record.finish) continue;
    for (UIJungleItem* cell : Cells()) {
      if (cell->Key() == record.Xy && cell->ItemType() == Element::TYPE_PRISON) {
        cell->clock.SetValue(0);
        PrisonPunish(*cell);
      }
    }
  }
}

// Stops the running clocks but leaves their records unfinished, which is what lets RefreshTimePlay
// find them later.
void JungleView::RefreshTimeKill() {
  for (const auto& record : Cache().junglePassTimes) {
    if (!record.finish && record.tween) record.tween.Dispose();
  }
}

// Marks.

void JungleView::SoliderGrowUp() {
  // Marks a guard while another with the same element id stands open on the board. Two open guards
  // of id 7 both carry the mark; once one falls and its icon is hidden, the next pass takes the
  // mark from the other.
  const auto cells = Cells();
  for (UIJungleItem* cell : cells) {
    bool twin = false;
    for (UIJungleItem* other : cells) {
      if (other == cell || other->Key() == cell->Key()) continue;
      if (cell->Eid().empty() || other->Eid().empty() || cell->Eid() != other->Eid()) continue;
      if (cell->IsCovered() || other->IsCovered()) continue;
      if (!IsForbidding(cell->Eid()) || !cell->IsIconShown() || !other->IsIconShown()) continue;
      twin = true;
      break;
    }
    // Called for each cell, with or without a twin, so that marks which no longer hold are
    // removed.
    ShowBossUp(*cell, twin);
  }
}

// Marks open prisons while the rule's list still names a guard of another kind. It reads the list
// and not the cells, so a guard counts by being named there.
void JungleView::BossGrowUp() {
  bool strong = false;
  for (const std::string& entry : Split(Data::JungleRule()->elements, ';')) {
    const auto parts = Split(entry, ',');
    // The second field is the element id: "23,7;45,9" gives 7 and 9. An entry without one is
    // passed over.
    if (parts.size() < 2 || IsBlank(parts[1])) continue;
    const auto element = Config::JungleRuleElementHash().Find(parts[1]);
    // Prisons are left out, or a prison that is itself a guard would keep its own mark alive.
    if (element && element->Type != Element::TYPE_PRISON && element->IsForbidStone == 1) {
      strong = true;
    }
  }
  const auto cells = Cells();
  if (cells.empty()) return;
  for (UIJungleItem* cell : cells) {
    if (cell->ItemType() != Element::TYPE_PRISON || cell->IsCovered() || !cell->IsIconShown()) {
      continue;
    }
    // Every prison loses its mark, not only the last one.
    ShowBossUp(*cell, strong);
  }
}

// Warns on the covered stones that lie beside an open guard. It reads covers, masks and icons as
// they are now, so it has to run after these have changed.
void JungleView::GetWrongPass() {
  const auto cells = Cells();
  for (UIJungleItem* cell : cells) {
    // Open or masked cells are passed over, and their mark is not touched here.
    if (!cell->IsCovered() || cell->IsMasked()) continue;
    const auto around = SurroundingKeys(cell->Key());
    bool danger = false;
    for (UIJungleItem* other : cells) {
      if (std::ranges::find(around, other->Key()) == around.end()) continue;
      // A guard that has fallen shows no icon any more and guards nothing.
      if (!other->IsCovered() && !other->IsMasked() && IsForbidding(other->Eid()) &&
          !other->beatBigboss && other->IsIconShown()) {
        danger = true;
      }
    }
    // Set in both cases, so the warning goes as soon as the last guard beside the stone has
    // fallen.
    cell->wrong.SetVisible(danger);
  }
}

}  // namespace torvane::jungle
