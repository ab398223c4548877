// The VIP levels: the player's level and the points towards the next, and a card for each level
// that compares its privileges with the player's own.
//
//   OpenFull(ViewId::MainVipView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "config/indexes.h"
#include "config/tables/buffs.h"
#include "config/tables/purchases.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::shop {

// What one level gives.
struct VipData {
  explicit VipData(int level);

  int freeTime = 0;
  int sweepTimes = 0;
  int useEnergyTimes = 0;
  int pubTaskNumber = 0;
  OrderedMap<std::string, float> buffDic;
  config::Rows<config::VIPUnlock> unlockList;
};

// A line of a card, and its colour state: "brown", "gray" or "blue".
struct Describe {
  std::string color;
  std::string desc;
};

class UIvipDetailItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"vip", "vipDetailItem"};
  using Component::Component;

  toolkit::Controller& colorState = Child("colorState");
  toolkit::RichText& rewardTxt = Child("rewardTxt");
};

namespace vip {
class UIVipItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"vip", "VipItem"};
  using Component::Component;

  void InitData(int level, const std::vector<Describe>& lines);

  toolkit::Controller& vipState = Child("vipState");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Text& vipNum = Child("vipNum");

 private:
  std::vector<Describe> lines_;
};
}  // namespace vip

struct UIMainVip : toolkit::Window {
  static constexpr toolkit::Item kItem{"vip", "MainVip"};
  using Window::Window;

  toolkit::Controller& topState = Child("topState");
  toolkit::Text& nowVipTxt = Child("nowVipTxt");
  toolkit::ProgressBar& pointProgress = Child("pointProgress");
  toolkit::Text& value = Child("value");
  toolkit::Button& addPointButton = Child("addPointButton");
  toolkit::Button& rightButton = Child("rightButton");
  toolkit::Button& leftButton = Child("leftButton");
  toolkit::Component& vipContent = Child("vipContent");
  toolkit::List& vipList = vipContent.GetChild("vipList").As<toolkit::List>();
  toolkit::Widget& arrowEffect = Child("arrowEffect");
};

class MainVipView : public BaseView<UIMainVip> {
 public:
  static constexpr ViewId kId = ViewId::MainVipView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  static std::string GetValueFormat(const config::UserBuff& buff, float value);
  // The lines of each card above level 0, built for the player's level.
  static std::vector<std::vector<Describe>> DescList(const std::vector<VipData>& levels,
                                                     int playerLevel);

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::USER_RESOURCE, DataType::USER, DataType::GOODSS};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void InitListData();
  void InitUIData();
  void SetVipNow(int value);
  void FitCards();

  std::vector<VipData> vipDataList;
  std::vector<std::vector<Describe>> descList;
  bool showArrow = true;
  int _vipNow = 0;
};

}  // namespace torvane::shop
