#include <string>

#include "mail/mail_home_view.h"
#include "tests/support/game/game.h"
#include "toolkit/text/markup.h"

namespace torvane::mail {
namespace {

using MailRows = test::GameTest;

// A title or a sender with a run of 300 letters, as a player may write it, stays in its row: the
// title is cut after its lines, the sender before the time.
TEST_F(MailRows, ALongTitleOrSenderIsCutWithinItsRow) {
  const auto layOut = [](const std::string& title, const std::string& sender) {
    auto& row = toolkit::Create<UIMailItem>(RunOwner());
    row.SetWidth(360);
    row.mailTitleTxt.SetText(toolkit::EscapeMarkup(title));
    row.fromInfoTxt.SetText(sender);
    row.timeTxt.SetText("Just now");
    row.EnsureBoundsCorrect();
    return &row;
  };
  const UIMailItem& usual = *layOut("A word from Brenna", "Brenna");
  const UIMailItem& hostile = *layOut(std::string(300, 'W'), "[b]Vex" + std::string(300, 'x'));
  EXPECT_LE(hostile.Height(), usual.Height() + hostile.mailTitleTxt.FontSize() * 1.5f);
  EXPECT_LE(hostile.mailTitleTxt.LineCount(), 2);
  const auto right = [](const toolkit::Widget& widget) {
    return widget.LocalToGlobal({widget.Width(), 0}).x;
  };
  EXPECT_LE(right(hostile.fromInfoTxt), hostile.timeTxt.LocalToGlobal({}).x);
  EXPECT_LE(hostile.fromInfoTxt.TextWidth(), hostile.fromInfoTxt.Width() + 1);
  EXPECT_LE(right(hostile.mailTitleTxt), right(hostile));
}

}  // namespace
}  // namespace torvane::mail
