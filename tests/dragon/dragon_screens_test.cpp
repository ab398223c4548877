/*
 * Drives the dragon screens in a running game against a sandbox server, and checks both what the
 * widgets show and which requests the server received. A test usually edits the player on the
 * server, waits for the change to reach the client, then opens a screen or sends a command.
 * Reading a widget or the request log without these waits would show the state from before the
 * step. Prices and level counts mostly come from the config tables, so the tests follow changes to
 * them.
 */
#include <algorithm>

#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "dragon/auras_view.h"
#include "dragon/cave/dragon_cave_main_view.h"
#include "dragon/dragon_detail_view.h"
#include "dragon/dragon_recruit_view.h"
#include "dragon/param_keys.h"
#include "dragon/skills_active_view.h"
#include "dragon/tribute_view.h"
#include "proto/common.h"
#include "proto/dragon.h"
#include "proto/event_records.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "ui/views.h"

namespace torvane {
namespace {

using dragon::kAdvancedMode;
using dragon::kAuraId;
using dragon::kEvilDragonId;
using dragon::kUseArrow;

class DragonScreens : public test::GameTest {
 protected:
  void Edit(std::function<void(sandbox::Player&)> edit) {
    game.server->Edit(std::move(edit));
    // Gives the server's change time to arrive, so callers can read client data right after an
    // edit.
    game.Wait(0.3f);
  }
  template <class View>
  View& Full(Params params = {}) {
    View& view = OpenFull<View>(std::move(params));
    // Lets the screen finish opening before a test reads or taps its widgets.
    game.Wait(0.3f);
    return view;
  }
  int ShotCost() const { return Config::Constants().AttackEvilDragonArrowNumber; }
};

TEST_F(DragonScreens, AShotIsRefusedWithoutTheArrowsItsModeCostsAndAFreeOneNeedsNone) {
  Edit([](sandbox::Player& player) {
    player.One<proto::EvilDragonLog>()->unlockAdvancedMode = true;
  });
  // `arrows` is what the player owns before the shot, and `sent` tells whether a request should go
  // out.
  struct Case {
    bool useArrow, advanced;
    int arrows;
    bool sent;
  };
  // Advanced mode costs ten times the plain shot. One arrow short is refused and the exact price
  // is enough.
  const int advancedCost = 10 * ShotCost();
  for (const Case& shot :
       {Case{true, true, advancedCost - 1, false}, Case{true, true, advancedCost, true},
        Case{true, false, ShotCost() - 1, false}, Case{false, false, 0, true}}) {
    Edit([&](sandbox::Player& player) {
      player.One<proto::UserResource>()->elvenArrow = shot.arrows;
    });
    // The server's log grows over the whole test, so each case compares against the count from
    // before its own shot.
    const size_t before =
        game.server->Received<proto::AttackEvilDragonReq>(MsgId::ID_ATTACK_EVIL_DRAGON).size();
    SendCommand(CommandType::ATTACK_EVIL_DRAGON,
                {{kUseArrow, shot.useArrow}, {kAdvancedMode, shot.advanced}, {kEvilDragonId, 7}});
    game.Wait(0.3f);
    const auto sent =
        game.server->Received<proto::AttackEvilDragonReq>(MsgId::ID_ATTACK_EVIL_DRAGON);
    ASSERT_EQ(sent.size(), before + (shot.sent ? 1 : 0)) << shot.arrows;
    // A refused shot leaves no new request, so the last one in the log would belong to an earlier
    // case.
    if (!shot.sent) continue;
    EXPECT_EQ(sent.back().useArrow, shot.useArrow);
    EXPECT_EQ(sent.back().advancedMode, shot.advanced);
    EXPECT_EQ(sent.back().dragonId, 7);
  }
}

TEST_F(DragonScreens, ARecruitLackingTheCastleAndGoodsPointsAtTheCastleAndSendsNothing) {
  Edit([](sandbox::Player& player) {
    // Creates the goods record if the player has none, so the number is known to be 0 either way.
    player.Ensure(&proto::Goods::gid, std::string("30100053"))->number = 0;
  });
  // Nightmaw needs a castle the player lacks and goods the player has none of.
  auto& view = Full<dragon::DragonRecruitView>({{dragon::kDid, "70000005"}});
  const auto rows = view.RequireRows();
  ASSERT_GE(rows.size(), 2u);
  // The castle condition comes first and the goods come last. Both are lacking, so the finger
  // below has to choose the castle.
  EXPECT_TRUE(rows.front()->Lacked());
  EXPECT_TRUE(rows.back()->Lacked());
  game.Tap("recruitButton");
  EXPECT_TRUE(game.server->Received<proto::RecruitDragonReq>(MsgId::ID_RECRUIT_DRAGON).empty());
  EXPECT_TRUE(game.Find<toolkit::Widget>("guideFinger").IsVisible());
  EXPECT_FALSE(Data::DragonByDid("70000005"));
}

TEST_F(DragonScreens, TheEvolutionTextBoldsWhatIsOwnedAndListsWhatLaterLevelsBring) {
  const std::string did = "70000001";
  // One row per evolution level, so the row count is also the top level.
  const int max = static_cast<int>(Config::DragonEvolutionHashList()[did].size());
  // Nothing owned: each buff once, at the first level that brings it.
  const std::string none = dragon::DragonDetailView::GetBuffDesc(did, 0, max);
  // Two line breaks make three lines, and without an owned level there is no bold text.
  EXPECT_EQ(std::ranges::count(none, '\n'), 2) << none;
  EXPECT_EQ(none.find("[B]"), std::string::npos);
  // Between: the value now in bold, the next level's beside it.
  const std::string some = dragon::DragonDetailView::GetGetBuffDesc(did, 2, max);
  EXPECT_TRUE(some.starts_with("[B]")) << some;
  EXPECT_NE(some.find("4"), std::string::npos) << some;
  // The first and the last closing tag differ, so at least two values are in bold.
  EXPECT_NE(some.find("[/B]"), some.rfind("[/B]")) << some;
  // At the top: no next level, and the ability of the last row.
  const std::string top = dragon::DragonDetailView::GetGetBuffDesc(did, max, max);
  // One bold passage has two opening brackets, "[B]" and "[/B]", so a count of 2 means exactly one
  // passage.
  EXPECT_EQ(std::ranges::count(top, '['), 2) << top;
  EXPECT_TRUE(top.ends_with("[/B]"));
}

// A tribute closes its window and plays its reward while the goods last; paying the last piece
// takes the record away, and then the reward is not played.
TEST_F(DragonScreens, ATributePlaysItsRewardUnlessItPaidTheLastPiece) {
  Edit([](sandbox::Player& player) {
    player.Ensure(&proto::Goods::gid, std::string("30100052"))->number = 2;
  });
  // Read before the first payment, so that the check at the end covers both.
  const int64_t soul = Data::UserResource()->dragonSoul;
  auto& screen = Full<dragon::PayTributeView>();
  const auto cells = screen.UI->treasureList.Rows<dragon::UITreasureItem>();
  // Compared with `end` before use; the tribute taps go to this same cell both times.
  const auto cell = std::ranges::find_if(cells, [](const auto* c) { return c->Gid == "30100052"; });
  ASSERT_NE(cell, cells.end());
  // A failed ASSERT inside the lambda leaves only the lambda, not the test. The window must open
  // on the tap and be closed again after paying.
  const auto pay = [&] {
    game.Tap(**cell);
    ASSERT_TRUE(game.IsOpen(ViewId::TributeNumView));
    game.Tap("tributeButton");
    EXPECT_FALSE(game.IsOpen(ViewId::TributeNumView));
  };
  pay();
  EXPECT_EQ(UICommon::GetGoodsOwnCount("30100052"), 1);
  EXPECT_EQ(screen.ModelClip(), "shouji");
  // The second coins pass under "std3".
  EXPECT_EQ(screen.ModelParts(),
            (std::vector<std::string>{"std1", "playjinbi1vs2", "std2", "playjinbi2vs3", "std3"}));
  // Without this wait the clip of the first reward could still be playing, and the check after the
  // second payment would not show whether a new one had started.
  game.WaitUntil([&] { return screen.ModelClip() == "std1"; }, "the dragon swaying again");

  pay();
  EXPECT_EQ(UICommon::GetGoodsOwnCount("30100052"), 0);
  // Two pieces were paid, each worth the table's value, so the last one is credited even though
  // its reward is not played.
  EXPECT_EQ(Data::UserResource()->dragonSoul,
            soul + 2 * Config::DragonTributeGoodsHash()["30100052"]->DragonSoul);
  EXPECT_EQ(screen.ModelClip(), "std1");
  // The cell keeps its place, greyed and without a count.
  EXPECT_FALSE((*cell)->goodsCount.IsVisible());
}

TEST_F(DragonScreens, AnActiveAurasButtonLastsThenCoolsDownThenOffersItselfAgain) {
  const int now = GameUtils::NowUTC();
  Edit([now](sandbox::Player& player) {
    // Both auras were activated 100 seconds ago. The first one's lasting time is longer than that,
    // so the two show different states.
    player.Ensure(&proto::DragonSkill::sid, std::string("72000006"))->activeTime = now - 100;
    player.Ensure(&proto::DragonSkill::sid, std::string("72000005"))->activeTime = now - 100;
  });
  auto& view = Full<dragon::AurasView>();
  // Searches the rows afresh on each call, so no button is held while time moves on and the lists
  // may be refilled. It returns a reference, so a missing aura has to throw.
  const auto button = [&](const std::string& aid) -> dragon::UIButtonAura& {
    for (auto* row : view.UI->dragonAurasList.Rows<dragon::UIDragonAurasItem>()) {
      for (auto* found : row->auraList.Rows<dragon::UIButtonAura>()) {
        if (found->Aid() == aid) return *found;
      }
    }
    throw std::runtime_error("no aura " + aid);
  };
  EXPECT_TRUE(button("72000006").state.Is("last"));
  EXPECT_FALSE(button("72000006").activeBtn.IsVisible());
  // Without a lasting time it cools down at once.
  EXPECT_TRUE(button("72000005").state.Is("cooldown"));
  // Ends the lasting time but not the cool-down, which needs the further day below before the
  // button comes back.
  game.Advance(std::chrono::seconds(7200));
  EXPECT_TRUE(button("72000006").state.Is("cooldown"));
  game.Advance(std::chrono::seconds(86400));
  EXPECT_TRUE(button("72000006").state.Is("normal"));
  EXPECT_TRUE(button("72000006").activeBtn.IsVisible());
}

TEST_F(DragonScreens, AnAuraUpgradeWithTooLittleObsidianSendsNothingAndAtTheTopAsksTheServer) {
  // Reads the list once and waits, so that it has time to arrive before the lookup by sid.
  Data::DragonSkills();
  game.Wait(0.3f);
  const auto aura = Data::DragonSkillBySid("72000001");
  ASSERT_NE(aura, nullptr);
  // With no obsidian at all the upgrade must stop on the client, which the empty request log
  // confirms.
  Edit([](sandbox::Player& player) { player.One<proto::UserResource>()->obsidian = 0; });
  SendCommand(CommandType::UPGRADE_DRAGON_AURA, {{kAuraId, aura->id}});
  game.Wait(0.3f);
  EXPECT_TRUE(
      game.server->Received<proto::UpgradeDragonAuraReq>(MsgId::ID_UPGRADE_DRAGON_AURA).empty());
  const int max = static_cast<int>(Config::DragonAuraUpgradeHashList()["72000001"].size());
  Edit([id = aura->id, max](sandbox::Player& player) {
    player.Get<proto::DragonSkill>(id)->level = max;
  });
  // The obsidian is still 0, yet at the top level the command is not held back and the server gets
  // to answer.
  SendCommand(CommandType::UPGRADE_DRAGON_AURA, {{kAuraId, aura->id}});
  game.Wait(0.3f);
  EXPECT_EQ(
      game.server->Received<proto::UpgradeDragonAuraReq>(MsgId::ID_UPGRADE_DRAGON_AURA).size(), 1u);
}

TEST_F(DragonScreens, TheActivateButtonWaitsForTheWholeCoolDown) {
  const int now = GameUtils::NowUTC();
  Edit([now](sandbox::Player& player) {
    // Activated 100 seconds ago, this skill is still cooling down, so it cannot be activated
    // again.
    player.Ensure(&proto::DragonSkill::sid, std::string("72000005"))->activeTime = now - 100;
  });
  auto& view = OpenWindow<dragon::SkillsActiveView>();
  game.Wait(0.3f);
  EXPECT_FALSE(dragon::SkillsActiveView::SkillCanActive("72000005"));
  // Either form of a disabled button is accepted, greyed or not reacting to touch.
  EXPECT_TRUE(view.UI->activeButton.IsGrayed() || !view.UI->activeButton.IsTouchable());
}

// The strip keeps the eight newest drops, and a reply's drops fly into it.
TEST_F(DragonScreens, TheDropStripKeepsTheEightNewest) {
  struct Case {
    int stored, added, items;
  };
  for (const Case strip : {Case{6, 3, 9}, Case{2, 3, 8}, Case{0, 12, 12}}) {
    // This is the cache's own list, not a copy, so it has to be filled before the screen opens and
    // shows afterwards what the screen stored.
    auto& stored = Inst<LocalCache>().dropThingList;
    stored.clear();
    for (int i = 0; i < strip.stored; ++i) stored.push_back(MakeThing("31000017", i + 1));
    auto& view = Full<dragon::DragonCaveMainView>();
    std::vector<Ptr<proto::ThingInfo>> added;
    // Another item and numbers from 100 up tell the new drops from the stored ones.
    for (int i = 0; i < strip.added; ++i) added.push_back(MakeThing("31000016", 100 + i));
    view.GainDropThings(added);
    // The strip shows old and new drops together and has at least eight places: 6 + 3 gives 9, 2 +
    // 3 is filled up to 8, and 0 + 12 gives 12.
    EXPECT_EQ(view.UI->dropThingsList.NumItems(), strip.items);
    // Only the cached list is cut to eight: the three cases leave 8, 5 and 8 entries, with the
    // newest at the back.
    ASSERT_EQ(static_cast<int>(stored.size()), std::min(8, strip.stored + strip.added));
    EXPECT_EQ(stored.back()->number, 100 + strip.added - 1);
    game.Wait(2);
    // Closes the screen so that the next case opens a new one on its own stored list.
    CloseAll();
    game.Wait(0.3f);
  }
}

TEST_F(DragonScreens, TheBloodBarShowsWhatAShotTookAndIgnoresARise) {
  // Set before the screen opens, so 40 is the starting point that the first loss is measured from.
  Edit([](sandbox::Player& player) { player.One<proto::EvilDragonLog>()->percent = 40; });
  auto& view = Full<dragon::DragonCaveMainView>();
  Edit([](sandbox::Player& player) { player.One<proto::EvilDragonLog>()->percent = 25; });
  EXPECT_EQ(view.UI->bloodPb.Value(), 25);
  // The loss from 40 to 25.
  EXPECT_EQ(view.UI->reduceBloodLabel.GetText(), "-15");
  Edit([](sandbox::Player& player) { player.One<proto::EvilDragonLog>()->percent = 60; });
  EXPECT_EQ(view.UI->bloodPb.Value(), 60);
  EXPECT_EQ(view.UI->reduceBloodLabel.GetText(), "-15");
  // Measured from the last drop shown, not from the rise.
  Edit([](sandbox::Player& player) { player.One<proto::EvilDragonLog>()->percent = 20; });
  // The last loss shown ended at 25, so 20 gives 5; measured from the rise to 60 it would be 40.
  EXPECT_EQ(view.UI->reduceBloodLabel.GetText(), "-5");
  EXPECT_TRUE(view.UI->reduceBloodLabel.IsVisible());
  // A kill hides the damage, and the screen does not show it again.
  Edit([](sandbox::Player& player) { player.One<proto::EvilDragonLog>()->percent = 100; });
  game.Wait(2);
  // The kill took the 20 that were left, so the label's text is still updated although the label
  // is hidden.
  EXPECT_EQ(view.UI->reduceBloodLabel.GetText(), "-20");
  EXPECT_FALSE(view.UI->reduceBloodLabel.IsVisible());
  Edit([](sandbox::Player& player) { player.One<proto::EvilDragonLog>()->percent = 70; });
  // After the kill the count starts from a full 100, so 70 means a loss of 30.
  EXPECT_EQ(view.UI->reduceBloodLabel.GetText(), "-30");
  EXPECT_FALSE(view.UI->reduceBloodLabel.IsVisible());
}

}  // namespace
}  // namespace torvane
