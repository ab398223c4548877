// The mailbox: four tabs (system, reports, person mail, favourites), each a list of mail groups
// fetched page by page, and the content of the selected group beside it. Opened from the main
// screen's mail button:
//
//   OpenFull(ViewId::MailHomeView);
//
// The server keeps the mail; the view holds at most one tab's groups, and only while it is open.
//
// Threads: main thread only.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/text_keys.h"
#include "engine/tween.h"
#include "mail/battle_report.h"
#include "mail/mail_content.h"
#include "mail/merged_reports.h"
#include "mail/scout_report.h"
#include "mail/system_content.h"
#include "proto/mail.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"

namespace torvane::mail {

class MailHomeView;

// A group of the list, with what the list marks on it.
struct CustomOutlLineMail {
  Ptr<proto::OutlineMail> outline;
  // Where a report comes from as the client wrote it from the report itself, once its content
  // came; the server's origin until then.
  std::string origin;
  bool selected = false;
  bool operationSelected = false;
  int32_t index = 0;
  bool markDelete = false;

  // Selecting a group reads it.
  void SetSelected(bool value) {
    selected = value;
    if (value) outline->unRead = 0;
  }
};

struct UITabTitle_mail : toolkit::Button {
  static constexpr toolkit::Item kItem{"mail", "TabTitle_mail"};
  using Button::Button;

  toolkit::Controller& redState = Child("redState");
  toolkit::Label& redDot = Child("redDot");
};

class UIMailItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"mail", "MailItem"};
  using Button::Button;

  void InitData(CustomOutlLineMail& mail, bool inOperation);

  toolkit::Controller& readState = Child("readState");
  toolkit::Controller& checkState = Child("checkState");
  toolkit::Controller& attachmentState = Child("attachmentState");
  toolkit::Text& timeTxt = Child("timeTxt");
  toolkit::RichText& mailTitleTxt = Child("mailTitleTxt");
  toolkit::Text& fromInfoTxt = Child("fromInfoTxt");
  toolkit::Label& mailIcon = Child("mailIcon");
  UIMailTypeIcon& mailTypeIcon = Child("mailTypeIcon");
  toolkit::Button& checkButton = Child("checkButton");

  CustomOutlLineMail* customOutline = nullptr;
};

struct UIMailSystem : toolkit::Window {
  static constexpr toolkit::Item kItem{"mail", "MailSystem"};
  using Window::Window;

  toolkit::Controller& tabState = Child("tabState");
  toolkit::Controller& checkState = Child("checkState");
  toolkit::Controller& mailType = Child("mailType");
  toolkit::Controller& emptyState = Child("emptyState");
  toolkit::Controller& markButtonState = Child("markButtonState");
  toolkit::Controller& isStarLight = Child("isStarLight");
  UITabTitle_mail& markButton = Child("markButton");
  UITabTitle_mail& reportButton = Child("reportButton");
  UITabTitle_mail& mailButton = Child("mailButton");
  UITabTitle_mail& systemButton = Child("systemButton");
  toolkit::Button& writeMailButton = Child("writeMailButton");
  toolkit::Button& managerButton = Child("managerButton");
  toolkit::Button& selectAllButton = Child("selectAllButton");
  toolkit::Button& deleteAllButton = Child("deleteAllButton");
  UIMailContent& mailContent = Child("mailContent");
  UISystemContent& systemContent = Child("systemContent");
  UIMergeContent& mergeContent = Child("mergeContent");
  // The battle, scout and hunt reports' contents are made in these when one is first shown.
  toolkit::Component& huntSlot = Child("huntSlot");
  toolkit::Component& scoutSlot = Child("scoutSlot");
  toolkit::Text& mailTime = Child("mailTime");
  toolkit::Component& battleSlot = Child("battleSlot");
  toolkit::Button& readAllButton = Child("readAllButton");
  toolkit::Text& fromInfo = Child("fromInfo");
  toolkit::Text& zdName = Child("zdName");
  toolkit::List& mailList = Child("mailList");
  toolkit::RichText& mailTitle = Child("mailTitle");
  toolkit::Button& shareButton = Child("shareButton");
  toolkit::Button& deleteButton = Child("deleteButton");
  toolkit::Button& markLittleButton = Child("markLittleButton");
  toolkit::Widget& moreArrow = Child("moreArrow");
};

class MailHomeView : public BaseView<UIMailSystem> {
 public:
  static constexpr ViewId kId = ViewId::MailHomeView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  void RedDot4Tab(int64_t groupId, const Ptr<proto::PersonMail>& personMail);
  void FetchContentFromServer(const Ptr<proto::OutlineMail>& outline, int32_t startIndex);
  void SetFromName(LocaleKey key, const std::string& name);
  void RefreshAfterReadAll(const std::vector<int64_t>& groupIds,
                           const std::vector<Ptr<proto::ThingInfo>>& things);
  void RefreshAfterDelete(const std::vector<int64_t>& groupIds);
  void RefreshAfterMark(int64_t groupId);
  // After a letter or an alliance letter has been sent from the writing view over it.
  void RefreshAfterSend();

  UIMailContent& MailContent() { return UI->mailContent; }
  // Made on first use: most openings of the mailbox show none of them, and each is hundreds of
  // widgets.
  UIBattleReportContent& BattleContent();
  UIScoutContent& ScoutContent();
  UIMonsterBattleContent& HuntContent();
  bool InOperation = false;
  // The groups held, newest first.
  const std::vector<CustomOutlLineMail*>& Groups() const { return sortedMailList; }
  // Where the next page of outlines begins.
  int32_t NextPageStart() const { return startIndex; }
  int32_t CurrentTab() const { return curMailType; }

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void OnClose() override;

  void GetOutLineMailFromServer(int32_t type, bool scrollToTop);
  void PagingCheck();
  void InitListData(bool scrollToTop);
  void SelectDefault();
  void Select(CustomOutlLineMail& mail);
  void ReadLeftConversation();
  void ShowContent(const proto::GetMailContentResp& reply, const Ptr<proto::OutlineMail>& outline,
                   bool firstPage);
  void ContentHeader(const proto::OutlineMail& outline);
  void TabChanged();
  // Drops every group held and fetches the current tab's first page, as a new tab does.
  void StartAfresh();
  void SetTabFonts();
  void Manage();
  void SelectAll();
  void DeleteSelected();
  void DeleteChecked();
  void ReadAll();
  void Favour();
  void Share();
  void TweenEffect(const std::vector<int64_t>& groupIds);
  void TweenEffectComplete(std::vector<int64_t> groupIds);
  void RenderRow(int index, UIMailItem& row);
  void WatchMoreArrow(toolkit::Component* content);

  UIBattleReportContent* battleContent_ = nullptr;
  UIScoutContent* scoutContent_ = nullptr;
  UIMonsterBattleContent* huntContent_ = nullptr;
  int32_t curMailType = 0;
  int32_t startIndex = 0;
  int32_t totalNumber = -1;
  std::map<int64_t, CustomOutlLineMail> mailDict;
  std::vector<CustomOutlLineMail*> sortedMailList;
  CustomOutlLineMail* selectedMail = nullptr;
  int64_t selectGroupId = 0;
  bool InOperation_ALL_SELECT = false;
  float deleteEffectValue = 1;
  Ref<engine::Tween> tweener;
  std::vector<int64_t> tweening_;
  // One request of each kind is on the way at a time: the network drops another of the same id
  // until the first is answered. What is wanted meanwhile is asked for when the answer comes.
  struct OutlineAsk {
    int32_t type;
    int32_t start;
  };
  std::optional<OutlineAsk> outlineAsk_;
  bool outlineWanted_ = false;
  struct ContentAsk {
    Ptr<proto::OutlineMail> outline;
    int32_t start;
  };
  std::optional<ContentAsk> contentAsk_;
  std::optional<ContentAsk> contentWanted_;
};

}  // namespace torvane::mail
