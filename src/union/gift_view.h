// The alliance's gifts to the player: unopened boxes that expire and opened ones that show what
// they held, the alliance's gift level and its big gift. One gift or all are opened or deleted.
//
//   OpenFull(ViewId::UnionGiftView);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/record_list.h"
#include "engine/tween.h"
#include "proto/union_cooperation.h"
#include "proto/union_records.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane {
class UIThingInfoPop;
}  // namespace torvane

namespace torvane::union_ {

class UnionGiftView;

struct UIGiftItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"union", "GiftItem"};
  using Button::Button;

  void InitWithData(const Ptr<proto::UserUnionGift>& gift, UnionGiftView& view);
  void TimeProgress();

  int64_t GiftId = 0;

  toolkit::Controller& giftState = Child("giftState");
  toolkit::Loader& giftIcon = Child("giftIcon");
  toolkit::Text& qualityTxt = Child("qualityTxt");
  toolkit::Text& timeTxt = Child("timeTxt");
  toolkit::Button& openButton = Child("openButton");
  toolkit::Button& deleteButton = Child("deleteButton");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& giftName = Child("giftName");
  toolkit::Text& thingDesc = Child("thingDesc");
  toolkit::Text& giftPointNum = Child("giftPointNum");
  toolkit::Widget& giftPointGp = Child("giftPointGp");
  toolkit::Text& giftExpNum = Child("giftExpNum");
  toolkit::Widget& giftExpGp = Child("giftExpGp");

 private:
  Ptr<proto::UserUnionGift> gift_;
};

struct UIUnionGift : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionGift"};
  using Window::Window;

  toolkit::Controller& vipState = Child("vipState");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::ProgressBar& giftExpPb = Child("giftExpPb");
  toolkit::Text& giftExpValue = Child("giftExpValue");
  toolkit::Text& giftLevel = Child("giftLevel");
  toolkit::Button& deleteAllButton = Child("deleteAllButton");
  toolkit::Image& imgBack = Child("imgBack");
  toolkit::Text& bigGiftname = Child("bigGiftname");
  toolkit::Text& scoreRatio = Child("scoreRatio");
  toolkit::Loader& giftTip = Child("giftTip");
  toolkit::List& giftList = Child("giftList");
  toolkit::Loader& bigGiftIcon = Child("bigGiftIcon");
  toolkit::Label& emptyTip = Child("emptyTip");
  toolkit::Button& openAllButton = Child("openAllButton");
  toolkit::Text& dailyLimitLabel = Child("dailyLimitLabel");
};

class UnionGiftView : public BaseView<UIUnionGift> {
 public:
  static constexpr ViewId kId = ViewId::UnionGiftView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // `giftId` is what the command was sent with: 1 for all of them.
  void OpenGiftCallBack(const proto::OpenUnionGiftResp& reply, int64_t giftId);
  // The deleted rows fold away, and then the refreshes held since the tap go on.
  void DeleteGiftCallBack();
  void DeleteGiftFailed();

  // True while deleted rows fold away: rows take no taps then.
  bool Deleting() const { return deleting_; }
  void SendDelete(int64_t giftId, bool all);
  // A thing's name as its information card titles it, whatever kind of thing it is.
  std::string ThingTitle(std::string_view tid);

 private:
  std::vector<DataType> DataInterests() const override {
    using enum DataType;
    return {UNION, UNION_BIG_GIFT, USER_UNION_GIFTS};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;

  void FirstInData();
  void InitListData();
  void RenderRow(int index, UIGiftItem& row);
  void SetGiftExp();
  void SetBigGift();
  void RefreshData();
  void AddNewGift();
  void CompleteEffect();
  void OpenAll();
  void DeleteAll();

  Records<proto::UserUnionGift> _tempUnionGifts;
  Records<proto::UserUnionGift> deleteList;
  Records<proto::UserUnionGift> newGifts_;  // waiting for their second to pass
  float deleteEffectValue = 1;
  Ref<engine::Tween> _listTweener;
  bool deleting_ = false;
  std::optional<RefreshHold> deleteHold_;
  // One hidden card, filled for each opened gift's thing to read its title.
  Ref<UIThingInfoPop> tempPop_;
};

}  // namespace torvane::union_
