#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/files.h"
#include "core/locale.h"
#include "core/pref_keys.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/device.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "platform/analytics.h"
#include "platform/links.h"
#include "proto/account.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "role/settings/black_list_view.h"
#include "role/settings/invite_view.h"
#include "role/settings/main_set_view.h"
#include "sandbox/player.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "toolkit/button.h"
#include "toolkit/packages.h"
#include "toolkit/text.h"
#include "toolkit/text/markup.h"
#include "ui/scene_names.h"
#include "ui/views.h"

namespace torvane {
namespace {

constexpr const char* kGiftCode = "TORVANE001";
constexpr const char* kGiftGoods = "30020001";

struct Settings : test::GameTest {
  using GameTest::GameTest;

  // From the lord's portrait on the main screen, through his profile.
  void OpenSettings() {
    game.Tap("headInfo/userIcon");
    game.Wait(0.5f);
    ASSERT_TRUE(game.IsOpen(ViewId::MainRoleView));
    game.Tap("setButton");
    game.Wait(0.5f);
    ASSERT_TRUE(game.IsOpen(ViewId::MainSetView));
  }
  void OpenPage(std::string_view button, ViewId page) {
    OpenSettings();
    game.Tap(button);
    game.Wait(0.5f);
    ASSERT_TRUE(game.IsOpen(page));
  }
  int64_t Owned(const std::string& gid) {
    const auto goods = Data::GoodsByGid(gid);
    return goods ? goods->number : 0;
  }
};

TEST_F(Settings, ChoosingArabicStartsTheGameAgainMirrored) {
  OpenPage("languageButton", ViewId::LanguageInfoView);
  EXPECT_TRUE(game.Find<toolkit::Button>("languageList/0").IsSelected());  // English is first

  game.TapText("English");  // the language in use: nothing is asked
  game.Wait(0.5f);
  EXPECT_TRUE(game.server->Received<proto::ModifySettingsReq>(MsgId::ID_MODIFY_SETTINGS).empty());

  // Listed, but the game has no texts for it, so it cannot be chosen.
  EXPECT_THROW(game.TapText("Italiano"), std::exception);

  game.TapText("العربية");
  game.WaitUntil([] { return IsZhongdong(); }, "the Arabic texts");
  game.WaitForScene(kCityScene);
  const auto sent = game.server->Received<proto::ModifySettingsReq>(MsgId::ID_MODIFY_SETTINGS);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].language, "ar");
  EXPECT_EQ(engine::Prefs::GetString(PlayerPrefKey::LOCALE), "ar");
  EXPECT_TRUE(toolkit::Packages::IsMirrored());
  EXPECT_FALSE(game.IsOpen(ViewId::LanguageInfoView));

  // The settings now show the version where the Arabic layout has it.
  OpenSettings();
  EXPECT_TRUE(game.Find("zdVersionNum").IsVisible());
  EXPECT_FALSE(game.Has("versionNum"));
}

// The scrolling news speaks the new language too: an announcement that came before the change is
// written again from its row, not shown as it was first written.
TEST_F(Settings, TheScrollingNewsSpeaksTheNewLanguage) {
  game.WaitUntil([&] { return game.Sees("Brenna has summoned"); }, "the sandbox's announcement");
  OpenPage("languageButton", ViewId::LanguageInfoView);
  game.TapText("العربية");
  game.WaitUntil([] { return IsZhongdong(); }, "the Arabic texts");
  game.WaitForScene(kCityScene);
  // Each announcement comes round twice, two minutes apart.
  bool arabic = false;
  for (int second = 0; second < 300; ++second) {
    game.Wait(1);
    ASSERT_FALSE(game.Sees("has summoned")) << "an English line after " << second << " s";
    arabic = arabic || game.Sees("استدعى");
  }
  EXPECT_TRUE(arabic);
}

TEST_F(Settings, ARefusedLanguageLeavesTheGameAsItWas) {
  OpenPage("languageButton", ViewId::LanguageInfoView);
  game.server->Refuse(MsgId::ID_MODIFY_SETTINGS, RetCode::FAIL);
  game.TapText("Deutsch");
  game.Wait(0.5f);
  EXPECT_EQ(Language(), "en");
  EXPECT_TRUE(game.IsOpen(ViewId::LanguageInfoView));
  EXPECT_TRUE(game.Find<toolkit::Button>("languageList/0").IsSelected());
}

TEST_F(Settings, AGiftCodeIsRedeemedOnce) {
  OpenPage("giftCodeButton", ViewId::GiftExchangeView);
  const int64_t before = Owned(kGiftGoods);
  game.Fill("titleInput", kGiftCode);
  game.Tap("okBtn");
  game.WaitUntil([&] { return Owned(kGiftGoods) == before + 5; }, "the gift");
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::CommonRewardView));
  const auto sent = game.server->Received<proto::ExchangeGiftCodeReq>(MsgId::ID_EXCHANGE_GIFT_CODE);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].giftCodeKey, kGiftCode);
  game.Back();
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::GiftExchangeView));
  EXPECT_EQ(game.Find<toolkit::Input>("titleInput").GetText(), "");

  // The second time the server says no, and the code stays for the player to correct.
  game.Fill("titleInput", kGiftCode);
  game.Tap("okBtn");
  game.Wait(0.5f);
  game.See("That gift code is not valid.");
  EXPECT_EQ(game.Find<toolkit::Input>("titleInput").GetText(), kGiftCode);
  EXPECT_EQ(Owned(kGiftGoods), before + 5);
}

TEST_F(Settings, ACodeThatCannotBeAGiftCodeIsNotSent) {
  OpenPage("giftCodeButton", ViewId::GiftExchangeView);
  struct Case {
    const char* typed;
    const char* shown;
  };
  // The field takes as many letters as the longer kind of code, and blanks around them go.
  EXPECT_EQ(game.Find<toolkit::Input>("titleInput").MaxLength(), 10);
  for (const Case& c :
       {Case{"   ", "Type a gift code first."}, Case{"!!!!!!!!!!", "Enter a valid gift code."},
        Case{"AB12CD", "That is an invite code."}, Case{"ABC", "Enter a valid gift code."}}) {
    SCOPED_TRACE(c.typed);
    game.Fill("titleInput", c.typed);
    game.Tap("okBtn");
    game.Wait(0.3f);
    game.See(c.shown);
  }
  EXPECT_TRUE(
      game.server->Received<proto::ExchangeGiftCodeReq>(MsgId::ID_EXCHANGE_GIFT_CODE).empty());
}

bool SwitchedOff(const std::string& nid) {
  const auto& off = Data::NotificationDisableds();
  return std::ranges::any_of(off, [&](const auto& record) { return record->nid == nid; });
}

TEST_F(Settings, ANotificationSwitchGoesToTheServerAndARefusedOneTurnsBack) {
  OpenPage("noticeButton", ViewId::NotificationsInfoView);
  // The kinds and their switches from the highest order down: Social (Mail, Alliance), then Game.
  game.See("Social");
  auto& mail = game.Find<toolkit::Button>("noticeList/0/detailList/0/checkButton");
  EXPECT_TRUE(mail.IsSelected());

  game.Tap("noticeList/0/detailList/0/checkButton");
  game.WaitUntil([] { return SwitchedOff("mail"); }, "the switch stored");
  EXPECT_FALSE(mail.IsSelected());
  auto sent = game.server->Received<proto::SetNotificationReq>(MsgId::ID_SET_NOTIFICATION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].nid, "mail");
  EXPECT_TRUE(sent[0].disabled);

  // Refused: the switch shows again what the server keeps.
  game.server->Refuse(MsgId::ID_SET_NOTIFICATION, RetCode::FAIL);
  game.Tap("noticeList/0/detailList/0/checkButton");
  game.Wait(0.5f);
  EXPECT_TRUE(SwitchedOff("mail"));
  EXPECT_FALSE(game.Find<toolkit::Button>("noticeList/0/detailList/0/checkButton").IsSelected());

  game.Tap("noticeList/0/detailList/0/checkButton");
  game.WaitUntil([] { return !SwitchedOff("mail"); }, "the switch on again");
  sent = game.server->Received<proto::SetNotificationReq>(MsgId::ID_SET_NOTIFICATION);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_FALSE(sent[2].disabled);
}

TEST_F(Settings, TheSupportMailAndTheCommunityPagesLeaveTheGame) {
  OpenSettings();
  const auto& opened = Inst<platform::Links>().Opened();
  game.Tap("contactUsButton");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened.back().starts_with("mailto:")) << opened.back();
  EXPECT_NE(opened.back().find("subject=Support%20request-Torvane"), std::string::npos)
      << opened.back();

  game.Tap("commuityButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::CommunityInfoView));
  game.TapText("Discord");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened.back(), "https://discord.gg/torvane");
  EXPECT_TRUE(game.IsOpen(ViewId::CommunityInfoView));
}

// The sandbox's invite codes are a lord's id in six letters and digits.
std::string InviteCodeOf(int64_t uid) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string code(6, '0');
  for (int i = 5; i >= 0; --i, uid /= 36) code[i] = kDigits[uid % 36];
  return code;
}

TEST_F(Settings, AnInviteCodeIsEnteredOnce) {
  OpenPage("inviteButton", ViewId::InviteView);
  game.WaitUntil([] { return Data::ReferrerFriends().size() == 2; }, "the invited lords");
  game.Wait(0.5f);
  game.See("Invited Players");
  game.Tap("inputCodeBtn");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::InviteExchangeView));

  game.Fill("titleInput", "");
  game.Tap("okBtn");
  game.Wait(0.3f);
  game.See("Type an invite code first.");

  game.Fill("titleInput", "TORVANE001");  // a gift code
  game.Tap("okBtn");
  game.Wait(0.3f);
  game.See("That is a gift code.");

  game.Fill("titleInput", InviteCodeOf(900002));  // Osric's
  game.Tap("okBtn");
  game.WaitUntil([] { return Data::UserReferrer()->referrerByUid == 900002; }, "the inviter");
  game.Wait(1);
  EXPECT_FALSE(game.IsOpen(ViewId::InviteExchangeView));
  EXPECT_FALSE(game.Has("inputCodeBtn"));  // a code is entered once
  game.See("You have used an invite code.");
}

bool Blocked(int64_t uid) {
  const auto& list = Data::UserBlacklists();
  return std::ranges::any_of(list, [&](const auto& entry) { return entry->targetUid == uid; });
}

TEST_F(Settings, TheInvitesShareOpensTheGamesPageInTheStoreAndOnFacebook) {
  OpenPage("inviteButton", ViewId::InviteView);
  const auto& opened = Inst<platform::Links>().Opened();
  game.Tap("appshopBtn");
  game.Wait(2);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back(), "https://torvane.example/download");
  game.Tap("facebookBtn");
  game.Wait(2);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened.back(), "https://www.facebook.com/torvane");
}

// Brenna is blocked from her line in the chat, shows among the blocked players with the one
// blocked before, and is let through again from there.
TEST_F(Settings, APlayerBlockedFromTheChatIsListedAndUnblocked) {
  constexpr int64_t kBrenna = 900001;
  game.Tap("chatCom/chatBg");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::ChatView));
  ASSERT_TRUE(
      game.server->Read([](sandbox::Player& player) { return player.ActNow("Brenna", "chat"); }));
  game.Wait(0.5f);
  auto& lines = game.Find<toolkit::List>("worldChatList");
  const int child = lines.ItemIndexToChildIndex(lines.NumItems() - 1);
  game.Tap("worldChatList/" + std::to_string(child) + "/messageItem/playerIcon");
  game.Tap("blackButton");
  game.WaitUntil([] { return Blocked(kBrenna); }, "Brenna blocked");
  game.Back();
  game.Wait(0.5f);

  OpenSettings();
  game.Tap("blackListButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::BlackListInfoView));
  auto& rows = game.Find<toolkit::List>("blackList");
  ASSERT_EQ(rows.NumItems(), 2);
  game.See("Osric");
  int brenna = -1;
  for (int i = 0; i < rows.NumItems(); ++i) {
    if (rows.GetChildAt(i).As<settings::UIBlackListItem>().nameTxt.GetText().ends_with("Brenna")) {
      brenna = i;
    }
  }
  ASSERT_GE(brenna, 0);
  game.Tap("blackList/" + std::to_string(brenna) + "/unlockButton");
  game.WaitUntil([] { return !Blocked(kBrenna); }, "Brenna unblocked");
  game.Wait(0.5f);
  auto& left = game.Find<toolkit::List>("blackList");
  ASSERT_EQ(left.NumItems(), 1);
  EXPECT_EQ(left.GetChildAt(0).As<settings::UIBlackListItem>().nameTxt.GetText(), "Osric");
}

// A Facebook account is bound to the lord; a cancelled switch changes nothing, and a switch to
// another account starts the game again with the lord bound to it.
// A player's name is his own text: the blacklist and the invited friends show it as typed.
TEST_F(Settings, PlayersNamesAreShownAsTypedNotAsMarkup) {
  const proto::UserInfo card{.uid = 9, .userName = "[color=red]Mal[/color]"};
  auto& blocked = toolkit::Create<settings::UIBlackListItem>(RunOwner());
  blocked.InitData(1, card);
  EXPECT_EQ(blocked.nameTxt.GetText(), toolkit::EscapeMarkup(card.userName));
  auto& friendRow = toolkit::Create<settings::UIinviteItem>(RunOwner());
  friendRow.InitData(card);
  EXPECT_EQ(friendRow.memberName.GetText(), toolkit::EscapeMarkup(card.userName));
  blocked.Dispose();
  friendRow.Dispose();
}

TEST_F(Settings, AFacebookAccountIsBoundAndThenSwitchedTo) {
  auto& kit = Inst<platform::SocialKit>();
  ASSERT_TRUE(kit.IsInitialized());
  OpenPage("accountButton", ViewId::AccountInfoView);
  // Without an account on the device the sign-in fails at once and leaves the screen free.
  game.Tap("fbButton");
  game.Wait(0.5f);
  game.Tap("bindButton");
  game.Wait(0.5f);
  EXPECT_FALSE(kit.IsLoggingIn());
  EXPECT_FALSE(game.Has("LoadingSmallTip"));
  game.See("The sign-in failed.");
  if (game.IsOpen(ViewId::AccountConfirmView)) game.Tap("closeButton");
  game.Wait(0.3f);

  kit.StandInForNetwork();
  game.Tap("fbButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::AccountConfirmView));
  game.Tap("bindButton");
  ASSERT_TRUE(kit.IsLoggingIn());
  EXPECT_EQ(kit.Permissions(), std::vector<std::string>{"public_profile"});
  kit.AnswerLogIn("10001", "Ada Lovelace");
  game.WaitUntil([] { return engine::Prefs::GetString(PlayerPrefKey::BINDING_TYPE) == "FACEBOOK"; },
                 "the binding stored");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::AccountConfirmView));
  game.See("Facebook:");
  game.See("Ada Lovelace");
  const std::string bound = engine::Prefs::GetString(PlayerPrefKey::BINDING_PASSPORT);
  EXPECT_FALSE(bound.empty());

  game.Tap("fbButton");
  game.Wait(0.5f);
  game.Tap("loginButton");
  game.Wait(0.3f);
  game.Tap("yesBtn");
  kit.AnswerLogIn("", std::nullopt, {.cancelled = true});
  game.Wait(0.3f);
  game.See("The sign-in was cancelled.");
  EXPECT_EQ(engine::Prefs::GetString(PlayerPrefKey::BINDING_PASSPORT), bound);

  const int64_t first = Data::User()->uid;
  game.Tap("loginButton");
  game.Wait(0.3f);
  game.Tap("yesBtn");
  kit.AnswerLogIn("20002", "Bo");
  game.Wait(0.5f);
  game.See("Please start the game again.");
  EXPECT_NE(engine::Prefs::GetString(PlayerPrefKey::BINDING_PASSPORT), bound);
  game.Tap("okBtn");
  EXPECT_TRUE(game.HasQuit());
  game.Restart();
  EXPECT_NE(Data::User()->uid, first);
}

TEST_F(Settings, OptionsAreStoredAtOnceAndOneFrameRateIsAlwaysChosen) {
  OpenPage("optionButton", ViewId::OptionsInfoView);
  EXPECT_TRUE(game.Find<toolkit::Button>("musicOp/checkButton").IsSelected());
  game.Tap("musicOp/checkButton");
  EXPECT_EQ(LocalData::MusicBgMute.Get(), 1);
  game.Tap("showVipOp/checkButton");
  EXPECT_EQ(LocalData::ShowVipInChat.Get(), 1);

  game.Tap("fps60Op");
  EXPECT_EQ(LocalData::TargetFrameRateLevel.Get(), 3);
  EXPECT_EQ(Inst<engine::Loop>().TargetFrameRate(), 60);
  EXPECT_FALSE(game.Find<toolkit::Button>("fps30Op").IsSelected());
  game.Tap("fps60Op");  // deselecting the chosen one chooses it again
  EXPECT_TRUE(game.Find<toolkit::Button>("fps60Op").IsSelected());
  EXPECT_EQ(LocalData::TargetFrameRateLevel.Get(), 3);

  // A page opened again shows what is stored.
  game.Back();
  game.Wait(0.3f);
  game.Tap("optionButton");
  game.Wait(0.5f);
  EXPECT_FALSE(game.Find<toolkit::Button>("musicOp/checkButton").IsSelected());
  EXPECT_TRUE(game.Find<toolkit::Button>("fps60Op").IsSelected());
}

// With the device full, an option changed is not taken for kept: the player is told, and the
// change is kept with the next one once there is room.
TEST_F(Settings, AnOptionThatTheDeviceCannotKeepIsToldOfAndKeptWithTheNextChange) {
  namespace fs = std::filesystem;
  const fs::path file = engine::Device::DataFolder() / "preferences";
  ASSERT_TRUE(fs::is_regular_file(file));
  OpenPage("optionButton", ViewId::OptionsInfoView);
  // A folder where the file would go refuses every write, as a full device does.
  fs::remove(file);
  fs::create_directories(file / "in the way");
  game.Tap("musicOp/checkButton");
  game.Wait(0.2f);
  game.See(I18NText("settingsNotSaved"));
  if (const char* folder = std::getenv("TORVANE_SHOTS")) {
    game.Shot(std::string(folder) + "/settings-not-saved-en.png");
  }

  fs::remove_all(file);
  game.Tap("showVipOp/checkButton");
  game.Wait(0.2f);
  const std::string stored = ReadFile(file).value_or("");
  EXPECT_NE(stored.find("MusicBgMute"), std::string::npos) << "the change that failed";
  EXPECT_NE(stored.find("ShowVipInChat"), std::string::npos);
}

// Tables in which gift and invite codes are of one length.
std::shared_ptr<const config::TableTexts> OneCodeLength() {
  auto texts = std::make_shared<config::TableTexts>();
  for (auto& [name, json] : sample::Texts()->All()) texts->Set(name, std::move(json));
  sample::Override(*texts, "Constants", R"({"giftCodeLength": 6, "referrerCodeLength": 6})");
  return texts;
}

struct CodesOfOneLength : Settings {
  CodesOfOneLength() : Settings({.server = {.tables = OneCodeLength()}}) {}
};

// Each page then takes what is typed for its own kind of code.
TEST_F(CodesOfOneLength, EachPageSendsItsOwnKind) {
  OpenPage("giftCodeButton", ViewId::GiftExchangeView);
  game.Fill("titleInput", "AB12CD");
  game.Tap("okBtn");
  game.Wait(0.5f);
  EXPECT_EQ(game.server->Received<proto::ExchangeGiftCodeReq>(MsgId::ID_EXCHANGE_GIFT_CODE).size(),
            1u);
  game.Back();
  game.Wait(0.3f);

  game.Tap("inviteButton");
  game.Wait(0.5f);
  game.Tap("inputCodeBtn");
  game.Wait(0.5f);
  game.Fill("titleInput", "AB12CD");
  game.Tap("okBtn");
  game.Wait(0.5f);
  EXPECT_EQ(game.server->Received<proto::UseReferrerCodeReq>(MsgId::ID_USE_REFERRER_CODE).size(),
            1u);
}

}  // namespace
}  // namespace torvane
