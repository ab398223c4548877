/*
 * Builds two talent trees, lights the one on the open tab, and handles tab changes and the points
 * reset. BeforeData creates both trees once, all cells grey, and records the cells, line stubs and
 * vertical runs by talent id and tree type. SetData then picks the group, fills in the texts and
 * lets LightTree set levels and switch lines on from those records. Lighting never switches
 * anything off, so RefreshData clears every line before it calls SetData again.
 */
#include "role/talent/talent_config_view.h"

#include <algorithm>
#include <regex>

#include "base/log.h"
#include "base/text.h"
#include "config/tables/lord.h"
#include "config/tables/research.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/text_keys.h"
#include "data/data.h"
#include "proto/growth_records.h"
#include "proto/user_records.h"
#include "role/param_keys.h"
#include "rules/role_common.h"
#include "toolkit/scroll_pane.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::role {
namespace {

// An id with this text marks an empty slot in a column.
constexpr std::string_view kPlaceholder = "0";
constexpr float kNameSize = 14, kSmallNameSize = 12;
constexpr float kOpenTabSize = 24, kOtherTabSize = 22;

void Switch(toolkit::Component& piece, bool on) {
  // A piece without a "light" controller is passed over silently.
  if (const auto light = piece.FindController("light")) light->Select(on ? "on" : "off");
}

}  // namespace

// The cell.

void UITalentItem::InitData(const std::string& talentId, bool clickable) {
  // Grey is the starting state; the cell keeps it until InitUI checks the prerequisites for a
  // group.
  SetGrayed(true);
  tid = talentId;
  canClick = clickable;
  talent = Config::TalentHash()[tid];
  talentName.SetFontSize(kNameSize);
  talentName.SetText(talent->Name);
  // The line count depends on the text and size already set, so the name is first laid out at 14.
  // If that takes more than two lines, it is set again at 12.
  if (talentName.LineCount() > 2) {
    talentName.SetFontSize(kSmallNameSize);
    talentName.SetText(talent->Name);
  }
  iconItem.InitWithTid(tid);
}

void UITalentItem::InitUI(int curLevel, int group) {
  group_ = group;
  const auto& rows = Config::TalentUpgradeHashList();
  // The number of upgrade rows is the top level. A talent without rows uses its current level for
  // both numbers, so level 3 reads as 3 of 3.
  const int max = rows.Contains(tid) ? rows[tid].size() : curLevel;
  const std::string cur = std::to_string(curLevel), top = std::to_string(max);
  const std::string text = GameUtils::FormatPair(cur, top);
  levelLabel.SetText(text);
  SetGrayed(!RoleCommon::IsTalentUnlocked(*talent, group));
  if (canClick) {
    // The lambda reads tid and group_ when clicked, not when set, so it opens the detail for the
    // group given to the latest InitUI.
    onClick.Set(this,
                [this] { OpenWindow(ViewId::TalentDetailView, {{kTid, tid}, {kGroup, group_}}); });
    return;
  }
  stateShow.Select("countdown");
  levelLabel.SetText(text);
}

// The screen.

std::vector<DataType> TalentConfigView::DataInterests() const {
  return {DataType::TALENTS, DataType::TALENT_MEMORYS, DataType::USER};
}

void TalentConfigView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int32_t group = Read(kGroup);
    bool isPreset = Read(kIsPreset, false);
  };
  const auto args = ReadArgs<Args>();
  MusicUtils::SetButtonSound(UI->homeButton, "click_tab");
  MusicUtils::SetButtonSound(UI->warButton, "click_tab");
  // The records point to widgets of the trees built earlier, so they are emptied before CreateTree
  // fills them again.
  recordDic_.clear();
  leftLineHDict_.clear();
  rightLineHDict_.clear();
  talentLeft_ = 0;
  isMilitaryPage_ = false;
  group_ = args.group;
  isPreset_ = args.isPreset;
  // A preset hides the button whatever the research. Otherwise it depends on whether the talent
  // memory technology has been researched, and without it the lists are also centred.
  if (isPreset_) {
    UI->PresetState.Select("HideButton");
  } else if (RoleCommon::PreCount(Config::TechnologyIds().TalentMemoryId) > 0) {
    UI->PresetState.Select("ShowAll");
  } else {
    UI->PresetState.Select("HideAll");
    UI->listPosState.Select("center", toolkit::Notify::No);
  }
  // Needs isMilitaryPage_ already reset above, as the sizes follow that flag.
  TabTitleFontSize();
  CreateTree(RoleCommon::TALENT_DEVELOP, UI->developList);
  CreateTree(RoleCommon::TALENT_MILITORY, UI->militaryList);
}

void TalentConfigView::SetData() {
  // Outside a preset the user's current group replaces the one passed in, so the screen follows a
  // change of group. A preset keeps the group it was opened with.
  if (!isPreset_) group_ = Data::User()->currentTalentGroup;
  InitUIData();
  LightTree();
}

Ptr<proto::TalentMemory> TalentConfigView::GetTalentMemoryByGroup(int group) {
  for (const auto& memory : Data::TalentMemorys()) {
    if (memory->talentGroup == group) return memory;
  }
  return nullptr;
}

void TalentConfigView::InitUIData() {
  // A group without a saved memory gets the general plan name and its number, such as 2 for group
  // 2. A saved name is escaped so that markup characters in it show as text.
  const auto memory = GetTalentMemoryByGroup(group_);
  UI->talentGroupName.SetText(memory ? toolkit::EscapeMarkup(memory->name)
                                     : LocaleText(LocaleKey::Common_plan) + std::to_string(group_));
  // Kept in a field because the reset button later compares it with the total.
  talentLeft_ = RoleCommon::TalentPointLeft(group_);
  UI->talentPointsLeftTxt.SetText(std::to_string(talentLeft_));
  UI->homeButton.count.SetText(
      Format("( {0} )", RoleCommon::TalentUsedCatagory(RoleCommon::TALENT_DEVELOP, group_)));
  UI->warButton.count.SetText(
      Format("( {0} )", RoleCommon::TalentUsedCatagory(RoleCommon::TALENT_MILITORY, group_)));
}

void TalentConfigView::TabTitleFontSize() {
  if (const auto title = UI->homeButton.TitleField())
    title->SetFontSize(isMilitaryPage_ ? kOtherTabSize : kOpenTabSize);
  if (const auto title = UI->warButton.TitleField())
    title->SetFontSize(isMilitaryPage_ ? kOpenTabSize : kOtherTabSize);
}

void TalentConfigView::Handle() {
  RegisterOpenFull(UI->presetTalentButton, ViewId::TalentPresetView);
  UI->TalentCategory.onChanged.Set(this, [this] {
    (isMilitaryPage_ ? UI->developList : UI->militaryList).ScrollToView(0);
    isMilitaryPage_ = !isMilitaryPage_;
    TabTitleFontSize();
    // Only the open tree is lit, so the tree just revealed needs its levels and lines set now.
    SetData();
  });
  UI->resetButton.onClick.Set(this, [this] {
    // When the points left equal all points, nothing has been spent, and a tip replaces the
    // request.
    if (RoleCommon::TalentPointAll() == talentLeft_) {
      return Tips(MessageKey::TalentConfig_reseted, TIPSICON::ALERT);
    }
    SendCommand(CommandType::RESET_TALENT_POINT, {{kTalentGroup, group_}});
  });
}

Ref<toolkit::Widget> TalentConfigView::ObjectForGuide(std::string_view path) const {
  static const std::regex kArrow("->", std::regex::icase);
  // The token iterators point into this string, so it must be a named copy that outlives them.
  const std::string text(path);
  std::sregex_token_iterator first(text.begin(), text.end(), kArrow, -1);
  // Index -1 yields the pieces between the arrows, and the first is the talent id: "1203->detail"
  // gives "1203". A path without an arrow is used whole.
  const std::string id = first != std::sregex_token_iterator() ? std::string(*first) : text;
  // Only the development tree is searched, so a military talent's id ends in the log line and
  // null.
  if (const auto* record = RecordOf(RoleCommon::TALENT_DEVELOP)) {
    for (const auto& item : record->itemList) {
      if (item && item->tid == id) return item.As<toolkit::Widget>();
    }
  }
  LogDebug("=========> not find item in TalentConfigView");
  return nullptr;
}

const TalentConfigView::Record* TalentConfigView::RecordOf(const std::string& type) const {
  const auto found = recordDic_.find(type);
  return found != recordDic_.end() ? &found->second : nullptr;
}

// The trees.

std::vector<TalentConfigView::VerticleLine> TalentConfigView::MergeAllVerticleLines(
    std::vector<VerticleLine> lines) {
  return MergeTreeSpans(std::move(lines));
}

void TalentConfigView::CreateTree(const std::string& type, toolkit::List& list) {
  Record record;
  const float height = list.Height();
  const TreeLayout layout{.lineGap = lineGap,
                          .itemOffset = itemOffset,
                          .iconCenter = iconCenter,
                          .lineThick = lineThick};
  std::vector<TreeNode> previous;
  for (const auto& ids : RoleCommon::GetTalentTidsByType(type)) {
    auto& container = toolkit::Create<toolkit::Component>(this);
    container.SetSize({itemSize.x, height});
    list.AddChild(container);
    const int n = static_cast<int>(ids.size());
    // The space left over is split into equal gaps above, between and below the slots. With a
    // height of 600 and three slots of 134, the gap is (600 - 402) / 4 = 49.5, and the cells start
    // at 49.5, 233 and 416.5. Placeholders count in n, which keeps the other cells in place.
    const float gap = (container.Height() - itemSize.y * n) / (n + 1);
    std::vector<TreeNode> column;
    // Every prerequisite that the column names, in the order named.
    std::vector<std::string> named;
    for (int slot = 0; slot < n; ++slot) {
      const std::string& tid = ids[slot];
      if (tid == kPlaceholder) continue;  // an empty slot keeps its place
      const float y = gap + slot * (gap + itemSize.y);
      auto& item = toolkit::Create<UITalentItem>(this);
      item.SetName(tid);  // for the guide and the driver
      item.SetPosition({0, y});
      item.InitData(tid, /*clickable=*/true);
      container.AddChild(item);
      record.itemList.push_back(&item);
      auto prerequisites = RoleCommon::TalentPrerequisites(*item.talent);
      // Copied here before the next statement moves the list into the column.
      named.insert(named.end(), prerequisites.begin(), prerequisites.end());
      column.push_back({tid, y, std::move(prerequisites)});
    }
    // Links join this column to the one before it; for the first column, previous is empty.
    TreeLinks links = DrawTreeLinks(this, container, layout, previous, column);
    for (const auto& [tid, stub] : links.right) rightLineHDict_[tid] = stub;
    for (const auto& [tid, stub] : links.left) leftLineHDict_[tid] = stub;
    for (TreeRun& run : links.runs) {
      // A line follows the lowest prerequisite along it that this column needs.
      LineVCondition condition{.lineV = run.line, .connects = std::move(run.connects)};
      for (const std::string& tid : run.along) {
        // A later match overwrites an earlier one: if the run passes 11, 12 and 13 and the column
        // names 11 and 12, the line follows 12.
        if (std::ranges::find(named, tid) != named.end()) condition.preIds = tid;
      }
      record.conditionList.push_back(std::move(condition));
    }
    previous = std::move(column);
  }
  recordDic_[type] = std::move(record);
}

void TalentConfigView::LightTree() {
  const auto* record =
      RecordOf(isMilitaryPage_ ? RoleCommon::TALENT_MILITORY : RoleCommon::TALENT_DEVELOP);
  if (record == nullptr) return;
  const auto levels = RoleCommon::GetTalentLevelDicByTid(group_);
  std::set<std::string> unlocked;
  for (const auto& item : record->itemList) {
    if (!item) continue;
    // A talent missing from the group's levels has had no points put in and counts as 0.
    const int level = levels.contains(item->tid) ? levels.find(item->tid)->second : 0;
    // Must come before the IsGrayed tests below, since it sets the grey state for this group.
    item->InitUI(level, group_);
    // Each prerequisite of an open talent counts on its own: taken as one text, the list of a
    // talent that needs two would match no line, and the line leading to it would never light.
    if (!item->IsGrayed()) {
      for (const auto& pre : RoleCommon::TalentPrerequisites(*item->talent)) unlocked.insert(pre);
    }
    // A talent with points lights the stubs on both sides. One that is open but still at 0 lights
    // only the left stub, and a locked one at 0 lights neither.
    if (level > 0) {
      for (auto* dict : {&rightLineHDict_, &leftLineHDict_}) {
        if (const auto line = dict->find(item->tid); line != dict->end() && line->second) {
          Switch(*line->second, true);
        }
      }
    } else if (!item->IsGrayed()) {
      if (const auto line = leftLineHDict_.find(item->tid);
          line != leftLineHDict_.end() && line->second) {
        Switch(*line->second, true);
      }
    }
  }
  // A separate pass, because a run can depend on a prerequisite added by any cell, so the set has
  // to be complete first.
  for (const auto& condition : record->conditionList) {
    if (!unlocked.contains(condition.preIds)) continue;
    if (condition.lineV) Switch(*condition.lineV, true);
    for (const auto& piece : condition.connects) {
      if (piece) Switch(*piece, true);
    }
  }
}

void TalentConfigView::RefreshData() {
  // Covers both trees, the hidden one too. SetData relights only the open one; the other is lit
  // again when its tab is chosen.
  for (auto* dict : {&rightLineHDict_, &leftLineHDict_}) {
    for (const auto& [tid, line] : *dict) {
      if (line) Switch(*line, false);
    }
  }
  for (const auto& [type, record] : recordDic_) {
    for (const auto& condition : record.conditionList) {
      if (condition.lineV) Switch(*condition.lineV, false);
      for (const auto& piece : condition.connects) {
        if (piece) Switch(*piece, false);
      }
    }
  }
  SetData();
}

}  // namespace torvane::role
