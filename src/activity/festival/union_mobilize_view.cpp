/*
 * Draws one alliance event page and sends the member's commands. BeforeData sets up the fixed
 * parts, _setEventState loads the event record, and _checkState then redraws from the shared data:
 * the result once the event is over, else the points, the quest list and the chosen quest. A click
 * stores the row's ids and the right side is filled from them, so a redraw can repeat the last
 * click. Sending a command changes nothing on the page by itself; the redraw comes with new data
 * through the registered handlers. A timer tick moves the countdowns and fills the right side anew
 * when one runs out.
 */
#include "activity/festival/union_mobilize_view.h"

#include <algorithm>

#include "activity/activity_view.h"
#include "activity/param_keys.h"
#include "base/format.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/config_data.h"
#include "proto/event.h"
#include "rules/activity_common.h"
#include "rules/building_common.h"
#include "rules/qualities.h"
#include "services/prefab_manager.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
// The number is argument 0 and the colour argument 1, although the colour stands first in the
// text: 2 with #10aa00 gives a green 2.
constexpr const char* kAttemptFormat = "[size=24][color={1}]{0}[/color][/size]";
// The prefab of the mark that stands on the alliance's league.
constexpr const char* kStageMarkPrefab = "40004101";

// The row is dereferenced without a test, so the id must be one that the league table holds.
const config::UnionFestGauntlet& Gauntlet(std::string_view id) {
  return *Config::UnionFestGauntletHash()[id];
}

std::string StageText(const config::UnionFestGauntlet& gauntlet) {
  return Format("[color={1}]{0}[/color]", gauntlet.Name,
                UICommon::GetColorCodeByQuality(gauntlet.Quality));
}

// Both ends belong to the period: a boost from 1000 to 2000 still counts at 2000 and no longer at
// 2001. Without such an event the answer is false.
bool AwardBoostRunning() {
  const auto event =
      Inst<LocalCache>().GetUserConfigEvent(Config::ConfigEventIds().UnionFestAwardPlusId);
  const int now = GameUtils::NowUTC();
  return event && event->startTime <= now && event->endTime >= now;
}

// The question whether to buy one more attempt, in the form of its price in diamonds.
std::string BonusAttemptPrice() {
  const int price = Config::Constants().UnionFestBonusAttemptDiamond;
  return CountedText(MessageKey::UnionFest_buyBonusTimes, price,
                     GameUtils::FormatThousandNumber(price));
}

// Stages count from 1 and the list from 0, so stage 3 reads points[2]. Stage 0, or one past the
// list, gives 0 points.
int PointOf(int stage) {
  const auto& points = Config::UnionFestPointList();
  return stage >= 1 && stage <= points.size() ? points[stage - 1]->Point : 0;
}

}  // namespace

// Opening.

void UnionMobilizeView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _eid = args.eid;
  _eventId = args.eventId;
  _initAwardState = args.claimAward;
  _cfgEvent = Config::EventHash()[_eid];
  // The world rank button passes this on. For other units it passes false, just as the plain rank
  // button does.
  _allServer = _cfgEvent->Unit == "personal" || _cfgEvent->Unit == "union";
  // Wraps the text the label already has, so it must run once per window: a second run would nest
  // the colour tags.
  UI->titleLabel.SetText(Format(kTitleFormat, UI->titleLabel.GetText()));
  UI->backImg.SetIcon(UIUitls::LoadJpg("others/unionfest", "img_unionFest"));
  // Has to come before the league strip is filled, since PlaceStageMark switches on the model made
  // here.
  _initStageMarkWithModel();
  _selectIndex = 0;
  // Row 0 is the member's own quest and row n shows slot n - 1 of the pool, so three slots make
  // four rows. A row whose slot is gone when it is drawn gets nullptr instead of an element past
  // the end.
  UI->taskList.SetRenderer<UIMobilizeItem>(this, [](int index, UIMobilizeItem& row) {
    if (index == 0) return row.Init(true, nullptr);
    const auto& slots = Data::UnionFestQuests();
    row.Init(false, index - 1 < static_cast<int>(slots.size()) ? slots[index - 1] : nullptr);
  });
  UI->taskList.OnClickItem<UIMobilizeItem>(
      this, [this](int index, UIMobilizeItem&) { OnClickTask(index); });
  // The initial league, then each league that one leads to, in the order of their ids.
  const auto& constants = Config::Constants();
  cfgFestGauntletList.push_back(
      Config::UnionFestGauntletHash()[constants.UnionFestInitialGauntlet]);
  // With A leading to B, B to C and C to nothing, and A as the initial league, the list becomes A,
  // B, C. A league that no row leads to is left out unless it is the initial one.
  for (const auto& row : Config::UnionFestGauntletHash()) {
    if (!row->NextGauntlet.empty()) {
      cfgFestGauntletList.push_back(Config::UnionFestGauntletHash()[row->NextGauntlet]);
    }
  }
  // The index in this sorted list is also the place on the strip, the quality page and the place
  // of the mark, so the order must not change once the strip is drawn.
  std::ranges::stable_sort(cfgFestGauntletList, {}, [](const auto& row) { return row->Id; });
  UI->stageList.SetRenderer<UIMobilizeStageItem>(
      this, [this](int index, UIMobilizeStageItem& item) {
        // Leagues beyond the last page share it: with five pages, index 6 selects page 4.
        item.qualityControl.SelectIndex(std::min(index, item.qualityControl.PageCount() - 1));
        const auto row = cfgFestGauntletList.at(index);
        if (row->Id == ActivityCommon::GetGauntlet()) PlaceStageMark(index);
        // The row's pointer is copied into the handler. The item is captured by reference, which
        // holds because the handler hangs on that same item.
        item.onClick.Set(this, [this, row, &item] { StageTip(*row, item, true); });
      });
}

// Only prepares the mark: frame and model stay hidden until PlaceStageMark finds the league's
// item.
void UnionMobilizeView::_initStageMarkWithModel() {
  UI->stageMark.SetVisible(false);
  UI->stageMarkHolder.SetPosition(UI->stageMark.Position());
  _stageMarkModel =
      PrefabManager::GetPrefab(PrefabManager::HeroPath(kStageMarkPrefab), kStageMarkPrefab);
  // Without the prefab the page still works: the frame is shown alone, and PlaceStageMark tests
  // the model again before using it.
  if (!_stageMarkModel) return;
  _stageMarkModel->SetLocalEulerAngles({0, 180, 0});
  _stageMarkModel->SetLocalPosition({0, -8, 1000});
  _stageMarkModel->SetLocalScale({96, 96, 96});
  UI->stageMarkHolder.SetNode(_stageMarkModel.get());
  _stageMarkModel->SetActive(false);
}

// The mark stands on the league's item, wherever the strip has laid it out.
void UnionMobilizeView::PlaceStageMark(int index) {
  auto& list = UI->stageList;
  // The item's X is right only after the list has laid out its children, and this can be called
  // from the strip's renderer, while the list is still being filled.
  list.EnsureBoundsCorrect();
  if (index >= list.NumChildren()) return;
  const auto& item = list.GetChildAt(index);
  // The item's X counts from the list, so the list's own X is added: a list at 40 with the item at
  // 210 puts the mark at 250. The height stays as it was.
  UI->stageMark.SetPosition({list.X() + item.X(), UI->stageMark.Y()});
  UI->stageMark.SetVisible(true);
  UI->stageMarkHolder.SetPosition(UI->stageMark.Position());
  if (_stageMarkModel) _stageMarkModel->SetActive(true);
}

// `beside` picks PopupH for the items of the strip, and Popup for the league icon. The values
// shown are the same either way.
void UnionMobilizeView::StageTip(const config::UnionFestGauntlet& gauntlet, toolkit::Widget& at,
                                 bool beside) {
  const std::string colour = UICommon::GetColorCodeByQuality(gauntlet.Quality);
  if (beside) {
    PopupH(PopupKey::UnionFest_stageTip, at, 0, colour, gauntlet.Name, gauntlet.QuestAttempt,
           gauntlet.AwardTier);
  } else {
    Popup(PopupKey::UnionFest_stageTip, at, colour, gauntlet.Name, gauntlet.QuestAttempt,
          gauntlet.AwardTier);
  }
}

// The event.

void UnionMobilizeView::_setEventState() {
  // Runs for the first load and again for each change of the event record, so an event that
  // disappears while the page is open closes it.
  _commonEvnet = Data::GetCommonEventById(_eventId, _eid);
  if (!_commonEvnet) {
    CloseMySelf();
    return;
  }
  _eventIsEnd = _commonEvnet->state == proto::CommonEvent::EventState::STATE_END;
  // While the event runs this is its end; afterwards it is the end of the time for claiming. An
  // end at 1000 with a Disappear of 300 gives 1300.
  _stateEndTime = _commonEvnet->endTime + (_eventIsEnd ? _cfgEvent->Disappear : 0);
  UI->isEnd.Select(_eventIsEnd);
  // Looked up here and not on the tick, so the flag keeps its value until the event record is read
  // again, even if the boost starts or stops in between.
  awardPlusFlag = AwardBoostRunning();
}

void UnionMobilizeView::AfterData() {
  BaseView::AfterData();
  // The member's record may still belong to another festival, and drawing it would show the wrong
  // attempts and quest. It is asked for anew and nothing is drawn yet. A member without an
  // alliance skips the request.
  if (Data::User()->unionId > 0 && Data::UserUnionFest()->eventId != _eventId) {
    HandleProcessAnyCode<proto::CommonResp>(MsgId::ID_REFRESH_USER_UNION_FEST,
                                            proto::RefreshUserUnionFestReq{},
                                            [this](const proto::CommonResp& resp) {
                                              // Success draws nothing here: RefreshState does it
                                              // when the new record arrives. A failure brings no
                                              // record, so the page is drawn from what there is.
                                              if (resp.code == RetCode::SUCCESS) return;
                                              ReportNetError(resp.code);
                                              _checkState();
                                            });
    return;
  }
  _checkState();
}

void UnionMobilizeView::RefreshState() {
  // A record of another festival is passed over, for the same reason as in AfterData.
  if (Data::UserUnionFest()->eventId == _eventId) _checkState();
}

void UnionMobilizeView::RefreshCommonEvent() {
  _setEventState();
  // _setEventState may just have closed the page for want of an event, and then there is nothing
  // to draw.
  if (_commonEvnet) _checkState();
}

void UnionMobilizeView::_setEventGauntlet() {
  // This is the league the festival is played in. It can differ from GetGauntlet() once the result
  // has moved the alliance, so attempts and tiers go by this one.
  _eventGauntlet = ActivityCommon::GetEventGauntlet();
  UI->stageIcon.type.Select("unionFest");
  UI->stageIcon.festGauntlet.Select(Gauntlet(_eventGauntlet).Quality);
}

// What the page shows: the result after the end, else the quests or why the player cannot join.
void UnionMobilizeView::_checkState() {
  // Must come first: the limits below and the attempt counts of the quest methods look up the
  // league by the id set here.
  _setEventGauntlet();
  const auto& constants = Config::Constants();
  const int castle = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
  const auto fest = Data::UnionFest();
  const auto mine = Data::UserUnionFest();
  const bool joined =
      castle >= constants.UnionFestCastleLimit && Data::User()->unionId >= 1 && fest->participated;
  // Kept apart from `joined`: the alliance may take part while the member's record names another
  // alliance. During the festival that blocks the quests; after it, it hides the personal result.
  const bool sameUnion = Data::User()->unionId == mine->unionId;
  // Both are cleared up front because the branches below only switch them on where they apply.
  UI->noAttempTipTxt.SetVisible(false);
  UI->topPlusFlag.SetVisible(false);
  UI->stageList.SetNumItems(cfgFestGauntletList.size());
  // The mark stands on the alliance's league now: after a festival, the one it moved to.
  const auto league = std::ranges::find(cfgFestGauntletList, ActivityCommon::GetGauntlet(),
                                        [](const auto& row) { return row->Id; });
  if (league != cfgFestGauntletList.end()) {
    PlaceStageMark(static_cast<int>(league - cfgFestGauntletList.begin()));
  }
  const int stage = ActivityCommon::GetUnionFestCurrentStage();
  if (_eventIsEnd) {
    UI->state.Select("result");
    UI->processState.Select("none");
    if (sameUnion && joined) {
      UI->topJoinState.Select(true);
      UI->worldRankBtn.SetVisible(_eventGauntlet == constants.UnionFestLegendGauntlet);
      // A claim already made is tested first. Below stage 1 no tier was reached, so there is
      // nothing to claim.
      UI->resultState.Select(mine->collectAward ? "claimed" : stage < 1 ? "none" : "claim");
      const auto& current = Gauntlet(ActivityCommon::GetGauntlet());
      // The sign of `advance` decides: 1 or more is a rise, 0 no change, anything below a fall.
      // The league named in the text is the one after the move.
      const LocaleKey move = fest->advance >= 1   ? LocaleKey::UnionFest_resultUp
                             : fest->advance == 0 ? LocaleKey::UnionFest_resultKeep
                                                  : LocaleKey::UnionFest_resultDown;
      UI->resultLabel.SetText(
          LocaleText(LocaleKey::UnionFest_result, stage, LocaleText(move, StageText(current))));
    } else {
      UI->topJoinState.Select(false);
      UI->resultState.Select("none");
      UI->resultLabel.SetText(LocaleText(LocaleKey::UnionFest_resultEnd));
    }
    UI->resultPlusFlag.SetVisible(awardPlusFlag);
  } else {
    const auto& gauntlet = Gauntlet(_eventGauntlet);
    UI->currStageLabel.SetText(std::to_string(stage));
    UI->curPointLabel.SetText(GameUtils::FormatThousandNumber(fest->point));
    // With tiers at 100 and 300 points and 180 earned, the stage is 1: low is 100, high 300, need
    // 120, and the bar stands at 80 of 200.
    const int low = stage < 1 ? 0 : PointOf(stage);
    // Capped at the league's last tier, so the page doesn't ask for points towards a tier this
    // league lacks.
    const int next = std::min(stage + 1, gauntlet.AwardTier);
    const int high = PointOf(next);
    // Points beyond the last tier would make the difference negative; the label then shows 0.
    const int need = std::max(0, high - fest->point);
    UI->stagePointLabel.SetText(GameUtils::FormatThousandNumber(high));
    UI->needPointLabel.SetText(GameUtils::FormatThousandNumber(need));
    UI->pointPb.SetProgress(high - low - need, high - low);
    if (!joined) {
      UI->state.Select("notJoin");
      UI->topJoinState.Select(false);
      _setCondition(castle < constants.UnionFestCastleLimit, !fest->participated);
    } else {
      UI->state.Select("process");
      UI->topJoinState.Select(true);
      UI->topPlusFlag.SetVisible(awardPlusFlag);
      UI->joinMemberLabel.SetText(std::to_string(fest->participate));
      // A reference, so writing 0 below clears the cached value itself and the position is used
      // for one return only.
      auto& memory = Inst<LocalCache>().unionFestMemoryPosition;
      // The remembered position counts only while no quest is held, since a quest in hand calls
      // for the top row.
      keepLocaleScrollY = mine->qid.empty() && memory > 0;
      auto& pane = UI->taskList.GetScrollPane();
      // Read before SetNumItems, which may move the pane. Putting it back keeps a data refresh
      // from scrolling the list under the member's finger.
      const Vector2 position = pane.Position();
      const int rows = static_cast<int>(Data::UnionFestQuests().size()) + 1;
      UI->taskList.SetNumItems(rows);
      // With 5 attempts allowed, 5 used and no bonus, 0 are left: the number turns red and the add
      // button appears. Once the bonus is bought, 1 is left and the button goes away.
      const int left = (mine->bonusAttempt ? 1 : 0) + gauntlet.QuestAttempt - mine->attempt;
      UI->attemptTimesLabel.SetText(
          LocaleText(LocaleKey::UnionFest_attemptTimes,
                     Format(kAttemptFormat, left, left < 1 ? "#df2500" : "#10aa00")));
      UI->addTimesButton.SetVisible(left < 1 && !mine->bonusAttempt);
      if (sameUnion) {
        // False only when a quest is held now and none was at the last draw. As _myQid starts
        // empty, that includes opening the page with a quest already running.
        if (!_myQid.empty() || mine->qid.empty()) {
          // Repeats the last click so that the right side follows the new data. If the list has
          // shrunk past that row, the right side is left alone.
          if (_selectIndex < rows) OnClickTask(_selectIndex);
          if (keepLocaleScrollY) {
            pane.SetPosition({position.x, memory});
            memory = 0;
          } else {
            pane.SetPosition(position);
          }
        } else {
          // A quest has just been taken: it is the first row.
          pane.ScrollToStart();
          _selectIndex = 0;
          memory = 0;
          OnClickTask(0);
        }
        _myQid = mine->qid;
      } else {
        UI->processState.Select("joinAfterStart");
      }
    }
  }
  // Comes last because it reads topJoinState, which the branches above have just set.
  _setExtraButton();
}

void UnionMobilizeView::_setExtraButton() {
  const auto mine = Data::UserUnionFest();
  // An empty string and "0,0,0" both mean that there are no bonus quests.
  const bool shown = mine->bonusQids != "0,0,0" && !mine->bonusQids.empty();
  const bool live = UI->topJoinState.Is("true");
  UI->extraButton.SetVisible(shown);
  UI->extraButton.SetTouchable(live);
  UI->extraButton.SetGrayed(!live);
  // A button that is hidden or grey carries no flags, whatever the record says.
  if (!shown || !live) {
    UI->finishExtraFlag.SetVisible(false);
    UI->claimExtraFlag.SetVisible(false);
    return;
  }
  UI->finishExtraFlag.SetVisible(mine->finishBonus);
  UI->claimExtraFlag.SetVisible(ActivityCommon::AvaibleBonusPoint());
}

void UnionMobilizeView::_setCondition(bool castleTooLow, bool allianceOut) {
  const auto& constants = Config::Constants();
  // The first reason that holds is shown. Without an alliance the other two may hold as well, but
  // joining one has to come first.
  if (Data::User()->unionId == 0) {
    UI->conditionLabel.SetText(LocaleText(LocaleKey::UnionFest_joinCond));
  } else if (allianceOut) {
    UI->conditionLabel.SetText(CountedText(LocaleKey::UnionFest_memberCond,
                                           constants.UnionFestMemberLimit,
                                           constants.UnionFestMemberLimit));
  } else if (castleTooLow) {
    UI->conditionLabel.SetText(
        LocaleText(LocaleKey::UnionFest_castleCond, constants.UnionFestCastleLimit));
  }
}

// The quest list and the quest on the right.

void UnionMobilizeView::OnClickTask(int index) {
  // A member who may not take quests gets the tip, and the selection the click has made is undone.
  if (UI->processState.Is("joinAfterStart")) {
    Tips(MessageKey::UnionFest_statusNotMeet, TIPSICON::ALERT);
    UI->taskList.SetSelectedIndex(-1);
    return;
  }
  if (index >= UI->taskList.NumChildren()) return;
  _selectIndex = index;
  UI->taskList.SetSelectedIndex(index);
  // The ids are taken from the drawn row and not from the pool, so the right side belongs to what
  // was clicked even if the pool has changed since.
  const auto& row = UI->taskList.RowAt<UIMobilizeItem>(index);
  _selectQid = row.qid;
  _selectQuestId = row.questId;
  _setRightQuestContent();
}

void UnionMobilizeView::_setRightQuestContent() {
  UI->noAttempTipTxt.SetVisible(false);
  // Stops the countdown of the quest shown before. _setOtherSelectQuest starts a new one if the
  // chosen quest isn't open yet.
  _questPrepareEndTime = 0;
  if (_selectQid.empty()) {
    UI->processState.Select("choose");
    const bool canStart = _leftAttempTimes() > 0;
    UI->chooseTipTxt.SetVisible(canStart);
    if (!canStart) {
      UI->noAttempTipTxt.SetVisible(true);
      // The note takes the height of the prompt it replaces, as the two are not shown together.
      UI->noAttempTipTxt.SetPosition({UI->noAttempTipTxt.X(), UI->chooseTipTxt.Y()});
    }
    return;
  }
  // The qid alone isn't enough: a quest of the pool may have the same qid as the member's own, and
  // its non-zero quest id tells them apart.
  if (_selectQid != Data::UserUnionFest()->qid || _selectQuestId != 0)
    return _setOtherSelectQuest();
  _setMyQuest();
}

// Counts the bonus attempt whether or not it has been bought, unlike the label in _checkState.
// With 5 allowed and 5 used it gives 1, so the start button stays and Start can offer the
// purchase; with 6 used it gives 0.
int UnionMobilizeView::_leftAttempTimes() const {
  return Gauntlet(_eventGauntlet).QuestAttempt + 1 - Data::UserUnionFest()->attempt;
}

void UnionMobilizeView::_setMyQuest() {
  const auto mine = Data::UserUnionFest();
  const auto& quest = *Config::UnionFestQuestHash()[mine->qid];
  const auto& rule = *Config::UnionFestQuestRuleHash()[quest.QuestRule];
  UI->taskIcon.InitWithQid(mine->qid);
  UI->taskSmallIcon.InitWithQid(mine->qid);
  UI->taskDescLabel.SetText(rule.Name);
  UI->pointLabel.SetText(GameUtils::FormatPlus(GameUtils::FormatThousandNumber(quest.Point)));
  UI->completeTimesLabel.SetText(
      ProgressText(ActivityCommon::FormatQuestNumber(mine->number, rule.NumberFormat),
                   ActivityCommon::FormatQuestNumber(quest.Number, rule.NumberFormat)));
  // Cleared before the state is chosen, so a finished or failed quest leaves no countdown behind.
  _questEndTime = 0;
  // Completion is tested before the deadline, so a quest with its number reached can be claimed
  // even after its time has run out.
  if (mine->number >= quest.Number) {
    UI->processState.Select("startClaim");
  } else if (GameUtils::NowUTC() >= mine->endTime) {
    UI->processState.Select("startFail");
  } else {
    UI->processState.Select("start");
    _questEndTime = mine->endTime;
    _questTotalTime = quest.Time;
    _setMyQuestLeftTime();
  }
}

void UnionMobilizeView::_setMyQuestLeftTime() {
  if (_questEndTime <= 0) return;
  const int left = _questEndTime - GameUtils::NowUTC();
  // The deadline has passed, so _setMyQuest now picks "startFail" or "startClaim" and doesn't come
  // back here.
  if (left < 0) return _setMyQuest();
  // The bar fills as time passes: a quest of 3600 with 900 left stands at 2700 of 3600.
  UI->processPb.SetProgress(_questTotalTime - left, _questTotalTime);
  UI->processPb.SetText(GameUtils::FormatLeftTime(left));
}

void UnionMobilizeView::_setOtherSelectQuest() {
  UI->noAttempTipTxt.SetVisible(false);
  _questPrepareEndTime = 0;
  const auto slot = Data::UnionFestQuestByQid(_selectQuestId, _selectQid);
  // The quest may have left the pool since the click; the right side then keeps the state it had.
  if (!slot) return;
  // Before its showTime a quest shows only the countdown, and the method ends before its details
  // are filled in.
  if (GameUtils::NowUTC() < slot->showTime) {
    UI->processState.Select("prepare");
    _questPrepareEndTime = slot->showTime;
    _setQuestPrepareCd();
    return;
  }
  const bool noAttempt = _leftAttempTimes() < 1;
  UI->noAttempTipTxt.SetVisible(noAttempt);
  if (noAttempt) UI->noAttempTipTxt.SetPosition({UI->noAttempTipTxt.X(), UI->startButton.Y()});
  // Without a quest in hand the start button is offered, or gives way to the note placed at its
  // height. With one in hand the state is "preStart" and the button isn't touched.
  if (Data::UserUnionFest()->qid.empty()) {
    UI->processState.Select("preStartInNone");
    UI->startButton.SetVisible(!noAttempt);
  } else {
    UI->processState.Select("preStart");
  }
  const auto& quest = *Config::UnionFestQuestHash()[slot->qid];
  const auto& rule = *Config::UnionFestQuestRuleHash()[quest.QuestRule];
  UI->pointLabel.SetText(GameUtils::FormatPlus(GameUtils::FormatThousandNumber(quest.Point)));
  UI->timeLabel.SetText(GameUtils::FormatTimeStr(quest.Time));
  // A random quest shows its points and time but not its task: a question mark and 0 of 1 take the
  // place of the real icon and number.
  if (quest.IsRandom >= 1) {
    UI->taskIcon.InitWithQid("?");
    UI->taskSmallIcon.InitWithQid("?");
    UI->taskDescLabel.SetText(LocaleText(LocaleKey::UnionFest_randomQuest));
    UI->completeTimesLabel.SetText(ProgressText("0", "1"));
  } else {
    UI->taskIcon.InitWithQid(slot->qid);
    UI->taskSmallIcon.InitWithQid(slot->qid);
    UI->taskDescLabel.SetText(rule.Name);
    UI->completeTimesLabel.SetText(
        ProgressText("0", ActivityCommon::FormatQuestNumber(quest.Number, rule.NumberFormat)));
  }
}

void UnionMobilizeView::_setQuestPrepareCd() {
  if (_questPrepareEndTime <= 0) return;
  const int left = _questPrepareEndTime - GameUtils::NowUTC();
  // At 0 the countdown is still drawn. One later, showTime has passed, so the call goes beyond the
  // "prepare" branch and doesn't return here.
  if (left < 0) return _setOtherSelectQuest();
  UI->preparelfLabel.SetText(GameUtils::FormatLeftTime(left));
}

// Once a second.

void UnionMobilizeView::TimeProgress() {
  if (_stateEndTime < 1) return;
  const int left = _stateEndTime - GameUtils::NowUTC();
  // Past the end the page's own countdowns stand still until a new event record comes in, while
  // the rows below go on ticking.
  if (left >= 0) {
    if (_eventIsEnd) {
      if (UI->resultState.Is("claim")) UI->claimTimeLabel.SetText(GameUtils::FormatLeftTime(left));
    } else {
      UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
      // Each countdown is moved only while its state is on screen; the other end time may still be
      // set from an earlier choice.
      if (UI->processState.Is("start")) _setMyQuestLeftTime();
      if (UI->processState.Is("prepare")) _setQuestPrepareCd();
    }
  }
  for (auto* row : UI->taskList.Rows<UIMobilizeItem>()) row->TimeProgress();
}

// Buttons.

void UnionMobilizeView::Handle() {
  UI->rankButton.onClick.Set(this, [this] { OpenRank(false); });
  UI->worldRankBtn.onClick.Set(this, [this] { OpenRank(_allServer); });
  UI->devotionButton.onClick.Set(this, [this] { OpenFull(ViewId::UnionDevotionView, EventBag()); });
  UI->detailButton.onClick.Set(this, [] { OpenFull(ViewId::UnionMobilizeTipView); });
  UI->startButton.onClick.Set(this, &UnionMobilizeView::Start);
  UI->giveUpButton.onClick.Set(this, [this] {
    // A failed quest has nothing left to lose, so it is dropped without the question that a
    // running one gets.
    if (UI->processState.Is("startFail")) return SendCommand(CommandType::ABORT_QUEST);
    Confirm(MessageKey::UnionFest_abortQuest,
            {this, [] { SendCommand(CommandType::ABORT_QUEST); }});
  });
  UI->claimPointButton.onClick.Set(this, [] { SendCommand(CommandType::COLLECT_QUEST_POINT); });
  UI->addTimesButton.onClick.Set(this, [this] {
    PlainConfirm(BonusAttemptPrice(), {this, [] { SendCommand(CommandType::BUY_BONUS_QUEST); }});
  });
  UI->extraButton.onClick.Set(this, [] { OpenWindow(ViewId::UnionMobilizeBonusView); });
  UI->stageRewardBtn.onClick.Set(this, [this] {
    if (UI->processState.Is("joinAfterStart")) {
      return Tips(MessageKey::UnionFest_statusNotMeet, TIPSICON::ALERT);
    }
    OpenWindow(ViewId::UnionGMoAwardView, EventBag());
  });
  UI->claimButton.onClick.Set(this, [this] { OpenWindow(ViewId::UnionGMoAwardView, EventBag()); });
  UI->stageIcon.onClick.Set(this,
                            [this] { StageTip(Gauntlet(_eventGauntlet), UI->stageIcon, false); });
  UI->memberArea.onClick.Set(this, [this] {
    Popup(PopupKey::UnionFest_memberTip, UI->memberArea, Data::UnionFest()->participate);
  });
}

Params UnionMobilizeView::EventBag() const { return {{kEid, _eid}, {kEventId, _eventId}}; }

void UnionMobilizeView::OpenRank(bool allServer) {
  // Passes on ViewParam itself with three keys set, not the EventBag that the other views get.
  ViewParam.Set(kAllServer, allServer);
  ViewParam.Set(kRankType, std::string("union"));
  ViewParam.Set(kCommonTitle, true);
  OpenFull(ViewId::EventRankView, ViewParam);
}

// Starting takes an attempt; the last one may be bought. The attempts are those of the festival's
// own league, as the page counts them.
void UnionMobilizeView::Start() {
  const auto mine = Data::UserUnionFest();
  const int attempts = Gauntlet(_eventGauntlet).QuestAttempt;
  // Copied before the confirmation opens, so choosing another row meanwhile can't change which
  // quest is started.
  const int64_t questId = _selectQuestId;
  const auto start = [questId] { SendCommand(CommandType::START_QUSET, {{kQuestId, questId}}); };
  // With 5 attempts allowed: 3 used starts at once, 5 used with the bonus bought also starts, 5
  // used without it asks the price first, and 6 used gives the tip.
  if (mine->attempt < attempts || (mine->attempt == attempts && mine->bonusAttempt)) return start();
  if (mine->attempt == attempts) {
    PlainConfirm(BonusAttemptPrice(), {this, start});
    return;
  }
  Tips(MessageKey::UnionFest_timesShortage, TIPSICON::ALERT);
}

// Closing.

void UnionMobilizeView::BeforeClose() {
  BaseView::BeforeClose();
  // Saved on each close; _checkState takes it up at the next opening if no quest is held by then.
  Inst<LocalCache>().unionFestMemoryPosition = UI->taskList.GetScrollPane().Position().y;
  // The event list needs a refresh only if the claimable state differs from the one the page was
  // opened with, and only if that list is open.
  if (ActivityCommon::HasAvaibleRewardOfFest(_eid, _eventId, false) == _initAwardState) return;
  if (const auto list = GetOpenedView<ActivityView>()) list->RefreshCommonAward(_eid, _eventId);
}

std::vector<DataType> UnionMobilizeView::DataInterests() const {
  // Must name the same types as HandleDataChange: a type missing here isn't asked for, and one
  // missing there is ignored.
  return {DataType::COMMON_EVENTS, DataType::USER_UNION_FEST, DataType::UNION_FEST_QUESTS,
          DataType::UNION_FEST};
}

void UnionMobilizeView::HandleDataChange(DataType type) {
  if (type == DataType::COMMON_EVENTS) {
    // A change of the event record reloads state and end time before drawing; the other types need
    // only the redraw.
    RegisterDataHandler({this, &UnionMobilizeView::RefreshCommonEvent});
  } else if (type == DataType::USER_UNION_FEST || type == DataType::UNION_FEST ||
             type == DataType::UNION_FEST_QUESTS) {
    RegisterDataHandler({this, &UnionMobilizeView::RefreshState});
  }
}

}  // namespace torvane::activity
