// Small cells for lists of attributes, costs and members.
#pragma once

#include "toolkit/text.h"
#include "ui/background_option.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"

namespace torvane {

// A buff's value as its type writes it: "+5" and "+5%" for a gain, the value as it is for a loss,
// and nothing for a type that is neither.
std::string BuffValueText(std::string_view buffId, float value);

// A title, and a value at the far end with an optional mark:
//
//   mark         markId
//   "skill"      a skill's id
//   "magic"
//   "diff"       "up", "down" or "clear"
//   "skillDiff"  "<skill id>,up"
//   "magicDiff"  "<magic id>,up"
class UICommonAttrLabel : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"components", "CommonAttrLabel"};
  using Label::Label;

  void InitWithAttr(std::string_view buffId, float buffValue, std::string_view markString = "",
                    std::string_view markId = "");
  void InitWithSimpleAttr(std::string_view buffId, float buffValue, bool valueAppedToTitle = false,
                          int titleFontSize = 0, bool valueBold = false);
  void InitwithSoldierTalit(std::string_view soldierType, float buffValue);
  void InitWithSoldier(std::string_view sid, std::string numberText);
  void InitWithTitle(std::string titleText, std::string rightText, std::string_view markString = "",
                     std::string_view markId = "");

  void SetLabelFontSize(float size) { title.SetFontSize(size); }
  void SetLabelColor(Color color) { title.SetColor(color); }
  // A size of 0 keeps the present one.
  void SetTitleLabelFormat(Color color, float size = 0);
  void SetValueLabelFormat(Color color, float size = 0);
  void SetValueLabelFontSize(float size) { label.SetFontSize(size); }
  void SetValueSameWithTitle();
  // The mark only ever shrinks.
  void AdjustMarkIconSize(float size);
  void SetTitleAlign(toolkit::Align align) { title.SetAlign(align); }
  // Ends the title that far from the label's right edge.
  void AdjustTitlePosX(float pxToRight);

  toolkit::Controller& mark = Child("mark");
  toolkit::Controller& diffState = Child("diffState");
  toolkit::Text& title = Child("title");
  toolkit::Text& label = Child("label");
  UISkillIcon& markIcon = Child("markIcon");
  toolkit::Widget& markLoader = Child("markLoader");

 private:
  void ShowMark(std::string_view page, std::string_view markId);
};

// A resource that something costs, beside what the city has. A tap offers to buy more.
class UIBasicResItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"components", "BasicResItem"};
  using Label::Label;

  // Only the first call's `background` counts.
  void InitWithResType(std::string_view rid, int64_t need,
                       BackgroundOption background = BackgroundOption::DIAMOND);
  // With an amount of the caller's in place of the city's stock.
  void InitWithOwned(std::string_view rid, int64_t need, int64_t owned,
                     BackgroundOption background = BackgroundOption::DIAMOND);
  void RefreshNeedValue(int64_t need);
  void RefreshCurValue();
  void SetUp(bool raised) { isUp.Select(raised); }

  int64_t NeedCount() const { return needCount_; }
  bool IsNotStorage() const { return ownCount_ < needCount_; }
  // What is lacking.
  int64_t DifferenceValue() const;

  std::string resId;

  toolkit::Controller& buttonShow = Child("buttonShow");
  toolkit::Controller& isUp = Child("isUp");
  UIResourceIcon& icon = Child("icon");
  toolkit::Button& plusButton = Child("plusButton");
  toolkit::Widget& curVal = Child("curVal");
  toolkit::Widget& needVal = Child("needVal");

 private:
  void Show(int64_t need, int64_t owned);

  int64_t ownCount_ = 0, needCount_ = 0;
  bool hasHandlers_ = false;
  BackgroundOption background_ = BackgroundOption::DIAMOND;
};

struct UIResItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"components", "ResItem"};
  using Component::Component;

  toolkit::Controller& sizeState = Child("sizeState");  // "small", "big"
  UIResourceIcon& resIcon = Child("resIcon");
  toolkit::Widget& num = Child("num");
};

// The badge of an alliance member's rank or post.
struct UIUnionPos : toolkit::Label {
  static constexpr toolkit::Item kItem{"components", "UnionPos"};
  using Label::Label;

  // With `commonOfficial`, all posts share one badge.
  void InitWithUnionPos(EnumNumber rank, EnumNumber post, bool commonOfficial = false);
  void InitState() { posState.Select("none"); }

  toolkit::Controller& posState = Child("posState");
};

// Shows a resource or goods as the icon of any button.
namespace UIButton {
void InitWithResource(toolkit::Button& button, std::string_view rid);
void InitWithGoods(toolkit::Button& button, std::string_view gid);
}  // namespace UIButton

}  // namespace torvane
