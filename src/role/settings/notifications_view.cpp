/*
 * Shows the notification switches as a list of lists: the outer renderer gives each kind and its
 * group to a row, whose own renderer draws the switches. The groups come from the config tables
 * when the view opens, while each switch's state is read from the data store at every drawing. A
 * click only sends a command; a change of the disabled list then draws everything again.
 */
#include "role/settings/notifications_view.h"

#include <algorithm>

#include "core/controller_manager.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "role/settings/param_keys.h"

namespace torvane::settings {

bool UINotificationItem::Disable(std::string_view nid) {
  return std::ranges::any_of(Data::NotificationDisableds(),
                             [nid](const auto& record) { return record->nid == nid; });
}

void UINotificationItem::InitData(const config::NotificationType& category,
                                  const NotificationRows& settings) {
  cateName.SetText(category.Name);
  // Kept in the row because the renderer reads it whenever the list draws, so it has to be set
  // before SetNumItems.
  settings_ = settings;
  detailList.SetRenderer<UINotificationDetailItem>(
      this, [this](int j, UINotificationDetailItem& item) {
        const auto& setting = settings_.at(j);
        item.descTxt.SetText(setting->Name);
        item.checkButton.SetSelected(!Disable(setting->Id));
        const std::string nid = setting->Id;
        item.checkButton.onClick.Set(this, [&item, nid](toolkit::EventContext& event) {
          event.StopPropagation();
          // The button shows what is on, the request says what is off: a button left unselected by
          // the click sends disabled = true.
          SendCommand(CommandType::SET_NOTIFICATION,
                      {{kNid, nid}, {kDisabled, !item.checkButton.IsSelected()}});
        });
      });
  detailList.SetNumItems(settings_.size());
  detailList.ResizeToFit();
}

std::vector<NotificationRows> NotificationsInfoView::GetNoticeDataList(
    NotificationTypeRows& categories) {
  // A larger OrderNum comes first, 30 before 20; the stable sorts keep the table's sequence among
  // equal numbers.
  const auto descending = [](const auto& a, const auto& b) { return a->OrderNum > b->OrderNum; };
  categories = Config::NotificationTypeHash().Values();
  std::ranges::stable_sort(categories, descending);
  NotificationRows settings = Config::NotificationSettingsHash().Values();
  std::ranges::stable_sort(settings, descending);
  std::vector<NotificationRows> groups;
  for (const auto& category : categories) {
    // A kind without switches still gets its empty group, so that index i means the same kind in
    // both lists, as InitListData needs.
    auto& group = groups.emplace_back();
    std::ranges::copy_if(settings, std::back_inserter(group),
                         [&](const auto& setting) { return setting->Type == category->Id; });
  }
  return groups;
}

void NotificationsInfoView::BeforeData() {
  ReadArgs<Args>();
  cidList.clear();
  noticeDataList = GetNoticeDataList(cidList);
  UI->noticeList.SetScrollItemToViewOnClick(false);
  InitListData();
}

void NotificationsInfoView::InitListData() {
  UI->noticeList.SetRenderer<UINotificationItem>(this, [this](int i, UINotificationItem& item) {
    item.InitData(*cidList.at(i), noticeDataList.at(i));
  });
  UI->noticeList.SetNumItems(cidList.size());
}

}  // namespace torvane::settings
