// What a building gives at its level, with the part that boosts add; and its table of levels.
//
//   OpenFull(ViewId::BuildLevelDetailView, {{kBuildingId, id}});
//   OpenFull(ViewId::BuildLevelInfoView, {{kBuildingId, id}});
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/building_common.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"

namespace torvane::city {

// A benefit across the screen: its value, and what boosts add to it.
class UIBenefitItemH : public toolkit::Label {
 public:
  // The package and component names that the widget type is tied to; they are compile-time
  // constants, so they cannot vary by instance.
  static constexpr toolkit::Item kItem{"building", "BenefitItemH"};
  using Label::Label;

  // The change is passed in beside the benefit, so the item does not work out boosts itself.
  void InitWithBenifit(const BuildingBenifitData& benefit, double change);

  // References are bound while the label is constructed, so each child must be found under exactly
  // this name by then, and none can be pointed at another child later.
  UIBuildBenefitIcon& benefitIcon = Child("benefitIcon");
  toolkit::Text& curValue = Child("curValue");
  toolkit::Text& effectValue = Child("effectValue");
  toolkit::Text& zdEffectValue = Child("zdEffectValue");

 private:
  // Static, so the text depends on the two arguments alone and not on what the item is showing.
  static std::string _formatDetailStr(const std::string& numberFormat, double value);
};

// Only the window's named children; the behaviour belongs to BuildLevelDetailView, which takes
// this type as its template argument.
struct UIBuildLevelDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"building", "BuildLevelDetail"};
  using Window::Window;

  toolkit::Controller& buttonShow = Child("buttonShow");
  toolkit::Text& buildingName = Child("buildingName");
  toolkit::Text& descText = Child("descText");
  toolkit::List& effectList = Child("effectList");
  toolkit::Button& operateButton = Child("operateButton");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& moveButton = Child("moveButton");
  toolkit::Widget& specialDescGroup = Child("specialDescGroup");
  toolkit::Text& specialDescTxt = Child("specialDescTxt");
};

class BuildLevelDetailView : public BaseView<UIBuildLevelDetail> {
 public:
  static constexpr ViewId kId = ViewId::BuildLevelDetailView;

  BackgroundOption Background() const override { return BackgroundOption::BUILD; }
  // Whether more than one plot allows the kind.
  static bool IsMovable(const std::string& bid);

 private:
  // Declares that the view depends on the buildings' data. BuildLevelInfoView below has no such
  // override and keeps the base's answer.
  std::vector<DataType> DataInterests() const override { return {DataType::BUILDINGS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void Cancel();
  void Move();

  // Stays 0, and the kind stays empty, until a building has been read.
  int64_t buildingId = 0;
  std::string bid;
  std::vector<BuildingBenifitData> _currBenifitList;
  std::vector<double> bonuses_;
};

// One line of a level table: its level, then a cell for each column.
class UITableContentItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"building", "TableContentItem"};
  // The upper limit on cells in one line. The vectors passed to the methods below carry no such
  // limit in their type.
  static constexpr int kMaxCells = 6;
  using Label::Label;

  // Both levels are plain ints, so swapping them still compiles; controlStateShow takes them in
  // the same order. Rows are kept from level 1, so row index 2 stands for level 3.
  void InitWithData(int level, int curLevel, const std::vector<std::string>& levelData);
  void InitBouns(int index, const std::string& first, const std::string& second);
  void ShowHeaders(const std::vector<std::string>& headers);

  toolkit::Controller& lineNumber = Child("lineNumber");

 private:
  void ShowCells(const std::vector<std::string>& cells);
  // Takes the line's own level and the building's current one, since how a line looks depends on
  // how the two compare.
  void controlStateShow(int level, int curLevel);
};

struct UIBuildLevelInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"building", "BuildLevelInfo"};
  using Window::Window;

  toolkit::Text& windowTitle = Child("windowTitle");
  toolkit::Controller& extraFlag = Child("extraFlag");
  // The heading is the same widget type as the lines, which is why that type has ShowHeaders as
  // well as InitWithData.
  UITableContentItem& headCom = Child("headCom");
  toolkit::List& contentList = Child("contentList");
  toolkit::Text& maxLevel = Child("maxLevel");
  toolkit::Text& maxLevelEffect = Child("maxLevelEffect");
  UITableContentItem& extraHead = Child("extraHead");
  toolkit::List& extraBuffTable = Child("extraBuffTable");
};

class BuildLevelInfoView : public BaseView<UIBuildLevelInfo> {
 public:
  static constexpr ViewId kId = ViewId::BuildLevelInfoView;

  BackgroundOption Background() const override { return BackgroundOption::BUILD; }

 private:
  void BeforeData() override;
  void SetData() override;
  void SetExtraBuff(int maxLevel);

  int64_t buildingId = 0;
  std::string bid;
  // The building's level, as opposed to the top level that SetExtraBuff is given.
  int level = 0;
  // From level 1.
  std::vector<std::vector<std::string>> rows_;
  // Two texts for each boost, the same shape as the two strings that InitBouns takes.
  std::vector<std::pair<std::string, std::string>> boosts_;
};

}  // namespace torvane::city
