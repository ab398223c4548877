// The alliance's help: the player's own open requests, and the allies' that the player can still
// help, one at a time or all at once, each help paying alliance coins up to a daily limit.
//
//   OpenFull(ViewId::UnionHelpView);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/record_list.h"
#include "proto/union_records.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/player_icons.h"

namespace torvane::union_ {

struct UIMyHelpItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "MyHelpItem"};
  using Component::Component;

  void InitWithHelp(int64_t helpId);

  UIBuildNeedIcon& typeIcon = Child("typeIcon");
  toolkit::ProgressBar& helpPb = Child("helpPb");
  toolkit::Text& contentLabel = Child("contentLabel");
  toolkit::Text& typeLabel = Child("typeLabel");
  toolkit::Text& pbTittle = Child("pbTittle");
};

struct UIAllyHelpItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "AllyHelpItem"};
  using Component::Component;

  void InitWithHelp(int64_t helpId, const Ptr<proto::UserInfo>& userInfo);

  toolkit::Controller& wordState = Child("wordState");
  toolkit::ProgressBar& helpPb = Child("helpPb");
  toolkit::Button& helpButton = Child("helpButton");
  UIUnionPos& positionIcon = Child("positionIcon");
  toolkit::Text& userNameLabel = Child("userNameLabel");
  toolkit::Text& helpContentLabel = Child("helpContentLabel");
  toolkit::Text& pbTitle = Child("pbTitle");
  UIPlayerIcon& player = Child("player");
};

struct UIUnionHelp : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionHelp"};
  using Window::Window;

  UIResourceIcon& unionCoinIcon = Child("unionCoinIcon");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::ProgressBar& unionCoinsPb = Child("unionCoinsPb");
  toolkit::Text& unionCoinsValue = Child("unionCoinsValue");
  toolkit::Widget& myHelpGroup = Child("myHelpGroup");
  toolkit::List& myHelpList = Child("myHelpList");
  toolkit::List& allyHelpList = Child("allyHelpList");
  toolkit::Label& emptyTip = Child("emptyTip");
  toolkit::Button& helpAllButton = Child("helpAllButton");
  toolkit::Widget& center = Child("center");
};

class UnionHelpView : public BaseView<UIUnionHelp> {
 public:
  static constexpr ViewId kId = ViewId::UnionHelpView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Coins fly from a point of the screen to the coin icon; at most ten.
  void CoinFlyEffect(Vector2 start, int coinNumber);

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::UNION_HELPS, DataType::USER_HELP_LOG};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void SetHelpLog();
  void SetMyUnionHelps();
  void SetAllyUnionHelps();
  Ptr<proto::UserInfo> CardOf(int64_t uid) const;

  Records<proto::UnionHelp> _myUnionHelps;
  Records<proto::UnionHelp> _allyUnionHelps;
  // Cards fetched once are kept while the screen lives.
  std::unordered_map<int64_t, Ptr<proto::UserInfo>> uaerInfoCache;
};

}  // namespace torvane::union_
