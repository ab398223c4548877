#include "role/talent/talent_config_view.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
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

constexpr std::string_view kPlaceholder = "0";
constexpr float kNameSize = 14, kSmallNameSize = 12;
constexpr float kOpenTabSize = 24, kOtherTabSize = 22;

bool Same(float a, float b) { return std::abs(a - b) < FLT_MIN; }

bool Has(const std::vector<float>& heights, float y) {
  return std::ranges::any_of(heights, [y](float h) { return Same(h, y); });
}

void AddHeight(std::vector<float>& heights, float y) {
  if (!Has(heights, y)) heights.push_back(y);
}

const std::string* IdAt(const std::vector<TalentConfigView::TalentItemPos>& column, float y) {
  for (const auto& pos : column) {
    if (Same(pos.y, y)) return &pos.talentId;
  }
  return nullptr;
}

// Places a piece of a column at its left-to-right place, mirrored for a right-to-left language.
void Place(toolkit::Widget& widget, const toolkit::Component& column, Vector2 at) {
  if (column.IsMirrored()) at.x = column.Width() - at.x - widget.Width() * widget.Scale().x;
  widget.SetPosition(at);
}

void Switch(toolkit::Component& piece, bool on) {
  if (const auto light = piece.FindController("light")) light->Select(on ? "on" : "off");
}

}  // namespace

// The cell.

void UITalentItem::InitData(const std::string& talentId, bool clickable) {
  SetGrayed(true);
  tid = talentId;
  canClick = clickable;
  talent = Config::TalentHash()[tid];
  talentName.SetFontSize(kNameSize);
  talentName.SetText(talent->Name);
  if (talentName.LineCount() > 2) {
    talentName.SetFontSize(kSmallNameSize);
    talentName.SetText(talent->Name);
  }
  iconItem.InitWithTid(tid);
}

void UITalentItem::InitUI(int curLevel, int group) {
  group_ = group;
  const auto& rows = Config::TalentUpgradeHashList();
  const int max = rows.Contains(tid) ? rows[tid].size() : curLevel;
  const std::string cur = std::to_string(curLevel), top = std::to_string(max);
  const std::string text = IsZhongdong() ? top + "/" + cur : cur + "/" + top;
  levelLabel.SetText(text);
  SetGrayed(!RoleCommon::IsTalentUnlocked(*talent, group));
  if (canClick) {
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
  recordDic_.clear();
  leftLineHDict_.clear();
  rightLineHDict_.clear();
  talentLeft_ = 0;
  isMilitaryPage_ = false;
  group_ = args.group;
  isPreset_ = args.isPreset;
  if (isPreset_) {
    UI->PresetState.Select("HideButton");
  } else if (RoleCommon::PreCount(Config::TechnologyIds().TalentMemoryId) > 0) {
    UI->PresetState.Select("ShowAll");
  } else {
    UI->PresetState.Select("HideAll");
    UI->listPosState.Select("center", toolkit::Notify::No);
  }
  TabTitleFontSize();
  CreateTree(RoleCommon::TALENT_DEVELOP, UI->developList);
  CreateTree(RoleCommon::TALENT_MILITORY, UI->militaryList);
}

void TalentConfigView::SetData() {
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
  const auto memory = GetTalentMemoryByGroup(group_);
  UI->talentGroupName.SetText(memory ? toolkit::EscapeMarkup(memory->name)
                                     : LocaleText(LocaleKey::Common_plan) + std::to_string(group_));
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
    SetData();
  });
  UI->resetButton.onClick.Set(this, [this] {
    if (RoleCommon::TalentPointAll() == talentLeft_) {
      return Tips(MessageKey::TalentConfig_reseted, TIPSICON::ALERT);
    }
    SendCommand(CommandType::RESET_TALENT_POINT, {{kTalentGroup, group_}});
  });
}

Ref<toolkit::Widget> TalentConfigView::ObjectForGuide(std::string_view path) const {
  static const std::regex kArrow("->", std::regex::icase);
  const std::string text(path);
  std::sregex_token_iterator first(text.begin(), text.end(), kArrow, -1);
  const std::string id = first != std::sregex_token_iterator() ? std::string(*first) : text;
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
  std::ranges::stable_sort(lines, {}, &VerticleLine::start);
  std::vector<VerticleLine> merged;
  for (const VerticleLine& line : lines) {
    if (!merged.empty() && !(merged.back().end < line.start || merged.back().start > line.end)) {
      merged.back() = {std::min(merged.back().start, line.start),
                       std::max(merged.back().end, line.end)};
    } else {
      merged.push_back(line);
    }
  }
  return merged;
}

void TalentConfigView::CreateTree(const std::string& type, toolkit::List& list) {
  Record record;
  const float height = list.Height();
  std::vector<TalentItemPos> previous;
  for (const auto& ids : RoleCommon::GetTalentTidsByType(type)) {
    auto& container = toolkit::Create<toolkit::Component>(this);
    container.SetSize({itemSize.x, height});
    list.AddChild(container);
    const int n = static_cast<int>(ids.size());
    const float gap = (container.Height() - itemSize.y * n) / (n + 1);
    std::vector<TalentItemPos> column;
    std::vector<VerticleLine> verticals;
    std::vector<float> preHeights, dependentHeights, straightHeights;
    std::vector<std::string> named;
    for (int slot = 0; slot < n; ++slot) {
      const std::string& tid = ids[slot];
      const float y = gap + slot * (gap + itemSize.y);
      if (tid != kPlaceholder) {
        auto& item = toolkit::Create<UITalentItem>(this);
        item.SetName(tid);  // for the guide and the driver
        item.SetPosition({0, y});
        item.InitData(tid, /*clickable=*/true);
        container.AddChild(item);
        record.itemList.push_back(&item);
        column.push_back({tid, y});
      }
      if (previous.empty()) continue;
      const auto talent = Config::TalentHash()[tid];
      if (talent->DependTalent.empty()) continue;
      for (const std::string& pre : RoleCommon::TalentPrerequisites(*talent)) {
        named.push_back(pre);
        const auto found = std::ranges::find(previous, pre, &TalentItemPos::talentId);
        if (found == previous.end()) continue;
        AddHeight(preHeights, found->y);
        if (!Same(found->y, y)) verticals.push_back({std::min(found->y, y), std::max(found->y, y)});
      }
      AddHeight(dependentHeights, y);
      AddHeight(straightHeights, y);
    }

    const auto merged = MergeAllVerticleLines(verticals);
    std::erase_if(straightHeights, [&](float y) { return !Has(preHeights, y); });
    for (const float y : preHeights) {
      const auto line =
          DrawHorizonLine(container, -(lineGap + itemOffset), y, Has(straightHeights, y));
      if (const auto* tid = IdAt(previous, y)) rightLineHDict_[*tid] = line;
    }
    for (const float y : dependentHeights) {
      const bool straight = Has(straightHeights, y);
      const auto line =
          DrawHorizonLine(container, -lineGap / 2 + (straight ? 0 : lineThick), y, straight);
      if (const auto* tid = IdAt(column, y)) leftLineHDict_[*tid] = line;
    }
    for (const VerticleLine& vertical : merged) {
      auto& lineV = toolkit::Create<UILineV>(this);
      container.AddChild(lineV);
      lineV.SetScale({1, (vertical.end - vertical.start - 2 * lineThick) / lineV.Height()});
      Place(lineV, container,
            {-lineGap / 2 - lineThick, vertical.start + iconCenter + 2 * lineThick});
      LineVCondition condition{.lineV = &lineV};
      const auto onLine = [&](float y) {
        return Same(y, vertical.start) || Same(y, vertical.end) ||
               (y > vertical.start && y < vertical.end);
      };
      for (const auto& pos : previous) {
        if (onLine(pos.y) && std::ranges::find(named, pos.talentId) != named.end()) {
          condition.preIds = pos.talentId;
        }
      }
      for (const float y : straightHeights) {
        if (onLine(y)) {
          condition.connects.push_back(
              Same(y, vertical.start) ? DrawCross<UIConnectVDown>(container, y)
              : Same(y, vertical.end) ? DrawCross<UIConnectVUp>(container, y)
                                      : DrawCross<UIConnectCross>(container, y));
        }
        std::erase_if(preHeights, [y](float h) { return Same(h, y); });
        std::erase_if(dependentHeights, [y](float h) { return Same(h, y); });
      }
      const auto sided = [&](const std::vector<float>& heights, const char* direction) {
        for (const float y : heights) {
          if (!onLine(y)) continue;
          const Ref<TreeLine> piece = Same(y, vertical.start)
                                          ? DrawCross<UICornerDown>(container, y)
                                      : Same(y, vertical.end) ? DrawCross<UICornerUp>(container, y)
                                                              : DrawCross<UIConnectH>(container, y);
          if (const auto controller = piece->FindController("direction")) {
            controller->Select(direction);  // a mirrored piece turns by itself
          }
          condition.connects.push_back(piece);
        }
      };
      sided(preHeights, "left");
      sided(dependentHeights, "right");
      record.conditionList.push_back(std::move(condition));
    }
    previous = std::move(column);
  }
  recordDic_[type] = std::move(record);
}

Ref<UILineH> TalentConfigView::DrawHorizonLine(toolkit::Component& container, float x, float y,
                                               bool straight) {
  auto& line = toolkit::Create<UILineH>(this);
  container.AddChild(line);
  line.SetScale({(itemOffset + lineGap / 2 - (straight ? 0 : lineThick)) / line.Width(), 1});
  Place(line, container, {x, std::floor(iconCenter + y)});
  return &line;
}

template <class Piece>
Ref<TreeLine> TalentConfigView::DrawCross(toolkit::Component& container, float y) {
  auto& piece = toolkit::Create<Piece>(this);
  container.AddChild(piece);
  Place(piece, container, {-lineGap / 2 - lineThick, std::floor(iconCenter + y)});
  return &piece;
}

void TalentConfigView::LightTree() {
  const auto* record =
      RecordOf(isMilitaryPage_ ? RoleCommon::TALENT_MILITORY : RoleCommon::TALENT_DEVELOP);
  if (record == nullptr) return;
  const auto levels = RoleCommon::GetTalentLevelDicByTid(group_);
  std::set<std::string> unlocked;
  for (const auto& item : record->itemList) {
    if (!item) continue;
    const int level = levels.contains(item->tid) ? levels.find(item->tid)->second : 0;
    item->InitUI(level, group_);
    if (!item->IsGrayed()) {
      for (const auto& pre : RoleCommon::TalentPrerequisites(*item->talent)) unlocked.insert(pre);
    }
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
  for (const auto& condition : record->conditionList) {
    if (!unlocked.contains(condition.preIds)) continue;
    if (condition.lineV) Switch(*condition.lineV, true);
    for (const auto& piece : condition.connects) {
      if (piece) Switch(*piece, true);
    }
  }
}

void TalentConfigView::RefreshData() {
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
