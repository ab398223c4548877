// The alliance's published resource needs that still stand, the player's own first, with the
// ways to answer one by transport, to publish or cancel one's own, and to share it to the chat;
// and the window where the player publishes a need.
//
//   OpenFull(ViewId::SupplyView);
//   OpenWindow(ViewId::PublishDemandView);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "data/record_list.h"
#include "proto/union_records.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/number_fields.h"
#include "ui/widgets/player_icons.h"

namespace torvane::union_ {

// One resource of a need: the icon, with the label's own text carrying the amount.
struct UISupplyResCell : toolkit::Label {
  static constexpr toolkit::Item kItem{"embassy", "SupplyResCell"};
  using Label::Label;

  UIResourceIcon& resIcon = Child("resIcon");
};

// One published need in the list. InitWithData comes first and leaves another player's identity
// blank; SetUserInfo completes it once there is a card.
struct UIRequireItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"embassy", "RequireItem"};
  using Component::Component;

  // The pause between two shares, counted in ticks of the share timer.
  static constexpr int SHARE_CD = 5;

  void InitWithData(const Ptr<proto::ResourceNeed>& need);
  void SetUserInfo(const Ptr<proto::UserInfo>& userInfo);
  // True once the player shown is filled in, which for one's own need is straight after
  // InitWithData.
  bool IsSetUser() const { return isSetUser; }
  // Gives 0 before a need is set, so a caller needs no null check.
  int64_t NeedUid() const { return resourceNeed ? resourceNeed->needUid : 0; }

  // Set to mine, other or faraway, and to none while the card is awaited.
  toolkit::Controller& owner = Child("owner");
  toolkit::Controller& unionTagControl = Child("unionTagControl");
  UIPlayerIcon& memberIcon = Child("memberIcon");
  toolkit::Text& memberName = Child("memberName");
  toolkit::Button& shareButton = Child("shareButton");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::Button& transportButton = Child("transportButton");
  toolkit::Text& helpTimesLabel = Child("helpTimesLabel");
  UIUnionPos& unionPosCom = Child("unionPosCom");
  toolkit::List& needResList = Child("needResList");

 private:
  void Share();
  void CdTime();
  void Transport();

  Ptr<proto::ResourceNeed> resourceNeed;
  // Null for the player's own need and until a card comes. Transport compares kingdoms only when
  // it is set.
  Ptr<proto::UserInfo> _userInfo;
  bool isSetUser = false;
  bool faraway = false;
  // The number the next tick shows. It starts full, so the first share needs no setup.
  int cdTime = SHARE_CD;
};

struct UISupply : toolkit::Window {
  static constexpr toolkit::Item kItem{"embassy", "Supply"};
  using Window::Window;

  // Set to none when no need stands, otherwise to content.
  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Controller& resPublished = Child("resPublished");
  toolkit::Image& backImg = Child("backImg");
  toolkit::Text& taxLabel = Child("taxLabel");
  toolkit::Text& supplyLimitLabel = Child("supplyLimitLabel");
  toolkit::Button& supplyButton = Child("supplyButton");
  toolkit::Button& requireResButton = Child("requireResButton");
  toolkit::Button& cancelResButton = Child("cancelResButton");
  toolkit::List& requirementList = Child("requirementList");
};

// Keeps the cards it has received between refreshes, so a rebuilt list asks only for players not
// yet known.
class SupplyView : public BaseView<UISupply> {
 public:
  static constexpr ViewId kId = ViewId::SupplyView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override {
    // RESOURCE_NEEDS goes on to the base class, while HandleDataChange takes BUILDINGS aside for
    // the labels.
    return {DataType::RESOURCE_NEEDS, DataType::BUILDINGS};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void SetSupplyLimit();
  void SetListUserInfo();

  // The renderer's index points into this, so it must be filled and sorted before the list's
  // length is set.
  Records<proto::ResourceNeed> tempResourceNeeds;
  // Cards by uid, looked up by the renderer and by SetListUserInfo.
  std::unordered_map<int64_t, Ptr<proto::UserInfo>> userInfoDict;
  std::set<int64_t> uidRequests;
};

// One resource's amount in the publishing window, set by typing, by a key press or by holding a
// key. _publishNumber is what gets sent.
struct UIResPublishItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"embassy", "ResPublishItem"};
  using Label::Label;

  static constexpr int64_t PUBLISH_LIMIT = 30'000'000;
  // The step of both keys, and also the starting amount where no remembered one applies.
  static constexpr int64_t DELTA = 10'000;

  void InitWithPublish(const std::string& rid, int64_t remembered, bool useRemembered);
  int64_t PublishNumber() const { return _publishNumber; }
  void SetPublishNumber(int64_t number);
  // Serves a click as well as each repeat of a hold, and leaves the limits to SetPublishNumber.
  void LongPressAdd() { SetPublishNumber(_publishNumber + DELTA); }
  void LongPressReduce() { SetPublishNumber(_publishNumber - DELTA); }

  UIResourceIcon& resIcon = Child("resIcon");
  UINumberInputLabel& numberLabel = Child("numberLabel");
  toolkit::Button& reduceButton = Child("reduceButton");
  toolkit::Button& addButton = Child("addButton");

 private:
  int64_t _publishNumber = 0;
  // Set when the hold gestures are made and never cleared, so they are made once for the row's
  // life.
  bool holdsBound_ = false;
};

struct UIPublishRequirement : toolkit::Window {
  static constexpr toolkit::Item kItem{"embassy", "PublishRequirement"};
  using Window::Window;

  UIResPublishItem& foodLabel = Child("foodLabel");
  UIResPublishItem& woodLabel = Child("woodLabel");
  UIResPublishItem& rockLabel = Child("rockLabel");
  UIResPublishItem& ironLabel = Child("ironLabel");
  UIResPublishItem& crystalLabel = Child("crystalLabel");
  toolkit::Button& publishButton = Child("publishButton");
};

// Starts its five rows from the amounts remembered in LocalData and sends what they hold when the
// button is pressed.
class PublishDemandView : public BaseView<UIPublishRequirement> {
 public:
  static constexpr ViewId kId = ViewId::PublishDemandView;

 private:
  void SetData() override;
  void Handle() override;
};

}  // namespace torvane::union_
