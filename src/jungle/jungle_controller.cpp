/*
 * Turns the jungle's commands into requests and passes the answers back to the screen. Each
 * handler takes what its reply needs out of the bag first, so the callbacks hold their own values
 * and depend neither on the bag nor on the controller. The screen is looked up only when the
 * answer arrives, since it may have closed meanwhile; the answer then changes nothing on it.
 * Entering, going down a floor and taking an award report a refusal to the jungle screen, and
 * finishing stops the slot game's reels; the other four requests pass no failure handler.
 */
#include "jungle/jungle_controller.h"

#include "base/log.h"
#include "jungle/jungle_view.h"
#include "jungle/param_keys.h"
#include "jungle/windows.h"
#include "proto/jungle.h"
#include "ui/views.h"

namespace torvane::jungle {
namespace {

// The screen that a reply acts on: open and available, or none.
Ref<JungleView> OpenJungle() {
  auto view = GetOpenedView<JungleView>();
  // Null stands both for a closed screen and for one that is open but not available, so callers
  // need only one test.
  return view && view->IsViewAvailable() ? view : nullptr;
}

// Needs no captures, so it can be passed as it is to each request whose refusal the screen must
// hear of.
void Refused() {
  if (const auto view = OpenJungle()) view->RequestRefused();
}

}  // namespace

void JungleController::Register() {
  using enum CommandType;
  using C = JungleController;
  RegisterCommand(ENTER_JUNGLE, &C::EnterJungle);
  RegisterCommand(TURNOVER_STONE, &C::TurnOverStone);
  RegisterCommand(NEXT_FLOOR, &C::NextFloor);
  RegisterCommand(GET_ELEMENT_AWARD, &C::GetElementAward);
  RegisterCommand(ATTACK_GARRISON, &C::AttackGarrison);
  RegisterCommand(USE_TRICK, &C::UseTrick);
  // This handler takes no bag, unlike the other seven.
  RegisterCommand(JUNGLE_HEAL_SOLIDER, &C::UseHealDrink);
  RegisterCommand(FINISH_GAME, &C::FinishGame);
}

void JungleController::EnterJungle(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_CHOOSE_DIFFICULTY, proto::ChooseDifficultyReq{.jid = params.Get(kJid)},
      [] {
        if (const auto view = OpenJungle()) view->EnterFirstGame();
      },
      &Refused);
}

void JungleController::TurnOverStone(const Params& params) {
  const int xy = params.Get(kXy);
  // The reference is kept until the reply, so the stone is lifted from the cell that was tapped;
  // if that cell is null, the reply is ignored.
  const Ref<UIJungleItem> item = params.Get(kObj);
  HandleProcess<proto::CommonResp>(MsgId::ID_TURN_OVER_STONE, proto::TurnOverStoneReq{.xy = xy},
                                   [xy, item] {
                                     LogDebug("jungle: TurnOverStoneReq answered");
                                     const auto view = OpenJungle();
                                     if (view && item) view->HideStone(*item, xy);
                                   });
}

void JungleController::NextFloor(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_ENTER_NEXT_FLOOR, proto::EnterNextFloorReq{.xy = params.Get(kXy)},
      [] {
        LogDebug("jungle: EnterNextFloorReq answered");
        if (const auto view = OpenJungle()) view->EnterGameAfterNextFloor();
      },
      &Refused);
}

void JungleController::GetElementAward(const Params& params) {
  const int xy = params.Get(kXy);
  // The choice goes out with the request and again to the screen with the reply, which does not
  // repeat it.
  const int choose = params.Get(kChooseBuff);
  const Ref<UIJungleItem> item = params.Get(kJitem);
  HandleProcess<proto::ThingsResp>(
      MsgId::ID_GET_ELEMENT_AWARD, proto::GetElementAwardReq{.xy = xy, .chooseIndex = choose},
      [xy, choose, item](const proto::ThingsResp& reply) {
        LogDebug("jungle: GetElementAwardReq answered");
        const auto view = OpenJungle();
        if (!view) return;
        std::vector<std::pair<std::string, int>> things;
        // Null entries are skipped here, before the ids are taken, so ids and things keep the same
        // length and order: things (a, 2), (b, 1) give ids a, b.
        for (const auto& thing : reply.things) {
          if (thing) things.emplace_back(thing->tid, thing->number);
        }
        std::vector<std::string> ids;
        for (const auto& [id, number] : things) ids.push_back(id);
        // The cell may be null here: the award is handed on even without one, so GetAward receives
        // a pointer and not a reference.
        view->GetAward(xy, item.get(), choose, ids, things);
      },
      &Refused);
}

void JungleController::AttackGarrison(const Params& params) {
  const int xy = params.Get(kXy);
  const Ref<UIJungleItem> item = params.Get(kItem);
  const Ptr<JungleItemData> data = params.Get(kData);
  HandleProcess<proto::AttackGarrisonResp>(
      MsgId::ID_ATTACK_GARRISON,
      proto::AttackGarrisonReq{.xy = xy,
                               .dragonId = params.Get(kDragonId),
                               .heroIds = params.Get(kHeroIds),
                               .lineup = params.Get(kLineup)},
      [xy, item, data](const proto::AttackGarrisonResp& reply) {
        LogDebug("jungle: AttackGarrisonReq answered");
        const auto view = OpenJungle();
        // The empty check must come before back() below, which needs at least one battle.
        if (!view || !item || reply.roundBattleResultDatas.empty()) return;
        // The last battle decides.
        if (reply.roundBattleResultDatas.back()->warResult != 0) {
          // Any result but 0 counts as won: results 0, 0, 1 are a victory, and 1, 1, 0 a defeat.
          // Only a defeat hands on the cell's model and the full list of battles.
          view->Attackreward(xy, *item, true, false);
        } else {
          view->AttackFail(*item, data, reply.roundBattleResultDatas);
        }
      });
}

void JungleController::UseTrick(const Params& params) {
  const int xy = params.Get(kXy);
  const std::string type = params.Get(kType);
  const Ref<UIJungleItem> item = params.Get(kItem);
  // These are the open keys as the command carried them; they are not read again from the run's
  // record when the reply comes.
  const std::vector<std::string> open = params.Get(kShowXys);
  HandleProcess<proto::CommonResp>(MsgId::ID_USE_TRICK, proto::UseTrickReq{.xy = xy},
                                   [xy, type, item, open] {
                                     LogDebug("jungle: UseTrickReq answered");
                                     const auto view = OpenJungle();
                                     if (view && item) view->UseTrickRefresh(type, *item, xy, open);
                                   });
}

void JungleController::UseHealDrink() {
  // The soldiers' new counts come with the run's record.
  HandleProcess<proto::CommonResp>(MsgId::ID_USE_HEALING_POTION, proto::UseHealingPotionReq{},
                                   [] { LogDebug("jungle: UseHealingPotionReq answered"); });
}

void JungleController::FinishGame(const Params& params) {
  HandleProcess<proto::FinishGameResp>(
      MsgId::ID_FINISH_GAME, proto::FinishGameReq{.awardNumber = params.Get(kAwardNum)},
      [](const proto::FinishGameResp& reply) {
        LogDebug("jungle: FinishGameReq answered");
        // This reply belongs to the slot game's own window, so OpenJungle is of no use here.
        const auto view = GetOpenedView<JungleGameSlotView>();
        if (view && view->IsViewAvailable()) view->GetSlotId(reply.slotId);
      },
      [] {
        // No ids will come: the reels must not spin on.
        const auto view = GetOpenedView<JungleGameSlotView>();
        if (view && view->IsViewAvailable()) view->StopRolling();
      });
}

}  // namespace torvane::jungle
