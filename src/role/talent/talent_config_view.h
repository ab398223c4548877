// The talent screen: one talent group with its points left, and its two trees, development and
// military, each a row of columns of talents joined by lines to their prerequisites.
//
//   OpenFull(ViewId::TalentConfigView, {{kGroup, group}, {kIsPreset, false}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/config.h"
#include "proto/fwd.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/tree_lines.h"

namespace torvane {
namespace config {
struct Talent;
}

namespace role {

// A talent in a tree, and the header of its detail window.
class UITalentItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"role", "TalentItem"};
  using Button::Button;

  void InitData(const std::string& talentId, bool clickable);
  // The level shown; greyed while a prerequisite is short.
  void InitUI(int curLevel, int group);

  std::string tid;
  Ptr<const config::Talent> talent;
  bool canClick = false;

  toolkit::Controller& stateShow = Child("stateShow");
  UITelentIcon& iconItem = Child("iconItem");
  toolkit::Text& levelLabel = Child("levelLabel");
  toolkit::Text& talentName = Child("talentName");

 private:
  int group_ = 1;
};

struct UITabTitle : toolkit::Button {
  static constexpr toolkit::Item kItem{"role", "TabTitle"};
  using Button::Button;

  toolkit::Text& count = Child("count");
};

struct UITalentConfig : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "TalentConfig"};
  using Window::Window;

  toolkit::Controller& TalentCategory = Child("TalentCategory");
  toolkit::Controller& PresetState = Child("PresetState");
  toolkit::Controller& listPosState = Child("listPosState");
  UITabTitle& homeButton = Child("homeButton");
  UITabTitle& warButton = Child("warButton");
  toolkit::Button& presetTalentButton = Child("presetTalentButton");
  toolkit::List& militaryList = Child("militaryList");
  toolkit::Text& talentPointsLeftTxt = Child("talentPointsLeftTxt");
  toolkit::Button& resetButton = Child("resetButton");
  toolkit::Text& talentGroupName = Child("talentGroupName");
  toolkit::List& developList = Child("developList");
};

class TalentConfigView : public BaseView<UITalentConfig> {
 public:
  static constexpr ViewId kId = ViewId::TalentConfigView;

  using VerticleLine = TreeSpan;
  struct LineVCondition {
    Ref<UILineV> lineV;
    std::string preIds;
    std::vector<Ref<TreeLine>> connects;
  };
  struct Record {
    std::vector<Ref<UITalentItem>> itemList;
    std::vector<LineVCondition> conditionList;
  };

  static constexpr Vector2 itemSize{164, 134};
  static constexpr float lineGap = 80;
  static constexpr float itemOffset = 14;
  static constexpr float iconCenter = 55;
  static constexpr float lineThick = kTreeLineSize / 2;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  Ref<toolkit::Widget> ObjectForGuide(std::string_view path) const override;

  // Switches every line off, then lights the open tree again.
  void RefreshData();

  // Sorted by start, with those that overlap or touch made one.
  static std::vector<VerticleLine> MergeAllVerticleLines(std::vector<VerticleLine> lines);
  static Ptr<proto::TalentMemory> GetTalentMemoryByGroup(int group);

  const Record* RecordOf(const std::string& type) const;
  int group() const { return group_; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;

  void InitUIData();
  void TabTitleFontSize();
  void CreateTree(const std::string& type, toolkit::List& list);
  void LightTree();

  int group_ = 1;
  bool isMilitaryPage_ = false;
  bool isPreset_ = false;
  int talentLeft_ = 0;
  std::map<std::string, Record> recordDic_;
  std::map<std::string, Ref<UILineH>> rightLineHDict_;
  std::map<std::string, Ref<UILineH>> leftLineHDict_;
};

}  // namespace role
}  // namespace torvane
