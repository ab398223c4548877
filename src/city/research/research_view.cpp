/*
 * Fills the screen of one technology and the list of its effect at each level. BeforeData turns
 * the arguments into tId_ and technologyId_; SetData then has ControlStateShow choose the
 * research, queue or complete page, and SetTechnology fill the fields of the chosen page, so that
 * order matters. SetTechnologyConds builds the condition rows and needDiamondNum, which
 * AcademyController reads back before it sends a request. Handle binds the buttons to commands
 * with the ids known at that moment, and so runs again when a first research turns into an
 * upgrade.
 */
#include "city/research/research_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "city/param_keys.h"
#include "city/research/tree_view.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/research.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/buffs/buff_state.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/common_buff.h"
#include "data/data.h"
#include "toolkit/text/markup.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/talent_effect.h"

namespace torvane::city {
namespace {

using Step = config::TechnologyUpgrade;

constexpr float kProgressScale = 106;
constexpr int kPercent = 100;

// One level with a value above 0 is enough; absent values and zeros don't count. The answer
// decides whether the detail button shows and which layout SetTechnology uses.
bool HasEffectValues(std::string_view tid) {
  return std::ranges::any_of(Config::TechnologyUpgradeHashList()[tid], [](const auto& step) {
    return step->EffectValue && *step->EffectValue > 0;
  });
}

// Steps count from 0 and step 0 leads to level 1, so the effect of level 3 is at index 2. A
// missing step or value reads as 0.
float EffectAt(std::string_view tid, int index) {
  const auto step = Config::TechnologyUpgradeHashList()[tid].Find(index);
  return step && step->EffectValue ? *step->EffectValue : 0;
}

int PowerAt(std::string_view tid, int index) {
  const auto step = Config::TechnologyUpgradeHashList()[tid].Find(index);
  return step ? step->Power : 0;
}

// Title, and the value after it on the same line if it fits, else on the next.
void ValueLineFeed(toolkit::Text& field, const std::string& title, const std::string& value) {
  // The field itself does the measuring: it holds the value first and then the title, and gets the
  // joined text last.
  field.SetText(value);
  const float valueWidth = field.TextWidth();
  field.SetText(title);
  // In a field 200 wide with a value of 60, a title whose last line is 140 wide keeps the value
  // beside it, while 141 pushes it to a new line.
  const bool wraps = field.LastLineWidth() > field.InitSize().x - valueWidth;
  field.SetText(title + (wraps ? "\n" : "") + value);
}

std::string NumberText(float value) { return GameUtils::FormatThousandNumber(value); }

// The value of a technology's effect as its buff's kind shows it.
std::string EffectText(std::string_view tid, const std::string& kind, float value) {
  const auto& ids = Config::TechnologyIds();
  // Tested before "value", so a kind that contains both words is shown as a percentage.
  if (kind.find("percent") != std::string::npos)
    return GameUtils::FormatPercent(Format("{0}", value));
  if (kind.find("value") != std::string::npos &&
      (tid == ids.AltarActiveTimeId || tid == ids.AltarActiveTimeIIId)) {
    // The effect of these two technologies is a duration, shown as a time after dropping any
    // fraction.
    return GameUtils::FormatTimeStr(static_cast<int>(value));
  }
  return NumberText(value);
}

// Used when a technology has no buff to take a title from. An empty result leaves the value
// standing alone.
std::string OwnEffectTitle(std::string_view tid) {
  const auto& ids = Config::TechnologyIds();
  if (tid == ids.TalentMemoryId || tid == ids.TalentMemory2Id) {
    return LocaleText(LocaleKey::Technology_talentMemory);
  }
  if (tid == ids.EquipmentMemoryId) return LocaleText(LocaleKey::Technology_equipMemory);
  if (tid == ids.BattalionSaverId) return LocaleText(LocaleKey::Technology_battalionSaver);
  return "";
}

std::string Green(const std::string& text) { return toolkit::Markup::Good(text); }

// Is and will be: " +5%" and " +7%" in green.
std::pair<std::string, std::string> EffectTexts(std::string_view tid, const std::string& kind,
                                                float current, float next) {
  const bool percent = kind.find("percent") != std::string::npos;
  // An empty kind means there is no buff, and its values are shown as numbers.
  if (kind.empty() || percent || kind.find("value") != std::string::npos) {
    const std::string now = EffectText(tid, kind, current), then = EffectText(tid, kind, next);
    return {" " + GameUtils::FormatPlus(now), " " + Green(GameUtils::FormatPlus(then))};
  }
  // Empty texts tell SetTechnology that this kind has no value to show.
  return {"", ""};
}

}  // namespace

void TechnologyResearchView::BeforeData() {
  // These changes can meet or break a condition, so they rebuild the rows and the price without
  // going through SetData. Technology records are covered by DataInterests.
  Watch({DataType::CITY, DataType::BUILDINGS, DataType::GOODSS},
        &TechnologyResearchView::SetTechnologyConds);
  UI->researchButton.SetSound("research_technology");
  UI->fastResearchButton.SetSound("research_technology");
  const auto args = ReadArgs<Args>();
  type_ = args.type;
  if (type_ == "research") {
    UI->requestType.Select("research");
    tId_ = args.tId;
    // A first research that is already running has a record, and the progress bar and speed-up
    // button need its id.
    if (AcademyCommon::IsResearching(tId_)) technologyId_ = AcademyCommon::GetTechnologyId(tId_);
  } else {
    UI->requestType.Select("upgrade");
    technologyId_ = args.technologyId;
    const auto technology = Data::TechnologyById(technologyId_);
    tId_ = technology ? technology->tid : "";
  }
  typeId_ = args.typeId;
  if (typeId_.empty()) typeId_ = AcademyCommon::FindTechnologyType(tId_);
  UI->conditionList.SetRenderer<UIConditionItem>(this,
                                                 &TechnologyResearchView::RenderConditionListItem);
  // The list starts empty, so ConditionRows returns nothing until SetTechnologyConds has filled
  // it.
  UI->conditionList.SetNumItems(0);
  UI->detailButton.SetVisible(HasEffectValues(tId_));
}

void TechnologyResearchView::SetData() {
  // Clears the price of an earlier state; only SetTechnologyConds sets it again.
  needDiamondNum = 0;
  const int level = AcademyCommon::GetTechnologyLevel(tId_);
  // The technology was opened by its kind but has since reached level 1 or more, so it now has a
  // record to upgrade.
  if (level > 0 && type_ == "research") {
    type_ = "upgrade";
    UI->requestType.Select("upgrade");
    technologyId_ = AcademyCommon::GetTechnologyId(tId_);
    // The buttons still hold START_TECHNOLOGY with the tid; binding again gives them
    // UPGRADE_TECHNOLOGY with the record id.
    Handle();
  }
  // Must precede SetTechnology, which reads stateShow to choose the fields it writes.
  ControlStateShow(level, AcademyCommon::GetTechnologyMaxLevel(tId_));
  SetTechnology();
}

void TechnologyResearchView::ControlStateShow(int level, int maxLevel) {
  // Hidden first in every case, so the animation is visible on the queue page alone.
  if (progressWrapper_) progressWrapper_->SetActive(false);
  if (level >= maxLevel) {
    UI->stateShow.Select("complete");
  } else if (AcademyCommon::IsResearching(tId_)) {
    UI->stateShow.Select("queue");
    technologyId_ = AcademyCommon::GetTechnologyId(tId_);
    InitReseachingVorle();
    if (progressWrapper_) progressWrapper_->SetActive(true);
    // Fills the bar at once instead of leaving it stale until the next TimeProgress.
    TechnologyProgress();
  } else {
    UI->stateShow.Select("research");
    SetTechnologyConds();
  }
}

void TechnologyResearchView::RenderConditionListItem(int index, UIConditionItem& row) {
  const ResearchCondition& condition = conditionParamsList_.at(index);
  // Narrowed for levels and goods counts. The queue and resource rows below take the full 64-bit
  // value.
  const int value = static_cast<int>(condition.value);
  if (condition.type == "queue") {
    // For a queue row the value is not an amount but the record id of the research that occupies
    // the queue.
    const int64_t busy = condition.value;
    row.InitWithQueue(condition.key, busy, ViewId::ResearchSpeedView,
                      {this, [busy]() -> std::optional<int> {
                         // Looks the record up on each call, so a changed end time is picked up,
                         // and a record that is gone yields no time.
                         const auto research = Data::TechnologyById(busy);
                         return research ? std::optional(research->stateEndTime) : std::nullopt;
                       }});
  } else if (condition.type == "preBuildings") {
    row.InitWithPreBuilding(condition.key, value);
  } else if (condition.type == "preTechnologys") {
    // Copies both ids, since conditionParamsList_ is replaced whenever the conditions are set
    // again.
    row.InitWithPreTech(condition.key, value, {this, [tid = condition.key, typeId = typeId_] {
                                                 GotoTechnology(tid, typeId);
                                               }});
  } else if (condition.type == "preGoods") {
    row.InitWithPreGoods(condition.key, value);
  } else {
    row.InitWithRes(condition.key, condition.value);
  }
}

std::vector<UIConditionItem*> TechnologyResearchView::ConditionRows() const {
  return UI->conditionList.Rows<UIConditionItem>();
}

void TechnologyResearchView::SetTechnologyConds() {
  // Must be assigned before SetNumItems, because the row renderer reads this list by index.
  conditionParamsList_ = AcademyCommon::GetConditionParamsList(tId_);
  UI->conditionList.SetNumItems(conditionParamsList_.size());

  const auto& steps = Config::TechnologyUpgradeHashList()[tId_];
  const int level = AcademyCommon::GetTechnologyLevel(tId_);
  // The step to the next level has the index of the current level: with 10 steps, level 3 uses
  // index 3. At level 10 the index is held at 9, the last step, and without a record it is 0.
  const int index = Data::TechnologyByTid(tId_) ? std::min(level, steps.size() - 1) : 0;
  const Step& step = *steps[index];
  const int time = AcademyCommon::ResearchRealTime(step.Time);
  const int64_t price = TechnologyBuff::TechnologyStepDiamond(ClientBuffState(), step);
  // The price is computed in 64 bits and limited to what an int holds, so a huge one can't wrap to
  // a small or negative number.
  needDiamondNum = Saturate<int>(price);
  UI->fastResearchButton.SetText(needDiamondNum < 1
                                     ? LocaleText(LocaleKey::Common_free)
                                     : GameUtils::FormatThousandNumber(needDiamondNum));

  // The same two row types that stop FastResearchPreConds. Other unmet rows leave the buttons
  // enabled, so that a press can report the shortage and point at the button that helps.
  const bool possible = std::ranges::none_of(ConditionRows(), [](const UIConditionItem* row) {
    return row->IsConditionNotMeet() &&
           (row->type == "preBuildings" || row->type == "preTechnologys");
  });
  UI->researchButton.SetEnabled(possible);
  UI->fastResearchButton.SetEnabled(possible);
  // The original time is worth showing only if the real time differs from it.
  UI->originTimeLabel.SetVisible(possible && time != step.Time);
  if (possible) {
    UI->originTimeLabel.SetText(
        LocaleText(LocaleKey::Common_original, GameUtils::FormatLeftTime(step.Time)));
    UI->researchButton.SetText(GameUtils::FormatLeftTime(time));
  } else {
    UI->researchButton.SetText("??");
  }
}

void TechnologyResearchView::SetTechnology() {
  const auto technology = Config::TechnologyHash()[tId_];
  UI->techIcon.InitWithTid(tId_);
  UI->techInfoLabel.SetText(technology->Name);
  const int level = AcademyCommon::GetTechnologyLevel(tId_);
  const int maxLevel = AcademyCommon::GetTechnologyMaxLevel(tId_);
  // The maximum is raised to at least 1, so the bar never gets a total of 0.
  UI->techLvPb.SetProgress(level, std::max(maxLevel, 1));

  std::string title, kind;
  // Without a buff, title and kind stay empty, which later selects OwnEffectTitle and plain
  // numbers.
  if (technology->Buff.empty()) {
    if (!technology->Description.empty()) UI->techDesc.SetText(technology->Description);
  } else {
    const auto buff = Config::UserBuffHash()[technology->Buff];
    UI->techDesc.SetText(buff->Description);
    title = buff->Title;
    kind = buff->Type;
  }

  // The page of the next level has its own fields; a running or finished research the others.
  const bool onResearch = UI->stateShow.Is("research");
  toolkit::Group& curGp = onResearch ? UI->curLvGp : UI->curQueueLvGp;
  toolkit::Group& nextGp = onResearch ? UI->nextLvGp : UI->nextQueueLvGp;
  toolkit::Text& curValue = onResearch ? UI->curLvValue : UI->curQueueLvValue;
  toolkit::Text& nextValue = onResearch ? UI->nextLvValue : UI->nextQueueLvValue;
  toolkit::Text& powerLabel = onResearch ? UI->powerAddLabel : UI->powerQueueAddLabel;

  const std::string power = LocaleText(LocaleKey::Common_power) + " ";
  // With no effect to compare, only the power gain is shown, and at the highest level not even
  // that.
  if (!HasEffectValues(tId_)) {
    curGp.SetVisible(false);
    if (level >= maxLevel) {
      nextGp.SetVisible(false);
      return;
    }
    nextGp.SetVisible(true);
    nextValue.SetText("");
    powerLabel.SetText(
        power + Green(GameUtils::FormatPlus(GameUtils::FormatThousandNumber(PowerAt(tId_, 0)))));
    return;
  }

  float current = 0, next = 0, gain = 0;
  const bool complete = UI->stateShow.Is("complete");
  // At level 0 there is nothing current to show, and the whole power of step 0 is the gain.
  if (level < 1) {
    curGp.SetVisible(false);
    next = EffectAt(tId_, 0);
    gain = PowerAt(tId_, 0);
  } else {
    curGp.SetVisible(true);
    current = EffectAt(tId_, level - 1);
    if (!complete) {
      next = EffectAt(tId_, level);
      // Power is a total per level, so the gain is a difference: going from level 3 to 4 with
      // totals of 350 and 500 shows +150.
      gain = static_cast<float>(PowerAt(tId_, level) - PowerAt(tId_, level - 1));
    }
  }
  // A complete technology has no next level, so the zeros left in next and gain stay hidden.
  nextGp.SetVisible(!complete);
  powerLabel.SetText(power + Green(GameUtils::FormatPlus(NumberText(gain))));
  if (kind.empty()) title = OwnEffectTitle(tId_);
  const auto [now, then] = EffectTexts(tId_, kind, current, next);
  // A buff of a kind without a displayable value leaves both value fields untouched.
  if (now.empty() && !kind.empty()) return;
  ValueLineFeed(curValue, title, now);
  ValueLineFeed(nextValue, title, then);
}

void TechnologyResearchView::TechnologyProgress() {
  // TimeProgress calls this whichever page is showing, and only the queue page has a bar to move.
  if (!UI->stateShow.Is("queue")) return;
  const auto research = Data::TechnologyById(technologyId_);
  if (!research) return;
  const int left = std::max(0, research->stateEndTime - GameUtils::NowUTC());
  // The total runs to the original end while the time left runs to the current one, so a shortened
  // research jumps ahead. Started at 0 with an original end of 1000 and a current end of 600, it
  // has 500 of 1000 left at time 100. Widening to int64_t first keeps the subtraction from
  // overflowing.
  const int64_t total = int64_t{research->originalEndTime} - research->stateStartTime;
  UIUitls::SetTimeLeft(UI->queuePb, UI->queueLeftLabel, left, total);
}

void TechnologyResearchView::InitReseachingVorle() {
  // Created once and kept; ControlStateShow then only switches it on and off.
  if (progressWrapper_) return;
  progressWrapper_ =
      VorleManager::AddHiddenLoop(UI->vorleHolder, "Vorles/LevelUpgrade/Talent", "tishi_play",
                                  Vector3(kProgressScale), Vector3(56, -56, 1000));
}

// The button parameters are copied here, so a later change of type_ or technologyId_ reaches the
// research buttons only through another call.
void TechnologyResearchView::Handle() {
  if (type_ == "research") {
    RegisterButton(UI->researchButton, CommandType::START_TECHNOLOGY,
                   {{kTid, tId_}, {kImmediately, false}});
    RegisterButton(UI->fastResearchButton, CommandType::START_TECHNOLOGY,
                   {{kTid, tId_}, {kImmediately, true}});
  } else {
    RegisterButton(UI->researchButton, CommandType::UPGRADE_TECHNOLOGY,
                   {{kTechnologyId, technologyId_}, {kImmediately, false}});
    RegisterButton(UI->fastResearchButton, CommandType::UPGRADE_TECHNOLOGY,
                   {{kTechnologyId, technologyId_}, {kImmediately, true}});
  }
  UI->redoButton.onClick.Set(this, &TechnologyResearchView::Cancel);
  // Unlike those parameters, technologyId_ is read at the click, so an id set later by
  // ControlStateShow is used.
  UI->speedButton.onClick.Set(
      this, [this] { OpenFull(ViewId::ResearchSpeedView, {{kQueueId, technologyId_}}); });
  RegisterOpenWindow(UI->detailButton, ViewId::TechnologyEffectView, {{kTid, tId_}});
}

void TechnologyResearchView::Cancel() {
  const float ratio = Config::Constants().StopResearchReturnRatio;
  const Params params{{kTechnologyId, technologyId_}};
  // The ratio is in percent. At 100 or more nothing is lost and the research is cancelled without
  // asking; at 60 the player is first shown the 60%.
  if (ratio >= kPercent) return SendCommand(CommandType::CANCEL_TECHNOLOGY, params);
  Confirm(MessageKey::Technology_cancel,
          {this, [params] { SendCommand(CommandType::CANCEL_TECHNOLOGY, params); }}, {},
          GameUtils::FormatPercent(Format("{0}", ratio)));
}

std::vector<DataType> TechnologyResearchView::DataInterests() const {
  return {DataType::TECHNOLOGYS};
}

void TechnologyResearchView::TimeProgress() { TechnologyProgress(); }

// Picks the button by the code: go-to for a building, speed-up for a full queue, and plus for
// every other code.
void TechnologyResearchView::ShowFingerWhenLack(RetCode code, UIConditionItem& row) {
  toolkit::Widget& target = code == RetCode::BUILDING_PRE_COND       ? row.gotoButton
                            : code == RetCode::TECHNOLOGY_QUEUE_FULL ? row.speedButton
                                                                     : row.plusButton;
  Finger(target, Direct::UP);
}

void TechnologyResearchView::ResearchCallBack(bool immediately) {
  // A research that takes time closes all views. An immediate one closes just this view, and only
  // if it is still on top, but plays the sound either way.
  if (!immediately) return CloseAll();
  // The tree beneath plays the upgrade effect once it shows the new level.
  if (GetCurrentView<TechnologyResearchView>().get() == this) CloseCurrent();
  MusicUtils::PlaySound("complete_succ");
}

}  // namespace torvane::city

namespace torvane::city {

void TechnologyEffectView::SetData() {
  const std::string tid = ReadArgs<Args>().tid;
  const auto technology = Config::TechnologyHash()[tid];
  const auto buff = Config::UserBuffHash()[technology->Buff];
  UI->talentNameTxt.SetText(technology->Name);
  // The technology's own text comes first here, with the buff's as the fallback.
  UI->talentDescTxt.SetText(technology->Description.empty() ? buff->Description
                                                            : technology->Description);
  const int level = AcademyCommon::GetTechnologyLevel(tid);
  const bool percent = buff->Type.find("percent") != std::string::npos;
  UI->talentEffectList.SetRenderer<UITalentEffectItem>(
      this, [tid, level, percent](int index, UITalentEffectItem& row) {
        const float value = EffectAt(tid, index);
        const auto& ids = Config::TechnologyIds();
        std::string text;
        if (percent) {
          text = GameUtils::FormatPercent(Format("{0}", value));
        } else if (tid == ids.AltarActiveTimeId || tid == ids.AltarActiveTimeIIId) {
          text = GameUtils::FormatTimeStr(static_cast<int>(value));
        } else {
          text = NumberText(value);
        }
        // Row 0 stands for level 1, hence the added 1, while EffectAt and SetLine take the index
        // as it is.
        row.sortTxt.SetText(GameUtils::FormatThousandNumber(index + 1));
        row.buffValueTxt.SetText(text);
        row.SetLine(index, level);
      });
  UI->talentEffectList.SetNumItems(AcademyCommon::GetTechnologyMaxLevel(tid));
}

}  // namespace torvane::city
