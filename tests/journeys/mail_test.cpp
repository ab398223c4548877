#include <algorithm>
#include <cctype>

#include "base/format.h"
#include "chat/chat_view.h"
#include "config/tables/mail.h"
#include "config/tables/world.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/sound.h"
#include "mail/battle_report.h"
#include "mail/mail_home_view.h"
#include "proto/battle.h"
#include "proto/chat.h"
#include "proto/login.h"
#include "proto/mail.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"
#include "tests/support/game/game.h"
#include "tests/support/game/pictures.h"
#include "toolkit/text.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/scene_names.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/hud_items.h"
#include "war/war_scene_logic.h"
#include "world/views/combat_report.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Mail : test::GameTest, testing::WithParamInterface<const char*> {
  Mail() : GameTest({.language = GetParam()}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }

  void OpenMail() {
    game.Tap("mailBtn");
    game.Wait(1);
    ASSERT_TRUE(game.IsOpen(ViewId::MailHomeView));
  }

  // The tab's groups that the mailbox holds, by title.
  static int Groups() {
    const auto view = GetOpenedView<mail::MailHomeView>();
    return view ? static_cast<int>(view->Groups().size()) : -1;
  }
};

// Deleting checked reports other than the one open leaves that one open.
TEST_P(Mail, DeletingOtherCheckedReportsKeepsTheOpenOne) {
  OpenMail();
  game.Tap("reportButton");
  game.Wait(1);
  game.Tap("mailList/2");
  game.Wait(1);
  const auto open = [] {
    for (const auto* mail : GetOpenedView<mail::MailHomeView>()->Groups()) {
      if (mail->selected) return mail->outline->groupId;
    }
    return int64_t{0};
  };
  const int64_t shown = open();
  ASSERT_NE(shown, 0);
  const int before = Groups();
  game.Tap("managerButton");
  game.Tap("mailList/0/checkButton");
  game.Tap("mailList/1/checkButton");
  game.Tap("deleteAllButton");
  game.Tap("yesBtn");
  game.Wait(1.5f);
  EXPECT_EQ(Groups(), before - 2);
  EXPECT_EQ(open(), shown);
}

TEST_P(Mail, ASystemMailsAttachmentIsClaimedAndTheMailDeleted) {
  OpenMail();
  const auto food = Data::City()->food;
  const int before = Groups();
  ASSERT_GE(before, 2);
  if (English()) game.See("Welcome to the kingdom");
  // Mail that still holds its attachment is kept.
  game.Tap("deleteButton");
  game.Wait(0.5f);
  EXPECT_TRUE(game.server->Received<proto::DeleteMailReq>(MsgId::ID_DELETE_MAIL).empty());

  game.Tap("claimBUtton");
  game.Wait(1);
  EXPECT_EQ(Data::City()->food, food + 5000);
  EXPECT_FALSE(game.Has("claimBUtton"));

  game.Tap("deleteButton");
  game.Wait(1.5f);
  EXPECT_EQ(game.server->Received<proto::DeleteMailReq>(MsgId::ID_DELETE_MAIL).size(), 1u);
  EXPECT_EQ(Groups(), before - 1);
  // The mail that moved into its place is the one shown now.
  if (English()) game.See("From the kingdom's heralds");
}

// Every notice that a new lord finds reads in his language, the words of a link included.
TEST_P(Mail, EveryNoticeReadsInThePlayersLanguage) {
  OpenMail();
  const int notices = Groups();
  ASSERT_GE(notices, 2);
  for (int row = 0; row < notices; ++row) {
    game.Tap(Format("mailList/{0}", row));
    game.Wait(1);
    const std::string shown = game.Find<toolkit::RichText>("ContentTxt").GetText();
    ASSERT_FALSE(shown.empty()) << row;
    // The lord's own name stands in it as he wrote it.
    std::string words = toolkit::StripMarkup(shown);
    if (const auto name = words.find(Data::User()->name); name != std::string::npos) {
      words.erase(name, Data::User()->name.size());
    }
    const bool latin = std::ranges::any_of(words, [](unsigned char c) { return std::isalpha(c); });
    EXPECT_EQ(latin, English()) << words;
  }
}

// The System tab's dot counts the notices not yet read: reading one lowers it, claiming one that
// is read leaves it, and reading them all hides it, on the tab and on the main screen's mail
// button.
TEST_P(Mail, TheSystemTabsDotCountsTheNoticesLeftUnread) {
  game.server->Edit([](sandbox::Player& player) {
    const auto& ids = player.Table<config::SystemMailIds>();
    for (const auto* kind : {&ids.FirstPurchaseId, &ids.ReachCumulativeChargeId}) {
      sandbox::FileSystemMail(player, *kind, "",
                              {MakePtr(proto::ThingInfo{.tid = "31000001", .number = 500})});
    }
  });
  game.Wait(0.5f);
  OpenMail();
  auto& tab = game.Find<mail::UITabTitle_mail>("systemButton");
  const auto unreadRows = [] {
    int unread = 0;
    for (const auto* group : GetOpenedView<mail::MailHomeView>()->Groups()) {
      unread += group->outline->unRead > 0 ? 1 : 0;
    }
    return unread;
  };
  // The newest notice opened with the mailbox and is read.
  const int left = unreadRows();
  ASSERT_GE(left, 2);
  EXPECT_EQ(tab.redDot.GetText(), std::to_string(left));
  game.Tap("claimBUtton");
  game.Wait(1);
  EXPECT_EQ(tab.redDot.GetText(), std::to_string(left)) << "it was read already";
  game.Tap("mailList/1");
  game.Wait(1);
  EXPECT_EQ(unreadRows(), left - 1);
  EXPECT_EQ(tab.redDot.GetText(), std::to_string(left - 1));
  game.Tap("readAllButton");
  game.Wait(1);
  EXPECT_TRUE(tab.redState.Is("hide"));
  game.Back();
  game.Wait(1);
  const auto& counts = Inst<LocalCache>().UnreadMails;
  const auto system = std::ranges::find_if(
      counts, [](const auto& count) { return count && static_cast<int>(count->type) == 0; });
  ASSERT_NE(system, counts.end());
  EXPECT_EQ((*system)->number, 0);
  EXPECT_EQ(game.Find<UIButtonMainMenu>("mailBtn").numberTip.GetText(),
            std::to_string(Inst<LocalCache>().TotalUnreadMails()));
}

TEST_P(Mail, ABattleReportIsSharedOpenedFromChatAndReplayed) {
  OpenMail();
  game.Tap("reportButton");
  game.Wait(1);
  // The battle's report, whatever a resident has filed above it.
  game.Seek("mailList", "replayButton");
  if (English()) game.See("Attack Report");
  // The place is named from the game's own table, in the player's language.
  EXPECT_EQ(game.Find<toolkit::Text>("PosNameTxt").GetText(), English() ? "Castle" : "قلعة");
  game.Tap("shareButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::CommonShareView));
  game.Tap("confirmButton");
  game.Wait(1);
  const auto& lines = Inst<LocalCache>().WorldChatDatas;
  const auto shared = std::ranges::find_if(
      lines, [](const auto& line) { return line->chatType == proto::ChatType::REPORT; });
  ASSERT_NE(shared, lines.end());
  ASSERT_TRUE((*shared)->report);

  game.Tap("closeButton");
  game.Wait(0.5f);
  game.Tap("chatCom/chatBg");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::ChatView));
  auto& list = game.Find<toolkit::List>("worldChatList");
  // The shared report's line ends in a link to it; it is found by that, since a resident may have
  // spoken since.
  int line = -1;
  for (int index = list.NumItems() - 1; index >= 0 && line < 0; --index) {
    const int child = list.ItemIndexToChildIndex(index);
    if (child < 0 || child >= list.NumChildren()) continue;
    const auto& row = list.GetChildAt(child).As<chat::UIChatItem>();
    if (toolkit::StripMarkup(row.messageItem.messageLabel.GetText())
            .ends_with(LocaleText(LocaleKey::Common_view))) {
      line = index;
    }
  }
  ASSERT_GE(line, 0) << "no line of the world chat links to the shared report";
  game.Tap(Format("worldChatList/{0}/messageLabel", line));
  game.Wait(1);
  ASSERT_TRUE(game.IsOpen(ViewId::ShareReportView));
  EXPECT_EQ(game.server->Received<proto::GetShareReportReq>(MsgId::ID_GET_SHARE_REPORT).size(), 1u);
  if (English()) game.See("Victory");

  game.Tap("replayButton");
  EXPECT_THAT(engine::Sound::History(), testing::Contains("Sound/button/start_march"))
      << "the replay sounds the march horn";
  game.WaitForScene(kWarScene);
  const auto asked =
      game.server->Received<proto::GetRoundBattleDataReq>(MsgId::ID_GET_ROUND_BATTLE_DATA);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.front().groupId, (*shared)->report->groupId);
  EXPECT_EQ(asked.front().reportUid, Data::User()->uid);
}

TEST_P(Mail, AResidentsLetterArrivesInTheOpenMailboxAndIsAnswered) {
  OpenMail();
  game.Tap("mailButton");
  game.Wait(1);
  const int before = Groups();
  game.server->Edit([](sandbox::Player& player) { player.ActNow("Brenna", "mail"); });
  game.Wait(0.5f);
  EXPECT_GT(Inst<LocalCache>().TotalUnreadMails(), 0);
  // A tab that is left and come back to lists the new letter.
  game.Tap("systemButton");
  game.Wait(1);
  game.Tap("mailButton");
  game.Wait(1);
  EXPECT_EQ(Groups(), before + 1);
  // The words are the resident's: no tag of theirs becomes a link or a colour.
  for (auto* row : game.Find<toolkit::List>("contentList").Rows<mail::UIMailContentMine>()) {
    const auto marked = toolkit::ParseMarkup(row->otherContentTxt.GetText());
    for (const auto& span : marked.spans) {
      EXPECT_FALSE(span.link);
      EXPECT_TRUE(span.color.empty());
    }
  }

  // A refused translation stops its spinner and may be asked for again.
  game.mayLogErrors = true;
  game.server->Refuse(MsgId::ID_TRANSLATE, RetCode::FAIL);
  game.Tap("contentList/0/translateButton");
  game.Wait(1);
  EXPECT_FALSE(game.Find<mail::UIMailContentMine>("contentList/0").turn.IsPlaying());
  game.mayLogErrors = false;
  game.Tap("contentList/0/translateButton");  // the translation is hidden again
  game.Wait(1.5f);                            // past the network's guard against a repeat
  // A line is translated, and turned back to the words as written.
  game.Tap("contentList/0/translateButton");
  game.Wait(1);
  const auto shown = [&] {
    return toolkit::StripMarkup(
        game.Find<toolkit::RichText>("contentList/0/otherContentTxt").GetText());
  };
  EXPECT_TRUE(shown().starts_with("(")) << shown();
  EXPECT_EQ(game.server->Received<proto::TranslateReq>(MsgId::ID_TRANSLATE).size(), 2u);
  game.Tap("contentList/0/translateButton");
  game.Wait(0.5f);
  EXPECT_FALSE(shown().starts_with("(")) << shown();

  // An emoji goes at once and leaves the words being typed.
  game.Fill("inputField", "Thank you, I will!");
  game.Tap("emojiButton");
  game.Wait(0.3f);
  game.Tap("emojiList1/4");
  game.Wait(1);
  EXPECT_EQ(game.Find<toolkit::Input>("inputField").GetText(), "Thank you, I will!");
  const auto replies = game.server->Received<proto::ReplyMailReq>(MsgId::ID_REPLY_MAIL);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies.front().content, "[:05]");
  game.Wait(1.5f);  // past the network's guard against a repeated request
  game.Tap("sendButton");
  game.Wait(1);
  EXPECT_EQ(game.Find<toolkit::Input>("inputField").GetText(), "");
  if (English()) game.See("Thank you, I will!");
}

// A letter that comes while the mailbox lies under the writing screen marks its tab all the same.
TEST_P(Mail, ALetterThatComesUnderAnotherScreenMarksTheMailboxsTab) {
  OpenMail();
  game.Tap("systemButton");
  game.Wait(1);
  auto& tab = game.Find<mail::UITabTitle_mail>("mailButton");
  const int unread = [] {
    for (const auto& count : Inst<LocalCache>().UnreadMails) {
      if (count && static_cast<int>(count->type) == 2) return count->number;
    }
    return 0;
  }();
  game.Tap("writeMailButton");
  ASSERT_TRUE(game.IsOpen(ViewId::WriteMailView));
  game.server->Edit([](sandbox::Player& player) { player.ActNow("Brenna", "mail"); });
  game.Wait(0.5f);
  game.Back();
  game.Wait(0.5f);
  ASSERT_TRUE(GetCurrentView<mail::MailHomeView>());
  EXPECT_TRUE(tab.redState.Is("show"));
  EXPECT_EQ(tab.redDot.GetText(), std::to_string(unread + 1));
}

TEST_P(Mail, ALetterSentFromTheMailboxJoinsItsLettersAtOnce) {
  OpenMail();
  game.Tap("mailButton");
  game.Wait(1);
  const int before = Groups();
  game.Tap("writeMailButton");
  ASSERT_TRUE(game.IsOpen(ViewId::WriteMailView));
  game.Fill("toTxt", "Brenna");
  game.Fill("titleTxt", "Iron for wood");
  game.Fill("contentTxt", "I can send 5,000 iron tonight.");
  game.Tap("sendButton");
  game.Wait(1);
  ASSERT_FALSE(game.IsOpen(ViewId::WriteMailView));
  EXPECT_EQ(Groups(), before + 1);
  game.See("Iron for wood");
}

// The letter's header names whom it went to; in Arabic the word "to" is read first, on the right.
TEST_P(Mail, ASentLettersHeaderReadsToItsLordInEitherDirection) {
  OpenMail();
  game.Tap("mailButton");
  game.Wait(1);
  game.Tap("writeMailButton");
  game.Fill("toTxt", "Brenna");
  game.Fill("titleTxt", "Iron for wood");
  game.Fill("contentTxt", "I can send 5,000 iron tonight.");
  game.Tap("sendButton");
  game.Wait(1);
  game.TapText("Iron for wood");
  game.Wait(1);
  auto& name = game.Find<toolkit::Text>("fromInfo");
  if (English()) {
    EXPECT_EQ(name.GetText(), "To: [IRN]Brenna");
    return;
  }
  EXPECT_EQ(name.GetText(), "[IRN]Brenna");
  auto& word = game.Find<toolkit::Text>("zdName");
  EXPECT_GT(word.LocalToGlobal({}).x, name.LocalToGlobal({}).x);
}

TEST_P(Mail, ALordInChatIsWrittenToFromTheirPicture) {
  game.server->Edit([](sandbox::Player& player) { player.ActNow("Brenna", "chat"); });
  game.Tap("chatCom/chatBg");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::ChatView));
  auto& list = game.Find<toolkit::List>("worldChatList");
  game.Tap(Format("worldChatList/{0}/playerIcon", list.NumItems() - 1));
  game.Wait(0.3f);
  game.Tap("sendMailButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::WriteMailView));
  EXPECT_EQ(game.Find<toolkit::Input>("toTxt").GetText(), "Brenna");
  // Each check speaks before anything is sent.
  game.Tap("sendButton");
  game.Wait(0.3f);
  if (English()) game.See("Enter a title.");
  game.Fill("titleTxt", "Iron for wood");
  game.Fill("contentTxt", "I can send 5,000 iron tonight.");
  game.Tap("sendButton");
  game.Wait(1);
  const auto sent = game.server->Received<proto::SendPersonMailReq>(MsgId::ID_SEND_PERSON_MAIL);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().userName, "Brenna");
  EXPECT_FALSE(game.IsOpen(ViewId::WriteMailView));
}

// A toast of a battle that comes while a wide tip shows stands below the tips, and goes back to its
// place at the right edge once they have faded.
TEST_P(Mail, ABattlesToastStaysClearOfTheTipsThatComeWithIt) {
  PlainTips(std::string(50, 'W'));
  game.Wait(0.3f);
  Inst<LocalCache>().UpdateUnreadMail(MakePtr(proto::UnreadMail{
      .type = proto::UnreadMail::MailType::TYPE_REPORT, .number = 1, .troopId = 9, .win = true}));
  const auto place = [](const toolkit::Widget& widget) {
    const Vector2 at = widget.Position() + widget.Offset();
    return engine::Rect{at.x, at.y, widget.Width(), widget.Height()};
  };
  const auto& toasts = Inst<LocalCache>().combatReportsList();
  ASSERT_EQ(toasts.size(), 1u);
  const Ref<world::UICombatReport> toast = toasts.front().As<world::UICombatReport>();
  ASSERT_TRUE(toast);
  bool bothShowed = false;
  for (int frame = 0; frame < 40; ++frame) {
    game.Wait(0.05f);
    const auto tips = GameTips::Bounds();
    if (!toast || !tips) continue;
    bothShowed = true;
    EXPECT_FALSE(tips->Overlaps(place(*toast))) << frame;
  }
  EXPECT_TRUE(bothShowed);
  game.Wait(1.5f);
  ASSERT_FALSE(GameTips::Bounds());
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->Offset().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, Mail, testing::Values("en", "ar"));

// A lord who played in English and then chose Arabic finds his gathering and his hunt named in
// Arabic, as every other word of his reports is.
TEST(MailInANewLanguage, TheReportsNameTheirPlacesInTheLanguageNowChosen) {
  test::Game game;
  game.Start();
  game.Tap("mailBtn");
  game.Wait(1);
  game.Tap("reportButton");
  game.Wait(1);
  game.See("Gathered at Farm");
  CloseAll();
  game.Wait(0.5f);

  game.Tap("headInfo/userIcon");
  game.Wait(0.5f);
  game.Tap("setButton");
  game.Wait(0.5f);
  game.Tap("languageButton");
  game.Wait(0.5f);
  game.TapText("العربية");
  game.WaitUntil([] { return IsZhongdong(); }, "the Arabic texts");
  game.WaitForScene(kCityScene);

  game.Tap("mailBtn");
  game.Wait(1);
  game.Tap("reportButton");
  game.Wait(1);
  game.See("جمع في مزرعة");
  game.See("الذئب الرهيب");
  EXPECT_FALSE(game.Sees("Farm"));
  EXPECT_FALSE(game.Sees("Dire Wolf"));
}

// What a reply belongs to, when the player moves on before it comes.
// The battle report names the lord with his alliance's tag in front, and the half of his side
// gives the name its width: beside the picture and the dragon the tag would leave the name cut off.
TEST_P(Mail, ABattleReportNamesTheLordWholeWithHisAlliancesTag) {
  // The lord's attack, his dragon on his side, as it reads once he is in the Night Owls.
  game.server->Edit([](sandbox::Player& player) {
    for (const auto& outline : player.Kept<proto::OutlineMail>("mail/outlines").All()) {
      const auto content =
          player.Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(outline->groupId))
              .One();
      for (const auto& report : content->battleReport) {
        if (report->attack && report->attack->user && report->attack->user->uid == player.Uid()) {
          report->attack->user->unionTag = "OWL";
        }
      }
    }
  });
  OpenMail();
  game.Tap("reportButton");
  game.Wait(1);
  game.Seek("mailList", "replayButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.Has("leftSide/dragonGp"));
  const auto& name = game.Find<toolkit::Text>("leftSide/userNameTxt");
  ASSERT_EQ(name.GetText(), "[OWL]" + Data::User()->name);
  EXPECT_LE(name.TextWidth(), name.Width() + 0.5f) << "the name is cut off";
}

struct MailReplies : Mail {};

TEST_P(MailReplies, ALateOutlineOfTheTabLeftFillsNothing) {
  game.server->Delay(MsgId::ID_GET_OUTLINE_MAIL, 2000ms);
  game.Tap("mailBtn");
  const auto view = GetOpenedView<mail::MailHomeView>();
  ASSERT_TRUE(view);
  // The request's mask covers the tabs soon; a tap just before it lands as this does.
  view->UI->tabState.Select("Report");
  game.Wait(3);
  ASSERT_FALSE(view->Groups().empty());
  for (const auto* group : view->Groups()) {
    EXPECT_EQ(group->outline->type, proto::OutlineMail::MailType::TYPE_REPORT);
  }
}

TEST_P(MailReplies, ALateGroupDoesNotTakeThePaneOfTheOneChosenSince) {
  OpenMail();
  game.Tap("reportButton");
  game.Wait(1);
  const auto view = GetOpenedView<mail::MailHomeView>();
  const auto& groups = view->Groups();
  const auto hunt = std::ranges::find_if(
      groups, [](const auto* group) { return group->outline->mailTypeId == "huntReport"; });
  ASSERT_NE(hunt, groups.end());
  const int64_t chosen = (*hunt)->outline->groupId;
  game.server->Delay(MsgId::ID_GET_MAIL_CONTENT, 1500ms);
  view->UI->mailList.ClickItem(1);
  view->UI->mailList.ClickItem(static_cast<int>(hunt - groups.begin()));
  game.Wait(3);
  EXPECT_TRUE(view->UI->mailType.Is("hunt"));
  game.Tap("deleteButton");
  game.Wait(1.5f);
  const auto deleted = game.server->Received<proto::DeleteMailReq>(MsgId::ID_DELETE_MAIL);
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted.front().groupIds, std::vector<int64_t>{chosen});
}

TEST_P(MailReplies, ATabChosenWhileARowGoesFindsItsOwnMail) {
  OpenMail();
  game.Tap("reportButton");
  game.Wait(1);
  game.Tap("deleteButton");
  game.Wait(0.2f);  // the reply has come, and the row is still shrinking
  game.Tap("mailButton");
  game.Wait(1.5f);
  const auto view = GetOpenedView<mail::MailHomeView>();
  ASSERT_FALSE(view->Groups().empty());
  EXPECT_EQ(view->Groups().front()->outline->type, proto::OutlineMail::MailType::TYPE_PERSON);
  EXPECT_TRUE(view->UI->mailType.Is("person"));
}

TEST_P(MailReplies, ADeleteReplyNamingGroupsNotHeldCountsOnlyTheOnesThatGo) {
  OpenMail();
  game.Tap("reportButton");
  game.Wait(1);
  const auto view = GetOpenedView<mail::MailHomeView>();
  ASSERT_TRUE(view);
  ASSERT_FALSE(view->Groups().empty());
  const auto held = view->Groups().size();
  const int64_t chosen = view->Groups().front()->outline->groupId;
  game.server->AnswerWith(
      MsgId::ID_DELETE_MAIL,
      proto::DeleteMailResp{.code = RetCode::SUCCESS, .groupIds = {chosen, chosen, 987654321}});
  game.Tap("deleteButton");
  game.Wait(1.5f);
  EXPECT_EQ(view->Groups().size(), held - 1);
  EXPECT_EQ(view->NextPageStart(), static_cast<int32_t>(view->Groups().size()));
}

TEST_P(MailReplies, AConversationWithoutLinesShowsEmpty) {
  OpenMail();
  game.server->AnswerWith(MsgId::ID_GET_MAIL_CONTENT, proto::GetMailContentResp{});
  game.Tap("mailButton");
  game.Wait(1.5f);
  EXPECT_EQ(game.Find<toolkit::List>("contentList").NumItems(), 0);
}

// A reply that names other groups leaves the claim button of the mail on screen.
TEST_P(MailReplies, AReadReplyForOtherGroupsLeavesTheShownMailToClaim) {
  OpenMail();
  ASSERT_TRUE(game.Has("claimBUtton"));
  game.server->AnswerWith(
      MsgId::ID_READ_MAIL_AND_GET_AWARD,
      proto::ReadMailAndGetAwardResp{.code = RetCode::SUCCESS, .groupIds = {987654321}});
  game.Tap("readAllButton");
  game.Wait(1);
  EXPECT_TRUE(game.Has("claimBUtton"));
}

INSTANTIATE_TEST_SUITE_P(Languages, MailReplies, testing::Values("en", "ar"));

// The reports' mails, read with what a server might send.
struct MailReports : Mail {
  Ref<mail::MailHomeView> OpenReports() {
    OpenMail();
    game.Tap("reportButton");
    game.Wait(1);
    return GetOpenedView<mail::MailHomeView>();
  }

  // Opens the first row of that kind.
  static void OpenRow(mail::MailHomeView& view, std::string_view kind) {
    const auto& groups = view.Groups();
    const auto found = std::ranges::find_if(
        groups, [&](const auto* group) { return group->outline->mailTypeId == kind; });
    ASSERT_NE(found, groups.end()) << kind;
    view.UI->mailList.ClickItem(static_cast<int>(found - groups.begin()));
  }
};

TEST_P(MailReports, AGatheringMailAsksForMoreReportsOnlyNearTheEndOfItsList) {
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  proto::GetMailContentResp page{.code = RetCode::SUCCESS, .totalNumber = 100};
  for (int64_t id = 1; id <= 40; ++id) {
    page.collectReport.push_back(MakePtr(proto::CollectReport{
        .resourceId = "31000001", .resourceLevel = 2, .time = 1000, .id = id}));
  }
  game.server->AnswerWith(MsgId::ID_GET_MAIL_CONTENT, page);
  OpenRow(*view, "collectReport");
  game.Wait(1);
  ASSERT_TRUE(view->UI->mailType.Is("collect"));
  ASSERT_EQ(view->UI->mergeContent.Held(), 40u);
  const auto asked = [&] {
    return game.server->Received<proto::GetMailContentReq>(MsgId::ID_GET_MAIL_CONTENT);
  };
  const size_t before = asked().size();
  auto& list = view->UI->mergeContent.mergeList;
  // With 20 a page, a list of 40 asks once its first row in view is past the 30th.
  list.ScrollToView(25, false, true);
  game.Wait(0.5f);
  ASSERT_LE(list.GetFirstChildInView(), 30);
  EXPECT_EQ(asked().size(), before);
  list.ScrollToView(32, false, true);
  game.Wait(0.5f);
  ASSERT_GT(list.GetFirstChildInView(), 30);
  ASSERT_EQ(asked().size(), before + 1);
  EXPECT_EQ(asked().back().startIndex, 40);
}

// A report's time stands left of the new mark, which keeps the end of the row; without the mark it
// keeps a margin from the end. A tap on a thing shows its card by the icon.
TEST_P(MailReports, AGatheringsTimeStandsBeforeTheNewMarkAndAThingsCardByItsIcon) {
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  proto::GetMailContentResp page{.code = RetCode::SUCCESS, .totalNumber = 2};
  const std::vector<Ptr<proto::ThingInfo>> things{
      MakePtr(proto::ThingInfo{.tid = "31000001", .number = 500}),
      MakePtr(proto::ThingInfo{.tid = "30010001", .number = 2})};
  for (const int64_t id : {1, 2}) {
    page.collectReport.push_back(MakePtr(proto::CollectReport{.resourceId = "31000001",
                                                              .resourceLevel = 2,
                                                              .time = 1000,
                                                              .things = things,

                                                              .id = id,
                                                              .unRead = id == 2}));
  }
  game.server->AnswerWith(MsgId::ID_GET_MAIL_CONTENT, page);
  OpenRow(*view, "collectReport");
  game.Wait(1);
  auto& list = view->UI->mergeContent.mergeList;
  ASSERT_EQ(list.NumItems(), 2);
  const auto placed = [](const auto& row) {
    const auto end = [](const toolkit::Widget& widget) { return widget.X() + widget.Width(); };
    const bool mirrored = IsZhongdong();
    if (!row.newTips.IsVisible()) {
      EXPECT_NEAR(mirrored ? row.timeTxt.X() : end(row.timeTxt),
                  mirrored ? row.header.X() + 15 : end(row.header) - 15, 1);
      return;
    }
    EXPECT_NEAR(mirrored ? row.newTips.X() : end(row.newTips),
                mirrored ? row.header.X() : end(row.header), 1);
    EXPECT_NEAR(mirrored ? row.timeTxt.X() : end(row.timeTxt),
                mirrored ? end(row.newTips) + 8 : row.newTips.X() - 8, 1);
  };
  auto& unread = list.RowAt<mail::UIMergeReportItem>(0).gatherItem;
  ASSERT_TRUE(unread.newTips.IsVisible());
  placed(unread);
  auto& read = list.RowAt<mail::UIMergeReportItem>(1).gatherItem;
  ASSERT_FALSE(read.newTips.IsVisible());
  placed(read);

  for (int at : {0, 1}) {
    auto& item = unread.resList.RowAt<mail::UIThingItem>(at);
    toolkit::Widget& icon = at == 0 ? static_cast<toolkit::Widget&>(item.thingIcon) : item.goodItem;
    game.Tap(item.value);
    game.Wait(0.3f);
    EXPECT_TRUE(HasPopup(icon)) << at;
    EXPECT_FALSE(HasPopup(item)) << at;
    HidePopup();
    game.Wait(0.3f);
  }
  // So does a battle report's header, read or not.
  view->UI->mailList.ClickItem(0);
  game.Wait(1);
  ASSERT_TRUE(game.Has("BattleReportContent/header"));
  placed(game.Find<mail::UIBattleReportContent>("BattleReportContent"));
}

TEST_P(MailReports, AScoutMailWithoutALayoutOrWithoutItsReportShowsNothingOfTheOneBefore) {
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  auto& scout = view->ScoutContent();
  OpenRow(*view, "scoutUserReport");
  game.Wait(1);
  ASSERT_TRUE(scout.scoutType.Is("city"));
  ASSERT_TRUE(scout.Location());

  const auto camp =
      MakePtr(proto::ScoutReport{.success = true,
                                 .mapType = proto::ScoutReport::MapType::MAP_TYPE_MERCENARY_CAMP,
                                 .watchtowerLevel = 30});
  for (const auto& reply :
       {proto::GetMailContentResp{.scoutReport = {camp}}, proto::GetMailContentResp{}}) {
    OpenRow(*view, "huntReport");
    game.Wait(1);
    game.server->AnswerWith(MsgId::ID_GET_MAIL_CONTENT, reply);
    OpenRow(*view, "scoutUserReport");
    game.Wait(1);
    EXPECT_TRUE(scout.scoutType.Is("none")) << reply.scoutReport.size();
    EXPECT_EQ(static_cast<bool>(scout.Location()), !reply.scoutReport.empty());
  }
  EXPECT_EQ(scout.PosNameTxt.GetText(), "");
}

TEST_P(MailReports, AReportsContentIsMadeWhenFirstShownAndFillsItsPlace) {
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  // Only the content of the report selected at first is made.
  const std::pair<const toolkit::Component*, const char*> slots[] = {
      {&view->UI->battleSlot, "battle"},
      {&view->UI->scoutSlot, "scout"},
      {&view->UI->huntSlot, "hunt"}};
  for (const auto& [slot, page] : slots) {
    EXPECT_EQ(slot->NumChildren(), view->UI->mailType.Is(page) ? 1 : 0) << page;
  }
  const struct {
    const char* row;
    toolkit::Component& slot;
  } cases[] = {{"userBattleAttackerReport", view->UI->battleSlot},
               {"scoutUserReport", view->UI->scoutSlot},
               {"huntReport", view->UI->huntSlot},
               {"userBattleAttackerReport", view->UI->battleSlot}};
  for (const auto& [row, slot] : cases) {
    OpenRow(*view, row);
    game.Wait(1);
    ASSERT_EQ(slot.NumChildren(), 1) << row;
    const toolkit::Widget& content = slot.GetChildAt(0);
    EXPECT_TRUE(content.IsVisible() && slot.IsVisible()) << row;
    EXPECT_GT(slot.Width(), 100) << row;
    EXPECT_EQ(content.Size(), slot.Size()) << row;
  }
}

// The replay of a hunt ends with the monster keeping the health that its report leaves it.
TEST_P(MailReports, AHuntsReplayLeavesTheMonsterWhatItsReportSays) {
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  OpenRow(*view, "huntReport");
  game.Wait(1);
  EXPECT_NE(view->HuntContent().pbValueTxt.GetText().find("62.50"), std::string::npos);
  game.Tap("replayButton");
  game.WaitForScene(kWarScene);
  game.WaitUntil(
      [] { return Find<war::WarSceneLogic>() && Find<war::WarSceneLogic>()->battleData; },
      "the battle");
  const auto& round = *Find<war::WarSceneLogic>()->battleData;
  ASSERT_TRUE(round.defenceSide);
  ASSERT_FALSE(round.battleTurns.empty());
  int64_t whole = 0;
  for (const auto& monster : round.defenceSide->soldiers) whole += monster->original;
  ASSERT_GT(whole, 0);
  EXPECT_EQ(round.battleTurns.back()->defenceSurvive * 10000 / whole, 6250);
  // The health falls turn by turn and never rises.
  int32_t before = static_cast<int32_t>(whole);
  for (const auto& turn : round.battleTurns) {
    EXPECT_LE(turn->defenceSurvive, before);
    before = turn->defenceSurvive;
  }
  EXPECT_TRUE(round.warResult);
}

TEST_P(MailReports, AHuntThatWonNothingShowsNoRewardsHeading) {
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  auto& hunt = view->HuntContent();
  OpenRow(*view, "huntReport");
  game.Wait(1);
  ASSERT_GT(hunt.rewardList.NumItems(), 0);
  EXPECT_TRUE(hunt.rewardGp.IsVisible());

  const auto bare = MakePtr(proto::HuntReport{
      .success = true, .monster = MakePtr(proto::BMonster{.mid = "62010001", .level = 1})});
  OpenRow(*view, "userBattleAttackerReport");
  game.Wait(1);
  game.server->AnswerWith(MsgId::ID_GET_MAIL_CONTENT,
                          proto::GetMailContentResp{.huntReport = {bare}});
  OpenRow(*view, "huntReport");
  game.Wait(1);
  ASSERT_TRUE(hunt.infoState.Is("notFail"));
  EXPECT_EQ(hunt.rewardList.NumItems(), 0);
  EXPECT_FALSE(hunt.rewardGp.IsVisible());
}

// A round hundred of dead reads in the singular in Arabic ("مات 300 جندي."), 11 to 99 in the
// accusative.
TEST_P(MailReports, AHuntReportCountsItsDeadInTheCountsForm) {
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  auto& hunt = view->HuntContent();
  const bool arabic = GetParam() == std::string_view("ar");
  const struct {
    int32_t dead;
    std::string_view english, arabicForm;
  } cases[] = {{300, "300 soldiers died.", "مات {0} جندي."},
               {101, "101 soldiers died.", "مات {0} جندي."},
               {45, "45 soldiers died.", "مات {0} جنديًا."},
               {7, "7 soldiers died.", "مات {0} جنود."}};
  for (const auto& [dead, english, arabicForm] : cases) {
    const auto report = MakePtr(proto::HuntReport{
        .success = true, .monster = MakePtr(proto::BMonster{.mid = "62010001", .level = 3})});
    report->playerSoldiers.push_back(MakePtr(proto::BPlayerSoldier{
        .sid = "13000001", .original = dead + 20, .wounded = 5, .survive = 15}));
    OpenRow(*view, "userBattleAttackerReport");
    game.Wait(1);
    game.server->AnswerWith(MsgId::ID_GET_MAIL_CONTENT,
                            proto::GetMailContentResp{.huntReport = {report}});
    OpenRow(*view, "huntReport");
    game.Wait(1);
    EXPECT_EQ(
        hunt.deadSoldierTip.GetText(),
        arabic ? Format(IsolatePlaceholders(std::string(arabicForm)), dead) : std::string(english))
        << dead;
  }
}

// The hunt's report shows the monster that was hunted, and the picture of no other.
TEST_P(MailReports, AHuntReportShowsThePictureOfTheMonsterHuntedOnly) {
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  auto& hunt = view->HuntContent();
  constexpr std::string_view kBogWitch = "62010003";
  const auto witch = MakePtr(proto::HuntReport{
      .success = true,
      .monster = MakePtr(proto::BMonster{
          .mid = std::string(kBogWitch), .level = 1, .damagePercent = 25, .leftPercent = 75})});
  game.server->AnswerWith(MsgId::ID_GET_MAIL_CONTENT,
                          proto::GetMailContentResp{.huntReport = {witch}});
  OpenRow(*view, "huntReport");
  game.Wait(1);
  ASSERT_TRUE(hunt.infoState.Is("notFail"));
  const std::string witchPicture = UIUitls::IconPath("Monsters", kBogWitch);
  EXPECT_PRED2(test::Alike, test::PictureOf(hunt.monster), witchPicture);
  std::vector<std::string> shown;
  test::ShownPictures(hunt, shown);
  for (const auto& monster : Config::MonsterHash().Values()) {
    const std::string other = UIUitls::IconPath("Monsters", monster->Id);
    if (monster->Id == kBogWitch || test::Alike(other, witchPicture)) continue;
    for (const std::string& picture : shown) {
      EXPECT_FALSE(test::Alike(picture, other))
          << picture << " is the picture of " << monster->Name;
    }
  }
}

TEST_P(MailReports, ABattleOrHuntMailWithoutItsReportShowsNothingOfTheOneBefore) {
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  auto& battle = view->BattleContent();
  auto& hunt = view->HuntContent();
  for (const char* kind : {"userBattleAttackerReport", "huntReport"}) {
    OpenRow(*view, kind);
    game.Wait(1);
  }
  ASSERT_TRUE(battle.Location());
  ASSERT_TRUE(hunt.infoState.Is("notFail"));

  game.server->AnswerWith(MsgId::ID_GET_MAIL_CONTENT, proto::GetMailContentResp{});
  OpenRow(*view, "userBattleAttackerReport");
  game.Wait(1);
  EXPECT_TRUE(battle.contentState.Is("fail"));
  EXPECT_FALSE(battle.result.IsVisible());
  EXPECT_FALSE(battle.Location());
  EXPECT_EQ(battle.PosNameTxt.GetText(), "");

  game.server->AnswerWith(MsgId::ID_GET_MAIL_CONTENT, proto::GetMailContentResp{});
  OpenRow(*view, "huntReport");
  game.Wait(1);
  EXPECT_TRUE(hunt.infoState.Is("fail"));
  EXPECT_EQ(hunt.monsterNameTxt.GetText(), "");
  EXPECT_FALSE(hunt.result.replayButton.IsVisible());
}

// Newer reports of other kinds come before the battle, as a resident's or an earlier run's scout
// and gathering leave them: the report with a replay is found by what it shows, not by its place.
TEST_P(MailReports, AReplayIsFoundWhateverReportsCameBeforeIt) {
  game.server->Edit([](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    const auto osric = home.Lord("Osric");
    ASSERT_TRUE(osric);
    sandbox::FileGathering(
        player, {.resourceId = "31000001",
                 .resourceLevel = 2,
                 .time = player.Now() - 60,
                 .things = {MakePtr(proto::ThingInfo{.tid = "31000001", .number = 5000})}});
    sandbox::FileScouting(player, osric->xy);
  });
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  ASSERT_GE(view->Groups().size(), 3u);
  // The first report is the scout's, whose replay is hidden: tapping it where the battle was fails.
  EXPECT_TRUE(view->UI->mailType.Is("scout"));
  EXPECT_THROW(game.Tap("replayButton"), drive::Failure);

  // A list in which no row shows what is sought says what each row showed.
  EXPECT_THAT([&] { game.Seek("mailList", "noSuchButton", 0.5f); },
              testing::ThrowsMessage<drive::Failure>(
                  testing::AllOf(testing::HasSubstr("no row of 'mailList' shows 'noSuchButton'"),
                                 testing::HasSubstr("Osric"))));

  EXPECT_EQ(game.Seek("mailList", "replayButton"), 2);
  EXPECT_TRUE(view->UI->mailType.Is("battle"));
  game.Tap("replayButton");
  game.WaitForScene(kWarScene);
}

TEST_P(MailReports, ATransportFromALordNotNamedOpensNoProfile) {
  const auto view = OpenReports();
  ASSERT_TRUE(view);
  game.server->AnswerWith(
      MsgId::ID_GET_MAIL_CONTENT,
      proto::GetMailContentResp{.transportReport = {MakePtr(proto::TransportReport{
                                    .success = true, .sendName = "Nobody", .id = 7})},
                                .totalNumber = 1});
  OpenRow(*view, "beTransportReport");
  game.Wait(1);
  ASSERT_TRUE(view->UI->mailType.Is("transport"));
  auto& row = view->UI->mergeContent.mergeList.RowAt<mail::UIMergeReportItem>(0);
  game.Tap(row.transportItem.PlayerNameTxt);
  game.Wait(1);
  EXPECT_FALSE(game.IsOpen(ViewId::RoleInfoView));
}

INSTANTIATE_TEST_SUITE_P(Languages, MailReports, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
