// The boosts that can act on the city, by category, the running ones counting down; the goods that
// start a boost; and the window of the war fury.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "city/param_keys.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/goods_item.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/player_icons.h"

namespace torvane::city {

enum class BoostClass { GOODS, KINGDOM, VASSAL_TITLE, KINGDOM_TITLE };

// One boost of a category.
struct BoostData {
  std::string boostCateId;
  std::string boostId;
  std::string name;
  std::string desc;
  std::string value;  // "" when it has none
  std::string icon;
  bool isBuff = false;
  int32_t startTime = 0;
  int32_t endTime = 0;  // 0 while it does not run
  std::string hashId;   // the vassal title of a vassal title's entry
};

// One buff of a title.
struct BuffData {
  std::string buffId;
  std::string title;
  std::string value;
};

class UICityBuffSubItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"main", "CityBuffSubItem"};
  using Button::Button;

  void Init(const BoostData& data);
  // True once a boost of the kingdom has run out, which takes it off the list.
  bool TimeProgress();

  BoostData boostData;
  BoostClass whichBuff = BoostClass::GOODS;

  toolkit::Controller& itemState = Child("itemState");
  toolkit::Controller& buttonState = Child("buttonState");  // none go info
  toolkit::Controller& isInEffect = Child("isInEffect");
  UIGoodsIcon& buffIcon = Child("buffIcon");
  toolkit::Text& buffName = Child("buffName");
  toolkit::RichText& buffDesc = Child("buffDesc");
  toolkit::ProgressBar& timePb = Child("timePb");
  toolkit::Text& timeValue = Child("timeValue");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Text& officerName = Child("officerName");
  toolkit::List& buffList = Child("buffList");
  UIGoodsIcon& vassalTitleIcon = Child("vassalTitleIcon");
  toolkit::Loader& kingdomIcon = Child("kingdomIcon");

 private:
  void SetVassalOrKingodmTitle();

  std::vector<BuffData> titleBuffs_;
};

class UICityBuffItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"main", "CityBuffItem"};
  using Component::Component;

  void InitBoostType(const std::string& boostType);
  Ref<UICityBuffSubItem> FindPointTarget(const std::string& buff);
  // True once a boost of the kingdom has run out.
  bool TimeProgress();
  bool isUnique() const { return uniqueTxt.IsVisible(); }

  std::string boostCateId;
  std::vector<BoostData> dataList;

  toolkit::List& buffList = Child("buffList");
  toolkit::Text& catTxt = Child("catTxt");
  toolkit::Text& uniqueTxt = Child("uniqueTxt");
};

struct UICityBuff : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "CityBuff"};
  using Window::Window;

  toolkit::List& buffList = Child("buffList");
};

class CityBuffView : public BaseView<UICityBuff> {
 public:
  static constexpr ViewId kId = ViewId::CityBuffView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void OnOpen() override;
  void TimeProgress() override;

  static bool _isSpecialBuff(const std::string& boostId);
  static bool _isSpecialBuffActived(const std::string& boostId);
  static BoostClass WhichBuff(const std::string& boostId);
  static std::vector<BoostData> GetBoostDataByType(const std::string& categoryId);
  static std::optional<std::vector<BuffData>> _getVassalTitleBuffs(const std::string& tid);
  static std::optional<std::vector<BuffData>> _getKingdomTitleBuffs();
  // The running boost of that id, or of a category of which only one runs at a time.
  static std::optional<BoostData> GetBoostDataById(const std::string& categoryId,
                                                   const std::string& boostId);
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // A boost to point at.
    std::string buff = Read(kBuff, "");
  };

  void _refreshBuffData();

 private:
  void SetData() override;
  std::vector<DataType> DataInterests() const override;

  void PointTo(const std::string& buff);

  std::vector<std::string> boostCategoryKeyList_;
};

struct UIBuffGoodsList : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "BuffGoodsList"};
  using Window::Window;

  toolkit::Controller& empty = Child("empty");
  toolkit::Controller& type = Child("type");  // cityBoost arenaBoost dragonTimes
  toolkit::Text& buffDesc = Child("buffDesc");
  toolkit::List& goodsList = Child("goodsList");
};

// The goods that start or lengthen a boost of the city, of the arena, or the dragon's hunting
// times.
class BuffGoodsListView : public BaseView<UIBuffGoodsList>, public BoostGoodsList {
 public:
  static constexpr ViewId kId = ViewId::BuffGoodsListView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  std::string CheckBuffIsProcess() override;
  std::string CheckArenaBoostIsProcess() override;

 private:
  void BeforeData() override;
  void SetData() override;

  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // "cityBoost", "arenaBoost" or "dragonTimes".
    std::string type = Read(kType, "cityBoost");
    // Of a city boost.
    std::string buffCateId = Read(kBuffCateId, "");
    std::string buffId = Read(kBuffId, "");
    std::string description = Read(kDescription, "");
    // Of an arena boost.
    std::string boostId = Read(kBoostId, "");
  };

  void CityBoostGoods();

  Args args_;
  std::string buffCateId_;
  std::string buffId_;
  OrderedMap<std::string, int> goodsDataDict_;
  std::vector<std::string> idKeysList_;
};

struct UIFuryTimeItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "FuryTimeItem"};
  using Component::Component;

  toolkit::Text& levelTxt = Child("levelTxt");
  toolkit::Text& timeTxt = Child("timeTxt");
};

struct UIFuryBuff : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "FuryBuff"};
  using Window::Window;

  toolkit::Controller& active = Child("active");
  toolkit::Label& titleText = Child("titleText");
  toolkit::Text& lastTimeLabel = Child("lastTimeLabel");
  toolkit::RichText& descTxt = Child("descTxt");
  toolkit::Widget& buffHeightArea = Child("buffHeightArea");
  toolkit::RichText& firstBuffLabel = Child("firstBuffLabel");
  toolkit::RichText& secondBuffLabel = Child("secondBuffLabel");
  toolkit::RichText& thirdBuffLabel = Child("thirdBuffLabel");
  toolkit::List& lastTimeList = Child("lastTimeList");
};

// What the war fury gives, whether it is in force, and how long it lasts at each castle level.
class FuryBuffView : public BaseView<UIFuryBuff> {
 public:
  static constexpr ViewId kId = ViewId::FuryBuffView;

  void TimeProgress() override;

 private:
  void BeforeData() override;
  void SetData() override;
  std::vector<DataType> DataInterests() const override { return {DataType::USER_BUFF_TEMPORARYS}; }

  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // The fury boost's name.
    std::string title = Read(kTitle);
  };

  void ShowRates(bool inForce);

  int32_t endTime_ = 0;
  std::vector<std::string> buffIdArr_;
  std::vector<toolkit::RichText*> buffTfArr_;
  OrderedMap<std::string, float> buffIdValueDict_;
};

}  // namespace torvane::city
