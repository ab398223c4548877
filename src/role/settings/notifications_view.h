// The notification switches, grouped under their kinds. A switch goes to the server at once; one
// that the server refuses goes back to what it was.
//
//   OpenFull(ViewId::NotificationsInfoView);
//
// Threads: main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "config/tables/texts.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::settings {

using NotificationTypeRows = std::vector<Ptr<const config::NotificationType>>;
using NotificationRows = std::vector<Ptr<const config::NotificationSettings>>;

struct UINotificationsInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "NotificationsInfo"};
  using Window::Window;

  toolkit::List& noticeList = Child("noticeList");
  toolkit::Widget& center = Child("center");
};

struct UINotificationDetailItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"set", "NotificationDetailItem"};
  using Component::Component;

  toolkit::Text& descTxt = Child("descTxt");
  toolkit::Button& checkButton = Child("checkButton");
};

struct UINotificationItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"set", "NotificationItem"};
  using Component::Component;

  void InitData(const config::NotificationType& category, const NotificationRows& settings);
  // Whether the player has switched that notification off.
  static bool Disable(std::string_view nid);

  toolkit::Text& cateName = Child("cateName");
  toolkit::List& detailList = Child("detailList");

 private:
  NotificationRows settings_;
};

class NotificationsInfoView : public BaseView<UINotificationsInfo> {
 public:
  static constexpr ViewId kId = ViewId::NotificationsInfoView;

  // The kinds from the highest order down, and for each its switches, likewise; a switch of no
  // known kind is left out.
  static std::vector<NotificationRows> GetNoticeDataList(NotificationTypeRows& categories);

 private:
  // Shows every switch as the store has it: after the server's list changed, or a switch was
  // refused.
  void InitListData();
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  void BeforeData() override;
  void SetData() override {}
  void Handle() override {
    Watch({DataType::NOTIFICATION_DISABLEDS}, &NotificationsInfoView::InitListData);
  }

  NotificationTypeRows cidList;
  std::vector<NotificationRows> noticeDataList;
};

}  // namespace torvane::settings
