/*
 * Runs the screen over a playing battle: it shows both sides' counts and morale, and starts, stops
 * and speeds up the engine's time. InitData comes first, since it stores the troop tables and
 * totals that the turn methods work on. StartTurn then notes how many survive the turn, Die counts
 * down towards those figures, EndTurn lands on them, and Over empties the loser's bar. Dialogs,
 * pointing masks and the pause button share Pause and Resume, which keep isPause_, the time scale
 * and the scene logic in step. While a dialog or mask shows, the buttons are hidden, and
 * RestoreButtons brings them back from menuNormalVisible.
 */
#include "war/war_main_view.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/purchases.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/settings.h"
#include "core/text_keys.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "guide/guide_data.h"
#include "proto/user_records.h"
#include "ui/param_keys.h"
#include "ui/ports/guide.h"
#include "ui/scene_switch.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

// How far below the button's centre the arrow stands, so that its tip, half a unit above it,
// touches the button's top edge.
constexpr float kArrowBelowCentre = 24;
// How far above the button the arrow reaches.
constexpr float kArrowHeight = 120;

using guide::BattleDialog;
using guide::BattleMask;
using guide::GuideDataRepo;

bool IsGuideOpen() {
  const auto guide = Find<GuidePort>();
  return guide && guide->IsOpen();
}

Ref<WarSceneLogic> Logic() { return Find<WarSceneLogic>(); }

// May be null, so callers check it before use.
WarSceneLogic::WarParams* Params() { return ::torvane::WarSceneLogic::warParams().get(); }

// The exit button fades in after 2 s divided by the speed; while the battle is paused (or nearly)
// after 2 s, never a wait without end.
float ExitFadeDelay() {
  const float scale = engine::Time::TimeScale();
  return scale < 0.1f ? 2.f : 2.f / scale;
}

}  // namespace

void WarMainView::BeforeData() {
  const auto& constants = Config::Constants();
  const std::array<float, 3> configured{constants.SpeedOneRate, constants.SpeedTwoRate,
                                        constants.SpeedFourRate};
  for (size_t i = 0; i < SPEED_SCALE.size(); ++i) {
    // A rate of 0.5 or less, such as an unset 0, leaves the built-in 1, 2 or 4 in place; a speed
    // of 0 would stop the battle as a pause does.
    if (configured[i] > 0.5f) SPEED_SCALE[i] = configured[i];
  }
  UI->background.Select("normal");
  Inst<GameNotification>().AddObserver(NotificationType::MAIN_BACKGROUND,
                                       {this, &WarMainView::SetBackground});
  UI->testReplayButton.SetVisible(Inst<Settings>().DEVELOPER);
  UI->pauseButton.SetVisible(false);
  UI->exitButton.SetVisible(false);
  UI->speedButton.SetVisible(false);
  // Starts transparent because the fade-in runs only for an exit button whose alpha is below 0.9.
  UI->exitButton.SetAlpha(0);
  UI->round.SetVisible(false);
  // The battle tells and points on its own; the guide's layer comes back with its next screen.
  if (const auto guide = Find<GuidePort>()) guide->HideGuide();
}

void WarMainView::Handle() {
  UI->pauseButton.onClick.Add(this, [this] {
    // At scale 0 a dialog, a mask or the pause panel already holds the battle, so a further press
    // does nothing.
    if (engine::Time::TimeScale() > 0) Pause(true);
  });
  UI->pauseMask.continueButton.onClick.Add(this, [this] { Resume(true); });
  UI->speedButton.onClick.Add(this, &WarMainView::NextSpeed);
  UI->exitButton.onClick.Add(this, &WarMainView::Exit);
  UI->pauseMask.exitButton.onClick.Add(this, [this] {
    const auto params = Params();
    if (params && params->WarType == WarSceneLogic::WarType::ARENA) {
      // Time must run again before the arena result shows; the other battle types reset the scale
      // in LeaveBattle.
      Resume(true);
      params->showArenaResult();
      return;
    }
    LeaveBattle();
  });
  UI->pauseMask.restartButton.onClick.Add(this, &WarMainView::Restart);
  UI->testReplayButton.onClick.Add(this, &WarMainView::TestReplay);
  UI->dialogGroup.onClick.Add(this, &WarMainView::NextDialog);
  UI->fullMask.onClick.Add(this, &WarMainView::HideMask);
}

void WarMainView::SetBackground(const ::torvane::Params& params) {
  // Any option besides NORMAL and NONE falls to the "other" page.
  const BackgroundOption option = params.Get(kBackgroundOption);
  UI->background.Select(option == BackgroundOption::NORMAL ? "normal"
                        : option == BackgroundOption::NONE ? "none"
                                                           : "other");
}

// Each overlap lifts the notice to one spacing above the notice it met, and the scan repeats until
// a whole pass moves nothing, as a lift may run into another notice. With spacing 24, others at
// 100 and 80 and this one at 95, it goes to 76, then to 56, and stays. Every lift goes strictly
// up, so the loop ends.
void WarMainView::StackFallNotice(UIWarSideBlood& notice) {
  toolkit::Component& root = GetUI();
  // The floor of 24 keeps notices apart even when the title has no height; with a spacing of 0 no
  // overlap would be found.
  const float spacing = std::max(notice.dieTitle.Height(), 24.f);
  for (bool moved = true; moved;) {
    moved = false;
    for (toolkit::Widget* child : root.Children()) {
      const Ref<UIWarSideBlood> other = Ref(child).As<UIWarSideBlood>();
      if (!other || other.get() == &notice || !other->dieTitle.IsVisible()) continue;
      if (std::abs(other->X() - notice.X()) < notice.Width() &&
          std::abs(other->Y() - notice.Y()) < spacing) {
        notice.SetY(other->Y() - spacing);
        moved = true;
      }
    }
  }
}

// `fromY` and `toY` are measured inside `number`, so the panels' lower edge is brought into the
// same space by subtracting number.Y(). With panels ending at 90, the number at 200, fromY 0 and
// toY -150, the text stops at -110. With the number at 60 the limit would be 30, below the start,
// so the text stays at 0.
void WarMainView::FlyNumber(toolkit::Widget& number, toolkit::Text& text, float fromY, float toY) {
  float top = 0;
  // A crushing win's notice counts as a panel while it shows, so that no number rises over it.
  for (const toolkit::Widget* panel :
       {&UI->lefttop, &UI->righttop, &UI->clock, static_cast<toolkit::Widget*>(&UI->bigWinTitle)}) {
    if (panel->IsVisible()) top = std::max(top, panel->Y() + panel->Height());
  }
  // Risen all the way to `toY`, a number near the top would show through the glass panels and
  // over the clock's bare texts, covering the counts, the morale and the time there: it stops
  // below them. Where the panels begin lower than the number, it stays where it appears, behind
  // them.
  const float highest = std::min(fromY, std::max(toY, top - number.Y()));
  // The start height must be set before the search for a free place, which measures the text where
  // it stands.
  text.SetY(fromY);
  PlaceClearOfNumbers(number, text, highest - fromY);
  // Each rises at a steady pace, so that the ones that start apart stay apart.
  text.TweenMoveY(highest, 1.7f)
      .SetEase(engine::Ease::Linear)
      .SetClock(engine::Clock::Scaled)
      .OnComplete({&number, [&number] { number.Dispose(); }});
  text.SetAlpha(1);
  // The delay of 1.2 s and the fade of 0.5 s add up to the 1.7 s of the rise, so the text is gone
  // just as the number is disposed of.
  text.TweenFade(0, 0.5f).SetDelay(1.2f).SetClock(engine::Clock::Scaled);
  // Read after the sideways move, and in root coordinates, because numbers with different parents
  // are compared with each other.
  const Vector2 at = text.LocalToRoot({0, 0});
  flyingNumbers_.push_back(
      {&text, Rect{at.x, at.y + highest - fromY, text.Width(), text.Height()}});
}

void WarMainView::PlaceClearOfNumbers(toolkit::Widget& number, const toolkit::Text& text,
                                      float rise) {
  // Entries whose text is gone are dropped first, since the check below dereferences every text
  // that is left. The list shrinks nowhere else.
  std::erase_if(flyingNumbers_, [](const FlyingNumber& other) { return !other.text; });
  const auto box = [](const toolkit::Text& of) {
    const Vector2 from = of.LocalToRoot({0, 0});
    return Rect{from.x, from.y, of.Width(), of.Height()};
  };
  // Tries a place beside the first, then one on the other side, and so on a few places out.
  constexpr int kPlacesEachSide = 4;
  constexpr float kGap = 8;
  const auto isClear = [&] {
    // The margin of half a gap goes on the new number alone; the others are compared at their own
    // size.
    const Rect mine = box(text).Expanded(kGap / 2);
    Rect stop = mine;
    stop.y += rise;
    // Numbers that start at different heights may still meet where the panels stop them.
    return std::ranges::none_of(flyingNumbers_, [&](const FlyingNumber& other) {
      return box(*other.text).Overlaps(mine) || other.stop.Overlaps(stop);
    });
  };
  const float start = number.X(), step = text.Width() + kGap;
  // Place 0 is the start, 1 is one step to the right, 2 one to the left, 3 two to the right, and
  // so on up to place 8, four steps to the left. The number is really moved for each try, because
  // its box is measured from where it stands.
  for (int place = 0; place <= 2 * kPlacesEachSide; ++place) {
    const float side = place % 2 ? 1.f : -1.f;
    number.SetX(start + side * static_cast<float>((place + 1) / 2) * step);
    if (isClear()) return;
  }
  // With all nine places taken, an overlap at the starting place is accepted.
  number.SetX(start);
}

void WarMainView::HideButtons() {
  UI->pauseButton.SetVisible(false);
  UI->exitButton.SetVisible(false);
  UI->speedButton.SetVisible(false);
}

void WarMainView::RestoreButtons() {
  UI->pauseButton.SetVisible(menuNormalVisible[0]);
  UI->exitButton.SetVisible(menuNormalVisible[1]);
  UI->speedButton.SetVisible(menuNormalVisible[2]);
  // The exit rule is asked again, as the guide may have opened or closed since the buttons were
  // recorded. It sets the visibility outright, so it runs only where the exit was recorded as
  // shown.
  if (menuNormalVisible[1]) ApplyExitRule();
  // An exit button that is already nearly opaque is left alone, so its fade does not start over
  // after each dialog or mask.
  if (UI->exitButton.IsVisible() && UI->exitButton.Alpha() < 0.9f) {
    UI->exitButton.TweenFade(1, 2).SetDelay(ExitFadeDelay());
  }
}

void WarMainView::CheckDialog(int turnIndex) {
  const auto params = Params();
  if (!params) return;
  // Turns count from one here: index 0 looks up the stage's key ending in "-1". InitData compares
  // its dialog numbers with this value.
  currentTurn = turnIndex + 1;
  dialogKey_ = params->ChallengeStage + "-" + std::to_string(currentTurn);
  BattleDialog* dialog = Inst<GuideDataRepo>().FindBattleDialog(dialogKey_);
  // Leaves before anything is paused, so a turn without a dialog runs straight on.
  if (!dialog || !dialog->isHasDialog()) return;
  Pause(false);
  UI->dialogGroup.SetVisible(true);
  HideButtons();
  dialogHid_ = dialog->hid;
  // A dialog that names no speaker is spoken by the attackers' first hero, if there is one.
  if (dialogHid_.empty() && attackSide && !attackSide->heros.empty() && attackSide->heros[0]) {
    dialogHid_ = attackSide->heros[0]->hid;
  }
  ShowDialogText();
}

void WarMainView::ShowDialogText() {
  BattleDialog* dialog = Inst<GuideDataRepo>().FindBattleDialog(dialogKey_);
  const auto text = dialog ? dialog->DialogText() : std::nullopt;
  if (!text) return;
  UI->dialogText.SetText(*text);
  // "Tap to go on" pulses from half a second on, on the clock that runs while the battle waits.
  engine::KillTweens(&UI->continueTip);
  // A pulse cut short may have left the alpha anywhere between 0.35 and 1, so the new one starts
  // from full again.
  UI->continueTip.SetAlpha(1);
  UI->continueTip.TweenFade(0.35f, 0.6f)
      .SetDelay(0.5f)
      .SetLoops(engine::kEndless, engine::LoopType::Yoyo)
      .SetClock(engine::Clock::Unscaled);
  if (!dialogHid_.empty()) {
    UI->heroModel.InitWithHid(dialogHid_, false);
    UI->heroModel.PlayModelAnimation(true);
    UI->heroModel.AdjustTransformInGuide();
    // The battle's time scale is 0 during a dialog, so the model would stand still on scaled time.
    UI->heroModel.ChangeUpdateMode2UnScaleTime();
  }
}

void WarMainView::NextDialog() {
  MusicUtils::PlayDefaultSound();
  BattleDialog* dialog = Inst<GuideDataRepo>().FindBattleDialog(dialogKey_);
  // Each tap shows another text while the dialog has one; the tap after the last closes the group
  // and lets the battle go on.
  if (dialog && dialog->isHasDialog()) return ShowDialogText();
  UI->dialogGroup.SetVisible(false);
  RestoreButtons();
  Resume(false);
}

void WarMainView::CheckMask(int turnIndex) {
  const auto params = Params();
  if (!params) return;
  // The key takes the turn index as it is, without the one that CheckDialog adds, and the mask's
  // own turnRound must agree with it.
  const BattleMask* mask = Inst<GuideDataRepo>().FindBattleMask(params->ChallengeStage + "-" +
                                                                std::to_string(turnIndex));
  if (!mask || mask->turnRound != turnIndex) return;
  // Only the last part of the path counts: "a->b" looks for a child named b.
  const auto path = Split(mask->pointWhere, "->");
  if (path.empty()) return;
  // Every named part of the screen is a child of its root.
  const auto child = UI->FindChild(path.back());
  // The target must be found before the pause; otherwise the battle would stop with no mask on
  // screen to tap.
  if (!child) return;
  Pause(false);
  UI->maskState.Select("show");
  HideButtons();
  const Vector2 at = child->LocalToRoot({0, 0});
  // The hole is placed in the mask's coordinates and the text in the screen's, so both are worked
  // out from the same root position.
  UI->fullMask.maskArea.SetPosition(UI->fullMask.RootToLocal(at));
  UI->fullMask.maskArea.SetSize(child->Size());
  UI->maskDialogText.SetText(mask->TextTip());
  const Vector2 local = UI->RootToLocal(at);
  // The text stands 25 units to the left of the target and 10 below its top edge.
  UI->maskDialogText.SetPosition({local.x - UI->maskDialogText.Width() - 25, local.y + 10});
}

void WarMainView::HideMask() {
  MusicUtils::PlayDefaultSound();
  UI->maskState.Select("hide");
  RestoreButtons();
  Resume(false);
}

// Shows the exit without asking ApplyExitRule and drops any waiting fade, so the button is fully
// visible at once.
void WarMainView::OfferExit() {
  engine::KillTweens(&UI->exitButton);
  UI->exitButton.SetVisible(true);
  UI->exitButton.SetAlpha(1);
  menuNormalVisible[1] = true;
}

// The exit shows only while no guide is open and the viewer's VIP level reaches the unlock level.
// An id that the table does not hold sets no level limit.
void WarMainView::ApplyExitRule() {
  bool visible = !IsGuideOpen();
  const std::string& id = Config::VIPUnlockIds().ChallengeEndImmediatelyId;
  if (const auto unlock = Config::VIPUnlockHash().Find(id)) {
    if (Data::User()->vipLevel < unlock->UnlockLevel) visible = false;
  }
  UI->exitButton.SetVisible(visible);
}

void WarMainView::InitData(bool myAttack, MilitaryDict* selfData, MilitaryDict* enemyData,
                           int currentRound, int monsterLevel, bool isChallenge) {
  const auto params = Params();
  bool speedGuide = false;
  if (isChallenge) {
    UI->pauseButton.SetVisible(false);
    UI->exitButton.SetVisible(false);
    const auto stage = ParseLong(Data::UserChallengeLog() ? Data::UserChallengeLog()->stage : "");
    // A missing or unreadable stage counts as 0 and keeps the speed button hidden. The stage must
    // lie above the bound, not on it.
    UI->speedButton.SetVisible(!IsGuideOpen() && stage.value_or(0) > 33020000);
    // Restart and TestReplay turn clearOnDestroy off, and the hint is not offered while it is off.
    speedGuide =
        UI->speedButton.IsVisible() && !SpeedGuideDone() && params && params->clearOnDestroy;
  } else {
    UI->pauseButton.SetVisible(true);
    UI->exitButton.SetVisible(true);
    UI->speedButton.SetVisible(true);
    ApplyExitRule();
  }
  // On the first call the rule decides about the exit even in a challenge, where it was just
  // hidden. Later calls leave the alpha as it is, so a button that has faded in does not fade
  // again.
  if (!initExitButton) {
    initExitButton = true;
    ApplyExitRule();
    UI->exitButton.SetAlpha(0);
  }
  // Once the buttons have their places.
  if (speedGuide) ShowSpeedGuide();
  // Decides whether Resume goes back to the saved speed or to 1, and whether NextSpeed and OnClose
  // save the speed.
  couldSpeed = UI->speedButton.IsVisible();
  // Recorded before a coming dialog hides the exit further down, so that RestoreButtons can show
  // it once that dialog is over.
  menuNormalVisible = {UI->pauseButton.IsVisible(), UI->exitButton.IsVisible(),
                       UI->speedButton.IsVisible()};
  // The tables are kept as pointers, not copied: they must not be null and must stay alive while
  // the battle calls Die. FillSide reads them too, so they are set before it.
  selfDataDict = selfData;
  enemyDataDict = enemyData;
  isMyAttack = myAttack;
  // The conditional yields a temporary list, which the reference keeps alive until the end of the
  // function.
  const auto& rounds =
      params && params->BattleDatas ? *params->BattleDatas : WarSceneLogic::RoundList{};
  // An index out of range skips the names, the icons and the banner; the counts below are still
  // set.
  if (currentRound >= 0 && currentRound < std::ssize(rounds)) {
    const auto& round = *rounds[currentRound];
    attackSide = round.attackSide;
    UI->roundLabel.SetText(LocaleText(LocaleKey::Common_round, currentRound + 1));
    // The attacking side is the enemy exactly when the viewer defends. The monster level goes only
    // with the defending side.
    if (round.attackSide) FillSide(*round.attackSide, !isMyAttack, 0);
    if (round.defenceSide) FillSide(*round.defenceSide, isMyAttack, monsterLevel);
    if (rounds.size() > 1) {
      UI->roundTxt.SetText(LocaleText(LocaleKey::Common_round, currentRound + 1));
      toolkit::Component& root = *UI;
      const Vector2 banner = UI->round.Size();
      const float y = (root.Height() - banner.y) / 2;
      // The banner flies in from the right, rests in the middle and leaves to the left.
      UI->round.SetPosition({root.Width() + 30, y});
      UI->round.SetVisible(true);
      engine::Sequence(this)
          .Append(UI->round.TweenMove({(root.Width() - banner.x) / 2, y}, 0.35f))
          .AppendInterval(0.85f)
          .Append(UI->round.TweenMove({-30 - banner.x, y}, 0.35f))
          .AppendCallback({this, [this] { UI->round.SetVisible(false); }});
    }
  }
  int mySurvive = 0, enemySurvive = 0;
  myOriginal = enemyOriginal = 0;
  for (const auto& [kind, data] : *selfDataDict) {
    myOriginal = AddHeld(myOriginal, data.original);
    mySurvive = AddHeld(mySurvive, data.survive);
  }
  for (const auto& [kind, data] : *enemyDataDict) {
    enemyOriginal = AddHeld(enemyOriginal, data.original);
    enemySurvive = AddHeld(enemySurvive, data.survive);
  }
  // The heavier loss of the two sides becomes the common measure for Morale. Going from 1000 to
  // 400 and from 800 to 700 gives 600.
  maxDieNum = std::max(SubHeld(myOriginal, mySurvive), SubHeld(enemyOriginal, enemySurvive));
  myCurrentSurvive = myTurnSurvive = myOriginal;
  enemyCurrentSurvive = enemyTurnSurvive = enemyOriginal;
  UI->mySoldier.SetText(GameUtils::FormatNumber(myOriginal));
  UI->enemySoldier.SetText(GameUtils::FormatNumber(enemyOriginal));
  UI->myStand.Select(isMyAttack ? "IamAttacker" : "IamDefender");
  // Picks how Morale measures: 2 when nobody falls, so it stays at 100; 1 when both sides keep
  // survivors, against the heavier loss; 0 when a side is wiped out, against each side's own
  // total.
  checkMoraleType = maxDieNum == 0 ? 2 : (mySurvive > 0 && enemySurvive > 0 ? 1 : 0);
  pastTime = 0;
  isOver = false;
  UI->warLastTime.SetText(GameUtils::FormatLeftTime(0));
  ApplySavedSpeed();
  if (isChallenge && params) {
    // The exit waits for a dialog still to come in this battle.
    for (int number = 0; number <= 4; ++number) {
      BattleDialog* dialog = Inst<GuideDataRepo>().FindBattleDialog(params->ChallengeStage + "-" +
                                                                    std::to_string(number));
      // Only the first dialog with text left is considered. It hides the exit if its number is not
      // below currentTurn, which is 0 until CheckDialog has run.
      if (!dialog || !dialog->isHasDialog()) continue;
      if (number >= currentTurn) UI->exitButton.SetVisible(false);
      break;
    }
  }
  if (UI->exitButton.IsVisible() && UI->exitButton.Alpha() < 0.9f) {
    UI->exitButton.TweenFade(1, 2).SetDelay(ExitFadeDelay());
  }
}

void WarMainView::FillSide(const proto::BattleResultSide& side, bool isEnemy, int monsterLevel) {
  toolkit::Text& userName = isEnemy ? UI->enemyUsername : UI->myUsername;
  toolkit::Text& heroName = isEnemy ? UI->enemyHeroName : UI->myHeroName;
  UIWarHeroIcon& icon = isEnemy ? UI->enemyHero : UI->myHero;
  // A level above 0 marks a hunt, and it is written on the enemy's side.
  if (monsterLevel > 0) {
    UI->WarType.Select("hunt");
    UI->enemyLevel.SetText(GameUtils::FormatLevel(monsterLevel));
  }
  const MilitaryDict& data = isEnemy ? *enemyDataDict : *selfDataDict;
  if (!side.heros.empty() && side.heros[0]) {
    const proto::BHero& first = *side.heros[0];
    const auto hero = Config::HeroHash().Find(first.hid);
    heroName.SetText(hero ? hero->Name : "");
    // A hero the tables do not know shows no face.
    icon.SetVisible(hero != nullptr);
    if (hero) {
      // Star and level are forced into the icon's range, whatever the battle record holds.
      icon.InitWithHero(first.hid, std::clamp(first.star, 1, 5), std::max(first.level, 1),
                        first.quality);
    }
  } else {
    std::vector<std::string> names;
    for (const auto kind : {kSiege, kMaster, kCavalry, kInfantry}) {
      const auto found = data.find(kind);
      if (found == data.end() || found->second.sid.empty()) continue;
      // One kind may hold several ids, parted by commas; each is looked up as a soldier first,
      // then as a monster, and an unknown one adds no name.
      for (const auto& id : Split(found->second.sid, ',')) {
        if (const auto soldier = Config::SoldierHash().Find(id)) {
          names.push_back(soldier->Name);
        } else if (const auto monster = Config::MonsterHash().Find(id)) {
          names.push_back(monster->Name);
        }
      }
    }
    heroName.SetText(Join(names, ","));
    ShowTroopIcon(icon, data, monsterLevel);
  }
  // A side without a user name, or one that includes the viewer, gets a general label instead of a
  // player's name.
  const bool own = side.userName.empty() || std::ranges::count(side.uids, Data::User()->uid) > 0;
  if (own) {
    userName.SetText(LocaleText(!isEnemy           ? LocaleKey::WarMain_myTroops
                                : monsterLevel > 0 ? LocaleKey::WarMain_monsterTroops
                                                   : LocaleKey::WarMain_otherTroops));
  } else {
    userName.SetText(GameUtils::UserNameInfo("", side.unionTag, side.userName));
  }
  toolkit::ProgressBar& bar = isEnemy ? UI->enemyMorale : UI->myMorale;
  // The bar fills from 10 rather than from 0, because ShowCount takes an empty bar for a beaten
  // side and leaves it alone.
  bar.SetValue(10);
  bar.TweenValue(100, 0.5f);
}

void WarMainView::ShowTroopIcon(UIWarHeroIcon& icon, const MilitaryDict& data, int monsterLevel) {
  const MilitaryData* best = nullptr;
  for (const auto kind : {kSiege, kMaster, kCavalry, kInfantry}) {
    const auto found = data.find(kind);
    if (found == data.end() || found->second.sid.empty()) continue;
    // On equal stars the earlier kind in the list stays, so siege goes before master, cavalry and
    // infantry.
    if (!best || found->second.star > best->star) best = &found->second;
  }
  // Barbarians name several monsters; the first stands for them.
  const std::string id = best ? Split(best->sid, ',')[0] : "";
  if (Config::SoldierHash().Find(id)) {
    icon.SetVisible(true);
    icon.InitWithSoldier(id);
  } else if (const auto monster = Config::MonsterHash().Find(id)) {
    icon.SetVisible(true);
    // The small fry of the map wear the picture of the monster they are a weaker kind of.
    const auto number = ParseLong(id);
    // Normal monster 1007 shows the picture of monster 7 but keeps its own level; id 1000 itself
    // is not changed.
    const bool weaker = monster->IsNormal == 1 && number && *number > 1000;
    icon.InitWithMonster(weaker ? std::to_string(*number - 1000) : id, monsterLevel);
  } else {
    icon.SetVisible(false);
  }
}

void WarMainView::StartTurn(const proto::BattleTurn& turn, int turnIndex, int totalTurns) {
  UI->turn.SetText(LocaleText(LocaleKey::Common_roundProcess, turnIndex + 1, totalTurns));
  // The survivors are known as the turn begins. They serve as the floor for Die and as the final
  // figures for EndTurn.
  myTurnSurvive = isMyAttack ? turn.attackSurvive : turn.defenceSurvive;
  enemyTurnSurvive = isMyAttack ? turn.defenceSurvive : turn.attackSurvive;
  const auto params = Params();
  if (params && params->WarType == WarSceneLogic::WarType::CHALLENGE) CheckDialog(turnIndex);
  CheckMask(turnIndex);
}

// With a heaviest loss of 600, a side that lost 100 stands at 100 - 16 = 84 and the one that lost
// 600 at 0. In the wiped-out case, 250 left of 1000 gives 25. Multiplying before dividing keeps
// the whole percents.
int WarMainView::Morale(int original, int count) const {
  // Counted wide: the counts come from the server and may be anything.
  const int64_t lost = int64_t{original} - count;
  if (checkMoraleType == 1 && maxDieNum != 0) return Saturate<int>(100 - lost * 100 / maxDieNum);
  if (checkMoraleType == 0 && original != 0) return Saturate<int>(100 - lost * 100 / original);
  return 100;
}

void WarMainView::ShowCount(bool isEnemy) {
  toolkit::ProgressBar& bar = isEnemy ? UI->enemyMorale : UI->myMorale;
  const int count = isEnemy ? enemyCurrentSurvive : myCurrentSurvive;
  (isEnemy ? UI->enemySoldier : UI->mySoldier).SetText(GameUtils::FormatNumber(count));
  // Over has emptied this bar, so later counts change the text but do not fill it again.
  if (bar.Value() <= 0) return;
  const int morale = Morale(isEnemy ? enemyOriginal : myOriginal, count);
  // The bar stops at 1 while the fight lasts; a bar that reached 0 here would be taken for a
  // beaten side from then on.
  bar.TweenValue(std::clamp(morale, 1, 100), 0.5f);
}

// The steps taken by Die need not add up to the turn's real loss, so both counts are set to the
// exact survivors.
void WarMainView::EndTurn(bool /*enemyWin*/) {
  myCurrentSurvive = myTurnSurvive;
  enemyCurrentSurvive = enemyTurnSurvive;
  ShowCount(false);
  ShowCount(true);
}

void WarMainView::Die(bool isEnemy, std::string_view type) {
  const MilitaryDict* dict = isEnemy ? enemyDataDict : selfDataDict;
  if (!dict) return;
  const auto found = dict->find(type);
  const int rate = found == dict->end() ? 0 : TruncToInt(found->second.numberRate);
  int& current = isEnemy ? enemyCurrentSurvive : myCurrentSurvive;
  // The count never drops below the turn's survivors: from 500 with a rate of 120 and a floor of
  // 400 it becomes 400, not 380. A kind that is not in the table takes nothing off.
  current = std::max(isEnemy ? enemyTurnSurvive : myTurnSurvive, SubHeld(current, rate));
  ShowCount(isEnemy);
}

void WarMainView::Over(bool enemyWin) {
  toolkit::ProgressBar& loser = enemyWin ? UI->myMorale : UI->enemyMorale;
  // A tween still running would lift the bar from 0 again.
  engine::KillTweens(&loser);
  loser.SetValue(0);
  isOver = true;
}

void WarMainView::ShowBigWin() {
  if (!UI->bigwin.IsPlaying()) UI->bigwin.Play();
}

bool WarMainView::SpeedGuideDone() {
  const std::string guideId = GuideDataRepo::SPECIAL_BATTLE_SPEEDUP;
  // The device's own record is asked only when no guide is found.
  if (const auto guide = Find<GuidePort>()) return guide->IsTrigDone(guideId);
  return LocalData::HasTrigGuideId(guideId);
}

void WarMainView::ShowSpeedGuide() {
  UI->speedGuideGroup.SetVisible(true);
  // The speed button stands alone in its row once the others are hidden.
  UI->EnsureBoundsCorrect();
  // Centred on the speed button, over which the arrow points down, with the words above it.
  const float inset = (UI->speedUpHolder.Width() - UI->speedButton.Width()) / 2;
  UI->speedUpHolder.SetPosition(UI->speedButton.Position() - Vector2(inset, inset));
  toolkit::Text& words = UI->speedUpTexxt;
  const float centre = UI->speedUpHolder.X() + UI->speedUpHolder.Width() / 2;
  // The words stay within the screen's width when the button is near an edge. The clamp needs them
  // to be no wider than the screen.
  words.SetPosition({std::clamp(centre - words.Width() / 2, 0.f, UI->Width() - words.Width()),
                     UI->speedButton.Y() - kArrowHeight - words.Height()});
  // The arrow is a child of the holder and moves with it, so a later showing needs no new one.
  if (speedArrow) return;
  // The arrow plays on unscaled time, so it bobs alike at every speed of the battle.
  const float half = UI->speedUpHolder.Width() / 2;
  speedArrow = VorleManager::AddVorle2UI(UI->speedUpHolder, "Vorles/GuideArrow", Vector3(120),
                                         Vector3(half, -half - kArrowBelowCentre, 1000));
}

void WarMainView::ShowResult(bool enemyWin) {
  UI->speedGuideGroup.SetVisible(false);
  UI->pauseMask.type.Select("exit");
  UI->pauseMask.result.Select(enemyWin ? "lose" : "win");
  // The end panel is the pause panel with another type, so type and result are chosen before it
  // appears.
  UI->maskState.Select("pause");
}

void WarMainView::ApplySavedSpeed() {
  // The saved index is forced into 0 to 2, because SetSpeed uses it on the array without a check.
  SetSpeed(std::clamp(LocalData::BattleSpeedScaleIdx.Get(), 0, 2));
}

void WarMainView::SetSpeed(int index) {
  speedScaleIndex = index;
  UI->speedButton.speed.SelectIndex(index);
  // During a pause only the choice changes; setting the scale here would start the battle again.
  if (!isPause_) engine::Time::SetTimeScale(SPEED_SCALE[index]);
}

void WarMainView::NextSpeed() {
  if (UI->dialogGroup.IsVisible()) return;
  // Goes round from index 0 to 1 to 2 and back to 0.
  SetSpeed((speedScaleIndex + 1) % 3);
  // The first press under the hint hides it and saves the guide step as done.
  if (UI->speedGuideGroup.IsVisible()) {
    UI->speedGuideGroup.SetVisible(false);
    if (const auto guide = Find<GuidePort>())
      guide->SaveGuideStep(GuideDataRepo::SPECIAL_BATTLE_SPEEDUP);
  }
  UI->speedButton.t0.Play();
  if (couldSpeed) LocalData::BattleSpeedScaleIdx.Set(speedScaleIndex);
}

void WarMainView::RecoverTimeScale() { engine::Time::SetTimeScale(SPEED_SCALE[speedScaleIndex]); }

void WarMainView::Pause(bool fromButton) {
  isPause_ = true;
  if (const auto logic = Logic()) logic->Pause();
  engine::Time::SetTimeScale(0);
  // Dialogs and masks pass false, since they bring up their own layer in place of the pause panel.
  if (fromButton) {
    UI->pauseMask.type.Select("pause");
    UI->maskState.Select("pause");
  }
}

void WarMainView::Resume(bool fromButton) {
  // Must be cleared before the saved speed is applied, or SetSpeed would leave the scale at 0.
  isPause_ = false;
  if (const auto logic = Logic()) logic->Resume();
  if (couldSpeed) {
    ApplySavedSpeed();
  } else {
    engine::Time::SetTimeScale(1);
  }
  // Returns to the page shown before the panel, or to the first when there was none.
  if (fromButton) UI->maskState.SelectIndex(std::max(UI->maskState.PreviousIndex(), 0));
}

void WarMainView::Exit() {
  if (UI->dialogGroup.IsVisible()) return;
  const auto params = Params();
  // Without parameters the battle counts as NORMAL and is simply left, so the arena branch can use
  // `params` unchecked.
  const auto type = params ? params->WarType : WarSceneLogic::WarType::NORMAL;
  if (type == WarSceneLogic::WarType::CHALLENGE) {
    if (const auto logic = Logic()) logic->ExitChallenge();
  } else if (type == WarSceneLogic::WarType::ARENA) {
    Resume(true);
    params->showArenaResult();
  } else {
    LeaveBattle();
  }
}

void WarMainView::LeaveBattle() {
  isPause_ = false;
  // The scale belongs to the whole engine; the next scene would otherwise start frozen or sped up.
  engine::Time::SetTimeScale(1);
  UICommon::GotoLastScene();
}

void WarMainView::Restart() {
  isPause_ = false;
  engine::Time::SetTimeScale(1);
  // Has to be set before the scene switch, as does the same flag in TestReplay.
  if (const auto params = Params()) params->clearOnDestroy = false;
  UICommon::GotoWar(false);
}

void WarMainView::TestReplay() {
  CloseAll();
  if (const auto params = Params()) params->clearOnDestroy = false;
  UICommon::GotoWar(false);
}

void WarMainView::TimeProgress() {
  if (isOver) return;
  // Each call adds one to the time shown, and the clock stops for good once Over has run.
  pastTime += 1;
  UI->warLastTime.SetText(GameUtils::FormatLeftTime(pastTime));
}

void WarMainView::OnClose() {
  Inst<GameNotification>().RemoveObserver({this, &WarMainView::SetBackground});
  // The screen may close while paused or sped up, so normal time is put back here as well.
  engine::Time::SetTimeScale(1);
  if (couldSpeed) LocalData::BattleSpeedScaleIdx.Set(speedScaleIndex);
}

}  // namespace torvane::war
