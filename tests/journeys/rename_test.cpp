#include "ui/rename.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "data/data.h"
#include "data/local_data.h"
#include "proto/growth_records.h"
#include "proto/user_records.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "toolkit/text.h"
#include "ui/views.h"
#include "ui/widgets/labels.h"

namespace torvane {
namespace {

using Rename = test::GameTest;

TEST_F(Rename, ATakenNameIsRefusedAndAFreeOneAccepted) {
  UICommon::ShowRenameView(false);
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeNameView));
  game.See("Aldric");

  game.Fill("inputBox/input", "Morwen");
  game.Tap("confirmButton");  // leaving the field asks whether the name is taken
  game.Wait(0.5f);
  game.See("This name is already taken.");
  game.Tap("confirmButton");
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::ChangeNameView));
  EXPECT_EQ(Data::User()->name, "Aldric");

  // Leaving the field by a tap beside it; the answer comes before the confirmation.
  game.Fill("inputBox/input", "Evelyn");
  game.Tap("nameNowTxt");
  game.Wait(0.5f);
  EXPECT_TRUE(game.Find<UIInputBox>("inputBox").state.Is("right"));
  EXPECT_EQ(Data::User()->name, "Aldric");
  game.Tap("confirmButton");
  game.WaitUntil([] { return Data::User()->name == "Evelyn"; }, "the new name");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ChangeNameView));
}

// The longest name a lord may take stays whole on one line of the lord's screen.
TEST_F(Rename, TheLongestNameStaysOnOneLineOfTheLordsScreen) {
  const std::string longest(Config::Constants().MaxUserNameLength, 'W');
  UICommon::ShowRenameView(false);
  game.Wait(0.5f);
  game.Fill("inputBox/input", longest);
  game.Tap("nameNowTxt");
  game.Wait(0.5f);
  ASSERT_TRUE(game.Find<UIInputBox>("inputBox").state.Is("right"));
  game.Tap("confirmButton");
  game.WaitUntil([&] { return Data::User()->name == longest; }, "the new name");
  game.Wait(0.5f);
  game.Tap("headInfo/userIcon");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::MainRoleView));
  const auto& name = game.Find<toolkit::Text>("userNameTxt");
  EXPECT_EQ(name.GetText(), longest);
  EXPECT_EQ(name.LineCount(), 1);
}

// Confirm tapped straight from the field, before the server has said whether the name is free:
// the name is taken up once the answer comes, with no second tap.
TEST_F(Rename, AConfirmBeforeTheAnswerRenamesOnceTheNameIsFree) {
  UICommon::ShowRenameView(false);
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeNameView));
  game.Fill("inputBox/input", "\u202EEvelyn");
  game.Tap("confirmButton");
  game.WaitUntil([] { return Data::User()->name == "\u202EEvelyn"; }, "the new name");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ChangeNameView));
}

// The dialog before the first rename has no close button and goes on at a tap; the window after it
// closes at the back key. Neither is a dead end.
TEST_F(Rename, TheFirstRenameCanBeLeftWithoutANewName) {
  UICommon::ShowRenameView(true);
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::DefaultNpcDialogView));
  EXPECT_NO_THROW(drive::CheckWayBack(game));
  EXPECT_FALSE(HasOpenedView());
  EXPECT_EQ(Data::User()->name, "Aldric");
}

TEST_F(Rename, TheChatStripAsksForANameOnceAndThenOpensTheChat) {
  game.server->EditAtLogin([](sandbox::Player& player) {
    player.Clear<proto::Task>();
    player.Clear<proto::UserTaskStatistics>();
  });
  game.Restart();
  game.Tap("chatCom");
  ASSERT_TRUE(game.IsOpen(ViewId::DefaultNpcDialogView));
  game.TapText("Tap to continue");
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeNameView));
  game.Fill("inputBox/input", "Evelyn");
  game.Tap("nameNowTxt");
  game.Wait(0.5f);
  game.Tap("confirmButton");
  game.WaitUntil([] { return Data::User()->name == "Evelyn"; }, "the new name");
  game.Wait(0.5f);

  game.Tap("chatCom");  // on to the chat itself
  EXPECT_FALSE(game.IsOpen(ViewId::DefaultNpcDialogView));
}

// A later name is paid with a Name Scroll: one is used when held, else one is bought for diamonds
// on the spot and used at once.
TEST_F(Rename, ANewNameFromTheLordsScreenSpendsANameScroll) {
  const std::string scroll = Config::GoodsIds().ChangeNameGoodsId;
  const auto renameFromTheLordsScreen = [&](const std::string& button, const std::string& name) {
    game.Tap("headInfo/userIcon");
    game.Wait(0.5f);
    game.Tap("changeNameButton");
    game.Wait(0.5f);
    ASSERT_TRUE(game.IsOpen(ViewId::UseGoodsView));
    game.Tap(button);
    game.Wait(0.5f);
    if (game.Sees("Spend 200 Diamonds on this purchase?")) game.TapText("OK");
    game.Wait(0.5f);
    ASSERT_TRUE(game.IsOpen(ViewId::ChangeNameView));
    game.Fill("inputBox/input", name);
    game.Tap("nameNowTxt");
    game.Wait(0.5f);
    game.Tap("confirmButton");
    game.WaitUntil([&] { return Data::User()->name == name; }, "the new name");
    game.Wait(0.5f);
  };

  const int held = UICommon::GetGoodsOwnCount(scroll);
  ASSERT_GT(held, 0);
  game.Tap("headInfo/userIcon");
  game.Wait(0.5f);
  game.Tap("changeNameButton");
  game.Wait(0.5f);
  EXPECT_EQ(game.Find<toolkit::Text>("ownNumber").GetText(), std::to_string(held));
  game.Back();
  game.Back();
  renameFromTheLordsScreen("actionButton", "Evelyn");
  EXPECT_EQ(UICommon::GetGoodsOwnCount(scroll), held - 1);
  game.Back();
  game.Tap("headInfo/userIcon");
  game.Wait(0.5f);
  game.Tap("changeNameButton");
  game.Wait(0.5f);
  EXPECT_EQ(game.Find<toolkit::Text>("ownNumber").GetText(), std::to_string(held - 1));
  game.Back();
  game.Back();

  // None held: the scroll is bought with diamonds and spent on the name.
  game.server->Edit([&](sandbox::Player& player) { player.Pay(scroll, player.Owned(scroll)); });
  game.Wait(0.5f);
  const int64_t diamonds = Data::User()->diamond;
  renameFromTheLordsScreen("buyAndUseButton", "Rowena");
  EXPECT_EQ(UICommon::GetGoodsOwnCount(scroll), 0);
  EXPECT_EQ(Data::User()->diamond, diamonds - 200);
}

TEST_F(Rename, AnEstablishedLordIsNotAskedForANameAgain) {
  game.Tap("chatCom");
  EXPECT_FALSE(game.IsOpen(ViewId::DefaultNpcDialogView));
}

TEST_F(Rename, NamesAgainstTheRulesNeverReachTheServer) {
  UICommon::ShowRenameView(false);
  game.Wait(0.5f);
  for (const char* name : {"A", "Ev--lyn", "Eve,lyn", " Evelyn"}) {
    game.Fill("inputBox/input", name);
    game.Tap("confirmButton");
    game.Tap("confirmButton");
    game.Wait(0.3f);
    EXPECT_TRUE(game.Sees("at least") || game.Sees("not allowed")) << name;
  }
  EXPECT_EQ(Data::User()->name, "Aldric");
}

}  // namespace
}  // namespace torvane
