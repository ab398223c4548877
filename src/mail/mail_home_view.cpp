/*
 * Runs the mailbox screen: tabs, a paged list of mail outlines, and a pane with the content of the
 * selected one. Replies fill mailDict, which owns the rows, while sortedMailList and selectedMail
 * only point into it and must be renewed or cleared whenever entries are erased. Selecting a row
 * fetches its content, and the mail's type decides which pane shows it. Outlines and contents each
 * have at most one request under way, with a later wish remembered until the reply. Deleted and
 * marked rows shrink first and leave the map when that tween completes.
 */
#include "mail/mail_home_view.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "config/tables/constants.h"
#include "config/tables/mail.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/local_cache.h"
#include "mail/param_keys.h"
#include "net/network_manager.h"
#include "proto/login.h"
#include "rules/chat_common.h"
#include "rules/mail_common.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/extend_fun.h"
#include "ui/get_thing.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::mail {
namespace {

using MailType = proto::OutlineMail::MailType;

// The cap on groups held by one tab. It is tested before a page is asked for and again for each
// outline added, so a page that crosses it is taken only in part.
constexpr size_t kMostGroups = 1000;
constexpr int kSelectedTabFont = 24;
constexpr int kOtherTabFont = 22;
constexpr float kRemovalSeconds = 0.5f;
constexpr float kRemovedHeight = 0.001f;
// How far below the first visible row the removed mail's old place may lie and still decide the
// next selection.
constexpr int kNearRows = 5;
constexpr float kMoreArrowStart = 10;
constexpr int kSenderPixels = 150;
constexpr int kSenderFont = 18;

const char* TabPage(int32_t type) {
  switch (type) {
    case 1:
      return "Report";
    case 2:
      return "Mail";
    case 3:
      return "Mark";
    default:
      return "System";
  }
}

// The inverse of TabPage for the four pages. An unknown name gives nothing instead of 0, so
// TabChanged ignores it, whereas TabPage turns an unknown number into System.
std::optional<int32_t> TabType(const std::string& page) {
  if (page == "System") return 0;
  if (page == "Report") return 1;
  if (page == "Mail") return 2;
  if (page == "Mark") return 3;
  return std::nullopt;
}

std::string FromInfo(const CustomOutlLineMail& mail) {
  const proto::OutlineMail& outline = *mail.outline;
  const auto& ids = Config::ReportIds();
  const std::string& kind = outline.mailTypeId;
  // The place or name is escaped because it ends up in text that reads markup: square brackets in
  // it must show as typed and not act as tags.
  const std::string from = toolkit::EscapeMarkup(outline.fromWhere);
  if (MailCommon::IsSystemMail(kind)) return LocaleText(LocaleKey::Mail_systemInfo);
  if (kind == ids.CollectReportId) return LocaleText(LocaleKey::Mail_collectInfo, from);
  if (kind == ids.BeScoutReportId || kind == ids.OccupyBeScoutReportId) {
    return LocaleText(LocaleKey::Mail_bescoutedInfo, from);
  }
  if (kind == ids.TransportReportId || kind == ids.BeTransportReportId) {
    return LocaleText(LocaleKey::Mail_transportInfo, from);
  }
  if (MailCommon::IsPersonMail(kind)) {
    // The name is cut before it is escaped. The other way round, the width would be measured with
    // the escape characters in it, and the cut could fall inside one of them.
    return toolkit::EscapeMarkup(
        GameUtils::CutoutTitleLength(outline.fromWhere, kSenderFont, kSenderPixels, true));
  }
  if (MailCommon::IsScoutReport(kind)) return from;
  if (MailCommon::IsBattleReport(kind) || kind == ids.HuntReportId) {
    // The origin is filled in once a hunt report's content has been opened; until then the row
    // falls back on what the outline says.
    return toolkit::EscapeMarkup(mail.origin.empty() ? MailCommon::ShownOrigin(outline.fromWhere)
                                                     : mail.origin);
  }
  return "";
}

}  // namespace

// A row.

void UIMailItem::InitData(CustomOutlLineMail& mail, bool inOperation) {
  // The row keeps a plain pointer to an entry of mailDict. Rows are reused for other mails, so
  // every state is set again here, and the check box handler looks up the pointer when tapped
  // instead of capturing one mail.
  customOutline = &mail;
  const auto& outline = *mail.outline;
  SetSelected(mail.selected);
  checkButton.SetSelected(mail.operationSelected);
  checkState.Select(inOperation ? "check" : "notCheck");
  mailTypeIcon.InitWithMailTypeId(outline.mailTypeId);
  mailTitleTxt.SetText(MailCommon::MailTitle(outline));
  fromInfoTxt.SetText(FromInfo(mail));
  const bool bright = outline.unRead > 0 || mail.selected;
  fromInfoTxt.SetColor(bright ? "#a28e79" : "#7d7c7c");
  timeTxt.SetColor(bright ? "#a28e79" : "#7d7c7c");
  // The number appears from two unread on: 5 is passed as 5, while 1 is passed as 0 and shows only
  // through the unread state.
  Badge(mailIcon, outline.unRead > 1 ? outline.unRead : 0);
  timeTxt.SetText(GameUtils::FormatPastTime(outline.time));
  readState.Select(outline.unRead < 1 ? "read" : "unread");
  attachmentState.Select(outline.hasUnGetAward ? "yes" : "no");
  checkButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps a tap on the check box from reaching the row as well, where it would select the mail
    // and fetch its content.
    event.StopPropagation();
    if (customOutline) customOutline->operationSelected = checkButton.IsSelected();
  });
}

// The view.

void MailHomeView::BeforeData() {
  for (auto* tab : {&UI->systemButton, &UI->reportButton, &UI->mailButton, &UI->markButton}) {
    MusicUtils::SetButtonSound(*tab, "click_tab");
  }
  curMailType = static_cast<int32_t>(Inst<LocalCache>().MailTab);
  // The remembered tab is set without a notice, so TabChanged does not run for it; the fonts and
  // the first request, which otherwise follow from there, are therefore handled here.
  UI->tabState.Select(TabPage(curMailType), toolkit::Notify::No);
  SetTabFonts();
  UI->checkState.Select("notCheck");
  UI->emptyState.Select("init");
  UI->mailType.Select("empty");
  UI->moreArrow.SetVisible(false);
  // A virtual list makes rows only for what is in view and reuses them while scrolling. Ticks,
  // selection and removal marks must therefore live in the mail entries, not in the rows.
  UI->mailList.SetVirtual();
  UI->mailList.SetRenderer<UIMailItem>(this, &MailHomeView::RenderRow);
  GetOutLineMailFromServer(curMailType, true);
  // Group 0 with no mail redraws the dots from the cache and adds no line to a conversation.
  RedDot4Tab(0, nullptr);
  ExtendFun::SuitTitle(UI->selectAllButton);
}

void MailHomeView::Handle() {
  RegisterOpenFull(UI->writeMailButton, ViewId::WriteMailView, {{kName, std::string()}});
  UI->mailList.GetScrollPane().onScroll.Set(this, &MailHomeView::PagingCheck);
  UI->tabState.onChanged.Set(this, &MailHomeView::TabChanged);
  UI->mailContent.onFromName.Set(this, &MailHomeView::SetFromName);
  UI->mailList.OnClickItem<UIMailItem>(this, [this](int, UIMailItem& row) {
    // A tap on the mail already open does nothing; otherwise it would report the conversation as
    // left and fetch it again.
    if (row.customOutline && row.customOutline != selectedMail) Select(*row.customOutline);
  });
  UI->managerButton.onClick.Set(this, &MailHomeView::Manage);
  UI->selectAllButton.onClick.Set(this, &MailHomeView::SelectAll);
  UI->deleteButton.onClick.Set(this, &MailHomeView::DeleteSelected);
  UI->deleteAllButton.onClick.Set(this, &MailHomeView::DeleteChecked);
  UI->readAllButton.onClick.Set(this, &MailHomeView::ReadAll);
  UI->markLittleButton.onClick.Set(this, &MailHomeView::Favour);
  UI->shareButton.onClick.Set(this, &MailHomeView::Share);
}

void MailHomeView::OnClose() {
  ReadLeftConversation();
  // Stops a removal in progress, whose steps and completion work on the list of this view.
  // StartAfresh completes it instead, because there the view lives on.
  if (tweener) tweener->Kill();
}

void MailHomeView::SetTabFonts() {
  const std::pair<UITabTitle_mail*, const char*> tabs[] = {{&UI->systemButton, "System"},
                                                           {&UI->reportButton, "Report"},
                                                           {&UI->mailButton, "Mail"},
                                                           {&UI->markButton, "Mark"}};
  for (const auto& [tab, page] : tabs) {
    if (const auto title = tab->TitleField()) {
      title->SetFontSize(UI->tabState.Is(page) ? kSelectedTabFont : kOtherTabFont);
    }
  }
}

// Paging the outlines.

void MailHomeView::GetOutLineMailFromServer(int32_t type, bool scrollToTop) {
  // A total of -1 means that no count has come yet, so the first request always passes this test.
  // With a total of 45, a startIndex of 40 still asks and 45 ends the paging.
  if (totalNumber != -1 && startIndex >= totalNumber) return;
  // A full tab takes no more groups, so it asks for none.
  if (mailDict.size() >= kMostGroups) return;
  if (outlineAsk_) {
    // Only the wish is noted, not its tab or place. When the pending reply arrives, the state of
    // that moment decides what is asked next.
    outlineWanted_ = true;
    return;
  }
  outlineAsk_ = OutlineAsk{type, startIndex};
  HandleProcessAnyCode<proto::GetOutlineMailResp>(
      MsgId::ID_GET_OUTLINE_MAIL,
      proto::GetOutlineMailReq{.type = static_cast<proto::GetOutlineMailReq::MailType>(type),
                               .startIndex = startIndex},
      [this, scrollToTop](const proto::GetOutlineMailResp& reply) {
        if (!outlineAsk_) return;
        // The pending request is copied and cleared before anything else. Were it still set, the
        // repeated request below would take itself for a second one and only note a wish, and a
        // failed reply would block paging for good.
        const OutlineAsk ask = *outlineAsk_;
        const bool wanted = std::exchange(outlineWanted_, false);
        outlineAsk_.reset();
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        // A reply for a tab that the player has left, or for a page since removed, fills
        // nothing: the tab shown is asked again.
        if (ask.type != curMailType || ask.start != startIndex) {
          // A removal lowers startIndex while a page is on its way: asked at 20, with 3 rows then
          // removed, the reply meets 17. The later groups have moved up by 3, so the page is asked
          // again from 17.
          return GetOutLineMailFromServer(curMailType, true);
        }
        for (const auto& outline : reply.outlineMails) {
          if (!outline || mailDict.size() >= kMostGroups || mailDict.contains(outline->groupId)) {
            continue;
          }
          mailDict.emplace(outline->groupId, CustomOutlLineMail{.outline = MakePtr(*outline)});
        }
        // A negative total is no count: the tab holds no more than it shows.
        totalNumber = std::max(0, reply.totalNumber);
        // The next page starts at the number of groups held, not received. With 20 held, a reply
        // of 20 that repeats 2 of them gives 38, so duplicates do not push the start too far.
        startIndex = static_cast<int32_t>(mailDict.size());
        InitListData(scrollToTop);
        if (wanted) PagingCheck();
      });
}

void MailHomeView::PagingCheck() {
  const int first = UI->mailList.GetFirstChildInView();
  const int count = UI->mailList.NumItems();
  // Asks ahead of the end: with FindMailPageNumber at 20 and 40 rows, the next page is wanted from
  // first row 31 on. In a list shorter than half a page every scroll gets here, and the request's
  // own tests stop it once all is loaded.
  if (first > count - Config::Constants().FindMailPageNumber / 2 || first < 0) {
    GetOutLineMailFromServer(curMailType, false);
  }
}

void MailHomeView::InitListData(bool scrollToTop) {
  sortedMailList.clear();
  // These pointers stay good only as long as the map leaves its entries in place. selectedMail
  // relies on that too, since it is kept while later pages are inserted.
  for (auto& [id, mail] : mailDict) sortedMailList.push_back(&mail);
  std::ranges::stable_sort(sortedMailList, [](const auto* a, const auto* b) {
    if (a->outline->time != b->outline->time) return a->outline->time > b->outline->time;
    // Equal times are settled by the group id, so the order comes out the same at each rebuild and
    // rows do not swap places when a page is added.
    return a->outline->groupId > b->outline->groupId;
  });
  if (sortedMailList.empty()) {
    UI->emptyState.Select("empty");
    UI->mailList.SetNumItems(0);
    return;
  }
  UI->emptyState.Select("notEmpty");
  // The selection is made before the rows are counted out, so the first drawing already shows the
  // highlighted one.
  SelectDefault();
  UI->mailList.SetNumItems(sortedMailList.size());
  if (scrollToTop) UI->mailList.GetScrollPane().ScrollToStart();
}

void MailHomeView::RenderRow(int index, UIMailItem& row) {
  if (index >= static_cast<int>(sortedMailList.size())) return;
  auto& mail = *sortedMailList[index];
  // The place is remembered so that, when this mail is removed, TweenEffectComplete can select
  // whatever has moved into it.
  mail.index = index;
  row.InitData(mail, InOperation);
  row.SetVisible(!mail.markDelete);
  // Measures from the row's initial height, not its present one, since a reused row may still be
  // shrunken. At 100 high and an effect value of 0.5 the hidden row takes up 50, and the rows
  // below slide up.
  const float height = row.InitSize().y;
  row.SetHeight(mail.markDelete ? height * deleteEffectValue : height);
}

void MailHomeView::SelectDefault() {
  // An existing selection is kept, so loading another page does not change the mail that is open.
  if (selectedMail || sortedMailList.empty()) return;
  for (auto* mail : sortedMailList) mail->selected = false;
  selectedMail = sortedMailList.front();
  selectedMail->SetSelected(true);
  UI->mailType.Select("empty");
  FetchContentFromServer(selectedMail->outline, 0);
}

void MailHomeView::ReadLeftConversation() {
  // A conversation is reported read when it is left, not when it is opened. Callers must do this
  // while selectedMail still points to the old mail, before it is changed or its entry is erased.
  if (selectedMail && MailCommon::IsPersonMail(selectedMail->outline->mailTypeId)) {
    SendCommand(CommandType::READ_MAIL_AND_GET_REWARD,
                {{kGroupIds, {selectedMail->outline->groupId}}});
  }
}

void MailHomeView::Select(CustomOutlLineMail& mail) {
  ReadLeftConversation();
  selectedMail = &mail;
  for (auto* each : sortedMailList) each->selected = false;
  mail.SetSelected(true);
  UI->mailList.Refresh();
  FetchContentFromServer(mail.outline, 0);
}

// The content.

void MailHomeView::FetchContentFromServer(const Ptr<proto::OutlineMail>& outline, int32_t start) {
  UI->moreArrow.SetVisible(false);
  if (contentAsk_) {
    // Only the latest wish is kept. If A is being fetched and the player taps B and then C, C
    // replaces B; A's reply is not shown, and C is fetched next.
    contentWanted_ = ContentAsk{outline, start};
    return;
  }
  contentAsk_ = ContentAsk{outline, start};
  HandleProcessAnyCode<proto::GetMailContentResp>(
      MsgId::ID_GET_MAIL_CONTENT,
      proto::GetMailContentReq{.groupId = outline->groupId, .startIndex = start},
      [this](const proto::GetMailContentResp& reply) {
        if (!contentAsk_) return;
        const ContentAsk asked = *contentAsk_;
        contentAsk_.reset();
        const auto wanted = std::exchange(contentWanted_, std::nullopt);
        if (reply.code != RetCode::SUCCESS) {
          ReportNetError(reply.code);
        } else if (!wanted && selectedMail && asked.outline == selectedMail->outline) {
          ShowContent(reply, asked.outline, asked.start == 0);
          // Set only once the content is on screen, because RedDot4Tab compares a pushed line's
          // group with it. The list is redrawn as well, since a hunt report's content may have
          // just supplied the origin shown in its row.
          selectGroupId = asked.outline->groupId;
          UI->mailList.Refresh();
        }
        // A late group never fills the pane, or Delete would remove a mail that is not shown.
        if (wanted) FetchContentFromServer(wanted->outline, wanted->start);
      });
}

void MailHomeView::ShowContent(const proto::GetMailContentResp& reply,
                               const Ptr<proto::OutlineMail>& outline, bool firstPage) {
  const auto& ids = Config::ReportIds();
  const auto& person = Config::PersonMailIds();
  const std::string& kind = outline->mailTypeId;
  // Set for the panes that scroll as a whole and get the arrow that hints at more below. The
  // merged reports and the conversations leave it null, so the arrow stays hidden as the fetch
  // left it.
  toolkit::Component* arrowed = nullptr;
  if (MailCommon::IsSystemMail(kind)) {
    UI->mailType.Select("system");
    UI->systemContent.InitData(reply, *outline);
    arrowed = &UI->systemContent;
  } else if (kind == ids.CollectReportId) {
    UI->mailType.Select("collect");
    UI->mergeContent.InitData(reply, outline, firstPage);
  } else if (MailCommon::IsScoutReport(kind)) {
    UI->mailType.Select("scout");
    ScoutContent().InitData(reply, *outline);
    arrowed = &ScoutContent();
  } else if (kind == ids.BeScoutReportId || kind == ids.OccupyBeScoutReportId) {
    UI->mailType.Select("beScout");
    UI->mergeContent.InitData(reply, outline, firstPage);
  } else if (kind == ids.HuntReportId) {
    UI->mailType.Select("hunt");
    // The place of a hunt comes with the content, not with the outline. It is stored in the entry
    // so that both the row and the header can show it from now on.
    const auto listed = mailDict.find(outline->groupId);
    if (listed != mailDict.end() && !reply.huntReport.empty() && reply.huntReport.front()) {
      listed->second.origin = MailCommon::HuntPlace(*reply.huntReport.front(), outline->fromWhere);
    }
    HuntContent().InitData(reply, *outline);
    arrowed = &HuntContent();
  } else if (MailCommon::IsBattleReport(kind)) {
    UI->mailType.Select("battle");
    BattleContent().InitData(reply, *outline);
    arrowed = &BattleContent();
  } else if (kind == ids.TransportReportId || kind == ids.BeTransportReportId) {
    UI->mailType.Select("transport");
    UI->mergeContent.InitData(reply, outline, firstPage);
  } else if (kind == person.UnionMailId) {
    UI->mailType.Select("union");
    UI->mailContent.InitData(reply, outline->groupId);
  } else if (kind == person.UserMailId) {
    UI->mailType.Select("person");
    UI->mailContent.InitData(reply, outline->groupId);
  } else {
    UI->mailType.Select("empty");
  }
  if (arrowed) WatchMoreArrow(arrowed);
  // Comes last because the header reads the page just selected in mailType and the origin just
  // stored.
  ContentHeader(*outline);
}

namespace {

// Builds a pane in its slot on first use and returns the same one afterwards. The reference to the
// pointer writes the result back into the member, which stays null until a mail of that type has
// been shown.
template <class T>
T& MadeIn(T*& made, toolkit::Component& slot, std::string name) {
  if (!made) {
    made = &slot.Add<T>();
    made->SetName(std::move(name));
  }
  return *made;
}

}  // namespace

UIBattleReportContent& MailHomeView::BattleContent() {
  return MadeIn(battleContent_, UI->battleSlot, "battleContent");
}

UIScoutContent& MailHomeView::ScoutContent() {
  return MadeIn(scoutContent_, UI->scoutSlot, "scoutContent");
}

UIMonsterBattleContent& MailHomeView::HuntContent() {
  return MadeIn(huntContent_, UI->huntSlot, "huntContent");
}

void MailHomeView::WatchMoreArrow(toolkit::Component* content) {
  auto& pane = content->GetScrollPane();
  // Brings the layout up to date with the content just set; otherwise IsAtEnd could judge by the
  // size of the previous mail.
  content->EnsureBoundsCorrect();
  UI->moreArrow.SetVisible(pane.Position().y < kMoreArrowStart && !pane.IsAtEnd());
  pane.onScroll.Set(this, [this, &pane] { UI->moreArrow.SetVisible(!pane.IsAtEnd()); });
}

void MailHomeView::ContentHeader(const proto::OutlineMail& outline) {
  const std::string& page = UI->mailType.SelectedPage();
  const bool noMark = page == "person" || page == "union" || page == "transport" ||
                      page == "beScout" || page == "collect";
  UI->markButtonState.Select(noMark ? "hide" : "show");
  // The star is lit on the Mark tab and nowhere else, and Favour reads this state to refuse
  // marking a mail twice.
  if (!noMark) UI->isStarLight.Select(UI->tabState.Is("Mark"));
  UI->shareButton.SetVisible(MailCommon::ReportCanShare(outline.mailTypeId));
  UI->mailTime.SetText(GameUtils::FormatDateTimeLocal(outline.time));
  UI->mailTitle.SetText(MailCommon::MailTitle(outline));
  // On the conversation pages these fields belong to SetFromName, which runs through onFromName.
  // The content was set before this header, so writing here could wipe a name already shown.
  if (page != "person" && page != "union") {
    const auto listed = mailDict.find(outline.groupId);
    UI->fromInfo.SetText(FromInfo(listed != mailDict.end()
                                      ? listed->second
                                      : CustomOutlLineMail{.outline = MakePtr(outline)}));
    UI->zdName.SetText("");
    UI->zdName.SetVisible(false);
  }
}

void MailHomeView::SetFromName(LocaleKey key, const std::string& name) {
  // Where IsZhongdong holds, the name and the words around it go into separate fields, so the
  // phrase is built with an empty name. Otherwise one field takes the whole phrase.
  if (IsZhongdong()) {
    UI->fromInfo.SetText(name);
    UI->zdName.SetText(LocaleText(key, ""));
  } else {
    UI->fromInfo.SetText(LocaleText(key, name));
    UI->zdName.SetText("");
  }
  UI->zdName.SetVisible(IsZhongdong());
}

// The tabs' dots.

void MailHomeView::RedDot4Tab(int64_t groupId, const Ptr<proto::PersonMail>& personMail) {
  const auto& counts = Inst<LocalCache>().UnreadMails;
  for (const auto& count : counts) {
    if (!count) continue;
    UITabTitle_mail* tab = nullptr;
    switch (static_cast<int>(count->type)) {
      case 0:
        tab = &UI->systemButton;
        break;
      case 1:
        tab = &UI->reportButton;
        break;
      case 2:
        tab = &UI->mailButton;
        break;
      default:
        continue;
    }
    tab->redState.Select(count->number > 0 ? "show" : "hide");
    // A count of 99 is written out and 100 becomes "99+".
    tab->redDot.SetText(count->number < 100 ? std::to_string(count->number) : "99+");
  }
  // The pushed line is added only if its conversation is the one on screen. For any other group
  // the dots alone change.
  if (personMail && !sortedMailList.empty() && curMailType == 2 && groupId == selectGroupId) {
    UI->mailContent.RefreshPersonMailListAfterGetMail(personMail);
  }
}

// Switching tabs.

void MailHomeView::TabChanged() {
  SetTabFonts();
  const auto type = TabType(UI->tabState.SelectedPage());
  // A notice for the tab already shown would otherwise throw away the loaded list and ask for it
  // again.
  if (!type || *type == curMailType) return;
  curMailType = *type;
  Inst<LocalCache>().MailTab = static_cast<MailType>(*type);
  StartAfresh();
}

// Other tabs need nothing here: switching to the conversations later starts that list afresh
// anyway.
void MailHomeView::RefreshAfterSend() {
  // The letter sent heads its conversation's list, as the server now lists it.
  if (curMailType == static_cast<int32_t>(MailType::TYPE_PERSON)) StartAfresh();
}

void MailHomeView::StartAfresh() {
  // A removal still running ends first, so that it finds the rows that it removes.
  if (tweener) tweener->Complete();
  InOperation = false;
  InOperation_ALL_SELECT = false;
  UI->selectAllButton.SetText(LocaleText(LocaleKey::Mail_selectAll));
  UI->emptyState.Select("init");
  UI->checkState.Select("notCheck");
  // Must come before the lines below: it reads the selected mail, whose entry goes with mailDict.
  // The pointers are dropped first and the map is emptied after them.
  ReadLeftConversation();
  selectedMail = nullptr;
  sortedMailList.clear();
  mailDict.clear();
  UI->mailList.GetScrollPane().ScrollToStart();
  UI->mailList.SetNumItems(0);
  UI->mailType.Select("empty");
  startIndex = 0;
  // Both numbers go back together. With an old total kept, a tab that had none would end the next
  // request before it was sent. If a request is still pending, this one only leaves a wish behind.
  totalNumber = -1;
  GetOutLineMailFromServer(curMailType, false);
}

// The list's buttons.

void MailHomeView::Manage() {
  if (UI->checkState.Is("check")) {
    UI->checkState.Select("notCheck");
    // Leaving the check mode drops the ticks, so that none hidden from the player is still there
    // when the mode is opened again.
    for (auto* mail : sortedMailList) mail->operationSelected = false;
    InOperation = false;
    InOperation_ALL_SELECT = false;
    UI->selectAllButton.SetText(LocaleText(LocaleKey::Mail_selectAll));
  } else {
    UI->checkState.Select("check");
    InOperation = true;
  }
  UI->mailList.Refresh();
}

void MailHomeView::SelectAll() {
  InOperation_ALL_SELECT = !InOperation_ALL_SELECT;
  UI->selectAllButton.SetText(
      LocaleText(InOperation_ALL_SELECT ? LocaleKey::Mail_unselectAll : LocaleKey::Mail_selectAll));
  // Ticks the rows loaded so far; those that a later page brings are not touched by it.
  for (auto* mail : sortedMailList) mail->operationSelected = InOperation_ALL_SELECT;
  UI->mailList.Refresh();
}

void MailHomeView::DeleteSelected() {
  // The value differs from 1 only while a removal runs, when the selected mail may be about to
  // vanish. The exact comparison works because the completion sets it back to 1 itself.
  if (deleteEffectValue != 1 || !selectedMail) return;
  if (selectedMail->outline->hasUnGetAward)
    return Tips(MessageKey::Mail_getReward, TIPSICON::ALERT);
  SendCommand(CommandType::DELETE_MAIL,
              {{kGroupIds, {selectedMail->outline->groupId}},
               {kMailBox, static_cast<int32_t>(selectedMail->outline->type)}});
}

void MailHomeView::DeleteChecked() {
  int checked = 0;
  std::vector<int64_t> ids;
  for (const auto* mail : sortedMailList) {
    if (!mail->operationSelected) continue;
    ++checked;
    // Mails with an unclaimed attachment are counted but held back. Of 3 ticked with 1 such mail,
    // 2 go to the confirmation; if all 3 are held back the tip is about the reward, and with none
    // ticked it is about choosing.
    if (!mail->outline->hasUnGetAward) ids.push_back(mail->outline->groupId);
  }
  if (checked > 0 && !ids.empty()) {
    // The ids and the tab are fixed when the question opens, so the answer deletes what was ticked
    // then, whatever the list holds by that time.
    const int32_t type = curMailType;
    Confirm(MessageKey::Mail_deleteAll, {this, [ids, type] {
                                           SendCommand(CommandType::DELETE_MAIL,
                                                       {{kGroupIds, ids}, {kMailBox, type}});
                                         }});
    return;
  }
  Tips(checked > 0 ? MessageKey::Mail_getReward : MessageKey::Mail_chooseMail, TIPSICON::ALERT);
}

void MailHomeView::ReadAll() {
  if (UI->mailList.NumItems() == 0) return;
  std::vector<int64_t> ids;
  for (const auto* mail : sortedMailList) {
    if (mail->outline->unRead >= 1 || mail->outline->hasUnGetAward) {
      ids.push_back(mail->outline->groupId);
    }
  }
  SendCommand(CommandType::READ_MAIL_AND_GET_REWARD, {{kGroupIds, ids}});
}

void MailHomeView::Favour() {
  if (deleteEffectValue != 1 || !selectedMail) return;
  if (UI->isStarLight.Is("true")) {
    return PlainTips(LocaleText(LocaleKey::Mail_CanNotCancelMark), TIPSICON::ALERT);
  }
  SendCommand(CommandType::FAVOR_MAIL, {{kFavorId, selectedMail->outline->groupId}});
}

void MailHomeView::Share() {
  if (!selectedMail) return;
  const auto& outline = *selectedMail->outline;
  // The scout and battle panes exist only after their first use, so the location is null when the
  // one needed has not been made.
  OpenWindow(ViewId::CommonShareView,
             {{kShareType, proto::ChatType::REPORT},
              {kMailTypeId, outline.mailTypeId},
              {kGroupId, outline.groupId},
              {ChatCommon::kLocationMessage,
               MailCommon::IsScoutReport(outline.mailTypeId)
                   ? (scoutContent_ ? scoutContent_->Location() : nullptr)
                   : (battleContent_ ? battleContent_->Location() : nullptr)}});
}

// After the controller's replies.

void MailHomeView::RefreshAfterReadAll(const std::vector<int64_t>& groupIds,
                                       const std::vector<Ptr<proto::ThingInfo>>& things) {
  for (const int64_t id : groupIds) {
    const auto found = mailDict.find(id);
    // The reply may come after the tab was changed or rows were removed, so groups no longer held
    // are passed over.
    if (found == mailDict.end()) continue;
    found->second.outline->unRead = 0;
    found->second.outline->hasUnGetAward = false;
  }
  // The mail on screen shows its attachment claimed only when the reply names it.
  const bool shownRead =
      selectedMail && std::ranges::find(groupIds, selectedMail->outline->groupId) != groupIds.end();
  if (shownRead) {
    UI->systemContent.AwardState.Select("BeClaimed");
    UI->systemContent.claimBUtton.SetVisible(false);
  }
  UI->mailList.Refresh();
  if (things.empty()) return;
  auto& getThing = GetThing::Inst();
  // For the mail on screen the rewards fly out of its own cells: each start is the icon's centre,
  // (40, 40) within an 80 by 80 icon, turned into screen coordinates. Several groups, or one that
  // is not selected, are shown by the ids in the reply. A single group with nothing selected shows
  // none.
  if (groupIds.size() == 1 && selectedMail && groupIds.front() == selectedMail->outline->groupId) {
    std::vector<std::string> ids;
    std::vector<Vector2> from;
    Vector2 size{0};
    for (auto* cell : UI->systemContent.rewardList.Rows<UISysRewardItem>()) {
      ids.push_back(cell->thingId);
      auto& icon = cell->rewardIcon;
      from.push_back(icon.LocalToGlobal(icon.Size() / 2.f));
      size = icon.Size();
    }
    getThing.GetRewards(ids, from, size.x, size.y);
  } else if (groupIds.size() >= 2 || (groupIds.size() == 1 && selectedMail)) {
    std::vector<std::string> ids;
    for (const auto& thing : things) ids.push_back(thing->tid);
    getThing.GetRewards(ids);
  }
}

void MailHomeView::RefreshAfterMark(int64_t groupId) {
  Tips(MessageKey::Mail_markSuccess, TIPSICON::ALERT);
  if (const auto found = mailDict.find(groupId); found != mailDict.end()) {
    // A marked mail leaves this list just as a deleted one does, through the same shrinking and
    // erasing. RenderRow shrinks only flagged rows, so the flag must be set before the tween
    // starts.
    found->second.markDelete = true;
  }
  TweenEffect({groupId});
}

void MailHomeView::RefreshAfterDelete(const std::vector<int64_t>& groupIds) {
  for (const int64_t id : groupIds) {
    if (const auto found = mailDict.find(id); found != mailDict.end())
      found->second.markDelete = true;
  }
  TweenEffect(groupIds);
  InOperation_ALL_SELECT = false;
  UI->selectAllButton.SetText(LocaleText(LocaleKey::Mail_selectAll));
}

void MailHomeView::TweenEffect(const std::vector<int64_t>& groupIds) {
  // Both removals would share the one deleteEffectValue, so the earlier one is finished first.
  // That also erases its groups, which keeps them from being counted again below.
  if (tweener) tweener->Complete();
  // Only the groups held leave the count: the reply may name others, or one twice.
  std::vector<int64_t> held;
  for (const int64_t id : groupIds) {
    if (mailDict.contains(id) && std::ranges::find(held, id) == held.end()) held.push_back(id);
  }
  const auto removed = static_cast<int32_t>(held.size());
  // Start and total fall together and at once, not when the rows are erased: 20 of 45 less 3
  // becomes 17 of 42. A page already on its way can then tell that its start is out of date.
  startIndex -= removed;
  totalNumber -= removed;
  tweener = &engine::TweenTo(1.f, kRemovedHeight, kRemovalSeconds,
                             {this,
                              [this](float value) {
                                deleteEffectValue = value;
                                UI->mailList.Refresh();
                              }})
                 .SetEase(engine::Ease::OutCubic)
                 .OnComplete({this, [this, groupIds] { TweenEffectComplete(groupIds); }});
}

void MailHomeView::TweenEffectComplete(std::vector<int64_t> groupIds) {
  deleteEffectValue = 1;
  // Read before the erasing, because the index lives in the entry that may be about to go.
  const int last = selectedMail ? selectedMail->index : 0;
  bool selectedGone = false;
  for (const int64_t id : groupIds) {
    const auto found = mailDict.find(id);
    if (found == mailDict.end()) continue;
    if (&found->second == selectedMail) selectedGone = true;
    mailDict.erase(found);
  }
  if (selectedGone) selectedMail = nullptr;
  auto& pane = UI->mailList.GetScrollPane();
  const auto position = pane.Position();
  if (!mailDict.empty()) {
    // The new selection is chosen below, not by the default.
    // The old sorted list may still point at the rows just erased: nothing is read from it.
    const bool hadSelection = selectedMail != nullptr;
    auto* keep = selectedMail;
    sortedMailList.clear();
    for (auto& [id, mail] : mailDict) sortedMailList.push_back(&mail);
    std::ranges::stable_sort(sortedMailList, [](const auto* a, const auto* b) {
      if (a->outline->time != b->outline->time) return a->outline->time > b->outline->time;
      return a->outline->groupId > b->outline->groupId;
    });
    if (keep && !mailDict.contains(keep->outline->groupId)) selectedMail = nullptr;
    UI->emptyState.Select("notEmpty");
    UI->mailList.SetNumItems(sortedMailList.size());
    // Puts the list back where the player had scrolled to, after the number of rows has changed.
    pane.SetPosition(position);
    // Only a removed open mail passes the selection on: picking the row at its old place while
    // it is still listed would open another mail that the player never tapped.
    if (!hadSelection) {
      // With first 4 and 10 rows left, an old place of 6 picks row 6, the mail that moved up into
      // it, while 12 is too far down and picks 4. With first 6 and an old place of 10, just past
      // the end, the last row 9 is picked.
      const int first = std::max(0, UI->mailList.GetFirstChildInView());
      const int rows = static_cast<int>(sortedMailList.size());
      int pick = first;
      if (last < first || last > first + kNearRows) {
        pick = first;
      } else if (last < rows) {
        pick = last;
      } else if (last == rows && last > 0) {
        pick = rows - 1;
      }
      pick = std::clamp(pick, 0, rows - 1);
      UI->mailList.SetSelectedIndex(pick);
      // selectedMail is null by now, so Select reports no conversation as left and only opens the
      // new mail.
      Select(*sortedMailList[pick]);
    }
  } else {
    sortedMailList.clear();
    selectedMail = nullptr;
    UI->mailList.SetNumItems(0);
    UI->mailType.Select("empty");
    // With nothing more on the server the empty state is shown. Otherwise the request below brings
    // the next page, and its reply selects a mail by default.
    if (totalNumber != -1 && startIndex >= totalNumber) InitListData(false);
  }
  // Fills the list up again when a removal leaves less than a page, since too few rows may give
  // the player nothing to scroll. With a page of 20, 17 left of 42 asks from 17.
  if (static_cast<int>(mailDict.size()) < Config::Constants().FindMailPageNumber &&
      (totalNumber == -1 || startIndex < totalNumber)) {
    GetOutLineMailFromServer(curMailType, mailDict.empty());
  }
}

}  // namespace torvane::mail
