/*
 * Turns the player's goods commands into server requests and shows what came of them. Register
 * binds each command to its method, which reads the parameters, makes the checks that the local
 * data allow, asks for confirmation where needed and sends the request. Replies arrive later, so
 * the reply handlers capture ids and numbers by value and look the table rows up again. Using
 * goods and buying them for immediate use share the same preconditions, the same overflow warning
 * and the same display of chest contents.
 */
#include "shop/bag_controller.h"

#include "base/numbers.h"
#include "base/ordered_map.h"
#include "config/tables/buffs.h"
#include "config/tables/city.h"
#include "config/tables/unions.h"
#include "core/locale.h"
#include "data/buffs/other_buff.h"
#include "proto/shop.h"
#include "rules/bag_common.h"
#include "rules/things.h"
#include "rules/world_common.h"
#include "services/analytics_service.h"
#include "shop/param_keys.h"
#include "ui/cost_confirm.h"
#include "ui/dialogs/instant_use_view.h"
#include "ui/dialogs/quick_buy_view.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"

namespace torvane {
namespace {

// The gid must be in the goods table, since the row is used without a test. The result refers to
// the name inside that row and is no copy.
const std::string& NameOf(const std::string& gid) { return Config::GoodsHash()[gid]->Name; }

// Runs `send` at once, or after the player has agreed to the warning.
void AfterUseConfirm(const std::string& gid, int number, const Action& send) {
  if (const auto warning = BagController::CheckUseGoodsConfirm(gid, number)) {
    PlainConfirm(*warning, send);
  } else {
    send();
  }
}

// A buff counts only if id and type both match and its end lies after the present moment, so an
// expired one that is still in the data is ignored.
bool FuryIsActive() {
  const auto& fury = Config::BuffIds().ArmyATKRateId;
  for (const auto& buff : Data::UserBuffTemporarys()) {
    if (buff->buffId == fury &&
        buff->buffType == proto::UserBuffTemporary::BuffType::BUFF_TYPE_FURY &&
        buff->endTime > GameUtils::NowUTC()) {
      return true;
    }
  }
  return false;
}

bool TroopsAreOut() {
  for (const auto& troops : Data::Troopss()) {
    if (troops->militaryAct) return true;
  }
  return false;
}

}  // namespace

// A command reaches its method only through this table, so a new command needs a line here besides
// its method.
void BagController::Register() {
  RegisterCommand(CommandType::BUY_GOODS, &BagController::BuyGoodsFunc);
  RegisterCommand(CommandType::DIRECT_USE_GOODS, &BagController::DirectUseGoodsFunc);
  RegisterCommand(CommandType::BUY_AND_DIRECT_USE_GOODS, &BagController::BuyAndDirectUseGoodsFunc);
  RegisterCommand(CommandType::BUY_GOODS_FROM_UNION, &BagController::BuyGoodsFromUnionFunc);
  RegisterCommand(CommandType::OPEN_OPTIONAL_CHEST, &BagController::OpenOptionalChestFunc);
  RegisterCommand(CommandType::FUSE_THING, &BagController::FuseThingFunc);
  RegisterCommand(CommandType::SMART_USE_RESOURCE_GOODS, &BagController::SmartUseResGoodsFunc);
}

// Holds two separate rules, one for stamina goods and one for goods of the "protect" kind. The
// first obstacle found is the one the player is told of, so the order of the tests decides the
// message when several apply. The gid must be in the goods table.
bool BagController::CheckGoodsPreConds(const std::string& gid) {
  const auto goods = Config::GoodsHash()[gid];
  // Refuses only when stamina is already full. With a limit of 100, a player at 100 is turned
  // away, while one at 99 passes and may get the overflow warning of CheckUseGoodsConfirm instead.
  if (!goods->EffectHash.empty() && goods->EffectHash == Config::ResourceIds().StaminaId &&
      WorldCommon::CurrentStamina() >= OtherBuff::StaminaLimit()) {
    Tips(MessageKey::MonsterInfo_staminaMax, TIPSICON::ALERT);
    return false;
  }
  // Goods of any other kind are done here; the three tests below concern the shield alone.
  if (goods->IndirectUseType != "protect") return true;
  if (FuryIsActive()) {
    Tips(MessageKey::CityBuff_furyActived, TIPSICON::ALERT);
    return false;
  }
  if (TroopsAreOut()) {
    Tips(MessageKey::Common_militaryTroopsOut, TIPSICON::ALERT);
    return false;
  }
  // The test of the city's place is skipped while there is no city data.
  if (const auto city = Data::City();
      city && WorldCommon::IsTempleSpecialAllIn4Grid(city->xy, city->kingdom)) {
    Tips(MessageKey::CityBuff_useProtectInSpeicalArea, TIPSICON::ALERT);
    return false;
  }
  return true;
}

std::optional<std::string> BagController::CheckUseGoodsConfirm(const std::string& gid, int number) {
  const auto goods = Config::GoodsHash()[gid];
  if (goods->EffectHash.empty() || goods->EffectHash != Config::ResourceIds().StaminaId) {
    return std::nullopt;
  }
  // Widened before the multiplication, so a large number cannot overflow an int; a row without an
  // EffectValue adds 0. With 90 stamina and a limit of 100, three goods of 20 give 150 and bring
  // the warning, while one of 10 gives exactly 100 and does not.
  const int64_t after =
      WorldCommon::CurrentStamina() + int64_t{number} * goods->EffectValue.value_or(0);
  if (after <= OtherBuff::StaminaLimit()) return std::nullopt;
  return LocaleText(LocaleKey::Bag_staminaOverflowTip);
}

// Nothing is sent until ConfirmPayment runs the action. The cost is only for that question; the
// request carries the sid and the number, and no price.
void BagController::BuyGoodsFunc(const Params& params) {
  const std::string sid = params.Get(kSid);
  const int number = params.Get(kNumber);
  const auto offer = Config::ShopHash().Find(sid);
  UICommon::ConfirmPayment(
      CostConfirmType::BUY, offer ? int64_t{offer->Price} * number : 0,
      {this,
       [this, sid, number] {
         HandleProcess<proto::CommonResp>(
             MsgId::ID_BUY_GOODS, proto::BuyGoodsReq{.sid = sid, .number = number}, [sid] {
               CloseIfCurrent({ViewId::BuyGoodsView});
               // Only the sid was kept over the wait, so the offer is looked up anew. If it is not
               // found, the toast is left out and the sound still plays.
               if (const auto offer = Config::ShopHash().Find(sid)) {
                 PlainTips(LocaleText(LocaleKey::Toast_buyGoods, NameOf(offer->GoodsId)),
                           TIPSICON::GOODS);
               }
               MusicUtils::PlaySound("diamond_buy");
             });
       }},
      offer ? offer->ResourceId : "");
}

void BagController::DirectUseGoodsFunc(const Params& params) {
  const int64_t goodsId = params.Get(kGoodsId);
  // kGoodsId is the id of the player's own stack, not the gid of the goods table. Ids below 1 are
  // not looked up, and an unknown stack ends the command without a message.
  const auto stack = goodsId >= 1 ? Data::GoodsById(goodsId) : nullptr;
  if (!stack) return;
  // Copied out of the stack, because the handlers below run later, when using the goods may have
  // emptied it.
  const std::string gid = stack->gid;
  if (!CheckGoodsPreConds(gid)) return;
  const int number = params.Get(kNumber);
  AfterUseConfirm(
      gid, number,
      {this, [this, gid, goodsId, number] {
         HandleProcess<proto::ThingsResp>(
             MsgId::ID_DIRECT_USE_GOODS,
             proto::DirectUseGoodsReq{.goodsId = goodsId, .number = number},
             [gid, number](const proto::ThingsResp& reply) {
               CloseIfCurrent(
                   {ViewId::BatchUseView, ViewId::UseGoodsView, ViewId::BuffGoodsListView});
               const auto goods = Config::GoodsHash()[gid];
               // A chest shows its contents in place of the usual toast, so this branch has to
               // come before the others.
               if (goods->DirectUseType == "chest") {
                 return UseChestGoodsCallback(reply, *goods, number);
               }
               const auto city = Find<CityScene>();
               // An effect that names a row of the appearance table changes the castle's look, and
               // the scene is told to redraw it. Without a city scene the plain toast below is
               // shown.
               if (!goods->EffectHash.empty() && city &&
                   Config::AppearanceHash().Contains(goods->EffectHash)) {
                 city->CastleChangeAppearance();
                 return MusicUtils::PlaySound("complete_succ");
               }
               PlainTips(LocaleText(LocaleKey::Toast_useGoods, goods->Name), TIPSICON::GOODS);
               MusicUtils::PlaySound("complete_remind");
             });
       }});
}

void BagController::BuyAndDirectUseGoodsFunc(const Params& params) {
  const std::string sid = params.Get(kSid);
  const int number = params.Get(kNumber);
  const auto offer = Config::ShopHash().Find(sid);
  // Checked before the payment is asked for, so the player does not agree to pay for goods that
  // could not be used now. Unlike plain buying, an unknown offer ends here, because the gid is
  // needed for these checks.
  if (!offer || !CheckGoodsPreConds(offer->GoodsId)) return;
  const std::string gid = offer->GoodsId;
  // Built beforehand so that two questions can be chained ahead of it: first the payment, then the
  // stamina warning if there is one, and only then the request.
  const Action send{this, [this, sid, gid, number] {
                      HandleProcess<proto::ThingsResp>(
                          MsgId::ID_BUY_AND_DIRECT_USE_GOODS,
                          proto::BuyAndDirectUseGoodsReq{.sid = sid, .number = number},
                          [gid, number](const proto::ThingsResp& reply) {
                            CloseIfCurrent({ViewId::BuyGoodsView, ViewId::BuffGoodsListView});
                            const auto goods = Config::GoodsHash()[gid];
                            if (goods->DirectUseType == "chest") {
                              return UseChestGoodsCallback(reply, *goods, number);
                            }
                            PlainTips(LocaleText(LocaleKey::Toast_buyUseGoods, goods->Name),
                                      TIPSICON::GOODS);
                            MusicUtils::PlaySound("diamond_buy");
                          });
                    }};
  UICommon::ConfirmPayment(CostConfirmType::BUY, int64_t{offer->Price} * number,
                           {this, [gid, number, send] { AfterUseConfirm(gid, number, send); }},
                           offer->ResourceId);
}

void BagController::BuyGoodsFromUnionFunc(const Params& params) {
  const std::string sid = params.Get(kSid);
  const int number = params.Get(kNumber);
  if (const auto offer = Config::UnionShopHash().Find(sid)) {
    const auto resource = Data::UserResource();
    // Missing resource data counts as 0 coins. Three pieces at 200 need 600, so 599 coins report
    // the shortage and 600 pass. An offer that is not in the table is not checked here and goes to
    // the server as it is.
    if ((resource ? resource->unionCoins : 0) < int64_t{number} * offer->Price) {
      return ReportNetError(RetCode::UNION_COINS_SHORTAGE);
    }
  }
  HandleProcess<proto::CommonResp>(
      MsgId::ID_BUY_GOODS_FROM_UNION, proto::BuyGoodsFromUnionReq{.sid = sid, .number = number},
      [sid] {
        CloseIfCurrent({ViewId::BuyGoodsView});
        if (const auto offer = Config::UnionShopHash().Find(sid)) {
          PlainTips(LocaleText(LocaleKey::Toast_buyGoods, NameOf(offer->GoodsId)), TIPSICON::GOODS);
        }
        MusicUtils::PlaySound("diamond_buy");
        Inst<AnalyticsService>().Tq_guild_store_buy();
      });
}

void BagController::OpenOptionalChestFunc(const Params& params) {
  const int64_t goodsId = params.Get(kGoodsId);
  const int number = params.Get(kNumber);
  const std::string thingId = params.Get(kThingId);
  // All three are needed for the request, so a missing choice or a number below 1 sends nothing.
  if (goodsId <= 0 || number <= 0 || thingId.empty()) return;
  const int thingNumber = params.Get(kThingNumber);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_OPEN_OPTIONAL_CHEST,
      proto::OpenOptionalChestReq{.goodsId = goodsId, .number = number, .thingId = thingId},
      [thingId, number, thingNumber] {
        CloseIfCurrent({ViewId::OptionalChestView});
        // kThingNumber is the yield of a single chest and serves only this text: 5 things from
        // each of 3 chests read as 15.
        PlainTips(LocaleText(LocaleKey::Common_claimSth, UICommon::GetThingName(thingId),
                             GameUtils::FormatNumber(int64_t{thingNumber} * number)),
                  TIPSICON::REWARD);
        MusicUtils::PlaySound("complete_remind");
      });
}

void BagController::FuseThingFunc(const Params& params) {
  const int64_t goodsId = params.Get(kGoodsId);
  if (goodsId <= 0) return;
  // The text comes ready from the sender, since the dialog that knows the names is closed before
  // it is shown.
  const std::string tip = params.Get(kTip);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_FUSE_THING,
      proto::FuseThingReq{.goodsId = goodsId, .fuseNumber = params.Get(kFuseNumber)}, [tip] {
        // Closes whatever view is current, without naming one as CloseIfCurrent does.
        CloseCurrent();
        PlainTips(tip, TIPSICON::REWARD);
        MusicUtils::PlaySound("complete_remind");
      });
}

void BagController::SmartUseResGoodsFunc(const Params& params) {
  if (!params.Contains(kGoodsInfos)) return;
  const auto infos = params.Get(kGoodsInfos);
  proto::SmartUseResourceGoodsReq request;
  for (const auto& info : infos) request.goodsInfos.push_back(MakePtr<proto::GoodsInfo>(info));
  const int64_t supply = params.Get(kSupplyNumber);
  // The dialog's lines wait for the outcome. A change pushed meanwhile is drawn once the reply has
  // come, rather than dropped, so that a refused use still shows the city's amount as it stands.
  const auto dialog = GetCurrentView<InstantUseView>();
  const RefreshHold hold = dialog ? dialog->HoldRefreshes() : RefreshHold{};
  // The handler has to run for refusals too, because it is what ends the hold on the dialog's
  // refreshes.
  HandleProcessAnyCode<proto::CommonResp>(
      MsgId::ID_SMART_USE_RESOURCE_GOODS, request, [supply, hold](const proto::CommonResp& reply) {
        // Released before the code is looked at, so both outcomes let the dialog draw again.
        hold.Release();
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        CloseCurrent();
        Tips(MessageKey::QuickBuy_resSupplySucc, TIPSICON::GOODS);
        MusicUtils::PlaySound("complete_remind");
        // The instant use dialog closes at the end of the frame, so the quick buy is the one
        // beneath it.
        const auto views = detail::StackedViews(false);
        // Looks at just one view, the first that is not the instant use dialog, and then stops. If
        // that is a quick buy whose requirement the supplied amount meets, it closes as well; a
        // quick buy further down stays as it is.
        for (const Ref<IView>& view : views) {
          if (view->Id() == ViewId::InstantUseView) continue;
          const auto quickBuy = view.As<QuickBuyView>();
          if (quickBuy && quickBuy->NumberRequireIsMeeted(supply)) quickBuy->CloseMySelf();
          break;
        }
      });
}

void BagController::UseChestGoodsCallback(const proto::ThingsResp& resp, const config::Goods& goods,
                                          int useGoodsNumber) {
  // A reply with neither things nor a treasure pack shows nothing and plays no sound.
  if (resp.things.empty() && resp.treasurePackId.empty()) return;
  if (resp.treasurePackId.empty()) {
    OrderedMap<std::string, int64_t> sums;
    // The same thing may come in several entries, which are added up: 100 and 50 of one tid become
    // a single 150. The merged count also decides between toast and window.
    for (const auto& thing : resp.things) sums[thing->tid] += thing->number;
    // A toast is enough for a single chest that gave one kind of thing, or for a jewelryChest
    // whatever the number of kinds. Several chests, mixed contents or a treasure pack open the
    // reward window.
    if (useGoodsNumber == 1 && (sums.size() == 1 || goods.IndirectUseType == "jewelryChest")) {
      std::string text;
      for (const auto& [tid, number] : sums) {
        // Each entry ends with a semicolon, so two of them give "A x5;B x2;" and the loop below
        // takes the last one off.
        text += UICommon::GetThingName(tid) + " x" + GameUtils::FormatThousandNumber(number) + ";";
      }
      while (!text.empty() && text.back() == ';') text.pop_back();
      PlainTips(LocaleText(LocaleKey::Toast_useChestGoods, goods.Name, text), TIPSICON::GOODS);
      return MusicUtils::PlaySound("complete_remind");
    }
  }
  // The window gets the entries as they came in the reply, not the sums made for the toast.
  std::vector<proto::ThingInfo> things;
  for (const auto& thing : resp.things) things.push_back(*thing);
  OpenWindow(ViewId::CommonRewardView,
             {{kConfigGId, goods.Id}, {kThings, things}, {kTreasurePackId, resp.treasurePackId}});
  MusicUtils::PlaySound("get_reward");
}

}  // namespace torvane
