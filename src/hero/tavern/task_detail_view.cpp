/*
 * Turns a task's configuration and record into hero slots, condition marks and a start button, and
 * keeps these in step as heroes are put in and taken out. The shared state is heroIds, with one
 * entry per slot and 0 for an empty one, which the list renderers read whenever they draw. An edit
 * therefore changes heroIds first, then refreshes the lists and updates conditionMeetDict, which
 * drives the marks and the button. SetState has to run before the lists are filled, since it sets
 * beforeProcessFlag and freeHeroList. The quick choice works from heroOfConditionDictList, worked
 * out beforehand for the heroes that are not busy.
 */
#include "hero/tavern/task_detail_view.h"
#include "hero/param_keys.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/heroes.h"
#include "config/tables/quests.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "hero/tavern/tavern_view.h"
#include "rules/hero_common.h"
#include "rules/qualities.h"
#include "toolkit/root.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/widgets/slot_items.h"

namespace torvane::hero {
namespace {

// The room kept between the rewards and the chooser's top.
constexpr float kChooserGap = 12;

// Only the first underscore splits, so "attr_a_b" gives "attr" and "a_b". A key without one
// becomes the prefix, with an empty value.
std::pair<std::string, std::string> SplitKey(std::string_view key) {
  const auto at = key.find('_');
  if (at == std::string_view::npos) return {std::string(key), ""};
  return {std::string(key.substr(0, at)), std::string(key.substr(at + 1))};
}

// The weakest first: the leader last, then by military score, quality, star and level, then by
// the configuration id from the end of the alphabet.
bool ChooserOrder(const Ptr<proto::Hero>& a, const Ptr<proto::Hero>& b) {
  const bool leaderA = HeroCommon::HeroIsLeader(a->hid), leaderB = HeroCommon::HeroIsLeader(b->hid);
  // Returning leaderB puts a first exactly when b is the leader, which sends the leader to the
  // end.
  if (leaderA != leaderB) return leaderB;
  const float scoreA = HeroCommon::HeroMilitaryScore(a->hid);
  const float scoreB = HeroCommon::HeroMilitaryScore(b->hid);
  if (scoreA != scoreB) return scoreA < scoreB;
  if (a->quality != b->quality) return a->quality < b->quality;
  if (a->star != b->star) return a->star < b->star;
  if (a->level != b->level) return a->level < b->level;
  // Two heroes with the same configuration id compare as equal here, which keeps this a valid
  // strict ordering for the sort.
  return a->hid > b->hid;
}

}  // namespace

bool HeroMeetsCondition(const proto::Hero& hero, std::string_view key) {
  const auto [prefix, value] = SplitKey(key);
  // The star is a minimum: "star_3" accepts 3, 4 and above. A value that is not a number counts as
  // 0.
  if (prefix == "star") return hero.star >= ParseInt(value).value_or(0);
  if (prefix == "attr") return Config::HeroHash()[hero.hid]->Speciality == value;
  if (prefix == "quality") {
    // Both sides are turned into grades first, because quality names as strings have no useful
    // order. A hero above the asked quality also passes.
    return UICommon::GetQualityGrade(UICommon::QualityString(static_cast<int>(hero.quality))) >=
           UICommon::GetQualityGrade(value);
  }
  return false;
}

void TaskDetailView::BeforeData() {
  UI->SetSize(toolkit::GetRoot().Size());
  taskId = ViewParam.Get(kTaskId);
  tid = ViewParam.Get(kTid);
  // The renderer reads heroIds and beforeProcessFlag at the time of drawing, so after a change a
  // Refresh is enough and the renderer need not be set again.
  UI->heroList.SetRenderer<UIHeroAloneNameItem>(this, [this](int at, UIHeroAloneNameItem& cell) {
    cell.SetTitleVisible(false);
    cell.SetTouchable(beforeProcessFlag);
    if (heroIds.at(at) > 0) {
      cell.InitWithId(heroIds[at], "", /*small=*/true);
      cell.SetHeroAttrShow(true);
      cell.selectTip.SetVisible(false);
    } else {
      cell.InitEmpty(/*small=*/true);
      cell.selectTip.SetVisible(beforeProcessFlag);
    }
  });
  UI->heroList.OnClickItem<UIHeroAloneNameItem>(
      this, [this](int at, UIHeroAloneNameItem&) { OnSlotTap(at); });
  UI->heroChooseList.SetRenderer<UIHeroAloneNameItem>(
      this, [this](int at, UIHeroAloneNameItem& cell) {
        const auto& hero = freeHeroList.at(at);
        cell.InitWithId(hero->id, "", /*small=*/true);
        cell.SetHeroAttrShow(true);
        // Heroes that are busy or already in a slot stay in the list under a mask, so row numbers
        // keep matching the indices of freeHeroList.
        const bool taken = ContainsHero(hero->id);
        cell.AloneItem().SetMaskShow(taken);
        cell.selectedFlag.SetVisible(taken);
      });
  UI->heroChooseList.OnClickItem<UIHeroAloneNameItem>(
      this, [this](int at, UIHeroAloneNameItem&) { OnChooserTap(at); });
}

void TaskDetailView::SetData() {
  cfgPubTask = Config::PubTaskHash()[tid];
  UI->taskName.SetText(cfgPubTask->Name);
  // A negative count in the configuration would become a huge size, hence the floor of 0. All
  // slots start empty.
  heroIds.assign(std::max(0, cfgPubTask->HeroNumber), 0);
  endTime = 0;
  if (const auto task = Data::PubTaskById(taskId)) {
    endTime = task->endTime;
    if (!task->heroIds.empty()) {
      const auto parts = Split(task->heroIds, ',');
      // The loop stops at the shorter of the two lists. With three slots, "5,8" gives 5, 8, 0,
      // while a fourth stored id would be dropped.
      for (size_t at = 0; at < parts.size() && at < heroIds.size(); ++at) {
        heroIds[at] = ParseLong(parts[at]).value_or(0);
      }
    }
  }
  // The order matters: the slot cells read the flag set by SetState, the relation table needs the
  // keys made by SetCfgCondAndAward, and the marks need the condition rows to exist.
  SetState();
  InitHeros();
  SetCfgCondAndAward();
  if (UI->stateControl.Is("none")) InitHeroCondRelation();
  SetConditionMeets();
}

void TaskDetailView::SetState() {
  // An end time of 1 or more means the task has been started. With an end time of 1000, 60 seconds
  // are left at 940, and at 1000 the task is complete.
  if (endTime >= 1) {
    beforeProcessFlag = false;
    const int left = endTime - GameUtils::NowUTC();
    if (left < 1) {
      endTime = 0;
      UI->stateControl.Select("complete");
    } else {
      UI->stateControl.Select("process");
      UI->timeLabel.SetText(GameUtils::FormatLeftTime(left));
    }
    // A started task takes no more heroes, so the chooser is left without rows.
    freeHeroList.clear();
    return;
  }
  endTime = 0;
  beforeProcessFlag = true;
  UI->stateControl.Select("none");
  UI->timeLabel.SetText(GameUtils::FormatTimeInCityBuff(cfgPubTask->Time));
  UI->startButton.SetGrayed(true);
  busyHeroDict.clear();
  // Heroes named by any task count as busy. Empty parts and "0" stand for unfilled places and are
  // skipped.
  for (const auto& task : Data::PubTasks()) {
    for (const std::string& part : Split(task->heroIds, ',')) {
      if (part.empty() || part == "0") continue;
      busyHeroDict[ParseLong(part).value_or(0)] = true;
    }
  }
  // Despite its name, the list also holds busy heroes, and SortFreeHeroes moves them to the end.
  freeHeroList = Data::Heros();
  SortFreeHeroes();
}

void TaskDetailView::SortFreeHeroes() {
  // The busy test comes before strength, so even the weakest busy hero follows the strongest free
  // one. The quick choice relies on this order to use up weak heroes first.
  std::ranges::stable_sort(freeHeroList, [this](const auto& a, const auto& b) {
    const bool busyA = IsBusy(a->id), busyB = IsBusy(b->id);
    if (busyA != busyB) return busyB;
    return ChooserOrder(a, b);
  });
}

bool TaskDetailView::IsBusy(int64_t heroId) const { return busyHeroDict.contains(heroId); }

bool TaskDetailView::ContainsHero(int64_t heroId) const {
  // Covers both reasons why a hero cannot be chosen: a place in some task's record, or a slot
  // filled in this window but not yet sent.
  return IsBusy(heroId) || std::ranges::find(heroIds, heroId) != heroIds.end();
}

void TaskDetailView::InitHeros() {
  UI->heroList.SetNumItems(heroIds.size());
  UI->heroList.ResizeToFit();
  UI->heroChooseList.SetNumItems(freeHeroList.size());
}

void TaskDetailView::SetCfgCondAndAward() {
  // Builds one key per condition. Star 3, specialities "develop,assist" and quality "blue" give
  // star_3, attr_develop, attr_assist and quality_blue.
  std::vector<std::string> keys;
  if (cfgPubTask->HeroStar > 0) keys.push_back("star_" + std::to_string(cfgPubTask->HeroStar));
  if (!cfgPubTask->Specialities.empty()) {
    for (const std::string& speciality : CommaList(cfgPubTask->Specialities)) {
      keys.push_back("attr_" + speciality);
    }
  }
  if (!cfgPubTask->HeroQuality.empty()) keys.push_back("quality_" + cfgPubTask->HeroQuality);
  conditionMeetDict = {};
  for (const std::string& key : keys) conditionMeetDict.insert_or_assign(key, false);
  // The keys are captured by value because the renderer is still called after this method has
  // returned.
  UI->conditionList.SetRenderer<UICondtionItem>(this, [keys](int at, UICondtionItem& cell) {
    const auto [prefix, value] = SplitKey(keys.at(at));
    cell.type.Select(prefix);
    // The key travels with the cell, so the tap handler and SetConditionMeetFlag can tell which
    // condition a row shows without counting rows.
    cell.Data().Set(kConditionKey, keys[at]);
    if (prefix == "star") cell.startText.SetText(value);
    if (prefix == "attr") cell.attr.Select(value);
    if (prefix == "quality") cell.qualityControl.Select(value);
  });
  UI->conditionList.OnClickItem<UICondtionItem>(this, [this](int, UICondtionItem& cell) {
    PlainPopup(NoMeetKeyTip(cell.Data().Get(kConditionKey)), cell);
  });
  UI->conditionList.SetNumItems(keys.size());
  UI->conditionList.ResizeToFit();
  ShowTaskRewards(this, UI->rewardList, *cfgPubTask);
}

void TaskDetailView::InitHeroCondRelation() {
  heroOfConditionDictList.clear();
  // Entries keep the order of freeHeroList, weakest first, which settles ties in
  // FindMeetMostCondHero.
  for (const auto& hero : freeHeroList) {
    if (IsBusy(hero->id)) continue;
    std::vector<std::string> met;
    for (const auto& [key, unused] : conditionMeetDict) {
      if (HeroMeetsCondition(*hero, key)) met.push_back(key);
    }
    heroOfConditionDictList.emplace_back(hero->id, std::move(met));
  }
}

void TaskDetailView::HandleDataChange(DataType type) {
  if (type == DataType::HEROS) RegisterDataHandler({this, &TaskDetailView::RefreshHeroList});
}

void TaskDetailView::RefreshHeroList() {
  // Once the task has started there is no chooser to update, and the view may have gone by the
  // time the handler runs.
  if (!IsViewAvailable() || !beforeProcessFlag) return;
  freeHeroList = Data::Heros();
  SortFreeHeroes();
  UI->heroChooseList.SetNumItems(freeHeroList.size());
  // The table holds copied ids and keys, so it has to be rebuilt whenever the heroes change, or
  // the quick choice would work from old stars and qualities.
  InitHeroCondRelation();
}

int TaskDetailView::FindEmptyIndex() const {
  // The first gap is taken, not the end: 5, 0, 8 gives 1, so a slot emptied in the middle is
  // filled next.
  const auto at = std::ranges::find(heroIds, 0);
  return at == heroIds.end() ? -1 : static_cast<int>(at - heroIds.begin());
}

int TaskDetailView::FilledSlots() const {
  return static_cast<int>(std::ranges::count_if(heroIds, [](int64_t id) { return id > 0; }));
}

void TaskDetailView::SetConditionMeets() {
  // Counted afresh each time, because removing one hero must not clear a condition that another
  // chosen hero still meets.
  for (auto& [key, met] : conditionMeetDict) met = false;
  for (const int64_t id : heroIds) {
    if (id <= 0) continue;
    const auto hero = Data::HeroById(id);
    if (!hero) continue;
    // Conditions are met by the group as a whole: one hero can satisfy several, and no hero has to
    // satisfy all of them.
    for (auto& [key, met] : conditionMeetDict) {
      if (!met && HeroMeetsCondition(*hero, key)) met = true;
    }
  }
  SetConditionMeetFlag();
}

void TaskDetailView::SetConditionMeetFlag() {
  int shown = 0;
  const auto cells = UI->conditionList.Rows<UICondtionItem>();
  for (UICondtionItem* cell : cells) {
    const bool met = conditionMeetDict.Get(cell->Data().Get(kConditionKey), false);
    cell->meetFlag.SetVisible(met);
    shown += met ? 1 : 0;
  }
  // Both counts must be complete. With three slots and two conditions, three heroes that meet only
  // one condition leave the button gray.
  UI->startButton.SetGrayed(FilledSlots() < std::ssize(heroIds) || shown < std::ssize(cells));
}

void TaskDetailView::ControlHeroChoose(bool visible) {
  UI->backHeroChoose.SetVisible(visible);
  UI->heroChooseList.SetVisible(visible);
  UI->blankArea.SetVisible(visible);
  // The slots, conditions and rewards rise above the chooser as far as it would cover them.
  UI->center.EnsureBoundsCorrect();
  // The resting height is recorded once, before any lift. Starting from it each time stops
  // repeated openings from pushing the group ever higher.
  if (!centerY) centerY = UI->center.Y();
  UI->center.SetY(*centerY);
  if (!visible) return;
  UI->center.EnsureBoundsCorrect();
  const float infoBottom = std::max(UI->conditionList.Y() + UI->conditionList.Height(),
                                    UI->rewardList.Y() + UI->rewardList.Height());
  // With the information ending at 700 and the chooser starting at 640, the cover is 72. A group
  // resting at 100 moves to 28, and one resting at 50 stops at 0.
  const float cover = infoBottom + kChooserGap - UI->backHeroChoose.Y();
  if (cover > 0) UI->center.SetY(std::max(0.0f, *centerY - cover));
}

void TaskDetailView::OnSlotTap(int index) {
  if (!beforeProcessFlag) return;
  // The first tap on any slot only opens the chooser. While it is open, a tap on an empty slot
  // closes it and a tap on a filled one takes the hero out.
  if (!UI->heroChooseList.IsVisible()) return ControlHeroChoose(true);
  if (heroIds.at(index) <= 0) return ControlHeroChoose(false);
  heroIds[index] = 0;
  UI->heroList.Refresh();
  SetConditionMeets();
  UI->heroChooseList.Refresh();
}

void TaskDetailView::OnChooserTap(int index) {
  // The free slot is checked before the hero, so with all slots filled the message is about the
  // number, even for a busy hero.
  const int slot = FindEmptyIndex();
  if (slot < 0) return Tips(MessageKey::Tavern_heroNumberMax, TIPSICON::ALERT);
  const auto& hero = freeHeroList.at(index);
  if (ContainsHero(hero->id)) return Tips(MessageKey::Tavern_heroIsBusy, TIPSICON::ALERT);
  heroIds[slot] = hero->id;
  UI->heroChooseList.Refresh();
  UI->heroList.Refresh();
  SetConditionMeets();
}

void TaskDetailView::MeetAll(int64_t heroId) {
  for (const auto& [id, keys] : heroOfConditionDictList) {
    if (id != heroId) continue;
    for (const std::string& key : keys) conditionMeetDict.insert_or_assign(key, true);
  }
}

// With a null list every condition counts, which suits the first slot. Otherwise only the needed
// keys count, and heroes already placed are passed over. The result is 0 when nobody meets
// anything.
int64_t TaskDetailView::FindMeetMostCondHero(const std::vector<std::string>* needed) const {
  int64_t best = 0;
  size_t bestCount = 0;
  for (const auto& [id, keys] : heroOfConditionDictList) {
    if (needed && std::ranges::find(heroIds, id) != heroIds.end()) continue;
    const size_t count = needed ? static_cast<size_t>(std::ranges::count_if(
                                      keys,
                                      [&](const auto& key) {
                                        return std::ranges::find(*needed, key) != needed->end();
                                      }))
                                : keys.size();
    // Only a strictly higher count replaces the best, so among equals the earlier and weaker hero
    // wins.
    if (count > bestCount) {
      best = id;
      bestCount = count;
      // No later hero can beat one that covers every needed key.
      if (needed && bestCount == needed->size()) break;
    }
  }
  return best;
}

// Fills the slots in turn without revising earlier picks. For star_3, attr_develop and
// quality_blue, slot 0 might take a hero with star and quality, slot 1 one with develop, and slot
// 2 the weakest hero left.
int TaskDetailView::FindRecommendHeros() {
  std::ranges::fill(heroIds, 0);
  for (auto& [key, met] : conditionMeetDict) met = false;
  int count = 0;
  for (size_t slot = 0; slot < heroIds.size(); ++slot) {
    int64_t chosen = 0;
    if (slot == 0) {
      chosen = FindMeetMostCondHero(nullptr);
    } else if (std::ranges::all_of(conditionMeetDict,
                                   [](const auto& entry) { return entry.second; })) {
      for (const auto& hero : freeHeroList) {
        if (!ContainsHero(hero->id)) {
          chosen = hero->id;
          break;
        }
      }
    } else {
      std::vector<std::string> needed;
      for (const auto& [key, met] : conditionMeetDict) {
        if (!met) needed.push_back(key);
      }
      chosen = FindMeetMostCondHero(&needed);
    }
    // A slot without a candidate stays 0 and is not counted, which tells QuickChoice that the
    // group is short.
    if (chosen <= 0) continue;
    heroIds[slot] = chosen;
    ++count;
    MeetAll(chosen);
  }
  return count;
}

void TaskDetailView::QuickChoice() {
  const int found = FindRecommendHeros();
  // A short group is discarded whole, along with heroes chosen by hand before. A full group is
  // kept even if a condition is still unmet, and the button then stays gray.
  if (found < std::ssize(heroIds)) {
    std::ranges::fill(heroIds, 0);
    for (auto& [key, met] : conditionMeetDict) met = false;
    Tips(MessageKey::Tavern_notMatchAnyHero, TIPSICON::ALERT);
  }
  UI->heroList.SetNumItems(heroIds.size());
  UI->heroChooseList.Refresh();
  // The flags are already up to date from FindRecommendHeros or the reset above, so only the marks
  // and the button are redrawn.
  SetConditionMeetFlag();
}

std::string TaskDetailView::NoMeetKey() const {
  for (const auto& [key, met] : conditionMeetDict) {
    if (!met) return key;
  }
  // Empty can safely mean "all met", since each key begins with its prefix.
  return "";
}

std::string TaskDetailView::NoMeetKeyTip(const std::string& key) const {
  const auto [prefix, value] = SplitKey(key);
  if (prefix == "star") return CountText(LocaleKey::Tavern_starCond, ParseInt(value).value_or(0));
  if (prefix == "attr") {
    const LocaleKey name = value == "develop"    ? LocaleKey::HeroDetail_develop
                           : value == "assist"   ? LocaleKey::HeroDetail_assist
                           : value == "military" ? LocaleKey::HeroDetail_military
                                                 : LocaleKey::None;
    return LocaleText(LocaleKey::Tavern_attrCond,
                      name == LocaleKey::None ? std::string() : LocaleText(name));
  }
  if (prefix == "quality") {
    return LocaleText(LocaleKey::Tavern_qualityCond, UICommon::GetQualityDesc(value));
  }
  return "";
}

void TaskDetailView::Start() {
  // Checks the slots first and then the conditions, so the player is told one reason at a time.
  if (FilledSlots() < std::ssize(heroIds))
    return Tips(MessageKey::Tavern_heroNumLack, TIPSICON::ALERT);
  if (const std::string key = NoMeetKey(); !key.empty()) {
    return PlainTips(NoMeetKeyTip(key), TIPSICON::NORMAL);
  }
  if (taskId < 1) return;
  SendCommand(CommandType::START_PUB_TASK,
              {{kTaskId, taskId}, {kHeroIds, HeroCommon::HeroIdBatchs(heroIds)}});
}

void TaskDetailView::Handle() {
  UI->blankArea.onClick.Set(this, [this] { ControlHeroChoose(false); });
  UI->quickHeroButtton.onClick.Set(this, &TaskDetailView::QuickChoice);
  UI->startButton.onClick.Set(this, &TaskDetailView::Start);
  // Starts with the chooser hidden and, if nothing has opened it yet, records the group's resting
  // height.
  ControlHeroChoose(false);
}

void TaskDetailView::TimeProgress() {
  // Only a running task counts down. After the switch to "complete" this test ends the ticking.
  if (!UI->stateControl.Is("process")) return;
  const int left = endTime - GameUtils::NowUTC();
  if (left < 1) {
    endTime = 0;
    return UI->stateControl.Select("complete");
  }
  UI->timeLabel.SetText(GameUtils::FormatLeftTime(left));
}

}  // namespace torvane::hero
