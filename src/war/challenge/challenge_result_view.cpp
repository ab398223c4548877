/*
 * Fills the window that follows a battle and animates the lord's experience bar. BeforeData reads
 * the opening parameters into the fields that the later steps and the buttons use, and SetData
 * then chooses the victory or defeat page. When the last round was won, SetRewards works out the
 * gained experience and SetExp subtracts it from the current total, so that order must stay.
 * Filling the bar through level-ups is a chain of tweens in which each finished level starts the
 * next. The buttons leave through scene switches, and what has to happen in the next scene travels
 * in callbacks or shared flags.
 */
#include "war/challenge/challenge_result_view.h"

#include <algorithm>
#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/soldiers.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/ui_context.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "proto/arena_records.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/formation_common.h"
#include "rules/sort_orders.h"
#include "ui/bubbles.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/main_screen.h"
#include "ui/scene_switch.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/reward_cell.h"
#include "ui/widgets/thing_info_pop.h"
#include "war/challenge/battle_result_side.h"
#include "war/challenge/challenge_scene.h"
#include "war/challenge/param_keys.h"

namespace torvane::war {
namespace {

// Under the victory picture when there is no reward to show.
constexpr float kTopGapWithoutRewards = 87;

std::string Plus(int64_t count) { return GameUtils::FormatPlus(GameUtils::FormatNumber(count)); }

// Rows count from 0 and levels from 1, so the total at which level 5 begins stands in row 4.
int ExpOfRow(int row) { return Config::UserUpgradeList()[row]->Exp; }

}  // namespace

// One side of a round.

void UIBattleResultSide::InitSideData(const proto::BattleResultSide& data, bool isAttack) {
  // A lineup id without a config row hides the formation name instead of leaving stale text.
  if (const auto lineup = FormationCommon::GetLineUpConfig(data.lineup)) {
    formationValueTxt.SetText(lineup->Name);
  } else {
    formationValueTxt.SetVisible(false);
  }
  side.Select(isAttack ? "attack" : "defence");
  const int count = static_cast<int>(data.heros.size());
  std::vector<int> slots;
  // A side without heroes still gets one slot: with count 0 the list holds slot 0, which fails the
  // i >= count test below and is drawn as an empty icon.
  for (int i = 0; i < std::max(1, count); ++i) slots.push_back(i);
  heroList.Show<UIHeroIcon>(this, slots, [&data, count](UIHeroIcon& icon, int i) {
    if (i >= count || !data.heros[i]) return icon.InitWithEmpty();
    const auto& hero = *data.heros[i];
    // Level and star come from the battle record, but quality is looked up in the hero config by
    // hid.
    icon.InitWithDesignedHero(hero.hid, hero.level, hero.star,
                              Config::HeroHash()[hero.hid]->Quality);
    icon.SetHState(hero.isLeader ? "leader" : "none");
  });
  // An empty gid means the side fought without a dragon, and its icon and level are then left
  // untouched.
  haveDragon.Select(data.gid.empty() ? "false" : "true");
  if (!data.gid.empty()) {
    dragonIcon.InitWithGidM(data.gid);
    dragonLevel.SetText(GameUtils::FormatLevel(data.dragonLevel));
  }
}

// The result.

int ChallengeResultView::LevelOf(int exp) {
  // Counts the leading rows whose total is already reached, which needs the rows in ascending
  // order. With totals 0, 100 and 300, an exp of 99 gives 1, exactly 100 gives 2, and 300 or more
  // gives 3, the row count.
  int index = 0;
  const int rows = Config::UserUpgradeList().size();
  while (index < rows && ExpOfRow(index) <= exp) ++index;
  return index;
}

// Gathers the buildings with a running recruitment, then takes the first barracks in normal state
// that is not among them. Returns null when the lord has no barracks at all, which Train checks.
Ptr<proto::Building> ChallengeResultView::SelectIdleBarracks() {
  const int now = GameUtils::NowUTC();
  std::vector<int64_t> busy;
  for (const auto& recruit : Data::SoldierRecruits()) {
    // A recruitment whose end time has come no longer keeps its barracks busy, even if its record
    // is still in the list.
    if (recruit->stateEndTime > now) busy.push_back(recruit->buildingId);
  }
  const auto barracks = Data::GetBuildingsByBid(Config::BuildingIds().BarracksId);
  for (const auto& building : barracks) {
    if (building->state == proto::Building::BuildingState::STATE_NORMAL &&
        std::ranges::find(busy, building->id) == busy.end()) {
      return building;
    }
  }
  Ptr<proto::Building> highest;
  for (const auto& building : barracks) {
    // The strict comparison keeps the earlier building when two share the highest level.
    if (!highest || building->level > highest->level) highest = building;
  }
  return highest;
}

void ChallengeResultView::BeforeData() {
  // Each member reads its own parameter while the struct is built, with the second argument as the
  // value for one that was not passed. Campaign callers can therefore leave out the arena keys.
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Ptr<WarSceneLogic::RoundList> resultDatas = Read(kResultDatas, nullptr);
    std::string nextStage = Read(kNextStage, "");
    bool isArena = Read(kIsArena, false);
    bool isAttack = Read(kIsAttack, false);
    bool isWin = Read(kIsWin, false);
    bool isHasLottery = Read(kIsHasLottery, false);
    int numChange = Read(kNumChange, 0);
    int diamondNum = Read(kDiamondNum, 0);
  };
  const auto args = ReadArgs<Args>();
  isArena_ = args.isArena;
  UI->isArena.Select(isArena_ ? "true" : "false");
  // Outside the arena the win, attack and rank fields keep their initial values, and the later
  // steps go by _result instead.
  if (isArena_) {
    isAttack_ = args.isAttack;
    isWin_ = args.isWin;
    numChange_ = args.numChange;
    UI->isChange.Select(args.numChange != 0 ? "true" : "false");
    UI->isHasLottery.Select(args.isHasLottery ? "true" : "false");
    const auto colosseum = Data::Colosseum();
    const int rank = colosseum ? colosseum->rank : 0;
    // Diamonds are shown only for a climb of at least one place that also paid at least one
    // diamond.
    const bool diamonds = args.numChange >= 1 && args.diamondNum >= 1;
    // rankupdiamond is touched only when there is a lottery ticket, while rankupdiamond1 further
    // down is set or hidden in either case.
    if (args.isHasLottery) {
      UI->goodsIcon2.InitWithTid(Config::GoodsIds().LotteryTicketId);
      UI->goodsIcon1.InitWithTid(Config::GoodsIds().LotteryTicketId);
      if (diamonds) {
        UI->rankupdiamond.SetText(
            CountedText(LocaleKey::Arena_Diamond, args.diamondNum, rank,
                        GameUtils::FormatPlus(std::to_string(args.diamondNum))));
      } else {
        UI->rankupdiamond.SetVisible(false);
      }
    }
    // A won fight never lowers the rank: a change below zero is an unranked lord's first place,
    // which is no climb to count, so the place itself is shown.
    const bool fromOutside = args.isWin && args.numChange < 0 && rank > 0;
    UI->rankFrom.Select(fromOutside ? "outside" : "ladder");
    // All three labels get the same number. A win with a change of -1 and a rank of 500 shows 500,
    // while a climb of 12 places shows 12.
    for (auto* label : {&UI->rankUpValue, &UI->rankUpValue1, &UI->rankDownValue}) {
      label->SetText(std::to_string(fromOutside ? rank : args.numChange));
    }
    if (diamonds) {
      UI->rankupdiamond1.SetText(
          CountedText(LocaleKey::Arena_Diamond, args.diamondNum, rank,
                      GameUtils::FormatPlus(std::to_string(args.diamondNum))));
    } else {
      UI->rankupdiamond1.SetVisible(false);
    }
  }
  // Puts engine time back to normal speed, whatever scale was set before.
  engine::Time::SetTimeScale(1);
  UI->victoryImg.SetIcon(UIUitls::LoadJpg("main", "img_battle_victory"));
  UI->failImg.SetIcon(UIUitls::LoadJpg("main", "img_battle_fail"));
  UI->backFailImgL.SetIcon(UIUitls::LoadJpg("main", "back_fail_left"));
  UI->backFailImgR.SetIcon(UIUitls::LoadJpg("main", "back_fail_right"));
  UI->replayButton.SetSound("start_march");
  _challengeResults = args.resultDatas;
  // The last round decides the battle: won, won, lost counts as a defeat. A missing list, an empty
  // one or a null last round also gives false, and the order of the tests keeps each access valid.
  _result = _challengeResults && !_challengeResults->empty() && _challengeResults->back() &&
            _challengeResults->back()->warResult;
  const auto& ids = Config::ResourceIds();
  UI->expIcon.InitWithRid(ids.ExpId);
  UI->heroSoulIcon.InitWithRid(ids.HeroSoulId);
}

void ChallengeResultView::SetData() {
  // The arena goes by isWin_, which is told from the lord's own side, because _result speaks for
  // the attacker.
  if (isArena_) {
    UI->resultControl.Select(isWin_ ? "victory" : "fail");
    // A won challenge tells of its climb. The battle log counts no places for an unranked lord's
    // first fight, which took his first place: its replay says neither that the rank rose by 0
    // nor that it stayed as it was.
    const bool placesUncounted = isWin_ && isAttack_ && numChange_ == 0;
    if (isWin_ && isAttack_ && !placesUncounted) UI->isChange.Select("true");
    // Both tips disappear only for a won attack with a change of 0; a defender who wins with a
    // change of 0 still sees them.
    UI->rankNotUpTip1.SetVisible(!placesUncounted);
    UI->rankNotUpTip2.SetVisible(!placesUncounted);
  } else {
    UI->resultControl.Select(_result ? "victory" : "fail");
    UI->isChange.Select("false");
  }
  if (!_result) return;
  // SetRewards must run first, since it sets expAdd, from which SetExp works out where the bar
  // starts.
  SetRewards();
  SetExp();
}

// Takes the rewards from the stage named in the lord's challenge log, not from the rounds.
// Experience and hero souls go to their own labels, and everything else goes into the list.
void ChallengeResultView::SetRewards() {
  const auto log = Data::UserChallengeLog();
  const auto stage = Config::ChallengeStageHash()[log ? log->stage : std::string()];
  // A stage that grants no experience leaves this at 0, so the bar starts at the current total.
  expAdd = 0;
  const auto& ids = Config::ResourceIds();
  std::vector<std::pair<std::string, int>> rewards;
  if (!stage->CompleteThingIds.empty()) {
    const auto things = Split(stage->CompleteThingIds, ',');
    const auto numbers = Split(stage->CompleteNumbers, ',');
    for (size_t i = 0; i < things.size(); ++i) {
      // Ids and amounts are two comma lists matched by position. Ids "a,b" with amounts "5" give 5
      // of a and 0 of b, and an amount that is not a number also counts as 0.
      const int count = i < numbers.size() ? ParseInt(numbers[i]).value_or(0) : 0;
      if (things[i] == ids.ExpId) {
        // Keeps the amount that OtherBuff::LordExp returns and not the configured one, so the
        // label and the bar's starting point agree.
        expAdd = OtherBuff::LordExp(count);
        UI->expAddLabel.SetText(Plus(expAdd));
      } else if (things[i] == ids.HeroSoulId) {
        UI->heroSoulLabel.SetText(Plus(count));
      } else {
        rewards.emplace_back(things[i], count);
      }
    }
  }
  // Rewards that compare as equal keep their order from the config; amounts play no part.
  std::ranges::stable_sort(
      rewards, [](const auto& a, const auto& b) { return CustomRewardCompare(a.first, b.first); });
  UI->rewardsList.Show<UICommonReward>(this, rewards, [](UICommonReward& cell, const auto& reward) {
    cell.InitWithData(reward.first, reward.second, false,
                      {.style = STYLE::BORDER_BOTTOM, .resStyle = STYLE::NO_BORDER_BOTTOM});
    cell.SetTitleStyle(TITLE_STYLE::STYLE_WHITE, 20);
    cell.SetTitleOffsetY(-16);
  });
  // Without listed rewards the heading goes and the group below moves up to a fixed gap: a picture
  // at y 40 that is 200 tall puts it at 40 + 200 + 87 = 327.
  if (rewards.empty()) {
    UI->rewardText.SetVisible(false);
    UI->victoryTopGp.SetY(UI->victoryImg.Y() + UI->victoryImg.Height() + kTopGapWithoutRewards);
  }
}

// One step of a tween, moving bar and text together. Both numbers count from the start of the
// level, and the caller must already have set the bar's maximum to the same span.
void ChallengeResultView::ShowExp(int value, int span) {
  UI->expPb.SetValue(value);
  UI->expProcessLabel.SetText(UIUitls::OfLimit(value, span));
}

// The stored total already contains the reward, so the earlier total is found by subtraction. With
// rows 0, 100, 300 and 600, a total of 350 and a gain of 280, the lord was at 70 in level 1 and is
// now 50 into level 3, whose span is 300.
void ChallengeResultView::SetExp() {
  const auto user = Data::User();
  userLevel = user ? user->level : 1;
  UI->userLevelLabel.SetText(GameUtils::FormatLevel(userLevel));
  if (const auto value = UI->expPb.FindChild("value")) value->SetVisible(false);
  const int rows = Config::UserUpgradeList().size();
  // The last level has no following row to measure against, so the bar is simply shown full.
  // Returning here also keeps ExpOfRow(userLevel) below from reading past the table.
  if (userLevel >= rows) {
    UI->levelMax.Select("true");
    UI->expPb.SetMax(1);
    UI->expPb.SetValue(1);
    return;
  }
  const auto resource = Data::UserResource();
  // Saturates, so a total too large for an int becomes the largest int instead of wrapping round.
  const int exp = resource ? Saturate<int>(resource->exp) : 0;
  const int old = exp - expAdd;
  const int index = LevelOf(old);
  const int start = ExpOfRow(userLevel - 1);
  intervalExp = std::max(0, ExpOfRow(userLevel) - start);
  nowIntervalExp = std::max(0, exp - start);
  if (index == userLevel) return DoExpAction(old - start);
  if (index < userLevel) {
    // The time is shared among all bars to be shown, counting both the old level and the new one.
    // One level-up gives 2 / 2 = 1 second each; two would give 0.67, which minTime raises to 1.
    actionTimeEach = std::max(minTime, actionTime / static_cast<float>(userLevel - index + 1));
    const int from = ExpOfRow(index - 1);
    const int lastExp = std::max(0, ExpOfRow(index) - from);
    DoUpgradeExpAction(index, true, lastExp, std::max(0, old - from));
  }
}

void ChallengeResultView::DoExpAction(int start) {
  UI->expPb.SetMax(intervalExp);
  ShowExp(start, intervalExp);
  // The time follows the share of the level gained, held between 1 and 2 seconds: going from 0 to
  // 240 of 300 takes 1.6 seconds. A level without length takes minTime, which avoids dividing by
  // zero.
  const float seconds = intervalExp <= 0
                            ? minTime
                            : std::clamp(actionTime * static_cast<float>(nowIntervalExp - start) /
                                             static_cast<float>(intervalExp),
                                         minTime, actionTime);
  engine::TweenTo(start, nowIntervalExp, seconds,
                  {this, [this](int value) { ShowExp(value, intervalExp); }})
      .SetDelay(0.02f);
}

// Fills one level's bar and calls itself for the next until it reaches userLevel. In the example
// at SetExp it runs 70 to 100 of 100, then 0 to 200 of 200, then 0 to 50 of 300. Only the first
// call carries a real span and start.
void ChallengeResultView::DoUpgradeExpAction(int level, bool beforeBattle, int span, int start) {
  UI->userLevelLabel.SetText(GameUtils::FormatLevel(level));
  UI->expPb.SetValue(start);
  const float delay = beforeBattle ? 0.02f : 0.06f;
  // This ends the chain. SetExp starts it below userLevel and each step adds one, so this test is
  // bound to be met.
  if (level == userLevel) {
    UI->expPb.SetMax(intervalExp);
    // The upper bound is raised to minTime because std::clamp requires that it is not below the
    // lower one.
    const float seconds = intervalExp <= 0
                              ? minTime
                              : std::clamp(actionTimeEach * static_cast<float>(nowIntervalExp) /
                                               static_cast<float>(intervalExp),
                                           minTime, std::max(minTime, actionTimeEach));
    engine::TweenTo(start, nowIntervalExp, seconds,
                    {this, [this](int value) { ShowExp(value, intervalExp); }})
        .SetDelay(delay);
    return;
  }
  const int whole = beforeBattle ? span : std::max(0, ExpOfRow(level) - ExpOfRow(level - 1));
  UI->expPb.SetMax(whole);
  // A level entered partway needs only its remaining share of the time, though at least minTime;
  // one filled from 0 takes the full actionTimeEach.
  const float seconds = start > 0 && whole > 0
                            ? std::max(minTime, actionTimeEach * static_cast<float>(whole - start) /
                                                    static_cast<float>(whole))
                            : actionTimeEach;
  // The span is captured by value, since it differs from level to level.
  engine::TweenTo(start, whole, seconds,
                  {this, [this, whole](int value) { ShowExp(value, whole); }})
      .SetDelay(delay)
      .OnComplete({this, [this, level] { DoUpgradeExpAction(level + 1, false, 0, 0); }});
}

void ChallengeResultView::Handle() {
  UI->statisticsButton.onClick.Set(this, [this] {
    OpenWindow(ViewId::ChallengeStatisticsView, {{kResultDatas, _challengeResults}});
  });
  UI->closeButton.onClick.Set(this, &ChallengeResultView::Close);
  UI->replayButton.onClick.Set(this, &ChallengeResultView::Replay);
  UI->trainButton.onClick.Set(this, &ChallengeResultView::Train);
  UI->upgradeHeroButton.onClick.Set(this, [] {
    // The callback belongs to RunOwner() and captures nothing from this view, so it does not
    // depend on the window still being there. It looks the screen up when it runs and does nothing
    // if there is none.
    UICommon::GotoCity({RunOwner(), [] {
                          if (const auto screen = Find<MainScreen>()) screen->ShowFingerTip2Hero();
                        }});
  });
  UI->summonHeroButton.onClick.Set(this, [] {
    UICommon::GotoCity({RunOwner(), [] {
                          if (const auto city = Find<CityScene>()) {
                            city->GotoStaticBuild(Config::BuildingIds().SummonId);
                          }
                        }});
  });
  UI->rewardsList.OnClickItem<UICommonReward>(this, [this](int, UICommonReward& cell) {
    if (UI->rewardsList.GetScrollPane().IsChildWhollyInView(cell)) {
      SinglePopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(cell.CommonId), cell);
      return;
    }
    // The list brings a half-hidden reward into view first; its bubble waits for that.
    _rewardObjOnClick = &cell;
    // Touch stays off until the scroll ends, so no other tap can replace the waiting reward.
    UI->rewardsList.SetTouchable(false);
  });
  UI->rewardsList.GetScrollPane().onScrollEnd.Add(this, [this] {
    // Ordinary scrolling ends here too, with nothing waiting. Clearing the reference while reading
    // it keeps a later scroll from opening the same bubble again.
    const auto waiting = std::exchange(_rewardObjOnClick, nullptr);
    UI->rewardsList.SetTouchable(true);
    if (waiting) {
      SinglePopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(waiting->CommonId), *waiting);
    }
  });
}

void ChallengeResultView::Close() {
  if (const auto& params = WarSceneLogic::warParams()) params->clearOnDestroy = true;
  if (isArena_) return UICommon::GotoLastScene();
  // Must be set before the switch, because the challenge scene reads it to decide how to bring in
  // the next stage and then clears it. The arena has returned by now and leaves it alone.
  ChallengeSceneLogic::fromWarVictory() = _result;
  UICommon::GotoChallenge(false);
}

void ChallengeResultView::Replay() {
  CloseAll();
  // The opposite of Close, since the same battle is about to be shown again.
  if (const auto& params = WarSceneLogic::warParams()) params->clearOnDestroy = false;
  UICommon::GotoWar(false);
}

void ChallengeResultView::Train() {
  UICommon::GotoCity({RunOwner(), [] {
                        // Chosen when the callback runs rather than at the tap, so a recruitment
                        // that finishes in between already frees its barracks.
                        const auto barracks = SelectIdleBarracks();
                        const auto city = Find<CityScene>();
                        if (!barracks || !city) return;
                        city->GotoBuild(barracks->level, barracks->bid, barracks->id);
                        Inst<LocalCache>().UIContextParams =
                            Params{{kContextType, ContextType::TRAIN_SOLDIER}};
                      }});
}

void ChallengeResultView::BeforeOpen() {
  // An arena defender who held wins although the attacking side lost.
  const bool won = isArena_ ? isWin_ : _result;
  if (won) {
    MusicUtils::PlaySound("battle_win", 1.0f);
  } else {
    MusicUtils::PlaySound("battle_lose", 1.5f);
  }
}

void ChallengeResultView::OnDispose() {
  // The tweens write to the window's bar and labels and start one another, so they are stopped
  // before the view is disposed of.
  engine::KillTweens(this);
  IView::OnDispose();
}

}  // namespace torvane::war
