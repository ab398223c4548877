// The tree of one technology type: its technologies in columns, joined to their prerequisites in
// the column before by lines that light as research goes on.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "city/param_keys.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/tree_lines.h"

namespace torvane::city {

class UITechnologyItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"technology", "TechnologyItem"};
  using Button::Button;

  void InitWithData(const std::string& tid, const std::string& typeId);
  void InitUI(int level);
  void TimeProgress();

  std::string tId;
  std::string typeId;
  int curLv = 0;
  int maxLv = 0;

  toolkit::Controller& messageShow = Child("messageShow");  // none message
  toolkit::Controller& stateShow = Child("stateShow");      // none countdown maxlevel
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  toolkit::Text& levelLabel = Child("levelLabel");
  toolkit::ProgressBar& reseachingPb = Child("reseachingPb");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  UITechnologyIcon& icon = Child("icon");
  toolkit::Text& title = Child("title");

 private:
  void DefaultSetting();
  void InitVorle();
  void Click();

  Ref<engine::Node> progressWrapper_;
};

struct UITechnologyTree : toolkit::Window {
  static constexpr toolkit::Item kItem{"technology", "TechnologyTree"};
  using Window::Window;

  toolkit::Label& windowTitle = Child("windowTitle");
  toolkit::List& technologyList = Child("technologyList");
  toolkit::Widget& edgeMask = Child("edgeMask");
  toolkit::Holder& upGradeEffect = Child("upGradeEffect");
};

class TechnologyTreeView : public BaseView<UITechnologyTree> {
 public:
  static constexpr ViewId kId = ViewId::TechnologyTreeView;

  using VerticleLine = TreeSpan;
  struct LineVCondition {
    Ref<UILineV> lineV;
    std::set<std::string> preIds;
    std::vector<Ref<TreeLine>> connects;
  };

  static constexpr Vector2 itemSize{134, 134};
  static constexpr float lineGap = 80;
  static constexpr float itemOffset = 14;
  // Half a piece: the pieces stand in the middle of the gap, and the lines end at their edges.
  static constexpr float lineThick = kTreeLineSize / 2;
  static constexpr float iconCenter = 55;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void OnOpen() override;
  void TimeProgress() override;

  void PointTo(const std::string& tid);
  void PlayUpgradeEffect(const std::string& tid);

  // Sorted by start, with those that overlap or touch made one.
  static std::vector<VerticleLine> MergeAllVerticleLines(std::vector<VerticleLine> lines);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;

  void CreateTree();
  Ref<toolkit::Component> ColumnOf(const UITechnologyItem& item) const;

  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string typeId = Read(kTypeId);
    // A technology to point at once the tree is open.
    std::string pointTid = Read(kPointTid, "");
  };

  Args args_;
  std::string typeId_;
  std::vector<Ref<UITechnologyItem>> itemList_;
  std::map<std::string, Ref<UILineH>> leftLineHDict_;
  std::map<std::string, Ref<UILineH>> rightLineHDict_;
  std::vector<LineVCondition> lineVConditions_;
  int sortingOrder_ = 0;
  Ref<engine::Node> upgradeWrapper_;
  // The levels that the last refresh showed; a research that raised one while the tree was open
  // plays the upgrade effect over it.
  std::map<std::string, int> shownLevels_;
};

}  // namespace torvane::city
