/*
 * Checks the two pointers that lead a player to a control: the arrow, alone or as a tour of
 * several stops, and the finger. The tests place click-counting buttons on the root, start a
 * pointer, then tap, wait or remove things and look at what is still shown. A tap on the arrow
 * goes to the control it points at, and in a tour also moves it to the next stop. The arrow is one
 * shared instance, so tests that loop over cases take it down before the next.
 */
#include "ui/pointers.h"
#include "base/format.h"
#include "config/config.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "data/data.h"
#include "data/data_sync.h"
#include "data/local_data.h"
#include "tests/ui/ui_fixture.h"
#include "toolkit/button.h"
#include "toolkit/packages.h"

namespace torvane::test {
namespace {

class Pointers : public UiTest {
 protected:
  // A button on the root, which counts its clicks.
  toolkit::Button& Place(Vector2 at, int& clicks) {
    toolkit::Button& button = toolkit::Create<toolkit::Button>(RunOwner());
    button.SetSize({120, 60});
    button.SetPosition(at);
    // The counter is held by reference and must outlive the button's clicks.
    button.onClick.Add(RunOwner(), [&clicks] { ++clicks; });
    toolkit::GetRoot().AddChild(button);
    return button;
  }

  static bool ArrowShown() { return !UIArrowTip::IsNull() && UIArrowTip::Inst().IsOnStage(); }
  static bool FingerShown() {
    const auto tip = toolkit::GetRoot().FindChild("fingerTip");
    return tip && tip->IsShown();
  }

  static void SetCastleLevel(int level) {
    // The level is set on a copy and sent through Data::DataChange like a pushed record; the data
    // must already hold a castle, whose first record is taken.
    auto castle =
        MakePtr<proto::Building>(*Data::GetBuildingsByBid(Config::BuildingIds().CastleId).front());
    castle->level = level;
    proto::UserListData push;
    push.buildings.push_back(castle);
    Data::DataChange(push, MsgId::ID_UPGRADE_BUILDING);
  }
};

TEST_F(Pointers, ATourPassesEachTapOnInOrderAndEndsAfterTheLast) {
  int clicks[3] = {};
  toolkit::Component& parent = toolkit::Create<toolkit::Component>(RunOwner());
  toolkit::GetRoot().AddChild(parent);
  std::vector<toolkit::Widget*> buttons;
  for (int i = 0; i < 3; ++i) buttons.push_back(&Place({200.f + 300 * i, 300}, clicks[i]));

  // The number of stops follows the buttons: the fourth text has no button and is not shown.
  UIArrowTip::Inst().Introduce("1000", parent, buttons, {"first", "second", "third", "extra"},
                               {ArrowDirect::DOWN, ArrowDirect::UP, ArrowDirect::DOWN});
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ArrowShown());
    UIArrowTip& arrow = UIArrowTip::Inst();
    EXPECT_EQ(arrow.tipTextLeft.GetText(), (std::array{"first", "second", "third"}[i]));
    // The buttons are 120 wide and start at 200, 500 and 800, so the arrow must centre on 260, 560
    // and 860.
    const float middle = arrow.LocalToRoot(arrow.Size() / 2.f).x;
    EXPECT_NEAR(middle, buttons[i]->X() + 60, 1) << "over stop " << i;
    TapAt(arrow.LocalToGlobal(arrow.Size() / 2.f));
    EXPECT_EQ(clicks[i], 1);
  }
  EXPECT_FALSE(ArrowShown());
  EXPECT_TRUE(LocalData::HasIntroduceGuideId("1000"));

  UIArrowTip::Inst().Introduce("1000", parent, buttons, {"again"}, {ArrowDirect::DOWN});
  EXPECT_FALSE(ArrowShown()) << "a tour is shown once";

  // Attachs takes no guide id, so it shows the same stops although the tour 1000 is done.
  UIArrowTip::Inst().Attachs(parent, buttons, {"again", "more"},
                             {ArrowDirect::DOWN, ArrowDirect::DOWN});
  ASSERT_TRUE(ArrowShown());
  // The buttons stand on the root and remain; the loss of the parent alone ends the tour.
  parent.RemoveFromParent();
  EXPECT_FALSE(ArrowShown()) << "it ends when its screen goes";
}

TEST_F(Pointers, ASingleArrowSkipsAHiddenTarget) {
  int clicks = 0;
  toolkit::Button& button = Place({500, 400}, clicks);
  button.SetVisible(false);
  UIArrowTip::Inst().Attach(button, ArrowDirect::UP);
  EXPECT_FALSE(ArrowShown());
  button.SetVisible(true);
  UIArrowTip::Inst().Attach(button, ArrowDirect::UP);
  ASSERT_TRUE(ArrowShown());
  EXPECT_GT(UIArrowTip::Inst().Y(), button.Y() + button.Height()) << "pointing up, it stands under";
  TapAt(UIArrowTip::Inst().LocalToGlobal(UIArrowTip::Inst().Size() / 2.f));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ArrowShown());
}

// The arrow's words stand wholly on the screen, beside a control at the left edge as elsewhere, for
// a single arrow as for a tour.
TEST_F(Pointers, TheArrowsWordsStayOnTheScreen) {
  const auto shownWords = [] {
    UIArrowTip& arrow = UIArrowTip::Inst();
    for (toolkit::Widget* words : {&arrow.textGroupLeft, &arrow.textGroupRight}) {
      if (words->IsVisible()) return words;
    }
    // The cast gives both returns one type, as the lambda's return type is deduced.
    return static_cast<toolkit::Widget*>(nullptr);
  };
  toolkit::Component& parent = toolkit::Create<toolkit::Component>(RunOwner());
  toolkit::GetRoot().AddChild(parent);
  for (const float x : {20.f, 600.f}) {
    for (const bool tour : {false, true}) {
      int clicks = 0;
      toolkit::Button& button = Place({x, 300}, clicks);
      if (tour) {
        UIArrowTip::Inst().Attachs(parent, {&button}, {"Relief supplies have come."},
                                   {ArrowDirect::DOWN});
      } else {
        UIArrowTip::Inst().Attach(button, ArrowDirect::DOWN);
      }
      ASSERT_TRUE(ArrowShown());
      const toolkit::Widget* words = shownWords();
      ASSERT_TRUE(words) << x << (tour ? " tour" : " single");
      const float left = words->LocalToRoot({0, 0}).x;
      EXPECT_GE(left, 0) << x << (tour ? " tour" : " single");
      EXPECT_LE(left + words->Width(), toolkit::GetRoot().Width())
          << x << (tour ? " tour" : " single");
      // The arrow goes before its target is disposed, and the next round starts with none shown.
      UIArrowTip::Inst().RemoveFromParent();
      button.Dispose();
    }
  }
}

// A tour's words stand clear of the wide tab that its arrow stands on, so that the tab's label can
// be read, and on a mirrored screen they take the mirrored side: right of the tab where there is
// room, else left.
TEST_F(Pointers, ATourKeepsItsWordsClearOfTheTabAndMirrorsThem) {
  struct Case {
    bool mirrored;
    float x;          // the tab's left edge
    bool wordsRight;  // where its words stand
  };
  const float width = toolkit::GetRoot().Width();
  // Plain words go left and fall back to the right, mirrored ones the reverse. The last tab ends
  // at width - 300 + 280, which leaves 20 to its right, too little for the words.
  const Case cases[] = {
      {false, 600, false},
      {false, 20, true},  // room on the left; none
      {true, 600, true},
      {true, width - 300, false},
  };
  toolkit::Component& parent = toolkit::Create<toolkit::Component>(RunOwner());
  toolkit::GetRoot().AddChild(parent);
  for (const Case& c : cases) {
    toolkit::Packages::SetMirrored(c.mirrored);
    int clicks = 0;
    toolkit::Button& tab = Place({c.x, 300}, clicks);
    tab.SetSize({280, 70});
    UIArrowTip::Inst().Attachs(parent, {&tab}, {"Choose the kind of armour to forge."},
                               {ArrowDirect::DOWN});
    ASSERT_TRUE(ArrowShown());
    UIArrowTip& arrow = UIArrowTip::Inst();
    toolkit::Widget& words = c.wordsRight ? arrow.textGroupRight : arrow.textGroupLeft;
    const toolkit::Widget& other = c.wordsRight ? arrow.textGroupLeft : arrow.textGroupRight;
    const std::string at = Format("{0} at {1}", c.mirrored ? "mirrored" : "plain", c.x);
    EXPECT_TRUE(words.IsVisible()) << at;
    EXPECT_FALSE(other.IsVisible()) << at;
    const float left = words.LocalToRoot({0, 0}).x;
    if (c.wordsRight) {
      EXPECT_GT(left, c.x + 280) << at;
    } else {
      EXPECT_LT(left + words.Width(), c.x) << at;
    }
    EXPECT_GE(left, 0) << at;
    EXPECT_LE(left + words.Width(), width) << at;
    arrow.RemoveFromParent();
    tab.Dispose();
  }
  // Mirroring is a setting held outside the fixture, so it is put back for the tests that follow.
  toolkit::Packages::SetMirrored(false);
}

TEST_F(Pointers, TheIdleFingerShowsForANoviceAtMostOnceInThirtySeconds) {
  int clicks = 0;
  toolkit::Button& button = Place({500, 400}, clicks);
  SetCastleLevel(Config::Constants().NoviceCastleLevel + 1);
  UICommon::FingerTipShow(nullptr, &button, "Tap", Direct::DOWN);
  EXPECT_FALSE(FingerShown()) << "a seasoned lord needs no finger";
  UICommon::FingerTipShow(300, 300, "Tap", Direct::UP);
  EXPECT_TRUE(FingerShown()) << "but one at a point shows";
  Wait(4.2f);
  EXPECT_FALSE(FingerShown()) << "for four seconds";

  SetCastleLevel(Config::Constants().NoviceCastleLevel);
  // The finger at a point, shown moments ago, did not start the thirty seconds, so this one on a
  // control may show.
  UICommon::FingerTipShow(nullptr, &button, "Tap", Direct::DOWN);
  ASSERT_TRUE(FingerShown());
  const auto tip = toolkit::GetRoot().FindChild("fingerTip");
  // 500 + 120 / 2 is 560, and 400 + 60 is 460; with UP, further down, the finger takes the top
  // edge and y is 400.
  EXPECT_EQ(tip->Position(), (Vector2{560, 460})) << "at the middle of the bottom edge";
  Wait(10);
  // Clearing the finger does not cut the pause short.
  UICommon::ClearIdleFingerTip();
  UICommon::FingerTipShow(nullptr, &button, "Tap", Direct::UP);
  EXPECT_FALSE(FingerShown()) << "ten seconds later";
  // 10 and 21 make 31 seconds since the finger last showed. The refused call did not restart the
  // count, or only 21 would have passed.
  Wait(21);
  UICommon::FingerTipShow(nullptr, &button, "Tap", Direct::UP);
  EXPECT_TRUE(FingerShown()) << "thirty-one seconds later";
  EXPECT_EQ(tip->Position(), (Vector2{560, 400}));
}

}  // namespace
}  // namespace torvane::test
