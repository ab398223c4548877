// The players whom the lord has blocked, each with a button that lifts the block. The page asks
// for their cards each time the blacklist changes.
//
//   OpenFull(ViewId::BlackListInfoView);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::settings {

struct UIBlackListInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "BlackListInfo"};
  using Window::Window;

  toolkit::List& blackList = Child("blackList");
  toolkit::Widget& emptyTip = Child("emptyTip");
  toolkit::Widget& center = Child("center");
};

struct UIBlackListItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"set", "BlackListItem"};
  using Component::Component;

  void InitData(int64_t blackId, const proto::UserInfo& card);

  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Button& unlockButton = Child("unlockButton");
};

class BlackListInfoView : public BaseView<UIBlackListInfo> {
 public:
  static constexpr ViewId kId = ViewId::BlackListInfoView;

  // Each entry with the first card of its player, in the order of the cards; entries without a
  // card are left out.
  static std::vector<std::pair<int64_t, proto::UserInfo>> Pair(
      const std::vector<Ptr<proto::UserInfo>>& cards);

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  std::vector<DataType> DataInterests() const override { return {DataType::USER_BLACKLISTS}; }
  void BeforeData() override;
  void SetData() override;

  std::vector<int64_t> blackIdList;
  std::vector<proto::UserInfo> infoList;
};

}  // namespace torvane::settings
