// Dressing the castle: the catalogue of looks and the owned ones, what each gives, and a preview on
// the castle in the scene. The castle menu's "appearance" opens AppearanceNewView.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/model_holders.h"
#include "ui/widgets/player_icons.h"

namespace torvane::config {
struct Appearance;
}

namespace torvane::city {

// One boost of a look.
struct AppearanceAttr {
  std::string buff;
  float value = 0;
};

// The boosts of a look's comma lists of buffs and values.
std::vector<AppearanceAttr> AppearanceAttrs(const std::string& ids, const std::string& values);

struct UIAppearanceItemC : toolkit::Button {
  static constexpr toolkit::Item kItem{"castle", "AppearanceItemC"};
  using Button::Button;

  void InitShopData(const config::Appearance& row, bool isEffect);
  void InitBagData(const proto::CityAppearance& owned, bool isEffect);

  std::string aCfgId;
  int64_t aDataId = 0;

  toolkit::Controller& rarity = Child("rarity");
  UIAppearanceIcon& icon = Child("icon");
  UICastleModel& castle = Child("castle");
  toolkit::Text& title = Child("title");

 private:
  void Show(bool isEffect);
};

// Where a look comes from.
struct UIGoodsOriginPopup : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "GoodsOriginPopup"};
  using Component::Component;

  void Init(const std::string& appearanceId);

  toolkit::Controller& empty = Child("empty");
  toolkit::List& originList = Child("originList");
};

// What the chosen look gives while in use and while owned, and the items that grant it.
struct UIAppearanceContent : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "AppearanceContent"};
  using Component::Component;

  void SetData(const std::string& tab, const std::string& appearanceId,
               std::vector<AppearanceAttr> useAttrs, std::vector<AppearanceAttr> ownAttrs,
               std::vector<int> durations, const std::string& gapType);
  void ChangeDeadlineHandle(const std::string& goodsId);
  void TimeProgress();

  toolkit::Controller& gap = Child("gap");
  toolkit::List& useAttrList = Child("useAttrList");
  toolkit::Widget& useEmpty = Child("useEmpty");
  toolkit::List& ownAttrList = Child("ownAttrList");
  toolkit::Widget& ownEmpty = Child("ownEmpty");
  toolkit::Widget& deadlineGroup = Child("deadlineGroup");
  toolkit::DropDown& deadlineCombox = Child("deadlineCombox");
  toolkit::RichText& goodsLabel = Child("goodsLabel");
  toolkit::Button& obtainButton = Child("obtainButton");
  toolkit::RichText& timeLabel = Child("timeLabel");

 private:
  void ShowAttrs(toolkit::List& list, toolkit::Widget& empty, std::vector<AppearanceAttr> attrs);

  std::string appearanceId_;
  int endTime_ = 0;
  bool isBound_ = false;
};

struct UIAppearanceNew : toolkit::Window {
  static constexpr toolkit::Item kItem{"castle", "AppearanceNew"};
  using Window::Window;

  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::List& appearanceList = Child("appearanceList");
  toolkit::Button& leftArrow = Child("leftArrow");
  toolkit::Button& rightArrow = Child("rightArrow");
  UIAppearanceContent& contentCom = Child("contentCom");
  toolkit::Button& useButton = Child("useButton");
  toolkit::Button& buyUseButton = Child("buyUseButton");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& fieldGuide = Child("fieldGuide");
  toolkit::Button& effectBtn = Child("effectBtn");
};

class AppearanceNewView : public BaseView<UIAppearanceNew> {
 public:
  static constexpr ViewId kId = ViewId::AppearanceNewView;

  BackgroundOption Background() const override { return BackgroundOption::BUILD; }
  void TimeProgress() override;
  // Back from the marches' effects, whose preview took the castle's place, it previews anew.
  void Visible(bool visible) override;
  // Selects and previews the first entry again, after another preview took the castle's place.
  void ResetModel();

 protected:
  // The marches' effects in place of the castle's looks.
  virtual bool IsEffect() const { return false; }

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override { TabChange(false); }
  void Handle() override;
  void BeforeClose() override;
  void TabChange(bool tapped);
  void Select(const UIAppearanceItemC& item);
  void UpdateContentWhenSelect();
  void ShowArrows();
  void Step(int by);
  void ChooseDuration();
  void UseItem();
  void Preview();
  bool IsShop() const { return UI->tabControl.Is("shop"); }
  std::string SelectedGoods() const;
  std::string UseType() const;
  std::string LookInUse() const;

  std::optional<std::string> selectCfgId_;
  int64_t selectDataId_ = 0;
  std::vector<Ptr<const config::Appearance>> cfgAppearanceList_;
  std::vector<proto::CityAppearance> appearanceDataList_;
  enum class EffectsScreen { None, Opening, Covering } effects_ = EffectsScreen::None;
};

// The effects shown around the player's marches; its layout has the castle screen's children.
class AppearanceTroopView : public AppearanceNewView {
 public:
  static constexpr ViewId kId = ViewId::AppearanceTroopView;

 private:
  static constexpr toolkit::Item kTroopItem{"castle", "AppearanceTroop"};

  bool IsEffect() const override { return true; }
  UIAppearanceNew& InitUI() override;
};

}  // namespace torvane::city
