// The lucky wheel: the player spends wheel coins to spin a disc of prizes. The server decides
// every prize; the screen builds the disc from the player's wheel state, shows what a spin costs
// and how many are left today, offers the free, one and batch spins, the paid refresh, the
// guarantee steps, the final prize and the latest winners, and turns the disc to rest on the prize
// that the server gave.
//
//   OpenFull(ViewId::LuckyWheelView);
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "activity/event_top_content.h"
#include "activity/page_callbacks.h"
#include "activity/reign_views.h"
#include "activity/wheel/wheel_widgets.h"
#include "config/tables/event_games.h"
#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::activity {

struct UILuckyWheel : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "LuckyWheel"};
  using Window::Window;

  toolkit::Controller& isSpecial = Child("isSpecial");
  toolkit::Controller& zdState = Child("zdState");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Widget& rocker = Child("rocker");
  UIWheel& wheel = Child("wheel");
  UIArrow& arrowItem = Child("arrowItem");
  UIRefreshButton& refreshButton = Child("refreshButton");
  toolkit::Holder& refreshHolder = Child("refreshHolder");
  toolkit::Widget& refreshButton_fake = Child("refreshButton_fake");
  toolkit::Button& closeButton = Child("closeButton");
  toolkit::Holder& npcHolder = Child("npcHolder");
  toolkit::Button& freeButton = Child("freeButton");
  UIButtonWheelCoin& oneTimesButton = Child("oneTimesButton");
  UIButtonWheelCoin& tenMoreButton = Child("tenMoreButton");
  toolkit::Widget& freeFlag = Child("freeFlag");
  UIThingIcon& wheelIcon = Child("wheelIcon");
  toolkit::Button& moreButton = Child("moreButton");
  toolkit::Text& resValue = Child("resValue");
  toolkit::Button& detailButton = Child("detailButton");
  UIWheelItemTip& itemTipLayer = Child("itemTipLayer");
  toolkit::RichText& zdAvailableTimes = Child("zdAvailableTimes");
  toolkit::RichText& availableTimes = Child("availableTimes");
  toolkit::Widget& limitGp = Child("limitGp");
  UIFinalRewardIcon& finalReward = Child("finalReward");
  toolkit::Text& stockTxt = Child("stockTxt");
  toolkit::ProgressBar& wheelProgress = Child("wheelProgress");
  UILuckyWheelNum& luckWheelnum = Child("luckWheelnum");
  UILuckyWheelTimes& luckyWheelTime = Child("luckyWheelTime");
  toolkit::Button& recordButton = Child("recordButton");
  toolkit::Widget& n107 = Child("n107");
};

class LuckyWheelView : public BaseView<UILuckyWheel>, public LuckyWheelPage {
 public:
  static constexpr ViewId kId = ViewId::LuckyWheelView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

  // The controller's calls.
  void ResumeInitWheel() override;
  void PlayWheelCallBack(const std::vector<proto::ThingInfo>& things) override;
  void RefreshWheelCallBack() override;
  void _enablePlayGame(bool enabled) override;
  void PopRecord(const std::vector<Ptr<proto::WheelLog>>& wheelLogs) override;
  void WheelLotteryInfo(const proto::UserInfo* userInfo) override;
  void GetWheelGuaranteeAwardCallBack(const std::string& thingId,
                                      toolkit::Widget* guaranteeIcon) override;

  const config::WheelGroup* _checkWheelGroup() const;
  std::string _whichWheelIcon() const;
  bool WheelLimit(int count) const;
  bool _isPlaying() const;
  void _startIdleAnimation();
  void _stopIdelAnimation();
  // The slots in slot order: 12, or 8 without a group row; none until the wheel is built.
  const std::vector<UILuckyItem*>& Slots() const { return uiItemList; }
  bool IsBuilt() const { return built_; }
  // The guarantee steps, in the order of their spins.
  const std::vector<UIWheelGuaranteeIcon*>& GuaranteeIcons() const { return wheelGuaranteeList; }

  // The stop angle of the slot showing that position, with `slots` slots.
  static int Index2Degree(int position, int slots);
  // What brings a rotation back to a multiple of 360: the nearer of -m and 360 - m.
  static int Correction(float rotation);
  // The next paid refresh's price after `refreshes` of them.
  static int RefreshPrice(int refreshes);
  // The price of the coins that the last shop row selling them names, and its currency.
  struct Price {
    std::string resourceId;
    int unitPrice = 0;
  };
  static Price CoinPrice(const std::string& goodsId);
  static bool IsBuy(const std::string& resourceId, int unitPrice, int count);
  static bool CanBuy(const std::string& goodsId, int count);

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::USER_PERSONAL_DATA, DataType::GOODSS, DataType::DAILY_LOG};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  void Update() override;
  void OnDispose() override;

  void BuildWheel();
  bool IsCurrentOrOpening() const;
  void InitWheelLayout();
  void InitWheelData();
  void _checkUnReachable();
  void RefreshIcon();
  void CanUseMoney();
  void _showItemTip(Vector2 point, const std::string& thingId);
  void HideItemTip();

  void OnFree();
  void OnSpin(bool batch);
  void OnMore();
  void OnRefresh();
  void OpenPackShop(const std::string& key);

  int _findImtePosition(const proto::ThingInfo& thing) const;
  bool IsFinalRewardThing(const proto::ThingInfo& thing) const;
  void _singleTurnAnimation(const proto::ThingInfo& thing);
  void TenTurnAnimation(const std::vector<proto::ThingInfo>& things);
  void _singleSuperTurnAnimation(const std::vector<proto::ThingInfo>& things);
  void TenSuperTurnAnimation(const std::vector<proto::ThingInfo>& things);
  // Three whole turns, with the reward window a little before they end.
  void TurnThreeTimes(const std::vector<proto::ThingInfo>& things, bool super);
  void _refreshAnimation();
  void _arrowAnimation(float pointerTime);
  void SwingPointerHolder();
  void IdleSwing();
  static int GetRandomDegree();
  void OpenRewards(std::vector<proto::ThingInfo> things, bool super);

  void WheelProgress();
  void WheelGuaranteeList(const std::vector<Ptr<const config::WheelGuarantee>>& rows);
  void InitWheelGuaranteeIcon(const std::vector<Ptr<const config::WheelGuarantee>>& rows);
  void WheelGuranteePos(const std::vector<Ptr<const config::WheelGuarantee>>& rows);
  void GetAwardFly(const std::string& thingId, toolkit::Widget* guaranteeIcon);
  void RefreshNum(const std::vector<Ptr<const config::WheelGuarantee>>& rows);
  void RefreshFianlRewardIcon();
  void IsFinalReward();

  // A single spin's prize rests under the pointer until its reward window closes.
  bool swingAfterRewards_ = false;
  std::vector<UILuckyItem*> uiItemList;
  std::map<std::string, Ptr<const config::Wheel>> _configIndex2Data;
  std::string finalRewardId;
  std::vector<UIWheelGuaranteeIcon*> wheelGuaranteeList;
  Ref<engine::Node> refreshWrapper;
  Ref<engine::Node> npc_;
  bool built_ = false;
  // The pointer holder's swing, which shrinks to nothing over the pointer time.
  float amplitude_ = 0;
};

}  // namespace torvane::activity
