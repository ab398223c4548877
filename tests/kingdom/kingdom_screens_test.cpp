/*
 * Runs the kingdom screens and commands against a sandbox server, then checks what the player sees
 * and which requests went out. A test usually edits the player on the server, opens a screen or
 * sends a command, waits, and reads the rows, the visible texts or the requests received. Replies
 * take game time, so a check made without a wait may see the state before the reply. For some
 * messages a test sets the server's answer or a refusal first, and this has to come before the
 * action that sends the request.
 */
#include <algorithm>

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/lord.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "kingdom/kingdom_info_view.h"
#include "kingdom/nobility_view.h"
#include "kingdom/param_keys.h"
#include "kingdom/prisoner_info_view.h"
#include "kingdom/temple_appoint_view.h"
#include "kingdom/temple_decree_view.h"
#include "kingdom/temple_records_view.h"
#include "kingdom/temple_view.h"
#include "proto/kingdom.h"
#include "proto/kingdom_records.h"
#include "proto/lord.h"
#include "proto/map_details.h"
#include "proto/military_records.h"
#include "proto/rank.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/game.h"
#include "ui/bubbles.h"
#include "ui/views.h"

namespace torvane {
namespace {

using kingdom::kCrystal;
using kingdom::kFid;
using kingdom::kImmediately;
using State = proto::Prisoner::PrisonerState;

// The words of a text before its first argument.
std::string Before(const std::string& text, std::string_view argument) {
  // A message can then be looked for without knowing the value filled in. If the argument is
  // absent, find gives npos and substr returns the whole text.
  return text.substr(0, text.find(argument));
}

// TEST_F derives a class from this one for each test, which is why the helpers are protected. Edit
// and Full wait by themselves, but SendCommand does not, so tests add their own wait after it.
class KingdomScreens : public test::GameTest {
 protected:
  // The change is made on the server, and the wait gives it time to reach the client before the
  // test goes on.
  void Edit(std::function<void(sandbox::Player&)> edit) {
    game.server->Edit(std::move(edit));
    game.Wait(0.3f);
  }
  // The wait leaves time for what the screen requests on opening, so that rows can be read as soon
  // as this returns.
  template <class View>
  View& Full(Params params = {}) {
    View& view = OpenFull<View>(std::move(params));
    game.Wait(0.3f);
    return view;
  }
  // Req has to be the type that belongs to id. The count covers everything received so far in the
  // test, so compare it with an earlier count when requests may already have gone out.
  template <class Req>
  size_t Sent(MsgId id) {
    return game.server->Received<Req>(id).size();
  }
  // The captured lord of the sandbox's prison, in the state given.
  int64_t Captive(State state) {
    // Each call reuses the first prisoner, so a later state replaces an earlier one. at(0) throws
    // if there is none, so the sandbox has to start with a captive.
    const int64_t uid = Data::Prisoners().at(0)->prisonerUid;
    Edit([uid, state](sandbox::Player& player) {
      player.Get(&proto::Prisoner::prisonerUid, uid)->prisonerState = state;
    });
    return uid;
  }
};

TEST_F(KingdomScreens, ARansomBelowTheMinimumOrOnALordWhoIsNotCapturedIsNotSent) {
  const int minimum = static_cast<int>(Config::Constants().MinRansom);
  struct Case {
    State state;
    int crystal;
    bool sent;
  };
  // The cases separate the two conditions. One crystal below the minimum stops a ransom that the
  // state allows, while 0 is exempt and goes out. In the last two the amount would pass, so only
  // the state can hold the request back.
  for (const Case& ransom : {Case{State::PRISONER_STATE_KILL_WAIT, minimum, true},
                             Case{State::PRISONER_STATE_KILL_WAIT, minimum - 1, false},
                             Case{State::PRISONER_STATE_ESCAPE_WAIT, 0, true},
                             Case{State::PRISONER_STATE_BACK, minimum, false},
                             Case{State::PRISONER_STATE_KILLED, 0, false}}) {
    const int64_t uid = Captive(ransom.state);
    // Taken afresh in each round, because requests from earlier rounds stay in the count.
    const size_t before = Sent<proto::SetRansomReq>(MsgId::ID_SET_RANSOM);
    SendCommand(CommandType::SET_RANSOM, {{kPrisonerUid, uid}, {kCrystal, ransom.crystal}});
    game.Wait(0.3f);
    EXPECT_EQ(Sent<proto::SetRansomReq>(MsgId::ID_SET_RANSOM), before + (ransom.sent ? 1 : 0))
        << static_cast<int>(ransom.state) << " " << ransom.crystal;
  }
  // A command that is not sent says nothing either.
  EXPECT_FALSE(game.Sees(FailTip(EnumName(RetCode::FAIL))));
  // The text is cut before its number, so the check holds whatever amount the message would have
  // named.
  EXPECT_FALSE(game.Sees(Before(MessageText(MessageKey::Common_numberNoLess), "{0}")));
}

TEST_F(KingdomScreens, AnExecutionNeedsTheCastleLevelAndAFigureLockWithoutGoodsOffersToBuy) {
  const int64_t uid = Captive(State::PRISONER_STATE_COULD_KILL);
  // The castle is put exactly one level short, the closest value that must still be refused. The
  // refusal is silent: no request, no message, and the prisoner stays.
  const int needed = Config::Constants().KillMinCastleLevel;
  Edit([needed](sandbox::Player& player) {
    for (const auto& building : player.All<proto::Building>()) {
      if (building->bid == player.Table<config::BuildingIds>().CastleId)
        building->level = needed - 1;
    }
  });
  SendCommand(CommandType::KILL_PRISONER, {{kPrisonerUid, uid}, {kImmediately, false}});
  game.Wait(0.3f);
  EXPECT_TRUE(game.server->Received<proto::KillPrisonerReq>(MsgId::ID_KILL_PRISONER).empty());
  EXPECT_NE(Data::PrisonerByUid(uid), nullptr);
  EXPECT_FALSE(game.Sees(Before(MessageText(MessageKey::Common_castleShortage), "{0}")));

  // With none of the goods in stock the command must open a purchase window instead of sending the
  // request.
  Edit([](sandbox::Player& player) {
    player.Ensure(&proto::Goods::gid, player.Table<config::GoodsIds>().LockPrisonerFigureGoodsId)
        ->number = 0;
  });
  SendCommand(CommandType::LOCK_PRISONER_FIGURE, {{kPrisonerUid, uid}, {kFid, "68000001"}});
  game.Wait(0.3f);
  EXPECT_TRUE(
      game.server->Received<proto::LockPrisonerFigureReq>(MsgId::ID_LOCK_PRISONER_FIGURE).empty());
  // Either window will do, so the test does not depend on which one these goods are sold through.
  EXPECT_TRUE(game.IsOpen(ViewId::QuickBuyView) || game.IsOpen(ViewId::BuyGoodsView));
}

TEST_F(KingdomScreens, TitleRequestsCarryAnEmptyOfficerAndLeaveAnEmptyTitleOut) {
  const auto lord = Data::Prisoners().at(0)->prisonerUid;
  SendCommand(CommandType::AWARD_TITLE, {{kTid, "66000005"}, {kTargetUid, lord}});
  SendCommand(CommandType::CANCEL_AWARD_TITLE, {{kTargetUid, lord}});
  game.Wait(0.3f);
  // The command gave no officer, and the request still has to go out with that field empty.
  const auto awards = game.server->Received<proto::AwardTitleReq>(MsgId::ID_AWARD_TITLE);
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(awards[0].officerId, "");
  // The raw bytes are read because a decoded message shows an empty title and an omitted one
  // alike. The search covers the uid's bytes as well, so the captive's uid must not encode to a
  // byte of 0x12.
  const auto bytes = game.server->ReceivedBytes(MsgId::ID_CANCEL_AWARD_TITLE);
  ASSERT_EQ(bytes.size(), 1u);
  // Only field 1, the uid: the title's tag (2 << 3 | 2) never appears.
  EXPECT_EQ(bytes[0].find('\x12'), std::string::npos);
}

// The player holds the world's capital too, so he gives its titles: a lord handed over from his
// card is appointed at once, and the world's list shows him after.
TEST_F(KingdomScreens, TheEmperorGivesAWorldTitleAndTheWorldsListShowsItsHolder) {
  const std::string world = Config::TempleIds().WorldCapitalTempleId;
  const int64_t uid = Data::Prisoners().at(0)->prisonerUid;
  // Stands for the lord handed over from his card, with no more than his uid and kingdom filled
  // in.
  auto role = MakePtr(proto::UserInfo{.uid = uid, .userKingdom = Data::User()->kingdom});
  auto& appoint =
      Full<kingdom::TempleAppointView>({{kTid, world},
                                        {kingdom::kAssignType, std::string("vassalWorld")},
                                        {kingdom::kTargetRole, role}});
  EXPECT_GE(appoint.Privilege(), 1);
  const auto& keys = appoint.TitleKeys();
  // If the title is not listed, find returns the end and row equals the size, which the assertion
  // catches before a row path is built from it.
  const int row = static_cast<int>(std::ranges::find(keys, "66000009") - keys.begin());
  ASSERT_LT(row, static_cast<int>(keys.size()));
  game.Tap(Format("officerList/{0}/appointButton", row));
  game.Wait(0.3f);
  EXPECT_FALSE(game.IsOpen(ViewId::TempleAppointView));
  ASSERT_EQ(Sent<proto::AwardTitleReq>(MsgId::ID_AWARD_TITLE), 1u);

  // Opened again without a target role, so the holder shown has to come from the server's list and
  // not from the lord passed in before. The row number is reused, which relies on the titles
  // keeping their order.
  Full<kingdom::TempleAppointView>(
      {{kTid, world}, {kingdom::kAssignType, std::string("vassalWorld")}});
  const auto& shown = game.Find<kingdom::UITempleAppointItem>(Format("officerList/{0}", row));
  EXPECT_EQ(shown.holderUid, uid);
  EXPECT_TRUE(shown.type.Is("cancel"));
}

// Each reload shows the holders of its own reply only: a title given up since shows as vacant.
TEST_F(KingdomScreens, AReloadOfTheKingdomTitlesForgetsAHolderThatTheReplyNoLongerNames) {
  auto& appoint =
      Full<kingdom::TempleAppointView>({{kTid, Config::TempleIds().WorldCapitalTempleId},
                                        {kingdom::kAssignType, std::string("kingdomTitle")}});
  ASSERT_FALSE(appoint.TitleKeys().empty());
  const std::string tid = appoint.TitleKeys()[0];
  // Looks the row up anew on each call, so no reference is held across a reload that may rebuild
  // the list.
  const auto row = [this] { return &game.Find<kingdom::UITempleAppointItem>("officerList/0"); };

  // The first reply gives the title a holder, which turns the row to "check". Without this step
  // the final check could pass on a row that never had one.
  game.server->AnswerWith(
      MsgId::ID_GET_KINGDOM_TITLE,
      proto::GetKingdomTitleResp{
          .kingdomTitles = {MakePtr(proto::KingdomTitleInfo{.tid = tid, .kingdom = "002"})}});
  appoint.RefreshVassalOrKingdomTitleData();
  game.Wait(0.3f);
  ASSERT_TRUE(row()->type.Is("check"));

  // The empty reply names nobody. If the view merged replies instead of starting over, the old
  // holder would keep the row at "check".
  game.server->AnswerWith(MsgId::ID_GET_KINGDOM_TITLE, proto::GetKingdomTitleResp{});
  appoint.RefreshVassalOrKingdomTitleData();
  game.Wait(0.3f);
  EXPECT_FALSE(row()->type.Is("check"));
}

TEST_F(KingdomScreens, AFewKingdomsAreFilledUpWithRowsThatOfferNothing) {
  auto& view = Full<kingdom::KingdomInfoView>({{kingdom::kCurrentKingdom, std::string("404")}});
  game.Wait(0.3f);
  // The list is filled up to kMinRows, so its size says nothing about how many real kingdoms there
  // are; an empty id marks a filler.
  ASSERT_EQ(view.Kingdoms().size(), kingdom::KingdomInfoView::kMinRows);
  const auto rows = view.UI->kingdomList.Rows<kingdom::UIKingdomItem>();
  ASSERT_EQ(rows.size(), kingdom::KingdomInfoView::kMinRows);
  for (auto* row : rows) {
    // Rows of real kingdoms are skipped, since their buttons may rightly be visible.
    if (!row->KingdomId().empty()) continue;
    EXPECT_TRUE(row->infoState.Is("hide"));
    EXPECT_FALSE(row->assignButton.IsVisible());
    EXPECT_FALSE(row->goMapButton.IsVisible());
    EXPECT_FALSE(row->portalIcon.IsVisible());
  }
  // 90,000 seconds is 25 hours and is shown as whole days, "1d". 86,399 is one second short of a
  // day and falls to the ordinary time format.
  EXPECT_EQ(kingdom::UIKingdomItem::FormatLeftTime(90'000), "1d");
  EXPECT_EQ(kingdom::UIKingdomItem::FormatLeftTime(86'399), GameUtils::FormatLeftTime(86'399));
}

TEST_F(KingdomScreens, ARefusedKingdomListStaysEmptyAndSaysNothing) {
  // Set before the screen opens, because opening it sends the request. A refused list gets no
  // filler rows, unlike a short one.
  game.server->Refuse(MsgId::ID_GET_ALL_KINGDOMS, RetCode::FAIL);
  auto& view = Full<kingdom::KingdomInfoView>({{kingdom::kCurrentKingdom, Data::City()->kingdom}});
  game.Wait(0.3f);
  EXPECT_TRUE(view.Kingdoms().empty());
  EXPECT_TRUE(view.UI->kingdomList.Rows<kingdom::UIKingdomItem>().empty());
  EXPECT_FALSE(game.Sees(FailTip(EnumName(RetCode::FAIL))));
}

TEST_F(KingdomScreens, ThePortalKeepsTheStateItsReplyGaveWhenTheDecreesAreDrawnAgain) {
  // The portal parameter is false, so the row starts as "open". Once the reply to the tap arrives,
  // the view has to keep the new state itself, or a redraw from this parameter would show "open"
  // again.
  auto& view = Full<kingdom::TempleDecreeView>({{kKingdom, Data::City()->kingdom},
                                                {kingdom::kInProtected, true},
                                                {kingdom::kPortal, false}});
  const auto& ids = view.DecreeIds();
  EXPECT_TRUE(std::ranges::is_sorted(ids));
  const int row = static_cast<int>(
      std::ranges::find(ids, Config::TempleDecreeIds().KingdomPortalId) - ids.begin());
  auto& portal = game.Find<kingdom::UIDecreeItem>(Format("decreeList/{0}", row));
  ASSERT_TRUE(portal.portalState.Is("open"));
  game.Tap(Format("decreeList/{0}/onButton", row));
  game.Tap("yesBtn");
  ASSERT_TRUE(portal.portalState.Is("cooldown"));
  // A kingdom buff arriving draws every row again, from what the screen now knows.
  SendCommand(CommandType::DECREE, {{kingdom::kDid, std::string("65000004")}});
  game.Wait(0.5f);
  // The row is looked up again because the redraw may have replaced the one that portal refers to.
  EXPECT_TRUE(
      game.Find<kingdom::UIDecreeItem>(Format("decreeList/{0}", row)).portalState.Is("cooldown"));
}

TEST_F(KingdomScreens, ASecondTapOnADecreesIconPutsItsInformationAway) {
  Full<kingdom::TempleDecreeView>({{kKingdom, Data::City()->kingdom}});
  // The popup is tracked by the icon it belongs to, so the same object is asked after both taps.
  auto& icon = game.Find<kingdom::UIDecreeItem>("decreeList/0").decreeIcon;
  game.Tap("decreeList/0/decreeIcon");
  EXPECT_TRUE(CheckPopupVisible(icon));
  game.Tap("decreeList/0/decreeIcon");
  EXPECT_FALSE(CheckPopupVisible(icon));
}

// The tile was read before an alliance took the temple; the temple's own answer names it.
TEST_F(KingdomScreens, ATempleTakenSinceItsTileWasReadShowsItsAlliance) {
  // The player, who commands the capital, joins an alliance, which then holds it.
  Edit(&test::JoinIronLegion);
  Ptr<proto::WorldTemple> tile;
  // Copies the capital's temple, so that changing the tile below leaves the server's record alone.
  // The lambda writes to a local by reference, which works because Edit has run it by the time it
  // returns.
  Edit([&tile](sandbox::Player& player) {
    const auto& capital = player.Table<config::TempleIds>().CapitalTempleId;
    for (const auto& temple : sandbox::Kingdom(player).All<proto::WorldTemple>()) {
      if (temple->tid == capital) tile = MakePtr(*temple);
    }
  });
  ASSERT_NE(tile, nullptr);
  // Makes the tile out of date: it says that no alliance holds the temple, while the server knows
  // of one.
  tile->unionId = 0;
  auto& view = Full<kingdom::TempleView>({{kingdom::kElementInfo, tile}});
  game.Wait(0.3f);
  EXPECT_TRUE(view.UI->isOccupied.Is("true"));
  EXPECT_FALSE(view.UI->unionNameLabel.GetText().empty());
}

TEST_F(KingdomScreens, TheOccupationBandsReadEachAgainstTheDurationBeforeIt) {
  // The labels are shifted against the rows, the times are not. Bands 0 and 1 both name row 0's
  // battle duration, the first as within it and the second as past it; band 2 names row 1's
  // duration but shows row 2's occupation time.
  const auto stages = kingdom::OccupationStages(Config::TempleIds().CapitalTempleId);
  const auto rows = Config::TempleOccupationTimeHashList()[Config::TempleIds().CapitalTempleId];
  ASSERT_EQ(stages.size(), 3u);
  EXPECT_EQ(stages[0].first,
            LocaleText(LocaleKey::TempleInfo_occupyStageIn, rows[0]->BattleDuration));
  EXPECT_EQ(stages[1].first,
            LocaleText(LocaleKey::TempleInfo_occupyStage, rows[0]->BattleDuration));
  EXPECT_EQ(stages[2].first,
            LocaleText(LocaleKey::TempleInfo_occupyStage, rows[1]->BattleDuration));
  EXPECT_EQ(stages[2].second, LocaleText(LocaleKey::Common_minute, rows[2]->OccupationTime));
  // The popup is built directly, with no temple screen behind it, from the same capital whose
  // bands were checked above.
  auto& pop = toolkit::Create<kingdom::UITempleInfoPop>(RunOwner())
                  .Init(Config::TempleIds().CapitalTempleId, false, false);
  EXPECT_FLOAT_EQ(pop.occupyList.Height(), 126);
  EXPECT_TRUE(pop.type.Is("special"));
}

TEST_F(KingdomScreens, TheChroniclesShowTheLatestReignFirst) {
  auto& view = Full<kingdom::TempleKingHistoryView>(
      {{kTid, Config::TempleIds().CapitalTempleId}, {kingdom::kInProtected, false}});
  game.Wait(0.3f);
  const auto& records = view.Records();
  // A list of one record would pass the order check whatever the sorting did. Equal times are
  // allowed by it.
  ASSERT_GE(records.size(), 2u);
  EXPECT_TRUE(std::ranges::is_sorted(records, std::greater{}, &proto::RankPerson::time));
  EXPECT_TRUE(view.UI->isEmpty.Is("false"));
}

TEST_F(KingdomScreens, TheRewardStepsByTheMinimumAndNeverFallsBelowIt) {
  auto& view = OpenWindow<kingdom::AddRewardView>();
  game.Wait(0.3f);
  // The minimum ransom is both the step of the buttons and the lowest value they can reach.
  const int step = static_cast<int>(Config::Constants().MinRansom);
  view.SetValue(3 * step);
  game.Tap("reduceButton");
  EXPECT_EQ(view.Value(), 2 * step);
  game.Tap("reduceButton");
  EXPECT_EQ(view.Value(), step);
  // From one and a half steps, a full step down would leave half a step, so the value stops at the
  // minimum. With a minimum of 100, 150 goes to 100 and not to 50.
  view.SetValue(step + step / 2);
  game.Tap("reduceButton");
  EXPECT_EQ(view.Value(), step);
  // The same at the top: a full step up would pass the maximum by about half a step, so the value
  // stops there.
  view.SetValue(kingdom::AddRewardView::MAX_RANSOM - step / 2);
  game.Tap("addButton");
  EXPECT_EQ(view.Value(), kingdom::AddRewardView::MAX_RANSOM);
}

}  // namespace
}  // namespace torvane
