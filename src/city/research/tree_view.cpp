/*
 * Builds the tree of one technology type and keeps its state current. CreateTree makes a column
 * per configured line, places an item per technology and files the connecting lines under the tids
 * they depend on. SetData then gives each item its level and lights lines by what is researched,
 * so the tree must be built before the first refresh. The level shown last time is kept per
 * technology, which is how a refresh notices a rise and plays the upgrade effect.
 */
#include "city/research/tree_view.h"

#include <algorithm>

#include "base/text.h"
#include "city/param_keys.h"
#include "config/tables/research.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "rules/academy_common.h"
#include "toolkit/scroll_pane.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::city {
namespace {

constexpr std::string_view kPlaceholder = "0";
constexpr float kTitleSize = 14, kSmallTitleSize = 12;

// Pieces without a light controller are left as they are. Lighting goes one way, as nothing here
// turns a piece off again.
void Light(toolkit::Component& piece) {
  if (const auto light = piece.FindController("light")) light->Select("on");
}

}  // namespace

// The cell.

void UITechnologyItem::InitWithData(const std::string& tid, const std::string& type) {
  tId = tid;
  typeId = type;
  icon.InitWithTid(tid);
  title.SetFontSize(kTitleSize);
  title.SetText(Config::TechnologyHash()[tid]->Name);
  // The line count depends on the font size, so the text is laid out at 14 first, and a name that
  // needs more than two lines is set again at 12.
  if (title.LineCount() > 2) {
    title.SetFontSize(kSmallTitleSize);
    title.SetText(Config::TechnologyHash()[tid]->Name);
  }
  maxLv = AcademyCommon::GetTechnologyMaxLevel(tid);
  curLv = 0;
  onClick.Set(this, &UITechnologyItem::Click);
}

// Needs maxLv from InitWithData. Runs on each refresh, so it returns to the defaults first and
// then applies one outcome: countdown, maximum level, a message for an unmet condition, or grey.
void UITechnologyItem::InitUI(int level) {
  curLv = level;
  const std::string cur = std::to_string(curLv), max = std::to_string(maxLv);
  levelLabel.SetText(GameUtils::FormatPair(cur, max));
  DefaultSetting();
  if (AcademyCommon::IsResearching(tId)) {
    stateShow.Select("countdown");
    InitVorle();
    if (progressWrapper_) progressWrapper_->SetActive(true);
    TimeProgress();
    return;
  }
  if (curLv >= 1) {
    if (curLv >= maxLv) return stateShow.Select("maxlevel");
    if (!AcademyCommon::TechIsCanUpgrade(tId, curLv) ||
        !AcademyCommon::BuildingIsCanUpgrade(tId, curLv)) {
      messageShow.Select("message");
    }
    return;
  }
  // Grey is kept for level 0 with missing prerequisites; a missing building alone gives the
  // message. SetData reads the grey state afterwards to decide on the item's left line.
  if (!AcademyCommon::TechIsCanUpgrade(tId, 0)) return SetGrayed(true);
  if (!AcademyCommon::BuildingIsCanUpgrade(tId, 0)) messageShow.Select("message");
}

void UITechnologyItem::DefaultSetting() {
  SetGrayed(false);
  messageShow.Select("none");
  stateShow.Select("none");
  if (progressWrapper_) progressWrapper_->SetActive(false);
}

// The loop is created hidden and once per item; InitUI turns it on and DefaultSetting turns it
// off.
void UITechnologyItem::InitVorle() {
  if (progressWrapper_) return;
  progressWrapper_ =
      VorleManager::AddHiddenLoop(vorleHolder, "Vorles/LevelUpgrade/TalentStencil", "tishi_play",
                                  Vector3(100), Vector3(53, -53, 1000));
}

void UITechnologyItem::TimeProgress() {
  if (!stateShow.Is("countdown")) return;
  const auto research = Data::TechnologyByTid(tId);
  if (!research || research->state == proto::Technology::TechnologyState::STATE_NORMAL) return;
  const int64_t total = int64_t{research->originalEndTime} - research->stateStartTime;
  // Bounded on both sides, so a clock slightly behind the start cannot overfill the bar: with a
  // total of 600 and 610 seconds to go, 600 is shown. The inner max keeps the upper bound from
  // dropping below 0, which std::clamp does not allow.
  const int64_t left = std::clamp<int64_t>(research->stateEndTime - GameUtils::NowUTC(), 0,
                                           std::max<int64_t>(total, 0));
  UIUitls::SetTimeLeft(reseachingPb, leftTimeLabel, left, total);
}

void UITechnologyItem::Click() {
  Params params{{kTypeId, typeId}};
  // Below level 1 the technology is passed by its tid for research; from level 1 on it is passed
  // by its id for an upgrade.
  if (curLv < 1) {
    params.Add(kTId, tId);
    params.Add(kType, "research");
  } else {
    params.Add(kTechnologyId, AcademyCommon::GetTechnologyId(tId));
    params.Add(kType, "upgrade");
  }
  OpenFull(ViewId::TechnologyResearchView, params);
}

// The tree.

void TechnologyTreeView::BeforeData() {
  args_ = ReadArgs<Args>();
  typeId_ = args_.typeId;
  // CreateTree appends to the items and conditions, so leftovers would be refreshed along with the
  // new tree.
  itemList_.clear();
  leftLineHDict_.clear();
  rightLineHDict_.clear();
  lineVConditions_.clear();
  UI->windowTitle.SetText(Config::TechnologyTypeHash()[typeId_]->Name);
  CreateTree();
}

std::vector<TechnologyTreeView::VerticleLine> TechnologyTreeView::MergeAllVerticleLines(
    std::vector<VerticleLine> lines) {
  return MergeTreeSpans(std::move(lines));
}

void TechnologyTreeView::CreateTree() {
  toolkit::List& list = UI->technologyList;
  const float height = list.Height();
  const TreeLayout layout{.lineGap = lineGap,
                          .itemOffset = itemOffset,
                          .iconCenter = iconCenter,
                          .lineThick = lineThick};
  std::vector<TreeNode> previous;
  for (const auto& line : Config::TechnologyLineHashList()[typeId_]) {
    auto& container = toolkit::Create<toolkit::Component>(this);
    container.SetSize({itemSize.x, height});
    list.AddChild(container);
    const auto ids = CommaList(line->TechIds);
    const int n = static_cast<int>(ids.size());
    // Spreads the slots evenly with equal space above, between and below. At a height of 620 with
    // 3 slots of 134, the gap is (620 - 402) / 4 = 54.5 and the items start at 54.5, 243 and
    // 431.5.
    const float gap = (height - itemSize.y * n) / (n + 1);
    std::vector<TreeNode> column;
    for (int slot = 0; slot < n; ++slot) {
      const std::string& tid = ids[slot];
      // A placeholder draws nothing but still counts in n, so its slot stays open and the
      // neighbours keep their places.
      if (tid == kPlaceholder) continue;
      const float y = gap + slot * (gap + itemSize.y);
      auto& item = toolkit::Create<UITechnologyItem>(this);
      item.SetName(tid);  // for the guide and the driver
      item.SetPosition({0, y});
      item.InitWithData(tid, typeId_);
      container.AddChild(item);
      itemList_.push_back(&item);
      // The step from level 0 holds the prerequisites for the first research, and these are what
      // the lines show. A missing step or empty conditions leave the node without prerequisites.
      const auto step = Config::TechnologyUpgradeHashList()[tid].Find(0);
      const std::string conds = step ? std::string(step->TechConds) : "";
      column.push_back({tid, y, conds.empty() ? std::vector<std::string>{} : CommaList(conds)});
    }
    // Joins this column to the one before it; for the first column previous is still empty.
    TreeLinks links = DrawTreeLinks(this, container, layout, previous, column);
    for (const auto& [tid, stub] : links.right) rightLineHDict_[tid] = stub;
    for (const auto& [tid, stub] : links.left) leftLineHDict_[tid] = stub;
    for (TreeRun& run : links.runs) {
      // A line lights once every technology along it is researched.
      lineVConditions_.push_back({.lineV = run.line,
                                  .preIds = {run.along.begin(), run.along.end()},
                                  .connects = std::move(run.connects)});
    }
    // Handed on after the links are drawn, as the next column's prerequisites are looked up here.
    previous = std::move(column);
  }
}

void TechnologyTreeView::SetData() {
  std::set<std::string> researched;
  std::string raised;
  for (const auto& item : itemList_) {
    const int level = AcademyCommon::GetTechnologyLevel(item->tId);
    const auto shown = shownLevels_.find(item->tId);
    // A technology absent from shownLevels_ cannot count as raised, so the first refresh plays
    // nothing. Going from a shown 2 to 3 does, and if several rose at once the first in tree order
    // is taken.
    if (shown != shownLevels_.end() && shown->second < level && raised.empty()) raised = item->tId;
    shownLevels_[item->tId] = level;
    item->InitUI(level);
    if (level < 1) {
      // Not researched yet but not grey either means the prerequisites are met, so the line
      // leading in lights while the one leading out stays dark.
      if (!item->IsGrayed()) {
        if (const auto line = leftLineHDict_.find(item->tId); line != leftLineHDict_.end()) {
          Light(*line->second);
        }
      }
      continue;
    }
    researched.insert(item->tId);
    for (auto* dict : {&rightLineHDict_, &leftLineHDict_}) {
      if (const auto line = dict->find(item->tId); line != dict->end()) Light(*line->second);
    }
  }
  // Runs after the item loop because it needs the complete set of researched technologies.
  for (const auto& condition : lineVConditions_) {
    if (!std::ranges::all_of(condition.preIds,
                             [&](const auto& id) { return researched.contains(id); })) {
      continue;
    }
    Light(*condition.lineV);
    for (const auto& piece : condition.connects) Light(*piece);
  }
  if (!raised.empty()) PlayUpgradeEffect(raised);
}

void TechnologyTreeView::Handle() {
  auto& pane = UI->technologyList.GetScrollPane();
  // The mask shows while there is more to scroll to. It is also called once by hand below, to set
  // the mask before any scrolling happens.
  const auto showMask = [this] {
    UI->edgeMask.SetVisible(!UI->technologyList.GetScrollPane().IsAtEnd());
  };
  pane.onScroll.Set(this, showMask);
  showMask();
}

std::vector<DataType> TechnologyTreeView::DataInterests() const {
  // Buildings matter as well as technologies, because an item's message depends on building
  // conditions.
  return {DataType::BUILDINGS, DataType::TECHNOLOGYS};
}

void TechnologyTreeView::TimeProgress() {
  for (const auto& item : itemList_) item->TimeProgress();
}

void TechnologyTreeView::OnOpen() {
  IView::OnOpen();
  if (!args_.pointTid.empty()) PointTo(args_.pointTid);
}

Ref<toolkit::Component> TechnologyTreeView::ColumnOf(const UITechnologyItem& item) const {
  // An item's parent is the column container that CreateTree put it in; scrolling goes by column
  // because those are the list's children.
  return item.Parent();
}

void TechnologyTreeView::PointTo(const std::string& tid) {
  for (const auto& item : itemList_) {
    if (item->tId != tid) {
      // Added beside the item's own click handler, not in place of it, so a tap on another item
      // clears the finger and still opens that technology.
      item->onClick.Add(this, [this] { ClearFinger(); });
      continue;
    }
    if (const auto column = ColumnOf(*item)) {
      UI->technologyList.GetScrollPane().ScrollToView(*column, /*animated=*/true);
    }
    item->SetSortingOrder(++sortingOrder_);
    Finger(*item, Direct::CENTER);
  }
}

void TechnologyTreeView::PlayUpgradeEffect(const std::string& tid) {
  const auto found = std::ranges::find(itemList_, tid, [](const auto& item) { return item->tId; });
  if (found == itemList_.end()) return;
  UITechnologyItem& item = **found;
  if (const auto column = ColumnOf(item)) {
    UI->technologyList.GetScrollPane().ScrollToView(*column, /*animated=*/true);
  }
  toolkit::Holder& holder = UI->upGradeEffect;
  // The item sits inside a column of a scrolling list while the effect belongs to the window, so
  // the position goes through root coordinates. An item 134 wide and a holder 100 wide give a
  // shift of 17, which centres the effect.
  const Vector2 at = UI->RootToLocal(item.LocalToRoot({0, 0}));
  holder.SetPosition(at + Vector2(item.Width() / 2 - holder.Width() / 2, 2));
  if (!upgradeWrapper_) {
    upgradeWrapper_ = VorleManager::AddVorle2UI(holder, "Vorles/LevelUpgrade/Technology",
                                                Vector3(70, 70, 0), Vector3(53, -53, 1000));
    // Without an effect the holder stays hidden, and the next rise tries to create it again.
    if (!upgradeWrapper_) return;
  }
  holder.SetVisible(true);
  upgradeWrapper_->SetActive(true);
  const auto player = upgradeWrapper_->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  player->Play("yanjiujindu", /*loop=*/false);
  // Set replaces the handler of an earlier run, so replays do not pile up callbacks. Hiding both
  // parts leaves the wrapper ready for reuse.
  player->onComplete.Set(this, [this](const std::string&) {
    UI->upGradeEffect.SetVisible(false);
    if (upgradeWrapper_) upgradeWrapper_->SetActive(false);
  });
}

}  // namespace torvane::city
