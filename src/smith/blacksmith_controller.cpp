/*
 * Handles the blacksmith's commands: each handler reads its parameters, checks what can be known
 * locally, asks for confirmation where diamonds or a worn armour are at stake, and sends a
 * request. Effects, sounds and messages wait for the success callback. Callbacks capture ids
 * rather than records and look up data and views again, since either may have changed meanwhile.
 * Forging is the longest path: ForgeArmorFunc checks and asks, SendForge holds the forge screen's
 * refreshes, and OnForgedAtOnce moves an instant forge on to the next piece. RedGemController does
 * the same job for red gems, with fewer checks.
 */
#include "smith/blacksmith_controller.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/buildings.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/common.h"
#include "proto/item_records.h"
#include "proto/smith.h"
#include "proto/user_records.h"
#include "rules/blacksmith_common.h"
#include "services/analytics_service.h"
#include "smith/forge_upgrade_view.h"
#include "smith/gem_view.h"
#include "smith/material_view.h"
#include "smith/param_keys.h"
#include "smith/red_gem_view.h"
#include "ui/bubbles.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"

namespace torvane::smith {
namespace {

using State = proto::Armor::ArmorState;

// Empty when the forge screen is not the current view. It is looked up afresh at each use, because
// the screen may close while a request is under way.
Ref<ForgeUpgradeView> UpgradeView() { return GetCurrentView<ForgeUpgradeView>(); }

// Without the forge screen there is no price to read and the result is 0.
int UpgradeViewPrice() {
  const auto view = UpgradeView();
  return view ? view->needDiamondNum() : 0;
}

const std::string& ArmorName(const std::string& aid) { return Config::ArmorHash()[aid]->Name; }

void TipForged(const std::string& aid) {
  Tips(MessageKey::Blacksmith_forgeSuccess, TIPSICON::NORMAL, ArmorName(aid));
}

// The last of the player's armour, in id order, that passes.
template <class Pred>
Ptr<proto::Armor> LastArmor(Pred pred) {
  // The loop does not stop at the first match, so a later one replaces it; without a match the
  // result is null.
  Ptr<proto::Armor> found;
  for (const auto& armor : Data::Armors()) {
    if (pred(*armor)) found = armor;
  }
  return found;
}

// After an instant forge the screen goes on to the next upgrade of the new piece, unless the chain
// ends there or only continues to a red armour that is still locked.
void OnForgedAtOnce(const std::string& aid, const RefreshHold& hold) {
  if (const auto view = UpgradeView()) {
    // The success callback receives no id for the new piece, so it is taken to be the last
    // finished armour of this kind: with ids 4 and 9 of the same aid, 9 is chosen.
    const auto made = LastArmor([&](const proto::Armor& armor) {
      return armor.aid == aid && armor.state == State::STATE_NORMAL;
    });
    const auto next = Config::Indexes().nextArmorDict[aid];
    // A piece that cannot be found ends the chain too, which is why made can be dereferenced in
    // the other branch.
    const bool ends =
        !made || !next || (next->Quality == "red" && !BlacksmithCommon::IsRedUnlock());
    if (ends) {
      // Released before the screen closes. This is the one path here that shows the success
      // message; a continuing chain goes straight to the next target.
      hold.Release();
      view->CloseMySelf();
      TipForged(aid);
    } else {
      // The hold is handed on instead of released, so refreshes go on waiting while the screen
      // turns to the next upgrade, with the new piece as its source.
      view->ChangeTargetArmor(std::nullopt, made->id, hold);
    }
  } else {
    hold.Release();
  }
  MusicUtils::PlaySound("complete_succ");
}

}  // namespace

// Binds each command to its handler. A handler depends on its parameter keys as well, so a
// command's sender and its handler have to change together.
void BlacksmithController::Register() {
  using enum CommandType;
  using C = BlacksmithController;
  RegisterCommand(FORGE_ARMOR, &C::ForgeArmorFunc);
  RegisterCommand(COMPLETE_FORGE_ARMOR, &C::CompleteForgeArmorFunc);
  RegisterCommand(CANCEL_FORGE, &C::CancelForgeFunc);
  RegisterCommand(DISMANTLE_ARMOR, &C::DismantleArmorFunc);
  RegisterCommand(FUSE_MATERIAL, &C::FuseMaterialFunc);
  RegisterCommand(DIVIDE_MATERIAL, &C::DivideMaterialFunc);
  RegisterCommand(FUSE_GEM, &C::FuseGemFunc);
  RegisterCommand(DIVIDE_GEM, &C::DivideGemFunc);
  RegisterCommand(INLAY_GEM, &C::InlayGemFunc);
  RegisterCommand(EXTRACT_GEM, &C::ExtractGemFunc);
  RegisterCommand(GET_FORGE_ARMOR, &C::GetForgeArmorFunc);
  RegisterCommand(SPEEDUP_FORGE, &C::SpeedUpForgeFunc);
  RegisterCommand(SPEEDUP_FORGE_WITH_BUY, &C::SpeedUpForgeWithBuyFunc);
}

bool BlacksmithController::CheckBuildingState() {
  const auto smiths = Data::GetBuildingsByBid(Config::BuildingIds().BlacksmithId);
  // One blacksmith in any state but normal is enough to refuse. With no blacksmith at all, any_of
  // finds nothing and the check passes.
  const bool busy = std::ranges::any_of(smiths, [](const auto& building) {
    return building->state != proto::Building::BuildingState::STATE_NORMAL;
  });
  if (busy) Tips(MessageKey::Forge_buildingConflict, TIPSICON::ALERT);
  return !busy;
}

bool BlacksmithController::ForgePreConds(const std::string& aid, int64_t preArmorId) {
  // An id of 0 or less means that no source armour was chosen, which is acceptable only if the
  // config row names none. The test covers whether an id was given, not whether that armour fits.
  if (preArmorId <= 0 && !Config::ArmorHash()[aid]->ForgeArmor.empty()) {
    ReportNetError(RetCode::FORGE_ARMOR_PRE_COND);
    if (const auto view = UpgradeView()) view->ShowFingerWhenLack(RetCode::FORGE_ARMOR_PRE_COND);
    return false;
  }
  for (const auto& row : Config::ArmorForgeHashList()[aid]) {
    // Rows without a material ask for nothing and are skipped.
    if (row->Material.empty()) continue;
    const auto owned = Data::MaterialByMid(row->Material);
    // A material without a record counts as too few, just like a short stack: needing 5 and owning
    // 4 fails. The first shortage ends the check, so one error is reported however many are
    // lacking.
    if (!owned || owned->number < row->Number) {
      ReportNetError(RetCode::FORGE_MATERIAL_PRE_COND);
      return false;
    }
  }
  return true;
}

bool BlacksmithController::FastForgePreConds() {
  // Owning exactly the price is enough. Without the forge screen no price is known here, and the
  // check passes.
  if (!UpgradeView() || Data::User()->diamond >= UpgradeViewPrice()) return true;
  ReportNetError(RetCode::DIAMOND_SHORTAGE);
  return false;
}

void BlacksmithController::ForgeArmorFunc(const Params& params) {
  const std::string aid = params.Get(kAid);
  const int64_t preArmorId = params.Get(kArmorId);
  const bool immediately = params.Get(kImmediately);
  // An instant forge does not look at the building's state but needs the diamonds; a timed one
  // needs a free blacksmith and no diamonds. The checks stop at the first failure, and each
  // reports its own error.
  if (immediately) {
    if (!ForgePreConds(aid, preArmorId) || !FastForgePreConds()) return;
  } else if (!CheckBuildingState() || !ForgePreConds(aid, preArmorId)) {
    return;
  }

  // Null both when no source was given and when its id is unknown; neither case counts as worn.
  const auto source = preArmorId > 0 ? Data::ArmorById(preArmorId) : nullptr;
  const bool worn = source && source->using_;
  // The actions may run after a dialog has been answered, when params is gone, so they carry their
  // values by copy.
  const Action send{
      this, [this, aid, preArmorId, immediately] { SendForge(aid, preArmorId, immediately); }};
  const Action askIfWorn{this, [send, worn] {
                           if (worn) {
                             Confirm(MessageKey::Blacksmith_armorInUse, send);
                           } else {
                             send();
                           }
                         }};
  // An instant forge from a worn armour can ask twice, first about the cost and then about the
  // armour in use. A timed forge goes directly to the second question.
  if (immediately) {
    UICommon::CheckCostConfirm(CostConfirmType::FORGE, UpgradeViewPrice(), askIfWorn, "");
  } else {
    askIfWorn();
  }
}

// The forge screen's refreshes wait from here until its forge effect has played, or the request
// has failed; a declined confirmation never holds them.
void BlacksmithController::SendForge(const std::string& aid, int64_t preArmorId, bool immediately) {
  const auto view = UpgradeView();
  // Without the forge screen an empty hold stands in, so the callbacks can release it without
  // asking whether there was a view.
  const RefreshHold hold = view ? view->HoldRefreshes() : RefreshHold{};
  const proto::ForgeArmorReq request{.aid = aid, .immediately = immediately, .armorId = preArmorId};
  HandleProcess<proto::CommonResp>(
      MsgId::ID_FORGE_ARMOR, request,
      [aid, immediately, hold] {
        if (immediately) {
          OnForgedAtOnce(aid, hold);
        } else {
          // A timed forge has no next step to show, so the hold ends before all the windows close.
          hold.Release();
          CloseAll();
        }
        Inst<AnalyticsService>().Tq_get_forge();
      },
      [hold] { hold.Release(); });
}

void BlacksmithController::CompleteForgeArmorFunc(const Params& params) {
  const int64_t armorId = params.Get(kArmorId);
  if (armorId < 1) return LogDebug("error");
  const auto armor = Data::ArmorById(armorId);
  // An end already past counts as no time left: an end at 1000 with the clock at 1030 gives 0, not
  // -30. An unknown armour gives 0 as well, and the price is worked out from that.
  const int left = armor ? std::max(0, armor->stateEndTime - GameUtils::NowUTC()) : 0;
  const int price = BlacksmithCommon::ForgeRealDiamond(left);
  if (Data::User()->diamond < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  UICommon::CheckCostConfirm(CostConfirmType::FORGE, price,
                             {this,
                              [this, armorId] {
                                HandleProcess<proto::CommonResp>(
                                    MsgId::ID_COMPLETE_FORGE_ARMOR,
                                    proto::CompleteForgeArmorReq{.armorId = armorId}, [armorId] {
                                      // Looked up again by id, because the record found before the
                                      // confirmation may be out of date. If the armour is gone,
                                      // there is no message and no sound.
                                      if (const auto armor = Data::ArmorById(armorId)) {
                                        TipForged(armor->aid);
                                        MusicUtils::PlaySound("complete_succ");
                                      }
                                    });
                              }},
                             "");
}

void BlacksmithController::CancelForgeFunc(const Params& params) {
  const int64_t armorId = params.Get(kArmorId);
  if (armorId < 1) return LogDebug("error");
  // Sent without a confirmation here, and its success shows nothing of its own.
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_FORGE,
                                   proto::CancelForgeReq{.armorId = armorId}, [] {});
}

void BlacksmithController::DismantleArmorFunc(const Params& params) {
  // Neither the id nor the armour's state is checked before sending; success is announced by the
  // message for this request.
  HandleProcess<proto::CommonResp>(MsgId::ID_DISMANTLE_ARMOR,
                                   proto::DismantleArmorReq{.armorId = params.Get(kArmorId)},
                                   [] { ReportNetSuccess(MsgId::ID_DISMANTLE_ARMOR); });
}

void BlacksmithController::FuseMaterialFunc(const Params& params) {
  const int64_t id = params.Get(kMaterialId);
  const auto material = Data::MaterialById(id);
  // Stays 0 for an unknown material and for one without a combine number. The unknown one
  // therefore needs its own test below, as a need of 0 could not catch it.
  const int need = material ? Config::MaterialHash()[material->mid]->CombineNum.value_or(0) : 0;
  // Enough for one fusion is enough to send, even when fusing all: with a combine number of 4,
  // owning 3 is refused and owning 4 or more goes through.
  if (!material || material->number < need) {
    return ReportNetError(RetCode::FUSE_MATERIAL_SHORTAGE);
  }
  HandleProcess<proto::CommonResp>(
      MsgId::ID_FUSE_MATERIAL,
      proto::FuseMaterialReq{.materialId = id, .fuseAll = params.Get(kFuseAll)}, [] {
        // The flag tells the effect which way it goes: false for fusing, true for dividing. The
        // view may no longer be current, and then just the sound plays.
        if (const auto view = GetCurrentView<MaterialView>()) view->FuseDivideEffect(false);
        MusicUtils::PlaySound("material_fuse_succ");
      });
}

void BlacksmithController::DivideMaterialFunc(const Params& params) {
  const int64_t id = params.Get(kMaterialId);
  const auto material = Data::MaterialById(id);
  // Dividing needs a single piece, so unlike fusing it does not consult the config row.
  if (!material || material->number < 1) return ReportNetError(RetCode::DIVIDE_MATERIAL_SHORTAGE);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_DIVIDE_MATERIAL,
      proto::DivideMaterialReq{.materialId = id, .divideAll = params.Get(kDivideAll)}, [] {
        if (const auto view = GetCurrentView<MaterialView>()) view->FuseDivideEffect(true);
        MusicUtils::PlaySound("material_divide_succ");
      });
}

void BlacksmithController::FuseGemFunc(const Params& params) {
  const int64_t id = params.Get(kGemId);
  const auto gem = Data::GemById(id);
  // Works as for materials, but through the gem's own id, its gid and CombinedNum.
  const int need = gem ? Config::GemHash()[gem->gid]->CombinedNum.value_or(0) : 0;
  if (!gem || gem->number < need) return ReportNetError(RetCode::FUSE_GEM_SHORTAGE);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_FUSE_GEM, proto::FuseGemReq{.gemId = id, .fuseAll = params.Get(kFuseAll)}, [] {
        if (const auto view = GetCurrentView<GemView>()) view->FuseDivideEffect(false);
        MusicUtils::PlaySound("material_fuse_succ");
      });
}

void BlacksmithController::DivideGemFunc(const Params& params) {
  const int64_t id = params.Get(kGemId);
  const auto gem = Data::GemById(id);
  if (!gem || gem->number < 1) return ReportNetError(RetCode::DIVIDE_GEM_SHORTAGE);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_DIVIDE_GEM, proto::DivideGemReq{.gemId = id, .divideAll = params.Get(kDivideAll)},
      [] {
        if (const auto view = GetCurrentView<GemView>()) view->FuseDivideEffect(true);
        MusicUtils::PlaySound("material_divide_succ");
      });
}

void BlacksmithController::InlayGemFunc(const Params& params) {
  const int64_t gemId = params.Get(kGemId);
  const int64_t armorId = params.Get(kArmorId);
  // Returns without a message, so a caller that leaves out either id sees nothing happen.
  if (armorId <= 0 || gemId <= 0) return;
  std::string gid;
  // The id may belong to an ordinary or a red gem, and the ordinary ones are searched first. If
  // neither has it, gid stays empty for the check below.
  if (const auto gem = Data::GemById(gemId)) {
    gid = gem->gid;
  } else if (const auto red = Data::RedGemById(gemId)) {
    gid = red->gid;
  }
  // Compares the kind of gem and not the single gem, so a second gem of the same kind is refused
  // for this armour.
  if (BlacksmithCommon::GemIsInlayed(armorId, gid)) {
    return Tips(MessageKey::InlayGem_sameGem, TIPSICON::ALERT);
  }
  // Whether the gem is red is taken from the caller's parameter, not from which lookup found it,
  // so the caller has to keep the two in agreement.
  HandleProcess<proto::CommonResp>(MsgId::ID_INLAY_GEM,
                                   proto::InlayGemReq{.gemId = gemId,
                                                      .armorId = armorId,
                                                      .gemPosition = params.Get(kGemPosition),
                                                      .isRedGem = params.Get(kIsRedGem)},
                                   [] {
                                     HidePopup();
                                     MusicUtils::PlaySound("inlay_gem");
                                   });
}

void BlacksmithController::ExtractGemFunc(const Params& params) {
  // Built before the window opens, because the action needs the values after params has gone.
  const proto::ExtractGemReq request{.armorId = params.Get(kArmorId),
                                     .gemPosition = params.Get(kGemPosition)};
  // Opening the window sends nothing. The request goes out when the window runs the action, and on
  // success the window closes if it is still the current one.
  OpenWindow(ViewId::UseGoodsView, {{kTargetId, Config::GoodsIds().ExtractGemGoodsId},
                                    {kAction, Action{this, [this, request] {
                                                       HandleProcess<proto::CommonResp>(
                                                           MsgId::ID_EXTRACT_GEM, request, [] {
                                                             CloseIfCurrent({ViewId::UseGoodsView});
                                                           });
                                                     }}}});
}

// Takes no parameters: the piece is found by its forging state, and if several were being forged,
// the last would be taken.
void BlacksmithController::GetForgeArmorFunc(const Params&) {
  const auto armor =
      LastArmor([](const proto::Armor& armor) { return armor.state == State::STATE_FORGING; });
  if (!armor || armor->id < 1) return LogDebug("error");
  const int64_t armorId = armor->id;
  HandleProcess<proto::CommonResp>(MsgId::ID_GET_FORGE_ARMOR,
                                   proto::getForgeArmorReq{.armorId = armorId}, [armorId] {
                                     if (const auto armor = Data::ArmorById(armorId)) {
                                       TipForged(armor->aid);
                                     }
                                     Inst<AnalyticsService>().Tq_get_forge();
                                   });
}

// Both speed-ups tell of the finished piece only once it is finished; an item that leaves time on
// the clock only shortens it.
void BlacksmithController::SpeedUpForgeFunc(const Params& params) {
  const int64_t armorId = params.Get(kArmorId);
  const int64_t goodsId = params.Get(kGoodsId);
  if (goodsId < 1 || armorId < 1) return LogDebug("error");
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SPEED_UP_FORGE,
      proto::SpeedUpForgeReq{.armorId = armorId, .goodsId = goodsId, .number = params.Get(kNumber)},
      [armorId] {
        const auto armor = Data::ArmorById(armorId);
        // An armour still being forged gets no message.
        if (armor && armor->state == State::STATE_NORMAL) TipForged(armor->aid);
        // The window closes after a successful use whether or not the forge is finished.
        CloseIfCurrent({ViewId::BatchUseView});
      });
}

void BlacksmithController::SpeedUpForgeWithBuyFunc(const Params& params) {
  const int64_t armorId = params.Get(kArmorId);
  const std::string sid = params.Get(kSid);
  if (armorId < 1) return LogDebug("error");
  const auto shop = Config::ShopHash()[sid];
  const int price = shop->Price;
  // A blank resource id also means diamonds: "", "  " and the diamond id are treated alike.
  const bool inDiamonds =
      Trim(shop->ResourceId).empty() || shop->ResourceId == Config::ResourceIds().DiamondId;
  // A price in another resource is not checked here; its id goes on to the confirmation together
  // with the price.
  if (inDiamonds && Data::User()->diamond < price) {
    return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  }
  UICommon::CheckCostConfirm(CostConfirmType::BUY, price,
                             {this,
                              [this, armorId, sid] {
                                HandleProcess<proto::CommonResp>(
                                    MsgId::ID_SPEED_UP_FORGE_WITH_BUY,
                                    proto::SpeedUpForgeWithBuyReq{.armorId = armorId, .sid = sid},
                                    [armorId] {
                                      // Read after the reply, so the state tested is the present
                                      // one and not that from before the purchase.
                                      const auto armor = Data::ArmorById(armorId);
                                      if (armor && armor->state == State::STATE_NORMAL)
                                        TipForged(armor->aid);
                                    });
                              }},
                             shop->ResourceId);
}

void RedGemController::Register() {
  RegisterCommand(CommandType::SEND_RED_GEM, &RedGemController::FinishRedGem);
  RegisterCommand(CommandType::SEND_RED_GEM_POLISH, &RedGemController::FinishPolishRedGem);
}

void RedGemController::FinishRedGem(const Params& params) {
  const auto foods = params.Get(kGemData);
  // With no gems to feed in there is nothing to polish, and no request is sent.
  if (foods.empty()) return;
  // The parameter holds the red gem's id as a number while the request wants text, so 12 becomes
  // "12".
  proto::PolishGemReq request{.gid = std::to_string(params.Get(kRedGid))};
  // Each gem is copied into a record of its own, so the request does not share data with the
  // parameters.
  for (const auto& food : foods) request.foodGems.push_back(MakePtr<proto::GemData>(food));
  HandleProcess<proto::CommonResp>(MsgId::ID_POLISH_GEM, request, [] {
    if (const auto view = GetCurrentView<GemView>()) view->PlayRedGemEffect();
    MusicUtils::PlaySound("material_fuse_succ");
  });
}

void RedGemController::FinishPolishRedGem(const Params& params) {
  const auto gid = params.Get(kPolishGid);
  // A missing choice ends the command silently. The gem's id is sent as given, without a check.
  if (!gid) return;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_POLISH_GEM_BUFF,
      proto::PolishGemBuffReq{.gemId = params.Get(kPolishGemId), .gid = *gid}, [] {
        // This effect belongs to the red gem screen, whereas feeding gems above plays its effect
        // on the ordinary gem screen.
        if (const auto view = GetCurrentView<RedGemView>()) view->PlayRedGemPolishEffect();
        MusicUtils::PlaySound("material_fuse_succ");
      });
}

}  // namespace torvane::smith
