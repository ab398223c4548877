// The search of the map beside its button on the world's main screen: the kinds of element that
// can be searched, a level, and a button that asks the server for the nearest ones and then steps
// the camera through them, one press at a time, without asking again.
#pragma once

#include <optional>
#include <vector>

#include "config/tables/world.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/widgets/number_fields.h"

namespace torvane::world {

struct UISearchToolItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"world", "SearchToolItem"};
  using Button::Button;

  void InitMe(const Ptr<const config::SearchMapType>& row, int index);
  void SetSelected(bool selected);
  bool IsSelected() const { return selectControl.Is("yes"); }

  toolkit::Controller& selectControl = Child("selectControl");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Loader& icon = Child("icon");
  toolkit::Transition& t0 = Child("t0");

  Ptr<const config::SearchMapType> TypeData;
  int Index = 0;
};

class UISearchTool : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"world", "SearchTool"};
  using Component::Component;

  // A special monster needs its hunting technology first.
  static bool IsLocked(const config::SearchMapType& row);

  void InitMe();
  void CacheSearchXys(std::vector<int32_t> xys) { cacheXys_ = std::move(xys); }
  void ClearSearchCache() { cacheXys_.reset(); }
  bool HasCache() const { return cacheXys_.has_value(); }

  toolkit::List& searchList = Child("searchList");
  toolkit::Text& levelTxt = Child("levelTxt");
  toolkit::Text& descTxt = Child("descTxt");
  UISearchSlider& slider = Child("slider");
  toolkit::Button& searchBtn = Child("searchBtn");
  toolkit::Text& descriptionTxt = Child("descriptionTxt");
  toolkit::Widget& searchDlg = Child("searchDlg");
  toolkit::Button& leftArrow = Child("leftArrow");
  toolkit::Button& rightArrow = Child("rightArrow");

 private:
  void Render(int index, UISearchToolItem& item);
  void Tapped(int index, UISearchToolItem& item);
  void Step(int by);
  void SetUp(const config::SearchMapType& row);
  void DeselectAll();
  void Search();
  void ShowLevel();

  std::vector<Ptr<const config::SearchMapType>> searchTypeList_;
  int Index = 0;
  Ptr<const config::SearchMapType> searchItem_;
  std::optional<std::vector<int32_t>> cacheXys_;
  int cacheIndex_ = 0;
  int cacheLevel_ = 0;
  bool init_ = false;
};

}  // namespace torvane::world
