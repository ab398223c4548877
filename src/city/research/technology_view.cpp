/*
 * Fills the academy window: tabs for the technology types, the research in the selected queue
 * slot, or a recommended technology when that slot is idle. BeforeData builds the tabs, then
 * SetData refreshes the recommendation and the researching marks. SetRecommendTech is the hub: it
 * selects the stateShow page and stores the id or tid that goes with it, and the click handlers
 * later read both. The recommendation is kept in LocalData under the player's uid, so it stays the
 * same between openings until its target level is reached or it enters the queue.
 */
#include "city/research/technology_view.h"

#include <algorithm>

#include "base/text.h"
#include "city/param_keys.h"
#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/research.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/animator.h"
#include "rules/academy_common.h"
#include "rules/building_common.h"
#include "services/prefab_manager.h"
#include "toolkit/scroll_pane.h"
#include "ui/confirm.h"
#include "ui/extend_fun.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::city {
namespace {

constexpr int kPercent = 100;
constexpr float kFingerDelay = 0.3f;
constexpr int kFewColumns = 3;
constexpr float kWideGap = 59, kNarrowGap = 6, kRowGap = 16;

int AcademyLevel() { return BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().AcademyId); }

std::vector<std::string> SortedTypes() {
  auto rows = Config::TechnologyTypeHash().Values();
  // The sort is stable, so rows that share an OrderNum keep the order in which Values() gave them.
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->OrderNum; });
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row->Id);
  return ids;
}

bool InQueue(std::string_view tid) {
  return std::ranges::any_of(AcademyCommon::GetTechnologysInQueue(),
                             [tid](const auto& research) { return research->tid == tid; });
}

// The uid is stored beside the recommendation because local data can outlast a change of player;
// GetRecommendId ignores an entry whose uid is not the current one.
void Remember(const std::string& tid, int level) {
  LocalData::RecommendTid.Set(tid);
  LocalData::RecommendLevel.Set(level);
  LocalData::LocalUid.Set(Data::User()->uid);
}

// The first that can be researched now, else the first that only lacks resources ...
std::string BestResearchable(int castleLevel) {
  // Stays empty when each candidate is locked, queued or at its maximum level; nothing is
  // remembered then, and the caller shows the noTech page.
  std::string best;
  int bestRank = INT32_MAX;
  for (const std::string& type : SortedTypes()) {
    if (Config::TechnologyTypeHash()[type]->UnlockLevel > castleLevel) continue;
    for (const auto& line : Config::TechnologyLineHashList()[type]) {
      for (const std::string& tid : CommaList(line->TechIds)) {
        // "0" marks an empty slot in a line of the tree, not a technology.
        if (tid == "0" || InQueue(tid)) continue;
        const int level = AcademyCommon::GetTechnologyLevel(tid);
        if (level >= AcademyCommon::GetTechnologyMaxLevel(tid)) continue;
        const bool t = AcademyCommon::TechIsCanUpgrade(tid, level);
        const bool b = AcademyCommon::BuildingIsCanUpgrade(tid, level);
        const bool r = AcademyCommon::ResourceIsCanUpgrade(tid, level);
        // Lower is better. With prerequisites and buildings met but resources short the rank is 2;
        // with resources at hand but a prerequisite or building missing it is 3; with resources
        // short as well it is 4.
        const int rank = t && b && r ? 1 : t && b ? 2 : r ? 3 : 4;
        // The strict comparison keeps the earliest of equal candidates, so type order, then line
        // order, then position in the line breaks ties.
        if (rank < bestRank) {
          bestRank = rank;
          best = tid;
        }
      }
    }
  }
  // The target is one level above the present one: a technology at level 3 is remembered with 4
  // and stays recommended until it gets there.
  if (!best.empty()) Remember(best, AcademyCommon::GetTechnologyLevel(best) + 1);
  return best;
}

}  // namespace

// A type's tab.

void UITechnologyType::InitWithData(const std::string& typeId) {
  technologyTypeId = typeId;
  icon.InitWithTypeId(typeId);
}

// Called on each data refresh, so the effect is created once and then just switched. If creation
// gives null, the wrapper stays null and the next call with true tries again.
void UITechnologyType::SetResearching(bool researching) {
  stateControl.Select(researching ? "researching" : "none");
  vorleHolder.SetVisible(researching);
  if (researching && !progressWrapper_) {
    progressWrapper_ = VorleManager::AddVorle2UI(vorleHolder, "Vorles/LightSweep", Vector3(104),
                                                 Vector3(96, -92, 1000));
    if (progressWrapper_) {
      // Completion starts the next sweep, which keeps the light running round without a timer.
      progressWrapper_->GetComponent<engine::SkeletalPlayer>()->onComplete.Set(
          this, [this](const std::string&) { Sweep(); });
      Sweep();
    }
  }
  if (progressWrapper_) progressWrapper_->SetActive(researching);
}

// Needs a live progressWrapper_; SetResearching calls it after checking that. The track is cleared
// first so that the same animation starts over from its beginning.
void UITechnologyType::Sweep() {
  const auto player = progressWrapper_->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  player->Play("saoguangkuang");
}

// The view.

void TechnologyView::BeforeData() {
  ExtendFun::SuitTitle(UI->researchButton);
  VorleManager::AddVorle2UI(UI->npcHolder,
                            PrefabManager::GetPrefab(PrefabManager::OtherAbPath("NpcResearch"),
                                                     PrefabManager::OtherModelName("NpcResearch")),
                            Vector3(98), Vector3(140, -520, 1000));
  // Must come before the renderer and the item count are set, because the renderer looks up types_
  // by cell index.
  types_ = SortedTypes();
  UI->technicTypeList.SetRenderer<UITechnologyType>(
      this, [this](int index, UITechnologyType& cell) { cell.InitWithData(types_.at(index)); });
  UI->technicTypeList.SetNumItems(types_.size());
  // Two rows of tabs, spread wide while they are few.
  const int columns = (static_cast<int>(types_.size()) + 1) / 2;
  // Seven types make (7 + 1) / 2 = 4 columns with the narrow gap of 6, while six make 3 columns
  // with the gap of 59. The floor of 1 covers an empty type table, which would give 0.
  UI->technicTypeList.SetColumns(std::max(1, columns));
  UI->technicTypeList.SetGap({columns <= kFewColumns ? kWideGap : kNarrowGap, kRowGap});
  SetTechnologyTypeLock();
}

// Works on the cells the list already holds, so BeforeData calls it after SetNumItems. It also
// runs when building data changes, since a higher academy level can unlock a tab.
void TechnologyView::SetTechnologyTypeLock() {
  const int level = AcademyLevel();
  for (UITechnologyType* cell : UI->technicTypeList.Rows<UITechnologyType>()) {
    cell->icon.CheckLock(level);
  }
}

void TechnologyView::SetData() {
  SetRecommendTech();
  SetTechnologyTypeState();
  if (scrollTip_) return;
  // Set before the conditions are tested, so the hint gets a single chance per view, even if the
  // type was locked or in sight at that moment.
  scrollTip_ = true;
  const auto lineup = Config::TechnologyTypeHash().Find(Config::TechnologyTypeIds().BattleLineupId);
  if (lineup && AcademyLevel() >= lineup->UnlockLevel && !LineupInSight()) {
    UI->finger.SetVisible(true);
    UI->fingerTip.Play({.delay = kFingerDelay}, {this, [this] { UI->finger.SetVisible(false); }});
  }
}

// The hint points the way to the line-up's kind; where the list shows it whole, it has no way to
// point.
bool TechnologyView::LineupInSight() {
  auto& list = UI->technicTypeList;
  // The list's bounds are settled first, since the visibility test below depends on where the
  // cells lie.
  list.EnsureBoundsCorrect();
  for (UITechnologyType* cell : list.Rows<UITechnologyType>()) {
    if (cell->technologyTypeId == Config::TechnologyTypeIds().BattleLineupId) {
      return list.GetScrollPane().IsChildWhollyInView(*cell);
    }
  }
  return false;
}

// Maps each queued research to its type and marks the tabs whose type occurs. Two researches of
// one type mark the same tab once.
void TechnologyView::SetTechnologyTypeState() {
  std::vector<std::string> researching;
  for (const auto& research : AcademyCommon::GetTechnologysInQueue()) {
    researching.push_back(AcademyCommon::FindTechnologyType(research->tid));
  }
  for (UITechnologyType* cell : UI->technicTypeList.Rows<UITechnologyType>()) {
    cell->SetResearching(std::ranges::count(researching, cell->technologyTypeId) > 0);
  }
}

// Runs on data refreshes, on city changes and when another queue page is picked, so it rebuilds
// the whole panel from the queue each time instead of relying on what was shown before.
void TechnologyView::SetRecommendTech() {
  const auto queue = AcademyCommon::GetTechnologysInQueue();
  const int tab = UI->queuePage.SelectedIndex();
  UI->queueBtn0.isFree.Select(queue.empty());
  UI->queueBtn1.isFree.Select(queue.size() < 2);
  UI->isTecSecondQueueOpen.Select(AcademyCommon::IsTecSecondQueueOpen());
  // Hidden up front, because the paths for an idle slot leave without touching the effect again.
  if (progressWrapper_) progressWrapper_->SetActive(false);

  // The page index is the queue index. With one research running, page 0 shows its countdown and
  // page 1, where 1 < 1 fails, falls through to the recommendation.
  if (tab < static_cast<int>(queue.size())) {
    const auto& research = queue[tab];
    UI->stateShow.Select("queue");
    techIdInQueue_ = research->id;
    recommendTid_ = research->tid;
    SetTechnologyInfo(recommendTid_);
    InitReseachingVorle();
    if (progressWrapper_) progressWrapper_->SetActive(true);
    // Fills the bar and the label at once instead of leaving them stale until the next tick. It
    // needs the queue page to be selected already.
    TimeProgress();
    return;
  }
  recommendTid_ = GetRecommendId();
  if (recommendTid_.empty()) return UI->stateShow.Select("noTech");
  // A technology the player already has a record for is upgraded by its record id; one without a
  // record is researched by its tid.
  if (const auto technology = Data::TechnologyByTid(recommendTid_)) {
    UI->stateShow.Select("upgrade");
    technologyId_ = technology->id;
  } else {
    UI->stateShow.Select("research");
  }
  SetTechnologyInfo(recommendTid_);
}

void TechnologyView::SetTechnologyInfo(const std::string& tid) {
  const auto technology = Config::TechnologyHash().Find(tid);
  if (!technology) return UI->stateShow.Select("noTech");
  UI->technicIcon.InitWithTid(tid);
  UI->technicInfo.SetText(technology->Name);
  if (!technology->Description.empty()) {
    // Technologies without a description of their own borrow that of the buff they grant.
    UI->technicDesc.SetText(technology->Description);
  } else if (const auto buff = Config::UserBuffHash().Find(technology->Buff)) {
    UI->technicDesc.SetText(buff->Description);
  }
  // The maximum is kept at 1 or more so that the bar is not given an empty range.
  UI->technicLvPb.SetProgress(AcademyCommon::GetTechnologyLevel(tid),
                              std::max(1, AcademyCommon::GetTechnologyMaxLevel(tid)));
}

void TechnologyView::InitReseachingVorle() {
  if (progressWrapper_) return;
  progressWrapper_ = VorleManager::AddHiddenLoop(UI->vorleHolder, "Vorles/LevelUpgrade/Talent",
                                                 "tishi_play", Vector3(86), Vector3(45, -45, 1000));
}

void TechnologyView::TimeProgress() {
  if (!UI->stateShow.Is("queue")) return;
  const auto queue = AcademyCommon::GetTechnologysInQueue();
  const int tab = UI->queuePage.SelectedIndex();
  if (tab >= static_cast<int>(queue.size())) return;
  const auto& research = queue[tab];
  // The full length runs to the original end, while the time left uses the current end. Started at
  // 1000, first due at 1600 and now due at 1300, a research seen at 1200 has 100 left of 600.
  const int64_t total = int64_t{research->originalEndTime} - research->stateStartTime;
  const int64_t left = std::max(0, research->stateEndTime - GameUtils::NowUTC());
  UIUitls::SetTimeLeft(UI->queuePb, UI->queueLeftLabel, left, total);
}

// Tries the remembered technology, then the configured list in its order, then BestResearchable.
// Despite being a getter it writes to LocalData whenever it makes a new choice.
std::string TechnologyView::GetRecommendId() {
  const int castleLevel = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
  const std::string remembered = LocalData::RecommendTid.Get();
  if (LocalData::LocalUid.Get() == Data::User()->uid && !remembered.empty() &&
      !InQueue(remembered) &&
      AcademyCommon::GetTechnologyLevel(remembered) < LocalData::RecommendLevel.Get()) {
    return remembered;
  }
  for (const auto& row : Config::TechnologyRecommendList()) {
    const std::string type = AcademyCommon::FindTechnologyType(row->TechId);
    if (type.empty() || Config::TechnologyTypeHash()[type]->UnlockLevel > castleLevel) continue;
    // Rows whose goal is met or whose technology is being researched are passed over. A row asking
    // for level 5 still counts at level 4, and is remembered with 5 as the target.
    if (AcademyCommon::GetTechnologyLevel(row->TechId) >= row->Level || InQueue(row->TechId)) {
      continue;
    }
    Remember(row->TechId, row->Level);
    return row->TechId;
  }
  return BestResearchable(castleLevel);
}

void TechnologyView::Handle() {
  Watch({DataType::CITY}, &TechnologyView::SetRecommendTech);
  Watch({DataType::BUILDINGS}, &TechnologyView::SetTechnologyTypeLock);
  UI->researchButton.onClick.Set(this, &TechnologyView::OpenResearch);
  UI->technicIcon.onClick.Set(this, [this] {
    // During a countdown the icon opens the running research by its id; otherwise it acts like the
    // research button.
    if (!UI->stateShow.Is("queue")) return OpenResearch();
    OpenFull(ViewId::TechnologyResearchView, {{kType, "upgrade"}, {kTechnologyId, techIdInQueue_}});
  });
  UI->redoButton.onClick.Set(this, &TechnologyView::Cancel);
  UI->speedButton.onClick.Set(
      this, [this] { OpenFull(ViewId::ResearchSpeedView, {{kQueueId, techIdInQueue_}}); });
  UI->queuePage.onChanged.Set(this, &TechnologyView::SetRecommendTech);
  UI->technicTypeList.OnClickItem<UITechnologyType>(this, &TechnologyView::TapType);
}

// Does nothing on the queue and noTech pages, where there is no recommendation to open.
void TechnologyView::OpenResearch() {
  if (UI->stateShow.Is("research")) {
    OpenFull(ViewId::TechnologyResearchView, {{kType, "research"}, {kTId, recommendTid_}});
  } else if (UI->stateShow.Is("upgrade")) {
    OpenFull(ViewId::TechnologyResearchView, {{kType, "upgrade"}, {kTechnologyId, technologyId_}});
  }
}

void TechnologyView::Cancel() {
  const float ratio = Config::Constants().StopResearchReturnRatio;
  // Copied here and captured by value, so the answer to the confirmation cancels the research it
  // was asked about even if the selected slot has changed meanwhile.
  const Params params{{kTechnologyId, techIdInQueue_}};
  // The ratio is in percent: at 100 or more the command goes out without a question, while at 80
  // the player is asked first and shown 80 as a percentage.
  if (ratio >= kPercent) return SendCommand(CommandType::CANCEL_TECHNOLOGY, params);
  Confirm(MessageKey::Technology_cancel,
          {this, [params] { SendCommand(CommandType::CANCEL_TECHNOLOGY, params); }}, {},
          GameUtils::FormatPercent(Format("{0}", ratio)));
}

void TechnologyView::TapType(int, UITechnologyType& cell) {
  // Reads the lock that SetTechnologyTypeLock last put on the icon; a locked tab answers with the
  // level it needs instead of opening the tree.
  if (cell.icon.Lock()) {
    return Tips(MessageKey::Technology_typeUnlock, TIPSICON::ALERT,
                Config::TechnologyTypeHash()[cell.technologyTypeId]->UnlockLevel);
  }
  OpenFull(ViewId::TechnologyTreeView, {{kTypeId, cell.technologyTypeId}});
}

std::vector<DataType> TechnologyView::DataInterests() const { return {DataType::TECHNOLOGYS}; }

}  // namespace torvane::city
